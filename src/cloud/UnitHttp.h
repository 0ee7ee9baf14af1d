#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

// Service client; created once at start-up, reached through FormHttp.
class TFormHttp : public QObject {
    Q_OBJECT
public:
    explicit TFormHttp(QObject* parent = nullptr);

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

    // ---- service requests of the project dialogs (cloud_standins.cpp until the client exists) ----
    // The new project's id; "2" name taken, "9" new login needed, "-1" failure.
    QString requestNewProject(const QString& name, const QString& framework);
    QString requestUpdateFrame(const QString& projectId, const QString& framework);
    // "0" when the service renamed the project.
    QString requestUpdateProject(const QString& projectId, const QString& name);
    // The user's projects: "0" then id and URL-encoded name lines, CR LF separated;
    // empty when the service gave no reply.
    QString requestProjectList();
    // "0", a line not used, the page-counter start and the owner flag; empty without reply.
    QString requestProjectInfo(const QString& projectId);
    // "0" when the service deleted the project, else the service's code; empty without reply.
    QString requestDeleteProject(const QString& projectId);
    // Fetches an object of the object store into a file: "0", "1" when there is no such object.
    QString ossGetObject(const QString& key, const QString& file);
    void reloginRequired();

    // ---- service requests (not connected yet: they do nothing) ----
    void showWelcome();
    void showLogin();
    void promptUpdate(const QString& mode);
    void refreshHomeToken();
    void serviceAutoLogin(const QString& mode);
};

// The 44-character credential made of the 12-character client id and the
// 32-character password digest.
QString makeLoginToken(const QString& clientId, const QString& passwordDigest);

extern TFormHttp* FormHttp;
