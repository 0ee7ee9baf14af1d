/*
 * Runs one site generation for the Bootstrap and MUI frames, from opening the project to finishing
 * the site. createAllHtml checks the pages, loads the styles, prepares the folders and then gives
 * writePages two functions: one follows each page's progress, the other writes the fonts and the
 * site's own sheets. Style rules collect in m_cssPending through writeCss until flushCss appends
 * them to the site sheet. A worker copies colorStyleCss and m_noMerge when it is made, so both
 * have to be set before the pages start.
 */
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "generator/sitegen_links.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

TFormCreate2Run::TFormCreate2Run(const Options& options, const Callbacks& callbacks) : SiteRun(options, callbacks) {}

TFormCreate2Run::~TFormCreate2Run() = default;

bool TFormCreate2Run::isDesktopTerminal(const QString& terminal) const
{
    return terminal.isEmpty() || TFormCreate2::nameInList(terminal, QStringLiteral("PC,PC中屏,PC大屏"));
}

void TFormCreate2Run::writeCss(const QString& line)
{
    m_cssPending += line;
    m_cssPending += QLatin1String("\r\n");
}

void TFormCreate2Run::flushCss(bool report)
{
    const QByteArray bytes = m_cssPending.toUtf8();
    m_cssPending.resize(0); // its room serves the next page
    appendSiteSheet(bytes, report);
}

std::unique_ptr<sitegen::SiteRun> TFormCreate2Run::makeWorker() const
{
    auto worker = std::make_unique<TFormCreate2Run>(m_options, Callbacks());
    // colorStyleCss and m_noMerge are declared in this class, so they are copied by hand beside
    // shareInto. A further run-wide member that page writing reads would need a line here too.
    shareInto(*worker);
    worker->colorStyleCss = colorStyleCss;
    worker->m_noMerge = m_noMerge;
    // Each worker reads the small property sheet itself: a document is one thread's.
    if (!propertyStyle.isEmpty() && !propertyStyle.fileName().isEmpty())
        worker->propertyStyle.loadFromFile(propertyStyle.fileName());
    return worker;
}

namespace {
// The css text of the colour style of that name; empty when none.
QString colourStyleCss(const QString& appPath, const QString& frame, const QString& name)
{
    platform::XmlDocument doc;
    try {
        // A load that throws, whatever the reason, counts as having no css, so it does not stop
        // the run.
        doc.loadFromFile(appPath + QStringLiteral("colorstyle\\colorstyle.xml"));
    } catch (...) {
        return QString();
    }
    const XmlNode list = doc.documentElement().isNull() ? XmlNode() : doc.documentElement().findChild(frame);
    if (list.isNull())
        return QString();
    for (const XmlNode& e : list.children())
        if (childText(e, QStringLiteral("name")) == name)
            return childText(e, QStringLiteral("css"));
    return QString();
}

// The ";" fields of a list, trimmed; an empty text is one empty field.
QStringList c2Fields(const QString& list)
{
    // Empty fields stay in place: "a;;b" gives "a", "" and "b", so the callers that build paths
    // test for an empty name first.
    QStringList out;
    const int n = F::fieldCount(list, QLatin1Char(';'));
    for (int i = 1; i <= n; ++i)
        out << F::nthField(list, QLatin1Char(';'), i);
    return out;
}
} // namespace

