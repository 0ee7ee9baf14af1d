/*
 * Answers what a generation run asks while it writes a page: what a named component is, which
 * style entry fits it, where a link target points, which tab a url belongs to, and what markup an
 * icon or badge becomes. Component look-ups go through page, the loaded page, while htmlIdInPage
 * and the two-field form of resolveTarget go through project to another page. A look-up that finds
 * nothing gives an empty, zero, false or null result. Style entries and icon classes are gathered
 * on first use and kept in members, so const methods fill them. Tabs are four parallel lists
 * indexed through m_tabAt.
 */
#include "generator/bootstrap/UnitCreate2.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/sitegen_links.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <utility>

using namespace sitegen;
using platform::XmlNode;
namespace fs = platform::fs;
using F = TFormFunction;

// ---- page look-ups ----

QString TFormCreate2Run::typeOf(const QString& name) const
{
    // An empty name is answered without a search, and an unknown one gives the same empty string,
    // so a caller such as isInputGroup can compare the result without a null check.
    const Comp* c = name.isEmpty() ? nullptr : page.find(name);
    return c ? c->type : QString();
}

namespace {
// Where a kind and style start their search in the style entry table: kinds and styles of
// a run differ in length or in these few letters, so no full hash of both is needed.
size_t styleSlotHash(const QString& kind, const QString& style)
{
    size_t h = size_t(kind.size()) * 0x9E3779B1u + size_t(style.size()) * 0x85EBCA77u;
    // The three indexes stay inside the string for any length from 1 up: length 1 gives 0, 0 and
    // 0, and the 12 letters of TJInputGroup give 11, 6 and 3. An empty kind has no letter to read
    // and skips the step.
    if (const qsizetype n = kind.size())
        h = (h ^ kind[n - 1].unicode() ^ size_t(kind[n / 2].unicode()) << 8 ^ size_t(kind[(n - 1) / 3].unicode()) << 16) * 0x27D4EB2Du;
    if (const qsizetype n = style.size())
        h = (h ^ style[0].unicode() ^ size_t(style[n - 1].unicode()) << 16) * 0x165667B1u;
    // Reads as h ^ (h >> 15). Higher bits are folded into the low ones because styleEntry keeps
    // only the low bits when it applies its mask.
    return h ^ h >> 15;
}
} // namespace

// Looks in an open-addressed table with linear probing and asks styles only on a miss. The
// returned pointer is the one styles gave and may be null.
const StyleEntry* TFormCreate2Run::styleEntry(const QString& kind, const QString& style) const
{
    // Asked for once or more per component written and per style rule.
    if (!m_styleEntries.isEmpty()) {
        // The table has 64 slots or a doubling of that, so its size is a power of two and size - 1
        // works as a bit mask: 64 slots give mask 63. Another way of sizing would break the
        // probing.
        const size_t mask = size_t(m_styleEntries.size()) - 1;
        for (size_t i = styleSlotHash(kind, style) & mask;; i = (i + 1) & mask) {
            const StyleSlot& s = m_styleEntries.at(qsizetype(i));
            // Slots are not freed one by one, so the first unused slot proves the pair absent. The
            // loop has no other way out on a miss and relies on the table never being full.
            if (!s.used)
                break;
            if (s.kind == kind && s.style == style)
                return s.entry;
        }
    }
    // Puts a slot into the first free place from its hash on. It does not check for an equal pair
    // and needs a table with at least one free slot, so the caller searches and grows first.
    auto enter = [this](StyleSlot&& slot) {
        const size_t mask = size_t(m_styleEntries.size()) - 1;
        size_t i = styleSlotHash(slot.kind, slot.style) & mask;
        while (m_styleEntries.at(qsizetype(i)).used)
            i = (i + 1) & mask;
        slot.used = true;
        m_styleEntries[qsizetype(i)] = std::move(slot);
        ++m_styleEntryCount;
    };
    // Keeps the table at most half full and also creates it on the first miss. With 64 slots the
    // 32nd entry still fits (2 * 32 = 64), while the 33rd makes 66 and doubles the table to 128.
    if (2 * (m_styleEntryCount + 1) > m_styleEntries.size()) {
        // Slots depend on the mask, so a bigger table cannot take the old positions over: the used
        // slots are entered afresh. The count starts again at 0 because enter counts them once
        // more.
        QList<StyleSlot> old = std::exchange(m_styleEntries, QList<StyleSlot>(qMax<qsizetype>(64, 2 * m_styleEntries.size())));
        m_styleEntryCount = 0;
        for (StyleSlot& s : old)
            if (s.used)
                enter(std::move(s));
    }
    // A null answer is entered too, so a pair without an entry is not looked up again. The frame
    // is not part of the key, so the kept answers hold only as long as frame does not change.
    const StyleEntry* e = styles.entry(frame, kind, style);
    enter({kind, style, e});
    return e;
}

