/*
 * Turns one project page into its html file and, if it has script text, a .js file beside it.
 * createPageHtml drives the work: it clears what the previous page left, loads the new one,
 * settles the wrapper, content frame and menu tabs for Bootstrap, builds the pieces and writes
 * them in the order the script settings ask for. The helpers find the parts of a wrapper by name,
 * as wrapperName plus _panel, _left, _title or _logo, so wrapperName must be set before they run.
 * The tab lists they fill are shared with registerTab.
 */
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/sitegen_links.h"
#include "mainwindow/kinds.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

namespace {
bool c2IsContainer(const QString& kind)
{
    const kinds::KindInfo* info = kinds::byClass(kind);
    // A kind that is not in the table counts as no container, so the frame search does not descend
    // into it.
    return info && info->container;
}
} // namespace

void TFormCreate2Run::resetPageState()
{
    cssFiles.clear();
    jsFiles.clear();
    jsBackFiles.clear();
    imageFiles.clear();
    tabIds.clear();
    tabUrls.clear();
    tabTitles.clear();
    tabIcons.clear();
    // m_tabAt holds row numbers of the four tab lists, so it must be emptied together with them; a
    // url left over would lead registerTab to a row that is gone.
    m_tabAt.clear();
    titleLogoNames.clear();
    wrapperName.clear();
    wrapperShowLeftNav.clear();
    contentFrameName.clear();
    tabsMode = false;
    // Tab ids are counted up before use, so the first tab of a page gets 10001 whatever the pages
    // before it registered.
    lastTabId = 10000;
}

QString TFormCreate2Run::findContentFrame() const
{
    const QString panel = wrapperName + QStringLiteral("_panel");
    const QList<const Comp*> children = page.childrenOf(panel);
    // A frame placed directly in the panel wins over a nested one, even if it comes later: with a
    // container holding frame X followed by frame Y, the result is Y.
    for (const Comp* c : children)
        if (c->type == QLatin1String("TJIframe"))
            return c->name;
    for (const Comp* c : children)
        if (c2IsContainer(c->type)) {
            const QString found = findFrameUnder(c->name);
            if (!found.isEmpty())
                return found;
        }
    return QString();
}

QString TFormCreate2Run::findFrameUnder(const QString& name) const
{
    // Depth-first over containers; a name seen twice (a pareant cycle) is not entered again.
    QSet<QString> seen;
    // Held in a std::function because the lambda calls itself; seen is shared by all levels of the
    // recursion. As in findContentFrame, the frames of a level are tried before its containers are
    // entered.
    std::function<QString(const QString&)> under = [&](const QString& n) -> QString {
        if (seen.contains(n))
            return QString();
        seen.insert(n);
        const QList<const Comp*> placed = page.heldBy(n);
        for (const Comp* c : placed)
            if (c->type == QLatin1String("TJIframe"))
                return c->name;
        for (const Comp* c : placed)
            if (c2IsContainer(c->type)) {
                const QString found = under(c->name);
                if (!found.isEmpty())
                    return found;
            }
        return QString();
    };
    return under(name);
}

void TFormCreate2Run::collectTitleLogoNames()
{
    const QString title = wrapperName + QStringLiteral("_title");
    const QString logo = wrapperName + QStringLiteral("_logo");
    // Only direct children of the title and logo parts are taken; components nested deeper are
    // not.
    for (const Comp& c : page.comps)
        if (c.pareant == title || c.pareant == logo)
            titleLogoNames << c.name;
}

