#pragma once
#include <QDialog>

// Table row height dialog; created once at start-up, reached through FormPropertyTabelRowHeight.
class TFormPropertyTabelRowHeight : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyTabelRowHeight(QWidget* parent = nullptr);
};

extern TFormPropertyTabelRowHeight* FormPropertyTabelRowHeight;