QString TFormCreate2Run::styleField(const QString& kind, const QString& style, const QString& field) const
{
    const StyleEntry* e = styleEntry(kind, style);
    return e ? e->fields.value(field) : QString();
}

QString TFormCreate2Run::typeOfHtmlId(const QString& htmlId) const
{
    const Comp* c = htmlId.isEmpty() ? nullptr : page.findByHtmlId(htmlId);
    return c ? c->type : QString();
}

QString TFormCreate2Run::htmlIdOf(const QString& name) const
{
    const Comp* c = name.isEmpty() ? nullptr : page.find(name);
    return c ? c->htmlId : QString();
}

QString TFormCreate2Run::styleOf(const QString& name) const
{
    const Comp* c = name.isEmpty() ? nullptr : page.find(name);
    return c ? c->style : QString();
}

QString TFormCreate2Run::htmlIdInPage(const QString& pageId, const QString& name) const
{
    if (name.isEmpty())
        return QString();
    // Only "page" + integer id files; the project's copy is read once per run.
    if (!F::isInteger(pageId.trimmed()))
        return QString();
    // The id is rebuilt from its number, so blanks around it do not matter: " 12 " asks for
    // page12.xml.
    const PageIndex* other = project.pageByFile(QStringLiteral("page") + QString::number(pageId.trimmed().toLongLong()) +
                                                QStringLiteral(".xml"));
    if (!other)
        return QString();
    const Comp* c = other->find(name);
    return c ? c->htmlId : QString();
}

bool TFormCreate2Run::hasComponent(const QString& name) const
{
    return page.find(name) != nullptr;
}

bool TFormCreate2Run::isInputGroup(const QString& name) const
{
    return typeOf(name) == QLatin1String("TJInputGroup");
}

bool TFormCreate2Run::isTabContent(const QString& name) const
{
    for (const Comp& c : page.comps) {
        if (c.type != QLatin1String("TJTabControl"))
            continue;
        const XmlNode list = c.node.findChild(QStringLiteral("list"));
        if (list.isNull())
            continue;
        // A tab control names its content in the ninth field, counted from 1, of an item's text.
        // The search covers all tab controls of the page and stops at the first match.
        for (const XmlNode& e : list.children())
            if (F::nthField(e.text(), QLatin1Char('|'), 9) == name)
                return true;
    }
    return false;
}

int TFormCreate2Run::treeNodeCount(const QString& name) const
{
    const Comp* c = page.find(name);
    if (!c)
        return 0;
    const XmlNode tree = c->node.findChild(QStringLiteral("tree"));
    const XmlNode view = tree.isNull() ? XmlNode() : tree.findChild(QStringLiteral("treeview"));
    // Counts the direct children of tree/treeview. A missing component, tree or treeview counts as
    // 0, the same as an empty tree.
    return view.isNull() ? 0 : view.childCount();
}

QString TFormCreate2Run::checkedAttribute(const QString& value)
{
    // Only "0" gives the attribute; an empty value or "1" gives none. The leading space lets the
    // caller append the result straight after other markup.
    return value == QLatin1String("0") ? QStringLiteral(" checked") : QString();
}

int TFormCreate2Run::registerTab(const QString& url, const QString& title, const QString& icon)
{
    // A url already known returns its existing id, and the title and icon of its first
    // registration stay as they are.
    const auto it = m_tabAt.constFind(url);
    if (it != m_tabAt.constEnd())
        return tabIds[*it].toInt();
    ++lastTabId;
    // Must come before the appends below: the size of tabUrls is then the index the new row will
    // get. After resetPageState the first tab is row 0 with id 10001. The four lists must grow
    // together, or the index would point at rows that do not belong together.
    m_tabAt.insert(url, int(tabUrls.size()));
    tabIds << QString::number(lastTabId);
    tabUrls << url;
    tabTitles << title;
    tabIcons << icon;
    return lastTabId;
}

bool TFormCreate2Run::treeNodeHasChildren(const Comp& c, const QString& nodeId) const
{
    return page.treeItems(c).contains(nodeId);
}

