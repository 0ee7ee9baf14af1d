#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Row and column count dialog of the grid kinds; created once at start-up, reached through FormPropertyTabelRowColCount.
class TFormPropertyTabelRowColCount : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelRowColCount(QWidget* parent = nullptr);
    void initLanguage();
    // Runs the show and activate handlers, then shows the dialog modally.
    int showModal();
    void FormShow();
    void FormActivate() { dialogResult = QStringLiteral("cancel"); }
    void ButtonOkClick();
    void ButtonCancelClick();

    QString dialogResult = QStringLiteral("cancel");
    QString gridKind; // "TJTable", "TJList", "TJListTable" or "TJDataGrid"
    QLabel* LabelRow = nullptr;
    QLabel* LabelCol = nullptr;
    QSpinBox* SpinEditRow = nullptr;
    QSpinBox* SpinEditCol = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

extern TFormPropertyTabelRowColCount* FormPropertyTabelRowColCount;
