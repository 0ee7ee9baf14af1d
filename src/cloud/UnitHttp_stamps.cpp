#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "platform/errors.h"
#include <QRegularExpression>
#include <QTimeZone>
#include <optional>

namespace {
// The form the designer and the store write, "yyyy-MM-ddTHH:mm:ssZ", read without the
// expression: a sync compares thousands of file stamps.
std::optional<QDateTime> plainStamp(const QString& text)
{
    if (text.size() != 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':'
        || text[19] != u'Z')
        return std::nullopt;
    const auto number = [&](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt; // the full reading gives the error
    return QDateTime(date, time, Qt::UTC);
}
} // namespace

QDateTime TFormHttp::parseStamp(const QString& text)
{
    if (const std::optional<QDateTime> plain = plainStamp(text))
        return *plain;
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?)?(Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A fraction is kept to the millisecond; further digits are cut off.
    const int millis = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time = m.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), millis);
    if (!date.isValid() || !time.isValid())
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    QDateTime utc(date, time, Qt::UTC);
    const QString zone = m.captured(8);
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
    const QDate d = value.date();
    if (!value.isValid() || d.year() < 0 || d.year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    // Written once per project file by every sync: no format string to parse each time.
    const QTime t = value.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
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
