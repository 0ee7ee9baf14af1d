#include "platform/shell.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QUrl>

namespace platform::shell {

namespace {
QStringList& openedList()
{
    static QStringList list;
    return list;
}
} // namespace

bool openPath(const QString& path)
{
    const QString target = fs::native(path);
    if (ui::testMode()) {
        openedList().append(target);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

bool openUrl(const QString& url)
{
    if (ui::testMode()) {
        openedList().append(url);
        return true;
    }
    return QDesktopServices::openUrl(QUrl(url));
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    // A program that is not there is a failure to report, also under the test mode.
    const bool path = program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'));
    const QString native = path ? fs::native(program) : program;
    const QFileInfo file(native);
    if (path ? !(file.isFile() && file.isExecutable()) : QStandardPaths::findExecutable(native).isEmpty())
        return false;
    if (ui::testMode()) {
        openedList().append((QStringList{program} + arguments).join(QLatin1Char('|')));
        return true;
    }
    return QProcess::startDetached(native, arguments);
}

const QStringList& opened() { return openedList(); }
void clearOpened() { openedList().clear(); }

} // namespace platform::shell
