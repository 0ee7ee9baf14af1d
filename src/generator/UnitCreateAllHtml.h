#pragma once
#include "generator/sitegen_page.h"
#include "generator/sitegen_style.h"
#include "generator/sitegen_run.h"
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
class TFormCreateAllHtml : public sitegen::SiteRun {
public:
    TFormCreateAllHtml(const Options& options, const Callbacks& callbacks);
    ~TFormCreateAllHtml() override;

    Outcome createAllHtml() override;
    // ---- pieces, public for tests and the other generators ----
    void createPublicCss(const QString& pageName);
    void createPageHtml(const sitegen::PageRef& ref);
    void createHeadIncludes();
    QString createCssLinks();
    QString createJsLinks(const QString& htmlFile, const QString& pageScript);
    QString createJsBackLinks() const;
    void copyRegisteredFiles();
    QString createBodyHtml(const QString& pageId);
    QString createComponentHtml(const sitegen::Comp& c);
    QString createInlineEvents(const sitegen::Comp& c) const;
    QString createBodyEvents() const;
    void createPageCss();

    // Page script of the page being generated (html5/Jquery; built for Ext4.1 too, unused there).
    QString createPageScript();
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
    QString createZTreeNodes(const sitegen::Comp& c);
    static QString jqueryDateFormat(const QString& stored);

    // Ext4.1: the page's script file beside its HTML file, and the Ext generator's lookups.
    void createExtPageScript(const QString& htmlFile);
    // The items under `parentId` that a writer going down a tree component writes at `level`
    // (1: the top items), in document order. They are given once, under the first item
    // holding the id (`expanded`: the ids given before): items sharing ids would otherwise
    // multiply level by level. Items below the nesting bound are not given, and said once
    // per page.
    QList<platform::XmlNode> treeLevel(const sitegen::Comp& c, const QString& parentId, int level, QSet<QString>& expanded);
    static QString emptyIfOnlyCommas(const QString& text);
    QStringList extScriptLines; // the lines of the last Ext script file written

    Registry cssImageFiles;

protected:
    void writePage(const sitegen::PageRef& ref) override;
    std::unique_ptr<sitegen::SiteRun> makeWorker() const override;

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
    // Appends the nested list of the items under `parentId`; whether there was one.
    bool createSubMenuHtml(QString& out, const sitegen::Comp& c, const QString& parentId, int level, int maxLevel,
                           QSet<QString>& expanded);
    // The href (never blank) and target attribute of a menu item.
    void menuItemLink(const sitegen::Comp& c, const QString& id, QString& href, QString& targetAttr);
    QString menuItemClass(const sitegen::Comp& c, const QString& id, int n, int p, const QString& active,
                          const QString& bright);
    QString createTableHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createImageMap(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createTextListHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createListBoxHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createPathNavigationHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createPagingHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createListRowsHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createListTableCellsHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    // A row or column count of a list or grid, checked.
    int gridCount(const sitegen::Comp& c, const QString& element);
    // The components of a list row or grid cell, indented inside its element; empty for none.
    QString cellContent(const QString& part, int indent);
    // The text inside a link to `href` in `target`, both resolved; the text alone for "#".
    static QString linkedText(const QString& text, const QString& href, const QString& target);
    // An item's caption, inside a link when the item has one.
    QString linkedItem(const QString& caption, const QString& link, const QString& target);
    QString createComboBoxHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createSelectHtml(const sitegen::Comp&, const QString&, bool listBox);
    QString createJqueryTabsHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createHtml5TabsHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createAccordionHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createDialogHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createContainerHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createRegionHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString createToolbarHtml(const sitegen::Comp&, const QString&, const QString&, const QString&);
    QString partContent(const QString& part);
    // Ext4.1: the elements holding a component's children that the page script does not write.
    QString extHolders(const sitegen::Comp& c);
    QString gatherChildren(const QList<const sitegen::Comp*>& list);
    void fillFirstGroup(const sitegen::Comp& c, QString& t, const QString& href, const QString& target);
    void fillSecondGroup(const sitegen::Comp& c, QString& t, const QString& href, const QString& target);
    void addComponentIncludes(const QString& kind, const QString& style);
    QString sourceFolder(const QString& kind, const QString& registry) const;
    // The component's left, top, width and height come checked from writePageRules.
    void writeTemplateRule(const sitegen::Comp& c, const sitegen::StyleRule& rule, int left, int top, int width, int height);
    // A line of the site style sheet, held until flushCss() writes what the page added.
    void writeCss(const QString& line);
    // The width of the caption label a field shows left of itself, -1 when it shows none.
    int captionLabelWidth(const sitegen::Comp& c) const;
    void writeCaptionLabelRules(const sitegen::Comp& c);
    void flushCss();
    void writeCssDeclaration(QStringView declaration); // "  <declaration>;"
    void writePageRules(); // createPageCss before the flush
    QString panelStackTop(const QString& name, const QString& parent) const;
    bool isTabControlPart(const QString& name) const;
    bool isFirstAtPosition(const QString& name, const QString& parent, const QString& position) const;
    bool findExtPackage(); // before anything is written; false when the run must stop
    bool prepareExt();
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
    // Appends the nodes at `level` under `parent`, each line after the first `indent` tabs in;
    // whether there was any.
    bool zTreeChildren(QString& out, const sitegen::Comp& c, const QString& parent, int level, int indent,
                       QSet<QString>& path, QSet<QString>& expanded);

    QString m_cssPending;          // style sheet lines not written yet
    // What a template rule's body holds, found once a run and writer: whether it has formulas,
    // and, when it has none, its holes as the first component's rule found them.
    struct RuleScan {
        QString body; // holds the body's data, whose address is the key
        bool formulas = false;
        sitegen::Holes::Layout holes;
    };
    QHash<const QChar*, RuleScan> m_ruleScans;
    // The holes of each markup template as the first component of its style found them, keyed
    // by the template's data, which the layout holds.
    QHash<const QChar*, sitegen::Holes::Layout> m_markupHoles;
    // Ext4.1: what the placing rule of the component whose template rules are written said.
    enum class ExtPlaced { No, Position, Box };
    ExtPlaced m_extPlaced = ExtPlaced::No;
    QSet<QString> m_active;        // components being written (owner cycles)
    QString m_extPackage;          // the Ext package folder in use
    bool m_extUserDownload = false; // m_extPackage is the user's download, not the shipped package
    struct IncludeLists {
        QStringList css, js, jsBack, file;
    };
    QHash<QString, QHash<QString, QList<IncludeLists>>> m_includeLists; // kind -> style -> its entries' file lists, per run
};
