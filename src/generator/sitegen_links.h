#pragma once
#include "generator/sitegen_page.h"

// Stored link and target values turned into href, src and target texts; component ids.
// Free of run state: the Bootstrap/MUI and Ext JS generators call them too.
namespace sitegen {

// Line end and indentation of written markup.
inline const QString CR = QStringLiteral("\r");
inline QString tabs(int n) { return QString(qMax(0, n), QLatin1Char('\t')); }

// kind "herf" (an href: blank gives "#") or "src" (a frame source: blank gives "").
QString resolveLink(const QString& value, const QString& kind, const PageIndex& page, const ProjectPages& project);
QString resolveTarget(const QString& value, const PageIndex& page, const ProjectPages& project);
QString anchorNameInPage(const QString& fliename, const QString& name, const ProjectPages& project);
QString htmlIdOf(const QString& name, const PageIndex& page);
QString htmlIdInPage(const QString& pageId, const QString& name, const ProjectPages& project);
QString ownerHtmlId(const QString& name, const PageIndex& page);
QString checkedAttr(const QString& selected);
bool isContainerKind(const QString& kind);

// Ext page type tests: plain-HTML kinds inside Ext pages.
bool isHtmlKind(const QString& kind);
bool pageHasHtmlKind(const PageIndex& page);
bool hasHtmlContent(const QString& container, const PageIndex& page);
bool hasHtmlChild(const QString& parent, const PageIndex& page);
bool isPanel(const QString& name, const PageIndex& page);
bool hasParent(const QString& name, const PageIndex& page);

} // namespace sitegen
