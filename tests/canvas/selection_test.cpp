/*
 * Covers selecting on the canvas: one component, all of them, or those a rubber band touches. A
 * selection shows in several places that must agree, namely the grips or corner marks on the form,
 * selectedNames, the text kept for the current tab and the property sheet. The tests put
 * components on the page, commit them, select and compare these places. Several also check that
 * selecting leaves the project unchanged.
 */
#include "canvas/canvas_fixture.h"
#include "components/UnitContainers.h"
#include "components/UnitDataGrid.h"
#include "components/UnitFramesets.h"
#include "components/UnitTexts.h"

namespace {

using SelectionTest = CanvasEditTest;

TEST_F(SelectionTest, GripsSitAroundTheComponentWithHalvesToEven)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 100, 25});
    commit();
    w->selectComponent(b);
    struct Case {
        const char* grip;
        QPoint at;
    };
    // Left and top grips start 3 pixels before the edge: 10 - 3 = 7. Right and bottom ones start 4
    // before the far edge: 10 + 100 - 4 = 106 and 10 + 25 - 4 = 31. The middles are 10 + 50 - 3 =
    // 57 across and 10 + 12 - 4 = 18 down; rounding 12.5 up to 13 would give 19.
    const Case cases[] = {
        {"selectImageLeftUp", {7, 7}},       {"selectImageLeftMiddle", {7, 18}}, // Half(25) = 12
        {"selectImageLeftDown", {7, 31}},    {"selectImageMiddleUp", {57, 7}},
        {"selectImageMiddleDown", {57, 31}}, {"selectImageRightUp", {106, 7}},
        {"selectImageRightMiddle", {106, 18}}, {"selectImageRightDown", {106, 31}},
    };
    for (const Case& c : cases) {
        QWidget* g = grip(c.grip);
        ASSERT_NE(g, nullptr) << c.grip;
        EXPECT_EQ(g->pos(), c.at) << c.grip;
        // Grips are children of the form, not of the button, so their positions are page
        // coordinates.
        EXPECT_EQ(g->parentWidget(), form);
    }
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton1")});
    EXPECT_EQ(w->tabSelections[w->currentTab], QStringLiteral("page3_jButton1"));
    EXPECT_EQ(FormProperty->EditLeft->text(), QStringLiteral("10"));
    EXPECT_EQ(FormProperty->EditWidth->text(), QStringLiteral("100"));
    EXPECT_EQ(FormProperty->EditType->text(), QStringLiteral("按钮"));
    EXPECT_EQ(w->getComponent(QStringLiteral("moveLogotv")), nullptr); // a button gets no handle
}

TEST_F(SelectionTest, SelectingAgainRebuildsOneSetOfMarksAndWritesNothing)
{
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {40, 50, 200, 100});
    auto* g = add<TJDataGrid>(QStringLiteral("page3_jDataGrid1"), {300, 50, 200, 100});
    commit();
    w->selectComponent(p);
    w->selectComponent(p);
    int grips = 0, handles = 0;
    for (QObject* o : w->components()) {
        // The comparison adds 0 or 1. Marks left over from the first selection would give 16 grips
        // and 2 handles.
        grips += platform::classNameOf(o) == QLatin1String("TSelectImage");
        handles += platform::classNameOf(o) == QLatin1String("TMoveLogo");
    }
    EXPECT_EQ(grips, 8);
    EXPECT_EQ(handles, 1);
    // The handle sits 3 pixels inside the top left corner: 40 + 3 and 50 + 3. For the grid below
    // it is 300 + 3 and 50 + 3.
    EXPECT_EQ(w->getComponent(QStringLiteral("moveLogotv"))->pos(), QPoint(43, 53));
    w->selectComponent(g);
    EXPECT_EQ(w->getComponent(QStringLiteral("moveLogotv"))->pos(), QPoint(303, 53));
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(w->tabWritten[w->currentTab], QStringLiteral("true"));
}

