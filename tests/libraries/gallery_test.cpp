/*
 * Checks the gallery of composite components: how its tiles are laid out, previewed on hover,
 * scrolled, dragged onto a page and reached from the palette list. Each test writes the group
 * index, and pictures where it needs more, into the project folder before the gallery is filled,
 * because the tiles come from those files. Tiles are then found by a name prefix and a number
 * counted from 1. Mouse input is synthetic, timer ticks are direct calls, and a drag runs a queued
 * handler that plays the drop target, so nothing waits on real time or a real pointer.
 */
#include "components/UnitCallout.h"
#include "components/UnitPanelBase.h"
#include "drop/palettedrag.h"
#include "libraries/UnitComponentPreview.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/tabs_fixture.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "support/windowmouse.h"
#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace gallery_test {

namespace mouse = testsupport::windowmouse;

// The Jquery project "tabs" with page 3 open; the group library holds the category
// "表单" and the pictures small.png (40 x 20) and wide.png (600 x 100).
class GalleryTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        open(3);
        picture(QStringLiteral("small.png"), 40, 20);
        picture(QStringLiteral("wide.png"), 600, 100);
    }
    // The fill colour is of no interest; the width and height are what the layout and preview
    // tests compute with. The folder is created first because QImage::save does not create one.
    void picture(const QString& name, int w, int h)
    {
        QDir().mkpath(nativeDir() + QStringLiteral("componentgroup/preview"));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(nativeDir() + QStringLiteral("componentgroup/preview/") + name);
    }
    // The Jquery element of componentgroup.xml.
    void writeIndex(const QString& jquery)
    {
        testsupport::writeBytes(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"),
                                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle><html5/><Jquery>%1</Jquery>"
                                               "</componentstyle>\n")
                                    .arg(jquery)
                                    .toUtf8());
    }
    // The three values go through one multi-argument arg() call, so a "%1" inside a name or
    // description would not be replaced again. An empty preview leaves the element there without
    // text.
    static QString style(const char* name, const char* preview, const char* desc = "")
    {
        return QStringLiteral("<style><name>%1</name><file></file><preview>%2</preview><image></image><desc>%3</desc></style>")
            .arg(QString::fromUtf8(name), QLatin1String(preview), QString::fromUtf8(desc));
    }
    // Group palette on its first category, gallery filled.
    void showGallery()
    {
        w->SpeedButtonGroup->setChecked(true);
        w->loadGroupList();
        w->ListViewComponent->setCurrentRow(0);
        w->ListViewComponent->item(0)->setSelected(true);
        // Comes after the row is made current and selected, so the gallery has a category to show.
        // A failed ASSERT below leaves just this helper; the calling test runs on.
        w->openGroupWin(QStringLiteral("change"));
        ASSERT_FALSE(FormGroup->isHidden());
    }
    // Gives null both when no component has that name and when it is of another class, so a test
    // can use it to show that a tile part is gone.
    template <class T>
    T* part(const char* name, int n) const
    {
        return qobject_cast<T*>(FormGroup->findComponent(QLatin1String(name) + QString::number(n)));
    }
    TJPanelView* header(int n) const { return part<TJPanelView>("FormGroupPanelView_", n); }
    // Counts the recorded drags since the records were last cleared. No test here clears them, so
    // the number adds up over a whole test.
    int drags() const
    {
        int n = 0;
        for (const auto& r : platform::ui::records())
            n += r.kind == QLatin1String("drag");
        return n;
    }
    int pageComponents() const { return w->pageDocument().documentElement().findChild(QStringLiteral("componet")).childCount(); }
};

