#pragma once
#include <QString>
#include <QStringList>

// Zip packages over libzip. Entry names are written in UTF-8 with the UTF-8 flag and
// "/" as separator; names read from older packages that are not UTF-8 are taken as GBK.
// Paths may be in the designer's "\" form or native. Failures throw EZipError,
// EFileError or EPathError.
namespace platform::zip {

// A new archive (an existing one of that name is replaced) holding every file and
// folder below `folder` under its path relative to it, folders as entries of their
// own. Symbolic links are left out; so is the archive itself when it lies inside.
void writeFolder(const QString& archive, const QString& folder, const QString& comment);

// A new archive holding the one file under its bare name.
void writeFile(const QString& archive, const QString& file, const QString& comment = QString());

// Unpacks every entry below `destination`, creating folders and replacing files.
// An archive with an entry that would land outside (a ".." segment, an absolute
// path, a drive letter) or that is a symbolic link is refused as a whole with
// EPathError before anything is written.
void extractTo(const QString& archive, const QString& destination);

// Runs extractTo's checks without writing anything: throws EZipError for a file that
// is no zip archive and EPathError for an entry extractTo would refuse.
void checkEntries(const QString& archive);

// Entry names as stored (folders end with "/").
QStringList entryNames(const QString& archive);

QString comment(const QString& archive);

} // namespace platform::zip
