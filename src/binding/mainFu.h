#pragma once
#include <QObject>

// Property binding; created once at start-up, reached through FormMainFuFu.
class TFormMainFuFu : public QObject {
    Q_OBJECT
public:
    explicit TFormMainFuFu(QObject* parent = nullptr);
};

extern TFormMainFuFu* FormMainFuFu;
