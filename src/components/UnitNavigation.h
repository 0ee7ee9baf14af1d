/*
 * Keeps the settings of a tab bar and of its tab buttons, and declares the two methods that turn
 * them into something visible. Most setters only store a value: arrangeParts applies it to a
 * button, buildNavigationTabs to the whole bar. The setters for a button's text and file and for
 * the bar's background colour also act at once. Callers therefore set everything first and build
 * or arrange last.
 */
#pragma once
#include "components/UnitPanelBase.h"
#include "platform/TStringList.h"
#include "platform/shape.h"
#include "platform/stdctrls.h"
#include <functional>

class TTextShape;

// A tab of the navigation bar: icon, caption, an icon-colour swatch and a badge.
class TImageButtonBase2 : public TPanelBase {
    Q_OBJECT
public:
    explicit TImageButtonBase2(platform::Owner* owner, QWidget* parent = nullptr);

    QString FileName() const { return m_FileName; }
    void setFileName(const QString& path);
    QString Text() const { return m_Text; }
    void setText(const QString& text);
    QString IconColor() const { return m_IconColor; }
    void setIconColor(const QString& c) { m_IconColor = c; }
    QString Badge() const { return m_Badge; }
    void setBadge(const QString& b) { m_Badge = b; }
    QString BadgeColor() const { return m_BadgeColor; }
    void setBadgeColor(const QString& c) { m_BadgeColor = c; }
    QString ButtonType() const { return m_ButtonType; }
    void setButtonType(const QString& t) { m_ButtonType = t; }

    // The owner calls it after sizing the button.
    void arrangeParts();

    // Public because the bar sets the caption's colour and the icon's size on them directly.
    platform::TImage* image = nullptr;
    platform::TLabel* labels = nullptr;
    platform::TShape* shape = nullptr;
    TTextShape* textShape = nullptr;
    // May be left empty; a click then does nothing.
    std::function<void(QObject* sender)> OnClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClickSelf();

    QString m_FileName, m_Text, m_IconColor, m_Badge, m_BadgeColor;
    // "center" is neither "leftright" nor "updown", so arrangeParts uses its last branch.
    QString m_ButtonType = QStringLiteral("center");
};

// A bar of equal-width tabs in rows, rebuilt from TabList on every resize.
class TJNavigation : public TPanelBase {
    Q_OBJECT
public:
    explicit TJNavigation(platform::Owner* owner, QWidget* parent = nullptr);

    // Hands out the bar's own list; editing it does not rebuild the tabs.
    TStringList* TabList() { return &m_TabList; }
    // Takes over the text of the list, so later changes to the caller's list are not followed.
    void setTabList(const TStringList& list) { m_TabList.setText(list.Text()); }
    int ItemIndex() const { return m_ItemIndex; }
    // Counts from 0; an index outside the list leaves every tab unselected.
    void setItemIndex(int i) { m_ItemIndex = i; }
    int ColNum() const { return m_ColNum; }
    // Below 1 puts all tabs in one row.
    void setColNum(int n) { m_ColNum = n; }
    QString TabShowText() const { return m_TabShowText; }
    void setTabShowText(const QString& t) { m_TabShowText = t; }
    QString BgColor() const { return m_BgColor; }
    void setBgColor(const QString& c);
    QString BgColor2() const { return m_BgColor2; }
    // The colours ending in 2 are for the selected tab. An empty background means white, an empty
    // font colour black, an empty icon colour no swatch.
    void setBgColor2(const QString& c) { m_BgColor2 = c; }
    QString FontColor() const { return m_FontColor; }
    void setFontColor(const QString& c) { m_FontColor = c; }
    QString FontColor2() const { return m_FontColor2; }
    void setFontColor2(const QString& c) { m_FontColor2 = c; }
    QString FontIconColor() const { return m_FontIconColor; }
    void setFontIconColor(const QString& c) { m_FontIconColor = c; }
    QString FontIconColor2() const { return m_FontIconColor2; }
    void setFontIconColor2(const QString& c) { m_FontIconColor2 = c; }
    QString TabIconPosition() const { return m_TabIconPosition; }
    void setTabIconPosition(const QString& p) { m_TabIconPosition = p; }
    int ImageWidth() const { return m_ImageWidth; }
    // Used for both width and height of the icon.
    void setImageWidth(int w) { m_ImageWidth = w; }

    // Call it after changing the list or any setting the tabs use. It deletes the old buttons, so
    // pointers to them must not be kept.
    void buildNavigationTabs();
    QString tabButtonName(int n) const;

    // Becomes the owner of the tabs too, while the bar is their parent widget.
    platform::Owner* tabAOwner = nullptr;

private:
    TStringList m_TabList;
    int m_ItemIndex = 0, m_ColNum = 0, m_ImageWidth = 24;
    // An empty TabShowText shows captions, as only "False" hides them; an empty TabIconPosition
    // puts the icon beside the caption, as only "top" puts it above.
    QString m_TabShowText, m_BgColor, m_BgColor2, m_FontColor, m_FontColor2, m_FontIconColor, m_FontIconColor2,
        m_TabIconPosition;
};
