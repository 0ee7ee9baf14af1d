/*
 * Runs the object store client, its signing and stamp helpers, and the first download of a project
 * against loopback servers. The fixture configures both servers, writes a login and fetches
 * temporary credentials, in that order, since the fetch needs the service and the login and the
 * signed requests need the credentials. The store tests then call the client and compare three
 * things: the returned code, what the store holds, and the messages recorded for the user. The
 * last two tests put damaged packages on the store and check that the download undoes what it
 * began.
 */
#include "cloud/UnitCloudSync.h"
#include "settings/UnitNewProject.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitThreads.h"
#include "mainwindow/projects_fixture.h"
#include "platform/ini.h"
#include "platform/errors.h"
#include "platform/zip.h"
#include "support/loopback.h"
#include "utilities/UnitFunction.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The loopback store and service, with credentials fetched for project 123.
class StoreTest : public ProjectTest {
protected:
    // Leaves a logged-in client with credentials for project 123, fixed run stamps and an empty
    // message record. The ASSERT near the end stops the setup when the credentials are refused, so
    // later failures are not misread as store errors.
    void SetUp() override
    {
        ProjectTest::SetUp();
        cloudthreads::waitAll(); // the first-start report of the fresh program folder
        service = std::make_unique<testsupport::LoopbackService>();
        service->configure(w->configFile);
        store = std::make_unique<testsupport::LoopbackStore>(QStringLiteral("AKID"), QStringLiteral("sk/secret+"),
                                                             QStringLiteral("sec-token"));
        store->configure(w->configFile);
        // The service's clock is set three days back and the store's one hour before that. A
        // request dated from the machine's own clock would therefore be 73 hours away from the
        // store's time, while one derived from the service's reply matches it.
        const QDateTime serverTime = QDateTime::currentDateTimeUtc().addSecs(-3 * 86400);
        // The client dates its requests one hour before the time the service gives.
        store->setNow(serverTime.addSecs(-3600));
        // The reply is a status line, the server time, then key id, secret and token. The last
        // three must equal the values the store was built with, or its signature check fails.
        service->reply(QStringLiteral("getTempToken"),
                       QStringLiteral("0\r\n%1\r\nAKID\r\nsk/secret+\r\nsec-token\r\n")
                           .arg(serverTime.toString(Qt::ISODate)));
        TFormHttp::writeCredentialFile(QStringLiteral("alice?") +
                                       makeLoginToken(TFormFunction::getClientId(), getMd5(QStringLiteral("pw"))));
        w->cloudProjectId = QStringLiteral("123");
        ASSERT_EQ(FormCloudSync->getTempCredentials(QStringLiteral("projectid")), QStringLiteral("0"));
        // Fixed values make the upload's metadata predictable: the two are joined to
        // "2026-12-14T08:00:00Z042".
        FormCloudSync->runStamp = QStringLiteral("2026-12-14T08:00:00Z");
        FormCloudSync->runMillis = QStringLiteral("042");
        // Tests here assert that no message was recorded, so anything the setup produced is
        // dropped first.
        platform::ui::clearRecords();
    }
    void TearDown() override
    {
        store.reset();
        service.reset();
        ProjectTest::TearDown();
    }
    QString file(const QString& name) const { return platform::fs::designer(m_dir->path() + QLatin1Char('/') + name); }
    std::unique_ptr<testsupport::LoopbackService> service;
    std::unique_ptr<testsupport::LoopbackStore> store;
};

