/*
 * Turns stored component settings into parts of generated markup: indented text, split templates,
 * CSS class suffixes, input types, opener attributes and table cell marks. Text has its break
 * holes expanded before it is indented; IndentOut holds the write position in the target string
 * while IndentPass carries line-break state from one chunk to the next. The class lookups read
 * constant tables and choose between Bootstrap and MUI names. Table layout runs through
 * placeTable, whose flat result cellColumns and tableMarks cut back into rows. ClassCycle hands
 * out one class per call, so the order of its calls matters.
 */
#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "generator/sitegen_page.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <functional>

namespace bs2 {

QString indent(const QString& text, int n)
{
    return indent(text, n, QStringView());
}

// The scan starts at first, the earliest place a hole can begin, but from starts at 0, so the text
// before first is still copied. A negative first skips the loop and yields a plain copy of the
// text.
QString expandBreakHoles(const QString& text, qsizetype first)
{
    // As "$#9$" filled everywhere and then "$#13$": a "$#13$" whose closing "$" opens a
    // "$#9$" lost that "$" to the tab, and the tabs and returns written make no new hole.
    const QStringView v(text);
    const qsizetype n = v.size();
    auto holeAt = [&](qsizetype at, QStringView hole) { return at + hole.size() <= n && v.mid(at, hole.size()) == hole; };
    QString out;
    out.reserve(n);
    qsizetype from = 0;
    for (qsizetype at = first; at >= 0 && at < n; at = v.indexOf(QLatin1Char('$'), at)) {
        // In "$#13$#9$" the test for the return fails because its closing "$" opens a tab hole.
        // The scan then steps on to that "$" and the result is "$#13" followed by a tab.
        if (holeAt(at, u"$#9$")) {
            out += v.mid(from, at - from);
            out += QLatin1Char('\t');
            from = at += 4;
        } else if (holeAt(at, u"$#13$") && !holeAt(at + 4, u"$#9$")) {
            out += v.mid(from, at - from);
            out += QLatin1Char('\r');
            from = at += 5;
        } else {
            ++at;
        }
    }
    out += v.mid(from);
    return out;
}


// Enlarges the string up front so that writers can store through w without a size check per sign.
// Until the destructor runs, the string is longer than its real content and the part past w has no
// meaning, so it must not be read or changed elsewhere in the meantime.
IndentOut::IndentOut(QString& out, qsizetype expected) : m_out(out)
{
    const qsizetype done = out.size();
    out.resize(done + expected);
    w = base() + done;
    m_limit = base() + out.size();
}

// Cuts the string back to what was written; the caller's string has its true length from here on.
IndentOut::~IndentOut()
{
    m_out.resize(w - base());
}

// Resizing may move the buffer, which leaves w and m_limit pointing into the old one. The written
// length is therefore saved as an offset first and both pointers are rebuilt from the new base.
// Doubling keeps the number of moves low, and done + n covers a single request larger than that.
void IndentOut::grow(qsizetype n)
{
    const qsizetype done = w - base();
    m_out.resize(qMax(m_out.size() * 2, done + n));
    w = base() + done;
    m_limit = base() + m_out.size();
}

// Writes the tabs of the first line, which has no break before it to bring them. A negative first
// means the full indent, otherwise at most first tabs are written: with n = 3, first = 1 gives one
// tab and first = 5 gives three. A negative n counts as no indent.
IndentPass::IndentPass(IndentOut& out, int n, int first) : m_out(out), m_tabs(qMax(0, n))
{
    qsizetype k = first < 0 ? m_tabs : qMin<qsizetype>(first, m_tabs);
    m_out.room(k);
    for (; k > 0; --k)
        *m_out.w++ = u'\t';
}

// Takes the text in chunks and writes each break as CR LF plus tabs, whichever of CR, LF or CR LF
// it was. A break is held in m_pending until more text follows, so a final one is not written:
// "a\n" gives just "a", and a later chunk "b" adds the break, the tabs and "b". An empty line in
// the middle gets its tabs too.
void IndentPass::add(const char16_t* p, const char16_t* const end)
{
    // An empty chunk must leave m_afterCr alone, or a CR LF pair with an empty chunk between its
    // halves would become two breaks.
    if (p == end)
        return;
    // The chunk before ended in CR, which already counted as a break. An LF at the start of this
    // one belongs to the same pair and must not count again.
    if (m_afterCr && *p == u'\n')
        ++p;
    m_afterCr = false;
    while (p < end) {
        const char16_t* at = sitegen::nextBreak(p, end);
        // Room for the break before this line, its tabs and the line.
        m_out.room((at - p) + 2 + m_tabs);
        if (m_pending) {
            writeBreak();
            m_pending = false;
        }
        std::memcpy(m_out.w, p, size_t(at - p) * sizeof(char16_t));
        m_out.w += at - p;
        if (at == end)
            break;
        p = at + 1;
        if (*at == u'\r') {
            // At the end of the chunk it can't be known yet whether an LF follows the CR, so the
            // question is left to the next call through m_afterCr.
            if (p < end && *p == u'\n')
                ++p;
            else if (p == end)
                m_afterCr = true;
        }
        m_pending = true;
    }
}

// Stores without checking the space: the caller must have asked room() for 2 + m_tabs signs
// beforehand.
void IndentPass::writeBreak()
{
    *m_out.w++ = u'\r';
    *m_out.w++ = u'\n';
    for (qsizetype t = 0; t < m_tabs; ++t)
        *m_out.w++ = u'\t';
}

// Writes the held break at once, so that what comes next starts on a fresh indented line. With no
// break held it writes nothing. Clearing m_afterCr means that an LF opening the next chunk counts
// as a break of its own.
void IndentPass::newLine()
{
    if (m_pending) {
        m_out.room(2 + m_tabs);
        writeBreak();
    }
    m_pending = m_afterCr = false;
}

// Estimates one break with its tabs for each 16 signs, plus one. For size 160 and n = 2 that is 2
// + 160 + 11 * 4 = 206. A low guess costs a call to grow, a high one is trimmed by the destructor.
qsizetype IndentOut::expected(qsizetype size, int n)
{
    // Room for lines of a few dozen signs, grown when they are shorter.
    const qsizetype tabs = qMax(0, n);
    return tabs + size + (size / 16 + 1) * (2 + tabs);
}

QString indent(const QString& text, int n, QStringView lead)
{
    // Children's markup seldom holds either hole: one search for their start says so.
    const qsizetype first = sitegen::holeAt(text, u"$#");
    // Without a hole start the text goes on as it is, which saves the copy made by
    // expandBreakHoles. Otherwise the holes are expanded first, so that the returns they stand for
    // are in the text when its lines are indented.
    if (first < 0)
        return sitegen::indentLines(text, n, lead);
    return sitegen::indentLines(expandBreakHoles(text, first), n, lead);
}

// Cuts the template into literal pieces (index -1) and holes (index into names), stored as offsets
// into t, so that the holes can be filled in one go with the same result as replacing the names
// one after another in their order. The names include both "$". A template where the two ways
// could differ is refused: the result is false and pieces is empty. An empty template is accepted
// and also leaves pieces empty, so test the result, not the pieces.
bool splitTemplate(QStringView t, const QStringView* names, int count, TemplatePieces& pieces)
{
    pieces.clear();
    auto refuse = [&] {
        pieces.clear();
        return false;
    };
    // Whether the text between each hole and the next holds a sign no name holds.
    QVarLengthArray<bool, 16> apart;
    QVarLengthArray<int, 16> order; // the holes by place, as their names' index
    const char16_t* const s = t.utf16();
    qsizetype from = 0;
    // The "$" are found by a search, the text between two holes read sign by sign.
    for (qsizetype open = t.indexOf(u'$'); open >= 0; open = t.indexOf(u'$', from)) {
        const qsizetype close = t.indexOf(u'$', open + 1);
        if (close < 0)
            return refuse();
        const qsizetype size = close - open + 1;
        int found = -1;
        // The sizes are compared first, so memcmp reads no further than the hole. If a name is
        // listed twice, the first index wins.
        for (int k = 0; k < count && found < 0; ++k)
            if (names[k].size() == size && std::memcmp(names[k].utf16(), s + open, size_t(size) * sizeof(char16_t)) == 0)
                found = k;
        if (found < 0)
            return refuse();
        if (!order.isEmpty()) {
            const bool sign = std::any_of(s + from, s + open, [](char16_t ch) { return !sitegen::HoleName::isNameSign(ch); });
            // In "$a$bc$d$" the text between the holes could itself be read as "$bc$", using the
            // closing "$" of one hole and the opening "$" of the next. Holes that touch, as in
            // "$a$$d$", pass here but are recorded as not apart for the check below.
            if (open > from && !sign)
                return refuse();
            apart.append(sign);
        }
        if (open > from)
            pieces.append({from, open - from, -1});
        pieces.append({open, size, found});
        order.append(found);
        from = close + 1;
    }
    // After each fill, between two holes still unfilled with a filled one in between, the
    // text must hold a sign no name holds, or a later fill could find its name there.
    for (int filled = 0; filled < count; ++filled) {
        qsizetype last = -1; // the last hole still unfilled
        bool between = false, apartSign = false;
        for (qsizetype k = 0; k < order.size(); ++k) {
            if (order[k] > filled) {
                if (last >= 0 && between && !apartSign)
                    return refuse();
                last = k;
                between = apartSign = false;
            } else {
                between = true;
            }
            // The text after hole k, up to the next.
            apartSign = apartSign || (k < apart.size() && apart[k]);
        }
    }
    if (from < t.size())
        pieces.append({from, t.size() - from, -1});
    return true;
}

// Gives the class in two forms: with a leading blank for adding to an existing class list, and as
// a whole attribute for a tag without one. "right" under Bootstrap gives " pull-right" and "
// class=\"pull-right\"". A value with no row for the framework, such as "center" for MUI, gives
// two empty strings.
Alignment alignmentOf(bool bootstrap, const QString& alignment)
{
    struct Row {
        bool bootstrap;
        const char* value;
        const char* cls;
    };
    static const Row rows[] = {
        {true, "right", "pull-right"}, {true, "left", "pull-left"}, {true, "center", "center-block"},
        {false, "left", "mui-pull-left"}, {false, "right", "mui-pull-right"},
    };
    for (const Row& r : rows)
        if (r.bootstrap == bootstrap && alignment == QLatin1String(r.value))
            return {QLatin1Char(' ') + QLatin1String(r.cls), QStringLiteral(" class=\"") + QLatin1String(r.cls) + QLatin1Char('"')};
    return {};
}

namespace {

// Columns of the colour table; "=" keeps the stored value, "" writes nothing, a text
// starting with "~" is " " + sign + the rest.
struct ColourRow {
    const char* value;
    const char* textKinds;  // Bootstrap TJLabel, TJIconfont
    const char* bgKinds;    // Bootstrap TJBadge, TJInfobox
    const char* callout;    // Bootstrap TJCallout
    const char* other;      // Bootstrap other kinds
    const char* mui;        // MUI TJButton, TJBadge
};
const ColourRow kColours[] = {
    {"default", "", "", "~-info", "~-default", ""},
    {"blue", " text-blue", " bg-blue", "=", "~-primary", " mui-btn-primary"},
    {"green", " text-green", " bg-green", "~-success", "~-success", " mui-btn-success"},
    {"aqua", " text-aqua", " bg-aqua", "~-info", "~-info", "="},
    {"yellow", " text-yellow", " bg-yellow", "~-warning", "~-warning", " mui-btn-warning"},
    {"red", " text-red", " bg-red", "~-danger", "~-danger", " mui-btn-danger"},
    {"maroon", " text-maroon", " bg-maroon", "=", " bg-maroon", "="},
    {"purple", " text-purple", " bg-purple", "=", " bg-purple", " mui-btn-royal"},
    {"navy", " text-navy", " bg-navy", "=", " bg-navy", "="},
    {"orange", " text-orange", " bg-orange", "=", " bg-orange", "="},
    {"olive", " text-olive", " bg-olive", "=", " bg-olive", "="},
    {"gray_NoBgColor", "=", "=", "=", "=", " mui-btn-outlined"},
    {"blue_NoBgColor", "=", "=", "=", "=", " mui-btn-primary mui-btn-outlined"},
    {"green_NoBgColor", "=", "=", "=", "=", " mui-btn-success mui-btn-outlined"},
    {"yellow_NoBgColor", "=", "=", "=", "=", " mui-btn-warning mui-btn-outlined"},
    {"red_NoBgColor", "=", "=", "=", "=", " mui-btn-danger mui-btn-outlined"},
    {"purple_NoBgColor", "=", "=", "=", "=", " mui-btn-royal mui-btn-outlined"},
};

// Resolves one table cell: with sign "btn", "~-primary" becomes " btn-primary". A "=" cell returns
// the stored value exactly as it is, with no blank put in front.
QString colourCell(const char* cell, const QString& stored, const QString& sign)
{
    const QString c = QString::fromUtf8(cell);
    if (c == QLatin1String("="))
        return stored;
    if (c.startsWith(QLatin1Char('~')))
        return QLatin1Char(' ') + sign + c.mid(1);
    return c;
}

} // namespace

// Picks the column by framework and kind. MUI has colours for buttons and badges alone, and a
// Bootstrap slider bypasses the table. A colour without a row is returned unchanged, whereas the
// "default" row yields an empty string in several columns.
QString colourClass(bool bootstrap, const QString& kind, const QString& buttonColor, const QString& sign)
{
    if (!bootstrap && kind != QLatin1String("TJButton") && kind != QLatin1String("TJBadge"))
        return {};
    if (bootstrap && kind == QLatin1String("TJSlider"))
        return buttonColor == QLatin1String("default") ? QString() : buttonColor;
    const ColourRow* row = nullptr;
    for (const ColourRow& r : kColours)
        if (buttonColor == QLatin1String(r.value))
            row = &r;
    if (!row)
        return buttonColor;
    if (!bootstrap) {
        QString v = colourCell(row->mui, buttonColor, sign);
        if (kind == QLatin1String("TJBadge")) {
            // The outlined class must be renamed first. For "red_NoBgColor" the cell "
            // mui-btn-danger mui-btn-outlined" becomes " mui-badge-danger mui-badge-inverted";
            // with the steps swapped, the general rename would produce "mui-badge-outlined" and
            // the special one would find nothing.
            v.replace(QStringLiteral("mui-btn-outlined"), QStringLiteral("mui-badge-inverted"));
            v.replace(QStringLiteral("-btn-"), QStringLiteral("-badge-"));
        }
        return v;
    }
    if (kind == QLatin1String("TJLabel") || kind == QLatin1String("TJIconfont"))
        return colourCell(row->textKinds, buttonColor, sign);
    if (kind == QLatin1String("TJBadge") || kind == QLatin1String("TJInfobox"))
        return colourCell(row->bgKinds, buttonColor, sign);
    if (kind == QLatin1String("TJCallout"))
        return colourCell(row->callout, buttonColor, sign);
    return colourCell(row->other, buttonColor, sign);
}

// For the listed Bootstrap kinds, "large" with sign "btn" gives " btn-lg" and an unknown height
// gives nothing. A MUI button gets a class in every case, falling back to the default size. For
// other kinds the stored height itself is returned.
QString sizeClass(bool bootstrap, const QString& kind, const QString& buttonHeight, const QString& sign)
{
    static const QStringList sized = {"TJButton", "TJImages", "TJProgressBar", "TJButtonGroup", "TJInputGroup",
                                      "TJFormGroup", "TJDialog", "TJPaging", "TJComboBox", "TJEdit"};
    static const char* const suffixes[][2] = {{"large", "-lg"}, {"small", "-sm"}, {"extraSmall", "-xs"}, {"minimum", "-xxs"}};
    if (bootstrap && sized.contains(kind)) {
        for (const auto& s : suffixes)
            if (buttonHeight == QLatin1String(s[0]))
                return QLatin1Char(' ') + sign + QLatin1String(s[1]);
        return {};
    }
    if (!bootstrap && kind == QLatin1String("TJButton")) {
        if (buttonHeight == QLatin1String("large"))
            return QStringLiteral(" btnsize_big");
        if (buttonHeight == QLatin1String("small"))
            return QStringLiteral(" btnsize_small");
        return QStringLiteral(" btnsize_default");
    }
    return buttonHeight;
}

// An unlisted code comes back in the first member, with the other two empty, so a caller can't
// take the type to be filled.
MuiEditType muiEditType(const QString& extEditType)
{
    static const char* const rows[][4] = {
        {"0", "", "text", ""},
        {"1", " mui-password", "password", " class=\"mui-input-password\""},
        {"2", " mui-search", "search", " class=\"mui-input-clear\""},
        {"3", "", "text", " class=\"mui-input-clear\""},
    };
    for (const auto& r : rows)
        if (extEditType == QLatin1String(r[0]))
            return {QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3])};
    return {extEditType, QString(), QString()};
}

