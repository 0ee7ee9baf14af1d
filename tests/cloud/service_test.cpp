#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitLogin.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/service_fixture.h"
#include "platform/http.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "support/loopback.h"
#include "utilities/UnitFunction.h"
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(HttpEncoding, FieldsAndRepliesFollowTheServiceRules)
{
    // A space becomes "+", other text is escaped byte by byte from its UTF-8 form with lower-case
    // hex, and the marks !$'()*-.@_ pass unchanged. "~" is escaped too, which differs from common
    // URL encoders.
    EXPECT_EQ(platform::http::encodeField(QStringLiteral("a b")), QByteArray("a+b"));
    EXPECT_EQ(platform::http::encodeField(QStringLiteral("项目")), QByteArray("%e9%a1%b9%e7%9b%ae"));
    EXPECT_EQ(platform::http::encodeField(QStringLiteral("123\\info")), QByteArray("123%5cinfo"));
    EXPECT_EQ(platform::http::encodeField(QStringLiteral("!$'()*-.@_~&")), QByteArray("!$'()*-.@_%7e%26"));
    // CRLF, a lone LF and a lone CR each end a line, and the ending of the last line adds no empty
    // entry.
    EXPECT_EQ(platform::http::replyLines("0\r\n12\nx\ry\r\n"), (QStringList{"0", "12", "x", "y"}));
    // The trailing blank is kept on purpose: result codes are compared exactly, so "0 " must
    // remain different from "0".
    EXPECT_EQ(platform::http::replyLines("0 \r\n"), QStringList{"0 "});
    EXPECT_TRUE(platform::http::replyLines("").isEmpty());
    // The "&" and "=" inside a value are escaped, so they cannot be taken for the separators
    // between fields.
    EXPECT_EQ(platform::http::formBody({{"a", "x y"}, {"b", "&="}}), QByteArray("a=x+y&b=%26%3d"));
}

TEST_F(ServiceTest, ProjectRequestsAreBuiltByPositionFromTheStoredLogin)
{
    service->reply(QStringLiteral("newproject"), QStringLiteral("0\r\n731\r\n"));
    EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("my 项目"), QStringLiteral("Jquery")), QStringLiteral("731"));
    // The fields have no names: user, credential, project name and type are told apart by their
    // place between the "?" marks, so their order must not change.
    EXPECT_EQ(lastTarget(), "/Tarvikserver/newproject?alice?" + credential.toLatin1() + "?my+%e9%a1%b9%e7%9b%ae?Jquery");

    // Reply line 0 compares exactly; the table's failure results.
    const struct {
        const char* reply;
        // Codes 2 and 9 are handed to the caller as they are, while 7, an empty reply and "0 " all
        // end as -1. A 0 without a second line also gives -1, because the new project's id is
        // missing.
        const char* result;
    } newProjectCases[] = {{"0 \r\n5\r\n", "-1"}, {"2\r\n", "2"}, {"9", "9"}, {"0\r\n", "-1"}, {"", "-1"}, {"7\r\n", "-1"}};
    for (const auto& c : newProjectCases) {
        service->reply(QStringLiteral("newproject"), QLatin1String(c.reply));
        EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("n"), QStringLiteral("Jquery")), QLatin1String(c.result)) << c.reply;
    }
    // An HTTP error gives -1 whatever its body says.
    service->reply(QStringLiteral("newproject"), QStringLiteral("oops"), 500);
    EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("n"), QStringLiteral("Jquery")), QStringLiteral("-1"));

    service->reply(QStringLiteral("getTempToken"), QStringLiteral("3\r\n"));
    FormHttp->requestTempToken(QString());
    EXPECT_TRUE(lastTarget().endsWith("?" + credential.toLatin1() + "?")); // an empty last field

    service->reply(QStringLiteral("projectList"), QStringLiteral("0\r\n12\r\na+b\r\n"));
    // On code 0 the caller gets the whole reply, still encoded, so a+b is not yet "a b". With 9 it
    // gets just the code, and other codes such as 5 give an empty string.
    EXPECT_EQ(FormHttp->requestProjectList(), QStringLiteral("0\r\n12\r\na+b\r\n"));
    service->reply(QStringLiteral("projectList"), QStringLiteral("9\r\nx\r\n"));
    EXPECT_EQ(FormHttp->requestProjectList(), QStringLiteral("9"));
    service->reply(QStringLiteral("projectList"), QStringLiteral("5\r\n"));
    EXPECT_EQ(FormHttp->requestProjectList(), QString());

    service->reply(QStringLiteral("deleteProject"), QStringLiteral("oops"), 503);
    EXPECT_EQ(FormHttp->requestDeleteProject(QStringLiteral("12")), QStringLiteral("-1"));
}

