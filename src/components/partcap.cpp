/*
 * Gates the building of a component's parts: counts that pass fits() are admitted silently, others
 * are logged when Program exists and refused with false.
 */
#include "components/partcap.h"
#include "faces/program.h"

namespace partcap {

bool admit(const QString& what, const QString& name, qint64 rows, qint64 cols)
{
    if (fits(rows, cols))
        return true;
    if (Program)
        Program->errorLog(QStringLiteral("%1 %2: %3 x %4 refused, the limit is %5 parts")
                               .arg(what, name)
                               .arg(rows)
                               .arg(cols)
                               .arg(kMaxParts));
    return false;
}

} // namespace partcap
