#include "platform/application.h"
#include <QLibraryInfo>
#include <QTranslator>
#include <malloc.h>

namespace platform {

namespace {
Application::Reporter& reporter()
{
    static Application::Reporter r;
    return r;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    keepFreedMemory();
}

void Application::keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
}

void Application::setReporter(Reporter r)
{
    reporter() = std::move(r);
}

bool Application::loadQtTranslations(const QLocale& locale)
{
    auto* translator = new QTranslator(qApp);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            if (reporter())
                reporter()();
        } catch (...) {
            // A failing report must not end the program either.
        }
        return false;
    }
}

} // namespace platform