TEST_F(ServiceTest, NothingIsSentWithoutAStoredLoginOfThisInstallationOrAnAddress)
{
    // Both calls would succeed if they were sent, so the results below can only come from being
    // stopped before sending.
    service->reply(QStringLiteral("newproject"), QStringLiteral("0\r\n1\r\n"));
    service->reply(QStringLiteral("deleteProject"), QStringLiteral("0\r\n"));
    // A login stored on another installation (other client id).
    TFormHttp::writeCredentialFile(QStringLiteral("alice?") + makeLoginToken(QStringLiteral("ABCDEF123456"), getMd5(kPassword)));
    // The two calls report a refusal differently: -1 for a new project, an empty string for a
    // deletion.
    EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("n"), QStringLiteral("Jquery")), QStringLiteral("-1"));
    EXPECT_EQ(FormHttp->requestDeleteProject(QStringLiteral("1")), QString());
    // The credential dropped, even though the in-memory login still holds one.
    TFormHttp::writeCredentialFile(QStringLiteral("alice?"));
    EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("n"), QStringLiteral("Jquery")), QStringLiteral("-1"));
    EXPECT_TRUE(service->requests().isEmpty());

    // Logged out in memory, but the stored login matches: the request goes.
    TFormHttp::writeCredentialFile(QStringLiteral("alice?") + credential);
    // The offline flag does not hold a request back; the stored login decides. The 1 returned
    // below is the project id from the reply set at the start.
    w->offline = QStringLiteral("1");
    EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("n"), QStringLiteral("Jquery")), QStringLiteral("1"));

    // No address set: nothing leaves the machine.
    w->serverUrl.clear();
    EXPECT_EQ(FormHttp->requestNewProject(QStringLiteral("n"), QStringLiteral("Jquery")), QStringLiteral("-1"));
    // The count is still 1, from the request made while logged out, so the call without an address
    // added nothing.
    EXPECT_EQ(service->requests().size(), 1);
}

