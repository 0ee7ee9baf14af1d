/*
 * Checks how a TPanelBase draws, stacks and docks its four edge lines, scroll bars and background
 * picture. Most edge-line tests run the same steps on two panels, one of which has its line
 * controls forced into being, and compare grabbed images, child geometries and the colour found
 * under chosen points. Asking for a line through lineLeft() and its siblings creates the controls,
 * so edgeLinesMade() and the first grab have to come before such a call. The picture tests write
 * files into the program folder, set them as background and sample pixels of the grabbed panel.
 * Colours given as TColor hold blue in the high byte, while sampled pixels are plain RGB.
 */
#include "components/UnitPanelBase.h"
#include "mainwindow/main.h"
#include "platform/text.h"
#include "component_fixture.h"
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <vector>

using platform::TColor;

namespace {

// Panels are parented to the fixture's host widget, so one that a test does not delete goes with
// the host.
class PanelBaseTest : public ComponentTest {
protected:
    // The default size equals the one a new panel gives itself, so the bounds call changes
    // something only when a test passes its own numbers.
    TPanelBase* make(int w = 185, int h = 41)
    {
        auto* p = new TPanelBase(FormMain, host.get());
        p->setBounds(0, 0, w, h);
        return p;
    }
    // Reads the file anew at each call, so call it after the step whose entry is wanted. The bytes
    // are GBK and have to be decoded before text can be searched.
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }
    // Saves a picture into the program folder and returns its designer path.
    QString writePicture(const QImage& image, const QString& name, const char* format)
    {
        // The format is passed separately from the name, so a test can store PNG data under
        // another extension.
        image.save(nativeDir() + name, format);
        return appPath() + name;
    }
    // Drops the alpha byte so that results compare with 0xRRGGBB literals. The order is the
    // reverse of TColor: a line coloured 0xFFCD9B is sampled as 0x9BCDFF.
    static QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
    // The geometries of a panel's child widgets, in stacking order.
    static QList<QRect> childGeometries(TPanelBase* p)
    {
        // Qt reorders children() on raise() and lower(), rearmost first, so comparing two of these
        // lists checks stacking and position together.
        QList<QRect> r;
        for (QObject* o : p->children())
            if (o->isWidgetType())
                r << static_cast<QWidget*>(o)->geometry();
        return r;
    }
    // The colour of the child control under a point; -1 for a line (painted or made) or the
    // panel itself, which is where a line's press ends up.
    static qint64 childColourAt(TPanelBase* p, QPoint at)
    {
        // childAt() gives null where no child takes the mouse. Both that and a plain QWidget fail
        // the cast below and count as -1.
        QWidget* w = p->childAt(at);
        auto* c = qobject_cast<platform::TControl*>(w);
        // edgeLinesMade() has to be tested first: the accessors after it would create the lines,
        // and the probe would change the panel it is measuring.
        if (!c || (p->edgeLinesMade() && QList<QWidget*>{p->lineLeft(), p->lineRight(), p->lineTop(), p->lineBottom()}.contains(w)))
            return -1;
        return qint64(c->Color());
    }

};

// The scroll bars are made when first asked for, yet stand where bars made with the
// panel would stand: right above the edge lines' first place, vertical below horizontal,
// under every child added since and above a child sent to the back.
TEST_F(PanelBaseTest, ScrollBarsMadeLateStandWhereBarsMadeWithThePanelWould)
{
    // Both creation orders must end in the same stacking, so the place of a bar may not depend on
    // which was asked for first.
    for (const bool horizontalFirst : {false, true}) {
        TPanelBase* p = make();
        auto* child = new platform::TPanel(nullptr, p);
        auto* sentBack = new platform::TPanel(nullptr, p);
        // One child goes to the very back and the other stays in front, so the bars have to land
        // between them and not simply at the bottom.
        sentBack->SendToBack();
        p->raiseEdgeLines();
        p->setVerticalScrollBarVisible(false);
        EXPECT_TRUE(p->findChildren<platform::TScrollBar*>().isEmpty()) << "hiding makes no bar";
        if (horizontalFirst)
            p->horizontalScrollBar();
        p->setVerticalScrollBarVisible(true);
        p->horizontalScrollBar(); // made now when not made before
        QList<QWidget*> order;
        for (QObject* o : p->children())
            if (o->isWidgetType())
                order << static_cast<QWidget*>(o);
        // After raiseEdgeLines() the lines stand left, top, right, bottom. That differs from the
        // left, right, top, bottom order in which they are first made, which the docking test
        // below expects.
        const QList<QWidget*> expected{sentBack,      p->verticalScrollBar(), p->horizontalScrollBar(),
                                       child,         p->lineLeft(),          p->lineTop(),
                                       p->lineRight(), p->lineBottom()};
        EXPECT_EQ(order, expected) << horizontalFirst;
        EXPECT_TRUE(p->verticalScrollBar()->Visible());
        // Asking for a bar creates it hidden; showing it takes a separate call.
        EXPECT_FALSE(p->horizontalScrollBar()->Visible());
        delete p;
    }
}

