/*
 * Writes the Ext JS config entries for the HTML editor, progress bar, slider, number spinner, date
 * fields and chart. Each writer appends to the text in the Cfg it is given. Except for the chart,
 * they share one pattern: size or layout entries first, then region and margins, the entries
 * special to the kind, the listeners, and close last. The nested flag selects between placement by
 * the parent's layout and a size of its own.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "utilities/UnitFunction.h"

namespace extjs {

namespace {
// Stored date format -> Ext format; anything else gives "m/d/Y".
QString extDateFormat(const QString& stored)
{
    // The lookup is exact and case-sensitive: "yyyy-mm-dd" gives "Y-m-d", while "YYYY-MM-DD" falls
    // through to the default.
    static const QHash<QString, QString> formats = {
        {QStringLiteral("mm/dd/yyyy"), QStringLiteral("m/d/Y")},
        {QStringLiteral("mm/dd/yy"), QStringLiteral("m/d/y")},
        {QStringLiteral("yyyy-mm-dd"), QStringLiteral("Y-m-d")},
        {QStringLiteral("yy-mm-dd"), QStringLiteral("y-m-d")},
        {QStringLiteral("yyyy/mm/dd"), QStringLiteral("Y/m/d")},
        {QStringLiteral("yyyy/mm"), QStringLiteral("Y/m")},
        {QStringLiteral("yyyy-mm"), QStringLiteral("Y-m")},
        {QStringLiteral("mm/dd"), QStringLiteral("m/d")},
        {QStringLiteral("mm-dd"), QStringLiteral("m-d")},
        {QStringLiteral("yyyy年mm月dd日"), QStringLiteral("Y年m月d日")},
        {QStringLiteral("yy年mm月dd日"), QStringLiteral("y年m月d日")},
        {QStringLiteral("yyyy年mm月"), QStringLiteral("Y年m月")},
        {QStringLiteral("yy年mm月"), QStringLiteral("y年m月")},
        {QStringLiteral("mm月dd日"), QStringLiteral("m月d日")},
    };
    return formats.value(stored, QStringLiteral("m/d/Y"));
}
} // namespace

void ExtScript::htmlEditor(Cfg& f)
{
    // Tabs and line breaks are removed, not replaced by spaces, so "a", a line break and "b"
    // become "ab" in the defaultValue string.
    QString text = f.get(QStringLiteral("mutiText"));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    f.nested ? layoutEntries(f) : sizeEntries(f);
    regionEntry(f);
    marginEntries(f);
    f.entry(QStringLiteral("defaultValue: ") + q(text));
    labelEntries(f);
    listenersEntry(f);
    close(f);
}

void ExtScript::progressBar(Cfg& f)
{
    const QString text = f.get(QStringLiteral("text"));
    // A nested bar is one item inside its parent's config, where no further statement can follow.
    // Only a standalone bar can be closed here and followed by the updateProgress call, so only
    // that case needs the value.
    const QString value = f.nested ? QString() : progressValue(f.c);
    f.nested ? layoutEntries(f) : sizeEntries(f);
    regionEntry(f);
    marginEntries(f);
    f.entry(QStringLiteral("text: ") + q(text));
    listenersEntry(f);
    if (f.nested) {
        close(f);
        return;
    }
    f.out += QStringLiteral("\r});\r") + var(f.c) + QStringLiteral("_obj.updateProgress(") + value + QLatin1Char(',') + q(text) +
             QStringLiteral(",true);\r");
}

void ExtScript::slider(Cfg& f)
{
    f.nested ? layoutEntries(f) : sizeEntries(f);
    regionEntry(f);
    marginEntries(f);
    f.out += numEntry(f.c, QStringLiteral("maxValue: "), QStringLiteral("maxValue"), f.get(QStringLiteral("maxValue")));
    f.out += numEntry(f.c, QStringLiteral("minValue: "), QStringLiteral("minValue"), f.get(QStringLiteral("minValue")));
    if (f.get(QStringLiteral("sliderType")) == QLatin1String("vertical"))
        f.entry(QStringLiteral("vertical: true"));
    f.out += numEntry(f.c, QStringLiteral("value: "), QStringLiteral("sliderPosition"), f.get(QStringLiteral("sliderPosition")));
    labelEntries(f);
    listenersEntry(f);
    close(f, false);
}

void ExtScript::upDown(Cfg& f)
{
    f.nested ? layoutEntries(f, true) : sizeEntries(f, false);
    tabIndexEntry(f);
    regionEntry(f);
    marginEntries(f);
    // The stored sliderPosition becomes the Ext property "value"; the other two keep their names.
    // A value that is not an integer drops its entry, whereas slider passes its values to
    // numEntry.
    for (const char* key : {"maxValue", "minValue", "sliderPosition"}) {
        const QString element = QString::fromLatin1(key);
        const QString v = f.get(element);
        if (TFormFunction::isInteger(v))
            f.entry((element == QLatin1String("sliderPosition") ? QStringLiteral("value") : element) + QStringLiteral(": ") + v);
    }
    labelEntries(f);
    listenersEntry(f);
    close(f, false);
}

void ExtScript::datePicker(Cfg& f)
{
    f.nested ? layoutEntries(f, true) : sizeEntries(f, false);
    tabIndexEntry(f);
    regionEntry(f);
    marginEntries(f);
    f.entry(QStringLiteral("format: ") + q(extDateFormat(f.get(QStringLiteral("dateFormat")))));
    labelEntries(f);
    listenersEntry(f);
    close(f);
}

void ExtScript::dateMenu(Cfg& f)
{
    f.nested ? layoutEntries(f, true) : sizeEntries(f, false);
    tabIndexEntry(f);
    // An Ext menu floats by default; this makes it render in place, as part of the page.
    f.entry(QStringLiteral("floating: false"));
    regionEntry(f);
    marginEntries(f);
    listenersEntry(f);
    close(f);
}

void ExtScript::chart(Cfg& f)
{
    // This assigns instead of appending: whatever f.out held is replaced by the name of the
    // chart's object variable, which the parent then refers to. A standalone chart leaves f.out
    // untouched.
    if (f.nested)
        f.out = var(f.c) + QStringLiteral("_obj");
}

} // namespace extjs
