#pragma once
class QListWidget;
class QString;

// The palette list's drag start: pressing an entry and moving the mouse drags the
// entry's caption towards the page canvas.
namespace palettedrag {

// Format of the drag's data; its bytes are the entry's caption in UTF-8.
constexpr const char* kMimeType = "application/x-tarvik-palette";

void install(QListWidget* palette);
// Drags `caption` from the palette to its drop; returns when the drag has ended.
void start(QListWidget* palette, const QString& caption);

} // namespace palettedrag
