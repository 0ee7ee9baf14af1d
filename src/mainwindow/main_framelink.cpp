/*
 * Follows the link of the first selected frame holder: it reads the page id from the holder's
 * entry in the page document, then either opens that page through the page tree or runs the dialog
 * for a new one.
 */
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "settings/NewPage.h"
#include "utilities/guarded.h"

// "打开指向页面": the page a frame holder points to, or a new page for a frame that
// points nowhere yet.
void TFormMain::openOrNewPanelLink()
{
    guarded(177, [&] {
        if (selectedNames.isEmpty())
            return;
        const QString name = selectedNames.first();
        QWidget* holder = getComponent(name);
        if (!holder)
            return;
        const QString kind = platform::classNameOf(holder);
        QString frame, element = QStringLiteral("PanelLink");
        // These two kinds keep a single link in "PanelLink". Other holders have one per frame, so
        // frame "3" is read from "PanelLink3", and without a frame number from 1 to 6 nothing
        // happens.
        if (kind != QLatin1String("TJIframe") && kind != QLatin1String("TJPageComponents")) {
            static const QStringList frames{"1", "2", "3", "4", "5", "6"};
            if (!frames.contains(selectedFrameNumber))
                return;
            frame = selectedFrameNumber;
            element += frame;
        }
        // What the property sheet shows in its page-id field.
        const platform::XmlNode entry = docread::sub(docread::sub(pageDocument().documentElement(), "componet"),
                                                     name.toUtf8().constData());
        const QString id = docread::subText(entry, element.toUtf8().constData());
        if (!id.isEmpty()) {
            bool ok = false;
            const int page = id.trimmed().toInt(&ok);
            if (!ok)
                throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(id));
            // An id without a node in the tree ends here too; the new page dialog is for an empty
            // id.
            if (QTreeWidgetItem* node = findPageNode(page)) {
                TreeView->setCurrentItem(node);
                openSelectedPage();
            }
            return;
        }
        // Set before the dialog is built; it stays empty for the single-link kinds.
        newPageLinkSlot = frame;
        selectPageNode(tabPageIds.value(currentTab).toInt());
        TFormPropertyPanelLink dialog(this);
        platform::ui::execModal(&dialog);
    });
}
