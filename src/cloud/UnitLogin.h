#pragma once
#include <QDialog>

// Login dialog; created per use by TFormMain::showLoginDialog.
class TFormLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogin(QWidget* parent = nullptr);
};