TEST_F(StoreTest, ObjectsGoUpComeBackAndGoAwaySigned)
{
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/up.zip"), "zip bytes");
    EXPECT_EQ(FormHttp->ossPutObject(file(QStringLiteral("up.zip")), QStringLiteral("123\\info")), QStringLiteral("0"));
    // The key's backslash travels percent-encoded in lower case, but the store keeps the object
    // under the plain key.
    EXPECT_EQ(store->requests().last().target, "/123%5cinfo");
    EXPECT_EQ(store->object(QStringLiteral("123\\info")), "zip bytes");
    EXPECT_EQ(store->meta(QStringLiteral("123\\info")), "2026-12-14T08:00:00Z042");
    EXPECT_EQ(FormHttp->ossHeadObject(QStringLiteral("123\\info")), QStringLiteral("2026-12-14T08:00:00Z042"));

    EXPECT_EQ(FormHttp->ossGetObject(QStringLiteral("123\\info"), file(QStringLiteral("down.zip"))), QStringLiteral("0"));
    EXPECT_EQ(testsupport::readBytes(m_dir->path() + QStringLiteral("/down.zip")), "zip bytes");
    EXPECT_EQ(FormHttp->ossDeleteObject(QStringLiteral("123\\info")), QStringLiteral("0"));
    // The object went with the first delete, so the second finds nothing and gives "1". The check
    // after it shows that this raises no message.
    EXPECT_EQ(FormHttp->ossDeleteObject(QStringLiteral("123\\info")), QStringLiteral("1"));
    EXPECT_TRUE(platform::ui::records().isEmpty());
}

TEST_F(StoreTest, FailuresGiveTheirCodesAndOnlyTheRightMessages)
{
    // Missing: "1"; without a message for the server copy.
    EXPECT_EQ(FormHttp->ossGetObject(QStringLiteral("123\\mainsrv.xml.zip"), file(QStringLiteral("a"))), QStringLiteral("1"));
    EXPECT_TRUE(platform::ui::records().isEmpty());
    // An ordinary page object that is missing gives the same "1" as the server copy above, but
    // here the user is told, with the key in the text.
    EXPECT_EQ(FormHttp->ossGetObject(QStringLiteral("123\\page1.zip"), file(QStringLiteral("a"))), QStringLiteral("1"));
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records().first().text, QStringLiteral("下载文件出错：123\\page1.zip"));

    store->put(QStringLiteral("123\\x"), "data");
    // The two failures are used up by the download and the delete that follow; both give "2",
    // which sets a failing store apart from a missing object.
    store->failNext(2);
    EXPECT_EQ(FormHttp->ossGetObject(QStringLiteral("123\\x"), file(QStringLiteral("a"))), QStringLiteral("2"));
    EXPECT_EQ(FormHttp->ossDeleteObject(QStringLiteral("123\\x")), QStringLiteral("2"));
    // A failed download must not leave a file at the target, where it could be taken for the
    // object.
    EXPECT_FALSE(QFile::exists(m_dir->path() + QStringLiteral("/a")));
    platform::ui::clearRecords();
    // The local source does not exist, which gives "-1"; the message names the local path and not
    // the key.
    EXPECT_EQ(FormHttp->ossPutObject(file(QStringLiteral("missing")), QStringLiteral("123\\y")), QStringLiteral("-1"));
    EXPECT_EQ(platform::ui::records().first().text, QStringLiteral("上传文件出错：") + file(QStringLiteral("missing")));

    // A wrong secret is refused by the store: an error status, "1" for a PUT.
    FormCloudSync->clearCredentials();
    service->reply(QStringLiteral("getTempToken"),
                   QStringLiteral("0\r\n%1\r\nAKID\r\nwrong\r\nsec-token\r\n").arg(QDateTime::currentDateTimeUtc().addSecs(-3 * 86400).toString(Qt::ISODate)));
    // Fetching still succeeds, because the wrong secret shows up only when the store checks a
    // signature made with it.
    ASSERT_EQ(FormCloudSync->getTempCredentials(QStringLiteral("projectid")), QStringLiteral("0"));
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/up"), "x");
    EXPECT_EQ(FormHttp->ossPutObject(file(QStringLiteral("up")), QStringLiteral("123\\y")), QStringLiteral("1"));
    EXPECT_FALSE(store->has(QStringLiteral("123\\y")));

    // Keys whose project id is not a plain name never reach an address.
    store->clearRequests();
    // The key is refused before any request is made, so the code is "-1" and the store sees no
    // traffic.
    EXPECT_EQ(FormHttp->ossDeleteObject(QStringLiteral("..\\x")), QStringLiteral("-1"));
    EXPECT_TRUE(store->requests().isEmpty());
}

