/*
 * Checks how TJNavigation turns its entry strings into tab buttons, and how such a button arranges
 * its icon and caption. make() configures a navigation and lets the resize build the tabs; tab()
 * then fetches them by name from the main window, which owns them. The project frame held there
 * affects row height, badge palette and icon colours, so a test sets it before the build. After
 * later changes buildNavigationTabs() is called to bring the tabs up to date.
 */
#include "components/UnitNavigation.h"
#include "components/UnitTextShape.h"
#include "mainwindow/main.h"
#include "component_fixture.h"
#include "utilities/UnitFunction.h"
#include "platform/rounding.h"
#include <QPointer>
#include <memory>

namespace {

class NavigationTest : public ComponentTest {
protected:
    NavigationTest() : ComponentTest(QSize(400, 400)) {}
    void SetUp() override
    {
        ComponentTest::SetUp();
        FormMain->projectFrame = QStringLiteral("html5");
    }
    // setBounds() has to stay last: the build it triggers uses the name, the entries and the
    // column count, and the tab names start with the navigation's name.
    TJNavigation* make(const QStringList& entries, int cols, int w = 202, int h = 150)
    {
        auto* n = new TJNavigation(FormMain, host.get());
        n->setName("page1_jNavigation1");
        n->setTabList(TStringList(entries));
        n->setColNum(cols);
        n->setBounds(0, 0, w, h); // the resize builds the tabs
        return n;
    }
    // Gives null when no such tab exists, as qobject_cast passes null through. Tests rely on this
    // both to check that a tab is gone and to delete without asking first.
    TImageButtonBase2* tab(int i) const
    {
        return qobject_cast<TImageButtonBase2*>(FormMain->getComponent("page1_jNavigation1_TabButton_" + QString::number(i)));
    }
};

// An entry with caption, icon (field 8), badge (10), badge style (11), caption and icon colours (14, 15).
QString entry(const QString& caption, const QString& icon = {}, const QString& badge = {},
              const QString& badgeStyle = {}, const QString& fontColor = {}, const QString& iconColor = {})
{
    // The position of a field is set by the number of bars, so empty arguments still hold their
    // place: seven bars after the caption lead to field 8, two more to field 10. Caption a with
    // badge 3 and style aqua becomes a|||||||||3|aqua||||.
    return caption + "|||||||" + icon + "||" + badge + "|" + badgeStyle + "|||" + fontColor + "|" + iconColor;
}

TEST_F(NavigationTest, RowsOfColNumTabsShareTheWidth)
{
    const QStringList five{entry("a"), entry("b"), entry("c"), entry("d"), entry("e")};
    for (const char* frame : {"Bootstrap", "html5"}) {
        FormMain->projectFrame = frame;
        make(five, 2);
        const bool bootstrap = QString(frame) == "Bootstrap";
        const int rh = bootstrap ? 40 : 50;
        // Five tabs in two columns make rows of two, two and one. The last row divides the width
        // by its own count, so its single tab gets 199 instead of 99. Row height depends on the
        // frame, 40 or 50, and not on the component's height of 150; a tab is two pixels lower
        // than its row.
        const QRect expected[] = {{1, 1, 99, rh - 2},          {100, 1, 99, rh - 2},         {1, 1 + rh, 99, rh - 2},
                                  {100, 1 + rh, 99, rh - 2},   {1, 1 + 2 * rh, 199, rh - 2}};
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(tab(i), nullptr) << frame << i;
            EXPECT_EQ(tab(i)->geometry(), expected[i]) << frame << i;
            EXPECT_EQ(tab(i)->ButtonType(), "leftright");
        }
        EXPECT_EQ(tab(5), nullptr);
        delete host->findChild<TJNavigation*>();
        for (int i = 0; i < 5; ++i) // the main window owns the tabs
            delete tab(i);
    }
}

