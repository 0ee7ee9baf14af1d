#pragma once
#include "generator/sitegen_run.h"
#include "platform/xml.h"
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

// The Bootstrap / Mobile_Html5_MUI site generator: one object per run, no widgets. It reads
// main.xml, the page documents and the program's data files from disk and writes only into
// its target folder and its scratch folder (temp\xmltemp of the program folder). The generate
// dialog TFormCreate2 fills its inputs and follows its progress through the callbacks.
class TFormCreate2Run : public sitegen::SiteRun {
public:
    TFormCreate2Run(const Options& options, const Callbacks& callbacks);
    ~TFormCreate2Run() override;

    Outcome createAllHtml() override;
    // The renderers tell the user of what they leave out.
    using sitegen::SiteRun::message;

    // ---- run state ----
    QString& styleFolder = colorStyleFolder; // the chosen colour style's folder
    QString colorStyleCss;                   // " " + the chosen colour style's css
    QString& pageName = currentPageName;     // the page being written
    bool writingPopPanel = false;
    bool linkActions = true;
    // componentstyle\componentpropertystyle.xml, read once per run.
    platform::XmlDocument propertyStyle;
    // Style rules split into text and the sheet's holes, by the rule's data, which the
    // plan holds: read once per run instead of once per component.
    struct RulePlan {
        QString body;
        bool direct = false; // every "$" opens or closes one of the sheet's holes
        struct Piece {
            qsizetype at, size;
            int hole; // -1 for text
        };
        QList<Piece> pieces;
        quint64 holes = 0; // a bit per hole the rule holds
        int held = 0;      // how many holes it holds, each at its slot
        qint8 slot[64] = {};
    };
    QHash<const QChar*, RulePlan> rulePlans;
    // Rules written for earlier components, by the rule's address | whether the width in
    // percent was taken: one that reads the same element texts writes the same declarations
    // again. A few kept a rule, the oldest given up; a rule whose components seldom read
    // alike is no longer kept.
    struct WrittenRule {
        quint64 read = 0;     // the elements it read, a bit each
        QList<QString> texts; // their texts, in the order of the bits
        bool plainId = true;  // a selector without a class in it
        QString lines;        // what it wrote after its selector's opening line
    };
    struct WrittenRules {
        WrittenRule kept[4];
        int count = 0, next = 0;
        int found = 0, missed = 0; // components that read as a kept one, and others
        bool worthKeeping() const { return missed < 32 || found * 4 >= missed; }
    };
    QHash<quintptr, WrittenRules> writtenRules;

    // ---- per page (emptied at each page start) ----
    QString wrapperName;        // the page's first TJWrapper (Bootstrap and MUI)
    QString wrapperShowLeftNav; // Bootstrap: that wrapper's showLeftNav
    QString contentFrameName;   // the TJIframe that menu links open as tabs
    bool tabsMode = false;
    QStringList titleLogoNames;
    // Tab registry: ids from 10001 per page, one per distinct url.
    QStringList tabIds, tabUrls, tabTitles, tabIcons;
    int lastTabId = 10000;

    // ---- page writer ----
    void createPageHtml(const sitegen::PageRef& ref);
    void resetPageState();
    QString findContentFrame() const;
    QString findFrameUnder(const QString& name) const;
    void collectTitleLogoNames();
    void registerMenuTabs();
    // One line of the site style sheet (config.css), held until flushCss writes the page's
    // lines at once; `report` false leaves a failed write unsaid (a run already failing).
    void writeCss(const QString& line);
    // The lines held so far, for a writer that appends whole lines (each ending in CR LF).
    QString& cssLines() { return m_cssPending; }
    void flushCss(bool report = true);
    // The front's check label names the component being written: page "__" htmlId.
    // The text is built only when someone follows the status.
    void showComponent(const QString& htmlId)
    {
        if (m_cb.status)
            status(pageName + QStringLiteral("__") + htmlId);
    }

    // ---- head includes and merged sheet ----
    void createHeadIncludes();
    QString createCssLinks();
    QString createJsLinks();
    QString createJsBackLinks(const QString& htmlFile, const QString& pageScript) const;
    void registerStyleFiles(const QString& kind, const QString& style);
    bool isMergeable(const QString& file) const;
    // Whether a registered style sheet reaches the page only through the merged sheet.
    bool inMergedSheet(const QString& file, const QString& kind) const;
    void createMergedCss(const QString& caption);
    void copyRegisteredFiles();

