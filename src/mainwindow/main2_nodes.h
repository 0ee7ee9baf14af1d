#pragma once
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "platform/errors.h"
#include "platform/xml.h"
#include <QString>

// Reading helpers for page documents that never add an element: checks, copies and
// reorders must not leave empty elements behind in what they only read.
namespace docread {

// projectDir + "pages\" + the current tab's file; raises when no tab is open.
inline QString currentPageFile()
{
    if (OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabPageFiles.size())
        throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(OpenPage->currentTab));
    return OpenProject->projectDir + QStringLiteral("pages\\") + OpenPage->tabPageFiles[OpenPage->currentTab];
}

// The platform's child-text reader under the name the page code uses: "" for a
// missing child, and for a null node too (every caller checks its entry first).
inline constexpr auto& childText = platform::childTextOf;

// The same for fixed element names, without converting the name on every call:
// page copies walk thousands of elements.
inline platform::XmlNode sub(const platform::XmlNode& node, const char* name)
{
    return node.isNull() ? platform::XmlNode() : platform::XmlNode(node.raw().child(name));
}

inline QString subText(const platform::XmlNode& node, const char* name)
{
    const platform::XmlNode c = sub(node, name);
    return c.isNull() ? QString() : c.text();
}

// Replaces the first occurrence of `what` (case-sensitive); nothing for an empty `what`.
inline void replaceFirst(QString& text, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return;
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

// Appends a copy of every child of `source` to `target`: texts, the attributes of
// table rows and cells, nested elements recursively. Raises on failure.
void copyChildren(const platform::XmlNode& source, platform::XmlNode target);

} // namespace docread
