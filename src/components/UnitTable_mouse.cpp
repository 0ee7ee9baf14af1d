/*
 * Sorts the mouse and key events of a table's lines, border bars, cells and cell editors, and
 * turns them into resizing, cell selection, component selection, caret movement and clipboard
 * work. eventFilter finds out what kind of widget was hit and either deals with the event itself
 * or hands it to the cell and key handlers. A drag lives in shared members between events: the
 * press records the widget and the grab point, moves count just for that same widget, and the
 * release ends it. Resize drags move a ghost line and change sizes on release. A true result keeps
 * the event from the widget; false lets the widget act on it as well.
 */
#include "components/UnitDialogBase.h"
#include "components/UnitTable.h"
#include "components/UnitTable_services.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

// The table's parts report their mouse and key events here; the handlers keep the
// drag state of a line or border bar and of a drag across cells.

namespace {

// The first selected name counts as the primary component. A missing or empty selection gives
// false.
bool isPrimary(const TJTable* table)
{
    return Selection && !Selection->selectedNames.isEmpty() && Selection->selectedNames.first() == table->Name();
}

// A press on a table that is already primary leaves the selection alone, so a multiple selection
// led by this table survives it.
void selectTableUnlessPrimary(TJTable* table)
{
    if (Selection && !isPrimary(table))
        Selection->selectComponent(table);
}

// A text edit receives mouse input on its viewport, so the watched object may be the editor or
// that inner widget. Comparing with viewport() turns down other children of the editor, such as
// scroll bars; null or an unrelated object gives nullptr.
TJCellEdit* editorOf(QObject* watched)
{
    if (auto* editor = qobject_cast<TJCellEdit*>(watched))
        return editor;
    QObject* parent = watched ? watched->parent() : nullptr;
    auto* editor = qobject_cast<TJCellEdit*>(parent);
    return editor && editor->viewport() == watched ? editor : nullptr;
}

} // namespace

// The Shift step of a mouse-down in a cell or editor: adds the table to a multiple
// selection. True when it applied and the handler ends.
static bool addToMultiSelection(TJTable* t, Qt::KeyboardModifiers shift)
{
    if (!Selection || !(shift & Qt::ShiftModifier) || Selection->selectedNames.isEmpty())
        return false;
    // With this table as the sole selection, Shift keeps its meaning inside the table and the
    // caller carries on.
    if (Selection->selectedNames.size() == 1 && Selection->selectedNames.first() == t->Name())
        return false;
    if (!Selection->selectedNames.contains(t->Name())) {
        // Names, tops and lefts run in parallel: one index means one component in all three lists,
        // so they must grow together.
        Selection->selectedNames.append(t->Name());
        Selection->selectedTops.append(QString::number(t->Top()));
        Selection->selectedLefts.append(QString::number(t->Left()));
        if (Selection->selectedNames.size() == 1) {
            Selection->selectComponent(Selection->getComponent(Selection->selectedNames.first()));
        } else if (Selection->selectedNames.size() == 2) {
            // Going from one component to two changes the marking: the grips of the single
            // selection go and both components get a frame. From the third on, just the newcomer
            // needs one.
            canvasservices::freeSelectGrips();
            canvasservices::addMultiSelectFrame(Selection->selectedNames[0]);
            canvasservices::addMultiSelectFrame(Selection->selectedNames[1]);
        } else {
            canvasservices::addMultiSelectFrame(t->Name());
        }
        OpenPage->showPropertyPanel();
    }
    // Stored as one string with a name per line. This also runs when the table was already in the
    // selection; an index outside the list skips the store.
    if (OpenPage->currentTab >= 0 && OpenPage->currentTab < OpenPage->tabSelections.size())
        OpenPage->tabSelections[OpenPage->currentTab] = Selection->selectedNames.join(QLatin1Char('\n'));
    return true;
}

// Takes two corner points in table coordinates. The flag is set both ways, so cells drop out again
// when the dragged rectangle shrinks.
static void selectCellsTo(TJTable* t, int x1, int y1, int x2, int y2)
{
    for (TJCell* cell : t->cells())
        cell->setSelected(TJTable::cellInRect(cell, x1, y1, x2, y2));
}

