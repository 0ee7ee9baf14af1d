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
