#pragma once
#include <QObject>

// Ext JS page generator and the Ext kind lists; created once at start-up, reached through FormCreateAllHtmlExt.
class TFormCreateAllHtmlExt : public QObject {
    Q_OBJECT
public:
    explicit TFormCreateAllHtmlExt(QObject* parent = nullptr);
};

extern TFormCreateAllHtmlExt* FormCreateAllHtmlExt;
