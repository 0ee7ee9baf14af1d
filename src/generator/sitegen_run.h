#pragma once
#include <exception>
#include "generator/sitegen_filequeue.h"
#include "generator/sitegen_page.h"
#include "generator/sitegen_style.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <memory>
#include <vector>

namespace platform { class TIniFile; }

// What every site-generation run shares, whichever framework family writes the pages: the
// inputs, the callbacks to its front, the project and the page being written, the include
// registries, and the steps that do not depend on the family (page choice and check, linked
// and embedded pages, frame sets, the page's own script, comments, home and index pages,
// output names, the browser start). One object per run, no widgets.
namespace sitegen {

class PageReadAhead;

// `text` appended to `bytes` in UTF-8 with every line ending in CR LF, whichever break it had.
void appendCrLfLines(QByteArray& bytes, QStringView text);
// The same for a text given in pieces, written as if joined.
void appendCrLfLines(QByteArray& bytes, std::span<const QStringView> parts);

// The same for a text given in pieces, each added as it follows the ones before: the bytes
// are those of appendCrLfLines of the pieces joined, without joining them. The bytes have
// their final size once finish() is called and the object is gone.
class CrLfLines {
public:
    // `expected`: about how many signs will be added, for the room made at once.
    CrLfLines(QByteArray& bytes, qsizetype expected);
    ~CrLfLines();
    CrLfLines(const CrLfLines&) = delete;
    CrLfLines& operator=(const CrLfLines&) = delete;
    void add(QStringView text);
    // Ends the last line where it has no break of its own.
    void finish();

private:
    static constexpr qsizetype kRoom = 64;
    // Doubles the bytes; `out`, where the writing stands, is given back in them.
    char* makeRoom(char* out);
    QByteArray& m_bytes;
    char* m_out = nullptr;
    char* m_limit = nullptr;
    bool m_open = false;     // a line has begun since the last break
    bool m_afterCr = false;  // the last text ended in a CR: an LF next belongs to it
    char16_t m_high = 0;     // the last text ended in the first half of a pair
};

class SiteRun {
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
        // Page files read and parsed on other threads ahead of their turn; the site written
        // is the same either way.
        bool readAhead = true;
        // Threads that write pages side by side (0: one per processor; 1: the run's own
        // thread writes every page, reading ahead as readAhead says). The site written, and
        // every message and callback and its order, are the same either way.
        int renderThreads = 0;
    };
    struct Callbacks {
        std::function<void(int)> progress;              // 1..100; the front shows its bar from the first call
        std::function<void(const QString&)> status;     // LabelCheck
        std::function<bool()> isCancelled;              // lets the front repaint and take Cancel
        // Shows the duplicate ids; returns "continue" or "break".
        std::function<QString(const QStringList&)> checkDialog;
    };
    enum class Outcome { Finished, Stopped, Cancelled, Failed };

    // Registry of one kind of include: unique names, first registration wins.
    struct Registry {
        QStringList files, types, kinds;
        void add(const QString& file, const QString& type, const QString& kind);
        void clear() { files.clear(); types.clear(); kinds.clear(); }
        bool contains(const QString& file) const { return files.contains(file); }
    };

    SiteRun(const Options& options, const Callbacks& callbacks);
    virtual ~SiteRun();

    virtual Outcome createAllHtml() = 0;

    QString errorText() const { return m_error; }
    QString resultFile() const { return m_resultFile; }
    bool stoppedForFolder() const { return m_stoppedForFolder; }
    Options& options() { return m_options; }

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

    // The page being generated and the project; tests may load them directly.
    PageIndex page;
    ProjectPages project;
    StyleIndex styles;
    QString frame;        // project framework
    QString frameVersion; // main.xml frameVersion
    QString cssMerge;     // Config.ini System/CssMerge
    QString configCss = QStringLiteral("config.css");
    QString tarvikCss = QStringLiteral("Tarvik.css");
    QString indexFile = QStringLiteral("index_AllHtmlFile");

    Registry cssFiles, jsFiles, jsBackFiles, imageFiles;