QString TFormCreate2Run::treeColumnValue(const XmlNode& tree, const QString& column, const QString& nodeId) const
{
    if (tree.isNull())
        return QString();
    const XmlNode ids = tree.findChild(QStringLiteral("treeId"));
    if (ids.isNull())
        return QString();
    const QList<XmlNode> idList = ids.children();
    // The columns of a tree are parallel lists: the position of nodeId in treeId is the row to
    // read in the asked column. The first matching id decides, and a column that is absent or too
    // short gives an empty string.
    for (int i = 0; i < idList.size(); ++i)
        if (idList[i].text() == nodeId) {
            const XmlNode values = tree.findChild(column);
            return values.isNull() || i >= values.childCount() ? QString() : values.childAt(i).text();
        }
    return QString();
}

QString TFormCreate2Run::indentLines(const QString& text, int n)
{
    QString t = text;
    // The escaped tabs and returns are decoded first, so that the indenting works on real line
    // breaks. The call below needs its sitegen:: prefix, as the bare name would mean this method.
    replaceAll(t, u"$#9$", QStringLiteral("\t")).replace(QStringLiteral("$#13$"), QStringLiteral("\r"));
    return sitegen::indentLines(t, n);
}

// ---- link targets ----

QString TFormCreate2Run::resolveTarget(const QString& value) const
{
    // The length is counted in GBK bytes, where a Chinese character takes two. An empty value,
    // "ab" or a single Chinese character therefore means the same window, and a component name
    // that short is not looked up.
    if (platform::gbkByteLength(value) <= 2)
        return QStringLiteral("_self");
    static const QStringList windows{"_self", "_blank", "_parent", "_top"};
    if (windows.contains(value))
        return value;
    const int fields = F::fieldCount(value, QLatin1Char('|'));
    // One field is a component of the current page, two are a page id and a component there, three
    // carry a region in the last field. Any other count ends in an empty target.
    if (fields == 1)
        return htmlIdOf(F::nthField(value, QLatin1Char('|'), 1));
    if (fields == 2) {
        const QString id = F::nthField(value, QLatin1Char('|'), 1);
        const QString name = F::nthField(value, QLatin1Char('|'), 2);
        // A bad id or a page that is gone gives no target rather than ending the run.
        if (name.isEmpty() || !F::isInteger(id))
            return QString();
        // The page must be in the project, have a page file and still have its xml on disk before
        // that xml is searched for the component.
        const PageRef* ref = project.byId(id);
        if (!ref || pageFileOf(*ref).isEmpty() || !fs::fileExists(m_options.projectDir + QStringLiteral("pages\\") + ref->fliename))
            return QString();
        return htmlIdInPage(id, name);
    }
    if (fields == 3) {
        static const QStringList regions{"1区", "2区", "3区", "4区", "5区", "6区"};
        // Only the third field matters here: "a|b|3区" is found at index 2 and gives Frame3.
        const int at = int(regions.indexOf(F::nthField(value, QLatin1Char('|'), 3)));
        return at < 0 ? QString() : QStringLiteral("Frame") + QString::number(at + 1);
    }
    return QString();
}

// ---- icons and badges ----

bool TFormCreate2Run::isFontIcon(const QString& value) const
{
    const QString family = F::nthField(value, QLatin1Char('-'), 1);
    return family == QLatin1String("mui") || family == QLatin1String("iconfont");
}

const QHash<QString, QString>& TFormCreate2Run::iconClasses() const
{
    if (m_iconsLoaded)
        return m_iconClasses;
    // Set before the load, so a catalogue that cannot be read is tried and reported only once;
    // later calls return the empty table.
    m_iconsLoaded = true;
    platform::XmlDocument doc;
    const QString path = m_options.appPath + QStringLiteral("iconfont\\iconfontConfig.xml");
    try {
        doc.loadFromFile(path);
    } catch (...) {
        // No catalogue, no font icons: the pages would lose every one of them unsaid. Said
        // once a run (the box once per text), when the first icon is asked for.
        const platform::FailureText why = platform::describeCurrentException();
        const QString text = fs::fileExists(path) ? getLangText(QStringLiteral("文件无法读取:"), 0) + path
                                                  : getLangText(QStringLiteral("文件不存在:"), 10343) + path;
        const_cast<TFormCreate2Run*>(this)->message(text, QStringLiteral("generator: the icon catalogue ") + path +
                                                              QStringLiteral(" cannot be read (") + why.message +
                                                              QStringLiteral("): the pages' font icons are left out"));
        return m_iconClasses;
    }
    const XmlNode root = doc.documentElement();
    // The catalogue groups its icon sets under an element named after the frame, so only the icons
    // of the current frame are taken in.
    const XmlNode sets = root.isNull() ? XmlNode() : root.findChild(frame);
    if (sets.isNull())
        return m_iconClasses;
    // Later icons of the same preview replace earlier ones: the last match wins.
    for (const XmlNode& set : sets.children()) {
        const XmlNode icons = set.findChild(QStringLiteral("icons"));
        if (icons.isNull())
            continue;
        for (const XmlNode& icon : icons.children())
            m_iconClasses.insert(childText(icon, QStringLiteral("preview")), childText(icon, QStringLiteral("class")));
    }
    return m_iconClasses;
}

