#include "generator/sitegen_run.h"
#include "faces/program.h"
#include "generator/sitegen_links.h"
#include "generator/sitegen_pagepool.h"
#include "generator/sitegen_readahead.h"
#include "mainwindow/main2.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/paths_runcache.h"
#include "platform/rounding.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>

using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

namespace sitegen {

namespace {
bool isFramesetKind(const QString& kind)
{
    static const QStringList kinds{"TJFramesetLeftRight", "TJFramesetTopBottom", "TJFramesetTopCenterBottom",
                                   "TJFramesetLeftCenterRight", "TJFramesetOther1", "TJFramesetOther2",
                                   "TJFramesetOther3", "TJFramesetOther4", "TJFramesetOther5", "TJFramesetOther6",
                                   "TJFramesetOther7", "TJFramesetOther8", "TJFramesetOther9"};
    // Every page asks this of each of its components, nearly none of them a frame set.
    return kind.startsWith(QLatin1String("TJFrameset")) && kinds.contains(kind);
}


// A component that shows another page inside this one (merged into it before writing).
bool isEmbeddedPageHolder(const Comp& c)
{
    return c.type == QLatin1String("TJPageComponents") && c.get(QStringLiteral("createCode")) == QLatin1String("in page");
}

// A page's file, whole; a file that cannot be written ends the run.
void writePageFile(const QString& path, const QByteArray& bytes)
{
    if (!fs::writeFile(path, bytes))
        throw platform::EFileError(QStringLiteral("cannot write ") + path);
}

} // namespace

SiteRun::SiteRun(const Options& options, const Callbacks& callbacks) : m_options(options), m_cb(callbacks)
{
    m_options.appPath = fs::withTrailingSeparator(m_options.appPath);
    m_options.projectDir = fs::withTrailingSeparator(m_options.projectDir);
    targetFolder = fs::withTrailingSeparator(m_options.target);
}

SiteRun::~SiteRun()
{
    // A run of many pages holds tens of thousands of component summaries.
    project.releaseSummaries();
}

QString SiteRun::indentText(const QString& text, int n) const
{
    return indentLines(text, n);
}

bool SiteRun::isDesktopTerminal(const QString& terminal) const
{
    return terminal.isEmpty() || terminal == QLatin1String("PC");
}

SiteRun::RunScope::RunScope(SiteRun& run) : m_run(run)
{
    run.pageCount = 0;
    run.generating = true;
    run.cancelRequested = false;
    run.m_error.clear();
    run.m_resultFile.clear();
    run.m_stoppedForFolder = false;
    run.m_copied.clear();
    run.m_copiedFrom.clear();
    run.m_templates.clear();
    run.m_projectFiles.clear();
    run.m_notes.clear();
    run.m_placed.clear();
    run.m_reported.clear();
    run.m_badValues.clear();
    run.m_readAhead.reset();
    run.m_index = PreparedIndex();
}

SiteRun::RunScope::~RunScope()
{
    m_run.generating = false;
    m_run.m_readAhead.reset();
    m_run.m_stylesAhead.reset();
    m_run.closeSiteSheet(false); // a run that stopped keeps the rules made before it
    m_run.m_configCssFile.reset();
}

void SiteRun::setProgress(int value)
{
    // Mode "more" counts linked pages too, which can carry the share past the bar's end.
    value = std::clamp(value, 0, 100);
    progressValue = value;
    if (m_cb.progress)
        m_cb.progress(value);
}

bool SiteRun::openProject()
{
    if (m_options.target.trimmed().isEmpty() || !fs::dirExists(m_options.target)) {
        platform::ui::message(getLangText(QStringLiteral("请选择目标文件夹！"), 10223));
        m_stoppedForFolder = true;
        return false;
    }
    // A target that holds the project or the program would be written into, or over, them.
    if (fs::isInside(m_options.target, m_options.projectDir) || fs::isInside(m_options.target, m_options.appPath)) {
        platform::ui::message(getLangText(QStringLiteral("目标文件夹不能是项目文件夹或程序文件夹，也不能包含它们！"), 0));
        m_stoppedForFolder = true;
        return false;
    }
    m_main.loadFromFile(m_options.projectDir + QStringLiteral("main.xml"));
    const XmlNode root = m_main.documentElement();
    frame = childText(root, QStringLiteral("frame"));
    frameVersion = childText(root, QStringLiteral("frameVersion"));
    auto withDefault = [&](const char* element, const char* fallback) {
        const QString v = childText(root, QLatin1String(element));
        return v.trimmed().isEmpty() ? QString::fromLatin1(fallback) : v;
    };
    configCss = withDefault("configCss", "config.css");
    tarvikCss = withDefault("TarvikCss", "Tarvik.css");
    indexFile = withDefault("indexAllHtmlFile", "index_AllHtmlFile");
    project.load(m_options.projectDir, root.isNull() ? XmlNode() : root.findChild(QStringLiteral("treeView")));
    platform::TIniFile ini(m_options.appPath + QStringLiteral("Config.ini"));
    cssMerge = ini.ReadString(QStringLiteral("System"), QStringLiteral("CssMerge"), QStringLiteral("0"));
    return true;
}

int SiteRun::progressAfterPage(const PageRef& ref, int index, int count, int written)
{
    if (m_options.mode == QLatin1String("current")) {
        if (ref.id == m_options.currentPageId)
            m_resultFile = targetFolder + ref.htmlfile;
        return 100;
    }
    if (m_options.mode == QLatin1String("more")) {
        const int checked = int(m_options.checkedPageIds.size());
        return int(platform::roundHalfEven(checked ? double(written) / checked * 99 : 99));
    }
    return int(platform::roundHalfEven(double(index) / count * 99));
}

bool SiteRun::choosesPage(const PageRef& ref) const
{
    if (m_options.mode == QLatin1String("current"))
        return ref.id == m_options.currentPageId || isLinkedPage(ref.id);
    if (m_options.mode == QLatin1String("more"))
        return isPageChecked(ref.id) || isLinkedPage(ref.id);
    return true;
}

QStringList SiteRun::plannedPageFiles() const
{
    QStringList files;
    for (const PageRef& ref : project.entries)
        if (writablePage(ref))
            files << m_options.projectDir + QStringLiteral("pages\\") + ref.fliename;
    return files;
}

bool SiteRun::writablePage(const PageRef& ref) const
{
    return choosesPage(ref) && fs::isBareName(ref.htmlfile) && !pageFileOf(ref).isEmpty();
}

bool SiteRun::writesPage(const PageRef& ref)
{
    bool make = choosesPage(ref);
    if (make && (!safeOutputName(ref.htmlfile, ref.name) || pageFileOf(ref).isEmpty())) {
        if (pageFileOf(ref).isEmpty())
            message(ref.name + QStringLiteral(": ") + getLangText(QStringLiteral("页面文件名不正确："), 0) + ref.fliename);
        make = false;
    }
    return make;
}

QString SiteRun::noteName(const QString& fliename)
{
    return baseOf(fliename) + QStringLiteral(".htm");
}

bool SiteRun::hasNote(const QString& fliename)
{
    auto known = m_notes.constFind(fliename);
    if (known == m_notes.constEnd())
        known = m_notes.insert(fliename, fs::fileExists(m_options.projectDir + QStringLiteral("pages\\") + noteName(fliename)));
    return *known;
}

void SiteRun::learnNotes()
{
    // One listing of the pages folder answers every page at once, as fileExists would
    // each: the name as written, else the first listed in any case, and a file.
    const QString folder = fs::native(m_options.projectDir + QStringLiteral("pages"));
    QHash<QString, bool> exact, folded;
    const QFileInfoList listed = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : listed) {
        const QString name = fi.fileName();
        exact.insert(name, fi.isFile());
        const QString key = name.toCaseFolded();
        if (!folded.contains(key))
            folded.insert(key, fi.isFile());
    }
    for (const PageRef& ref : std::as_const(project.entries)) {
        if (ref.fliename.isEmpty() || m_notes.contains(ref.fliename))
            continue;
        const QString note = noteName(ref.fliename);
        if (note.contains(QLatin1Char('/')) || note.contains(QLatin1Char('\\')))
            continue; // not a name in the folder: asked of the disk when wanted
        const auto it = exact.constFind(note);
        m_notes.insert(ref.fliename, it != exact.constEnd() ? *it : folded.value(note.toCaseFolded(), false));
    }
}