TEST_F(ServiceTest, LoginStoresTheCredentialPrivatelyAndAWrongPasswordChangesNothing)
{
    // A known starting value, so the check after the refused login can tell that the file was not
    // rewritten.
    TFormHttp::writeCredentialFile(QStringLiteral("old?"));
    TFormHttp::writeFirstStartDate(QStringLiteral("2026-01-01T00:00:00Z"));
    service->reply(QStringLiteral("login"), QStringLiteral("1\r\n"));
    w->offline = QStringLiteral("0");
    EXPECT_EQ(FormHttp->serviceLogin(QStringLiteral(" bob"), getMd5(kPassword)), QStringLiteral("1"));
    // The refused login also ends the current session: the flag was set to 0 just before the call
    // and is now 1.
    EXPECT_EQ(w->offline, QStringLiteral("1"));
    EXPECT_EQ(storedUser(), QStringLiteral("old?"));

    service->reply(QStringLiteral("login"), QStringLiteral("0\r\n"));
    EXPECT_EQ(FormHttp->serviceLogin(QStringLiteral(" bob"), getMd5(kPassword)), QStringLiteral("0"));
    // The leading blank of the user name is sent as %20 here, not as the "+" used for a project
    // name.
    EXPECT_EQ(lastTarget(), "/Tarvikserver/login?%20bob?" + credential.toLatin1());
    EXPECT_EQ(w->offline, QStringLiteral("0"));
    EXPECT_EQ(w->loginUser, QStringLiteral(" bob"));
    EXPECT_EQ(w->loginToken, credential);
    // Trimmed because of the blank in front of bob, so the check does not depend on whether it
    // survives being written and read.
    EXPECT_EQ(storedUser().trimmed(), QStringLiteral("bob?") + credential);
    // A successful login also clears the first-start date written above.
    EXPECT_TRUE(TFormHttp::readFirstStartDate().isEmpty());
    // Qt reports the owner and the current user separately, so both pairs are expected; the exact
    // comparison rules out access for the group and others.
    EXPECT_EQ(QFile::permissions(nativeDir() + QStringLiteral("code/inuim.sca")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    platform::XmlDocument info;
    info.loadFromFile(appPath() + QStringLiteral("info.xml"));
    // The login also leaves the client id in info.xml, in the element spelled componet.
    EXPECT_EQ(info.documentElement().findChild(QStringLiteral("componet")).text(), TFormFunction::getClientId());
}

TEST_F(ServiceTest, AFirstWriteMakesTheFiveLinesAndOnlyItsKeyIsFilled)
{
    // Without the file, the writer has to lay out the complete section by itself.
    QFile::remove(nativeDir() + QStringLiteral("code/inuim.sca"));
    TFormHttp::writeHomeToken(QStringLiteral("tok"), QStringLiteral("2026-12-14T01:02:03Z"));
    // Reading the bytes checks the exact text: the keys in this order, CRLF endings and empty
    // values for the keys that were not written.
    EXPECT_EQ(platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("code/inuim.sca"))),
              QStringLiteral("[System]\r\nuser=\r\ndate=\r\ntoken=tok\r\ntokenvalidity=2026-12-14T01:02:03Z\r\n"));
    EXPECT_EQ(TFormHttp::readHomeToken(), (QPair<QString, QString>{"tok", "2026-12-14T01:02:03Z"}));
    TFormHttp::writeCredentialFile(QStringLiteral("carol?"));
    const TFormHttp::StoredLogin login = TFormHttp::readCredentialFile();
    // The text is split at the "?". With nothing behind it the user name is still returned, while
    // the credential and the digest stay empty.
    EXPECT_EQ(login.user, QStringLiteral("carol"));
    EXPECT_TRUE(login.credential.isEmpty());
    EXPECT_TRUE(login.passwordDigest.isEmpty());
}

TEST_F(ServiceTest, FormPostsSendTheirFieldsInOrderAndAccountCodesAreExact)
{
    // Set before the request, because the sign is expected as the first field of the posted body.
    platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), QStringLiteral("smsSign"), QStringLiteral("SIGN"));
    service->reply(QStringLiteral("phoneMessage"), QStringLiteral("0\r\n123456\r\nTK\r\n"));
    EXPECT_EQ(FormHttp->requestSmsCode(QStringLiteral("13800000000"), QStringLiteral("1"), QString()),
              QStringLiteral("0\r\n123456\r\nTK\r\n"));
    const testsupport::RecordedRequest post = service->requests().last();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/Tarvikserver/phoneMessage");
    // An empty user is still sent as "user=", so the list of fields stays the same.
    EXPECT_EQ(post.body, "sign=SIGN&phone=13800000000&stype=1&user=");
    EXPECT_EQ(post.headers.value("content-type"), "application/x-www-form-urlencoded");

    service->reply(QStringLiteral("tvpdure"), QStringLiteral("0\r\n"));
    w->offline = QStringLiteral("1");
    // The old password is passed as a digest and the new one as plain text; the body below shows
    // that both go out as digests.
    EXPECT_EQ(FormHttp->changePassword(getMd5(kPassword), QStringLiteral("new one")), QStringLiteral("0"));
    EXPECT_EQ(service->requests().last().body, "user=alice&passwordold=" + getMd5(kPassword).toLatin1() +
                                                   "&password=" + getMd5(QStringLiteral("new one")).toLatin1());
    // The credential is derived from the password digest, so a changed password needs a new one.
    // It must reach memory and the file alike, or the next request would go out with the old
    // credential.
    const QString fresh = makeLoginToken(TFormFunction::getClientId(), getMd5(QStringLiteral("new one")));
    EXPECT_EQ(w->loginToken, fresh);
    EXPECT_EQ(w->loginUser, QStringLiteral("alice"));
    EXPECT_EQ(w->offline, QStringLiteral("0"));
    EXPECT_EQ(storedUser(), QStringLiteral("alice?") + fresh);
}

