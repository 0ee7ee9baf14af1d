#include "generator/sitegen_page.h"
#include "generator/sitegen_summaryscan.h"
#include "platform/TStringList.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The texts of generated pages: page file names, lines and their indent, the holes of
// templates and their filling, escaping.

namespace sitegen {

bool isPageFileName(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^page[0-9]+\\.xml$"));
    return platform::fs::isBareName(text) && form.match(text).hasMatch();
}

QString baseOf(const QString& fileName)
{
    const int dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QStringList splitLines(const QString& text)
{
    TStringList lines;
    lines.setText(text);
    return lines.items();
}

QString indentLines(const QString& text, int n)
{
    return indentLines(text, n, QStringView());
}


QString indentLines(const QString& text, int n, QStringView lead)
{
    // Nested containers indent their children's markup again at every level, so this runs
    // over most of a page several times. A line ends at CR LF, CR or LF; each line is
    // written with its tabs and joined to the next by CR LF, and a break that ends the
    // text ends its last line without starting another. One pass copies the lines
    // straight into the new text, sized for lines of a few dozen signs and grown when
    // they are shorter.
    if (text.isEmpty())
        return lead.toString();
    const qsizetype tabs = qMax(0, n);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    QString out(lead.size() + text.size() + tabs + (text.size() / 16 + 1) * (1 + tabs), Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    char16_t* limit = w + out.size();
    if (!lead.isEmpty()) // an empty view may have no data at all
        std::memcpy(w, lead.utf16(), size_t(lead.size()) * sizeof(char16_t));
    w += lead.size();
    for (qsizetype k = 0; k < tabs; ++k)
        *w++ = u'\t';
    while (true) {
        const char16_t* at = nextBreak(p, end);
        // Room for this line, the break after it and the next line's tabs.
        if (limit - w < (at - p) + 2 + tabs) {
            const qsizetype done = w - reinterpret_cast<char16_t*>(out.data());
            out.resize(qMax(out.size() * 2, out.size() + (at - p) + 2 + tabs + (end - at)));
            w = reinterpret_cast<char16_t*>(out.data()) + done;
            limit = reinterpret_cast<char16_t*>(out.data()) + out.size();
        }
        std::memcpy(w, p, size_t(at - p) * sizeof(char16_t));
        w += at - p;
        if (at == end)
            break;
        p = at + 1;
        if (*at == u'\r' && p < end && *p == u'\n')
            ++p;
        if (p == end)
            break;
        *w++ = u'\r';
        *w++ = u'\n';
        for (qsizetype k = 0; k < tabs; ++k)
            *w++ = u'\t';
    }
    out.resize(w - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

namespace {
// Where `c` is next at or after `from`, -1 when nowhere: a vector scan called straight,
// without the general string search that QStringView::indexOf goes through for every
// hit, which costs more than the scan itself in texts with many "$".
qsizetype nextChar(QStringView text, char16_t c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const char16_t* at = QtPrivate::qustrchr(text.mid(from), c);
    return at == text.utf16() + text.size() ? -1 : at - text.utf16();
}

// The first `hole` at or after `from`. Templates hold many "$" and holes begin with one:
// the text is scanned eight signs at a time for the hole's first two signs together, so
// that a "$" followed by another name costs no call and no compare.
qsizetype findHole(QStringView text, QStringView hole, qsizetype from)
{
    const qsizetype size = hole.size();
    const qsizetype last = text.size() - size;
    if (from > last)
        return -1;
    if (size == 1)
        return nextChar(text, hole.front().unicode(), from);
    const char16_t* t = text.utf16();
    const char16_t* h = hole.utf16();
    const char16_t first = h[0], second = h[1];
    // Whether the rest of the hole follows its first two signs at `at`.
    auto restAt = [&](qsizetype at) {
        for (qsizetype k = 2; k < size; ++k)
            if (t[at + k] != h[k])
                return false;
        return true;
    };
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(first)), b = _mm_set1_epi16(short(second));
    // Sixteen signs a round, a bit each; every load stays inside the text: at + 16 < text.size().
    for (; at + 16 < text.size(); at += 16) {
        const auto* q = reinterpret_cast<const __m128i*>(t + at);
        const auto* r = reinterpret_cast<const __m128i*>(t + at + 1);
        const __m128i low = _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(q), a), _mm_cmpeq_epi16(_mm_loadu_si128(r), b));
        const __m128i high = _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(q + 1), a), _mm_cmpeq_epi16(_mm_loadu_si128(r + 1), b));
        for (uint m = uint(_mm_movemask_epi8(_mm_packs_epi16(low, high))); m; m &= m - 1) {
            const qsizetype found = at + qCountTrailingZeroBits(m);
            if (found > last)
                return -1;
            if (restAt(found))
                return found;
        }
    }
    // Both loads stay inside the text: at + 8 < text.size().
    for (; at + 8 < text.size(); at += 8) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + 1));
        uint m = uint(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(v0, a), _mm_cmpeq_epi16(v1, b))));
        while (m) {
            const qsizetype found = at + (qCountTrailingZeroBits(m) >> 1);
            if (found > last)
                return -1;
            if (restAt(found))
                return found;
            m &= m - 1;
            m &= m - 1; // the other byte of that sign
        }
    }
