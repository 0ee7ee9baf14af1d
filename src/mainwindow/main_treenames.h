#pragma once
#include <QString>

// Element names of the project file's page tree.
namespace treenames {
inline const QString kTreeView = QStringLiteral("treeView");
inline const QString kTree = QStringLiteral("tree");
} // namespace treenames
