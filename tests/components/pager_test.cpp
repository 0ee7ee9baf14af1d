/*
 * Checks the page buttons, the path caption and the two pickers. Each test creates its component
 * on the stack over the fixture's host, fills its list or bounds, triggers the build where one is
 * needed, and compares buttons, captions or the list of drawn texts. No picker has to be shown,
 * since drawnItems() reports text and position directly.
 */
#include "components/UnitImageButtonBase.h"
#include "components/UnitPager.h"
#include "mainwindow/main.h"
#include "platform/rounding.h"
#include "component_fixture.h"
#include <memory>

namespace {

class PagerTest : public ComponentTest {
protected:
    PagerTest() : ComponentTest(QSize(400, 400)) {}
};

// The buttons have empty names and cannot be looked up, so they are gathered from the components
// the pager owns, in their order there.
QList<TImageButtonBase*> buttonsOf(TJPaging& p)
{
    QList<TImageButtonBase*> buttons;
    for (QObject* o : p.components())
        if (auto* b = qobject_cast<TImageButtonBase*>(o))
            buttons << b;
    return buttons;
}

TEST_F(PagerTest, ButtonsAreSquaresWithTheCurrentPageHighlighted)
{
    TJPaging p(FormMain, host.get());
    p.setBounds(0, 0, 200, 30);
    p.itemList.setText("1|a\n2|b\n3|c");
    p.setItemIndex(1);
    p.buildButtons();
    p.buildButtons(); // a second build replaces the first
    const QList<TImageButtonBase*> buttons = buttonsOf(p);
    ASSERT_EQ(buttons.size(), 5);
    const char* captions[] = {"<<", "1", "2", "3", ">>"};
    for (int i = 0; i < 5; ++i) {
        // The side is the pager's height less 2, here 30-2=28, and the squares follow one another
        // without a gap.
        EXPECT_EQ(buttons[i]->geometry(), QRect(1 + 28 * i, 1, 28, 28)) << i;
        EXPECT_EQ(buttons[i]->Text(), captions[i]);
        EXPECT_EQ(buttons[i]->Name(), "");
        EXPECT_EQ(buttons[i]->labels->FontColor(), i == 2 ? platform::clWhite : 0x808080u) << i;
        // Page index 1 is button 2, because the button for going back comes first.
        EXPECT_EQ(buttons[i]->Color(), i == 2 ? 0xFF0000u : platform::clWhite) << i;
    }
    EXPECT_EQ(FormMain->findComponent(""), nullptr);

    // Shifted by one, -1 and 3 would hit the two arrow buttons; neither may be highlighted.
    for (int index : {-1, 3}) {
        p.setItemIndex(index);
        p.buildButtons();
        for (TImageButtonBase* b : buttonsOf(p))
            EXPECT_EQ(b->Color(), platform::clWhite) << index;
    }
}

TEST_F(PagerTest, PathCaptionJoinsFirstFields)
{
    TJPathNavigation n(FormMain, host.get());
    n.setBounds(0, 0, 300, 41);
    n.buildPathText();
    EXPECT_EQ(n.Labels->Caption(), "");
    // The last line has no bar, so its whole text counts as the first field.
    n.itemList.setText(QStringLiteral("首页|a.html\n列表|b.html\n详情"));
    n.buildPathText();
    EXPECT_EQ(n.Labels->Caption(), QStringLiteral("首页 / 列表 / 详情"));
    EXPECT_EQ(n.Labels->Left(), 10);
    EXPECT_EQ(n.Labels->Top(), int(platform::roundHalfEven((41 - n.Labels->Height()) / 2.0)));
}

// A picker's columns differ by their x position, so filtering on x yields one column from top to
// bottom.
QStringList texts(const QList<TPickerBase::DrawnItem>& items, int x)
{
    QStringList out;
    for (const auto& i : items)
        if (i.x == x)
            out << i.text;
    return out;
}

TEST_F(PagerTest, TimePickerDrawsItsSampleColumns)
{
    TJTimeSelect t(FormMain, host.get());
    t.setBounds(0, 0, 320, 260);
    EXPECT_EQ(t.buttonOk->Left(), 320 - 62);
    EXPECT_EQ(t.panelTitle->geometry(), QRect(1, 1, 318, 48));
    EXPECT_EQ(t.buttonCancel->geometry(), QRect(16, 10, 46, 30));
    const auto items = t.drawnItems();
    EXPECT_EQ(texts(items, 20), QStringList({"年", "2013", "2014", "2015", "2016", "2017", "2018"}));
    EXPECT_EQ(texts(items, 125), QStringList({"月", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(texts(items, 225), QStringList({"日", "12", "13", "14", "15", "16", "17"}));
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(items[k].y, 55 + 28 * k);
    t.paintItems();
    // The bitmap leaves out the top 50 pixels: 260-50=210.
    EXPECT_EQ(t.offscreenBitmap.size(), QSize(320, 210));

    t.setBounds(0, 0, 50, 260);
    // The position is width less 62 with no lower limit, so a width of 50 gives -12.
    EXPECT_EQ(t.buttonOk->Left(), -12);
}

TEST_F(PagerTest, ListPickerShowsColumnsUpToItsCountAndOnlyTheFirstRun)
{
    TJListSelect l(FormMain, host.get());
    // The number before the first bar picks the column and the rest is the text, bars included,
    // hence x|y. Column 1 collects a and b although they are apart, but column 2 stops when its
    // run is broken, so z is left out. The line with a letter as its number appears nowhere.
    l.itemList.setText("2|x|y\n1|a\n2|z\n3|p\n1|b\nz|bad");
    struct Case {
        int columns;
        QStringList c1, c2, c3;
    } cases[] = {
        {0, {"a", "b"}, {}, {}},
        {1, {"a", "b"}, {}, {}},
        {2, {"a", "b"}, {"x|y"}, {}},
        {3, {"a", "b"}, {"x|y"}, {"p"}},
    };
    for (const Case& c : cases) {
        l.columnCount = c.columns;
        const auto items = l.drawnItems();
        EXPECT_EQ(texts(items, 5), c.c1) << c.columns;
        EXPECT_EQ(texts(items, 105), c.c2) << c.columns;
        EXPECT_EQ(texts(items, 205), c.c3) << c.columns;
    }
}

} // namespace
