/*
 * Runs the generation of a whole site, from opening the project to finishing the output.
 * createAllHtml takes the steps in a fixed order: choose and check the pages, find the Ext
 * package, make the folders, prepare shared styles, open the site style sheet, write the pages,
 * finish. Later steps rely on fields set by earlier ones, such as targetFolder, colorStyleFolder
 * and the package found by findExtPackage. Between steps it asks whether the user has cancelled,
 * and exceptions thrown along the way are turned into an outcome by failedWith.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QDir>
#include <cmath>
#include <iterator>

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;

TFormCreateAllHtml::TFormCreateAllHtml(const Options& options, const Callbacks& callbacks) : SiteRun(options, callbacks) {}

TFormCreateAllHtml::~TFormCreateAllHtml() = default;

namespace {
// An empty setting counts as 4.1, so the Config.ini key, the shipped folder and the theme choice
// agree on one version.
QString extVersion(const QString& frameVersion)
{
    return frameVersion.isEmpty() ? QStringLiteral("4.1") : frameVersion;
}
} // namespace

// Tries three places in turn: the folder set in Config.ini, the shipped package, then a folder
// picked by the user. It fills m_extPackage and m_extUserDownload for prepareExt and creates
// nothing in the target folder. False means that no existing folder was chosen.
bool TFormCreateAllHtml::findExtPackage()
{
    const QString version = extVersion(frameVersion);
    platform::TIniFile ini(m_options.appPath + QStringLiteral("Config.ini"));
    const QString setting = ini.ReadString(QStringLiteral("ExtJs"), version, QString()).trimmed();
    // Reset first, so a failed search does not leave the package of an earlier run behind.
    m_extPackage.clear();
    m_extUserDownload = false;
    if (!setting.isEmpty() && fs::dirExists(setting)) {
        m_extPackage = fs::withTrailingSeparator(setting);
        m_extUserDownload = true;
        return true;
    }
    const QString shipped = m_options.appPath + QStringLiteral("componentstyle\\Ext4.1\\extjs\\extjs") + version + QLatin1Char('\\');
    if (fs::dirExists(shipped)) {
        m_extPackage = shipped;
        return true;
    }
    platform::ui::message(getLangText(QStringLiteral("未找到Ext JS "), 0) + version +
                          getLangText(QStringLiteral(" 资源包。请在 Config.ini 的 [ExtJs] 中以 \""), 0) + version +
                          getLangText(QStringLiteral("\" 为键指定下载的 Ext JS 文件夹，或现在选择该文件夹。"), 0));
    const QString chosen = platform::ui::selectFolder(getLangText(QStringLiteral("选择"), 10222), QString());
    if (chosen.isEmpty() || !fs::dirExists(chosen)) {
        platform::ui::message(getLangText(QStringLiteral("没有 Ext JS 资源包，未生成。"), 0));
        return false;
    }
    m_extPackage = fs::withTrailingSeparator(fs::designer(fs::native(chosen)));
    m_extUserDownload = true;
    // Stored under the version as key, so the next run finds the folder at the first lookup and
    // does not ask again while it exists.
    ini.WriteString(QStringLiteral("ExtJs"), version, fs::designer(fs::native(chosen)));
    return true;
}

// Needs findExtPackage to have succeeded and colorStyleFolder to be set. A package that cannot be
// copied throws; a missing theme is only reported, and the run goes on.
bool TFormCreateAllHtml::prepareExt()
{
    const QString version = extVersion(frameVersion);
    const QString& package = m_extPackage;
    const bool userDownload = m_extUserDownload;
    const QString siteExt = targetFolder + QStringLiteral("extjs\\");
    // An extjs folder already in the target is kept as it is, so the long copy happens only when
    // the folder is absent.
    if (!fs::dirExists(siteExt)) {
        status(getLangText(QStringLiteral("正在复制Ext资源文件"), 10817));
        // The user's download is the site's extjs folder; the shipped package holds it.
        if (!TFormFunction::copyDir(package, userDownload ? siteExt : targetFolder))
            throw platform::EFileError(QStringLiteral("cannot copy the Ext package ") + package);
        status(QString());
    }
    // Our own paging store for data grids (the download has none).
    const QString paging = m_options.appPath + QStringLiteral("componentstyle\\Ext4.1\\public\\js\\Ext.ux.data.PagingStore.js");
    if (fs::fileExists(paging))
        fs::copyFile(paging, siteExt + QStringLiteral("Ext.ux.data.PagingStore.js"), true);
    if (version != QLatin1String("5.0")) {
        // A user's download is itself the extjs folder, while the shipped package has it one level
        // down. With a colour folder named blue, the theme looked for is
        // resources\css\ext-all-blue.css; with default or an empty name it is plain ext-all.css.
        const QString base = userDownload ? package : package + QStringLiteral("extjs\\");
        const QString theme = colorStyleFolder == QLatin1String("default") || colorStyleFolder.isEmpty()
                                  ? QStringLiteral("ext-all.css")
                                  : QStringLiteral("ext-all-") + colorStyleFolder + QStringLiteral(".css");
        QString source = base + QStringLiteral("resources\\css\\") + theme;
        // When the package lacks this colour, the style sheet kept for the same colour and version
        // in the application's own folder is used instead.
        if (!fs::fileExists(source))
            source = m_options.appPath + QStringLiteral("componentstyle\\Ext4.1\\") + colorStyleFolder +
                     QStringLiteral("\\extcss\\extjs") + version + QStringLiteral("\\ext-all.css");
        const QString dest = siteExt + QStringLiteral("resources\\css\\ext-all.css");
        // Whatever the colour, the theme lands under the single name ext-all.css and replaces the
        // one copied with the package.
        if (fs::fileExists(source)) {
            // Both paths are the same when the user's package is the site's own extjs folder; the
            // file must not be copied onto itself.
            if (fs::native(source) != fs::native(dest)) {
                fs::makePath(siteExt + QStringLiteral("resources\\css"));
                fs::copyFile(source, dest, true);
            }
        } else {
            message(getLangText(QStringLiteral("文件不存在:"), 10343) + source);
        }
    }
    return true;
}

// Joins the component style sheets of the current colour into at most two files in the target's
// css folder, which must exist already. pageName only prefixes the message about a missing source.
void TFormCreateAllHtml::createPublicCss(const QString& pageName)
{
    struct Source {
        const char* folder;
        const char* file;
    };
    static const Source kPublic[] = {{"public", "css.css"}, {"public", "movie.css"}, {"public", "css3.css"}};
    // The order here is the order in the output, and in CSS the later of two equally specific
    // rules wins, so moving an entry can change how pages look. Text.css appears twice because two
    // folders each have one.
    static const Source kMerged[] = {
        {"TJLink", "link.css"},          {"TJPanel", "panel.css"},        {"TJExtPanel", "extpanel.css"},
        {"TJGroupBox", "formset.css"},   {"TJTable", "table.css"},        {"TJButton", "button.css"},
        {"TJImageButton", "imgbutton.css"}, {"TJEdit", "Edit.css"},       {"TJMemo", "memo.css"},
        {"TJLabel", "Text.css"},         {"TJMutiText", "Text.css"},      {"TJCheckBox", "checkbox.css"},
        {"TJRadioButton", "RadioButton.css"}, {"TJMenuH", "MenuH.css"},   {"TJMenuV", "MenuV.css"},
        {"TJImages", "timage.css"},      {"TJTextLi", "Tlist.css"},       {"TJListBox", "datalist.css"},
        {"TJComboBox", "combobox.css"},  {"TJTabControl", "tabs.css"},    {"TJDialog", "dialog.css"},
        {"TJDateTimePicker", "datepicker.css"}, {"TJToolbar", "toolbar.css"}, {"TJSeparator", "separator.css"},
        {"TJAccordion", "accordion.css"}, {"public", "TFlash.css"},       {"Tbody", "body.css"},
    };
    const QString root = m_options.appPath + QStringLiteral("componentstyle\\Jquery\\") + colorStyleFolder + QLatin1Char('\\');
    auto merge = [&](const Source* list, int n, const QString& outName) {
        // CSS accepts @charset only at the very start of a file, so it is written once here and
        // lines containing it are left out of the sources below.
        QByteArray out = "@charset \"utf-8\";\r\n";
        for (int i = 0; i < n; ++i) {
            const QString src = root + QLatin1String(list[i].folder) + QStringLiteral("\\css\\") + QLatin1String(list[i].file);
            QFile f(fs::native(src));
            if (!f.open(QIODevice::ReadOnly)) {
                // A missing source is reported and skipped; the remaining ones are still merged.
                message(pageName + QStringLiteral("----") + getLangText(QStringLiteral("文件不存在:"), 10343) + src);
                continue;
            }
            out += "\r\n/*---------------------" + QByteArray(list[i].file) + "------------------*/\r\n";
            for (const QString& line : splitLines(QString::fromUtf8(f.readAll())))
                if (!line.contains(QLatin1String("@charset \"utf-8\";")))
                    out += line.toUtf8() + "\r\n";
        }
        QFile o(fs::native(targetFolder + QStringLiteral("css\\") + outName));
        // A short write counts as a failure too, so a truncated sheet ends the run instead of
        // passing unnoticed.
        if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(out) != out.size())
            throw platform::EFileError(QStringLiteral("cannot write ") + o.fileName());
    };
    merge(kPublic, int(std::size(kPublic)), QStringLiteral("tvpublic.css"));
    if (safeOutputName(tarvikCss, QStringLiteral("TarvikCss")))
        merge(kMerged, int(std::size(kMerged)), tarvikCss);
}

