#pragma once
#include <QDateTime>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform::http {
struct Request;
}

// Service client; created once at start-up, reached through FormHttp.
class TFormHttp : public QObject {
    Q_OBJECT
public:
    explicit TFormHttp(QObject* parent = nullptr);
    ~TFormHttp() override;

    // ---- stored login (UnitHttp_login.cpp) ----
    // "code\inuim.sca" of the program folder, an INI file in GBK, section "System".
    // The main window's creation uses these before this form exists, so they need no instance.
    struct StoredLogin {
        QString user;
        QString passwordDigest;
        QString credential;
    };
    static QString credentialFile();
    static StoredLogin readCredentialFile();             // all empty when the file is missing
    static void writeCredentialFile(const QString& value); // key "user"; throws when it cannot write
    static QString readFirstStartDate();
    static void writeFirstStartDate(const QString& date);
    static void writeHomeToken(const QString& token, const QString& tokenDate);
    // The current time in UTC as "yyyy-MM-ddThh:mm:ssZ".
    static QString utcStamp();
    // The two parts of a 44-character credential; empty for any other length.
    static QString credentialClientId(const QString& credential);
    static QString credentialDigest(const QString& credential);

    // ---- time stamps (UnitHttp_stamps.cpp) ----
    // A stamp or any XML date-time text, in UTC; an offset is taken off, a text
    // without "T" is that day at midnight. Throws EConvertError for anything else.
    static QDateTime parseStamp(const QString& text);
    // The stamp's local time as "yyyy-MM-dd hh:mm:ss". Throws as parseStamp.
    static QString stampToLocalText(const QString& stamp);

    // Home token and the stamp of its fetch; empty when the file is missing.
    static QPair<QString, QString> readHomeToken();
    // Writes this installation's client id into "info.xml" (child `componet`).
    static void saveClientIdToInfo();

    // ---- service client (UnitHttp_service.cpp) ----
    // Config.ini [System] value, read under the settings lock; empty when unset.
    static QString setting(const QString& key);
    static void writeSetting(const QString& key, const QString& value);
    // Account operations: the fields their callers give.
    QString serviceLogin(const QString& user, const QString& passwordDigest);
    QString registerUser(const QString& user, const QString& password, const QString& service, const QString& smsToken,
                         const QString& referee, const QString& phone, const QString& email);
    QString requestSmsCode(const QString& phone, const QString& stype, const QString& user);
    QString changePassword(const QString& oldPasswordDigest, const QString& newPassword);
    QString resetPassword(const QString& user, const QString& newPassword, const QString& phone, const QString& smsToken);
    QString sendFirstOpenLog();
    // Project operations: user and credential from the stored login of this installation.
    // The new project's id; "2" name taken, "9" new login needed, "-1" failure.
    QString requestNewProject(const QString& name, const QString& framework);
    QString requestUpdateFrame(const QString& projectId, const QString& framework);
    // "0" when the service renamed the project.
    QString requestUpdateProject(const QString& projectId, const QString& name);
    // The user's projects: "0" then id and URL-encoded name lines, CR LF separated;
    // "9"; empty otherwise.
    QString requestProjectList();
    // "0", a line not used, the page-counter start and the owner flag; empty without reply.
    QString requestProjectInfo(const QString& projectId);
    // "0" when the service deleted the project, else the service's code; empty without reply.
    QString requestDeleteProject(const QString& projectId);
    QString requestAddProjectUser(const QString& member, const QString& projectId);
    QString requestDeleteProjectUser(const QString& member, const QString& projectId);
    QString requestProjectUsers();
    QString sendProjectLog();
    QString requestTempToken(const QString& scope);
    QString requestHomeToken();
    // Sends a rename journalled in "process.xml"; "0" or "-1".
    QString pushProjectRename();
    // Reply "9": message, logged out, credential dropped, login dialog.
    void reloginRequired();
    // The message of a shared refusal code "5" to "8"; false for any other code.
    static bool showSharedRefusal(const QString& code);
    void openMakerSite();

    // ---- object store (UnitHttp_store.cpp) ----
    // "0" stored; "1" error status; "-1" other failure.
    QString ossPutObject(const QString& localFile, const QString& key);
    // "0" saved; "1" no such object; "2" other error status; "-1" other failure. A
    // failure is shown to the user, except a missing object the caller expects may be missing.
    enum class Absence { Error, Expected };
    QString ossGetObject(const QString& key, const QString& file, Absence absence = Absence::Error);
    // The object's "x-oss-meta-last-modified" value; empty when absent or on failure.
    QString ossHeadObject(const QString& key);
    QString ossDeleteObject(const QString& key);
    static QString ossErrorCode(const QByteArray& errorBody);
    static QString ossSignature(const QString& verb, const QString& contentType, const QString& key,
                                const QString& metaLine, const QString& date);
    static QString hmacSha1Base64(const QString& key, const QString& text);
    static QString ossDateHeader();
    // The object's address: scheme, endpoint, "/" and the encoded key; empty when the
    // store's endpoint is not set.
    static QByteArray ossObjectUrl(const QString& key);

    // ---- time stamps (UnitHttp_stamps.cpp) ----
    static QString formatStamp(const QDateTime& value);
    static QString serverStamp();
    static QString fileTimeStamp(const QDateTime& lastWriteUtc);
    static QString formatRfc1123(const QDateTime& value);

    // ---- automatic login, update and home page (UnitHttp_autologin.cpp) ----
    // "checkupdate" from the menu, empty from the automatic-login thread.
    void serviceAutoLogin(const QString& mode);
    // The reply lines of "autoLogin" with these fields; empty on failure.
    QStringList autoLoginReply(const QList<QByteArray>& fields);
    // False when a request of the probe failed: that run offers no update.
    bool probeServerAddress();
    // "prompt" from the menu, empty otherwise.
    void promptUpdate(const QString& mode);
    void updateHomePage(const QString& objectKey);
    // Shows "home\home.html" in the main window's home browser; nothing without the file.
    void loadHomePage();
    // The address the home browser shows the local home page at.
    static QUrl homePageUrl();
    void refreshHomeToken();

    void showWelcome();
    void showLogin();
};

// A request made on the window's thread while a sync runs ends as soon as its Cancel
// is pressed; elsewhere it is left as it is.
void cancelWithTheSync(platform::http::Request& request);

// The 44-character credential made of the 12-character client id and the
// 32-character password digest.
QString makeLoginToken(const QString& clientId, const QString& passwordDigest);
// 32 uppercase hex digits: MD5 of the text's GBK bytes.
QString getMd5(const QString& text);

extern TFormHttp* FormHttp;
