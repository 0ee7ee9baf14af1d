#pragma once
#include <QDialog>

// Table column width dialog; created once at start-up, reached through FormPropertyTabelColWidth.
class TFormPropertyTabelColWidth : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelColWidth(QWidget* parent = nullptr);
};

extern TFormPropertyTabelColWidth* FormPropertyTabelColWidth;
