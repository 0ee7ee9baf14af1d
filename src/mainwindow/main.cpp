#include "mainwindow/main.h"

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
}

TFormMain::~TFormMain()
{
    if (FormMain == this)
        FormMain = nullptr;
}
