/*
 * Decides which parts of a page accept a dragged component and routes the drag and drop events to
 * the open page. wireDropTargets marks the parts of a component, and marking the first one also
 * installs a single application-wide event filter. That filter picks the target under the pointer,
 * asks OpenPage whether the source may go there, and on an accepted drop passes the same target
 * and point on for the component to be created. Pictures take a separate path through the
 * ImageDrag calls. Both paths share one record of the last refusal, which keeps a parent from
 * accepting what its child turned down.
 */
#include "canvas/UnitMarks.h"
#include "components/UnitAccordion.h"
#include "components/UnitChart.h"
#include "components/UnitComposite.h"
#include "components/UnitDialogBase.h"
#include "components/UnitFramesets.h"
#include "components/UnitGroupBox.h"
#include "components/UnitJTabControl.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitTable.h"
#include "drop/pagedrop.h"
#include "drop/palettedrag.h"
#include "faces/openpage.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/appevents.h"
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>

namespace pagedrop {

namespace {

// Cells get their drop acceptance from their own classes, also when a grid
// operation adds them later.
bool isCellClass(const QString& cls)
{
    return cls == QLatin1String("TJCell") || cls == QLatin1String("TJCellEdit") || cls == QLatin1String("TJListCell")
           || cls == QLatin1String("TJListTableCell");
}

// Containers that take children directly and get the drop event themselves.
bool isSelfTargetKind(const QString& cls)
{
    // Names are compared exactly, so a new container class that takes children directly has to be
    // added here before wireDropTargets marks the component itself.
    static const QStringList kinds = {
        QStringLiteral("TJToolbar"),      QStringLiteral("TJPanel"),        QStringLiteral("TJPopPanel"),
        QStringLiteral("TJSideSlip"),     QStringLiteral("TJAbsolutediv"),  QStringLiteral("TJCallout"),
        QStringLiteral("TJContainer"),    QStringLiteral("TJRegion"),       QStringLiteral("TJRowContainer"),
        QStringLiteral("TJColContainer"), QStringLiteral("TJInputGroup"),   QStringLiteral("TJButtonGroup"),
        QStringLiteral("TJViewport"),     QStringLiteral("TJHtmlForm"),     QStringLiteral("TJFormGroup"),
        QStringLiteral("TJStatusbar")};
    return kinds.contains(cls);
}

// A cell editor's viewport receives its drag events; the editor stands for it.
QWidget* dropTargetOf(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return nullptr;
    if (isDropTarget(w))
        return w;
    // Only the direct parent is tried, and it must itself pass isDropTarget, so an unmarked editor
    // leaves the event unhandled here.
    QWidget* parent = w->parentWidget();
    if (parent && platform::classNameOf(parent) == QLatin1String("TJCellEdit") && isDropTarget(parent))
        return parent;
    return nullptr;
}

// Returning true ends the event at the watched widget, whose own drag handlers then do not run;
// returning false lets the event continue as if the filter were absent.
class DropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
            return false;
        if (!OpenPage)
            return false;
        auto* e = static_cast<QDropEvent*>(event);
        // Pictures come before the target lookup because their questions go to ImageDragOver, not
        // PageDragOver.
        if (QWidget* picture = pictureOf(watched))
            return pictureEvent(event, picture, sourceOf(e));
        QWidget* target = dropTargetOf(watched);
        if (!target)
            return false;
        QPoint at = e->position().toPoint();
        // The event's position is relative to the watched widget, while PageDragOver and
        // pageDragDrop expect target coordinates. With a viewport at (2,2) inside its editor,
        // point (10,5) becomes (12,7).
        if (watched != target)
            at = static_cast<QWidget*>(watched)->mapTo(target, at);
        QObject* source = sourceOf(e);
        bool accept = false;
        // accept starts false and stays so when a child has already refused, so PageDragOver is
        // not asked at all in that case.
        if (!refusedBelow(event, target, at))
            OpenPage->PageDragOver(target, source, at.x(), at.y(), accept);
        if (!accept) {
            // Each refusal replaces the previous one, so it climbs the parent chain: a grandparent
            // is checked against the parent that refused just before it.
            m_refused = {event, target, at};
            e->ignore();
            return true;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // The drop itself has passed the same PageDragOver check as the moves before it, so
        // creation starts only when the page accepts at the final point.
        if (t == QEvent::Drop && FormMainFuLoadPage)
            FormMainFuLoadPage->pageDragDrop(target, source, at.x(), at.y());
        return true;
    }

private:
    static QObject* sourceOf(const QDropEvent* e)
    {
        QObject* source = e->source();
        // A drag that carries a palette entry counts as coming from the palette.
        if (!source && e->mimeData() && e->mimeData()->hasFormat(QLatin1String(palettedrag::kMimeType)))
            source = Palette->paletteDragSource();
        return source;
    }

    static QWidget* pictureOf(QObject* watched)
    {
        // The acceptDrops test comes first, so a picture that has drops switched off is not
        // treated as a picture target here.
        auto* w = qobject_cast<QWidget*>(watched);
        return w && w->acceptDrops() && canvas::handlerSet(w) == canvas::HandlerSet::picture ? w : nullptr;
    }

