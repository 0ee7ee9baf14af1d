#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The local checks of a new password and its confirmation: the message to show, or
// empty when both pass. Shared by the password change and the reset.
QString newPasswordProblem(const QString& password, const QString& confirmation);

// "修改密码": change of the logged-in user's password.
class TFormPassword : public QDialog {
    Q_OBJECT
public:
    explicit TFormPassword(QWidget* parent = nullptr);

    QLabel* LabelOldPassword = nullptr;
    QLabel* LabelPassword = nullptr;
    QLabel* LabelPassword2 = nullptr;
    QLineEdit* EditOldPassword = nullptr;
    QLineEdit* EditPassword = nullptr;
    QLineEdit* EditPassword2 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void ButtonOkClick();
};
