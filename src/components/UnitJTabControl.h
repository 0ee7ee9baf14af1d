#pragma once
#include <QEvent>
#include "components/UnitPanelBase.h"
#include "components/UnitImageButtonBase.h"
#include "platform/TStringList.h"

class QMouseEvent;
using TTabButton = TImageButtonBase;

// A tab widget drawn the way the project's framework draws it: a tab bar with one
// button per TabList entry and a sheet area with one sheet per entry, only the
// selected one shown. The bar's look comes from TabType and the framework at every
// rebuild; property writes only store.
class TJTabControl : public TPanelBase {
    Q_OBJECT
public:
    explicit TJTabControl(platform::Owner* owner, QWidget* parent = nullptr);

    platform::Owner* tabAOwner = nullptr; // owns the tab buttons and sheets
    TPanelBase* panelTop = nullptr;       // the tab bar
    TPanelBase* panelClient = nullptr;    // the sheet area

    const TStringList& TabList() const { return m_TabList; }
    void setTabList(const TStringList& list) { m_TabList.setText(list.Text()); }
    TStringList& TabList() { return m_TabList; }
    const TStringList& TabImageList() const { return m_TabImageList; }
    void setTabImageList(const TStringList& list) { m_TabImageList.setText(list.Text()); }
    TStringList& TabImageList() { return m_TabImageList; }
    int ItemIndex() const { return m_ItemIndex; }
    void setItemIndex(int i) { m_ItemIndex = i; }
    QString TabType() const { return m_TabType; }
    void setTabType(const QString& v) { m_TabType = v; }
    QString TabPosition() const { return m_TabPosition; }
    void setTabPosition(const QString& v) { m_TabPosition = v; }
    QString TabIconPosition() const { return m_TabIconPosition; }
    void setTabIconPosition(const QString& v) { m_TabIconPosition = v; }
    QString TabShowText() const { return m_TabShowText; }
    void setTabShowText(const QString& v) { m_TabShowText = v; }
    QString TabBgImage() const { return m_TabBgImage; }
    void setTabBgImage(const QString& v) { m_TabBgImage = v; }
    QString TabBgImageSelect() const { return m_TabBgImageSelect; }
    void setTabBgImageSelect(const QString& v) { m_TabBgImageSelect = v; }
    QString TabIcon() const { return m_TabIcon; }
    void setTabIcon(const QString& v) { m_TabIcon = v; }
    QString BgColor() const { return m_BgColor; }
    void setBgColor(const QString& v) { m_BgColor = v; }
    platform::TColor TabBgColor() const { return m_TabBgColor; }
    void setTabBgColor(platform::TColor c) { m_TabBgColor = c; }
    platform::TColor TabBgColorSelect() const { return m_TabBgColorSelect; }
    void setTabBgColorSelect(platform::TColor c) { m_TabBgColorSelect = c; }
    platform::TColor TabTextColor() const { return m_TabTextColor; }
    void setTabTextColor(platform::TColor c) { m_TabTextColor = c; }
    platform::TColor TabTextSie() const { return m_TabTextSie; }
    void setTabTextSie(platform::TColor c) { m_TabTextSie = c; }
    platform::TColor SheetBgColor() const { return m_SheetBgColor; }
    void setSheetBgColor(platform::TColor c) { m_SheetBgColor = c; }
    // Edge colour of the tab buttons; unlike the base panel's it only stores.
    platform::TColor LineColor() const { return m_TabLineColor; }
    void setLineColor(platform::TColor c) { m_TabLineColor = c; }
    int TabBodyPadding() const { return m_TabBodyPadding; }
    void setTabBodyPadding(int v) { m_TabBodyPadding = v; }
    int TabWidth() const { return m_TabWidth; }
    void setTabWidth(int v) { m_TabWidth = v; }
    int TabHeight() const { return m_TabHeight; }
    void setTabHeight(int v) { m_TabHeight = v; }
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& v) { m_ColorStyle = v; }

    void buildSheets();
    void buildTabButtons();
    void applyTabTypeStyle();

    QString tabButtonName(int i) const;
    QString sheetName(int k) const;

protected:
    QString variant; // "", "turns" or "modelPage"
    platform::TColor selectedTextColor = platform::clBlack;
    platform::TColor underlineColor = platform::clBlack;
    bool buttonEdges = false;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void wireButton(TTabButton* button);

    TStringList m_TabList, m_TabImageList;
    int m_ItemIndex = 0;
    QString m_TabType, m_TabPosition = QStringLiteral("top"), m_TabIconPosition, m_TabShowText, m_TabBgImage,
                       m_TabBgImageSelect, m_TabIcon, m_BgColor, m_ColorStyle;
    platform::TColor m_TabBgColor = platform::clWhite, m_TabBgColorSelect = platform::clWhite,
                     m_TabTextColor = platform::clBlack, m_TabTextSie = platform::clBlack,
                     m_SheetBgColor = platform::clWhite, m_TabLineColor = 0xFFCD9B;
    int m_TabBodyPadding = 0, m_TabWidth = 0, m_TabHeight = 28;
};

// A carousel: the tab buttons are small dots under the sheets.
class TJTurns : public TJTabControl {
    Q_OBJECT
public:
    explicit TJTurns(platform::Owner* owner, QWidget* parent = nullptr);
};

// A template page with its tab bar at the bottom.
class TJModelPage : public TJTabControl {
    Q_OBJECT
public:
    explicit TJModelPage(platform::Owner* owner, QWidget* parent = nullptr);
};

// Frees the tab buttons N + "_TabButton_" + i from 0 while they exist (at most 101).
// A button may be the one whose press asked for the rebuild, so it leaves the
// registry and its parent at once and is deleted once the press is over.
void freeTabButtons(const QString& ownerName);
// Frees the sheets N + "_sheet" + k from `from` while they exist (up to 1000).
void freeSheetsFrom(const QString& ownerName, int from);

// Presses on tab widgets (tab controls and accordions); the popup menu kind is "TabSheet".
namespace tabpress {
// On the tab bar: right button selects alone and opens the menu; then Shift adds to
// the multiple selection, else the container is selected unless Ctrl is held.
void barMouseDown(QWidget* container, QMouseEvent* event);
// On the component or a sheet: Ctrl starts a band in the pressed control first.
void bodyMouseDown(QWidget* container, QWidget* pressed, QMouseEvent* event);
// On a tab button, its caption or its picture: the tab a left press opens, or -1.
int buttonMouseDown(QWidget* container, QObject* pressed, QMouseEvent* event);
void focusCanvasAfterSwitch();
// A press, move or release on a sheet: selection, then the dotted band.
void sheetMouse(QWidget* container, QWidget* sheet, QEvent::Type type, QMouseEvent* event);
} // namespace tabpress