bool TJTable::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress, release = type == QEvent::MouseButtonRelease,
               move = type == QEvent::MouseMove;
    if (type == QEvent::KeyPress) {
        if (auto* editor = qobject_cast<TJCellEdit*>(watched)) {
            auto* key = static_cast<QKeyEvent*>(event);
            return cellEditKeyDown(editor, key->key(), key->modifiers());
        }
        return false;
    }
    if (!press && !release && !move)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is relative to the watched widget, so the branches below add widget and table
    // offsets to reach the coordinates they need.
    const int x = int(mouse->position().x()), y = int(mouse->position().y());
    const Qt::MouseButton button = mouse->button();
    const Qt::KeyboardModifiers mods = mouse->modifiers();

    if (auto* line = qobject_cast<TLine*>(watched); line && line->parentWidget() == this) {
        // Lines and the bottom and right bars drag a ghost and apply the size on release.
        if (press) {
            selectTableUnlessPrimary(this);
            if (button != Qt::LeftButton)
                return false;
            // Later moves and the release are matched against m_dragging, and the grab point is
            // subtracted on release so that the spot where the line was caught does not count as
            // movement.
            m_dragging = line;
            m_downX = x;
            m_downY = y;
            showGhost(line->types == QLatin1String("H"), line->types == QLatin1String("H") ? Top() + line->Top() + y
                                                                                          : Left() + line->Left() + x);
        } else if (move && m_dragging == line && m_ghost) {
            const int cp = Cellpadding;
            if (line->types == QLatin1String("H")) {
                const int c = getRowHeight(line->Row);
                // The row above the line keeps at least 2 * cp of height. With height 30 and
                // padding 2, y = -40 gives -40 + 30 - 4 = -14, so the ghost stops at offset 4 - 30
                // = -26 and leaves 4.
                m_ghost->move(m_ghost->x(), y + c - 2 * cp < 0 ? Top() + line->Top() + 2 * cp - c : Top() + line->Top() + y);
            } else if (x < 0) {
                // Leftwards, the column on the left of the line sets the limit, by the same sum as
                // for rows.
                const int c = getColWidth(line->Col);
                m_ghost->move(x + c - 2 * cp < 0 ? Left() + line->Left() + 2 * cp - c : Left() + line->Left() + x, m_ghost->y());
            } else {
                // Rightwards, the next column sets the limit: with width 50 and padding 2 the
                // ghost follows x up to 46, so that column keeps 4.
                const int c = getColWidth(line->Col + 1);
                m_ghost->move(x + 2 * cp - c < 1 ? Left() + line->Left() + x : Left() + line->Left() + c - 2 * cp, m_ghost->y());
            }
        } else if (release && m_dragging == line && button == Qt::LeftButton) {
            if (m_ghost) {
                TJCell* cell = cellCovering(line->Row, line->Col);
                // Ghost offset minus grab point is the distance moved: caught at x = 1 and left at
                // offset 21 gives 20. A negative result means a move to the left or up.
                if (line->types == QLatin1String("V"))
                    moveColBoundary(cell, m_ghost->x() - line->Left() - Left() - m_downX);
                else
                    growRow(cell, m_ghost->y() - line->Top() - Top() - m_downY);
                delete m_ghost.data();
            }
            // sizeSteps comes before saveSteps so that the page is saved with the new size already
            // written.
            sizeSteps();
            m_dragging = nullptr;
            saveSteps();
        }
        return false;
    }

    if (auto* bar = qobject_cast<TBoderLine*>(watched); bar && bar->parentWidget() == this) {
        const bool bottom = bar == boderBottom, right = bar == boderRight;
        // Bars other than the bottom and right one cannot be dragged; a press on them just selects
        // the table.
        if (!bottom && !right) {
            if (press)
                selectTableUnlessPrimary(this);
            return false;
        }
        if (press) {
            selectTableUnlessPrimary(this);
            m_dragging = bar;
            m_downX = x;
            m_downY = y;
            showGhost(bottom, bottom ? Top() + bar->Top() + y : Left() + bar->Left() + x);
        } else if (move && m_dragging == bar && m_ghost) {
            const int cp = Cellpadding;
            if (bottom) {
                // The bottom bar resizes the last row, so that row's height gives the upper stop.
                // Nothing limits the way down.
                const int c = getRowHeight(RowCount);
                m_ghost->move(m_ghost->x(), y + c - 2 * cp < 0 ? Top() + bar->Top() + 2 * cp - c : Top() + bar->Top() + y);
            } else {
                // The last column has no right neighbour to squeeze, so the stop applies to
                // leftward moves alone.
                const int c = getColWidth(ColCount);
                m_ghost->move(x < 0 && x + c - 2 * cp < 0 ? Left() + bar->Left() + 2 * cp - c : Left() + bar->Left() + x,
                              m_ghost->y());
            }
        } else if (release && m_dragging == bar) {
            if (m_ghost) {
                if (bottom)
                    growRow(cellCovering(RowCount, ColCount), m_ghost->y() - bar->Top() - Top() - m_downY);
                else
                    moveColBoundary(cellCovering(1, ColCount), m_ghost->x() - bar->Left() - Left() - m_downX);
                delete m_ghost.data();
            }
            sizeSteps();
            m_dragging = nullptr;
            saveSteps();
        }
        return false;
    }

    if (auto* cell = qobject_cast<TJCell*>(watched); cell && cell->table() == this) {
        if (press)
            cellMouseDown(cell, button, mods, x, y);
        else if (move)
            cellMouseMove(cell, mods, x, y);
        else
            cellMouseUp(cell, button, mods, x, y);
        return false;
    }

    if (TJCellEdit* editor = editorOf(watched); editor && editor->cell() && editor->cell()->table() == this) {
        TJCell* cell = editor->cell();
        if (press) {
            if (addToMultiSelection(this, mods))
                return true;
            // The table becomes the selected component before its menu opens, and the press is
            // consumed so that the editor does not handle the right button itself.
            if (button == Qt::RightButton && Selection) {
                Selection->clearSelection();
                canvasservices::clearMultiSelection();
                Selection->selectComponent(this);
                canvasservices::openPopupMenuPageEdit(QStringLiteral("tableCellEdit"));
                return true;
            }
            if (button == Qt::LeftButton) {
                m_selecting = true;
                m_pressed = editor;
                m_downX = x;
                m_downY = y;
                // With Ctrl or Shift held, the marked cells and m_current stay as they are.
                if (!(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
                    clearCellSelection();
                    m_current = cell;
                    editor->setFocus();
                }
            }
        } else if (move && m_selecting && m_pressed == editor) {
            // Adds the cell and editor offsets to get table coordinates: a cell at 100, an editor
            // at 2 and x = 30 give 132.
            const int px = cell->Left() + editor->x() + x, py = cell->Top() + editor->y() + y;
            // A rectangle of a single point asks whether the pointer is still in the cell where
            // the drag began. There no cells are marked and the caret shows.
            if (cellInRect(cell, px, py, px, py)) {
                clearCellSelection();
                editor->setCursorWidth(1);
            } else {
                selectCellsTo(this, cell->Left() + editor->x() + m_downX, cell->Top() + editor->y() + m_downY, px, py);
                // Once the drag has left its cell it marks cells, not text, so the text selection
                // is collapsed and a caret width of 0 hides the caret. Coming back into the cell
                // or releasing the button sets the width to 1 again.
                QTextCursor collapsed = editor->textCursor();
                collapsed.clearSelection();
                editor->setTextCursor(collapsed);
                editor->setCursorWidth(0);
            }
            return true;
        } else if (release && button == Qt::LeftButton) {
            m_selecting = false;
            editor->setCursorWidth(1);
        }
        return false;
    }
    return false;
}