QString bootstrapInputType(const QString& extEditType)
{
    static const char* const types[] = {"text", "password", "datetime", "datetime-local", "date", "month", "time",
                                        "week", "number", "email", "url", "search", "tel", "color"};
    bool ok = false;
    const int i = extEditType.toInt(&ok);
    // toInt also accepts spellings such as "03" or "+3"; comparing with the number written back
    // lets just the plain form through. The upper limit 13 is the last index of types and must
    // move with the table: "8" gives "number", "14" gives an empty string.
    if (!ok || QString::number(i) != extEditType || i < 0 || i > 13)
        return {};
    return QString::fromUtf8(types[i]);
}

// Uses just the part of the value before the first slash: prefix "col-md-" with "6/12" gives "
// col-md-6".
QString gridColumnClass(const QString& prefix, const QString& value)
{
    if (value.isEmpty())
        return {};
    return QLatin1Char(' ') + prefix + TFormFunction::nthField(value, QLatin1Char('/'), 1);
}

// Runs parallel to the prefixes in gridPrefix: entry i there belongs to element i here, as
// "offsetPad" at 6 goes with "col-sm-offset-". Reorder or extend both together.
const char* const kGridElements[kGridElementCount] = {"gridWidthPc", "gridWidthPcBig", "gridWidthPad", "gridWidthPhone",
                                                      "offsetPc",    "offsetPcBig",    "offsetPad",    "offsetPhone"};