void TFormCreate2Run::registerMenuTabs()
{
    const Comp* menu = nullptr;
    // Only the first TJMenuV placed directly in the left part supplies tabs.
    for (const Comp* c : page.childrenOf(wrapperName + QStringLiteral("_left")))
        if (c->type == QLatin1String("TJMenuV")) {
            menu = c;
            break;
        }
    if (!menu)
        return;
    const XmlNode tree = menu->node.findChild(QStringLiteral("tree"));
    if (tree.isNull())
        return;
    // Reads one column of the tree as a list of texts. A missing column gives an empty list, which
    // the value(i) calls further down turn into empty strings.
    auto column = [&](const char* name) {
        QStringList out;
        const XmlNode list = tree.findChild(QLatin1String(name));
        if (!list.isNull())
            for (const XmlNode& e : list.children())
                out << e.text();
        return out;
    };
    const QStringList ids = column("treeId"), links = column("treeLinkId"), targets = column("treeTargetId"), icons = column("icon");
    QHash<QString, QString> titles;
    const XmlNode view = tree.findChild(QStringLiteral("treeview"));
    if (!view.isNull())
        for (const XmlNode& node : view.children()) {
            const QString id = childText(node, QStringLiteral("id"));
            // The first node with a given id gives the title; later ones with the same id are
            // ignored.
            if (!titles.contains(id))
                titles.insert(id, childText(node, QStringLiteral("name")));
        }
    for (int i = 0; i < ids.size(); ++i) {
        const QString url = resolveLink(links.value(i), QStringLiteral("herf"));
        // A menu line becomes a tab only if its link resolves to a url and its target is the
        // content frame. A skipped line uses up no tab id.
        if (url.isEmpty() || !isContentFrame(targets.value(i)))
            continue;
        ++lastTabId;
        tabIds << QString::number(lastTabId);
        tabUrls << url;
        tabTitles << titles.value(ids[i]);
        tabIcons << iconClassOf(icons.value(i));
        // Two menu lines with the same url get a row each, say 10001 and 10002, but the index
        // keeps the first, so registerTab later answers 10001 for that url. The row is already
        // appended here, hence size - 1.
        if (!m_tabAt.contains(url))
            m_tabAt.insert(url, int(tabUrls.size()) - 1);
    }
}

