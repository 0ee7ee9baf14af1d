#pragma once
#include "components/UnitLabelledInputs.h"
#include "components/UnitPanelBase.h"
#include "platform/stdctrls.h"

class TWebBrowser;

class TJCheckBox : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJCheckBox(platform::Owner* owner, QWidget* parent = nullptr);

    bool Checked() const { return m_Checked; }
    void setChecked(bool checked);
    QString Text() const { return m_Text; }
    void setText(const QString& text);
    // The width the caption needs, for the layout engine.
    int autoSizeWidth() const;

    TPanelBase* CheckBoxPanel = nullptr;
    platform::TImage* CheckBoxImage = nullptr;
    platform::TLabel* CheckBoxLabel = nullptr;

private:
    bool m_Checked = false;
    QString m_Text;
};

// A tool-bar picture over a preview of the HTML.
class TJHtmlEditor : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJHtmlEditor(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& html);
    // What the preview is given for a text.
    static QByteArray pageFor(const QString& html);

    TPanelBase* Panel = nullptr;
    platform::TImage* Image = nullptr;
    TWebBrowser* browser = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::TPanel* browserArea = nullptr;
    QString m_Text;
};

class TJSlider : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJSlider(platform::Owner* owner, QWidget* parent = nullptr);

    QString SliderType() const { return m_SliderType; }
    void setSliderType(const QString& type);
    int MaxValue() const { return m_MaxValue; }
    void setMaxValue(int v) { m_MaxValue = v; }
    int MinValue() const { return m_MinValue; }
    void setMinValue(int v) { m_MinValue = v; }
    int SliderPosition() const { return m_SliderPosition; }
    void setSliderPosition(int v);
    QString SliderPosition2() const { return m_SliderPosition2; }
    void setSliderPosition2(const QString& v);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

    void layoutParts();

    TPanelBase* panel = nullptr;
    platform::TImage* imageBg = nullptr;
    platform::TImage* image1 = nullptr;
    platform::TImage* image2 = nullptr;
    platform::TPanel* Shape = nullptr; // the range bar

private:
    bool vertical() const;
    // Offset of a value along a track of that length for a thumb of that size.
    int place(int value, int length, int thumb) const;

    QString m_SliderType, m_SliderPosition2, m_ColorStyle;
    int m_MaxValue = 100, m_MinValue = 0, m_SliderPosition = 50;
};

// A number box; mobile and Bootstrap projects show minus and plus buttons around a
// centred value, the others an edit box with a spinner picture.
class TJUpDownEdit : public TCaptionLabelPanel {
    Q_OBJECT
public:
    explicit TJUpDownEdit(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& text);
    void layoutParts();
    bool buttonsVariant() const { return m_buttons; }

    TPanelBase* panel = nullptr;
    platform::TImage* Image = nullptr;
    platform::TImage* ImageLeft = nullptr; // shown only with the buttons
    platform::TEdit* Edit = nullptr;       // shown only without them
    platform::TLabel* Labels2 = nullptr;   // shown only with the buttons

private:
    bool m_buttons = false;
    QString m_Text;
};

class TJProgressBar : public TPanelBase {
    Q_OBJECT
public:
    explicit TJProgressBar(platform::Owner* owner, QWidget* parent = nullptr);

    QString Text() const { return m_Text; }
    void setText(const QString& text);
    QString Progress() const { return m_Progress; }
    void setProgress(const QString& percent);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

    void centerLabel();
    // The bar's share of the width, in percent; 0 for a text that is no number.
    int percent() const;

    TPanelBase* panel = nullptr;
    platform::TLabel* labels = nullptr;

private:
    void updateBar();

    QString m_Text, m_Progress, m_ColorStyle;
};

// The Bootstrap colour of a slider's range bar or a progress bar, "" for other names.
QString sliderColorText(const QString& name);
QString progressColorText(const QString& name);