TEST_F(NavigationTest, RebuildingReplacesTheOldTabsAndAnEmptyListLeavesNone)
{
    TJNavigation* n = make({entry("a"), entry("b"), entry("c")}, 3);
    // A QPointer turns null when its object is destroyed, which proves that the rebuild deletes
    // the old tab at once and does not merely replace it under the same name.
    QPointer<TImageButtonBase2> old = tab(0);
    n->buildNavigationTabs();
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(tab(2), nullptr);
    n->setTabList(TStringList());
    n->buildNavigationTabs();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tab(i), nullptr);
}

TEST_F(NavigationTest, SelectedTabAndEntryColours)
{
    TJNavigation* n = make({}, 3);
    n->setBgColor2("#FF0000");
    n->setFontColor2("#00FF00");
    n->setFontIconColor("#0000FF");
    n->setTabShowText("false"); // only "False" hides captions
    // Entry c brings its own caption and icon colours, which must win over the general ones while
    // it is not selected. a has none and falls back to black and the common icon colour.
    n->setTabList(TStringList({entry("a"), entry("b"), entry("c", "", "", "", "#123456", "#654321")}));
    n->setItemIndex(1);
    n->buildNavigationTabs();
    EXPECT_EQ(tab(0)->Color(), platform::clWhite);
    EXPECT_EQ(tab(0)->labels->FontColor(), platform::clBlack);
    EXPECT_EQ(tab(0)->IconColor(), "#0000FF");
    EXPECT_TRUE(tab(0)->shape->Visible());
    EXPECT_EQ(tab(1)->Color(), TFormFunction::htmlColorToColor("#FF0000"));
    EXPECT_EQ(tab(1)->labels->FontColor(), TFormFunction::htmlColorToColor("#00FF00"));
    EXPECT_EQ(tab(1)->IconColor(), "");
    // The selected tab has an empty icon colour, and with it the swatch is hidden.
    EXPECT_FALSE(tab(1)->shape->Visible());
    EXPECT_EQ(tab(2)->labels->FontColor(), TFormFunction::htmlColorToColor("#123456"));
    EXPECT_EQ(tab(2)->IconColor(), "#654321");
    EXPECT_EQ(tab(2)->Text(), "c");

    n->setTabShowText("False");
    n->setItemIndex(7); // beyond the list: nothing selected
    FormMain->projectFrame = "Bootstrap";
    n->buildNavigationTabs();
    EXPECT_EQ(tab(1)->Color(), platform::clWhite);
    EXPECT_EQ(tab(2)->Text(), "");
    // Holds even for c, whose entry names an icon colour of its own.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tab(i)->IconColor(), "") << "Bootstrap projects show no swatches";
}

TEST_F(NavigationTest, BadgeColourFollowsTheProjectPalette)
{
    struct Case {
        const char* frame;
        const char* style;
        const char* badgeColor;
        // The same style can differ by frame: aqua has a colour under Bootstrap but none under
        // html5, where the badge falls back to a 0x808080 ground with black text. A style with a
        // palette colour gets white text, and the suffix in blue_NoBgColor does not keep the
        // ground from being filled.
        platform::TColor ground, text;
    } cases[] = {
        {"Bootstrap", "aqua", "#00c0ef", TFormFunction::htmlColorToColor("#00c0ef"), platform::clWhite},
        {"html5", "aqua", "", 0x808080, platform::clBlack},
        {"html5", "blue_NoBgColor", "#007AFF", TFormFunction::htmlColorToColor("#007AFF"), platform::clWhite},
        {"html5", "default", "#CCCCCC", TFormFunction::htmlColorToColor("#CCCCCC"), platform::clWhite},
    };
    for (const Case& c : cases) {
        FormMain->projectFrame = c.frame;
        TJNavigation* n = make({entry("a", "", "3", c.style)}, 1);
        EXPECT_EQ(tab(0)->BadgeColor(), c.badgeColor) << c.frame << c.style;
        EXPECT_TRUE(tab(0)->textShape->Visible());
        // The badge is 16 pixels square and keeps 2 pixels from the right edge of the 199 pixel
        // tab: 199-16-2=181.
        EXPECT_EQ(tab(0)->textShape->geometry(), QRect(200 - 1 - 16 - 2, 2, 16, 16));
        EXPECT_EQ(tab(0)->textShape->Color(), c.ground) << c.frame << c.style;
        EXPECT_EQ(tab(0)->textShape->FontColor(), c.text) << c.frame << c.style;
        delete n;
        // Still found after the navigation is deleted, because the lookup goes by name through the
        // main window. A tab left here would share its name with that of the next case.
        delete tab(0);
    }
}

