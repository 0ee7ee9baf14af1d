#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class XmlDocument;
class XmlNode;
}

// Files and names of a cloud project as the sync run handles them.
namespace syncfiles {

// The machine-wide mark of a run on a project folder.
inline const QString kRunLockFile = QStringLiteral("sync.lock");

// Ids name the scratch folder and every object key: plain names only.
bool isProjectId(const QString& id);
// Names from a server copy reach paths only in these forms.
bool isPageFile(const QString& name); // page<digits>.xml
bool isNoteFile(const QString& name); // page<digits>.htm
bool isUserFile(const QString& name); // a bare name

// The "tree" entries under "treeView", in document order.
QList<platform::XmlNode> pageEntries(const platform::XmlDocument& doc);
// First entry per text of the child `field`.
QHash<QString, platform::XmlNode> firstByField(const QList<platform::XmlNode>& entries, const QString& field);
// "name" -> "updatetime" of the "files" list (first entry per name).
QHash<QString, QString> fileStamps(const platform::XmlDocument& doc);

struct DiskFile {
    QString name, stamp;
};
// Plain files of the project's "files" folder by name, with their stamps.
QList<DiskFile> diskFiles(const QString& projectDir);

// Unpacks a zip that must hold exactly `expected` into `landDir` (emptied first is
// not needed: the entry replaces its namesake). False for any other content.
bool stageOne(const QString& zip, const QString& expected, const QString& landDir);
// Moves a staged file into `targetDir`, replacing its namesake.
bool moveIn(const QString& landDir, const QString& name, const QString& targetDir);
// stageOne then moveIn.
bool unpackOne(const QString& zip, const QString& expected, const QString& targetDir, const QString& landDir);

// First index of `text` in `list`, through a lazily built map (lists of a run are
// searched many times).
class Index {
public:
    explicit Index(const QStringList& list);
    bool contains(const QString& text) const { return m_first.contains(text); }
    int indexOf(const QString& text) const { return m_first.value(text, -1); }

private:
    QHash<QString, int> m_first;
};

// The later of two version texts ("no" < base "" < 1 < 2 ...).
QString laterVersion(const QString& a, const QString& b);

// Removes the first `text` from `list` and the same position from each parallel list.
void removeFirst(QStringList& list, const QString& text, std::initializer_list<QStringList*> parallel = {});

} // namespace syncfiles
