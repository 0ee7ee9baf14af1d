#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

// A session end or kill asks the program to quit: close the windows as the user
// would, so the instance count and the shared temporary files are put right.
void closeOnTerminate(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &c, 1);
        QApplication::closeAllWindows();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    startup::Preload preload;
    // The web view's module is loaded after the application exists; Qt WebEngine asks for
    // contexts shared before then.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    platform::Application app(argc, argv);
    const QString appPath = platform::fs::withTrailingSeparator(platform::fs::designer(QCoreApplication::applicationDirPath()));
    preload.applicationReady(startup::toolPictureReader(appPath));
    platform::Application::setReporter(reportEscapedFailure);
    // A Chinese program: Qt's own buttons and dialogs speak Chinese too.
    platform::Application::loadQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
    closeOnTerminate(app);
    startup::joinInstances(appPath);
    startup::createFormsAroundFirstFrame(appPath);
    FormMain->show();
    const int rc = app.exec();
    startup::destroyForms();
    startup::leaveInstances();
    preload.wait();
    return rc;
}
