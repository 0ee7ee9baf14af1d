/*
 * Gives other folders small, narrow operations on the main window's widgets, so that callers need
 * not handle the widgets themselves. Many of the methods tolerate a widget that does not exist yet
 * and then do nothing or return an empty, zero or false value. The page tree methods make no such
 * check, and addPageTreeNodes needs the tree to exist.
 */
#include "drop/palettedrag.h"
#include "mainwindow/main.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

// What the faces offer other folders in place of the window's own widgets.

void TFormMain::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TFormMain::closeWindow()
{
    close();
}

void TFormMain::setLoginCommandText(const QString& text)
{
    if (NLogin)
        NLogin->setText(text);
}

int TFormMain::measureTextWidth(const QString& text)
{
    // The label serves as the ruler: it takes the text, shrinks or grows to fit, and its width is
    // the answer. The result therefore depends on the label's font and margins, and the text stays
    // in the label afterwards.
    if (!LabelGetSizeWidth)
        return 0;
    LabelGetSizeWidth->setText(text);
    LabelGetSizeWidth->adjustSize();
    return LabelGetSizeWidth->width();
}

const QTreeWidget* TFormMain::pageTree() const
{
    return TreeView;
}

void TFormMain::addPageTreeNodes(const QList<QTreeWidgetItem*>& tops)
{
    // The tree takes ownership of the items, so the caller must not delete them.
    TreeView->addTopLevelItems(tops);
}

QWidget* TFormMain::pageArea() const
{
    return PanelPage;
}

void TFormMain::focusCanvas()
{
    if (EditPageKeyDown)
        EditPageKeyDown->setFocus();
}

bool TFormMain::groupPaletteShown() const
{
    return SpeedButtonGroup && SpeedButtonGroup->isChecked();
}

bool TFormMain::customPaletteShown() const
{
    return SpeedButtonCustom && SpeedButtonCustom->isChecked();
}

void TFormMain::pressPaletteButton(const QString& mode)
{
    // A mode other than "group" or "custom" leaves the buttons unchanged.
    QToolButton* button = mode == QLatin1String("group")    ? SpeedButtonGroup
                          : mode == QLatin1String("custom") ? SpeedButtonCustom
                                                            : nullptr;
    if (button)
        button->setChecked(true);
}

QString TFormMain::selectedPaletteCaption() const
{
    if (!ListViewComponent)
        return {};
    // The selected item and the current item are separate states in Qt: an item can be current
    // without being selected, so this method and currentPaletteCaption may differ.
    const QList<QListWidgetItem*> items = ListViewComponent->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QString TFormMain::currentPaletteCaption() const
{
    return ListViewComponent && ListViewComponent->currentItem() ? ListViewComponent->currentItem()->text() : QString();
}

void TFormMain::setCurrentPaletteCaption(const QString& caption)
{
    if (ListViewComponent && ListViewComponent->currentItem())
        ListViewComponent->currentItem()->setText(caption);
}

QObject* TFormMain::paletteDragSource() const
{
    return ListViewComponent;
}

void TFormMain::startPaletteDrag(const QString& caption)
{
    palettedrag::start(ListViewComponent, caption);
}

int TFormMain::paletteListHeight() const
{
    return ListViewComponent ? ListViewComponent->height() : 0;
}

QWidget* TFormMain::previewArea() const
{
    return Panel;
}

void TFormMain::startPreviewTimer()
{
    // Starting a running QTimer would begin its interval again, so repeated calls leave the
    // pending one alone.
    if (TimerShowPreview && !TimerShowPreview->isActive())
        TimerShowPreview->start();
}

void TFormMain::stopPreviewTimer()
{
    if (TimerShowPreview)
        TimerShowPreview->stop();
}