// Replaces an earlier ghost, so a new drag starts with a single one. The ghost is a child of the
// table's parent, which is why callers pass `at` with the table's own offset added; it is 2 thick
// and runs the full width or height of the table.
void TJTable::showGhost(bool horizontal, int at)
{
    delete m_ghost.data();
    auto* ghost = new TLine(owner, parentWidget());
    ghost->setColor(0xC0C0C0);
    if (horizontal)
        ghost->setBounds(Left(), at, Width(), 2);
    else
        ghost->setBounds(at, Top(), 2, Height());
    ghost->raise();
    m_ghost = ghost;
}

// Ctrl starts a rubber band, the right button opens the cell menu, and the left button without
// Ctrl starts marking cells. Here x and y are relative to the cell.
void TJTable::cellMouseDown(TJCell* cell, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (addToMultiSelection(this, shift))
        return;
    const bool ctrl = shift & Qt::ControlModifier;
    if (ctrl && OpenPage) {
        if (OpenPage->currentPageForm)
            OpenPage->currentPageForm->setFocus();
        Selection->clearSelection();
        canvasservices::clearMultiSelection();
        OpenPage->dragState.bandActive = true;
        OpenPage->bandStartX = x;
        OpenPage->bandStartY = y;
        auto* band = new QWidget(cell);
        band->setStyleSheet(QStringLiteral("border: 1px dotted black;"));
        band->setGeometry(x, y, 0, 0);
        band->show();
        // The order matters: the band goes to the bottom first and the editor then goes below it,
        // so the editor does not cover the band.
        band->lower();
        if (cell->editor)
            cell->editor->lower();
        delete OpenPage->bandShape;
        OpenPage->bandShape = band;
        cell->setCursor(Qt::ArrowCursor);
    }
    if (button == Qt::RightButton && Selection) {
        // A table that is already the sole selection is not selected again; in other cases the
        // menu must find it as the one selected component.
        if (!(Selection->selectedNames.size() == 1 && Selection->selectedNames.first() == Name())) {
            Selection->clearSelection();
            canvasservices::clearMultiSelection();
            Selection->selectComponent(this);
        }
        canvasservices::openPopupMenuPageEdit(QStringLiteral("tableCell"));
    }
    if (button == Qt::LeftButton && !ctrl) {
        m_selecting = true;
        m_pressed = cell;
        m_downX = x;
        m_downY = y;
        clearCellSelection();
        // A Shift press starts a new drag but leaves the focus and m_current on the earlier cell.
        if (!(shift & Qt::ShiftModifier)) {
            if (Selection)
                Selection->selectComponent(this);
            if (cell->editor)
                cell->editor->setFocus();
            m_current = cell;
        }
    }
}

