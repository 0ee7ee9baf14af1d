#pragma once
#include "mainwindow/main.h"
#include "platform/rounding.h"
#include <QString>

// Small helpers every component family uses.
namespace componentsupport {

// A picture of the program folder's "images".
inline QString programPicture(const QString& name)
{
    return (FormMain ? FormMain->appPath : QString()) + QStringLiteral("images\\") + name;
}

// The open project's framework is one of the comma-separated list.
inline bool inFrames(const char* list)
{
    return FormMain && FormMain->isJsFrame(QLatin1String(list));
}

// Rounded halves and divisions, halves to the even neighbour.
inline int half(int v)
{
    return int(platform::roundHalfEven(v / 2.0));
}
inline int half(int numerator, int denominator)
{
    return int(platform::roundHalfEven(double(numerator) / denominator));
}

} // namespace componentsupport
