/*
 * Renumbers the pages of a project to 1, 2, 3 and so on in tree order once an id has grown too
 * large, and lets the references inside the pages follow. compactPageIds builds the map from old
 * to new ids, rewrites the page documents, then the tree entries, and renames the files last. A
 * table of reference places drives the rewriting: each row says which component kinds carry a
 * reference, where it sits and which rule turns the old text into the new one. The rules only
 * compute text; applyRule and rewriteRowField write it back.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/page_references.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QFile>
#include <QSet>

using platform::XmlNode;

namespace {

using Mapping = pagerefs::Mapping;
// The answer of a rule that leaves the text alone. It is compared as plain text, so a rule must
// not return "-1" as a real result.
const QString kUnchanged = QStringLiteral("-1");

// Fields are counted from 1, as in the calls below: field 1 of "5|page5_tab_1" is "5".
QString field(const QString& text, char separator, int n)
{
    return TFormFunction::nthField(text, QLatin1Char(separator), n);
}

// The name the page copy gives a component of a renumbered page: "page" + new id and the
// old name from its first "_" on, so page5_tab_1 becomes page13_tab_1.
QString movedComponent(const QString& newId, const QString& component)
{
    // A component name without "_" has no part to carry over and becomes just the prefix, for
    // example "page13_".
    const qsizetype cut = component.indexOf(QLatin1Char('_'));
    return QStringLiteral("page") + newId + (cut < 0 ? QStringLiteral("_") : component.mid(cut));
}

// With 5 mapped to 13, "5|page5_tab_1" becomes "13|page13_tab_1". Id and component name change
// together, because the name contains the page id.
QString rewritePageRef(const QString& text, const Mapping& map, char separator)
{
    const QString id = field(text, separator, 1);
    if (!map.contains(id))
        return kUnchanged;
    const QString newId = map.value(id);
    return newId + QLatin1Char(separator) + movedComponent(newId, field(text, separator, 2));
}

bool isBlank(const QString& text) { return TFormFunction::stripSpaces(text).isEmpty(); }

// A link is either a bare page id or a pair of id and component. Web addresses marked "url|",
// "goback" and blank text name no page and stay.
QString rewriteLinkRef(const QString& text, const Mapping& map)
{
    if (isBlank(text) || text.left(4) == QLatin1String("url|") || text == QLatin1String("goback"))
        return kUnchanged;
    if (!text.contains(QLatin1Char('|'))) {
        const QString id = text.trimmed();
        // The id is trimmed for the lookup, so " 5 " is found as 5 and replaced without its
        // spaces.
        return TFormFunction::isInteger(id) && map.contains(id) ? map.value(id) : kUnchanged;
    }
    if (TFormFunction::fieldCount(text, QLatin1Char('|')) == 2)
        return rewritePageRef(text, map, '|');
    return kUnchanged;
}

QString rewriteTargetRef(const QString& text, const Mapping& map)
{
    // These are the standard HTML frame targets, which name no page.
    static const QStringList fixed{QStringLiteral("_self"), QStringLiteral("_blank"), QStringLiteral("_parent"),
                                   QStringLiteral("_top")};
    if (isBlank(text) || fixed.contains(text) || !text.contains(QLatin1Char('|')))
        return kUnchanged;
    const int fields = TFormFunction::fieldCount(text, QLatin1Char('|'));
    if (fields == 2)
        return rewritePageRef(text, map, '|');
    if (fields == 3) {
        const QString pair = rewritePageRef(text, map, '|');
        // The third field is not tied to a page id and is carried over as it stands: "5|page5_a|x"
        // becomes "13|page13_a|x".
        return pair == kUnchanged ? kUnchanged : pair + QLatin1Char('|') + field(text, '|', 3);
    }
    return kUnchanged;
}

// kind + separator + the rewritten id and component pair.
QString rewriteTriple(const QString& text, const Mapping& map, char separator)
{
    // The id is the second of exactly three fields here, so "show|5|page5_a" becomes
    // "show|13|page13_a". Any other number of fields is left alone.
    if (TFormFunction::fieldCount(text, QLatin1Char(separator)) != 3)
        return kUnchanged;
    const QString id = field(text, separator, 2);
    if (!map.contains(id))
        return kUnchanged;
    const QString newId = map.value(id);
    return field(text, separator, 1) + QLatin1Char(separator) + newId + QLatin1Char(separator)
           + movedComponent(newId, field(text, separator, 3));
}

QString rewriteDashPair(const QString& text, const Mapping& map)
{
    // Without a second field there is no component name to rewrite.
    if (TFormFunction::fieldCount(text, QLatin1Char('-')) < 2)
        return kUnchanged;
    return rewritePageRef(text, map, '-');
}

using Rule = QString (*)(const QString&, const Mapping&);

// The small wrappers give the rules one common signature, so that the table below can hold them as
// plain function pointers.
QString linkRule(const QString& t, const Mapping& map) { return rewriteLinkRef(t, map); }
QString targetRule(const QString& t, const Mapping& map) { return rewriteTargetRef(t, map); }
QString actionRule(const QString& t, const Mapping& map) { return rewriteTriple(t, map, '|'); }
QString bangRule(const QString& t, const Mapping& map) { return rewriteTriple(t, map, '!'); }
QString panelRule(const QString& t, const Mapping& map)
{
    // The whole text must be the id. It is looked up untrimmed, unlike in the link rule.
    return !t.isEmpty() && map.contains(t) ? map.value(t) : kUnchanged;
}
QString resultShowRule(const QString& t, const Mapping& map)
{
    return TFormFunction::fieldCount(t, QLatin1Char('|')) >= 2 ? rewritePageRef(t, map, '|') : kUnchanged;
}

// Where a reference sits in a component: an element, every child of group/list, or
// one "|"-field of every row of `list`.
enum class Place { Element, Children, RowField };

// One row of the rewrite table: for these kinds, look at this place and apply this rule. The
// fields second and field matter only for the places that use them.
struct Reference {
    const char* kinds; // comma-separated; nullptr: every kind
    Place place;
    const char* first;
    const char* second; // the list under `first` for Children
    // Counted from 1, as rewriteRowField subtracts one before it indexes.
    int field;          // RowField only
    Rule rule;
};

// The kind lists are split at the commas without trimming, so a space after a comma would make a
// kind unmatchable.
constexpr const char* kListKinds = "TJTextLi,TJComboBox,TJListBox,TJPathNavigation,TJPaging";
constexpr const char* kTreeKinds = "TJTreeView,TJMenuH,TJMenuV,TJExtMenuH,TJMenuPop";
constexpr const char* kRowKinds = "TJTabControl,TJNavigation";
constexpr const char* kTitleKinds = "TJWebview,TJExtPanel";
// The frameset lists are nested: a kind in a list of a higher number also stands in the lower
// ones. TJFramesetOther9 is in all five and so has PanelLink1 to PanelLink6 rewritten, while
// TJFramesetLeftRight has only the first two. A new frameset kind must be entered in each list up
// to its panel count.
constexpr const char* kFrames2 = "TJFramesetLeftRight,TJFramesetTopBottom,TJFramesetLeftCenterRight,"
                                 "TJFramesetTopCenterBottom,TJFramesetOther7,TJFramesetOther1,TJFramesetOther3,"
                                 "TJFramesetOther5,TJFramesetOther6,TJFramesetOther2,TJFramesetOther4,"
                                 "TJFramesetOther8,TJFramesetOther9";
constexpr const char* kFrames3 = "TJFramesetLeftCenterRight,TJFramesetTopCenterBottom,TJFramesetOther7,"
                                 "TJFramesetOther1,TJFramesetOther3,TJFramesetOther5,TJFramesetOther6,"
                                 "TJFramesetOther2,TJFramesetOther4,TJFramesetOther8,TJFramesetOther9";
constexpr const char* kFrames4 = "TJFramesetOther1,TJFramesetOther3,TJFramesetOther5,TJFramesetOther6,"
                                 "TJFramesetOther2,TJFramesetOther4,TJFramesetOther8,TJFramesetOther9";
constexpr const char* kFrames5 = "TJFramesetOther2,TJFramesetOther4,TJFramesetOther8,TJFramesetOther9";
constexpr const char* kFrames6 = "TJFramesetOther9";

// In the order the rewrite applies them.
const Reference kReferences[] = {
    {nullptr, Place::Element, "link", nullptr, 0, linkRule},
    {nullptr, Place::Element, "target", nullptr, 0, targetRule},
    {kListKinds, Place::Children, "list", "linkId", 0, linkRule},
    {kListKinds, Place::Children, "list", "targetId", 0, targetRule},
    {kRowKinds, Place::RowField, "list", nullptr, 12, linkRule},
    {kRowKinds, Place::RowField, "list", nullptr, 13, targetRule},
    {kTreeKinds, Place::Children, "tree", "treeLinkId", 0, linkRule},
    {kTreeKinds, Place::Children, "tree", "treeTargetId", 0, targetRule},
    {kTitleKinds, Place::Element, "titleRightLink", nullptr, 0, linkRule},
    {kTitleKinds, Place::Element, "titleRightTarget", nullptr, 0, targetRule},
    {"TJIframe,TJPageComponents", Place::Element, "PanelLink", nullptr, 0, panelRule},
    {kFrames2, Place::Element, "PanelLink1", nullptr, 0, panelRule},
    {kFrames2, Place::Element, "PanelLink2", nullptr, 0, panelRule},
    {kFrames3, Place::Element, "PanelLink3", nullptr, 0, panelRule},
    {kFrames4, Place::Element, "PanelLink4", nullptr, 0, panelRule},
    {kFrames5, Place::Element, "PanelLink5", nullptr, 0, panelRule},
    {kFrames6, Place::Element, "PanelLink6", nullptr, 0, panelRule},
    {"TJListSelect,TJTimeSelect", Place::Element, "resultShow", nullptr, 0, resultShowRule},
    {kRowKinds, Place::RowField, "list", nullptr, 9, rewriteDashPair},
    {nullptr, Place::Element, "action", nullptr, 0, actionRule},
    {kRowKinds, Place::RowField, "list", nullptr, 16, bangRule},
    {kListKinds, Place::Children, "list", "actionId", 0, actionRule},
    {kTreeKinds, Place::Children, "tree", "treeActionId", 0, actionRule},
};

// Kind -> the table rows that apply to it, built once.
const QHash<QString, QList<const Reference*>>& referencesByKind()
{
    // A function-local static is filled on the first call. The stored pointers stay valid because
    // kReferences is a static array, and each kind's list keeps the table order, which
    // rewriteComponents depends on. Rows without kinds are left out here and handled by the
    // caller.
    static const QHash<QString, QList<const Reference*>> byKind = [] {
        QHash<QString, QList<const Reference*>> out;
        for (const Reference& r : kReferences)
            if (r.kinds)
                for (const QString& k : QString::fromLatin1(r.kinds).split(QLatin1Char(',')))
                    out[k].append(&r);
        return out;
    }();
    return byKind;
}

// Writes only when the rule produced something new, so untouched nodes keep their exact text.
void applyRule(XmlNode node, Rule rule, const Mapping& map)
{
    const QString next = rule(node.text(), map);
    if (next != kUnchanged)
        node.setText(next);
}

// A changed field goes back at its own place; the other fields stay as written.
void rewriteRowField(XmlNode row, int n, Rule rule, const Mapping& map)
{
    const QString text = row.text();
    if (text.isEmpty())
        return;
    QStringList fields = text.split(QLatin1Char('|'));
    // A row with fewer fields than the rule expects does not carry this reference and is not
    // extended.
    if (n > fields.size())
        return;
    // Only the text given to the rule is trimmed. If the rule leaves it alone, the row keeps its
    // original spacing.
    const QString old = fields[n - 1].trimmed();
    if (old.isEmpty())
        return;
    const QString next = rule(old, map);
    if (next == kUnchanged)
        return;
    fields[n - 1] = next;
    row.setText(fields.join(QLatin1Char('|')));
}

// A missing element stays missing: the rewrite adds nothing to a component.
void applyReference(const XmlNode& entry, const Reference& r, const Mapping& map)
{
    // The lookup goes through pugixml directly, which answers with a null node when the element is
    // missing and does not create one.
    const pugi::xml_node at = entry.raw().child(r.first);
    if (!at)
        return;
    switch (r.place) {
    case Place::Element:
        applyRule(XmlNode(at), r.rule, map);
        break;
    case Place::Children:
        if (const pugi::xml_node holder = at.child(r.second))
            for (XmlNode item : XmlNode(holder).children())
                applyRule(item, r.rule, map);
        break;
    case Place::RowField:
        for (XmlNode row : XmlNode(at).children())
            rewriteRowField(row, r.field, r.rule, map);
        break;
    }
}

// Old ids may repeat in a hostile project; references then name the first of them.
struct Renumbered {
    // Ids are kept as text, since they are compared with references in page documents and become
    // parts of file names.
    QString oldId;
    QString newId;
    QString source; // the entry's own page document inside "pages"
};

} // namespace

// Walks over the components of one page and applies the table to each. An empty mapping or a
// missing component list means there is nothing to do.
void pagerefs::rewriteComponents(const XmlNode& components, const Mapping& map)
{
    if (map.isEmpty() || components.isNull())
        return;
    const auto& byKind = referencesByKind();
    for (const XmlNode& entry : components.children()) {
        const QString kind = XmlNode(entry.raw().child("type")).text();
        // A kind the table does not name gets an empty list here, and then only the rows meant for
        // every kind apply.
        const QList<const Reference*> own = byKind.value(kind);
        // Table order holds across the rows for every kind and the kind's own rows.
        qsizetype next = 0;
        for (const Reference& r : kReferences) {
            if (r.kinds) {
                // own is an ordered part of the table, so comparing with its next element is
                // enough to tell whether this row applies. For a TJIframe the order is link,
                // target, PanelLink, action: its own row falls between the common ones.
                if (next >= own.size() || own[next] != &r)
                    continue;
                ++next;
            }
            applyReference(entry, r, map);
        }
    }
}

// Only a name in the default form follows the new id: with 5 becoming 13, "page5.html" becomes
// "page13.html". A name chosen by the user, such as "index.htm", is returned unchanged.
QString pagerefs::followedHtmlName(const QString& html, const QString& oldId, const QString& newId)
{
    for (const char* ext : {".htm", ".html"})
        if (html == QStringLiteral("page") + oldId + QLatin1String(ext))
            return QStringLiteral("page") + newId + QLatin1String(ext);
    return html;
}

// Loads, rewrites and saves one page document in place, still under its old file name.
// compactPageIds calls it once for each file, before the files move.
void TFormCloudSync::rewritePageLinks(const QString& pageFile, const QHash<QString, QString>& mapping)
{
    const QString path = OpenProject->projectDir + QStringLiteral("pages\\") + pageFile;
    platform::XmlDocument page;
    page.loadFromFile(path);
    pagerefs::rewriteComponents(page.documentElement().findChild(QStringLiteral("componet")), mapping);
    page.saveToFile(path);
}

void TFormCloudSync::compactPageIds()
{
    XmlNode tree = OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView"));
    const QString pages = OpenProject->projectDir + QStringLiteral("pages\\");
    QList<Renumbered> renumbered;
    bool over = false;
    for (const XmlNode& entry : tree.children()) {
        const QString id = XmlNode(entry.raw().child("id")).text().trimmed();
        // Ids come from outside: only plain numbers may name files.
        if (!TFormFunction::isInteger(id) || id.startsWith(QLatin1Char('-')))
            throw platform::EConvertError(QStringLiteral("page id '%1' is not a number").arg(id));
        bool ok = false;
        const qlonglong value = id.toLongLong(&ok);
        // One id above 10000 is enough to renumber the whole tree; otherwise the method returns
        // below without a change.
        over = over || !ok || value > 10000; // too long for a number is above it too
        // The entry's own document, so that entries sharing an id keep their own pages.
        QString source = XmlNode(entry.raw().child("fliename")).text().trimmed();
        // The listed file name is used only when it is a bare name and the file exists. Otherwise
        // the default name for the id is taken, so id 5 gives "page5.xml".
        if (!platform::fs::isBareName(source) || !platform::fs::fileExists(pages + source))
            source = QStringLiteral("page") + id + QStringLiteral(".xml");
        // The new id is the position in the tree, starting at 1: the list holds two items when the
        // third entry comes, which therefore gets 3.
        renumbered.append({id, QString::number(renumbered.size() + 1), source});
    }
    if (!over)
        return;
    Mapping mapping;
    for (const Renumbered& r : renumbered)
        if (!mapping.contains(r.oldId))
            mapping.insert(r.oldId, r.newId);

    // A document shared by two entries may be rewritten only once. With 2 mapped to 1 and 5 mapped
    // to 2, a link to 5 becomes 2; a second pass would take that 2 for an old id and turn it into
    // 1.
    QSet<QString> rewritten;
    for (const Renumbered& r : renumbered)
        if (!rewritten.contains(r.source) && platform::fs::fileExists(pages + r.source)) {
            rewritten.insert(r.source);
            rewritePageLinks(r.source, mapping);
        }

    int n = 0;
    // Runs in step with the list collected above, so no entry may be added or removed in between.
    for (XmlNode entry : tree.children()) {
        const Renumbered& r = renumbered[n++];
        entry.child(QStringLiteral("id")).setText(r.newId);
        XmlNode parent = entry.child(QStringLiteral("pareantId"));
        const QString parentId = parent.text().trimmed();
        // The parent "0" is the top level and no page id, so it is not looked up.
        parent.setText(parentId == QLatin1String("0") ? parentId : mapping.value(parentId));
        entry.child(QStringLiteral("fliename")).setText(QStringLiteral("page") + r.newId + QStringLiteral(".xml"));
        XmlNode html = entry.child(QStringLiteral("htmlfile"));
        html.setText(pagerefs::followedHtmlName(html.text(), r.oldId, r.newId));
        entry.child(QStringLiteral("user")).setText(Program->loginUser);
        entry.child(QStringLiteral("object")).setText(QStringLiteral("no"));
        entry.child(QStringLiteral("objectNote")).setText(QStringLiteral("no"));
    }
    // With ids running from 1 to the number of entries, that number is also the highest id in use.
    tree.setAttribute(QStringLiteral("maxid"), QString::number(renumbered.size()));
    OpenProject->saveProjectFile();

    // Two phases through "jpage" names, so that no move overwrites a page not yet moved.
    // A file that a later entry still needs is copied, the last user moves it.
    const auto native = [&](const QString& name) { return platform::fs::native(pages + name); };
    // Maps a file name to the index of the last entry that needs it. insert overwrites an earlier
    // value, so the highest index remains.
    QHash<QString, int> lastUse;
    for (int i = 0; i < renumbered.size(); ++i) {
        lastUse.insert(renumbered[i].source, i);
        lastUse.insert(QStringLiteral("page") + renumbered[i].oldId + QStringLiteral(".htm"), i);
    }
    const auto carry = [&](const QString& from, const QString& to, int i) {
        if (!QFile::exists(native(from)))
            return;
        // QFile::copy and QFile::rename do not overwrite an existing target, so a leftover must go
        // first. A target that is itself the source of some entry is left alone.
        if (!lastUse.contains(to))
            QFile::remove(native(to)); // a stray file of the package in the way
        // If entries 0 and 2 both use "page5.xml", entry 0 gets a copy and entry 2 takes the file
        // itself.
        if (lastUse.value(from) > i)
            QFile::copy(native(from), native(to));
        else
            QFile::rename(native(from), native(to));
    };
    for (int i = 0; i < renumbered.size(); ++i) {
        const Renumbered& r = renumbered[i];
        carry(r.source, QStringLiteral("jpage") + r.newId + QStringLiteral(".xml"), i);
        carry(QStringLiteral("page") + r.oldId + QStringLiteral(".htm"), QStringLiteral("jpage") + r.newId + QStringLiteral(".htm"), i);
    }
    // Second phase: the sources carried above have left their old names, and the html files move
    // from the interim name to the final one.
    for (int i = 1; i <= renumbered.size(); ++i) {
        const QString id = QString::number(i);
        if (QFile::exists(native(QStringLiteral("jpage") + id + QStringLiteral(".htm"))))
            QFile::rename(native(QStringLiteral("jpage") + id + QStringLiteral(".htm")),
                          native(QStringLiteral("page") + id + QStringLiteral(".htm")));
    }
    for (int i = 1; i <= renumbered.size(); ++i) {
        const QString id = QString::number(i);
        const QString moved = pages + QStringLiteral("jpage") + id + QStringLiteral(".xml");
        if (!platform::fs::fileExists(moved))
            continue;
        // Asked for by the new id, which works because the tree entries were already renumbered
        // above.
        const QString html = OpenProject->getPageHtmlName(id);
        // The page document is copied through the project instead of renamed, so that the
        // component names inside it follow the new id. The last argument is the html name up to
        // its first dot, for example "page13" of "page13.htm".
        OpenProject->copyPageXml(moved, pages + QStringLiteral("page") + id + QStringLiteral(".xml"), QString(),
                                 QString(), QString(), TFormFunction::nthField(html, QLatin1Char('.'), 1));
        platform::fs::removeFile(moved);
    }
    OpenProject->initTree();
}
