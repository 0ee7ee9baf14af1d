/*
 * Packs and unpacks archives for callers that want a result instead of an exception. Each piece of
 * work runs in guarded, which is given a number for the failure and a value to return in that
 * case. A result of true means that the platform::zip call came back without throwing.
 */
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include "platform/zip.h"
#include <QCoreApplication>

namespace {

QString withoutOneTrailingSeparator(const QString& path)
{
    // Just one separator is cut, and a lone "/" stays because it names the root.
    if (path.size() > 1 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        return path.chopped(1);
    return path;
}

// Lets a progress bar paint before a long write; user input waits so that no
// command runs in the middle of packing.
void paintPending()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool TFormFunction::zipDir(const QString& archive, const QString& folder, const QString& comment)
{
    return guarded(329, false, [&] {
        paintPending();
        platform::zip::writeFolder(archive, withoutOneTrailingSeparator(folder), comment);
        return true;
    });
}

bool TFormFunction::zipFile(const QString& archive, const QString& file, const QString& unused)
{
    return guarded(329, false, [&] {
        paintPending();
        platform::zip::writeFile(archive, file);
        return true;
    });
}

bool TFormFunction::unzipTo(const QString& archive, const QString& destination)
{
    return guarded(330, false, [&] {
        platform::zip::extractTo(archive, withoutOneTrailingSeparator(destination));
        return true;
    });
}

bool TFormFunction::unzipToEx(const QString& archive, const QString& destination, const QString& unused)
{
    return unzipTo(archive, destination);
}

QString TFormFunction::getZipComment(const QString& archive)
{
    // Empty text can also mean that the comment could not be read.
    return guarded(331, QString(), [&] { return platform::zip::comment(archive); });
}
