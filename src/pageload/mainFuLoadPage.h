#pragma once
#include "platform/xml.h"
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

class TStringList;

namespace pageload {
struct Pass;
}

// Page loader; created once at start-up, reached through FormMainFuLoadPage. Turns
// a page document into live components on the page form, and shows linked pages
// read-only inside their frame holders.
class TFormMainFuLoadPage : public QObject {
    Q_OBJECT
public:
    explicit TFormMainFuLoadPage(QObject* parent = nullptr);
    ~TFormMainFuLoadPage() override;

    // Opens XMLDocumentPage on the named page form: page-size markers, then every
    // component not built yet. Mode "redo" then takes the tab's first undo snapshot,
    // any other mode none. A broken component is freed with everything below it and
    // logged; the rest of the page is built.
    void loadPage(const QString& formName, const QString& mode);
    // The main pass below one parent ("jFormRoot" for the page form); also what a
    // paste or group insertion uses to build what is missing.
    void loadPageComponents(const QString& parentName);

    // Shows the linked page (a PanelLink value) read-only inside the holder, in a
    // pink frame form named holder + "_frameForm". A link to a page already being
    // built (a cycle) or nested deeper than maxFrameDepth leaves the frame form empty
    // and is logged.
    void loadFrame(const QString& link, QWidget* holder);
    // The frame pass over frameDocument into the frame form.
    void loadFrameComponents(const QString& parentName, QWidget* frameForm);
    static constexpr int maxFrameDepth = 8;

    // The user files a page file names (relative to the project's "files"), one per
    // line, first appearance first; names that would leave "files" are left out and
    // logged. Throws when the page file cannot be read.
    QString getPageFiles(const QString& pageFile);

    // Document of the linked page the frame pass is building, or null; kept after
    // the load and restored around nested frame loads.
    platform::XmlDocument* frameDocument = nullptr;
    platform::XmlDocument XMLDocumentPageTemp;

    // ---- component creation on drop (src/drop) ----
    void pageDragDrop(QWidget* sender, QObject* source, int X, int Y);
    int getDefaultInt(const QString& propertyName, const QString& className, int fallback);
    QString getDefaultText(const QString& propertyName, const QString& className);
    static int getGridCols(const QString& gridText);

private:
    void runPass(pageload::Pass& pass, const QString& parentName);
    // Logs once each component of an opened page that no pass came to, and why.
    void reportLeftOut(const pageload::Pass& pass);
    bool m_reportLeftOut = false; // while a page is being opened
    // Page ids being built, outermost first: the open page, then each linked page.
    QList<int> m_buildingPages;
    pageload::Pass* m_pagePass = nullptr;  // the main pass in progress
    pageload::Pass* m_framePass = nullptr; // the innermost frame pass in progress
};

extern TFormMainFuLoadPage* FormMainFuLoadPage;