    // A picture takes hot spots and nothing else; what it refuses its container never
    // sees, so nothing lands under a picture by passing through it.
    bool pictureEvent(QEvent* event, QWidget* picture, QObject* source)
    {
        auto* e = static_cast<QDropEvent*>(event);
        const QPoint at = e->position().toPoint();
        bool accept = false;
        OpenPage->ImageDragOver(picture, source, at.x(), at.y(), accept);
        if (!accept) {
            // This record is what lets refusedBelow recognise the same event when it reaches the
            // picture's container.
            m_refused = {event, picture, at};
            e->ignore();
            return true;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (event->type() == QEvent::Drop)
            OpenPage->ImageDragDrop(picture, source, at.x(), at.y());
        return true;
    }

    // Qt offers an event the control under the cursor refused to its parents in turn;
    // here the refusal is final, so a container never takes what its child may not hold.
    bool refusedBelow(const QEvent* event, QWidget* target, QPoint at) const
    {
        // All conditions must hold for an earlier refusal to count. The position test guards
        // against an unrelated event that happens to have the same address: if a child at (30,40)
        // refused at (5,5), the target must now be seeing (35,45).
        return m_refused.event == event && m_refused.by && m_refused.by != target
               && target->isAncestorOf(m_refused.by) && m_refused.by->mapTo(target, m_refused.at) == at;
    }
    // The event pointer is kept only for comparison and must not be dereferenced, since the event
    // may be gone by then. The widget is held in a QPointer because it can be deleted between
    // events; a null one matches nothing.
    struct Refusal {
        const QEvent* event = nullptr;
        QPointer<QWidget> by;
        QPoint at;
    } m_refused;
};

void ensureFilter()
{
    // The application owns the filter, and the QPointer turns null when it is destroyed, so the
    // next call can build a new one. Without an application nothing is created, and a later call
    // tries again.
    static QPointer<DropFilter> filter;
    if (filter || !qApp)
        return;
    filter = new DropFilter(qApp);
    platform::watchApplicationEvents(filter, {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop});
}

void mark(QWidget* w)
{
    if (w)
        makeDropTarget(w);
}

} // namespace

void makeDropTarget(QWidget* control)
{
    if (!control)
        return;
    ensureFilter();
    // Only an empty handler set is replaced, so a container or page form keeps its own. This also
    // makes marking the same control twice harmless.
    if (canvas::handlerSet(control) == canvas::HandlerSet::none)
        canvas::setHandlerSet(control, canvas::HandlerSet::dropPart);
    // isDropTarget rejects a control without this flag, whatever its handler set says.
    control->setAcceptDrops(true);
}

bool isDropTarget(const QWidget* control)
{
    if (!control || !control->acceptDrops())
        return false;
    // The recorded handler set decides, the same for a fresh drop and a page rebuilt
    // from its file.
    const canvas::HandlerSet set = canvas::handlerSet(control);
    if (set == canvas::HandlerSet::container || set == canvas::HandlerSet::pageForm ||
        set == canvas::HandlerSet::dropPart)
        return true;
    // Cells count by class name even when their handler set is a different one, but they still
    // need acceptDrops from the check above.
    if (isCellClass(platform::classNameOf(control)))
        return true;
    // The body of a list row takes drops like the row.
    const QWidget* parent = control->parentWidget();
    return parent && platform::classNameOf(parent) == QLatin1String("TJListCell");
}

void wireDropTargets(QWidget* component)
{
    if (!component)
        return;
    const QString cls = platform::classNameOf(component);
    // Independent of the chain below: a component can be marked itself and have inner parts marked
    // as well.
    if (isSelfTargetKind(cls))
        mark(component);
    // Only the first matching cast runs, so the order matters if one of these classes derives from
    // another. Null parts are skipped by mark.
    if (auto* d = qobject_cast<TDialogBase*>(component)) {
        mark(d->panel);
        mark(d->panelTitleDrop);
        mark(d->panelFooter);
    } else if (auto* g = qobject_cast<TJGroupBox*>(component)) {
        mark(g->panel);
    } else if (auto* w = qobject_cast<TJWrapper*>(component)) {
        for (QWidget* p : {static_cast<QWidget*>(w->panelTitleLogo), static_cast<QWidget*>(w->panelTitleDrop),
                           static_cast<QWidget*>(w->panelLeftNav), static_cast<QWidget*>(w->panel),
                           static_cast<QWidget*>(w->panelFooter)})
            mark(p);
    } else if (auto* i = qobject_cast<TJInfobox*>(component)) {
        mark(i->panel);
        mark(i->panelFooter);
    } else if (auto* m = qobject_cast<TJMedia*>(component)) {
        mark(m->panelTitle);
        mark(m->panel);
        mark(m->panelFooter);
    } else if (auto* v = qobject_cast<TJWebview*>(component)) {
        mark(v->panel);
    } else if (auto* l = qobject_cast<TJLinkAarrow*>(component)) {
        mark(l->panel);
    } else if (auto* f = qobject_cast<TJFramesetBase*>(component)) {
        // Frames are numbered from 1, and mark passes over a null one.
        for (int n = 1; n <= 6; ++n)
            mark(f->frame(n));
    }
    // Sheets and cells, wherever the component keeps them.
    for (QWidget* child : component->findChildren<QWidget*>()) {
        const QString c = platform::classNameOf(child);
        if (c == QLatin1String("TJTabSheet") || c == QLatin1String("TJAccordionSheet") || isCellClass(c))
            mark(child);
        else if (child->parentWidget() && platform::classNameOf(child->parentWidget()) == QLatin1String("TJListCell")
                 && child == static_cast<TJListCell*>(child->parentWidget())->panel)
            mark(child);
    }
}

} // namespace pagedrop