void SiteRun::copyNote(const PageRef& ref)
{
    const QString note = m_options.projectDir + QStringLiteral("pages\\") + noteName(ref.fliename);
    if (hasNote(ref.fliename))
        fs::copyFile(note, targetFolder + baseOf(ref.htmlfile) + QStringLiteral("_note.html"), true);
}

const QString& SiteRun::projectFilesFolder()
{
    if (m_projectFiles.isEmpty())
        m_projectFiles = fs::native(m_options.projectDir + QStringLiteral("files"));
    return m_projectFiles;
}

void SiteRun::copyScriptFile(const QString& src, const QString& dest)
{
    if (m_record) {
        m_record->add(PageRecord::CopyScript, src, dest);
        return;
    }
    if (!m_copied.contains(dest) && fs::copyFile(src, dest, true)) {
        m_copied.insert(dest);
        m_copiedFrom.insert(dest, src);
    }
}

void SiteRun::copyScriptFiles()
{
    for (const Comp& c : page.comps) {
        if (c.type != QLatin1String("TJScript") || c.get(QStringLiteral("scriptUses")) != QLatin1String("true"))
            continue;
        const QString name = c.get(QStringLiteral("scriptText"));
        const QString src = fs::confined(projectFilesFolder(), name);
        if (!fs::isBareName(name) || src.isEmpty()) {
            message(currentPageName + QStringLiteral("----") + c.name + QStringLiteral(": ") +
                    getLangText(QStringLiteral("脚本文件名不正确，已跳过："), 0) + name);
            continue;
        }
        copyScriptFile(src, targetFolder + QStringLiteral("js\\") + name);
    }
}

void SiteRun::copyOnce(const QString& source, const QString& dest, const QString& missingPrefix)
{
    if (m_record) {
        m_record->add(PageRecord::CopyOnce, source, dest, missingPrefix);
        return;
    }
    if (m_copied.contains(dest))
        return;
    if (fs::fileExists(source)) {
        if (fs::copyFile(source, dest, true)) {
            m_copied.insert(dest);
            m_copiedFrom.insert(dest, source);
        }
    } else {
        message(missingPrefix + getLangText(QStringLiteral("文件不存在:"), 10343) + source);
    }
}

void SiteRun::placeRegisteredFile(const QString& folder, const QString& file, const QString& kind, const QString& registry,
                                  const QString& destFolder, const Placing& how)
{
    if (folder.isEmpty())
        return;
    if (m_record) {
        // What happens depends on the files placed before: the owning run places it.
        PageRecord::Effect& e = m_record->add(PageRecord::Place, folder, file, kind);
        e.d = registry;
        e.e = destFolder;
        e.how = how;
        return;
    }
    // Messages lead with the page's name.
    auto prefix = [this] { return currentPageName + QStringLiteral("----"); };
    // Pages ask for the same files again and again: the key is made in one piece.
    QString key;
    key.reserve(folder.size() + file.size() + kind.size() + registry.size() + destFolder.size() + 4);
    for (const QString* part : {&folder, &file, &kind, &registry}) {
        key += *part;
        key += QChar(0);
    }
    key += destFolder;
    if (const auto done = m_placed.constFind(key); done != m_placed.constEnd()) {
        // A file that failed fails again on this page and is named again, with this page.
        if (!done->failure.isEmpty()) {
            if (!how.firstCopyWins || done->dest.isEmpty() || !m_copied.contains(done->dest))
                message(prefix() + done->failure);
            return;
        }
        if (how.firstCopyWins ? m_copied.contains(done->dest) : m_copiedFrom.value(done->dest) == done->source)
            return;
    }
    auto fail = [&](const QString& dest, const QString& source, const QString& failure) {
        message(prefix() + failure);
        m_placed.insert(key, {dest, source, failure});
    };
    const QString badName = getLangText(QStringLiteral("文件名不正确，已跳过："), 0) + file;
    QString source;
    if (kind == QLatin1String("ProjectFile")) {
        // The user's files stay inside the project's "files" folder.
        const bool named = how.relativeNamesOnly ? isRelativeName(file) : !file.trimmed().isEmpty();
        source = named ? fs::confined(how.projectFiles, file) : QString();
        if (source.isEmpty())
            return fail(QString(), QString(), badName);
        if (registry == QLatin1String("image") && (file.startsWith(QLatin1Char('J')) || file.startsWith(QLatin1Char('j')))) {
            const QString colour = m_options.appPath + QStringLiteral("componentstyle\\") + frame + QLatin1Char('\\') +
                                   colorStyleFolder + QStringLiteral("\\colorImages\\") + file;
            if (fs::isBareName(file) && fs::fileExists(colour))
                source = colour;
        }
    } else {
        // Names from the style data are relative paths inside their folder.
        source = fs::confined(fs::native(folder), file);
        if (source.isEmpty())
            source = fs::withTrailingSeparator(folder) + file;
    }
    const QString dest = how.relativeNamesOnly && !isRelativeName(file) ? QString()
                         : fs::confined(fs::native(targetFolder + destFolder), file);
    if (dest.isEmpty())
        return fail(QString(), QString(), badName);
    // Named as the file system names it: joined parts must not mix their separators.
    const QString missing = getLangText(QStringLiteral("文件不存在:"), 10343) + fs::native(source);
    if (how.firstCopyWins) {
        fs::makePath(fs::designer(QFileInfo(dest).absolutePath()));
        if (!m_copied.contains(dest) && !fs::fileExists(source))
            return fail(dest, source, missing);
        copyOnce(source, dest, prefix());
    } else {
        if (!fs::fileExists(source))
            return fail(dest, source, missing);
        fs::makePath(fs::designer(QFileInfo(dest).absolutePath()));
        if (fs::copyFile(source, dest, true))
            m_copiedFrom.insert(dest, source);
        else if (how.reportCopyFailure)
            message(prefix() + getLangText(QStringLiteral("复制文件失败:"), 0) + source);
    }
    m_placed.insert(key, {dest, source, QString()});
}

