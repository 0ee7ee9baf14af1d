/*
 * Works out how a component is placed inside its parent. The parent's name leads to the owning
 * component, whose layout and spacing come from its own properties or, for a tab control, from the
 * list entry of the sheet concerned. createLayoutConfig turns the layout and the stored place into
 * size and position entries, and createBoxMargins adds the gaps between neighbours in a box. An
 * empty result means that nothing is to be written.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "utilities/UnitFunction.h"

namespace extjs {

namespace {
const QString kRoot = QStringLiteral("jFormRoot");

// Characters up to the space count as blank, control characters included. A non-breaking space
// lies above that range and counts as content.
bool blank(const QString& s)
{
    for (const QChar ch : s)
        if (ch > QLatin1Char(' '))
            return false;
    return true;
}
} // namespace

// Field `field` of the tab entry that holds the pareant "<owner>_sheet<n>"; empty when the
// pareant names no sheet or no such tab exists.
QString ExtScript::tabOf(const Comp& owner, const QString& pareant, int field)
{
    // For owner "Tabs", the name "Tabs_sheet2" gives n = 2 and reads list child 1, since sheets
    // count from one. A different prefix returns quietly; a sheet number that is malformed or out
    // of range is logged.
    const QString head = owner.name + QStringLiteral("_sheet");
    if (!pareant.startsWith(head))
        return QString();
    bool ok = false;
    const int n = pareant.mid(head.size()).toInt(&ok);
    const platform::XmlNode list = owner.node.findChild(QStringLiteral("list"));
    if (!ok || n < 1 || list.isNull() || n > list.childCount()) {
        log(QStringLiteral("no tab for ") + pareant);
        return QString();
    }
    return TFormFunction::nthField(list.childAt(n - 1).text(), QLatin1Char('|'), field);
}

QString ExtScript::getParentLayout(const QString& pareant)
{
    if (pareant == kRoot)
        return QString();
    const Comp* owner = page.ownerOf(pareant);
    if (!owner)
        return QString();
    if (owner->type != QLatin1String("TJTabControl"))
        return owner->get(QStringLiteral("layout"));
    // Field 2 of a tab entry is the sheet's layout; getParentSpacing reads field 4 of the same
    // entry as its spacing. Changing the field order of the entries means changing both methods.
    return tabOf(*owner, pareant, 2);
}

QString ExtScript::getParentSpacing(const QString& pareant)
{
    if (pareant == kRoot)
        return QString();
    const Comp* owner = page.ownerOf(pareant);
    if (!owner)
        return QString();
    // Spacing has a meaning only between the items of a box, so any other layout reports none even
    // when a value is stored.
    const auto isBox = [](const QString& l) { return l == QLatin1String("hbox") || l == QLatin1String("vbox"); };
    if (owner->type != QLatin1String("TJTabControl"))
        return isBox(owner->get(QStringLiteral("layout"))) ? owner->get(QStringLiteral("spacing")) : QString();
    return isBox(tabOf(*owner, pareant, 2)) ? tabOf(*owner, pareant, 4) : QString();
}

QString ExtScript::createLayoutConfig(const QString& heightMode, const QString& layout, const Place& p, const Comp& who)
{
    // "noHeight" drops the pixel height in every layout, and in border and box layouts the
    // relative height too.
    const bool heights = heightMode != QLatin1String("noHeight");
    const auto px = [&](const QString& key, const QString& element, const QString& v) {
        return numEntry(who, key + QStringLiteral(": "), element, v);
    };
    const auto pct = [](const QString& key, const QString& v) { return QStringLiteral(",\r\t") + key + QStringLiteral(": ") + q(v + QLatin1Char('%')); };
    const auto flex = [&](const QString& element, const QString& v) { return px(QStringLiteral("flex"), element, v); };
    const QString width = px(QStringLiteral("width"), QStringLiteral("width"), p.width);
    const QString height = heights ? px(QStringLiteral("height"), QStringLiteral("height"), p.height) : QString();
    const QString region = p.region.trimmed();
    const bool rw = !blank(p.rWidth), rh = !blank(p.rHeight);

    if (layout == QLatin1String("absolute"))
        return px(QStringLiteral("x"), QStringLiteral("left"), p.left) + px(QStringLiteral("y"), QStringLiteral("top"), p.top) + width + height;
    // These layouts size their items themselves, so an explicit size is left out.
    if (layout == QLatin1String("fit") || layout == QLatin1String("accordion"))
        return QString();
    if (layout == QLatin1String("border")) {
        if (region == QLatin1String("east") || region == QLatin1String("west"))
            return rw ? pct(QStringLiteral("width"), p.rWidth) : width;
        if (region == QLatin1String("north") || region == QLatin1String("south"))
            return !heights ? QString() : rh ? pct(QStringLiteral("height"), p.rHeight) : height;
        return QString();
    }
    // An anchor holds width and height separated by a space: 50 and 30 give "50% 30%". With the
    // height alone, the leading space keeps the first part empty and the pixel width is used.
    if (layout == QLatin1String("anchor")) {
        if (rw && rh)
            return QStringLiteral(",\r\tanchor: ") + q(p.rWidth + QStringLiteral("% ") + p.rHeight + QLatin1Char('%'));
        if (rw)
            return pct(QStringLiteral("anchor"), p.rWidth) + height;
        if (rh)
            return width + QStringLiteral(",\r\tanchor: ") + q(QStringLiteral(" ") + p.rHeight + QLatin1Char('%'));
        return width + height;
    }
    // The main axis of a box takes flex shares and the cross axis percentages: in a vbox, rWidth
    // 50 and rHeight 2 give width "50%" and flex 2.
    if (layout == QLatin1String("vbox"))
        return (rw ? pct(QStringLiteral("width"), p.rWidth) : width) +
               (!heights ? QString() : rh ? flex(QStringLiteral("rHeight"), p.rHeight) : height);
    if (layout == QLatin1String("hbox"))
        return (rw ? flex(QStringLiteral("rWidth"), p.rWidth) : width) +
               (!heights ? QString() : rh ? pct(QStringLiteral("height"), p.rHeight) : height);
    // Reached for an empty or unlisted layout, including the empty one getParentLayout returns for
    // the root.
    return width + height;
}

QString ExtScript::createBoxMargins(const QString& name, const QString& pareant, const QString& layout, const QString& spacing)
{
    // The last sibling gets no margin, so spacing appears only between items. Margins run top,
    // right, bottom, left: with spacing 5, the first two of three vbox children get "0 0 5 0", and
    // hbox children get "0 5 0 0".
    const QList<const Comp*> siblings = page.childrenOf(pareant);
    if (!siblings.isEmpty() && siblings.last()->name == name)
        return QString();
    if (spacing.isEmpty())
        return QString();
    if (layout == QLatin1String("vbox"))
        return QStringLiteral(",\r\tmargins:") + q(QStringLiteral("0 0 ") + spacing + QStringLiteral(" 0"));
    if (layout == QLatin1String("hbox"))
        return QStringLiteral(",\r\tmargins:") + q(QStringLiteral("0 ") + spacing + QStringLiteral(" 0 0"));
    return QString();
}

} // namespace extjs
