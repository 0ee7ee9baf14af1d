/*
 * Signs the user in with the service and acts on what the reply announces. serviceAutoLogin sends
 * the login with several version marks, keeps the reply's fields as settings, refreshes the home
 * page and shows a notice. promptUpdate works from two of those settings, updateSign and
 * updateObject, to offer, fetch, check and start an update. probeServerAddress can replace the
 * service address, and refreshHomeToken supplies the token shown to the home page. The settings
 * file and Program carry the shared state, and packages pass through a staging folder before they
 * replace installed files.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitThreads.h"
#include "cloud/UnitUserMessage.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/signature.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/webview.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

// The daily automatic login and what it leads to: notices, the home page, the address
// probe and the update. Runs on the automatic-login thread or, from the menu, on the
// user-interface thread; window work is handed to the latter.

namespace {

const QString kUpdater = QStringLiteral("Vurivadorira.exe");
// 29 * 86400 = 2505600 seconds. refreshHomeToken reuses a stored token younger than this and
// requests a new one otherwise.
constexpr qint64 kHomeTokenLifeSecs = 29LL * 86400;

// "%xx" a byte, "%%" a per cent sign, "+" a blank; then UTF-8. Throws on a bad escape.
QString decodeNotice(const QString& text)
{
    // The work is done on bytes because one escape may hold only part of a character: "%E4%BD%A0"
    // gives three bytes that become a single character in the final fromUtf8.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            // Must be tested before the hex digits: "%%41" yields the text "%41", whereas reading
            // "%4" as a number would fail and throw.
            if (i + 1 < in.size() && in[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            bool ok = false;
            // Both digits must lie inside the text. In "%41" the last index is 2 and 2 < 3 holds,
            // giving byte 0x41; a notice ending in "%4" leaves ok false and throws.
            const int byte = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
            if (!ok)
                throw platform::EConvertError(QStringLiteral("invalid escape in a notice"));
            out += char(byte);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return QString::fromUtf8(out);
}

// An unreadable file gives an empty string, which serviceAutoLogin then sends as the home page
// version.
QString firstLineOf(const QString& file)
{
    QString text;
    if (!platform::readGbkFile(file, text))
        return {};
    return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
}

void uiMessage(const QString& text)
{
    // The lambda holds text by reference, so this relies on onUiThread finishing the call before
    // it returns. The other helpers here that read a result back from such a lambda rely on the
    // same.
    cloudthreads::onUiThread([&] { platform::ui::message(text); });
}

struct LoginFields {
    QString user, token, version, appPath;
};

// All four fields are copied in one visit to the user-interface thread, so they belong to the same
// moment. Without Program they stay empty, which serviceAutoLogin takes as not signed in.
LoginFields loginFields()
{
    LoginFields f;
    cloudthreads::onUiThread([&] {
        if (!Program)
            return;
        f = LoginFields{Program->loginUser, Program->loginToken, Program->version, Program->appPath};
    });
    return f;
}

void openSitePage(const QString& path)
{
    const QString site = TFormHttp::setting(QStringLiteral("makerSite"));
    if (!site.isEmpty())
        cloudthreads::onUiThread([&] { platform::shell::openUrl(site + path); });
}

// Unpacks a package into a fresh staging folder; false unless the whole archive unpacked.
bool unpackWhole(const QString& archive, const QString& staging)
{
    // Removing the folder first keeps leftovers of an interrupted run from mixing with the new
    // package.
    TFormFunction::deleteDir(staging);
    platform::fs::makeDir(staging);
    const bool ok = TFormFunction::unzipTo(archive, staging);
    // The archive goes whether or not it unpacked, so a later attempt starts from a new download.
    platform::fs::removeFile(archive);
    return ok;
}

} // namespace

// An accepted reply has at least nine lines: 0 the code, 1 updateSign, 2 updateObject, 3 the
// version, 4 "1" for a new home page, 5 its object key, 6 the notice flag, 7 the notice version, 8
// the encoded notice.
void TFormHttp::serviceAutoLogin(const QString& mode)
{
    const LoginFields f = loginFields();
    if (f.user.isEmpty() || f.token.isEmpty())
        return;
    const QString messageVersion = setting(QStringLiteral("messageUpdate"));
    QString version = setting(QStringLiteral("lastVersion"));
    // The version kept from the last reply is normally reported; "checkupdate" or a missing
    // setting reports the running program's own version instead.
    if (mode == QLatin1String("checkupdate") || version.isEmpty())
        version = f.version;
    const QString homeVersion = firstLineOf(f.appPath + QStringLiteral("home\\homeupdate"));
    // The fields are positional, so their order is part of the request. An empty one, such as a
    // missing home version, still has to hold its place.
    const QStringList lines = autoLoginReply({platform::http::rawField(f.user), f.token.toLatin1(), platform::http::rawField(version),
                                              platform::http::rawField(homeVersion), platform::http::rawField(messageVersion),
                                              platform::http::rawField(setting(QStringLiteral("autoLoginTag")))});
    if (lines.isEmpty())
        return;
    // "9" means the login was refused. reloginRequired opens windows and therefore has to run on
    // the user-interface thread.
    if (lines.first() == QLatin1String("9")) {
        cloudthreads::onUiThread([this] { reloginRequired(); });
        return;
    }
    if (lines.first() != QLatin1String("0") || lines.size() < 9)
        return;
    QString notice;
    // Decoded before the first setting is written: a notice with a bad escape ends the call with
    // the earlier settings, including the updateInfo date, unchanged.
    if (!silently(false, [&] {
            notice = decodeNotice(lines[8]);
            return true;
        }))
        return;
    writeSetting(QStringLiteral("updateInfo"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    writeSetting(QStringLiteral("updateSign"), lines[1]);
    writeSetting(QStringLiteral("updateObject"), lines[2]);
    writeSetting(QStringLiteral("lastVersion"), lines[3]);
    writeSetting(QStringLiteral("messageUpdate"), lines[7]);
    // The home page comes before the notice, because the modal window below holds this call until
    // the user closes it.
    if (lines[4] == QLatin1String("1"))
        updateHomePage(lines[5]);
    // Any flag but "2" shows the notice. The window is not handed the text, so the file has to be
    // written before it opens, and a failed write skips the window.
    if (lines[6] != QLatin1String("2")) {
        const QString file = f.appPath + QStringLiteral("message\\message.html");
        platform::fs::makeDir(f.appPath + QStringLiteral("message"));
        if (!platform::writeGbkFile(file, notice))
            return;
        cloudthreads::onUiThread([] {
            TFormUserMessage window(Program->mainForm());
            platform::ui::execModal(&window);
        });
    }
}

// False comes only from a failed request, to the lookup host or to the address it named. True also
// covers an unset lookup host, an empty or unchanged reply and a candidate that gave the wrong
// answer, so it does not mean that the address changed.
bool TFormHttp::probeServerAddress()
{
    const QString lookup = setting(QStringLiteral("lookupHost"));
    if (lookup.isEmpty())
        return true; // no lookup host set: nothing is asked
    QString scheme = setting(QStringLiteral("lookupScheme"));
    if (scheme.isEmpty())
        scheme = QStringLiteral("http");
    platform::http::Request request;
    request.url = (scheme + QStringLiteral("://") + lookup + QStringLiteral("/ip/")).toUtf8();
    platform::http::Response r = platform::http::send(request);
    if (!r.success())
        return false;
    const QString reply = QString::fromUtf8(r.body);
    if (reply.trimmed().isEmpty())
        return true;
    // A reply "host:8080" splits into "host" and "8080"; without a colon the port is empty.
    const QString host = reply.section(QLatin1Char(':'), 0, 0).trimmed();
    const QString port = reply.section(QLatin1Char(':'), 1, 1).trimmed();
    if (host == setting(QStringLiteral("ip")) && port == setting(QStringLiteral("port")))
        return true;
    const QString answer = setting(QStringLiteral("identAnswer"));
    // The service's own scheme stays: an https service never turns into a plain one.
    QString serviceScheme = setting(QStringLiteral("scheme")).trimmed();
    if (serviceScheme.isEmpty())
        serviceScheme = QStringLiteral("http");
    // The closing slash matters: this text may become Program->serverUrl, to which serviceAddress
    // appends "Tarvikserver/" directly.
    const QString base = serviceScheme + QStringLiteral("://") + host + QLatin1Char(':') + port + QLatin1Char('/');
    request.url = (base + QStringLiteral("Tarvikserver/ipTarvik")).toUtf8();
    r = platform::http::send(request);
    if (!r.success())
        return false;
    // Without a known answer no address is ever taken over.
    if (answer.isEmpty() || QString::fromUtf8(r.body).trimmed() != answer)
        return true;
    // Settings and running program both change only here, after the new address has given the
    // expected answer, so that the two agree.
    writeSetting(QStringLiteral("ip"), host);
    writeSetting(QStringLiteral("port"), port);
    cloudthreads::onUiThread([&] {
        if (Program)
            Program->serverUrl = base;
    });
    return true;
}

// updateSign decides the course: "0" means up to date, which only mode "prompt" tells the user;
// "1" asks first; "2" announces a required update and goes on. Other values, an empty one
// included, end the call.
void TFormHttp::promptUpdate(const QString& mode)
{
    const QString sign = setting(QStringLiteral("updateSign"));
    if (sign == QLatin1String("0")) {
        if (mode == QLatin1String("prompt"))
            uiMessage(getLangText(QStringLiteral("已经是最新版本！"), 10538));
        return;
    }
    if (sign == QLatin1String("1")) {
        // Starts as No, so nothing is downloaded unless the question was really answered with Yes.
        platform::ui::Answer answer = platform::ui::Answer::No;
        cloudthreads::onUiThread([&] {
            answer = platform::ui::question(getLangText(
                QStringLiteral("Tarvik有新版本，如果不更新，从塔维网下载的模板可能不能正常使用，是否更新？"), 10718));
        });
        // Declining clears both settings, so the question does not return until a later automatic
        // login stores a new sign.
        if (answer != platform::ui::Answer::Yes) {
            writeSetting(QStringLiteral("updateSign"), QStringLiteral("0"));
            writeSetting(QStringLiteral("updateObject"), QString());
            return;
        }
    } else if (sign == QLatin1String("2")) {
        uiMessage(getLangText(QStringLiteral("当前版本太低，必须进行系统更新，现在将下载更新程序，执行更新前请保存您的项目！"), 10717));
    } else {
        return;
    }
    const QString object = setting(QStringLiteral("updateObject"));
    // The download needs temporary credentials first. Leaving here keeps updateSign and
    // updateObject, so the next call can try again.
    if (!FormCloudSync || FormCloudSync->getTempCredentials(QString()) != QLatin1String("0"))
        return;
    const QString appPath = loginFields().appPath;
    const QString updateDir = appPath + QStringLiteral("update\\");
    platform::fs::makeDir(updateDir);
    if (ossGetObject(object, updateDir + QStringLiteral("update.zip")) != QLatin1String("0")) {
        openSitePage(QStringLiteral("/jump/download_update.html"));
        return;
    }
    // Cleared once the download is in, before the check: a package that fails it is not fetched
    // again by the next call, and the user gets the download page instead.
    writeSetting(QStringLiteral("updateSign"), QStringLiteral("0"));
    writeSetting(QStringLiteral("updateObject"), QString());
    // The updater runs only when the whole package unpacked and its program carries a
    // signature by our key; anything else sends the user to the download page.
    const QString staging = updateDir + QStringLiteral("staging\\");
    bool verified = false;
    if (unpackWhole(updateDir + QStringLiteral("update.zip"), staging)) {
        QFile program(platform::fs::native(staging + kUpdater));
        QFile signature(platform::fs::native(staging + kUpdater + QStringLiteral(".sig")));
        // Both files must open before either is read. The key comes from the installed code
        // folder, not from the package that it has to vouch for.
        verified = program.open(QIODevice::ReadOnly) && signature.open(QIODevice::ReadOnly) &&
                   platform::verifySignature(program.readAll(), signature.readAll(),
                                             platform::fs::native(appPath + QStringLiteral("code\\update.pem")));
    }
    // Files leave staging only after the signature matched. A failed copy also counts as
    // unverified, so an incomplete set is not started.
    if (verified)
        verified = TFormFunction::copyDir(staging, updateDir);
    // The two QFile objects went out of scope with their block, which closed them; Windows would
    // refuse to delete files that are still open.
    TFormFunction::deleteDir(staging);
    if (!verified) {
        openSitePage(QStringLiteral("/jump/download_update.html"));
        return;
    }
    // Zip entries carry no execute bit; the verified updater gets it before it starts.
    QFile updater(platform::fs::native(updateDir + kUpdater));
    updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    cloudthreads::onUiThread([&] { platform::shell::startProgram(platform::fs::native(updateDir + kUpdater), {}); });
}

void TFormHttp::updateHomePage(const QString& objectKey)
{
    if (!FormCloudSync || FormCloudSync->getTempCredentials(QString()) != QLatin1String("0"))
        return;
    const QString appPath = loginFields().appPath;
    const QString updateDir = appPath + QStringLiteral("update\\");
    platform::fs::makeDir(updateDir);
    if (ossGetObject(objectKey, updateDir + QStringLiteral("home.zip")) != QLatin1String("0"))
        return;
    // The old home page stays unless the new one unpacked whole.
    const QString staging = updateDir + QStringLiteral("homestaging\\");
    // Requires home.html as well as a complete archive, because clearDir then empties the old
    // folder. The clearing also removes old files that the new package no longer has.
    if (unpackWhole(updateDir + QStringLiteral("home.zip"), staging) &&
        platform::fs::fileExists(staging + QStringLiteral("home.html"))) {
        TFormFunction::clearDir(appPath + QStringLiteral("home"));
        TFormFunction::copyDir(staging, appPath + QStringLiteral("home\\"));
    }
    TFormFunction::deleteDir(staging);
    // Runs even when the package was rejected; the page in the home folder is then simply shown
    // again.
    cloudthreads::onUiThread([this] { loadHomePage(); });
}

// Serves both to open the page and, in refreshHomeToken, to recognise it, so the two uses must
// keep the same form of address.
QUrl TFormHttp::homePageUrl()
{
    return QUrl::fromLocalFile(platform::fs::native(loginFields().appPath + QStringLiteral("home\\home.html")));
}

// Creates and shows widgets, so it must run on the user-interface thread. The first call with a
// page present builds the browser; later calls reuse it and load the page again.
void TFormHttp::loadHomePage()
{
    QWidget* area = OpenPage ? OpenPage->pageArea() : nullptr;
    if (!area)
        return;
    const QString page = loginFields().appPath + QStringLiteral("home\\home.html");
    if (!Program->WebBrowserHome) {
        // Without a page there is nothing to show: the browser is made only for one.
        if (!platform::fs::fileExists(page))
            return;
        auto* browser = TWebBrowser::create(area, TWebBrowser::Content::Program);
        browser->setObjectName(QStringLiteral("WebBrowserHome"));
        // A widget can have only one layout, so an existing one is reused.
        auto* fill = area->layout() ? area->layout() : new QVBoxLayout(area);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(browser);
        // Open pages lie above it.
        browser->lower();
        // Connected before showAddress below, so the first load is reported too.
        browser->whenLoaded(Program->mainForm(), [program = Program](bool) { program->WebBrowserHomeDocumentComplete(); });
        Program->WebBrowserHome = browser;
    }
    Program->WebBrowserHome->setVisible(true);
    if (platform::fs::fileExists(page))
        Program->WebBrowserHome->showAddress(homePageUrl());
}

void TFormHttp::refreshHomeToken()
{
    if (!Program || Program->loginUser.isEmpty() || Program->loginToken.isEmpty())
        return;
    // A stored login that cannot be read gives an empty pair, which leads to a new request just as
    // a missing token does.
    const auto [token, validity] = silently(QPair<QString, QString>{}, [] { return readHomeToken(); });
    bool fresh = false;
    if (!token.isEmpty() && !validity.isEmpty())
        fresh = silently(false, [&] {
            return parseStamp(validity).secsTo(QDateTime::currentDateTimeUtc()) < kHomeTokenLifeSecs;
        });
    if (fresh) {
        Program->homeToken = token;
    } else {
        const QStringList lines = platform::http::replyLines(requestHomeToken().toUtf8());
        if (lines.size() < 2 || lines.first() != QLatin1String("0"))
            return;
        // Memory is set before the file, and a failed write is ignored: the token still works for
        // this run and is merely requested again later.
        Program->homeToken = lines[1];
        silently(false, [&] {
            writeHomeToken(lines[1], utcStamp());
            return true;
        });
    }
    // Only our own home page gets the token, never a page it navigated to.
    TWebBrowser* browser = Program->WebBrowserHome;
    if (!browser || browser->address() != homePageUrl())
        return;
    const QString value = Program->loginUser + QLatin1Char(':') + Program->homeToken;
    // JSON quoting turns the value into a valid script literal: a"b becomes ["a\"b"], so its
    // characters cannot end the string early. The array is there because QJsonDocument holds an
    // array or object, not a bare string; the script takes v[0].
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    browser->runScript(QStringLiteral("(function (v) { var e = document.getElementById('hidetoken');"
                                      " if (e) e.textContent = v[0]; })(%1);")
                           .arg(literal));
}
