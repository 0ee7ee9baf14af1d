#pragma once
#include <QDialog>
#include <QString>

// Colour picker; created once at start-up, reached through FormColorWin.
class TFormColorWin : public QDialog {
    Q_OBJECT
public:
    explicit TFormColorWin(QWidget* parent = nullptr);

    QString currentColor; // colour text the pick starts from
};

extern TFormColorWin* FormColorWin;