// The index is not checked, so i must lie in 0 to kGridElementCount - 1. The reference stays valid
// after the call because the array is static.
const QString& gridPrefix(int i)
{
    static const QString prefixes[kGridElementCount] = {
        QStringLiteral("col-md-"),        QStringLiteral("col-lg-"),        QStringLiteral("col-sm-"),
        QStringLiteral("col-xs-"),        QStringLiteral("col-md-offset-"), QStringLiteral("col-lg-offset-"),
        QStringLiteral("col-sm-offset-"), QStringLiteral("col-xs-offset-"),
    };
    return prefixes[i];
}

// A colour without a row is returned as stored, which is why tagLabelHtml escapes the result
// before putting it in the attribute.
QString tagLabelSuffix(const QString& colour)
{
    static const char* const rows[][2] = {
        {"default", " label-default"}, {"blue", " label-primary"}, {"green", " label-success"}, {"aqua", " label-info"},
        {"yellow", " label-warning"}, {"red", " label-danger"},    {"maroon", " bg-maroon"},   {"purple", " bg-purple"},
        {"navy", " bg-navy"},         {"orange", " bg-orange"},    {"olive", " bg-olive"},
    };
    for (const auto& r : rows)
        if (colour == QLatin1String(r[0]))
            return QString::fromUtf8(r[1]);
    return colour;
}

