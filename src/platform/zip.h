#pragma once
#include <QString>
#include <QStringList>

// Zip packages over libzip. Entry names are written in UTF-8 with the UTF-8 flag and
// "/" as separator. Names are read as UTF-8 when the entry is flagged so (bit 11 or an
// Info-ZIP Unicode path field) or was made on Unix or macOS, and as GBK, the Windows
// designer's code page, otherwise.
// Paths may be in the designer's "\" form or native. Failures throw EZipError,
// EFileError or EPathError.
namespace platform::zip {

// A new archive (an existing one of that name is replaced) holding every file and
// folder below `folder` under its path relative to it, folders as entries of their
// own. Symbolic links are left out; so is the archive itself when it lies inside.
void writeFolder(const QString& archive, const QString& folder, const QString& comment);

// A new archive holding the one file under its bare name.
void writeFile(const QString& archive, const QString& file, const QString& comment = QString());

// How many bytes an archive of that size may unpack to: 1 GiB, or 200 times its size
// when that is more.
qint64 unpackBound(qint64 archiveSize);

// Unpacks every entry below `destination`, creating folders and replacing files.
// An archive with an entry that would land outside (a ".." segment, an absolute
// path, a drive letter) or that is a symbolic link is refused as a whole with
// EPathError before anything is written. An archive whose stated sizes pass `bound`
// (unpackBound of its size when 0) is refused with EZipError before anything is
// written; one whose entries really unpack to more than stated or than the bound
// stops with EZipError. A failure leaves the destination as it was.
void extractTo(const QString& archive, const QString& destination, qint64 bound = 0);

// Runs extractTo's checks without writing anything: throws EZipError for a file that
// is no zip archive and EPathError for an entry extractTo would refuse.
void checkEntries(const QString& archive);

// Entry names as stored (folders end with "/").
QStringList entryNames(const QString& archive);

QString comment(const QString& archive);

} // namespace platform::zip
