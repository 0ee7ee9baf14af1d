/*
 * Checks the settings dialog against the program's configuration file. Values are planted in its
 * System section before the dialog is constructed on the main window, then the widgets, the dialog
 * result, the window's cached path and the file are read back. Messages are recorded and the
 * folder choice is a queued text, so the answer has to be queued before the click that asks for
 * it.
 */
#include "cloud/UnitSetup.h"
#include "mainwindow/projects_fixture.h"
#include "platform/ini.h"
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace setup_test {

class SetupTest : public ProjectTest {
protected:
    QString setting(const char* key) const
    {
        return platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), QLatin1String(key), QStringLiteral("<none>"));
    }
    void set(const char* key, const QString& value)
    {
        platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), QLatin1String(key), value);
    }
};

TEST_F(SetupTest, ShowsTheSettingsAndOkWritesBothWithATrailingBackslash)
{
    const QString folder = platform::fs::designer(m_dir->path() + QStringLiteral("/elsewhere"));
    QDir().mkpath(platform::fs::native(folder));
    set("CachePath", QStringLiteral("C:\\old\\"));
    set("syncCloserProject", QStringLiteral("0"));
    TFormSetup d(w);
    EXPECT_EQ(d.EditFolder->text(), platform::fs::native(QStringLiteral("C:\\old\\")));
    EXPECT_EQ(w->cachePath, QStringLiteral("C:\\old\\")); // opening reloads it
    // The box shows the inverse of the stored value: "0" appears ticked, and unticking it below
    // stores "1".
    EXPECT_TRUE(d.CheckBoxSyncType1->isChecked());
    EXPECT_TRUE(d.EditFolder->isReadOnly());

    d.ButtonOk->click(); // the old folder does not exist
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请选择目标文件夹！")});
    EXPECT_NE(d.result(), int(QDialog::Accepted));

    platform::ui::queueText(platform::fs::native(folder));
    d.SpeedButtonFolder->click();
    EXPECT_EQ(d.EditFolder->text(), platform::fs::native(folder));
    d.CheckBoxSyncType1->setChecked(false);
    d.ButtonOk->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The chosen folder ends without a separator; OK appends one backslash.
    EXPECT_EQ(w->cachePath, folder + QLatin1Char('\\'));
    EXPECT_EQ(setting("CachePath"), folder + QLatin1Char('\\'));
    EXPECT_EQ(setting("syncCloserProject"), QStringLiteral("1"));
}

TEST_F(SetupTest, TheFolderCannotChangeWhileAProjectIsOpen)
{
    newProject();
    TFormSetup d(w);
    const QString before = d.EditFolder->text();
    // No folder answer is queued, as the refusal comes before any choice.
    d.SpeedButtonFolder->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请先关闭当前项目再设置缓冲路径！")});
    EXPECT_EQ(d.EditFolder->text(), before);
}

} // namespace setup_test
