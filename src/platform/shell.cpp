#include "platform/shell.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace platform::shell {

namespace {
struct TestSide {
    QStringList opened;
    bool handlerFails = false;
};
TestSide& testSide()
{
    static TestSide side;
    return side;
}

int& watchTime()
{
    static int ms = 1500;
    return ms;
}

int& lateTime()
{
    static int ms = 60000;
    return ms;
}

// Handlers still running after their watch. They are never deleted while they run:
// deleting a QProcess kills its program, and the browser must outlive the designer.
QSet<QProcess*>& runningHandlers()
{
    static QSet<QProcess*> set;
    return set;
}

// Starts `program` and watches it: false when it cannot start, or crashes or exits with
// an error within the watch time. The user's input waits meanwhile; painting goes on.
bool launchWatched(const QString& program, const QStringList& arguments, const LateFailure& onLateFailure)
{
    QElapsedTimer age;
    age.start();
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->state() == QProcess::Running) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        timer.start(watchTime());
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() == QProcess::NotRunning) {
        const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return ok;
    }
    runningHandlers().insert(process);
    QObject::connect(process, &QProcess::finished, process, [process, age, onLateFailure] {
        runningHandlers().remove(process);
        process->deleteLater();
        const bool failed = process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0;
        if (failed && onLateFailure && age.elapsed() <= lateTime())
            onLateFailure();
    });
    return true;
}

bool isWebTarget(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    if (!url.isLocalFile())
        return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html") || suffix == QLatin1String("xhtml");
}

// The desktop's handler first; for web pages the known browsers after it, each once.
QStringList handlersFor(bool web)
{
    static const char* const browsers[] = {"x-www-browser", "firefox", "firefox-esr", "chromium",
                                           "chromium-browser", "google-chrome"};
    QStringList out;
    QSet<QString> seen;
    auto add = [&](const char* name) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (found.isEmpty())
            return;
        const QString real = QFileInfo(found).canonicalFilePath();
        if (seen.contains(real))
            return;
        seen.insert(real);
        out << found;
    };
    add("xdg-open");
    if (web)
        for (const char* b : browsers)
            add(b);
    return out;
}

bool openTarget(const QString& recorded, const QUrl& url, const QString& argument, const LateFailure& onLateFailure)
{
    if (ui::testMode()) {
        testSide().opened.append(recorded);
        return !testSide().handlerFails;
    }
    for (const QString& handler : handlersFor(isWebTarget(url)))
        if (launchWatched(handler, {argument}, onLateFailure))
            return true;
    return false;
}

// The program to run: a path (designer or native form) to an executable file, or a
// name found on the PATH; empty when there is no such program.
QString programFile(const QString& program)
{
    const bool path = program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'));
    if (!path)
        return QStandardPaths::findExecutable(program).isEmpty() ? QString() : program;
    const QString native = fs::native(program);
    const QFileInfo file(native);
    return file.isFile() && file.isExecutable() ? native : QString();
}

} // namespace

bool openPath(const QString& path, const LateFailure& onLateFailure)
{
    const QString target = fs::native(path);
    // Absolute, so the handler never takes the path for one of its options.
    return openTarget(target, QUrl::fromLocalFile(target), QFileInfo(target).absoluteFilePath(), onLateFailure);
}

bool openUrl(const QString& url, const LateFailure& onLateFailure)
{
    // An address has a scheme, which begins with a letter: never an option of the handler.
    const QUrl address(url);
    if (!address.isValid() || address.scheme().isEmpty())
        return false;
    return openTarget(url, address, url, onLateFailure);
}

bool openWith(const QString& program, const QString& path, const LateFailure& onLateFailure)
{
    // A program that is not there is a failure to report, also under the test mode.
    const QString native = programFile(program);
    if (native.isEmpty())
        return false;
    const QString target = fs::native(path);
    if (ui::testMode()) {
        testSide().opened.append(program + QLatin1Char('|') + target);
        return !testSide().handlerFails;
    }
    return launchWatched(native, {target}, onLateFailure);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    // A program that is not there is a failure to report, also under the test mode.
    const QString native = programFile(program);
    if (native.isEmpty())
        return false;
    if (ui::testMode()) {
        testSide().opened.append((QStringList{program} + arguments).join(QLatin1Char('|')));
        return true;
    }
    return QProcess::startDetached(native, arguments);
}

int watchMs() { return watchTime(); }
void setWatchMs(int ms) { watchTime() = ms; }
int lateFailureMs() { return lateTime(); }
void setLateFailureMs(int ms) { lateTime() = ms; }

const QStringList& opened() { return testSide().opened; }
void clearOpened() { testSide().opened.clear(); }
void setHandlerFails(bool fails) { testSide().handlerFails = fails; }

} // namespace platform::shell
