#pragma once
#include <QObject>

// Page checks, repair, generation order and page copy; created once at start-up, reached through FormMain2.
class TFormMain2 : public QObject {
    Q_OBJECT
public:
    explicit TFormMain2(QObject* parent = nullptr);
};

extern TFormMain2* FormMain2;
