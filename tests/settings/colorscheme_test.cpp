/*
 * Tests which colour styles a project is offered and how the manager edits the schemes behind
 * them. Two tests call their routine directly; the rest work through the real dialogs. A dialog is
 * driven by a handler queued with queueModal before the click or call that opens it, and a dialog
 * opened from another one has its handler queued inside the outer handler. The outcome is then
 * mostly read back from colorstyle.xml or main.xml, and the framework elements ahead of the
 * schemes are compared byte for byte.
 */
#include "settings/UnitProjectProperty.h"
#include "settings/UnitStyleSelect.h"
#include "settings/UnitStyleSet.h"
#include "settings/UnitStyleSetEdit.h"
#include "settings/UnitStyleSetNew.h"
#include "settings/UnitStyleSetSelect.h"
#include "settings/colorscheme.h"
#include "settings_fixture.h"
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace colorscheme_test {

using platform::XmlNode;

// A picture larger than the area is scaled down in proportion and centred: 1000 x 500 in 566 x 468
// shrinks by 0.566 to 566 x 283, which leaves 185 rows to share above and below.
TEST(ColourPickerPlacement, PicturesFitThePickersPreviewArea)
{
    // The picker fits its pictures with the style picker's routine.
    EXPECT_EQ(TFormStyleSelect::previewPlacement(566, 468, 1000, 500), QRect(0, 92, 566, 283)); // 92.5 to the even 92
    // A picture that already fits is centred at its own size, not enlarged: (566 - 200) / 2 = 183
    // and (468 - 100) / 2 = 184.
    EXPECT_EQ(TFormStyleSelect::previewPlacement(566, 468, 200, 100), QRect(183, 184, 200, 100));
}

// The version matters for the Ext frame only. There 4.1 offers access but neither crisp nor
// neptune-touch, 5.0 turns this round, and an empty version does not offer crisp.
TEST(ColourStyleFilter, ExtThemesFollowTheExtVersion)
{
    struct Case {
        const char* frame;
        const char* version;
        const char* folder;
        bool offered;
    };
    // The last two rows pair other frames with the versions that would refuse the same folder
    // under Ext4.1, which shows that the version is ignored for them.
    const Case cases[] = {
        {"Ext4.1", "4.1", "crisp", false},  {"Ext4.1", "4.2", "crisp-touch", false},
        {"Ext4.1", "4.1", "neptune-touch", false}, {"Ext4.1", "4.1", "access", true},
        {"Ext4.1", "5.0", "access", false}, {"Ext4.1", "5.0", "crisp", true},
        {"Ext4.1", "", "crisp", false},     {"Jquery", "5.0", "access", true},
        {"html5", "4.1", "crisp", true},
    };
    // The streamed frame, version and folder name the failing row, since each row reports from the
    // same source line.
    for (const Case& c : cases)
        EXPECT_EQ(colorStyleOffered(QLatin1String(c.frame), QLatin1String(c.version), QLatin1String(c.folder)), c.offered)
            << c.frame << ' ' << c.version << ' ' << c.folder;
}

// Gives the tests views of the scheme file that do not pass through the dialogs: raw bytes, scheme
// names and the last scheme's node. Each call reads the file again, so a result taken before a
// dialog ran can be compared with one taken after it.
class ColourSchemeTest : public SettingsTest {
protected:
    QString schemeFile() const { return nativeDir() + QStringLiteral("colorstyle/colorstyle.xml"); }
    QByteArray fileBytes() const { return testsupport::readBytes(schemeFile()); }
    // The framework elements' bytes: everything before the first scheme.
    QByteArray frameworkPart() const
    {
        // The cut falls just before the closing tag of the last framework element, so adding,
        // renaming or deleting a scheme after it must leave these bytes equal.
        const QByteArray all = fileBytes();
        return all.left(all.indexOf("</Mobile_Html5_MUI>"));
    }
    QStringList schemeNames() const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(schemeFile());
        QStringList out;
        // Framework elements and schemes are siblings under the root; a components child is what
        // marks a scheme.
        for (const XmlNode& s : doc.documentElement().children())
            if (s.hasChild(QStringLiteral("components")))
                out << docread::subText(s, "name");
        return out;
    }
    XmlNode lastScheme(platform::XmlDocument& doc) const
    {
        // The document belongs to the caller, so it outlives the returned node and can be changed
        // and saved through it later. The root must have at least one child, because last() needs
        // a non-empty list.
        doc.loadFromFile(schemeFile());
        const QList<XmlNode> all = doc.documentElement().children();
        return all.last();
    }
    // Opens the picker through project properties' "..." and lets `drive` act on it.
    QStringList pickerList(const QString& frame, const QString& version)
    {
        // The project comes first and its version is set afterwards, so that the picker sees the
        // version under test and not what the new project brought along.
        newProject(frame);
        w->frameVersion = version;
        QStringList listed;
        platform::ui::queueModal([&](QDialog* d) {
            auto* props = qobject_cast<TFormProjectProperty*>(d);
            // Queued from within the outer handler, before the click below, so that it serves the
            // picker and not the properties dialog.
            platform::ui::queueModal([&](QDialog* p) {
                auto* picker = qobject_cast<TFormStyleSetSelect*>(p);
                EXPECT_NE(picker, nullptr);
                // EXPECT_NE does not stop the handler, and ASSERT_NE cannot be used in a lambda
                // that returns a value, so the loop condition guards against a null picker.
                for (int i = 0; picker && i < picker->ListBox->count(); ++i)
                    listed << picker->ListBox->item(i)->text();
                return int(QDialog::Rejected);
            });
            props->SpeedButtonColorStyle->click();
            return int(QDialog::Rejected);
        });
        w->showProjectPropertyDialog();
        return listed;
    }
};

