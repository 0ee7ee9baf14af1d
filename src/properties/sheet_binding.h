#pragma once
#include <QString>

// The sheet names the binding's setters as text in its tables ("applyBorder"); this
// runs the setter of that name on the primary selection, and does nothing for a name
// the binding does not have.
namespace bindingdispatch {
void apply(const QString& setterName);
// Reloads the sheet's list rows from the named component's entry.
void readXmlList(const QString& componentName);
}