TEST_F(GalleryTest, TilesStackPicturesAndNames)
{
    // space=8 puts the first picture 8 px below its 30 px header, at y 38. The third style names
    // no preview and so gets a header without a picture.
    writeIndex(QStringLiteral("<type><name>表单</name><layout>space=8;colNum=x</layout><styles>%1%2%3</styles></type>")
                   .arg(style("甲", "small.png"), style("乙", "wide.png"), style("丙", "")));
    // The flag is a text, "0" for open and "1" for collapsed, and is set before the fill so that
    // the tiles start with their pictures.
    FormGroup->collapsed = QStringLiteral("0");
    showGallery();
    // A layout value that is no whole number is logged and the tiles still come.
    EXPECT_TRUE(log().contains(QStringLiteral("colNum 'x'")));
    // Greatest picture width: the gallery's width less 32, but at least 228. A picture that fits,
    // like the 40 px one, keeps its size.
    const int widest = std::max(FormGroup->width() - 32, 228);
    ASSERT_TRUE(header(1) && header(2) && header(3));
    EXPECT_EQ(header(1)->geometry(), QRect(0, 0, 1000, 30));
    EXPECT_EQ(part<TJViewImage>("FormGroupImage_", 1)->geometry(), QRect(2, 38, 40, 20));
    // Picture top 38, height 20 and a gap of 14 put the second header at 72.
    EXPECT_EQ(header(2)->y(), 38 + 20 + 14);
    auto* wide = part<TJViewImage>("FormGroupImage_", 2);
    ASSERT_NE(wide, nullptr);
    // The height shrinks in proportion, with halves rounded to even: at a width of 228 the 600 x
    // 100 picture becomes 228 x 38.
    EXPECT_EQ(wide->size(), QSize(widest, int(platform::roundHalfEven(widest * 100.0 / 600))));
    EXPECT_EQ(header(3)->y(), wide->y() + wide->height() + 14);
    EXPECT_EQ(part<TJViewImage>("FormGroupImage_", 3), nullptr);
    EXPECT_EQ(part<TJColorLabel>("FormGroupLabels_", 1)->Caption(), QStringLiteral("甲"));
    EXPECT_EQ(part<TJColorLabel>("FormGroupLabels_", 1)->FontColor(), TFormFunction::htmlColorToColor(QStringLiteral("#909090")));

    // Collapsed: names only, in black, headers 30 px apart; the old tiles are gone.
    w->SpeedButtonShowLabel->click();
    EXPECT_EQ(FormGroup->collapsed, QStringLiteral("1"));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(header(n), nullptr);
        EXPECT_EQ(header(n)->y(), (n - 1) * 30);
        EXPECT_EQ(part<TJColorLabel>("FormGroupLabels_", n)->FontColor(), platform::clBlack);
    }
    EXPECT_EQ(part<TJViewImage>("FormGroupImage_", 1), nullptr);
}

TEST_F(GalleryTest, HoverShowsThePreviewPanel)
{
    const struct {
        const char* preview;
        const char* desc;
        QSize panel;
        // The expected tops follow from the heights. Without a description it is (110 - 20) / 2 =
        // 45. With one, its height and 18 more come off first: (110 - 20 - 54 - 18) / 2 = 9 for
        // three lines and (110 - 20 - 20 - 18) / 2 = 26 for one.
        int imageTop;
        int descHeight; // 0: no description panel
    } cases[] = {
        {"small.png", "", {300, 110}, 45, 0},                    // small picture, no description
        {"small.png", "一\n二\n三", {300, 110}, 9, 54},          // three lines: 3 * 17 + 3
        {"wide.png", "", {616, 118}, 9, 0},                      // wider than 307: picture + 16
        {"small.png", "甲|乙", {300, 110}, 26, 20},              // cut at the first "|"
    };
    // Every case rewrites the index and fills the gallery again, so the tile has to be looked up
    // anew each time; a pointer from the round before may be stale.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview + std::string(" ") + c.desc);
        writeIndex(QStringLiteral("<type><name>表单</name><styles>%1</styles></type>").arg(style("甲", c.preview, c.desc)));
        showGallery();
        TJPanelView* tile = header(1);
        ASSERT_NE(tile, nullptr);
        mouse::move(tile, QPoint(50, 10));
        ASSERT_TRUE(w->TimerShowPreview->isActive());
        // Calls the timer's handler directly instead of waiting for the interval; the check above
        // has shown that the move started the timer.
        w->TimerShowPreviewTimer();
        TPanelBase* panel = FormGroup->previewPanel;
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->size(), c.panel);
        EXPECT_EQ(FormGroup->previewImage->y(), c.imageTop);
        EXPECT_EQ(FormGroup->descPanel->isVisible(), c.descHeight > 0);
        if (c.descHeight) {
            EXPECT_EQ(FormGroup->descEdit->height(), c.descHeight);
            EXPECT_EQ(FormGroup->descPanel->y(), FormGroup->previewImage->y() + FormGroup->previewImage->height() + 10);
        }
        // The panel keeps 5 px from the right edge of the main window's Panel, whatever its own
        // width.
        EXPECT_EQ(panel->x(), w->Panel->width() - c.panel.width() - 5);
        // Leaving the tile stops the timer and hides the panel.
        mouse::move(tile, QPoint(60, 12));
        mouse::move(w->ListViewComponent, QPoint(5, 5));
        EXPECT_FALSE(w->TimerShowPreview->isActive());
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST_F(GalleryTest, UnreadablePreviewIsLoggedOnce)
{
    // The index names bad.png, while the file written here is bad_big.png, whose bytes are no
    // picture.
    testsupport::writeBytes(nativeDir() + QStringLiteral("componentgroup/preview/bad_big.png"), "not a picture");
    writeIndex(QStringLiteral("<type><name>表单</name><styles>%1</styles></type>").arg(style("甲", "bad.png")));
    showGallery();
    mouse::move(header(1), QPoint(50, 10));
    // Three ticks stand for a pointer resting on the tile. The log must still hold one entry, or a
    // single bad file would fill it tick by tick.
    for (int tick = 0; tick < 3; ++tick)
        w->TimerShowPreviewTimer();
    EXPECT_FALSE(FormGroup->previewPanel->isVisible());
    EXPECT_EQ(log().count(QStringLiteral("gallery preview")), 1);
}

