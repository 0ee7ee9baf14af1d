/*
 * Computes where each child of a container goes, using only the numbers in FlowState. For each
 * child that is not absolute, place reads the state and sets position, sometimes width, and
 * newRow; record then enters the geometry the child ended up with. The calls must alternate in
 * that order, since record relies on newRow and the next place on the edges it stored. A bottom of
 * 0 means that nothing stands there yet.
 */
#include "layout/flowState.h"
#include "platform/rounding.h"
#include <algorithm>

namespace layout {

namespace {

int rnd(double v)
{
    return static_cast<int>(platform::roundHalfEven(v));
}

// A bottom of 40 gives 45; 0 means an empty row, and the fallback, usually the margin, is used.
int belowOr(int bottom, int fallback)
{
    return bottom != 0 ? bottom + 5 : fallback;
}

bool takesRestOfLine(const FlowChild& c)
{
    return c.lableAlign == QLatin1String("center") || c.lableAlign == QLatin1String("right");
}

} // namespace

int FlowState::lineBelow() const
{
    const int b = std::max({rowBottom, leftColumnBottom, rightRowBottom});
    return b != 0 ? b + 5 : M;
}

// The branches are in order of priority: the wrap flags beat centring, which beats label
// alignment, and left or right flow comes last. Only s.leftColumnOpen is changed in the state;
// everything else waits for record.
void place(FlowState& s, FlowChild& c)
{
    const int A = s.leftColumnOpen ? s.W - s.leftColumnRight : s.W;
    const int columnX = s.leftColumnRight + 5;
    if (c.wrapaligncenter) {
        c.x = rnd((s.W - 2 * s.M - c.width) / 2.0);
        c.y = s.lineBelow();
        s.leftColumnOpen = false;
        c.newRow = true;
    } else if (c.wrap) {
        c.x = s.M;
        c.y = s.lineBelow();
        s.leftColumnOpen = false;
        c.newRow = true;
    } else if (c.aligncenter) {
        c.x = rnd((s.W - 2 * s.M - c.width) / 2.0);
        if (s.rowRight + c.width + s.M > s.W) {
            c.y = s.rowBottom != 0 ? std::max(s.rowBottom, s.leftColumnBottom) + 5 : s.M;
            c.newRow = true;
        }
        if (c.x + c.width > s.W)
            c.width = s.W - c.x - s.M;
    } else if (takesRestOfLine(c)) {
        // An x other than the two line starts means that something already stands in this row, so
        // the child moves below it.
        if (c.x != columnX && c.x != s.M)
            c.y = belowOr(s.rowBottom, s.M);
        if (s.leftColumnOpen) {
            c.x = columnX;
            c.width = A - 2 * s.M;
        } else {
            c.x = s.M;
            c.width = s.W - 2 * s.M;
        }
        c.newRow = true;
    } else if (c.alignment != QLatin1String("right")) {
        if (!s.lastWasLeft && (s.lastWasWholeRow || c.wholerow)) {
            if (s.leftColumnOpen) {
                c.x = columnX;
                c.y = belowOr(s.rowBottom, s.M);
                // Once the new row starts at or below the column's bottom, the column is closed
                // and the row returns to the margin.
                if (c.y >= s.leftColumnBottom) {
                    c.x = s.M;
                    c.y = s.leftColumnBottom != 0 ? std::max(s.rowBottom, s.leftColumnBottom) + 5 : s.M;
                    s.leftColumnOpen = false;
                }
            } else {
                c.x = s.M;
                c.y = s.rowBottom != 0 ? std::max(s.rowBottom, s.leftColumnBottom) + 5 : s.M;
            }
            c.newRow = true;
        } else if (c.x + c.width > s.rightLimit) {
            // The child would run past the edge or into a right-aligned neighbour, whose left side
            // is the limit.
            if (s.leftColumnOpen) {
                c.x = columnX;
                if (c.type == QLatin1String("TJLabel")) {
                    c.y = belowOr(s.prevRowBottom, s.M);
                    c.width = s.W - c.x - s.M;
                } else {
                    c.y = belowOr(s.rowBottom, s.M);
                }
                if (c.y >= s.leftColumnBottom) {
                    c.x = s.M;
                    c.y = s.lineBelow();
                    s.leftColumnOpen = false;
                }
            } else {
                c.x = s.M;
                c.y = s.lineBelow();
            }
            c.newRow = true;
        }
    } else {
        if (!s.lastWasLeft && !s.lastWasRight && s.lastWasWholeRow) {
            c.x = s.W - c.width - s.M;
            c.y = s.rightRowBottom + 5;
            c.newRow = true;
        } else {
            // Right children line up leftwards. With W 605, M 5 and widths of 100, the first
            // stands at 500 and the second at 395; one that would cross rowRight starts a new row.
            c.x = s.rightLimit == s.W ? s.rightLimit - c.width - s.M : s.rightLimit - c.width - 5;
            c.y = belowOr(s.prevRightRowBottom, s.M);
            if (c.x < s.rowRight) {
                c.x = s.W - c.width - s.M;
                c.y = belowOr(s.rightRowBottom, s.M);
                c.newRow = true;
            }
        }
    }
    if (s.leftColumnOpen && c.x + c.width > s.W && c.x == columnX)
        c.width = s.W - c.x - s.M;
}

void record(FlowState& s, FlowChild& c, int left, int top, int width, int height)
{
    const bool right = c.alignment == QLatin1String("right");
    if (c.alignment == QLatin1String("left")) {
        // A left child more than 10 above the column's bottom does not reshape the column.
        if (!s.leftColumnOpen || c.y + c.height >= s.leftColumnBottom - 10) {
            s.leftColumnRight = c.x + c.width;
            s.leftColumnBottom = c.y + c.height;
            c.extendedLeft = true;
        }
        s.leftColumnOpen = true;
    }
    // An absolute child can still open the left column above, but leaves the rows alone.
    if (c.absolute)
        return;
    const int bottom = top + height;
    if (right) {
        if (c.newRow) {
            s.prevRightRowBottom = s.rightRowBottom;
            s.rightRowBottom = bottom;
        } else {
            s.rightRowBottom = std::max(s.rightRowBottom, bottom);
        }
        s.rightLimit = left;
    } else {
        if (c.newRow) {
            // The old bottom must be saved before it is overwritten: candidateY uses it to find
            // the top of the current row.
            s.prevRowBottom = s.rowBottom;
            s.rightLimit = s.W;
            s.rowBottom = bottom;
        } else if (s.lastExtendedLeft || c.extendedLeft || bottom > s.rowBottom) {
            s.rowBottom = bottom;
        }
        s.rowRight = left + width;
        // Copying both bottoms lets a right child that follows start level with the current row.
        s.prevRightRowBottom = s.prevRowBottom;
        s.rightRowBottom = s.rowBottom;
        s.lastWasLeft = c.alignment == QLatin1String("left");
        s.lastExtendedLeft = c.extendedLeft;
        s.lastWasWholeRow = c.wholerow;
    }
    s.lastWasRight = right;
}

} // namespace layout
