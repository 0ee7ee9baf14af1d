/*
 * Writes the XML file of a new, empty page. The lines are collected in memory first, and the file
 * is then created, or an existing one truncated, and written in one go as UTF-8.
 */
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QFile>

namespace {

// Elements of a blank page after the two sections, each written empty unless listed
// with a value in writeBlankPage.
const char* const kPageElements[] = {
    "pageType", "pageWidth",     "pageHeight",     "terminal",   "sizeType",   "crossScreen",
    "pageAlign", "background",   "backgroundRepeat", "scriptPageIn", "scriptPosition", "scriptLanguage",
    "scriptfilename", "scriptType", "scriptText",  "scriptUses", "bodyEvents", "comments",
};

QString escaped(const QString& text)
{
    // The ampersand must go first: "a<b" becomes "a&lt;b", whereas replacing it last would turn
    // that into "a&amp;lt;b". Quotes can stay, as the result is used as element text and not in an
    // attribute.
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

} // namespace

void TFormMain::writeBlankPage(const QString& path, const QString& heightText, int width, const QString& mode)
{
    guarded(117, [&] {
        QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QStringLiteral("<page>"),
                          QStringLiteral("\t<nameList>"), QStringLiteral("\t</nameList>"),
                          QStringLiteral("\t<componet>"), QStringLiteral("\t</componet>")};
        // In the "onlyComponent" mode the page consists of just the empty nameList and componet
        // sections.
        if (mode != QLatin1String("onlyComponent")) {
            for (const char* e : kPageElements) {
                const QString name = QString::fromLatin1(e);
                QString value;
                if (name == QLatin1String("pageType"))
                    value = getLangText(QStringLiteral("默认"), 10123);
                else if (name == QLatin1String("pageWidth"))
                    value = QString::number(width);
                else if (name == QLatin1String("pageHeight"))
                    value = heightText;
                else if (name == QLatin1String("pageAlign"))
                    value = QStringLiteral("0");
                // Both arguments are filled in by a single call, so a "%1" inside a value is not
                // expanded. A width of 1024 gives <pageWidth>1024</pageWidth>.
                lines.append(QStringLiteral("\t<%1>%2</%1>").arg(name, escaped(value)));
            }
        }
        lines.append(QStringLiteral("</page>"));

        QFile f(platform::fs::native(path));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(path));
        const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        // Covers the error result of -1 as well as a short write.
        if (f.write(bytes) != bytes.size())
            throw platform::EFileError(QStringLiteral("cannot write '%1'").arg(path));
    });
}