// A panel built without a parent paints its edge lines until something needs them; what
// it paints, and the lines it makes when asked, match a panel that made them at once.
TEST_F(PanelBaseTest, EdgeLinesPaintedUntilNeededMatchLinesMadeAtOnce)
{
    using Setup = std::function<void(TPanelBase*)>;
    // Each setup runs on both panels and must not ask for a line control. In the last one the
    // lines overlap: two widths of 4 need 8 pixels, but the panel is 6 by 5, so painting has to
    // settle the overlap as the controls do.
    const std::vector<std::pair<const char*, Setup>> cases = {
        {"default", [](TPanelBase*) {}},
        {"widths", [](TPanelBase* p) { p->setLineWidthLeft(5); p->setLineWidthTop(3); p->setLineWidthRight(0); }},
        {"hidden and coloured", [](TPanelBase* p) { p->setLineVisibleBottom(false); p->setLineColor(0x00FF00); }},
        {"line type no", [](TPanelBase* p) { p->setLineVisible(false); p->setLineType(QStringLiteral("no")); }},
        {"resized", [](TPanelBase* p) { p->setLineWidth(2); p->setBounds(10, 10, 60, 30); }},
        {"narrower than its lines", [](TPanelBase* p) { p->setLineWidth(4); p->setBounds(0, 0, 6, 5); }},
    };
    // Flattens the four lines into one comparable list. A hidden line gives an empty rectangle, so
    // its geometry is ignored, and the colour travels as the x of a second rectangle. Calling this
    // creates the controls.
    const auto lines = [](TPanelBase* p) {
        QList<QRect> r;
        for (auto* line : {p->lineLeft(), p->lineRight(), p->lineTop(), p->lineBottom()})
            r << (line->Visible() ? line->geometry() : QRect()) << QRect(int(line->Color()), 0, 0, 0);
        return r;
    };
    for (const auto& [name, setup] : cases) {
        auto* made = make();
        setup(made);
        // Built and sized without a parent and only then attached, so that neither the bounds call
        // nor the change of parent may create the lines.
        auto* painted = new TPanelBase(FormMain);
        painted->setBounds(0, 0, 185, 41);
        painted->setParent(host.get());
        setup(painted);
        ASSERT_FALSE(painted->edgeLinesMade()) << name;
        EXPECT_EQ(painted->grab().toImage(), made->grab().toImage()) << name;
        // Asked again because grabbing must not create the controls either. The next line does
        // create them, and the second image comparison then covers the panel in that state.
        ASSERT_FALSE(painted->edgeLinesMade()) << name;
        EXPECT_EQ(lines(painted), lines(made)) << name;
        EXPECT_EQ(painted->grab().toImage(), made->grab().toImage()) << name;
        delete made;
        delete painted;
    }
}

// A child filling the panel docks inside the painted lines; one docked to a side makes
// them first, so they stand below both and dock with them as lines made with the panel would.
TEST_F(PanelBaseTest, AChildDockedToASideMakesTheEdgeLinesFirst)
{
    // Returns the filling child so that its place in the stacking can be checked later.
    const auto build = [](TPanelBase* p) {
        p->setLineWidthLeft(3);
        auto* child = new platform::TPanel(nullptr, p);
        child->setAlign(platform::TAlign::alClient);
        // The child gets what the lines leave: 185 - 3 - 1 = 181 wide and 41 - 1 - 1 = 39 high.
        // With the top line at 4 the height becomes 41 - 4 - 1 = 36.
        EXPECT_EQ(child->geometry(), QRect(3, 1, 181, 39));
        p->setLineWidthTop(4); // the filling child follows the lines
        EXPECT_EQ(child->geometry(), QRect(3, 4, 181, 36));
        return child;
    };
    // Neither panel of this test gets a parent, so both have to be deleted at the end.
    auto* made = new TPanelBase(FormMain);
    // Creates the controls before any child exists, which makes this panel the reference for
    // stacking and docking.
    made->lineLeft();
    build(made);
    auto* p = new TPanelBase(FormMain);
    auto* child = build(p);
    EXPECT_FALSE(p->edgeLinesMade());
    for (TPanelBase* panel : {made, p}) {
        // The bounds are set before the alignment, so the panel has its width of 20 by the time it
        // docks to the left.
        auto* side = new platform::TPanel(nullptr, panel);
        side->setBounds(0, 0, 20, 10);
        side->setAlign(platform::TAlign::alLeft);
    }
    // Must stop the test on failure: the accessors used in the comparison below would create
    // missing lines themselves and hide the fault.
    ASSERT_TRUE(p->edgeLinesMade());
    const auto order = [](TPanelBase* panel) {
        QList<QWidget*> widgets;
        QList<QRect> bounds;
        for (QObject* o : panel->children())
            if (o->isWidgetType()) {
                widgets << static_cast<QWidget*>(o);
                bounds << widgets.last()->geometry();
            }
        return std::make_pair(widgets, bounds);
    };
    // The first five widgets are the lines and then the filling child. The side panel comes after
    // them as the sixth, and its place is covered by the comparison of all geometries.
    EXPECT_EQ(order(p).first.mid(0, 5), QList<QWidget*>({p->lineLeft(), p->lineRight(), p->lineTop(), p->lineBottom(), child}));
    EXPECT_EQ(order(p).second, order(made).second);
    delete made;
    delete p;
}

