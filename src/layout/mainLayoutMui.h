#pragma once
#include <QObject>

// MUI layout rules; created once at start-up, reached through FormMainLayoutMui.
class TFormMainLayoutMui : public QObject {
    Q_OBJECT
public:
    explicit TFormMainLayoutMui(QObject* parent = nullptr);
};

extern TFormMainLayoutMui* FormMainLayoutMui;
