#pragma once
#include <QApplication>
#include <QLocale>
#include <functional>

namespace platform {

// The designer's application object, the one boundary for failures of event handlers:
// an exception that escapes a handler is handed to the reporter (called inside the
// catch block) and the event counts as unhandled, so the window and its unsaved
// pages stay.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    using Reporter = std::function<void()>;
    static void setReporter(Reporter reporter);

    // Qt's own texts (buttons of message boxes, file dialogs, context menus) in the
    // system's language, from Qt's translation catalogue; false when none is installed.
    static bool loadQtTranslations(const QLocale& locale);
};

} // namespace platform
