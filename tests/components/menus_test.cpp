/*
 * Checks how the menu components turn a list of entries into buttons: which picture a button gets,
 * where it lies, and what a rebuild keeps. A test makes a menu on the fixture's host, sets title
 * or bright index, passes the entries and inspects entryButtons(). Buttons are created by the
 * build, so settings made beforehand count and some later ones wait for the next build.
 */
#include "components/UnitMenus.h"
#include "mainwindow/main.h"
#include "component_fixture.h"
#include <memory>

namespace {

class MenusTest : public ComponentTest {
protected:
    MenusTest() : ComponentTest(QSize(800, 600)) {}
    QString image(const QString& name) const { return FormMain->appPath + "images\\" + name; }
};

// Cuts the picture paths down to file names, in button order. The paths use backslashes, so the
// last section is the name, and the expectations do not depend on the program folder.
QStringList pictures(const TJMenuBase* menu)
{
    QStringList files;
    for (const TMenuButton* b : menu->entryButtons())
        files.append(b->FileName().section('\\', -1));
    return files;
}

TEST_F(MenusTest, HorizontalEntriesTakeTheirPictureByPlaceAndBrightness)
{
    // Place and brightness are chosen independently: with three entries and index 2, a gets the
    // first picture, b the middle one and c the bright form of the last one. An index of -1
    // highlights nothing.
    struct Case {
        QStringList entries;
        int bright;
        QStringList expected;
    } cases[] = {
        {{"a"}, 0, {"menuHButtonFirstBright.JPG"}}, // the only entry is first, never last
        {{"a"}, -1, {"menuHButtonFirst.JPG"}},
        {{"a", "b", "c"}, 2, {"menuHButtonFirst.JPG", "menuHButton.JPG", "menuHButtonLastBright.JPG"}},
        {{"a", "b", "c"}, 1, {"menuHButtonFirst.JPG", "menuHButtonBright.JPG", "menuHButtonLast.JPG"}},
        {{"a", "b"}, 7, {"menuHButtonFirst.JPG", "menuHButtonLast.JPG"}}, // beyond the entries: none
    };
    for (const Case& c : cases) {
        TJMenuH* menu = make<TJMenuH>(400, 30);
        // Set before the list, because setMenuList() builds the buttons with the index valid at
        // that moment.
        menu->setBrightIndex(c.bright);
        menu->setMenuList(TStringList(c.entries));
        EXPECT_EQ(pictures(menu), c.expected) << c.entries.join(',').toStdString() << " " << c.bright;
        delete menu;
    }
}

TEST_F(MenusTest, EntryWidthsCountGbkBytes)
{
    // The first caption has two characters but four GBK bytes, the second three characters and
    // three bytes. The expected widths fit 6 pixels a byte plus a margin: 4*6+64=88 and 3*6+64=82,
    // and 4*6+16=40 and 3*6+16=34 for the other menu. Counting characters would make the first
    // entry the narrower one.
    const QStringList entries{QStringLiteral("首页"), "abc"};
    TJMenuH* h = make<TJMenuH>(400, 30);
    h->setMenuList(TStringList(entries));
    TJExtMenuH* ext = make<TJExtMenuH>(400, 30);
    ext->setBrightIndex(1);
    ext->setMenuList(TStringList(entries));

    const auto geometry = [](const TJMenuBase* m) {
        QList<QRect> rects;
        for (const TMenuButton* b : m->entryButtons())
            rects.append(b->geometry());
        return rects;
    };
    EXPECT_EQ(geometry(h), (QList<QRect>{QRect(0, 0, 88, 30), QRect(88, 0, 82, 30)}));
    EXPECT_EQ(geometry(ext), (QList<QRect>{QRect(0, 0, 40, 30), QRect(40, 0, 34, 30)}));
    EXPECT_EQ(h->Color(), 0xF3F3F3u);
    EXPECT_EQ(ext->Color(), 0xC0DCC0u);
    EXPECT_EQ(pictures(ext), (QStringList{"extMenu.JPG", "extMenu.JPG"}));
    EXPECT_FALSE(ext->entryButtons()[0]->LineVisible());
    EXPECT_TRUE(ext->entryButtons()[1]->LineVisible()); // the bright entry keeps its edge lines
    EXPECT_EQ(h->entryButtons()[0]->labels->FontColor(), 0x7B3E00u);
    EXPECT_FALSE(h->entryButtons()[0]->LineVisible());
}

TEST_F(MenusTest, VerticalTitleComesFirstAndBlankTitlesAreNone)
{
    TJMenuV* v = make<TJMenuV>(150, 300);
    v->setTitle("   ");
    v->setBrightIndex(0);
    v->setMenuList(TStringList(QStringList{"a", "b"}));
    EXPECT_EQ(pictures(v), (QStringList{"menuVButtonFirstBright.JPG", "menuVButton.JPG"}));

    v->setBrightIndex(1);
    v->setTitle(QStringLiteral("标题")); // rebuilds with the current BrightIndex
    // The index counts entries, not buttons: with the title in front, index 1 still means b, now
    // the third button. The title also takes over the first picture from a.
    EXPECT_EQ(pictures(v), (QStringList{"menuVButtonFirst.JPG", "menuVButton.JPG", "menuVButtonBright.JPG"}));
    const QList<TMenuButton*> b = v->entryButtons();
    // Ends the test on a wrong count, since the lines below index three buttons.
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0]->Text(), QStringLiteral("标题"));
    EXPECT_EQ(b[0]->geometry(), QRect(0, 0, 150, 41));
    // The tops add up from the heights: the title takes 41, so the entries start at 41 and at
    // 41+43=84.
    EXPECT_EQ(b[1]->geometry(), QRect(0, 41, 150, 43));
    EXPECT_EQ(b[2]->geometry(), QRect(0, 84, 150, 43));
}

