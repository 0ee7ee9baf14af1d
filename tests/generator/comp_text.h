#pragma once
#include <QString>

namespace gentest {

// One component entry of a page document, as the generator tests write them.
inline QString comp(const QString& name, const QString& type, const QString& extra = QString(),
                    const QString& pareant = QStringLiteral("jFormRoot"), const QString& style = QStringLiteral("s"))
{
    return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%1</htmlId><style>%4</style>%5</%1>")
        .arg(name, type, pareant, style, extra);
}

} // namespace gentest