// Children that fill the panel, that dock nowhere or that go below the lines leave them
// without controls: painted under the children, or by one shaped widget over those sent
// below; a child docked to a side has them made first. Either way the panel shows, stacks,
// docks and takes the mouse as a panel whose lines were made with it.
TEST_F(PanelBaseTest, LinesStayWithoutControlsUnlessAChildDocksToASide)
{
    using Setup = std::function<void(TPanelBase*)>;
    // Distinct colours let childColourAt() tell which child lies under a point. As TColor values,
    // 0x0000FF is red and 0xFF0000 is blue.
    const auto child = [](TPanelBase* p, QRect r, TColor colour) {
        auto* c = new platform::TPanel(nullptr, p);
        c->setColor(colour);
        c->setBounds(r.x(), r.y(), r.width(), r.height());
        return c;
    };
    // The painted flag is the expected outcome: true when the setup must leave the panel without
    // line controls.
    struct Case {
        const char* name;
        bool painted;
        Setup setup;
    };
    const std::vector<Case> cases = {
        {"over the border", true,
         [&](TPanelBase* p) {
             // Covers the top left corner up to x 35 and y 15. The next child runs past the right
             // and bottom edges of the 185 by 41 panel, so both hide parts of the lines.
             child(p, QRect(-4, -4, 40, 20), 0x0000FF);
             child(p, QRect(150, 30, 60, 20), 0x00FF00)->BringToFront();
         }},
        {"sent to the back", true,
         [&](TPanelBase* p) {
             child(p, QRect(100, 10, 40, 20), 0x00FF00);
             child(p, QRect(-4, -4, 40, 20), 0x0000FF)->SendToBack();
         }},
        {"sent to the back, lines changed", true,
         [&](TPanelBase* p) {
             // The child is sent back first, so the later changes of width, visibility, colour and
             // size have to reach lines that are already being shown above it.
             child(p, QRect(-4, -4, 40, 20), 0x0000FF)->SendToBack();
             p->setLineWidthLeft(4);
             p->setLineVisibleTop(false);
             p->setLineColor(0x00FFFF);
             p->setBounds(0, 0, 120, 30);
         }},
        {"sent to the back clear of the lines", true,
         [&](TPanelBase* p) { child(p, QRect(10, 10, 40, 20), 0x0000FF)->SendToBack(); }},
        {"sent to the back clear, then moved onto a line", true,
         [&](TPanelBase* p) {
             // Starts clear of the lines and is then moved to x -4 to 35, y 5 to 24, where it
             // crosses the left line but neither the top nor the bottom one.
             auto* c = child(p, QRect(10, 10, 40, 20), 0x0000FF);
             c->SendToBack();
             c->setBounds(-4, 5, 40, 20);
         }},
        {"sent to the back clear, then the panel shrinks onto it", true,
         [&](TPanelBase* p) {
             // The child stays at x 10 to 49 and y 10 to 29. Shrinking the panel to 45 by 25
             // brings the right line to x 44 and the bottom line to y 24, both onto the child.
             child(p, QRect(10, 10, 40, 20), 0x0000FF)->SendToBack();
             p->setBounds(0, 0, 45, 25);
         }},
        {"sent to the back hidden, then shown on a line", true,
         [&](TPanelBase* p) {
             // Hidden while it is sent back, so it is the later showing that has to bring the
             // lines above it.
             auto* c = child(p, QRect(-4, -4, 40, 20), 0x0000FF);
             c->setVisible(false);
             c->SendToBack();
             c->setVisible(true);
         }},
        {"a plain widget sent to the back over the border", true,
         [&](TPanelBase* p) {
             // Not a platform control: it is placed and lowered through QWidget's own calls, so
             // the panel cannot depend on SendToBack() to learn of it.
             auto* w = new QWidget(p);
             // Without this a plain child widget paints no background, and the panel would show
             // through it.
             w->setAutoFillBackground(true);
             QPalette pal = w->palette();
             pal.setColor(QPalette::Window, Qt::blue);
             w->setPalette(pal);
             w->setGeometry(-4, -4, 40, 20);
             w->show();
             w->lower();
         }},
        {"sent to the back, no lines shown", true,
         [&](TPanelBase* p) {
             child(p, QRect(-4, -4, 40, 20), 0x0000FF)->SendToBack();
             p->setLineVisible(false);
         }},
        {"filling the rest", true,
         [&](TPanelBase* p) {
             // One width is set before docking and one after, so the filling child has to be
             // fitted again. It ends 185 - 1 - 6 = 178 wide and 41 - 1 - 3 = 37 high.
             p->setLineWidthRight(6);
             child(p, QRect(0, 0, 10, 12), 0xFF0000)->setAlign(platform::TAlign::alClient);
             p->setLineWidthBottom(3);
         }},
        {"docked", false,
         [&](TPanelBase* p) {
             p->setLineWidthTop(3);
             child(p, QRect(100, 10, 40, 20), 0x00FF00);
             // Docking to the top is what calls for the line controls; the free child before it
             // and the filling one after it would not.
             child(p, QRect(0, 0, 10, 12), 0x0000FF)->setAlign(platform::TAlign::alTop);
             child(p, QRect(0, 0, 10, 12), 0xFF0000)->setAlign(platform::TAlign::alClient);
         }},
        {"docked while hidden", false,
         [&](TPanelBase* p) {
             // Docks while hidden and is shown afterwards; by the end the line controls must exist
             // all the same.
             auto* c = child(p, QRect(0, 0, 30, 12), 0x0000FF);
             c->setVisible(false);
             c->setAlign(platform::TAlign::alRight);
             c->setVisible(true);
         }},
    };
    for (const auto& c : cases) {
        TPanelBase* made = make();
        // Forces the controls before the setup runs, so this panel shows how real line controls
        // behave under the same steps.
        made->lineLeft();
        c.setup(made);
        TPanelBase* painted = make();
        c.setup(painted);
        EXPECT_EQ(painted->edgeLinesMade(), !c.painted) << c.name;
        EXPECT_EQ(painted->grab().toImage(), made->grab().toImage()) << c.name;
        // The points lie on the left line, on the top line, inside the first child, inside the
        // child at x 100, and on the bottom right corner of the panel that was shrunk to 120 by
        // 30.
        for (const QPoint at : {QPoint(0, 5), QPoint(2, 0), QPoint(20, 10), QPoint(110, 15), QPoint(119, 29)})
            EXPECT_EQ(childColourAt(painted, at), childColourAt(made, at)) << c.name << " " << at.x() << "," << at.y();
        // From here on the painted panel has controls too. They must enter the stacking where the
        // painted lines appeared, so geometries and image are compared once more.
        painted->lineLeft();
        EXPECT_EQ(childGeometries(painted), childGeometries(made)) << c.name;
        EXPECT_EQ(painted->grab().toImage(), made->grab().toImage()) << c.name;
        delete made;
        delete painted;
    }
}

