/*
 * Moves and resizes selected controls on the canvas. Every command runs inside arrange, which
 * reloads the page if its body fails. The align, same-size and spacing commands update the widget,
 * its "mo_" companion and the page document together, and finishArrange then rebuilds the
 * selection frames and commits. The two property sheet edits work on the first selected control
 * alone and bring the grips along instead.
 */
#include "mainwindow/main_canvasedit.h"
#include "components/UnitFramesets.h"
#include "components/UnitTable.h"
#include "layout/mainLayout.h"
#include "mainwindow/kinds.h"
#include "platform/rounding.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QLineEdit>
#include <algorithm>
#include <climits>
#include <functional>

// Position and size from the property sheet, alignment, same size and spacing.

using namespace canvasedit;

namespace {

// False for a missing field, blank text or text that strToInt rejects; callers then leave the
// control as it is.
bool intField(QLineEdit* e, int& value)
{
    return e && !e->text().trimmed().isEmpty() && TFormFunction::strToInt(e->text(), value);
}

void setAt(QStringList& list, qsizetype i, int value)
{
    // Pads with empty strings until index i exists: a list of one entry and i = 3 grows to four
    // entries before the last is set.
    while (list.size() <= i)
        list.append(QString());
    list[i] = QString::number(value);
}

void followMo(TFormMain& m, QWidget* c)
{
    // A control "b1" is followed by "mo_b1", if there is one, which copies its bounds. It has to
    // be called after the control has moved, since it reads the live geometry.
    if (QWidget* mo = m.getComponent(QStringLiteral("mo_") + c->objectName()))
        setBounds(mo, c->x(), c->y(), c->width(), c->height());
}

// Every alignment, same-size and spacing command: frames at the new places, one undo step.
void finishArrange(TFormMain& m)
{
    m.freeMultiSelectOverlays();
    m.showMultiSelection();
    commitPage(m);
}

enum class Edge { left, right, top, bottom };

void alignEdges(TFormMain& m, Edge edge)
{
    if (m.selectedNames.size() < 2)
        return;
    const QList<QWidget*> controls = selectedControls(m);
    // The first control is the reference and keeps its place. For the right edge, a reference at x
    // 100 with width 50 puts a control of width 30 at 100 + 50 - 30 = 120.
    const QWidget* r = controls.first();
    const bool across = edge == Edge::left || edge == Edge::right;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* c = controls[i];
        int value = 0;
        switch (edge) {
        case Edge::left: value = r->x(); break;
        case Edge::right: value = r->x() + r->width() - c->width(); break;
        case Edge::top: value = r->y(); break;
        case Edge::bottom: value = r->y() + r->height() - c->height(); break;
        }
        place(c, across ? value : c->x(), across ? c->y() : value);
        followMo(m, c);
        // The index in the stored lefts and tops is the control's index in the selection, so it
        // must not follow any other order.
        setAt(across ? m.selectedLefts : m.selectedTops, i, value);
        writeElement(m, c->objectName(), across ? "left" : "top", value);
    }
    finishArrange(m);
}

void sameSize(TFormMain& m, bool height)
{
    if (m.selectedNames.size() < 2)
        return;
    const QList<QWidget*> controls = selectedControls(m);
    // Read once before the loop; the first control sets the size and the other dimension of each
    // control is kept.
    const int size = height ? controls.first()->height() : controls.first()->width();
    for (QWidget* c : controls) {
        setBounds(c, c->x(), c->y(), height ? c->width() : size, height ? size : c->height());
        followMo(m, c);
        writeElement(m, c->objectName(), height ? "height" : "width", size);
    }
    finishArrange(m);
}

void spaceEvenly(TFormMain& m, bool vertical)
{
    const qsizetype n = m.selectedNames.size();
    if (n < 3)
        return;
    const QList<QWidget*> controls = selectedControls(m);
    const auto start = [&](const QWidget* c) { return vertical ? c->y() : c->x(); };
    const auto extent = [&](const QWidget* c) { return vertical ? c->height() : c->width(); };
    int total = 0, first = INT_MAX, last = INT_MIN;
    for (const QWidget* c : controls) {
        total += extent(c);
        first = std::min(first, start(c));
        last = std::max(last, start(c) + extent(c));
    }
    // The gap is the span not covered by controls, shared among n - 1 intervals. Widths 20, 30 and
    // 10 at x 0, 40 and 100 span 110 and cover 60, so the gap is 25 and the controls land at 0, 45
    // and 100. When the controls cover more than the span the gap is negative and they overlap
    // evenly.
    const int gap = static_cast<int>(platform::roundHalfEven(double(last - first - total) / double(n - 1)));
    // By position; among equal positions the one selected later goes first.
    QList<qsizetype> order;
    for (qsizetype i = n - 1; i >= 0; --i)
        order << i;
    // Indexes are sorted rather than controls, because setAt below still needs the selection
    // index. Sorting must finish before the first move, as the comparison reads live positions.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return start(controls[a]) < start(controls[b]); });
    int at = first;
    for (qsizetype i : order) {
        QWidget* c = controls[i];
        place(c, vertical ? c->x() : at, vertical ? at : c->y());
        followMo(m, c);
        setAt(vertical ? m.selectedTops : m.selectedLefts, i, at);
        writeElement(m, c->objectName(), vertical ? "top" : "left", at);
        at = start(c) + extent(c) + gap;
    }
    finishArrange(m);
}