void TJTable::cellMouseMove(TJCell* cell, Qt::KeyboardModifiers shift, int x, int y)
{
    const bool ctrl = shift & Qt::ControlModifier;
    if (ctrl)
        cell->setCursor(Qt::ArrowCursor);
    // The band grows to the right and down from its start. Started at 40 with the pointer at 25,
    // its width is 0 and not -15.
    if (OpenPage && OpenPage->dragState.bandActive && OpenPage->bandShape)
        OpenPage->bandShape->resize(std::max(0, x - OpenPage->bandStartX), std::max(0, y - OpenPage->bandStartY));
    // Qt keeps sending moves to the pressed widget while the button is held, so x and y may lie
    // outside this cell or be negative. Adding the cell's offset makes them table coordinates that
    // reach other cells.
    if (m_selecting && !ctrl && m_pressed == cell)
        selectCellsTo(this, cell->Left() + m_downX, cell->Top() + m_downY, cell->Left() + x, cell->Top() + y);
}

void TJTable::cellMouseUp(TJCell* cell, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!Selection)
        return;
    if (Selection->selectedNames.size() < 2) {
        // Start and end points are both in the cell's coordinates, because the band was a child of
        // the cell.
        if (OpenPage->dragState.bandActive) {
            delete OpenPage->bandShape;
            OpenPage->bandShape = nullptr;
            canvasservices::panelMultiSelect(QPoint(OpenPage->bandStartX, OpenPage->bandStartY), cell, QPoint(x, y));
            OpenPage->dragState.bandActive = false;
        }
        if (m_selecting && button == Qt::LeftButton && !(shift & Qt::ControlModifier))
            m_selecting = false;
    } else {
        OpenPage->focusCanvas();
    }
    cell->setCursor(Qt::IBeamCursor);
}

// Steps from the whole cell, not from a single slot: down from a cell at row 2 with Rowspan 3 asks
// for row 5. cellCovering then finds the cell there even if it starts further up or left. At the
// table's edge nothing changes.
void TJTable::moveToCell(TJCellEdit* editor, const QString& direction)
{
    TJCell* from = editor ? editor->cell() : nullptr;
    if (!from)
        return;
    const int row = from->Row, col = from->Col;
    TJCell* to = nullptr;
    if (direction == QLatin1String("up") && row > 1)
        to = cellCovering(row - 1, col);
    else if (direction == QLatin1String("down") && row < RowCount && from->endRow() < RowCount)
        to = cellCovering(row + from->Rowspan, col);
    else if (direction == QLatin1String("left") && col > 1)
        to = cellCovering(row, col - 1);
    else if (direction == QLatin1String("right") && col < ColCount && from->endCol() < ColCount)
        to = cellCovering(row, col + from->Colspan);
    if (to && to->editor) {
        to->editor->setFocus();
        m_current = to;
    }
}