// The signature is compared with the HMAC helper run over a hand-written string, so a mismatch
// points at how the string was assembled. The second check pins the helper itself to a fixed
// digest.
TEST(StoreSigning, StringsToSignFollowTheVerb)
{
    // HEAD: no content type and no meta line; the key's backslash is signed as it is.
    const QString head = QStringLiteral("HEAD\n\n\nDate\nx-oss-security-token:\n/Ruzevuvur/123\\info");
    EXPECT_EQ(TFormHttp::ossSignature(QStringLiteral("HEAD"), QString(), QStringLiteral("123\\info"), QString(),
                                      QStringLiteral("Date")),
              TFormHttp::hmacSha1Base64(QString(), head));
    EXPECT_EQ(TFormHttp::hmacSha1Base64(QStringLiteral("key"), QStringLiteral("The quick brown fox jumps over the lazy dog")),
              QStringLiteral("3nybhbi3iqa8ino29wqQcBydtNk="));
}

TEST(Stamps, FormatsAndParsesInUtc)
{
    // File stamps go in steps of two seconds, rounded down: 10:20:05.700 becomes 10:20:04, while
    // the even 10:20:06 stays.
    EXPECT_EQ(TFormHttp::fileTimeStamp(QDateTime(QDate(2026, 3, 1), QTime(10, 20, 5, 700), Qt::UTC)),
              QStringLiteral("2026-03-01T10:20:04Z"));
    EXPECT_EQ(TFormHttp::fileTimeStamp(QDateTime(QDate(2026, 3, 1), QTime(10, 20, 6), Qt::UTC)),
              QStringLiteral("2026-03-01T10:20:06Z"));
    EXPECT_EQ(TFormHttp::formatRfc1123(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7), Qt::UTC)),
              QStringLiteral("Mon, 14 Dec 2026 09:05:07 GMT"));
    // An offset is converted and not dropped: 08:00 at +08:00 is midnight UTC.
    EXPECT_EQ(TFormHttp::parseStamp(QStringLiteral("2026-12-14T08:00:00+08:00")),
              QDateTime(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(TFormHttp::formatStamp(TFormHttp::parseStamp(QStringLiteral("2026-12-14T08:00:00Z"))),
              QStringLiteral("2026-12-14T08:00:00Z"));
    // Accepted texts may have blanks around them, a date alone (midnight) or a fraction, which
    // formatting leaves out. Refused are 29 February outside a leap year, month 13, hour 24, a
    // letter among the digits, a blank in place of the T, and empty text.
    const struct {
        const char* text;
        const char* utc; // nullptr: refused
    } cases[] = {
        {"2024-02-29T23:59:58Z", "2024-02-29T23:59:58Z"},
        {" 2026-01-02T03:04:05Z ", "2026-01-02T03:04:05Z"},
        {"2026-01-02", "2026-01-02T00:00:00Z"},
        {"2026-01-02T03:04:05.250Z", "2026-01-02T03:04:05Z"},
        {"2025-02-29T00:00:00Z", nullptr},
        {"2026-13-01T00:00:00Z", nullptr},
        {"2026-01-01T24:00:00Z", nullptr},
        {"2026-01-01T0a:00:00Z", nullptr},
        {"2026-01-01 00:00:00Z", nullptr},
        {"", nullptr},
    };
    // A fraction is kept to the millisecond.
    const struct {
        // Digits after the third are cut, so .2509 gives 250, and a short fraction is scaled, so
        // .5 gives 500. A text without Z or offset counts as UTC.
        const char* text;
        int ms;
    } fractions[] = {{"2026-12-14T10:00:00.250Z", 250}, {"2026-12-14T10:00:00.5", 500}, {"2026-12-14T10:00:00.2509Z", 250},
                     {"2026-12-14T18:00:00.007+08:00", 7}};
    for (const auto& f : fractions)
        EXPECT_EQ(TFormHttp::parseStamp(QString::fromLatin1(f.text)), QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0, f.ms), Qt::UTC))
            << f.text;
    for (const auto& c : cases) {
        if (c.utc)
            EXPECT_EQ(TFormHttp::formatStamp(TFormHttp::parseStamp(QString::fromLatin1(c.text))), QString::fromLatin1(c.utc)) << c.text;
        else
            EXPECT_THROW(TFormHttp::parseStamp(QString::fromLatin1(c.text)), platform::EConvertError) << c.text;
    }
}

