#pragma once
#include <QString>

namespace testsupport {
// A file that nobody, root included, can open for reading: a Unix socket (native path).
bool makeSocketFile(const QString& nativePath);
} // namespace testsupport
