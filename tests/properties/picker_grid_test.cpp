/*
 * Tests the bullet and font-icon pickers: what they show on opening, how a click on the picture
 * grid becomes a selection, and what OK stores in the sheet or in an editor's row. The drive
 * helper of the base fixture queues a lambda for the picker, opens it and fails if it was not
 * shown. A chosen picture has two effects that belong together, its name in the sheet and a copy
 * in the project's files folder, so tests check both. The last test checks the icon catalogue
 * itself.
 */
#include "properties/UnitPropertyBullet.h"
#include "properties/UnitPropertyFontIcon.h"
#include "properties/picker_fixture.h"
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using testutil::u;

namespace {

// A copy of the texts, which stays as it was when the list grows later.
QStringList entriesOf(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The image chooser answers with this picture.
void answerPicture(const QString& path)
{
    // Accepts whatever dialog comes next without checking its type, so queue it right before the
    // click that opens the chooser. The path is captured by value, since the lambda runs after
    // this function has returned.
    platform::ui::queueModal([path](QDialog*) {
        FormMain->pickedImage = path;
        return int(QDialog::Accepted);
    });
}

// Presses the picture with index n, counted from 0; both pickers name their labels this way. A
// failed ASSERT leaves just this helper, and the calling test goes on.
void pressPicture(QWidget* panelList, int n)
{
    auto* picture = panelList->findChild<QLabel*>(QStringLiteral("FormPropertyBulletImageList_") + QString::number(n));
    ASSERT_NE(picture, nullptr) << n;
    testutil::press(picture, QPoint(2, 2), Qt::LeftButton);
}

} // namespace

class GridPickerTest : public PickerTest {
protected:
    QString bulletDir() const { return nativeDir() + QStringLiteral("bullet/"); }
    // Saves a small blue picture and returns its path. The format is given explicitly, so it
    // doesn't depend on the file extension.
    QString writePicture(const QString& nativePath) const
    {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::blue);
        img.save(nativePath, "PNG");
        return nativePath;
    }
};

// ---- bullet picker ----

TEST_F(GridPickerTest, AddedPictureTakesTheFirstFreeJIconNameAndIsChosen)
{
    // Takes the name jIcon901, so that the next free one is jIcon902. The upper-case extension
    // also shows that a taken number is recognised whatever its case.
    QFile::copy(bulletDir() + QStringLiteral("jIcon101.png"), bulletDir() + QStringLiteral("jIcon901.PNG"));
    QDir().mkpath(m_dir->path() + QStringLiteral("/pics"));
    const QString picture = writePicture(m_dir->path() + QStringLiteral("/pics/dot.PNG"));
    setSheet("EditBullet", QString());
    drive<TFormPropertyBullet>([] { TFormPropertyBullet::openPicker(); }, [&](TFormPropertyBullet* p) {
        const QStringList before = entriesOf(p->ListBoxIcon);
        QStringList sorted = before;
        sorted.sort(Qt::CaseInsensitive);
        // The list must be in order without regard to case on opening; the added picture is
        // expected at its end.
        EXPECT_EQ(before, sorted);
        answerPicture(platform::fs::designer(picture));
        p->ButtonAdd->click();
        EXPECT_EQ(entriesOf(p->ListBoxIcon).last(), QStringLiteral("jIcon902.PNG"));
        EXPECT_EQ(p->selectedEntry(), QStringLiteral("jIcon902.PNG"));
        EXPECT_TRUE(p->ShapeSelect->isVisible() || !p->ShapeSelect->isHidden());
        // A picture already in the library adds nothing.
        answerPicture(platform::fs::designer(bulletDir() + QStringLiteral("jIcon901.PNG")));
        p->ButtonAdd->click();
        // One more than at the start, from the first addition alone.
        EXPECT_EQ(entriesOf(p->ListBoxIcon).size(), before.size() + 1);
        p->ButtonOK->click();
    });
    // The picture is copied twice: into the library under its new name, and into the project by
    // OK.
    EXPECT_TRUE(QFile::exists(bulletDir() + QStringLiteral("jIcon902.PNG")));
    EXPECT_EQ(sheet("EditBullet"), QStringLiteral("jIcon902.PNG"));
    // The project had no "files" folder: the copy makes it.
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("files/jIcon902.PNG"))), testsupport::readBytes(picture));
}