TEST_F(ServiceTest, ReplyNineDropsTheCredentialAndOpensTheLoginDialogFilledIn)
{
    service->reply(QStringLiteral("deleteProject"), QStringLiteral("9\r\n"));
    ShownLogin shown;
    // Has to be queued before reloginRequired, which opens the dialog.
    queueLoginDialog(shown);
    // The request itself just returns 9; dropping the credential and asking for a new login is a
    // separate step the caller takes.
    EXPECT_EQ(FormHttp->requestDeleteProject(QStringLiteral("4")), QStringLiteral("9"));
    FormHttp->reloginRequired();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("密码错误，需要重新登录！")});
    EXPECT_EQ(shown.user, QStringLiteral("alice"));
    EXPECT_TRUE(shown.passwordFocused);
    // The part before the "?" is kept, which lets the dialog offer the name and put the focus on
    // the password.
    EXPECT_EQ(storedUser(), QStringLiteral("alice?"));
    EXPECT_EQ(w->loginUser, QStringLiteral("alice"));
    EXPECT_TRUE(w->loginToken.isEmpty());
    EXPECT_EQ(w->offline, QStringLiteral("1"));
    EXPECT_EQ(w->statusText(0), QStringLiteral("未登录"));
    // No further project request leaves.
    service->clearRequests();
    // With the credential gone from the file, the call stops before sending and returns an empty
    // string.
    EXPECT_EQ(FormHttp->requestDeleteProject(QStringLiteral("4")), QString());
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(ServiceTest, LoginDialogAnswersEachCodeAndKeepsTheDialogOpenOnFailure)
{
    // The last two cases share one message: an HTTP 500 and a code of "0 " with a trailing blank
    // are both treated as a failed connection, not as a login.
    const struct {
        const char* reply;
        int status;
        const char* message;
    } cases[] = {
        {"1\r\n", 200, "密码错误！"},
        {"2\r\n", 200, "用户名不存在！"},
        {"6\r\n", 200, "当前用户已被禁用！"},
        {"", 500, "网络连接错误！"},
        {"0 \r\n", 200, "网络连接错误！"},
    };
    TFormLogin dialog(w);
    dialog.show();
    for (const auto& c : cases) {
        platform::ui::clearRecords();
        service->reply(QStringLiteral("login"), QLatin1String(c.reply), c.status);
        // Both fields are filled again in every round, so a case does not rely on what the dialog
        // keeps after a failure.
        dialog.EditUser->setText(QStringLiteral("alice"));
        dialog.EditPassword->setText(kPassword);
        // Return in the password field must start the login, just as the button does further down.
        QTest::keyClick(dialog.EditPassword, Qt::Key_Return);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.reply;
        EXPECT_TRUE(dialog.isVisible());
    }
    // Blanks only: refused here, nothing sent.
    service->clearRequests();
    platform::ui::clearRecords();
    dialog.EditUser->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog.ButtonLogin, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("用户名不能为空！")});
    EXPECT_TRUE(service->requests().isEmpty());

    service->reply(QStringLiteral("login"), QStringLiteral("0\r\n"));
    dialog.EditUser->setText(QStringLiteral("alice"));
    QTest::mouseClick(dialog.ButtonLogin, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(w->statusText(0), QStringLiteral("当前用户：alice"));
    // Stops the test here if the entry does not exist, since the next line uses the pointer.
    ASSERT_NE(w->NLogin, nullptr);
    EXPECT_EQ(w->NLogin->text(), QStringLiteral("注销alice"));
}

