/*
 * Builds the two entry pages of a generated site: a home page with the project's data and latest
 * updates, and an index page with a page tree and a choice of screen sizes. Both draw on the same
 * project entries, sorted by update stamp for the home page and walked in project order for the
 * tree. That walk also collects the device sizes in use, which are then merged with the presets.
 * The home page is written first, then the index, and last the folder of scripts and pictures is
 * copied. Folder settings must end with a separator, because file names are simply appended.
 */
#include "generator/UnitCreateAllHtml.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QDateTime>
#include <QFile>
#include <QSet>

using namespace sitegen;
namespace fs = platform::fs;
using F = TFormFunction;

namespace {
// A page's update stamp (an XML date-time) in UTC; a missing stamp counts as the oldest.
QDateTime parseStamp(const QString& stamp)
{
    // The epoch is earlier than any ordinary stamp, so a page that was never stamped sorts behind
    // the stamped ones and does not stop the run.
    if (stamp.trimmed().isEmpty())
        return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    // The form with milliseconds is tried first and the plain ISO form second. Qt reads a stamp
    // without an offset as local time, which the final conversion then turns into UTC.
    QDateTime t = QDateTime::fromString(stamp.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(stamp.trimmed(), Qt::ISODate);
    // Text in neither form throws. createIndexHtml parses the stamps before it writes anything, so
    // one bad stamp ends it with neither page written.
    if (!t.isValid())
        throw platform::EConvertError(QStringLiteral("'") + stamp + QStringLiteral("' is not a date-time"));
    return t.toUTC();
}

// The value goes in as it is, so the caller must pass finished JSON: jsonString for text, or a
// bare number, true or a nested object. For example, name pid with value 0 gives "pid":0, a number
// and not a string. The name is not escaped either and has to be a plain literal.
QString member(const char* name, const QString& value) { return QLatin1Char('"') + QLatin1String(name) + QStringLiteral("\":") + value; }
} // namespace

void TFormCreateAllHtml::createIndexHtml()
{
    // The project's own data are read from children of the main document's root; name is used
    // again further down for the index page.
    const platform::XmlNode root = m_main.documentElement();
    const QString name = childText(root, QStringLiteral("name"));
    const QString frameText = childText(root, QStringLiteral("frame"));
    const QString colour = childText(root, QStringLiteral("colorstyle"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    struct Recent {
        QString name;
        QDateTime time;
    };
    // Insertion sort, newest first. The comparison with >= steps past equal times, so pages with
    // the same stamp keep their project order: stamps 3, 5, 3 end as 5, the first 3, the second 3.
    QList<Recent> recent;
    for (const PageRef& r : project.entries) {
        const QDateTime t = parseStamp(r.update);
        int at = 0;
        while (at < recent.size() && recent[at].time >= t)
            ++at;
        recent.insert(at, {r.name, t});
    }

    const QString templates = m_options.appPath + QStringLiteral("componentstyle\\");
    QStringList home;
    home << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">")
         << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">") << QStringLiteral("<head>")
         << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />") << QStringLiteral("<title></title>")
         << QStringLiteral("<script src=\"index_AllHtmlFile/jquery-1.10.2.js\"></script>")
         << QStringLiteral("<script src=\"index_AllHtmlFile/home.js\"></script>") << QStringLiteral("<style>")
         << QStringLiteral("body{ padding:0; margin:0; font-family:Microsoft YaHei, tahoma, arial, sans-serif}") << QStringLiteral("ul{padding:0}")
         << QStringLiteral(".header {margin:10px 20px;min-width:680px}")
         << QStringLiteral(".header h3{ color:#00ccee;  margin:10px 0px 10px 0px; font-size:24px}")
         << QStringLiteral(".header h3 label{ color:#999; font-size:14px; padding-right:70px}")
         << QStringLiteral(".header h4{ margin:10px 0px; padding-left:0px}") << QStringLiteral(".header .leftbox{ width:360px;}")
         << QStringLiteral(".header .rightbox{}") << QStringLiteral(".header .listbox li{ color:#696969; font-size:14px; line-height:24px}")
         << QStringLiteral(".header .listbox li label{ float:left;  display:block; width:140px; color:#999;}")
         << QStringLiteral(".header ul,.header li{padding:0; margin:0;list-style:none}") << QStringLiteral(".float-left{ float:left}")
         << QStringLiteral(".header .filelistbox{ clear:both; padding-top:1px;}")
         << QStringLiteral(".header .filelistbox ul{ background-color:#fafafa; padding:10px 20px; border:solid 1px #f0f0f0}")
         << QStringLiteral(".header .filelistbox li{ font-size:12px; color:#aaaaaa;  position:relative; line-height:24px; }")
         << QStringLiteral(".header .filelistbox li:nth-child(2n){ background-color:#f6f6f6}")
         << QStringLiteral(".filelistbox li label{ position:absolute; right:10px;}")
         << QStringLiteral(".footer{ clear:both; margin:20px; color:#bbbbbb; font-size:12px}") << QStringLiteral("</style>") << QString()
         << QStringLiteral("</head>") << QString() << QStringLiteral("<body>") << QStringLiteral("<div class=\"header\">")
         << QStringLiteral("\t<h3>") + escHtml(name) + QStringLiteral("</h3>")
         << QStringLiteral("\t<div class=\"listbox float-left leftbox\">") << QStringLiteral("        <ul>")
         << QStringLiteral("        <li><label>框架名称</label>") + escHtml(frameText) + QStringLiteral("</li>")
         << QStringLiteral("        <li><label>风格类型</label>") + escHtml(colour) + QStringLiteral("</li>")
         << QStringLiteral("        </ul>") << QStringLiteral("    </div>") << QStringLiteral("    <div class=\"listbox float-left rightbox\">")
         << QStringLiteral("        <ul>") << QStringLiteral("        <li><label>页面数量</label>") + QString::number(pageCount) + QStringLiteral("</li>")
         << QStringLiteral("        <li><label>生成时间</label>") + now + QStringLiteral("</li>") << QStringLiteral("        </ul>")
         << QStringLiteral("    </div>") << QStringLiteral("    <div class=\"filelistbox \">") << QStringLiteral("    \t<h4>最新更新的文件</h4>")
         << QStringLiteral("        <ul>");
    // At most five lines are written; a project with fewer pages gives fewer, and an empty one
    // leaves the list element empty.
    for (int i = 0; i < recent.size() && i < 5; ++i)
        home << QStringLiteral("        <li><label>") + recent[i].time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("</label>") +
                    escHtml(recent[i].name) + QStringLiteral("</li>");
    home << QStringLiteral("        </ul>") << QStringLiteral("    </div>") << QStringLiteral("</div>")
         << QStringLiteral("<div class=\"footer\" id=\"homefooter\"></div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    writeTextFile(templates + QStringLiteral("blank.html"), targetFolder + QStringLiteral("Tarvik_home.html"), home.join(QLatin1Char('\r')));

    // Index page
    QString tmpl;
    QFile t(fs::native(templates + QStringLiteral("index_AllHtmlFile.htm")));
    // The template is read after the home page has been written, so a failure here leaves a new
    // home page beside whatever index was there before.
    if (!t.open(QIODevice::ReadOnly))
        throw platform::EFileError(QStringLiteral("cannot read ") + t.fileName());
    // The template's line ends are made uniform as CR LF, whatever the file on disk uses.
    tmpl = splitLines(QString::fromUtf8(t.readAll())).join(QStringLiteral("\r\n"));

    QStringList entries;
    // The home page is the first tree entry, with a fixed id and parent 0, which puts it at the
    // top level. It is added unconditionally, so the tree has an entry even if no page is listed.
    entries << QStringLiteral("{") + member("id", jsonString(QStringLiteral("9999999"))) + QLatin1Char(',') + member("pid", QStringLiteral("0")) +
                   QLatin1Char(',') + member("value", jsonString(getLangText(QStringLiteral("默认（项目信息）"), 10824))) + QLatin1Char(',') +
                   member("src1", QStringLiteral("\"\"")) + QLatin1Char(',') + member("src2", QStringLiteral("\"\"")) + QLatin1Char(',') +
                   member("url", jsonString(QStringLiteral("Tarvik_home.html"))) + QLatin1Char(',') + member("target", jsonString(QStringLiteral("_blank"))) +
                   QLatin1Char(',') + member("isClose", QStringLiteral("true")) + QLatin1Char(',') +
                   member("previewmode", QStringLiteral("{") + member("name", jsonString(QStringLiteral("PC"))) + QLatin1Char(',') +
                                             member("settingwh", jsonString(QStringLiteral("1024,768"))) + QLatin1Char(',') +
                                             member("showtype", QStringLiteral("0")) + QLatin1Char('}')) +
                   QLatin1Char('}');
    // Distinct device sizes of the listed pages, in order of first use; they become extra choices
    // after the presets.
    QStringList sizes;
    // True just for the first project entry. An entry that is not listed clears it too, so the
    // folder pictures appear only if the project's very first entry is itself listed.
    bool first = true;
    for (const PageRef& r : project.entries) {
        // Mode "all" lists every entry and "more" the checked ones; with any other mode no page is
        // listed and the tree holds the home entry alone.
        const bool listed = m_options.mode == QLatin1String("all") || (m_options.mode == QLatin1String("more") && isPageChecked(r.id));
        if (!listed) {
            first = false;
            continue;
        }
        // These defaults stay for a page whose index is not found. A page for the PC terminal, or
        // without a stored terminal, keeps the first two and takes just showtype from its
        // settings.
        QString terminal = QStringLiteral("PC"), size = QStringLiteral("all"), showtype = QStringLiteral("0");
        if (const PageIndex* p = project.pageByFile(pageFileOf(r).isEmpty() ? QString() : r.fliename)) {
            const QString stored = p->page(QStringLiteral("terminal"));
            if (!stored.isEmpty() && stored != QLatin1String("PC")) {
                terminal = stored;
                const QString w = p->page(QStringLiteral("pageWidth")), h = p->page(QStringLiteral("pageHeight"));
                // Whole numbers are put smaller side first, so a page of 1024 by 768 and one of
                // 768 by 1024 both give "768,1024" and count as one size. Values that are not
                // integers keep their order and text.
                if (F::isInteger(w) && F::isInteger(h)) {
                    const int a = w.toInt(), b = h.toInt();
                    size = QString::number(qMin(a, b)) + QLatin1Char(',') + QString::number(qMax(a, b));
                } else {
                    size = w + QLatin1Char(',') + h;
                }
                if (!sizes.contains(size))
                    sizes << size;
            }
            // The stored value "0" turns into showtype 1; anything else, a missing setting
            // included, gives 0.
            showtype = p->page(QStringLiteral("crossScreen")) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        }
        // The id is written as a JSON string but the parent as a bare number, so a parent that is
        // not an integer has to be replaced: it becomes 0 and the page moves to the top level.
        QString e = QStringLiteral("{") + member("id", jsonString(r.id)) + QLatin1Char(',') +
                    member("pid", F::isInteger(r.pareantId) ? QString::number(r.pareantId.toLongLong()) : QStringLiteral("0")) + QLatin1Char(',') +
                    member("value", jsonString(r.name)) + QLatin1Char(',') +
                    member("src1", jsonString(first ? QStringLiteral("index_AllHtmlFile/JTree_folderclose.gif") : QString())) + QLatin1Char(',') +
                    member("src2", jsonString(first ? QStringLiteral("index_AllHtmlFile/JTree_imgfolder.gif") : QString())) + QLatin1Char(',') +
                    member("url", jsonString(r.htmlfile)) + QLatin1Char(',') + member("target", jsonString(QStringLiteral("_blank")));
        // The two note members are added only if the pages folder has an .htm file with the page's
        // base name. Their link is the base name of the page's html file followed by _note.html.
        if (fs::fileExists(m_options.projectDir + QStringLiteral("pages\\") + baseOf(r.fliename) + QStringLiteral(".htm")))
            e += QLatin1Char(',') + member("zhushi", jsonString(getLangText(QStringLiteral("注释"), 10472))) + QLatin1Char(',') +
                 member("zhushiurl", jsonString(baseOf(r.htmlfile) + QStringLiteral("_note.html")));
        e += QLatin1Char(',') + member("isClose", QStringLiteral("true")) + QLatin1Char(',') +
             member("previewmode", QStringLiteral("{") + member("name", jsonString(terminal)) + QLatin1Char(',') +
                                       member("settingwh", jsonString(size)) + QLatin1Char(',') + member("showtype", showtype) +
                                       QLatin1Char('}')) +
             QLatin1Char('}');
        entries << e;
        first = false;
    }
    QStringList list;
    auto sizeEntry = [](const QString& n, const QString& v) {
        return QStringLiteral("{") + member("name", jsonString(n)) + QLatin1Char(',') + member("value", jsonString(v)) + QLatin1Char('}');
    };
    list << sizeEntry(QStringLiteral("充满"), QStringLiteral("all"));
    QSet<QString> presets;
    // A preset is a comma-separated line of which four fields are used: the group, the shown name
    // and the two sides. Shorter lines are skipped, so the indexing below stays in range.
    for (const QString& preset : m_options.screenSizes) {
        const QStringList f = preset.split(QLatin1Char(','));
        if (f.size() < 4)
            continue;
        // The size is recorded before the filter below. A PC preset is therefore not offered in
        // the list, yet its size still keeps a matching page size from being added as a custom
        // one.
        presets.insert(f[2].trimmed() + QLatin1Char(',') + f[3].trimmed());
        if (f[0] != QLatin1String("PC") && f[1] != QStringLiteral("自定义"))
            list << sizeEntry(f[1], f[2].trimmed() + QLatin1Char(',') + f[3].trimmed());
    }
    // Page sizes were stored smaller side first while presets may have either order, so both are
    // tried: "768,1024" is dropped if a preset has "1024,768". A size without a preset gets the
    // custom label with 768*1024 and keeps "768,1024" as its value.
    for (const QString& s : sizes) {
        const QString a = s.section(QLatin1Char(','), 0, 0), b = s.section(QLatin1Char(','), 1);
        if (presets.contains(a + QLatin1Char(',') + b) || presets.contains(b + QLatin1Char(',') + a))
            continue;
        list << sizeEntry(QStringLiteral("自定义|") + a + QLatin1Char('*') + b, s);
    }
    QString text = tmpl;
    text.replace(QStringLiteral("@title@"), escHtml(indexFile));
    text.replace(QStringLiteral("@projectName@"), escHtml(name));
    // Joining puts commas only between objects, with none after the last. The same holds for the
    // size list, which has at least its "all" choice.
    text.replace(QStringLiteral("@treeview@"), entries.join(QStringLiteral(",\r\t\t\t")));
    text.replace(QStringLiteral("@selectlist@"), list.join(QStringLiteral(",\r\t\t")));
    // Both frames start on the home page, the second one being the frame for notes.
    text.replace(QStringLiteral("@iframe1@"), QStringLiteral("<iframe class=\"showframe\" id=\"mainframe\" name=\"mainframe\" src=\"Tarvik_home.html\" frameborder=\"0\" width=\"100%\" height=\"100%\"></iframe>"));
    text.replace(QStringLiteral("@iframe2@"), QStringLiteral("<iframe class=\"zhushiframe\" id=\"zhushiframe\" name=\"zhushiframe\" src=\"Tarvik_home.html\" frameborder=\"0\" width=\"100%\" height=\"100%\"></iframe>"));
    writeTextFile(QString(), targetFolder + indexFile + QStringLiteral(".htm"), text);

    // The pages written above refer to scripts and tree pictures under index_AllHtmlFile, the
    // folder this copy fills. A missing source folder is reported with a message and does not undo
    // the pages.
    const QString uses = templates + QStringLiteral("indexUses\\tree\\");
    if (fs::dirExists(uses))
        TFormFunction::copyDir(uses, targetFolder + QStringLiteral("index_AllHtmlFile\\"));
    else
        message(getLangText(QStringLiteral("文件不存在:"), 10343) + uses);
}
