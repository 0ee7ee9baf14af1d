#pragma once
#include <QtGlobal>

namespace platform {

// The page form's width and height. No control is placed or sized past it, whatever
// a page document states, so that sums of positions and sizes never reach the ends of int.
inline constexpr int kCanvasExtent = 16240;

// A position or size held to what the canvas can show.
constexpr int canvasPosition(qint64 v)
{
    return int(v < -kCanvasExtent ? -kCanvasExtent : v > kCanvasExtent ? kCanvasExtent : v);
}
constexpr int canvasSize(qint64 v) { return int(v < 0 ? 0 : v > kCanvasExtent ? kCanvasExtent : v); }

} // namespace platform
