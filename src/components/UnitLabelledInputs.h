#pragma once
#include "components/UnitPanelBase.h"
#include "components/partonneed.h"
#include "platform/TStringList.h"
#include "platform/stdctrls.h"
#include <memory>

// A form field with a caption in front of it: the caption label, a narrow gap and
// the value part side by side on a light grey panel.
class TCaptionLabelPanel : public platform::TPanel {
    Q_OBJECT
public:
    TCaptionLabelPanel(platform::Owner* owner, QWidget* parent, bool centreCaption);

    // "1" shows the caption label and the gap; any other text hides both.
    QString HideLabels() const { return m_HideLabels; }
    void setHideLabels(const QString& text);
    int LabelsWidth() const { return m_LabelsWidth; }
    void setLabelsWidth(int width);
    // The caption label's text, kept while the label is not made.
    QString LabelsCaption() const;
    void setLabelsCaption(const QString& text);

private:
    void makeLabels();

public:
    // The caption label or the gap after it. Both are made together when first used,
    // or when the field is shown with them: a page's fields mostly keep them hidden, and
    // parts that are never shown cost no widgets.
    using Part = PartOnNeed<TCaptionLabelPanel, platform::TLabel, &TCaptionLabelPanel::makeLabels>;
    Part Labels{this};
    Part SeparatePanel{this};

    // While one lives on this thread, fields made leave their caption label and gap to
    // the hide-labels text their maker gives next (or to their first use, or to their
    // being shown with them): a page read from its document says it for every field.
    class LabelsFollow {
    public:
        LabelsFollow() { ++t_following; }
        ~LabelsFollow() { --t_following; }
        LabelsFollow(const LabelsFollow&) = delete;
        LabelsFollow& operator=(const LabelsFollow&) = delete;
    };

protected:
    // Docks the value part into the rest of the panel.
    TPanelBase* makeValuePart();
    void showEvent(QShowEvent* event) override;

private:
    static thread_local int t_following;

    QString m_HideLabels;
    QString m_labelsCaption;
    int m_LabelsWidth = 40;
    bool m_labelsShown = true; // as made, until the hide-labels text says otherwise
    bool m_centreCaption = false;
};

// Whether components created now centre their caption label vertically.
bool captionCentredInProject();

class TJEdit : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJEdit(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& text);
    // "1" makes a password box, which shows its text as dots; "2" a search box.
    QString Types() const { return m_Types; }
    void setTypes(const QString& types);
    void layoutParts();

    TPanelBase* EditPanel = nullptr;
    platform::TLabel* edit = nullptr;
    platform::TImage* image = nullptr; // the search picture, made by the first search box type

private:
    void showText();
    QString m_Text, m_Types;
};

class TJRadioButton : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJRadioButton(platform::Owner* owner, QWidget* parent = nullptr);

    bool Checked() const { return m_Checked; }
    void setChecked(bool checked);
    QString Text() const { return m_Text; }
    void setText(const QString& text);
    // The width the caption needs, for the layout engine.
    int autoSizeWidth() const;

    TPanelBase* RadioButtonPanel = nullptr;
    platform::TImage* RadioButtonImage = nullptr;
    platform::TLabel* RadioButtonLabel = nullptr;

private:
    bool m_Checked = false;
    QString m_Text;
};

class TJComboBox : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJComboBox(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& text);
    int ItemIndex() const { return m_ItemIndex; }
    void setItemIndex(int index);
    TStringList* Items() const { return m_Items.get(); }
    void setItems(const TStringList& items) { *m_Items = items; }

    TPanelBase* panel = nullptr;
    platform::TImage* Image = nullptr;
    platform::TEdit* Edit = nullptr;

private:
    QString m_Text;
    int m_ItemIndex = -1;
    std::unique_ptr<TStringList> m_Items;
};

class TJDateTimePicker : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJDateTimePicker(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& text);

    TPanelBase* panel = nullptr;
    platform::TImage* Image = nullptr;
    platform::TEdit* Edit = nullptr;

private:
    QString m_Text;
};

class TJMemo : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJMemo(platform::Owner* owner, QWidget* parent = nullptr);

    QString getHideLabels() const { return HideLabels(); }
    void setHideLabels(const QString& text) { TCaptionLabelPanel::setHideLabels(text); }
    int getLabelsWidth() const { return LabelsWidth(); }
    void setLabelsWidth(int width) { TCaptionLabelPanel::setLabelsWidth(width); }

    TPanelBase* MemoPanel = nullptr;
    platform::TMemo* Memo = nullptr;
};
