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

// A copy of the file `from` at `to` (native paths), which must not be there yet, not even
// as a link: the same bytes, with the source's permissions for owner, group and others, as
// QFile::copy gives, but written straight to its name. False, and no file at `to`, when
// the source is not a readable file or the copy fails part-way.
bool copyToNewFile(const QString& from, const QString& to);

} // namespace platform::fs
