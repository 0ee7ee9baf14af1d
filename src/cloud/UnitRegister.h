#pragma once
#include <QDialog>

// Sign-up dialog; created per use by TFormMain::showRegisterDialog.
class TFormRegister : public QDialog {
    Q_OBJECT
public:
    explicit TFormRegister(QWidget* parent = nullptr);
};