void SiteRun::copyStyleImagesOnce(const QString& folder, const QString& missing)
{
    if (m_record) {
        m_record->add(PageRecord::StyleImages, folder, missing);
        return;
    }
    // Later copies of the folder would add nothing: copyDir keeps files that are there.
    const QString key = QStringLiteral("css/images folder");
    if (m_copied.contains(key))
        return;
    m_copied.insert(key);
    if (fs::dirExists(folder))
        TFormFunction::copyDir(fs::withTrailingSeparator(folder), targetFolder + QStringLiteral("css\\images\\"));
    else
        message(missing + folder);
}

bool SiteRun::pagesChosen()
{
    if (m_options.mode == QLatin1String("more") && m_options.checkedPageIds.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请选择要生成的页面！"), 10561));
        return false;
    }
    return true;
}

namespace {
QString componentStylesFile(const QString& appPath)
{
    return appPath + QStringLiteral("componentstyle\\componentstyle.xml");
}
} // namespace

struct SiteRun::StylesAhead {
    QString path, nativePath;
    fs::FileStamp stamp; // taken before the read
    StyleIndex styles;
    bool read = false;

    void load()
    {
        stamp = fs::stampOf(nativePath);
        try {
            styles.load(path);
            read = true;
        } catch (...) {
        }
    }
};

void SiteRun::preloadStyles()
{
    m_stylesAhead = std::make_shared<StylesAhead>();
    m_stylesAhead->path = componentStylesFile(m_options.appPath);
    m_stylesAhead->nativePath = fs::native(m_stylesAhead->path);
}

void SiteRun::loadStyles()
{
    const QString path = componentStylesFile(m_options.appPath);
    const std::shared_ptr<StylesAhead> ahead = std::move(m_stylesAhead);
    if (ahead && ahead->read && ahead->nativePath == fs::native(path) && ahead->stamp.same(fs::stampOf(ahead->nativePath))) {
        styles.shareFrom(ahead->styles);
        return;
    }
    styles.load(path);
}

void SiteRun::finishSite(const QString& work)
{
    if (safeOutputName(indexFile + QStringLiteral(".htm"), QStringLiteral("indexAllHtmlFile")))
        createIndexHtml();
    closeSiteSheet(true);
    TFormFunction::deleteDir(work);
    if (!m_badValues.isEmpty())
        message(getLangText(QStringLiteral("站点已生成，以下值无法使用，已略过："), 0) + QLatin1Char('\n') + m_badValues.join(QLatin1Char('\n')));
    if (m_options.mode != QLatin1String("current"))
        m_resultFile = targetFolder + indexFile + QStringLiteral(".htm");
    if (m_options.openResult && !m_resultFile.isEmpty())
        openInBrowser(m_resultFile);
}

SiteRun::Outcome SiteRun::failedWith(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const GenerateError& e) {
        m_error = e.text();
    } catch (const platform::ETarvik& e) {
        m_error = e.message();
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
    }
    return Outcome::Failed;
}

void SiteRun::openInBrowser(const QString& file)
{
    platform::TIniFile ini(m_options.appPath + QStringLiteral("Config.ini"));
    // The page is named, so it can be opened by hand; a handler that gives up after the
    // dialog closed is said then.
    const QString failed =
        getLangText(QStringLiteral("打开浏览器出错，请手工打开生成的页面！"), 10568) + QLatin1Char('\n') + fs::native(file);
    const platform::shell::LateFailure late = [failed] { platform::ui::message(failed); };
    bool ok;
    if (m_options.browser.isEmpty() || m_options.browser == QStringLiteral("默认")) {
        ok = platform::shell::openPath(file, late);
    } else {
        const QString program = ini.ReadString(QStringLiteral("Explorer"), m_options.browser, QString()).trimmed();
        ok = !program.isEmpty() && platform::shell::openWith(program, file, late);
    }
    if (!ok)
        platform::ui::message(failed);
}

