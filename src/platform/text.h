#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// GBK is the code page of the settings file, the stored login, the error log
// and the snippet file.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

// Width of a text in GBK bytes: a Chinese character counts 2, a character GBK
// cannot hold counts 1 (it is written as "?").
int gbkByteLength(const QString& text);

// Whole-file helpers; a path in the designer's "\" form is made native first.
bool readGbkFile(const QString& path, QString& text);
bool writeGbkFile(const QString& path, const QString& text);
bool appendGbkFile(const QString& path, const QString& text);
bool readUtf8File(const QString& path, QString& text);
bool writeUtf8File(const QString& path, const QString& text);

} // namespace platform
