/*
 * Builds the nested, docked panels of the frameset kinds from static layout tables, then resizes
 * and borders them by name. A kind's constructor passes its table to build, which creates the
 * parts in table order, stores them in the members found through slot, and docks them. Later,
 * setSizing and applyBorderWidth read the same table through m_layout, change sizes or line
 * widths, and call settle to dock the parts again. m_sizes runs parallel to the table's sizings,
 * so both use one index. Before build there is no table, and the sizing methods return nothing or
 * do nothing.
 */
#include "components/UnitFramesets.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QEvent>
#include <QHash>
#include <QMouseEvent>

using platform::TAlign;

namespace {

// Dock sides for the tables below. The letters L, R, T and B inside the tables' strings are
// separate: there they pick the border lines a part shows.
constexpr TAlign T = TAlign::alTop;
constexpr TAlign B = TAlign::alBottom;
constexpr TAlign L = TAlign::alLeft;
constexpr TAlign R = TAlign::alRight;
constexpr TAlign F = TAlign::alClient;
constexpr TAlign N = TAlign::alNone;

using Layout = TJFramesetBase::Layout;

// A part is given as field, parent, dock side, size, border lines and caption; a null parent means
// the frameset itself. A sizing is given as property, part, dimension, the area that grows with
// it, and whether the part itself is resized. The size 0 of a client-docked part is not used by
// build.
const Layout& leftRight()
{
    static const Layout l{{{"panel1", nullptr, L, 150, "R", "1"}, {"panel2", nullptr, F, 0, "", "2"}},
                          {{"Width1", "panel1", 'W', nullptr, true}},
                          {}};
    return l;
}

const Layout& topBottom()
{
    static const Layout l{{{"panel1", nullptr, T, 120, "LRB", "1"}, {"panel2", nullptr, F, 0, "", "2"}},
                          {{"Height1", "panel1", 'H', nullptr, true}},
                          {}};
    return l;
}

const Layout& leftCenterRight()
{
    static const Layout l{{{"panel1", nullptr, L, 90, "R", "1"},
                           {"panel3", nullptr, R, 60, "R", "3"},
                           {"panel2", nullptr, F, 0, "", "2"}},
                          {{"Width1", "panel1", 'W', nullptr, true}, {"Width3", "panel3", 'W', nullptr, true}},
                          {}};
    return l;
}

const Layout& topCenterBottom()
{
    static const Layout l{{{"panel1", nullptr, T, 70, "LRB", "1"},
                           {"panel3", nullptr, B, 80, "LRB", "3"},
                           {"panel2", nullptr, F, 0, "", "2"}},
                          {{"Height1", "panel1", 'H', nullptr, true}, {"Height3", "panel3", 'H', nullptr, true}},
                          {}};
    return l;
}

// panelClient is an unnumbered area between top and bottom that holds frames 2 and 3. A parent has
// to be listed before its children, because build looks it up while creating them.
const Layout& other1()
{
    static const Layout l{{{"panel1", nullptr, T, 80, "LRB", "1"},
                           {"panel4", nullptr, B, 30, "LRB", "4"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel2", "panelClient", L, 200, "R", "2"},
                           {"panel3", "panelClient", F, 0, "", "3"}},
                          {{"Width2", "panel2", 'W', nullptr, true},
                           {"Height1", "panel1", 'H', nullptr, true},
                           {"Height4", "panel4", 'H', nullptr, true}},
                          {}};
    return l;
}

const Layout& other2()
{
    static const Layout l{{{"panel1", nullptr, T, 80, "LRB", "1"},
                           {"panel5", nullptr, B, 30, "LRB", "5"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel2", "panelClient", L, 100, "R", "2"},
                           {"panel4", "panelClient", R, 100, "L", "4"},
                           {"panel3", "panelClient", F, 0, "", "3"}},
                          {{"Width2", "panel2", 'W', nullptr, true},
                           {"Width4", "panel4", 'W', nullptr, true},
                           {"Height1", "panel1", 'H', nullptr, true},
                           {"Height5", "panel5", 'H', nullptr, true}},
                          {}};
    return l;
}

// panel1 shows no line of its own; the left lines of frames 2, 3 and 4 mark its edge. In the same
// way panel2's bottom line and panel4's top line bound panel3.
const Layout& other3()
{
    static const Layout l{{{"panel1", nullptr, L, 80, "", "1"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel2", "panelClient", T, 100, "LB", "2"},
                           {"panel4", "panelClient", B, 30, "LT", "4"},
                           {"panel3", "panelClient", F, 0, "L", "3"}},
                          {{"Width1", "panel1", 'W', nullptr, true},
                           {"Height2", "panel2", 'H', nullptr, true},
                           {"Height4", "panel4", 'H', nullptr, true}},
                          {}};
    return l;
}

// Height1 resizes panel1 and grows panelClientTop by the same amount: going from 40 to 60 takes
// the area from 120 to 140, and panel2 keeps its height. Height2 leaves panel2 itself alone, since
// docking would stretch it back to fill the area; growing the area is what changes it. The last
// list names the unnumbered areas that also take the border width.
const Layout& other4()
{
    static const Layout l{{{"panelClientTop", nullptr, T, 120, "LRB", ""},
                           {"panel1", "panelClientTop", T, 40, "LRB", "1"},
                           {"panel2", "panelClientTop", F, 0, "", "2"},
                           {"panel5", nullptr, B, 40, "LRB", "5"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel3", "panelClient", L, 200, "R", "3"},
                           {"panel4", "panelClient", F, 0, "", "4"}},
                          {{"Width3", "panel3", 'W', nullptr, true},
                           {"Height1", "panel1", 'H', "panelClientTop", true},
                           {"Height2", "panel2", 'H', "panelClientTop", false},
                           {"Height5", "panel5", 'H', nullptr, true}},
                          {"panelClient", "panelClientTop"}};
    return l;
}

// All frames sit in panelClientAll, which is not docked: it starts 600 wide and TJFramesetOther5
// centres it. Width1 sizes this area, not frame 1.
const Layout& other5()
{
    static const Layout l{{{"panelClientAll", nullptr, N, 600, "LRTB", ""},
                           {"panel1", "panelClientAll", T, 80, "LRB", "1"},
                           {"panel4", "panelClientAll", B, 30, "LRB", "4"},
                           {"panelClient", "panelClientAll", F, 0, "", ""},
                           {"panel2", "panelClient", L, 50, "R", "2"},
                           {"panel3", "panelClient", F, 0, "", "3"}},
                          {{"Width1", "panelClientAll", 'W', nullptr, true},
                           {"Width2", "panel2", 'W', nullptr, true},
                           {"Height1", "panel1", 'H', nullptr, true},
                           {"Height4", "panel4", 'H', nullptr, true}},
                          {"panelClient", "panelClientAll"}};
    return l;
}

// The bottom frame spans the full width. Above it, panel1 stands beside panelClient, where frame 2
// lies over frame 3.
const Layout& other6()
{
    static const Layout l{{{"panel4", nullptr, B, 30, "LRB", "4"},
                           {"panelClientTop", nullptr, F, 0, "", ""},
                           {"panel1", "panelClientTop", L, 80, "R", "1"},
                           {"panelClient", "panelClientTop", F, 0, "", ""},
                           {"panel2", "panelClient", T, 100, "B", "2"},
                           {"panel3", "panelClient", F, 0, "", "3"}},
                          {{"Width1", "panel1", 'W', nullptr, true},
                           {"Height2", "panel2", 'H', nullptr, true},
                           {"Height4", "panel4", 'H', nullptr, true}},
                          {}};
    return l;
}

const Layout& other7()
{
    static const Layout l{{{"panel1", nullptr, L, 100, "R", "1"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel2", "panelClient", T, 100, "B", "2"},
                           {"panel3", "panelClient", F, 0, "", "3"}},
                          {{"Width1", "panel1", 'W', nullptr, true}, {"Height2", "panel2", 'H', nullptr, true}},
                          {}};
    return l;
}

const Layout& other8()
{
    static const Layout l{{{"panel1", nullptr, L, 80, "", "1"},
                           {"panel5", nullptr, R, 80, "R", "5"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel2", "panelClient", T, 100, "LB", "2"},
                           {"panel4", "panelClient", B, 30, "LT", "4"},
                           {"panel3", "panelClient", F, 0, "L", "3"}},
                          {{"Width1", "panel1", 'W', nullptr, true},
                           {"Width5", "panel5", 'W', nullptr, true},
                           {"Height2", "panel2", 'H', nullptr, true},
                           {"Height4", "panel4", 'H', nullptr, true}},
                          {}};
    return l;
}

// panelClientTop_Top holds frames 1 and 2 side by side, and panel3 fills the rest of
// panelClientTop below it. Height1 sizes the inner strip without growing the outer area, so going
// from 80 to 90 takes 10 from panel3. Height3 grows panelClientTop by the difference instead.
const Layout& other9()
{
    static const Layout l{{{"panelClientTop", nullptr, T, 100, "LRB", ""},
                           {"panelClientTop_Top", "panelClientTop", T, 80, "LRB", ""},
                           {"panel1", "panelClientTop_Top", L, 200, "", "1"},
                           {"panel2", "panelClientTop_Top", F, 0, "L", "2"},
                           {"panel3", "panelClientTop", F, 0, "", "3"},
                           {"panel6", nullptr, B, 50, "LRB", "6"},
                           {"panelClient", nullptr, F, 0, "", ""},
                           {"panel4", "panelClient", L, 200, "R", "4"},
                           {"panel5", "panelClient", F, 0, "", "5"}},
                          {{"Width1", "panel1", 'W', nullptr, true},
                           {"Width4", "panel4", 'W', nullptr, true},
                           {"Height1", "panelClientTop_Top", 'H', nullptr, true},
                           {"Height3", "panel3", 'H', "panelClientTop", false},
                           {"Height6", "panel6", 'H', nullptr, true}},
                          {"panelClient", "panelClientTop", "panelClientTop_Top"}};
    return l;
}

} // namespace

// ---- TJFramesetBase ----

TJFramesetBase::TJFramesetBase(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent) {}

// Turns a field name from a layout into the address of that member, so that build can fill it and
// setSizing can read it. An unknown name gives null, and callers dereference the result directly,
// so a name used in a layout needs an entry here.
TPanelBase** TJFramesetBase::slot(const QString& field)
{
    static const QHash<QString, TPanelBase* TJFramesetBase::*> fields = {
        {QStringLiteral("panel1"), &TJFramesetBase::panel1},
        {QStringLiteral("panel2"), &TJFramesetBase::panel2},
        {QStringLiteral("panel3"), &TJFramesetBase::panel3},
        {QStringLiteral("panel4"), &TJFramesetBase::panel4},
        {QStringLiteral("panel5"), &TJFramesetBase::panel5},
        {QStringLiteral("panel6"), &TJFramesetBase::panel6},
        {QStringLiteral("panelClient"), &TJFramesetBase::panelClient},
        {QStringLiteral("panelClientTop"), &TJFramesetBase::panelClientTop},
        {QStringLiteral("panelClientTop_Top"), &TJFramesetBase::panelClientTop_Top},
        {QStringLiteral("panelClientAll"), &TJFramesetBase::panelClientAll},
    };
    const auto it = fields.constFind(field);
    return it == fields.cend() ? nullptr : &(this->*(*it));
}

// Gives null for a number outside 1 to 6 or one this kind has no frame for, so callers can loop
// over all six and test.
TPanelBase* TJFramesetBase::frame(int number) const
{
    switch (number) {
    case 1: return panel1;
    case 2: return panel2;
    case 3: return panel3;
    case 4: return panel4;
    case 5: return panel5;
    case 6: return panel6;
    default: return nullptr;
    }
}

void TJFramesetBase::build(const Layout& layout)
{
    // Just the address is kept, so the layout must outlive the frameset, as the function-local
    // statics above do.
    m_layout = &layout;
    // Default sizes from the table are not copied here, so sizing returns 0 until setSizing has
    // been called.
    m_sizes.assign(layout.sizings.size(), 0);
    platform::Owner* owner = ComponentOwner();
    for (const Part& p : layout.parts) {
        QWidget* parent = p.parent ? *slot(QLatin1String(p.parent)) : static_cast<QWidget*>(this);
        auto* part = new TPanelBase(owner, parent);
        *slot(QLatin1String(p.field)) = part;
        const QString lines = QLatin1String(p.lines);
        part->setLineVisibleLeft(lines.contains(QLatin1Char('L')));
        part->setLineVisibleRight(lines.contains(QLatin1Char('R')));
        part->setLineVisibleTop(lines.contains(QLatin1Char('T')));
        part->setLineVisibleBottom(lines.contains(QLatin1Char('B')));
        part->setCaption(QLatin1String(p.caption));
        // The size goes in before the docking, which keeps the thickness and takes the other
        // dimension from the parent. An undocked part needs both, and gets the frameset's height
        // at this moment.
        if (p.dock == T || p.dock == B)
            part->setHeight(p.size);
        else if (p.dock == L || p.dock == R)
            part->setWidth(p.size);
        else if (p.dock == N)
            part->setBounds(0, 0, p.size, Height());
        part->setAlign(p.dock);
    }
    // Fields the layout does not name are still null and are skipped.
    for (TPanelBase* clickable : {panel1, panel2, panel3, panel4, panel5, panel6, panelClient, panelClientAll})
        if (clickable)
            clickable->installEventFilter(this);
    settle();
}

void TJFramesetBase::settle()
{
    // Docking orders equals by position: move each to the side it belongs to, then dock once.
    auto settleIn = [](TPanelBase* area) {
        // Placed just outside the area, the top and left lines sort ahead of the frames docked to
        // the same side and so stay at the outer edge.
        area->lineTop()->move(area->lineTop()->x(), -area->lineTop()->height());
        area->lineLeft()->move(-area->lineLeft()->width(), area->lineLeft()->y());
        for (QObject* child : area->children()) {
            auto* part = qobject_cast<TPanelBase*>(child);
            if (part && part->Align() == B)
                part->move(part->x(), area->height());
            else if (part && part->Align() == R)
                part->move(area->width(), part->y());
        }
        platform::realign(area);
    };
    // The frameset itself comes first, so that the areas docked in it have their size before their
    // own children are docked.
    settleIn(this);
    for (TPanelBase* area : {panelClient, panelClientTop, panelClientTop_Top, panelClientAll})
        if (area)
            settleIn(area);
}

QStringList TJFramesetBase::sizingNames() const
{
    QStringList names;
    if (m_layout)
        for (const Sizing& s : m_layout->sizings)
            names << QLatin1String(s.property);
    return names;
}

bool TJFramesetBase::hasSizing(const QString& property) const
{
    return sizingNames().contains(property);
}

// Returns the value last set, not the frame's measured size. A property this kind lacks gives 0,
// as does one not set yet.
int TJFramesetBase::sizing(const QString& property) const
{
    if (!m_layout)
        return 0;
    for (size_t i = 0; i < m_layout->sizings.size(); ++i)
        if (property == QLatin1String(m_layout->sizings[i].property))
            return m_sizes[i];
    return 0;
}

void TJFramesetBase::setSizing(const QString& property, int value)
{
    if (!m_layout)
        return;
    for (size_t i = 0; i < m_layout->sizings.size(); ++i) {
        const Sizing& s = m_layout->sizings[i];
        if (property != QLatin1String(s.property))
            continue;
        m_sizes[i] = value;
        TPanelBase* part = *slot(QLatin1String(s.part));
        // Measured before the part changes, because the area below grows by the difference between
        // the new and the old size.
        const int old = s.dimension == 'W' ? part->Width() : part->Height();
        if (s.setsPart) {
            if (s.dimension == 'W')
                part->setWidth(value);
            else
                part->setHeight(value);
        }
        if (s.grows) {
            // If a frame measures 79 in an area of 120 and is set to 100, the area becomes 141.
            // When the frame was not resized itself, the docking in settle stretches it to fit.
            TPanelBase* area = *slot(QLatin1String(s.grows));
            area->setHeight(area->Height() + value - old);
        }
        settle();
        // Comes after settle, so it sees the docked geometry. It also runs when the value is
        // unchanged, but not for an unknown property.
        sized();
        return;
    }
}

void TJFramesetBase::setBoder(const QString& v)
{
    m_Boder = v;
    applyBorderWidth();
}

void TJFramesetBase::setBoderLine(int v)
{
    m_BoderLine = v;
    applyBorderWidth();
}

// A Boder of 1 forces width 1, and with any other text BoderLine decides: Boder 0 with BoderLine 3
// gives 3. The width goes to the frameset, its numbered frames and the layout's bordered areas,
// and the parts are then docked again around the new lines.
void TJFramesetBase::applyBorderWidth()
{
    const int width = m_Boder == QLatin1String("1") ? 1 : m_BoderLine;
    setLineWidth(width);
    for (int n = 1; n <= 6; ++n)
        if (TPanelBase* f = frame(n))
            f->setLineWidth(width);
    if (m_layout)
        for (const char* area : m_layout->bordered)
            (*slot(QLatin1String(area)))->setLineWidth(width);
    settle();
}

// Choice 0 shows both scroll bars and any other value hides both. Unnumbered areas are left alone.
void TJFramesetBase::setScrollBars(int choice)
{
    for (int n = 1; n <= 6; ++n) {
        if (TPanelBase* f = frame(n)) {
            f->setVerticalScrollBarVisible(choice == 0);
            f->setHorizontalScrollBarVisible(choice == 0);
        }
    }
}

// Reports the frameset as the sender and ignores which frame was clicked.
void TJFramesetBase::onClickSelf(QObject*)
{
    if (OnClick)
        OnClick(this);
}

// A left-button release inside the frame that receives it counts as a click; one dragged outside
// is consumed without a click. Other events go to the base class.
bool TJFramesetBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            onClickSelf(watched);
        return true; // a frame inside an inner area must not count twice
    }
    return TPanelBase::eventFilter(watched, event);
}

// ---- the kinds ----

TJFramesetLeftRight::TJFramesetLeftRight(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(leftRight());
}

TJFramesetTopBottom::TJFramesetTopBottom(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(topBottom());
}

TJFramesetLeftCenterRight::TJFramesetLeftCenterRight(platform::Owner* owner, QWidget* parent)
    : TJFramesetBase(owner, parent)
{
    build(leftCenterRight());
}

TJFramesetTopCenterBottom::TJFramesetTopCenterBottom(platform::Owner* owner, QWidget* parent)
    : TJFramesetBase(owner, parent)
{
    build(topCenterBottom());
}

TJFramesetOther1::TJFramesetOther1(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other1());
}

TJFramesetOther2::TJFramesetOther2(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other2());
}

TJFramesetOther3::TJFramesetOther3(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other3());
}

TJFramesetOther4::TJFramesetOther4(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other4());
}