void TFormCreate2Run::createPageHtml(const PageRef& ref)
{
    // Must come before anything is gathered for the new page, as it empties the lists and wrapper
    // fields filled below.
    resetPageState();
    pageName = ref.name;
    currentPageBase = baseOf(ref.htmlfile);
    status(ref.name);
    cancelled(); // lets the front repaint; the run looks at the flag after the page

    loadPage(ref, currentPageBase);
    // An id reaches markup, selectors and scripts, some bare: one that is no script name
    // would break them all or write in code of its own.
    for (const Comp& c : page.comps)
        if (!c.htmlId.isEmpty())
            requireScriptName(c, QStringLiteral("htmlId"), c.htmlId);
    if (!page.comps.isEmpty())
        countPage();
    const QString scriptPageIn = page.page(QStringLiteral("scriptPageIn"));
    const QString scriptPosition = page.page(QStringLiteral("scriptPosition"));
    const bool bootstrap = frame == QLatin1String("Bootstrap");
    const bool mui = frame == QLatin1String("Mobile_Html5_MUI");

    if (bootstrap) {
        QString createCode;
        // Only the first TJWrapper counts. Without one createCode stays empty, so no content frame
        // is searched and tabsMode stays false.
        for (const Comp& c : page.comps)
            if (c.type == QLatin1String("TJWrapper")) {
                createCode = c.get(QStringLiteral("createCode"));
                wrapperName = c.name;
                wrapperShowLeftNav = c.get(QStringLiteral("showLeftNav"));
                break;
            }
        collectTitleLogoNames();
        // findContentFrame builds its start from wrapperName, hence the test. An empty createCode
        // or "iframe" registers no menu tabs and leaves contentFrameName empty.
        if (!wrapperName.isEmpty() && !createCode.isEmpty() && createCode != QLatin1String("iframe")) {
            contentFrameName = findContentFrame();
            registerMenuTabs();
        }
        // Asking for tabs is not enough: without a content frame to hold them the page is built in
        // the ordinary way.
        tabsMode = createCode == QLatin1String("tabs") && !contentFrameName.isEmpty();
    }

    const QString start = (bootstrap || mui) ? QStringLiteral("<!DOCTYPE html>\r<html>\r")
                                             : QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                                              "\"http://www.w3.org/TR/html4/loose.dtd\">\r<html>\r");
    QString head = QStringLiteral("<head>\r");
    QStringList metas;
    if (mui)
        metas << QStringLiteral("<meta charset=\"utf-8\">")
              << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1,maximum-scale=1, user-scalable=no\">");
    else if (bootstrap)
        metas << QStringLiteral("<meta charset=\"utf-8\">") << QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">")
              << QStringLiteral("<meta content=\"width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no\" name=\"viewport\">");
    else
        metas << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    for (const QString& m : metas)
        head += QLatin1Char('\t') + m + QLatin1Char('\r');
    // The page name is free text and is escaped before it goes into the markup.
    head += QStringLiteral("\t<title>") + escHtml(ref.name) + QStringLiteral("</title>\r");

    const bool frameset = hasFrameset();
    // The content is the frame set, or the body, a break and the back scripts: kept in
    // pieces that the document is put together from once.
    QString frames, back, pageScript;
    QVarLengthArray<QString, 8> body;
    if (frameset) {
        frames = createFrameset();
    } else {
        createHeadIncludes();
        head += createCssLinks();
        // Made before the back links, which take the script as an argument. The same text goes
        // into the .js file at the end. A frame-set page skips this branch, so its pageScript
        // stays empty.
        pageScript = createPageScript();
        head += createJsLinks();
        back = createJsBackLinks(ref.htmlfile, pageScript);
        createBodyPieces(ref.htmlfile, body);
    }
    // Stays empty unless the script is to be inside the page, so adding it to the head of a
    // frame-set page does no harm in the other case.
    const QString block = scriptPageIn == QStringLiteral("页面内") ? createPageScriptBlock() : QString();
    QString closing = QStringLiteral("</html>");
    if (m_options.comments)
        closing = QStringLiteral("<script type=\"text/javascript\">") + createCommentScript() + QStringLiteral("\r</script>\r</html>");

    const QStringView endHead = u"</head>\r";
    // Holds views, not copies: start, head, block, closing and the content strings must stay alive
    // and unchanged until writeTextFile has run. Changing head after opening() could leave a view
    // on freed memory.
    QVarLengthArray<QStringView, 16> parts;
    auto content = [&] {
        if (frameset) {
            parts.append(frames);
        } else {
            for (const QString& piece : body)
                parts.append(piece);
            parts.append(u"\r");
            parts.append(back);
        }
    };
    auto opening = [&](bool withBlock) {
        parts.append(start);
        parts.append(head);
        if (withBlock)
            parts.append(block);
        parts.append(endHead);
    };
    // A frame-set page ignores scriptPosition and takes the block in its head. Otherwise the
    // position decides: before the doctype, after the back scripts, or, for a value not named
    // here, at the end of the head.
    if (frameset) {
        opening(true);
        content();
    } else if (scriptPageIn != QStringLiteral("页面内")) {
        opening(false);
        content();
    } else if (scriptPosition == QStringLiteral("html前")) {
        parts.append(block);
        opening(false);
        content();
    } else if (scriptPosition == QStringLiteral("body后")) {
        opening(false);
        content();
        parts.append(block);
    } else if (scriptPosition == QStringLiteral("body内")) {
        opening(false);
        content();
    } else {
        opening(true);
        content();
    }
    // Comes last in every layout, so a block placed after the body still stands before </html>, as
    // does the comment script.
    parts.append(closing);

    const QString templates = m_options.appPath + QStringLiteral("componentstyle\\");
    // Gives the path of a template and reports it when it is missing. The path is returned either
    // way, so the page is still handed to writeTextFile.
    auto startFile = [&](const QString& name) {
        const QString path = templates + name;
        // A file under the name as written takes one look; any other way of finding it
        // (names matched in any case) is fs::fileExists's. Once found it is read once for
        // the run, so it is not looked for again.
        if (m_startFilesFound.contains(path))
            return path;
        if (QFileInfo(fs::slashed(path)).isFile() || fs::fileExists(path))
            m_startFilesFound.insert(path);
        else
            message(getLangText(QStringLiteral("文件不存在:"), 10343) + path);
        return path;
    };
    writeTextFile(startFile(QStringLiteral("blank.html")), targetFolder + ref.htmlfile, std::span<const QStringView>(parts.data(), size_t(parts.size())));
    // A script of blanks alone gets no file. The name is the base of the page's html file with
    // .js, so a page written to index.html gets index.js.
    if (!pageScript.isEmpty() && !F::stripSpaces(pageScript).isEmpty()) {
        writeTextFile(startFile(QStringLiteral("blankjs.htm")), targetFolder + currentPageBase + QStringLiteral(".js"), pageScript);
    }
    // A frame-set page has had no head links or body built, so it skips the style sheet and the
    // registered files.
    if (!frameset) {
        createPageCss();
        copyRegisteredFiles();
    }
    // Script files of TJScript components, also on frame-set pages.
    copyScriptFiles();
}
