#pragma once
#include <QObject>

// Layout engine; created once at start-up, reached through FormLayout.
class TFormLayout : public QObject {
    Q_OBJECT
public:
    explicit TFormLayout(QObject* parent = nullptr);

    // Re-lays out the open page for the project's framework; does nothing until the
    // layout engine is built.
    void relayoutPage() {}
    // Brings the edge lines of the page's panels and containers to the front; nothing
    // to do until the layout engine is built.
    void bringEdgeLinesToFront() {}
};

extern TFormLayout* FormLayout;