// Lines lifted while painted (as the layout does for every panel after each pass) stay
// painted, yet show, stack, take the mouse and are made where lines raised as controls
// would: above every child there was at the lift, below those added since.
TEST_F(PanelBaseTest, LiftedPaintedLinesActAsRaisedOnes)
{
    using Setup = std::function<void(TPanelBase*)>;
    const auto child = [](TPanelBase* p, QRect r, TColor colour) {
        auto* c = new platform::TPanel(nullptr, p);
        c->setColor(colour);
        c->setBounds(r.x(), r.y(), r.width(), r.height());
        return c;
    };
    // The first setup runs ahead of the lift or raise and the second follows it, so the same child
    // can fall on either side of that moment.
    struct Case {
        const char* name;
        Setup before, after;
    };
    const std::vector<Case> cases = {
        {"over the border, another added after", [&](TPanelBase* p) { child(p, QRect(-4, -4, 40, 20), 0x0000FF); },
         [&](TPanelBase* p) { child(p, QRect(150, 30, 60, 20), 0x00FF00); }},
        {"clear, then moved onto a line", [&](TPanelBase* p) { child(p, QRect(10, 10, 40, 20), 0x0000FF); },
         [&](TPanelBase* p) { p->findChild<platform::TPanel*>()->setBounds(-4, 5, 40, 20); }},
        {"added after, then lifted again", [](TPanelBase*) {},
         [&](TPanelBase* p) {
             // Added after the first lift, so it covers the left line from y 20 down until the
             // second lift. That call also runs on the panel with real line controls and must give
             // the same result there.
             child(p, QRect(-4, 20, 40, 30), 0x00FF00);
             p->liftEdgeLines();
         }},
        {"filling the rest, lines changed after",
         [&](TPanelBase* p) { child(p, QRect(0, 0, 10, 12), 0x0000FF)->setAlign(platform::TAlign::alClient); },
         [&](TPanelBase* p) {
             // Changes the width and colour after the lift; the filling child has to move over
             // while the lines keep their place above it.
             p->setLineWidthLeft(4);
             p->setLineColor(0x00FFFF);
         }},
        {"sent to the back, one docked to a side after",
         [&](TPanelBase* p) { child(p, QRect(-4, -4, 40, 20), 0x0000FF)->SendToBack(); },
         [&](TPanelBase* p) { child(p, QRect(0, 0, 30, 12), 0xFF0000)->setAlign(platform::TAlign::alTop); }},
    };
    for (const auto& c : cases) {
        TPanelBase* raised = make();
        raised->lineLeft();
        c.before(raised);
        // The reference: real controls, raised above the children the first setup added.
        raised->raiseEdgeLines();
        TPanelBase* lifted = make();
        c.before(lifted);
        lifted->liftEdgeLines();
        EXPECT_FALSE(lifted->edgeLinesMade()) << c.name;
        c.after(raised);
        c.after(lifted);
        EXPECT_EQ(lifted->grab().toImage(), raised->grab().toImage()) << c.name;
        // In the first case the late child spans x 150 to 209 and y 30 to 49. The points (160, 40)
        // on the bottom line and (184, 35) on the right line therefore have to give its green and
        // not -1.
        for (const QPoint at : {QPoint(0, 5), QPoint(2, 0), QPoint(20, 10), QPoint(0, 25), QPoint(160, 40), QPoint(184, 35)})
            EXPECT_EQ(childColourAt(lifted, at), childColourAt(raised, at)) << c.name << " " << at.x() << "," << at.y();
        // Any accessor creates all four controls. They must appear at the lifted place, above the
        // earlier children and below the later ones.
        lifted->lineTop();
        EXPECT_EQ(childGeometries(lifted), childGeometries(raised)) << c.name;
        EXPECT_EQ(lifted->grab().toImage(), raised->grab().toImage()) << c.name;
        delete raised;
        delete lifted;
    }
}

