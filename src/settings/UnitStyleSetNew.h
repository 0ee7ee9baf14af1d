#pragma once
#include <QDialog>

// New colour scheme dialog; created once at start-up, reached through FormStyleSetNew.
class TFormStyleSetNew : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleSetNew(QWidget* parent = nullptr);
};

extern TFormStyleSetNew* FormStyleSetNew;
