#pragma once
#include <QString>
#include <QtGlobal>

// One cap for every component that builds parts (cells, rows, tabs, items) from a
// count stored in a page document: each part is a control, and a component far past
// this can neither be shown nor edited.
namespace partcap {

inline constexpr qint64 kMaxParts = 10000;

// Counts within 0 .. kMaxParts each and kMaxParts together, computed in 64 bits.
constexpr bool fits(qint64 rows, qint64 cols = 1)
{
    return rows >= 0 && cols >= 0 && rows <= kMaxParts && cols <= kMaxParts && rows * cols <= kMaxParts;
}

// True when the counts fit; otherwise logs "<what> <name>: <rows> x <cols> refused, the
// limit is ..." and returns false, so that the caller builds the component without parts.
bool admit(const QString& what, const QString& name, qint64 rows, qint64 cols = 1);

} // namespace partcap
