#pragma once
#include <QSet>

class TOpenProject;

// Moves the open project's page counter ("maxid") to the next id that no entry in
// `used` and no page file holds, and returns that id; the project file is not saved.
// An empty `used` is filled from the page tree first, so that a caller handing out
// several ids reads the tree once.
int advancePageCounter(TOpenProject& m, QSet<int>& used);
