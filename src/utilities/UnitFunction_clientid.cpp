#include "utilities/UnitFunction.h"
#include "platform/registry.h"
#include "utilities/guarded.h"
#include <QRandomGenerator>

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
        // From a generator seeded by the system's random source: ids made from the clock collide between
        // installations set up in the same second.
        QByteArray bytes(kIdLength / 2, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(QRandomGenerator::global()->bounded(256));
        const QString made = QString::fromLatin1(bytes.toHex().toUpper());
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
