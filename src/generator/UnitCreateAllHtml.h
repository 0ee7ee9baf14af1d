#pragma once
#include "generator/sitegen_page.h"
#include "generator/sitegen_style.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The html5 / Jquery / Ext4.1 site generator: one object per run, no widgets. It reads
// main.xml, the page documents and the program's data files from disk and writes only
// into its target folder and its scratch folder (temp\xmltemp of the program folder).
// The generate dialog fills its inputs and follows its progress through the callbacks.
class TFormCreateAllHtml {
public:
    struct Options {
        QString appPath;      // program folder, trailing "\"
        QString projectDir;   // project folder, trailing "\"
        QString target;       // target folder, with or without trailing "\"
        QString mode;         // "current", "more", "all"
        QString currentPageId;        // mode "current"
        QStringList checkedPageIds;   // mode "more": checked nodes in tree order ("-1" for the root)
        bool comments = true;         // "生成批注"
        bool openResult = false;      // "生成后打开"
        QString browser;              // "默认" or a key of Config.ini section "Explorer"
        QStringList screenSizes;      // "group,name,width,height"
    };
    struct Callbacks {
        std::function<void(int)> progress;              // 1..100; the dialog shows its bar from the first call
        std::function<void(const QString&)> status;     // LabelCheck
        std::function<bool()> isCancelled;              // lets the dialog repaint and take Cancel
        // Shows the duplicate ids; returns "continue" or "break".
        std::function<QString(const QStringList&)> checkDialog;
    };
    enum class Outcome { Finished, Stopped, Cancelled, Failed };

    TFormCreateAllHtml(const Options& options, const Callbacks& callbacks);
    ~TFormCreateAllHtml();

    Outcome createAllHtml();
    QString errorText() const { return m_error; }
    QString resultFile() const { return m_resultFile; }
    bool stoppedForFolder() const { return m_stoppedForFolder; }

    // ---- run fields ----
    QString targetFolder;
    bool generating = false;
    bool cancelRequested = false;
    int pageCount = 0;
    QString colorStyleFolder;
    QString configCssPath;
    QStringList linkedPages;
    QStringList duplicateIds;
    QString checkAnswer = QStringLiteral("continue");
    QString currentPageName;
    QString currentPageBase;
    int progressValue = 0;

    // ---- pieces, public for tests and the other generators ----
    QString getColorStyleFolder() const;
    void collectLinkedPages();
    void addLinkedPages(const QString& startId);
    bool isLinkedPage(const QString& id) const { return linkedPages.contains(id); }
    bool isPageChecked(const QString& id) const { return m_options.checkedPageIds.contains(id); }
    QString checkPages();
    void createPublicCss(const QString& pageName);
    void createPageHtml(const sitegen::PageRef& ref);
    QString mergeEmbeddedPages(int pageId, const QString& pageFile, const QString& htmlBase);
    bool hasFrameset() const;
    QString createFrameset() const;
    void createHeadIncludes();
    QString createCssLinks();
    QString createJsLinks(const QString& htmlFile, const QString& pageScript);
    QString createJsBackLinks() const;
    void copyRegisteredFiles();
    QString createBodyHtml(const QString& pageId);
    QString createComponentHtml(const sitegen::Comp& c);
    QString createInlineEvents(const sitegen::Comp& c) const;
    QString createBodyEvents() const;
    QString createEvents(const sitegen::Comp& c) const;
    bool hasComments() const;
    QString createCommentScript() const;
    void createPageCss();
    void createIndexHtml();

    // Page script of the page being generated (html5/Jquery; built for Ext4.1 too, unused there).
    QString createPageScript();
    QString createPageScriptBlock();
    QString createLayoutScript(const sitegen::Comp& c) const;
    QString createWidgetScript(const sitegen::Comp& c);
    QString createTemplateScript(const sitegen::Comp& c);
    QString createDialogActions() const;
    QString collectResizableGrids(const QString& container) const;
    QString collectResizableKind(const QString& kind, const QString& container) const;
    QString collectBorderLayouts(const QString& container) const;
    QString borderContainerOf(const QString& owner) const;
    QString createLayoutResize(const QString& name, const QString& htmlId, QString& D) const;
    QString createLayoutOptions(const QString& name, const QString& htmlId, const QString& O) const;
    QString createZTreeNodes(const sitegen::Comp& c) const;
    static QString jqueryDateFormat(const QString& stored);

    // Ext4.1: the page's script file beside its HTML file, and the Ext generator's lookups.
    void createExtPageScript(const QString& htmlFile);
    static QString treeItemLink(const platform::XmlNode& entry, const QString& id);
    static QString treeItemTarget(const platform::XmlNode& entry, const QString& id);
    static QString emptyIfOnlyCommas(const QString& text);
    QStringList extScriptLines; // the lines of the last Ext script file written

    // Lookups bound to this run's page and project.
    QString getStyleField(const QString& kind, const QString& style, const QString& field) const;
    QString resolveLink(const QString& value, const QString& kind) const;
    QString resolveTarget(const QString& value) const;

    // The page being generated and the project; tests may load them directly.
    sitegen::PageIndex page;
    sitegen::ProjectPages project;
    sitegen::StyleIndex styles;
    QString frame;        // project framework
    QString frameVersion; // main.xml frameVersion
    QString cssMerge;     // Config.ini System/CssMerge
    QString configCss = QStringLiteral("config.css");
    QString tarvikCss = QStringLiteral("Tarvik.css");
    QString indexFile = QStringLiteral("index_AllHtmlFile");
    Options& options() { return m_options; }