void SiteRun::status(const QString& text)
{
    if (m_record) {
        if (m_cb.status)
            m_record->add(PageRecord::Status, text);
        return;
    }
    if (m_cb.status)
        m_cb.status(text);
}
bool SiteRun::cancelled()
{
    if (m_record) {
        // The front is asked when the owning run comes to this point.
        if (m_cb.isCancelled)
            m_record->add(PageRecord::Poll);
        return false;
    }
    if (m_cb.isCancelled && m_cb.isCancelled())
        cancelRequested = true;
    return cancelRequested;
}
void SiteRun::message(const QString& text, const QString& log)
{
    if (m_record) {
        m_record->add(PageRecord::Message, text, log);
        return;
    }
    // One box per distinct message and run: a missing shared file is named once, not per page.
    if (m_reported.contains(text))
        return;
    m_reported.insert(text);
    if (!log.isEmpty())
        logError(log);
    platform::ui::message(text);
}
void SiteRun::logError(const QString& text)
{
    if (m_record)
        m_record->add(PageRecord::Log, text);
    else if (Program)
        Program->errorLog(text);
}
void SiteRun::countPage()
{
    if (m_record)
        m_record->add(PageRecord::Counted);
    else
        ++pageCount;
}
bool SiteRun::siteSheetOpen() const
{
    return m_worker ? m_sheetOpen : m_configCssFile && m_configCssFile->isOpen();
}
void SiteRun::appendSiteSheet(const QByteArray& bytes, bool report)
{
    if (m_record) {
        PageRecord::Effect& e = m_record->add(PageRecord::Sheet);
        e.bytes = bytes;
        e.flag = report;
        return;
    }
    if (!m_configCssFile || !m_configCssFile->isOpen())
        return;
    // Pages' rules go to the file in large writes: a write per page costs the system more
    // than the bytes do.
    m_sheetPending += bytes;
    m_sheetPendingReport = m_sheetPendingReport || report;
    if (m_sheetPending.size() >= kSheetWrite)
        flushSiteSheet(true);
}
void SiteRun::closeSiteSheet(bool report)
{
    if (!m_configCssFile)
        return;
    const auto close = qScopeGuard([this] { m_configCssFile->close(); });
    flushSiteSheet(report);
}
void SiteRun::flushSiteSheet(bool report)
{
    if (m_sheetPending.isEmpty())
        return;
    const bool wrote = m_configCssFile && m_configCssFile->isOpen() && m_configCssFile->write(m_sheetPending) == m_sheetPending.size();
    const bool reported = m_sheetPendingReport;
    m_sheetPending.clear();
    m_sheetPendingReport = false;
    if (!wrote && reported && report)
        throw platform::EFileError(QStringLiteral("cannot write ") + configCssPath);
}
bool SiteRun::safeOutputName(const QString& name, const QString& what)
{
    if (fs::isBareName(name))
        return true;
    message(what + QStringLiteral(" \"") + name + QStringLiteral("\" ") + getLangText(QStringLiteral("不是文件名，已跳过"), 0));
    return false;
}
QString SiteRun::pageFileOf(const PageRef& ref) const
{
    // The page file follows from the id; a different name in main.xml is not trusted.
    if (!TFormFunction::isInteger(ref.id) || ref.fliename != QStringLiteral("page") + ref.id + QStringLiteral(".xml"))
        return QString();
    return project.pageFilePath(ref);
}
int SiteRun::intOf(const Comp& c, const QString& element, bool blankIsZero) const
{
    return intOf(c, element, c.get(element), blankIsZero);
}
int SiteRun::intOf(const Comp& c, const QString& element, const QString& text, bool blankIsZero) const
{
    // Blanks around, an optional "-", digits, within int: read in place.
    const QStringView t = QStringView(text).trimmed();
    if (blankIsZero && t.isEmpty())
        return 0;
    const bool negative = !t.isEmpty() && t.front() == QLatin1Char('-');
    if (t.size() > (negative ? 1 : 0)) {
        qint64 v = 0;
        qsizetype i = negative ? 1 : 0;
        for (; i < t.size(); ++i) {
            const char16_t d = t[i].unicode();
            if (d < u'0' || d > u'9' || (v = v * 10 + (d - u'0')) > qint64(INT32_MAX) + 1)
                break;
        }
        if (i == t.size() && (negative ? -v >= INT32_MIN : v <= INT32_MAX))
            return int(negative ? -v : v);
    }
    badValue(c, element, text);
}
namespace {
QString badValueText(const QString& page, const Comp& c, const QString& element, const QString& text, const QString& what)
{
    return getLangText(QStringLiteral("页面"), 0) + QStringLiteral(" \"") + page + QStringLiteral("\", ") +
           getLangText(QStringLiteral("组件"), 0) + QStringLiteral(" \"") + c.name + QStringLiteral("\", ") + element +
           QStringLiteral(": \"") + text + QStringLiteral("\" ") + (what.isEmpty() ? getLangText(QStringLiteral("不是整数"), 0) : what);
}
} // namespace
void SiteRun::badValue(const Comp& c, const QString& element, const QString& text, const QString& what) const
{
    throw GenerateError(badValueText(currentPageName, c, element, text, what));
}
void SiteRun::noteBadValue(const Comp& c, const QString& element, const QString& text, const QString& what)
{
    const QString line = badValueText(currentPageName, c, element, text, what);
    if (m_record) {
        m_record->add(PageRecord::Noted, line);
        return;
    }
    keepBadValue(line);
}
void SiteRun::keepBadValue(const QString& line)
{
    logError(QStringLiteral("generator: ") + line);
    if (!m_badValues.contains(line))
        m_badValues << line;
}
bool SiteRun::isScriptName(const QString& text)
{
    // ASCII letters, digits, "_" and "$", not starting with a digit: a table of the signs
    // allowed, as each id of every page is looked at.
    static constexpr auto allowed = [] {
        std::array<bool, 128> t{};
        for (int u = 0; u < 128; ++u)
            t[size_t(u)] = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
        return t;
    }();
    if (text.isEmpty() || text.front().isDigit())
        return false;
    for (const QChar ch : text)
        if (ch.unicode() >= 128 || !allowed[ch.unicode()])
            return false;
    return true;
}
void SiteRun::requireScriptName(const Comp& c, const QString& element, const QString& text) const
{
    if (!isScriptName(text))
        badValue(c, element, text, getLangText(QStringLiteral("不能作脚本变量名"), 0));
}
bool SiteRun::nestingAllowed(const Comp& c, qsizetype depth, bool items)
{
    if (depth <= kMaxNesting)
        return true;
    const QString page = currentPageBase + QLatin1Char('\n') + currentPageName;
    if (m_deepPage != page) {
        m_deepPage = page;
        const QString text = getLangText(QStringLiteral("页面"), 0) + QStringLiteral(" \"") + currentPageName + QStringLiteral("\", ") +
                             getLangText(QStringLiteral("组件"), 0) + QStringLiteral(" \"") + c.name + QStringLiteral("\": ") +
                             (items ? getLangText(QStringLiteral("树的层级超过%1层，更深的项未生成").arg(kMaxNesting), 0)
                                    : getLangText(QStringLiteral("嵌套超过%1层，它和其中的组件未生成").arg(kMaxNesting), 0));
        message(text, QStringLiteral("generator: ") + currentPageName + QStringLiteral(": component ") + c.name +
                          (items ? QStringLiteral(" has items more than %1 levels deep, left out").arg(kMaxNesting)
                                 : QStringLiteral(" lies more than %1 levels deep, left out with what it holds").arg(kMaxNesting)));
    }
    return false;
}
QString SiteRun::getStyleField(const QString& kind, const QString& style, const QString& field) const
{
    return styles.field(frame, kind, style, field);
}
QString SiteRun::resolveLink(const QString& value, const QString& kind) const
{
    return sitegen::resolveLink(value, kind, page, project);
}
QString SiteRun::resolveTarget(const QString& value) const
{
    return sitegen::resolveTarget(value, page, project);
}
QString SiteRun::getColorStyleFolder() const
{
    platform::XmlDocument doc;
    try {
        doc.loadFromFile(m_options.appPath + QStringLiteral("colorstyle\\colorstyle.xml"));
    } catch (...) {
        return QString();
    }
    const XmlNode list = doc.documentElement().isNull() ? XmlNode() : doc.documentElement().findChild(frame);
    const QString wanted = childText(m_main.documentElement(), QStringLiteral("colorstyle"));
    if (list.isNull())
        return QString();
    for (const XmlNode& e : list.children())
        if (childText(e, QStringLiteral("name")) == wanted) {
            const QString folder = childText(e, QStringLiteral("folder"));
            return fs::isBareName(folder) ? folder : QString();
        }
    return QString();
}
void SiteRun::collectLinkedPages()
{
    linkedPages.clear();
    if (m_options.mode == QLatin1String("current"))
        addLinkedPages(m_options.currentPageId);
    else if (m_options.mode == QLatin1String("more"))
        for (const PageRef& r : project.entries)
            if (isPageChecked(r.id))
                addLinkedPages(r.id);
}
void SiteRun::addLinkedPages(const QString& startId)
{
    QString id = startId;
    for (int read = 0; read < 4; ++read) {
        const PageRef* ref = project.byId(id);
        const PageIndex* p = ref ? project.pageByFile(pageFileOf(*ref).isEmpty() ? QString() : ref->fliename) : nullptr;
        if (!p)
            return;
        QString next;
        for (const Comp& c : p->comps) {
            const bool frameLink = c.type == QLatin1String("TJIframe") ||
                                   (c.type == QLatin1String("TJPageComponents") &&
                                    c.get(QStringLiteral("createCode")) == QLatin1String("iframe"));
            if (!frameLink)
                continue;
            const QString link = c.get(QStringLiteral("PanelLink")).trimmed();
            // Only page ids lead to pages; addresses and stray texts are not followed.
            if (link.isEmpty() || !TFormFunction::isInteger(link) || !project.byId(link))
                continue;
            if (!linkedPages.contains(link)) {
                linkedPages << link;
                next = link;
            }
        }
        if (next.isEmpty())
            return;
        id = next;
    }
}
namespace {
// Whether an id (trimmed) is given twice among these pages. Ids go by their keys (made with
// each summary on its reading thread) into an open table of key and component, and are
// compared only where keys agree: going through tens of thousands of components touches
// little but the keys. The table is kept for the thread's next check, as fresh memory
// costs a page fault every 4 KB.
bool anyIdRepeated(const QList<QPair<const PageRef*, const PageIndex*>>& checked, qsizetype comps)
{
    struct Slot {
        quint32 key;
        const Comp* comp; // null for a free slot
    };
    constexpr size_t kKept = size_t(1) << 17; // slots (2 MB) a thread keeps between checks
    thread_local std::vector<Slot> kept;
    size_t size = 64;
    while (size < size_t(comps) * 2)
        size *= 2;
    std::vector<Slot> own;
    std::vector<Slot>& table = size <= kKept ? kept : own;
    table.assign(size, Slot{0, nullptr});
    const size_t mask = size - 1;
    std::vector<quint32> made; // the keys of a page that is not a summary
    for (const auto& [r, p] : checked) {
        const std::vector<quint32>* keys = &p->idKeys();
        if (keys->size() != size_t(p->comps.size())) {
            made.clear();
            for (const Comp& c : p->comps)
                made.push_back(PageIndex::idKey(c.htmlId));
            keys = &made;
        }
        for (qsizetype i = 0; i < p->comps.size(); ++i) {
            const quint32 key = (*keys)[size_t(i)];
            if (!key)
                continue;
            const Comp& c = p->comps[i];
            for (size_t pos = key & mask;; pos = (pos + 1) & mask) {
                Slot& slot = table[pos];
                if (!slot.comp) {
                    slot = {key, &c};
                    break;
                }
                if (slot.key == key && QStringView(slot.comp->htmlId).trimmed() == QStringView(c.htmlId).trimmed())
                    return true;
            }
        }
    }
    return false;
}
} // namespace

