#pragma once
#include <QObject>
#include <QString>

namespace sitegen { class PageIndex; struct Comp; }
class TFormCreateAllHtml;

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
    // Whether the page script writes the component as an item of the Ext container holding it
    // (such a component takes no markup of its style on the page).
    static bool isScriptItem(const sitegen::Comp& c, const sitegen::PageIndex& page);

    // ---- page script pieces the site generator frames into the Ext script file ----
    // One "Ext.require('…');\r" line per Ext class the page's kinds need, each once.
    static QString createRequires(const sitegen::PageIndex& page);
    // The statements of the page's Ext.onReady function.
    static QString createOnReadyScript(TFormCreateAllHtml& run);
};

extern TFormCreateAllHtmlExt* FormCreateAllHtmlExt;