TEST_F(ServiceTest, LoggingInLeavesNoSecretInTheLog)
{
    service->reply(QStringLiteral("login"), QStringLiteral("0\r\n"));
    FormHttp->serviceLogin(QStringLiteral("alice"), getMd5(kPassword));
    // The lines after the code are a date, the key id, the key and the token; the last two must
    // not appear in the log.
    service->reply(QStringLiteral("getTempToken"), QStringLiteral("0\r\n2026-12-14T00:00:00Z\r\nID\r\nSECRETKEY\r\nTOKEN\r\n"));
    FormCloudSync->getTempCredentials(QString());
    w->errorLog(QStringLiteral("probe")); // the log exists and is written
    QString log;
    platform::readGbkFile(appPath() + QStringLiteral("log\\log.txt"), log);
    // The password digest and the credential built from it are searched for as well, since either
    // one is used in logging in.
    for (const QString& secret : {getMd5(kPassword), credential, QStringLiteral("SECRETKEY"), QStringLiteral("TOKEN")})
        EXPECT_FALSE(log.contains(secret));
}

TEST_F(ServiceTest, StoreCredentialsAreReusedOnlyForTheSameProjectAndForgottenAtLogout)
{
    service->reply(QStringLiteral("getTempToken"), QStringLiteral("0\r\n2026-12-14T00:00:00Z\r\nID\r\nK\r\nT\r\n"));
    w->cloudProjectId = QStringLiteral("12");
    EXPECT_EQ(FormCloudSync->getTempCredentials(QStringLiteral("projectid")), QStringLiteral("0"));
    EXPECT_EQ(FormCloudSync->getTempCredentials(QStringLiteral("projectid")), QStringLiteral("0"));
    // The second call was answered from the credentials already held, so the service saw one
    // request.
    EXPECT_EQ(service->requests().size(), 1);
    w->cloudProjectId = QStringLiteral("13");
    EXPECT_EQ(FormCloudSync->getTempCredentials(QStringLiteral("projectid")), QStringLiteral("0"));
    EXPECT_EQ(service->requests().size(), 2);
    // The last field is the project id now set in the window, not the word passed as the argument.
    EXPECT_TRUE(service->requests().last().target.endsWith("?13"));
    // Answers the dialog that logging out may open, so the test does not stop to wait for a user.
    platform::ui::queueModal([](QDialog*) { return int(QDialog::Rejected); });
    w->logout();
    EXPECT_TRUE(FormCloudSync->credentials().accessKeyId.isEmpty());

    service->reply(QStringLiteral("getTempToken"), QStringLiteral("8\r\n"));
    // The login is written again after the logout, because without a matching one no request would
    // be sent and the 8 would never arrive.
    TFormHttp::writeCredentialFile(QStringLiteral("alice?") + credential);
    EXPECT_EQ(FormCloudSync->getTempCredentials(QString()), QStringLiteral("8"));
    // A reply without any line has no code to pass on, so the result is -1.
    service->reply(QStringLiteral("getTempToken"), QString());
    EXPECT_EQ(FormCloudSync->getTempCredentials(QString()), QStringLiteral("-1"));
}

TEST_F(ServiceTest, TheManagerSkipsServiceIdsThatAreNotPlainNames)
{
    // After the code the reply is a run of id and name pairs. The second has an id containing a
    // path, ..\x, and the third, 14, has the name %zz, which is not a valid escape.
    service->reply(QStringLiteral("projectList"),
                   QStringLiteral("0\r\n12\r\nok\r\n..\\x\r\nbad\r\n14\r\n%zz\r\n15\r\na+b\r\n"));
    TFormOpenProject d(w); // merges the service's list as it is made
    EXPECT_EQ(d.serverIds, (QStringList{"12", "15"}));
    // Names are decoded on the way in, so a+b is listed as "a b". The ids and names must keep
    // matching places, which is why a refused pair is missing from both lists.
    EXPECT_EQ(d.serverNames, (QStringList{"ok", "a b"}));
    // One message for each of the two pairs left out.
    EXPECT_EQ(messages().size(), 2);
}


} // namespace
