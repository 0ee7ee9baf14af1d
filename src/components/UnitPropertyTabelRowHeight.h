/*
 * Declares a modal dialog for one row height; callers run showModal, then read rowHeight if
 * dialogResult is "ok".
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Table row height dialog; created once at start-up, reached through FormPropertyTabelRowHeight.
class TFormPropertyTabelRowHeight : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelRowHeight(QWidget* parent = nullptr);
    void initLanguage();
    int showModal();
    void FormActivate() { dialogResult = QStringLiteral("cancel"); }
    void ButtonOkClick();
    void ButtonCancelClick();

    QString dialogResult = QStringLiteral("cancel");
    // Stays 0 until the first OK and then keeps the last accepted value between showings.
    int rowHeight = 0;
    QLabel* LabelName = nullptr;
    QSpinBox* SpinEditNum = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

extern TFormPropertyTabelRowHeight* FormPropertyTabelRowHeight;
