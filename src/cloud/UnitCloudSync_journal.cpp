/*
 * Records local page changes for the next sync, as stamps in the project file and as ids in
 * process.xml. newProcessFile creates the journal, readProcessLists copies its ids into memory for
 * a run, and cleanJournal takes those same ids out again afterwards. What the run never read
 * therefore stays in the journal.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/ini.h"
#include "platform/xml.h"
#include <QSet>

void TFormCloudSync::markPagesUpdated(const QString& pageId)
{
    if (!OpenProject || OpenProject->projectDir.isEmpty())
        return;
    QStringList ids;
    // "all" means the pages in open tabs that are not marked as saved; a page without an open tab
    // is not stamped.
    if (pageId == QLatin1String("all")) {
        for (int i = 0; i < OpenPage->tabPageIds.size(); ++i)
            if (OpenPage->tabSaved.value(i) != QLatin1String("true"))
                ids << OpenPage->tabPageIds[i].trimmed();
    } else {
        ids << pageId.trimmed();
    }
    const QString file = OpenProject->projectDir + OpenProject->projectFileName;
    // Stamps are put on the state on disk, so what is only in the document in memory is replaced
    // here.
    OpenProject->XMLDocument.loadFromFile(file);
    // Taken once, so pages stamped in one call carry the same time.
    const QString stamp = TFormHttp::utcStamp();
    for (platform::XmlNode entry :
         OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView")).children()) {
        if (entry.nodeName() != QLatin1String("tree") || !ids.contains(entry.child(QStringLiteral("id")).text().trimmed()))
            continue;
        entry.child(QStringLiteral("update")).setText(stamp);
        entry.child(QStringLiteral("user")).setText(Program->loginUser);
    }
    // The document in memory is what was just saved: reading it back again only cost time.
    OpenProject->XMLDocument.saveToFile(file);
}

QString TFormCloudSync::readSyncOnClose()
{
    if (!Program)
        return QStringLiteral("0");
    return platform::TIniFile(Program->configFile)
        .ReadString(QStringLiteral("System"), QStringLiteral("syncCloserProject"), QStringLiteral("0"));
}

void TFormCloudSync::newProcessFile(const QString& projectDir)
{
    // The sections are created empty because the readers look them up by name.
    platform::XmlDocument journal;
    platform::XmlNode root = journal.createRoot(QStringLiteral("process"));
    root.addChild(QStringLiteral("updateProjectName"));
    root.addChild(QStringLiteral("delete"));
    root.addChild(QStringLiteral("new"));
    journal.saveToFile(projectDir + QStringLiteral("process.xml"));
}

// Appends to both lists without clearing them, so a second call in the same run would enter the
// ids twice.
void TFormCloudSync::readProcessLists()
{
    platform::XmlDocument journal;
    journal.loadFromFile(OpenProject->projectDir + QStringLiteral("process.xml"));
    const platform::XmlNode root = journal.documentElement();
    for (const platform::XmlNode& p : root.findChild(QStringLiteral("delete")).children())
        journalDeletedPageIds << p.text();
    for (const platform::XmlNode& p : root.findChild(QStringLiteral("new")).children())
        journalNewPageIds << p.text();
}

void TFormCloudSync::cleanJournal()
{
    const QString file = OpenProject->projectDir + QStringLiteral("process.xml");
    platform::XmlDocument journal;
    journal.loadFromFile(file);
    const platform::XmlNode root = journal.documentElement();
    // Sets, because each journal entry is looked up.
    const QSet<QString> deleted(journalDeletedPageIds.begin(), journalDeletedPageIds.end());
    const QSet<QString> created(journalNewPageIds.begin(), journalNewPageIds.end());
    // Removes only ids this run has read: with 101 in the list and 101 and 102 in the file, 102
    // stays for the next sync.
    for (const auto& [section, handled] : {std::pair{"delete", &deleted}, std::pair{"new", &created}}) {
        platform::XmlNode list = root.findChild(QLatin1String(section));
        if (list.isNull())
            continue;
        const QList<platform::XmlNode> children = list.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (handled->contains(it->text()))
                list.removeChild(*it);
    }
    journal.saveToFile(file);
}
