/*
 * Works the colour picker, the image chooser and the row title dialog with no user present. Each
 * test queues a callback, and for file prompts a text answer too, before making the call that
 * opens the dialog; the callback then presses the controls and hands back the result code. What
 * the user would have been told is read from the recorded messages, and what was kept is read from
 * ConfColor.xml, Config.ini or the project's files folder. The fixtures clear queue and records
 * first, so the message lists can be compared exactly.
 */
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "properties/UnitColorWin.h"
#include "properties/UnitOpenImage.h"
#include "properties/UnitPropertCell.h"
#include "support/harness.h"
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>

namespace rowtitleservices {
// Changes the title in place and returns true for OK, false for Cancel. Declared by hand here, so
// a parameter type that differs from the definition shows up only when linking.
bool editRowTitle(QString& title);
}

namespace {

class SheetDialogTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        testsupport::ensureGlobalForms();
        // An answer left in the queue would be given to the wrong dialog, and an old record would
        // upset the exact message lists.
        platform::ui::clearQueue();
        platform::ui::clearRecords();
    }
    // Opens a picker on a colour, lets `drive` act on it, and returns what the pick gave.
    QString pick(const QString& initial, const std::function<void(TFormColorWin&)>& drive)
    {
        // The callback holds `drive` by reference, so it must run before pick returns; it does
        // because pickColor is modal.
        platform::ui::queueModal([&](QDialog* d) {
            auto* picker = qobject_cast<TFormColorWin*>(d);
            EXPECT_NE(picker, nullptr);
            if (picker)
                drive(*picker);
            // The code comes from what `drive` did: acceptColor leaves Accepted only if the values
            // passed, while reject or Cancel makes pickColor return an empty string.
            return d->result();
        });
        return FormMain->pickColor(initial);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("message"))
                out << r.text;
        return out;
    }
    // Reads the file afresh on each call, so it sees what was written and not what the picker
    // holds. The list is found by position: the second child of "values" under the root's first
    // child. It is comma-separated, without "#".
    QString favourites() const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(nativeDir() + QStringLiteral("ConfColor.xml"));
        return doc.documentElement().childAt(0).findChild(QStringLiteral("values")).childAt(1).text();
    }
};

TEST_F(SheetDialogTest, OpensFromTheInitialColourAndReturnsItsForm)
{
    struct Case {
        const char* initial;
        bool rgba;
        const char* hex;
        int alpha;
        const char* result;
    };
    // The initial form decides the result's form: rgba text opens in RGBA mode and comes back as
    // rgba, while hex comes back as upper-case hex. Alpha is shown in percent, so 0.25 gives 25
    // and returns as 0.25. A missing alpha counts as 100, and 1.5 is cut to 100, which is written
    // as 1.
    const Case cases[] = {
        {"", false, "#000000", 100, "#000000"},
        {"rgba(10,20,30,0.25)", true, "#0A141E", 25, "rgba(10,20,30,0.25)"},
        {"rgba(10,20,30)", true, "#0A141E", 100, "rgba(10,20,30,1)"},
        {"#ff0000", false, "#FF0000", 100, "#FF0000"},
        {"rgba(1,2,3,1.5)", true, "#010203", 100, "rgba(1,2,3,1)"},
    };
    for (const Case& c : cases) {
        const QString got = pick(QString::fromUtf8(c.initial), [&](TFormColorWin& p) {
            EXPECT_EQ(p.builtInBottom, 184);
            EXPECT_EQ(p.RadioButtonRgba->isChecked(), c.rgba) << c.initial;
            EXPECT_EQ(p.EditHex->text(), QLatin1String(c.hex)) << c.initial;
            EXPECT_EQ(p.EditA->text(), QString::number(c.alpha)) << c.initial;
            EXPECT_EQ(p.TrackBar->value(), c.alpha) << c.initial;
            p.acceptColor();
        });
        EXPECT_EQ(got, QLatin1String(c.result)) << c.initial;
    }
    // A cancelled pick gives an empty string, which differs from an empty initial colour that is
    // accepted: that one gives "#000000".
    EXPECT_EQ(pick(QStringLiteral("#123456"), [](TFormColorWin& p) { p.ButtonCancel->click(); }), QString());
}

