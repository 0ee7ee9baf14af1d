#include "settings/UnitProjectProperty.h"

// Replaced by the colour scheme picker TFormStyleSetSelect with the caller name
// "FormProjectProperty"; until then no scheme can be chosen.
bool pickProjectColorStyle(QWidget* /*parent*/, QString& /*colorStyle*/)
{
    return false;
}
