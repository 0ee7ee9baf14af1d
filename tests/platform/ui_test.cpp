/*
 * Checks the scripted mode of the dialog layer, in which a test queues the user's answers
 * beforehand and afterwards reads back which dialogs were requested. The fixture switches that
 * mode on and empties the queue and the records before a test, because both live behind free
 * functions and outlast the fixture object. A test then queues choices, texts or a callback for a
 * modal form, calls the dialog functions, and compares the results, the number of answers left and
 * the recorded kind, text and caption.
 */
#include "platform/ui.h"
#include <QDialog>
#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
using ui::Answer;

class UiQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setTestMode(true);
        // Leftovers of an earlier test would shift the record indexes and the pending counts that
        // the tests compare.
        ui::clearQueue();
        ui::clearRecords();
    }
    // FileAndFolderAnswers ends with its Yes still queued; clearing here keeps it from reaching a
    // later test.
    void TearDown() override { ui::clearQueue(); }
};

TEST_F(UiQueueTest, QuestionsTakeQueuedAnswersInOrderThenDefaults)
{
    ui::queueAnswer(Answer::Yes);
    ui::queueAnswer(Answer::Cancel);
    EXPECT_EQ(ui::question("删除吗？", "提示", true), Answer::Yes);
    EXPECT_EQ(ui::question("再删除吗？", QString(), true), Answer::Cancel);
    EXPECT_EQ(ui::question("q3"), Answer::No);             // nothing queued: No
    EXPECT_EQ(ui::question("q4", QString(), true), Answer::Cancel); // or Cancel when offered
    ui::queueAnswer(Answer::Yes);
    EXPECT_TRUE(ui::confirm("c1"));
    EXPECT_FALSE(ui::confirm("c2"));
    EXPECT_EQ(ui::pendingAnswers(), 0);

    // Four questions and two confirms make six records, so index 4 is the first confirm.
    ASSERT_EQ(ui::records().size(), 6);
    EXPECT_EQ(ui::records()[0].kind, "question");
    EXPECT_EQ(ui::records()[0].text, "删除吗？");
    EXPECT_EQ(ui::records()[0].caption, "提示");
    EXPECT_EQ(ui::records()[4].kind, "confirm");
}

TEST_F(UiQueueTest, MessagesAreRecordedAndLeaveOtherKindsOfAnswerQueued)
{
    ui::queueText("/tmp/a.pcg");
    ui::message("导出完成！");
    ui::warning("注意");
    EXPECT_EQ(ui::pendingAnswers(), 1); // a file answer is not an answer to a message
    EXPECT_EQ(ui::saveFile("导出", "/tmp", "*.pcg"), "/tmp/a.pcg");
    ASSERT_EQ(ui::records().size(), 3);
    EXPECT_EQ(ui::records()[0].kind, "message");
    EXPECT_EQ(ui::records()[0].text, "导出完成！");
    EXPECT_EQ(ui::records()[1].kind, "warning");
    EXPECT_EQ(ui::records()[2].kind, "saveFile");
    EXPECT_EQ(ui::records()[2].caption, "导出");
}

TEST_F(UiQueueTest, FileAndFolderAnswers)
{
    ui::queueText("/x/page.xml");
    ui::queueText("");
    EXPECT_EQ(ui::openFile("打开", "", "*.xml"), "/x/page.xml");
    EXPECT_EQ(ui::selectFolder("选择", ""), ""); // "" is a cancel
    EXPECT_EQ(ui::openFile("打开", "", "*.xml"), ""); // nothing queued: cancel
    // A question's answer in front is not taken by a file dialog.
    ui::queueAnswer(Answer::Yes);
    EXPECT_EQ(ui::openFile("打开", "", "*.xml"), "");
    EXPECT_EQ(ui::pendingAnswers(), 1);
}

TEST_F(UiQueueTest, InputBoxes)
{
    struct Case {
        std::function<void()> queue;
        bool accepted;
        const char* value; // after the call, starting from "old"
    } const cases[] = {
        {[] { ui::queueText("新名称"); }, true, "新名称"},
        {[] { ui::queueText(""); }, true, ""},               // an empty entry is still an entry
        {[] { ui::queueAnswer(Answer::Ok); }, true, "old"},  // OK on the proposed value
        {[] { ui::queueAnswer(Answer::Cancel); }, false, "old"},
        {[] {}, false, "old"},
    };
    for (const Case& c : cases) {
        c.queue();
        // Starting each case from "old" shows that a cancel, or an OK without a text, leaves the
        // caller's string alone.
        QString value = "old";
        EXPECT_EQ(ui::inputText("重命名", "名称", value), c.accepted);
        EXPECT_EQ(value, QString::fromUtf8(c.value));
        EXPECT_EQ(ui::pendingAnswers(), 0);
    }
}

TEST_F(UiQueueTest, ModalFormsAreDrivenByTheQueue)
{
    QDialog dialog;
    dialog.setWindowTitle("新建页面");
    QString seen;
    // The callback runs inside execModal with the dialog passed there, and its int becomes the
    // result. It writes to seen by reference, so it must run before this test returns.
    ui::queueModal([&](QDialog* d) {
        seen = d->windowTitle();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::execModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(seen, "新建页面");
    EXPECT_EQ(ui::execModal(&dialog), QDialog::Rejected); // nothing queued: closed at once
    ASSERT_EQ(ui::records().size(), 2);
    EXPECT_EQ(ui::records()[0].kind, "modal");
    EXPECT_EQ(ui::records()[0].text, "QDialog");
    EXPECT_EQ(ui::records()[0].caption, "新建页面");
}

} // namespace
