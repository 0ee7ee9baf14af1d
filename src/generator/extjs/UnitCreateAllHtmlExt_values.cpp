/*
 * Holds small helpers the other writers share: checking stored values before they enter the
 * script, and naming a component in a later statement. A bad number is logged and left out, while
 * a bad script name or progress value ends the run.
 */
#include "faces/program.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/extscript.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QRegularExpression>

namespace extjs {

ExtScript::ExtScript(TFormCreateAllHtml& r) : run(r), page(r.page) {}

void ExtScript::log(const QString& text) const
{
    if (Program)
        Program->errorLog(QStringLiteral("generator: ") + run.currentPageName + QStringLiteral(": ") + text);
}

QString ExtScript::var(const Comp& c)
{
    run.requireScriptName(c, QStringLiteral("htmlId"), c.htmlId);
    return c.htmlId;
}

// Accepts 12, -3 and 12.5 but not 12px, .5 or an empty text. The empty one is reported like the
// others, so a caller with an optional value has to test for a blank first.
QString ExtScript::number(const Comp& c, const QString& element, const QString& text)
{
    static const QRegularExpression num(QStringLiteral("^\\s*-?[0-9]+(\\.[0-9]+)?\\s*$"));
    if (num.match(text).hasMatch())
        return text;
    run.noteBadValue(c, element, text, getLangText(QStringLiteral("不是数字，已略过"), 0));
    return QString();
}

QString ExtScript::numEntry(const Comp& c, const QString& key, const QString& element, const QString& text)
{
    const QString n = number(c, element, text);
    return n.isEmpty() ? QString() : QStringLiteral(",\r\t") + key + n;
}

QString ExtScript::progressValue(const Comp& c)
{
    QString p = c.get(QStringLiteral("progress"));
    if (p == QLatin1String("0") || p.isEmpty())
        return QStringLiteral("0");
    if (p.endsWith(QLatin1Char('%')))
        p.chop(1);
    int n = 0;
    if (!TFormFunction::isInteger(p.trimmed()) || !TFormFunction::strToInt(p.trimmed(), n))
        run.badValue(c, QStringLiteral("progress"), c.get(QStringLiteral("progress")));
    // 30% loses its sign and becomes 30, then 0.3; fifteen digits keep binary rounding noise out
    // of the script.
    return QString::number(double(n) / 100.0, 'g', 15);
}

Reach ExtScript::reach(const Comp& c) const
{
    return m_reach.value(c.index, Reach::Unwritten);
}

QString ExtScript::refOf(const Comp& c)
{
    // Only a top-level component is addressed by a script variable; the others are looked up by id
    // when the statement runs, so they must exist by then.
    if (reach(c) == Reach::TopLevel)
        return var(c) + QStringLiteral("_obj");
    return QStringLiteral("Ext.getCmp(") + q(c.htmlId) + QStringLiteral(")");
}

QString ExtScript::windowOpen(const QString& link, const QString& target)
{
    return QStringLiteral("window.open(") + q(run.resolveLink(link, QStringLiteral("herf"))) + QLatin1Char(',') +
           q(run.resolveTarget(target)) + QStringLiteral(");");
}

} // namespace extjs
