/*
 * Turns a page's component tree into the markup of its body. createBodyHtml fills the body
 * template of the current frame and page type and has createComponentHtml write the components at
 * the root, which in turn writes their children through gatherChildren. A component starts from
 * its style's template, whose named holes are filled in a fixed order, with a writer chosen by
 * kind and frame near the end. On Ext4.1 pages many components give just the elements that the
 * page script needs, built by extHolders. The set m_active follows the current path through the
 * tree and stops cycles.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/sitegen_links.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <cstring>

using namespace sitegen;
using F = TFormFunction;

namespace {
// Tells whether a dispatch row applies to the current frame: "html5" is looked up as h, "Jquery"
// as j and any other name as e. Ext4.1 thus falls under e, as would an unknown frame name.
bool inFrame(const char* letters, const QString& frame)
{
    const char want = frame == QLatin1String("html5") ? 'h' : frame == QLatin1String("Jquery") ? 'j' : 'e';
    return std::strchr(letters, want) != nullptr;
}
} // namespace

// Maps a component kind, together with the frames it applies to, to the method that writes it.
// createComponentHtml takes the first row that fits, so rows for one kind need separate letters:
// TJTabControl on an html5 page fails the row with j and takes the one with h. A kind without a
// fitting row, such as TJImages on an Ext4.1 page, keeps the text filled so far.
const TFormCreateAllHtml::Dispatch TFormCreateAllHtml::kDispatch[] = {
    {"TJMenuH", "hje", &TFormCreateAllHtml::createMenuHtml},
    {"TJMenuV", "hje", &TFormCreateAllHtml::createMenuHtml},
    {"TJTable", "hje", &TFormCreateAllHtml::createTableHtml},
    {"TJImages", "hj", &TFormCreateAllHtml::createImageMap},
    {"TJTextLi", "hje", &TFormCreateAllHtml::createTextListHtml},
    {"TJListBox", "hj", &TFormCreateAllHtml::createListBoxHtml},
    {"TJPathNavigation", "hj", &TFormCreateAllHtml::createPathNavigationHtml},
    {"TJPaging", "hj", &TFormCreateAllHtml::createPagingHtml},
    {"TJList", "hj", &TFormCreateAllHtml::createListRowsHtml},
    {"TJListTable", "hj", &TFormCreateAllHtml::createListTableCellsHtml},
    {"TJComboBox", "hj", &TFormCreateAllHtml::createComboBoxHtml},
    {"TJTabControl", "j", &TFormCreateAllHtml::createJqueryTabsHtml},
    {"TJTabControl", "h", &TFormCreateAllHtml::createHtml5TabsHtml},
    {"TJDialog", "hj", &TFormCreateAllHtml::createDialogHtml},
    {"TJContainer", "hje", &TFormCreateAllHtml::createContainerHtml},
    {"TJRegion", "hje", &TFormCreateAllHtml::createRegionHtml},
    {"TJToolbar", "hj", &TFormCreateAllHtml::createToolbarHtml},
    {"TJAccordion", "hje", &TFormCreateAllHtml::createAccordionHtml},
};

// ---- body ----

QString TFormCreateAllHtml::createBodyHtml(const QString& pageId)
{
    const QString pageType = page.page(QStringLiteral("pageType"));
    // The entry may be null. The template is then empty, has no holes to fill, and the method
    // returns just its closing line end.
    const StyleEntry* body = styles.entry(frame, QStringLiteral("TBody"), pageType);
    QString t = body ? body->fields.value(QStringLiteral("html")) : QString();
    // The markers for tab and line end are resolved before events, colours or component markup go
    // in, so the same marker inside inserted content is left alone here.
    replaceAll(t, u"$#9$", QStringLiteral("\t"));
    replaceAll(t, u"$#13$", CR);
    replaceAll(t, u"$bodyEvent$", createBodyEvents());
    replaceAll(t, u"$pagename$", QStringLiteral("page") + pageId);
    // Collects the background rules. Colour "#fff" with picture a.png and repeat "no-repeat"
    // gives: background: #fff; background-image: url(images/a.png); background-repeat: no-repeat;
    QString s;
    const QString colour = page.page(QStringLiteral("backgroundColor")).trimmed();
    if (!colour.isEmpty())
        s = QStringLiteral("background: ") + colour + QLatin1Char(';');
    const QString picture = page.page(QStringLiteral("background")).trimmed();
    if (!picture.isEmpty()) {
        QString i = QStringLiteral("background-image: url(images/") + picture + QStringLiteral("); background-repeat: ") +
                    page.page(QStringLiteral("backgroundRepeat")) + QLatin1Char(';');
        const QString position = page.page(QStringLiteral("backgroundPosition")).trimmed();
        if (!position.isEmpty())
            i += QStringLiteral(" background-position: ") + position + QLatin1Char(';');
        const QString size = page.page(QStringLiteral("backgroundSize")).trimmed();
        if (!size.isEmpty())
            i += QStringLiteral(" background-size: ") + size + QLatin1Char(';');
        // The colour must stay in front: it uses the background shorthand, which resets the
        // picture, so in the other order the picture would be lost.
        s = s.isEmpty() ? i : s + QLatin1Char(' ') + i;
    }
    // The whole list of rules is escaped once, here, because it ends up inside one quoted
    // attribute. With no rules the attribute is left out altogether.
    if (!s.isEmpty())
        s = QStringLiteral(" style=\"") + escAttr(s) + QLatin1Char('"');
    replaceAll(t, u"$pageBackground$", s);
    const QString width = page.page(QStringLiteral("pageWidth"));
    // A width of spaces counts as none, and both width holes are then emptied so that their names
    // do not show up in the page.
    if (!F::stripSpaces(width).isEmpty()) {
        const QString align = page.page(QStringLiteral("pageAlign"));
        // Alignment "0" centres the page and "1" puts it at the left; any other value, also a
        // missing one, pushes it to the right with an automatic left margin.
        const QString w = (align == QLatin1String("0")   ? QStringLiteral("margin:auto;width:")
                           : align == QLatin1String("1") ? QStringLiteral("margin:0;width:")
                                                         : QStringLiteral("margin:0 0 0 auto;width:")) +
                          width + QStringLiteral("px");
        replaceAll(t, u"$pageWidthAlign$", escAttr(w));
        replaceAll(t, u"$pageWidth$", escAttr(QStringLiteral("width:") + width + QStringLiteral("px")));
    } else {
        replaceAll(t, u"$pageWidthAlign$", QString());
        replaceAll(t, u"$pageWidth$", QString());
    }
    QString m;
    for (const Comp* c : page.childrenMenusLast(QStringLiteral("jFormRoot")))
        m += createComponentHtml(*c);
    // The chart script is loaded once per page however many charts it has, after the markup of the
    // components.
    if (page.hasKind(QStringLiteral("TJChart")))
        m += CR + QStringLiteral("<script src=\"js/echarts-all.js\"></script>");
    // The page's script goes into the body only if both settings ask for it: kept in the page, and
    // placed inside the body. Otherwise the hole receives just a line end.
    QString b;
    if (page.page(QStringLiteral("scriptPageIn")) == QStringLiteral("页面内") &&
        page.page(QStringLiteral("scriptPosition")) == QStringLiteral("body内"))
        b = createPageScriptBlock();
    replaceAll(t, u"$bodyScript$", CR + b);
    // Filled last, so none of the body's own fills runs over the components' markup.
    replaceAll(t, u"$body$", CR + m);
    return t + CR;
}

// ---- events and comments ----

QString TFormCreateAllHtml::createInlineEvents(const Comp& c) const
{
    // Each event gives one attribute with a leading space, for example a space and then
    // onclick="go()", so the result can directly follow another attribute. The event's text is
    // escaped for the quotes but its type is written as it is and has to be a valid attribute
    // name. Without an events node the result is empty.
    QString out;
    const platform::XmlNode events = c.node.findChild(QStringLiteral("events"));
    if (!events.isNull())
        for (const platform::XmlNode& e : events.children())
            out += QLatin1Char(' ') + childText(e, QStringLiteral("eventType")) + QStringLiteral("=\"") +
                   escAttr(childText(e, QStringLiteral("eventText"))) + QLatin1Char('"');
    return out;
}

QString TFormCreateAllHtml::createBodyEvents() const
{
    // Works like createInlineEvents but on the page's own bodyEvents node; a page without a root
    // counts as one without events.
    QString out;
    const platform::XmlNode events = page.root.isNull() ? platform::XmlNode() : page.root.findChild(QStringLiteral("bodyEvents"));
    if (!events.isNull())
        for (const platform::XmlNode& e : events.children())
            out += QLatin1Char(' ') + childText(e, QStringLiteral("eventType")) + QStringLiteral("=\"") +
                   escAttr(childText(e, QStringLiteral("eventText"))) + QLatin1Char('"');
    return out;
}

// ---- component markup ----

QString TFormCreateAllHtml::gatherChildren(const QList<const Comp*>& list)
{
    // Writes the components in the order given. A result of nothing but white space is returned as
    // an empty string, so callers can test for content simply.
    QString out;
    for (const Comp* c : list)
        out += createComponentHtml(*c);
    return isBlank(out) ? QString() : out;
}

QString TFormCreateAllHtml::partContent(const QString& part)
{
    // Trimming serves the test alone: markup that has content comes back with its own leading and
    // trailing white space.
    const QString out = gatherChildren(page.childrenMenusLast(part));
    return out.trimmed().isEmpty() ? QString() : out;
}

// Fills the holes that belong to particular kinds, editing t in place. The blocks are independent
// tests and not a chain, so one kind can pass through several: TJImageButton takes its corners,
// text size, picture and text positions, border and colour in turn. The link and target arrive
// unescaped.
void TFormCreateAllHtml::fillFirstGroup(const Comp& c, QString& t, const QString& href, const QString& target)
{
    const QString& k = c.type;
    Q_UNUSED(href)
    Q_UNUSED(target)
    if (k == QLatin1String("TJUpDownEdit"))
        replaceAll(t, u"$sliderPosition$", escAttr(c.get(QStringLiteral("sliderPosition"))));
    if (k == QLatin1String("TJSeparator")) {
        // The same file name is registered with the run's pictures and written into the page, so
        // the two uses must not drift apart.
        const QString picture = c.get(QStringLiteral("separatorType")) == QLatin1String("horizontal") ? QStringLiteral("jToolsSeparator.png")
                                                                                                     : QStringLiteral("jToolsSeparatorV.png");
        imageFiles.add(picture, QString(), QStringLiteral("ProjectFile")); // from the colour style's pictures
        replaceAll(t, u"$imageSeparator$", QStringLiteral("images/") + picture);
    }
    if (k == QLatin1String("TJExtPanel")) {
        const QString r = F::escapeTags(c.get(QStringLiteral("titleRightText")));
        const QString l = resolveLink(c.get(QStringLiteral("titleRightLink")), QStringLiteral("herf"));
        const QString g = resolveTarget(c.get(QStringLiteral("titleRightTarget")));
        // Without a text the whole link block is dropped, even if a link and a target are set.
        replaceAll(t, u"$RightText$", r.isEmpty() ? QString()
                                                            : QStringLiteral("<div class=\"j_morelink\"><a href=\"") + escAttr(l) +
                                                                  QStringLiteral("\" target=\"") + escAttr(g) + QStringLiteral("\">") + r +
                                                                  QStringLiteral("</a></div>"));
        // The span carries just a class; the bullet's file name is not written here, merely
        // whether there is one.
        replaceAll(t, u"$extPanelIcon$", c.get(QStringLiteral("bullet")).isEmpty()
                                                         ? QString()
                                                         : QStringLiteral("<span class=\"cumicon\"></span>"));
    }
    if (k == QLatin1String("TJMemo") || k == QLatin1String("TJMutiText")) {
        // Tags are escaped before the breaks and fixed spaces go in; the other way round, the
        // inserted ones would be escaped too and show as text.
        QString m = F::escapeTags(c.get(QStringLiteral("memo")));
        // TJMutiText is treated as plain text in any style, TJMemo only in the default one. That
        // style is recognised by the name getLangText returns, so it has to match the name stored
        // with the component.
        const bool plain = k == QLatin1String("TJMutiText") || c.style == getLangText(QStringLiteral("默认"), 10123);
        if (plain) {
            m.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            m.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        }
        // Linking comes after the spaces were replaced, since the replacement would also hit
        // spaces inside the link's own tag.
        if (k == QLatin1String("TJMutiText"))
            m = linkedText(m, href, target);
        replaceAll(t, u"$memocontent$", m);
    }
    if (k == QLatin1String("TJPanel") || k == QLatin1String("TJButton") || k == QLatin1String("TJImageButton")) {
        // The class names in these tables begin with a space because they are appended to an
        // existing class list. A value that is not in the table gives an empty string, which
        // simply removes the hole.
        static const QHash<QString, QString> fillet{{"large", " border_radius_8"}, {"medium", " border_radius_5"},
                                                    {"small", " border_radius_3"}, {"circle", " border_radius_yuan"}};
        replaceAll(t, u"$fillet$", fillet.value(c.get(QStringLiteral("fillet"))));
    }
    if (k == QLatin1String("TJButton") || k == QLatin1String("TJImageButton")) {
        static const QHash<QString, QString> size{{"large", " btn_font4"}, {"more", " btn_font3"}, {"medium", " btn_font2"}};
        replaceAll(t, u"$textSize$", size.value(c.get(QStringLiteral("textSize"))));
    }
    if (k == QLatin1String("TJPanel")) {
        static const QHash<QString, QString> border{{"solid", " border_grain01"}, {"dashed", " border_grain02"}};
        replaceAll(t, u"$panelBorder$", border.value(c.get(QStringLiteral("panelBorder"))));
    }
    if (k == QLatin1String("TJImageButton")) {
        static const QHash<QString, QString> image{
            {"top-left", " imgbutton_bgtl"},    {"top-center", " imgbutton_bgtc"},    {"top-right", " imgbutton_bgtr"},
            {"center-left", " imgbutton_bgcl"}, {"center-center", " imgbutton_bgcc"}, {"center-right", " imgbutton_bgcr"},
            {"bottom-left", " imgbutton_bgbl"}, {"bottom-center", " imgbutton_bgbc"}, {"bottom-right", " imgbutton_bgbr"}};
        const QString ip = c.get(QStringLiteral("imagePosition"));
        // Unlike the tables above, a position that is not listed is written out itself, escaped
        // for the attribute. The text position below does the same.
        replaceAll(t, u"$imagePosition$", image.value(ip, escAttr(ip)));
        static const QHash<QString, QString> text{{"left", " imgbutton_txtl"}, {"center", " imgbutton_txtc"}, {"right", " imgbutton_txtr"}};
        // The position is a pair such as "bottom-center": field 2 gives the side, here the class
        // imgbutton_txtc, and field 1 the height, here imgbutton_txtbottom. A height other than
        // top or bottom adds no class.
        const QString p = F::nthField(c.get(QStringLiteral("textPosition")), QLatin1Char('-'), 2);
        replaceAll(t, u"$textPosition$", text.value(p, escAttr(p)));
        // The caption's height in the button: the canvas puts it at the top or the bottom too.
        const QString v = F::nthField(c.get(QStringLiteral("textPosition")), QLatin1Char('-'), 1).trimmed();
        replaceAll(t, u"$textPositionV$", v == QLatin1String("top")      ? QStringLiteral(" imgbutton_txttop")
                                          : v == QLatin1String("bottom") ? QStringLiteral(" imgbutton_txtbottom")
                                                                         : QString());
        replaceAll(t, u"$textColor$", c.get(QStringLiteral("textColor")) == QLatin1String("dark") ? QStringLiteral(" btntxt_color2")
                                                                                                        : QStringLiteral(" btntxt_color1"));
        static const QHash<QString, QString> border{{"mousemove_border", " button_border3"},
                                                    {"light_colour_border", " button_border2"},
                                                    {"dark_border", " button_border1"}};
        // A missing or unlisted border still gets a class, button_border4, whereas most tables
        // here fall back to nothing.
        replaceAll(t, u"$imageButtonBoder$", border.value(c.get(QStringLiteral("imageButtonBoder")), QStringLiteral(" button_border4")));
    }
    if (k == QLatin1String("TJButton") || k == QLatin1String("TJImageButton") || k == QLatin1String("TJBadge") ||
        k == QLatin1String("TJTag") || k == QLatin1String("TJSwitch")) {
        // The colour style the canvas paints reaches the page as a class of the site's style
        // sheet; "default" is the component's own look.
        const QString colour = c.get(QStringLiteral("buttonColor"));
        // The value is not checked against a list: "red" becomes the class tv_btncolor_red, so a
        // new colour needs a rule of that name in the style sheet.
        replaceAll(t, u"$buttonColor$", colour.isEmpty() || colour == QLatin1String("default") ? QString()
                                                                                               : QStringLiteral(" tv_btncolor_") + escAttr(colour));
    }
    // Only the exact text "True" keeps the wide track; a missing value gives the narrow one.
    if (k == QLatin1String("TJSwitch")) // the narrow track without "ON"/"OFF", as the canvas shows it
        replaceAll(t, u"$tabShowText$", c.get(QStringLiteral("tabShowText")) == QLatin1String("True") ? QString()
                                                                                                  : QStringLiteral(" tv_switch_mini"));
    if (k == QLatin1String("TJButton")) {
        // "right" puts the picture after the caption, as the canvas does; anything else before it.
        replaceAll(t, u"$tabIconPosition$", c.get(QStringLiteral("tabIconPosition")) == QLatin1String("right") ? QStringLiteral(" tv_icon_right")
                                                                                                             : QString());
        // Escaped once and used for both pictures. Without a bullet all three spans are left out,
        // the empty one for the text included.
        const QString b = escAttr(c.get(QStringLiteral("bullet")));
        replaceAll(t, u"$buttonIcon$",
                  b.isEmpty() ? QString()
                              : QStringLiteral("<span class=\"btniconcum1\"><img src=\"images/") + b +
                                    QStringLiteral("\" width=\"16\" height=\"16\"/></span><span class=\"btniconcum2\"><img src=\"images/") + b +
                                    QStringLiteral("\" width=\"16\" height=\"16\"/></span><span class=\"btntxt\"></span>"));
    }
    if (k == QLatin1String("TJIconfont")) { // its picture, which the run copies with the page's other pictures
        const QString b = c.get(QStringLiteral("bullet")).trimmed();
        replaceAll(t, u"$iconImage$", b.isEmpty() ? QString() : QStringLiteral("<img src=\"images/") + escAttr(b) + QStringLiteral("\" alt=\"\" />"));
    }
    if (k == QLatin1String("TJHtmlEditor")) // the designer's own HTML, shown as the canvas shows it
        replaceAll(t, u"$htmlText$", c.get(QStringLiteral("mutiText")));
    if (k == QLatin1String("TJEdit") || k == QLatin1String("TJMemo")) {
        // Mind the direction: the value "1" means that the box can be edited, and any other value,
        // also a missing one, makes it read-only. The two holes below express the same state, one
        // as an attribute and one as true or false, and must agree.
        const bool editable = c.get(QStringLiteral("readOnly")) == QLatin1String("1");
        replaceAll(t, u"$readOnly$", editable ? QString() : QStringLiteral(" readonly=\"readonly\""));
        replaceAll(t, u"$diveditreadonly$", editable ? QStringLiteral("true") : QStringLiteral("false"));
        // What the sheet lets the user set for the box reaches the page, quoted for its attribute.
        const QString hint = c.get(QStringLiteral("placeholder"));
        replaceAll(t, u"$placeholder$",
                  hint.isEmpty() ? QString() : QStringLiteral(" placeholder=\"") + escAttr(hint) + QLatin1Char('"'));
    }
    if (k == QLatin1String("TJEdit")) {
        replaceAll(t, u"$value$", escAttr(c.get(QStringLiteral("text"))));
        replaceAll(t, u"$editType$",
                  c.get(QStringLiteral("extEditType")) == QLatin1String("1") ? QStringLiteral("password") : QStringLiteral("text"));
    }
}

// Handles kinds whose markup is built here rather than taken from holes, so several branches
// replace or extend t as a whole. It runs after the general holes were filled, and a hole such as
// $href$ written here would stay in the page; values are therefore escaped and inserted directly.
// $content$ and $event$ are still filled afterwards.
void TFormCreateAllHtml::fillSecondGroup(const Comp& c, QString& t, const QString& href, const QString& target)
{
    const QString& k = c.type;
    if (k == QLatin1String("TJAnchor"))
        t = QStringLiteral("\t<div id=\"") + escAttr(c.htmlId) + QStringLiteral("\"><a name=\"") + escAttr(c.get(QStringLiteral("anchorName"))) +
            QStringLiteral("\"></a></div>");
    if (k == QLatin1String("TJHtml"))
        t = QLatin1Char('\t') + c.get(QStringLiteral("mutiText"));
    if (k == QLatin1String("TJScript"))
        t = createScriptHtml(c, t, c.style, k);
    if (k == QLatin1String("TJIframe") || k == QLatin1String("TJPageComponents")) {
        const QString s = escAttr(resolveLink(c.get(QStringLiteral("PanelLink")), QStringLiteral("src")));
        // The stored "0" asks for a border and gives frameborder 1; any other value gives 0.
        const QString b = c.get(QStringLiteral("Border")) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        const QString sb = c.get(QStringLiteral("ScrollBar"));
        // TJPageComponents never scrolls. For TJIframe the stored "1" means no, "0" means yes, and
        // anything else leaves it to the browser.
        const QString sc = k == QLatin1String("TJPageComponents") ? QStringLiteral("no")
                           : sb == QLatin1String("1")             ? QStringLiteral("no")
                           : sb == QLatin1String("0")             ? QStringLiteral("yes")
                                                                  : QStringLiteral("auto");
        // A styled component has its template's holes filled; without a style, the frame element
        // is appended to t, with the html id doubling as the name that link targets can use.
        if (!c.style.isEmpty()) {
            replaceAll(t, u"$iframeSrc$", s);
            replaceAll(t, u"$iframeBorder$", b);
            replaceAll(t, u"$iframeScroll$", sc);
        } else {
            t += QStringLiteral("<iframe id=\"") + escAttr(c.htmlId) + QStringLiteral("\" name=\"") + escAttr(c.htmlId) +
                 QStringLiteral("\" src=\"") + s + QStringLiteral("\" frameborder=\"") + b + QStringLiteral("\" scrolling=\"") + sc +
                 QStringLiteral("\"></iframe>\r");
        }
    }
    // What follows is for the other frames; on an Ext4.1 page TJFlash and the bullet hole of
    // TJButton stay as they are.
    if (frame == QLatin1String("Ext4.1"))
        return;
    if (k == QLatin1String("TJFlash")) {
        // The movie is named without its extension: "intro.swf" is passed to drawFlash as
        // images/intro. A name with more dots is cut at the first.
        const QString movie = F::nthField(c.get(QStringLiteral("flash")), QLatin1Char('.'), 1);
        const bool linked = !href.trimmed().isEmpty();
        // The $event$ hole is left open on purpose, as createComponentHtml fills it later with the
        // component's events.
        t = QStringLiteral("<div id=\"") + escAttr(c.htmlId) + QStringLiteral("\"$event$>\r");
        if (linked)
            t += QStringLiteral("\t<a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(target) + QStringLiteral("\">\r");
        t += QStringLiteral("\t\t<script type=\"text/javascript\">\r\t\t\tdrawFlash(") + jsSingle(QStringLiteral("images/") + movie) +
             QLatin1Char(',') + jsSingle(c.get(QStringLiteral("parameter"))) + QLatin1Char(',') +
             QString::number(intOf(c, QStringLiteral("width"), true)) + QLatin1Char(',') +
             QString::number(intOf(c, QStringLiteral("height"), true)) + QStringLiteral(");\r\t\t</script>\r");
        if (linked)
            t += QStringLiteral("\t</a>\r");
        t += QStringLiteral("</div>\r");
    }
    if (k == QLatin1String("TJButton") && !c.get(QStringLiteral("bullet")).trimmed().isEmpty())
        replaceAll(t, u"$bullet$", QStringLiteral("images/") + escAttr(c.get(QStringLiteral("bullet"))));
}

// Writes what an Ext component leaves to the page: the markup of its children, partly wrapped in
// elements that the page script looks up by id. Containers, tab controls and some toolbars have
// such children; other kinds give an empty string. It calls createComponentHtml for the children,
// which may call this method again for items further down.
QString TFormCreateAllHtml::extHolders(const Comp& c)
{
    const QString& kind = c.type;
    const QString id = escAttr(c.htmlId);
    // The children the script leaves to the page: those of a holder go into one element the
    // script names (hidden until its component takes it), the others follow as they are. Items
    // of the script bring only the holders of their own children.
    const auto place = [&](const QList<const Comp*>& children, const QString& holder) {
        // Script items are kept apart from the plain children and written after the holder, so the
        // script takes no markup of theirs along with it. Order is preserved within each group,
        // not between them.
        QString plain, items;
        for (const Comp* x : children)
            (TFormCreateAllHtmlExt::isScriptItem(*x, page) ? items : plain) += createComponentHtml(*x);
        // A holder the script names is there even when its children write nothing.
        const QString ind = F::stripSpaces(plain).isEmpty() ? QString() : CR + indentLines(plain, 1);
        // Without a holder name the plain children are written bare; with one, the element appears
        // even if it is empty.
        QString out = holder.isEmpty() ? ind
                                       : CR + QStringLiteral("<div id=\"") + holder + QStringLiteral("\" class=\"x-hidden\">") + ind +
                                             QStringLiteral("</div>");
        if (!F::stripSpaces(items).isEmpty())
            out += CR + indentLines(items, 0);
        return out;
    };
    if (TFormCreateAllHtmlExt::isExtContainer(kind)) {
        QList<const Comp*> inner, menus;
        // Menus are moved behind the other children, so they come later in the page.
        for (const Comp* x : page.heldBy(c.name))
            (isMenuKind(x->type) ? menus : inner).append(x);
        // A viewport gets no holder of its own, and a container only if it has HTML content. In
        // both cases without one, the children are still written.
        const bool holds = kind != QLatin1String("TJViewport") && hasHtmlContent(c.name, page);
        return place(inner + menus, holds ? id + QStringLiteral("_content") : QString());
    }
    if (kind == QLatin1String("TJTabControl")) {
        QString out;
        const platform::XmlNode list = c.node.findChild(QStringLiteral("list"));
        // Sheets count from 1, both in the name of the part that owns the children and in the
        // holder's id: for name T with id tab1, the second sheet is T_sheet2 and
        // tab1_content_panel2. Without a list node there are no sheets and the result is empty.
        const int sheets = list.isNull() ? 0 : list.childCount();
        for (int k = 1; k <= sheets; ++k) {
            const QString part = c.name + QStringLiteral("_sheet") + QString::number(k);
            // The holder is decided sheet by sheet, so one sheet can have a holder while its
            // neighbour writes its children bare.
            out += place(page.childrenOf(part), hasHtmlChild(part, page) ? id + QStringLiteral("_content_panel") + QString::number(k) : QString());
        }
        return out;
    }
    // A toolbar written on its own names its holder; its plain-HTML children are kept there.
    if (kind == QLatin1String("TJToolbar") && (c.pareant == QLatin1String("jFormRoot") || isPanel(c.pareant, page)) &&
        hasHtmlContent(c.name, page))
        return place(page.childrenMenusLast(c.name), id + QStringLiteral("_content"));
    // This is also reached by a toolbar inside another component, or one without HTML content.
    return QString();
}

// Writes one component with everything it holds and returns the text ending in a line end, or an
// empty string if there is nothing to show. The order is: guards, general holes, fillFirstGroup,
// more general holes, fillSecondGroup, children, the kind's writer, then caption and events. Later
// steps rely on holes the earlier ones leave open, so moving a step can leave a hole name in the
// page.
QString TFormCreateAllHtml::createComponentHtml(const Comp& c)
{
    // The set holds the names on the current path, not those already written. If A holds B and B
    // holds A, writing A reaches B and then A again, which is logged and skipped. Because names
    // are compared, a child that shares its owner's name is taken for a cycle too.
    if (m_active.contains(c.name)) {
        // A component that holds itself through its owners: written once, not forever.
        logError(QStringLiteral("generator: owner cycle at ") + currentPageName + QStringLiteral("/") + c.name);
        return QString();
    }
    // The depth passed is the one this component would have, 1 at the root, since its own name is
    // not in the set yet.
    if (!nestingAllowed(c, m_active.size() + 1))
        return QString();
    m_active.insert(c.name);
    // Takes the name out again on every way out, the early returns and exceptions included. A name
    // left behind would make the next writing of that component look like a cycle.
    struct Leave {
        QSet<QString>& set;
        QString name;
        ~Leave() { set.remove(name); }
    } leave{m_active, c.name};

    status(currentPageName + QStringLiteral("__") + c.htmlId);
    const QString& kind = c.type;
    // What the Ext page script writes itself has no markup of its own: only the elements
    // that hold its plain-HTML children.
    if (frame == QLatin1String("Ext4.1") &&
        (kind == QLatin1String("TJDialog") || kind == QLatin1String("TJViewport") || kind == QLatin1String("TJExtMenuH") ||
         TFormCreateAllHtmlExt::isScriptItem(c, page))) {
        // These components stop here, so neither their template nor their events and link are
        // used.
        const QString holders = extHolders(c);
        return isBlank(holders) ? QString() : holders + CR;
    }
    // Link and target stay unescaped because they go to two kinds of place: attributes through
    // escAttr, and script strings through jsSingle. Escaping them here would do it twice.
    const QString href = resolveLink(c.get(QStringLiteral("link")), QStringLiteral("herf"));
    const QString target = resolveTarget(c.get(QStringLiteral("target")));
    QString t = getStyleField(kind, c.style, QStringLiteral("html"));
    // The two hot-area kinds write nothing themselves, whatever their style holds.
    if (kind == QLatin1String("TJHotRectangle") || kind == QLatin1String("TJHotOval"))
        return QString();
    const QString id = escAttr(c.htmlId);
    // Each group of fills is kept and written in one pass before the text is touched otherwise.
    // The template is its style's text, shared: its holes are found once a run.
    Holes holes(t);
    // The cache key is the address of the template's characters, not its text. It must be taken
    // before t is changed, because an edit gives t its own copy at another address, and the
    // style's text must stay in memory as long as the cache is used.
    holes.deferKept(m_markupHoles[t.constData()]);
    holes.put(u"$id$", id);
    const QString htmlName = c.get(QStringLiteral("htmlName"));
    // The fallback id is already escaped, so only a name set by the user goes through escAttr
    // here.
    holes.put(u"$htmlName$", htmlName.isEmpty() ? id : escAttr(htmlName));
    const QString ph = c.get(QStringLiteral("positionH")).trimmed();
    holes.put(u"$positionH$", ph == QLatin1String("center")  ? QStringLiteral("Panels4")
                                             : ph == QLatin1String("right") ? QStringLiteral("Panelbox_R")
                                                                            : QStringLiteral("Panelbox_L"));
    holes.put(u"$positionHCenter$", QStringLiteral(" Panels4"));
    // Both relative sizes have to be 100; a component that fills just one direction does not get
    // the class.
    holes.put(u"$fit$", c.get(QStringLiteral("rWidth")) == QLatin1String("100") &&
                                               c.get(QStringLiteral("rHeight")) == QLatin1String("100")
                                           ? QStringLiteral(" Panels5")
                                           : QString());
    // The pending fills are written now because fillFirstGroup edits t directly. The call to
    // changed afterwards tells holes that the text has moved under it, before the next group
    // starts.
    holes.apply();
    fillFirstGroup(c, t, href, target);
    holes.changed();
    holes.defer();
    holes.put(u"$#9$", QStringLiteral("\t"));
    holes.put(u"$#13$", CR);
    holes.put(u"$href$", escAttr(href));
    holes.put(u"$target$", escAttr(target));
    holes.put(u"$checked$", checkedAttr(c.get(QStringLiteral("selected"))));
    holes.put(u"$no$", getLangText(QStringLiteral("否"), 10258));
    holes.put(u"$yes$", getLangText(QStringLiteral("是"), 10257));
    holes.put(u"$noselectcheck$", getLangText(QStringLiteral("不选择"), 10259));
    holes.put(u"$selectcheck$", getLangText(QStringLiteral("选择"), 10260));
    holes.put(u"$groupId$", escAttr(c.get(QStringLiteral("groupId"))));
    const QString tabindex = c.get(QStringLiteral("tabindex"));
    // The hole stands for the whole attribute with its leading space, so a blank value leaves no
    // empty tabindex behind.
    holes.put(u"$tabindex$", tabindex.trimmed().isEmpty() ? QString()
                                                                          : QStringLiteral(" tabindex=\"") + escAttr(tabindex) + QLatin1Char('"'));
    holes.apply();
    fillSecondGroup(c, t, href, target);
    const bool ext = frame == QLatin1String("Ext4.1");
    // Children are looked up by the owner's name, which can also be the name of a part, and
    // indented to fit the place they go to.
    auto children = [&](const QString& parent, int indent) {
        return indentLines(gatherChildren(page.childrenMenusLast(parent)), indent);
    };
    // An Ext page's HTML panel holds its children too: the page script renders each Ext
    // component in it into its own element, which must be there.
    if (kind == QLatin1String("TJPanel") || (!ext && kind == QLatin1String("TJAbsolutediv"))) {
        replaceAll(t, u"$children$", CR + children(c.name, 1));
    } else if (!ext) {
        if (kind == QLatin1String("TJGroupBox")) {
            // The inner field set is 30 lower than the box: a height of 200 gives 170. Its
            // children belong to the part named after the box with _panel added, not to the box
            // itself.
            replaceAll(t, u"$fieldsetHeight$", QString::number(intOf(c, QStringLiteral("height")) - 30));
            replaceAll(t, u"$children$", CR + children(c.name + QStringLiteral("_panel"), 1));
        } else if (kind == QLatin1String("TJExtPanel")) {
            replaceAll(t, u"$children$", CR + children(c.name + QStringLiteral("_panel"), 1));
        } else if (kind == QLatin1String("TJHtmlForm")) {
            // The form is appended rather than put into a hole, and its children hang on the
            // component's own name. Its $event$ hole is filled further down.
            t += QStringLiteral("<div id=\"") + id + QStringLiteral("_form\">\r\t<form id=\"") + id + QStringLiteral("\" name=\"") + id +
                 QStringLiteral("\" method=\"post\" action=\"\"$event$>\r") + children(c.name, 2) + QStringLiteral("\t</form>\r</div>\r");
        }
    }
    // The first fitting row is used and the writer's result replaces the text. As caption and
    // events are filled after this loop, a writer may leave $content$ and $event$ in what it
    // returns.
    for (const Dispatch& d : kDispatch)
        if (kind == QLatin1String(d.kind) && inFrame(d.frameworks, frame)) {
            t = (this->*d.writer)(c, t, c.style, kind);
            break;
        }
    // The caption is escaped before linkedText sees it, so the link's own tag survives. Just
    // labels, radio buttons and check boxes are linked this way; several other kinds open their
    // link by a click, below.
    const QString caption = F::escapeTags(c.get(QStringLiteral("text")));
    const bool linkable = kind == QLatin1String("TJLabel") || kind == QLatin1String("TJRadioButton") || kind == QLatin1String("TJCheckBox");
    replaceAll(t, u"$content$", linkable ? linkedText(caption, href, target) : caption);
    QString e = createInlineEvents(c);
    static const QStringList clickKinds{"TJButton", "TJImageButton", "TJEdit", "TJMemo", "TJPanel", "TJDateTimePicker"};
    const bool click = ext ? kind == QLatin1String("TJImageButton") : clickKinds.contains(kind);
    // Two layers of quoting are needed: jsSingle for the script string and escAttr around it for
    // the attribute, which the browser undoes in the reverse order. The link a.html with target
    // _blank gives window.open('a.html','_blank'). The click is put in front of the component's
    // own events.
    if (click && !c.get(QStringLiteral("link")).isEmpty())
        e = QStringLiteral(" onclick=\"window.open(") + escAttr(jsSingle(href) + QLatin1Char(',') + jsSingle(target)) +
            QStringLiteral(")\"") + e;
    replaceAll(t, u"$event$", e);
    // For an Ext component on the page or in an HTML panel, all the text built so far is dropped:
    // an empty element with the component's id takes its place, followed by the holders of its
    // children.
    if (ext) {
        // Components on the page and in HTML panels are rendered into their own element.
        if ((c.pareant == QLatin1String("jFormRoot") || isPanel(c.pareant, page)) && TFormCreateAllHtmlExt::isExtComponent(kind))
            t = QStringLiteral("<div id=\"") + id + QStringLiteral("\"></div>") + extHolders(c);
    }
    // The caption label the canvas shows left of the field, as its sibling.
    if (!ext && !isBlank(t) && captionLabelWidth(c) >= 0)
        t = QStringLiteral("<label id=\"") + id + QStringLiteral("_caption\" class=\"tv_caption\">") +
            F::escapeTags(c.get(QStringLiteral("labels"))) + QStringLiteral("</label>") + CR + t;
    // A component without visible markup returns an empty string instead of a lone line end, so an
    // owner can tell that it has nothing to hold.
    t += CR;
    return isBlank(t) ? QString() : t;
}