#endif
    for (; at <= last; ++at)
        if (t[at] == first && t[at + 1] == second && restAt(at))
            return at;
    return -1;
}
} // namespace

namespace {
// Whether the text at `at` is the hole, whose length the caller knows it has: a span
// found by its slot and size is mostly the hole, so the signs are compared four at a time
// (the last four again where the length is no multiple of four), inline.
Q_ALWAYS_INLINE bool sameSpan(const char16_t* at, QStringView hole)
{
    const char16_t* h = hole.utf16();
    const qsizetype n = hole.size();
    if (n < 4) {
        for (qsizetype k = 0; k < n; ++k)
            if (at[k] != h[k])
                return false;
        return true;
    }
    auto four = [](const char16_t* p) {
        quint64 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    for (qsizetype k = 0; k + 4 <= n; k += 4)
        if (four(at + k) != four(h + k))
            return false;
    return four(at + n - 4) == four(h + n - 4);
}

// Whether the text holds a "$": eight signs at a time, inline, as most values are short
// and hold none.
inline bool holdsDollar(QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
#if defined(__SSE2__)
    const __m128i dollar = _mm_set1_epi16(short(u'$'));
    for (; end - p >= 8; p += 8)
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), dollar)))
            return true;
#endif
    for (; p < end; ++p)
        if (*p == u'$')
            return true;
    return false;
}

// The buffer the text before the last fill had, made `size` signs long for the new text
// to be written over: a template's many fills allocate nothing. One that is shared or too
// small is let go for a new one rather than grown, which would copy what it held.
char16_t* spareText(qsizetype size, QString*& text)
{
    thread_local QString spare;
    if (spare.isDetached() && spare.capacity() >= size) {
        spare.resize(size);
    } else {
        // A few signs to spare: a writer often ends the filled text with a line break.
        spare = QString(size + 8, Qt::Uninitialized);
        spare.resize(size);
    }
    text = &spare;
    return reinterpret_cast<char16_t*>(spare.data());
}

// Many values are empty and many holes stand next to each other: nothing to copy costs
// no call.
inline char16_t* copySigns(char16_t* to, const char16_t* from, qsizetype count)
{
    if (count > 0)
        std::memcpy(to, from, size_t(count) * sizeof(char16_t));
    return to + count;
}
} // namespace

void Holes::scan() const
{
    // Eight signs at a time, inline: a template holds a "$" every few dozen signs, where
    // a search call per "$" costs more than the scan.
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    const qsizetype size = m_t.size();
    m_dollars.clear();
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i dollar = _mm_set1_epi16(short(u'$'));
    // Sixteen signs a round, a bit each.
    for (; at + 16 <= size; at += 16) {
        const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at)), dollar);
        const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + 8)), dollar);
        for (uint m = uint(_mm_movemask_epi8(_mm_packs_epi16(low, high))); m; m &= m - 1)
            m_dollars.append(at + qCountTrailingZeroBits(m));
    }
    for (; at + 8 <= size; at += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        uint m = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(v, dollar)));
        while (m) {
            m_dollars.append(at + (qCountTrailingZeroBits(m) >> 1));
            m &= m - 1;
            m &= m - 1; // the other byte of that sign
        }
    }