// The result tells how the run ended: Stopped when the project does not open, no pages are chosen
// or the check is answered with "break"; Cancelled when a test between two steps finds the run
// cancelled. A thrown error becomes the outcome that failedWith returns.
TFormCreate2Run::Outcome TFormCreate2Run::createAllHtml()
{
    // Both objects stand outside the try block, so they still exist while failedWith handles an
    // error.
    const fs::ListingCache listings;
    const RunScope scope(*this);
    try {
        if (!openProject())
            return Outcome::Stopped;
        const XmlNode root = m_main.documentElement();

        if (!pagesChosen())
            return Outcome::Stopped;
        preloadStyles();
        status(getLangText(QStringLiteral("校验中......"), 10497));
        if (cancelled())
            return Outcome::Cancelled;
        // A failed check stops the run only when the dialog answers "break"; with another answer,
        // or with no dialog to ask, generation goes on.
        if (checkPages() == QLatin1String("error") && m_cb.checkDialog) {
            checkAnswer = m_cb.checkDialog(duplicateIds);
            if (checkAnswer == QLatin1String("break")) {
                status(QString());
                return Outcome::Stopped;
            }
        }
        if (cancelled())
            return Outcome::Cancelled;
        status(QString());
        setProgress(1);

        loadStyles();
        // The style caches are emptied after loadStyles because m_styleEntries keeps pointers to
        // loaded style entries. Resetting m_publicFiles also sets its page back to 0, which makes
        // createHeadIncludes split the public lists again.
        m_styleEntries.clear();
        m_styleEntryCount = 0;
        m_styleFiles.clear();
        m_publicFiles = {};
        m_styleFolders.clear();
        m_startFilesFound.clear();
        const QString propertyFile = m_options.appPath + QStringLiteral("componentstyle\\componentpropertystyle.xml");
        if (fs::fileExists(propertyFile))
            propertyStyle.loadFromFile(propertyFile);
        m_noMerge = c2Fields(styles.publicList(frame, QStringLiteral("noMerge")));

        const QString work = m_options.appPath + QStringLiteral("temp\\xmltemp");
        TFormFunction::deleteDir(work);
        fs::makePath(work);
        // Names are joined straight onto targetFolder, so it has to end with a separator. A folder
        // that cannot be made ends the run through the catch below.
        for (const char* f : {"css", "images", "js", "fonts", "index_AllHtmlFile"})
            if (!fs::makePath(targetFolder + QLatin1String(f)))
                throw platform::EFileError(QStringLiteral("cannot create ") + targetFolder + QLatin1String(f));
        for (const QString& sub : c2Fields(styles.publicList(frame, QStringLiteral("csspath")))) {
            if (sub.isEmpty())
                continue;
            if (!fs::isBareName(sub)) {
                message(QStringLiteral("csspath \"") + sub + QStringLiteral("\" ") + getLangText(QStringLiteral("不是文件名，已跳过"), 0));
                continue;
            }
            fs::makePath(targetFolder + QStringLiteral("css\\") + sub);
        }
        if (cancelled())
            return Outcome::Cancelled;

        colorStyleFolder = getColorStyleFolder();
        colorStyleCss = QStringLiteral(" ") + colourStyleCss(m_options.appPath, frame, childText(root, QStringLiteral("colorstyle")));
        const QString styleRoot = m_options.appPath + QStringLiteral("componentstyle\\") + frame + QLatin1Char('\\') +
                                  colorStyleFolder + QLatin1Char('\\');
        if (cancelled())
            return Outcome::Cancelled;
        // The fonts and the site's own sheets are written, and its index page made, while the
        // first pages are made: no page reads them. Whether the site sheet will be there is
        // known now (the workers ask).
        if (fs::isBareName(configCss)) {
            configCssPath = targetFolder + QStringLiteral("css\\") + configCss;
            m_configCssFile = std::make_unique<QFile>(fs::native(configCssPath));
        }
        // styleRoot is captured by reference, so this job has to finish before createAllHtml
        // returns. It gives back false when the run is cancelled.
        auto siteSheets = [this, &styleRoot] {
            for (const QString& font : c2Fields(styles.publicList(frame, QStringLiteral("fonts")))) {
                if (font.isEmpty())
                    continue;
                const QString source = styleRoot + QStringLiteral("public\\fonts\\") + font;
                if (!fs::isBareName(font) || !fs::fileExists(source)) {
                    message(getLangText(QStringLiteral("文件不存在:"), 10343) + source);
                    continue;
                }
                if (!fs::copyFile(source, targetFolder + QStringLiteral("fonts\\") + font, true))
                    message(getLangText(QStringLiteral("复制文件失败:"), 0) + source);
            }
            if (cancelled())
                return false;
            // "0" is the value that turns merging on, the same test as in inMergedSheet.
            if (cssMerge == QLatin1String("0") && safeOutputName(tarvikCss, QStringLiteral("TarvikCss")))
                createMergedCss(QString());
            if (cancelled())
                return false;
            // The site style sheet starts fresh each run; the pages' component rules are appended.
            if (safeOutputName(configCss, QStringLiteral("configCss"))) {
                const QString start = m_options.appPath + QStringLiteral("componentstyle\\config.css");
                // The old sheet goes first, so that a missing config.css leaves an empty file for
                // the append below and not the rules of the last run.
                fs::removeFile(configCssPath);
                if (!fs::fileExists(start))
                    message(getLangText(QStringLiteral("文件不存在:"), 10343) + start);
                else
                    fs::copyFile(start, configCssPath, true);
                if (!m_configCssFile->open(QIODevice::Append | QIODevice::WriteOnly))
                    throw platform::EFileError(QStringLiteral("cannot open ") + configCssPath);
            }
            if (fs::isBareName(indexFile + QStringLiteral(".htm")))
                prepareIndexHtml();
            return !cancelled();
        };

        const int n = int(project.entries.size());
        collectLinkedPages();
        if (cancelled())
            return Outcome::Cancelled;
        int written = 0;
        int p = 0;
        const bool through = writePages(
            [&](int k, bool wrote) {
                // p keeps its last value for a page that was not written, and the floor of 1 holds
                // the progress already shown: if the first page is skipped, p is still 0 and 1 is
                // set again.
                if (wrote)
                    p = progressAfterPage(project.entries[k], k, n, ++written);
                setProgress(qMax(1, p));
                return !cancelled();
            },
            siteSheets);
        if (!through)
            return Outcome::Cancelled;
        finishSite(work);
        return Outcome::Finished;
    } catch (...) {
        return failedWith(std::current_exception());
    }
}
