/*
 * Keeps page ids made on different machines of one user from colliding. The user's counter file is
 * fetched from the store and compared with two numbers in main.xml: maxid, the local counter, and
 * lastMaxid, the counter at the last sync. After a fresh download the fetched value is written to
 * both. During a sync, a store counter above lastMaxid moves the ids made here up by the
 * difference, in the tree, the page files, the links and the journal. The journal lists in memory
 * must be filled before that, since they decide which tree entries move.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/page_references.h"
#include "cloud/sync_files.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QFile>
#include <QSet>

// The user's page counter across machines: continued after a fresh download, and
// pages made here shifted above another machine's range during a sync.

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// Throws on text that is no number, because toLongLong alone would give 0, and a lastMaxid of 0
// would turn the whole store counter into a shift. " 120 " gives 120; an empty text and "12a"
// throw.
qlonglong counterNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'%1' is not a page counter").arg(text));
    return n;
}

// The user's counter file from the store: "0" with its maxid, "1" none, else failure.
QString fetchUserCounter(TFormCloudSync& s, QString& maxid)
{
    // The login name becomes part of a path and of an object key, so the composed name must be a
    // bare file name before either is built.
    const QString name = QStringLiteral("main") + Program->loginUser + QStringLiteral(".xml");
    if (!platform::fs::isBareName(name))
        return QStringLiteral("-1");
    const QString zip = s.scratchDir + name + QStringLiteral(".zip");
    ++s.objectRequests;
    // A member who never uploaded has no counter yet: that is no download error.
    const QString r =
        FormHttp->ossGetObject(OpenProject->cloudProjectId + QLatin1Char('\\') + name + QStringLiteral(".zip"), zip,
                               TFormHttp::Absence::Expected);
    // "1" goes through unchanged because the two callers treat a missing counter differently: one
    // falls back to newPageidBegin, the other has nothing to shift. Other failures become "-1".
    if (r != QLatin1String("0"))
        return r == QLatin1String("1") ? r : QStringLiteral("-1");
    if (!syncfiles::unpackOne(zip, name, s.scratchDir, s.scratchDir + QStringLiteral("land\\")))
        return QStringLiteral("-1");
    platform::fs::removeFile(zip);
    XmlDocument counter;
    counter.loadFromFile(s.scratchDir + name);
    // The text may be empty here. downloadUserMainFile then leaves main.xml alone, while
    // shiftUserPageIds throws in counterNumber.
    maxid = counter.documentElement().child(QStringLiteral("maxid")).text().trimmed();
    return QStringLiteral("0");
}

} // namespace

QString TFormCloudSync::downloadUserMainFile()
{
    XmlNode root = OpenProject->XMLDocument.documentElement();
    QString value;
    const QString r = fetchUserCounter(*this, value);
    if (r == QLatin1String("1"))
        value = root.child(QStringLiteral("newPageidBegin")).text().trimmed();
    else if (r != QLatin1String("0"))
        return QStringLiteral("-1");
    // With an empty value nothing is written and the result is still "0". Otherwise both numbers
    // start out equal, so a later sync measures only what the store gained since this point.
    if (!value.isEmpty()) {
        root.child(QStringLiteral("treeView")).setAttribute(QStringLiteral("maxid"), value);
        root.child(QStringLiteral("lastMaxid")).setText(value);
        OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
        OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    }
    return QStringLiteral("0");
}

// Example: lastMaxid 100, maxid 103, store counter 105. Another machine used 101 to 105, so the
// shift is 5, the local pages 101 to 103 become 106 to 108, and maxid becomes 108. A store counter
// of 100 or less changes nothing.
QString TFormCloudSync::shiftUserPageIds()
{
    XmlNode root = OpenProject->XMLDocument.documentElement();
    const qlonglong current = counterNumber(root.child(QStringLiteral("treeView")).attribute(QStringLiteral("maxid")));
    QString serverText;
    const QString r = fetchUserCounter(*this, serverText);
    if (r == QLatin1String("1"))
        return QStringLiteral("0");
    if (r != QLatin1String("0"))
        return QStringLiteral("-1");
    const qlonglong server = counterNumber(serverText);
    const qlonglong lastSynced = counterNumber(root.child(QStringLiteral("lastMaxid")).text());
    if (server <= lastSynced)
        return QStringLiteral("0");
    const qlonglong shift = server - lastSynced;
    shiftNewPages(int(shift), int(lastSynced), int(current));
    runMaxid = QString::number(current + shift);
    // shiftNewPages loads main.xml again, so the root has to be fetched anew before maxid is set
    // on it.
    root = OpenProject->XMLDocument.documentElement();
    root.child(QStringLiteral("treeView")).setAttribute(QStringLiteral("maxid"), runMaxid);
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    return QStringLiteral("0");
}

// The order matters: tree entries first, then files, then links inside the files, then the
// journal. Later steps use the new ids and names that earlier ones put in place.
void TFormCloudSync::shiftNewPages(int shift, int lastSynced, int current)
{
    // Runs from the last tab to the first, so that closing one does not move the indexes still to
    // be visited.
    for (int i = static_cast<int>(OpenPage->tabPageIds.size()) - 1; i >= 0; --i)
        OpenPage->closePageTab(i, QStringLiteral("noprompt"));
    OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    const QSet<QString> moved(journalNewPageIds.begin(), journalNewPageIds.end());
    pagerefs::Mapping mapping;
    for (const QString& id : moved)
        mapping.insert(id, QString::number(id.toLongLong() + shift));
    const auto shifted = [&](const QString& id) { return QString::number(id.toLongLong() + shift); };

    // Pages whose references may point at moved pages: the moved ones and the older
    // ones changed here since the last sync.
    QStringList rewrite;
    // Without mainsrvLast.xml this document stays empty, so no older page counts as changed and
    // only moved pages have their links rewritten.
    XmlDocument last;
    if (platform::fs::fileExists(OpenProject->projectDir + QStringLiteral("mainsrvLast.xml")))
        last.loadFromFile(OpenProject->projectDir + QStringLiteral("mainsrvLast.xml"));
    const QHash<QString, XmlNode> lastById = syncfiles::firstByField(syncfiles::pageEntries(last), QStringLiteral("id"));
    for (const XmlNode& e : syncfiles::pageEntries(OpenProject->XMLDocument)) {
        const QString id = platform::childTextOf(e, QStringLiteral("id"));
        // Moved pages are listed under their new file name, because the links are rewritten after
        // the files have been renamed. An older page keeps the name in its entry.
        if (moved.contains(id))
            rewrite << QStringLiteral("page") + shifted(id) + QStringLiteral(".xml");
        else if (lastById.contains(id) &&
                 platform::childTextOf(lastById.value(id), QStringLiteral("update")) != platform::childTextOf(e, QStringLiteral("update")))
            rewrite << platform::childTextOf(e, QStringLiteral("fliename"));
    }
    for (XmlNode e : syncfiles::pageEntries(OpenProject->XMLDocument)) {
        const QString id = platform::childTextOf(e, QStringLiteral("id"));
        if (moved.contains(id)) {
            const QString newId = shifted(id);
            e.child(QStringLiteral("id")).setText(newId);
            e.child(QStringLiteral("fliename")).setText(QStringLiteral("page") + newId + QStringLiteral(".xml"));
            XmlNode html = e.child(QStringLiteral("htmlfile"));
            html.setText(pagerefs::followedHtmlName(html.text(), id, newId));
        }
        // The parent is tested apart from the page's own id: an older page can sit under a moved
        // one, and a moved page under an older one that keeps its id.
        const QString parent = platform::childTextOf(e, QStringLiteral("pareantId"));
        if (moved.contains(parent))
            e.child(QStringLiteral("pareantId")).setText(shifted(parent));
    }
    const QString pages = OpenProject->projectDir + QStringLiteral("pages\\");
    // Counts down so that each target name is already free. With ids 101 to 103 and a shift of 2,
    // 103 goes to 105 first; going upwards, 101 would land on the page 103 that has not moved yet.
    for (int id = current; id > lastSynced; --id) {
        const QString oldId = QString::number(id), newId = QString::number(id + shift);
        const QString page = pages + QStringLiteral("page") + oldId + QStringLiteral(".xml");
        if (platform::fs::fileExists(page)) {
            // Asked for with the new id, since the entries were renumbered above.
            const QString html = OpenProject->getPageHtmlName(newId);
            OpenProject->copyPageXml(page, pages + QStringLiteral("page") + newId + QStringLiteral(".xml"), QString(),
                                     QString(), QString(), TFormFunction::nthField(html, QLatin1Char('.'), 1));
            platform::fs::removeFile(page);
        }
        const QString note = pages + QStringLiteral("page") + oldId + QStringLiteral(".htm");
        if (platform::fs::fileExists(note))
            QFile::rename(platform::fs::native(note), platform::fs::native(pages + QStringLiteral("page") + newId + QStringLiteral(".htm")));
    }
    for (const QString& file : rewrite)
        if (platform::fs::fileExists(pages + file))
            rewritePageLinks(file, mapping);

    // The file and the lists in memory must shift alike: cleanJournal removes entries by comparing
    // their text with these lists, and an id shifted on one side only would stay in the journal.
    XmlDocument journal;
    journal.loadFromFile(OpenProject->projectDir + QStringLiteral("process.xml"));
    const XmlNode root = journal.documentElement();
    for (XmlNode p : root.findChild(QStringLiteral("new")).children())
        p.setText(shifted(p.text()));
    // Deleted ids up to lastSynced belong to pages from before the last sync and keep their
    // number. With lastSynced 100 and a shift of 5, 98 stays and 102 becomes 107.
    for (XmlNode p : root.findChild(QStringLiteral("delete")).children())
        if (p.text().toLongLong() > lastSynced)
            p.setText(shifted(p.text()));
    journal.saveToFile(OpenProject->projectDir + QStringLiteral("process.xml"));
    for (QString& id : journalNewPageIds)
        id = shifted(id);
    for (QString& id : journalDeletedPageIds)
        if (id.toLongLong() > lastSynced)
            id = shifted(id);

    // Raises lastMaxid to the store counter, 100 + 5 = 105 in the example, so the same counter met
    // again causes no second shift.
    XmlNode lastMaxid = OpenProject->XMLDocument.documentElement().child(QStringLiteral("lastMaxid"));
    lastMaxid.setText(QString::number(lastMaxid.text().toLongLong() + shift));
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    OpenProject->initTree();
}