void arrange(TFormMain& m, int error, const std::function<void()>& body)
{
    // A body that fails midway may have moved some controls already, so the page is loaded again
    // to drop the partial result.
    if (!guarded(error, body))
        m.resetAndReloadPage();
}

// The eight grips moved as a block, or placed around new bounds.
const char* const kGripNames[] = {"selectImageLeftUp",     "selectImageLeftMiddle", "selectImageLeftDown",
                                  "selectImageMiddleUp",   "selectImageMiddleDown", "selectImageRightUp",
                                  "selectImageRightMiddle", "selectImageRightDown"};

void shiftGrips(TFormMain& m, int dx, int dy)
{
    for (const char* name : kGripNames) {
        QWidget* grip = m.getComponent(QLatin1String(name));
        // The exception ends the body, and arrange then reloads the page.
        if (!grip)
            throw platform::EAccessError(QStringLiteral("no grip '%1'").arg(QLatin1String(name)));
        place(grip, grip->x() + dx, grip->y() + dy);
    }
}

} // namespace

void TFormMain::applyPositionEdit()
{
    arrange(*this, 20, [&] {
        int left = 0, top = 0;
        if (!FormProperty || !intField(FormProperty->EditLeft, left) || !intField(FormProperty->EditTop, top) ||
            selectedNames.isEmpty())
            return;
        QWidget* c = selectedControls(*this).first();
        // Taken before any move: the grips and the reading order are both judged by the distance
        // from here to the final position.
        const QPoint old = c->pos();
        place(c, left, top);
        followMo(*this, c);
        // The fields of a hot spot are relative to its picture. With 10 and 20 entered and the
        // picture at 200, 100, the spot goes to 210, 120 while its offsets stay 10 and 20.
        // setOffsets takes the top first, and the companion has to follow a second time because
        // the spot has moved again.
        if (isHotSpot(c)) {
            QWidget* image = getComponent(parentImageName(c));
            if (!image)
                throw platform::EAccessError(QStringLiteral("no picture for '%1'").arg(c->objectName()));
            place(c, left + image->x(), top + image->y());
            setOffsets(c, top, left);
            followMo(*this, c);
        }
        shiftGrips(*this, c->x() - old.x(), c->y() - old.y());
        // The reading order follows the position, as after a mouse move.
        if (FormLayout && c->pos() != old)
            FormLayout->reorderByPosition();
    });
}

void TFormMain::applySizeEdit()
{
    arrange(*this, 21, [&] {
        int width = 0, height = 0;
        if (!FormProperty || !intField(FormProperty->EditWidth, width) ||
            !intField(FormProperty->EditHeight, height) || selectedNames.isEmpty())
            return;
        QWidget* c = selectedControls(*this).first();
        // A table is scaled before its bounds change, because scaleToSize also needs the old size,
        // which setBounds overwrites.
        if (auto* table = qobject_cast<TJTable*>(c))
            table->scaleToSize(c->width(), c->height(), width, height);
        setBounds(c, c->x(), c->y(), width, height);
        followMo(*this, c);
        const kinds::CanvasInfo* info = kinds::canvasOf(platform::classNameOf(c));
        // The zones are a comma-separated list, and each has its own field named "Edit" plus the
        // zone. A zone whose field is missing, blank or not a number keeps its sizing.
        if (auto* frameset = qobject_cast<TJFramesetBase*>(c); frameset && info)
            for (const QString& zone : QString::fromLatin1(info->zones).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                int value = 0;
                if (intField(FormProperty->edit(QStringLiteral("Edit") + zone), value))
                    frameset->setSizing(zone, value);
            }
        updateOverlays(c);
    });
}

void TFormMain::alignLeft() { arrange(*this, 29, [&] { alignEdges(*this, Edge::left); }); }
void TFormMain::alignRight() { arrange(*this, 30, [&] { alignEdges(*this, Edge::right); }); }
void TFormMain::alignTop() { arrange(*this, 31, [&] { alignEdges(*this, Edge::top); }); }
void TFormMain::alignBottom() { arrange(*this, 32, [&] { alignEdges(*this, Edge::bottom); }); }
void TFormMain::spaceVertically() { arrange(*this, 33, [&] { spaceEvenly(*this, true); }); }
void TFormMain::spaceHorizontally() { arrange(*this, 34, [&] { spaceEvenly(*this, false); }); }
void TFormMain::sameHeight() { arrange(*this, 35, [&] { sameSize(*this, true); }); }
void TFormMain::sameWidth() { arrange(*this, 36, [&] { sameSize(*this, false); }); }
