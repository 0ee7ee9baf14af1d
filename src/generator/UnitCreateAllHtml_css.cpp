/*
 * Turns the components of one page into the CSS text of that page. createPageCss runs
 * writePageRules, which walks the components in page order, and writes the gathered text with
 * flushCss at the end. A component with a style entry gets one rule per template in it through
 * writeTemplateRule, which fills the holes and then filters the declarations one by one; a few
 * other kinds get a plain rule built from their geometry. The steps share m_cssPending, the text
 * not yet written, and m_extPlaced, which tells the template step what an Ext placing rule has
 * already said.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/sitegen_formula.h"
#include "generator/sitegen_links.h"
#include "generator/sitegen_style.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using F = TFormFunction;

namespace {
// Text size, in pixels, that the frame is taken to have by itself. The $fontSize$ hole compares
// with it and writes nothing when the component's size is the same.
QString defaultFontSize(const QString& frame)
{
    return frame == QLatin1String("Mobile_Html5_MUI") ? QStringLiteral("17")
           : frame == QLatin1String("Bootstrap")      ? QStringLiteral("14")
                                                      : QStringLiteral("12");
}
// Three-way switch for one border side: "true" draws it, "false" removes it, and any other text,
// the empty one included, writes nothing, so the rest of the CSS decides.
QString sideRule(const QString& value, const char* side)
{
    if (value == QLatin1String("true"))
        return QStringLiteral("border-") + QLatin1String(side) + QStringLiteral(":solid 1px;");
    if (value == QLatin1String("false"))
        return QStringLiteral("border-") + QLatin1String(side) + QStringLiteral(":none;");
    return QString();
}
// Whether a declaration holds "top:" but not "-top:", and the same for "bottom:". Each of
// those ends at a ":", so one pass over the colons tells all four.
struct Sides {
    bool top = false, bottom = false;
};
// Tells whether the word stands directly before index end, which is itself not part of the
// comparison. The length is passed along with the word and must match it.
bool endsAt(QStringView d, qsizetype end, const char* word, qsizetype size)
{
    // Without this test a colon near the start, as in "a:b", would lead to a negative index.
    if (end < size)
        return false;
    for (qsizetype k = 0; k < size; ++k)
        if (d[end - size + k] != QLatin1Char(word[k]))
            return false;
    return true;
}
// A dashed hit anywhere in the declaration cancels the plain one. For "margin-top:5px" the colon
// is at index 10 and the dash at 6, so top and dashTop are both set and the answer for top is
// false; "top:5px" gives true.
Sides sidesOf(QStringView d)
{
    bool top = false, dashTop = false, bottom = false, dashBottom = false;
    const char16_t* s = d.utf16();
    for (qsizetype i = 0, n = d.size(); i < n; ++i) {
        if (s[i] != u':')
            continue;
        if (endsAt(d, i, "top", 3)) {
            top = true;
            // The character before a three-letter word lies four places before the colon. The test
            // on i keeps the index inside the text when the word starts the declaration.
            dashTop = dashTop || (i >= 4 && s[i - 4] == u'-');
        }
        if (endsAt(d, i, "bottom", 6)) {
            bottom = true;
            dashBottom = dashBottom || (i >= 7 && s[i - 7] == u'-');
        }
    }
    return {top && !dashTop, bottom && !dashBottom};
}
} // namespace

// Offset for a centred panel, which is placed relative to its spot in the page flow and not to its
// parent. The sum of the gaps between stacked panels equals the panel's own top less the heights
// of the panels before it. Panels at top 10, height 50 and at top 70, height 30 give 10 for the
// first and 10 + (70 - 10 - 50) = 20 for the second: 50 px of flow plus 20 is its top of 70.
QString TFormCreateAllHtml::panelStackTop(const QString& name, const QString& parent) const
{
    int s = 0, prevTop = 0, prevHeight = 0;
    for (const Comp& c : page.comps) {
        // Just the TJPanel components of the same parent count, in page order; the result depends
        // on that order.
        if (c.type != QLatin1String("TJPanel") || c.pareant != parent)
            continue;
        int top = 0, height = 0;
        // One sibling up to the wanted panel with a top or height that is no integer makes the
        // whole sum meaningless, so the offset falls back to 0.
        if (!F::strToInt(c.get(QStringLiteral("top")).trimmed(), top) || !F::strToInt(c.get(QStringLiteral("height")).trimmed(), height))
            return QStringLiteral("0");
        s += top - prevTop - prevHeight;
        prevTop = top;
        prevHeight = height;
        if (c.name == name)
            break;
    }
    return QString::number(s);
}

// Asks about the owner of the named component, not about the component itself. A name without an
// owner gives false.
bool TFormCreateAllHtml::isTabControlPart(const QString& name) const
{
    const Comp* owner = page.ownerOf(name);
    return owner && owner->type == QLatin1String("TJTabControl");
}

// The first component in page order with this parent and position settles the answer, so out of
// several that share a position exactly one gets true.
bool TFormCreateAllHtml::isFirstAtPosition(const QString& name, const QString& parent, const QString& position) const
{
    for (const Comp& c : page.comps)
        if (c.pareant == parent && c.get(QStringLiteral("containerPosition")) == position)
            return c.name == name;
    return false;
}

// Writes one template rule for a component: builds the selector, opens the rule, computes
// formulas, fills the holes, splits the body into declarations and lets each through, replaces it
// or drops it. The four integers serve the formulas and the image button's arithmetic; the other
// holes use the property texts. It can throw GenerateError on a bad image button number.
void TFormCreateAllHtml::writeTemplateRule(const Comp& c, const StyleRule& rule, int left, int top, int width, int height)
{
    const QString& kind = c.type;
    // Most selectors hold no "$": they are shared, not copied and searched.
    const QString& given = rule.hasSelector ? rule.selector : c.htmlId;
    // Both marks, $id$ and $noWrite$, contain the dollar sign, so one search spares the other work
    // for plain selectors.
    const bool marked = given.contains(QLatin1Char('$'));
    QString selector = marked && rule.hasSelector ? QString(rule.selector).replace(QStringLiteral("$id$"), c.htmlId) : given;
    const qsizetype noWrite = marked ? selector.indexOf(QLatin1String("$noWrite$")) : -1;
    // A $noWrite$ mark behind some selector text makes the rule conditional: it is dropped for a
    // grid with Border "0", an ExtPanel without a font colour and a horizontal slider. In other
    // cases the mark is cut out and the rule is written.
    if (noWrite > 0) {
        if ((kind == QLatin1String("TJDataGrid") && c.get(QStringLiteral("Border")) == QLatin1String("0")) ||
            (kind == QLatin1String("TJExtPanel") && c.get(QStringLiteral("fontColor")).isEmpty()) ||
            (kind == QLatin1String("TJSlider") && c.get(QStringLiteral("sliderType")) == QLatin1String("horizontal")))
            return;
    }
    if (noWrite >= 0)
        selector.remove(QStringLiteral("$noWrite$"));
    // An Ext component's element is placed by its own rule already: the template's rule for
    // that element keeps only what the placing rule does not say, and goes when nothing is left.
    const bool placed = m_extPlaced != ExtPlaced::No && selector == c.htmlId;
    // The two positions frame the rule: ruleStart is where it can be cut off again, bodyStart
    // shows later whether anything followed the opening brace.
    const qsizetype ruleStart = m_cssPending.size();
    writeCss(QLatin1Char('#') % selector % QLatin1Char('{'));
    const qsizetype bodyStart = m_cssPending.size();
    QStringList failed;
    // Keyed by the address of the body's text, so the same template body is examined for formulas
    // once and not once per component. A null scan.body marks an entry that has not been examined
    // yet.
    RuleScan& scan = m_ruleScans[rule.body.constData()];
    if (scan.body.isNull() && !rule.body.isNull()) {
        scan.body = rule.body;
        scan.formulas = holdsFormulas(rule.body);
    }
    // Formulas have to be computed before the holes are looked up, because they change the text
    // the holes are found in. Names that could not be computed are collected in failed; they are
    // logged and do not stop the run.
    QString b = scan.formulas ? replaceFormulas(rule.body, left, top, width, height, &failed) : rule.body;
    // The fills are kept and written in one pass once all are known; a body without formulas
    // is the same text for every component, and its holes are found once.
    Holes holes(b);
    if (scan.formulas)
        holes.defer();
    else
        holes.deferKept(scan.holes);
    if (!failed.isEmpty())
        logError(QStringLiteral("generator: no value for formula ") + failed.join(QStringLiteral(", ")) +
                           QStringLiteral(" (") + currentPageName + QLatin1Char('/') + c.name + QStringLiteral("), 0 used"));
    auto val = [&](const char* k) { return c.get(QLatin1String(k)); };
    // Percent sizes. When one of them is not empty it takes precedence over the pixel size of the
    // same direction, both in the holes and in the declaration rules below.
    const QString rWidth = val("rWidth"), rHeight = val("rHeight");
    // The rest are read where a hole or a rule needs them: most rules hold few holes.
    const auto right = [&] { return val("right"); };
    const auto bottom = [&] { return val("bottom"); };
    const auto image = [&] { return val("image"); };
    const auto fontColor = [&] { return val("fontColor"); };
    // Automatic side margins centre the panel. They need the panel in the flow, which is why its
    // top is recomputed with panelStackTop further down.
    if (kind == QLatin1String("TJPanel"))
        holes.put(u"$panelAlign$", val("positionH") == QLatin1String("center")
                                                      ? QStringLiteral("position: relative;margin-left: auto;margin-right: auto;")
                                                      : QString());
    holes.fill(u"$left$", [&] { return QString(QLatin1Char(' ') % val("left") % QLatin1String("px")); });
    holes.fill(u"$top$", [&] { return QString(QLatin1Char(' ') % val("top") % QLatin1String("px")); });
    // An own right distance wins, then a right-aligned panel sticks to the edge with 0, and
    // otherwise left is used. One side is written, so the width stays in force.
    holes.fill(u"$leftright$", [&] { return QString(!right().isEmpty() ? QStringLiteral(" right: ") + right() + QStringLiteral("px")
                                             : kind == QLatin1String("TJPanel") && val("positionH") == QLatin1String("right")
                                                 ? QStringLiteral(" right: 0px")
                                                 : QStringLiteral(" left: ") + val("left") + QStringLiteral("px")); });
    holes.fill(u"$topbottom$", [&] { return QString(!bottom().isEmpty() ? QStringLiteral(" bottom: ") + bottom() + QStringLiteral("px")
                                                               : QStringLiteral(" top: ") + val("top") + QStringLiteral("px")); });
    // An rWidth of "50" gives " 50%"; with an empty rWidth a width of "300" gives " 300px".
    holes.fill(u"$width$", [&] { return !rWidth.isEmpty() ? QString(QLatin1Char(' ') % rWidth % QLatin1Char('%'))
                                                          : QString(QLatin1Char(' ') % val("width") % QLatin1String("px")); });
    holes.fill(u"$height$", [&] { return !rHeight.isEmpty() ? QString(QLatin1Char(' ') % rHeight % QLatin1Char('%'))
                                                            : QString(QLatin1Char(' ') % val("height") % QLatin1String("px")); });
    if (kind == QLatin1String("TJRegion")) {
        const QString pb = val("panelBorder");
        holes.put(u"$panelBorder$", pb == QLatin1String("no")       ? QStringLiteral(" border:none;")
                                                   : pb == QLatin1String("dashed") ? QStringLiteral(" border:1px dashed;")
                                                                                   : QString());
    }
    // The text ends without a semicolon, so the template has to supply the one after the hole.
    holes.fill(u"$backgroundImage$", [&] { return QString(F::stripSpaces(image()).isEmpty()
                                                       ? QString()
                                                       : QStringLiteral("background-image: url(../images/") + image() + QLatin1Char(')')); });
    // Repeating is the CSS default for backgrounds, so that value needs no declaration.
    holes.fill(u"$repeat$", [&] { return QString(val("panelRepeat") == QLatin1String("repeat") ? QString()
                                                                                        : QStringLiteral("background-repeat: ") + val("panelRepeat")); });
    // An ExtPanel gets the bare colour, so its template must write the property name itself; the
    // other kinds get a complete declaration, or nothing for an empty colour.
    holes.fill(u"$fontcolor$", [&] { return QString(kind == QLatin1String("TJExtPanel") ? fontColor()
                                             : fontColor().isEmpty()             ? QString()
                                                                                 : QStringLiteral("color: ") + fontColor() + QLatin1Char(';')); });
    // With the Bootstrap default of 14, a size of "14" writes nothing and "16" writes "font-size:
    // 16px;".
    holes.fill(u"$fontSize$", [&] {
        const QString fontSize = val("fontSize");
        return !fontSize.isEmpty() && fontSize != defaultFontSize(frame) ? QStringLiteral("font-size: ") + fontSize + QStringLiteral("px;")
                                                                         : QString();
    });
    holes.fill(u"$font$", [&] { return QString(val("font").isEmpty() ? QString() : QStringLiteral("font-family: \"") + val("font") + QStringLiteral("\";")); });
    // The value "0" means switched on here, as it does for italic, for extScrollBar of panels and
    // for the Border of trees and charts. Do not read it as false.
    holes.fill(u"$bold$", [&] { return val("bold") == QLatin1String("0") ? QStringLiteral("font-weight: bold;") : QString(); });
    holes.fill(u"$italic$", [&] { return val("italic") == QLatin1String("0") ? QStringLiteral("font-style: italic;") : QString(); });
    // A default picture comes with the colour style: it is fetched like a project picture named "j…".
    auto pic = [this](const QString& value, const char* fallback) {
        // Only the fallback is registered with imageFiles at this point; a picture the component
        // names itself is merely referred to.
        if (value.trimmed().isEmpty())
            imageFiles.add(QLatin1String(fallback), QString(), QStringLiteral("ProjectFile"));
        return value.trimmed().isEmpty() ? QStringLiteral("background:url(../images/") + QLatin1String(fallback) + QLatin1Char(')')
                                         : QStringLiteral("background:url(../images/") + value + QLatin1Char(')');
    };
    // These four kinds share the holes for the single border sides and the border colour.
    const bool edged = kind == QLatin1String("TJPanel") || kind == QLatin1String("TJExtPanel") || kind == QLatin1String("TJRegion") ||
                       kind == QLatin1String("TJToolbar");
    if (kind == QLatin1String("TJTextLi") && getStyleField(kind, c.style, QStringLiteral("bullet")) == QLatin1String("bullet"))
        holes.put(u"$icon$", QStringLiteral("../images/") + val("bullet"));
    // The strip picture is both registered for fetching and named in the rule, so the two choices
    // must stay in step: the vertical one repeats downwards, the horizontal one sideways.
    if (kind == QLatin1String("TJToolbar")) {
        imageFiles.add(val("toolbarType") == QLatin1String("vertical") ? QStringLiteral("jToolsbarV.png") : QStringLiteral("jToolsbarH.png"),
                       QString(), QStringLiteral("ProjectFile"));
        holes.put(u"$toolsrepeat$", val("toolbarType") == QLatin1String("vertical")
                                                       ? QStringLiteral("background: url(../images/jToolsbarV.png) repeat-y;")
                                                       : QStringLiteral("background: url(../images/jToolsbarH.png) repeat-x;"));
    }
    if (kind == QLatin1String("TJImageButton")) {
        const QString mV = val("marginsV");
        // Blank horizontal margins count as 10, the same figure the padding uses when marginsV is
        // blank.
        const QString mHText = F::stripSpaces(val("marginsH")).isEmpty() ? QStringLiteral("10") : val("marginsH");
        const bool hasMV = !F::stripSpaces(mV).isEmpty();
        // Strict reading of a number: text that is no integer ends the run with an error naming
        // page, component and property. The calls below therefore sit behind a test that the
        // template really has the hole.
        auto number = [&](const QString& text, const char* what) {
            int n = 0;
            if (!F::strToInt(text.trimmed(), n))
                throw GenerateError(QStringLiteral("页面 \"") + currentPageName + QStringLiteral("\", 组件 \"") + c.name +
                                    QStringLiteral("\", ") + QLatin1String(what) + QStringLiteral(": \"") + text + QLatin1Char('"'));
            return n;
        };
        // The part before the dash picks the vertical alignment. A word other than the three known
        // ones goes into the rule unchanged.
        const QString tp = F::nthField(val("textPosition"), QLatin1Char('-'), 1);
        holes.put(u"$verticalAlign$", tp == QLatin1String("top")      ? QStringLiteral(" vertical-align: top;")
                                                     : tp == QLatin1String("center") ? QStringLiteral(" vertical-align: middle;")
                                                     : tp == QLatin1String("bottom") ? QStringLiteral(" vertical-align: bottom;")
                                                                                     : tp);
        holes.put(u"$imageButtoBackgroundImage$", F::stripSpaces(image()).isEmpty()
                                                                     ? QString()
                                                                     : QStringLiteral("background-image: url(../images/") + image() + QStringLiteral(");"));
        // A button without a hover picture keeps its normal picture under the pointer.
        const QString hover = val("hover").isEmpty() ? image() : val("hover");
        holes.put(u"$hoverBackgroundImage$", F::stripSpaces(hover).isEmpty()
                                                                ? QString()
                                                                : QStringLiteral("background-image: url(../images/") + hover + QStringLiteral(");"));
        // The padding hole below puts marginsV on all four sides, so the width loses it twice as
        // well. A width of 120 with marginsV "8" leaves 104, and 104 + 2 * 8 is 120 again; with
        // blank marginsV the default padding of 10 leaves 100.
        if (holes.has(u"$imageButtonWidth$"))
            holes.put(u"$imageButtonWidth$", QString::number(hasMV ? width - 2 * number(mV, "marginsV") : width - 20));
        if (holes.has(u"$imageButtonHeight$"))
            holes.put(u"$imageButtonHeight$", QString::number(hasMV ? height - 2 * number(mV, "marginsV") : height - 20));
        holes.put(u"$imageButtonPadding$", hasMV ? QStringLiteral("padding: ") + mV + QStringLiteral("px;")
                                                                : QStringLiteral("padding: 10px;"));
        if (holes.has(u"$imageButtonBackgroundPosition$")) {
            const QString ip = val("imagePosition");
            QString pos;
            if (ip == QLatin1String("center-center")) {
                pos = QStringLiteral("background-position: center center;");
            } else if (ip == QLatin1String("top-left") || ip == QLatin1String("top-center") || ip == QLatin1String("center-left")) {
                // These positions need nothing but the margin, so imageSize is not read and may be
                // empty. The horizontal margin serves as the distance from the top too.
                const QString mH = QString::number(number(mHText, "marginsH"));
                pos = ip == QLatin1String("top-left")     ? QStringLiteral("background-position: ") + mH + QStringLiteral("px ") + mH + QStringLiteral("px;")
                      : ip == QLatin1String("top-center") ? QStringLiteral("background-position: center ") + mH + QStringLiteral("px;")
                                                          : QStringLiteral("background-position: ") + mH + QStringLiteral("px center;");
            } else if (ip.startsWith(QLatin1String("top-")) || ip.startsWith(QLatin1String("center-")) || ip.startsWith(QLatin1String("bottom-"))) {
                const int mH = number(mHText, "marginsH");
                const QString size = val("imageSize");
                // Offsets from the left and top edge for a picture held at the right or bottom.
                // Width 120, height 40, marginsH 10 and imageSize "32|24" give x = 120 - 10 - 32 =
                // 78 and y = 40 - 10 - 24 = 6, so bottom-right becomes "78px 6px". Field 1 must be
                // a number for all positions handled here, field 2 just for the bottom ones.
                const int x = width - mH - number(F::nthField(size, QLatin1Char('|'), 1), "imageSize");
                const int y = height - mH - (ip.startsWith(QLatin1String("bottom-")) ? number(F::nthField(size, QLatin1Char('|'), 2), "imageSize") : 0);
                const QString xs = QString::number(x), ys = QString::number(y), ms = QString::number(mH);
                if (ip == QLatin1String("top-right")) pos = QStringLiteral("background-position: ") + xs + QStringLiteral("px ") + ms + QStringLiteral("px;");
                else if (ip == QLatin1String("center-right")) pos = QStringLiteral("background-position: ") + xs + QStringLiteral("px center;");
                else if (ip == QLatin1String("bottom-left")) pos = QStringLiteral("background-position: ") + ms + QStringLiteral("px ") + ys + QStringLiteral("px;");
                else if (ip == QLatin1String("bottom-center")) pos = QStringLiteral("background-position: center ") + ys + QStringLiteral("px;");
                else if (ip == QLatin1String("bottom-right")) pos = QStringLiteral("background-position: ") + xs + QStringLiteral("px ") + ys + QStringLiteral("px;");
                else pos = val("marginsH");
            } else {
                pos = val("marginsH");
            }
            holes.put(u"$imageButtonBackgroundPosition$", pos);
        }
    }
    if (edged) {
        holes.put(u"$boderTop$", sideRule(val("boderTop"), "top"));
        holes.put(u"$boderBottom$", sideRule(val("boderBottom"), "bottom"));
        holes.put(u"$boderLeft$", sideRule(val("boderLeft"), "left"));
        holes.put(u"$boderRight$", sideRule(val("boderRight"), "right"));
        holes.put(u"$boderColor$", val("boderColor").trimmed().isEmpty() ? QString()
                                                                                       : QStringLiteral("border-color: ") + val("boderColor") + QLatin1Char(';'));
    }
    if (kind == QLatin1String("TJPanel") || kind == QLatin1String("TJExtPanel"))
        holes.put(u"$panelScrollBar$", val("extScrollBar") == QLatin1String("0") ? QStringLiteral("overflow:auto;") : QString());
    if (kind == QLatin1String("TJRegion"))
        holes.put(u"$regionScrollBar$", val("extScrollBar") == QLatin1String("1") ? QStringLiteral("overflow:hidden;") : QString());
    // Any Border value but "0" removes the border, an empty one included.
    if (kind == QLatin1String("TJExtPanel") || kind == QLatin1String("TJToolbar"))
        holes.put(u"$border$", val("Border") != QLatin1String("0") ? QStringLiteral(" border:none;") : QString());
    if (kind == QLatin1String("TJTreeView") || kind == QLatin1String("TJChart"))
        holes.put(u"$treeBoder$", val("Border") == QLatin1String("0") ? QStringLiteral("border-style:solid; border-width:1pt;") : QString());
    if (kind == QLatin1String("TJDataGrid") && val("Border") == QLatin1String("1"))
        holes.put(u"$dataGridBoder$", QStringLiteral("border: none;"));
    // A width is written for an integer other than "0"; blank, "0" or a word such as "auto" leaves
    // the tabs' width to the rest of the CSS.
    if (kind == QLatin1String("TJTabControl")) {
        const QString tw = val("tabsWidth").trimmed();
        holes.put(u"$tabsWidth$", !tw.isEmpty() && tw != QLatin1String("0") && F::isInteger(tw)
                                                     ? QStringLiteral("width: ") + tw + QStringLiteral("px;")
                                                     : QString());
    }
    if (kind == QLatin1String("TJExtPanel"))
        holes.put(u"$titleBackground$", val("titleBackground").trimmed().isEmpty()
                                                           ? QString()
                                                           : QStringLiteral("background: url(../images/") + val("titleBackground") + QStringLiteral(");"));
    // Centred or right-aligned text needs a box of known width to align in, so both holes are
    // filled for these two values and left empty for the others.
    if (kind == QLatin1String("TJLabel")) {
        const QString la = val("lableAlign");
        holes.put(u"$lableAlign$", la == QLatin1String("center")  ? QStringLiteral("text-align: center;")
                                                  : la == QLatin1String("right") ? QStringLiteral("text-align: right;")
                                                                                 : QString());
        holes.put(u"$lableWidth$", la == QLatin1String("center") || la == QLatin1String("right")
                                                      ? QStringLiteral(" width: ") + val("width") + QStringLiteral("px;")
                                                      : QString());
    }
    // Colour and picture are joined in one shorthand declaration. Colour "#fff", picture "a.png"
    // and panelRepeat "no-repeat" give "background: #fff url(../images/a.png) no-repeat;". With
    // neither present nothing is written.
    if (kind == QLatin1String("TJPanel") || kind == QLatin1String("TJRegion")) {
        QString r;
        if (!val("backgroundColor").trimmed().isEmpty())
            r = QLatin1Char(' ') + val("backgroundColor");
        if (!image().trimmed().isEmpty())
            r += QStringLiteral(" url(../images/") + image() + QStringLiteral(") ") + val("panelRepeat");
        holes.put(u"$panelBackground$", r.trimmed().isEmpty() ? QString() : QStringLiteral("background:") + r + QLatin1Char(';'));
    }
    if (kind == QLatin1String("TJExtPanel")) {
        holes.put(u"$icon$", QStringLiteral("../images/") + val("bullet"));
        holes.put(u"$extPanelFontColor$", fontColor().trimmed().isEmpty() ? QString() : QStringLiteral("color:") + fontColor() + QLatin1Char(';'));
        holes.put(u"$extPanelBackgroundColor$", val("backgroundColor").trimmed().isEmpty()
                                                                   ? QString()
                                                                   : QStringLiteral("background:") + val("backgroundColor") + QLatin1Char(';'));
        holes.put(u"$extPanelBackgroundImage$", image().trimmed().isEmpty()
                                                                   ? QString()
                                                                   : QStringLiteral("background:url(../images/") + image() + QStringLiteral(") ") +
                                                                         val("panelRepeat") + QLatin1Char(';'));
    }
    // Calling pic for a blank property also registers the default picture, so these calls have an
    // effect beyond the text they return.
    if (kind == QLatin1String("TJMenuH") || kind == QLatin1String("TJTabControl")) {
        holes.put(u"$backgroundLevel1$", pic(val("backgroundLevel1"), "jmenuicon01.png"));
        holes.put(u"$hover1$", pic(val("hover1"), "jmenuicon01hover.png"));
    }
    if (kind == QLatin1String("TJMenuH")) {
        holes.put(u"$backgroundLevel2$", pic(val("backgroundLevel2"), "jmenuicon01_l2.png"));
        holes.put(u"$hover2$", pic(val("hover2"), "jmenuicon01_l2hover.png"));
    }
    // This must come before the split below, since the declarations are cut from the filled text.
    holes.apply();
    // Declarations, with the geometry rules for percent sizes, stacked panels and grids.
    struct Decl {
        QStringView d;
        bool top;
    };
    // The entries are views into b, so b must stay unchanged until the loop over them has ended.
    // The counts are taken in a pass of their own because the rules for top depend on declarations
    // that may come later in the body.
    QVarLengthArray<Decl, 24> decls;
    int topCount = 0, bottomCount = 0;
    // Each semicolon ends a declaration, even one inside quotes, so a template value must not
    // contain any.
    for (const QStringView part : QStringView(b).tokenize(QLatin1Char(';'))) {
        const QStringView d = part.trimmed();
        if (d.isEmpty())
            continue;
        const Sides sides = sidesOf(d);
        decls.append({d, sides.top});
        topCount += sides.top;
        bottomCount += sides.bottom;
    }
    // The first width and the first height of a rule may be turned into percent; later ones pass
    // unchanged. gridDone keeps the grid's edge pair from being written for both width and height.
    bool openWidth = true, openHeight = true, gridDone = false;
    const auto left0 = [&] { return val("left"); };
    const auto top0 = [&] { return val("top"); };
    // The kind is told once, not once a declaration.
    const bool extPanelOrToolbar = kind == QLatin1String("TJExtPanel") || kind == QLatin1String("TJToolbar");
    const bool panel = kind == QLatin1String("TJPanel"), dataGrid = kind == QLatin1String("TJDataGrid");
    // A selector with a class in it usually means a part inside the component, so the percent size
    // of the whole component is not applied there.
    const bool plainSelector = !selector.contains(QLatin1Char('.'));
    for (const auto& [d, top] : decls) {
        // The Ext placing rule has set position, left and top, and for Box also the size.
        // Repeating them here would override it, as this rule comes later with the same selector.
        // For a label, placed by position alone, width and height stay.
        if (placed && (setsProperty(d, QLatin1String("position")) || setsProperty(d, QLatin1String("left")) ||
                       setsProperty(d, QLatin1String("top")) ||
                       (m_extPlaced == ExtPlaced::Box && (setsProperty(d, QLatin1String("width")) || setsProperty(d, QLatin1String("height"))))))
            continue;
        // Full size from offset 0 is expressed by tying the far edge to the parent. With width:
        // 100% a border or padding would be added on top under the standard CSS box model and
        // stick out.
        if (extPanelOrToolbar) {
            if (setsProperty(d, QLatin1String("width")) && left0() == QLatin1String("0") && rWidth == QLatin1String("100")) {
                writeCss(QStringLiteral("  right: 0px;"));
                continue;
            }
            if (setsProperty(d, QLatin1String("height")) && top0() == QLatin1String("0") && rHeight == QLatin1String("100")) {
                writeCss(QStringLiteral("  bottom: 0px;"));
                continue;
            }
        }
        // The width is tied to the right edge for left-aligned panels alone. A centred panel keeps
        // a percent height, because on a relatively positioned box "bottom" shifts the box and
        // does not stretch it.
        if (panel) {
            if (val("positionH") == QLatin1String("left") && setsProperty(d, QLatin1String("width")) && left0() == QLatin1String("0") &&
                rWidth == QLatin1String("100")) {
                writeCss(QStringLiteral("  right: 0px;"));
                continue;
            }
            if (setsProperty(d, QLatin1String("height")) && top0() == QLatin1String("0") && rHeight == QLatin1String("100")) {
                writeCss(val("positionH") == QLatin1String("center") ? QStringLiteral("  height: ") + rHeight + QStringLiteral("%;")
                                                                     : QStringLiteral("  bottom: 0px;"));
                continue;
            }
        }
        // A grid filling its parent gets its right and bottom edges tied, written at whichever of
        // width and height comes first; the other one is swallowed. On a page of a tab control 1
        // px stays free at the right.
        if (dataGrid && (setsProperty(d, QLatin1String("width")) || setsProperty(d, QLatin1String("height"))) &&
            left0() == QLatin1String("0") && top0() == QLatin1String("0") && rWidth == QLatin1String("100") && rHeight == QLatin1String("100")) {
            if (!gridDone) {
                writeCss(isTabControlPart(c.pareant) ? QStringLiteral("  right: 1px;") : QStringLiteral("  right: 0px;"));
                writeCss(QStringLiteral("  bottom: 0px;"));
                gridDone = true;
            }
            continue;
        }
        // Replaces the template's width whatever its value, so a pixel width from a formula also
        // gives way to the percent size.
        if (!rWidth.isEmpty() && setsProperty(d, QLatin1String("width")) && openWidth && plainSelector) {
            writeCss(QStringLiteral("  width: ") + rWidth + QStringLiteral("%;"));
            openWidth = false;
            continue;
        }
        if (!rHeight.isEmpty() && setsProperty(d, QLatin1String("height")) && openHeight && plainSelector) {
            writeCss(QStringLiteral("  height: ") + rHeight + QStringLiteral("%;"));
            openHeight = false;
            continue;
        }
        // The automatic margins do the horizontal placing, so a plain left goes. The test for
        // "-left:" spares the "margin-left: auto" that the $panelAlign$ hole brought in.
        if (panel && val("positionH") == QLatin1String("center")) {
            if (d.contains(QLatin1String("left:")) && !d.contains(QLatin1String("-left:")))
                continue;
            if (top) {
                writeCss(QStringLiteral("  top: ") + panelStackTop(c.name, c.pareant) + QStringLiteral("px;"));
                continue;
            }
        }
        // Of two top declarations the first is dropped and the second kept: lowering the count to
        // 1 lets the next one pass. "top: 10px; top: 20px" leaves 20px.
        if (top && topCount == 2) {
            topCount = 1;
            continue;
        }
        // A bottom anywhere in the rule wins over top. Both together would tie the box at two
        // edges, and "top: 5px; bottom: 0px" is meant to stand at the bottom, so just the second
        // remains.
        if (top && bottomCount > 0)
            continue;
        writeCssDeclaration(d);
    }
    // Everything was already said by the placing rule, so the opened selector is taken back. This
    // relies on the text since ruleStart still being in m_cssPending, so nothing may flush between
    // the two points.
    if (placed && m_cssPending.size() == bodyStart) {
        m_cssPending.truncate(ruleStart);
        return;
    }
    writeCss(QStringLiteral("}"));
    writeCss(QString());
}

// Entry point for one page's CSS; without m_configCssFile it does nothing. An error from
// writePageRules still reaches the caller after the pending text has been flushed.
void TFormCreateAllHtml::createPageCss()
{
    if (!m_configCssFile)
        return;
    // The page's rules go to the file in one write; a run that ends on a bad value still
    // leaves the rules written before it.
    try {
        writePageRules();
    } catch (...) {
        // A second failure while flushing is swallowed on purpose here: the bare throw below then
        // passes on the first error, the one that names the bad value.
        try {
            flushCss();
        } catch (...) {
        }
        throw;
    }
    flushCss();
}

// Width in pixels of the caption label beside a field, or -1 when there is none. A label of width
// 0 still counts as a label, so callers must test for a negative result and not for zero.
int TFormCreateAllHtml::captionLabelWidth(const Comp& c) const
{
    static const QSet<QString> labelled{"TJEdit", "TJMemo", "TJHtmlEditor", "TJRadioButton", "TJCheckBox",
                                        "TJComboBox", "TJDateTimePicker", "TJSlider", "TJUpDownEdit", "TJSwitch"};
    // In this property "1" is the value that shows the label, whatever its name suggests; an empty
    // value means no label.
    if (!labelled.contains(c.type) || c.get(QStringLiteral("hideLabels")) != QLatin1String("1"))
        return -1;
    // A switch's label fills what its track, at the right, leaves of the box.
    if (c.type == QLatin1String("TJSwitch"))
        return qMax(0, intOf(c, QStringLiteral("width")) - (c.get(QStringLiteral("tabShowText")) == QLatin1String("True") ? 74 : 47));
    int width = 40;
    // The default is set again after a failed conversion, so the result does not depend on what
    // strToInt leaves in the variable.
    if (!F::strToInt(c.get(QStringLiteral("labelsWidth")).trimmed(), width))
        width = 40;
    return qMax(0, width);
}

// A field showing its caption label: the label where the component's box begins, as high as
// the box, and the field itself right of it beyond an 8-px gap, as the canvas draws them. A
// switch keeps its box: its track stands at the right of it already.
void TFormCreateAllHtml::writeCaptionLabelRules(const Comp& c)
{
    // A negative width means the field has no caption and its template rules stand as they are.
    const int label = captionLabelWidth(c);
    if (label < 0)
        return;
    // The field starts behind the label and the gap. With left 20, width 200 and label 40, the
    // caption covers 20 to 60, the field gets margin-left 48 and width 200 - 40 - 8 = 152, and so
    // ends at 220 like the original box.
    const QString shift = QString::number(label + 8);
    const QString rWidth = c.get(QStringLiteral("rWidth"));
    const QString id = QLatin1Char('#') + c.htmlId;
    for (const QString& l : {id + QStringLiteral("_caption{"), QStringLiteral("  position:absolute;"),
                             QStringLiteral("  left: ") + c.get(QStringLiteral("left")) + QStringLiteral("px;"),
                             QStringLiteral("  top: ") + c.get(QStringLiteral("top")) + QStringLiteral("px;"),
                             QStringLiteral("  width: ") + QString::number(label) + QStringLiteral("px;"),
                             QStringLiteral("  height: ") + c.get(QStringLiteral("height")) + QStringLiteral("px;"), QStringLiteral("}"), QString()})
        writeCss(l);
    if (c.type == QLatin1String("TJSwitch"))
        return;
    // Uses the component's plain id selector and must follow its template rules: for rules of
    // equal weight the later one wins, which is how this width replaces the template's. A percent
    // width cannot be subtracted from here, so calc leaves it to the browser, as in "calc(50% -
    // 48px)".
    for (const QString& l : {id + QLatin1Char('{'), QStringLiteral("  margin-left: ") + shift + QStringLiteral("px;"),
                             rWidth.isEmpty() ? QStringLiteral("  width: ") + QString::number(intOf(c, QStringLiteral("width")) - label - 8) + QStringLiteral("px;")
                                              : QStringLiteral("  width: calc(") + rWidth + QStringLiteral("% - ") + shift + QStringLiteral("px);"),
                             QStringLiteral("}"), QString()})
        writeCss(l);
}

// Goes through the components in page order, which is also the order of the rules in the file. All
// four geometry values are read before anything of a component is written, so a bad one leaves no
// half rule behind.
void TFormCreateAllHtml::writePageRules()
{
    for (const Comp& c : page.comps) {
        // Bad geometry ends the run here, naming the component.
        const int left = intOf(c, QStringLiteral("left"), true);
        const int top = intOf(c, QStringLiteral("top"), true);
        const int width = intOf(c, QStringLiteral("width"), true);
        const int height = intOf(c, QStringLiteral("height"), true);
        const QString id = c.htmlId;
        const QString& kind = c.type;
        m_extPlaced = ExtPlaced::No;
        // An Ext component standing directly on the page root or on a panel is placed by a rule of
        // its own, in pixels, ahead of its template rules. A label gets no size there, so that its
        // template can still set one.
        if (frame == QLatin1String("Ext4.1") &&
            (c.pareant == QLatin1String("jFormRoot") || isPanel(c.pareant, page)) && TFormCreateAllHtmlExt::isExtComponent(kind)) {
            writeCss(QLatin1Char('#') + id + QLatin1Char('{'));
            writeCss(QStringLiteral("  position:absolute;"));
            writeCss(QStringLiteral("  left: ") + c.get(QStringLiteral("left")) + QStringLiteral("px;"));
            writeCss(QStringLiteral("  top: ") + c.get(QStringLiteral("top")) + QStringLiteral("px;"));
            if (kind != QLatin1String("TJLabel")) {
                writeCss(QStringLiteral("  width: ") + c.get(QStringLiteral("width")) + QStringLiteral("px;"));
                writeCss(QStringLiteral("  height: ") + c.get(QStringLiteral("height")) + QStringLiteral("px;"));
            }
            writeCss(QStringLiteral("}"));
            writeCss(QString());
            // Tells writeTemplateRule which properties to leave out: Position covers the place,
            // Box the place and the size.
            m_extPlaced = kind == QLatin1String("TJLabel") ? ExtPlaced::Position : ExtPlaced::Box;
        }
        // Looked up by frame, kind and style. A blank kind is not looked up at all, and without an
        // entry the plain rules below take over.
        const StyleEntry* entry = isBlank(kind) ? nullptr : styles.entry(frame, kind, c.style);
        if (entry) {
            // An entry may hold several rules, for instance for the component and its inner parts;
            // each is written separately, in the entry's order.
            for (const StyleRule& rule : entry->configs)
                writeTemplateRule(c, rule, left, top, width, height);
            // Comes after the template rules because its width and margin have to override theirs.
            if (frame != QLatin1String("Ext4.1"))
                writeCaptionLabelRules(c);
            m_extPlaced = ExtPlaced::No;
            continue;
        }
        // Same precedence as in the templates: a percent size replaces the pixel size as soon as
        // it is not empty.
        const QString widthLine = c.get(QStringLiteral("rWidth")).isEmpty()
                                      ? QStringLiteral("  width: ") + c.get(QStringLiteral("width")) + QStringLiteral("px;")
                                      : QStringLiteral("  width: ") + c.get(QStringLiteral("rWidth")) + QStringLiteral("%;");
        const QString heightLine = c.get(QStringLiteral("rHeight")).isEmpty()
                                       ? QStringLiteral("  height: ") + c.get(QStringLiteral("height")) + QStringLiteral("px;")
                                       : QStringLiteral("  height: ") + c.get(QStringLiteral("rHeight")) + QStringLiteral("%;");
        const QString leftLine = QStringLiteral("  left: ") + c.get(QStringLiteral("left")) + QStringLiteral("px;");
        const QString topLine = QStringLiteral("  top: ") + c.get(QStringLiteral("top")) + QStringLiteral("px;");
        // Each branch gathers the selector line with its opening brace and the declarations; the
        // closing brace is added once, after the branches.
        QStringList lines;
        if (kind == QLatin1String("TJAnchor")) {
            // Without a position of its own the anchor stood wherever the flow put it, and a
            // link to it scrolled there instead of to the place the canvas shows.
            lines = {QLatin1Char('#') + id + QLatin1Char('{'), QStringLiteral("  position:absolute;"), leftLine, topLine};
        } else if (kind == QLatin1String("TJFlash")) {
            lines = {QLatin1Char('#') + id + QLatin1Char('{'), QStringLiteral("  position:absolute;"), leftLine, topLine, widthLine, heightLine};
        } else if (kind == QLatin1String("TJContainer")) {
            lines = {QLatin1Char('#') + id + QLatin1Char('{')};
            const QString position = c.get(QStringLiteral("containerPosition"));
            // A fixed container holds to the right or bottom edge when such a distance is given,
            // otherwise to left and top, decided separately for each direction.
            if (position == QLatin1String("fixed")) {
                lines << (c.get(QStringLiteral("right")).isEmpty() ? leftLine : QStringLiteral("  right: ") + c.get(QStringLiteral("right")) + QStringLiteral("px;"));
                lines << (c.get(QStringLiteral("bottom")).isEmpty() ? topLine : QStringLiteral("  bottom: ") + c.get(QStringLiteral("bottom")) + QStringLiteral("px;"));
            } else if ((position == QLatin1String("center_horizontal") || position == QLatin1String("auto_left") ||
                        position == QLatin1String("auto_right")) &&
                       isFirstAtPosition(c.name, c.pareant, position)) {
                // Among siblings with the same position value just the first gets the top offset;
                // repeating it on the later ones would add space again in front of each.
                lines << topLine;
            }
            lines << widthLine << heightLine;
            if (!c.get(QStringLiteral("bodyPadding")).isEmpty())
                lines << QStringLiteral("  padding: ") + c.get(QStringLiteral("bodyPadding")) + QStringLiteral("px;");
            if (!c.get(QStringLiteral("backgroundColor")).isEmpty())
                lines << QStringLiteral("  background: ") + c.get(QStringLiteral("backgroundColor")) + QLatin1Char(';');
        } else if (kind == QLatin1String("TJIframe")) {
            // No left or top is written for an iframe here, so this rule gives it a size but no
            // offset.
            lines = {QLatin1Char('#') + id + QLatin1Char('{'), QStringLiteral("  position: absolute;"), widthLine, heightLine};
        } else if (kind == QLatin1String("TJPageComponents")) {
            lines = {QLatin1Char('#') + id + QLatin1Char('{'), QStringLiteral("  position: absolute;"), QStringLiteral("  width: 100%;"),
                     QStringLiteral("  height: 100%;")};
        } else if (kind == QLatin1String("TJHtmlForm")) {
            // The rule is for the element whose id carries the "_form" suffix, not for the
            // component's plain id.
            lines = {QLatin1Char('#') + id + QStringLiteral("_form{"), QStringLiteral("  position:absolute;"), leftLine, topLine, widthLine, heightLine};
        } else {
            // Other kinds without a style entry get no rule at this point; an Ext placing rule
            // written above stays in the output.
            continue;
        }
        for (const QString& l : lines)
            writeCss(l);
        writeCss(QStringLiteral("}"));
        writeCss(QString());
    }
}
