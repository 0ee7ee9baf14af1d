#pragma once

// Pixel height of a text line in the interface font at k points on a 96 dpi screen,
// for k from 1 to 1000. Filled once at start-up; it never changes afterwards.
constexpr int FontSizeMapMax = 1000;

void fillFontSizeMap();
// Entry k; 0 for k outside 1 to 1000.
int fontSizeMapEntry(int k);