TEST_F(GalleryTest, WheelScrollsAFifthOfTheDelta)
{
    // Forty tiles make the content taller than the view. The range must exceed 100, or the
    // starting value set below would be clamped.
    QString styles;
    for (int i = 0; i < 40; ++i)
        styles += style("甲", "small.png");
    writeIndex(QStringLiteral("<type><name>表单</name><styles>%1</styles></type>").arg(styles));
    showGallery();
    QScrollBar* bar = FormGroup->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);
    const QPointF at(20, 20);
    // The pixel delta is left empty, so the angle delta alone counts. -120 scrolls down by 120 / 5
    // = 24, from 100 to 124.
    QWheelEvent down(at, FormGroup->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(FormGroup->viewport(), &down);
    EXPECT_EQ(bar->value(), 124);
}

TEST_F(GalleryTest, PressAndTenPixelsDragTheGroupOntoThePage)
{
    // The category starts without styles, so the group saved next is its first and becomes tile 1.
    // It has to be saved before the gallery is filled to appear there.
    writeIndex(QStringLiteral("<type><name>表单</name><styles></styles></type>"));
    w->saveAsComponentGroup(QStringLiteral("登录框"), QString(), QStringLiteral("group"), QString(), QStringLiteral("表单"));
    showGallery();
    TJPanelView* tile = header(1);
    ASSERT_NE(tile, nullptr);
    const int before = pageComponents();
    QWidget* page = w->currentPageForm;
    // Runs later, when the drag starts, so the page pointer is captured by value. It sends enter,
    // move and drop in the order Qt delivers them, all with the mime data of the drag itself.
    platform::ui::queueDrag([page](const QMimeData* data) {
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &drop);
    });
    // Right button: the preview goes, no drag.
    mouse::press(tile, QPoint(50, 10), Qt::RightButton);
    mouse::move(tile, QPoint(70, 10));
    mouse::release(tile, QPoint(70, 10), Qt::RightButton);
    EXPECT_EQ(drags(), 0);
    // Left: 9 px is not yet a drag, 10 px is.
    mouse::press(tile, QPoint(50, 10));
    // The group's name is noted at the press already, before the pointer has moved far enough for
    // a drag.
    EXPECT_EQ(w->draggedGroupName, QStringLiteral("登录框"));
    // Distance is measured from the press at x 50: 59 gives 9 px and 60 gives 10 px, which is the
    // first that counts.
    mouse::move(tile, QPoint(59, 10));
    EXPECT_EQ(drags(), 0);
    mouse::move(tile, QPoint(60, 10));
    mouse::release(tile, QPoint(60, 10));
    EXPECT_EQ(drags(), 1);
    // One drop of the group adds two entries to the page, so a group arrives as several
    // components, not as one.
    EXPECT_EQ(pageComponents(), before + 2);
}

