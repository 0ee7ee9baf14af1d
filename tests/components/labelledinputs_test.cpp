/*
 * Checks the input components built from a caption label, a gap and a value part: edit, radio
 * button, combo box, date picker and memo. The first tests cover what they share, namely that
 * hiding or resizing the caption gives its space to the value part and that the caption parts can
 * be created late. The rest covers single kinds, such as the search and password forms of the
 * edit. Several tests switch a property there and back, because the layout and content must not
 * depend on the path taken. Pictures come from files in the program's folder, and the last test
 * removes two of them to see the error arrive.
 */
#include "components/UnitLabelledInputs.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <QDir>
#include <QPointer>
#include <functional>
#include <memory>

using platform::TColor;

namespace {

class LabelledInputsTest : public ComponentTest {};

TEST_F(LabelledInputsTest, HideLabelsShowsCaptionAndGapOnlyForOne)
{
    const std::function<TCaptionLabelPanel*(QWidget*)> makers[] = {
        [](QWidget* p) { return new TJEdit(FormMain, p); },
        [](QWidget* p) { return new TJRadioButton(FormMain, p); },
        [](QWidget* p) { return new TJComboBox(FormMain, p); },
        [](QWidget* p) { return new TJDateTimePicker(FormMain, p); },
        [](QWidget* p) { return new TJMemo(FormMain, p); },
    };
    // The same checks run through the base class for all five kinds, since caption and gap belong
    // to TCaptionLabelPanel.
    for (const auto& make : makers) {
        TCaptionLabelPanel* c = make(host.get());
        c->setBounds(0, 0, 200, 30);
        const QString kind = c->className();
        EXPECT_EQ(c->Color(), TColor(0xF5F5F5)) << kind.toStdString();
        EXPECT_TRUE(c->Labels->Visible()); // shown until first written
        EXPECT_EQ(c->Labels->geometry(), QRect(0, 0, 40, 30)) << kind.toStdString();
        EXPECT_EQ(c->SeparatePanel->geometry(), QRect(40, 0, 8, 30)) << kind.toStdString();
        // The comparison is with exactly "1": even "1 " with a trailing blank hides the parts. The
        // text is kept as written, so reading it back returns the same string.
        for (const char* hidden : {"0", "", "yes", "1 "}) {
            c->setHideLabels(hidden);
            EXPECT_FALSE(c->Labels->Visible()) << hidden;
            EXPECT_FALSE(c->SeparatePanel->Visible()) << hidden;
            EXPECT_EQ(c->HideLabels(), hidden);
        }
        // After being hidden, the parts must come back in their old order, the caption at 0 and
        // the gap at 40, not the other way round.
        c->setHideLabels("1");
        EXPECT_EQ(c->Labels->geometry(), QRect(0, 0, 40, 30)) << kind.toStdString();
        EXPECT_EQ(c->SeparatePanel->geometry(), QRect(40, 0, 8, 30)) << kind.toStdString();
    }
}

TEST_F(LabelledInputsTest, LabelsWidthResizesTheCaptionAndTheValuePartTakesTheRest)
{
    auto* e = make<TJEdit>(200, 30);
    EXPECT_EQ(e->LabelsWidth(), 40);
    EXPECT_EQ(e->EditPanel->geometry(), QRect(48, 0, 152, 30));
    // Zero is a real width, not a request for the default: the label stays visible with no width,
    // and the gap of 8 remains, so the value part gets 200 - 8 = 192.
    e->setLabelsWidth(0);
    EXPECT_EQ(e->LabelsWidth(), 0);
    EXPECT_TRUE(e->Labels->Visible());
    EXPECT_EQ(e->Labels->Width(), 0);
    EXPECT_EQ(e->EditPanel->geometry(), QRect(8, 0, 192, 30));
    e->setLabelsWidth(70);
    // Hiding and showing again keeps the width of 70, so the gap starts at 70 and the value part
    // at 78.
    e->setHideLabels("0");
    e->setHideLabels("1");
    EXPECT_EQ(e->SeparatePanel->Left(), 70);
    EXPECT_EQ(e->EditPanel->geometry(), QRect(78, 0, 122, 30));

    auto* m = make<TJMemo>(200, 60);
    m->setLabelsWidth(25);
    EXPECT_EQ(m->getLabelsWidth(), 25);
    m->setHideLabels("0");
    EXPECT_EQ(m->getHideLabels(), "0");
    EXPECT_EQ(m->MemoPanel->geometry(), QRect(0, 0, 200, 60));
}

// A field read from a page is given its hide-labels text at once: a hidden caption label
// and gap are never made, and shown later they stand where a field made with them stands.
TEST_F(LabelledInputsTest, HiddenCaptionPartsOfAReadFieldAreMadeOnlyWhenShown)
{
    // The yardstick: an edit created without LabelsFollow that gets the same caption, width and
    // hidden state. The late-built one must match it in every rectangle compared below.
    auto* eager = make<TJEdit>(200, 30);
    eager->setLabelsCaption(QStringLiteral("姓名"));
    eager->setLabelsWidth(60);
    eager->setHideLabels(QStringLiteral("0"));
    TJEdit* read = nullptr;
    {
        // Works by scope: fields constructed while this object lives put off making their caption
        // parts. The block ends it before the checks begin.
        const TCaptionLabelPanel::LabelsFollow follow;
        read = new TJEdit(FormMain, host.get());
        read->setBounds(0, 0, 200, 30);
        read->setLabelsCaption(QStringLiteral("姓名"));
        read->setLabelsWidth(60);
        read->setHideLabels(QStringLiteral("0"));
    }
    EXPECT_FALSE(read->Labels.made());
    EXPECT_FALSE(read->SeparatePanel.made());
    // Caption and width are remembered by the field itself while no label exists to hold them.
    EXPECT_EQ(read->LabelsCaption(), QStringLiteral("姓名"));
    EXPECT_EQ(read->EditPanel->geometry(), eager->EditPanel->geometry());
    for (TJEdit* e : {eager, read})
        e->setHideLabels(QStringLiteral("1"));
    EXPECT_TRUE(read->Labels.made());
    EXPECT_EQ(read->Labels->Caption(), QStringLiteral("姓名"));
    EXPECT_TRUE(read->Labels->Visible());
    EXPECT_EQ(read->Labels->geometry(), eager->Labels->geometry());
    EXPECT_EQ(read->SeparatePanel->geometry(), eager->SeparatePanel->geometry());
    // The width of 60 set before the label existed is applied when it is made: 60 + 8 = 68,
    // leaving 132.
    EXPECT_EQ(read->EditPanel->geometry(), QRect(68, 0, 132, 30));
    EXPECT_EQ(read->EditPanel->geometry(), eager->EditPanel->geometry());

    // One never given the text is shown with its caption parts, as a field made outside a page.
    TJEdit* untold = nullptr;
    {
        const TCaptionLabelPanel::LabelsFollow follow;
        // Created without a parent, so nothing can show it yet; the caption parts have to appear
        // when it is first shown.
        untold = new TJEdit(FormMain, nullptr);
    }
    EXPECT_FALSE(untold->Labels.made());
    untold->setParent(host.get());
    untold->setBounds(0, 0, 200, 30);
    // The host has to be shown too, because isVisible() is true only if all ancestors are visible.
    host->show();
    untold->show();
    EXPECT_TRUE(untold->Labels.made());
    EXPECT_TRUE(untold->Labels->isVisible());
    EXPECT_EQ(untold->EditPanel->geometry(), QRect(48, 0, 152, 30));
}

TEST_F(LabelledInputsTest, SearchBoxCentresItsPictureHalvesToEven)
{
    auto* e = make<TJEdit>(100, 25);
    e->setTypes("2");
    // Caption and gap take 48 of the 100 pixels, leaving 52. The 16 pixel picture is centred in
    // that: (52 - 16) / 2 = 18.
    EXPECT_EQ(e->EditPanel->size(), QSize(52, 25));
    EXPECT_EQ(e->image->geometry(), QRect(18, 4, 16, 16)); // 4.5 rounds to 4
    EXPECT_FALSE(e->image->Picture().isNull());
    EXPECT_EQ(e->EditPanel->Color(), TColor(0xDBD6D6));
    EXPECT_EQ(e->edit->geometry(), QRect(1, 1, 50, 23));
    e->setBounds(0, 0, 110, 27); // 62 x 27: (23, 5.5 -> 6)
    EXPECT_EQ(e->image->geometry(), QRect(23, 6, 16, 16));

    // Leaving the search form must undo both of its marks, the picture and the grey background.
    e->setTypes("0");
    EXPECT_TRUE(e->image->Picture().isNull());
    EXPECT_EQ(e->EditPanel->Color(), platform::clWhite);
    e->setText("abc");
    EXPECT_EQ(e->edit->Caption(), "abc");
    EXPECT_EQ(e->Text(), "abc");
}

// A password box showed its text in clear on the canvas while the site shows dots.
TEST_F(LabelledInputsTest, PasswordBoxShowsItsTextAsDotsAndKeepsIt)
{
    auto* e = make<TJEdit>(100, 25);
    e->setText(QStringLiteral("密码ab"));
    EXPECT_EQ(e->edit->Caption(), QStringLiteral("密码ab"));
    e->setTypes("1");
    // One dot stands for each character, so two Chinese and two Latin letters give four. Only the
    // displayed caption is masked; Text() still returns what was set.
    EXPECT_EQ(e->edit->Caption(), QStringLiteral("••••"));
    EXPECT_EQ(e->Text(), QStringLiteral("密码ab"));
    // Text written while the mask is on must be masked as well, and switching to "0" must then
    // show the new text, not the earlier one.
    e->setText(QStringLiteral("xyz"));
    EXPECT_EQ(e->edit->Caption(), QStringLiteral("•••"));
    e->setTypes("0");
    EXPECT_EQ(e->edit->Caption(), QStringLiteral("xyz"));
    e->setTypes("1");
    e->setText(QString());
    EXPECT_EQ(e->edit->Caption(), QString());
}

// Plain edits carry no search picture; one that was a search box once keeps its (now
// empty) picture, and the two look alike pixel for pixel.
TEST_F(LabelledInputsTest, SearchPictureIsMadeOnlyForASearchBoxAndEmptyShowsNothing)
{
    auto* plain = make<TJEdit>(100, 25);
    plain->setTypes("1");
    plain->setText("abc");
    // The pointer stays null for an edit that was not a search box, so code using image has to
    // test it first.
    EXPECT_EQ(plain->image, nullptr);
    EXPECT_TRUE(plain->EditPanel->findChildren<platform::TImage*>().isEmpty());
    plain->setBounds(0, 0, 110, 27); // re-laid out without a picture

    // Takes the detour through the search form, then gets the same type, text and size as the
    // plain edit, so that any remaining trace would show in the image comparison.
    auto* former = make<TJEdit>(100, 25);
    former->setTypes("2");
    ASSERT_NE(former->image, nullptr);
    EXPECT_EQ(former->EditPanel->childAt(20, 6), former->image); // above the text
    former->setTypes("1");
    former->setText("abc");
    former->setBounds(0, 0, 110, 27);
    EXPECT_EQ(plain->grab().toImage(), former->grab().toImage());
    // The kept picture must be placed for the present size, 110 x 27, and not return to where it
    // stood at 100 x 25.
    former->setTypes("2");
    EXPECT_EQ(former->image->geometry(), QRect(23, 6, 16, 16));
}

TEST_F(LabelledInputsTest, CaptionIsCentredOnlyWhenCreatedInMobileOrBootstrapProjects)
{
    struct Case {
        const char* frame;
        bool centred;
    } cases[] = {{"html5", false}, {"Jquery", false}, {"Bootstrap", true}, {"Mobile_Html5_MUI", true}};
    for (const Case& c : cases) {
        // Has to be set before the components are made, because the layout is chosen in
        // construction. The reset to html5 below also keeps the value from reaching later tests
        // through the shared FormMain.
        FormMain->projectFrame = c.frame;
        auto* e = make<TJEdit>(200, 30);
        auto* combo = make<TJComboBox>(200, 30);
        auto* radio = make<TJRadioButton>(200, 30);
        FormMain->projectFrame = "html5"; // a later change of framework does not move it
        const auto want = c.centred ? platform::TTextLayout::tlCenter : platform::TTextLayout::tlTop;
        EXPECT_EQ(e->Labels->Layout(), want) << c.frame;
        EXPECT_EQ(combo->Labels->Layout(), want) << c.frame;
        // The radio button's caption stays at the top in all four frameworks, unlike those of the
        // edit and the combo box.
        EXPECT_EQ(radio->Labels->Layout(), platform::TTextLayout::tlTop) << c.frame;
    }
}

TEST_F(LabelledInputsTest, ComboItemIndexShowsAnEntryButKeepsText)
{
    auto* c = make<TJComboBox>(200, 30);
    c->Items()->Add("first");
    c->Items()->Add("second");
    c->setText("typed");
    struct Step {
        int index;
        const char* shown;
    } steps[] = {{1, "second"}, {5, "second"}, {-1, "second"}, {2, "second"}, {0, "first"}};
    // The index is stored even if no such entry exists, but the box then keeps showing the last
    // valid one. With two entries, 5, -1 and 2 all leave "second" in place; 2 is the first index
    // past the end.
    for (const Step& s : steps) {
        c->setItemIndex(s.index);
        EXPECT_EQ(c->ItemIndex(), s.index);
        EXPECT_EQ(c->Edit->Text(), s.shown) << s.index;
    }
    EXPECT_EQ(c->Text(), "typed");
    // The box leaves the last 16 pixels of the part to the button picture.
    EXPECT_EQ(c->panel->Width(), 152);
    EXPECT_EQ(c->Edit->Width(), 136);
    EXPECT_EQ(c->Edit->Left(), 1);
    EXPECT_FALSE(c->Image->Picture().isNull());
}

TEST_F(LabelledInputsTest, DatePickerIs21HighAndLeaves18PixelsToItsButton)
{
    // Built without make(), which would set a height and so hide the 21 that the constructor
    // gives.
    auto* d = new TJDateTimePicker(FormMain, host.get());
    EXPECT_EQ(d->Height(), 21);
    d->setWidth(200);
    // Of 200 pixels, 48 go to caption and gap, which leaves 152 for the value part.
    EXPECT_EQ(d->Edit->Width(), 152 - 18);
    d->setText("2026-12-13");
    EXPECT_EQ(d->Edit->Text(), "2026-12-13");
    EXPECT_FALSE(d->Image->Picture().isNull());
}

TEST_F(LabelledInputsTest, RadioButtonPictureAndWidthItsCaptionNeeds)
{
    auto* r = make<TJRadioButton>(200, 30);
    EXPECT_FALSE(r->RadioButtonPanel->LineVisible());
    EXPECT_EQ(r->RadioButtonImage->geometry(), QRect(0, 0, 16, 16));
    EXPECT_EQ(r->RadioButtonLabel->Left(), 20);
    // Kept as an image, so the later comparisons are by pixels and show that unchecking brings
    // back the very same picture.
    const QImage unchecked = r->RadioButtonImage->Picture();
    r->setChecked(true);
    EXPECT_TRUE(r->Checked());
    EXPECT_NE(r->RadioButtonImage->Picture(), unchecked);
    r->setChecked(false);
    EXPECT_EQ(r->RadioButtonImage->Picture(), unchecked);

    r->setText("abc");
    EXPECT_EQ(r->RadioButtonLabel->Caption(), "abc");
    // A fixed point size makes the expected width computable: the estimate for "abc" at 9 points
    // plus 26. The component's present width of 200 plays no part in it.
    QFont f = r->RadioButtonLabel->Font();
    f.setPointSize(9);
    r->RadioButtonLabel->setFont(f);
    EXPECT_EQ(r->autoSizeWidth(), TFormFunction::estimateTextWidth("abc", 9) + 26);
}

TEST_F(LabelledInputsTest, AMissingProgramPictureReachesTheCaller)
{
    QFile::remove(nativeDir() + "images/radioCheckNo.png");
    QPointer<QWidget> before = host.get();
    // When a constructor throws, C++ destroys the bases already built, and that has to take the
    // component off FormMain's list again. The count before and after shows it.
    const int owned = FormMain->componentCount();
    EXPECT_THROW(new TJRadioButton(FormMain, host.get()), platform::EFileError);
    EXPECT_EQ(FormMain->componentCount(), owned); // nothing half-built stays registered
    auto* e = make<TJEdit>(100, 25);
    // The edit is made first and needs no search picture for that; the load happens only in the
    // switch to "2", so the error comes from setTypes().
    QFile::remove(nativeDir() + "images/editSearch.png");
    EXPECT_THROW(e->setTypes("2"), platform::EFileError);
    EXPECT_EQ(e->EditPanel->Color(), platform::clWhite); // the steps after the load are not done
}

} // namespace