// The widget that shows painted lines above children sent below them is made only once
// such a child meets a line: a button's picture, kept clear of its border, needs none, and
// on a page of thousands of buttons each would cost a widget.
TEST_F(PanelBaseTest, AChildSentBackClearOfTheLinesAddsNoWidget)
{
    // Counts direct children only, so widgets nested inside the child panels do not disturb the
    // numbers.
    const auto widgets = [](TPanelBase* p) {
        return p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size();
    };
    TPanelBase* painted = make();
    auto* c = new platform::TPanel(nullptr, painted);
    c->setColor(0x0000FF);
    c->setBounds(10, 10, 40, 20);
    c->SendToBack();
    // Just the child itself. After the move it spans x 170 to 209, which meets the right line at x
    // 184, and the second widget is the one that shows the lines.
    EXPECT_EQ(widgets(painted), 1);
    c->setBounds(170, 10, 40, 20); // onto the right line
    EXPECT_EQ(widgets(painted), 2);
    TPanelBase* made = make();
    // The comparison panel has real lines and gets its child at the final place straight away, so
    // the image after the move must not depend on the way there.
    made->lineLeft();
    auto* d = new platform::TPanel(nullptr, made);
    d->setColor(0x0000FF);
    d->setBounds(170, 10, 40, 20);
    d->SendToBack();
    EXPECT_FALSE(painted->edgeLinesMade());
    EXPECT_EQ(painted->grab().toImage(), made->grab().toImage());
}

// A panel made on a shown page posts no layout request for its edge lines: each one
// queued costs Qt a search of its whole queue, which on a page of thousands of panels
// grows with the square of their number. The lines are shown with the panel all the same.
TEST_F(PanelBaseTest, EdgeLinesPostTheirPanelNoLayoutRequest)
{
    // Empties the queue first, so that events left from setting up the page are not handled under
    // the filter.
    QCoreApplication::processEvents();
    // Installed on the application, the filter sees the events of every object, hence the check
    // against the list of panels. It returns false so that each event still reaches its receiver.
    struct Counter : QObject {
        QList<QObject*> panels;
        int requests = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            requests += e->type() == QEvent::LayoutRequest && panels.contains(o);
            return false;
        }
    } counter;
    // The panels are made before the filter is installed. Posted events wait in the queue until
    // processEvents(), so a request from a constructor would still be counted.
    for (int n = 0; n < 3; ++n)
        counter.panels << new TPanelBase(FormMain, host.get());
    qApp->installEventFilter(&counter);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.requests, 0);
    for (QObject* o : counter.panels) {
        auto* p = static_cast<TPanelBase*>(o);
        EXPECT_EQ(p->parentWidget(), host.get());
        // isVisible() is Qt's effective state, true only when the ancestors are shown as well.
        for (auto* line : {p->lineLeft(), p->lineRight(), p->lineTop(), p->lineBottom()})
            EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(p->lineRight()->geometry(), QRect(184, 1, 1, 39));
    }
}