    // ---- shared steps ----
    QString getColorStyleFolder() const;
    void collectLinkedPages();
    void addLinkedPages(const QString& startId);
    bool isLinkedPage(const QString& id) const { return linkedPages.contains(id); }
    bool isPageChecked(const QString& id) const { return m_options.checkedPageIds.contains(id); }
    QString checkPages();
    QString mergeEmbeddedPages(int pageId, const QString& pageFile, const QString& htmlBase);
    // The page `ref` into `page`, its embedded pages merged. Each page is read again for
    // writing: the run keeps only summaries of the pages it checked, not their documents.
    void loadPage(const PageRef& ref, const QString& htmlBase);
    bool hasFrameset() const;
    QString createFrameset() const;
    QString createPageScriptBlock();
    QString createScriptHtml(const Comp& c, const QString& = QString(), const QString& = QString(), const QString& = QString());
    bool hasComments() const;
    // The page's comments for the comment viewer; empty when the page has none.
    QString createCommentScript() const;
    // A component's events as "type: text" entries, indented by one tab.
    QString createEvents(const Comp& c) const;
    void createIndexHtml();
    // The index page's text made now, while pages are still being written: it depends on
    // none of them. What its making throws is thrown where createIndexHtml() writes it.
    void prepareIndexHtml();
    QString indexHtmlText();

    // Lookups bound to this run's page and project.
    QString getStyleField(const QString& kind, const QString& style, const QString& field) const;
    QString resolveLink(const QString& value, const QString& kind) const;
    QString resolveTarget(const QString& value) const;

    // Integer of a component element; a bad number ends the run naming page, component, element.
    int intOf(const Comp& c, const QString& element, bool blankIsZero = false) const;
    // The same for the element's text already read.
    int intOf(const Comp& c, const QString& element, const QString& text, bool blankIsZero) const;
    // The same failure for a value read from `element` that is not what the script needs.
    [[noreturn]] void badValue(const Comp& c, const QString& element, const QString& text,
                               const QString& what = QString()) const;
    // Whether a text can stand as a script variable (and so as an element id in markup,
    // selectors and scripts alike).
    static bool isScriptName(const QString& text);
    // A text read from `element` that is no script variable ends the run as badValue does.
    void requireScriptName(const Comp& c, const QString& element, const QString& text) const;

    // Components nested deeper than this are left out with what they hold: the writers
    // recurse once per level, and a page of thousands of levels would end the program.
    static constexpr int kMaxNesting = 100;
    // Whether a component `depth` levels below the page (1: on the page) is written; one
    // too deep is reported, once per page, to the user and the log. With `items`, the
    // depth is that of an item in the component's tree (1: a top item), bound the same way.
    bool nestingAllowed(const Comp& c, qsizetype depth, bool items = false);
    // A value the page cannot use, left out while the rest is written: logged, and told to
    // the user in the same words as badValue() once the run has gone through.
    void noteBadValue(const Comp& c, const QString& element, const QString& text, const QString& what);
    // Tree scripts indent the lines of each level's items again, so indentation grows with
    // the square of the depth; past this many tabs it grows no more, or thousands of items a
    // hundred levels down would be written as hundreds of megabytes of tabs.
    static constexpr int kMaxTreeIndent = 64;

