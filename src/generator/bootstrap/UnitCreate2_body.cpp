/*
 * Builds a page body by filling the "$...$" holes of the html template that the page's TBody style
 * supplies. The simple holes are filled first, from the page settings and the first TJWrapper. The
 * components are then rendered into three texts (side slips, ordinary body and TJMenuPop markup)
 * and set into the template. The result is a list of pieces that give the whole body when written
 * one after another.
 */
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using F = TFormFunction;

void TFormCreate2Run::createBodyPieces(const QString& htmlFile, QVarLengthArray<QString, 8>& pieces)
{
    Create2Renderer(*this).createBodyPieces(htmlFile, pieces);
}

void Create2Renderer::createBodyPieces(const QString& htmlFile, BodyPieces& pieces)
{
    pieces.clear();
    const PageIndex& page = r.page;
    const StyleEntry* body = r.styleEntry(QStringLiteral("TBody"), page.page(QStringLiteral("pageType")));
    // Without a matching TBody style the template is empty, the replacements find no hole, and the
    // only piece is a lone "\r".
    QString t = body ? body->fields.value(QStringLiteral("html")) : QString();
    // The body templates break their lines with the escapes the component templates use.
    replaceAll(t, u"$#9$", QStringLiteral("\t"));
    replaceAll(t, u"$#13$", QStringLiteral("\r"));
    replaceAll(t, u"$bodyEvent$", QString());
    replaceAll(t, u"$pagename$", F::nthField(htmlFile, QLatin1Char('.'), 1));
    replaceAll(t, u"$colorstyleCss$", r.colorStyleCss);

    const Comp* wrapper = nullptr;
    for (const Comp& c : page.comps)
        if (c.type == QLatin1String("TJWrapper")) {
            wrapper = &c;
            break;
        }
    // Without a wrapper these four holes are emptied. The values that switch a class on differ:
    // "False" for allScroll, "0" for collapse and "1" for showLeftNav.
    replaceAll(t, u"$wrapper$", wrapper ? QStringLiteral(" hold-transition sidebar-mini") : QString());
    replaceAll(t, u"$allScroll$", wrapper && wrapper->get(QStringLiteral("allScroll")) == QLatin1String("False") ? QStringLiteral(" fixed") : QString());
    replaceAll(t, u"$collapse$", wrapper && wrapper->get(QStringLiteral("collapse")) == QLatin1String("0") ? QStringLiteral(" sidebar-collapse") : QString());
    replaceAll(t, u"$showLeftNav$", wrapper && wrapper->get(QStringLiteral("showLeftNav")) == QLatin1String("1") ? QStringLiteral(" layout-top-nav") : QString());

    QString style;
    const QString colour = page.page(QStringLiteral("backgroundColor")).trimmed();
    // The colour has to come before the picture, because the css shorthand "background" resets the
    // picture, repeat, position and size set ahead of it. Colour "red", picture "a.png" and repeat
    // "no-repeat" give "background: red; background-image: url(images/a.png); background-repeat:
    // no-repeat;".
    if (!colour.isEmpty())
        style = QStringLiteral("background: ") + colour + QLatin1Char(';');
    const QString picture = page.page(QStringLiteral("background")).trimmed();
    if (!picture.isEmpty()) {
        QString p = QStringLiteral("background-image: url(images/") + picture + QStringLiteral("); background-repeat: ") +
                    page.page(QStringLiteral("backgroundRepeat")) + QLatin1Char(';');
        const QString position = page.page(QStringLiteral("backgroundPosition")).trimmed();
        if (!position.isEmpty())
            p += QStringLiteral(" background-position: ") + position + QLatin1Char(';');
        const QString size = page.page(QStringLiteral("backgroundSize")).trimmed();
        if (!size.isEmpty())
            p += QStringLiteral(" background-size: ") + size + QLatin1Char(';');
        style = style.isEmpty() ? p : style + QLatin1Char(' ') + p;
    }
    replaceAll(t, u"$pageBackground$", style.isEmpty() ? QString() : QStringLiteral(" style=\"") + escAttr(style) + QLatin1Char('"'));

    const QString width = page.page(QStringLiteral("pageWidth"));
    if (!F::stripSpaces(width).isEmpty()) {
        const QString align = page.page(QStringLiteral("pageAlign"));
        // Align "0" centres the page, "1" sets it left and any other value right. Width "960" with
        // align "1" gives "margin:0;width:960px".
        const QString margin = align == QLatin1String("0")   ? QStringLiteral("margin:auto;width:")
                               : align == QLatin1String("1") ? QStringLiteral("margin:0;width:")
                                                             : QStringLiteral("margin:0 0 0 auto;width:");
        replaceAll(t, u"$pageWidthAlign$", escAttr(margin + width + QStringLiteral("px")));
        replaceAll(t, u"$pageWidth$", escAttr(QStringLiteral("width:") + width + QStringLiteral("px")));
    } else {
        replaceAll(t, u"$pageWidth$", QString());
    }
    // Runs before any component markup is inserted, so it works on the template's own text alone.
    bs2::cleanClasses(t);

    QString slips, bodyGroup, pops;
    for (const Comp& c : page.comps)
        if (c.type == QLatin1String("TJSideSlip"))
            slips += createComponentHtml(c, QStringLiteral("all"), QStringLiteral("TJSideSlip"));
    for (const Comp* c : page.childrenOf(QStringLiteral("jFormRoot")))
        bodyGroup += createComponentHtml(*c, QStringLiteral("TJSideSlip, TJMenuPop"), QString());
    if (m_mui)
        for (const Comp* c : page.childrenOf(QStringLiteral("jFormRoot")))
            pops += createComponentHtml(*c, QStringLiteral("all"), QStringLiteral("TJMenuPop"));

    const bool inBody = page.page(QStringLiteral("scriptPageIn")) == QStringLiteral("页面内") &&
                        page.page(QStringLiteral("scriptPosition")) == QStringLiteral("body内");
    replaceAll(t, u"$bodyScript$", QStringLiteral("\r") + (inBody ? r.createPageScriptBlock() : QString()));

    if (!slips.trimmed().isEmpty()) {
        // With side slips the body goes into their "$otherBody$" hole, and "$body$" receives only
        // the TJMenuPop markup; putting the body there as well would write it twice.
        replaceAll(slips, u"$otherBody$", bs2::indent(bodyGroup, 1, u"\r"));
        replaceAll(t, u"$sideSlipBody$", QStringLiteral("\r") + slips);
        replaceAll(t, u"$body$", QStringLiteral("\r") + pops);
    } else {
        replaceAll(t, u"$sideSlipBody$", QString());
        // The page's markup is most of the body: where the template holds "$body$" once, it
        // stays a piece of its own, not copied into the template's text.
        const QStringView hole(u"$body$");
        const qsizetype at = holeAt(t, hole);
        // The search for a second hole starts behind the first. For the template "A$body$B", at is
        // 1 and the pieces are "A\r", the body, "\r" with pops, and "B\r", which joined are the
        // same text as the copying path below builds.
        if (at >= 0 && holeAt(QStringView(t).mid(at + hole.size()), hole) < 0) {
            pieces.append(t.left(at) + QLatin1Char('\r'));
            pieces.append(std::move(bodyGroup));
            pieces.append(QLatin1Char('\r') + pops);
            pieces.append(t.mid(at + hole.size()) + QLatin1Char('\r'));
            return;
        }
        // Reached when the template holds no "$body$" or more than one; each hole then gets this
        // same text. The 2 extra characters reserved are the two "\r".
        QString all;
        all.reserve(bodyGroup.size() + pops.size() + 2);
        all += QLatin1Char('\r');
        all += bodyGroup;
        all += QLatin1Char('\r');
        all += pops;
        bodyGroup.clear();
        replaceAll(t, hole, all);
    }
    t += QLatin1Char('\r');
    pieces.append(std::move(t));
}
