#include "faces/program.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"

QString TFormFunction::confinedFile(const QString& folder, const QString& name, const QString& element)
{
    if (name.isEmpty())
        return {};
    const QString path = platform::fs::confined(folder, name);
    // A refusal is no failure of the routine that asked, but it must not pass unseen.
    if (path.isEmpty() && Program)
        Program->errorLog(QStringLiteral("%1: refused file name '%2', it leaves %3").arg(element, name, folder));
    return path;
}
