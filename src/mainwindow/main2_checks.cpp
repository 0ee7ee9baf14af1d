/*
 * Reports faults of the current page and repairs stored page files. The report reads the document
 * FormMain holds and gathers text lines, which are then shown in one message if there are any. The
 * repair works on a file through a document of its own: it first makes nameList and componet
 * agree, then drops incomplete entries, then fills in per-item lists, and this order matters
 * because the later steps pair the two lists by position. A record of the last file that needed no
 * change lets a repeated call return before parsing.
 */
#include "mainwindow/main2.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "components/partcap.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>

using platform::XmlNode;
using docread::childText;

namespace {

// The last page file the repair read and left as it was: the same bytes again need
// nothing, so opening or rebuilding an unchanged page parses it once, not twice.
struct UntouchedPageFile {
    QString path;
    // No byte count is negative, so a fresh or cleared record matches no file.
    qsizetype size = -1;
    QByteArray digest; // of its bytes: a copy of a large page would stay in memory for good
};

QByteArray pageDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// One record for the whole process, handed out by reference so that the repair can clear and
// refill it in place.
UntouchedPageFile& untouchedPageFile()
{
    static UntouchedPageFile file;
    return file;
}

// Every value that occurs more than once, once per occurrence, grouped in the order
// of the first occurrences (the order in which a pairwise comparison meets them).
QStringList duplicateValues(const QList<XmlNode>& entries, const QString& element)
{
    QStringList values;
    // Counting comes first, so the second loop knows the full total when it meets a value: a, b,
    // a, b, a gives a, a, a, b, b.
    QHash<QString, int> counts;
    for (const XmlNode& e : entries) {
        const QString v = TFormFunction::trimmed(childText(e, element));
        // Blank values are skipped; otherwise all entries without an id or name would count as
        // duplicates of each other.
        if (v.isEmpty())
            continue;
        values << v;
        ++counts[v];
    }
    QStringList found;
    QSet<QString> listed;
    for (const QString& v : values) {
        const int count = counts.value(v);
        if (count < 2 || listed.contains(v))
            continue;
        listed.insert(v);
        for (int i = 0; i < count; ++i)
            found << v;
    }
    return found;
}

// The node is passed by value but refers to the same element, so the rows land in the caller's
// document. Zero or fewer rows adds nothing.
void appendIdRows(XmlNode list, int rows)
{
    for (int i = 0; i < rows; ++i)
        list.addChild(QStringLiteral("id"));
}

} // namespace

QStringList TFormMain2::pageFindings()
{
    const XmlNode root = FormMain->pageDocument().documentElement();
    const XmlNode componet = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("componet"));
    const QList<XmlNode> entries = componet.isNull() ? QList<XmlNode>() : componet.children();

    QStringList findings = duplicateValues(entries, QStringLiteral("htmlId"));
    // Heading and blank separator are added only around real duplicates, so an empty result means
    // nothing was found; checkPage relies on that to stay silent.
    if (!findings.isEmpty()) {
        findings.prepend(getLangText(QStringLiteral("页面Id有重复："), 10265));
        findings << QString();
    }
    const QStringList names = duplicateValues(entries, QStringLiteral("htmlName"));
    if (!names.isEmpty()) {
        findings << getLangText(QStringLiteral("页面name有重复："), 10882) << names << QString();
    }

    if (FormMain->isJsFrame(QStringLiteral("html5,Jquery"))) {
        // Collects the parents of all center regions first, so a region may stand before or after
        // its container in componet. With one center region whose pareant is A, a border container
        // A passes and a border container B is reported.
        QSet<QString> withCentre;
        for (const XmlNode& e : entries)
            if (childText(e, QStringLiteral("type")) == QLatin1String("TJRegion")
                && childText(e, QStringLiteral("region")) == QLatin1String("center"))
                withCentre.insert(childText(e, QStringLiteral("pareant")));
        for (const XmlNode& e : entries) {
            const QString type = childText(e, QStringLiteral("type"));
            if (type != QLatin1String("TJContainer") && type != QLatin1String("TJRegion"))
                continue;
            if (childText(e, QStringLiteral("layout")) != QLatin1String("border"))
                continue;
            const QString name = childText(e, QStringLiteral("name"));
            if (!withCentre.contains(name))
                findings << name + getLangText(QStringLiteral("是border布局，必须有一个center区域！"), 10541);
        }
    }
    return findings;
}

void TFormMain2::checkPage()
{
    const QStringList findings = pageFindings();
    if (!findings.isEmpty())
        platform::ui::message(findings.join(QStringLiteral("\r\n")));
}

