/*
 * Turns the link, target and component names stored in a project into file names, anchors and html
 * ids, and answers questions about component kinds. Lookups go through the PageIndex and
 * ProjectPages passed in, and nothing is kept between calls except constant lists. A name or page
 * that cannot be found generally yields an empty string rather than an error, so callers have to
 * expect one.
 */
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"

namespace sitegen {

namespace {
using F = TFormFunction;

// An anchor that cannot be found still leaves the page link, ending in a bare "#". An unknown page
// gives an empty text.
QString pageLink(const QString& pageId, const QString& anchor, bool withAnchor, const ProjectPages& project)
{
    const PageRef* ref = project.byId(pageId);
    if (!ref)
        return QString();
    if (!withAnchor)
        return ref->htmlfile;
    return ref->htmlfile + QLatin1Char('#') + anchorNameInPage(ref->fliename, anchor, project);
}
} // namespace

QString resolveLink(const QString& value, const QString& kind, const PageIndex& page, const ProjectPages& project)
{
    QString result;
    if (QString(value).remove(QLatin1Char(' ')).isEmpty()) {
        result.clear();
    } else if (value.startsWith(QLatin1String("url|"))) {
        result = F::nthField(value, QLatin1Char('|'), 2);
    } else if (value.startsWith(QLatin1String("url!"))) {
        result = F::nthField(value, QLatin1Char('!'), 2);
    } else if (value == QLatin1String("goback")) {
        result = QStringLiteral("javascript:history.go(-1)");
    } else {
        // The number of fields decides the meaning: "12" is a page id, "top" a component of this
        // page, and "12|top" a component of page 12. A single field of digits is taken as a page,
        // so a component with such a name cannot be reached this way. Three or more fields give no
        // link.
        const int fields = F::fieldCount(value, QLatin1Char('|'));
        if (fields == 1 && F::isInteger(value)) {
            result = pageLink(value, QString(), false, project);
        } else if (fields == 1) {
            const Comp* c = page.find(value);
            result = QLatin1Char('#') + (c ? c->get(QStringLiteral("anchorName")) : QString());
        } else if (fields == 2) {
            const QString id = F::nthField(value, QLatin1Char('|'), 1);
            const QString name = F::nthField(value, QLatin1Char('|'), 2);
            result = pageLink(id, name, true, project);
            // A page that is no longer in the tree: no file to point at.
            if (!project.byId(id))
                result.clear();
        }
    }
    // Only the kind spelled exactly "herf" falls back to "#"; others, such as the "src" of a
    // frame, get an empty text.
    if (result.trimmed().isEmpty())
        return kind == QLatin1String("herf") ? QStringLiteral("#") : QString();
    return result;
}

QString anchorNameInPage(const QString& fliename, const QString& name, const ProjectPages& project)
{
    const PageIndex* other = project.pageByFile(fliename);
    if (!other)
        return QString();
    const Comp* c = other->find(name);
    return c ? c->get(QStringLiteral("anchorName")) : QString();
}

// Reserved names pass through unchanged and values under three characters mean _self. Otherwise
// one field names a component here, two give page id and component, and three carry a frame area
// last.
QString resolveTarget(const QString& value, const PageIndex& page, const ProjectPages& project)
{
    if (value.size() < 3)
        return QStringLiteral("_self");
    for (const char* own : {"_self", "_blank", "_parent", "_top"})
        if (value == QLatin1String(own))
            return value;
    const int fields = F::fieldCount(value, QLatin1Char('|'));
    if (fields == 1)
        return htmlIdOf(value, page);
    if (fields == 2) {
        const QString id = F::nthField(value, QLatin1Char('|'), 1);
        if (!F::isInteger(id))
            return QStringLiteral("_self");
        return htmlIdInPage(QString::number(F::toInteger(id)), F::nthField(value, QLatin1Char('|'), 2), project);
    }
    if (fields == 3) {
        const QString area = F::nthField(value, QLatin1Char('|'), 3);
        // Area "3区" gives Frame3, the name createFrameset() writes. Six is the highest frame
        // number in its layouts, so a layout with more frames needs a higher limit here.
        for (int i = 1; i <= 6; ++i)
            if (area == QString::number(i) + QStringLiteral("区"))
                return QStringLiteral("Frame") + QString::number(i);
    }
    return QString();
}

QString htmlIdOf(const QString& name, const PageIndex& page)
{
    const Comp* c = page.find(name);
    return c ? c->htmlId : QString();
}

QString htmlIdInPage(const QString& pageId, const QString& name, const ProjectPages& project)
{
    const PageIndex* other = project.pageById(pageId);
    return other ? htmlIdOf(name, *other) : QString();
}

QString ownerHtmlId(const QString& name, const PageIndex& page)
{
    const Comp* owner = page.ownerOf(name);
    return owner ? owner->htmlId : QString();
}

QString checkedAttr(const QString& selected)
{
    return selected == QLatin1String("0") ? QStringLiteral(" checked=\"checked\"") : QString();
}

bool isContainerKind(const QString& kind)
{
    static const QStringList kinds{"TJTabControl", "TJAccordion", "TJPanel",    "TJContainer", "TJRegion",
                                   "TJGroupBox",   "TJExtPanel",  "TJHtmlForm", "TJViewport",  "TJToolbar"};
    return kinds.contains(kind);
}

bool isHtmlKind(const QString& kind)
{
    static const QStringList kinds{"TJIframe",      "TJAnchor", "TJScript", "TJHtml",     "TJLink",  "TJImageButton",
                                   "TJTable",       "TJTextLi", "TJMutiText", "TJMenuH", "TJMenuV"};
    return kinds.contains(kind);
}

// Narrower than isHtmlKind(): iframes, anchors, scripts and raw html components do not count here.
bool pageHasHtmlKind(const PageIndex& page)
{
    for (const char* k : {"TJLink", "TJImageButton", "TJTable", "TJTextLi", "TJMutiText", "TJMenuH", "TJMenuV"})
        if (page.hasKind(QLatin1String(k)))
            return true;
    return false;
}

bool hasHtmlContent(const QString& container, const PageIndex& page)
{
    return page.holdsHtmlKind(container);
}

// Tests just the components childrenOf() returns, by type; hasHtmlContent() relies on the page
// index's own answer instead.
bool hasHtmlChild(const QString& parent, const PageIndex& page)
{
    for (const Comp* c : page.childrenOf(parent))
        if (isHtmlKind(c->type))
            return true;
    return false;
}

bool isPanel(const QString& name, const PageIndex& page)
{
    const Comp* c = page.find(name);
    return c && c->type == QLatin1String("TJPanel");
}

// False for an unknown name as well as for a component placed directly on jFormRoot, so false does
// not prove that the component exists.
bool hasParent(const QString& name, const PageIndex& page)
{
    const Comp* c = page.find(name);
    return c && c->pareant != QLatin1String("jFormRoot");
}

} // namespace sitegen