#endif
    for (; at < size; ++at)
        if (t[at] == u'$')
            m_dollars.append(at);
    m_dirty = false;
    fillFilter();
}

void Holes::fillFilter() const
{
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    m_filter[0] = m_filter[1] = 0;
    for (qsizetype i = 0; i + 1 < m_dollars.size(); ++i) {
        const qsizetype at = m_dollars[i], end = m_dollars[i + 1];
        const int slot = HoleName::slotOf(end - at + 1, t[at + 1], t[end - 1]);
        m_filter[slot >> 6] |= quint64(1) << (slot & 63);
    }
}

qsizetype Holes::find(const HoleName& hole) const
{
    // Most holes a writer asks for are not in its template: a plain hole is the span from
    // one "$" of the text to the next, and one whose slot no span has is not there.
    if (m_deferred) {
        if (hole.name) {
            // Such a hole is nowhere but in a hole of the text: the gaps between them are
            // empty or hold a sign no name holds. The filter was filled when deferring began.
            if (!mayHold(hole))
                return kNone;
            const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
            for (qsizetype i = m_slotHead[hole.slot]; i >= 0; i = m_pairs[i].nextSlot) {
                const Pair& p = m_pairs[i];
                if (p.size == hole.text.size() && p.value < 0 && sameSpan(t + p.at, hole.text))
                    return i;
            }
            return kNone;
        }
        apply(); // a hole of another kind could span the kept ones
    }
    if (!hole.plain)
        return holeAt(m_t, hole.text) >= 0 ? kElsewhere : kNone;
    if (m_dirty)
        scan();
    if (!mayHold(hole))
        return kNone;
    // A hole without an inner "$" is in the text exactly where one "$" and the next
    // enclose it.
    const QStringView t(m_t);
    const qsizetype size = hole.text.size();
    for (qsizetype i = 0; i + 1 < m_dollars.size(); ++i)
        if (m_dollars[i + 1] - m_dollars[i] + 1 == size && sameSpan(t.utf16() + m_dollars[i], hole.text))
            return i;
    return kNone;
}

void Holes::defer()
{
    if (m_deferred)
        return;
    if (m_dirty)
        scan();
    const qsizetype n = m_dollars.size();
    if (n % 2 || n / 2 > std::numeric_limits<qint32>::max())
        return;
    // A gap between two holes that nothing but name signs fill could be a hole itself,
    // now or once values around it are in.
    const QStringView t(m_t);
    for (qsizetype i = 1; i + 1 < n; i += 2) {
        const QStringView gap = t.mid(m_dollars[i] + 1, m_dollars[i + 1] - m_dollars[i] - 1);
        if (!gap.isEmpty() && HoleName::allNameSigns(gap))
            return;
    }
    m_pairs.clear();
    m_gaps.clear();
    m_values.clear();
    m_filledFront = m_filledBack = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        m_pairs.append({m_dollars[i], m_dollars[i + 1] - m_dollars[i] + 1, -1, -1});
        if (i + 2 < n)
            m_gaps.append({m_dollars[i + 2] - m_dollars[i + 1] - 1, m_dollars[i + 2] - m_dollars[i + 1] > 1}); // as checked above
    }
    // The pairs of each slot linked in order, from the last one back.
    std::fill(std::begin(m_slotHead), std::end(m_slotHead), qint32(-1));
    const char16_t* t16 = reinterpret_cast<const char16_t*>(m_t.constData());
    for (qsizetype i = m_pairs.size() - 1; i >= 0; --i) {
        Pair& p = m_pairs[i];
        const int slot = HoleName::slotOf(p.size, t16[p.at + 1], t16[p.at + p.size - 2]);
        p.nextSlot = m_slotHead[slot];
        m_slotHead[slot] = qint32(i);
    }
    m_deferred = true;
}