TEST_F(MenusTest, RebuildingKeepsOneButtonPerEntryAndOtherChildren)
{
    TJMenuH* h = make<TJMenuH>(400, 30);
    // Stands for a child that is no entry button. A rebuild that cleared out such children would
    // destroy it and leave this pointer dangling.
    auto* other = new platform::TPanel(nullptr, h);
    h->setMenuList(TStringList(QStringList{"a", "b", "c"}));
    h->setMenuList(TStringList(QStringList{"x", "y"}));
    EXPECT_EQ(h->entryButtons().size(), 2);
    EXPECT_EQ(h->MenuList().items(), (QStringList{"x", "y"}));
    EXPECT_EQ(other->parentWidget(), h);
    h->setBrightIndex(0); // takes effect only at the next rebuild
    EXPECT_EQ(pictures(h), (QStringList{"menuHButtonFirst.JPG", "menuHButtonLast.JPG"}));

    TJMenuPop* pop = make<TJMenuPop>(120, 200);
    pop->items = TStringList(QStringList{"one", "two"});
    pop->buildMenuItems();
    // The second call must replace the two buttons, not add two more.
    pop->buildMenuItems();
    EXPECT_EQ(pictures(pop), (QStringList{"menuPop.JPG", "menuPop.JPG"}));
    EXPECT_EQ(pop->entryButtons()[1]->geometry(), QRect(0, 43, 120, 43));
    EXPECT_EQ(pop->Color(), 0xF7F7F7u);
    EXPECT_EQ(pop->className(), "TJMenuPop");
    EXPECT_EQ(pop->entryButtons()[0]->className(), "TImageButtonBase");
}

TEST_F(MenusTest, PaintsOffscreen)
{
    TJMenuH* h = make<TJMenuH>(300, 30);
    h->setMenuList(TStringList(QStringList{QStringLiteral("首页"), QStringLiteral("产品")}));
    // grab() renders the widget without showing it. The two entries, of four GBK bytes each, end
    // at 2*88=176, so the pixel at x 299 shows the menu's own ground.
    const QImage shot = h->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(300, 30));
    EXPECT_EQ(shot.pixelColor(299, 15), QColor(0xF3, 0xF3, 0xF3)); // beyond the entries
}

} // namespace
