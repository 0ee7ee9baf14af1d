/*
 * Scrolls by moving the page form inside PanelPage: its offset is 0 at the page's start and
 * negative once scrolled. Two functions compute the new offset from plain numbers; the form
 * methods feed them live geometry, move the form and then update the scroll bars. canvasSize
 * stands for both the width and the height of the canvas.
 */
#include "mainwindow/main.h"
#include "utilities/guarded.h"
#include <QCursor>
#include <QLineEdit>

// Mouse-wheel and drag-time scrolling of the page canvas inside PanelPage.

int TFormMain::wheelScrolledTop(int top, int delta, int visibleHeight, int canvasSize)
{
    // Only the sign of delta counts, each step being 50 pixels. A top of -30 goes up to 0, not 20;
    // with 600 of 1000 pixels visible, -380 goes down to -400, not -430.
    if (delta > 0 && top < 0)
        return qMin(top + 50, 0);
    if (delta < 0)
        return qMax(top - 50, visibleHeight - canvasSize);
    return top;
}

QPoint TFormMain::dropScrolledOffset(const QPoint& offset, const QRect& pageArea, const QPoint& pointer, int canvasSize)
{
    const int x0 = pageArea.x(), y0 = pageArea.y(), w = pageArea.width(), h = pageArea.height();
    const int x = pointer.x(), y = pointer.y();
    int left = offset.x(), top = offset.y();
    if (y0 < y && y < y0 + 12 && x0 < x && x < x0 + w && top < 0)
        top = qMin(top + 3, 0);
    // The strip lies between 29 and 17 pixels above the bottom edge, ends excluded: y0 100 and h
    // 600 give y from 672 to 682. Each axis is tested separately, so a corner scrolls both ways.
    if (y0 + h - 29 < y && y < y0 + h - 17 && x0 < x && x < x0 + w)
        top = qMax(top - 3, h - canvasSize);
    if (x0 < x && x < x0 + 12 && y0 < y && y < y0 + h && left < 0)
        left = qMin(left + 3, 0);
    if (x0 + w - 29 < x && x < x0 + w - 17 && y0 < y && y < y0 + h)
        left = qMax(left - 3, w - canvasSize);
    return {left, top};
}

namespace {

QWidget* currentPageFormOf(const TFormMain* w)
{
    // PanelPage is tested here because both callers read its size without a test of their own.
    if (w->currentTab < 0 || !w->PanelPage)
        return nullptr;
    return w->currentPageForm;
}

} // namespace

bool TFormMain::pageScroll(int delta, const QPoint& globalPos)
{
    return guarded(8, false, [&] {
        QWidget* form = currentPageFormOf(this);
        if (!form)
            return false;
        bool applies = EditPageKeyDown && EditPageKeyDown->hasFocus();
        if (!applies && selectedNames.size() == 1) {
            // Table and data-grid cell editors take the focus from the canvas.
            const QWidget* selected = getComponent(selectedNames.first());
            const QString kind = selected ? QString::fromLatin1(selected->metaObject()->className()) : QString();
            if (kind == QLatin1String("TJDataGrid") || kind == QLatin1String("TJTable")) {
                // The area keeps Panel's size but lies 40 pixels lower, so a pointer over Panel's
                // top 40 pixels does not scroll.
                const QRect area = QRect(Panel->mapToGlobal(QPoint(0, 0)), Panel->size()).translated(0, 40);
                applies = area.left() < globalPos.x() && globalPos.x() < area.left() + area.width()
                          && area.top() < globalPos.y() && globalPos.y() < area.top() + area.height();
            }
        }
        if (!applies)
            return false;
        form->move(form->x(), wheelScrolledTop(form->y(), delta, PanelPage->height(), canvasSize));
        updatePageScrollBars();
        return true;
    });
}

void TFormMain::dropScrollPage()
{
    dropScrollPage(QCursor::pos());
}

void TFormMain::dropScrollPage(const QPoint& globalPointer)
{
    guarded(9, [&] {
        QWidget* form = currentPageFormOf(this);
        if (!form)
            return;
        // The pointer is in screen coordinates, so the area is mapped to them too; the form's
        // offset stays relative to its parent.
        const QRect area(PanelPage->mapToGlobal(QPoint(0, 0)), PanelPage->size());
        form->move(dropScrolledOffset(form->pos(), area, globalPointer, canvasSize));
        updatePageScrollBars();
    });
}
