/*
 * Drives the sign-up, password-reset and welcome dialogs against the loopback service, which
 * answers with replies set by the test. A reply has to be set before the handler that sends the
 * request is called; the test then fills the fields, calls the handler directly and compares the
 * recorded messages and requests. In both SMS flows the reply brings a code and a token: the code
 * is compared with what the user types, and the token goes out with the final request.
 */
#include "cloud/UnitForgetPassword.h"
#include "cloud/UnitRegister.h"
#include "cloud/UnitWelcom.h"
#include "cloud/service_fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class RegisterTest : public ServiceTest {
protected:
    // A sign-up dialog whose SMS code for 13800000000 was requested.
    void fill(TFormRegister& d, const QString& user, const QString& password, const QString& phone,
              const QString& code = QStringLiteral("123456"))
    {
        // Both password fields get the same text, so a refusal never comes from the two differing.
        d.EditUser->setText(user);
        d.EditPassword->setText(password);
        d.EditPassword2->setText(password);
        d.EditPhone->setText(phone);
        d.EditlCheck->setText(code);
    }
};

TEST_F(RegisterTest, SignUpChecksRunInOrderBeforeAnyRequest)
{
    service->reply(QStringLiteral("phoneMessage"), QStringLiteral("0\r\n123456\r\nTK\r\n"));
    TFormRegister d(w);
    d.EditPhone->setText(QStringLiteral("13800000000"));
    d.ButtonMessengeClick();
    EXPECT_FALSE(d.ButtonMessenge->isEnabled());
    EXPECT_TRUE(d.Timer->isActive());
    // Ticking by hand runs the countdown without waiting real seconds. The first tick shows 59,
    // the 58 in the loop still leave the button disabled, and the 60th enables it with the resend
    // text.
    d.sms.tick(d.ButtonMessenge);
    EXPECT_EQ(d.ButtonMessenge->text(), QStringLiteral("59秒后点击重发"));
    for (int i = 0; i < 58; ++i)
        d.sms.tick(d.ButtonMessenge);
    EXPECT_FALSE(d.ButtonMessenge->isEnabled());
    d.sms.tick(d.ButtonMessenge);
    EXPECT_TRUE(d.ButtonMessenge->isEnabled());
    EXPECT_EQ(d.ButtonMessenge->text(), QStringLiteral("重新发送验证码"));

    const QString ok = QStringLiteral("13800000000");
    // Each case breaks one rule and keeps the earlier ones: names of 5 and 26 characters lie just
    // outside 6 to 25, and the refused password has 31. The phone 13800000001 is well formed but
    // is not the one the code was requested for.
    const struct {
        const char* user;
        const char* password;
        QString phone;
        const char* code;
        const char* message; // empty: the checks pass
    } cases[] = {
        {"1abcdef", "pw", ok, "123456", "第一个字符必须是字母！"},
        {"abcde", "pw", ok, "123456", "用户名长度必须在6~25之间！"},
        {"abcdefghijklmnopqrstuvwxyz", "pw", ok, "123456", "用户名长度必须在6~25之间！"},
        {"abc-def", "pw", ok, "123456", "请输入正确的用户名！"},
        {"abc def", "pw", ok, "123456", "请输入正确的用户名！"},
        {"abcdef", "1234567890123456789012345678901", ok, "123456", "密码长度不能超过30位！"},
        {"abcdef", "pw", QStringLiteral("12345678"), "123456", "请输入正确的手机号！"},
        {"abcdef", "pw", QStringLiteral("13800000001"), "123456", "手机号与验证码不一致！请重新获取验证码！"},
        {"abcdef", "pw", ok, "654321", "验证码不正确，请重新输入！"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the message and the absence of requests belong to this attempt
        // alone.
        platform::ui::clearRecords();
        service->clearRequests();
        fill(d, QString::fromUtf8(c.user), QString::fromUtf8(c.password), c.phone, QString::fromUtf8(c.code));
        d.signUp();
        // Comparing the whole list also proves that the checks stop at the first failure, with one
        // message shown.
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.user << " " << c.password;
        EXPECT_TRUE(service->requests().isEmpty());
    }
    // The minus sign is accepted and counts: -12345678 passes with nine characters, while the same
    // eight digits without it are refused.
    EXPECT_TRUE(SmsState::validPhone(QStringLiteral("123456789")));
    EXPECT_TRUE(SmsState::validPhone(QStringLiteral("-12345678")));
    EXPECT_FALSE(SmsState::validPhone(QStringLiteral("12345678")));

    // 25 characters and a 30-character password pass; the service is asked with the token.
    service->reply(QStringLiteral("registtvp"), QStringLiteral("1\r\n"));
    platform::ui::clearRecords();
    fill(d, QStringLiteral("a234567890123456789012345"), QStringLiteral("123456789012345678901234567890"), ok);
    d.signUp();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("用户已经存在！")});
    // TK comes from the SMS reply at the start of the test. The comparison stops at "password=",
    // so the value sent there is not checked here.
    EXPECT_TRUE(service->requests().last().body.startsWith("user=a234567890123456789012345&token=TK&password="));
}