    // How a family copies the files its pages register.
    struct Placing {
        QString projectFiles;           // the project's "files" folder, as the family's messages name it
        bool relativeNamesOnly = false; // a name must be a relative path that stays inside its folder
        bool firstCopyWins = false;     // a destination copied once this run is never copied again
        bool reportCopyFailure = false; // a failed copy is named (the source is checked before the folder is made)
    };
    // What writing one page did outside its run, in order, as a worker run keeps it for the
    // run that owns the site to do (replay) when the page's turn comes.
    struct PageRecord {
        // Written: a page file the worker made itself (a: its path, b: the native name; flag:
        // the owning run has come to it, so the file stays when the run stops after it).
        enum Kind { Status, Poll, Message, Log, Write, Written, Sheet, CopyScript, CopyOnce, Place, StyleImages, Counted, Noted };
        struct Effect {
            Kind kind = Counted;
            QString a, b, c, d, e;
            QByteArray bytes;
            Placing how;
            bool flag = false;
            int ticket = -1; // Written: the file's place in the run's queue of new files
        };
        std::vector<Effect> effects;
        Effect& add(Kind kind, const QString& a = QString(), const QString& b = QString(), const QString& c = QString())
        {
            effects.emplace_back();
            Effect& e = effects.back();
            e.kind = kind;
            e.a = a;
            e.b = b;
            e.c = c;
            return e;
        }
        std::exception_ptr error;   // where the page failed, after the effects before it
        bool onMain = false;        // the page is written by the owning run itself
        int maker = -1;             // the worker that wrote the page
        bool hasNote = false;       // hasNote() of the page's file, asked by the worker
        QString pageName, pageBase; // currentPageName / currentPageBase as the page left them
    };

protected:
    // Indentation of generated script lines (the Bootstrap/MUI run also turns its escapes).
    virtual QString indentText(const QString& text, int n) const;
    // Whether the home page previews a page of this terminal as a desktop page.
    virtual bool isDesktopTerminal(const QString& terminal) const;
    void writeTextFile(const QString& templateFile, const QString& path, const QString& text);
    // The same for a text given in pieces, written as if joined.
    void writeTextFile(const QString& templateFile, const QString& path, std::span<const QStringView> parts);
    void status(const QString& text);
    bool cancelled();
    // A message box, once per distinct text and run; `log`, when given, goes to the log
    // when the box is first shown.
    void message(const QString& text, const QString& log = QString());
    bool safeOutputName(const QString& name, const QString& what);
    QString pageFileOf(const PageRef& ref) const;
    // The result in the chosen browser; a failed start is reported.
    void openInBrowser(const QString& file);
    // The end of a run that went through: the index page, the site sheet closed, the
    // scratch folder gone, the result shown when asked for.
    void finishSite(const QString& work);
    // The text of the exception in flight; the run then ends as failed.
    Outcome failedWith(std::exception_ptr error);
    // The start of every run: the target checked, main.xml and the settings read; false
    // when the run stops there.
    bool openProject();
    // Mode "more" needs checked pages; false (after a message) when there are none.
    bool pagesChosen();
    // The program's component styles read beside the pages' summaries in the check;
    // loadStyles() then takes them, or reads the file itself when they were not read, the
    // read failed or the file changed since: either way `styles` is as styles.load()
    // reads it then.
    void preloadStyles();
    void loadStyles();
    // The project's "files" folder as found on disk, looked up once per run.
    const QString& projectFilesFolder();
    // The project files that the page's TJScript components load, copied into "js".
    void copyScriptFiles();
    void copyScriptFile(const QString& src, const QString& dest);
    // The page written has components: the home page counts it.
    void countPage();
    // Whether the run writes the page (its mode, linked pages, safe names; a bad name is reported).
    bool writesPage(const PageRef& ref);
    // What writesPage() says of the page, without reporting a bad name.
    bool writablePage(const PageRef& ref) const;
    // Whether the run's mode and linked pages choose the page.
    bool choosesPage(const PageRef& ref) const;
    // The page files the run will load, in order: the pages writesPage() lets through.
    QStringList plannedPageFiles() const;
    // The name of the page file's notes in the pages folder ("page<n>.htm").
    static QString noteName(const QString& fliename);
    // Whether the page file `fliename` has notes ("pages\\page<n>.htm"); asked once per run.
    bool hasNote(const QString& fliename);
    // hasNote() of every page of the project, learnt at once.
    void learnNotes();
    // The page's notes ("pages\\page<n>.htm") beside its file as "<base>_note.html".
    void copyNote(const PageRef& ref);
    // One registered file of `kind` from `folder` (empty: not copied; ProjectFile: the
    // project's files) into `destFolder` of the site. Pages register the same files again
    // and again: one already placed from the same source this run is neither resolved,
    // confined nor copied again.
    void placeRegisteredFile(const QString& folder, const QString& file, const QString& kind, const QString& registry,
                             const QString& destFolder, const Placing& how);
    // The colour style's "css\images" folder into the site's, once per run; `missing`
    // is the message's lead when the folder is not there.
    void copyStyleImagesOnce(const QString& folder, const QString& missing);
    // Copies unless `dest` was already copied this run; a missing source is named.
    void copyOnce(const QString& source, const QString& dest, const QString& missingPrefix);
    void setProgress(int value);
    // Progress after the page `ref` (at `index` of `count`) was written as the `written`th;
    // in mode "current" it also remembers the page the browser opens.
    int progressAfterPage(const PageRef& ref, int index, int count, int written);
    // A line for the designer's error log (not shown to the user).
    void logError(const QString& text);
    // A noteBadValue() line, logged and kept for the end of the run.
    void keepBadValue(const QString& line);
    // Bytes for the site style sheet, in order; a failed write ends the run when `report`.
    void appendSiteSheet(const QByteArray& bytes, bool report = true);
    // Writes the rules appendSiteSheet holds; a failed write of rules to be reported
    // throws where `report` is set.
    void flushSiteSheet(bool report);
    // The same, then the site sheet is closed.
    void closeSiteSheet(bool report);
    // Whether the site style sheet is open for the pages' rules.
    bool siteSheetOpen() const;

