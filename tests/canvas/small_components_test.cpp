#include "canvas/canvas_fixture.h"
#include "components/UnitImages.h"
#include "components/UnitTable.h"
#include "components/UnitTexts.h"
#include "support/windowmouse.h"
#include <QApplication>

// Small components and table cells under the mouse as a user meets them: every press
// goes through the top-level window, so a grip lying over a component takes it.

namespace {

namespace wm = testsupport::windowmouse;
using SmallComponentTest = CanvasEditTest;

const char* const kGripNames[] = {"selectImageLeftUp",    "selectImageLeftMiddle", "selectImageLeftDown",
                                  "selectImageMiddleUp",  "selectImageMiddleDown", "selectImageRightUp",
                                  "selectImageRightMiddle", "selectImageRightDown"};

// Without the mend the eight grips straddled the edges of a 29 x 14 label and covered
// most of it: a press there resized or did nothing instead of moving the label.
TEST_F(SmallComponentTest, ASmallLabelMovesFromAnyPointInsideIt)
{
    auto* label = add<TJLabel>(QStringLiteral("page3_jLabel1"), {100, 100, 29, 14});
    label->setCaption(QStringLiteral("文本"));
    commit();
    w->selectComponent(label);
    for (const char* name : kGripNames) {
        QWidget* g = grip(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_TRUE(g->isVisible()) << name;
        EXPECT_FALSE(g->geometry().intersects(label->geometry())) << name;
        EXPECT_TRUE(g->geometry().adjusted(-1, -1, 1, 1).intersects(label->geometry())) << name << " touches the edge";
    }
    for (int y = 0; y < label->height(); ++y)
        for (int x = 0; x < label->width(); ++x) {
            QWidget* hit = wm::widgetAt(label, {x, y});
            ASSERT_TRUE(hit == label || (hit && hit->objectName() == QStringLiteral("mo_page3_jLabel1")))
                << x << "," << y << " reaches " << (hit ? hit->objectName().toStdString() : "nothing");
        }
    // Where the top-left grip used to cover it.
    wm::drag(label, {1, 1}, {31, 21});
    EXPECT_EQ(label->pos(), QPoint(130, 120)); // its size is its text's, as the layout measures it
    EXPECT_EQ(inFile(QStringLiteral("page3_jLabel1"), QStringLiteral("left")), QStringLiteral("130"));
    EXPECT_EQ(inFile(QStringLiteral("page3_jLabel1"), QStringLiteral("top")), QStringLiteral("120"));
}

// The grips outside a small component resize it by the same rule as the grips on the
// edges of a large one: the pointer's travel, counted from the edge place.
TEST_F(SmallComponentTest, TheGripsOutsideASmallPictureResizeIt)
{
    struct Case {
        const char* grip;
        QPoint by;
        QRect result;
    } cases[] = {
        {"selectImageRightDown", {10, 6}, {100, 100, 38, 19}},  {"selectImageLeftUp", {-5, -4}, {95, 96, 34, 18}},
        {"selectImageRightMiddle", {10, 6}, {100, 100, 38, 14}}, {"selectImageMiddleDown", {10, 6}, {100, 100, 29, 19}},
        {"selectImageLeftDown", {5, 6}, {105, 100, 24, 19}},     {"selectImageMiddleUp", {0, -6}, {100, 94, 29, 20}},
    };
    auto* picture = add<TJImages>(QStringLiteral("page3_jImages1"), {100, 100, 29, 14});
    commit();
    int snapshots = baseSnapshots;
    for (const Case& c : cases) {
        picture->setBounds(100, 100, 29, 14);
        w->selectComponent(picture);
        QWidget* g = grip(c.grip);
        ASSERT_NE(g, nullptr) << c.grip;
        ASSERT_EQ(wm::widgetAt(g, {3, 3}), g) << c.grip;
        wm::drag(g, {3, 3}, QPoint(3, 3) + c.by);
        EXPECT_EQ(picture->geometry(), c.result) << c.grip;
        EXPECT_EQ(inFile(QStringLiteral("page3_jImages1"), QStringLiteral("width")), QString::number(c.result.width())) << c.grip;
        EXPECT_EQ(snapshotCount(), ++snapshots) << c.grip;
    }
}

TEST_F(SmallComponentTest, GripsStraddleTheEdgesOfAComponentWithRoomBetweenThem)
{
    struct Case {
        QSize size;
        bool outside;
    } cases[] = {{{29, 14}, true}, {{100, 23}, true}, {{23, 100}, true}, {{24, 24}, false}, {{100, 25}, false}};
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {50, 50, 100, 25});
    commit();
    for (const Case& c : cases) {
        b->setBounds(50, 50, c.size.width(), c.size.height());
        w->selectComponent(b);
        QWidget* g = grip("selectImageLeftUp");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->pos(), c.outside ? QPoint(43, 43) : QPoint(47, 47)) << c.size.width() << "x" << c.size.height();
    }
}

// Without the mend a press in a table cell made it the current cell, the one the table
// commands act on, and nothing on the canvas showed which cell that was.
TEST_F(SmallComponentTest, APressInATableCellShowsItAsTheCurrentCell)
{
    auto* t = add<TJTable>(QStringLiteral("page3_jTable1"), {20, 20, 200, 60});
    t->buildGrid(2, 2);
    commit();
    QApplication::setActiveWindow(w);
    const QColor frame(0x33, 0x99, 0xFF);
    const auto framed = [&](TJCell* cell) { return QColor(cell->grab().toImage().pixel(0, 0)) == frame; };
    TJCell* first = t->getCell(1, 1);
    TJCell* second = t->getCell(2, 2);
    ASSERT_TRUE(first && second && first->editor && second->editor);
    EXPECT_FALSE(framed(first));
    const QPoint inFirst = first->editor->rect().center();
    ASSERT_EQ(wm::widgetAt(first->editor->viewport(), inFirst), first->editor->viewport());
    wm::press(first->editor->viewport(), inFirst);
    wm::release(first->editor->viewport(), inFirst);
    ASSERT_EQ(QApplication::focusWidget(), first->editor);
    EXPECT_TRUE(framed(first));
    EXPECT_FALSE(framed(second));
    wm::press(second->editor->viewport(), second->editor->rect().center());
    wm::release(second->editor->viewport(), second->editor->rect().center());
    EXPECT_FALSE(framed(first));
    EXPECT_TRUE(framed(second));
}

} // namespace
