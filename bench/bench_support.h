#pragma once

namespace bench {
// An offscreen QApplication for the benchmarks that need widgets; made once.
void ensureApplication();
} // namespace bench