QString TFormCreate2Run::createBadgeHtml(const QString& text, const QString& colour)
{
    if (text.isEmpty())
        return QString();
    static const QHash<QString, QString> classes{
        {"default", ""},
        {"blue", " mui-btn-primary"},
        {"green", " mui-btn-success"},
        {"yellow", " mui-btn-warning"},
        {"red", " mui-btn-danger"},
        {"purple", " mui-btn-royal"},
        {"gray_NoBgColor", " mui-btn-outlined"},
        {"blue_NoBgColor", " mui-btn-primary mui-btn-outlined"},
        {"green_NoBgColor", " mui-btn-success mui-btn-outlined"},
        {"yellow_NoBgColor", " mui-btn-warning mui-btn-outlined"},
        {"red_NoBgColor", " mui-btn-danger mui-btn-outlined"},
        {"purple_NoBgColor", " mui-btn-royal mui-btn-outlined"},
    };
    const auto it = classes.constFind(colour);
    // A colour outside the table is appended as written, with no space added, so it becomes a
    // class of its own only if it brings a leading space.
    const QString cls = it == classes.constEnd() ? colour : *it;
    return QStringLiteral("<span class=\"mui-badge") + cls + QStringLiteral("\">") + text + QStringLiteral("</span>");
}

QString TFormCreate2Run::createIconHtml(const QString& icon, const QString& badgeText, const QString& badgeColour,
                                        const QString& extraClass) const
{
    const QString family = F::nthField(icon, QLatin1Char('-'), 1);
    if (family.isEmpty())
        return QString();
    const QString badge = createBadgeHtml(badgeText, badgeColour);
    // Fills cls and tells whether the catalogue knows the icon. The returns below test it as the
    // condition of ?:, so cls is set before the markup reads it.
    auto found = [&](QString& cls) {
        const auto it = iconClasses().constFind(icon);
        if (it == iconClasses().constEnd())
            return false;
        cls = *it;
        return true;
    };
    QString cls;
    if (TFormCreate2::nameInList(family, QStringLiteral("mui")))
        return found(cls) ? QStringLiteral("<span class=\"") + cls + QStringLiteral("\">") + badge + QStringLiteral("</span>") : QString();
    if (TFormCreate2::nameInList(family, QStringLiteral("glyphicon,fa")))
        return found(cls) ? QStringLiteral("<i class=\"") + cls + extraClass + QStringLiteral("\">") + badge + QStringLiteral("</i>")
                          : QString();
    // Any other family is taken as the name of a picture under images/, and the catalogue is not
    // asked. A font icon missing from the catalogue gives no markup at all, not even its badge.
    if (family != QLatin1String("iconfont"))
        return QStringLiteral("<span class=\"mui-icon") + extraClass + QStringLiteral("\"><img src=\"images/") + icon +
               QStringLiteral("\">") + badge + QStringLiteral("</span>");
    return found(cls) ? QStringLiteral("<span class=\"mui-icon iconfont ") + cls + extraClass + QStringLiteral("\">") + badge +
                            QStringLiteral("</span>")
                      : QString();
}

QString TFormCreate2Run::iconClassOf(const QString& icon) const
{
    const QString family = F::nthField(icon, QLatin1Char('-'), 1);
    if (family.isEmpty())
        return QString();
    const bool plain = TFormCreate2::nameInList(family, QStringLiteral("mui,glyphicon,fa"));
    // Picture icons have no class. Leaving here also keeps them from triggering the load of the
    // catalogue.
    if (!plain && family != QLatin1String("iconfont"))
        return QString();
    const auto it = iconClasses().constFind(icon);
    if (it == iconClasses().constEnd())
        return QString();
    // Classes of the iconfont family need the two base classes in front: a catalogue class "x"
    // becomes "mui-icon iconfont x", while the other families use theirs unchanged.
    return plain ? *it : QStringLiteral("mui-icon iconfont ") + *it;
}