// Of the Ext styles only access goes with 4.1, and the default entry stands ahead of it.
TEST_F(ColourSchemeTest, PickerOffersTheFrameworksStylesForItsExtVersion)
{
    EXPECT_EQ(pickerList(QStringLiteral("Ext4.1"), QStringLiteral("4.1")),
              (QStringList{QStringLiteral("默认"), QStringLiteral("access")}));
}

TEST_F(ColourSchemeTest, PickerForExtFiveDropsAccess)
{
    EXPECT_EQ(pickerList(QStringLiteral("Ext4.1"), QStringLiteral("5.0")),
              (QStringList{QStringLiteral("默认"), QStringLiteral("crisp"), QStringLiteral("crisp-touch"),
                           QStringLiteral("neptune-touch")}));
}

TEST_F(ColourSchemeTest, PickedStyleReachesTheProjectFileThroughPropertiesOk)
{
    newProject(QStringLiteral("Ext4.1"));
    w->frameVersion = QStringLiteral("5.0");
    // The picker is opened twice from one properties dialog: the first choice is cancelled and
    // must leave the edit field alone, the second is confirmed. The style passes from the list to
    // the edit field on the picker's OK, and to main.xml on the OK of the properties.
    platform::ui::queueModal([&](QDialog* d) {
        auto* props = qobject_cast<TFormProjectProperty*>(d);
        // Cancel changes nothing.
        platform::ui::queueModal([&](QDialog* p) {
            auto* picker = qobject_cast<TFormStyleSetSelect*>(p);
            picker->show();
            EXPECT_EQ(picker->ListBox->currentItem()->text(), QStringLiteral("默认"));
            EXPECT_GT(picker->pictureWidth, 0); // the entry's preview picture
            // For version 5.0 the rows are the default, crisp, crisp-touch and neptune-touch, so
            // row 2 is crisp-touch. The cancelled pass selects the same row, so a leak would show
            // in the edit field.
            picker->ListBox->setCurrentRow(2);
            picker->ButtonCancel->click();
            picker->hide();
            return picker->result();
        });
        props->SpeedButtonColorStyle->click();
        EXPECT_EQ(props->EditColorStyle->text(), QStringLiteral("默认"));
        platform::ui::queueModal([&](QDialog* p) {
            auto* picker = qobject_cast<TFormStyleSetSelect*>(p);
            picker->show();
            picker->ListBox->setCurrentRow(2);
            picker->ButtonOk->click();
            picker->hide();
            return picker->result();
        });
        props->SpeedButtonColorStyle->click();
        EXPECT_EQ(props->EditColorStyle->text(), QStringLiteral("crisp-touch"));
        props->ButtonOk->click();
        return props->result();
    });
    w->showProjectPropertyDialog();
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("colorstyle")), QStringLiteral("crisp-touch"));
}

TEST_F(ColourSchemeTest, PickerWithNothingToOfferCannotBeConfirmed)
{
    newProject(QStringLiteral("Jquery"));
    w->projectFrame = QStringLiteral("NoSuchFrame");
    // Starts as true so that the test fails if the picker never opens and the handler does not
    // run.
    bool okEnabled = true;
    platform::ui::queueModal([&](QDialog* p) {
        auto* picker = qobject_cast<TFormStyleSetSelect*>(p);
        picker->show();
        okEnabled = picker->ButtonOk->isEnabled();
        picker->hide();
        return int(QDialog::Rejected);
    });
    QString style = QStringLiteral("默认");
    EXPECT_FALSE(pickProjectColorStyle(w, style));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(style, QStringLiteral("默认"));
}

// ---- the scheme manager ----