// True means the key is used up here. With two or more components selected, the key goes no
// further than moving the focus to the canvas. Keys that reach the end count as an edit and are
// left to the editor.
bool TJTable::cellEditKeyDown(TJCellEdit* editor, int key, Qt::KeyboardModifiers shift)
{
    if (!Selection)
        return false;
    if (Selection->selectedNames.size() >= 2) {
        OpenPage->focusCanvas();
        return true;
    }
    const int n = selectedCellCount();
    const bool ctrl = shift & Qt::ControlModifier;
    const QTextCursor cursor = editor->textCursor();
    switch (key) {
    case Qt::Key_Up:
        // The caret leaves upwards from the first visible line only. A wrapped paragraph has
        // several layout lines in one block, so testing the block number alone would jump too
        // early.
        if (cursor.blockNumber() == 0 && (cursor.block().layout() == nullptr || cursor.block().layout()->lineCount() <= 1 ||
                                          cursor.block().layout()->lineForTextPosition(cursor.positionInBlock()).lineNumber() == 0)) {
            moveToCell(editor, QStringLiteral("up"));
            return true;
        }
        return false;
    case Qt::Key_Down: {
        // The mirror case: last block and, within it, last wrapped line. An empty document always
        // lets the caret go down.
        const QTextBlock last = editor->document()->lastBlock();
        const bool onLast = cursor.block() == last &&
                            (!last.layout() || last.layout()->lineCount() <= 1 ||
                             last.layout()->lineForTextPosition(cursor.positionInBlock()).lineNumber() ==
                                 last.layout()->lineCount() - 1);
        if (onLast || editor->document()->isEmpty()) {
            moveToCell(editor, QStringLiteral("down"));
            return true;
        }
        return false;
    }
    case Qt::Key_Left:
        if (cursor.position() == 0) {
            moveToCell(editor, QStringLiteral("left"));
            return true;
        }
        return false;
    case Qt::Key_Right:
        // characterCount includes the closing paragraph mark: "abc" counts 4, and its end position
        // is 3.
        if (cursor.position() == editor->document()->characterCount() - 1) {
            moveToCell(editor, QStringLiteral("right"));
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (n > 0) {
            clearSelectedCells();
            return true;
        }
        // Without marked cells the editor deletes the text itself, so the page is just flagged as
        // changed.
        OpenPage->markModified();
        return false;
    default:
        break;
    }
    if (ctrl && key == Qt::Key_V) {
        // One trailing line end is cut before the test, so a single copied cell such as "abc\r\n"
        // is not taken for a block. The shortened text serves this choice alone; it is not passed
        // on to either paste.
        QString text = QGuiApplication::clipboard()->text();
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        else if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // A tab or a remaining carriage return means several cells, as in "a\tb".
        if (text.contains(QLatin1Char('\t')) || text.split(QLatin1Char('\r')).size() >= 2) {
            pasteCells();
        } else {
            editor->paste();
            OpenPage->markModified();
        }
        return true;
    }
    if (ctrl && key == Qt::Key_A) {
        selectAllCells();
        OpenPage->markModified();
        // Not consumed, so the editor's own handling of Ctrl+A runs too.
        return false;
    }
    if (ctrl && key == Qt::Key_X) {
        if (n > 0) {
            cutCells();
            return true;
        }
        OpenPage->markModified();
        return false;
    }
    if (ctrl && key == Qt::Key_C) {
        if (n > 0) {
            copyCells();
            return true;
        }
        // Copying changes nothing, so unlike the cut above it does not mark the page.
        return false;
    }
    // A modifier pressed on its own is no edit and must not mark the page as changed.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return false;
    OpenPage->markModified();
    return false;
}

void TJTable::editorResized(TJCellEdit* editor)
{
    TJCell* cell = editor->cell();
    if (!cell)
        return;
    // The cell must hold the editor plus padding above and below. An editor of 40 with padding 2
    // wants 44, so a cell of 30 has its row grown by 14; a cell that is high enough keeps its row
    // height and is just refitted.
    const int wanted = editor->height() + 2 * Cellpadding;
    if (cell->Height() < wanted)
        growRow(cell, wanted - cell->Height());
    else
        cell->cellResize();
    if (Selection) {
        Selection->selectComponent(this);
        tableservices::showSize(this);
        tableservices::writeXmlSize(this);
    }
    editor->setFocus();
}
