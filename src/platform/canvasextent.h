#pragma once
#include <QtGlobal>

namespace platform {

// The page form's width and height.
inline constexpr int kCanvasExtent = 16240;

// No control is placed or sized past this, whatever a page document states, so that
// sums of positions and sizes never reach the ends of int. It lies well beyond the
// canvas: a layout that stacks components past the canvas's end keeps their places.
inline constexpr int kGeometryLimit = 1 << 20;

// A position or size held to what the canvas can take.
constexpr int canvasPosition(qint64 v)
{
    return int(v < -kGeometryLimit ? -kGeometryLimit : v > kGeometryLimit ? kGeometryLimit : v);
}
constexpr int canvasSize(qint64 v) { return int(v < 0 ? 0 : v > kGeometryLimit ? kGeometryLimit : v); }

} // namespace platform
