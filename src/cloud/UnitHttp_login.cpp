#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"
#include <QDateTime>
#include <utility>

namespace {

const QString kSection = QStringLiteral("System");
constexpr int kCredentialLength = 44;
constexpr int kClientIdLength = 12;

// Where client-id character k stands in the credential; the digest fills the rest
// in order.
constexpr bool isClientIdSlot(int position) { return position % 3 == 1 && position / 3 < kClientIdLength; }

// Writes keys of the stored login. A missing file is created with its five lines in
// their fixed order; an existing one changes only these keys.
void writeStoredKeys(const QList<std::pair<QString, QString>>& values)
{
    const QString file = TFormHttp::credentialFile();
    if (platform::fs::fileExists(file)) {
        platform::TIniFile ini(file);
        for (const auto& [key, value] : values)
            ini.WriteString(kSection, key, value);
        return;
    }
    QString text = QStringLiteral("[System]\r\n");
    for (const char* key : {"user", "date", "token", "tokenvalidity"}) {
        QString value;
        for (const auto& [k, v] : values)
            if (k == QLatin1String(key))
                value = v;
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            throw platform::EIniFileException(QStringLiteral("Value cannot be stored in an INI file: %1").arg(QLatin1String(key)));
        text += QLatin1String(key) + QLatin1Char('=') + value + QStringLiteral("\r\n");
    }
    if (!platform::writeGbkFile(file, text))
        throw platform::EFileError(QStringLiteral("Cannot create file \"%1\"").arg(file));
}

} // namespace

QString TFormHttp::credentialFile()
{
    if (!FormMain)
        throw platform::EAccessError(QStringLiteral("no main window"));
    return FormMain->appPath + QStringLiteral("code\\inuim.sca");
}

TFormHttp::StoredLogin TFormHttp::readCredentialFile()
{
    StoredLogin login;
    const QString file = credentialFile();
    if (!platform::fs::fileExists(file))
        return login;
    const QString value = platform::TIniFile(file).ReadString(kSection, QStringLiteral("user"), QString());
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
    const QString file = credentialFile();
    if (!platform::fs::fileExists(file))
        return {};
    return platform::TIniFile(file).ReadString(kSection, QStringLiteral("date"), QString());
}

void TFormHttp::writeFirstStartDate(const QString& date)
{
    writeStoredKeys({{QStringLiteral("date"), date}});
}

void TFormHttp::writeHomeToken(const QString& token, const QString& tokenDate)
{
    writeStoredKeys({{QStringLiteral("token"), token}, {QStringLiteral("tokenvalidity"), tokenDate}});
}

QString TFormHttp::utcStamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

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
    if (clientId.size() != kClientIdLength || passwordDigest.size() != kCredentialLength - kClientIdLength)
        return {};
    QString credential;
    int id = 0, digest = 0;
    for (int i = 0; i < kCredentialLength; ++i)
        credential += isClientIdSlot(i) ? clientId[id++] : passwordDigest[digest++];
    return credential;
}