TEST_F(PanelBaseTest, ANewPanelIsWhiteWithFourOnePixelLinesInTheDefaultColour)
{
    // Built without make(), so that the size checked is the constructor's own.
    auto* p = new TPanelBase(FormMain, host.get());
    EXPECT_EQ(p->Width(), 185);
    EXPECT_EQ(p->Height(), 41);
    EXPECT_EQ(p->Color(), platform::clWhite);
    EXPECT_EQ(p->LineType(), "solid");
    // The value for all sides is still 0, although the lines measure one pixel below: it holds
    // what was last set and not the width in use.
    EXPECT_EQ(p->LineWidth(), 0);
    EXPECT_TRUE(p->LineVisible());
    EXPECT_EQ(p->LineColor(), TColor(0xFFCD9B));
    EXPECT_TRUE(p->partRole.isEmpty());
    EXPECT_FALSE(p->verticalScrollBar()->Visible());
    EXPECT_FALSE(p->horizontalScrollBar()->Visible());
    for (auto* line : {p->lineLeft(), p->lineRight(), p->lineTop(), p->lineBottom()}) {
        EXPECT_TRUE(line->Visible());
        EXPECT_EQ(line->Color(), TColor(0xFFCD9B));
        EXPECT_EQ(line->ComponentOwner(), FormMain); // parts belong to the panel's owner
    }
    EXPECT_EQ(p->lineTop()->geometry(), QRect(0, 0, 185, 1));
    EXPECT_EQ(p->lineBottom()->geometry(), QRect(0, 40, 185, 1));
    // The top and bottom lines take the full width and the side lines fit between them: they start
    // at y 1 and are 41 - 1 - 1 = 39 high.
    EXPECT_EQ(p->lineLeft()->geometry(), QRect(0, 1, 1, 39));
    EXPECT_EQ(p->lineRight()->geometry(), QRect(184, 1, 1, 39));

    const QImage img = p->grab().toImage();
    EXPECT_EQ(at(img, 0, 20), 0x9BCDFFu);
    EXPECT_EQ(at(img, 90, 0), 0x9BCDFFu);
    EXPECT_EQ(at(img, 90, 20), 0xFFFFFFu);
}

TEST_F(PanelBaseTest, LineTypeNoGreysAllFourLinesAndKeepsLineColour)
{
    TPanelBase* p = make();
    p->setLineColor(0x0000FF); // red
    // Hidden on purpose: type "no" has to bring this line back as well as turn it grey.
    p->setLineVisibleLeft(false);
    p->setLineType("no");
    for (auto* line : {p->lineLeft(), p->lineRight(), p->lineTop(), p->lineBottom()}) {
        EXPECT_TRUE(line->Visible());
        EXPECT_EQ(line->Color(), TColor(0xD2D2D2));
    }
    EXPECT_EQ(p->LineColor(), TColor(0x0000FF));
    p->setLineType("solid"); // stays grey until LineColor is written again
    EXPECT_EQ(p->lineTop()->Color(), TColor(0xD2D2D2));
    p->setLineColor(0x00FF00);
    EXPECT_EQ(p->lineTop()->Color(), TColor(0x00FF00));
    p->setLineVisible(false);
    p->setLineType("dotted"); // not a style of ours: only stored
    EXPECT_EQ(p->LineType(), "dotted");
    EXPECT_FALSE(p->lineTop()->Visible());
}

TEST_F(PanelBaseTest, PerSideFlagsAndWidthsOverrideTheAllSidesValue)
{
    TPanelBase* p = make(100, 50);
    p->setLineVisible(false);
    p->setLineVisibleTop(true);
    EXPECT_FALSE(p->LineVisible());
    EXPECT_TRUE(p->lineTop()->Visible());
    EXPECT_FALSE(p->lineLeft()->Visible() || p->lineRight()->Visible() || p->lineBottom()->Visible());

    // Writing the value for all sides replaces what was set for single ones, so the order of calls
    // decides.
    p->setLineVisible(true);
    p->setLineWidth(3);
    EXPECT_EQ(p->LineWidthLeft(), 3);
    EXPECT_EQ(p->lineTop()->Height(), 3);
    EXPECT_EQ(p->lineBottom()->Height(), 3);
    EXPECT_EQ(p->lineRight()->Width(), 3);
    p->setLineWidthLeft(5);
    EXPECT_EQ(p->lineLeft()->Width(), 5);
    EXPECT_EQ(p->lineRight()->Width(), 3);
    EXPECT_EQ(p->LineWidth(), 3);
    // The left line starts below the top line at y 3 and ends above the bottom one: 50 - 3 - 3 =
    // 44.
    EXPECT_EQ(p->lineLeft()->geometry(), QRect(0, 3, 5, 44));
}

