/*
 * Implements the parts of an editable table: the text editor inside a cell, the cell itself, the
 * gutter and border bars, and the table's clean-up. Typing changes the document size, which makes
 * the editor take a new height and report it to the table through its cell. The cell keeps the
 * editor placed by padding and vertical alignment and draws the focus and selection marks. Parts
 * find each other through their widget parents, so an editor must sit directly in a TJCell and a
 * cell directly in a TJTable.
 */
#include "components/UnitTable.h"
#include "platform/rounding.h"
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <cmath>

using platform::Owner;
using platform::TPanel;

// ---- TJCellEdit ----

TJCellEdit::TJCellEdit(Owner* owner, QWidget* parent) : QTextEdit(parent)
{
    if (owner)
        owner->insertComponent(this);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(false);
    // Without a margin the document height is the text height alone, which contentSizeChanged
    // compares with the editor's height.
    document()->setDocumentMargin(0);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TJCellEdit::contentSizeChanged);
}

TJCell* TJCellEdit::cell() const
{
    return qobject_cast<TJCell*>(parentWidget());
}

void TJCellEdit::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // The focus frame is painted by the cell, not the editor, so the cell has to be repainted on
    // both focus changes.
    if (TJCell* c = cell())
        c->update();
}

void TJCellEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (TJCell* c = cell())
        c->update();
}

void TJCellEdit::contentSizeChanged()
{
    // Only what the user types grows a row; loading or filling a cell never does.
    if (!hooked || !hasFocus())
        return;
    const int wanted = int(std::ceil(document()->size().height()));
    // An unchanged height ends the chain here, so a size signal caused by the resize itself does
    // not start another one.
    if (wanted != height())
        resizeRequest(QRect(x(), y(), width(), wanted));
}

void TJCellEdit::resizeRequest(const QRect& requested)
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: at y 5 with height 36,
    // bottom is 40 and the new height is 41 - 5 = 36.
    setFixedHeight(std::max(0, requested.bottom() + 1 - y()));
    if (TJCell* c = cell(); c && c->table())
        c->table()->editorResized(this);
}

// ---- TJCell ----

TJCell::TJCell(Owner* owner, QWidget* parent) : TPanel(owner, parent)
{
    setColor(platform::clWhite);
}

void TJCell::paintEvent(QPaintEvent* event)
{
    TPanel::paintEvent(event);
    if (!editor || !editor->hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QColor(0x33, 0x99, 0xFF));
    // A one-pixel pen draws one pixel past the rectangle's width and height, so the rectangle is
    // shrunk to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TJCell::~TJCell()
{
    // Removes the selection edges while the cell's name can still be used to find them.
    setSelected(false);
    // The table holds the current cell as a raw pointer and must drop it here. When the table
    // itself is being destroyed, its children go in the QWidget destructor, where this cast gives
    // null and the call is skipped.
    if (TJTable* t = table())
        t->cellForgotten(this);
}

TJTable* TJCell::table() const
{
    return qobject_cast<TJTable*>(parentWidget());
}

QString TJCell::text() const
{
    return editor ? editor->toPlainText() : QString();
}

void TJCell::setText(const QString& text)
{
    // A cell without an editor has nowhere to keep text, so the text is dropped.
    if (!editor)
        return;
    editor->setPlainText(text);
    setAlignCell(m_align); // a new text loses the paragraph alignment
}

void TJCell::setAlignCell(const QString& align)
{
    // Kept even if unknown or if there is no editor yet; createCellEditor applies the stored value
    // later.
    m_align = align;
    if (!editor)
        return;
    Qt::Alignment a;
    if (align == QLatin1String("left"))
        a = Qt::AlignLeft;
    else if (align == QLatin1String("center"))
        a = Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        a = Qt::AlignRight;
    else
        return;
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(a);
    cursor.mergeBlockFormat(format);
    // The visible cursor is separate from the one used above; it keeps its position and loses its
    // selection.
    QTextCursor collapsed = editor->textCursor();
    collapsed.clearSelection();
    editor->setTextCursor(collapsed);
}

void TJCell::setValignCell(const QString& valign)
{
    m_valign = valign;
    cellResize();
}

// Fits the editor to the cell's width less the padding and moves it vertically without changing
// its height. In a cell 40 high with an editor of 18 and padding 2, "top" gives 2, "center" 11 and
// "bottom" 20; another value keeps the present position.
void TJCell::cellResize()
{
    if (!editor)
        return;
    TJTable* t = table();
    const int cp = t ? t->Cellpadding : 2;
    int top = editor->y();
    const int eh = editor->height();
    if (m_valign == QLatin1String("top"))
        top = cp;
    else if (m_valign == QLatin1String("center"))
        top = int(platform::roundHalfEven((height() - eh) / 2.0));
    else if (m_valign == QLatin1String("bottom"))
        top = height() - eh - cp;
    editor->setGeometry(cp, top, std::max(0, width() - 2 * cp), eh);
}

void TJCell::resizeEvent(QResizeEvent* event)
{
    TPanel::resizeEvent(event);
    cellResize();
}

// Marks the cell with four thin panels named after it. Deselecting finds them again by the cell's
// current name, so that name must not change while the cell is selected.
void TJCell::setSelected(bool selected)
{
    static const char* edges[] = {"_leftSelected", "_rightSelected", "_topSelected", "_bottomSelected"};
    static const platform::TAlign aligns[] = {platform::TAlign::alLeft, platform::TAlign::alRight,
                                              platform::TAlign::alTop, platform::TAlign::alBottom};
    Owner* owner = ComponentOwner();
    if (selected && !m_selected) {
        for (int i = 0; i < 4; ++i) {
            const QString name = Name() + QLatin1String(edges[i]);
            if (owner && owner->findComponent(name))
                continue;
            auto* edge = new TPanel(owner, this);
            edge->setName(name);
            edge->setColor(0xFF0000); // blue
            edge->setBounds(0, 0, 1, 1);
            edge->setAlign(aligns[i]);
            // Presses on an edge must still reach the cell below it.
            edge->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    } else if (!selected && m_selected && owner) {
        for (const char* edge : edges)
            delete owner->findComponent(Name() + QLatin1String(edge));
    }
    m_selected = selected;
}

// ---- TLine, TBoderLine ----

TLine::TLine(Owner* owner, QWidget* parent) : TPanel(owner, parent)
{
    setColor(0x808080);
    setBounds(0, 0, width(), 1);
}

TBoderLine::TBoderLine(Owner* owner, QWidget* parent) : TPanel(owner, parent)
{
    setColor(platform::clBlack);
}

// ---- TJTable ----

TJTable::TJTable(Owner* owner, QWidget* parent) : TPanel(owner, parent), owner(owner)
{
    setColor(platform::clWhite);
}

TJTable::~TJTable()
{
    // The parts are the table's children and go with it; only the ghost of a drag
    // in progress lives on the table's parent.
    m_current = nullptr;
    // The QPointer is null if the ghost has already gone, and deleting null does nothing.
    delete m_ghost.data();
}

void TJTable::cellForgotten(TJCell* cell)
{
    if (m_current == cell)
        m_current = nullptr;
    if (m_pressed == cell)
        m_pressed = nullptr;
}
