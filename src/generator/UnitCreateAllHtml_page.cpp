#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QFile>
#include <functional>

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

namespace {
const QString kInPage = QStringLiteral("页面内");
bool isFramesetKind(const QString& kind)
{
    static const QStringList kinds{"TJFramesetLeftRight", "TJFramesetTopBottom", "TJFramesetTopCenterBottom",
                                   "TJFramesetLeftCenterRight", "TJFramesetOther1", "TJFramesetOther2",
                                   "TJFramesetOther3", "TJFramesetOther4", "TJFramesetOther5", "TJFramesetOther6",
                                   "TJFramesetOther7", "TJFramesetOther8", "TJFramesetOther9"};
    return kinds.contains(kind);
}
} // namespace

void TFormCreateAllHtml::Registry::add(const QString& file, const QString& type, const QString& kind)
{
    if (files.contains(file))
        return;
    files << file;
    types << type;
    kinds << kind;
}

void TFormCreateAllHtml::writeCss(const QString& line)
{
    if (m_configCssFile && m_configCssFile->isOpen()) {
        const QByteArray bytes = line.toUtf8() + "\r\n";
        if (m_configCssFile->write(bytes) != bytes.size())
            throw platform::EFileError(QStringLiteral("cannot write ") + configCssPath);
    }
}