    // Registry of one kind of include: unique names, first registration wins.
    struct Registry {
        QStringList files, types, kinds;
        void add(const QString& file, const QString& type, const QString& kind);
        void clear() { files.clear(); types.clear(); kinds.clear(); }
    };
    Registry cssFiles, jsFiles, jsBackFiles, imageFiles, cssImageFiles;

    // Integer of a component element; a bad number ends the run naming page, component, element.
    int intOf(const sitegen::Comp& c, const QString& element, bool blankIsZero = false) const;
    // The same failure for a value read from `element` that is not what the script needs.
    [[noreturn]] void badValue(const sitegen::Comp& c, const QString& element, const QString& text,
                               const QString& what = QString()) const;

private:
    using KindWriter = QString (TFormCreateAllHtml::*)(const sitegen::Comp&, const QString&, const QString&,
                                                     const QString&);
    struct Dispatch {
        const char* kind;
        const char* frameworks; // letters: h html5, j Jquery, e Ext4.1
        KindWriter writer;
    };
    static const Dispatch kDispatch[];

    // per-kind writers
    QString createMenuHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createSubMenuHtml(const sitegen::Comp& c, const QString& parentId, int level, int maxLevel);
    QString menuItemClass(const sitegen::Comp& c, const QString& id, int n, int p, const QString& active,
                          const QString& bright);
    QString createTableHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createImageMap(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createTextListHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createListBoxHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createComboBoxHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createSelectHtml(const sitegen::Comp&, const QString&, bool listBox);
    QString createJqueryTabsHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createHtml5TabsHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createAccordionHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createDialogHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createContainerHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createRegionHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createToolbarHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createScriptHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString partContent(const QString& part);
    QString gatherChildren(const QList<const sitegen::Comp*>& list);
    void fillFirstGroup(const sitegen::Comp& c, QString& t, const QString& href, const QString& target);
    void fillSecondGroup(const sitegen::Comp& c, QString& t, const QString& href, const QString& target);
    void addComponentIncludes(const QString& kind, const QString& style);
    QString sourceFolder(const QString& kind, const QString& registry) const;
    void copyOne(const QString& source, const QString& dest, const QString& missingPrefix);
    void writeTemplateRule(const sitegen::Comp& c, const sitegen::StyleRule& rule, const QHash<QString, QString>& vals);
    void writeCss(const QString& line);
    QString panelStackTop(const QString& name, const QString& parent) const;
    bool isTabControlPart(const QString& name) const;
    bool isFirstAtPosition(const QString& name, const QString& parent, const QString& position) const;
    bool findExtPackage(); // before anything is written; false when the run must stop
    bool prepareExt();
    void writeTextFile(const QString& templateFile, const QString& path, const QString& text);
    void status(const QString& text);
    bool cancelled();
    void message(const QString& text);
    bool safeOutputName(const QString& name, const QString& what);
    QString pageFileOf(const sitegen::PageRef& ref) const;
    // page script pieces
    using WidgetWriter = QString (TFormCreateAllHtml::*)(const sitegen::Comp&, const QString& events);
    struct WidgetRow {
        const char* kind;
        const char* frameworks; // letters: h html5, j Jquery, e Ext4.1
        WidgetWriter writer;
    };
    static const WidgetRow kWidgets[];
    QString widgetChart(const sitegen::Comp& c, const QString& E);
    QString widgetTabs(const sitegen::Comp& c, const QString& E);
    QString widgetAccordion(const sitegen::Comp& c, const QString& E);
    QString widgetSpinner(const sitegen::Comp& c, const QString& E);
    QString widgetTree(const sitegen::Comp& c, const QString& E);
    QString widgetDatemenu(const sitegen::Comp& c, const QString& E);
    QString widgetSlider(const sitegen::Comp& c, const QString& E);
    QString widgetProgress(const sitegen::Comp& c, const QString& E);
    QString widgetCheckBox(const sitegen::Comp& c, const QString& E);
    QString tabsLike(const sitegen::Comp& c, const QString& E, const QString& head, bool activeOnlyIfInteger);
    QString gridScript(const sitegen::Comp& c);
    QString dialogScript(const sitegen::Comp& c);
    QString numberOf(const sitegen::Comp& c, const QString& element) const;
    void gridsUnder(const QString& n, QStringList& out, QSet<QString>& path) const;
    void kindUnder(const QString& kind, const QString& n, QStringList& out, QSet<QString>& path) const;
    void bordersUnder(const QString& n, QStringList& out, QSet<QString>& path) const;
    QString zTreeChildren(const sitegen::Comp& c, const QString& parent, int level, QSet<QString>& path,
                          const QHash<QString, QList<platform::XmlNode>>& byParent,
                          const QHash<QString, int>& linkAt) const;

    Options m_options;
    Callbacks m_cb;
    platform::XmlDocument m_main;
    std::unique_ptr<QFile> m_configCssFile;
    QString m_error;
    QString m_resultFile;
    bool m_stoppedForFolder = false;
    QSet<QString> m_copied;        // destinations copied this run
    QHash<QString, QString> m_placed; // registered file (folder, name, kind, target) -> its copied destination
    QSet<QString> m_reported;      // messages already shown this run
    QSet<QString> m_active;        // components being written (owner cycles)
    QString m_extPackage;          // the Ext package folder in use
    bool m_extUserDownload = false; // m_extPackage is the user's download, not the shipped package
};