// The service has created the account by the time the local write fails, so the message must not
// read like a failed sign-up that the user would repeat.
TEST_F(RegisterTest, ASignUpWhoseLocalWriteFailsSaysTheAccountExists)
{
    service->reply(QStringLiteral("registtvp"), QStringLiteral("0\r\n"));
    QFile::remove(nativeDir() + QStringLiteral("code/inuim.sca"));
    QDir(nativeDir() + QStringLiteral("code")).removeRecursively(); // nowhere to store the login
    EXPECT_TRUE(FormHttp->registerUser(QStringLiteral("abcdef"), QStringLiteral("pw"), QString(), QStringLiteral("TK"),
                                       QString(), QStringLiteral("13800000000"), QString())
                    .isEmpty());
    // An assertion that ends the test, because first() on an empty list is not allowed.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("注册成功！")));
    EXPECT_FALSE(messages().first().contains(QStringLiteral("网络连接错误")));
}

TEST_F(RegisterTest, ResetTakesTheNameFromItsOpenerAndNeedsTheSmsCode)
{
    service->reply(QStringLiteral("phoneMessage"), QStringLiteral("0\r\n777777\r\nRT\r\n"));
    // The dialog gets the user name from its constructor, and the SMS request below must pass that
    // name on with stype 2.
    TFormForgetPassword reset(QStringLiteral("alice"), w);
    EXPECT_EQ(reset.EditUser->text(), QStringLiteral("alice"));
    reset.EditPhone->setText(QStringLiteral("13800000000"));
    reset.ButtonMessengeClick();
    EXPECT_TRUE(service->requests().last().body.endsWith("&stype=2&user=alice"));
    reset.EditlCheck->setText(QStringLiteral("000000"));
    platform::ui::clearRecords();
    reset.verifyCode();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("验证码不正确，请重新输入！")});

    // The reply and the modal handler must both be in place before verifyCode, which opens the
    // new-password dialog once the code is right.
    service->reply(QStringLiteral("tvpseched"), QStringLiteral("0\r\n"));
    reset.EditlCheck->setText(QStringLiteral("777777"));
    platform::ui::queueModal([](QDialog* d) {
        auto* modify = qobject_cast<TFormForgetPasswoedModify*>(d);
        // Another dialog type is rejected here, so the test fails on its expectations instead of
        // using a null pointer.
        if (!modify)
            return int(QDialog::Rejected);
        modify->EditPassword->setText(QStringLiteral("newpw"));
        modify->EditPassword2->setText(QStringLiteral("newpw"));
        modify->ButtonOkClick();
        return modify->result();
    });
    platform::ui::clearRecords();
    reset.verifyCode();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("修改密码成功！")});
    EXPECT_EQ(reset.result(), int(QDialog::Accepted));
    // The new password goes out as its MD5 digest, together with RT, the token from the SMS reply.
    EXPECT_EQ(service->requests().last().body,
              "user=alice&phone=13800000000&password=" + getMd5(QStringLiteral("newpw")).toLatin1() + "&token=RT");
}

TEST_F(RegisterTest, TheWelcomeWindowLogsIn)
{
    service->reply(QStringLiteral("login"), QStringLiteral("0\r\n"));
    TFormWelcom welcome(w);
    // The fixture has alice's login stored already, but the name and password are typed in, so the
    // result comes from the dialog's own login.
    welcome.EditUser->setText(QStringLiteral("alice"));
    welcome.EditPassword->setText(kPassword);
    welcome.login();
    EXPECT_EQ(welcome.result(), int(QDialog::Accepted));
    EXPECT_EQ(w->offline, QStringLiteral("0"));
    EXPECT_EQ(w->statusText(0), QStringLiteral("当前用户：alice"));
}

} // namespace
