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
    // Fields are numbered from 1 and come back trimmed (codes 0 to 32).
    static QString trimmed(const QString& text);
    static int fieldCount(const QString& text, QChar separator);
    static QString nthField(const QString& text, QChar separator, int n);
    static QString setNthField(const QString& text, QChar separator, int n, const QString& value);
    static QString getListValue(const QString& text, QChar separator, const QString& name);
    static QString getStyleValue(const QString& style, const QString& key);
    static bool inStrings(const QString& text, const QStringList& list);
    static bool isInteger(const QString& text);
    static bool isFloat(const QString& text);
    static int64_t ceilFloat(double x);
    static int maxInt(int a, int b) { return a > b ? a : b; }
    static int minInt(int a, int b) { return a < b ? a : b; }
    static QString stripSpaces(const QString& text);
    static QString dropLastTwo(const QString& text);

    // ---- colour texts (UnitFunction_colors.cpp) ----

    // ---- text and picture measuring (UnitFunction_measure.cpp) ----

    // ---- HTML texts, numbering, short dates (UnitFunction_html.cpp) ----

    // ---- files, folders, zip packages (UnitFunction_files.cpp, UnitFunction_zip.cpp) ----

    // ---- list views, grids, web view (UnitFunction_views.cpp) ----
};

extern TFormFunction* FormFunction;
