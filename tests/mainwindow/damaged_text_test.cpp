/*
 * Loads a copied project in which one file holds GBK bytes where UTF-8 belongs, and checks that
 * the damage is reported while the file keeps its bytes. Each test has damaged() prepare the
 * folder, keeps the file's bytes, loads the project and compares the bytes at the end. Damage in
 * the project file stops the load, whereas damage in a page file leaves the project open and
 * refuses that page.
 */
#include "mainwindow/projects_fixture.h"
#include "platform/text.h"

namespace {

// Damaged text opened as U+FFFD, and the next cut, paste or tree move wrote the
// replacement characters over the user's names.
class DamagedTextTest : public ProjectTest {
protected:
    // The "tabs" project with `text` replaced by its GBK bytes in one of its files.
    QString damaged(const QString& file, const QString& text)
    {
        const QString folder = copyFixture(QStringLiteral("projects/tabs"));
        QByteArray bytes = testsupport::readBytes(folder + file);
        const QByteArray utf8 = text.toUtf8();
        // Without a match the replace below would change nothing and the test would run on an
        // undamaged file.
        EXPECT_TRUE(bytes.contains(utf8));
        // 标签页, for instance, shrinks from nine UTF-8 bytes to six GBK bytes, which do not decode
        // as UTF-8.
        bytes.replace(utf8, platform::toGbk(text));
        testsupport::writeBytes(folder + file, bytes);
        dir = platform::fs::designer(folder);
        return folder;
    }
    QString gbkLog() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("log/log.txt"))); }
};

TEST_F(DamagedTextTest, ProjectFileThatIsNotUtf8IsRefusedAndLeftAsItWas)
{
    const QString folder = damaged(QStringLiteral("main.xml"), QStringLiteral("标签页"));
    const QByteArray before = testsupport::readBytes(folder + QStringLiteral("main.xml"));
    w->loadProject(dir, QStringLiteral("main.xml"));
    EXPECT_FALSE(w->projectOpen);
    // Fatal, because the checks below index the first message.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("项目文件无法读取："))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("main.xml"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("not valid UTF-8 at line 3"))) << messages()[0].toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("error: 82")));
    EXPECT_EQ(testsupport::readBytes(folder + QStringLiteral("main.xml")), before);
}

TEST_F(DamagedTextTest, PageFileThatIsNotUtf8IsNamedAtLoadAndRefusedAtOpen)
{
    const QString folder = damaged(QStringLiteral("pages/page3.xml"), QStringLiteral("默认"));
    const QByteArray before = testsupport::readBytes(folder + QStringLiteral("pages/page3.xml"));
    w->loadProject(dir, QStringLiteral("main.xml"));
    ASSERT_TRUE(w->projectOpen);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("页面文件不是有效的UTF-8文本：详情 (page3.xml)"));
    EXPECT_TRUE(gbkLog().contains(QStringLiteral("页面文件不是有效的UTF-8文本：详情 (page3.xml)"))) << gbkLog().toStdString();
    EXPECT_TRUE(w->pageNodeExists(3)) << "still in the tree, so it can be deleted";

    select(3);
    w->openSelectedPage();
    EXPECT_TRUE(log().contains(QStringLiteral("error: 90"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("not valid UTF-8"))) << log().toStdString();
    // If a tab is current after the refusal, even a forced save of a page marked modified must not
    // touch the file.
    if (w->currentTab >= 0) {
        w->markModified();
        w->savePage(QStringLiteral("redo"));
        w->writeAllPages(QStringLiteral("redo"));
    }
    // Closing comes before the comparison, so a write made on closing would show too.
    closeTabs();
    EXPECT_EQ(testsupport::readBytes(folder + QStringLiteral("pages/page3.xml")), before);
}

} // namespace
