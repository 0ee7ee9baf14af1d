#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using F = TFormFunction;

QString TFormCreate2Run::createBodyHtml(const QString& htmlFile)
{
    return Create2Renderer(*this).createBodyHtml(htmlFile);
}

QString Create2Renderer::createBodyHtml(const QString& htmlFile)
{
    const PageIndex& page = r.page;
    const StyleEntry* body = r.styles.entry(r.frame, QStringLiteral("TBody"), page.page(QStringLiteral("pageType")));
    QString t = body ? body->fields.value(QStringLiteral("html")) : QString();
    // The body templates break their lines with the escapes the component templates use.
    t.replace(QStringLiteral("$#9$"), QStringLiteral("\t"));
    t.replace(QStringLiteral("$#13$"), QStringLiteral("\r"));
    t.replace(QStringLiteral("$bodyEvent$"), QString());
    t.replace(QStringLiteral("$pagename$"), F::nthField(htmlFile, QLatin1Char('.'), 1));
    t.replace(QStringLiteral("$colorstyleCss$"), r.colorStyleCss);

    const Comp* wrapper = nullptr;
    for (const Comp& c : page.comps)
        if (c.type == QLatin1String("TJWrapper")) {
            wrapper = &c;
            break;
        }
    t.replace(QStringLiteral("$wrapper$"), wrapper ? QStringLiteral(" hold-transition sidebar-mini") : QString());
    t.replace(QStringLiteral("$allScroll$"), wrapper && wrapper->get(QStringLiteral("allScroll")) == QLatin1String("False") ? QStringLiteral(" fixed") : QString());
    t.replace(QStringLiteral("$collapse$"), wrapper && wrapper->get(QStringLiteral("collapse")) == QLatin1String("0") ? QStringLiteral(" sidebar-collapse") : QString());
    t.replace(QStringLiteral("$showLeftNav$"), wrapper && wrapper->get(QStringLiteral("showLeftNav")) == QLatin1String("1") ? QStringLiteral(" layout-top-nav") : QString());

    QString style;
    const QString colour = page.page(QStringLiteral("backgroundColor")).trimmed();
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
    t.replace(QStringLiteral("$pageBackground$"), style.isEmpty() ? QString() : QStringLiteral(" style=\"") + escAttr(style) + QLatin1Char('"'));

    const QString width = page.page(QStringLiteral("pageWidth"));
    if (!F::stripSpaces(width).isEmpty()) {
        const QString align = page.page(QStringLiteral("pageAlign"));
        const QString margin = align == QLatin1String("0")   ? QStringLiteral("margin:auto;width:")
                               : align == QLatin1String("1") ? QStringLiteral("margin:0;width:")
                                                             : QStringLiteral("margin:0 0 0 auto;width:");
        t.replace(QStringLiteral("$pageWidthAlign$"), escAttr(margin + width + QStringLiteral("px")));
        t.replace(QStringLiteral("$pageWidth$"), escAttr(QStringLiteral("width:") + width + QStringLiteral("px")));
    } else {
        t.replace(QStringLiteral("$pageWidth$"), QString());
    }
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
    t.replace(QStringLiteral("$bodyScript$"), QStringLiteral("\r") + (inBody ? r.createPageScriptBlock() : QString()));

    if (!slips.trimmed().isEmpty()) {
        slips.replace(QStringLiteral("$otherBody$"), QStringLiteral("\r") + bs2::indent(bodyGroup, 1));
        t.replace(QStringLiteral("$sideSlipBody$"), QStringLiteral("\r") + slips);
        t.replace(QStringLiteral("$body$"), QStringLiteral("\r") + pops);
    } else {
        t.replace(QStringLiteral("$sideSlipBody$"), QString());
        t.replace(QStringLiteral("$body$"), QStringLiteral("\r") + bodyGroup + QStringLiteral("\r") + pops);
    }
    return t + QStringLiteral("\r");
}
