#pragma once
#include <QWidget>

// Full-screen view; created once at start-up, reached through FormMaxForm.
class TFormMaxForm : public QWidget {
    Q_OBJECT
public:
    explicit TFormMaxForm(QWidget* parent = nullptr);
};

extern TFormMaxForm* FormMaxForm;
