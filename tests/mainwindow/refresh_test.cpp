/*
 * Checks how the page background is sized, tiled and cached, and how refreshing and touching treat
 * the open page. The tests work on page 3, opened in SetUp, and change its document in memory
 * before calling the window. Background results are judged by the pixels painted onto an image, so
 * they hold for what is drawn and not just for the stored settings.
 */
#include "mainwindow/tabs_fixture.h"
#include <QImage>
#include <QPainter>

namespace {

class RefreshTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        open(3);
        // Background pictures are saved into this folder by paintedSize, and saving an image does
        // not create missing folders.
        QDir().mkpath(native(QStringLiteral("files")));
    }
    // The page background drawn onto a canvas larger than any case; the painted
    // extent is where the canvas is no longer its marker colour.
    QSize paintedSize(const QString& picture, QSize pictureSize, const QString& mode)
    {
        // An empty name writes no file. A name with an empty size writes none either, because such
        // an image is null and cannot be saved; that is how "missing.png" names a picture that
        // does not exist.
        if (!picture.isEmpty()) {
            QImage image(pictureSize, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(native(QStringLiteral("files/") + picture));
        }
        // The settings go into the document in memory, and loadPageBackground has to run after
        // that, since the paint call is given the fields it fills.
        platform::XmlNode page = w->pageDocument().documentElement();
        page.child("background").setText(picture);
        page.child("backgroundRepeat").setText(mode);
        w->loadPageBackground();
        QImage canvas(1400, 2200, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        w->paintPageBackground(w->currentPageForm, painter, w->backgroundFile, w->backgroundRepeat);
        painter.end();
        int width = 0, height = 0;
        // Measures along the top row and the left column until the first black pixel. If nothing
        // was painted, the first pixel is black already and the result is 0 by 0.
        while (width < canvas.width() && canvas.pixel(width, 0) != QColor(Qt::black).rgb())
            ++width;
        while (height < canvas.height() && canvas.pixel(0, height) != QColor(Qt::black).rgb())
            ++height;
        return {width, height};
    }
};

TEST_F(RefreshTest, TheBackgroundCoversThePageWidthBy1600OrThePictureWhereItIsLarger)
{
    // The page width is read from the marker, so the expected sizes follow the window instead of a
    // fixed number.
    const int page = w->pageWidthMarker->x();
    ASSERT_GT(page, 0);
    EXPECT_EQ(paintedSize(QString(), {}, QString()), QSize(page, 1600));
    EXPECT_EQ(paintedSize(QStringLiteral("missing.png"), {}, QStringLiteral("repeat")), QSize(page, 1600));
    // The larger value wins in each direction: a picture 2000 high beats 1600, while its width of
    // 100 loses to the page. The wide picture below is the opposite case.
    EXPECT_EQ(paintedSize(QStringLiteral("tall.png"), {100, 2000}, QStringLiteral("repeat")), QSize(page, 2000));
    EXPECT_EQ(paintedSize(QStringLiteral("wide.png"), {page + 176, 100}, QStringLiteral("repeat-x")), QSize(page + 176, 1600));
    EXPECT_EQ(paintedSize(QStringLiteral("one.png"), {50, 50}, QStringLiteral("no-repeat")), QSize(page, 1600));
    // A mode outside the four paints nothing at all.
    EXPECT_EQ(paintedSize(QStringLiteral("one.png"), {50, 50}, QStringLiteral("tile")), QSize(0, 0));
}

TEST_F(RefreshTest, TilesFollowTheModeAndAreComposedOnlyWhenFlagged)
{
    // Called for its effect: painting composes the tiles into one image and clears the rebuild
    // flag.
    paintedSize(QStringLiteral("tile.png"), {40, 30}, QStringLiteral("repeat-y"));
    EXPECT_FALSE(w->backgroundRebuild);
    const QImage composed = w->backgroundComposed;
    // Tiles are 40 by 30, so row 1000 can be red only by repeating downwards, and column 100 lies
    // beyond the first tile.
    EXPECT_EQ(composed.pixelColor(10, 1000), QColor(Qt::red));  // down the first column
    EXPECT_NE(composed.pixelColor(100, 10), QColor(Qt::red));   // not across
    w->loadPageBackground();
    // Loading sets the flag again, which makes the next paint compose anew instead of using the
    // old image.
    EXPECT_TRUE(w->backgroundRebuild);
}

// The change is made in the open document and not saved, so after the refresh the width must be
// the 1024 from the file again.
TEST_F(RefreshTest, RefreshRereadsThePageFileAndDropsUnwrittenChanges)
{
    change(QStringLiteral("555"));
    w->refreshPage();
    EXPECT_EQ(w->pageDocument().documentElement().findChild("pageWidth").text(), "1024");
}

// Each sibling is touched even when an entry before it has no component.
TEST_F(RefreshTest, TouchingChildrenSkipsEntriesWithoutAComponent)
{
    // Counts resize events without swallowing them: returning false lets the label handle them as
    // usual.
    struct Counter : QObject {
        int resizes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                ++resizes;
            return false;
        }
    } counter;
    QWidget* label = w->getComponent(QStringLiteral("page3_jLabel1"));
    ASSERT_TRUE(label);
    const int width = label->width();
    platform::XmlNode componet = w->pageDocument().documentElement().child("componet");
    // The entry is placed before the label and has no component of its own, so a loop that stopped
    // at the first missing component would never reach the label.
    platform::XmlNode ghost = componet.insertChildBefore(QStringLiteral("page3_ghost"), componet.findChild("page3_jLabel1"));
    ghost.addChild(QStringLiteral("name")).setText(QStringLiteral("page3_ghost"));
    ghost.addChild(QStringLiteral("pareant")).setText(QStringLiteral("jFormRoot"));
    label->installEventFilter(&counter);
    w->touchChildren(QStringLiteral("jFormRoot"));
    label->removeEventFilter(&counter);
    // Touching changes the size and puts it back, which makes at least two resizes while the width
    // ends as it began.
    EXPECT_GE(counter.resizes, 2);
    EXPECT_EQ(label->width(), width);
    EXPECT_FALSE(log().contains(QStringLiteral("error: 353")));
}

} // namespace
