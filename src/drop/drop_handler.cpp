#include "drop/drop_kinds.h"
#include "drop/pagedrop.h"
#include "faces/openpage.h"
#include "faces/palette.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "mainwindow/main2.h"
#include "pageload/mainFuLoadPage.h"
#include "properties/UnitProperty.h"
#include "utilities/guarded.h"
#include <QListWidget>
#include <QSet>
#include <QToolButton>
#include <pugixml.hpp>

namespace {

using pagedrop::DropContext;

// What one drop may have to take back: the page document as it was, the window's
// components before it, and the selection.
class DropRollback {
public:
    DropRollback()
    {
        m_document.reset(OpenPage->pageDocument().raw());
        const QList<QObject*> all = Selection->components();
        m_before = QSet<QObject*>(all.begin(), all.end());
        m_selected = Selection->selectedNames;
        m_tops = Selection->selectedTops;
        m_lefts = Selection->selectedLefts;
    }

    // Frees what the drop made and puts the document back; earlier edits stay.
    void undo()
    {
        QList<QPointer<QObject>> made;
        for (QObject* o : Selection->components())
            if (!m_before.contains(o))
                made << QPointer<QObject>(o);
        for (qsizetype i = made.size() - 1; i >= 0; --i)
            delete made[i].data(); // parts go with their component
        OpenPage->pageDocument().raw().reset(m_document);
        OpenPage->resetDragState();
        // The selection of before, with its marks drawn again.
        QWidget* only = m_selected.size() == 1 ? Selection->getComponent(m_selected.first()) : nullptr;
        if (only) {
            Selection->selectComponent(only);
        } else if (m_selected.isEmpty()) {
            Selection->clearSelection();
        } else {
            Selection->selectedNames = m_selected;
            Selection->selectedTops = m_tops;
            Selection->selectedLefts = m_lefts;
            Selection->showMultiSelection();
        }
    }

private:
    pugi::xml_document m_document;
    QSet<QObject*> m_before;
    QStringList m_selected, m_tops, m_lefts;
};

enum class Mode { Normal, Group, Custom };

// The drop after its entry checks: the kind step or the insertion of a saved
// component, then reading order, re-layout, save with a snapshot and repair.
void runDrop(DropContext ctx, Mode mode)
{
    if (!ctx.target || OpenPage->currentTab < 0 || !OpenPage->XMLDocumentPage)
        return;
    auto rollback = std::make_unique<DropRollback>();
    bool saved = false;
    const bool ok = guarded(1, [&] {
        bool created = false;
        if (mode == Mode::Normal) {
            created = pagedrop::runKindStep(ctx);
        } else {
            Palette->addComponentGroup(ctx.target->objectName(), ctx.caption, ctx.at.x(), ctx.at.y(),
                                mode == Mode::Group ? QStringLiteral("group") : QStringLiteral("custom"));
        }
        // Nothing new: the reading-order step would move whatever was selected before.
        if (mode == Mode::Normal && created)
            if (FormLayout)
                FormLayout->reorderByPosition();
        if (FormLayout)
            FormLayout->relayoutPage();
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
        saved = true;
        if (FormMain2 && OpenPage->currentTab < OpenPage->tabPageFiles.size())
            FormMain2->repairPageFile(OpenPage->tabPageFiles[OpenPage->currentTab]);
        OpenPage->ensurePageScrollBars();
    });
    // A drop that fails before its save takes back only itself; after the save the
    // page file already holds the new component, and so does the canvas.
    if (!ok && !saved)
        guarded(1, [&] { rollback->undo(); });
}

} // namespace

void TFormMainFuLoadPage::pageDragDrop(QWidget* sender, QObject* source, int X, int Y)
{
    Q_UNUSED(source); // the drag-over accepted only palette drags
    if (!Palette || !sender)
        return;
    guarded(1, [&] {
        const QString selected = Palette->selectedPaletteCaption();
        if (selected.isEmpty())
            return;
        DropContext ctx;
        ctx.target = sender;
        ctx.at = QPoint(X, Y);
        // A table cell's editor stands for its cell.
        if (platform::classNameOf(sender) == QLatin1String("TJCellEdit")) {
            ctx.at += sender->pos();
            ctx.target = sender->parentWidget();
        }
        if (!ctx.target)
            return;
        const bool group = Palette->groupPaletteShown();
        const bool custom = Palette->customPaletteShown();
        ctx.caption = group ? Palette->draggedGroupName : selected;
        ctx.targetClass = Selection->getParentClassName(ctx.target->objectName());
        if (group || custom) {
            runDrop(ctx, group ? Mode::Group : Mode::Custom);
            return;
        }
        ctx.kind = pagedrop::kindOfCaption(ctx.caption);
        if (FormProperty && !ctx.kind.isEmpty())
            FormProperty->setKindComboItems(ctx.kind);
        const pagedrop::KindRow* row = pagedrop::kindRow(ctx.kind);
        if (row && row->dialogRows > 0) {
            // The rows-and-columns dialog is modal: it opens once the drop event has returned.
            const int tab = OpenPage->currentTab;
            QMetaObject::invokeMethod(
                this,
                [ctx, tab] {
                    if (OpenPage && OpenPage->currentTab == tab)
                        runDrop(ctx, Mode::Normal);
                },
                Qt::QueuedConnection);
            return;
        }
        runDrop(ctx, Mode::Normal);
    });
}
