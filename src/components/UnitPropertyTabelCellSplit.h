/*
 * Declares a modal dialog whose outcome stays readable in public members after it closes.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Table cell split dialog; created once at start-up, reached through FormPropertyTabelCellSplit.
class TFormPropertyTabelCellSplit : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelCellSplit(QWidget* parent = nullptr);
    void initLanguage();
    int showModal();
    void FormShow();
    // Has to run before each showing, or an "ok" from the last one would survive a plain close.
    void FormActivate() { dialogResult = QStringLiteral("cancel"); }
    void ButtonOkClick();
    void ButtonCancelClick();
    void RadioButtonRowClick();
    void RadioButtonColClick();

    QString dialogResult = QStringLiteral("cancel");
    // Belongs to the current showing only when dialogResult is "ok".
    int splitCount = 2;
    QLabel* LabelSplit = nullptr;
    QRadioButton* RadioButtonRow = nullptr;
    QRadioButton* RadioButtonCol = nullptr;
    QLabel* LabelRowNum = nullptr;
    QSpinBox* SpinEditNum = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

extern TFormPropertyTabelCellSplit* FormPropertyTabelCellSplit;
