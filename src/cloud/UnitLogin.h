#pragma once
#include "faces/program.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

// Logs in with the typed name and password; on failure shows why and focuses the box
// to correct. True when logged in (menu and status bar updated).
bool runLogin(QLineEdit* user, QLineEdit* password);

// Login dialog; created per use by TProgram::showLoginDialog.
class TFormLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogin(QWidget* parent = nullptr);

    QLabel* LabelUser = nullptr;
    QLineEdit* EditUser = nullptr;
    QLabel* LabelPassword = nullptr;
    QLineEdit* EditPassword = nullptr;
    QLabel* LabelRegist = nullptr;
    QLabel* LabelForgetPassword = nullptr;
    QPushButton* ButtonLogin = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QFrame* Panel6 = nullptr;

    void initLanguage();
    void doLogin();
    void LabelRegistClick();
    void LabelForgetPasswordClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
};