TEST_F(GridPickerTest, BulletOpensOnWhatTheSheetHolds)
{
    // A numbering text in the sheet opens the picker in numbering mode, with the picture controls
    // hidden. The tests ask isHidden because it speaks of the control itself, while isVisible also
    // depends on the window around it.
    setSheet("EditBullet", QStringLiteral("a)"));
    drive<TFormPropertyBullet>([] { TFormPropertyBullet::openPicker(); }, [&](TFormPropertyBullet* p) {
        EXPECT_TRUE(p->RadioButtonOrder->isChecked());
        EXPECT_TRUE(p->ButtonAdd->isHidden());
        EXPECT_TRUE(p->GroupBoxIcon->isHidden());
        ASSERT_NE(p->ListViewOrder->currentItem(), nullptr);
        EXPECT_EQ(p->ListViewOrder->currentItem()->text(), QStringLiteral("a)"));
        // Row 3 of the numbering list is 一、, and OK stores that text as it stands.
        p->ListViewOrder->setCurrentRow(3);
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditBullet"), u("一、"));

    // Without a bullet, OK without a click stores the library's first picture.
    setSheet("EditBullet", QString());
    drive<TFormPropertyBullet>([] { TFormPropertyBullet::openPicker(); }, [&](TFormPropertyBullet* p) {
        // No frame is drawn, as nothing is selected yet, although OK will still fall back to the
        // first picture.
        EXPECT_TRUE(p->ShapeSelect->isHidden());
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditBullet"), QStringLiteral("jIcon101.png"));
    EXPECT_TRUE(QFile::exists(native(QStringLiteral("files/jIcon101.png"))));
}

TEST_F(GridPickerTest, DialogsPanelsAndButtonsTakeNoNumbering)
{
    // One control type with the title the picker should carry and whether it should offer
    // numbering.
    struct Case {
        const char* type;
        const char* title;
        bool numbering;
    };
    for (const Case& c : {Case{"窗口", "标题图标", false}, Case{"面板", "项目符号", false}, Case{"按钮", "项目符号", false},
                          Case{"文本列表", "项目符号", true}}) {
        // Set before opening, because the picker adapts its title and choices to the type in the
        // sheet.
        setSheet("EditType", u(c.type));
        drive<TFormPropertyBullet>([] { TFormPropertyBullet::openPicker(); }, [&](TFormPropertyBullet* p) {
            EXPECT_EQ(p->windowTitle(), u(c.title)) << c.type;
            EXPECT_EQ(!p->RadioButtonOrder->isHidden(), c.numbering) << c.type;
        });
    }
}

TEST_F(GridPickerTest, BulletPictureGridAndClick)
{
    setSheet("EditBullet", QString());
    drive<TFormPropertyBullet>([] { TFormPropertyBullet::openPicker(); }, [&](TFormPropertyBullet* p) {
        const int c = p->columns();
        // Cells are 24 pixels wide and the last one may lack a pixel: a panel of 239 gives 240 /
        // 24 = 10 columns, one of 238 gives 9.
        EXPECT_EQ(c, (p->Panel->width() + 1) / 24);
        // Index c + 1 is the second picture of the second row, so both coordinates of the frame
        // are tested: one cell of 24 plus an inset of 1.
        pressPicture(p->PanelList, c + 1);
        EXPECT_EQ(p->selectedIndex(), c + 1);
        EXPECT_EQ(p->ShapeSelect->geometry(), QRect(24 + 1, 24 + 1, 20, 20));
    });
}

// ---- font-icon picker ----

TEST_F(GridPickerTest, IconGridHasFourteenColumnsAndStoresThePreviewName)
{
    w->projectFrame = QStringLiteral("Bootstrap");
    setSheet("EditBullet", QString());
    QString chosen;
    drive<TFormPropertyFontIcon>([] { TFormPropertyFontIcon::openFor(QString()); }, [&](TFormPropertyFontIcon* p) {
        EXPECT_EQ(p->columns(), 14);
        // Index 15 is pressed below, so at least 16 icons are needed.
        ASSERT_GT(p->ListBoxIcon->count(), 15);
        auto* fifteenth = p->PanelList->findChild<QLabel*>(QStringLiteral("FormPropertyBulletImageList_14"));
        ASSERT_NE(fifteenth, nullptr);
        // With 14 columns, index 14 starts the second row: x is the inset of 3, y one cell of 38
        // plus 3. Index 15, pressed next, is one column further, and its frame starts at 39, 39.
        EXPECT_EQ(fifteenth->geometry(), QRect(3, 38 + 3, 36, 36));
        EXPECT_FALSE(fifteenth->pixmap().isNull());
        pressPicture(p->PanelList, 15);
        EXPECT_EQ(p->ShapeSelect->geometry(), QRect(38 + 1, 38 + 1, 40, 40));
        chosen = p->selectedEntry();
        p->ButtonOK->click();
    });
    EXPECT_TRUE(chosen.startsWith(QStringLiteral("glyphicon-")));
    EXPECT_EQ(sheet("EditBullet"), chosen);
    EXPECT_TRUE(QFile::exists(native(QStringLiteral("files/")) + chosen));
}

TEST_F(GridPickerTest, IconPickerIsKeptWhileTheFrameworkStays)
{
    w->projectFrame = QStringLiteral("Bootstrap");
    setSheet("EditBullet", QString());
    // A QPointer turns null when its object is destroyed, so it can tell a kept picker from a
    // deleted one without touching freed memory.
    QPointer<TFormPropertyFontIcon> first;
    drive<TFormPropertyFontIcon>([] { TFormPropertyFontIcon::openFor(QString()); }, [&](TFormPropertyFontIcon* p) {
        first = p;
        // Cancel stores nothing, but the kept picker remembers index 2 for its next opening.
        pressPicture(p->PanelList, 2);
        p->ButtonCancel->click();
    });
    // Kept: the previous choice is still there and the tabs editor's row gets it.
    EditorStandIn editor(QStringLiteral("FormPropertyTabs"), 16);
    auto* row = new QTreeWidgetItem(QStringList(QStringLiteral("选项1")));
    editor.ListBox->addTopLevelItem(row);
    editor.ListBox->setCurrentItem(row);
    QString entry;
    drive<TFormPropertyFontIcon>([&] { TFormPropertyFontIcon::openFor(QStringLiteral("tabs"), &editor.form); },
                                 [&](TFormPropertyFontIcon* p) {
                                     EXPECT_EQ(p, first);
                                     EXPECT_EQ(p->selectedIndex(), 2);
                                     entry = p->selectedEntry();
                                     p->ButtonOK->click();
                                 });
    EXPECT_EQ(row->text(7), entry); // sub-item 6
    EXPECT_EQ(editor.edit("EditImage"), entry);
    // With an editor as the target, the sheet's own bullet must stay empty.
    EXPECT_EQ(sheet("EditBullet"), QString());

    // Changing the framework makes the kept picker useless, as its icons belong to the other set;
    // the new one starts without a selection.
    w->projectFrame = QStringLiteral("Mobile_Html5_MUI");
    drive<TFormPropertyFontIcon>([] { TFormPropertyFontIcon::openFor(QString()); }, [&](TFormPropertyFontIcon* p) {
        EXPECT_TRUE(first.isNull()); // the other framework's picker is gone
        EXPECT_EQ(p->selectedIndex(), -1);
        EXPECT_TRUE(p->ListBoxIcon->item(0)->text().startsWith(QStringLiteral("mui-")));
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditBullet"), QString()); // OK without an icon writes the empty value
}

TEST_F(GridPickerTest, IconPickerTakesAPictureFileInstead)
{
    w->projectFrame = QStringLiteral("Bootstrap");
    QDir().mkpath(m_dir->path() + QStringLiteral("/pics"));
    const QString picture = writePicture(m_dir->path() + QStringLiteral("/pics/logo.png"));
    drive<TFormPropertyFontIcon>([] { TFormPropertyFontIcon::openFor(QString()); }, [&](TFormPropertyFontIcon* p) {
        answerPicture(platform::fs::designer(picture));
        // Choosing the picture option opens the chooser at once, and the accepted file is stored
        // without a press on OK. The file keeps its own name here, unlike a picture added to the
        // bullet library.
        p->RadioButtonImage->click();
    });
    EXPECT_EQ(sheet("EditBullet"), QStringLiteral("logo.png"));
    EXPECT_TRUE(QFile::exists(native(QStringLiteral("files/logo.png"))));
}

TEST_F(GridPickerTest, FailedCopyIntoTheProjectIsReportedAndStoresNothing)
{
    // Without the sound behaviour the bullet would name a picture the project does not have.
    testsupport::writeBytes(native(QStringLiteral("files")), "not a folder");
    setSheet("EditBullet", QStringLiteral("old.png"));
    drive<TFormPropertyBullet>([] { TFormPropertyBullet::openPicker(); }, [&](TFormPropertyBullet* p) {
        p->ListBoxIcon->setCurrentRow(0);
        p->ButtonOK->click();
        // The picker must not end as accepted, or its caller would take the choice as stored.
        EXPECT_NE(p->result(), int(QDialog::Accepted));
    });
    EXPECT_EQ(sheet("EditBullet"), QStringLiteral("old.png"));
    // The base fixture clears the records after opening the page, so the count covers this test's
    // dialogs alone.
    ASSERT_EQ(platform::ui::records().size(), 2); // the picker, then the message
    EXPECT_EQ(platform::ui::records().last().text, u("文件复制失败：jIcon101.png"));
}

// Walks framework, icon set and icon in the catalogue. A preview with no loadable picture would
// leave an empty cell in the grid, and a class of another family would not fit the preview shown.
TEST_F(GridPickerTest, EveryCatalogueIconHasItsPreviewAndAClassOfItsFamily)
{
    platform::XmlDocument doc;
    doc.loadFromFile(appPath() + QStringLiteral("iconfont\\iconfontConfig.xml"));
    int icons = 0;
    for (const char* frame : {"Bootstrap", "Mobile_Html5_MUI"}) {
        const platform::XmlNode fw = doc.documentElement().findChild(QLatin1String(frame));
        ASSERT_FALSE(fw.isNull()) << frame;
        for (const platform::XmlNode& set : fw.children())
            for (const platform::XmlNode& icon : set.findChild(QStringLiteral("icons")).children()) {
                const QString preview = platform::childTextOf(icon, QStringLiteral("preview"));
                // The family is the part before the first hyphen: glyphicon for a name that starts
                // with glyphicon-, mui for one that starts with mui-.
                const QString family = TFormFunction::nthField(preview, QLatin1Char('-'), 1);
                EXPECT_TRUE(family == QLatin1String("glyphicon") || family == QLatin1String("mui")) << qPrintable(preview);
                EXPECT_TRUE(platform::childTextOf(icon, QStringLiteral("class")).contains(family)) << qPrintable(preview);
                EXPECT_FALSE(QImage(nativeDir() + QStringLiteral("iconfont/") + preview).isNull()) << qPrintable(preview);
                ++icons;
            }
    }
    // Guards against a catalogue that is read as nearly empty, where the loops would pass with
    // hardly anything checked.
    EXPECT_GT(icons, 60);
}
