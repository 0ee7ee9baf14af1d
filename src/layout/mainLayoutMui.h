#pragma once
#include "layout/flowPass.h"
#include <QObject>

// MUI layout rules; created once at start-up, reached through FormMainLayoutMui.
class TFormMainLayoutMui : public QObject {
    Q_OBJECT
public:
    explicit TFormMainLayoutMui(QObject* parent = nullptr);

    void layoutMui();
    layout::LayoutResult layoutChildren(const QString& container);
    bool presetContainerWidth(const QString& name, int margin);
};

extern TFormMainLayoutMui* FormMainLayoutMui;