QString SiteRun::checkPages()
{
    duplicateIds.clear();
    // An entry's text is made only when it is listed: most ids are not duplicated. The
    // entries of one id are chained in order from the first.
    struct Entry {
        const PageRef* page;
        const Comp* comp; // in a page summary, kept for the run
        int next;         // the id's next entry, -1 after its last
        bool first;       // the id's first entry
    };
    auto isChecked = [this](const PageRef& r) {
        return m_options.mode == QLatin1String("all") ||
               (m_options.mode == QLatin1String("current") && r.id == m_options.currentPageId) ||
               (m_options.mode == QLatin1String("more") && isPageChecked(r.id));
    };
    if (m_options.readAhead) {
        // Pages written side by side read them from the bytes read here (pages written one
        // after another are read ahead instead).
        project.keepPageBytes(project.entries.size() > 1 && PagePool::threadsFor(m_options.renderThreads) > 1);
        QStringList files;
        for (const PageRef& r : project.entries)
            if (isChecked(r) && !pageFileOf(r).isEmpty())
                files << r.fliename;
        StylesAhead* ahead = m_stylesAhead.get();
        project.readSummaries(files, ahead ? std::function<void()>([ahead] { ahead->load(); }) : std::function<void()>());
    }
    QList<QPair<const PageRef*, const PageIndex*>> checked;
    qsizetype comps = 0;
    for (const PageRef& r : project.entries) {
        if (!isChecked(r))
            continue;
        const PageIndex* p = project.pageByFile(pageFileOf(r).isEmpty() ? QString() : r.fliename);
        if (!p)
            continue;
        checked.append({&r, p});
        comps += p->comps.size();
    }
    if (!anyIdRepeated(checked, comps))
        return QStringLiteral("ok");
    std::vector<Entry> entries;
    entries.reserve(size_t(comps));
    // Id (trimmed, in the summaries) -> its last entry so far, plus one.
    QHash<QStringView, int> lastOf;
    lastOf.reserve(comps);
    for (const auto& [r, p] : std::as_const(checked))
        for (const Comp& c : p->comps) {
            if (c.htmlId.isEmpty())
                continue;
            const int at = int(entries.size());
            int& last = lastOf[QStringView(c.htmlId).trimmed()];
            if (last == 0) {
                entries.push_back({r, &c, -1, true});
            } else {
                entries[size_t(last - 1)].next = at;
                entries.push_back({r, &c, -1, false});
            }
            last = at + 1;
        }
    // Pairs in (i, j) order: each group's first entry, then its partners.
    for (const Entry& e : entries) {
        if (!e.first || e.next < 0)
            continue;
        for (const Entry* k = &e;; k = &entries[size_t(k->next)]) {
            duplicateIds << k->page->name + QLatin1Char(':') + k->comp->name + QStringLiteral(": ") + k->comp->htmlId;
            if (k->next < 0)
                break;
        }
    }
    return duplicateIds.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error");
}

void SiteRun::Registry::add(const QString& file, const QString& type, const QString& kind)
{
    if (files.contains(file))
        return;
    files << file;
    types << type;
    kinds << kind;
}
#if defined(__SSE2__)
namespace {
// Whether no bit of `mask` is set in `v`.
inline bool noBitsOf(__m128i v, __m128i mask)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, mask), _mm_setzero_si128())) == 0xFFFF;
}
} // namespace
#endif
CrLfLines::CrLfLines(QByteArray& bytes, qsizetype expected) : m_bytes(bytes)
{
    // A lone CR or LF becomes two bytes: room for one in every eight before growing. The
    // output keeps room for the most sixteen signs can take.
    const qsizetype start = bytes.size();
    bytes.resize(start + expected + expected / 8 + kRoom);
    m_out = bytes.data() + start;
    m_limit = bytes.data() + bytes.size() - kRoom;
}