TEST_F(PanelBaseTest, BackgroundColourTexts)
{
    // The results are in TColor order: "#0f8" widens to #00ff88 and becomes 0x88FF00. The alpha
    // part of rgba() has no effect on the colour.
    struct Case {
        const char* text;
        TColor colour;
    } cases[] = {
        {"", platform::clWhite},        {"   ", platform::clWhite}, {"#ff0000", 0x0000FF},
        {"#0f8", 0x88FF00},             {"rgba(0,0,255,0.5)", 0xFF0000},
        {"nonsense", platform::clBlack}, // the colour reader's failure result
    };
    TPanelBase* p = make();
    for (const Case& c : cases) {
        p->setBackgroundColor(c.text);
        EXPECT_EQ(p->Color(), c.colour) << c.text;
        EXPECT_EQ(p->backgroundColor(), c.text);
        EXPECT_TRUE(p->needsRepaint);
    }
}

TEST_F(PanelBaseTest, BackcolorTypeFollowsTheSchemeOnlyInBootstrapProjects)
{
    TPanelBase* p = make();
    p->setBackgroundColor("#00ff00");
    // The framework has to be set first, because the scheme name is resolved when
    // setBackcolorType() is called. Outside Bootstrap the name is stored but the colour stays.
    FormMain->projectFrame = "Jquery";
    p->setBackcolorType("teal");
    EXPECT_EQ(p->Color(), TColor(0x00FF00));
    EXPECT_EQ(p->BackcolorType(), "teal");
    p->setBackcolorType(""); // empty gives white in every framework
    EXPECT_EQ(p->Color(), platform::clWhite);

    FormMain->projectFrame = "Bootstrap";
    struct Case {
        const char* name;
        // "teal" stands for #39CCCC, written here as 0xCCCC39. "default" and the unknown
        // "chartreuse" fall back to the green of the background colour text.
        TColor colour;
    } cases[] = {
        {"teal", 0xCCCC39}, {"black", 0x111111}, {"black-active", 0x000000},
        {"light-blue-active", 0xA57C35}, {"default", 0x00FF00}, {"chartreuse", 0x00FF00},
    };
    for (const Case& c : cases) {
        p->setBackcolorType(c.name);
        EXPECT_EQ(p->Color(), c.colour) << c.name;
    }
    // With a blank background text, "default" has no colour to fall back to and gives white.
    p->setBackgroundColor("  ");
    p->setBackcolorType("default");
    EXPECT_EQ(p->Color(), platform::clWhite);
    EXPECT_EQ(TBackcolorTypeNames.front(), QString("default"));
    EXPECT_EQ(TBackcolorTypeNames.back(), QString("black-active"));
}