// Stopped means that a precondition failed or the user declined, Cancelled that cancelled() or the
// page callback ended the run. Only a run that passes finishSite returns Finished.
TFormCreateAllHtml::Outcome TFormCreateAllHtml::createAllHtml()
{
    // Declared outside the try block, both objects live until the function returns and so still
    // exist while failedWith handles an exception.
    const fs::ListingCache listings;
    const RunScope scope(*this);
    // Drops whatever an earlier run on this object left behind, so it cannot reach the new site.
    m_cssPending.clear();
    m_ruleScans.clear();
    m_markupHoles.clear();
    try {
        // 2. target folder
        if (!openProject())
            return Outcome::Stopped;

        // 4. mode "more" needs checked pages
        if (!pagesChosen())
            return Outcome::Stopped;
        if (cancelled())
            return Outcome::Cancelled;
        preloadStyles();
        // 5. page check
        status(getLangText(QStringLiteral("校验中......"), 10497));
        // Without a checkDialog callback, page errors do not hold up the run. With one, only the
        // answer "break" stops it; any other answer is kept in checkAnswer and generation goes on.
        if (checkPages() == QLatin1String("error") && m_cb.checkDialog) {
            checkAnswer = m_cb.checkDialog(duplicateIds);
            if (checkAnswer == QLatin1String("break")) {
                status(QString());
                return Outcome::Stopped;
            }
        }
        status(QString());
        if (cancelled())
            return Outcome::Cancelled;

        // Without the Ext package the run stops before it writes anything.
        if (frame == QLatin1String("Ext4.1") && !findExtPackage())
            return Outcome::Stopped;
        // 6. shared resources and folders
        setProgress(1);
        loadStyles();
        m_includeLists.clear();
        const QString work = m_options.appPath + QStringLiteral("temp\\xmltemp");
        // The work folder is emptied before use, so files of an earlier run cannot mix with this
        // one; finishSite receives the same path at the end.
        TFormFunction::deleteDir(work);
        fs::makePath(work);
        QStringList folders{"css", "images", "js", "css\\images", "index_AllHtmlFile"};
        if (frame == QLatin1String("Jquery"))
            folders << QStringLiteral("layout");
        for (const QString& f : folders)
            if (!fs::makePath(targetFolder + f))
                throw platform::EFileError(QStringLiteral("cannot create ") + targetFolder + f);
        if (cancelled())
            return Outcome::Cancelled;
        // 7.
        colorStyleFolder = getColorStyleFolder();
        // 8.
        if (frame == QLatin1String("Ext4.1") && !prepareExt())
            return Outcome::Stopped;
        if (cancelled())
            return Outcome::Cancelled;
        // 9.
        if (cssMerge == QLatin1String("0") && frame == QLatin1String("Jquery"))
            createPublicCss(QString());
        if (cancelled())
            return Outcome::Cancelled;
        // 10. site style sheet
        if (safeOutputName(configCss, QStringLiteral("configCss"))) {
            configCssPath = targetFolder + QStringLiteral("css\\") + configCss;
            // The standard sheet replaces the one from an earlier run, and opening it in append
            // mode puts the generated rules after its text.
            fs::copyFile(m_options.appPath + QStringLiteral("componentstyle\\config.css"), configCssPath, true);
            m_configCssFile = std::make_unique<QFile>(fs::native(configCssPath));
            if (!m_configCssFile->open(QIODevice::Append | QIODevice::WriteOnly))
                throw platform::EFileError(QStringLiteral("cannot open ") + configCssPath);
            if (frame != QLatin1String("Ext4.1")) {
                writeCss(QStringLiteral("body{font-size:12px;}"));
                writeCss(QString());
                flushCss();
            }
        }
        // 11, 12.
        const int n = int(project.entries.size());
        if (cancelled())
            return Outcome::Cancelled;
        collectLinkedPages();
        if (cancelled())
            return Outcome::Cancelled;
        // 13. pages
        int generated = 0;
        // The callback runs with the entry's index and whether its page was written; only written
        // pages raise the count. qMax keeps the progress from falling below the 1 set earlier, and
        // returning false asks writePages to stop.
        const bool through = writePages([&](int i, bool written) {
            if (written)
                setProgress(qMax(1, progressAfterPage(project.entries[i], i, n, ++generated)));
            return !cancelled();
        });
        if (!through)
            return Outcome::Cancelled;
        finishSite(work);
        return Outcome::Finished;
    } catch (...) {
        return failedWith(std::current_exception());
    }
}