TEST_F(NavigationTest, IconNamesCannotLeaveTheProjectFilesFolder)
{
    // Set before make(), because the build resolves the icon names. A plain name is put under the
    // files folder; one that climbs out of it or starts at the root leaves FileName empty.
    FormMain->projectDir = appPath() + "proj\\";
    TJNavigation* n = make({entry("a", "home.png"), entry("b", "..\\..\\secret.png"), entry("c", "/etc/x.png")}, 3);
    EXPECT_EQ(tab(0)->FileName(), FormMain->projectDir + "files\\home.png");
    EXPECT_EQ(tab(1)->FileName(), "") << "a name from the page must not reach files outside the project";
    EXPECT_EQ(tab(2)->FileName(), "");
    (void)n;
}

TEST_F(NavigationTest, ZeroColumnsPutsEveryTabInOneRow)
{
    // With 0 the row takes as many columns as there are entries, so two tabs get 99 pixels each.
    make({entry("a"), entry("b")}, 0);
    EXPECT_EQ(tab(0)->geometry(), QRect(1, 1, 99, 48)) << "ColNum 0 would divide by zero";
    EXPECT_EQ(tab(1)->geometry(), QRect(100, 1, 99, 48));
}

TEST_F(NavigationTest, ArrangePartsByButtonType)
{
    TImageButtonBase2 b(FormMain, host.get());
    b.setBounds(0, 0, 100, 60);
    b.setText("abc");
    // The caption's size depends on the font in use, so the expected positions are worked out from
    // the measured size.
    const int cw = b.labels->Width(), ch = b.labels->Height();
    // Halves are rounded to the even neighbour: 5 gives 2 and 7 gives 4. Plain integer division
    // would be one pixel off for 7.
    auto half = [](int v) { return int(platform::roundHalfEven(v / 2.0)); };

    b.setButtonType("leftright");
    b.arrangeParts(); // no picture: the icon goes out of sight, the caption centred
    EXPECT_EQ(b.image->Left(), 100);
    EXPECT_EQ(b.labels->geometry(), QRect(half(100 - cw), half(60 - ch), cw, ch));

    b.setFileName("x.png"); // missing file: the name still counts
    b.setIconColor("#FF0000");
    b.arrangeParts();
    // Icon, gap and caption are centred as one group of 24+5+cw. With a caption 21 wide, the icon
    // would start at (100-50)/2=25 and the caption at 54.
    EXPECT_EQ(b.image->Left(), half(100 - 24 - cw - 5));
    EXPECT_EQ(b.labels->Left(), b.image->Left() + 24 + 5);
    EXPECT_EQ(b.shape->pos(), b.image->pos());

    b.setButtonType("updown");
    b.arrangeParts();
    // Here the group is stacked, so 24+5+ch is centred in the height of 60, while the icon is
    // centred across the width by itself.
    EXPECT_EQ(b.image->geometry(), QRect(half(100 - 24), half(60 - 24 - ch - 5), 24, 24));
    EXPECT_EQ(b.labels->Top(), b.image->Top() + 24 + 5);

    b.setButtonType("center");
    b.arrangeParts();
    // In this mode the picture fills the whole button instead of the 24 pixel square.
    EXPECT_EQ(b.image->geometry(), QRect(0, 0, 100, 60));
}

} // namespace
