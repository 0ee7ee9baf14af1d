#include "cloud/UnitOpenProject.h"
#include "mainwindow/projects_fixture.h"
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace {

// Two local projects of alice ("甲" older, "乙" newer) and an index entry of bob.
class OpenProjectTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        folderA = TFormNewProject::createProject(QStringLiteral("甲"), QStringLiteral("Jquery"));
        folderB = TFormNewProject::createProject(QStringLiteral("乙"), QStringLiteral("Jquery"), QStringLiteral("88"));
        addEntry(QStringLiteral("7"), QStringLiteral("别人的"), QStringLiteral("bob"));
        platform::ui::clearRecords();
    }
    void addEntry(const QString& id, const QString& name, const QString& user)
    {
        platform::XmlDocument doc;
        doc.loadFromFile(appPath() + QStringLiteral("info.xml"));
        platform::XmlNode e = doc.documentElement().child(QStringLiteral("projects")).addChild(QStringLiteral("project"));
        e.addChild(QStringLiteral("id")).setText(id);
        e.addChild(QStringLiteral("name")).setText(name);
        e.addChild(QStringLiteral("user")).setText(user);
        doc.saveToFile(appPath() + QStringLiteral("info.xml"));
    }
    // The index as "id name user" lines, in file order.
    QStringList index() const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(appPath() + QStringLiteral("info.xml"));
        QStringList out;
        for (const platform::XmlNode& e : doc.documentElement().findChild(QStringLiteral("projects")).children())
            out << QStringList{docread::childText(e, QStringLiteral("id")), docread::childText(e, QStringLiteral("name")),
                               docread::childText(e, QStringLiteral("user"))}
                       .join(QLatin1Char(' '));
        return out;
    }
    static QStringList rows(const TFormOpenProject& d, int column = 0)
    {
        QStringList out;
        for (int i = 0; i < d.ListView->topLevelItemCount(); ++i)
            out << d.ListView->topLevelItem(i)->text(column);
        return out;
    }
    static void selectRow(TFormOpenProject& d, int row) { d.ListView->topLevelItem(row)->setSelected(true); }
    QString folderA, folderB;
};

TEST_F(OpenProjectTest, ListsTheUsersProjectsNewestFirstAndOpensTheChosenOne)
{
    newProject(); // a third project is open when the dialog is used
    TFormOpenProject d(w);
    d.show();
    EXPECT_EQ(rows(d), (QStringList{QStringLiteral("演示"), QStringLiteral("乙"), QStringLiteral("甲")}));
    EXPECT_EQ(rows(d, 1), (QStringList{QString(), QStringLiteral("88"), QString()}));
    EXPECT_TRUE(d.ButtonRefresh->isVisible());
    EXPECT_FALSE(d.ButtonDelete->isVisible());
    EXPECT_FALSE(d.ButtonOk->isEnabled());
    EXPECT_EQ(d.ListView->currentItem(), d.ListView->topLevelItem(0));
    EXPECT_TRUE(d.ListView->selectedItems().isEmpty()); // focused, not selected

    selectRow(d, 2);
    EXPECT_TRUE(d.ButtonOk->isEnabled());
    QTest::mouseClick(d.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(w->projectOpen);
    EXPECT_EQ(w->projectDir, folderA);
    EXPECT_EQ(w->projectName, QStringLiteral("甲"));
    // The opened project's entry moves to the end of the index; bob's stays where it is.
    EXPECT_EQ(index(), (QStringList{QStringLiteral("88 乙 alice"), QStringLiteral("7 别人的 bob"),
                                    QStringLiteral(" 演示 alice"), QStringLiteral(" 甲 alice")}));
}

TEST_F(OpenProjectTest, ColumnClicksSortAsTextAndFlipTheDirection)
{
    addEntry(QStringLiteral("10"), QStringLiteral("b"), QStringLiteral("alice"));
    addEntry(QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("alice"));
    TFormOpenProject d(w);
    d.ListView->header()->sectionClicked(1);
    EXPECT_EQ(rows(d, 1), (QStringList{QString(), QStringLiteral("10"), QStringLiteral("88"), QStringLiteral("9")}));
    d.ListView->header()->sectionClicked(0); // any further click reverses
    EXPECT_EQ(rows(d), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("b"), QStringLiteral("A")}));
}

TEST_F(OpenProjectTest, OpeningWithoutSelectionOrWithoutLocalCopy)
{
    {
        TFormOpenProject d(w);
        d.openSelected();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("请选择项目！")});
        EXPECT_NE(d.result(), int(QDialog::Accepted));
    }
    // Bob's entry has no local copy: it must be downloaded first. Declined, nothing
    // happens; accepted, the download needs the service, fails and leaves no folder.
    const QStringList before = QDir(platform::fs::native(w->cachePath)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    platform::ui::clearRecords();
    platform::ui::queueAnswer(platform::ui::Answer::No);
    TFormOpenProject::openCloudProject(QStringLiteral("7"), QStringLiteral("别人的"));
    EXPECT_TRUE(messages().isEmpty());
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    TFormOpenProject::openCloudProject(QStringLiteral("7"), QStringLiteral("别人的"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("网络连接错误！")});
    EXPECT_FALSE(w->projectOpen);
    EXPECT_EQ(QDir(platform::fs::native(w->cachePath)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
}

TEST_F(OpenProjectTest, ManagerDeletesALocalProjectOrOnlyItsCopy)
{
    w->openProjectMode = QStringLiteral("projectMnager");
    TFormOpenProject d(w);
    d.show();
    EXPECT_FALSE(d.ButtonRefresh->isVisible());
    EXPECT_TRUE(d.ButtonDelete->isVisible() && d.ButtonDeleteLocal->isVisible());

    // "甲" has no id: the service is not asked; the folder and its entry go.
    selectRow(d, 1);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    QTest::mouseClick(d.ButtonDelete, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(platform::fs::native(folderA)));
    EXPECT_EQ(rows(d), QStringList{QStringLiteral("乙")});
    EXPECT_EQ(index(), (QStringList{QStringLiteral("88 乙 alice"), QStringLiteral("7 别人的 bob")}));

    // "乙" has an id; without the service its deletion stops at the network error.
    selectRow(d, 0);
    platform::ui::clearRecords();
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    d.deleteProject();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("网络连接错误！")});
    EXPECT_TRUE(QFileInfo::exists(platform::fs::native(folderB)));

    // Deleting only the local copy keeps the index entry; a second time there is none.
    platform::ui::clearRecords();
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    QTest::mouseClick(d.ButtonDeleteLocal, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(platform::fs::native(folderB)));
    EXPECT_EQ(index().size(), 2);
    d.deleteLocalCache();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("删除本地缓冲完成！"), QStringLiteral("没有本地缓冲！")}));
}

TEST_F(OpenProjectTest, StartUpReopensTheLastEntryWithAnIdWhateverItsUser)
{
    addEntry(QStringLiteral("88"), QStringLiteral("乙"), QStringLiteral("carol"));
    w->loginUser = QStringLiteral("alice");
    TFormOpenProject::reopenLastProject();
    ASSERT_TRUE(w->projectOpen);
    EXPECT_EQ(w->projectDir, folderB);
    EXPECT_EQ(w->cloudProjectId, QStringLiteral("88"));
    w->closeProject();

    addEntry(QString(), QStringLiteral("甲"), QStringLiteral("alice")); // a local project is not reopened
    TFormOpenProject::reopenLastProject();
    EXPECT_FALSE(w->projectOpen);
}

} // namespace