QString tagLabelHtml(const QString& text, const QString& colour, const QString& htmlId)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<span id=\"") + sitegen::escAttr(htmlId) + QStringLiteral("_tag\" class=\"label") + sitegen::escAttr(tagLabelSuffix(colour)) +
           QStringLiteral("\">") + text + QStringLiteral("</span>");
}

// The colour names differ from those of tagLabelSuffix: "blue" is " label-info" here but "
// label-primary" there, where this table uses "deep blue". An unknown colour falls back to the
// default label instead of being passed on.
QString menuBadgeClass(const QString& colour)
{
    static const char* const rows[][2] = {
        {"deep blue", " label-primary"}, {"green", " label-success"}, {"blue", " label-info"},
        {"yellow", " label-warning"},    {"red", " label-danger"},    {"maroon", " bg-maroon"},
        {"purple", " bg-purple"},        {"navy", " bg-navy"},        {"orange", " bg-orange"},
        {"olive", " bg-olive"},
    };
    for (const auto& r : rows)
        if (colour == QLatin1String(r[0]))
            return QString::fromUtf8(r[1]);
    return QStringLiteral(" label-default");
}

// With sign "panel", "green" gives " panel-success". Colours beyond these six are returned as
// stored, without sign or blank.
QString accordionColourClass(const QString& colour, const QString& sign)
{
    static const char* const rows[][2] = {{"default", "-default"}, {"blue", "-primary"}, {"green", "-success"},
                                          {"aqua", "-info"},       {"yellow", "-warning"}, {"red", "-danger"}};
    for (const auto& r : rows)
        if (colour == QLatin1String(r[0]))
            return QLatin1Char(' ') + sign + QLatin1String(r[1]);
    return colour;
}

