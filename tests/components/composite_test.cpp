/*
 * Tests components built from several panels: where the parts lie for a given size, and how mouse
 * input on a part reaches the composite and the canvas selection. Layout tests create a component,
 * change its properties and compare part rectangles. Mouse tests send events straight to a part
 * and then read the selected names, the drag state, the opened popup kinds and the role of the
 * last pressed part, most of which live in FormMain or canvasservices and carry over between
 * steps.
 */
#include "components/UnitComposite.h"
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

namespace {

class CompositeTest : public ComponentTest {
protected:
    CompositeTest() : ComponentTest(QSize(900, 700)) {}
    void SetUp() override
    {
        ComponentTest::SetUp();
        openCanvas();
    }
    template <class T>
    T* make(const QString& name, int w, int h)
    {
        // This overload hides the base fixture's make. The name has to be set because the
        // selection lists hold component names.
        auto* c = new T(FormMain, host.get());
        c->setName(name);
        c->setBounds(10, 10, w, h);
        return c;
    }
};

void mouse(QEvent::Type type, QWidget* target, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // A move is only delivered while a button is held.
    const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::LeftButton : button;
    // The event is handled before sendEvent returns, so it can live on the stack and the caller
    // can check results at once.
    QMouseEvent e(type, at, target->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(target, &e);
}

TEST_F(CompositeTest, WrapperLayout)
{
    // A one pixel border surrounds the parts. The body is 800 - 2 - 230 = 568 wide beside the
    // navigation and 600 - 2 - 50 - 51 = 497 high between title and footer. The 20 pixel picture
    // is centred in its 42 by 50 part at (11, 15).
    TJWrapper* w = make<TJWrapper>("page1_jWrapper1", 800, 600);
    EXPECT_EQ(w->panelTitle->geometry(), QRect(1, 1, 798, 50));
    EXPECT_EQ(w->panelTitleCollapse->geometry(), QRect(0, 0, 42, 50));
    EXPECT_EQ(w->panelTitleDrop->geometry(), QRect(42, 0, 756, 50));
    EXPECT_EQ(w->panelLeftNav->geometry(), QRect(1, 51, 230, 548));
    EXPECT_EQ(w->panel->geometry(), QRect(231, 51, 568, 497));
    EXPECT_EQ(w->panelFooter->geometry(), QRect(231, 548, 568, 51));
    EXPECT_EQ(w->ImageCollapse->geometry(), QRect(11, 15, 20, 20));

    w->setTitleVisible(false);
    w->setLeftNavVisible(false);
    w->setLogoVisible(true);
    w->setColorStyle("blue");
    w->layoutParts();
    EXPECT_FALSE(w->panelTitle->Visible());
    EXPECT_EQ(w->panelLeftNav->Top(), 1);
    // With title and navigation hidden the body takes their room; the footer still keeps its 51
    // pixels and the border its two lines.
    EXPECT_EQ(w->panel->geometry(), QRect(1, 1, 798, 600 - 51 - 2));
    EXPECT_EQ(w->panelTitleLogo->Width(), 230) << "the logo is as wide as the left navigation, shown or not";
    EXPECT_EQ(w->Color(), platform::clWhite);
}

TEST_F(CompositeTest, InfoboxAndMediaLayouts)
{
    TJInfobox* box = make<TJInfobox>("page1_jInfobox1", 300, 200);
    EXPECT_EQ(box->panelFooter->geometry(), QRect(1, 1, 90, 198));
    EXPECT_EQ(box->panel->geometry(), QRect(91, 1, 208, 198));
    box->setToolbarType("Vertical");
    EXPECT_EQ(box->panelFooter->Left(), 1);
    EXPECT_EQ(box->panelFooter->Width(), 90);
    // Only the lower-case word stacks the parts; "Vertical" above left the footer as a 90 pixel
    // column on the left. Stacked, the footer is 26 high and starts at 200 - 1 - 26 = 173.
    box->setToolbarType("vertical");
    EXPECT_EQ(box->panel->geometry(), QRect(1, 1, 298, 200 - 26 - 1));
    EXPECT_EQ(box->panelFooter->geometry(), QRect(1, 173, 298, 26));
    box->setColorStyle("navy");
    EXPECT_EQ(box->panelFooter->Color(), TFormFunction::htmlColorToColor("#001f3f"));

    // A hidden side keeps a rectangle of width 0 at its own edge, and the body takes the space.
    // With one side of 74 the body is 298 - 74 = 224 wide, with both it is 150.
    struct Case {
        const char* type;
        bool title, footer;
        QRect titleRect, footerRect, body;
    } cases[] = {
        {"only right", false, true, {1, 1, 0, 98}, {225, 1, 74, 98}, {1, 1, 224, 98}},
        {"", true, false, {1, 1, 74, 98}, {299, 1, 0, 98}, {75, 1, 224, 98}},
        {"both", true, true, {1, 1, 74, 98}, {225, 1, 74, 98}, {75, 1, 150, 98}},
    };
    // One component runs through the cases, so each type must also undo what the previous one hid.
    TJMedia* m = make<TJMedia>("page1_jMedia1", 300, 100);
    for (const Case& c : cases) {
        m->setMediaType(c.type);
        EXPECT_EQ(m->panelTitle->Visible(), c.title) << c.type;
        EXPECT_EQ(m->panelFooter->Visible(), c.footer) << c.type;
        EXPECT_EQ(m->panelTitle->geometry(), c.titleRect) << c.type;
        EXPECT_EQ(m->panelFooter->geometry(), c.footerRect) << c.type;
        EXPECT_EQ(m->panel->geometry(), c.body) << c.type;
    }
}

TEST_F(CompositeTest, LinkArrowShowsOnlyForZero)
{
    TJLinkAarrow* l = make<TJLinkAarrow>("page1_jLinkAarrow1", 200, 40);
    EXPECT_EQ(l->panel->geometry(), QRect(1, 1, 170, 38));
    EXPECT_EQ(l->panelRight->geometry(), QRect(171, 1, 28, 38));
    EXPECT_EQ(l->image->geometry(), QRect(6, 11, 16, 16));
    // An empty value hides the arrow just as "1" does, and the body then fills the inner width of
    // 200 - 2 = 198.
    for (const char* value : {"1", ""}) {
        l->setNavigateAarrow(value);
        l->layoutParts();
        EXPECT_FALSE(l->panelRight->Visible()) << value;
        EXPECT_EQ(l->panel->Width(), 198) << value;
    }
    l->setColor(0x123456);
    l->applyColor();
    EXPECT_EQ(l->panel->Color(), 0x123456u);
    EXPECT_EQ(l->panelRight->Color(), 0x123456u);
}

TEST_F(CompositeTest, PressInAPartSelectsTheCompositeAndRemembersThePart)
{
    TJWrapper* w = make<TJWrapper>("page1_jWrapper1", 800, 600);
    mouse(QEvent::MouseButtonPress, w->panelFooter, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jWrapper1"});
    EXPECT_EQ(w->lastPartRole, "footer");

    TJInfobox* box = make<TJInfobox>("page1_jInfobox1", 300, 200);
    // Shift adds to the selection. The second press hits another part of the same box, so the name
    // is not added twice but the remembered role moves on to the footer.
    mouse(QEvent::MouseButtonPress, box->panel, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonPress, box->panelFooter, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(FormMain->selectedNames, (QStringList{"page1_jWrapper1", "page1_jInfobox1"}));
    EXPECT_EQ(FormMain->tabSelections[0], "page1_jWrapper1\npage1_jInfobox1");
    EXPECT_EQ(box->lastPartRole, "footer");

    mouse(QEvent::MouseButtonPress, w->panelTitleCollapse, {5, 5}, Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"DilogPanel"});
    EXPECT_EQ(w->lastPartRole, "footer") << "the collapse part is no drop part";
}

TEST_F(CompositeTest, CtrlDragInALinkPanelSelectsByBandWithoutARole)
{
    // The band runs from (10, 10) to (110, 60), and the inner panel covers 20 to 50 both ways, so
    // it lies fully inside.
    TJLinkAarrow* l = make<TJLinkAarrow>("page1_jLinkAarrow1", 300, 150);
    auto* inside = new TJPanel(FormMain, l->panel);
    inside->setName("page1_jPanel1");
    inside->setBounds(20, 20, 30, 30);
    mouse(QEvent::MouseButtonPress, l->panel, {10, 10}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(FormMain->dragState.bandActive);
    mouse(QEvent::MouseMove, l->panel, {110, 60}, Qt::NoButton, Qt::ControlModifier);
    auto* band = l->panel->findChild<TBandShape*>();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->geometry(), QRect(10, 10, 100, 50));
    mouse(QEvent::MouseButtonRelease, l->panel, {110, 60}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(FormMain->dragState.bandActive);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jPanel1"});
    EXPECT_EQ(l->lastPartRole, "");

    // A press without Ctrl on the right part selects the link itself in place of the panel the
    // band had picked.
    mouse(QEvent::MouseButtonPress, l->panelRight, {3, 3}, Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"GroupBoxPanel"});
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jLinkAarrow1"});
}

} // namespace
