#include "platform/application.h"
#include "platform/ui.h"
#include "platform/webview.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web view runs as root without a GPU in CI.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking "
                                          "--disable-component-update --disable-sync --no-first-run");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The web view's module is linked into every test program (not loaded from a program
    // folder), so its views are made and used as the QWebEngineView they are.
    [[maybe_unused]] const void* volatile linkWebView = &TWebBrowser::staticMetaObject;
    platform::Application app(argc, argv);
    platform::Application::setReporter(reportEscapedFailure);
    platform::ui::setTestMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
