#pragma once

namespace platform::fs {

// Forgets the folders a live ListingCache has seen on disk: for code that removes
// whole folders while a run goes on.
void forgetSeenFolders();

} // namespace platform::fs
