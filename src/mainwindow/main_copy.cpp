/*
 * Copies components between page documents and keeps the references among them valid under their
 * new names. copyRenamedComponents carries entries over from the copy source to the copy target,
 * renaming only each entry's own name and parent. The remaining references, such as actions,
 * links, result targets, tab items and html ids, are rewritten by two tables of rows in copyrefs,
 * one for copied entries and one for a host page that points into the page it shows. A row says
 * where a text stands, which kinds and options it applies to, which form it must have and how it
 * changes. All renaming goes through one NameMap.
 */
#include "mainwindow/main.h"
#include "mainwindow/copy_references.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

using platform::XmlNode;
using docread::childText;
using docread::copyChildren;

namespace {

const QString kName = QStringLiteral("name");
// Spelled as the element is in the page document, like "componet" below; correcting the spelling
// here would make the lookups miss.
const QString kPareant = QStringLiteral("pareant");

// The attributes a page document carries: rows and cells of tables and data grids.
const QStringList& copiedAttributes(const QString& element)
{
    // Attributes not listed for an element are dropped by copyChildren, so a new row or cell
    // attribute has to be added here to survive that copy.
    static const QStringList row{QStringLiteral("height"), QStringLiteral("top"), QStringLiteral("background"),
                                 QStringLiteral("rowTitle")};
    static const QStringList cell{QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("align"),
                                  QStringLiteral("valign"),  QStringLiteral("left"),    QStringLiteral("width"),
                                  QStringLiteral("height")};
    static const QStringList none;
    if (element == QLatin1String("tr"))
        return row;
    if (element == QLatin1String("td"))
        return cell;
    return none;
}

} // namespace

// Appends to whatever target already holds. For a td with colspan and some unlisted attribute,
// only colspan is carried over.
void docread::copyChildren(const XmlNode& source, XmlNode target)
{
    for (const XmlNode& child : source.children()) {
        const QString element = child.nodeName();
        XmlNode copy = target.addChild(element);
        for (const QString& attribute : copiedAttributes(element))
            if (child.hasAttribute(attribute))
                copy.setAttribute(attribute, child.attribute(attribute));
        // An element has either children or text here: text is copied for leaves only, so text
        // standing beside child elements is not taken along.
        if (child.childCount() > 0)
            copyChildren(child, copy);
        else
            copy.setText(child.text());
    }
}

void TFormMain::copyXmlNode(const XmlNode& source, XmlNode target)
{
    guarded(132, [&] { copyChildren(source, target); });
}

// Walks the source's name list, so the target receives the components in that order. Each one gets
// both a nameList item and a componet entry, and the two must stay in step. Source names without a
// new name are left out.
void TFormMain::copyRenamedComponents(const QStringList& oldNames, const QStringList& newNames)
{
    guarded(122, [&] {
        const copyrefs::NameMap names(oldNames, newNames);

        XmlNode source = XMLDocumentCopySource.documentElement();
        XmlNode target = XMLDocumentCopyTarget.documentElement();
        // Indexed once so that the loop below need not search all entries for every name. If a
        // name occurs twice the first entry wins, the same rule NameMap follows.
        QHash<QString, XmlNode> entries;
        for (const XmlNode& e : source.child(QStringLiteral("componet")).children())
            if (!entries.contains(e.nodeName()))
                entries.insert(e.nodeName(), e);

        XmlNode nameList = target.child(QStringLiteral("nameList"));
        XmlNode componet = target.child(QStringLiteral("componet"));
        for (const XmlNode& n : source.child(QStringLiteral("nameList")).children()) {
            const QString old = n.text();
            const QString fresh = names(old);
            if (fresh.isEmpty())
                continue;
            nameList.addChild(kName).setText(fresh);
            XmlNode copy = componet.addChild(fresh);
            // A listed name without an entry still leaves its new, empty entry in the target.
            const XmlNode entry = entries.value(old);
            if (entry.isNull())
                continue;
            // The entry stands at the same depth in both pages: its content is taken
            // over as it is, layout included. Only its own name and parent are
            // renamed: nested "name" elements hold item texts (menus, trees) and
            // hot-spot names, which the reference rewrite maps itself.
            pugi::xml_node to = copy.raw();
            // Copied on the raw nodes because append_copy takes whole subtrees with all
            // attributes, which copyChildren would filter. A refused copy is raised as an error
            // instead of leaving a half-filled entry unnoticed.
            for (pugi::xml_node c = entry.raw().first_child(); c; c = c.next_sibling())
                if (!to.append_copy(c))
                    throw platform::EXmlError(QStringLiteral("cannot copy '%1'").arg(old));
            // Both go through mapParentName: a plain name is found directly, a parent that is part
            // of a component by its owner. A parent outside the copied set becomes empty. Elements
            // with children of their own are left alone.
            for (const char* element : {"name", "pareant"}) {
                XmlNode own = docread::sub(copy, element);
                if (!own.isNull() && own.childCount() == 0)
                    own.setText(copyrefs::mapParentName(own.text(), names));
            }
        }
    });
}

