#pragma once
#include <QString>

// Flow placement of the Bootstrap and MUI container passes: children fill rows left
// to right, wrap, form a left column, run right-aligned from the right edge. Pure
// arithmetic over one container's state.
namespace layout {

struct FlowState {
    int M = 0; // margin
    int W = 0; // inner width
    int rowRight = 0;
    int prevRowBottom = 0;
    int rowBottom = 0;
    int leftColumnRight = 0;
    int leftColumnBottom = 0;
    bool leftColumnOpen = false;
    int rightLimit = 0;
    int prevRightRowBottom = 0;
    int rightRowBottom = 0;
    bool lastWasLeft = false;
    bool lastExtendedLeft = false;
    bool lastWasRight = false;
    bool lastWasWholeRow = false;

    static FlowState start(int margin, int innerWidth)
    {
        FlowState s;
        s.M = margin;
        s.W = innerWidth;
        s.rightLimit = innerWidth;
        return s;
    }
    // Where the next child starts when nothing moves it.
    int candidateX() const { return rowRight != 0 ? rowRight + 5 : M; }
    int candidateY() const { return prevRowBottom != 0 ? prevRowBottom + 5 : M; }
    // The line below everything placed so far.
    int lineBelow() const;
};

struct FlowChild {
    int x = 0, y = 0, width = 0, height = 0;
    QString alignment;  // "no", "left", "right", ...
    QString lableAlign; // "left", "center", "right"
    QString type;
    bool wholerow = false, wrap = false, aligncenter = false, wrapaligncenter = false, absolute = false;
    bool newRow = false;      // set by place
    bool extendedLeft = false; // set by record
};

// Decides x, y (and sometimes width) of a child that is not absolute.
void place(FlowState& s, FlowChild& c);
// Updates the state once the child stands at `bounds` (its control's geometry).
void record(FlowState& s, FlowChild& c, int left, int top, int width, int height);

} // namespace layout
