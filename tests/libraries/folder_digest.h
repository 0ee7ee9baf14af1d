#pragma once
#include "support/harness.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace testsupport {

// "relative/path sha1" for every file under `root` (native path), sorted: equal lists
// mean nothing was written, added or removed there, and a difference names the file.
inline QStringList folderDigest(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QDir(root).relativeFilePath(path) + QLatin1Char(' ')
                   + QString::fromLatin1(QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1).toHex());
    }
    out.sort();
    return out;
}

} // namespace testsupport
