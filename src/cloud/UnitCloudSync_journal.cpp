#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"
#include "platform/ini.h"
#include "platform/xml.h"
#include <QSet>

void TFormCloudSync::markPagesUpdated(const QString& pageId)
{
    TFormMain* m = FormMain;
    if (!m || m->projectDir.isEmpty())
        return;
    QStringList ids;
    if (pageId == QLatin1String("all")) {
        for (int i = 0; i < m->tabPageIds.size(); ++i)
            if (m->tabSaved.value(i) != QLatin1String("true"))
                ids << m->tabPageIds[i].trimmed();
    } else {
        ids << pageId.trimmed();
    }
    const QString file = m->projectDir + m->projectFileName;
    m->XMLDocument.loadFromFile(file);
    const QString stamp = TFormHttp::utcStamp();
    for (platform::XmlNode entry : m->XMLDocument.documentElement().child(QStringLiteral("treeView")).children()) {
        if (entry.nodeName() != QLatin1String("tree") || !ids.contains(entry.child(QStringLiteral("id")).text().trimmed()))
            continue;
        entry.child(QStringLiteral("update")).setText(stamp);
        entry.child(QStringLiteral("user")).setText(m->loginUser);
    }
    // The document in memory is what was just saved: reading it back again only cost time.
    m->XMLDocument.saveToFile(file);
}

QString TFormCloudSync::readSyncOnClose()
{
    if (!FormMain)
        return QStringLiteral("0");
    return platform::TIniFile(FormMain->configFile)
        .ReadString(QStringLiteral("System"), QStringLiteral("syncCloserProject"), QStringLiteral("0"));
}

void TFormCloudSync::newProcessFile(const QString& projectDir)
{
    platform::XmlDocument journal;
    platform::XmlNode root = journal.createRoot(QStringLiteral("process"));
    root.addChild(QStringLiteral("updateProjectName"));
    root.addChild(QStringLiteral("delete"));
    root.addChild(QStringLiteral("new"));
    journal.saveToFile(projectDir + QStringLiteral("process.xml"));
}

void TFormCloudSync::readProcessLists()
{
    platform::XmlDocument journal;
    journal.loadFromFile(FormMain->projectDir + QStringLiteral("process.xml"));
    const platform::XmlNode root = journal.documentElement();
    for (const platform::XmlNode& p : root.findChild(QStringLiteral("delete")).children())
        journalDeletedPageIds << p.text();
    for (const platform::XmlNode& p : root.findChild(QStringLiteral("new")).children())
        journalNewPageIds << p.text();
}

void TFormCloudSync::cleanJournal()
{
    const QString file = FormMain->projectDir + QStringLiteral("process.xml");
    platform::XmlDocument journal;
    journal.loadFromFile(file);
    const platform::XmlNode root = journal.documentElement();
    const QSet<QString> deleted(journalDeletedPageIds.begin(), journalDeletedPageIds.end());
    const QSet<QString> created(journalNewPageIds.begin(), journalNewPageIds.end());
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