// Leaves the result in workList: the name itself first, then everything below it, level by level.
// The list is cleared before the search, so results of an earlier call are lost.
void TFormMain::collectDescendants(const QString& name)
{
    workList.clear();
    guarded(130, [&] {
        workList << name;
        // Owner name -> entries hanging below it: by parent, by a part of it (owner +
        // "_" + suffix), or as a hot spot on it.
        QHash<QString, QStringList> below;
        for (const XmlNode& e : XMLDocumentPage->documentElement().child(QStringLiteral("componet")).children()) {
            const QString entry = childText(e, kName);
            const QString pareant = childText(e, kPareant);
            below[pareant] << entry;
            // Files the entry under every prefix that ends before an underscore. Parent
            // "Table_1_2" gives "Table" and "Table_1" besides the full text, so the entry is found
            // whether the owner is called "Table_1" or something longer.
            for (qsizetype at = pareant.indexOf(QLatin1Char('_')); at > 0; at = pareant.indexOf(QLatin1Char('_'), at + 1))
                below[pareant.left(at)] << entry;
            const QString image = childText(e, QStringLiteral("ParentImageName"));
            if (!image.isEmpty())
                below[image] << entry;
        }
        // Keeps duplicates out, as one entry can be filed under several owners, and ends the
        // search even if parents refer to each other in a circle.
        QSet<QString> seen{name};
        // workList serves as queue and result at once. It grows inside the loop, so the size must
        // be read again on each pass and an index used instead of an iterator.
        for (int i = 0; i < workList.size(); ++i) {
            const auto it = below.constFind(workList[i]);
            if (it == below.constEnd())
                continue;
            for (const QString& child : *it)
                if (!seen.contains(child)) {
                    seen.insert(child);
                    workList << child;
                }
        }
    });
}

// The lists are parallel and the first match counts. A text that is missing, or whose partner lies
// beyond the end of a shorter second list, gives an empty string.
QString TFormMain::pairedValue(const QString& text, const QStringList& first, const QStringList& second)
{
    const qsizetype at = first.indexOf(text);
    return at >= 0 && at < second.size() ? second[at] : QString();
}

// The same lookup in the other direction, from the second list back to the first.
QString TFormMain::pairedKey(const QString& text, const QStringList& first, const QStringList& second)
{
    const qsizetype at = second.indexOf(text);
    return at >= 0 && at < first.size() ? first[at] : QString();
}

bool TFormMain::isInStrings(const QString& text, const QStringList& list) { return list.contains(text); }

