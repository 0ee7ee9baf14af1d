/*
 * Keeps the login on disk and converts between a credential and its two parts. The stored login is
 * an INI file with one section; its reads and writes go through readStoredKey and writeStoredKeys,
 * which share a lock. Its user key holds the user name and the credential with "?" between them.
 * makeLoginToken weaves a client id and a password digest into that credential, and
 * credentialClientId and credentialDigest take it apart by the same slot rule, so a change to the
 * rule makes credentials already stored unreadable.
 */
#include "cloud/UnitHttp.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QMutex>
#include <QSaveFile>
#include <utility>

namespace {

const QString kSection = QStringLiteral("System");
// 12 characters of client id plus the 32 hex digits that getMd5 produces.
constexpr int kCredentialLength = 44;
// The id takes positions 1, 4, 7 and so on up to 34, where 34 / 3 = 11 is still below 12. Position
// 37 gives 12 and belongs to the digest.
constexpr int kClientIdLength = 12;

// Where client-id character k stands in the credential; the digest fills the rest
// in order.
constexpr bool isClientIdSlot(int position) { return position % 3 == 1 && position / 3 < kClientIdLength; }

// Readers and writers of the stored login may run on the automatic-login thread too.
QMutex& storedLoginLock()
{
    static QMutex lock;
    return lock;
}

// Writes keys of the stored login. A missing file is created with its five lines in
// their fixed order; an existing one changes only these keys. The file holds the
// credential: it is replaced whole and readable by its owner alone.
void writeStoredKeys(const QList<std::pair<QString, QString>>& values)
{
    const QString file = TFormHttp::credentialFile();
    // Held from reading to commit, so two writers cannot each start from the same old text and
    // lose the other's key.
    const QMutexLocker locker(&storedLoginLock());
    platform::IniText text;
    const QString native = platform::fs::native(file);
    if (platform::fs::fileExists(file)) {
        // Throws instead of starting afresh, which would wipe the keys that are not being written.
        if (!platform::readIniText(native, true, text))
            throw platform::EFileError(QStringLiteral("Cannot read file \"%1\"").arg(file));
    } else {
        QString fresh = QStringLiteral("[System]\r\n");
        for (const char* key : {"user", "date", "token", "tokenvalidity"})
            fresh += QLatin1String(key) + QStringLiteral("=\r\n");
        text.parse(fresh);
    }
    for (const auto& [key, value] : values) {
        // A line break inside a value would start a new line of the file and could pass for
        // another key. The throw comes before the file is touched, so a refused value changes
        // nothing.
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || value.contains(QChar(0)))
            throw platform::EIniFileException(QStringLiteral("Value cannot be stored in an INI file: %1").arg(key));
        text.set(kSection, key, value);
    }
    const QByteArray data = platform::toGbk(text.toText());
    // QSaveFile writes to a temporary file and replaces the real one at commit; if a step fails,
    // the old login stays. The permissions are set before the credential is written.
    QSaveFile out(native);
    const bool ok = out.open(QIODevice::WriteOnly) &&
                    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    out.write(data) == data.size() && out.commit();
    if (!ok)
        throw platform::EFileError(QStringLiteral("Cannot write file \"%1\"").arg(file));
}

QString readStoredKey(const QString& key)
{
    const QString file = TFormHttp::credentialFile();
    const QMutexLocker locker(&storedLoginLock());
    if (!platform::fs::fileExists(file))
        return {};
    return platform::TIniFile(file).ReadString(kSection, key, QString());
}

} // namespace

QString TFormHttp::credentialFile()
{
    if (!Program)
        throw platform::EAccessError(QStringLiteral("no main window"));
    return Program->appPath + QStringLiteral("code\\inuim.sca");
}

// "name?credential" splits into field 1 and field 2. After reloginRequired the value is "name?",
// so the credential and its digest come back empty.
TFormHttp::StoredLogin TFormHttp::readCredentialFile()
{
    StoredLogin login;
    const QString value = readStoredKey(QStringLiteral("user"));
    login.user = TFormFunction::nthField(value, QLatin1Char('?'), 1);
    login.credential = TFormFunction::nthField(value, QLatin1Char('?'), 2);
    login.passwordDigest = credentialDigest(login.credential);
    return login;
}

void TFormHttp::writeCredentialFile(const QString& value)
{
    writeStoredKeys({{QStringLiteral("user"), value}});
}

QString TFormHttp::readFirstStartDate()
{
    return readStoredKey(QStringLiteral("date"));
}

void TFormHttp::writeFirstStartDate(const QString& date)
{
    writeStoredKeys({{QStringLiteral("date"), date}});
}

void TFormHttp::writeHomeToken(const QString& token, const QString& tokenDate)
{
    // Both keys go in one write, so a token is not left beside the stamp of an older one.
    writeStoredKeys({{QStringLiteral("token"), token}, {QStringLiteral("tokenvalidity"), tokenDate}});
}

QPair<QString, QString> TFormHttp::readHomeToken()
{
    return {readStoredKey(QStringLiteral("token")), readStoredKey(QStringLiteral("tokenvalidity"))};
}

void TFormHttp::saveClientIdToInfo()
{
    const QString file = Program->appPath + QStringLiteral("info.xml");
    platform::XmlDocument info;
    info.loadFromFile(file);
    info.documentElement().child(QStringLiteral("componet")).setText(TFormFunction::getClientId());
    info.saveToFile(file);
}

QString getMd5(const QString& text)
{
    // The digest is taken over GBK bytes and given in upper case. Another encoding would change
    // the result for passwords with Chinese characters.
    return QString::fromLatin1(QCryptographicHash::hash(platform::toGbk(text), QCryptographicHash::Md5).toHex().toUpper());
}

QString TFormHttp::utcStamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// A credential of any other length gives an empty id, which storedCredential treats as no usable
// login.
QString TFormHttp::credentialClientId(const QString& credential)
{
    if (credential.size() != kCredentialLength)
        return {};
    QString id;
    for (int i = 0; i < kCredentialLength; ++i)
        if (isClientIdSlot(i))
            id += credential[i];
    return id;
}

QString TFormHttp::credentialDigest(const QString& credential)
{
    if (credential.size() != kCredentialLength)
        return {};
    QString digest;
    for (int i = 0; i < kCredentialLength; ++i)
        if (!isClientIdSlot(i))
            digest += credential[i];
    return digest;
}

QString makeLoginToken(const QString& clientId, const QString& passwordDigest)
{
    // The lengths are checked because the loop indexes both strings without further tests. The
    // result starts with digest 0, id 0, digest 1, digest 2, id 1.
    if (clientId.size() != kClientIdLength || passwordDigest.size() != kCredentialLength - kClientIdLength)
        return {};
    QString credential;
    int id = 0, digest = 0;
    for (int i = 0; i < kCredentialLength; ++i)
        credential += isClientIdSlot(i) ? clientId[id++] : passwordDigest[digest++];
    return credential;
}
