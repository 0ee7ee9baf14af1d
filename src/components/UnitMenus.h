#pragma once
#include "components/UnitImageButtonBase.h"
#include "platform/TStringList.h"
#include "platform/controls.h"

using TMenuButton = TImageButtonBase;

// Menus drawn as rows or columns of picture buttons, one per entry; links and
// sub-menus live in the page document and are not drawn.
class TJMenuBase : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJMenuBase(platform::Owner* owner, QWidget* parent = nullptr);

    // The entry buttons in list order (title button first where there is one).
    QList<TMenuButton*> entryButtons() const;

protected:
    // Frees the entry buttons of the last rebuild; other children stay.
    void freeEntryButtons();
    TMenuButton* addEntryButton(const QString& text, const QString& picture);
    QString picture(const char* name) const;
};

// Horizontal and vertical menus and the Ext menu bar share the entry list and the
// highlighted entry; callers set BrightIndex (and Title) before they write MenuList.
class TJMenuListBase : public TJMenuBase {
    Q_OBJECT
public:
    explicit TJMenuListBase(platform::Owner* owner, QWidget* parent = nullptr);

    const TStringList& MenuList() const { return m_MenuList; }
    void setMenuList(const TStringList& list);
    int BrightIndex() const { return m_BrightIndex; }
    void setBrightIndex(int index) { m_BrightIndex = index; }

protected:
    virtual void rebuild() = 0;
    TStringList m_MenuList;
    int m_BrightIndex = -1;
};

class TJMenuH : public TJMenuListBase {
    Q_OBJECT
public:
    explicit TJMenuH(platform::Owner* owner, QWidget* parent = nullptr);

protected:
    void rebuild() override;
};

class TJMenuV : public TJMenuListBase {
    Q_OBJECT
public:
    explicit TJMenuV(platform::Owner* owner, QWidget* parent = nullptr);
    QString Title() const { return m_Title; }
    void setTitle(const QString& title);

protected:
    void rebuild() override;

private:
    QString m_Title;
};

class TJExtMenuH : public TJMenuListBase {
    Q_OBJECT
public:
    explicit TJExtMenuH(platform::Owner* owner, QWidget* parent = nullptr);

protected:
    void rebuild() override;
};

class TJMenuPop : public TJMenuBase {
    Q_OBJECT
public:
    explicit TJMenuPop(platform::Owner* owner, QWidget* parent = nullptr);
    TStringList items; // filled by the caller before buildMenuItems
    void buildMenuItems();
};
