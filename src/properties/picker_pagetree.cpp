/*
 * Gives the page and component pickers their tree and their way back to the calling editor. Tree
 * nodes carry a number: a page node its page id, a component node -2. Component data comes from
 * page XML: the open page is read from its document in memory, other pages are loaded by loadPage
 * into the one shared pageScratch, so each load replaces the page before it. A chosen value is
 * written with writeBack, after which finish marks and saves the open page and closes the dialog.
 */
#include "properties/picker_pagetree.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using platform::XmlDocument;
using platform::XmlNode;

TPickerPageTree::TPickerPageTree(QWidget* parent) : QDialog(parent)
{
    // Only the font is set here; the methods that fill or search TreeView use it without a null
    // test, so it must have been created before they run.
    setFont(QFont(QStringLiteral("Tahoma")));
}

// A null node and one without a number both give 0.
int TPickerPageTree::tagOf(const QTreeWidgetItem* node) { return node ? node->data(0, Qt::UserRole).toInt() : 0; }

QTreeWidgetItem* TPickerPageTree::newNode(const QString& text, int tag)
{
    auto* node = new QTreeWidgetItem(QStringList(text));
    node->setData(0, Qt::UserRole, tag);
    return node;
}

void TPickerPageTree::makeButtons(int okX, int okY, int cancelX, int cancelY)
{
    ButtonOK = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setGeometry(okX, okY, 75, 25);
    // Without this, a QDialog lets Enter press the button while the focus is elsewhere.
    ButtonOK->setAutoDefault(false);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(cancelX, cancelY, 75, 25);
    ButtonCancel->setAutoDefault(false);
    // Only Cancel is connected here; what OK does is left to the code that calls makeButtons.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPickerPageTree::copyPageTree()
{
    TreeView->clear();
    if (!OpenProject || !OpenProject->pageTree())
        return;
    // A std::function, because the lambda has to call itself for the children. New nodes are
    // needed since a tree item can belong to only one tree, and the project's own tree must stay
    // as it is.
    const std::function<QTreeWidgetItem*(const QTreeWidgetItem*)> copy = [&](const QTreeWidgetItem* from) {
        QTreeWidgetItem* node = newNode(from->text(0), TOpenProject::pageIdOf(from));
        for (int i = 0; i < from->childCount(); ++i)
            node->addChild(copy(from->child(i)));
        return node;
    };
    for (int i = 0; i < OpenProject->pageTree()->topLevelItemCount(); ++i)
        TreeView->addTopLevelItem(copy(OpenProject->pageTree()->topLevelItem(i)));
}

QTreeWidgetItem* TPickerPageTree::nodeByTag(int tag) const
{
    // Walks the whole tree from the top and returns the first match, so it suits page ids;
    // component nodes all share -2.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if (tagOf(*it) == tag)
            return *it;
    return nullptr;
}

QTreeWidgetItem* TPickerPageTree::childByText(QTreeWidgetItem* parent, const QString& text)
{
    if (!parent)
        return nullptr;
    // Looks at direct children only, with an exact, case-sensitive comparison.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

int TPickerPageTree::currentPageId()
{
    if (!OpenPage || OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabPageIds.size())
        return -1;
    int id = -1;
    // A tab whose id text is no number gives -1, the same as no open tab.
    return TFormFunction::strToInt(OpenPage->tabPageIds[OpenPage->currentTab], id) ? id : -1;
}

QString TPickerPageTree::currentPageCaption()
{
    if (!OpenPage || OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabCaptions.size())
        return QString();
    return OpenPage->tabCaptions[OpenPage->currentTab];
}

void TPickerPageTree::forEachPage(const std::function<void(int, const QString&)>& visit) const
{
    if (!OpenProject)
        return;
    const XmlNode tree = OpenProject->XMLDocument.documentElement().findChild(QStringLiteral("treeView"));
    if (tree.isNull())
        return;
    // The pages are read from the project's XML and not from the visible tree; an entry whose id
    // is no number is skipped.
    for (const XmlNode& entry : tree.children()) {
        int id = 0;
        if (TFormFunction::strToInt(platform::childTextOf(entry, QStringLiteral("id")), id))
            visit(id, platform::childTextOf(entry, QStringLiteral("name")));
    }
}

bool TPickerPageTree::loadPage(int id)
{
    // Page files are reached only through the project file's checked name for an id.
    const QString file = OpenProject ? OpenProject->pageFileOf(id) : QString();
    if (file.isEmpty())
        return false;
    // An unreadable page leaves its components out of the tree; the others still show.
    const bool read = silently(false, [&] {
        // Overwrites the previously loaded page, so a visitor running over pageScratch must not
        // call loadPage, htmlIdOf or nameByHtmlId.
        pageScratch.loadFromFile(OpenProject->projectDir + QStringLiteral("pages\\") + file);
        return true;
    });
    if (!read)
        Program->errorLog(QStringLiteral("picker: page %1: '%2' cannot be read").arg(id).arg(file));
    return read;
}

void TPickerPageTree::forEachEntry(XmlDocument& doc,
                                   const std::function<void(const QString&, const QString&, const XmlNode&)>& visit)
{
    const XmlNode root = doc.documentElement();
    const XmlNode names = root.findChild(QStringLiteral("nameList"));
    const XmlNode componet = root.findChild(QStringLiteral("componet"));
    if (names.isNull() || componet.isNull())
        return;
    // Names and components are parallel lists; the shorter one sets the limit, so 5 names and 4
    // components give 4 visits.
    const int count = qMin(names.childCount(), componet.childCount());
    for (int j = 0; j < count; ++j) {
        const XmlNode entry = componet.childAt(j);
        visit(platform::childTextOf(entry, QStringLiteral("type")), platform::childTextOf(entry, QStringLiteral("htmlId")), entry);
    }
}

namespace picker_detail {

// The entry's text for `want` of the first entry whose `by` element holds `key`; lookups never add elements.
QString entryLookup(XmlDocument& doc, const QString& by, const QString& key, const QString& want)
{
    // An empty key would otherwise match the first entry whose own text is empty.
    if (key.isEmpty())
        return QString();
    const XmlNode componet = doc.documentElement().findChild(QStringLiteral("componet"));
    if (componet.isNull())
        return QString();
    // The first match decides, even when the wanted text in it is empty.
    for (const XmlNode& entry : componet.children())
        if (platform::childTextOf(entry, by) == key)
            return platform::childTextOf(entry, want);
    return QString();
}

} // namespace picker_detail

QString TPickerPageTree::htmlIdOf(int pageId, const QString& name)
{
    // The open page is answered from its document in memory, which can hold changes its file does
    // not have yet. Any other page is loaded from its file, which replaces pageScratch.
    if (pageId == currentPageId() && OpenPage && OpenPage->XMLDocumentPage)
        return picker_detail::entryLookup(*OpenPage->XMLDocumentPage, QStringLiteral("name"), name,
                                          QStringLiteral("htmlId"));
    if (!loadPage(pageId))
        return QString();
    return picker_detail::entryLookup(pageScratch, QStringLiteral("name"), name, QStringLiteral("htmlId"));
}

QString TPickerPageTree::nameByHtmlId(int pageId, const QString& htmlId)
{
    // The same lookup as htmlIdOf with key and result swapped, including the choice between the
    // open document and the file.
    if (pageId == currentPageId() && OpenPage && OpenPage->XMLDocumentPage)
        return picker_detail::entryLookup(*OpenPage->XMLDocumentPage, QStringLiteral("htmlId"), htmlId,
                                          QStringLiteral("name"));
    if (!loadPage(pageId))
        return QString();
    return picker_detail::entryLookup(pageScratch, QStringLiteral("htmlId"), htmlId, QStringLiteral("name"));
}

void TPickerPageTree::fillEmbeddedTree(const std::function<bool(const QString&)>& accepts)
{
    TreeView->clear();
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        return;
    // The open page comes first in the tree, tagged with its id; its accepted components become
    // its children.
    QTreeWidgetItem* root = newNode(currentPageCaption(), currentPageId());
    TreeView->addTopLevelItem(root);
    QStringList shown; // ids of the pages this page shows in its holders
    forEachEntry(*OpenPage->XMLDocumentPage, [&](const QString& type, const QString& htmlId, const XmlNode& entry) {
        // The -2 tells a component node from a page node. The holder test is only reached for
        // types that were not accepted, so an accepted type adds no embedded page.
        if (accepts(type))
            root->addChild(newNode(htmlId, -2));
        else if (type == QLatin1String("TJPageComponents"))
            shown << platform::childTextOf(entry, QStringLiteral("PanelLink"));
    });
    if (shown.isEmpty())
        return;
    const XmlNode tree = OpenProject->XMLDocument.documentElement().findChild(QStringLiteral("treeView"));
    if (tree.isNull())
        return;
    // Going through the project's pages and not through the holders lists each page entry at most
    // once, in project order, even if two holders show the same page.
    for (const XmlNode& page : tree.children()) {
        const QString idText = platform::childTextOf(page, QStringLiteral("id"));
        int id = 0;
        // The holder's link is compared with the id as text, so "07" would not find page "7".
        if (!shown.contains(idText) || !TFormFunction::strToInt(idText, id))
            continue;
        QTreeWidgetItem* pageNode = newNode(platform::childTextOf(page, QStringLiteral("name")), id);
        TreeView->addTopLevelItem(pageNode);
        // A page that cannot be loaded keeps its node, without children.
        if (!loadPage(id))
            continue;
        // Only components are taken from an embedded page; its own holders are not followed, so
        // the tree goes one level deep and pages that embed each other cannot cause a loop.
        forEachEntry(pageScratch, [&](const QString& type, const QString& htmlId, const XmlNode&) {
            if (accepts(type))
                pageNode->addChild(newNode(htmlId, -2));
        });
    }
}

QString TPickerPageTree::currentValue(pickers::Picker picker) const
{
    const pickers::ProtocolRow* r = row(picker);
    return r ? pickers::readValue(*r, callerForm) : QString();
}

void TPickerPageTree::writeBack(pickers::Picker picker, const QString& display, const QString& value)
{
    const pickers::ProtocolRow* r = row(picker);
    // A picker without a protocol row writes nothing and gets no follow-up; currentValue gives an
    // empty text for it.
    if (!r)
        return;
    pickers::writeValue(*r, callerForm, display, value);
    pickers::followUp(*r);
}

void TPickerPageTree::finish()
{
    // The choice itself is not written here, so writeBack has to come first; otherwise the dialog
    // closes as accepted with the caller unchanged. Without an open page it only closes.
    if (OpenPage) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
    accept();
}