TEST_F(SheetDialogTest, TrackBarAndNumberFields)
{
    const QString at5 = pick(QStringLiteral("#102030"), [](TFormColorWin& p) {
        p.TrackBar->setValue(5); // moving it after opening switches to RGBA
        EXPECT_TRUE(p.RadioButtonRgba->isChecked());
        p.acceptColor();
    });
    // 5 percent must keep its zero: 0.05, not 0.5. The hex pairs 10, 20 and 30 become 16, 32 and
    // 48.
    EXPECT_EQ(at5, QStringLiteral("rgba(16,32,48,0.05)"));
    EXPECT_EQ(pick(QStringLiteral("rgba(1,2,3,1)"), [](TFormColorWin& p) {
                  p.TrackBar->setValue(0);
                  p.acceptColor();
              }),
              QStringLiteral("rgba(1,2,3,0)"));

    pick(QString(), [](TFormColorWin& p) {
        p.EditR->setText(QStringLiteral("300"));
        // setText sends no key event, so the key handler is called directly. 300 is above 255, so
        // the field is emptied and a message recorded.
        p.EditRgbKeyUp(p.EditR);
        EXPECT_TRUE(p.EditR->text().isEmpty());
        p.EditA->setText(QStringLiteral("-1"));
        p.EditAKeyUp();
        p.EditG->setText(QStringLiteral("255"));
        p.EditRgbKeyUp(p.EditG);
        EXPECT_EQ(p.EditHex->text(), QStringLiteral("#000000")); // red is empty: nothing applied
        p.reject();
    });
    // One message for each refused field, in the order of entry; the valid green value adds none.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("只能是0-255的数字！"), QStringLiteral("只能是0-100的数字！")}));
}

TEST_F(SheetDialogTest, WrongValuesKeepThePickerOpenWithAMessage)
{
    // Unchecked, a typed "#xyz" or an emptied field went into the page as it stood.
    bool stayed = false;
    const QString got = pick(QString(), [&](TFormColorWin& p) {
        p.EditHex->setText(QStringLiteral("#xyz"));
        p.acceptColor();
        // Read straight after the refused accept, because the last acceptColor in this callback
        // does succeed.
        stayed = p.result() != QDialog::Accepted;
        p.RadioButtonRgba->setChecked(true);
        p.EditB->clear();
        p.acceptColor();
        stayed = stayed && p.result() != QDialog::Accepted;
        p.EditB->setText(QStringLiteral("7"));
        p.acceptColor();
    });
    EXPECT_TRUE(stayed);
    // Red and green are still 0 from the empty initial colour and alpha is still 100, so only the
    // corrected blue shows.
    EXPECT_EQ(got, QStringLiteral("rgba(0,0,7,1)"));
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(SheetDialogTest, PickingByPixelSkipsPaperAndTitles)
{
    pick(QString(), [](TFormColorWin& p) {
        p.pickFromPalette(0, 0); // paper
        EXPECT_EQ(p.EditHex->text(), QStringLiteral("#000000"));
        // Swatches lie 12 pixels apart after a margin of 5: x = 20 is 3 pixels into the second
        // column and y = 8 is 3 pixels into the first line.
        p.pickFromPalette(5 + 12 + 3, 5 + 3); // line 1, second swatch: yellow
        EXPECT_EQ(p.EditHex->text(), QStringLiteral("#FFFF00"));
        EXPECT_EQ(p.EditR->text(), QStringLiteral("255"));
        // y = 5 + 156 + 2 = 163, which is 2 pixels into the fourteenth line. The accent swatches
        // start at x = 346.
        p.pickFromPalette(346 + 2, 5 + 13 * 12 + 2); // line 14, first accent
        EXPECT_EQ(p.EditHex->text(), QStringLiteral("#B64A55"));
        p.reject();
    });
}

TEST_F(SheetDialogTest, FavouritesStoreOnlyHexColours)
{
    // The expected value is built on what the file holds now, so the test does not depend on the
    // palette's own favourites.
    const QString before = favourites();
    pick(QString(), [](TFormColorWin& p) {
        p.EditHex->setText(QStringLiteral("#ABC"));
        // Added twice on purpose: duplicates are kept, and the three-digit form is stored as ABC
        // without being widened.
        p.addFavourite();
        p.addFavourite();
        p.EditHex->setText(QStringLiteral("rgba(1,2,3,1)"));
        // The text contains commas, the separator of the stored list.
        p.addFavourite(); // would spoil the row for every later pick
        p.reject();
    });
    EXPECT_EQ(favourites(), before + QStringLiteral(",ABC,ABC"));
}

TEST_F(SheetDialogTest, WithoutThePaletteFileTheBuiltInPaletteShowsAndFavouritesMakeTheRow)
{
    // Must go before the picker opens, since it is the opening without the file that is tested.
    // The later addFavourite has to create both the file and the row that favourites() looks up;
    // with nothing before it, the list starts with a comma.
    QFile::remove(nativeDir() + QStringLiteral("ConfColor.xml"));
    pick(QString(), [](TFormColorWin& p) {
        EXPECT_EQ(p.TabControl->count(), 1);
        EXPECT_EQ(p.builtInBottom, 184);
        p.EditHex->setText(QStringLiteral("#123456"));
        p.addFavourite();
        p.reject();
    });
    EXPECT_EQ(favourites(), QStringLiteral(",123456"));
}

// Adds a project with a files folder inside the program folder. `project` is the native path used
// for disk access, while FormMain gets the designer form of it, whose separators are backslashes,
// as the expected results show.
class ImageChooserTest : public SheetDialogTest {
protected:
    void SetUp() override
    {
        SheetDialogTest::SetUp();
        project = nativeDir() + QStringLiteral("proj/");
        QDir().mkpath(project + QStringLiteral("files"));
        FormMain->projectDir = platform::fs::designer(project);
        FormMain->configFile = appPath() + QStringLiteral("Config.ini");
        // Starts empty so that a test can tell whether a pick was remembered.
        FormMain->lastImageFile.clear();
    }
    QString chooseFromClipboard()
    {
        platform::ui::queueModal([](QDialog* d) {
            qobject_cast<TFormOpenImage*>(d)->ButtonClipboard->click();
            // Accepted is returned even if the click stored nothing, so an empty answer from
            // pickImage is not the effect of a cancel code.
            return int(QDialog::Accepted);
        });
        return FormMain->pickImage();
    }
    QString project;
};

TEST_F(ImageChooserTest, ClipboardTakesTheFirstFreeNumber)
{
    // Numbers 1 and 3 are taken, so the first picture becomes 2. That file then exists, and the
    // next one skips to 4.
    for (const char* n : {"clb_Image1.jpg", "CLB_IMAGE3.JPG"})
        testsupport::writeBytes(project + QStringLiteral("files/") + QLatin1String(n), "x");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(img);
    EXPECT_EQ(chooseFromClipboard(), FormMain->projectDir + QStringLiteral("files\\clb_Image2.jpg"));
    EXPECT_FALSE(QImage(project + QStringLiteral("files/clb_Image2.jpg")).isNull());
    // A name differing only in case is taken too: nothing is replaced.
    EXPECT_EQ(chooseFromClipboard(), FormMain->projectDir + QStringLiteral("files\\clb_Image4.jpg"));

    // Replaces the picture on the clipboard, leaving only text, which the chooser must refuse.
    QGuiApplication::clipboard()->setText(QStringLiteral("text only"));
    EXPECT_EQ(chooseFromClipboard(), QString());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("剪贴板中格式不支持！")});
}

