/*
 * Checks the text-bearing components: picture buttons, labels, links, HTML blocks and two lists
 * that draw themselves. Most tests set string properties and compare the resulting positions,
 * fonts and colours, including how unknown, empty or differently cased words are taken. The lists
 * are grabbed into images and examined pixel by pixel. Several results depend on values in
 * FormMain, such as projectFrame, defaultFontSize and projectDir, which must be set before the
 * property or object that reads them. Bullet pictures are looked up in the project's "files"
 * folder.
 */
#include "components/UnitTexts.h"
#include "mainwindow/main.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include "platform/webview.h"
#include "component_fixture.h"
#include <QMouseEvent>
#include <functional>
#include <memory>

using platform::TColor;

namespace {

class TextsTest : public ComponentTest {
protected:
    // A project folder with an empty "files" folder; returns its native "files/" path.
    QString makeProject()
    {
        QDir().mkpath(nativeDir() + "proj/files");
        // Components get their paths in the backslash form of appPath(), while the tests write
        // files through nativeDir(). Both lead to the same folder.
        FormMain->projectDir = appPath() + "proj\\";
        return nativeDir() + "proj/files/";
    }
    // Drops the alpha byte, so that a pixel compares with a plain 0xRRGGBB number.
    static QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
    // Leftmost x of a dark pixel in rows [top, bottom); -1 when none.
    static int firstInk(const QImage& img, int top, int bottom)
    {
        // Goes column by column, so the first hit is the leftmost one. Tints such as 0xDFDFDF are
        // lighter than the limit of 128 and do not count as ink.
        for (int x = 0; x < img.width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    return x;
        return -1;
    }
};

// ---- picture-and-caption button ----

// A base button whose picture is undocked and 16 x 16, as the buttons built on it have it.
TImageButtonBase* freeButton(QWidget* host, int w, int h)
{
    auto* b = new TImageButtonBase(FormMain, host);
    b->setBounds(0, 0, w, h);
    // A docked picture fills the button and ignores positions, so it has to be undocked before it
    // can be placed.
    b->image->setAlign(platform::TAlign::alNone);
    b->image->setBounds(0, 0, 16, 16);
    // Automatic sizing would replace the fixed 40 by 14 that the expected positions are worked out
    // from.
    b->labels->setAutoSize(false);
    b->labels->setBounds(0, 0, 40, 14);
    return b;
}

TEST_F(TextsTest, ButtonPlacesPictureAndCaptionByPositionsAndMargins)
{
    // MarginsH is the picture's distance in both directions and MarginsV the caption's. In the
    // first case the picture stands at 10,10 and the caption at 100 - 40 - 4 = 56 and 50 - 14 - 4
    // = 32. Empty or non-numeric margins count as 0, and a negative one moves the picture past the
    // edge.
    struct Case {
        const char *imagePos, *textPos, *mh, *mv;
        QPoint picture, caption;
    } cases[] = {
        {"top-left", "bottom-right", "10", "4", {10, 10}, {56, 32}},
        {"bottom-right", "top-left", "", "abc", {84, 34}, {0, 0}},
        {"center-left", "center-center", "-5", "", {-5, 17}, {30, 18}},
        {"center", "middle-center", "0", "0", {7, 17}, {30, 3}}, // missing or unknown words keep the coordinate
    };
    for (const Case& c : cases) {
        TImageButtonBase* b = freeButton(host.get(), 100, 50);
        // Starting points that no rule would produce, so that a kept coordinate can be recognized:
        // in the last case the picture keeps x 7 and the caption keeps y 3.
        b->image->setBounds(7, 8, 16, 16);
        b->labels->setBounds(9, 3, 40, 14);
        b->setImagePosition(c.imagePos);
        b->setTextPosition(c.textPos);
        b->setMarginsH(c.mh);
        b->setMarginsV(c.mv);
        b->arrangeImageAndText();
        EXPECT_EQ(b->image->pos(), c.picture) << c.imagePos;
        EXPECT_EQ(b->labels->pos(), c.caption) << c.textPos;
    }
}

TEST_F(TextsTest, ButtonGroupModesCentreThePairFiveApart)
{
    TImageButtonBase* b = freeButton(host.get(), 100, 50);
    b->layoutMode = "leftright";
    b->arrangeImageAndText();
    // The pair is 16 + 5 + 40 = 61 wide, so it starts at (100 - 61) / 2 = 19.5, rounded to 20. The
    // caption follows at 20 + 16 + 5 = 41. Across the row each part is centred on its own.
    EXPECT_EQ(b->image->pos(), QPoint(20, 17)); // 19.5 and 17 halves to even
    EXPECT_EQ(b->labels->pos(), QPoint(41, 18));
    b->layoutMode = "updown";
    b->arrangeImageAndText();
    EXPECT_EQ(b->image->pos(), QPoint(42, 8)); // (50-16-14-5)/2 = 7.5 -> 8
    // Stacked, the caption starts below the picture and the gap: 8 + 16 + 5 = 29.
    EXPECT_EQ(b->labels->pos(), QPoint(30, 29));

    // Left as created, the picture is docked with 1 pixel free on each side, and the position and
    // margin set here do not move it.
    auto* docked = new TImageButtonBase(FormMain, host.get());
    docked->setBounds(0, 0, 80, 30);
    docked->setImagePosition("top-left");
    docked->setMarginsH("10");
    docked->arrangeImageAndText();
    EXPECT_EQ(docked->image->geometry(), QRect(1, 1, 78, 28)); // a docked picture keeps filling the button
}

TEST_F(TextsTest, ButtonTextSizeIconPositionAndClicks)
{
    auto* b = make<TImageButtonBase>(100, 40);
    // Names are matched with their case: "Large" is unknown and gets 8 points, as an empty name
    // does.
    struct Size {
        const char* name;
        int points;
    } sizes[] = {{"large", 16}, {"more", 14}, {"medium", 10}, {"Large", 8}, {"", 8}};
    for (const Size& s : sizes) {
        b->setTextSize(s.name);
        EXPECT_EQ(b->labels->Font().pointSize(), s.points) << s.name;
    }
    b->setTextPosition("top-left");
    b->setIconPosition("right"); // no picture: only centres the caption
    EXPECT_EQ(b->TextPosition(), "center-center");
    EXPECT_EQ(b->ImagePosition(), "center-center");

    QImage pic(8, 8, QImage::Format_RGB32);
    pic.fill(Qt::red);
    pic.save(nativeDir() + "pic.png");
    b->setFileName(appPath() + "pic.png");
    EXPECT_FALSE(b->image->Picture().isNull());
    // The same call as before now takes effect because a picture is loaded: the picture goes right
    // and the caption to the opposite side.
    b->setIconPosition("right");
    EXPECT_EQ(b->ImagePosition(), "center-right");
    EXPECT_EQ(b->TextPosition(), "center-left");
    // An unknown word, here one with a capital, puts the picture on the left.
    b->setIconPosition("Right");
    EXPECT_EQ(b->ImagePosition(), "center-left");
    // A missing file clears the old picture instead of leaving it on the button.
    b->setFileName(appPath() + "gone.png");
    EXPECT_TRUE(b->image->Picture().isNull());

    QObject* sender = nullptr;
    b->OnClick = [&](QObject* s) { sender = s; };
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The click lands on the caption, which covers part of the button, yet the handler must get
    // the button as its sender.
    QCoreApplication::sendEvent(b->labels, &release);
    EXPECT_EQ(sender, b);
}

TEST_F(TextsTest, ButtonColorStyleFollowsTheFrameworkPalette)
{
    auto* b = make<TImageButtonBase>(100, 40);
    // The name is kept even when the palette does not know it, so it can be read back; the
    // background is then white.
    b->setColorStyle("maroon"); // not in the standard palette
    EXPECT_EQ(b->ColorStyle(), "maroon");
    EXPECT_EQ(b->Color(), platform::clWhite);
    b->setColorStyle("blue_NoBgColor");
    EXPECT_EQ(b->Color(), platform::clWhite);
    EXPECT_EQ(b->LineColor(), TColor(0xFF7A00));
    EXPECT_EQ(b->labels->FontColor(), TColor(0xFF7A00));
    b->setColorStyle("Blue");
    EXPECT_EQ(b->LineColor(), TColor(0xFF7A00));

    // The palette is chosen at the time of the call, so the same name "maroon" now gives a colour.
    FormMain->projectFrame = "Bootstrap";
    b->setColorStyle("maroon");
    EXPECT_EQ(b->Color(), TColor(0x601BD8));
    EXPECT_EQ(b->LineColor(), TColor(0x601BD8));
    EXPECT_EQ(b->labels->FontColor(), platform::clWhite);
    b->setColorStyle("default");
    EXPECT_EQ(b->Color(), TColor(0xE0E0E0));
    EXPECT_EQ(b->labels->FontColor(), platform::clBlack);
    b->setColorStyle("");
    EXPECT_EQ(b->Color(), TColor(0xE0E0E0));
}

// A button makes its picture part only once it has a picture: until then it shows, places its
// caption and keeps the picture's place as one whose empty part was made at once.
TEST_F(TextsTest, AButtonsPictureIsMadeWhenItHasOneAndStandsWhereItWouldHave)
{
    host->show();
    auto* lazy = make<TJButton>(120, 40);
    auto* made = make<TJButton>(120, 40);
    // get() makes the part at once, whereas made() only asks. This button is the reference that
    // the lazy one is compared with at every step.
    made->image.get();
    made->setBounds(130, 0, 120, 40);
    ASSERT_TRUE(made->image.made());
    EXPECT_FALSE(lazy->image.made());
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        lazy->arrangeImageAndText();
        made->arrangeImageAndText();
        // Asks the lazy button through pictureBounds(), since reaching through its image would
        // make the part and spoil the test. Positions are relative to each button, so the
        // different places on the host do not matter.
        EXPECT_EQ(lazy->pictureBounds(), made->image->geometry());
        EXPECT_EQ(lazy->labels->geometry(), made->labels->geometry());
        EXPECT_EQ(lazy->grab().toImage(), made->grab().toImage());
    };
    same("made");
    // The steps add up: each one starts from the state the previous ones left, on both buttons
    // alike.
    const std::function<void(TJButton*)> steps[] = {
        [](TJButton* b) { b->setText(QStringLiteral("确定 OK")); },
        [](TJButton* b) { b->setTextSize(QStringLiteral("large")); },
        [](TJButton* b) { b->setColorStyle(QStringLiteral("blue")); },
        [](TJButton* b) { b->setImagePosition(QStringLiteral("top-right")); },
        [](TJButton* b) { b->setTextPosition(QStringLiteral("bottom-left")); },
        [](TJButton* b) { b->setMarginsH(QStringLiteral("7")); },
        [](TJButton* b) { b->setImagePosition(QStringLiteral("nowhere")); }, // keeps its place
        [](TJButton* b) { b->layoutMode = QStringLiteral("leftright"); },
        [](TJButton* b) { b->setBounds(b->Left(), 0, 60, 18); }, // smaller than its margins
        [](TJButton* b) { b->layoutMode = QString(); b->setIconPosition(QStringLiteral("right")); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change(lazy);
        change(made);
        // The text of the number is a temporary that lives until this statement ends, which is
        // long enough for the call.
        same(QByteArray::number(++step).constData());
        EXPECT_FALSE(lazy->image.made());
    }
    // A file that is no picture makes none; a picture makes it, behind the caption.
    testsupport::writeBytes(nativeDir() + "images/broken.png", "not a picture");
    lazy->setFileName(appPath() + "images\\broken.png");
    made->setFileName(appPath() + "images\\broken.png");
    same("no picture");
    EXPECT_FALSE(lazy->image.made());
    for (TJButton* b : {lazy, made})
        b->setFileName(appPath() + "images\\check.png");
    same("picture");
    ASSERT_TRUE(lazy->image.made());
    EXPECT_FALSE(lazy->image->Picture().isNull());
    EXPECT_EQ(lazy->image->size(), QSize(16, 16));
    // Qt paints children in list order, and one made late would normally be last and cover the
    // caption. Its place before the caption keeps it behind.
    EXPECT_LT(lazy->children().indexOf(lazy->image.get()), lazy->children().indexOf(lazy->labels));
    for (TJButton* b : {lazy, made})
        b->setFileName(QString());
    same("picture taken away");

    // A part freed from outside (a failed drop frees what it made meanwhile) is made again
    // on its next use, not used freed.
    lazy->setFileName(appPath() + "images\\check.png");
    delete lazy->image.get();
    EXPECT_FALSE(lazy->image.made());
    // Arranging has to work while the part is gone and must not touch the freed one.
    lazy->arrangeImageAndText();
    lazy->setFileName(appPath() + "images\\check.png");
    ASSERT_TRUE(lazy->image.made());
    EXPECT_FALSE(lazy->image->Picture().isNull());
}

TEST_F(TextsTest, ButtonsAtCreationAndTheirOwnProperties)
{
    auto* b = make<TJButton>(100, 30);
    EXPECT_EQ(b->MarginsH(), "5");
    EXPECT_EQ(b->IconPosition(), "left");
    // Reaching the image here makes the empty part, so the 14 pixels measured below come from a
    // loaded picture and not from the part alone.
    EXPECT_EQ(b->image->size(), QSize(16, 16));
    b->setText("OK");
    const int without = b->autoSizeWidth();
    // The button adds 25 pixels to the estimated width of its text.
    EXPECT_EQ(without, TFormFunction::estimateTextWidth("OK", b->labels->Font().pointSize()) + 25);
    b->setFileName(appPath() + "images\\check.png");
    EXPECT_EQ(b->autoSizeWidth() - without, 14);

    auto* ib = make<TJImageButton>(120, 60);
    EXPECT_EQ(ib->Color(), TColor(0xF9E3D7));
    EXPECT_EQ(ib->MarginsV(), "10");
    ib->setFileName(appPath() + "images\\check.png");
    EXPECT_EQ(ib->image->size(), ib->image->Picture().size()); // sized to its picture
    // Only the exact word "dark" gives black; another case or an empty text gives the grey.
    struct Colour {
        const char* text;
        TColor colour;
    } colours[] = {{"dark", platform::clBlack}, {"Dark", 0x808080}, {"", 0x808080}};
    for (const Colour& c : colours) {
        ib->setTextColor(c.text);
        EXPECT_EQ(ib->labels->FontColor(), c.colour) << c.text;
    }
    // Text2 is a second way to set the same text: both Text() and the visible caption change.
    ib->setText2("more");
    EXPECT_EQ(ib->Text(), "more");
    EXPECT_EQ(ib->labels->Caption(), "more");
}

// ---- labels ----

TEST_F(TextsTest, LabelFontSizeAlignAndColourStyle)
{
    auto* l = make<TJLabel>(100, 20);
    EXPECT_EQ(l->Layout(), platform::TTextLayout::tlCenter);
    EXPECT_TRUE(l->WordWrap());
    l->setFontSize("16");
    // The expected size comes from the same conversion the label is meant to use. "16" and "16px"
    // must give the same font, while FontSize() returns the words as they were set.
    const int sized = TFormFunction::pxToFontSize("16");
    EXPECT_EQ(l->Font().pointSize(), sized);
    l->setFontSize("16px");
    EXPECT_EQ(l->Font().pointSize(), sized);
    EXPECT_EQ(l->FontSize(), "16px");
    // An empty size falls back to the project's default, which must be set before the call.
    FormMain->defaultFontSize = "30";
    l->setFontSize("");
    EXPECT_EQ(l->Font().pointSize(), TFormFunction::pxToFontSize("30"));

    struct Align {
        const char* text;
        platform::TAlignment a;
    } aligns[] = {{"center", platform::TAlignment::taCenter},
                  {"right", platform::TAlignment::taRightJustify},
                  {"Right", platform::TAlignment::taLeftJustify},
                  {"", platform::TAlignment::taLeftJustify}};
    for (const Align& a : aligns) {
        l->setLableAlign(a.text);
        EXPECT_EQ(l->Alignment(), a.a) << a.text;
    }

    const TColor before = l->Color();
    // Without the Bootstrap frame a label only remembers the style and keeps its colour.
    l->setColorStyle("red");
    EXPECT_EQ(l->ColorStyle(), "red");
    EXPECT_EQ(l->Color(), before);
    FormMain->projectFrame = "Bootstrap";
    l->setColorStyle("red");
    EXPECT_EQ(l->Color(), TColor(0x394BDD));
    // A style that the palette lacks leaves the colour of the one before it.
    l->setColorStyle("pink");
    EXPECT_EQ(l->Color(), TColor(0x394BDD));
}

TEST_F(TextsTest, WidthsTheTextsNeed)
{
    auto* link = make<TJLink>(100, 20);
    EXPECT_EQ(link->FontColor(), TColor(0xFF0000));
    EXPECT_TRUE(link->Font().bold());
    EXPECT_TRUE(link->Font().underline());
    // The extra pixels fit half the text length with a Chinese character counted as 2, halves
    // rounded to even: 3 / 2 = 1.5 gives 2, 1 / 2 = 0.5 gives 0, and one Chinese character gives
    // 1.
    struct Case {
        const char* caption;
        int extra;
    } cases[] = {{"abc", 2}, {"abcd", 2}, {"a", 0}, {"中文", 2}, {"中", 1}};
    for (const Case& c : cases) {
        link->setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(link->autoSizeWidth(),
                  TFormFunction::estimateTextWidth(link->Caption(), link->Font().pointSize()) + c.extra)
            << c.caption;
    }
    auto* text = make<TJMutiText>(100, 20);
    text->setCaption("hello");
    text->setFontSize("20");
    // This component adds nothing to the estimate, and the estimate must use the converted font
    // size.
    EXPECT_EQ(text->autoSizeWidth(), TFormFunction::estimateTextWidth("hello", TFormFunction::pxToFontSize("20")));
}

TEST_F(TextsTest, HtmlBlockPage)
{
    // The fragment goes into the body as markup, without escaping, and is encoded as UTF-8 to
    // match the declared charset: the accented letter becomes two bytes.
    EXPECT_EQ(TJHtml::pageFor(QString::fromUtf8("<b>é</b>")),
              QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head>"
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title></title>"
                         "</head><body><b>\xC3\xA9</b></body></html>"));
}

TEST_F(TextsTest, HtmlBlockShowsItsFragment)
{
    auto* html = make<TJHtml>(200, 100);
    EXPECT_EQ(html->Color(), platform::clWhite);
    html->setText(QString::fromUtf8("<p>中文</p>"));
    EXPECT_EQ(html->Text(), QString::fromUtf8("<p>中文</p>"));
    EXPECT_EQ(html->browser->geometry(), QRect(0, 0, 200, 100));
    // Stays in place if the page gives no answer, so the comparison at the end fails with a
    // readable value.
    QString body = "<no answer>";
    QEventLoop loop;
    // The answer arrives later through the callback, so a local event loop waits for it. The timer
    // below ends the wait after 10 seconds and keeps the test from hanging.
    html->browser->page()->runJavaScript("document.body.innerText.trim()", QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        body = v.toString();
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(body, QString::fromUtf8("中文"));
}

// ---- own-drawn lists ----

TEST_F(TextsTest, ListBoxDrawsRowsAndTheSelectedBand)
{
    auto* lb = make<TJListBox>(150, 80);
    lb->setLineVisible(false);
    lb->items()->Add("first|x");
    lb->items()->Add("second|y");
    lb->setItemIndex(1);
    EXPECT_FALSE(lb->ScrollBar->Visible());
    QImage img = lb->grab().toImage();
    // Rows are 17 pixels high and start at 2, so the second row covers 19 to 35. The four samples
    // lie just outside and just inside its upper and lower edges.
    EXPECT_EQ(at(img, 100, 18), 0xFFFFFFu);
    EXPECT_EQ(at(img, 100, 19), 0xDFDFDFu);
    EXPECT_EQ(at(img, 100, 35), 0xDFDFDFu);
    EXPECT_EQ(at(img, 100, 36), 0xFFFFFFu);
    const int x0 = firstInk(img, 3, 18), x1 = firstInk(img, 20, 35);
    EXPECT_GE(x0, 4);
    EXPECT_LT(x0, 8);
    EXPECT_GE(x1, 4);
    EXPECT_LT(x1, 8);
    // No ink in the top rows, since the outline is switched off.
    EXPECT_EQ(firstInk(img, 0, 3), -1);
    // The scroll bar's visibility is brought up to date by a posted event, so it changes only once
    // the queue has been delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(lb->ScrollBar->Visible());
    EXPECT_FALSE(lb->needsRepaint);

    lb->setCheckStyle(true);
    ASSERT_NE(lb->backgroundGraphic, nullptr);
    img = lb->grab().toImage();
    EXPECT_GE(firstInk(img, 3, 18), 22); // the text moves past the check picture
    const QImage& check = *lb->backgroundGraphic;
    // The check picture is centred in the first row of 17 pixels, which begins at 2, with halves
    // rounded to even.
    const int top = 2 + int(platform::roundHalfEven((17 - check.height()) / 2.0));
    bool drawn = false;
    for (int x = 3; x < 3 + check.width(); ++x)
        for (int y = top; y < top + check.height(); ++y)
            drawn = drawn || at(img, x, y) != 0xFFFFFFu;
    EXPECT_TRUE(drawn);
    // The picture starts at x 3, so the column before it must still be white.
    EXPECT_EQ(at(img, 2, top + check.height() / 2), 0xFFFFFFu);
}

TEST_F(TextsTest, TextListTintsEvenRowsAndTakesBulletsFromTheProject)
{
    const QString files = makeProject();
    auto* li = make<TJTextLi>(200, 100);
    EXPECT_EQ(li->rowHeight, 25);
    li->setLineVisible(false);
    for (const char* item : {"one|1", "two|22", "three|333"})
        li->items()->Add(item);
    // A bullet that names no file is drawn as a text prefix, which is why ink is expected further
    // left than the item's own text.
    li->setBullet("1."); // no such file: a numbering style
    EXPECT_FALSE(li->bulletLoaded);
    QImage img = li->grab().toImage();
    // With rows of 25 pixels, y 10, 30 and 60 fall in rows 1, 2 and 3; just the second is tinted.
    EXPECT_EQ(at(img, 190, 10), 0xFFFFFFu);
    EXPECT_EQ(at(img, 190, 30), 0xF0FBFAu);
    EXPECT_EQ(at(img, 190, 60), 0xFFFFFFu);
    EXPECT_GE(firstInk(img, 0, 25), 2);
    EXPECT_LT(firstInk(img, 0, 25), 28); // the prefix before the text

    QImage dot(6, 6, QImage::Format_RGB32);
    dot.fill(Qt::black);
    dot.save(files + "dot.PNG");
    // The same property loads a picture once a file of that name exists in the project's folder.
    li->setBullet("dot.PNG");
    EXPECT_TRUE(li->bulletLoaded);
    img = li->grab().toImage();
    EXPECT_EQ(at(img, 2, 10), 0u); // (25 - 6) / 2 = 9.5 -> 10
    EXPECT_EQ(at(img, 2, 9), 0xFFFFFFu);

    li->setColNumber(2);
    li->loadBullet();
    // One entry more than the column number is expected: 2 gives 3.
    EXPECT_EQ(li->columnWidths()->Count(), 3);

    FormMain->projectFrame = "Bootstrap";
    // The row height depends on the frame at creation, so a new list is made after the change.
    EXPECT_EQ(make<TJTextLi>(200, 100)->rowHeight, 32);
}

TEST_F(TextsTest, TextListBulletCannotLeaveTheProjectFilesFolder)
{
    // Without the check a page document could make the designer read any picture on disk.
    makeProject();
    QImage dot(6, 6, QImage::Format_RGB32);
    dot.fill(Qt::black);
    // A real picture stands exactly where the two steps up from proj/files lead, so it would load
    // if the path were followed.
    dot.save(nativeDir() + "outside.png");
    auto* li = make<TJTextLi>(200, 100);
    li->setBullet("..\\..\\outside.png");
    EXPECT_FALSE(li->bulletLoaded);
}

} // namespace

namespace {

TEST_F(TextsTest, ABulletNameLeavingTheFilesFolderIsRefusedAndLogged)
{
    makeProject();
    // The file exists but holds no picture, so an unset bulletLoaded alone would not show a
    // refusal. The log entry below does.
    testsupport::writeBytes(nativeDir() + "proj/outside.png", "x");
    auto* li = make<TJTextLi>(200, 100);
    // The log entry begins with the component's name, so the list needs one before the bullet is
    // set.
    li->setName("page1_jTextLi1");
    li->setBullet("../outside.png");
    EXPECT_FALSE(li->bulletLoaded);
    // The log is stored in GBK and has to be decoded before searching it. The entry quotes the
    // refused name as it was given, here with a forward slash.
    const QString log = platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt"));
    EXPECT_TRUE(log.contains("page1_jTextLi1/bullet: refused file name '../outside.png'")) << log.toStdString();
}

} // namespace