// A downloaded project package that does not unpack opens no half-made project: the user
// is told and the new folder goes; the unchecked result left a project without main.xml.
TEST_F(StoreTest, ADamagedProjectPackageOpensNothingAndLeavesNoFolder)
{
    // The object exists and downloads normally; the failure comes at unpacking.
    store->put(QStringLiteral("123\\mainsrv.xml.zip"), "not a zip package");
    // The name is asked for beforehand because a failed download leaves no other trace of which
    // folder it used.
    const QString folder = TFormNewProject::newProjectFolderName();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_NE(TFormOpenProject::downloadNewProject(QStringLiteral("123"), QStringLiteral("云项目")), QStringLiteral("0"));
    bool told = false;
    for (const platform::ui::Record& r : platform::ui::records())
        told = told || r.text == QStringLiteral("项目文件解压失败，请重新打开项目！");
    EXPECT_TRUE(told);
    EXPECT_FALSE(QFileInfo::exists(platform::fs::native(w->cachePath + folder)));
    EXPECT_FALSE(w->projectOpen);
}

// A server copy that was no document threw out of the first download past its clean-up:
// the sync window stayed up in download mode over a project that was never opened.
TEST_F(StoreTest, AServerCopyThatIsNoDocumentIsADamagedPackage)
{
    // The copies are XML that breaks off, single-byte text behind a UTF-16 byte order mark, and an
    // empty file. They are zipped properly below, so unpacking works and the fault appears when
    // the document is read.
    for (const QByteArray& copy : {QByteArray("<project><treeView>"), QByteArray("\xff\xfe<project/>"), QByteArray()}) {
        SCOPED_TRACE(copy.toStdString());
        const QString folder = m_dir->path() + QStringLiteral("/copy/");
        QDir().mkpath(folder);
        testsupport::writeBytes(folder + QStringLiteral("mainsrv.xml"), copy);
        platform::zip::writeFile(folder + QStringLiteral("mainsrv.xml.zip"), folder + QStringLiteral("mainsrv.xml"));
        store->put(QStringLiteral("123\\mainsrv.xml.zip"), testsupport::readBytes(folder + QStringLiteral("mainsrv.xml.zip")));
        const QString project = TFormNewProject::newProjectFolderName();
        platform::ui::clearRecords();
        QString result;
        EXPECT_NO_THROW(result = TFormOpenProject::downloadNewProject(QStringLiteral("123"), QStringLiteral("云项目")));
        EXPECT_NE(result, QStringLiteral("0"));
        QStringList shown;
        for (const platform::ui::Record& r : platform::ui::records())
            shown << r.text;
        // Comparing the whole list also rules out a second message for the same failure.
        EXPECT_EQ(shown, QStringList{QStringLiteral("项目文件解压失败，请重新打开项目！")});
        EXPECT_FALSE(QFileInfo::exists(platform::fs::native(w->cachePath + project)));
        EXPECT_FALSE(FormCloudSync->isVisible());
        // The form is shared by the passes, so a mode or download mark left behind would reach the
        // next run.
        EXPECT_TRUE(FormCloudSync->syncMode.isEmpty());
        EXPECT_TRUE(FormCloudSync->freshDownload.isEmpty());
        EXPECT_FALSE(w->projectOpen);
    }
}

} // namespace
