#pragma once
#include <QObject>

// Bootstrap layout rules; created once at start-up, reached through FormMainLayoutBootstrap.
class TFormMainLayoutBootstrap : public QObject {
    Q_OBJECT
public:
    explicit TFormMainLayoutBootstrap(QObject* parent = nullptr);
};

extern TFormMainLayoutBootstrap* FormMainLayoutBootstrap;