// Compares whole ids, case included. A target without a root or a componet element holds no ids,
// so the answer is false.
bool TFormMain::copyTargetHasHtmlId(const QString& htmlId) const
{
    const XmlNode root = XMLDocumentCopyTarget.documentElement();
    if (root.isNull())
        return false;
    const XmlNode componet = root.findChild(QStringLiteral("componet"));
    if (componet.isNull())
        return false;
    for (const XmlNode& e : componet.children())
        if (childText(e, QStringLiteral("htmlId")) == htmlId)
            return true;
    return false;
}

// Compares what follows the first underscore: "pageA_3" and "Button_3" both give "3" and do not
// differ, while "pageA_login" and "Button_3" do. A text without an underscore is compared whole.
// rebasedHtmlId uses this to recognise ids the user chose.
bool TFormMain::nameSuffixDiffers(const QString& a, const QString& b)
{
    auto suffix = [](const QString& s) {
        const qsizetype at = s.indexOf(QLatin1Char('_'));
        return at < 0 ? s : s.mid(at + 1);
    };
    return suffix(a) != suffix(b);
}

// ---- the reference table ----

namespace copyrefs {

// Pairs beyond the shorter list are ignored and the first pair for an old name counts. An empty
// new name is kept in the forward map, where callers treat it as not copied, but gets no way back.
NameMap::NameMap(const QStringList& oldNames, const QStringList& newNames)
{
    for (int i = 0; i < oldNames.size() && i < newNames.size(); ++i) {
        if (m_map.contains(oldNames[i]))
            continue;
        m_map.insert(oldNames[i], newNames[i]);
        if (!newNames[i].isEmpty() && !m_newToOld.contains(newNames[i]))
            m_newToOld.insert(newNames[i], oldNames[i]);
    }
}

namespace {

using Kinds = QSet<QString>;
// These sets limit rows to the component types whose element has the expected layout. "list", for
// one, is read differently for tab controls and for list kinds.
const Kinds kResultKinds{QStringLiteral("TJListSelect"), QStringLiteral("TJTimeSelect")};
const Kinds kTabKinds{QStringLiteral("TJTabControl"), QStringLiteral("TJNavigation")};
const Kinds kHotKinds{QStringLiteral("TJHotRectangle"), QStringLiteral("TJHotOval")};
const Kinds kImageKinds{QStringLiteral("TJImages")};
const Kinds kListKinds{QStringLiteral("TJTextLi"), QStringLiteral("TJComboBox"), QStringLiteral("TJListBox"),
                       QStringLiteral("TJPathNavigation"), QStringLiteral("TJPaging")};
const Kinds kTreeKinds{QStringLiteral("TJMenuH"), QStringLiteral("TJMenuV"), QStringLiteral("TJMenuPop"),
                       QStringLiteral("TJTreeView"), QStringLiteral("TJExtMenuH")};
const QChar kBar = QLatin1Char('|');
const QChar kBang = QLatin1Char('!');
const QChar kDash = QLatin1Char('-');

QString nth(const QString& text, QChar separator, int n) { return TFormFunction::nthField(text, separator, n); }
int count(const QString& text, QChar separator) { return TFormFunction::fieldCount(text, separator); }

// The text with its n-th field replaced. References are rewritten where they stand:
// the same text may also stand in another field, a caption equal to the name for one.
QString withField(const QString& text, QChar separator, int n, const QString& value)
{
    // Fields are numbered from 1: replacing field 2 of "a|b|c" with "x" gives "a|x|c". A number
    // outside the text's fields leaves it unchanged; it is not padded.
    QStringList parts = text.split(separator);
    if (n < 1 || n > parts.size())
        return text;
    parts[n - 1] = value;
    return parts.join(separator);
}

// Keeps the underscore, so the result can be appended straight to a base: "Button_7" gives "_7",
// and a name without one gives an empty string.
QString fromFirstUnderscore(const QString& name)
{
    const qsizetype at = name.indexOf(QLatin1Char('_'));
    return at < 0 ? QString() : name.mid(at);
}

// What forms and rewrites may need besides the text. It borrows the Rewrite and the id counts and
// lives for one entry only.
struct Ctx {
    const Rewrite& r;
    QString name;
    // Null when host references are rewritten. Only rebasedHtmlId reads it, so that function must
    // not appear in the host table.
    QHash<QString, int>* htmlIds;
};

using Form = bool (*)(const QString& text, const Ctx& c);
using Apply = QString (*)(const QString& text, const Ctx& c);

// Where a row's texts are: the element itself, each child of it, each child of its
// sub-element (only when the element has one), or the sub-element of each child.
enum class At { Text, EachChild, EachChildOfSub, SubOfEachChild };

// A row is applied when its options and kind match, and then text by text where form accepts it.
// sub is needed for the two positions that name a sub-element and is null otherwise. Adding a kind
// of reference normally means adding a row, not code.
struct Row {
    const char* element;
    const char* sub;
    At at;
    const Kinds* kinds; // null: every kind
    unsigned when;      // Rows bits that must all be on
    Form form;
    Apply rewrite;
};

bool any(const QString&, const Ctx&) { return true; }
bool oneField(const QString& t, const Ctx&) { return count(t, kBar) == 1; }
bool severalFields(const QString& t, const Ctx&) { return count(t, kBar) >= 2; }
bool twoFields(const QString& t, const Ctx&) { return count(t, kBar) == 2; }
bool threeFields(const QString& t, const Ctx&) { return count(t, kBar) == 3; }
// Field 9 of a tab item can name a target. Without a dash it is a component name, as "Panel_2";
// with one, as "5-Panel_2", it starts with a page and pageItem9 takes it.
bool plainItem9(const QString& t, const Ctx&)
{
    const QString f9 = nth(t, kBar, 9);
    return !f9.isEmpty() && count(f9, kDash) == 1;
}
bool pageItem9(const QString& t, const Ctx&)
{
    const QString f9 = nth(t, kBar, 9);
    return !f9.isEmpty() && count(f9, kDash) >= 2;
}
// Field 16 separates its own parts with "!" because "|" already separates the item's fields. Two
// parts refer to a component of the same page, three to one on another page.
bool item16With(const QString& t, int fields)
{
    const QString f16 = nth(t, kBar, 16);
    return !f16.isEmpty() && count(f16, kBang) == fields;
}
bool localItem16(const QString& t, const Ctx&) { return item16With(t, 2); }
bool pageItem16(const QString& t, const Ctx&) { return item16With(t, 3); }
// Integers and "goback" are not component names and must pass through unmapped; mapping them would
// empty the link.
bool namedLink(const QString& t, const Ctx&)
{
    return count(t, kBar) == 1 && !TFormFunction::isInteger(t) && t != QLatin1String("goback");
}
bool pageAnchorLink(const QString& t, const Ctx&)
{
    return count(t, kBar) == 2 && TFormFunction::isInteger(nth(t, kBar, 1));
}
// The four standard frame names are kept, everything else in a single field is taken for a
// component name.
bool namedTarget(const QString& t, const Ctx&)
{
    static const QStringList frames{QStringLiteral("_self"), QStringLiteral("_blank"), QStringLiteral("_parent"),
                                    QStringLiteral("_top")};
    return count(t, kBar) == 1 && !frames.contains(t);
}

// Where the map has no new name the text becomes empty, so a reference to a component that was not
// copied is dropped instead of pointing at the old one.
QString mapped(const QString& t, const Ctx& c) { return c.r.names(t); }
QString emptied(const QString&, const Ctx&) { return QString(); }
QString mappedReference(const QString& t, const Ctx& c) { return mapReference(t, kBar, c.r.names); }
QString item9Mapped(const QString& t, const Ctx& c) { return withField(t, kBar, 9, c.r.names(nth(t, kBar, 9))); }
QString item9Removed(const QString& t, const Ctx&) { return withField(t, kBar, 9, QString()); }
QString item16Mapped(const QString& t, const Ctx& c)
{
    return withField(t, kBar, 16, mapReference(nth(t, kBar, 16), kBang, c.r.names));
}
QString item16Removed(const QString& t, const Ctx&) { return withField(t, kBar, 16, QString()); }

// An id that follows the component's name is rebuilt for the target page; one the user
// chose keeps its own part when that stays unique, the component itself still
// carrying its old id while the candidate is tested.
QString rebasedHtmlId(const QString& id, const Ctx& c)
{
    // With base "pageB" replacing "pageA", and "Button_3" renamed to "Button_7": id "pageA_3"
    // follows the name and becomes "pageB_7". Id "pageA_login" was chosen by the user and becomes
    // "pageB_login" if that is free, otherwise "pageB_7".
    const QString rebased = c.r.newBase + fromFirstUnderscore(c.name);
    QString result = rebased;
    if (TFormMain::nameSuffixDiffers(id, c.r.names.oldOf(c.name))) {
        QString candidate = id;
        // With an empty prefix the search text would be a bare underscore and hit the user's own
        // part of the id.
        if (!c.r.oldPrefix.isEmpty())
            docread::replaceFirst(candidate, c.r.oldPrefix + QLatin1Char('_'), c.r.newBase + QLatin1Char('_'));
        if (c.htmlIds->value(candidate) == 0)
            result = candidate;
    }
    if (result != id) {
        // Keeps the counts in step with the document, so that the next entry sees the id just
        // assigned as taken and the old one as released.
        --(*c.htmlIds)[id];
        ++(*c.htmlIds)[result];
    }
    return result;
}

QString rebasedEvent(const QString& t, const Ctx& c) { return rebasedScript(t, c.r.oldPrefix, c.r.newBase); }

// Applied in order to every copied entry; a row's rewrite sees what the rows before
// it left, and empty texts are never rewritten.
const Row kCopiedRows[] = {
    {"resultShow", nullptr, At::Text, &kResultKinds, 0, oneField, mapped},
    {"resultShow", nullptr, At::Text, &kResultKinds, ClearResultShow, severalFields, emptied},
    {"list", nullptr, At::EachChild, &kTabKinds, 0, plainItem9, item9Mapped},
    {"list", nullptr, At::EachChild, &kTabKinds, ClearPageItems, pageItem9, item9Removed},
    {"ParentImageName", nullptr, At::Text, &kHotKinds, 0, any, mapped},
    {"hots", nullptr, At::EachChild, &kImageKinds, 0, any, mapped},
    {"action", nullptr, At::Text, nullptr, ClearActions, threeFields, emptied},
    {"action", nullptr, At::Text, nullptr, MapActions, twoFields, mappedReference},
    {"list", nullptr, At::EachChild, &kTabKinds, MapActions, localItem16, item16Mapped},
    {"list", nullptr, At::EachChild, &kTabKinds, ClearActions, pageItem16, item16Removed},
    {"list", "actionId", At::EachChildOfSub, &kListKinds, ClearActions, threeFields, emptied},
    {"list", "actionId", At::EachChildOfSub, &kListKinds, MapActions, twoFields, mappedReference},
    {"tree", "treeActionId", At::EachChildOfSub, &kTreeKinds, ClearActions, threeFields, emptied},
    {"tree", "treeActionId", At::EachChildOfSub, &kTreeKinds, MapActions, twoFields, mappedReference},
    {"link", nullptr, At::Text, nullptr, 0, namedLink, mapped},
    {"link", nullptr, At::Text, nullptr, DropPageAnchors, pageAnchorLink, emptied},
    {"target", nullptr, At::Text, nullptr, 0, namedTarget, mapped},
    {"htmlId", nullptr, At::Text, nullptr, Rebase, any, rebasedHtmlId},
    {"events", "eventText", At::SubOfEachChild, nullptr, Rebase, any, rebasedEvent},
};

// The host's own references into the shown page (c.r.pageId): "page id" + its name.
bool hostResult(const QString& t, const Ctx& c) { return count(t, kBar) >= 2 && nth(t, kBar, 1) == c.r.pageId; }
// Field 1 was the page and field 2 the component. Once the component is part of the host page, the
// new name alone is enough.
QString hostResultMapped(const QString& t, const Ctx& c) { return c.r.names(nth(t, kBar, 2)); }
bool hostItem9(const QString& t, const Ctx& c)
{
    const QString f9 = nth(t, kBar, 9);
    return !f9.isEmpty() && count(f9, kDash) >= 2 && nth(f9, kDash, 1) == c.r.pageId;
}
// With page id 5 and "Panel_2" renamed to "Panel_9", field 9 changes from "5-Panel_2" to
// "Panel_9"; the item's other fields stay as they are.
QString hostItem9Mapped(const QString& t, const Ctx& c)
{
    return withField(t, kBar, 9, c.r.names(nth(nth(t, kBar, 9), kDash, 2)));
}
bool hostAction(const QString& t, const Ctx& c) { return count(t, kBar) == 3 && nth(t, kBar, 2) == c.r.pageId; }
// Drops the page from the middle: "show|5|Panel_2" becomes "show|Panel_9", the two-field form used
// for references within a page.
QString hostActionMapped(const QString& t, const Ctx& c) { return nth(t, kBar, 1) + kBar + c.r.names(nth(t, kBar, 3)); }
bool hostItem16(const QString& t, const Ctx& c)
{
    const QString f16 = nth(t, kBar, 16);
    return !f16.isEmpty() && count(f16, kBang) == 3 && nth(f16, kBang, 2) == c.r.pageId;
}
QString hostItem16Mapped(const QString& t, const Ctx& c)
{
    const QString f16 = nth(t, kBar, 16);
    // Same step as for actions, but inside field 16 and with "!": "show!5!Panel_2" becomes
    // "show!Panel_9".
    return withField(t, kBar, 16, nth(f16, kBang, 1) + kBang + c.r.names(nth(f16, kBang, 3)));
}

// Each form compares the page id, so references to pages other than the one shown are left
// untouched. No row asks for an option bit, so these apply whatever the options are.
const Row kHostRows[] = {
    {"resultShow", nullptr, At::Text, &kResultKinds, 0, hostResult, hostResultMapped},
    {"list", nullptr, At::EachChild, &kTabKinds, 0, hostItem9, hostItem9Mapped},
    {"action", nullptr, At::Text, nullptr, 0, hostAction, hostActionMapped},
    {"list", nullptr, At::EachChild, &kTabKinds, 0, hostItem16, hostItem16Mapped},
    {"list", "actionId", At::EachChildOfSub, &kListKinds, 0, hostAction, hostActionMapped},
    {"tree", "treeActionId", At::EachChildOfSub, &kTreeKinds, 0, hostAction, hostActionMapped},
};

// Empty texts are skipped before form is asked, so forms and rewrites may count on some text. The
// node is written only when the result differs.
void applyTo(XmlNode node, const Row& row, const Ctx& c)
{
    if (node.isNull())
        return;
    const QString text = node.text();
    if (text.isEmpty() || !row.form(text, c))
        return;
    const QString changed = row.rewrite(text, c);
    if (changed != text)
        node.setText(changed);
}

template <size_t N>
void applyRows(XmlNode entry, const Row (&rows)[N], const Ctx& c)
{
    // Read once, as no row changes the type.
    const QString kind = docread::subText(entry, "type");
    const bool create = c.r.rows & CreateMissing;
    for (const Row& row : rows) {
        // All bits in when must be set, not just one of them; a row with 0 always passes. The kind
        // is tested before the element is looked up, so CreateMissing adds elements only for kinds
        // the row covers.
        if ((c.r.rows & row.when) != row.when || (row.kinds && !row.kinds->contains(kind)))
            continue;
        XmlNode element = docread::sub(entry, row.element);
        if (element.isNull() && create)
            element = entry.child(QLatin1String(row.element));
        if (element.isNull())
            continue;
        switch (row.at) {
        case At::Text:
            applyTo(element, row, c);
            break;
        case At::EachChild:
            for (const XmlNode& child : element.children())
                applyTo(child, row, c);
            break;
        case At::EachChildOfSub:
            for (const XmlNode& child : docread::sub(element, row.sub).children())
                applyTo(child, row, c);
            break;
        case At::SubOfEachChild:
            for (const XmlNode& child : element.children())
                applyTo(docread::sub(child, row.sub), row, c);
            break;
        }
    }
}

} // namespace

// Gives the starting counts for rewriteCopied. Ids are counted, not just collected, because two
// entries may share one and changing the first must not free it.
QHash<QString, int> htmlIdCounts(const XmlNode& componet)
{
    QHash<QString, int> counts;
    for (const XmlNode& e : componet.children())
        ++counts[docread::subText(e, "htmlId")];
    return counts;
}

// Expects the entry to carry its new name already, since the old one is looked up from it. Pass
// the same htmlIds for all entries of one copy, or two of them could receive the same id.
void rewriteCopied(XmlNode entry, const Rewrite& r, QHash<QString, int>& htmlIds)
{
    const Ctx c{r, docread::subText(entry, "name"), &htmlIds};
    applyRows(entry, kCopiedRows, c);
}

void rewriteHost(XmlNode entry, const Rewrite& r)
{
    const Ctx c{r, docread::subText(entry, "name"), nullptr};
    applyRows(entry, kHostRows, c);
}

// "show|Panel_2" becomes "show|Panel_9" if the map says so. Without a new name the whole reference
// becomes empty, as an action without its target is of no use.
QString mapReference(const QString& text, QChar separator, const NameMap& names)
{
    const QString fresh = names(nth(text, separator, 2));
    return fresh.isEmpty() ? QString() : nth(text, separator, 1) + separator + fresh;
}

QString mapParentName(const QString& text, const NameMap& names)
{
    QString result = names(text);
    // The page root has the same name in every page, so it stays whatever the map holds.
    if (text == QLatin1String("jFormRoot"))
        return text;
    if (!result.isEmpty())
        return result;
    // A part is named after its owner up to the second underscore. With "Table_1" renamed to
    // "Table_5", "Table_1_2" splits into "Table_1" and "_2" and gives "Table_5_2". Fewer than two
    // underscores, or an unmapped owner, give an empty result.
    const qsizetype first = text.indexOf(QLatin1Char('_'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('_'), first + 1);
    if (second < 0)
        return QString();
    const QString owner = names(text.left(second));
    return owner.isEmpty() ? QString() : owner + text.mid(second);
}

QString rebasedScript(QString text, const QString& oldPrefix, const QString& newBase)
{
    // An empty prefix would leave a bare underscore as the search text and put the new base before
    // every underscore in the script.
    if (oldPrefix.isEmpty())
        return text;
    return text.replace(oldPrefix + QLatin1Char('_'), newBase + QLatin1Char('_'), Qt::CaseInsensitive);
}

} // namespace copyrefs

// Builds a NameMap on each call. Code that maps many names should build one and call
// copyrefs::mapParentName directly, as copyRenamedComponents does.
QString TFormMain::mapParentName(const QString& text, const QStringList& oldNames, const QStringList& newNames)
{
    return guarded(125, QString(), [&] { return copyrefs::mapParentName(text, copyrefs::NameMap(oldNames, newNames)); });
}

QString TFormMain::mapReference(const QString& text, QChar separator, const QStringList& oldNames,
                                const QStringList& newNames)
{
    return copyrefs::mapReference(text, separator, copyrefs::NameMap(oldNames, newNames));
}
