#pragma once
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/rounding.h"
#include <QString>

namespace platform {
class TImage;
}

// Small helpers every component family uses.
namespace componentsupport {

// A picture of the program folder's "images".
inline QString programPicture(const QString& name)
{
    return (Program ? Program->appPath : QString()) + QStringLiteral("images\\") + name;
}

// The open project's framework is one of the comma-separated list.
inline bool inFrames(const char* list)
{
    return OpenProject && OpenProject->isJsFrame(QLatin1String(list));
}

// Loads the picture when the file exists and reads; otherwise the image shows none.
void loadOrClear(platform::TImage* image, const QString& path);

// The program folder's "images" folder.
inline QString imagesFolder()
{
    return Program ? Program->appPath + QStringLiteral("images\\") : QString();
}

// Height of a row added to a list or list table.
inline constexpr int kNewRowHeight = 43;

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