    // ---- page script ----
    QString createPageScript();
    QString treeColumnValue(const platform::XmlNode& tree, const QString& column, const QString& nodeId) const;
    bool isContentFrame(const QString& target) const { return !target.isEmpty() && target == contentFrameName; }
    bool hasStandaloneMenuPop() const;
    QString createDatePickerScript(const QString& sign, const QString& htmlId) const;
    QString createDataGridScript(const sitegen::Comp& c);
    QString createActionScript(const QString& action) const;
    QString createPickerData(const sitegen::Comp& c, const QString& parentId, int level);
    // "$#9$" / "$#13$" turned, n tabs before every line, lines joined with CR LF.
    static QString indentLines(const QString& text, int n);

    // ---- events and comments ----
    QString createMuiEventScript(const sitegen::Comp& c) const;
    QString createBootstrapEventScript(const sitegen::Comp& c) const;
    QString createMuiBodyEventScript() const;
    QString createBootstrapBodyEventScript() const;

    // ---- link targets, icons, look-ups ----
    QString resolveTarget(const QString& value) const;
    bool isFontIcon(const QString& value) const;
    QString iconClassOf(const QString& icon) const;
    QString createIconHtml(const QString& icon, const QString& badgeText, const QString& badgeColour,
                           const QString& extraClass) const;
    static QString createBadgeHtml(const QString& text, const QString& colour);
    // The first style entry of that kind and name, and one field of it, looked up once
    // per kind and style; null and empty when there is none.
    const sitegen::StyleEntry* styleEntry(const QString& kind, const QString& style) const;
    QString styleField(const QString& kind, const QString& style, const QString& field) const;
    QString typeOf(const QString& name) const;
    QString typeOfHtmlId(const QString& htmlId) const;
    QString htmlIdOf(const QString& name) const;
    QString styleOf(const QString& name) const;
    QString htmlIdInPage(const QString& pageId, const QString& name) const;
    bool hasComponent(const QString& name) const;
    bool isInputGroup(const QString& name) const;
    bool isTabContent(const QString& name) const;
    int treeNodeCount(const QString& name) const;
    static QString checkedAttribute(const QString& value);
    int registerTab(const QString& url, const QString& title, const QString& icon);
    bool treeNodeHasChildren(const sitegen::Comp& c, const QString& nodeId) const;

    // ---- component renderer, body and component style sheet ----
    // The page body, the filled body template followed by "\r", in pieces that follow
    // each other.
    void createBodyPieces(const QString& htmlFile, QVarLengthArray<QString, 8>& pieces);
    // Appends the page's component style rules to the site style sheet (writeCss).
    void createPageCss();

protected:
    void writePage(const sitegen::PageRef& ref) override { createPageHtml(ref); }
    std::unique_ptr<sitegen::SiteRun> makeWorker() const override;
    bool isDesktopTerminal(const QString& terminal) const override;
    QString indentText(const QString& text, int n) const override { return indentLines(text, n); }

private:
    const QHash<QString, QString>& iconClasses() const; // preview -> class, last match wins

    QHash<QString, int> m_tabAt;                        // url -> index in tabUrls
    mutable bool m_iconsLoaded = false;
    mutable QHash<QString, QString> m_iconClasses;
    // kind and style -> first entry; filled as asked, for the styles loaded for this run.
    struct StyleSlot {
        QString kind, style;
        const sitegen::StyleEntry* entry = nullptr;
        bool used = false;
    };
    mutable QList<StyleSlot> m_styleEntries; // open table, a power of two long, at most half full
    mutable qsizetype m_styleEntryCount = 0;
    // kind -> style -> the files the style names (css, js, jsBack, file), split once.
    struct StyleFiles {
        QStringList css, js, jsBack, file;
        quint64 page = 0; // the last page (m_page) that registered them
    };
    QHash<QString, QHash<QString, StyleFiles>> m_styleFiles;
    StyleFiles m_publicFiles; // the public lists, split on the run's first page (page 1 then)
    QHash<QString, std::array<QString, 3>> m_styleFolders; // kind -> its css, js and images folders
    QSet<QString> m_startFilesFound; // page templates found this run: each looked for once
    quint64 m_page = 0; // counts the pages whose head includes were made
    QStringList m_noMerge;  // public noMerge, read once per run
    QString m_cssPending;   // style sheet lines not yet written
};
