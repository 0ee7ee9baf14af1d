#pragma once
#include <QObject>

// Layout engine; created once at start-up, reached through FormLayout.
class TFormLayout : public QObject {
    Q_OBJECT
public:
    explicit TFormLayout(QObject* parent = nullptr);
};

extern TFormLayout* FormLayout;
