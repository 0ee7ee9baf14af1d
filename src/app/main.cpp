#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "platform/paths.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FormMain = new TFormMain();
    FormMain->appPath = platform::fs::withTrailingSeparator(platform::fs::designer(QCoreApplication::applicationDirPath()));
    FormFunction = new TFormFunction(FormMain);
    app.setApplicationDisplayName(QStringLiteral("塔维"));
    FormMain->setWindowTitle(QStringLiteral("塔维"));
    FormMain->show();
    const int rc = app.exec();
    delete FormMain;
    return rc;
}