CrLfLines::~CrLfLines()
{
    m_bytes.resize(m_out - m_bytes.data());
}

char* CrLfLines::makeRoom(char* out)
{
    const qsizetype written = out - m_bytes.data();
    m_bytes.resize(2 * m_bytes.size());
    m_limit = m_bytes.data() + m_bytes.size() - kRoom;
    return m_bytes.data() + written;
}

void CrLfLines::add(QStringView text)
{
    // Encoded and given CR LF breaks in one pass: sixteen ASCII signs are narrowed and
    // copied while they are looked at for a break, before knowing where the line ends; other
    // signs go one at a time, encoded as QString::toUtf8 does.
    const char16_t* from = text.utf16();
    const char16_t* const end = from + text.size();
    if (from == end)
        return;
    char* out = m_out;
    // What the texts before left open: half of a pair, or a CR whose LF may follow here.
    if (m_high) {
        if (out > m_limit)
            out = makeRoom(out);
        if (QChar::isLowSurrogate(*from)) {
            const char32_t c = QChar::surrogateToUcs4(m_high, *from);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
            ++from;
        } else {
            *out++ = '?';
        }
        m_high = 0;
    }
    if (m_afterCr) {
        m_afterCr = false;
        if (*from == u'\n')
            ++from; // CR LF is one break
    }
#if defined(__SSE2__)
    const __m128i wide = _mm_set1_epi16(short(0xFF80)), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
#endif
    while (from < end) {
        // Up to the next break, or the end of the text.
        bool atBreak = false;
        while (!atBreak && from < end) {
            if (out > m_limit)
                out = makeRoom(out);
            m_open = true;
#if defined(__SSE2__)
            // Runs of ASCII signs, sixteen at a time, while the room lasts.
            while (end - from >= 16 && out <= m_limit) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
                if (!noBitsOf(_mm_or_si128(a, b), wide))
                    break;
                const __m128i v = _mm_packus_epi16(a, b);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
                const uint m = uint(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
                if (m) {
                    const int n = int(qCountTrailingZeroBits(m));
                    from += n;
                    out += n;
                    atBreak = true;
                    break;
                }
                from += 16;
                out += 16;
            }
            if (atBreak || out > m_limit)
                continue;
#endif
            for (const char16_t* const stop = from + qMin<qsizetype>(end - from, 16); from < stop; ++from) {
                const char16_t u = *from;
                if (u < 0x80) {
                    if (u == u'\r' || u == u'\n') {
                        atBreak = true;
                        break;
                    }
                    *out++ = char(u);
                } else if (u < 0x800) {
                    *out++ = char(0xC0 | (u >> 6));
                    *out++ = char(0x80 | (u & 0x3F));
                } else if (!QChar::isSurrogate(u)) {
                    *out++ = char(0xE0 | (u >> 12));
                    *out++ = char(0x80 | ((u >> 6) & 0x3F));
                    *out++ = char(0x80 | (u & 0x3F));
                } else if (QChar::isHighSurrogate(u) && end - from > 1 && QChar::isLowSurrogate(from[1])) {
                    const char32_t c = QChar::surrogateToUcs4(u, from[1]);
                    *out++ = char(0xF0 | (c >> 18));
                    *out++ = char(0x80 | ((c >> 12) & 0x3F));
                    *out++ = char(0x80 | ((c >> 6) & 0x3F));
                    *out++ = char(0x80 | (c & 0x3F));
                    ++from;
                } else if (QChar::isHighSurrogate(u) && end - from == 1) {
                    m_high = u; // its other half may begin the next text
                } else {
                    *out++ = '?'; // a lone half of a pair, as toUtf8 writes it
                }
            }
        }
        if (!atBreak)
            break; // the line goes on in the next text, or finish() ends it
        *out++ = '\r';
        *out++ = '\n';
        m_open = false;
        if (*from == u'\r' && end - from == 1)
            m_afterCr = true;
        from += *from == u'\r' && end - from > 1 && from[1] == u'\n' ? 2 : 1; // CR LF is one break
    }
    m_out = out;
}

void CrLfLines::finish()
{
    if (m_out > m_limit)
        m_out = makeRoom(m_out);
    if (m_high) {
        *m_out++ = '?';
        m_high = 0;
    }
    if (m_open) {
        *m_out++ = '\r';
        *m_out++ = '\n';
        m_open = false;
    }
    m_afterCr = false;
}

void appendCrLfLines(QByteArray& bytes, std::span<const QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    CrLfLines lines(bytes, size);
    for (const QStringView part : parts)
        lines.add(part);
    lines.finish();
}

void appendCrLfLines(QByteArray& bytes, QStringView text)
{
    appendCrLfLines(bytes, std::span<const QStringView>(&text, 1));
}

void SiteRun::writeTextFile(const QString& templateFile, const QString& path, const QString& text)
{
    const QStringView parts[] = {text};
    writeTextFile(templateFile, path, parts);
}

