#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

// Item-list editor "编辑" of text lists, combo boxes, list boxes, breadcrumbs and pagers.
// Works on a copy of the sheet's rows and their link, target and action lists; OK copies
// them back, applies them and writes them. Created per use; FormPropertyList points at
// the open one, so the pickers can write into it.
class TFormPropertyList : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyList(QWidget* parent = nullptr);
    ~TFormPropertyList() override;

    // The sheet's opener: columns by kind, fields, the sheet's rows copied in, shown modally.
    static void openFromSheet();

    // What showing does: the first row selected when none is; the opener calls it.
    void FormShow();
    void arrangeFields();
    void setUiTexts();
    void showSelectedItem();
    void storeItemTexts();
    int selectedRow() const; // -1 without a selected row

    void ButtonAddClick();
    void ButtonInsertClick();
    void ButtonDeleteClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void ButtonOkClick();

    QTreeWidget* ListBox = nullptr;
    QListWidget* ListBoxLink = nullptr;
    QListWidget* ListBoxTarget = nullptr;
    QListWidget* ListBoxAction = nullptr;
    QGroupBox* GroupBox = nullptr;
    QLabel* LabelName = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabelName2 = nullptr;
    QLineEdit* EditName2 = nullptr;
    QLabel* LabelLink = nullptr;
    QLineEdit* EditLink = nullptr;
    QToolButton* SpeedButtonLink = nullptr;
    QToolButton* SpeedButtonLinkFree = nullptr;
    QLabel* LabelTarget = nullptr;
    QLineEdit* EditTarget = nullptr;
    QToolButton* SpeedButtonTarget = nullptr;
    QToolButton* SpeedButtonTargetFree = nullptr;
    QLabel* LabelAction = nullptr;
    QLineEdit* EditAction = nullptr;
    QToolButton* SpeedButtonAction = nullptr;
    QToolButton* SpeedButtonActionFree = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonInsert = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonDown = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString kind() const; // class of the first selected component
    bool twoColumns() const;
    void insertRow(int row, const QString& text);
    void selectRow(int row);
    void clearEntry(QLineEdit* field, QListWidget* list);
};

extern TFormPropertyList* FormPropertyList;