    // ---- pages side by side ----
    // Every project entry in order: the pages writesPage() lets through are written (after
    // their notes) by writePage(), on worker runs side by side when the options allow, and
    // then after(k, written) runs on this thread; false from it ends the loop, and so does
    // the first failure, as a loop writing page after page would. Returns whether every
    // entry was gone through.
    // `first`, when given, is done on the run's thread before the first page is taken,
    // while the workers already write pages; false from it stops the run there.
    bool writePages(const std::function<bool(int k, bool written)>& after, const std::function<bool()>& first = {});
    // One page of the site (the family's createPageHtml and what goes with it).
    virtual void writePage(const PageRef& ref) = 0;
    // A run like this one for a worker thread: the same inputs and run-level state, its own
    // per-page state and caches, its outside effects kept in a PageRecord. Null: this family
    // writes its pages one at a time.
    virtual std::unique_ptr<SiteRun> makeWorker() const { return nullptr; }
    // The run-level state every family shares, into a fresh worker run.
    void shareInto(SiteRun& worker) const;
    // Whether the page must be written by the owning run (its embedded pages are merged
    // through the designer's own documents, or its summary could not be read).
    bool writtenByOwner(const PageRef& ref) const;
    // The effects of a page written on a worker run, done here in order; its failure thrown.
    void replay(PageRecord& record);
    // The top-level site files the pages and the run's own end write, case-folded: each to
    // the one chosen page (its index) that writes it, or -1 when more than one writer may.
    QHash<QString, int> pageFileWriters(const std::vector<char>& chosen) const;
    // A worker writing page m_earlyPage hands `path` to the run's queue of new files when
    // only that page writes it; the ticket, or -1 (nothing handed over).
    int writeEarly(const QString& path, QByteArray& bytes, QString& nativeName) const;
    // Removes the files a worker made for the page that the owning run did not come to.
    void dropEarlyFiles(PageRecord& record) const;
    // Resets the run's fields for one run and, when it ends in any way, closes the site
    // style sheet and clears the run flag.
    class RunScope {
    public:
        explicit RunScope(SiteRun& run);
        ~RunScope();
    private:
        SiteRun& m_run;
    };

    Options m_options;
    Callbacks m_cb;
    platform::XmlDocument m_main;
    std::unique_ptr<QFile> m_configCssFile;
    QByteArray m_sheetPending; // rules not yet written to m_configCssFile
    bool m_sheetPendingReport = false;
    static constexpr qsizetype kSheetWrite = qsizetype(1) << 20;
    QString m_error;
    QString m_resultFile;
    bool m_stoppedForFolder = false;
    QSet<QString> m_copied;               // destinations copied this run, first copy kept
    QHash<QString, QString> m_copiedFrom; // destination -> the source last copied there this run
    struct Placed {
        QString dest, source;
        QString failure; // the message, after the page's name, when it could not be placed
    };
    QHash<QString, Placed> m_placed;      // registered file (folder, name, kind, target) -> where it went from where
    QSet<QString> m_reported;         // messages already shown this run
    QStringList m_badValues;          // noteBadValue() this run, each once, shown as the run ends
    QHash<QString, QByteArray> m_templates; // template file -> its bytes, read once per run
    QString m_projectFiles;                 // projectFilesFolder(), empty until asked for
    QHash<QString, bool> m_notes;           // page file -> hasNote()
    std::unique_ptr<PageReadAhead> m_readAhead; // made at the run's first page
    struct StylesAhead;
    std::shared_ptr<StylesAhead> m_stylesAhead; // preloadStyles() to loadStyles()
    struct PreparedIndex {
        bool made = false;
        QString text;
        std::exception_ptr error;
    };
    PreparedIndex m_index; // prepareIndexHtml() to createIndexHtml()
    PageRecord* m_record = nullptr;  // a worker run writing a page: where its effects go
    std::shared_ptr<const QHash<QString, int>> m_pageFileWriters; // a worker run: pageFileWriters()
    std::shared_ptr<FileQueue> m_newFiles; // the pages' new files, while written side by side
    int m_earlyPage = -1;            // a worker run: the index of the page it writes
    bool m_sheetOpen = false;        // a worker run: the owner's site style sheet is open
    bool m_sideBySide = false;       // the pages are being written on worker runs
    bool m_worker = false;           // this run writes pages for another run
    QString m_deepPage;              // the page whose nesting was last reported too deep
};

} // namespace sitegen
