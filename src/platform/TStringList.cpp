/*
 * Keeps an ordered list of strings that can be read and written as lines, as delimited text with
 * quoted items, or as name=value pairs. Both parsers clear the list and then feed each item
 * through Add, so a sorted list reorders what is loaded and applies its duplicates rule. While the
 * list is sorted, Add and IndexOf share one binary search; otherwise items are appended, and
 * looked up one after another. Sorting, searching and name lookup all go through compare, so
 * CaseSensitive governs them alike.
 */
#include "platform/TStringList.h"
#include "platform/errors.h"
#include <algorithm>

using platform::EListError;

// The check comes first because QList's own operator[] merely asserts on a bad index, and not at
// all in release builds.
const QString& TStringList::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_items[i];
}

QString& TStringList::operator[](int i)
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_items[i];
}

int TStringList::compare(const QString& a, const QString& b) const
{
    return a.compare(b, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Leaves index at a match, or at the place where s has to be inserted. With Accept the search goes
// on to the left and ends at the first equal item: for b in a, b, b, c it hits 1, then tries 0 and
// ends with 1. The items must already be in the order compare gives under the current
// CaseSensitive.
bool TStringList::find(const QString& s, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = compare(m_items[mid], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // With hi already at mid - 1, this ends the loop and leaves index on the match.
                if (duplicates != Duplicates::Accept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

// The duplicates rule counts on a sorted list alone; an unsorted one appends whatever it gets.
// Ignore returns the index of the item already there, and Accept puts the new item before its
// equals.
int TStringList::Add(const QString& s)
{
    if (!m_sorted) {
        m_items.append(s);
        return Count() - 1;
    }
    int index;
    if (find(s, index)) {
        if (duplicates == Duplicates::Ignore)
            return index;
        if (duplicates == Duplicates::Error)
            throw EListError(QStringLiteral("String list does not allow duplicates"));
    }
    m_items.insert(index, s);
    return index;
}

void TStringList::Insert(int index, const QString& s)
{
    if (m_sorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_items.insert(index, s);
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_items.removeAt(index);
}

// The two discarded lookups are there for their bounds check, which throws before anything is
// swapped.
void TStringList::Exchange(int a, int b)
{
    (void)(*this)[a];
    (void)(*this)[b];
    m_items.swapItemsAt(a, b);
}

void TStringList::Move(int from, int to)
{
    (void)(*this)[from];
    (void)(*this)[to];
    // The target index counts after the removal: moving 0 to 2 in a, b, c gives b, c, a.
    m_items.move(from, to);
}

void TStringList::AddStrings(const TStringList& other)
{
    for (const QString& s : other.m_items)
        Add(s);
}

int TStringList::IndexOf(const QString& s) const
{
    if (m_sorted) {
        int index;
        return find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (compare(m_items[i], s) == 0)
            return i;
    return -1;
}

QString TStringList::Names(int i) const
{
    const QString& s = (*this)[i];
    const int eq = s.indexOf(QLatin1Char('='));
    // An item that starts with the equals sign has no name, though ValueFromIndex still returns
    // the text after the sign.
    return eq > 0 ? s.left(eq) : QString();
}

QString TStringList::ValueFromIndex(int i) const
{
    const QString& s = (*this)[i];
    const int eq = s.indexOf(QLatin1Char('='));
    return eq >= 0 ? s.mid(eq + 1) : QString();
}

int TStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const int eq = m_items[i].indexOf(QLatin1Char('='));
        if (eq > 0 && compare(m_items[i].left(eq), name) == 0)
            return i;
    }
    return -1;
}

// A missing name and an item with nothing after its equals sign both give an empty string;
// IndexOfName tells them apart.
QString TStringList::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStringList::setValue(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            m_items.removeAt(i);
        return;
    }
    if (i >= 0)
        m_items[i] = name + QLatin1Char('=') + value;
    else
        Add(name + QLatin1Char('=') + value);
}

QString TStringList::Text() const
{
    QString out;
    for (const QString& s : m_items) {
        out += s;
        out += QLatin1String("\r\n");
    }
    return out;
}

void TStringList::setText(const QString& text)
{
    m_items.clear();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        Add(text.mid(start, i - start));
        // Takes CR LF as one break; otherwise the LF would add an empty item.
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text that ends in a line break gets no empty last item, so what Text writes for two items
    // reads back as two.
    if (start < size)
        Add(text.mid(start));
}

QString TStringList::delimited(QChar delimiter, bool strict) const
{
    // A lone empty item is written as a pair of quotes, because an empty result stands for an
    // empty list.
    if (Count() == 1 && m_items[0].isEmpty())
        return QString(QuoteChar) + QuoteChar;
    QStringList parts;
    for (const QString& s : m_items) {
        bool quote = s.contains(QuoteChar) || s.contains(delimiter);
        // The non-strict parser splits at spaces and control characters, so items holding them
        // need quotes to stay whole.
        if (!strict) {
            for (const QChar c : s)
                if (c.unicode() <= 32) {
                    quote = true;
                    break;
                }
        }
        if (quote) {
            QString q = s;
            q.replace(QuoteChar, QString(QuoteChar) + QuoteChar);
            parts << QString(QuoteChar) + q + QuoteChar;
        } else {
            parts << s;
        }
    }
    return parts.join(delimiter);
}

// Reading a b,"c,d", with commas gives a, b, c,d and an empty item when not strict, since the
// space also separates; strict reading keeps a b as one item. A doubled quote inside quotes stands
// for one, and a quoted item without a closing quote runs to the end of the text.
void TStringList::parseDelimited(const QString& text, QChar delimiter, bool strict)
{
    m_items.clear();
    const int n = static_cast<int>(text.size());
    int i = 0;
    auto isSpace = [&](QChar c) { return !strict && c.unicode() >= 1 && c.unicode() <= 32; };
    while (i < n && isSpace(text[i]))
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == QuoteChar) {
                    if (i + 1 < n && text[i + 1] == QuoteChar) {
                        item += QuoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Text right after the closing quote is read as an item of its own.
        } else {
            while (i < n && text[i] != delimiter && !isSpace(text[i]))
                item += text[i++];
        }
        Add(item);
        while (i < n && isSpace(text[i]))
            ++i;
        if (i < n && text[i] == delimiter) {
            ++i;
            if (i >= n)
                Add(QString());
            while (i < n && isSpace(text[i]))
                ++i;
        }
    }
}

QString TStringList::CommaText() const { return delimited(QLatin1Char(','), false); }
void TStringList::setCommaText(const QString& text) { parseDelimited(text, QLatin1Char(','), false); }
QString TStringList::DelimitedText() const { return delimited(Delimiter, StrictDelimiter); }
void TStringList::setDelimitedText(const QString& text) { parseDelimited(text, Delimiter, StrictDelimiter); }

void TStringList::setSorted(bool on)
{
    // Sorts before the flag is set, since find relies on the order. Equal items already in the
    // list stay, whatever the duplicates rule.
    if (on && !m_sorted)
        Sort();
    m_sorted = on;
}

void TStringList::Sort()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const QString& a, const QString& b) { return compare(a, b) < 0; });
}
