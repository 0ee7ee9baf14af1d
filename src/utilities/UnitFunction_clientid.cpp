#include "utilities/UnitFunction.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "utilities/guarded.h"
#include <QCryptographicHash>
#include <QDateTime>

namespace {
const QString kKey = QStringLiteral("SOFTWARE\\Morvu\\Tarvik");
constexpr int kIdLength = 12;
} // namespace

QString TFormFunction::loadClientId()
{
    platform::TRegistry reg(platform::TRegistry::Hive::CurrentUser);
    QString id;
    if (reg.OpenKey(kKey, false))
        id = reg.ReadString(QStringLiteral("id"));
    reg.CloseKey();
    if (id.size() != kIdLength && reg.OpenKey(kKey, true)) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("MMddHHmmss"));
        const QString made = QString::fromLatin1(
            QCryptographicHash::hash(platform::toGbk(stamp), QCryptographicHash::Md5).toHex().toUpper().left(kIdLength));
        // A hive that cannot be written leaves the id as read.
        if (silently(false, [&] { reg.WriteString(QStringLiteral("id"), made); return true; }))
            id = made;
        reg.CloseKey();
    }
    return id + QStringLiteral("\r\n");
}

QString TFormFunction::getClientId()
{
    return nthField(loadClientId(), QLatin1Char('\r'), 1);
}
