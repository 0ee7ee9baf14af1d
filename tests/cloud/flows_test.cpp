/*
 * Runs the project manager, save-as and the update check through the window's own commands, with
 * the loopback service giving the replies. The dialogs are modal, so each test queues its dialog
 * handlers and answers first and then calls the command, which uses them up while it runs. Results
 * are checked in the window's fields, in the files on disk and in the requests the service
 * received.
 */
#include "cloud/UnitLogin.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/service_fixture.h"
#include "settings/UnitProjectSavaAs.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// The account's flows as the designer's commands run them, against the loopback service.
namespace {

class CloudFlowTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        w->loginUser = QStringLiteral("alice");
        w->offline = QStringLiteral("0");
    }
    static QStringList rows(const TFormOpenProject& d, int column)
    {
        QStringList out;
        for (int i = 0; i < d.ListView->topLevelItemCount(); ++i)
            out << d.ListView->topLevelItem(i)->text(column);
        // Sorted, so the order in the list does not matter. Each column is sorted on its own, so
        // equal positions in two columns need not belong to the same project.
        out.sort();
        return out;
    }
    // Save-as with the name typed and OK pressed.
    void saveAs(const QString& name)
    {
        // The handler runs only after saveAs has returned, so it holds its own copy of the name.
        platform::ui::queueModal([name](QDialog* d) {
            auto* dialog = qobject_cast<TFormProjectSavaAs*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->EditProjectFile->setText(name);
            dialog->ButtonOk->click();
            return dialog->result();
        });
    }
    QString mainXmlValue(const QString& element) const
    {
        // Read from disk, so the value is what was saved and not only what the window holds.
        platform::XmlDocument doc;
        doc.loadFromFile(w->projectDir + QStringLiteral("main.xml"));
        return docread::childText(doc.documentElement(), element);
    }
};

TEST_F(CloudFlowTest, TheManagerListsTheServiceProjectsAndDropsOneTheServiceLost)
{
    // After the result code come pairs of id and encoded name: 12 with 甲, and 13 with "a b", where
    // the plus sign stands for a space.
    service->reply(QStringLiteral("projectList"), QStringLiteral("0\r\n12\r\n%E7%94%B2\r\n13\r\na+b\r\n"));
    // Code 7 says that the service no longer has the project, which leads to the second question
    // below.
    service->reply(QStringLiteral("deleteProject"), QStringLiteral("7\r\n"));
    QStringList names, ids, after;
    platform::ui::queueModal([&](QDialog* d) {
        auto* manager = qobject_cast<TFormOpenProject*>(d);
        if (!manager)
            return int(QDialog::Rejected);
        names = rows(*manager, 0);
        ids = rows(*manager, 1);
        // Chosen by id, as the row order is not fixed here.
        for (int i = 0; i < manager->ListView->topLevelItemCount(); ++i)
            manager->ListView->topLevelItem(i)->setSelected(manager->ListView->topLevelItem(i)->text(1) == QLatin1String("12"));
        platform::ui::queueAnswer(platform::ui::Answer::Yes); // delete it?
        platform::ui::queueAnswer(platform::ui::Answer::Yes); // gone on the service: the local copy too?
        manager->ButtonDelete->click();
        after = rows(*manager, 1);
        return int(QDialog::Rejected);
    });
    w->NProjectManageClick();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a b"), QStringLiteral("甲")}));
    EXPECT_EQ(ids, (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    EXPECT_EQ(after, QStringList{QStringLiteral("13")});
    EXPECT_EQ(service->operations(), (QStringList{QStringLiteral("projectList"), QStringLiteral("deleteProject")}));
    EXPECT_TRUE(service->requests().last().target.contains("?12"));
    EXPECT_FALSE(QString::fromUtf8(testsupport::readBytes(nativeDir() + QStringLiteral("info.xml"))).contains(QStringLiteral("<id>12</id>")));
}

TEST_F(CloudFlowTest, SaveAsLoggedInMakesACloudProjectAndANineLogsOutKeepingTheName)
{
    newProject();
    service->reply(QStringLiteral("newproject"), QStringLiteral("0\r\n77\r\n"));
    saveAs(QStringLiteral("云副本"));
    // Declining keeps newproject the only operation; accepting would start a sync.
    platform::ui::queueAnswer(platform::ui::Answer::No); // sync now?
    w->projectSaveAs();
    EXPECT_EQ(w->cloudProjectId, QStringLiteral("77"));
    EXPECT_EQ(w->projectName, QStringLiteral("云副本"));
    EXPECT_EQ(mainXmlValue(QStringLiteral("id")), QStringLiteral("77"));
    EXPECT_EQ(service->operations(), QStringList{QStringLiteral("newproject")});
    EXPECT_EQ(platform::ui::pendingAnswers(), 0); // the sync was offered

    // A credential the service no longer takes: logged out, the login dialog filled in.
    service->reply(QStringLiteral("newproject"), QStringLiteral("9\r\n"));
    const QString before = w->projectDir;
    ShownLogin shown;
    saveAs(QStringLiteral("又一个"));
    // Queued after the save-as handler because the login dialog comes second, once the service has
    // answered 9.
    queueLoginDialog(shown);
    w->projectSaveAs();
    EXPECT_EQ(shown.user, QStringLiteral("alice"));
    EXPECT_EQ(w->loginUser, QStringLiteral("alice"));
    EXPECT_TRUE(w->loginToken.isEmpty());
    // The name stays in front of the question mark, and the credential behind it is now empty.
    EXPECT_EQ(storedUser(), QStringLiteral("alice?"));
    EXPECT_EQ(w->projectDir, before);

    // Logged out, the copy is local and nothing is sent.
    service->clearRequests();
    saveAs(QStringLiteral("本地副本"));
    w->projectSaveAs();
    EXPECT_EQ(w->projectName, QStringLiteral("本地副本"));
    // The id 77 of the project copied from must not pass to the local copy.
    EXPECT_TRUE(w->cloudProjectId.isEmpty());
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(CloudFlowTest, CheckForUpdatesSendsThisVersionAndSaysWhenThereIsNone)
{
    // This stored version must be passed over: the menu check sends w->version.
    platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), QStringLiteral("lastVersion"), QStringLiteral("4.0"));
    // The second line is the offer sign; 0 leads to the message that the version is the latest.
    service->reply(QStringLiteral("autoLogin"), QStringLiteral("0\r\n0\r\n\r\n4.3\r\n0\r\n\r\n2\r\n1\r\n\r\n"));
    w->NUpdateClick();
    ASSERT_EQ(service->operations(), QStringList{QStringLiteral("autoLogin")});
    EXPECT_TRUE(service->requests().first().target.contains("?" + w->version.toUtf8() + "?"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("已经是最新版本！")});
}

} // namespace