void SiteRun::writeTextFile(const QString& templateFile, const QString& path, std::span<const QStringView> parts)
{
    QByteArray bytes;
    if (!templateFile.isEmpty()) {
        // Every page starts from the same template: it is read once per run.
        auto known = m_templates.constFind(templateFile);
        if (known == m_templates.constEnd()) {
            QFile t(fs::native(templateFile));
            known = m_templates.insert(templateFile, t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray());
        }
        bytes = *known; // a missing template still gives a fresh file
    }
    appendCrLfLines(bytes, parts);
    if (m_record) {
        QString nativeName;
        const int ticket = writeEarly(path, bytes, nativeName);
        if (ticket >= 0) {
            m_record->add(PageRecord::Written, path, nativeName).ticket = ticket;
            m_newFiles->writeWaiting();
        } else {
            m_record->add(PageRecord::Write, path).bytes = std::move(bytes);
        }
        return;
    }
    writePageFile(path, bytes);
}
void SiteRun::loadPage(const PageRef& ref, const QString& htmlBase)
{
    const QString source = m_options.projectDir + QStringLiteral("pages\\") + ref.fliename;
    if (m_options.readAhead && !m_sideBySide) {
        if (!m_readAhead)
            m_readAhead = std::make_unique<PageReadAhead>(plannedPageFiles());
        m_readAhead->reach(source);
    }
    // The bytes the check read the page from, where they were kept: read from there, with
    // the names, kinds, owners, ids and styles it found in them.
    const PageIndex* summary = nullptr;
    const QByteArray bytes = m_readAhead ? QByteArray() : project.takePageBytes(ref.fliename, summary);
    const QString merged = mergeEmbeddedPages(ref.id.toInt(), ref.fliename, htmlBase);
    if (!merged.isEmpty())
        return page.loadFromFile(merged);
    if (m_readAhead)
        return m_readAhead->load(source, page);
    if (!bytes.isNull())
        return page.loadFromData(bytes, source, summary);
    page.loadFromFile(source);
}
bool SiteRun::hasFrameset() const
{
    for (const Comp& c : page.comps)
        if (isFramesetKind(c.type))
            return true;
    return false;
}
QString SiteRun::mergeEmbeddedPages(int pageId, const QString& pageFile, const QString& htmlBase)
{
    const QString source = m_options.projectDir + QStringLiteral("pages\\") + pageFile;
    const QString merged = m_options.appPath + QStringLiteral("temp\\xmltemp\\page") + QString::number(pageId) + QStringLiteral(".xml");
    try {
        PageIndex temp;
        // The page as the check read it; a page it could not read is read here for the error.
        const PageIndex* read = project.pageByFile(pageFile);
        if (!read) {
            temp.loadFromFile(source);
            read = &temp;
        }
        bool found = false;
        for (const Comp& c : read->comps)
            found = found || isEmbeddedPageHolder(c);
        if (!found)
            return QString();
        if (!FormMain2)
            throw platform::EAccessError(QStringLiteral("page copy not available"));
        fs::copyFile(source, merged, true);
        for (int pass = 0; pass < 4 && found; ++pass) {
            temp.loadFromFile(merged);
            QStringList names;
            for (const Comp& c : temp.comps) {
                if (!isEmbeddedPageHolder(c))
                    continue;
                names << c.name;
                const QString link = c.get(QStringLiteral("PanelLink"));
                const int left = intOf(c, QStringLiteral("left"));
                const int top = intOf(c, QStringLiteral("top"));
                if (!F::isInteger(link))
                    continue;
                const PageRef* shown = project.byId(link);
                FormMain2->copyPageInto(m_options.projectDir + QStringLiteral("pages\\page") + link + QStringLiteral(".xml"),
                                        merged, QStringLiteral("page") + QString::number(pageId), link,
                                        shown ? baseOf(shown->htmlfile) : QString(), htmlBase, c.pareant, left, top,
                                        c.get(QStringLiteral("bright2")));
            }
            temp.loadFromFile(merged);
            XmlNode list = temp.root.findChild(QStringLiteral("componet"));
            XmlNode nameList = temp.root.findChild(QStringLiteral("nameList"));
            for (int i = int(temp.comps.size()) - 1; i >= 0; --i) {
                if (!names.contains(temp.comps[i].name))
                    continue;
                list.removeChild(temp.comps[i].node);
                if (!nameList.isNull() && i < nameList.childCount())
                    nameList.removeChild(nameList.childAt(i));
            }
            temp.doc.saveToFile(merged);
            temp.rebuild();
            found = false;
            for (const Comp& c : temp.comps)
                found = found || isEmbeddedPageHolder(c);
        }
        return merged;
    } catch (const std::exception& e) {
        logError(QStringLiteral("embedded pages of ") + pageFile + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return QString();
    }
}

// ---- pages side by side ----

bool SiteRun::writtenByOwner(const PageRef& ref) const
{
    // The merge of embedded pages works in the designer's own documents, which only the
    // owning run's thread may touch; a page without a summary fails or reads there too.
    const PageIndex* read = project.pageByFile(ref.fliename);
    if (!read)
        return true;
    for (const Comp& c : read->comps)
        if (isEmbeddedPageHolder(c))
            return true;
    return false;
}

void SiteRun::shareInto(SiteRun& worker) const
{
    worker.m_worker = true;
    worker.m_options.readAhead = false; // each worker reads the page it writes
    worker.m_options.renderThreads = 1;
    worker.targetFolder = targetFolder;
    worker.generating = generating;
    worker.colorStyleFolder = colorStyleFolder;
    worker.configCssPath = configCssPath;
    worker.linkedPages = linkedPages;
    worker.duplicateIds = duplicateIds;
    worker.checkAnswer = checkAnswer;
    worker.project = project; // shares the summaries, read under its lock
    worker.styles.shareFrom(styles);
    worker.frame = frame;
    worker.frameVersion = frameVersion;
    worker.cssMerge = cssMerge;
    worker.configCss = configCss;
    worker.tarvikCss = tarvikCss;
    worker.indexFile = indexFile;
    worker.m_projectFiles = m_projectFiles;
    // A run's sheet exists only once it is open, or to be opened before the first page is taken.
    worker.m_sheetOpen = m_configCssFile != nullptr;
    // The families look at whether the run has a site sheet at all; a worker writes none.
    if (m_configCssFile)
        worker.m_configCssFile = std::make_unique<QFile>();
    // A worker's front is its record: it calls no callback and asks only as the front would be asked.
    worker.m_cb = Callbacks();
    if (m_cb.status)
        worker.m_cb.status = [](const QString&) {};
    if (m_cb.isCancelled)
        worker.m_cb.isCancelled = [] { return false; };
}

void SiteRun::replay(PageRecord& record)
{
    currentPageName = record.pageName;
    currentPageBase = record.pageBase;
    const size_t n = record.effects.size();
    for (size_t i = 0; i < n; ++i) {
        PageRecord::Effect& e = record.effects[i];
        switch (e.kind) {
        case PageRecord::Status:
            status(e.a);
            break;
        case PageRecord::Poll:
            cancelled();
            break;
        case PageRecord::Message:
            message(e.a, e.b);
            break;
        case PageRecord::Log:
            logError(e.a);
            break;
        case PageRecord::Write:
            writePageFile(e.a, e.bytes);
            break;
        case PageRecord::Written:
            // Made ahead unless it could not be: then it is written now, as any other.
            if (QByteArray bytes; !m_newFiles->wait(e.ticket, bytes))
                writePageFile(e.a, bytes);
            e.flag = true;
            break;
        case PageRecord::Sheet:
            appendSiteSheet(e.bytes, e.flag);
            break;
        case PageRecord::CopyScript:
            copyScriptFile(e.a, e.b);
            break;
        case PageRecord::CopyOnce:
            copyOnce(e.a, e.b, e.c);
            break;
        case PageRecord::Place:
            placeRegisteredFile(e.a, e.b, e.c, e.d, e.e, e.how);
            break;
        case PageRecord::StyleImages:
            copyStyleImagesOnce(e.a, e.b);
            break;
        case PageRecord::Noted:
            keepBadValue(e.a);
            break;
        case PageRecord::Counted:
            countPage();
            break;
        }
        e.bytes = QByteArray(); // written: not kept to the page's end
    }
    if (record.error)
        std::rethrow_exception(record.error);
}

QHash<QString, int> SiteRun::pageFileWriters(const std::vector<char>& chosen) const
{
    QHash<QString, int> writers;
    const int n = int(project.entries.size());
    writers.reserve(3 * n + 2);
    // Case folding goes character by character: the folder is folded once.
    const QString folder = targetFolder.toCaseFolded();
    auto claim = [&writers, &folder](const QString& name, int page) {
        const QString key = folder + name.toCaseFolded();
        const auto at = writers.find(key);
        if (at == writers.end())
            writers.insert(key, page);
        else
            *at = -1;
    };
    // The run's own files beside the pages: the home and index pages at the end, each
    // page's notes at its turn. What else the run copies while the pages are written (the
    // registered files, scripts and style pictures) goes into the site's folders, which
    // are made before the pages and so are never a page's new file.
    claim(QStringLiteral("Tarvik_home.html"), -1);
    claim(indexFile + QStringLiteral(".htm"), -1);
    for (int k = 0; k < n; ++k) {
        if (!chosen[size_t(k)])
            continue;
        const PageRef& ref = std::as_const(project.entries)[k];
        const QString base = baseOf(ref.htmlfile);
        claim(ref.htmlfile, k);
        claim(base + QStringLiteral(".js"), k);
        claim(base + QStringLiteral("_note.html"), -1);
    }
    return writers;
}

int SiteRun::writeEarly(const QString& path, QByteArray& bytes, QString& nativeName) const
{
    if (!m_pageFileWriters || !m_newFiles || m_earlyPage < 0)
        return -1;
    const auto writer = m_pageFileWriters->constFind(path.toCaseFolded());
    if (writer == m_pageFileWriters->constEnd() || *writer != m_earlyPage)
        return -1;
    nativeName = fs::native(path);
    return m_newFiles->add(nativeName, std::move(bytes));
}

void SiteRun::dropEarlyFiles(PageRecord& record) const
{
    for (PageRecord::Effect& e : record.effects)
        if (e.kind == PageRecord::Written && !e.flag) {
            m_newFiles->drop(e.ticket);
            e.flag = true; // dropped once
        }
}

bool SiteRun::writePages(const std::function<bool(int, bool)>& after, const std::function<bool()>& first)
{
    const int n = int(project.entries.size());
    int threads = n > 1 ? PagePool::threadsFor(m_options.renderThreads) : 1;
    std::vector<std::unique_ptr<SiteRun>> workers;
    try {
        for (int w = 0; threads > 1 && w < threads; ++w) {
            std::unique_ptr<SiteRun> worker = makeWorker();
            if (!worker)
                threads = 1;
            else
                workers.push_back(std::move(worker));
        }
    } catch (...) {
        threads = 1; // a worker that cannot be set up leaves the pages to this thread
    }
    if (threads <= 1) {
        if (first && !first())
            return false;
        for (int k = 0; k < n; ++k) {
            const PageRef ref = project.entries[k];
            const bool written = writesPage(ref);
            if (written) {
                copyNote(ref);
                writePage(ref);
            }
            if (!after(k, written))
                return false;
        }
        return true;
    }

    learnNotes();
    for (const std::unique_ptr<SiteRun>& worker : workers)
        worker->m_notes = m_notes;
    // What writesPage() will say, without its messages (those come at each page's turn).
    std::vector<char> chosen(static_cast<size_t>(n), 0);
    for (int k = 0; k < n; ++k)
        chosen[size_t(k)] = writablePage(std::as_const(project.entries)[k]);
    std::vector<PageRecord> records(static_cast<size_t>(n));
    // A page file that only its page writes, and that is not there yet, is made by the
    // worker: nothing the run does before the page's turn can write it, and where the run
    // stops before that turn, the file is removed again.
    const auto writers = std::make_shared<const QHash<QString, int>>(pageFileWriters(chosen));
    // The pages' new files are made one at a time, whichever thread makes them.
    struct NewFiles {
        std::shared_ptr<FileQueue>& queue;
        explicit NewFiles(std::shared_ptr<FileQueue>& q) : queue(q) { queue = std::make_shared<FileQueue>(); }
        ~NewFiles() { queue.reset(); }
    } newFiles(m_newFiles);
    for (const std::unique_ptr<SiteRun>& worker : workers) {
        worker->m_pageFileWriters = writers;
        worker->m_newFiles = m_newFiles;
    }
    struct SideBySide {
        bool& flag;
        explicit SideBySide(bool& f) : flag(f) { flag = true; }
        ~SideBySide() { flag = false; }
    } sideBySide(m_sideBySide);
    // What a taken page's record holds was made on its worker and is freed there, at its
    // next page: memory goes back fastest to the thread that took it.
    struct Spent {
        std::mutex lock;
        std::vector<PageRecord> records;
    };
    std::vector<Spent> spent(workers.size());
    auto make = [&](int w, int k) {
        {
            std::vector<PageRecord> done;
            {
                const std::lock_guard<std::mutex> hold(spent[size_t(w)].lock);
                done.swap(spent[size_t(w)].records);
            }
        }
        if (!chosen[size_t(k)])
            return;
        SiteRun& worker = *workers[size_t(w)];
        PageRecord& record = records[size_t(k)];
        record.maker = w;
        const PageRef ref = std::as_const(worker.project.entries)[k];
        record.hasNote = worker.hasNote(ref.fliename);
        worker.m_record = &record;
        worker.m_earlyPage = k;
        try {
            if (worker.writtenByOwner(ref))
                record.onMain = true;
            else
                worker.writePage(ref);
        } catch (...) {
            record.error = std::current_exception();
        }
        record.pageName = worker.currentPageName;
        record.pageBase = worker.currentPageBase;
        worker.m_record = nullptr;
        worker.m_earlyPage = -1;
    };
    auto take = [&](int k) {
        const PageRef ref = project.entries[k];
        const bool written = writesPage(ref);
        PageRecord& record = records[size_t(k)];
        if (written) {
            if (record.maker >= 0 && !m_notes.contains(ref.fliename))
                m_notes.insert(ref.fliename, record.hasNote);
            copyNote(ref);
            if (record.onMain)
                writePage(ref);
            else
                replay(record);
        }
        dropEarlyFiles(record);
        if (record.maker >= 0) {
            Spent& to = spent[size_t(record.maker)];
            const std::lock_guard<std::mutex> hold(to.lock);
            to.records.push_back(std::move(record));
        }
        record = PageRecord();
        return after(k, written);
    };
    auto around = [](int, const std::function<void()>& work) {
        const fs::ListingCache listings; // each worker's own look-ups of the folders it reads
        work();
    };
    // Where the run stops before a page's turn, or in it, the files made early for what it
    // did not come to go: the site is the one a run writing page after page leaves.
    auto dropUntaken = [this, &records] {
        for (PageRecord& record : records)
            dropEarlyFiles(record);
    };
    bool through;
    try {
        through = PagePool::run(n, threads, threads * 4, make, take, around, first);
    } catch (...) {
        dropUntaken();
        throw;
    }
    if (!through)
        dropUntaken();
    return through;
}

} // namespace sitegen