void TFormMain2::repairPageFile(const QString& file)
{
    TFormMain& m = *FormMain;
    if (m.tabPageFiles.isEmpty())
        return;
    // The name comes from the project file: only a plain file of the pages folder.
    if (!platform::fs::isBareName(file))
        return;
    const QString path = m.projectDir + QStringLiteral("pages\\") + file;
    if (!platform::fs::fileExists(path))
        return;

    // Read once: the same bytes are compared with the untouched file's and parsed.
    QByteArray bytes;
    bool opened = false;
    {
        QFile f(platform::fs::native(path));
        opened = f.open(QIODevice::ReadOnly);
        if (opened)
            bytes = f.readAll();
    }
    UntouchedPageFile& untouched = untouchedPageFile();
    const QByteArray digest = opened ? pageDigest(bytes) : QByteArray();
    // Path, size and digest must all match. An empty file never takes this exit and goes on to the
    // parser.
    if (opened && !bytes.isEmpty() && untouched.path == path && untouched.size == bytes.size() && untouched.digest == digest)
        return;
    // Cleared before parsing: if loading raises, no old record survives, and only a run that
    // changes nothing sets it again.
    untouched = {};

    // A document of its own, gone with the repair: the page's document holds the page.
    platform::XmlDocument doc;
    // When the file could not be opened here, the document loads it by path; size then stays 0,
    // which keeps it from being recorded at the end.
    if (opened)
        doc.loadFromData(bytes, path);
    else
        doc.loadFromFile(path);
    // The size is kept for the record because the buffer is released before the tree is worked on.
    const qsizetype size = bytes.size();
    bytes = QByteArray();
    XmlNode root = doc.documentElement();
    XmlNode nameList = root.child(QStringLiteral("nameList"));
    XmlNode componet = root.child(QStringLiteral("componet"));

    const QList<XmlNode> listed = nameList.children();
    QList<XmlNode> entries = componet.children();
    // The lists agree only with equal counts, equal names at each index and no name twice. A, B
    // against A, C differs at index 1; A, A against A, A matches pairwise, and only the seen sets
    // catch it.
    bool disagree = listed.size() != entries.size();
    QSet<QString> seenListed, seenEntries;
    for (int i = 0; i < listed.size() || i < entries.size(); ++i) {
        if (i < listed.size()) {
            const QString a = listed[i].text();
            disagree = disagree || seenListed.contains(a);
            seenListed.insert(a);
            if (i < entries.size())
                disagree = disagree || a != entries[i].nodeName();
        }
        if (i < entries.size()) {
            const QString b = entries[i].nodeName();
            disagree = disagree || seenEntries.contains(b);
            seenEntries.insert(b);
        }
    }

    // componet decides: the first entry of each node name stays, later ones go, and nameList is
    // rewritten from the rest. Entries A, B, A leave A, B in both, so index n means the same item
    // in each list from here on.
    if (disagree) {
        QSet<QString> kept;
        QList<XmlNode> unique;
        for (const XmlNode& e : entries) {
            if (kept.contains(e.nodeName())) {
                componet.removeChild(e);
                continue;
            }
            kept.insert(e.nodeName());
            unique << e;
        }
        entries = unique;
        nameList.removeAllChildren();
        for (const XmlNode& e : entries)
            nameList.addChild(QStringLiteral("name")).setText(e.nodeName());
        // Saved at once, since changed below covers only the later steps and may remain false.
        doc.saveToFile(path);
    }

    bool changed = false;
    // Taken after the rebuild above, so these nodes line up with entries by index.
    const QList<XmlNode> names = nameList.children();
    // Runs backwards so that a removal shifts only indexes already visited: dropping index 2 of 4
    // moves index 3, while 0 and 1 still match names.
    for (qsizetype n = entries.size() - 1; n >= 0; --n) {
        const XmlNode& e = entries[n];
        if (!TFormFunction::trimmed(childText(e, QStringLiteral("name"))).isEmpty()
            && !TFormFunction::trimmed(childText(e, QStringLiteral("left"))).isEmpty())
            continue;
        componet.removeChild(e);
        if (n < names.size())
            nameList.removeChild(names[n]);
        // e refers into entries, so its element may be removed only after the last use of e.
        entries.removeAt(n);
        changed = true;
    }

    static const QString listKinds = QStringLiteral("TJTextLi,TJComboBox,TJListBox,TJPathNavigation,TJPaging");
    static const QString treeKinds = QStringLiteral("TJTreeView,TJExtMenuH,TJMenuH,TJMenuV,TJMenuPop");
    for (qsizetype n = entries.size() - 1; n >= 0; --n) {
        XmlNode e = entries[n];
        const QString type = childText(e, QStringLiteral("type"));
        if (TFormCreate2::nameInList(type, listKinds)) {
            XmlNode list = e.child(QStringLiteral("list"));
            if (!list.hasChild(QStringLiteral("actionId"))) {
                list.addChild(QStringLiteral("actionId"));
                changed = true;
            }
            const XmlNode rowsNode = list.findChild(QStringLiteral("name"));
            // Without a name list the row count is 0, and no padding follows.
            const int rows = rowsNode.isNull() ? 0 : rowsNode.childCount();
            XmlNode actions = list.findChild(QStringLiteral("actionId"));
            const int ids = actions.childCount();
            // Padding keeps every existing action on its row. A list past the part cap
            // is refused by the loader and stays as stored.
            if (ids < rows && partcap::fits(rows)) {
                // New ids go at the end: 5 names with 3 ids get 2 empty ones, for rows 4 and 5.
                appendIdRows(actions, rows - ids);
                changed = true;
            }
        } else if (TFormCreate2::nameInList(type, treeKinds)) {
            XmlNode tree = e.child(QStringLiteral("tree"));
            // The number of treeLinkId children sets the length of each list added below; trees
            // past the part cap are skipped whole.
            const int k = tree.child(QStringLiteral("treeLinkId")).childCount();
            if (!partcap::fits(k))
                continue;
            if (!tree.hasChild(QStringLiteral("treeActionId"))) {
                appendIdRows(tree.addChild(QStringLiteral("treeActionId")), k);
                changed = true;
            }
            // A missing icon list triggers the check of all four: a tree that has only badge gains
            // icon, buttonColor and isTitle, each with k empty ids.
            if (!tree.hasChild(QStringLiteral("icon"))) {
                for (const char* list : {"icon", "badge", "buttonColor", "isTitle"}) {
                    if (tree.hasChild(QLatin1String(list)))
                        continue; // never a second list of the same name
                    appendIdRows(tree.addChild(QLatin1String(list)), k);
                }
                changed = true;
            }
        }
    }

    // The record is set only when neither step wrote the file, because digest describes the bytes
    // as read and would not fit a saved result. A repaired page is therefore parsed once more on
    // the next call.
    if (changed)
        doc.saveToFile(path);
    else if (!disagree && size > 0)
        untouched = {path, size, digest};
}