// Shares the 12 grid units among the columns, with halves going to the even neighbour: 5 columns
// give 2.4 and so 2, 8 columns give 1.5 and also 2. The test for zero keeps the division defined.
QString listTableColSize(int colCount)
{
    if (colCount <= 0)
        return {};
    return QStringLiteral(" mui-col-xs-") + QString::number(platform::roundHalfEven(12.0 / colCount));
}

// The first row matching verb and kind decides. A row marked componentOnly gives an empty Opener
// when the caller isn't a component, so closing a dialog yields its attribute just for components.
Opener openerOf(const QString& verb, const QString& kind, const QString& dialogId, bool forComponent)
{
    struct Row {
        const char* verb;
        const char* kind; // "" any
        const char* toggle;
        const char* dropButton;
        const char* cls;
        Opener::Content content;
        bool componentOnly;
    };
    static const Row rows[] = {
        {"collapse", "", " data-toggle=\"push-menu\"", "", "", Opener::None, false},
        {"refresh tab", "", " data-toggle=\"refreshtab\"", "", "", Opener::None, false},
        {"close all tabs", "", " data-toggle=\"closealltab\"", "", "", Opener::None, false},
        {"close other tabs", "", " data-toggle=\"closeOthertab\"", "", "", Opener::None, false},
        {"open", "TJDialog", " data-toggle=\"modal\" data-target=\"#%1\"", "", " dropdown", Opener::None, false},
        {"open", "TJMenuPop", " data-toggle=\"dropdown\"", "<span class=\"caret\"></span>", " dropdown", Opener::DropdownMenu, false},
        {"open", "TJPopPanel", " data-toggle=\"dropdown\"", "", " dropdown", Opener::PopPanel, false},
        {"close", "TJDialog", " data-dismiss=\"modal\"", "", "", Opener::None, true},
    };
    for (const Row& r : rows) {
        if (verb != QLatin1String(r.verb) || (*r.kind && kind != QLatin1String(r.kind)))
            continue;
        if (r.componentOnly && !forComponent)
            return {};
        Opener o;
        o.toggle = QString::fromUtf8(r.toggle);
        // Just the dialog row has a place for the id; QString::arg on a text without one would log
        // a warning.
        if (o.toggle.contains(QLatin1String("%1")))
            o.toggle = o.toggle.arg(sitegen::escAttr(dialogId));
        o.dropButton = QString::fromUtf8(r.dropButton);
        o.cls = QString::fromUtf8(r.cls);
        o.content = r.content;
        return o;
    }
    return {};
}

