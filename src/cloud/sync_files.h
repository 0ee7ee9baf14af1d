#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
// The page file names of each parent's children ("pareantId" -> "fliename"), in document order.
QHash<QString, QStringList> childFiles(const QList<platform::XmlNode>& entries);
// "name" -> "updatetime" of the "files" list (first entry per name).
QHash<QString, QString> fileStamps(const platform::XmlDocument& doc);

struct DiskFile {
    QString name, stamp;
};
// Plain files of the project's "files" folder by name, with their stamps.
QList<DiskFile> diskFiles(const QString& projectDir);

// Unpacks a zip that must hold exactly `expected` into `landDir` (emptied first is
// not needed: the entry replaces its namesake). False for any other content, and for an
// entry that unpacks to more than `bound` bytes (zip::unpackBound of the zip when 0).
bool stageOne(const QString& zip, const QString& expected, const QString& landDir, qint64 bound = 0);

// Unpacks the server copy "mainsrv.xml" from its package into `dir` (through
// dir + "land\\") and reads it into `doc`. False for a package that does not unpack
// and for a copy that is no document: both are a damaged package.
bool unpackServerCopy(const QString& zip, const QString& dir, platform::XmlDocument& doc);

// The largest page document a sync takes in, far above any page the designer makes.
inline constexpr qint64 kMaxPageBytes = qint64(32) << 20;
// A file that reads as a page document (root "page") within kMaxPageBytes.
bool isPageDocument(const QString& file);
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

// Two file stamps naming the same time. A stamp that is no time (a damaged or hostile
// server copy) is logged and counts as a change, so the file travels again.
bool sameFileTime(const QString& a, const QString& b);
// The time of a file stamp; nothing, logged, for a stamp that is no time.
std::optional<QDateTime> fileTime(const QString& stamp);
// A run's modification stamp as the store keeps it (a stamp and its three digits of
// milliseconds); anything else is logged. The empty text (no answer) is not logged.
bool isRunStamp(const QString& text);

// The later of two version texts ("no" < base "" < 1 < 2 ...).
QString laterVersion(const QString& a, const QString& b);

// Removes the first `text` from `list` and the same position from each parallel list.
void removeFirst(QStringList& list, const QString& text, std::initializer_list<QStringList*> parallel = {});

} // namespace syncfiles
