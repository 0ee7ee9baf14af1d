/*
 * Checks how the current page is saved into the template and component libraries, through the save
 * dialog and by direct calls on the main window. The dialog tests fill the form in a queued
 * callback, press OK and compare the returned result with the index on disk, the recorded messages
 * and the remembered category in the configuration file. Refused saves are also checked for
 * leaving no trace. The last two tests cover the copies themselves: the names of preview pictures
 * and the removal of page comments.
 */
#include "libraries/UnitSaveModel.h"
#include "libraries/folder_digest.h"
#include "mainwindow/tabs_fixture.h"
#include "platform/ini.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace save_model_test {

using platform::XmlNode;

class SaveModelTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        // Comes after the base set-up, because the save commands need a window with a page open in
        // it.
        open(3);
    }
    // The Jquery categories as "category: template, template" lines.
    QStringList library() const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(nativeDir() + QStringLiteral("model/model.xml"));
        QStringList out;
        for (const XmlNode& c : doc.documentElement().findChild(QStringLiteral("Jquery")).children()) {
            QStringList names;
            for (const XmlNode& model : c.findChild(QStringLiteral("models")).children())
                names << docread::childText(model, QStringLiteral("name"));
            // A category without templates still gives a line, ending in the colon and a blank.
            out << docread::childText(c, QStringLiteral("name")) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
        return out;
    }
    // Runs the dialog: `drive` fills it, then "确定" is pressed; the dialog's result.
    int save(const std::function<void(TFormSaveModel&)>& drive)
    {
        // Stays at -1 when the dialog never opens or is of another type, which differs from both
        // Accepted and Rejected.
        int result = -1;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormSaveModel*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            drive(*dialog);
            dialog->Button1->click();
            // The assignment hands the same value to the waiting test and to the modal call.
            return result = dialog->result();
        });
        w->showSaveModelDialog();
        return result;
    }
    QString modelType() const
    {
        return platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), QStringLiteral("modelType"), QStringLiteral("<none>"));
    }
};

TEST_F(SaveModelTest, SavesUnderTheTrimmedNameIntoTheChosenCategory)
{
    const QStringList before = library();
    // Stops the test before the first line is indexed below. Appending a comma and a name to that
    // line also relies on its category already holding a template.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(save([](TFormSaveModel& d) { d.EditName->setText(QStringLiteral("  详情模板 ")); }), int(QDialog::Accepted));
    QStringList expected = before;
    expected[0] += QStringLiteral(", 详情模板");
    EXPECT_EQ(library(), expected);
    // The text before the first colon is the category name, so saving has remembered the category
    // that was preselected in the dialog.
    EXPECT_EQ(modelType(), before[0].section(QLatin1Char(':'), 0, 0));
    // The same name again in that category is refused, the dialog stays open.
    platform::ui::clearRecords();
    // A dialog that was not accepted still reports 0, the value of Rejected.
    EXPECT_EQ(save([](TFormSaveModel& d) { d.EditName->setText(QStringLiteral("详情模板")); }), int(QDialog::Rejected));
    EXPECT_EQ(messages(), (QStringList{"名称重复！"}));
    EXPECT_EQ(library(), expected);
}

TEST_F(SaveModelTest, AnEmptyNameOrCategoryIsRefused)
{
    const QStringList before = library();
    EXPECT_EQ(save([](TFormSaveModel& d) { d.EditName->setText(QStringLiteral("   ")); }), int(QDialog::Rejected));
    EXPECT_EQ(messages(), (QStringList{"请输入模板名称！"}));
    platform::ui::clearRecords();
    // A category of blanks only is refused; one with blanks around is kept as typed and chosen.
    save([&](TFormSaveModel& d) {
        // Both inner dialogs are queued up front and used in order: the first addCategory call
        // meets the blank name, the second the padded one.
        for (const char* typed : {"  ", " 新类 "})
            platform::ui::queueModal([typed](QDialog* c) {
                auto* add = qobject_cast<TFormSaveModelAddType*>(c);
                add->EditName->setText(QString::fromUtf8(typed));
                add->ButtonOk->click();
                return add->result();
            });
        d.addCategory();
        d.addCategory();
        EXPECT_EQ(d.ComboBoxType->currentText(), QStringLiteral(" 新类 "));
        d.EditName->setText(QStringLiteral("新模板"));
    });
    EXPECT_EQ(messages(), (QStringList{"请输入类别！"}));
    // The blanks around the category survive in the index, hence the blank before the colon.
    EXPECT_EQ(library(), before + QStringList{QStringLiteral(" 新类 : 新模板")});
    // Compared after trimming, so the test does not fix whether the configuration file keeps the
    // surrounding blanks.
    EXPECT_EQ(modelType().trimmed(), QStringLiteral("新类"));
}

