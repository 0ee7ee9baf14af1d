#pragma once

// The system clipboard holds components of the designer when its text contains this
// marker anywhere; the components themselves are in "temp\clipboard.xml".
inline constexpr char kComponentClipboardMarker[] = "tvkcpcmpntsg";
