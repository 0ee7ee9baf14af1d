#pragma once
#include <QDialog>

// Row and column count dialog of the grid kinds; created once at start-up, reached through FormPropertyTabelRowColCount.
class TFormPropertyTabelRowColCount : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelRowColCount(QWidget* parent = nullptr);
};

extern TFormPropertyTabelRowColCount* FormPropertyTabelRowColCount;
