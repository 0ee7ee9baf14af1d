/*
 * Evaluates small arithmetic formulas with left, top, width and height as names, and replaces them
 * where they stand between dollar signs in a text. evalText() is the centre: it tries a plain
 * value, then a single operation, then a conditional, brackets or a split, and the last two
 * rewrite the text with partial results and evaluate it again. Each level rounds its result to a
 * whole number, so fractions never pass from one level to the next. A text without a value gives
 * an empty optional, which makes the formula around it fail too.
 */
#include "generator/sitegen_formula.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QStringList>
#include <optional>

namespace sitegen {

namespace {

using Value = std::optional<double>;

struct Vars {
    int left, top, width, height;
};

// Each step reduces the text; a text that no step reduces, or that keeps coming back,
// has no value. The depth bound keeps a pathological text from running away.
constexpr int kMaxDepth = 200;

double rounded(double v) { return double(platform::roundHalfEven(v)); }

Value nameOrNumber(const QString& text, const Vars& v)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("left")) return v.left;
    if (t == QLatin1String("top")) return v.top;
    if (t == QLatin1String("width")) return v.width;
    if (t == QLatin1String("height")) return v.height;
    if (TFormFunction::isInteger(t)) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// Of two minus signs in a row the first subtracts and the second is the sign of the operand: 5--3
// is split at index 1, leaving -3 on the right.
bool isSubtraction(const QString& s, int i)
{
    return s[i] == QLatin1Char('-') && i > 0 && s[i - 1] != QLatin1Char('-');
}

int lastSubtraction(const QString& s)
{
    for (int i = s.size() - 1; i > 0; --i)
        if (isSubtraction(s, i))
            return i;
    return -1;
}

Value evalText(const QString& text, const Vars& v, int depth);

// Fit for rounded values only, as the cast cuts off a fraction.
QString decimal(double d) { return QString::number(qint64(d)); }

Value singleOperation(const QString& e, const Vars& v)
{
    if (e.contains(QLatin1Char('(')) || e.contains(QLatin1Char(')')))
        return std::nullopt;
    const bool lead = e.startsWith(QLatin1Char('-'));
    const QString s = lead ? e.mid(1) : e;
    // An operator counts only when both sides are plain values, so 2+3*4 matches none here and is
    // left to split().
    auto bothValues = [&](int at) {
        return at > 0 && at < s.size() - 1 && nameOrNumber(s.left(at), v) && nameOrNumber(s.mid(at + 1), v);
    };
    char op = 0;
    if (s.count(QLatin1Char('+')) == 1 && bothValues(s.indexOf(QLatin1Char('+'))))
        op = '+';
    else if (s.count(QLatin1Char('-')) >= 1 && lastSubtraction(s) > 0 && bothValues(lastSubtraction(s)))
        op = '-';
    else if (s.count(QLatin1Char('*')) == 1 && bothValues(s.indexOf(QLatin1Char('*'))))
        op = '*';
    else if (s.count(QLatin1Char('/')) == 1 && bothValues(s.indexOf(QLatin1Char('/'))))
        op = '/';
    if (!op)
        return std::nullopt;
    // The subtraction was found in the copy without its leading minus, so its position moves on by
    // one: in -5-3 it is 1 in the copy and 2 in e.
    int at;
    if (op == '-')
        at = lastSubtraction(s) + (lead ? 1 : 0);
    else
        at = e.lastIndexOf(QLatin1Char(op));
    auto operand = [&](const QString& t, bool divisor) {
        const Value x = nameOrNumber(t, v);
        if (!x)
            return divisor ? 1.0 : 0.0;
        return *x;
    };
    const double a = operand(e.left(at), false);
    double b = operand(e.mid(at + 1), op == '/');
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default:
        // A zero divisor counts as 1, so 7/0 gives 7 and no infinity reaches the rounding.
        if (b == 0)
            b = 1;
        return a / b;
    }
}

// Index of the ")" closing the "(" at `open`, or -1.
int closing(const QString& e, int open)
{
    int level = 0;
    for (int i = open; i < e.size(); ++i) {
        if (e[i] == QLatin1Char('('))
            ++level;
        else if (e[i] == QLatin1Char(')') && --level == 0)
            return i;
    }
    return -1;
}

