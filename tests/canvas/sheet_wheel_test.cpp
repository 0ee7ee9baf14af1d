#include "canvas/canvas_fixture.h"
#include "components/UnitTexts.h"
#include "support/windowmouse.h"
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <functional>

// The property sheet and the wheel as a user meets them after selecting on the canvas:
// clicks and wheel turns go through the top-level window.

namespace {

namespace wm = testsupport::windowmouse;

class SheetWheelTest : public CanvasEditTest {
protected:
    void SetUp() override
    {
        CanvasEditTest::SetUp();
        a = add<TJButton>(QStringLiteral("page3_jButton1"), {20, 20, 100, 30});
        b = add<TJButton>(QStringLiteral("page3_jButton2"), {20, 100, 100, 30});
        commit();
        QApplication::setActiveWindow(w);
    }
    void click(QWidget* c)
    {
        wm::press(c, {10, 10});
        wm::release(c, {10, 10});
        ASSERT_GT(FormProperty->verticalScrollBar()->maximum(), 100) << "the rows of a button fill more than the sheet";
    }
    // A point of the sheet's surface that no row control covers, left of the editors.
    QPoint sheetGap() const { return {FormProperty->width() - 30, 2}; }
    int sheetTop() const { return FormProperty->scrollPosition(); }

    TJButton* a = nullptr;
    TJButton* b = nullptr;
};

// Without the mend the sheet kept the scroll position of the component shown before,
// so a new selection opened half-way down with 类型 and id out of sight.
TEST_F(SheetWheelTest, ANewSelectionShowsTheSheetFromItsTop)
{
    click(a);
    ASSERT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton1")});
    FormProperty->setScrollPosition(120);
    click(b);
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page3_jButton2")});
    EXPECT_EQ(sheetTop(), 0);
    ASSERT_TRUE(FormProperty->EditType->isVisible());
    EXPECT_EQ(FormProperty->EditType->y(), 5);
    EXPECT_EQ(FormProperty->EditType->text(), QStringLiteral("按钮"));

    // The same component again keeps the place the user scrolled to, also after a
    // click on the empty page between.
    FormProperty->setScrollPosition(90);
    click(b);
    EXPECT_EQ(sheetTop(), 90);
    wm::press(form, {600, 600});
    wm::release(form, {600, 600});
    click(b);
    EXPECT_EQ(sheetTop(), 90);
    EXPECT_EQ(FormProperty->EditType->y(), 5 - 90);
}

// Without the mend every wheel turn over the window scrolled the canvas while it had
// the keys, so the sheet's lower rows were reachable only by its scroll bar.
TEST_F(SheetWheelTest, TheWheelScrollsThePaneUnderThePointer)
{
    click(a);
    form->move(0, -500);
    QListWidget* palette = w->ListViewComponent;
    ASSERT_GT(palette->verticalScrollBar()->maximum(), 0) << "the palette has more entries than it shows";
    // A row control of the sheet in sight at the moment of the turn.
    const auto inSight = [&](auto* kind) -> QWidget* {
        using T = std::remove_pointer_t<decltype(kind)>;
        for (T* c : FormProperty->findChildren<T*>())
            if (c->isVisible() && c->y() >= 0 && c->y() + c->height() <= FormProperty->height() && c->x() > 60)
                return c;
        return nullptr;
    };
    QComboBox* list = nullptr;
    int chosen = -1;
    struct Case {
        const char* over;
        std::function<QWidget*()> widget;
        QPoint at;
        int sheet, canvas;
        bool paletteMoves;
    } cases[] = {
        {"the sheet's surface", [] { return static_cast<QWidget*>(FormProperty); }, {0, 0}, 24, -500, false},
        {"an edit of the sheet", [&] { return inSight(static_cast<QLineEdit*>(nullptr)); }, {5, 5}, 48, -500, false},
        {"a list of the sheet",
         [&] {
             list = static_cast<QComboBox*>(inSight(static_cast<QComboBox*>(nullptr)));
             chosen = list ? list->currentIndex() : -1;
             return static_cast<QWidget*>(list);
         },
         {5, 5}, 72, -500, false},
        {"the palette", [&] { return palette->viewport(); }, {20, 20}, 72, -500, true},
        {"the canvas", [&] { return form; }, {300, 700}, 72, -550, false},
    };
    for (const Case& c : cases) {
        QWidget* over = c.widget();
        ASSERT_NE(over, nullptr) << c.over;
        const QPoint at = over == FormProperty ? sheetGap() : c.at;
        const int paletteBefore = palette->verticalScrollBar()->value();
        wm::wheel(over, at, -120);
        EXPECT_EQ(sheetTop(), c.sheet) << c.over;
        EXPECT_EQ(form->y(), c.canvas) << c.over;
        EXPECT_EQ(palette->verticalScrollBar()->value() > paletteBefore, c.paletteMoves) << c.over;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentIndex(), chosen) << "scrolling past a list leaves its value";
    EXPECT_TRUE(unchanged());
}

// The sheet's lowest rows (链接 among them) come into sight by the wheel alone.
TEST_F(SheetWheelTest, TheWheelReachesTheLastRowsOfTheSheet)
{
    click(a);
    QLineEdit* link = FormProperty->edit(QStringLiteral("EditLink"));
    ASSERT_TRUE(link && link->isVisible());
    for (int turn = 0; turn < 100 && link->y() + link->height() > FormProperty->height(); ++turn)
        wm::wheel(FormProperty, sheetGap(), -120);
    EXPECT_LE(link->y() + link->height(), FormProperty->height());
    EXPECT_GE(link->y(), 0);
}

} // namespace
