/*
 * Paints small trees into the offscreen bitmap and compares its pixels with the loaded pictures,
 * so each test pins exact columns and rows. Columns start at x = 3 + 18 * n and rows at y = 3 + 16
 * * r; text starts 2 pixels into the column after the icon. The usual path is to fill the items,
 * set the expand level, call paintItems and read offscreenBitmap. needsRepaint steers that path:
 * paintItems redraws while it is set, clears it, and afterwards keeps the bitmap it has. The
 * remaining tests query depth, continuation lines and picture loading without relying on pixels.
 */
#include "components/UnitTreeView.h"
#include "mainwindow/main.h"
#include "platform/stdctrls.h"
#include "platform/text.h"
#include "component_fixture.h"
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <memory>

namespace {

using P = TJTreeView::Picture;

class TreeViewTest : public ComponentTest {
protected:
    // Builds the shared sample: A with children B and C, then D without children. The closing
    // paintItems means that callers find a finished bitmap, and that later changes show up only
    // after another redraw.
    TJTreeView* makeTree(int w, int h, const QString& expandLevel)
    {
        auto* t = new TJTreeView(FormMain, host.get());
        t->setBounds(0, 0, w, h);
        for (const char* item : {"1|A", "2|B", "2|C", "1|D"})
            t->items().Add(item);
        t->setExpandLevel(expandLevel);
        t->paintItems();
        return t;
    }
    // Whether the bitmap shows that picture (over white) with its top left at x, y.
    static bool drawnAt(const TJTreeView* t, P p, int x, int y)
    {
        // QImage equality also compares the format, so this must stay RGB32 like the bitmap it is
        // held against.
        QImage expected(16, 16, QImage::Format_RGB32);
        expected.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // comparison. A null picture draws nothing and leaves plain white to compare with.
        QPainter(&expected).drawImage(0, 0, t->picture(p));
        return t->offscreenBitmap.copy(x, y, 16, 16) == expected;
    }
    static bool blank(const TJTreeView* t, const QRect& r)
    {
        const QImage part = t->offscreenBitmap.copy(r);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if ((part.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return false;
        return true;
    }
    // The text of a row starts at x: nothing in the three columns before, ink after.
    static bool textStartsAt(const TJTreeView* t, int x, int rowTop)
    {
        // For x = 41, columns 38 to 40 must be white and 41 to 52 must hold some ink. The icon at
        // 21 ends at column 36, so it stays outside the checked gap.
        return blank(t, QRect(x - 3, rowTop, 3, 16)) && !blank(t, QRect(x, rowTop, 12, 16));
    }
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }
};

TEST_F(TreeViewTest, ExpandLevelTextGivesTheDepth)
{
    auto* t = new TJTreeView(FormMain, host.get());
    EXPECT_EQ(t->className(), "TJTreeView");
    EXPECT_EQ(t->expandDepth(), 1);
    EXPECT_EQ(t->CheckStyle(), "1");
    EXPECT_EQ(t->rowHeight(), 16);
    // "no" means depth 1 and a number means itself, even 0; text that is neither, including the
    // empty one, gives 9999.
    const struct {
        const char* text;
        int depth;
    } cases[] = {{"no", 1}, {"2", 2}, {"0", 0}, {"abc", 9999}, {"", 9999}};
    for (const auto& c : cases) {
        t->setExpandLevel(c.text);
        EXPECT_EQ(t->expandDepth(), c.depth) << c.text;
        EXPECT_EQ(t->ExpandLevel(), c.text);
        EXPECT_TRUE(t->needsRepaint);
    }
}

TEST_F(TreeViewTest, TwoLevelsExpanded)
{
    auto* t = makeTree(200, 100, "2");
    // An expanded A takes pExpandLast although D follows on its level; collapsed, the same item
    // takes pCollapseMiddle.
    EXPECT_TRUE(drawnAt(t, P::pExpandLast, 3, 3));
    EXPECT_TRUE(drawnAt(t, P::pOpen, 21, 3));
    EXPECT_TRUE(textStartsAt(t, 41, 3));
    // B and C: the line of level 1 continues to D.
    EXPECT_TRUE(drawnAt(t, P::pLine, 3, 19));
    EXPECT_TRUE(drawnAt(t, P::pLeafMiddle, 21, 19));
    EXPECT_TRUE(drawnAt(t, P::pPage, 39, 19));
    EXPECT_TRUE(textStartsAt(t, 59, 19));
    EXPECT_TRUE(drawnAt(t, P::pLine, 3, 35));
    EXPECT_TRUE(drawnAt(t, P::pLeafLast, 21, 35));
    EXPECT_TRUE(drawnAt(t, P::pPage, 39, 35));
    EXPECT_TRUE(textStartsAt(t, 59, 35));
    EXPECT_TRUE(drawnAt(t, P::pLeafLast, 3, 51));
    EXPECT_TRUE(drawnAt(t, P::pPage, 21, 51));
    EXPECT_TRUE(textStartsAt(t, 41, 51));
    EXPECT_TRUE(blank(t, QRect(0, 67, 200, 33)));
    EXPECT_FALSE(t->verticalScrollBar()->Visible()); // 4 x 16 + 3 = 67 fits in 100
}

TEST_F(TreeViewTest, DepthOneDrawsOnlyTopLevelWithClosedFolder)
{
    auto* t = makeTree(200, 100, "no");
    EXPECT_TRUE(drawnAt(t, P::pCollapseMiddle, 3, 3));
    EXPECT_TRUE(drawnAt(t, P::pClose, 21, 3));
    // B and C take no row while hidden, so D moves up from y = 51 to y = 19.
    EXPECT_TRUE(drawnAt(t, P::pLeafLast, 3, 19));
    EXPECT_TRUE(drawnAt(t, P::pPage, 21, 19));
    EXPECT_TRUE(blank(t, QRect(0, 35, 200, 65)));
    EXPECT_EQ(t->connectorPicture(0), P::pCollapseMiddle);
    EXPECT_EQ(t->itemPicture(0), P::pClose);
}

TEST_F(TreeViewTest, AnyOtherExpandLevelDrawsEveryLevel)
{
    for (const char* level : {"abc", ""}) {
        auto* t = makeTree(200, 100, level);
        t->items().Add("3|E"); // deeper than any number the designer offers by default
        t->items().Insert(4, "2|E0");
        // makeTree has already painted, and paintItems reuses the bitmap while this flag is false;
        // setting it makes the new items appear.
        t->needsRepaint = true;
        t->paintItems();
        // D(1), E0(2), E(3): E has columns for levels 1 and 2, neither continues.
        EXPECT_TRUE(drawnAt(t, P::pExpandLast, 3, 51)) << level;
        EXPECT_TRUE(drawnAt(t, P::pExpandLast, 21, 67)) << level;
        EXPECT_TRUE(blank(t, QRect(3, 83, 34, 16))) << level;
        EXPECT_TRUE(drawnAt(t, P::pLeafLast, 39, 83)) << level;
        EXPECT_TRUE(drawnAt(t, P::pPage, 57, 83)) << level;
    }
}

TEST_F(TreeViewTest, ContinuationScansPastDeeperAndHiddenItems)
{
    auto* t = new TJTreeView(FormMain, host.get());
    for (const char* item : {"1|a", "2|b", "3|c", "3|d", "2|e", "1|f"})
        t->items().Add(item);
    // The answers fit a scan forward from item i: deeper items are skipped, an item of level g
    // gives true, a shallower one or the end gives false. From c (2) at level 2 the scan passes d
    // and meets e, so true; from e (4) it meets f on level 1, so false.
    const struct {
        int i, g;
        bool continues;
    } cases[] = {{1, 1, true}, {2, 2, true}, {3, 2, true}, {4, 2, false}, {4, 1, true}, {5, 1, false}, {0, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(t->continuesAtLevel(c.i, c.g), c.continues) << c.i << " at " << c.g;
}

TEST_F(TreeViewTest, CheckStyleZeroPutsACheckBoxBeforeTheIcon)
{
    auto* t = makeTree(200, 100, "2");
    // The flag is not set by hand here, so the test also relies on the setter asking for a redraw.
    // The box takes the column at 21 and pushes icon and text right by 18: 21 to 39 and 41 to 59.
    t->setCheckStyle("0");
    t->paintItems();
    EXPECT_TRUE(drawnAt(t, P::pExpandLast, 3, 3));
    EXPECT_TRUE(drawnAt(t, P::pCheckNo, 21, 3));
    EXPECT_TRUE(drawnAt(t, P::pOpen, 39, 3));
    EXPECT_TRUE(textStartsAt(t, 59, 3));
    EXPECT_TRUE(drawnAt(t, P::pCheckNo, 39, 19));
    EXPECT_TRUE(drawnAt(t, P::pPage, 57, 19));
    EXPECT_TRUE(textStartsAt(t, 77, 19));
}

TEST_F(TreeViewTest, ScrollBarShowsWhenRowsOverflow)
{
    auto* t = makeTree(200, 40, "no");
    t->items().Insert(1, "1|X"); // three drawn rows: 3 x 16 + 3 = 51 > 40
    t->needsRepaint = true;
    t->paintItems();
    EXPECT_TRUE(t->verticalScrollBar()->Visible());
    // Exactly the needed height: 51 pixels of rows in 51 must count as fitting.
    t->setBounds(0, 0, 200, 51);
    t->paintItems();
    EXPECT_FALSE(t->verticalScrollBar()->Visible());
}

TEST_F(TreeViewTest, ResizeRedrawsOnceThenOnlyCopies)
{
    auto* t = makeTree(200, 100, "2");
    EXPECT_FALSE(t->needsRepaint);
    // The spot lies below the last row, which ends at y = 67, so a redraw leaves it white and the
    // mark's survival proves that none took place.
    t->offscreenBitmap.setPixel(150, 90, qRgb(255, 0, 0)); // a mark that a redraw would wipe
    t->paintItems();
    t->repaint();
    EXPECT_EQ(t->offscreenBitmap.pixel(150, 90) & 0xFFFFFF, 0xFF0000u);
    t->setBounds(0, 0, 220, 100);
    EXPECT_TRUE(t->needsRepaint);
    t->paintItems();
    EXPECT_FALSE(t->needsRepaint);
    EXPECT_EQ(t->offscreenBitmap.size(), QSize(220, 100));
    EXPECT_EQ(t->offscreenBitmap.pixel(150, 90) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TreeViewTest, AMissingPictureEndsLoadingAndIsLogged)
{
    // The file must be gone before the tree is constructed, because the pictures are expected to
    // be loaded, and the failure logged, by then.
    ASSERT_TRUE(QFile::remove(nativeDir() + "images/treeClose.png"));
    auto* t = new TJTreeView(FormMain, host.get());
    EXPECT_FALSE(t->picture(P::pOpen).isNull());
    EXPECT_TRUE(t->picture(P::pClose).isNull());
    // This file exists, so a null picture here shows that loading stopped at the failure instead
    // of skipping one file.
    EXPECT_TRUE(t->picture(P::pLeafLast).isNull()); // after the failing one
    EXPECT_TRUE(logText().contains(QRegularExpression("error: 357\r?\nEFileError"))) << logText().toStdString();
    for (const char* item : {"1|A", "2|B"})
        t->items().Add(item);
    t->setExpandLevel("no");
    t->paintItems(); // empty pictures draw nothing
    EXPECT_FALSE(t->needsRepaint);
}

} // namespace
