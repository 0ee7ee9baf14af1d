#pragma once
#include <QObject>
#include <QString>

// Ext JS page generator and the Ext kind lists; created once at start-up, reached through FormCreateAllHtmlExt.
class TFormCreateAllHtmlExt : public QObject {
    Q_OBJECT
public:
    explicit TFormCreateAllHtmlExt(QObject* parent = nullptr);

    // ---- Ext kind lists (UnitCreateAllHtmlExt_kinds.cpp) ----
    // Exact, case-sensitive tests of a component kind ("TJButton"); they use no state of the form.
    static bool isExtComponent(const QString& kind);
    static bool isExtContainer(const QString& kind);
    static bool isExtLayoutKind(const QString& kind);
};

extern TFormCreateAllHtmlExt* FormCreateAllHtmlExt;
