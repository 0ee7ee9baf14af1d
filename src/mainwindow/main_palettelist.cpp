#include "mainwindow/main.h"
#include "utilities/guarded.h"
#include <QListWidget>
#include <QToolButton>

// The palette list as a drag source and its custom-mode reordering; the tab strip's resize.

void TFormMain::PageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // A failing check refuses: a drop the rules were not asked about must not happen.
    accept = guarded(157, false, [&] {
        if (!ListViewComponent || !sender || !source)
            return false;
        if (source != ListViewComponent && source != ListViewComponent->viewport())
            return false;
        QWidget* control = sender;
        if (platform::classNameOf(control) == QLatin1String("TJCellEdit") && control->parentWidget())
            control = control->parentWidget();
        // Frames, groups and custom components are tested when they are dropped.
        const bool normal = SpeedButtonNormal && SpeedButtonNormal->isChecked();
        if (!normal)
            return true;
        const QList<QListWidgetItem*> entries = ListViewComponent->selectedItems(); // what the drop will make
        if (entries.isEmpty())
            throw platform::EAccessError(QStringLiteral("no palette entry is selected"));
        return canDrop(captionToClassName(entries.first()->text()), getParentClassName(control->objectName()),
                       QStringLiteral("drop"), control->objectName());
    });
}

bool TFormMain::ListViewComponentDragOver(QListWidgetItem* target, QObject* source)
{
    return ListViewComponent && source == ListViewComponent && target && SpeedButtonCustom &&
           SpeedButtonCustom->isChecked() && target != ListViewComponent->currentItem();
}

void TFormMain::ListViewComponentDragDrop(QListWidgetItem* target)
{
    if (!target || !ListViewComponent || !ListViewComponent->currentItem())
        return;
    const int i = ListViewComponent->row(ListViewComponent->currentItem());
    const int j = ListViewComponent->row(target);
    const QString file = appPath + QStringLiteral("componentcustom\\componentcustom.xml");
    XMLDocumentGroup.loadFromFile(file);
    platform::XmlNode frame = XMLDocumentGroup.documentElement().child(projectFrame);
    const platform::XmlNode moved = frame.childAt(i);
    const platform::XmlNode before = frame.childAt(j);
    platform::XmlNode copy = frame.insertChildBefore(moved.nodeName(), before);
    for (const platform::XmlNode& c : moved.children())
        copy.appendCopy(c);
    frame.removeChild(moved);
    XMLDocumentGroup.saveToFile(file);

    const QString caption = ListViewComponent->currentItem()->text();
    ListViewComponent->insertItem(j, caption);
    delete ListViewComponent->takeItem(j < i ? i + 1 : i);
    // The names follow the list, so a later delete by position removes the right entry.
    if (i < paletteCustomNames.size() && j < paletteCustomNames.size() && paletteMode == QLatin1String("custom")) {
        paletteCustomNames.insert(j, paletteCustomNames[i]);
        paletteCustomNames.removeAt(j < i ? i + 1 : i);
    }
    ListViewComponent->setCurrentRow(j < i ? j : j - 1);
    ListViewComponent->setFocus();
}

void TFormMain::PanelTabControlResize()
{
    if (PanelTabControl && PanelTabControlButton)
        PanelTabControlButton->move(PanelTabControl->width() - PanelTabControlButton->width(),
                                    PanelTabControlButton->y());
}
