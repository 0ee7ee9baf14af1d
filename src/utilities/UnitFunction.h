#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class TStringList;

// Hidden form holding the shared helper routines; reached through FormFunction.
// Each block belongs to one UnitFunction_<concern>.cpp.
class TFormFunction : public QObject {
    Q_OBJECT
public:
    explicit TFormFunction(QObject* parent = nullptr);

    // ---- text fields, numbers (UnitFunction_fields.cpp) ----

    // ---- colour texts (UnitFunction_colors.cpp) ----

    // ---- text and picture measuring (UnitFunction_measure.cpp) ----

    // ---- HTML texts, numbering, short dates (UnitFunction_html.cpp) ----

    // ---- files, folders, zip packages (UnitFunction_files.cpp, UnitFunction_zip.cpp) ----

    // ---- list views, grids, web view (UnitFunction_views.cpp) ----
};

extern TFormFunction* FormFunction;
