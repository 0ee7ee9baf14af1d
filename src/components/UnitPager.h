#pragma once
#include "components/UnitPanelBase.h"
#include "platform/TStringList.h"
#include "platform/stdctrls.h"
#include <QList>
#include <array>

class TImageButtonBase;

// A pager: "<<", one square button per page, ">>". The buttons belong to the pager.
class TJPaging : public TPanelBase, public platform::Owner {
    Q_OBJECT
public:
    explicit TJPaging(platform::Owner* owner, QWidget* parent = nullptr);
    ~TJPaging() override;

    int ItemIndex() const { return m_ItemIndex; }
    void setItemIndex(int i) { m_ItemIndex = i; }
    void buildButtons();

    TStringList itemList;

private:
    TImageButtonBase* addButton(const QString& caption, int& x, int side);
    int m_ItemIndex = -1;
};

// A breadcrumb: the first fields of the items joined by " / ".
class TJPathNavigation : public TPanelBase {
    Q_OBJECT
public:
    explicit TJPathNavigation(platform::Owner* owner, QWidget* parent = nullptr);
    void buildPathText();
    void centreCaption();

    platform::TLabel* Labels = nullptr;
    TStringList itemList;
};

// What the pickers share: a button bar with cancel and OK above columns of values.
class TPickerBase : public TPanelBase {
    Q_OBJECT
public:
    struct DrawnItem {
        QString text;
        int x;
        int y; // in the picker, below the bar
    };

    TPanelBase* panelTitle = nullptr;
    TImageButtonBase* buttonCancel = nullptr;
    TImageButtonBase* buttonOk = nullptr;
    // Lines "column|text": the column is 1, 2 or 3, the text all after the first "|".
    TStringList itemList;

    // What paintItems draws, in drawing order.
    QList<DrawnItem> drawnItems() const;
    void paintItems();

protected:
    TPickerBase(platform::Owner* owner, QWidget* parent, std::array<int, 3> columnX);
    virtual int shownColumns() const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int, 3> m_columnX;
};

class TJTimeSelect : public TPickerBase {
    Q_OBJECT
public:
    explicit TJTimeSelect(platform::Owner* owner, QWidget* parent = nullptr);

protected:
    int shownColumns() const override { return 3; }
};

class TJListSelect : public TPickerBase {
    Q_OBJECT
public:
    explicit TJListSelect(platform::Owner* owner, QWidget* parent = nullptr);
    int columnCount = 0;

protected:
    int shownColumns() const override { return columnCount; }
};
