#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/text.h"
#include <QDateTime>

void TFormMain::errorLog(const QString& text)
{
    // The "log" folder is never created here: without it the designer runs unlogged.
    try {
        const QString file = appPath + QStringLiteral("log\\log.txt");
        const QString folder = appPath + QStringLiteral("log");
        if (!platform::fs::dirExists(folder))
            return;
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss"));
        platform::appendGbkFile(file, stamp + QStringLiteral("\r\n") + text + QStringLiteral("\r\n"));
    } catch (...) {
    }
}
