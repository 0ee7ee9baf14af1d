#pragma once
#include <QObject>

// Page loader; created once at start-up, reached through FormMainFuLoadPage.
class TFormMainFuLoadPage : public QObject {
    Q_OBJECT
public:
    explicit TFormMainFuLoadPage(QObject* parent = nullptr);
};

extern TFormMainFuLoadPage* FormMainFuLoadPage;