void TFormCreateAllHtml::writeTextFile(const QString& templateFile, const QString& path, const QString& text)
{
    QByteArray bytes;
    if (!templateFile.isEmpty()) {
        QFile t(fs::native(templateFile));
        if (t.open(QIODevice::ReadOnly))
            bytes = t.readAll(); // a missing template still gives a fresh file
    }
    for (const QString& line : splitLines(text))
        bytes += line.toUtf8() + "\r\n";
    QFile out(fs::native(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw platform::EFileError(QStringLiteral("cannot write ") + path);
}

bool TFormCreateAllHtml::hasFrameset() const
{
    for (const Comp& c : page.comps)
        if (isFramesetKind(c.type))
            return true;
    return false;
}

QString TFormCreateAllHtml::mergeEmbeddedPages(int pageId, const QString& pageFile, const QString& htmlBase)
{
    auto isInPage = [](const Comp& c) {
        return c.type == QLatin1String("TJPageComponents") && c.get(QStringLiteral("createCode")) == QLatin1String("in page");
    };
    const QString source = m_options.projectDir + QStringLiteral("pages\\") + pageFile;
    const QString merged = m_options.appPath + QStringLiteral("temp\\xmltemp\\page") + QString::number(pageId) + QStringLiteral(".xml");
    try {
        PageIndex temp;
        temp.loadFromFile(source);
        bool found = false;
        for (const Comp& c : temp.comps)
            found = found || isInPage(c);
        if (!found)
            return QString();
        if (!FormMain2)
            throw platform::EAccessError(QStringLiteral("page copy not available"));
        fs::copyFile(source, merged, true);
        for (int pass = 0; pass < 4 && found; ++pass) {
            temp.loadFromFile(merged);
            QStringList names;
            for (const Comp& c : temp.comps) {
                if (!isInPage(c))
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
                found = found || isInPage(c);
        }
        return merged;
    } catch (const std::exception& e) {
        if (FormMain)
            FormMain->errorLog(QStringLiteral("embedded pages of ") + pageFile + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return QString();
    }
}

void TFormCreateAllHtml::createPageHtml(const PageRef& ref)
{
    for (Registry* r : {&cssFiles, &jsFiles, &jsBackFiles, &imageFiles, &cssImageFiles})
        r->clear();
    status(ref.name);
    currentPageName = ref.name;
    const QString htmlBase = baseOf(ref.htmlfile);
    const QString merged = mergeEmbeddedPages(ref.id.toInt(), ref.fliename, htmlBase);
    page.loadFromFile(merged.isEmpty() ? m_options.projectDir + QStringLiteral("pages\\") + ref.fliename : merged);
    if (!page.comps.isEmpty())
        ++pageCount;
    currentPageBase = baseOf(ref.fliename);
    const QString scriptPageIn = page.page(QStringLiteral("scriptPageIn"));
    const QString scriptPosition = page.page(QStringLiteral("scriptPosition"));

    const QString D = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                     "\"http://www.w3.org/TR/html4/loose.dtd\">\r<html>\r");
    QString H = QStringLiteral("<head>\r\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\t<title>") +
                escHtml(ref.name) + QStringLiteral("</title>\r");
    QString F, B, J, S;
    const bool frameset = hasFrameset();
    if (frameset) {
        F = createFrameset();
    } else {
        createHeadIncludes();
        H += createCssLinks();
        S = createPageScript();
        H += createJsLinks(ref.htmlfile, S);
        if (frame == QLatin1String("html5") && !S.isEmpty())
            H += QStringLiteral("\t<script>\r") + indentLines(S, 1) + QStringLiteral("\r\t</script>\r");
        B = createBodyHtml(ref.id);
        J = createJsBackLinks();
    }
    const QString P = scriptPageIn == kInPage ? createPageScriptBlock() : QString();
    QString E = QStringLiteral("</html>");
    if (hasComments() && m_options.comments && frame == QLatin1String("Jquery"))
        E = QStringLiteral("<script type=\"text/javascript\">") + createCommentScript() + QStringLiteral("\r</script>\r</html>");
    const QString headEnd = QStringLiteral("</head>\r");
    QString doc;
    if (frameset)
        doc = D + H + P + headEnd + F + E;
    else if (scriptPageIn != kInPage)
        doc = D + H + headEnd + B + J + E;
    else if (scriptPosition == QStringLiteral("html前"))
        doc = P + D + H + headEnd + B + J + E;
    else if (scriptPosition == QStringLiteral("body后"))
        doc = D + H + headEnd + B + P + J + E;
    else if (scriptPosition == QStringLiteral("body内"))
        doc = D + H + headEnd + B + J + E;
    else
        doc = D + H + P + headEnd + B + J + E;

    const QString templates = m_options.appPath + QStringLiteral("componentstyle\\");
    writeTextFile(templates + QStringLiteral("blank.html"), targetFolder + ref.htmlfile, doc);
    if (frame == QLatin1String("Jquery") && !F::stripSpaces(S).isEmpty())
        writeTextFile(templates + QStringLiteral("blankjs.htm"), targetFolder + htmlBase + QStringLiteral(".js"), S);
    if (!frameset) {
        createPageCss();
        copyRegisteredFiles();
    }
    for (const Comp& c : page.comps) {
        if (c.type != QLatin1String("TJScript") || c.get(QStringLiteral("scriptUses")) != QLatin1String("true"))
            continue;
        const QString name = c.get(QStringLiteral("scriptText"));
        const QString src = fs::confined(fs::native(m_options.projectDir + QStringLiteral("files")), name);
        if (!fs::isBareName(name) || src.isEmpty()) {
            message(currentPageName + QStringLiteral("----") + c.name + QStringLiteral(": ") +
                    getLangText(QStringLiteral("脚本文件名不正确，已跳过："), 0) + name);
            continue;
        }
        const QString dest = targetFolder + QStringLiteral("js\\") + name;
        if (!m_copied.contains(dest) && fs::copyFile(src, dest, true))
            m_copied.insert(dest);
    }
}

// ---- framesets ----

namespace {
struct FrameNode {
    char kind;           // 'f' frame, 'b' blank frame, 's' nested frameset
    int n;               // frame number, blank number, or the frameset's id suffix
    bool cols = false;
    QStringList sizes;   // "width1", "*", ...
    QList<FrameNode> children;
};

FrameNode fr(int n) { return {'f', n, false, {}, {}}; }
FrameNode blank(int n) { return {'b', n, false, {}, {}}; }
FrameNode set(int suffix, bool cols, QStringList sizes, QList<FrameNode> children)
{
    return {'s', suffix, cols, std::move(sizes), std::move(children)};
}

const QHash<QString, FrameNode>& layouts()
{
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

QString TFormCreateAllHtml::createFrameset() const
{
    QString out;
    for (const Comp& c : page.comps) {
        const auto it = layouts().constFind(c.type);
        if (it == layouts().constEnd())
            continue;
        const QString border = c.get(QStringLiteral("Border")) == QLatin1String("0") ? QStringLiteral(" frameborder=\"yes\"")
                                                                                    : QStringLiteral(" frameborder=\"no\"");
        const QString scroll = c.get(QStringLiteral("ScrollBar"));
        const QString scrolling = scroll == QLatin1String("1")   ? QStringLiteral(" scrolling=\"no\"")
                                  : scroll == QLatin1String("0") ? QStringLiteral(" scrolling=\"yes\"")
                                                                 : QStringLiteral(" scrolling=\"auto\"");
        const QString boderLine = escAttr(c.get(QStringLiteral("boderLine")));
        const QString id = escAttr(c.htmlId);
        std::function<QString(const FrameNode&, int, bool)> write = [&](const FrameNode& node, int depth, bool outer) {
            const QString indent(depth, QLatin1Char('\t'));
            if (node.kind == 'f') {
                const QString n = QString::number(node.n);
                return indent + QStringLiteral("<frame src=\"") + escAttr(resolveLink(c.get(QStringLiteral("PanelLink") + n), QStringLiteral("src"))) +
                       QStringLiteral("\" name=\"Frame") + n + QLatin1Char('"') + border + scrolling +
                       QStringLiteral(" id=\"Frame") + n + QStringLiteral("\" />\r");
            }
            if (node.kind == 'b') {
                const QString n = QString::number(node.n);
                return indent + QStringLiteral("<frame src=\"\" name=\"FrameBlank") + n + QStringLiteral("\" id=\"FrameBlank") + n +
                       QStringLiteral("\" />\r");
            }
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
