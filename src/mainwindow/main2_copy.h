#pragma once
#include <QString>
#include <functional>

// Naming of the components a page copy brings into its target.
namespace pagecopy {

// Candidates stem + n, n = 1 .. limit; the first that `taken` refuses. Empty when
// every candidate is taken: handing out a used name would merge two components.
QString firstFreeName(const QString& stem, const std::function<bool(const QString&)>& taken, int limit);

constexpr int copyNameLimit = 999999;

} // namespace pagecopy
