/*
 * Checks components that draw themselves from pictures, shapes and nested panels: charts, date
 * menus, badges, web views and icon fonts. Most cases set a property or a size and then read the
 * child widgets, which shows whether the layout was redone. Expected pictures are loaded from the
 * same images folder that the components use. The frame in FormMain selects pictures, colours and
 * default sizes, so it is set before the component that depends on it is made. The press test also
 * follows the selection and the popup list kept outside the component.
 */
#include "components/UnitContainers.h"
#include "components/UnitChart.h"
#include "support/testutil.h"
#include "components/UnitDialogBase.h"
#include "components/UnitTextShape.h"
#include "mainwindow/main.h"
#include "platform/rounding.h"
#include "platform/stdctrls.h"
#include "component_fixture.h"
#include "utilities/UnitFunction.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

using platform::TColor;

namespace {

class ChartTest : public ComponentTest {
protected:
    ChartTest() : ComponentTest(QSize(800, 600)) {}
    void SetUp() override
    {
        ComponentTest::SetUp();
        openCanvas();
    }
    template <class T>
    T* make(int w, int h, const QString& name = QString())
    {
        auto* c = new T(FormMain, host.get());
        if (!name.isEmpty())
            c->setName(name);
        c->setBounds(0, 0, w, h);
        return c;
    }
    static QImage picture(const char* name) { return platform::readPicture(FormMain->appPath + "images\\" + name); }
};

using testutil::press;

// Sends the move and release that follow a press. Qt separates the button that caused an event
// from those still held: a move has no causing button but the left one held, and a release is the
// reverse.
void send(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods)
{
    const Qt::MouseButton button = type == QEvent::MouseButtonRelease ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, at, target->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    QApplication::sendEvent(target, &e);
}

TEST_F(ChartTest, ChartTypeChoosesThePicture)
{
    auto* c = make<TJChart>(400, 300);
    EXPECT_EQ(c->className(), "TJChart");
    EXPECT_EQ(c->image->Picture(), picture("chartImageColumn.JPG"));
    const struct {
        const char* type;
        const char* file;
    } cases[] = {
        {"bar", "chartImageBar.JPG"},         {"line", "chartImageLine.JPG"},
        {"pie", "chartImagePie.jpg"},         {"area", "chartImageArea.JPG"},
        {"point", "chartImagePoint.JPG"},     {"doughnut", "chartImageDoughnut.JPG"},
        {"gauge", "chartImageGauge.JPG"},     {"radar", "chartImageRadar.JPG"},
        {"column_line", "chartImageColumnLine.JPG"}, {"column", "chartImageColumn.JPG"},
    };
    // One chart goes through all the types, so each picture must replace the one before. "column"
    // comes last to show that the starting picture can be chosen again.
    for (const auto& k : cases) {
        c->setTypes(k.type);
        const QImage expected = picture(k.file);
        EXPECT_EQ(c->image->Picture(), expected) << k.type;
        EXPECT_EQ(QSize(c->pictureWidth, c->pictureHeight), expected.size()) << k.type;
    }
    c->setTypes("pie");
    // An unknown type is stored, but the picture stays as it was, here the pie.
    c->setTypes("bubble");
    EXPECT_EQ(c->Types(), "bubble");
    EXPECT_EQ(c->image->Picture(), picture("chartImagePie.jpg"));
}

TEST_F(ChartTest, ChartPictureKeepsItsProportions)
{
    // The picture is scaled by the smaller of the two ratios and centred. For 200x100 in 400x300
    // the ratios are 2 and 3, so it becomes 400x200 with (300 - 200) / 2 = 50 above it. For
    // 100x200 the ratio is 1.5, which gives 150x300 with 125 on the left.
    const struct {
        int w, h, pw, ph;
        QRect expected;
    } cases[] = {
        {400, 300, 200, 100, {0, 50, 400, 200}},
        {300, 400, 200, 100, {0, 125, 300, 150}},
        {400, 300, 100, 200, {125, 0, 150, 300}},
        {400, 300, 400, 300, {0, 0, 400, 300}},
    };
    for (const auto& k : cases) {
        auto* c = make<TJChart>(k.w, k.h);
        // The picture size is overwritten so that the arithmetic does not depend on a real image
        // file, and fitPicture must then be called by hand.
        c->pictureWidth = k.pw;
        c->pictureHeight = k.ph;
        c->fitPicture();
        EXPECT_EQ(c->image->geometry(), k.expected) << k.w << "x" << k.h;
        EXPECT_EQ(c->labels->geometry().topLeft(), QPoint(5, k.h - 20));
    }
    auto* c = make<TJChart>(400, 300);
    c->pictureWidth = 200;
    c->pictureHeight = 100;
    c->setBounds(0, 0, 300, 400); // a resize fits again
    EXPECT_EQ(c->image->geometry(), QRect(0, 125, 300, 150));
}

TEST_F(ChartTest, DateMenuPictureByFrameworkStretchedOverTheComponent)
{
    auto* plain = make<TJDatemenu>(200, 150);
    EXPECT_EQ(plain->image->Picture(), picture("datemenu.jpg"));
    EXPECT_EQ(plain->image->geometry(), QRect(0, 0, 200, 150));
    plain->setBounds(0, 0, 250, 180);
    EXPECT_EQ(plain->image->geometry(), QRect(0, 0, 250, 180));
    FormMain->projectFrame = "Bootstrap";
    EXPECT_EQ(make<TJDatemenu>(200, 150)->image->Picture(), picture("datemenu2.jpg"));
}

TEST_F(ChartTest, BadgeWidthFollowsTheTextInGbkBytes)
{
    auto* b = make<TJBadge>(19, 16);
    // The width is 12 plus 7 per GBK byte: "7" gives 19 and "99+" gives 33. The Chinese character
    // takes two bytes and so gets 26, the same as "12".
    const struct {
        const char* text;
        int width;
    } cases[] = {{"12", 26}, {"", 12}, {"7", 19}, {"中", 26}, {"99+", 33}};
    for (const auto& k : cases) {
        b->setText(QString::fromUtf8(k.text));
        EXPECT_EQ(b->Width(), k.width) << k.text;
        EXPECT_EQ(b->Height(), 16) << k.text;
        EXPECT_EQ(b->ShapeRight->Left(), k.width - 16) << k.text;
        // The middle shape is 18 narrower than the badge and stops at 0. An empty text gives 12 -
        // 18 = -6, which must not become a width.
        EXPECT_EQ(b->ShapeMiddle->Width(), std::max(0, k.width - 18)) << k.text;
        EXPECT_EQ(b->labels->Left(), (k.width - b->labels->Width()) / 2) << k.text;
    }
    // The last text was "99+", so the badge returns to 33 by 16 whatever size is asked for.
    b->setBounds(0, 0, 100, 40); // any resize gives the text's size back
    EXPECT_EQ(b->Width(), 33);
    EXPECT_EQ(b->Height(), 16);
}

TEST_F(ChartTest, BadgeColourStyleByFramework)
{
    using F = TFormFunction;
    const TColor white = platform::clWhite;
    // In html5 the _NoBgColor suffix moves the colour from the fill to the caption, while in
    // Bootstrap both stay white. The same name can also mean another shade per frame: "blue" is
    // #007AFF in html5 and #3c8dbc in Bootstrap.
    const struct {
        const char* frame;
        const char* style;
        TColor fill, caption;
    } cases[] = {
        {"html5", "blue_NoBgColor", white, F::htmlColorToColor("#007AFF")},
        {"Bootstrap", "blue_NoBgColor", white, white},
        {"html5", "blue", F::htmlColorToColor("#007AFF"), white},
        {"Bootstrap", "blue", F::htmlColorToColor("#3c8dbc"), white},
        {"html5", "default", F::htmlColorToColor("#CCCCCC"), platform::clBlack},
        {"html5", "navy", white, white}, // no such colour outside Bootstrap
        {"Bootstrap", "navy", F::htmlColorToColor("#001f3f"), white},
        {"html5", "-", white, white},
    };
    for (const auto& k : cases) {
        FormMain->projectFrame = k.frame;
        auto* b = make<TJBadge>(19, 16);
        b->setText("5");
        b->setColorStyle(k.style);
        const std::string what = std::string(k.frame) + " " + k.style;
        EXPECT_EQ(b->Color(), white) << what;
        // The badge is drawn from three shapes and a label background, so all four need the same
        // fill or a seam would show.
        for (platform::TShape* s : {b->ShapeLeft, b->ShapeRight, b->ShapeMiddle}) {
            EXPECT_EQ(s->BrushColor(), k.fill) << what;
            EXPECT_EQ(s->PenColor(), k.fill) << what;
        }
        EXPECT_EQ(b->labels->Color(), k.fill) << what;
        EXPECT_EQ(b->labels->FontColor(), k.caption) << what;
        b->setText("55"); // the style holds through a new text
        EXPECT_EQ(b->ShapeMiddle->BrushColor(), k.fill) << what;
    }
    FormMain->projectFrame = "html5";
    auto* b = make<TJBadge>(19, 16);
    b->setColorStyle("red");
    b->setColorStyle(""); // an empty name changes nothing
    EXPECT_EQ(b->ShapeLeft->BrushColor(), F::htmlColorToColor("#DD524D"));
}

TEST_F(ChartTest, WebViewTitleBarAndIcon)
{
    auto* v = make<TJWebview>(320, 480);
    EXPECT_EQ(v->className(), "TJWebview");
    EXPECT_FALSE(v->lineLeft()->Visible());
    EXPECT_EQ(v->panelTop->geometry(), QRect(0, 0, 320, 44));
    EXPECT_EQ(v->panelTop->Color(), TFormFunction::htmlColorToColor("#F7F7F7"));
    // The body takes what the 44 pixel title bar leaves: 480 - 44 = 436.
    EXPECT_EQ(v->panel->geometry(), QRect(0, 44, 320, 436));
    EXPECT_EQ(v->panel->Color(), TFormFunction::htmlColorToColor("#EFEFF4"));
    EXPECT_EQ(v->ImageLeft->geometry(), QRect(10, 10, 24, 24));
    EXPECT_FALSE(v->ImageRight->Visible());

    v->setTitle("Orders");
    v->layoutParts();
    // Dividing by 2.0 keeps an odd remainder as a half for roundHalfEven to settle, where integer
    // division would cut it off.
    EXPECT_EQ(v->labels->Left(), platform::roundHalfEven((320 - v->labels->Width()) / 2.0));
    EXPECT_EQ(v->labels->Top(), platform::roundHalfEven((44 - v->labels->Height()) / 2.0));
    v->ImageRight->setVisible(true);
    v->setBounds(0, 0, 300, 480); // a resize lays the bar out again
    // The right icon keeps a margin of 10 from the edge: 300 - 10 - 24 = 266.
    EXPECT_EQ(v->ImageRight->geometry(), QRect(266, 10, 24, 24));

    v->setTitleIcon(FormMain->appPath + "images\\check.png");
    EXPECT_EQ(v->ImageLeft->Picture(), picture("check.png"));
    // A file that cannot be loaded clears the old icon, yet the path is kept as given.
    v->setTitleIcon(FormMain->appPath + "images\\noSuchIcon.png");
    EXPECT_TRUE(v->ImageLeft->Picture().isNull());
    EXPECT_EQ(v->TitleIcon(), FormMain->appPath + "images\\noSuchIcon.png");
}

TEST_F(ChartTest, WebViewPresses)
{
    auto* v = make<TJWebview>(320, 480, "page1_jWebview1");
    press(v->labels, {1, 1}, Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"DilogPanel"});
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jWebview1"});