TEST_F(ColourSchemeTest, ManagerListsOnlySchemesAndLeavesTheFileAlone)
{
    newProject();
    // Taken after newProject, so the comparison covers only what opening and closing the manager
    // does.
    const QByteArray before = fileBytes();
    platform::ui::queueModal([&](QDialog* d) {
        auto* manager = qobject_cast<TFormStyleSet*>(d);
        EXPECT_EQ(manager->ListBox->count(), 1);
        EXPECT_EQ(manager->ListBox->item(0)->text(), QStringLiteral("默认"));
        return int(QDialog::Rejected);
    });
    showColourSchemeManager(w);
    EXPECT_EQ(fileBytes(), before); // reading creates no element
}

// Three dialogs are nested here: the manager opens the template chooser, whose Next button opens
// the editor. Applying twice and confirming once must still add a single scheme, because the later
// saves update the one the first save created.
TEST_F(ColourSchemeTest, NewSchemeAppliedThenConfirmedIsOneSchemeWithTheLastColours)
{
    newProject();
    const QByteArray frameworks = frameworkPart();
    platform::ui::queueModal([&](QDialog* d) {
        auto* manager = qobject_cast<TFormStyleSet*>(d);
        platform::ui::queueModal([&](QDialog* c) { // the template chooser
            EXPECT_EQ(c, FormStyleSetNew);
            c->show();
            EXPECT_EQ(FormStyleSetNew->ListBox->count(), 1);
            platform::ui::queueModal([&](QDialog* e) { // the editor
                auto* editor = qobject_cast<TFormStyleSetEdit*>(e);
                EXPECT_FALSE(FormStyleSetNew->isVisible()); // the chooser closed as the editor opened
                EXPECT_EQ(editor->EditName->text(), QString());
                // In this editor cell takes the row first, then the column. Row 0 holds the
                // headings, column 1 the foreground and column 2 the background colour.
                EXPECT_EQ(editor->cell(2, 2), QStringLiteral("#3C8DBC")); // the template's colours
                EXPECT_EQ(editor->cell(0, 1), QStringLiteral("前景色"));
                // Tried while the name is still empty: the editor reports the refusal and stays
                // open, so the same dialog can go on below.
                editor->Button4Click(); // no name: refused
                EXPECT_EQ(platform::ui::records().last().text, QStringLiteral("名称不能为空！"));
                // The blanks around the name are deliberate: the list and the file must both show
                // it untrimmed.
                editor->EditName->setText(QStringLiteral(" 蓝色 "));
                editor->setCell(1, 1, QStringLiteral("#111111"));
                // Button4 saves and keeps the editor open, whereas Button1 further down saves and
                // closes it. The second value for the cell tells whether the confirmed save
                // overwrites the applied one.
                editor->Button4->click();
                editor->setCell(1, 1, QStringLiteral("#222222"));
                // The colour dialog fills the current cell and remembers its colour.
                editor->StringGrid->setCurrentCell(3, 2);
                platform::ui::queueModal([](QDialog* cd) {
                    static_cast<QColorDialog*>(cd)->setCurrentColor(QColor(0x12, 0x34, 0x56));
                    return int(QDialog::Accepted);
                });
                editor->pickCellColor();
                QColor opened;
                // The second colour dialog only reports the colour it opened with and is then
                // rejected. That tells the remembered colour apart from a written one: it shows in
                // the dialog, but cell (4, 2) keeps its white.
                platform::ui::queueModal([&](QDialog* cd) {
                    opened = static_cast<QColorDialog*>(cd)->currentColor();
                    return int(QDialog::Rejected);
                });
                editor->StringGrid->setCurrentCell(4, 2);
                editor->pickCellColor();
                EXPECT_EQ(opened, QColor(0x12, 0x34, 0x56));
                EXPECT_EQ(editor->cell(4, 2), QStringLiteral("#FFFFFF")); // cancelled: unchanged
                editor->Button1->click();
                return editor->result();
            });
            FormStyleSetNew->ButtonNext->click();
            return FormStyleSetNew->result();
        });
        manager->ButtonNew->click();
        EXPECT_EQ(manager->ListBox->count(), 2);
        EXPECT_EQ(manager->ListBox->currentItem()->text(), QStringLiteral(" 蓝色 "));
        return int(QDialog::Rejected);
    });
    showColourSchemeManager(w);
    EXPECT_EQ(schemeNames(), (QStringList{QStringLiteral("默认"), QStringLiteral(" 蓝色 ")}));
    platform::XmlDocument doc;
    const XmlNode scheme = lastScheme(doc);
    EXPECT_EQ(docread::subText(scheme, "file"), QString());
    const QList<XmlNode> components = scheme.findChild(QStringLiteral("components")).children();
    // An assertion that stops the test, since the indexing below needs the entries to be there.
    ASSERT_EQ(components.size(), colorscheme::kLabelCount);
    EXPECT_EQ(docread::subText(components[0], "name"), QStringLiteral("文本"));
    EXPECT_EQ(docread::subText(components[0], "color"), QStringLiteral("#222222"));
    // Component k comes from grid row k + 1, because of the heading row: the colour picked in row
    // 3, column 2 is the background of component 2.
    EXPECT_EQ(docread::subText(components[2], "backgroundcolor"), QStringLiteral("#123456"));
    EXPECT_EQ(frameworkPart(), frameworks);
}