TEST_F(SelectionTest, SelectAllTakesTopLevelComponentsOnly)
{
    auto* p = add<TJPanel>(QStringLiteral("page3_jPanel1"), {10, 10, 300, 200});
    add<TJButton>(QStringLiteral("page3_jButton1"), {400, 10, 80, 20});
    // These three have the panel as parent, so selectAll must pass them over although they are
    // components of the same page.
    for (int i = 2; i <= 4; ++i)
        add<TJButton>(QStringLiteral("page3_jButton%1").arg(i), {10, 30 * i, 50, 20}, p, QStringLiteral("page3_jPanel1"));
    commit();
    w->selectAll();
    EXPECT_EQ(w->selectedNames, (QStringList{QStringLiteral("page3_jPanel1"), QStringLiteral("page3_jButton1")}));
    EXPECT_NE(w->getComponent(QStringLiteral("page3_jButton1_MoMulti")), nullptr);
    EXPECT_NE(w->getComponent(QStringLiteral("page3_jPanel1_MoMulti_4")), nullptr);
    // A multi-selection replaces the single one: its eight grips are gone and the sheet is hidden.
    EXPECT_EQ(grip("selectImageLeftUp"), nullptr);
    EXPECT_FALSE(FormProperty->isVisible());
    // The corners stay until the multi-selection itself is cleared.
    w->clearSelection();
    EXPECT_NE(w->getComponent(QStringLiteral("page3_jPanel1_MoMulti_1")), nullptr);
    w->clearMultiSelection();
    EXPECT_EQ(w->getComponent(QStringLiteral("page3_jPanel1_MoMulti_1")), nullptr);
    EXPECT_TRUE(unchanged());
}

TEST_F(SelectionTest, PageBandSelectsWhatItTouches)
{
    add<TJButton>(QStringLiteral("page3_jButton1"), {10, 10, 100, 20});
    add<TJButton>(QStringLiteral("page3_jButton2"), {200, 10, 100, 20});
    commit();
    struct Case {
        QRect band; // start and end points
        QStringList selected;
    };
    // Button 1 spans 10 to 110 across and 10 to 30 down, button 2 starts at 200. A band starting
    // at (110, 30) meets button 1 just at its far corner, and that counts. The last band lies
    // between and below both, so it must also empty the selection left by the row before.
    const Case cases[] = {
        {{QPoint(110, 30), QPoint(150, 60)}, {QStringLiteral("page3_jButton1")}}, // touches the corner
        {{QPoint(150, 60), QPoint(0, 0)}, {QStringLiteral("page3_jButton1")}},    // drawn up and left
        {{QPoint(0, 0), QPoint(250, 15)}, {QStringLiteral("page3_jButton1"), QStringLiteral("page3_jButton2")}},
        {{QPoint(120, 40), QPoint(190, 90)}, {}},
    };
    for (const Case& c : cases) {
        // QRect takes its second point as the last pixel inside, so the end passed on is one
        // further: 150 becomes 151. A band drawn up and left stays unordered, with left() 150 and
        // right() 0, and pageMultiSelect has to cope with that.
        w->pageMultiSelect(c.band.left(), c.band.top(), c.band.right() + 1, c.band.bottom() + 1);
        EXPECT_EQ(w->selectedNames, c.selected) << c.band.left() << "," << c.band.top();
    }
    EXPECT_TRUE(unchanged());
}

TEST_F(SelectionTest, FramesetShowsItsZoneSizes)
{
    auto* f = add<TJFramesetOther9>(QStringLiteral("page3_jFramesetOther91"), {0, 0, 600, 400});
    commit();
    // Sets the size in the component only. The document is then brought in line by hand, under the
    // lower-case key height3.
    f->setSizing(QStringLiteral("Height3"), 77);
    // The sheet is filled from the page document, which a resize keeps in step.
    w->XMLDocumentPage->documentElement()
        .child(QStringLiteral("componet"))
        .child(QStringLiteral("page3_jFramesetOther91"))
        .child(QStringLiteral("height3"))
        .setText(QStringLiteral("77"));
    // A marker text: selecting must fill the fields of zones this frameset has and leave the
    // others as they were.
    FormProperty->EditWidth2->setText(QStringLiteral("keep"));
    w->selectComponent(f);
    EXPECT_EQ(FormProperty->EditHeight3->text(), QStringLiteral("77"));
    EXPECT_EQ(FormProperty->EditWidth2->text(), QStringLiteral("keep")); // not a zone of this kind
}

} // namespace