// The elements of row r are spans[rowStart[r]] up to, not including, spans[rowStart[r + 1]], so
// rowStart has one entry more than there are rows. Marks start as 1 for visible and 0 for covered;
// the height adds 1 and the width 2, so 4 means both. Example: 2 rows, 3 columns, row 0 with a
// cell two rows high and one two columns wide, row 1 with two plain cells. The element columns are
// 0, 1 and 1, 2, and the packed marks are 3 2 0 and 4 3 0.
TableGrid placeTable(int rowCount, int colCount, const std::vector<CellSpan>& spans, const std::vector<int>& rowStart)
{
    TableGrid g;
    const int R = g.rows = qMax(0, rowCount), C = g.cols = qMax(0, colCount);
    const int spanRows = int(rowStart.size()) - 1;
    // 1 visible, 0 covered by a merged cell: the covered positions are the zeros.
    g.marks.resize(qsizetype(R) * C);
    std::fill(g.marks.begin(), g.marks.end(), 1);
    int* const m = g.marks.data();
    // Each element's span as placed (clamped to the grid); elements not placed keep theirs.
    QVarLengthArray<CellSpan, 64> placed(spans.begin(), spans.end());
    g.columns.resize(qsizetype(spans.size()));
    for (int r = 0; r < spanRows; ++r)
        for (int k = rowStart[r]; k < rowStart[r + 1]; ++k)
            g.columns[k] = k - rowStart[r]; // rows past the grid: the element's own place
    for (int r = 0; r < R && r < spanRows; ++r) {
        int c = 0;
        for (int k = rowStart[r]; k < rowStart[r + 1]; ++k) {
            // Skips positions taken by cells from rows above or to the left.
            while (c < C && m[r * C + c] == 0)
                ++c;
            if (c >= C) {
                g.columns[k] = -1; // beyond the grid: written without marks
                continue;
            }
            g.columns[k] = c;
            // Zero or negative spans count as 1, and larger ones end at the grid's edge, which
            // also keeps the writes below inside marks. A rowspan of 3 in the last row is placed
            // as 1, so that cell can still take the height.
            const int rs = qBound(1, spans[k].rowspan, R - r), cs = qBound(1, spans[k].colspan, C - c);
            placed[k] = CellSpan{rs, cs};
            for (int rr = r; rr < r + rs; ++rr)
                for (int cc = c; cc < c + cs; ++cc)
                    if (rr != r || cc != c)
                        m[rr * C + cc] = 0;
            c += cs;
        }
    }
    // Here k counts the visible cells of row r, which matches the order of its elements. A
    // position with no element gets a default CellSpan.
    auto cellAt = [&](int r, int k) -> CellSpan {
        return r < spanRows && k < rowStart[r + 1] - rowStart[r] ? placed[rowStart[r] + k] : CellSpan();
    };
    // Each row's height goes to its first visible cell that spans one row.
    for (int r = 0; r < R; ++r) {
        int k = 0;
        for (int c = 0; c < C; ++c) {
            if (m[r * C + c] < 1)
                continue;
            // A cell spanning several rows can't state the height of one. If the whole row
            // consists of such cells, no height is marked.
            if (cellAt(r, k).rowspan <= 1) {
                m[r * C + c] += 1;
                break;
            }
            ++k;
        }
    }
    // Each column's width goes to the first cell, top down, that spans one column.
    QVarLengthArray<char, 64> widthTaken(C);
    std::fill(widthTaken.begin(), widthTaken.end(), char(0));
    for (int r = 0; r < R; ++r) {
        int k = 0;
        for (int c = 0; c < C; ++c) {
            if (m[r * C + c] < 1)
                continue;
            // widthTaken is indexed by the real grid column c, so this pass has to come before the
            // marks are packed and lose their columns.
            if (cellAt(r, k).colspan <= 1 && !widthTaken[c]) {
                m[r * C + c] += 2;
                widthTaken[c] = 1;
            }
            ++k;
        }
    }
    // Packed left, so that the i-th cell element of a row reads position i.
    for (int r = 0; r < R; ++r) {
        int k = 0;
        for (int c = 0; c < C; ++c) {
            if (m[r * C + c] < 1)
                continue;
            // k never exceeds c, so a mark moves left onto a place already read, and none is lost.
            if (k < c) {
                m[r * C + k] = m[r * C + c];
                m[r * C + c] = 0;
            }
            ++k;
        }
    }
    return g;
}