TEST_F(PanelBaseTest, RepeatTilesThePictureFromTheTopLeftAndCutsAtTheEdge)
{
    QImage tile(100, 40, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    // One red pixel in the corner of a blue tile marks where each copy starts.
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    const QString file = writePicture(tile, "tile.PNG", "PNG"); // upper-case extension loads as PNG
    // Two and a half tiles each way, so copies start at x 0, 100, 200 and y 0, 40, 80, and the
    // last ones are cut. The lines are hidden because they would cover the red pixels along the
    // edge.
    TPanelBase* p = make(250, 100);
    p->setLineVisible(false);
    p->setBackgroundColor("#00ff00");
    p->setImage(file);
    ASSERT_NE(p->backgroundGraphic, nullptr);
    p->setBackgroundRepeat("repeat");
    const QImage img = p->grab().toImage();
    for (int x : {0, 100, 200})
        for (int y : {0, 40, 80})
            EXPECT_EQ(at(img, x, y), 0xFF0000u) << x << "," << y;
    EXPECT_EQ(at(img, 249, 99), 0x0000FFu);
    EXPECT_EQ(at(img, 50, 20), 0x0000FFu);
    // Painting clears the flag, here through grab().
    EXPECT_FALSE(p->needsRepaint);

    struct Case {
        const char* mode;
        // The starts of the tiles to the right, below and diagonally. Red means a tile begins
        // there, green that the background colour shows.
        QRgb at100_0, at0_40, at100_40;
    } cases[] = {
        {"repeat-x", 0xFF0000, 0x00FF00, 0x00FF00},
        {"repeat-y", 0x00FF00, 0xFF0000, 0x00FF00},
        {"no-repeat", 0x00FF00, 0x00FF00, 0x00FF00},
    };
    for (const Case& c : cases) {
        p->setBackgroundRepeat(c.mode);
        const QImage i = p->grab().toImage();
        EXPECT_EQ(at(i, 0, 0), 0xFF0000u) << c.mode;
        EXPECT_EQ(at(i, 100, 0), c.at100_0) << c.mode;
        EXPECT_EQ(at(i, 0, 40), c.at0_40) << c.mode;
        EXPECT_EQ(at(i, 100, 40), c.at100_40) << c.mode;
    }
}

TEST_F(PanelBaseTest, AnUnacceptedOrMissingPictureKeepsThePreviousOneOrPaintsTheColour)
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    TPanelBase* p = make(50, 50);
    p->setLineVisible(false);
    p->setBackgroundRepeat("repeat");
    p->setImage(writePicture(red, "red.png", "PNG"));
    const QImage* first = p->backgroundGraphic;
    ASSERT_NE(first, nullptr);

    // Readable PNG data under a name ending in .tif: the extension alone gets it turned down, and
    // the earlier picture object stays in place.
    p->setImage(writePicture(red, "red.tif", "PNG"));
    EXPECT_EQ(p->backgroundGraphic, first);
    EXPECT_EQ(at(p->grab().toImage(), 25, 25), 0xFF0000u);

    // A missing file differs from a refused one: the panel now paints its plain white, and nothing
    // is logged as 352.
    p->setImage(appPath() + "gone.png");
    EXPECT_EQ(at(p->grab().toImage(), 25, 25), 0xFFFFFFu);
    EXPECT_FALSE(logText().contains("error: 352"));
}

TEST_F(PanelBaseTest, AnUnreadablePictureIsLoggedAs352AndThePreviousOneStays)
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    TPanelBase* p = make(50, 50);
    p->setImage(writePicture(red, "red.png", "PNG"));
    const QImage* first = p->backgroundGraphic;
    // The extension is accepted, so the failure comes from decoding the contents.
    testsupport::writeBytes(nativeDir() + "broken.jpg", "not a picture");
    p->setImage(appPath() + "broken.jpg");
    EXPECT_EQ(p->backgroundGraphic, first);
    const QString log = logText();
    // The log holds the number and the exception name on consecutive lines; either kind of line
    // ending matches.
    EXPECT_TRUE(log.contains(QRegularExpression("error: 352\r?\nEInvalidGraphic\r?\n"))) << log.toStdString();
}

TEST_F(PanelBaseTest, ASetPictureWithoutRepeatModeShowsOnlyTheColour)
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    TPanelBase* p = make(50, 50);
    p->setLineVisible(false);
    p->setBackgroundColor("#0000ff");
    p->setImage(writePicture(red, "red.png", "PNG"));
    EXPECT_EQ(at(p->grab().toImage(), 2, 2), 0x0000FFu);
}

TEST_F(PanelBaseTest, ResizeSetsTheRepaintFlagUnlessASubclassReplacedTheHandler)
{
    TPanelBase* p = make(50, 50);
    p->grab();
    // Cleared by hand so that the resize alone can set it again.
    p->needsRepaint = false;
    p->setBounds(0, 0, 60, 60);
    EXPECT_TRUE(p->needsRepaint);
    int calls = 0;
    // Replaces the default handler, which is what sets the flag. One setBounds() that changes both
    // width and height calls it once.
    p->OnResize = [&] { ++calls; };
    p->needsRepaint = false;
    p->setBounds(0, 0, 70, 70);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p->needsRepaint);
}

TEST_F(PanelBaseTest, TilesAreRebuiltAfterAResizeEvenWithAReplacedResizeHandler)
{
    // Without it a panel whose subclass took over OnResize would show an empty bitmap after growing.
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::red);
    TPanelBase* p = make(20, 20);
    p->setLineVisible(false);
    p->setImage(writePicture(tile, "red.png", "PNG"));
    p->setBackgroundRepeat("repeat");
    // Builds the tiled bitmap at 20 by 20 first, so there is an outdated one to replace.
    p->grab();
    p->OnResize = nullptr;
    p->setBounds(0, 0, 60, 60);
    // The point lies outside the old 20 by 20 area, so red here shows that the tiles were built
    // again for the new size.
    EXPECT_EQ(at(p->grab().toImage(), 55, 55), 0xFF0000u);
}

} // namespace
