/*
 * Turns a component's stored link text into one action. The single selected name is looked up in
 * the page document, and the shape of the text then decides: a "url|" prefix goes to the desktop
 * if the address passes the check, a number or a two-field text opens a page through the page
 * tree, and any other single field selects a component. The index page takes a separate path, from
 * a folder kept in the project document to a file on disk.
 */
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QUrl>

// Following the links a component stores: its "link" property, and the generated
// index page of the project.

namespace {

// Only addresses a browser shows are handed to the desktop: a "file:" or custom
// scheme from a page document would open local files or start programs.
bool isBrowserAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto address has no host, so its path is tested instead: "mailto:?subject=x" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// The "link" text of the last nameList entry with that name; empty when none.
QString linkOf(TFormMain& m, const QString& name)
{
    const platform::XmlNode root = m.pageDocument().documentElement();
    const platform::XmlNode names = docread::sub(root, "nameList");
    if (names.isNull())
        return QString();
    const QList<platform::XmlNode> list = names.children();
    // A match only proves that the name is listed. The link comes from the element of that name
    // under "componet", so an unlisted name gives an empty string even if such an element exists.
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (it->text() == name) {
            const platform::XmlNode entry = docread::sub(docread::sub(root, "componet"), name.toUtf8().constData());
            return entry.isNull() ? QString() : docread::subText(entry, "link");
        }
    return QString();
}

void openPageById(TFormMain& m, int id)
{
    if (QTreeWidgetItem* node = m.findPageNode(id)) {
        // openSelectedPage() receives no id, so the tree's current item has to be set first.
        m.TreeView->setCurrentItem(node);
        m.openSelectedPage();
    }
}

} // namespace

void TFormMain::openLinkPage()
{
    guarded(403, [&] {
        if (selectedNames.size() != 1)
            return;
        const QString link = linkOf(*this, selectedNames.first());
        if (link.trimmed().isEmpty()) {
            platform::ui::message(getLangText(QStringLiteral("没有链接页面！"), 10565));
            return;
        }
        if (link.left(4) == QLatin1String("url|")) {
            const QString address = TFormFunction::nthField(link, QLatin1Char('|'), 2);
            if (isBrowserAddress(address))
                platform::shell::openUrl(address.trimmed());
            else
                platform::ui::message(QStringLiteral("只能打开 http、https 或 mailto 链接：") + address);
            return;
        }
        const int fields = TFormFunction::fieldCount(link, QLatin1Char('|'));
        QString pageId;
        if (fields == 1) {
            if (!TFormFunction::isInteger(link)) {
                if (QWidget* target = getComponent(link))
                    selectComponent(target);
                return;
            }
            pageId = link;
        } else if (fields == 2) {
            // Fields count from 1: "12|Home" gives page id "12".
            pageId = TFormFunction::nthField(link, QLatin1Char('|'), 1);
        } else {
            return;
        }
        // Text that is not a number, or overflows int, opens nothing instead of passing on toInt's
        // 0.
        bool ok = false;
        const int id = pageId.trimmed().toInt(&ok);
        if (ok)
            openPageById(*this, id);
    });
}

void TFormMain::openIndexPage()
{
    guarded(143, [&] {
        const QString folder = docread::subText(XMLDocument.documentElement(), "createHtmlFolder");
        if (folder.isEmpty())
            return; // not generated yet
        const QString path = folder + QLatin1Char('\\') + indexFileName + QStringLiteral(".htm");
        if (platform::fs::fileExists(path))
            platform::shell::openPath(path);
    });
}