void Holes::keep(Layout& layout) const
{
    if (m_dirty)
        scan();
    layout.text = m_t;
    layout.dollars = m_dollars;
    layout.filter[0] = m_filter[0];
    layout.filter[1] = m_filter[1];
    layout.deferred = m_deferred;
    // Text that is not shared but copied (data the text does not own) is not kept.
    layout.kept = layout.text.constData() == m_t.constData();
    layout.pairs.clear();
    layout.gaps.clear();
    if (m_deferred) {
        layout.pairs = m_pairs;
        std::copy(std::begin(m_slotHead), std::end(m_slotHead), layout.slotHead);
        layout.gaps = m_gaps;
    }
}

bool Holes::resume(const Layout& layout)
{
    if (!layout.kept || m_deferred || m_t.constData() != layout.text.constData() || m_t.size() != layout.text.size())
        return false;
    // While deferring the "$" are the ends of the pairs, written by apply().
    if (layout.deferred)
        m_dollars.resize(layout.dollars.size());
    else
        m_dollars = layout.dollars;
    m_filter[0] = layout.filter[0];
    m_filter[1] = layout.filter[1];
    m_dirty = false;
    // A text begun this way has no lists yet: they are filled without a clearing call.
    auto copy = [](auto& to, const auto& from) {
        if (!to.isEmpty())
            to.clear();
        to.append(from.constData(), from.size());
    };
    if (!m_values.isEmpty())
        m_values.clear();
    if (layout.deferred) {
        copy(m_pairs, layout.pairs);
        std::copy(std::begin(layout.slotHead), std::end(layout.slotHead), m_slotHead);
        copy(m_gaps, layout.gaps);
        m_filledFront = m_filledBack = 0;
        m_deferred = true;
    }
    return true;
}

void Holes::apply() const
{
    if (!m_deferred)
        return;
    m_deferred = false;
    if (m_values.isEmpty()) {
        qsizetype d = 0;
        for (const Pair& p : m_pairs) {
            m_dollars[d++] = p.at;
            m_dollars[d++] = p.at + p.size - 1;
        }
        return;
    }
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    qsizetype size = m_t.size();
    for (const Pair& p : m_pairs)
        if (p.value >= 0)
            size += m_values[p.value].text.size() - p.size;
    QString* out;
    char16_t* w = spareText(size, out);
    qsizetype from = 0;
    // The values hold no "$": the "$" of the new text are the ends of the holes left
    // unfilled, moved by what the fills before them added, and need no scan. Each hole
    // gives two "$" and keeps at most two, so they are written over the old ones.
    qsizetype shift = 0, d = 0;
    for (const Pair& p : m_pairs) {
        if (p.value < 0) {
            m_dollars[d++] = p.at + shift;
            m_dollars[d++] = p.at + p.size - 1 + shift;
            continue;
        }
        const QString& v = m_values[p.value].text;
        w = copySigns(w, t + from, p.at - from);
        w = copySigns(w, reinterpret_cast<const char16_t*>(v.constData()), v.size());
        from = p.at + p.size;
        shift += v.size() - p.size;
    }
    copySigns(w, t + from, m_t.size() - from);
    m_t.swap(*out);
    m_dollars.resize(d);
    m_values.clear();
    m_dirty = false;
    fillFilter();
}

bool Holes::mayContain(QChar sign) const
{
    if (m_t.contains(sign))
        return true;
    if (m_deferred)
        for (const Value& v : m_values)
            if (v.text.contains(sign))
                return true;
    return false;
}

bool Holes::otherOf(const Value& value)
{
    if (value.other < 0)
        value.other = HoleName::allNameSigns(value.text) ? 0 : 1;
    return value.other;
}

