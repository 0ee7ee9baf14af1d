#pragma once
#include "cloud/UnitRegister.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// Password reset, step one: prove the phone with an SMS code.
class TFormForgetPassword : public QDialog {
    Q_OBJECT
public:
    // `user`: the name typed in the window that opened it.
    explicit TFormForgetPassword(const QString& user, QWidget* parent = nullptr);

    QLabel *LabelUser = nullptr, *LabelPhone = nullptr, *LabelCheck = nullptr;
    QLineEdit *EditUser = nullptr, *EditPhone = nullptr, *EditlCheck = nullptr;
    QPushButton *ButtonMessenge = nullptr, *ButtonForget = nullptr, *ButtonCancel = nullptr;
    QTimer* Timer = nullptr;
    SmsState sms;

    void ButtonMessengeClick();
    void verifyCode();
};

// Password reset, step two: the new password.
class TFormForgetPasswoedModify : public QDialog {
    Q_OBJECT
public:
    explicit TFormForgetPasswoedModify(TFormForgetPassword* reset);

    QLabel *LabelPassword = nullptr, *LabelPassword2 = nullptr;
    QLineEdit *EditPassword = nullptr, *EditPassword2 = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;

    void ButtonOkClick();

private:
    TFormForgetPassword* m_reset;
};
