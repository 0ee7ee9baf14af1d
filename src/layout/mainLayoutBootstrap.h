#pragma once
#include "layout/flowPass.h"
#include <QObject>

// Bootstrap layout rules; created once at start-up, reached through FormMainLayoutBootstrap.
class TFormMainLayoutBootstrap : public QObject {
    Q_OBJECT
public:
    explicit TFormMainLayoutBootstrap(QObject* parent = nullptr);

    void layoutBootstrap();
    layout::LayoutResult layoutChildren(const QString& container);
    bool presetContainerWidth(const QString& name, int margin);
    static double gridFraction(const QString& text) { return layout::gridFraction(text); }

    int pageWidth = 0; // of the pass that runs; chooses the screen band
};

extern TFormMainLayoutBootstrap* FormMainLayoutBootstrap;