bool Holes::joinsNames(qsizetype i) const
{
    // The filled holes next to each other around i, and the unfilled ones beyond them
    // whose "$" bound the span; at an end of the text there is no span.
    const qsizetype n = m_pairs.size();
    if (m_filledFront >= i || m_filledBack >= n - 1 - i)
        return false;
    qsizetype lo = i, hi = i;
    while (m_pairs[lo - 1].value >= 0)
        --lo;
    while (m_pairs[hi + 1].value >= 0)
        ++hi;
    qsizetype length = 0;
    for (qsizetype k = lo; k <= hi; ++k) {
        const Value& v = m_values[m_pairs[k].value];
        if (otherOf(v))
            return false;
        length += v.text.size();
    }
    for (qsizetype g = lo - 1; g <= hi; ++g) {
        if (m_gaps[g].other)
            return false;
        length += m_gaps[g].size;
    }
    return length > 0;
}

void Holes::replace(const HoleName& name, const QString& value, qsizetype first)
{
    const QStringView hole = name.text;
    if (m_deferred) {
        // Whether the value is all name signs is asked only where a fill could join names.
        if (!holdsDollar(value)) {
            const qint32 index = qint32(m_values.size());
            m_values.append({value, -1});
            QVarLengthArray<qsizetype, 4> filled;
            // The first unfilled pair of the hole's name (find() compared it), then the
            // pairs of its slot after it.
            m_pairs[first].value = index;
            filled.append(first);
            const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
            for (qsizetype i = m_pairs[first].nextSlot; i >= 0; i = m_pairs[i].nextSlot) {
                Pair& p = m_pairs[i];
                if (p.value < 0 && p.size == hole.size() && sameSpan(t + p.at, hole)) {
                    p.value = index;
                    filled.append(i);
                }
            }
            const qsizetype n = m_pairs.size();
            // A filled run at an end grows only when this fill took the pair next to it,
            // which is then the first (or last) it took.
            if (!filled.isEmpty() && filled.first() == m_filledFront)
                while (m_filledFront < n && m_pairs[m_filledFront].value >= 0)
                    ++m_filledFront;
            if (!filled.isEmpty() && filled.last() == n - 1 - m_filledBack)
                while (m_filledBack < n && m_pairs[n - 1 - m_filledBack].value >= 0)
                    ++m_filledBack;
            // A value with a sign no name holds joins nothing, and neither does a fill in a
            // filled run at an end of the text or next to a gap holding such a sign. Nor
            // does an empty value: the runs it joins were each looked at when last filled
            // (or are a gap, empty or holding such a sign), so each holds such a sign or
            // nothing, and so does the run they make.
            if (!value.isEmpty())
                for (const qsizetype i : filled)
                    if (m_filledFront < i && m_filledBack < n - 1 - i && !m_gaps[i - 1].other && !m_gaps[i].other &&
                        !otherOf(m_values[index]) && joinsNames(i)) {
                        apply(); // the later fills go one after another
                        break;
                    }
            return;
        }
        apply();
        first = find(name);
        if (first == kNone)
            return;
    }
    if (first == kElsewhere) {
        replaceAll(m_t, hole, value);
        m_dirty = true;
        return;
    }
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    const qsizetype size = hole.size();
    const qsizetype n = m_dollars.size();
    // Left to right and not overlapping, as replaceAll goes: a match resumes the search
    // after its closing "$". The matches are found first, so that the new text is made
    // at its size and written straight.
    QVarLengthArray<qsizetype, 16> matches; // indices in m_dollars
    for (qsizetype i = first; i < n;) {
        const qsizetype at = m_dollars[i];
        if (i + 1 < n && m_dollars[i + 1] - at + 1 == size && sameSpan(t + at, hole)) {
            matches.append(i);
            i += 2;
        } else {
            ++i;
        }
    }
    QVarLengthArray<qsizetype, 8> inValue;
    for (qsizetype at = nextChar(value, u'$', 0); at >= 0; at = nextChar(value, u'$', at + 1))
        inValue.append(at);
    QString* out;
    char16_t* const begin = spareText(m_t.size() + matches.size() * (value.size() - size), out);
    char16_t* w = begin;
    const char16_t* v = reinterpret_cast<const char16_t*>(value.constData());
    // A match gives up two "$" and a value with at most two puts no more back: the new
    // positions are then written over the old ones, behind where they are read.
    QVarLengthArray<qsizetype, 64> moved;
    const bool inPlace = inValue.size() <= 2;
    if (!inPlace)
        moved.append(m_dollars.begin(), first);
    qsizetype* d = inPlace ? m_dollars.data() + first : nullptr;
    auto put = [&](qsizetype position) {
        if (inPlace)
            *d++ = position;
        else
            moved.append(position);
    };
    qsizetype from = 0; // the text before this is written
    qsizetype next = 0; // in matches
    for (qsizetype i = first; i < n;) {
        const qsizetype at = m_dollars[i];
        if (next < matches.size() && matches[next] == i) {
            w = copySigns(w, t + from, at - from);
            for (const qsizetype k : inValue)
                put((w - begin) + k);
            w = copySigns(w, v, value.size());
            from = at + size;
            i += 2;
            ++next;
        } else {
            put((w - begin) + at - from);
            ++i;
        }
    }
    copySigns(w, t + from, m_t.size() - from);
    m_t.swap(*out);
    if (inPlace)
        m_dollars.resize(d - m_dollars.data());
    else
        m_dollars = moved;
    m_dirty = false;
    fillFilter();
}