// Reads IF(condition)(then)(else). With width 120, IF(width>100)(50)(20) closes its condition at
// index 12, takes 50 from the second pair and gives 50. The else part is whatever remains, less
// its first and last character.
Value conditional(const QString& e, const Vars& v, int depth)
{
    if (e.size() < 3 || e[2] != QLatin1Char('('))
        return std::nullopt;
    const int condEnd = closing(e, 2);
    if (condEnd < 0 || condEnd + 1 >= e.size() || e[condEnd + 1] != QLatin1Char('('))
        return std::nullopt;
    const QString cond = e.mid(3, condEnd - 3);
    const int thenEnd = closing(e, condEnd + 1);
    if (thenEnd < 0)
        return std::nullopt;
    const QString thenPart = e.mid(condEnd + 2, thenEnd - condEnd - 2);
    const QString rest = e.mid(thenEnd + 1);
    if (rest.size() < 2)
        return std::nullopt;
    const QString elsePart = rest.mid(1, rest.size() - 2);
    // Two-character operators come first; otherwise >= would be found as > and leave = at the
    // start of the right side.
    static const char* ops[] = {">=", "<=", "<>", ">", "<", "="};
    for (const char* op : ops) {
        const int at = cond.indexOf(QLatin1String(op));
        if (at < 0)
            continue;
        const Value a = evalText(cond.left(at), v, depth + 1);
        const Value b = evalText(cond.mid(at + int(qstrlen(op))), v, depth + 1);
        const Value t = evalText(thenPart, v, depth + 1);
        const Value f = evalText(elsePart, v, depth + 1);
        // Both branches are evaluated whichever is chosen, so one without a value makes the whole
        // conditional fail.
        if (!a || !b || !t || !f)
            return std::nullopt;
        const QString o = QLatin1String(op);
        bool holds;
        if (o == QLatin1String(">=")) holds = *a >= *b;
        else if (o == QLatin1String("<=")) holds = *a <= *b;
        else if (o == QLatin1String("<>")) holds = *a != *b;
        else if (o == QLatin1String(">")) holds = *a > *b;
        else if (o == QLatin1String("<")) holds = *a < *b;
        else holds = *a == *b;
        return holds ? *t : *f;
    }
    return std::nullopt;
}

Value parentheses(const QString& e, const Vars& v, int depth)
{
    if (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')'))) {
        const QString inner = e.mid(1, e.size() - 2);
        if (TFormFunction::isInteger(inner))
            return inner.toDouble();
    }
    // The first closing bracket and the last opening one before it enclose a pair with no brackets
    // inside. 2*(3+4) becomes 2*7 and then 14; (5/2)*2 becomes 2*2 and gives 4, since the inner
    // 2.5 is rounded to even first.
    int close = -1, open = -1;
    for (int i = 0; i < e.size() && close < 0; ++i) {
        if (e[i] == QLatin1Char('('))
            open = i;
        else if (e[i] == QLatin1Char(')') && open >= 0)
            close = i;
    }
    if (close < 0)
        return std::nullopt;
    const Value inner = evalText(e.mid(open + 1, close - open - 1), v, depth + 1);
    if (!inner)
        return std::nullopt;
    const QString next = e.left(open) + decimal(*inner) + e.mid(close + 1);
    if (next == e)
        return std::nullopt;
    return evalText(next, v, depth + 1);
}