namespace {

// The nested lists as placeTable takes them.
TableGrid placeRows(int rowCount, int colCount, const QList<QList<CellSpan>>& rows)
{
    std::vector<CellSpan> spans;
    // The leading 0 is the start of the first row; each pass then adds the end of its row, which
    // is also the start of the next.
    std::vector<int> rowStart{0};
    for (const QList<CellSpan>& row : rows) {
        spans.insert(spans.end(), row.begin(), row.end());
        rowStart.push_back(int(spans.size()));
    }
    return placeTable(rowCount, colCount, spans, rowStart);
}

} // namespace

QVector<QVector<int>> cellColumns(int rowCount, int colCount, const QList<QList<CellSpan>>& rows)
{
    const TableGrid g = placeRows(rowCount, colCount, rows);
    QVector<QVector<int>> columns(qMax(0, rowCount));
    qsizetype k = 0;
    // k runs through the flat columns in step with the elements, including those of rows past
    // rowCount, whose columns are dropped. Grid rows without a list stay empty, and -1 marks an
    // element beyond the last column.
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows[r].size(); ++i, ++k)
            if (r < columns.size())
                columns[r].append(g.columns[k]);
    return columns;
}

QVector<QVector<int>> tableMarks(int rowCount, int colCount, const QList<QList<CellSpan>>& rows)
{
    const TableGrid g = placeRows(rowCount, colCount, rows);
    QVector<QVector<int>> m(g.rows);
    for (int r = 0; r < g.rows; ++r)
        m[r] = QVector<int>(g.marks.begin() + qsizetype(r) * g.cols, g.marks.begin() + qsizetype(r + 1) * g.cols);
    return m;
}

