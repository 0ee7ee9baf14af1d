/*
 * Places the regions of a border container by running a fixed table of passes, one per region
 * kind, over one shared set of free edges. Each pass asks its bounds function for a rectangle,
 * hands it to applyBounds, then calls its advance function, which for all but the centre moves an
 * edge to where the control now stands. The table order matters: north and south must shrink the
 * height before west and east read it, and the centre takes what is left.
 */
#include "layout/layoutBorder.h"
#include "layout/layoutSupport.h"
#include <cstdlib>

namespace layout {

namespace {

constexpr int kTitleBar = 27;

struct Edges {
    int t, b, l, r;
};

int stripHeight(const BorderRegion& x, int H, int p)
{
    int h = x.c->Height();
    if (const auto v = intOf(val(x.e, "rHeight")))
        h = near(*v / 100.0 * (H - 2 * p));
    // The test looks at the control's present height, not at the percentage just worked out, and
    // its result replaces that percentage: in a container 200 high, a control now 300 high gets
    // 150.
    if (H <= x.c->Height() && H > kTitleBar)
        h = near(x.c->Height() / 2.0);
    return h;
}

int stripWidth(const BorderRegion& x, int W, int p)
{
    int w = x.c->Width();
    if (const auto v = intOf(val(x.e, "rWidth")))
        w = near(*v / 100.0 * (W - 2 * p));
    if (w >= W)
        w = near(w / 2.0);
    return w;
}

// One pass over the regions of one kind: where it places a region and how the edge moves.
struct RegionPass {
    const char* region;
    bool reverse;
    QRect (*bounds)(const BorderRegion&, const Edges&, int W, int H, int p);
    void (*advance)(Edges&, const platform::TControl*);
};

const RegionPass kPasses[] = {
    {"north", false,
     [](const BorderRegion& x, const Edges& g, int W, int H, int p) {
         return QRect(p, g.t, W - 2 * p, stripHeight(x, H, p));
     },
     [](Edges& g, const platform::TControl* c) { g.t = c->Top() + c->Height(); }},
    {"south", true,
     [](const BorderRegion& x, const Edges& g, int W, int H, int p) {
         const int h = stripHeight(x, H, p);
         return QRect(p, g.b - h, W - 2 * p, h);
     },
     [](Edges& g, const platform::TControl* c) { g.b = c->Top(); }},
    {"west", false,
     [](const BorderRegion& x, const Edges& g, int W, int, int p) {
         return QRect(g.l, g.t, stripWidth(x, W, p), std::abs(g.b - g.t));
     },
     [](Edges& g, const platform::TControl* c) { g.l = c->Left() + c->Width(); }},
    {"east", true,
     [](const BorderRegion& x, const Edges& g, int W, int, int p) {
         const int w = stripWidth(x, W, p);
         return QRect(g.r - w, g.t, w, std::abs(g.b - g.t));
     },
     [](Edges& g, const platform::TControl* c) { g.r = c->Left(); }},
    {"center", true,
     [](const BorderRegion&, const Edges& g, int, int, int) {
         // The absolute values keep the size from going negative once opposite strips have
         // crossed.
         return QRect(g.l, g.t, std::abs(g.r - g.l), std::abs(g.b - g.t));
     },
     [](Edges&, const platform::TControl*) {}},
};

} // namespace

bool placeBorderRegions(const QList<BorderRegion>& regions, int W, int H, int p, bool rescaleTables)
{
    Edges g{p, H - p, p, W - p};
    bool changed = false;
    for (const RegionPass& pass : kPasses) {
        const int n = static_cast<int>(regions.size());
        for (int k = 0; k < n; ++k) {
            // South and east grow inwards from the far edge, so their regions are read backwards:
            // the last south region lies at the bottom and earlier ones stack above it.
            const BorderRegion& x = regions[pass.reverse ? n - 1 - k : k];
            if (x.region != QLatin1String(pass.region))
                continue;
            changed |= applyBounds(x.e, x.c, pass.bounds(x, g, W, H, p), rescaleTables ? val(x.e, "type") : QString());
            pass.advance(g, x.c);
        }
    }
    return changed;
}

} // namespace layout