// A framework without a template category: nothing may be written, not even the page
// copy, which used to be left in model/xml with no entry naming it.
TEST_F(SaveModelTest, WithoutACategoryNothingIsWrittenAndTheUserIsTold)
{
    // The html5 framework has a category but Jquery, the one in use, has none; a category of
    // another framework must not count.
    testsupport::writeBytes(nativeDir() + QStringLiteral("model/model.xml"),
                            "<model><html5><category><name>常用</name><models/></category></html5><Jquery/></model>");
    const QString library = nativeDir() + QStringLiteral("model");
    // The digest covers the whole model folder, so a stray page copy would show as well as a
    // changed index.
    const auto before = testsupport::folderDigest(library);
    EXPECT_EQ(save([](TFormSaveModel& d) {
                  EXPECT_EQ(d.ComboBoxType->count(), 0);
                  d.EditName->setText(QStringLiteral("详情模板"));
              }),
              int(QDialog::Rejected));
    // Goes past the dialog and names the html5 category, so the window's own check is tested too.
    // The message is therefore expected twice, once for each route.
    w->savePageAsModel(QStringLiteral("详情模板"), QString(), QStringLiteral("常用"));
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("当前框架还没有分类，请先增加分类！")));
    EXPECT_EQ(testsupport::folderDigest(library), before);
    EXPECT_EQ(modelType(), QStringLiteral("<none>"));
}

// An unreadable index is reported; the dialog stays and nothing is written.
TEST_F(SaveModelTest, AnUnreadableIndexIsReported)
{
    testsupport::writeBytes(nativeDir() + QStringLiteral("model/model.xml"), "<model><Jquery>");
    EXPECT_EQ(save([](TFormSaveModel& d) { d.EditName->setText(QStringLiteral("x")); }), int(QDialog::Rejected));
    EXPECT_FALSE(messages().isEmpty());
    EXPECT_EQ(modelType(), QStringLiteral("<none>"));
    EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("model/model.xml")), "<model><Jquery>");
}

// A picture from elsewhere is copied, and one already in the preview folder is only named.
TEST_F(SaveModelTest, PreviewPicturesAreCopiedUnderAFreeNameOrReferenced)
{
    const QString preview = nativeDir() + QStringLiteral("model/preview/");
    testsupport::writeBytes(preview + QStringLiteral("a.png"), "old a");
    testsupport::writeBytes(preview + QStringLiteral("a1.png"), "old a1");
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/pick/a.png"), "new");
    const QString previewDir = w->appPath + QStringLiteral("model\\preview\\");
    // a.png and a1.png are taken, so the copy becomes a2.png and the existing files keep their
    // content.
    EXPECT_EQ(takeLibraryPreview(m_dir->path() + QStringLiteral("/pick/a.png"), previewDir), QStringLiteral("a2.png"));
    EXPECT_EQ(testsupport::readBytes(preview + QStringLiteral("a2.png")), "new");
    EXPECT_EQ(testsupport::readBytes(preview + QStringLiteral("a.png")), "old a");
    // Same folder, spelled in another case: the comparison of folders must ignore case, or the
    // picture would be copied onto a new name.
    const QString otherCase = QString(preview).replace(QStringLiteral("model/preview"), QStringLiteral("MODEL/Preview"));
    EXPECT_EQ(takeLibraryPreview(otherCase + QStringLiteral("a1.png"), previewDir), QStringLiteral("a1.png"));
    EXPECT_FALSE(QFileInfo::exists(preview + QStringLiteral("a3.png")));
}

// The template copy kept the page's comments, so every page made from the template and
// every package of it carried another project's notes.
TEST_F(SaveModelTest, LibraryCopiesCarryNoComments)
{
    testsupport::writeBytes(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"),
                            "<componentstyle><Jquery><type><name>常用</name><styles/></type></Jquery></componentstyle>");
    platform::XmlDocument page;
    page.loadFromFile(w->projectDir + QStringLiteral("pages\\page3.xml"));
    // Without comments in the source page the check at the end would pass and prove nothing.
    ASSERT_GT(page.documentElement().findChild(QStringLiteral("comments")).childCount(), 0);
    // value(0) gives an empty string for an empty library, where indexing would be out of range.
    const QString category = library().value(0).section(QLatin1Char(':'), 0, 0);
    const struct {
        const char* folder;
        std::function<void()> save;
    } cases[] = {
        {"model", [&] { w->savePageAsModel(QStringLiteral("带批注"), QString(), category); }},
        {"componentgroup",
         [&] { w->saveAsComponentGroup(QStringLiteral("带批注"), QString(), QStringLiteral("group"), QString(), QStringLiteral("常用")); }},
        {"componentcustom",
         [&] { w->saveAsComponentGroup(QStringLiteral("带批注"), QString(), QStringLiteral("custom"), QString(), QString()); }},
    };
    // The new page's number is not known beforehand, so it is found as the difference between two
    // listings of the xml folder. Exactly one file must be added, which also makes first() valid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QDir xml(nativeDir() + QLatin1String(c.folder) + QStringLiteral("/xml"));
        const QStringList before = xml.entryList(QDir::Files);
        c.save();
        QStringList added = xml.entryList(QDir::Files);
        for (const QString& old : before)
            added.removeAll(old);
        ASSERT_EQ(added.size(), 1);
        platform::XmlDocument copy;
        copy.loadFromFile(platform::fs::designer(xml.filePath(added.first())));
        EXPECT_EQ(copy.documentElement().child(QStringLiteral("comments")).childCount(), 0);
    }
}

} // namespace save_model_test
