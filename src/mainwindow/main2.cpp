/*
 * Defines FormMain2, null at first; the constructor only sets the object name.
 */
#include "mainwindow/main2.h"

TFormMain2* FormMain2 = nullptr;

TFormMain2::TFormMain2(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMain2"));
}