// The user's way in: in group mode a click on a category, or a key released on the list,
// shows that category's gallery in place of the property sheet.
TEST_F(GalleryTest, ClickOrKeyOnACategoryShowsItsGallery)
{
    // The categories differ in their number of styles, one against two, so whether a second label
    // exists tells which gallery is shown.
    writeIndex(QStringLiteral("<type><name>表单</name><styles>%1</styles></type><type><name>卡片</name><styles>%2%3</styles></type>")
                   .arg(style("甲", ""), style("乙", ""), style("丙", "")));
    w->loadGroupList(); // as opening the project does
    w->show();
    w->SpeedButtonGroup->click();
    QListWidget* list = w->ListViewComponent;
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(FormGroup->isHidden());

    // visualItemRect gives viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    const QRect second = list->visualItemRect(list->item(1));
    mouse::press(list->viewport(), second.center());
    mouse::release(list->viewport(), second.center());
    ASSERT_FALSE(FormGroup->isHidden());
    EXPECT_EQ(w->LabelPropert->text(), QStringLiteral("组合"));
    EXPECT_EQ(part<TJColorLabel>("FormGroupLabels_", 2)->Caption(), QStringLiteral("丙"));

    // Up arrow: the first category, shown when the key comes up.
    list->setFocus();
    // keyClick sends both press and release: the press moves the current row, the release brings
    // up the gallery.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(part<TJColorLabel>("FormGroupLabels_", 1)->Caption(), QStringLiteral("甲"));
    // The first category has a single style, so a second label here would be left over from the
    // gallery shown before.
    EXPECT_EQ(part<TJColorLabel>("FormGroupLabels_", 2), nullptr);

    // In the plain palette a click shows no gallery.
    w->hideGroup();
    w->SpeedButtonNormal->click();
    mouse::press(list->viewport(), list->visualItemRect(list->item(0)).center());
    mouse::release(list->viewport(), list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(FormGroup->isHidden());
}

TEST_F(GalleryTest, NoDragWithoutAnOpenPage)
{
    writeIndex(QStringLiteral("<type><name>表单</name><styles>%1</styles></type>").arg(style("甲", "")));
    showGallery();
    // Closes the page once the gallery is filled, so the tile is still there to be pressed.
    w->closePageTab(w->currentTab, QStringLiteral("noprompt"));
    ASSERT_TRUE(w->tabPageIds.isEmpty());
    ASSERT_NE(header(1), nullptr);
    mouse::press(header(1), QPoint(50, 10));
    // 30 px is well past the 10 px a drag needs, so the closed page is the one thing that can hold
    // it back.
    mouse::move(header(1), QPoint(80, 10));
    mouse::release(header(1), QPoint(80, 10));
    EXPECT_EQ(drags(), 0);
}

// The palette preview window: which picture each palette mode shows.
TEST_F(GalleryTest, PalettePreviewPicksThePictureOfTheMode)
{
    picture(QStringLiteral("later.png"), 30, 30);
    // All three styles bear the name of the first category, though two of them sit in the second.
    // The sizes 40 x 20, 30 x 30 and 600 x 100 tell which one was picked.
    writeIndex(QStringLiteral("<type><name>表单</name><styles>%1</styles></type><type><name>卡片</name><styles>%2%3</styles></type>")
                   .arg(style("表单", "small.png"), style("表单", "later.png"), style("表单", "wide.png")));
    w->togglePalettePreview();
    ASSERT_TRUE(w->previewShown);
    const auto shown = [&](const char* mode, const QString& caption) {
        w->setPaletteMode(QLatin1String(mode));
        if (QLatin1String(mode) == QLatin1String("group"))
            w->SpeedButtonGroup->setChecked(true);
        else
            w->SpeedButtonNormal->setChecked(true);
        const QList<QListWidgetItem*> items = w->ListViewComponent->findItems(caption, Qt::MatchExactly);
        // (-1, -1) marks a caption that is not in the list, so that it cannot pass for the (0, 0)
        // of an item without a picture.
        if (items.isEmpty())
            return QSize(-1, -1);
        w->ListViewComponent->setCurrentItem(items.first());
        items.first()->setSelected(true);
        w->showPalettePreview();
        return QSize(FormComponentPreview->imageWidth, FormComponentPreview->imageHeight);
    };
    EXPECT_GT(shown("normal", QStringLiteral("HTML")).width(), 0);
    w->setPaletteMode(QStringLiteral("normal"));
    // Takes the first palette entry that is not HTML, so the test depends on no other component's
    // name.
    const QString other = w->ListViewComponent->item(0)->text() == QLatin1String("HTML") ? w->ListViewComponent->item(1)->text()
                                                                                       : w->ListViewComponent->item(0)->text();
    EXPECT_EQ(shown("normal", other), QSize(0, 0));
    // Puts the categories into the list, where the group captions below are looked up.
    w->loadGroupList();
    // Several composite components of the category's name: the last category's first wins.
    EXPECT_EQ(shown("group", QStringLiteral("表单")), QSize(30, 30));
    // A category of this name exists but no composite component does, and the lookup goes by
    // component name, so the preview is empty.
    EXPECT_EQ(shown("group", QStringLiteral("卡片")), QSize(0, 0));
    w->togglePalettePreview();
}

} // namespace gallery_test
