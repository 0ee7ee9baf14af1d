#pragma once
#include <QObject>

// Service client; created once at start-up, reached through FormHttp.
class TFormHttp : public QObject {
    Q_OBJECT
public:
    explicit TFormHttp(QObject* parent = nullptr);
};

extern TFormHttp* FormHttp;