    auto* inside = new TJPanel(FormMain, v->panel);
    inside->setName("page1_jPanel1");
    inside->setBounds(20, 20, 30, 30);
    // A press with Control on the body starts a selection band. Dragged from (10, 10) to (100,
    // 80), it encloses the inner panel, which spans 20 to 50 both ways, so the release selects
    // that panel.
    press(v->panel, {10, 10}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(FormMain->dragState.bandActive);
    send(v->panel, QEvent::MouseMove, {100, 80}, Qt::ControlModifier);
    send(v->panel, QEvent::MouseButtonRelease, {100, 80}, Qt::ControlModifier);
    EXPECT_FALSE(FormMain->dragState.bandActive);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jPanel1"});

    // The press lies outside the inner panel, so the selection goes back to the web view. The
    // popup list accumulates, hence two entries.
    press(v->panel, {200, 200}, Qt::RightButton);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jWebview1"});
    EXPECT_EQ(canvasservices::openedPopupKinds().size(), 2);
}

TEST_F(ChartTest, IconFontSizesIconAndPlacesBadge)
{
    auto* f = make<TJIconfont>(50, 50);
    EXPECT_FALSE(f->textShape->Visible());
    EXPECT_EQ(f->badgeColorText(), "#e0e0e0");
    f->setRowHieght("40");
    f->setFontSize("24");
    // The font size gives the width and the row height gives the height. The icon is a 24 pixel
    // square centred vertically: (40 - 24) / 2 = 8.
    EXPECT_EQ(f->geometry().size(), QSize(24, 40));
    EXPECT_EQ(f->image->geometry(), QRect(0, 8, 24, 24));
    f->setBadge("3");
    f->layoutParts();
    EXPECT_TRUE(f->textShape->Visible());
    // The badge sits in the top right corner: 24 - 10 = 14. At font size 40 it grows to 16, and
    // its left becomes 40 - 16 = 24.
    EXPECT_EQ(f->textShape->geometry(), QRect(14, 0, 10, 10));
    EXPECT_EQ(f->textShape->Caption(), "3");
    EXPECT_EQ(f->textShape->Color(), TColor(0x808080));
    EXPECT_EQ(f->textShape->FontColor(), platform::clBlack);

    f->setBadgeColor("red");
    // With an empty row height the height follows the font size, so the component becomes a 40
    // pixel square.
    f->setRowHieght("");
    f->setFontSize("40");
    EXPECT_EQ(f->geometry().size(), QSize(40, 40));
    EXPECT_EQ(f->textShape->geometry(), QRect(24, 0, 16, 16));
    EXPECT_EQ(f->badgeColorText(), "#DD524D");
    EXPECT_EQ(f->textShape->Color(), TFormFunction::htmlColorToColor("#DD524D"));
    EXPECT_EQ(f->textShape->FontColor(), platform::clWhite);
    f->setBadgeColor("navy"); // no such colour here: the badge keeps its colour
    EXPECT_EQ(f->badgeColorText(), "#DD524D");

    f->setFontSize("abc"); // the size stays, only the badge is placed
    EXPECT_EQ(f->geometry().size(), QSize(40, 40));
    f->setBadge("");
    f->layoutParts();
    EXPECT_FALSE(f->textShape->Visible());
}

TEST_F(ChartTest, IconFontDefaultsByFramework)
{
    auto* f = make<TJIconfont>(30, 30);
    // An empty size is replaced by the frame's default and stored, so FontSize reads back "16"
    // here and "24" in the mobile frame.
    f->setFontSize("");
    EXPECT_EQ(f->FontSize(), "16");
    // A missing file falls back to the default picture, unlike the web view's title icon, which
    // goes blank.
    f->setFileName(FormMain->appPath + "images\\missing.png");
    EXPECT_EQ(f->image->Picture(), picture("defaultImage.JPG"));
    f->setFileName(FormMain->appPath + "images\\check.png");
    EXPECT_EQ(f->image->Picture(), picture("check.png"));
    FormMain->projectFrame = "Mobile_Html5_MUI";
    auto* m = make<TJIconfont>(30, 30);
    m->setFontSize("");
    EXPECT_EQ(m->FontSize(), "24");
    EXPECT_EQ(m->Width(), 24);
    m->setBadgeColor("blue_NoBgColor");
    EXPECT_EQ(m->badgeColorText(), "#007AFF");
}

} // namespace