Value split(const QString& e, const Vars& v, int depth)
{
    // Reading copy: a leading "-" and a sign after an operator do not count as operators.
    const bool lead = e.startsWith(QLatin1Char('-'));
    QString r = e;
    if (lead)
        r[0] = QLatin1Char('~');
    for (int i = 1; i < r.size(); ++i)
        if (r[i] == QLatin1Char('-') && QStringLiteral("+-*/").contains(r[i - 1]))
            r[i] = QLatin1Char('~');
    // The text is cut at its last plus or minus, which keeps equal operators working from left to
    // right: 10-4-3 becomes 6-3, then 3. Only a text with neither is cut at its last times or
    // division sign, so 2+3*4 becomes 2+12.
    const int plus = r.lastIndexOf(QLatin1Char('+'));
    const int minus = r.lastIndexOf(QLatin1Char('-'));
    int at = -1;
    if (plus >= 0 && plus > minus)
        at = plus;
    else if (minus > 0)
        at = minus;
    else if (plus < 0 && minus < 0) {
        const int times = r.lastIndexOf(QLatin1Char('*'));
        const int by = r.lastIndexOf(QLatin1Char('/'));
        at = qMax(times, by);
    }
    if (at <= 0 || at >= e.size() - 1)
        return std::nullopt;
    const Value a = evalText(e.left(at), v, depth + 1);
    const Value b = evalText(e.mid(at + 1), v, depth + 1);
    if (!a || !b)
        return std::nullopt;
    const QString next = decimal(*a) + e[at] + decimal(*b);
    // An unchanged text would come back here until the depth bound stops it.
    if (next == e)
        return std::nullopt;
    return evalText(next, v, depth + 1);
}

Value evalText(const QString& text, const Vars& v, int depth)
{
    if (depth > kMaxDepth)
        return std::nullopt;
    const QString e = TFormFunction::stripSpaces(text);
    if (e.isEmpty())
        return std::nullopt;
    Value r = nameOrNumber(e, v);
    if (!r)
        r = singleOperation(e, v);
    // An IF text goes to conditional() alone, even though it holds brackets.
    if (!r && e.left(2).toUpper() == QLatin1String("IF"))
        r = conditional(e, v, depth);
    else if (!r && e.contains(QLatin1Char('(')))
        r = parentheses(e, v, depth);
    else if (!r)
        r = split(e, v, depth);
    if (r)
        r = rounded(*r);
    return r;
}

} // namespace

int evalFormula(const QString& formula, int left, int top, int width, int height, bool* ok)
{
    const Value r = evalText(formula, Vars{left, top, width, height}, 0);
    if (ok)
        *ok = bool(r);
    // A double outside the int range cannot be converted with a defined result, so it becomes 0.
    if (!r || *r > 2147483647.0 || *r < -2147483648.0)
        return 0;
    return int(*r);
}

namespace {
// A minus sign is enough, so -5 counts as a formula while width does not.
bool hasFormulaSign(QStringView text)
{
    for (const QChar c : text)
        switch (c.unicode()) {
        case '(': case ')': case '+': case '-': case '*': case '/':
            return true;
        default:
            break;
        }
    return false;
}
} // namespace

bool isFormula(const QString& text)
{
    return hasFormulaSign(text);
}

namespace {

// Calls `found` with the inside of each "$...$" of the text that is a formula, in order, until
// it returns false.
template <class Found>
void forEachFormula(QStringView source, Found&& found)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype a = source.indexOf(QLatin1Char('$'), from);
        if (a < 0)
            return;
        const qsizetype b = source.indexOf(QLatin1Char('$'), a + 1);
        if (b < 0)
            return;
        const QStringView inside = source.mid(a + 1, b - a - 1);
        if (hasFormulaSign(inside) && !found(inside))
            return;
        // The search goes on after the closing sign, as dollar signs are taken in pairs: in
        // $a$+$b$ the + lies between two pairs and is never looked at.
        from = b + 1;
    }
}

} // namespace

bool holdsFormulas(QStringView text)
{
    bool any = false;
    forEachFormula(text, [&](QStringView) {
        any = true;
        return false; // one is enough
    });
    return any;
}

QString replaceFormulas(const QString& text, int left, int top, int width, int height, QStringList* failed)
{
    // Most rules hold none: the text is looked through without copying it.
    QStringList formulas;
    forEachFormula(text, [&](QStringView inside) {
        formulas << inside.toString().remove(QLatin1Char('\r'));
        return true;
    });
    if (formulas.isEmpty())
        return text;
    QString out = text;
    for (const QString& f : formulas) {
        bool ok = true;
        const int value = evalFormula(f, left, top, width, height, &ok);
        if (!ok && failed)
            failed->append(f);
        // Every copy of the formula is replaced at once. With left at 5, left:$left+10$px becomes
        // left:15px; a formula without a value is written as 0 and, when a list is given, noted in
        // failed.
        out.replace(QLatin1Char('$') + f + QLatin1Char('$'), QString::number(value));
    }
    return out;
}

} // namespace sitegen
