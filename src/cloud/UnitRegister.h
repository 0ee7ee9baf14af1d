#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The SMS code of a sign-up or a reset: requested for a phone, typed back by the user,
// its token passed to the service. One per dialog.
struct SmsState {
    QString smsPhone, smsCode, smsToken;
    int countdown = 0;
    // Phone numbers: an integer text of at least 9 characters.
    static bool validPhone(const QString& phone);
    // Asks the service; the reply's first line (the code), empty on failure.
    QString request(const QString& phone, const QString& stype, const QString& user);
    // Disables the button for 60 seconds, counted down in its caption by tick().
    void startCountdown(QPushButton* button, QTimer* timer);
    void tick(QPushButton* button);
    // The check of the phone and code the user typed: the message and its field
    // (0 phone, 1 code), or an empty message.
    QPair<QString, int> checkTyped(const QString& phone, const QString& code) const;
};

// Account sign-up with an SMS code.
class TFormRegister : public QDialog {
    Q_OBJECT
public:
    explicit TFormRegister(QWidget* parent = nullptr);

    QLabel *LabelUser = nullptr, *LabelPassword = nullptr, *LabelPassword2 = nullptr, *LabelPhone = nullptr,
           *LabelCheck = nullptr, *LabelReferee = nullptr, *LabelProtocol = nullptr, *LabelLogin = nullptr,
           *LabelComment = nullptr, *Label3 = nullptr;
    QLineEdit *EditUser = nullptr, *EditPassword = nullptr, *EditPassword2 = nullptr, *EditPhone = nullptr,
              *EditlCheck = nullptr, *EditReferee = nullptr;
    QCheckBox* CheckBoxProtocol = nullptr;
    QPushButton *ButtonMessenge = nullptr, *ButtonRegister = nullptr, *ButtonCancel = nullptr;
    QTimer* Timer = nullptr;
    SmsState sms;

    void ButtonMessengeClick();
    void signUp();
    void ButtonCancelClick();
    void LabelLoginClick();
};

// The end-user agreement.
class TFormProtocol : public QDialog {
    Q_OBJECT
public:
    explicit TFormProtocol(QWidget* parent = nullptr);
};
