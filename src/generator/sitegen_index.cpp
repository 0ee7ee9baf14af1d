/*
 * Builds the parts of an exported site that surround its pages: framesets, a home page, the index
 * page with its page tree, script tags, event handlers and the comment script. Most methods only
 * read the loaded page, project and options and return text. The index page takes two steps:
 * prepareIndexHtml() leaves the finished text, or the exception that stopped it, in m_index, and
 * createIndexHtml() takes it out and writes it, preparing it first if that has not been done.
 */
#include "generator/sitegen_run.h"
#include "cloud/UnitHttp.h"
#include "generator/sitegen_links.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QDateTime>
#include <QFile>

using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

// The run's frameset, index page, page scripts and comment script.

namespace sitegen {

namespace {
// A page's update stamp in UTC; a missing stamp counts as the oldest.
QDateTime stampOrOldest(const QString& stamp)
{
    // The epoch sorts behind later stamps in the newest-first list of createIndexHtml(). If such a
    // page still makes the first five, it is shown as 1970-01-01 00:00:00.
    if (stamp.trimmed().isEmpty())
        return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    return TFormHttp::parseStamp(stamp);
}

// The value goes in raw: text has to pass through jsonString() first, while numbers, true and
// nested objects are given as they are. So member("pid", "0") yields "pid":0.
QString member(const char* name, const QString& value) { return QLatin1Char('"') + QLatin1String(name) + QStringLiteral("\":") + value; }

// One node of a layout tree. In a frameset, sizes and children run in parallel: sizes[i] is the
// width or height of children[i], so both lists need the same length.
struct FrameNode {
    char kind;           // 'f' frame, 'b' blank frame, 's' nested frameset
    int n;               // frame number, blank number, or the frameset's id suffix
    bool cols = false;
    QStringList sizes;   // "width1", "*", ...
    QList<FrameNode> children;
};

FrameNode fr(int n) { return {'f', n, false, {}, {}}; }
FrameNode blank(int n) { return {'b', n, false, {}, {}}; }
// Suffix 0 marks the outermost frameset, whose id is written without a suffix. Nested ones need a
// different nonzero suffix each within their layout, or two framesets would share an id.
FrameNode set(int suffix, bool cols, QStringList sizes, QList<FrameNode> children)
{
    return {'s', suffix, cols, std::move(sizes), std::move(children)};
}

const QHash<QString, FrameNode>& layouts()
{
    // Size names are properties read from the component, and "*" takes the remaining space.
    // TJFramesetOther1, for example, stacks frame 1, a nested row of frames 2 and 3, and frame 4,
    // with height1 and height4 given and the middle taking the rest.
    static const QHash<QString, FrameNode> table = {
        {"TJFramesetLeftRight", set(0, true, {"width1", "*"}, {fr(1), fr(2)})},
        {"TJFramesetTopBottom", set(0, false, {"height1", "*"}, {fr(1), fr(2)})},
        {"TJFramesetLeftCenterRight", set(0, true, {"width1", "*"}, {fr(1), set(1, true, {"*", "width3"}, {fr(2), fr(3)})})},
        {"TJFramesetTopCenterBottom", set(0, false, {"height1", "*", "height3"}, {fr(1), fr(2), fr(3)})},
        {"TJFramesetOther1", set(0, false, {"height1", "*", "height4"}, {fr(1), set(1, true, {"width2", "*"}, {fr(2), fr(3)}), fr(4)})},
        {"TJFramesetOther2", set(0, false, {"height1", "*", "height5"},
                                 {fr(1), set(1, true, {"width2", "*"}, {fr(2), set(2, true, {"*", "width4"}, {fr(3), fr(4)})}), fr(5)})},
        {"TJFramesetOther3", set(0, true, {"width1", "*"}, {fr(1), set(1, false, {"height2", "*", "height4"}, {fr(2), fr(3), fr(4)})})},
        {"TJFramesetOther4", set(0, false, {"height1", "*", "height5"},
                                 {fr(1), set(1, false, {"height2", "*"}, {fr(2), set(2, true, {"width3", "*"}, {fr(3), fr(4)})}), fr(5)})},
        {"TJFramesetOther5", set(0, true, {"*", "width1", "*"},
                                 {blank(1), set(1, false, {"height1", "*", "height4"},
                                                {fr(1), set(2, true, {"width2", "*"}, {fr(2), fr(3)}), fr(4)}), blank(2)})},
        {"TJFramesetOther6", set(0, false, {"*", "height4"},
                                 {set(1, true, {"width1", "*"}, {fr(1), set(2, false, {"height2", "*"}, {fr(2), fr(3)})}), fr(4)})},
        {"TJFramesetOther7", set(0, true, {"width1", "*"}, {fr(1), set(1, false, {"height2", "*"}, {fr(2), fr(3)})})},
        {"TJFramesetOther8", set(0, true, {"width1", "*", "width5"}, {fr(1), set(1, false, {"height2", "*", "height4"}, {fr(2), fr(3), fr(4)}), fr(5)})},
        {"TJFramesetOther9", set(0, false, {"height1", "height3", "*"},
                                 {set(1, true, {"width1", "*"}, {fr(1), fr(2)}), fr(3),
                                  set(2, false, {"*", "height6"}, {set(3, true, {"width4", "*"}, {fr(4), fr(5)}), fr(6)})})},
    };
    return table;
}
} // namespace

// Walks the layout tree of each component whose type has one and passes over the others. The final
// carriage return is added even when nothing matched, so the result is then a lone carriage
// return, not an empty string.
QString SiteRun::createFrameset() const
{
    QString out;
    for (const Comp& c : page.comps) {
        const auto it = layouts().constFind(c.type);
        if (it == layouts().constEnd())
            continue;
        // Zero means yes here, which is easy to read backwards. ScrollBar follows the same
        // pattern, "0" for yes and "1" for no, with anything else left to auto.
        const QString border = c.get(QStringLiteral("Border")) == QLatin1String("0") ? QStringLiteral(" frameborder=\"yes\"")
                                                                                    : QStringLiteral(" frameborder=\"no\"");
        const QString scroll = c.get(QStringLiteral("ScrollBar"));
        const QString scrolling = scroll == QLatin1String("1")   ? QStringLiteral(" scrolling=\"no\"")
                                  : scroll == QLatin1String("0") ? QStringLiteral(" scrolling=\"yes\"")
                                                                 : QStringLiteral(" scrolling=\"auto\"");
        const QString boderLine = escAttr(c.get(QStringLiteral("boderLine")));
        const QString id = escAttr(c.htmlId);
        // A std::function, because the lambda calls itself by name for nested framesets. It
        // captures this iteration's locals by reference and must not outlive it. The outer flag
        // marks the root, whose end tag goes out without indent or line end.
        std::function<QString(const FrameNode&, int, bool)> write = [&](const FrameNode& node, int depth, bool outer) {
            const QString indent(depth, QLatin1Char('\t'));
            if (node.kind == 'f') {
                const QString n = QString::number(node.n);
                // Frame 3 shows PanelLink3 and is named Frame3. resolveTarget() returns the same
                // names for links aimed at an area, so renaming on one side only would cut those
                // links off.
                return indent + QStringLiteral("<frame src=\"") + escAttr(resolveLink(c.get(QStringLiteral("PanelLink") + n), QStringLiteral("src"))) +
                       QStringLiteral("\" name=\"Frame") + n + QLatin1Char('"') + border + scrolling +
                       QStringLiteral(" id=\"Frame") + n + QStringLiteral("\" />\r");
            }
            // A filler cell has no source, border or scroll attributes. Its own name series lets
            // FrameBlank1 stand beside Frame1.
            if (node.kind == 'b') {
                const QString n = QString::number(node.n);
                return indent + QStringLiteral("<frame src=\"\" name=\"FrameBlank") + n + QStringLiteral("\" id=\"FrameBlank") + n +
                       QStringLiteral("\" />\r");
            }
            // With width1 holding 200, the sizes {"width1", "*"} become cols="200,*".
            QStringList sizes;
            for (const QString& s : node.sizes)
                sizes << (s == QLatin1String("*") ? s : escAttr(c.get(s)));
            QString text = indent + (node.cols ? QStringLiteral("<frameset cols=\"") : QStringLiteral("<frameset rows=\"")) +
                           sizes.join(QLatin1Char(',')) + QLatin1Char('"') + border + QStringLiteral(" border=\"") + boderLine +
                           QStringLiteral("\" framespacing=\"0\" id=\"") + id +
                           (node.n ? QStringLiteral("_") + QString::number(node.n) : QString()) + QStringLiteral("\">\r");
            for (const FrameNode& child : node.children)
                text += write(child, depth + 1, false);
            text += outer ? QStringLiteral("</frameset>") : indent + QStringLiteral("</frameset>\r");
            return text;
        };
        out += write(*it, 0, true);
    }
    return out + QLatin1Char('\r');
}



// A blank script text gives no block at all. With the language "none" the text is written without
// a script element around it, so any tags it needs must be in the text itself.
QString SiteRun::createPageScriptBlock()
{
    const QString L = page.page(QStringLiteral("scriptLanguage"));
    const QString T = page.page(QStringLiteral("scriptText"));
    if (isBlank(T))
        return QString();
    if (L == QLatin1String("none"))
        return T + CR;
    return QStringLiteral("<script language=\"") + escAttr(L) + QStringLiteral("\">") + CR + T + CR + QStringLiteral("</script>") + CR;
}
// Any scriptUses value other than "false", an empty one included, makes scriptText the name of a
// file to link. Only "false" makes it code to write into the page.
QString SiteRun::createScriptHtml(const Comp& c, const QString&, const QString&, const QString&)
{
    const QString text = c.get(QStringLiteral("scriptText"));
    if (c.get(QStringLiteral("scriptUses")) != QLatin1String("false")) {
        // Only a bare file name of the site's js folder is linked.
        const QString file = platform::fs::isBareName(text) ? text : QString();
        return QStringLiteral("<script type=\"") + escAttr(c.get(QStringLiteral("scriptType"))) + QStringLiteral("\" src=\"js/") +
               escAttr(file) + QStringLiteral("\"></script>");
    }
    const QString language = c.get(QStringLiteral("scriptLanguage"));
    if (language != QLatin1String("none"))
        return QStringLiteral("<script language=\"") + escAttr(language) + QStringLiteral("\">\r") + text + QStringLiteral("</script>");
    return text;
}
// True as soon as one comment holds a character above code 32. Spaces, tabs and line breaks alone
// count as no comment, but a full-width space (U+3000) counts as text.
bool SiteRun::hasComments() const
{
    const platform::XmlNode list = page.root.isNull() ? platform::XmlNode() : page.root.findChild(QStringLiteral("comments"));
    if (list.isNull())
        return false;
    for (const platform::XmlNode& c : list.children()) {
        const QString text = childText(c, QStringLiteral("commentText"));
        for (const QChar ch : text)
            if (ch.unicode() > 32)
                return true;
    }
    return false;
}

// Writes the home page, then the index page, then copies the tree's support folder. Folder strings
// are joined without adding a separator, so appPath and targetFolder must already end with one.
void SiteRun::createIndexHtml()
{
    const platform::XmlNode root = m_main.documentElement();
    const QString name = childText(root, QStringLiteral("name"));
    const QString frameText = childText(root, QStringLiteral("frame"));
    const QString colour = childText(root, QStringLiteral("colorstyle"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    struct Recent {
        QString name;
        QDateTime time;
    };
    // Newest first; pages of one time in the project's order.
    QList<Recent> recent;
    recent.reserve(project.entries.size());
    for (const PageRef& r : project.entries)
        recent.append({r.name, stampOrOldest(r.update)});
    // The comparison has to stay strict: with <= two pages of equal time would each come before
    // the other, which breaks the ordering std::stable_sort requires.
    std::stable_sort(recent.begin(), recent.end(), [](const Recent& a, const Recent& b) { return b.time < a.time; });

    const QString templates = m_options.appPath + QStringLiteral("componentstyle\\");
    // Collected line by line and joined with carriage returns at the end. Project texts go through
    // escHtml(), since a name such as A<B would otherwise be read as markup.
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
    for (int i = 0; i < recent.size() && i < 5; ++i)
        home << QStringLiteral("        <li><label>") + recent[i].time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("</label>") +
                    escHtml(recent[i].name) + QStringLiteral("</li>");
    home << QStringLiteral("        </ul>") << QStringLiteral("    </div>") << QStringLiteral("</div>")
         << QStringLiteral("<div class=\"footer\" id=\"homefooter\"></div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // indexHtmlText() uses this file name for the first tree item and for both frames, so a new
    // name has to be changed there too.
    writeTextFile(templates + QStringLiteral("blank.html"), targetFolder + QStringLiteral("Tarvik_home.html"), home.join(QLatin1Char('\r')));

    if (!m_index.made)
        prepareIndexHtml();
    // Taking the result out resets m_index, so a later call builds the text afresh instead of
    // writing a stale one. This comes before the error check, so that a stored failure is not kept
    // for the next call either.
    PreparedIndex index = std::exchange(m_index, PreparedIndex());
    if (index.error)
        std::rethrow_exception(index.error);
    writeTextFile(QString(), targetFolder + indexFile + QStringLiteral(".htm"), index.text);

    const QString uses = templates + QStringLiteral("indexUses\\tree\\");
    // A missing folder is only reported; the pages already written stay and the run goes on.
    if (fs::dirExists(uses))
        TFormFunction::copyDir(uses, targetFolder + QStringLiteral("index_AllHtmlFile\\"));
    else
        message(getLangText(QStringLiteral("文件不存在:"), 10343) + uses);
}

// Can run ahead of createIndexHtml(). An exception from building the text does not leave this
// method: it is stored and rethrown with its original type when createIndexHtml() takes the
// result.
void SiteRun::prepareIndexHtml()
{
    m_index = PreparedIndex();
    // Set before the attempt so that a failed build counts as made too. Otherwise
    // createIndexHtml() would build the text a second time and drop the stored error.
    m_index.made = true;
    try {
        m_index.text = indexHtmlText();
    } catch (...) {
        m_index.error = std::current_exception();
    }
}

// Builds two lists of object literals, the page tree and the screen sizes, and puts them in place
// of the template's @ marks. The page loop has to run first, because it collects the sizes the
// second list needs. Throws EFileError when the template cannot be opened.
QString SiteRun::indexHtmlText()
{
    const platform::XmlNode root = m_main.documentElement();
    const QString name = childText(root, QStringLiteral("name"));
    const QString templates = m_options.appPath + QStringLiteral("componentstyle\\");
    QString tmpl;
    QFile t(fs::native(templates + QStringLiteral("index_AllHtmlFile.htm")));
    if (!t.open(QIODevice::ReadOnly))
        throw platform::EFileError(QStringLiteral("cannot read ") + t.fileName());
    tmpl = splitLines(QString::fromUtf8(t.readAll())).join(QStringLiteral("\r\n"));

    QStringList entries;
    // The home item comes ahead of the pages, so the tree has an entry even when no page is
    // listed. Its previewmode is a nested object and therefore goes in unquoted.
    entries << QStringLiteral("{") + member("id", jsonString(QStringLiteral("9999999"))) + QLatin1Char(',') + member("pid", QStringLiteral("0")) +
                   QLatin1Char(',') + member("value", jsonString(getLangText(QStringLiteral("默认（项目信息）"), 10824))) + QLatin1Char(',') +
                   member("src1", QStringLiteral("\"\"")) + QLatin1Char(',') + member("src2", QStringLiteral("\"\"")) + QLatin1Char(',') +
                   member("url", jsonString(QStringLiteral("Tarvik_home.html"))) + QLatin1Char(',') + member("target", jsonString(QStringLiteral("_blank"))) +
                   QLatin1Char(',') + member("isClose", QStringLiteral("true")) + QLatin1Char(',') +
                   member("previewmode", QStringLiteral("{") + member("name", jsonString(QStringLiteral("PC"))) + QLatin1Char(',') +
                                             member("settingwh", jsonString(QStringLiteral("1024,768"))) + QLatin1Char(',') +
                                             member("showtype", QStringLiteral("0")) + QLatin1Char('}')) +
                   QLatin1Char('}');
    QStringList sizes;
    // True only for the first entry of the project, which gets the folder icons. A skipped entry
    // clears it too, so when the first page is not listed, no other page takes over the icons.
    bool first = true;
    for (const PageRef& r : project.entries) {
        // Mode "all" lists every page and "more" the checked ones. With any other mode only the
        // home item remains.
        const bool listed = m_options.mode == QLatin1String("all") || (m_options.mode == QLatin1String("more") && isPageChecked(r.id));
        if (!listed) {
            first = false;
            continue;
        }
        // These defaults stay for a page whose index is not found; desktop pages keep the first
        // two as well.
        QString terminal = QStringLiteral("PC"), size = QStringLiteral("all"), showtype = QStringLiteral("0");
        if (const PageIndex* p = project.pageByFile(pageFileOf(r).isEmpty() ? QString() : r.fliename)) {
            const QString stored = p->page(QStringLiteral("terminal"));
            if (!isDesktopTerminal(stored)) {
                terminal = stored;
                const QString w = p->page(QStringLiteral("pageWidth")), h = p->page(QStringLiteral("pageHeight"));
                if (F::isInteger(w) && F::isInteger(h)) {
                    const int a = w.toInt(), b = h.toInt();
                    // The short side goes first, so 1024 by 768 and 768 by 1024 both become
                    // "768,1024" and share one entry in the size list. Sizes that are not whole
                    // numbers keep width before height.
                    size = QString::number(qMin(a, b)) + QLatin1Char(',') + QString::number(qMax(a, b));
                } else {
                    size = w + QLatin1Char(',') + h;
                }
                if (!sizes.contains(size))
                    sizes << size;
            }
            // The sense flips: crossScreen "0" gives showtype 1 and other values give 0. This
            // stands outside the terminal test, so it applies to desktop pages as well.
            showtype = p->page(QStringLiteral("crossScreen")) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        }
        // One text a page, written in place: hundreds of pages make it worth it.
        const QString note = hasNote(r.fliename) ? baseOf(r.htmlfile) + QStringLiteral("_note.html") : QString();
        QString e;
        // Only an estimate to spare reallocations; a longer text still fits, because the string
        // grows.
        e.reserve(320 + 2 * (r.name.size() + r.htmlfile.size() + note.size()));
        e += QLatin1String("{\"id\":");
        e += jsonString(r.id);
        e += QLatin1String(",\"pid\":");
        // Written as a bare number, unlike the quoted id. A parent id that is not an integer
        // becomes 0, the same parent the home item has.
        e += F::isInteger(r.pareantId) ? QString::number(r.pareantId.toLongLong()) : QStringLiteral("0");
        e += QLatin1String(",\"value\":");
        e += jsonString(r.name);
        e += first ? QLatin1String(",\"src1\":\"index_AllHtmlFile/JTree_folderclose.gif\",\"src2\":\"index_AllHtmlFile/JTree_imgfolder.gif\"")
                   : QLatin1String(",\"src1\":\"\",\"src2\":\"\"");
        e += QLatin1String(",\"url\":");
        e += jsonString(r.htmlfile);
        e += QLatin1String(",\"target\":\"_blank\"");
        if (!note.isEmpty()) {
            e += QLatin1String(",\"zhushi\":");
            e += jsonString(getLangText(QStringLiteral("注释"), 10472));
            e += QLatin1String(",\"zhushiurl\":");
            e += jsonString(note);
        }
        e += QLatin1String(",\"isClose\":true,\"previewmode\":{\"name\":");
        e += jsonString(terminal);
        e += QLatin1String(",\"settingwh\":");
        e += jsonString(size);
        e += QLatin1String(",\"showtype\":");
        e += showtype;
        e += QLatin1String("}}");
        entries << e;
        first = false;
    }
    QStringList list;
    auto sizeEntry = [](const QString& n, const QString& v) {
        return QStringLiteral("{") + member("name", jsonString(n)) + QLatin1Char(',') + member("value", jsonString(v)) + QLatin1Char('}');
    };
    list << sizeEntry(QStringLiteral("充满"), QStringLiteral("all"));
    QSet<QString> presets;
    // A preset needs at least four comma-separated fields, and shorter ones are skipped.
    // "Phone,Small,360,640" adds an entry named Small with the value "360,640".
    for (const QString& preset : m_options.screenSizes) {
        const QStringList f = preset.split(QLatin1Char(','));
        if (f.size() < 4)
            continue;
        // Recorded before the filter below, so even a preset kept out of the list stops a page of
        // the same size from getting a custom entry.
        presets.insert(f[2].trimmed() + QLatin1Char(',') + f[3].trimmed());
        if (f[0] != QLatin1String("PC") && f[1] != QStringLiteral("自定义"))
            list << sizeEntry(f[1], f[2].trimmed() + QLatin1Char(',') + f[3].trimmed());
    }
    for (const QString& s : sizes) {
        const QString a = s.section(QLatin1Char(','), 0, 0), b = s.section(QLatin1Char(','), 1);
        // Page sizes mostly have the short side first, while presets keep their own order, so both
        // orders are tried: a preset of 1024,768 covers the page size 768,1024. An uncovered
        // 800,1280 gets an entry named 自定义|800*1280.
        if (presets.contains(a + QLatin1Char(',') + b) || presets.contains(b + QLatin1Char(',') + a))
            continue;
        list << sizeEntry(QStringLiteral("自定义|") + a + QLatin1Char('*') + b, s);
    }
    QString text = tmpl;
    text.replace(QStringLiteral("@title@"), escHtml(indexFile));
    text.replace(QStringLiteral("@projectName@"), escHtml(name));
    text.replace(QStringLiteral("@treeview@"), entries.join(QStringLiteral(",\r\t\t\t")));
    text.replace(QStringLiteral("@selectlist@"), list.join(QStringLiteral(",\r\t\t")));
    text.replace(QStringLiteral("@iframe1@"), QStringLiteral("<iframe class=\"showframe\" id=\"mainframe\" name=\"mainframe\" src=\"Tarvik_home.html\" frameborder=\"0\" width=\"100%\" height=\"100%\"></iframe>"));
    text.replace(QStringLiteral("@iframe2@"), QStringLiteral("<iframe class=\"zhushiframe\" id=\"zhushiframe\" name=\"zhushiframe\" src=\"Tarvik_home.html\" frameborder=\"0\" width=\"100%\" height=\"100%\"></iframe>"));
    return text;
}

// Returns the handlers as members of an object literal, one "type: code" pair for each event,
// indented one level. Events without a type or with blank code are left out.
QString SiteRun::createEvents(const Comp& c) const
{
    QString r;
    const platform::XmlNode events = c.node.findChild(QStringLiteral("events"));
    if (!events.isNull())
        for (const platform::XmlNode& e : events.children()) {
            const QString type = childText(e, QStringLiteral("eventType"));
            const QString code = childText(e, QStringLiteral("eventText"));
            if (type.isEmpty() || F::stripSpaces(code).isEmpty())
                continue;
            // The comma depends on what has been written, not on the position, so skipped events
            // leave no gap: click, a blank event and dblclick give two pairs and one comma.
            r += (r.isEmpty() ? QString() : QStringLiteral(",\r")) + type + QStringLiteral(": ") + code;
        }
    return indentText(r, 1);
}

// Returns an empty text when the page has no comments node or an empty one. If the node has items
// but each is blank, the script is still written, with an empty data list.
QString SiteRun::createCommentScript() const
{
    const platform::XmlNode list = page.root.isNull() ? platform::XmlNode() : page.root.findChild(QStringLiteral("comments"));
    if (list.isNull() || list.childCount() == 0)
        return QString();
    const QString mode = page.page(QStringLiteral("terminal")) == QLatin1String("Phone") ? QStringLiteral("mobile") : QString();
    QString d;
    const QList<platform::XmlNode> items = list.children();
    for (int i = 0; i < items.size(); ++i) {
        const QString b = F::textToParagraphs(childText(items[i], QStringLiteral("commentText")));
        if (isBlank(b))
            continue;
        // No quotes are added here, so jsSingle() has to deliver each value as a complete quoted
        // literal.
        d += QStringLiteral("{id: ") + jsSingle(childText(items[i], QStringLiteral("commentName"))) +
             QStringLiteral(", infoconten: ") + jsSingle(b) + QLatin1Char('}');
        if (i != items.size() - 1)
            d += QStringLiteral(",\r");
    }
    return QStringLiteral("\rvar tvinfodata = {") + QStringLiteral("\r\tmode: '") + mode + QStringLiteral("',") +
           QStringLiteral("\r\tshowlocal: 'flow',") + QStringLiteral("\r\tpowerlocal: 'tvinfo_setL',") +
           QStringLiteral("\r\tdata: [") + CR + indentText(d, 2) + QStringLiteral("\r\t]") + QStringLiteral("\r};") +
           QStringLiteral("\rvar test=new tvtool_info(tvinfodata);");
}

} // namespace sitegen
