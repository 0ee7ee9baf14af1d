#pragma once
#include <QDialog>

// Link target dialog; created once at start-up, reached through FormPropertyTarget.
class TFormPropertyTarget : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTarget(QWidget* parent = nullptr);
};

extern TFormPropertyTarget* FormPropertyTarget;