// The last field decides what follows the end of the list. An empty one, as in "a,b,", makes the
// classes repeat: a, b, a, b. "Null", as in "a,b,Null", is dropped without turning repetition on.
// Another last field is a class like the rest. The early return for an empty list keeps last()
// from being called without entries.
ClassCycle::ClassCycle(const QString& list)
{
    if (list.isEmpty())
        return;
    const int n = TFormFunction::fieldCount(list, QLatin1Char(','));
    for (int i = 1; i <= n; ++i)
        m_entries << TFormFunction::nthField(list, QLatin1Char(','), i);
    const QString marker = m_entries.last();
    if (marker.isEmpty() || marker == QLatin1String("Null")) {
        m_repeat = marker.isEmpty();
        m_entries.removeLast();
    }
}

// Uses up one turn by the same rules as next, including the wrap at the end, and drops the class.
void ClassCycle::skip()
{
    next();
}

// m_j is the 1-based entry to hand out, and 0 means the list is used up, after which the result
// stays empty. At the last entry it goes back to 1 when repeating and to 0 otherwise.
QString ClassCycle::next()
{
    if (m_entries.isEmpty() || m_j <= 0)
        return {};
    const QString cls = m_entries.value(m_j - 1);
    if (m_j >= m_entries.size())
        m_j = m_repeat ? 1 : 0;
    else
        ++m_j;
    return cls;
}

} // namespace bs2
