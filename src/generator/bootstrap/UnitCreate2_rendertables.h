#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <functional>
#include <vector>

// The fixed vocabularies of the Bootstrap and MUI component markup, kept as data: colour,
// size, edit-type and alignment classes, the opener vocabulary of actions, the table cell
// marks and class cycles. Free of run state so that tests and every writer read one table.
namespace bs2 {

// "$#9$" and "$#13$" turned into a tab and a carriage return, then every line indented.
QString indent(const QString& text, int n);
// `lead` followed by indent(text, n), written at once.
QString indent(const QString& text, int n, QStringView lead);
// The text with "$#9$" and then "$#13$" filled with a tab and a carriage return, in one
// pass from `first`, where the first "$#" of the text stands.
QString expandBreakHoles(const QString& text, qsizetype first);
// Where indenting passes write: the text is sized once for what is expected and grown when
// lines come shorter; passes nested in one another (markup set aside inside other markup)
// share it. Cut to what was written when it goes.
class IndentOut {
public:
    IndentOut(QString& out, qsizetype expected);
    ~IndentOut();
    IndentOut(const IndentOut&) = delete;
    IndentOut& operator=(const IndentOut&) = delete;
    void room(qsizetype n)
    {
        if (m_limit - w < n)
            grow(n);
    }
    // Room for `size` signs indented by `n` tabs, as a rule.
    static qsizetype expected(qsizetype size, int n);
    char16_t* w; // the next sign written

private:
    char16_t* base() { return reinterpret_cast<char16_t*>(m_out.data()); }
    void grow(qsizetype n);
    QString& m_out;
    char16_t* m_limit;
};

// What sitegen::indentLines gives for texts joined, written without joining them: `n` tabs
// (or `first`, when not negative, before the first line), then each line of the texts
// given to add() in turn, lines joined by CR LF and `n` tabs, a break that ends the whole
// dropped. A CR that ends one text and an LF that begins the next are one break. The texts
// together must not be empty.
class IndentPass {
public:
    IndentPass(IndentOut& out, int n, int first = -1);
    void add(const char16_t* p, const char16_t* end);
    // Writes a break read last, with the next line's tabs, as a line of other text would
    // find it: the text added next starts a line of its own.
    void newLine();
    int tabs() const { return int(m_tabs); }

private:
    // The break read last and the next line's tabs; the room is made by the caller.
    void writeBreak();
    IndentOut& m_out;
    qsizetype m_tabs;
    bool m_pending = false; // a break read; written only when more text follows
    bool m_afterCr = false; // the last text read ended with a CR
};
// Replaces every occurrence in place; for long chains of template fills.
inline void fill(QString& t, const QString& hole, const QString& value) { t.replace(hole, value); }

// A template split into its text and its holes, for filling in place.
struct TemplatePiece {
    qsizetype at, size;
    int hole; // index in the names given, -1 for the template's own text
};
using TemplatePieces = QVarLengthArray<TemplatePiece, 16>;
// Splits the template where writing each hole's value in place reads as filling the names
// one after another (each every occurrence, in the order given) with values that hold no
// "$" (the last filled may hold one): every "$" pairs into one of the names, text between
// two holes is empty or holds a sign no name holds, and after each fill any two holes still
// unfilled with a filled one between them have such a sign between them, so that no value
// makes a hole of what is around it. False, with nothing split, elsewhere.
bool splitTemplate(QStringView t, const QStringView* names, int count, TemplatePieces& pieces);
// What a piece of the template `t` writes: its own text, or the value of its hole.
inline QStringView pieceText(QStringView t, const TemplatePiece& piece, const QStringView* values)
{
    return piece.hole < 0 ? t.mid(piece.at, piece.size) : values[piece.hole];
}

struct Alignment {
    QString alignment, alignmentClass;
};
Alignment alignmentOf(bool bootstrap, const QString& alignment);

// "$buttoncolor$": S is the style's buttonColorSign.
QString colourClass(bool bootstrap, const QString& kind, const QString& buttonColor, const QString& sign);
// "$buttonHeight$": H is the style's buttonHeightSign.
QString sizeClass(bool bootstrap, const QString& kind, const QString& buttonHeight, const QString& sign);

struct MuiEditType {
    QString extEditType, inputType, editClassType;
};
MuiEditType muiEditType(const QString& extEditType);
QString bootstrapInputType(const QString& extEditType);

// " col-md-6" from ("col-md-", "6/12"); empty for an empty value.
QString gridColumnClass(const QString& prefix, const QString& value);
// The grid's eight elements, in the order of their classes' prefixes.
constexpr int kGridElementCount = 8;
extern const char* const kGridElements[kGridElementCount];
// The prefix of element `i`'s class ("col-md-" for the first).
const QString& gridPrefix(int i);
// The grid classes of a component, each element's value asked for by its place in
// kGridElements.
template <typename ValueAt>
QString gridClassesAt(ValueAt&& valueAt)
{
    QString out;
    for (int i = 0; i < kGridElementCount; ++i)
        out += gridColumnClass(gridPrefix(i), valueAt(i));
    return out;
}

// "label" suffix of a badge colour (tag labels, navigation badges).
QString tagLabelSuffix(const QString& colour);
QString tagLabelHtml(const QString& text, const QString& colour, const QString& htmlId);
// Badge class of a vertical-menu item.
QString menuBadgeClass(const QString& colour);
// Colour class of a Bootstrap accordion panel.
QString accordionColourClass(const QString& colour, const QString& sign);
// " mui-col-xs-" + 12 / columns, halves to even; empty for no columns.
QString listTableColSize(int colCount);

// Opener attributes of an action, before its content is written.
struct Opener {
    QString toggle, dropButton, cls;
    enum Content { None, DropdownMenu, PopPanel } content = None;
};
// verb and the kind of the named component; dialogId is the dialog's htmlId (for "open");
// forComponent: a component's own action, the only place where "close" of a dialog writes.
Opener openerOf(const QString& verb, const QString& kind, const QString& dialogId, bool forComponent);

// Cell marks of a table: 0 covered, 1 visible, +1 carries its row's height, +2 its
// column's width; packed left so the i-th cell element of a row reads column i.
struct CellSpan {
    int rowspan = 1, colspan = 1;
};
QVector<QVector<int>> tableMarks(int rowCount, int colCount, const QList<QList<CellSpan>>& rows);
// Grid column of each cell element, skipping positions that merged cells cover.
QVector<QVector<int>> cellColumns(int rowCount, int colCount, const QList<QList<CellSpan>>& rows);
// Both of the above from one placement, in flat arrays. The cell elements come as one list,
// row after row; row r's are spans[rowStart[r]] up to spans[rowStart[r + 1]].
struct TableGrid {
    int rows = 0, cols = 0;  // the grid, counts below zero read as zero
    // Held in place for a usual table.
    QVarLengthArray<int, 64> marks;   // rows x cols, row by row, as tableMarks gives them
    QVarLengthArray<int, 64> columns; // per cell element: its grid column, -1 beyond the grid
    int mark(int r, int k) const { return r < rows && k < cols ? marks[qsizetype(r) * cols + k] : 1; }
};
TableGrid placeTable(int rowCount, int colCount, const std::vector<CellSpan>& spans, const std::vector<int>& rowStart);

// A class list used in turn: "a,b," repeats, "a,b,Null" uses each once; any other last
// entry repeats too (the list is then read as repeating).
class ClassCycle {
public:
    explicit ClassCycle(const QString& list);
    bool empty() const { return m_entries.isEmpty(); }
    void restart() { m_j = 1; }
    void skip(); // a header row or cell uses an entry without showing it
    QString next(); // the class, or empty when the cycle has ended
private:
    QStringList m_entries; // the classes, marker removed
    bool m_repeat = true;
    int m_j = 1;
};

} // namespace bs2
