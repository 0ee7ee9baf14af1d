/*
 * Builds a single page of the site and buffers rules for the site style sheet. createPageHtml
 * loads the page, creates head, scripts and body as separate strings, and joins them in an order
 * chosen by the page's script settings; the page's CSS and its files follow. The file registries
 * and current-page fields belong to the object and are refilled for each page, so one object can
 * handle only one page at a time, and makeWorker supplies further objects. CSS text gathers in
 * m_cssPending until flushCss appends it to the sheet.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "mainwindow/main2.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QFile>
#include <exception>
#include <functional>

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

namespace {
const QString kInPage = QStringLiteral("页面内");
} // namespace

// Text arriving while the site sheet is not open is dropped, not kept for later. An empty line
// still adds a line break, which gives a blank line in the sheet.
void TFormCreateAllHtml::writeCss(const QString& line)
{
    if (siteSheetOpen()) {
        m_cssPending += line;
        m_cssPending += QLatin1String("\r\n");
    }
}

void TFormCreateAllHtml::writeCssDeclaration(QStringView declaration)
{
    if (siteSheetOpen()) {
        m_cssPending += QLatin1String("  ");
        m_cssPending += declaration;
        m_cssPending += QLatin1String(";\r\n");
    }
}

void TFormCreateAllHtml::flushCss()
{
    if (m_cssPending.isEmpty())
        return;
    // The buffer is emptied before the append, so rules whose append throws are not sent again by
    // a later flush.
    const QByteArray bytes = m_cssPending.toUtf8();
    m_cssPending.clear();
    // A flush while a failure is being handled keeps the rules written before it; its own
    // failure would say nothing more.
    appendSiteSheet(bytes, !std::current_exception());
}

void TFormCreateAllHtml::writePage(const PageRef& ref)
{
    createPageHtml(ref);
    if (frame == QLatin1String("Ext4.1"))
        createExtPageScript(ref.htmlfile);
}

std::unique_ptr<SiteRun> TFormCreateAllHtml::makeWorker() const
{
    // Ext4.1 pages also write the Ext scripts: that family writes one page at a time.
    if (frame == QLatin1String("Ext4.1"))
        return nullptr;
    // Same options, but empty callbacks; the run's common state comes through shareInto.
    auto worker = std::make_unique<TFormCreateAllHtml>(m_options, Callbacks());
    shareInto(*worker);
    return worker;
}

void TFormCreateAllHtml::createPageHtml(const PageRef& ref)
{
    // These lists describe one page. Left uncleared, the files of the page before would be
    // registered for this one too.
    for (Registry* r : {&cssFiles, &jsFiles, &jsBackFiles, &imageFiles, &cssImageFiles})
        r->clear();
    status(ref.name);
    currentPageName = ref.name;
    const QString htmlBase = baseOf(ref.htmlfile);
    loadPage(ref, htmlBase);
    if (!page.comps.isEmpty())
        countPage();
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
        // Created before the script links because createJsLinks takes the script text. For html5
        // the script goes into the head just below; for Jquery it becomes a .js file of its own
        // near the end.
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
    const QStringView headEnd = u"</head>\r";
    // The page is written from its pieces, as if joined.
    QVarLengthArray<QStringView, 8> doc;
    // The array holds views, not copies, so the strings must stay alive and unchanged until
    // writeTextFile returns. The longest order has seven pieces, which fits the eight inline
    // slots.
    auto pieces = [&doc](std::initializer_list<QStringView> list) { doc.append(list.begin(), qsizetype(list.size())); };
    if (frameset)
        pieces({D, H, P, headEnd, F, E});
    else if (scriptPageIn != kInPage)
        pieces({D, H, headEnd, B, J, E});
    else if (scriptPosition == QStringLiteral("html前"))
        pieces({P, D, H, headEnd, B, J, E});
    else if (scriptPosition == QStringLiteral("body后"))
        pieces({D, H, headEnd, B, P, J, E});
    else if (scriptPosition == QStringLiteral("body内"))
        pieces({D, H, headEnd, B, J, E});
    else
        pieces({D, H, P, headEnd, B, J, E});

    const QString templates = m_options.appPath + QStringLiteral("componentstyle\\");
    writeTextFile(templates + QStringLiteral("blank.html"), targetFolder + ref.htmlfile, std::span<const QStringView>(doc.data(), size_t(doc.size())));
    // A script made up of spaces alone gets no file.
    if (frame == QLatin1String("Jquery") && !F::stripSpaces(S).isEmpty())
        writeTextFile(templates + QStringLiteral("blankjs.htm"), targetFolder + htmlBase + QStringLiteral(".js"), S);
    if (!frameset) {
        createPageCss();
        copyRegisteredFiles();
    }
    copyScriptFiles();
}

// ---- framesets ----


