#pragma once
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QString>
#include <exception>

// Runs a library dialog's action; a failure (an unreadable index, a file that cannot be
// written) is shown to the user and the dialog stays. False when it failed.
template <class F>
bool reportingFailure(F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        platform::ui::warning(QString::fromUtf8(e.what()));
    } catch (...) {
        platform::ui::warning(QStringLiteral("unknown failure"));
    }
    return false;
}

// A name from an index or package used as one segment of a path; anything else is
// logged and left out.
inline bool libraryName(TFormMain& m, const QString& name, const char* what)
{
    if (platform::fs::isBareName(name))
        return true;
    m.errorLog(QStringLiteral("error: 154\r\nEPathError\r\n%1 '%2' is not a bare file name; skipped").arg(QLatin1String(what), name));
    return false;
}
