#include "installer/installer.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString());
    // The pages hand over to each other; the program ends only when one ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    installer::TFormMain form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
