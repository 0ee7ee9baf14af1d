/*
 * Answers lookups on page documents and rebuilds the page form of the current tab. Component
 * queries search the entries under componet, either in the open page, reached through
 * pageDocument, or in another page's file loaded into the shared XMLDocumentTemp. Reloading takes
 * the form name and page file at index currentTab from two lists that must stay parallel, repairs
 * and loads the file, and lets the loader fill the form. The helpers signal failure by throwing,
 * and the lookups that use them run inside guarded or silently with a fallback value.
 */
#include "drop/pagedrop.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"

using platform::XmlDocument;
using platform::XmlNode;

namespace {

XmlNode componetOf(XmlDocument& doc)
{
    // An empty document has no root to search; the throw keeps that case apart from a page that
    // merely lacks the component.
    if (doc.isEmpty())
        throw platform::EXmlError(QStringLiteral("the page document is empty"));
    return doc.documentElement().child(QStringLiteral("componet"));
}

// The first entry whose `element` reads `value`; lookups compare the element's text,
// not the entry's own name.
XmlNode findEntry(XmlDocument& doc, const QString& element, const QString& value)
{
    XmlNode componet = componetOf(doc);
    for (XmlNode entry : componet.children())
        if (entry.child(element).text() == value)
            return entry;
    return {};
}

QString entryText(XmlDocument& doc, const QString& byElement, const QString& value, const QString& element)
{
    XmlNode entry = findEntry(doc, byElement, value);
    // A component that is not there and one whose element is empty both read as an empty string.
    return entry.isNull() ? QString() : entry.child(element).text();
}

QString asciiLower(const QString& s)
{
    QString out = s;
    // Only A to Z change, by adding 32 ('A' 65 becomes 'a' 97); other letters, such as Ä, keep
    // their case and so compare case-sensitively in isInList.
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

// The result refers into the list itself, so it holds only as long as the list is not changed.
const QString& atTab(const QStringList& list, int tab, const char* what)
{
    if (tab < 0 || tab >= list.size())
        throw platform::EListError(QStringLiteral("no tab %1 in %2").arg(tab).arg(QLatin1String(what)));
    return list[tab];
}

// The tab's page file; its name comes from the project file, so it must stay a bare name.
QString tabPagePath(const TFormMain& main, int tab)
{
    const QString& file = atTab(main.tabPageFiles, tab, "tabPageFiles");
    if (!platform::fs::isBareName(file))
        throw platform::EPathError(QStringLiteral("page file '%1' leaves the pages folder").arg(file));
    return main.projectDir + QStringLiteral("pages\\") + file;
}

} // namespace

platform::XmlDocument& TFormMain::pageDocument()
{
    if (!XMLDocumentPage)
        throw platform::EAccessError(QStringLiteral("no page is open"));
    return *XMLDocumentPage;
}

QString TFormMain::getHtmlId(const QString& name)
{
    return guarded(219, QString(), [&] {
        return entryText(pageDocument(), QStringLiteral("name"), name, QStringLiteral("htmlId"));
    });
}

namespace {

// The entry whose htmlId is `htmlId`. Entries without one are passed over unchanged: an
// empty id names no component, and a lookup must not add elements to the page.
XmlNode findByHtmlId(XmlDocument& doc, const QString& htmlId)
{
    if (htmlId.isEmpty())
        return {};
    for (const XmlNode& entry : componetOf(doc).children())
        if (const XmlNode id = entry.findChild(QStringLiteral("htmlId")); !id.isNull() && id.text() == htmlId)
            return entry;
    return {};
}

QString nameOfEntry(XmlNode entry) { return entry.isNull() ? QString() : entry.child(QStringLiteral("name")).text(); }

} // namespace

QString TFormMain::getNameByHtmlId(const QString& htmlId)
{
    return guarded(220, QString(), [&] { return nameOfEntry(findByHtmlId(pageDocument(), htmlId)); });
}

QString TFormMain::getComponentValue(const QString& name, const QString& element)
{
    return silently(QString(), [&] { return entryText(pageDocument(), QStringLiteral("name"), name, element); });
}

int TFormMain::componentIndex(const QString& name)
{
    return silently(-1, [&] {
        // The index is the entry's position within componet; -1 stands for an unknown name.
        const XmlNode entry = findEntry(pageDocument(), QStringLiteral("name"), name);
        return entry.isNull() ? -1 : entry.indexInParent();
    });
}

int TFormMain::selectedComponentIndex()
{
    // An index is given for a single selection only; none or several give -1.
    return silently(0, [&] { return selectedNames.size() == 1 ? componentIndex(selectedNames.first()) : -1; });
}

QString TFormMain::getPageHtmlId(int pageId, const QString& name)
{
    return guarded(219, QString(), [&] {
        // Reads the file on disk, so edits not yet saved are not seen, and replaces whatever
        // XMLDocumentTemp held. Page 7 is pages\page7.xml.
        XMLDocumentTemp.loadFromFile(projectDir + QStringLiteral("pages\\page%1.xml").arg(pageId));
        return entryText(XMLDocumentTemp, QStringLiteral("name"), name, QStringLiteral("htmlId"));
    });
}

QString TFormMain::getPageNameByHtmlId(int pageId, const QString& htmlId)
{
    return guarded(220, QString(), [&] {
        XMLDocumentTemp.loadFromFile(projectDir + QStringLiteral("pages\\page%1.xml").arg(pageId));
        return nameOfEntry(findByHtmlId(XMLDocumentTemp, htmlId));
    });
}

QString TFormMain::getPageHtmlName(const QString& pageId)
{
    // No handler of its own: a project file that cannot answer fails in the caller.
    XmlNode root = XMLDocument.documentElement();
    QString result;
    // Page ids compare as numbers: "05" is page 5.
    int wanted = 0;
    const bool numeric = TFormFunction::strToInt(pageId, wanted);
    for (XmlNode entry : root.child(QStringLiteral("treeView")).children()) {
        const QString id = entry.child(QStringLiteral("id")).text();
        int n = 0;
        // A numeric id skips entries whose id is not a number; otherwise the texts must be equal.
        // The loop runs on after a match, so the last of several entries with one id wins. For
        // page5.htm the result is page5.
        if (numeric ? TFormFunction::strToInt(id, n) && n == wanted : id == pageId)
            result = TFormFunction::nthField(entry.child(QStringLiteral("htmlfile")).text(), QLatin1Char('.'), 1);
    }
    return result;
}

QString TFormMain::toParentName(const QString& controlName)
{
    return guarded(50, QString(), [&] {
        // A name beginning with jForm stands for the page's root, whatever follows; the test is
        // case-sensitive.
        return controlName.left(5) == QLatin1String("jForm") ? QStringLiteral("jFormRoot") : controlName;
    });
}

QString TSelection::baseComponentName(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Names of exactly two fields come back as they are; longer ones lose their tail, so
    // "page3_Group1_2" becomes "page3_Group1".
    if (TFormFunction::fieldCount(name, QLatin1Char('_')) == 2)
        return name;
    return TFormFunction::nthField(name, QLatin1Char('_'), 1) + QLatin1Char('_')
           + TFormFunction::nthField(name, QLatin1Char('_'), 2);
}

bool TSelection::isInList(const QString& word, const QString& list, QChar separator)
{
    const QString w = asciiLower(word);
    const int count = TFormFunction::fieldCount(list, separator);
    // Fields are numbered from 1 and compared whole, so "Edit" is not found in "EditBox,Panel".
    for (int i = 1; i <= count; ++i)
        if (asciiLower(TFormFunction::nthField(list, separator, i)) == w)
            return true;
    return false;
}

bool TSelection::isInCommaList(const QString& word, const QString& list)
{
    return silently(false, [&] {
        const int count = TFormFunction::fieldCount(list, QLatin1Char(','));
        for (int i = 1; i <= count; ++i)
            if (TFormFunction::nthField(list, QLatin1Char(','), i) == word)
                return true;
        return false;
    });
}

bool TFormMain::hasChildNode(const platform::XmlNode& node, const QString& name)
{
    return node.hasChild(name);
}

bool TFormMain::intersectsRect(const QWidget* control, int x1, int y1, int x2, int y2)
{
    return guarded(49, false, [&] {
        if (!control)
            throw platform::EAccessError(QStringLiteral("no control"));
        // The corners may come in any order, as when a rectangle is dragged up or to the left.
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        // geometry() is relative to the control's parent, so the corners must be in the same
        // coordinates. A control at x 10 with width 20 ends at 30 in the test below, not at the 29
        // of QRect::right(), so a rectangle starting at 30 still touches it.
        const QRect r = control->geometry();
        // Touching edges count as overlapping.
        return r.x() <= right && left <= r.x() + r.width() && r.y() <= bottom && top <= r.y() + r.height();
    });
}

QWidget* TFormMain::getParentControl(const QString& parentName)
{
    return guarded(53, static_cast<QWidget*>(nullptr), [&]() -> QWidget* {
        if (parentName == QLatin1String("jFormRoot"))
            return currentPageForm;
        return getComponent(parentName);
    });
}

QWidget* TFormMain::getSubPanel(QWidget* frameForm, const QString& parentName)
{
    return guarded(54, static_cast<QWidget*>(nullptr), [&]() -> QWidget* {
        if (!frameForm)
            throw platform::EAccessError(QStringLiteral("no frame form"));
        if (parentName == QLatin1String("jFormRoot"))
            return frameForm;
        // Controls inside a frame are found by the frame form's name as a prefix: Panel2 in frame
        // form F1 is looked up as F1_Panel2.
        return getComponent(frameForm->objectName() + QLatin1Char('_') + parentName);
    });
}

platform::TForm* TFormMain::newPageForm(const QString& name)
{
    auto* form = new platform::TForm(this, PanelPage);
    try {
        // If naming fails, the form would stay behind half made, so it is deleted before the error
        // goes on to the caller.
        form->setName(name);
    } catch (...) {
        delete form;
        throw;
    }
    form->setColor(platform::clWhite);
    form->setBounds(0, 0, canvasSize, canvasSize);
    form->OnPaint = [this, form](QPainter& painter) { pageFormPaint(form, painter); };
    pagedrop::makeDropTarget(form);
    form->show();
    return form;
}

void TFormMain::reloadPageForm()
{
    guarded(51, [&] {
        if (tabPageIds.isEmpty())
            return;
        // Name and path are checked before the old form is deleted, so a bad tab index or file
        // name leaves the present form standing.
        const QString formName = atTab(tabFormNames, currentTab, "tabFormNames");
        const QString file = tabPagePath(*this, currentTab);
        const QString& bare = atTab(tabPageFiles, currentTab, "tabPageFiles");
        if (currentPageForm) {
            platform::TForm* old = currentPageForm;
            // Cleared before the delete so that code running during the form's destruction does
            // not find a pointer to it here.
            currentPageForm = nullptr;
            delete old;
        } else if (QWidget* stale = getComponent(formName)) {
            // Without a current form, a control of the same name may still exist; it has to go
            // before the new form takes that name.
            delete stale;
        }
        currentPageForm = newPageForm(formName);

        // The repair comes before the load so that the document is read from the repaired file.
        if (FormMain2)
            FormMain2->repairPageFile(bare);
        pageDocument().loadFromFile(file);
        if (FormMainFuLoadPage)
            FormMainFuLoadPage->loadPage(formName, QStringLiteral("No Redo"));

        const QString colour = TFormFunction::trimmed(
            pageDocument().documentElement().child(QStringLiteral("backgroundColor")).text());
        currentPageForm->setColor(colour.isEmpty() ? platform::clWhite : TFormFunction::htmlColorToColor(colour));

        loadPageBackground();
        ensurePageScrollBars();
        showPropertyPanel();
    });
}

void TFormMain::reloadPageComponents()
{
    // Works on the existing form: unlike reloadPageForm, it neither creates the form anew nor sets
    // its colour or background.
    guarded(52, [&] {
        const QString formName = atTab(tabFormNames, currentTab, "tabFormNames");
        const QString file = tabPagePath(*this, currentTab);
        if (FormMain2)
            FormMain2->repairPageFile(atTab(tabPageFiles, currentTab, "tabPageFiles"));
        pageDocument().loadFromFile(file);
        if (FormMainFuLoadPage)
            FormMainFuLoadPage->loadPage(formName, QStringLiteral("No Redo"));
        ensurePageScrollBars();
        showPropertyPanel();
    });
}
