/*
 * Gives a component name the html file name of the current page as its prefix. The page is found
 * in the project document through the id of the current tab.
 */
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"

using platform::XmlNode;
using docread::childText;

namespace {

// Page ids compare as numbers ("07" is page 7); texts that are no number compare as texts.
bool samePageId(const QString& a, const QString& b)
{
    int x = 0, y = 0;
    if (TFormFunction::strToInt(a, x) && TFormFunction::strToInt(b, y))
        return x == y;
    return a == b;
}

} // namespace

QString TFormMain::rebaseComponentName(const QString& name)
{
    // The empty text is the result when the lookup throws, as it does for a tab index out of
    // range.
    return guarded(213, QString(), [&] {
        if (currentTab < 0 || currentTab >= tabPageIds.size())
            throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(currentTab));
        const QString pageId = tabPageIds[currentTab];
        QString htmlName;
        const XmlNode root = XMLDocument.documentElement();
        const XmlNode tree = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("treeView"));
        if (!tree.isNull())
            for (const XmlNode& page : tree.children())
                if (samePageId(childText(page, QStringLiteral("id")), pageId)) {
                    htmlName = TFormFunction::nthField(childText(page, QStringLiteral("htmlfile")), QLatin1Char('.'), 1);
                    break;
                }
        // With html file "contact.html", "page1_Button3" becomes "contact_Button3". Only the first
        // match is replaced, and a name without an underscore has nothing to match.
        QString result = name;
        docread::replaceFirst(result, TFormFunction::nthField(name, QLatin1Char('_'), 1) + QLatin1Char('_'),
                              htmlName + QLatin1Char('_'));
        return result;
    });
}
