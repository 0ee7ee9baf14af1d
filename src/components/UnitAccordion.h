#pragma once
#include "components/UnitJTabControl.h"
#include "platform/controls.h"

// A sheet of an accordion: a plain drop target.
class TJAccordionSheet : public platform::TPanel {
    Q_OBJECT
public:
    using platform::TPanel::TPanel;
};

// A collapsible menu: a stack of tab buttons with the selected tab's sheet open
// between the buttons above it and those below it.
class TJAccordion : public TPanelBase {
    Q_OBJECT
public:
    explicit TJAccordion(platform::Owner* owner, QWidget* parent = nullptr);

    platform::Owner* tabAOwner = nullptr;
    TPanelBase* panelTop = nullptr;    // buttons up to the selected one
    TPanelBase* panelBottom = nullptr; // buttons after it
    TPanelBase* panelClient = nullptr;

    const TStringList& TabList() const { return m_TabList; }
    TStringList& TabList() { return m_TabList; }
    void setTabList(const TStringList& list) { m_TabList.setText(list.Text()); }
    int ItemIndex() const { return m_ItemIndex; }
    void setItemIndex(int i) { m_ItemIndex = i; }
    int TabButtonHeight() const { return m_TabButtonHeight; }
    void setTabButtonHeight(int h) { m_TabButtonHeight = qMax(6, h); }
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);

    void buildTabButtons();
    void buildSheets();
    void fitTabButtons();

    QString tabButtonName(int i) const;
    QString sheetName(int k) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TStringList m_TabList;
    int m_ItemIndex = 0;
    int m_TabButtonHeight = 31;
    QString m_ColorStyle;
    platform::TColor selectedColor;
    platform::TColor selectedTextColor = 0x808080; // grey text
    QString tabPicture, tabPictureSelect;
};
