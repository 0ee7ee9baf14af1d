/*
 * Checks how the frameset components divide their area into numbered frames, and how border lines,
 * scroll bars and clicks behave on them. The first test goes through the thirteen kinds by way of
 * factory functions; the later ones build one kind with make() and compare exact pixel rectangles.
 * A typical test writes a size with setSizing() under a name such as Width1, then reads back the
 * frame and its neighbours, because one write also moves the areas around it. Expected numbers
 * depend on the size given to make(), 600 x 400 by default, and on the one-pixel line around the
 * frameset.
 */
#include "components/UnitFramesets.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <QMouseEvent>
#include <QCoreApplication>
#include <functional>
#include <memory>

namespace {

// Hands the base fixture 1000 x 700, which is larger than any frameset made here; the widest is
// 803.
class FramesetsTest : public ComponentTest {
protected:
    FramesetsTest() : ComponentTest(QSize(1000, 700)) {}
    template <class T>
    T* make(int w = 600, int h = 400)
    {
        auto* f = new T(FormMain, host.get());
        f->setBounds(0, 0, w, h);
        return f;
    }
};

// Sends press and release straight to the widget at its centre, so no window needs to be on
// screen. sendEvent() delivers synchronously, which lets the event live on the stack and lets
// callers check the result on return. The release reports no buttons held, as Qt does once the
// last button is up.
void click(QWidget* w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

using Maker = std::function<TJFramesetBase*(QWidget*)>;
// Wraps a constructor in a common signature, so that classes with different types can sit in one
// table and be built through their base pointer.
template <class T>
Maker maker()
{
    return [](QWidget* p) { return new T(FormMain, p); };
}

TEST_F(FramesetsTest, EveryKindHasItsFramesSizingsAndDefaults)
{
    struct Case {
        Maker make;
        int frames;
        const char* sizings;
    };
    // Each sizing name ends in the number of the frame it sizes. The names are joined with commas
    // before they are compared, so their order counts as well as their presence.
    const Case cases[] = {
        {maker<TJFramesetLeftRight>(), 2, "Width1"},
        {maker<TJFramesetTopBottom>(), 2, "Height1"},
        {maker<TJFramesetLeftCenterRight>(), 3, "Width1,Width3"},
        {maker<TJFramesetTopCenterBottom>(), 3, "Height1,Height3"},
        {maker<TJFramesetOther1>(), 4, "Width2,Height1,Height4"},
        {maker<TJFramesetOther2>(), 5, "Width2,Width4,Height1,Height5"},
        {maker<TJFramesetOther3>(), 4, "Width1,Height2,Height4"},
        {maker<TJFramesetOther4>(), 5, "Width3,Height1,Height2,Height5"},
        {maker<TJFramesetOther5>(), 4, "Width1,Width2,Height1,Height4"},
        {maker<TJFramesetOther6>(), 4, "Width1,Height2,Height4"},
        {maker<TJFramesetOther7>(), 3, "Width1,Height2"},
        {maker<TJFramesetOther8>(), 5, "Width1,Width5,Height2,Height4"},
        {maker<TJFramesetOther9>(), 6, "Width1,Width4,Height1,Height3,Height6"},
    };
    for (const Case& c : cases) {
        TJFramesetBase* f = c.make(host.get());
        f->setBounds(0, 0, 600, 400);
        const std::string kind = f->className().toStdString();
        EXPECT_EQ(f->sizingNames().join(','), QString::fromLatin1(c.sizings)) << kind;
        EXPECT_EQ(f->Boder(), QStringLiteral("0")) << kind;
        EXPECT_EQ(f->BoderLine(), 1) << kind;
        // Asks for six frames, the highest count in the table, whatever the kind has: frame(n)
        // must be null past the last one. For TJFramesetLeftRight, 1 and 2 exist and 3 to 6 are
        // null.
        for (int n = 1; n <= 6; ++n) {
            TPanelBase* frame = f->frame(n);
            ASSERT_EQ(frame != nullptr, n <= c.frames) << kind << " frame " << n;
            if (!frame)
                continue;
            EXPECT_EQ(frame->Caption(), QString::number(n)) << kind;
            EXPECT_GT(frame->Width(), 0) << kind << " frame " << n;
            EXPECT_GT(frame->Height(), 0) << kind << " frame " << n;
        }
        // A sizing reads 0 until it is written, although the frame already has a default size
        // above zero, as checked just before.
        for (const QString& s : f->sizingNames())
            EXPECT_EQ(f->sizing(s), 0) << kind;
    }
}

TEST_F(FramesetsTest, LeftRightFramesAndTheirLines)
{
    auto* f = make<TJFramesetLeftRight>();
    // frame 1 inside the frameset's left line, between its top and bottom lines
    EXPECT_EQ(f->panel1->geometry(), QRect(1, 1, 150, 398));
    // Only the line facing frame 2 is shown. The other three sides already have the frameset's own
    // line next to them.
    EXPECT_TRUE(f->panel1->lineRight()->Visible());
    for (platform::TPanel* line : {f->panel1->lineLeft(), f->panel1->lineTop(), f->panel1->lineBottom()})
        EXPECT_FALSE(line->Visible());
    // Frame 2 takes what is left: it starts at 1 + 150 = 151 and is 448 wide, ending at 599, which
    // leaves the last pixel column to the frameset's right line.
    EXPECT_EQ(f->panel2->geometry(), QRect(151, 1, 448, 398));
    EXPECT_FALSE(f->panel2->lineRight()->Visible());
    EXPECT_EQ(f->sizing("Width1"), 0);
    f->setSizing("Width1", 200);
    EXPECT_EQ(f->sizing("Width1"), 200);
    EXPECT_EQ(f->panel1->geometry(), QRect(1, 1, 200, 398));
    EXPECT_EQ(f->panel2->Left(), 201);
}

TEST_F(FramesetsTest, BottomAndRightFramesLieOutsideTheFramesetsLine)
{
    auto* tcb = make<TJFramesetTopCenterBottom>();
    // frame 3 is the outer bottom; the frameset's bottom line divides it from frame 2
    EXPECT_EQ(tcb->panel3->geometry(), QRect(0, 320, 600, 80));
    // QRect::bottom() is the last row inside the rectangle, so 319 means the line touches the
    // frame that starts at 320.
    EXPECT_EQ(tcb->lineBottom()->geometry().bottom(), 319);
    EXPECT_EQ(tcb->panel1->geometry(), QRect(0, 1, 600, 70));
    // Between the lines: 71 + 248 = 319, where the bottom line begins, and 598 is 600 less one
    // pixel on either side.
    EXPECT_EQ(tcb->panel2->geometry(), QRect(1, 71, 598, 248));
    tcb->setSizing("Height3", 100); // a resize of the frame keeps that order
    EXPECT_EQ(tcb->panel3->geometry(), QRect(0, 300, 600, 100));
    EXPECT_EQ(tcb->lineBottom()->geometry().bottom(), 299);

    auto* lcr = make<TJFramesetLeftCenterRight>();
    // The same rule turned sideways: frame 3 covers columns 540 to 599 and the frameset's right
    // line sits at 539, between it and the middle.
    EXPECT_EQ(lcr->panel3->geometry(), QRect(540, 1, 60, 398));
    EXPECT_EQ(lcr->lineRight()->geometry().right(), 539);
    EXPECT_TRUE(lcr->panel3->lineRight()->Visible());
}

TEST_F(FramesetsTest, BorderWidthIsOneWhenBoderIsOne)
{
    auto* f = make<TJFramesetOther4>();
    // Collects eight widths, the frameset's top line and the right line of seven panels, so one
    // comparison shows that the setting reached the inner areas too. It reads the panels anew at
    // each call.
    auto widths = [&] {
        std::vector<int> w = {f->lineTop()->Height()};
        for (TPanelBase* p : {f->panel1, f->panel2, f->panel3, f->panel4, f->panel5, f->panelClient, f->panelClientTop})
            w.push_back(p->lineRight()->Width());
        return w;
    };
    // A Boder of "1" overrides BoderLine without erasing it: the 5 written here takes effect once
    // Boder becomes "0", and the 3 written later is still reported while the lines are 1 wide.
    f->setBoder("1");
    f->setBoderLine(5);
    EXPECT_EQ(widths(), std::vector<int>(8, 1));
    f->setBoder("0");
    EXPECT_EQ(widths(), std::vector<int>(8, 5));
    f->setBoderLine(3);
    f->setBoder("1");
    EXPECT_EQ(f->BoderLine(), 3);
    EXPECT_EQ(widths(), std::vector<int>(8, 1));
    // visibility stays as the arrangement set it
    EXPECT_FALSE(f->panel2->lineRight()->Visible());
    // the frame on the bottom stays outermost after the lines widen
    f->setBoder("");
    EXPECT_EQ(f->panel5->geometry().bottom(), 399);
}

TEST_F(FramesetsTest, ScrollBarsShowOnlyForChoiceZero)
{
    auto* f = make<TJFramesetOther9>();
    for (int choice : {0, 1, 2}) {
        f->setScrollBars(choice);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(f->frame(n)->verticalScrollBar()->Visible(), choice == 0) << choice << " " << n;
            EXPECT_EQ(f->frame(n)->horizontalScrollBar()->Visible(), choice == 0) << choice << " " << n;
        }
        // The inner areas only hold frames, so their scroll bars stay hidden even for choice 0.
        for (TPanelBase* area : {f->panelClient, f->panelClientTop, f->panelClientTop_Top})
            EXPECT_FALSE(area->verticalScrollBar()->Visible());
    }
}

TEST_F(FramesetsTest, InnerAreaFollowsHeightWrites)
{
    auto* o4 = make<TJFramesetOther4>();
    ASSERT_EQ(o4->panel1->Height(), 40);
    // Growing frame 1 from 40 to 60 must enlarge the area around it by the same 20, or frame 2
    // below would lose that height.
    const int top = o4->panelClientTop->Height();
    const int frame2 = o4->panel2->Height();
    o4->setSizing("Height1", 60);
    EXPECT_EQ(o4->panel1->Height(), 60);
    EXPECT_EQ(o4->panelClientTop->Height(), top + 20);
    EXPECT_EQ(o4->panel2->Height(), frame2);
    o4->setSizing("Height2", frame2 + 10);
    EXPECT_EQ(o4->panel2->Height(), frame2 + 10);

    auto* o9 = make<TJFramesetOther9>();
    o9->setSizing("Height1", 70); // frames 1 and 2 together; frame 3 takes the rest
    EXPECT_EQ(o9->panelClientTop_Top->Height(), 70);
    const int spare = o9->panel3->Height();
    const int area = o9->panelClientTop->Height();
    o9->setSizing("Height3", spare + 30);
    EXPECT_EQ(o9->panelClientTop->Height(), area + 30);
    EXPECT_EQ(o9->panel3->Height(), spare + 30);
    // Height1 works inside an area of fixed height, so the 10 pixels given up (70 to 60) go to
    // frame 3: spare + 30 + 10.
    o9->setSizing("Height1", 60);
    EXPECT_EQ(o9->panel3->Height(), spare + 40);
}

TEST_F(FramesetsTest, Other5CentresItsAreaRoundingHalfToEven)
{
    struct Case {
        int width;
        int left;
    };
    // With a 600 wide area, 801 leaves 100.5 on each side and gives 100, while 803 leaves 101.5
    // and gives 102. A frameset narrower than the area gets a negative left: (500 - 600) / 2 =
    // -50.
    for (const Case& c : {Case{801, 100}, Case{803, 102}, Case{500, -50}}) {
        auto* f = make<TJFramesetOther5>(c.width, 41);
        EXPECT_FALSE(f->lineTop()->Visible());
        EXPECT_EQ(f->Color(), TFormFunction::htmlColorToColor("#C0C0C0"));
        f->setSizing("Width1", 600);
        EXPECT_EQ(f->panelClientAll->geometry(), QRect(c.left, 0, 600, 40)) << c.width;
    }
}

TEST_F(FramesetsTest, ClickOnFrameCountsAsClickOnFrameset)
{
    auto* f = make<TJFramesetOther1>();
    click(f->panel3); // no handler: nothing happens
    QObject* sender = nullptr;
    int clicks = 0;
    f->OnClick = [&](QObject* s) {
        sender = s;
        ++clicks;
    };
    click(f->panel3);
    EXPECT_EQ(clicks, 1);
    // The handler receives the frameset, not the frame that was hit, so code attached to OnClick
    // need not know the frames.
    EXPECT_EQ(sender, f);
    click(f->panel1);
    EXPECT_EQ(clicks, 2);
}

} // namespace