qsizetype holeAt(QStringView text, QStringView hole)
{
    return hole.isEmpty() ? -1 : findHole(text, hole, 0);
}

QString& replaceAll(QString& text, QStringView hole, const QString& value)
{
    // The writers fill dozens of holes per component and most are absent: QString::replace
    // would set up a Boyer-Moore matcher for each one.
    const qsizetype at = holeAt(text, hole);
    return at < 0 ? text : replaceFrom(text, hole, value, at);
}

QString& replaceFrom(QString& text, QStringView hole, const QString& value, qsizetype first)
{
    const QStringView source(text);
    qsizetype at = first;
    QString out;
    out.reserve(text.size() + qMax<qsizetype>(0, value.size() - hole.size()) * 4);
    qsizetype from = 0;
    while (at >= 0) {
        out += source.mid(from, at - from);
        out += value;
        from = at + hole.size();
        at = findHole(source, hole, from);
    }
    out += source.mid(from);
    text = std::move(out);
    return text;
}

QString escAttr(const QString& text)
{
    // Most values hold neither sign: they come back as they are, shared.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    while (p != end && *p != u'&' && *p != u'"')
        ++p;
    if (p == end)
        return text;
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return s;
}

QString escHtml(const QString& text) { return TFormFunction::escapeHtml(text); }

namespace {
QString jsEscaped(const QString& text, QChar quote)
{
    QString s;
    s.reserve(text.size() + 2);
    s += quote;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': s += QStringLiteral("\\\\"); break;
        case '\r': s += QStringLiteral("\\r"); break;
        case '\n': s += QStringLiteral("\\n"); break;
        case '\t': s += QStringLiteral("\\t"); break;
        case '<': s += QStringLiteral("\\u003c"); break; // no "</script>" inside a script element
        case '>': s += QStringLiteral("\\u003e"); break;
        case '&': s += QStringLiteral("\\u0026"); break;
        case 0x2028: s += QStringLiteral("\\u2028"); break;
        case 0x2029: s += QStringLiteral("\\u2029"); break;
        default:
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                if (c == quote)
                    s += QLatin1Char('\\');
                s += c;
            } else if (c.unicode() < 0x20) {
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                s += c;
            }
        }
    }
    s += quote;
    return s;
}
} // namespace

QString jsonString(const QString& text) { return jsEscaped(text, QLatin1Char('"')); }
QString jsSingle(const QString& text) { return jsEscaped(text, QLatin1Char('\'')); }

bool isRelativeName(const QString& file)
{
    if (file.isEmpty() || file.contains(QLatin1Char(':')) || file.startsWith(QLatin1Char('/')) ||
        file.startsWith(QLatin1Char('\\')) || file.contains(QChar(0)))
        return false;
    for (const QStringView part : QStringView(file).split(QLatin1Char('/')))
        for (const QStringView segment : part.split(QLatin1Char('\\')))
            if (segment == QLatin1String(".."))
                return false;
    return true;
}

bool isBlank(QStringView text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return false;
    return true;
}

} // namespace sitegen
