#pragma once
#include <QApplication>
#include <QLocale>
#include <QProxyStyle>
#include <functional>

namespace platform {

// The application's style as the system gives it, with the icons of tool bars' and menu
// bars' extension buttons read when first drawn or measured: a menu bar makes its button,
// hidden until its menus overflow, as it is made, and the style would read the icon theme
// and files for it then, a millisecond of the start.
class LaterIconsStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    // The icon as the style itself gives it.
    QIcon standardIconNow(StandardPixmap which, const QStyleOption* option) const;
};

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

    // How the process's allocator keeps memory: a site generation run allocates and frees
    // tens of megabytes on several threads, and glibc's defaults give freed memory back to
    // the system at once and take it again a page fault every 4 KB, which on some virtual
    // machines costs more than the work itself. Freed memory is kept (up to 32 MB free at
    // a heap's top) and blocks up to 4 MB come from the heaps. A heap is made usable 16 MB
    // ahead of its need: glibc grows it by what each allocation lacks, one mprotect at a
    // time, and every mprotect holds the process's address-space lock that all other
    // threads' page faults wait for (over two thousand of them in the first generation run
    // of a session). Memory made usable but never touched costs nothing. The constructor
    // sets it.
    static void keepFreedMemory();

    // Qt's own texts (buttons of message boxes, file dialogs, context menus) in the
    // system's language, from Qt's translation catalogue; false when none is installed.
    static bool loadQtTranslations(const QLocale& locale);
};

} // namespace platform
