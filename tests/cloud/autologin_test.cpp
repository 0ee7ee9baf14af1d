/*
 * Runs the daily autoLogin request, the update offer, the home token and the server address probe
 * of FormHttp against a loopback service. The steps meet in the System section of the
 * configuration file: an autoLogin reply leaves updateSign and updateObject there, and
 * promptUpdate later reads them and acts on them. Sign 0 means no offer, 1 an offer that can be
 * declined and 2 a forced one. UpdateTest adds a signing key and a loopback store, from which
 * promptUpdate fetches the package named by updateObject.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitUserMessage.h"
#include "cloud/service_fixture.h"
#include "platform/http.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/zip.h"
#include <QDate>
#include <QDir>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// The local date in the form updateInfo is stored in, so the two can be compared as text.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

class AutoLoginTest : public ServiceTest {
protected:
    void SetUp() override
    {
        // The base goes first: setSetting needs the w and the configFile it provides.
        ServiceTest::SetUp();
        w->loginUser = QStringLiteral("alice");
        // Tests compare the whole list of opened addresses, so it has to start empty.
        platform::shell::clearOpened();
        setSetting(QStringLiteral("makerSite"), QStringLiteral("http://127.0.0.1:9/site"));
    }
    void setSetting(const QString& key, const QString& value)
    {
        platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), key, value);
    }
    QString setting(const QString& key) const
    {
        // A key that was never written reads as empty, which the tests take as "nothing was
        // recorded".
        return platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), key, QString());
    }
    // The nine reply lines with a home flag, a notice flag and a notice text.
    static QString reply(const QString& homeFlag, const QString& noticeFlag, const QString& notice)
    {
        // By position: result code, updateSign, updateObject, lastVersion, home flag, home object,
        // notice flag, the number stored as messageUpdate, notice text. The last line is ended
        // with a line break too.
        return QStringList{"0", "1", "update\\pkg.zip", "4.3", homeFlag, "home\\h.zip", noticeFlag, "7", notice}.join("\r\n") + "\r\n";
    }
};

TEST_F(AutoLoginTest, RecordsTheOfferAndShowsTheNoticeDecoded)
{
    setSetting(QStringLiteral("lastVersion"), QStringLiteral("4.2.9"));
    setSetting(QStringLiteral("autoLoginTag"), QStringLiteral("TAG123"));
    // The notice is percent-encoded UTF-8: %e4%b8%ad gives 中, the plus sign a space and %% a
    // single percent sign, hence "中 %" below.
    service->reply(QStringLiteral("autoLogin"), reply(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("%e4%b8%ad+%%")));
    QStringList shown;
    platform::ui::queueModal([&](QDialog* d) {
        shown << d->metaObject()->className();
        return int(QDialog::Accepted);
    });
    FormHttp->serviceAutoLogin(QString());
    // The parts are separated by question marks: user, credential, the stored lastVersion, two
    // empty parts and the stored autoLoginTag.
    EXPECT_EQ(service->requests().last().target,
              "/Tarvikserver/autoLogin?alice?" + credential.toLatin1() + "?4.2.9??" + "?TAG123");
    EXPECT_EQ(setting(QStringLiteral("updateInfo")), today());
    // The sign is still 1 after the call: the offer is only recorded here, and asking about it is
    // left to promptUpdate.
    EXPECT_EQ(setting(QStringLiteral("updateSign")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("updateObject")), QStringLiteral("update\\pkg.zip"));
    EXPECT_EQ(setting(QStringLiteral("lastVersion")), QStringLiteral("4.3"));
    EXPECT_EQ(setting(QStringLiteral("messageUpdate")), QStringLiteral("7"));
    QString notice;
    ASSERT_TRUE(platform::readGbkFile(appPath() + QStringLiteral("message\\message.html"), notice));
    EXPECT_EQ(notice, QStringLiteral("中 %"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("TFormUserMessage")});

    // The menu's check sends the running version.
    FormHttp->serviceAutoLogin(QStringLiteral("checkupdate"));
    EXPECT_TRUE(service->requests().last().target.contains("?" + w->version.toLatin1() + "?"));
}

TEST_F(AutoLoginTest, AShortReplyOrABadEscapeWritesNothing)
{
    // The first body has all nine lines but %zz is not a hex escape; the second stops after two
    // lines. Neither may leave a part of itself behind, and the second pass relies on that, as the
    // settings are not reset between them.
    for (const QString& body : {reply(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("%zz")), QStringLiteral("0\r\n1\r\n")}) {
        service->reply(QStringLiteral("autoLogin"), body);
        FormHttp->serviceAutoLogin(QString());
        EXPECT_TRUE(setting(QStringLiteral("updateInfo")).isEmpty());
        EXPECT_EQ(platform::ui::pendingAnswers(), 0);
    }
}

TEST_F(AutoLoginTest, TheTimerStartsOneRunADayOnItsOwnThread)
{
    setSetting(QStringLiteral("updateInfo"), today());
    w->TimerAutoLoginTimer();
    // The run has its own thread, so an empty request list proves something only after waiting for
    // it.
    cloudthreads::waitAll();
    EXPECT_TRUE(service->requests().isEmpty());

    setSetting(QStringLiteral("updateInfo"), QStringLiteral("20000101"));
    service->reply(QStringLiteral("autoLogin"), reply(QStringLiteral("0"), QStringLiteral("2"), QString()));
    // The same run also fetches the home token, so it needs a second reply.
    service->reply(QStringLiteral("getHomeToken"), QStringLiteral("0\r\nHT\r\n"));
    w->TimerAutoLoginTimer();
    cloudthreads::waitAll();
    EXPECT_TRUE(service->operations().contains(QStringLiteral("autoLogin")));
    EXPECT_EQ(setting(QStringLiteral("updateInfo")), today());
    EXPECT_EQ(w->homeToken, QStringLiteral("HT"));
    // The offer ("1") was asked on the window's thread and declined by default.
    EXPECT_EQ(setting(QStringLiteral("updateSign")), QStringLiteral("0"));
}

TEST_F(AutoLoginTest, HomeTokenIsReusedFor28DaysAndFetchedAfter29)
{
    // When refreshHomeToken runs, this stamp is slightly more than 28 days old and must still
    // count as valid.
    const QString stamp28 = TFormHttp::formatStamp(QDateTime::currentDateTimeUtc().addDays(-28));
    TFormHttp::writeHomeToken(QStringLiteral("OLD"), stamp28);
    // A reply is ready although none should be fetched: a needless request would show up as NEW.
    service->reply(QStringLiteral("getHomeToken"), QStringLiteral("0\r\nNEW\r\n"));
    FormHttp->refreshHomeToken();
    EXPECT_EQ(w->homeToken, QStringLiteral("OLD"));
    EXPECT_TRUE(service->requests().isEmpty());

    TFormHttp::writeHomeToken(QStringLiteral("OLD"), TFormHttp::formatStamp(QDateTime::currentDateTimeUtc().addDays(-29)));
    FormHttp->refreshHomeToken();
    EXPECT_EQ(w->homeToken, QStringLiteral("NEW"));
    EXPECT_EQ(TFormHttp::readHomeToken().first, QStringLiteral("NEW"));
    // A stamp that cannot be read counts as expired, so X is replaced instead of being kept
    // forever.
    TFormHttp::writeHomeToken(QStringLiteral("X"), QStringLiteral("not a stamp"));
    FormHttp->refreshHomeToken();
    EXPECT_EQ(TFormHttp::readHomeToken().first, QStringLiteral("NEW"));
}

TEST_F(AutoLoginTest, ThePromptAnswersEachOfferSign)
{
    setSetting(QStringLiteral("updateSign"), QStringLiteral("0"));
    // With sign 0 an empty argument stays silent; "prompt" makes the same state report that the
    // version is the latest.
    FormHttp->promptUpdate(QString());
    EXPECT_TRUE(messages().isEmpty());
    FormHttp->promptUpdate(QStringLiteral("prompt"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("已经是最新版本！")});

    setSetting(QStringLiteral("updateSign"), QStringLiteral("1"));
    setSetting(QStringLiteral("updateObject"), QStringLiteral("update\\pkg.zip"));
    // Declining clears both the sign and the object, so the same offer is not put again.
    platform::ui::queueAnswer(platform::ui::Answer::No);
    FormHttp->promptUpdate(QString());
    EXPECT_EQ(setting(QStringLiteral("updateSign")), QStringLiteral("0"));
    EXPECT_TRUE(setting(QStringLiteral("updateObject")).isEmpty());
}

// A key pair made for the test; the public half is shipped in the program folder.
class UpdateTest : public AutoLoginTest {
protected:
    void SetUp() override
    {
        AutoLoginTest::SetUp();
        store = std::make_unique<testsupport::LoopbackStore>(QStringLiteral("ID"), QStringLiteral("K"), QStringLiteral("T"));
        store->configure(w->configFile);
        const QDateTime serverTime = QDateTime::currentDateTimeUtc();
        store->setNow(serverTime.addSecs(-3600));
        // The last three lines are the credentials the store was made with; the two must stay
        // equal for a download to be accepted.
        service->reply(QStringLiteral("getTempToken"),
                       QStringLiteral("0\r\n%1\r\nID\r\nK\r\nT\r\n").arg(serverTime.toString(Qt::ISODate)));
        // A new pair for each test. The fixture owns it until TearDown.
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        // The pointer leads into the memory of the BIO, so the bytes are copied and written before
        // BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        testsupport::writeBytes(nativeDir() + QStringLiteral("code/update.pem"), QByteArray(data, size));
        BIO_free(bio);
        setSetting(QStringLiteral("updateSign"), QStringLiteral("2"));
        setSetting(QStringLiteral("updateObject"), QStringLiteral("update\\pkg.zip"));
    }
    void TearDown() override
    {
        EVP_PKEY_free(key);
        store.reset();
        AutoLoginTest::TearDown();
    }
    QByteArray sign(const QByteArray& data)
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t length = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        // With no output buffer this call only reports the largest possible size. The second call
        // takes that as the buffer size and sets the real length, which can be smaller: an ECDSA
        // signature on P-256 takes at most 72 bytes in DER and often 70 or 71. That is why the
        // result is cut to length at the end.
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(data.constData()), data.size());
        QByteArray out(qsizetype(length), '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(out.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.constData()), data.size());
        EVP_MD_CTX_free(ctx);
        return out.left(qsizetype(length));
    }
    // The package object: the updater and a signature of `signedBytes`.
    void putPackage(const QByteArray& program, const QByteArray& signedBytes)
    {
        const QString folder = m_dir->path() + QStringLiteral("/pkg");
        QDir().mkpath(folder);
        testsupport::writeBytes(folder + QStringLiteral("/Vurivadorira.exe"), program);
        // The signature covers signedBytes, not program: passing two different values builds a
        // package whose signature does not match.
        testsupport::writeBytes(folder + QStringLiteral("/Vurivadorira.exe.sig"), sign(signedBytes));
        platform::zip::writeFolder(m_dir->path() + QStringLiteral("/pkg.zip"), folder, QString());
        // The name must be the same text as updateObject, backslash included.
        store->put(QStringLiteral("update\\pkg.zip"), testsupport::readBytes(m_dir->path() + QStringLiteral("/pkg.zip")));
    }
    std::unique_ptr<testsupport::LoopbackStore> store;
    EVP_PKEY* key = nullptr;
};

TEST_F(UpdateTest, ASignedUpdateStartsAndATamperedOneSendsToTheDownloadPage)
{
    putPackage("updater v2", "updater v2");
    FormHttp->promptUpdate(QString());
    // Stops the test here if nothing was opened, as first() needs an element.
    ASSERT_EQ(platform::shell::opened().size(), 1);
    EXPECT_TRUE(platform::shell::opened().first().endsWith(QStringLiteral("update/Vurivadorira.exe")));
    EXPECT_EQ(setting(QStringLiteral("updateSign")), QStringLiteral("0"));
    EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("update/Vurivadorira.exe")), "updater v2");

    platform::shell::clearOpened();
    // The file from the first half must go, or the last check could not tell whether the tampered
    // one was written.
    QFile::remove(nativeDir() + QStringLiteral("update/Vurivadorira.exe"));
    // The successful start reset the sign to 0, so the offer has to be made again.
    setSetting(QStringLiteral("updateSign"), QStringLiteral("2"));
    setSetting(QStringLiteral("updateObject"), QStringLiteral("update\\pkg.zip"));
    putPackage("evil updater", "updater v2");
    FormHttp->promptUpdate(QString());
    EXPECT_EQ(platform::shell::opened(), QStringList{QStringLiteral("http://127.0.0.1:9/site/jump/download_update.html")});
    EXPECT_FALSE(QFile::exists(nativeDir() + QStringLiteral("update/Vurivadorira.exe")));
}

TEST_F(UpdateTest, AMissingForcedPackageKeepsTheOfferAndOpensTheDownloadPage)
{
    // Nothing was put into the store, so the download itself fails, after the notice that the
    // update is required.
    FormHttp->promptUpdate(QString());
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("当前版本太低，必须进行系统更新，现在将下载更新程序，执行更新前请保存您的项目！"),
                                       QStringLiteral("下载文件出错：update\\pkg.zip")}));
    EXPECT_EQ(platform::shell::opened(), QStringList{QStringLiteral("http://127.0.0.1:9/site/jump/download_update.html")});
    // Unlike a declined offer, a forced one that failed stays at 2 and can be tried again.
    EXPECT_EQ(setting(QStringLiteral("updateSign")), QStringLiteral("2"));
}

TEST_F(AutoLoginTest, TheProbeTakesANewAddressOnlyWhenItIdentifiesItself)
{
    testsupport::LoopbackService other;
    // The one service is both the lookup host and the current server; other plays the new address.
    setSetting(QStringLiteral("lookupHost"), QStringLiteral("127.0.0.1:%1").arg(service->port()));
    setSetting(QStringLiteral("identAnswer"), QStringLiteral("TarvikServer1"));
    const QString before = w->serverUrl;

    service->reply(QStringLiteral("ip"), QStringLiteral("127.0.0.1:%1\r\n").arg(service->port()));
    EXPECT_TRUE(FormHttp->probeServerAddress());
    EXPECT_EQ(service->operations(), QStringList{QStringLiteral("ip")}); // the same address: no second request

    // Spaces around the address and the colon are dropped: the URL taken further down has none.
    service->reply(QStringLiteral("ip"), QStringLiteral(" 127.0.0.1 : %1 ").arg(other.port()));
    other.reply(QStringLiteral("ipTarvik"), QStringLiteral("someone else"));
    // True although the address was refused: the result does not tell whether the server changed,
    // so serverUrl is checked as well.
    EXPECT_TRUE(FormHttp->probeServerAddress());
    EXPECT_EQ(w->serverUrl, before);

    // The line break after the expected answer does not count against it.
    other.reply(QStringLiteral("ipTarvik"), QStringLiteral("TarvikServer1\r\n"));
    EXPECT_TRUE(FormHttp->probeServerAddress());
    EXPECT_EQ(w->serverUrl, QStringLiteral("http://127.0.0.1:%1/").arg(other.port()));
    EXPECT_EQ(setting(QStringLiteral("port")), QString::number(other.port()));

    service->reply(QStringLiteral("ip"), QString(), 500);
    EXPECT_FALSE(FormHttp->probeServerAddress());
}

// A new address was always taken as http: with an https service the credentials in the
// request addresses then went unencrypted for the rest of the session.
TEST_F(AutoLoginTest, TheProbeKeepsTheConfiguredScheme)
{
    testsupport::LoopbackService other;
    setSetting(QStringLiteral("lookupHost"), QStringLiteral("127.0.0.1:%1").arg(service->port()));
    setSetting(QStringLiteral("identAnswer"), QStringLiteral("TarvikServer1"));
    setSetting(QStringLiteral("scheme"), QStringLiteral("https"));
    w->serverUrl = QStringLiteral("https://127.0.0.1:%1/").arg(service->port());
    service->reply(QStringLiteral("ip"), QStringLiteral("127.0.0.1:%1").arg(other.port()));
    other.reply(QStringLiteral("ipTarvik"), QStringLiteral("TarvikServer1"));
    // The plain stand-in never answers a TLS greeting: the short pace ends the wait.
    const platform::http::Pace before = platform::http::pace();
    // The pace is shared by the whole process, so it is put back right after the call for the
    // tests that follow.
    platform::http::setPace({1000, 16 * 1024});
    EXPECT_FALSE(FormHttp->probeServerAddress());
    platform::http::setPace(before);
    EXPECT_EQ(other.operations(), QStringList()); // nothing went to it in the clear
    EXPECT_EQ(w->serverUrl, QStringLiteral("https://127.0.0.1:%1/").arg(service->port()));
    EXPECT_EQ(setting(QStringLiteral("port")), QString::number(service->port()));
}

} // namespace
