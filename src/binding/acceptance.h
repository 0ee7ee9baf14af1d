#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

// The write commands each component kind accepts, by suffix ("XY" for "writeXmlXY").
// Only Qt Core and the kinds table: the data generator links it as well.
namespace binding {

// The kind's commands in reading order (its sets, then its own); empty for a class
// that is no kind. Exact and case-sensitive.
const QStringList& acceptedCommands(const QString& className);
bool accepts(const QString& className, const QString& suffix);
// Kind-command pairs over all kinds.
int acceptedPairCount();
// Set names the table uses but does not define (none when the table is sound).
QStringList unknownCommandSets();

} // namespace binding
