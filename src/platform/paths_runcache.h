#pragma once
#include <QByteArray>
#include <QString>

namespace platform::fs {

// Forgets the folders a live ListingCache has seen on disk: for code that removes
// whole folders while a run goes on.
void forgetSeenFolders();

// Writes `bytes` as the whole file at the designer path `path` (made or emptied first)
// with one open, the writes and one close: for runs that write many files. False when
// the file cannot be opened or not all of it was written.
bool writeFile(const QString& path, const QByteArray& bytes);

// Makes the file at the native path `nativePath`, which must not be there yet (not even as
// a link), holding `bytes`, as writeFile() would make it. False, and nothing left at that
// name, when something is there or the file cannot be made or written whole.
bool writeNewFile(const QString& nativePath, const QByteArray& bytes);

// A copy of the file `from` at `to` (native paths), which must not be there yet, not even
// as a link: the same bytes, with the source's permissions for owner, group and others, as
// QFile::copy gives, but written straight to its name. False, and no file at `to`, when
// the source is not a readable file or the copy fails part-way.
bool copyToNewFile(const QString& from, const QString& to);

// What one look at a file (native path) tells: whether it is a file, which one, its size
// and its times; a name that is not a file gives isFile false.
struct FileStamp {
    bool isFile = false;
    quint64 device = 0, inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0, changedNs = 0;
    // Both are files and nothing of them differs: the content is taken as unchanged.
    bool same(const FileStamp& o) const
    {
        return isFile && o.isFile && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs && changedNs == o.changedNs;
    }
};
FileStamp stampOf(const QString& nativePath);

} // namespace platform::fs
