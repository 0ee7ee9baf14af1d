#pragma once
#include <QDialog>

// Table cell split dialog; created once at start-up, reached through FormPropertyTabelCellSplit.
class TFormPropertyTabelCellSplit : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelCellSplit(QWidget* parent = nullptr);
};

extern TFormPropertyTabelCellSplit* FormPropertyTabelCellSplit;
