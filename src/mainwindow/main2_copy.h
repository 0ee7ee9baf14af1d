#pragma once
#include <QString>
#include <functional>

// Naming of the components a page copy brings into its target.
namespace pagecopy {

// Candidates stem + n, n = from .. limit; the first that is not `taken`. Empty when
// every candidate is taken: handing out a used name would merge two components.
QString firstFreeName(const QString& stem, const std::function<bool(const QString&)>& taken, int limit,
                      int from = 1);

// The highest number a copied or pasted component is given; lowered only by tests.
inline int copyNameLimit = 999999;

} // namespace pagecopy