TEST_F(ImageChooserTest, AllClipboardNamesTakenOverwritesNothing)
{
    // Fills each number from 1 to 9999 with an empty file. Their zero size is the marker: a
    // picture written over the first one would make it larger.
    for (int n = 1; n <= 9999; ++n)
        QFile(project + QStringLiteral("files/clb_Image%1.jpg").arg(n)).open(QIODevice::WriteOnly);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(img);
    EXPECT_EQ(chooseFromClipboard(), QString());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("剪贴板中格式不支持！")});
    EXPECT_EQ(QFileInfo(project + QStringLiteral("files/clb_Image1.jpg")).size(), 0);
}

TEST_F(ImageChooserTest, DefaultFolderRemembersThePickOthersDoNot)
{
    const QString file = project + QStringLiteral("files/a.png");
    // Both answers are queued before pickImage runs, because the button's click opens the file
    // prompt while the chooser is still open. An empty answer stands for a cancelled prompt.
    const auto choose = [&](const char* button, const QString& answer) {
        platform::ui::queueModal([button](QDialog* d) {
            d->findChild<QPushButton*>(QLatin1String(button))->click();
            return int(QDialog::Accepted);
        });
        platform::ui::queueText(answer);
        return FormMain->pickImage();
    };
    EXPECT_EQ(choose("ButtonProject", file), platform::fs::designer(file));
    EXPECT_TRUE(FormMain->lastImageFile.isEmpty());
    EXPECT_EQ(choose("ButtonDefault", QString()), QString()); // cancelled
    EXPECT_TRUE(FormMain->lastImageFile.isEmpty());
    EXPECT_EQ(choose("ButtonDefault", file), platform::fs::designer(file));
    // A pick through ButtonDefault is kept in memory and also written to the ini file, which is
    // read as GBK text below. The project button and the cancelled prompt left the field empty.
    EXPECT_EQ(FormMain->lastImageFile, platform::fs::designer(file));
    QString ini;
    platform::readGbkFile(nativeDir() + QStringLiteral("Config.ini"), ini);
    EXPECT_TRUE(ini.contains(QStringLiteral("defaultOpenFileName=") + platform::fs::designer(file)));
}

TEST_F(SheetDialogTest, RowTitleDialogOpensWithTheTitleAndKeepsSpaces)
{
    QString title;
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormPropertCell*>(d);
        EXPECT_EQ(dialog->EditTitle->text(), QString()); // "noTitle" opens empty
        // The two leading spaces must survive, so the title may not be trimmed on the way back.
        dialog->EditTitle->setText(QStringLiteral("  News"));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    EXPECT_TRUE(rowtitleservices::editRowTitle(title));
    EXPECT_EQ(title, QStringLiteral("  News"));
    platform::ui::queueModal([](QDialog* d) {
        qobject_cast<TFormPropertCell*>(d)->ButtonCancel->click();
        return d->result();
    });
    EXPECT_FALSE(rowtitleservices::editRowTitle(title));
    // Cancel leaves the caller's string as the first call set it.
    EXPECT_EQ(title, QStringLiteral("  News"));
}

} // namespace
