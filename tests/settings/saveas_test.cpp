/*
 * Drives the save-as dialog of the main window and checks both the window's state and the folders
 * and files on disk. Each test starts from an open two-page project whose folder is kept in
 * oldDir, so that a finished copy can be told from a refused or failed one. saveAs() queues a
 * handler that types the name and presses OK, then opens the dialog that consumes it. The tests
 * cover a complete copy, refused names, a copy that breaks off midway and a source without its
 * subfolders.
 */
#include "settings/UnitProjectSavaAs.h"
#include "settings/settings_fixture.h"
#include "support/socketfile.h"
#include <QPushButton>

namespace saveas_test {

// "演示" with two pages, open; nobody logged in (alice has no credential).
class SaveAsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        newProject();
        newPageThrough(&TFormMain::openAddPage);
        newPageThrough(&TFormMain::openAddPage);
        oldDir = dir;
        platform::ui::clearRecords();
    }
    // Runs the dialog with the name typed and OK pressed; the dialog's result.
    int saveAs(const QString& name)
    {
        // Stays -1 if the dialog never appears or is of another type, which no caller can mistake
        // for Accepted.
        int result = -1;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormProjectSavaAs*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->EditProjectFile->setText(name);
            dialog->ButtonOk->click();
            result = dialog->result();
            return result;
        });
        // The handler must be queued before this call, because the dialog is answered inside it.
        // That also keeps the captured locals alive while the handler runs.
        w->showProjectSaveAsDialog();
        return result;
    }
    QStringList folders() const { return QDir(projectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
    QString info() const { return text(nativeDir() + QStringLiteral("info.xml")); }
    QString oldDir;
};

TEST_F(SaveAsTest, ALocalCopyWithItsPagesIsWrittenListedAndOpened)
{
    // The blanks around the name are dropped: the project name and the files below hold it without
    // them.
    EXPECT_EQ(saveAs(QStringLiteral(" 副本 ")), int(QDialog::Accepted));
    EXPECT_TRUE(w->localProjectCreated);
    ASSERT_TRUE(w->projectOpen);
    EXPECT_NE(w->projectDir, oldDir);
    EXPECT_EQ(w->projectName, QStringLiteral("副本"));
    EXPECT_TRUE(w->cloudProjectId.isEmpty());
    dir = w->projectDir;
    const QString copy = native(QString());
    EXPECT_EQ(QDir(copy + QStringLiteral("pages")).entryList(QDir::Files, QDir::Name),
              QDir(platform::fs::native(oldDir + QStringLiteral("pages"))).entryList(QDir::Files, QDir::Name));
    // The copy starts as a local project of its own, with an empty id and its counters at their
    // starting values.
    for (const auto& [element, value] : {std::pair{"name", "副本"}, {"id", ""}, {"createHtmlOpen", "1"},
                                         {"createComment", "1"}, {"newPageidBegin", "1"}, {"lastMaxid", "0"}, {"owner", "0"}})
        EXPECT_EQ(rootValue(copy + QStringLiteral("main.xml"), QLatin1String(element)), QString::fromUtf8(value)) << element;
    EXPECT_EQ(journal("new"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(info().contains(QStringLiteral("<name>副本</name>")));
    // The original stays as it was.
    EXPECT_EQ(rootValue(platform::fs::native(oldDir + QStringLiteral("main.xml")), QStringLiteral("name")), QStringLiteral("演示"));
}

TEST_F(SaveAsTest, RefusedNamesCopyNothingButTheOpenProjectIsSaved)
{
    // Taken before any attempt, so one comparison after the loop shows that none of the four names
    // left a folder or a list entry.
    const QStringList before = folders();
    const QString infoBefore = info();
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {{"  ", "请输入项目名称！"},
                          {"演示", "项目名称重复！"},
                          {"a\\b", "项目名称中不允许包含字符：\\"},
                          {"a?b", "项目名称中不允许包含字符：?"}};
    for (const Case& c : cases) {
        // Cleared for each name, so the single expected message cannot come from the previous
        // round.
        platform::ui::clearRecords();
        EXPECT_NE(saveAs(QString::fromUtf8(c.name)), int(QDialog::Accepted)) << c.name;
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    EXPECT_EQ(folders(), before);
    EXPECT_EQ(info(), infoBefore);
    EXPECT_EQ(w->projectDir, oldDir);
}

TEST_F(SaveAsTest, AFailedCopyLeavesNoFolderNoEntryAndReopensTheOriginal)
{
    // A page file that cannot be read (a socket opens for nobody, root included): the
    // copy used to skip it and open the partial copy as the new project.
    ASSERT_TRUE(testsupport::makeSocketFile(platform::fs::native(oldDir + QStringLiteral("pages/unreadable.xml"))));
    // The baseline includes the original project's folder, so equality means the partly made copy
    // was removed and the original kept.
    const QStringList before = folders();
    const QString infoBefore = info();
    EXPECT_NE(saveAs(QStringLiteral("副本")), int(QDialog::Accepted));
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(folders(), before);
    EXPECT_EQ(info(), infoBefore);
    ASSERT_TRUE(w->projectOpen);
    EXPECT_EQ(w->projectDir, oldDir);
    EXPECT_FALSE(w->localProjectCreated);
}

TEST_F(SaveAsTest, AProjectWithoutPagesOrFilesFoldersIsSavedWithEmptyOnes)
{
    // The project is closed before its folders go and loaded again afterwards, so the save starts
    // from a project opened without them.
    w->closeProject();
    QDir(platform::fs::native(oldDir + QStringLiteral("files"))).removeRecursively();
    QDir(platform::fs::native(oldDir + QStringLiteral("pages"))).removeRecursively();
    w->loadProject(oldDir, QStringLiteral("main.xml"));
    ASSERT_TRUE(w->projectOpen);
    platform::ui::clearRecords();
    EXPECT_EQ(saveAs(QStringLiteral("副本")), int(QDialog::Accepted)) << messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(w->projectDir, oldDir);
    for (const char* sub : {"pages", "files"})
        EXPECT_TRUE(QFileInfo(platform::fs::native(w->projectDir + QLatin1String(sub))).isDir()) << sub;
}

} // namespace saveas_test
