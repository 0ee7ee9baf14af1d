#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "platform/errors.h"
#include <QRegularExpression>
#include <QTimeZone>

QDateTime TFormHttp::parseStamp(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.\\d+)?)?(Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time = m.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    QDateTime utc(date, time, Qt::UTC);
    const QString zone = m.captured(7);
    if (zone.size() == 6) {
        const int minutes = zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt();
        utc = utc.addSecs(zone.startsWith(QLatin1Char('+')) ? -minutes * 60 : minutes * 60);
    }
    return utc;
}

QString TFormHttp::stampToLocalText(const QString& stamp)
{
    return parseStamp(stamp).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString TFormHttp::formatStamp(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString TFormHttp::fileTimeStamp(const QDateTime& lastWriteUtc)
{
    // File times are compared at the two-second resolution of the stored stamps.
    QDateTime t = lastWriteUtc.toUTC();
    t = t.addSecs(-(t.time().second() % 2)).addMSecs(-t.time().msec());
    return formatStamp(QDateTime(t.date(), t.time(), Qt::UTC));
}

QString TFormHttp::formatRfc1123(const QDateTime& value)
{
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = value.date();
    const QTime t = value.time();
    return QString::asprintf("%s, %.2d %s %.4d %.2d:%.2d:%.2d GMT", days[d.dayOfWeek() - 1], d.day(), months[d.month() - 1],
                             d.year(), t.hour(), t.minute(), t.second());
}

namespace {
// The store's clock: its time when the credentials came, less one hour, plus the
// time elapsed here since. Throws EConvertError without credentials.
QDateTime serverNow()
{
    const TFormCloudSync::StoreCredentials c = FormCloudSync ? FormCloudSync->credentials() : TFormCloudSync::StoreCredentials{};
    const QDateTime server = TFormHttp::parseStamp(c.serverTime).addSecs(-3600);
    return server.addMSecs(c.fetchedUtc.msecsTo(QDateTime::currentDateTimeUtc()));
}
} // namespace

QString TFormHttp::ossDateHeader() { return formatRfc1123(serverNow()); }

QString TFormHttp::serverStamp() { return formatStamp(serverNow()); }
