/*
 * Fetches temporary store credentials for a kind of access and keeps the last set for reuse until
 * it is too old or another scope is asked for. One mutex guards the cached set, and readers get a
 * copy.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "faces/openproject.h"
#include "platform/http.h"

namespace {
constexpr qint64 kCredentialLifeSecs = 30 * 60;
} // namespace

QString TFormCloudSync::getTempCredentials(const QString& kind)
{
    // Credentials of one project must not open another's objects.
    const QString scopeKey = kind + QLatin1Char('|')
        + (kind == QLatin1String("projectid") && OpenProject ? OpenProject->cloudProjectId : QString());
    {
        const QMutexLocker locker(&m_credentialLock);
        // Age is measured from the time of fetching, so a set 29 minutes old is reused and one of
        // 30 minutes is replaced.
        if (!m_credentials.accessKeyId.isEmpty() && m_credentials.scopeKey == scopeKey &&
            m_credentials.fetchedUtc.secsTo(QDateTime::currentDateTimeUtc()) < kCredentialLifeSecs)
            return QStringLiteral("0");
    }
    // The mutex is free during the request, so other threads can still read the old set.
    const QStringList lines = platform::http::replyLines(FormHttp ? FormHttp->requestTempToken(kind).toUtf8() : QByteArray());
    if (lines.isEmpty())
        return QStringLiteral("-1");
    if (lines.first() != QLatin1String("0"))
        return lines.first();
    // The status line and four values are needed.
    if (lines.size() < 5)
        return QStringLiteral("-1");
    StoreCredentials fresh{lines[1], lines[2], lines[3], lines[4], QDateTime::currentDateTimeUtc(), scopeKey};
    const QMutexLocker locker(&m_credentialLock);
    m_credentials = fresh;
    return QStringLiteral("0");
}

void TFormCloudSync::clearCredentials()
{
    const QMutexLocker locker(&m_credentialLock);
    m_credentials = StoreCredentials{};
}

TFormCloudSync::StoreCredentials TFormCloudSync::credentials() const
{
    const QMutexLocker locker(&m_credentialLock);
    return m_credentials;
}
