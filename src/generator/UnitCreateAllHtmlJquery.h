#pragma once
#include <QObject>

// Chart routines of the jQuery generator; created once at start-up, reached through FormCreateAllHtmlJquery.
class TFormCreateAllHtmlJquery : public QObject {
    Q_OBJECT
public:
    explicit TFormCreateAllHtmlJquery(QObject* parent = nullptr);
};

extern TFormCreateAllHtmlJquery* FormCreateAllHtmlJquery;