TJFramesetOther5::TJFramesetOther5(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    setLineVisible(false);
    // Installed before build creates panelClientAll, which is why centreClientArea tests for null.
    // The grey set next shows beside the centred area.
    OnResize = [this] { centreClientArea(); };
    setColor(TFormFunction::htmlColorToColor(QStringLiteral("#C0C0C0")));
    build(other5());
}

// Docking leaves panelClientAll alone, so resizing centres it here. At a width of 1000 an area of
// 600 gets the left 200; at 500 it gets -50, cutting both sides equally. One row stays free at the
// bottom.
void TJFramesetOther5::centreClientArea()
{
    if (!panelClientAll)
        return;
    const int left = int(platform::roundHalfEven((Width() - panelClientAll->Width()) / 2.0));
    panelClientAll->setBounds(left, 0, panelClientAll->Width(), Height() - 1);
}

TJFramesetOther6::TJFramesetOther6(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other6());
}

TJFramesetOther7::TJFramesetOther7(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other7());
}

TJFramesetOther8::TJFramesetOther8(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    build(other8());
}

TJFramesetOther9::TJFramesetOther9(platform::Owner* owner, QWidget* parent) : TJFramesetBase(owner, parent)
{
    // Of the layouts above, this is the one that fills panelClientTop_Top; settle skips that area
    // in the other kinds.
    build(other9());
}
