#pragma once
#include <QString>

// Arithmetic between two "$" signs in style-sheet templates, over left, top, width and
// height. Free of run state: the Bootstrap/MUI generator calls it too.
namespace sitegen {

// The formula's value. A text that cannot be reduced to a value gives 0 and *ok false.
int evalFormula(const QString& formula, int left, int top, int width, int height, bool* ok = nullptr);
bool isFormula(const QString& text);
// Whether any "$...$" of the text is a formula: replaceFormulas() gives the text back as it is
// when none is.
bool holdsFormulas(QStringView text);
// Every "$formula$" of the text replaced by its value; `failed` gets the formulas without one.
QString replaceFormulas(const QString& text, int left, int top, int width, int height, QStringList* failed = nullptr);

} // namespace sitegen