// Follows one picture through its life: it is uploaded under a free name, shared by two schemes,
// kept when the first goes and removed with the second.
TEST_F(ColourSchemeTest, EditUpdatesTheSchemeAndPicturesAreNumberedAndShared)
{
    newProject();
    const QByteArray frameworks = frameworkPart();
    const QString folder = nativeDir() + QStringLiteral("colorstyle/");
    // Both the plain name and the first numbered one are taken, so the upload of another a.png has
    // to move on to f2_a.png.
    QImage(20, 10, QImage::Format_RGB32).save(folder + QStringLiteral("a.png"));
    QImage(20, 10, QImage::Format_RGB32).save(folder + QStringLiteral("f1_a.png"));
    const QString chosen = m_dir->path() + QStringLiteral("/a.png");
    QImage(30, 10, QImage::Format_RGB32).save(chosen);
    platform::ui::queueModal([&](QDialog* d) {
        auto* manager = qobject_cast<TFormStyleSet*>(d);
        // Edit: the name and a colour change in place.
        platform::ui::queueModal([&](QDialog* e) {
            auto* editor = qobject_cast<TFormStyleSetEdit*>(e);
            EXPECT_EQ(editor->EditName->text(), QStringLiteral("默认"));
            editor->EditName->setText(QStringLiteral("默认二"));
            // Row 16 is the last label, so the value turns up in the last component, with its
            // short form stored as typed.
            editor->setCell(16, 1, QStringLiteral("#ABC"));
            editor->Button1->click();
            return editor->result();
        });
        manager->ButtonEdit->click();
        EXPECT_EQ(manager->ListBox->item(0)->text(), QStringLiteral("默认二"));
        // A new picture beside a.png and f1_a.png.
        platform::ui::queueText(chosen);
        // The path queued above answers the file choice this click opens. The picture is copied
        // into the scheme folder, and the preview shows it at once.
        manager->ButtonUpload->click();
        EXPECT_FALSE(manager->Image->pixmap().isNull());
        return int(QDialog::Rejected);
    });
    showColourSchemeManager(w);
    platform::XmlDocument doc;
    XmlNode scheme = lastScheme(doc);
    EXPECT_EQ(docread::subText(scheme, "name"), QStringLiteral("默认二"));
    EXPECT_EQ(docread::subText(scheme, "file"), QStringLiteral("f2_a.png"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("f2_a.png")));
    EXPECT_EQ(docread::subText(scheme.findChild(QStringLiteral("components")).children().last(), "color"),
              QStringLiteral("#ABC"));

    // A second scheme naming the same picture keeps it when the first is deleted.
    XmlNode copy = doc.documentElement().appendCopy(scheme);
    // Only the name differs; the copied file element still points at f2_a.png, which makes the
    // picture shared.
    copy.child(QStringLiteral("name")).setText(QStringLiteral("副本"));
    doc.saveToFile(schemeFile());
    platform::ui::queueModal([&](QDialog* d) {
        auto* manager = qobject_cast<TFormStyleSet*>(d);
        // The manager opens with the first scheme selected, so this deletes the original and
        // leaves the copy.
        manager->ButtonDelete->click();
        EXPECT_EQ(manager->ListBox->count(), 1);
        EXPECT_FALSE(manager->ButtonDelete->isEnabled()); // nothing selected now
        EXPECT_FALSE(manager->ButtonEdit->isEnabled());
        return int(QDialog::Rejected);
    });
    showColourSchemeManager(w);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("f2_a.png")));
    EXPECT_EQ(schemeNames(), QStringList{QStringLiteral("副本")});
    // The copy is now the only scheme left that names the picture, so deleting it must remove the
    // file as well.
    platform::ui::queueModal([&](QDialog* d) {
        qobject_cast<TFormStyleSet*>(d)->ButtonDelete->click();
        return int(QDialog::Rejected);
    });
    showColourSchemeManager(w);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("f2_a.png")));
    EXPECT_EQ(frameworkPart(), frameworks);
}

} // namespace colorscheme_test
