#include "platform/errors.h"
#include "platform/webview.h"
#include <QCoreApplication>
#include <QLibrary>
#include <dlfcn.h>
#include <unistd.h>

// The program side of the web view: the module with Qt WebEngine is loaded from the
// program's own folder the first time a view is made. Nothing here may name a function of
// Qt WebEngine, or the program would be linked with it again.
TWebBrowser* TWebBrowser::create(QWidget* parent, Content content)
{
    using Make = TWebBrowser* (*)(QWidget*, int);
    static const Make make = []() -> Make {
        // Chromium does not start its sandbox in a process of the superuser: it ends the whole
        // program instead, and a page with an HTML editor closed the designer with its unsaved
        // work. Run as root, the views go without the sandbox unless told otherwise.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Linked in already (the tests): found among the loaded symbols.
        if (void* linked = dlsym(RTLD_DEFAULT, "tarvikNewWebBrowser"))
            return reinterpret_cast<Make>(linked);
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/libtarvikweb.so"));
        module.setLoadHints(QLibrary::PreventUnloadHint);
        return reinterpret_cast<Make>(module.resolve("tarvikNewWebBrowser"));
    }();
    if (!make)
        throw platform::EAccessError(QStringLiteral("the web view module (libtarvikweb.so) cannot be loaded"));
    return make(parent, int(content));
}
