#pragma once
#include <QString>
#include <QStringList>

// The designer writes paths as Windows did ("C:\...\log\log.txt"). They stay so in
// memory and become native only at the file-system call.
namespace platform::fs {

// Native form of a designer path: "\" becomes "/"; where the exact name does not
// exist, each segment is matched case-insensitively against what is on disk.
QString native(const QString& path);

// While one lives, native() lists each folder once and remembers the names it gave
// out for new files, in place of listing the folder again on every new path: for a
// run that writes many files into folders it alone changes (site generation).
class ListingCache {
public:
    ListingCache();
    ~ListingCache();
    ListingCache(const ListingCache&) = delete;
    ListingCache& operator=(const ListingCache&) = delete;
};

// The designer's form of a native path ("/" becomes "\").
QString designer(const QString& nativePath);

// The path as written, with "/" for "\" and no doubled separators: the name the file
// system is asked for before any case-blind search.
QString slashed(const QString& path);

// Appends "\" unless the text already ends with one.
QString withTrailingSeparator(const QString& path);

bool exists(const QString& path);        // file or folder
bool fileExists(const QString& path);
bool dirExists(const QString& path);
bool isSymLink(const QString& path);
bool makePath(const QString& path);      // every level
bool makeDir(const QString& path);       // the last level only
bool removeFile(const QString& path);
bool copyFile(const QString& from, const QString& to, bool overwrite = true);

// A name taken from outside (project file, package, download) that may be used as
// one segment of a path: not empty, no separator, no "." or "..", no drive.
bool isBareName(const QString& name);

// True when `path`, made absolute and normalised with the symbolic links of its
// existing part resolved, lies inside `root` (or is it). A drive-letter path never does.
bool isInside(const QString& root, const QString& path);

// Joins a relative path from outside to `root`, with "." and ".." resolved; empty
// when it would leave `root` (absolute, drive letter, ".." escaping, a link inside
// `root` that leads out, NUL).
QString confined(const QString& root, const QString& relative);

} // namespace platform::fs
