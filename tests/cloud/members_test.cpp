/*
 * Tests the member list of a cloud project, the dialog that adds a member and the password change,
 * with the loopback service giving the result codes. TFormMutiUsers requests the list in its
 * constructor, so replies and dialog answers must be in place before it is created. The dialogs
 * then check input locally, and only what passes is sent.
 */
#include "cloud/UnitMutiUsers.h"
#include "cloud/UnitPassword.h"
#include "cloud/service_fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class MembersTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        w->cloudProjectId = QStringLiteral("42");
        // The result code, then one member per line. This reply stays the same for the whole test.
        service->reply(QStringLiteral("getProjectUsersList"), QStringLiteral("0\r\nalice\r\nbob\r\n"));
    }
};

TEST_F(MembersTest, ListsRemovesAndAddsMembersButNeverTheUserThemself)
{
    TFormMutiUsers d(w);
    EXPECT_EQ(d.members(), (QStringList{"alice", "bob"}));
    EXPECT_TRUE(service->requests().last().target.endsWith("?42"));

    // Own row: refused before any question or request.
    d.ListView->topLevelItem(0)->setSelected(true);
    service->clearRequests();
    d.deleteMember();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("不能删除该用户！")});
    EXPECT_TRUE(service->requests().isEmpty());

    // Otherwise alice's row could stay selected, and deleting it is refused.
    d.ListView->clearSelection();
    d.ListView->topLevelItem(1)->setSelected(true);
    service->reply(QStringLiteral("deleteProjectUser"), QStringLiteral("0\r\n"));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    d.deleteMember();
    // The service would still list bob, so the row was removed here and not by loading the list
    // again. The same holds for carol, who is added further down.
    EXPECT_EQ(d.members(), QStringList{"alice"});
    // The last question mark stands before the project id; starting three characters earlier takes
    // in "bob" as well.
    EXPECT_EQ(service->requests().last().target.mid(service->requests().last().target.lastIndexOf('?') - 3), "bob?42");

    // Adding: a name already listed is refused locally; the service's codes answered.
    TFormMutiUsersAdd add(&d);
    add.EditUser->setText(QStringLiteral("alice"));
    platform::ui::clearRecords();
    add.ButtonOkClick();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("该用户已经添加！")});
    const struct {
        const char* reply;
        const char* message;
    } cases[] = {{"1\r\n", "用户名不存在！"}, {"8\r\n", "您已被移出本项目！"}, {"", "网络连接错误！"}};
    add.EditUser->setText(QStringLiteral("carol"));
    // The dialog stays usable after each refusal, so one instance serves all the cases. An empty
    // reply counts as a network error.
    for (const auto& c : cases) {
        platform::ui::clearRecords();
        service->reply(QStringLiteral("addProjectUser"), QLatin1String(c.reply));
        add.ButtonOkClick();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.reply;
    }
    service->reply(QStringLiteral("addProjectUser"), QStringLiteral("0\r\n"));
    add.ButtonOkClick();
    EXPECT_EQ(add.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.members(), (QStringList{"alice", "carol"}));
}

TEST_F(MembersTest, ANineLogsInAgainAndALoginLeftEmptyEndsTheRetries)
{
    service->reply(QStringLiteral("getProjectUsersList"), QStringLiteral("9\r\n"));
    platform::ui::queueModal([](QDialog*) { return int(QDialog::Rejected); });
    TFormMutiUsers d(w);
    // One request only: with the login dialog cancelled, the list is not asked for again.
    EXPECT_EQ(service->operations(), QStringList{QStringLiteral("getProjectUsersList")});
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("密码错误，需要重新登录！"), QStringLiteral("网络连接错误！")}));
    EXPECT_TRUE(d.members().isEmpty());
}

TEST_F(MembersTest, PasswordChangeChecksLocallyThenAnswersTheServiceCodes)
{
    // The limit is 30 bytes, not characters: 31 digits are too many, and so are 16 Chinese
    // characters, which take two bytes each in GBK, 32 in all.
    const struct {
        const char* password;
        const char* confirmation;
        const char* message;
    } local[] = {
        {"abc", "abd", "确认密码不一致！"},
        {"1234567890123456789012345678901", "1234567890123456789012345678901", "密码长度不能超过30位！"},
        {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六", "密码长度不能超过30位！"},
    };
    TFormPassword d(w);
    for (const auto& c : local) {
        platform::ui::clearRecords();
        d.EditPassword->setText(QString::fromUtf8(c.password));
        d.EditPassword2->setText(QString::fromUtf8(c.confirmation));
        d.ButtonOkClick();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.password;
    }
    EXPECT_TRUE(service->requests().isEmpty() || service->operations().count(QStringLiteral("tvpdure")) == 0);

    d.EditOldPassword->setText(kPassword);
    // Exactly 30 digits, the longest password that passes the local check.
    d.EditPassword->setText(QStringLiteral("123456789012345678901234567890"));
    d.EditPassword2->setText(d.EditPassword->text());
    platform::ui::clearRecords();
    // Code 1 means a wrong old password here; the dialog stays open for the next try.
    service->reply(QStringLiteral("tvpdure"), QStringLiteral("1\r\n"));
    d.ButtonOkClick();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("旧密码错误！")});
    platform::ui::clearRecords();
    service->reply(QStringLiteral("tvpdure"), QStringLiteral("0\r\n"));
    d.ButtonOkClick();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("修改密码成功！")});
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(w->statusText(0), QStringLiteral("当前用户：alice"));
}

} // namespace
