#pragma once
#include <QDialog>

// Colour picker; created once at start-up, reached through FormColorWin.
class TFormColorWin : public QDialog {
    Q_OBJECT
public:
    explicit TFormColorWin(QWidget* parent = nullptr);
};

extern TFormColorWin* FormColorWin;
