#pragma once
#include <QDialog>

// HTML source editor; created once at start-up, reached through FormPropertyMutitextHtml.
class TFormPropertyMutitextHtml : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyMutitextHtml(QWidget* parent = nullptr);
};

extern TFormPropertyMutitextHtml* FormPropertyMutitextHtml;
