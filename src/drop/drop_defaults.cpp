#include "faces/openproject.h"
#include "pageload/mainFuLoadPage.h"
#include "utilities/UnitFunction.h"

// Component defaults of the project's framework (components.xml): sizes and grid widths
// of new components. A class or property missing from the document reads as empty;
// the document adds the empty element in memory as it does for every lookup.

QString TFormMainFuLoadPage::getDefaultText(const QString& propertyName, const QString& className)
{
    platform::XmlNode root = OpenProject->XMLDocumentProperty.documentElement();
    if (root.isNull())
        return {};
    return root.child(className).child(propertyName).text();
}

int TFormMainFuLoadPage::getDefaultInt(const QString& propertyName, const QString& className, int fallback)
{
    const QString text = getDefaultText(propertyName, className);
    if (!TFormFunction::isInteger(text))
        return fallback;
    // Digits beyond the integer range are no integer either: the fallback, not a failed drop.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

int TFormMainFuLoadPage::getGridCols(const QString& gridText)
{
    for (int n = 1; n <= 12; ++n)
        if (gridText == QString::number(n) + QStringLiteral("/12"))
            return n;
    return 0;
}
