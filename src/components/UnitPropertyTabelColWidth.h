/*
 * Declares a modal dialog that hands back a column width through public members.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Table column width dialog; created once at start-up, reached through FormPropertyTabelColWidth.
class TFormPropertyTabelColWidth : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelColWidth(QWidget* parent = nullptr);
    void initLanguage();
    int showModal();
    void FormActivate() { dialogResult = QStringLiteral("cancel"); }
    void ButtonOkClick();
    void ButtonCancelClick();

    QString dialogResult = QStringLiteral("cancel");
    // Stays 0 until the first OK; the spin box cannot go below 1, so 0 means that no width was
    // ever confirmed.
    int colWidth = 0;
    QLabel* LabelName = nullptr;
    QSpinBox* SpinEditNum = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

extern TFormPropertyTabelColWidth* FormPropertyTabelColWidth;
