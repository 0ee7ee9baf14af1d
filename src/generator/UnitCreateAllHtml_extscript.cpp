/*
 * Builds an Ext page's script: the requires lines, then an Ext.onReady function around the
 * component statements and the comment script. The same text is kept as lines in extScriptLines
 * and written to a .js file named after the page.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using platform::XmlNode;

void TFormCreateAllHtml::createExtPageScript(const QString& htmlFile)
{
    extScriptLines.clear();
    const QString own = page.page(QStringLiteral("scriptText"));
    const QString where = page.page(QStringLiteral("scriptPageIn"));
    const QString requireLines = TFormCreateAllHtmlExt::createRequires(page);
    const QString comments = hasComments() && m_options.comments ? createCommentScript() : QString();
    const QString statements = TFormCreateAllHtmlExt::createOnReadyScript(*this);
    const QString ready = QStringLiteral("Ext.onReady(function(){\r") + indentLines(statements, 1) + CR + indentLines(comments, 1) +
                          CR + QStringLiteral("});");
    const QString all = requireLines + CR + ready;
    QString text = all;
    // The page's own script goes before or after the generated part, set off by a blank line; with
    // any other scriptPageIn value, or a blank script, the generated part stands alone.
    if (where == QStringLiteral("js文件前") && !isBlank(own))
        text = own + QStringLiteral("\r\r") + all;
    else if (where == QStringLiteral("js文件后") && !isBlank(own))
        text = all + QStringLiteral("\r\r") + own + CR;
    extScriptLines = splitLines(text);
    // Always a fresh file: a missing template must not leave an old script to append to.
    writeTextFile(m_options.appPath + QStringLiteral("componentstyle\\blankjs.htm"),
                  targetFolder + TFormFunction::nthField(htmlFile, QLatin1Char('.'), 1) + QStringLiteral(".js"), text);
}

// Spaces and commas are removed from a copy just for the test, so "a,,b" comes back unchanged
// while ",," gives an empty string.
QString TFormCreateAllHtml::emptyIfOnlyCommas(const QString& text)
{
    QString s = TFormFunction::stripSpaces(text);
    s.remove(QLatin1Char(','));
    return s.isEmpty() ? QString() : text;
}
