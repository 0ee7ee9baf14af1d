/*
 * Runs the management dialogs for two libraries, page templates and component groups, each an XML
 * index with picture, page and image files beside it. A tree mirrors the index in three levels:
 * framework, category, entry. Tree items keep no link to their XML elements, so an operation finds
 * its element by the displayed texts, changes it in the shared XMLDocumentStyle, saves the index
 * and adjusts the tree to match. Names are entered in a separate dialog, which stores the typed
 * text in the manager and then calls back into it to apply the change. The index must therefore be
 * loaded by fillTree() before anything else, and an element must be looked up before its tree text
 * changes.
 */
#include "libraries/library_manager.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "libraries/UnitSaveModel.h"
#include "libraries/library_shared.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using platform::XmlNode;

namespace {

// Both the starting size and the smallest size that resizeEvent() accepts.
constexpr int kManagerWidth = 932;
constexpr int kManagerHeight = 618;

// The two flags are off for templates and on for component groups. They decide whether
// categoryOf() and entryOf() fall back to the first element when a name is not found, and whether
// editSelectedEntry() moves into the last rather than the first category of the chosen name.
const ManagedLibrary kModelLibrary{"model", "model.xml", "models", 325, false, false};
const ManagedLibrary kGroupLibrary{"componentgroup", "componentgroup.xml", "styles", 334, true, true};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(glyph));
    b->setFixedSize(30, 30);
    return b;
}

// Climbs until the level is no deeper than asked. An entry asked for level 1 yields its category,
// a framework asked for level 1 yields itself, and null stays null. The const_cast is there
// because the starting node itself may be the result.
QTreeWidgetItem* ancestorAt(const QTreeWidgetItem* node, int level)
{
    auto* n = const_cast<QTreeWidgetItem*>(node);
    while (n && TLibraryManager::levelOf(n) > level)
        n = n->parent();
    return n;
}

// Moves a node to `index` among its siblings, keeping its expansion.
void placeNode(QTreeWidgetItem* node, QTreeWidgetItem* under, int index)
{
    // The view forgets the expansion of an item taken out of the tree, so it is read before the
    // move and set again once the item is back in.
    const bool expanded = node->isExpanded();
    QTreeWidgetItem* from = node->parent();
    // The item is taken out first, so `index` counts positions in the list without it. With A, B,
    // C, moving A to index 1 inserts it into B, C and gives B, A, C. The node must have a parent,
    // which rules out frameworks.
    from->takeChild(from->indexOfChild(node));
    under->insertChild(index, node);
    node->setExpanded(expanded);
}

} // namespace

TLibraryManager::TLibraryManager(TOpenProject& main, const ManagedLibrary& lib, QWidget* parent)
    : QDialog(parent), m(main), library(lib)
{
    resize(kManagerWidth, kManagerHeight);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    GroupBoxModel = new QGroupBox(splitter);
    auto* left = new QHBoxLayout(GroupBoxModel);
    TreeView = new QTreeWidget(GroupBoxModel);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(TreeView, 1);
    auto* column = new QVBoxLayout;
    BitBtnPreview = toolButton(GroupBoxModel, "BitBtnPreview", getLangText(QStringLiteral("增加预览图片"), 10461),
                               QStyle::SP_FileDialogContentsView);
    BitBtnPreviewClear = toolButton(GroupBoxModel, "BitBtnPreviewClear", getLangText(QStringLiteral("删除预览图片"), 10462),
                                    QStyle::SP_DialogDiscardButton);
    BitBtnNewType = toolButton(GroupBoxModel, "BitBtnNewType", getLangText(QStringLiteral("增加分类"), 10487),
                               QStyle::SP_FileDialogNewFolder);
    BitBtnEditModel = toolButton(GroupBoxModel, "BitBtnEditModel", getLangText(QStringLiteral("编辑"), 10015),
                                 QStyle::SP_FileDialogDetailedView);
    BitBtnDeleteModel = toolButton(GroupBoxModel, "BitBtnDeleteModel", getLangText(QStringLiteral("删除"), 10228),
                                   QStyle::SP_TrashIcon);
    BitBtnMoveUpModel = toolButton(GroupBoxModel, "BitBtnMoveUpModel", getLangText(QStringLiteral("上移"), 10229),
                                   QStyle::SP_ArrowUp);
    BitBtnMoveDownModel = toolButton(GroupBoxModel, "BitBtnMoveDownModel", getLangText(QStringLiteral("下移"), 10230),
                                     QStyle::SP_ArrowDown);
    for (QToolButton* b : {BitBtnPreview, BitBtnPreviewClear, BitBtnNewType, BitBtnEditModel, BitBtnDeleteModel,
                           BitBtnMoveUpModel, BitBtnMoveDownModel}) {
        column->addWidget(b);
        // Nothing is selected yet, so only the button for a new category starts enabled;
        // updateButtons() takes over from the first selection on.
        b->setEnabled(b == BitBtnNewType);
    }
    column->addStretch(1);
    left->addLayout(column);
    GroupBoxPreview = new QGroupBox(getLangText(QStringLiteral("预览："), 10272), splitter);
    auto* right = new QVBoxLayout(GroupBoxPreview);
    Panel = new QWidget(GroupBoxPreview);
    Panel->setObjectName(QStringLiteral("Panel"));
    Image = new QLabel(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    // The label stretches its picture to its own size, so fitting the preview is a matter of
    // setting the label's geometry.
    Image->setScaledContents(true);
    right->addWidget(Panel);
    splitter->addWidget(GroupBoxModel);
    splitter->addWidget(GroupBoxPreview);
    splitter->setSizes({400, 500});
    outer->addWidget(splitter, 1);
    bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    bottom->setFixedHeight(41);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("退出"), 10014), bottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    outer->addWidget(bottom);
    // Neither the picture nor the exit button is in a layout. eventFilter() repositions them
    // whenever one of these two containers is resized.
    Panel->installEventFilter(this);
    bottom->installEventFilter(this);

    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnPreview, &QToolButton::clicked, this, [this] { addPreview(); });
    connect(BitBtnPreviewClear, &QToolButton::clicked, this, [this] { clearEntryPreview(); });
    connect(BitBtnNewType, &QToolButton::clicked, this, [this] {
        // The null test has to come first, since levelOf() also returns 0 for no item at all.
        if (TreeView->currentItem() && levelOf(TreeView->currentItem()) == 0)
            openEdit(QStringLiteral("new"), QStringLiteral("type"));
    });
    connect(BitBtnEditModel, &QToolButton::clicked, this, [this] { editSelected(); });
    connect(BitBtnDeleteModel, &QToolButton::clicked, this, [this] { deleteSelected(); });
    connect(BitBtnMoveUpModel, &QToolButton::clicked, this, [this] { moveSelected(true); });
    connect(BitBtnMoveDownModel, &QToolButton::clicked, this, [this] { moveSelected(false); });
    connect(TreeView, &QTreeWidget::itemClicked, this, [this] { selectionChanged(); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { editSelected(); });
}

// Counts the parents: 0 is a framework, 1 a category, 2 an entry. Null also gives 0, so code that
// accepts level 0 must test for null itself, while code that demands level 1 or 2 is covered.
int TLibraryManager::levelOf(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

// Ends with a backslash, so callers append a subfolder or file name directly.
QString TLibraryManager::libraryDir() const
{
    return Program->appPath + QLatin1String(library.folder) + QLatin1Char('\\');
}
QString TLibraryManager::indexPath() const { return libraryDir() + QLatin1String(library.index); }

// Saving and reloading both act on the whole shared document. Whatever is still needed from its
// nodes should be copied out before a reload, as deleteSelected() does with the file names.
void TLibraryManager::saveIndex() { XMLDocumentStyle.saveToFile(indexPath()); }
void TLibraryManager::reloadIndex() { XMLDocumentStyle.loadFromFile(indexPath()); }

void TLibraryManager::fillTree()
{
    TreeView->clear();
    reportingFailure([&] {
        reloadIndex();
        QTreeWidgetItem* current = nullptr;
        for (const XmlNode& frame : XMLDocumentStyle.documentElement().children()) {
            // The top level shows the element's tag name, while the two levels below show the text
            // of a "name" child. frameworkOf() relies on this when it looks a framework up by tag.
            auto* frameNode = new QTreeWidgetItem(TreeView, QStringList(frame.nodeName()));
            for (const XmlNode& category : frame.children()) {
                auto* categoryNode = new QTreeWidgetItem(frameNode, QStringList(docread::subText(category, "name")));
                for (const XmlNode& entry : category.findChild(QLatin1String(library.list)).children())
                    new QTreeWidgetItem(categoryNode, QStringList(docread::subText(entry, "name")));
            }
            // Only the project's own framework is opened and selected, and the first match wins.
            // If the index does not have it, everything stays collapsed with nothing selected by
            // this code.
            if (!current && frame.nodeName() == m.projectFrame)
                current = frameNode;
        }
        TreeView->collapseAll();
        if (current) {
            current->setExpanded(true);
            // On the first fill currentItemChanged is not connected yet, so this selection does
            // not run selectionChanged().
            TreeView->setCurrentItem(current);
        }
    });
    // Keyboard moves act like clicks from here on; the buttons keep their first state
    // until then.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TLibraryManager::selectionChanged, Qt::UniqueConnection);
}

// Throws instead of returning a null node, so the lookups built on it need no check of their own.
// They are called inside reportingFailure callbacks, and new callers should do the same.
XmlNode TLibraryManager::frameworkOf(const QTreeWidgetItem* node)
{
    const QTreeWidgetItem* top = ancestorAt(node, 0);
    const XmlNode frame = top ? XMLDocumentStyle.documentElement().findChild(top->text(0)) : XmlNode();
    if (frame.isNull())
        throw platform::EAccessError(QStringLiteral("no framework '%1' in the library index").arg(top ? top->text(0) : QString()));
    return frame;
}

XmlNode TLibraryManager::categoryOf(const QTreeWidgetItem* node)
{
    const XmlNode frame = frameworkOf(node);
    const QTreeWidgetItem* at = ancestorAt(node, 1);
    XmlNode category = at ? firstNamed(frame, at->text(0)) : XmlNode();
    // With firstWhenMissing set, an unknown category name resolves to the framework's first
    // category; otherwise, or when the framework has no children, the lookup ends in the exception
    // below.
    if (category.isNull() && library.firstWhenMissing && frame.childCount() > 0)
        category = frame.childAt(0);
    if (category.isNull())
        throw platform::EAccessError(QStringLiteral("no category '%1' in the library index").arg(at ? at->text(0) : QString()));
    return category;
}

// Goes down from framework to category to entry, using the texts of the item and its ancestors.
// Renaming an item in the tree before its element is found would make this search for the new
// name, which the index does not have yet.
XmlNode TLibraryManager::entryOf(const QTreeWidgetItem* node)
{
    const XmlNode list = categoryOf(node).findChild(QLatin1String(library.list));
    XmlNode entry = firstNamed(list, node->text(0));
    if (entry.isNull() && library.firstWhenMissing && !list.isNull() && list.childCount() > 0)
        entry = list.childAt(0);
    if (entry.isNull())
        throw platform::EAccessError(QStringLiteral("no entry '%1' in the library index").arg(node->text(0)));
    return entry;
}

void TLibraryManager::editSelected()
{
    const QTreeWidgetItem* node = TreeView->currentItem();
    // Frameworks cannot be edited, so a double click on one does nothing here. A category is
    // announced as "type" and an entry by the library's own entryKind().
    if (node && levelOf(node) > 0)
        openEdit(QStringLiteral("edit"), levelOf(node) == 1 ? QStringLiteral("type") : entryKind());
}

// Reached by clicks and by changes of the current item, so one click may run it twice; both steps
// only rebuild state from the current item and can be repeated.
void TLibraryManager::selectionChanged()
{
    showEntryPreview();
    updateButtons();
}

// The general rule is that any entry may have its preview changed. The template manager overrides
// it to exclude one entry.
bool TLibraryManager::previewEditable(const QTreeWidgetItem* node) const { return levelOf(node) == 2; }

void TLibraryManager::updateButtons()
{
    const QTreeWidgetItem* node = TreeView->currentItem();
    if (!node)
        return;
    // A framework allows only adding a category. Categories and entries can be edited, deleted and
    // moved, and the preview buttons additionally need previewEditable().
    const bool top = levelOf(node) == 0;
    BitBtnPreview->setEnabled(previewEditable(node));
    BitBtnPreviewClear->setEnabled(previewEditable(node));
    BitBtnNewType->setEnabled(top);
    for (QToolButton* b : {BitBtnEditModel, BitBtnDeleteModel, BitBtnMoveUpModel, BitBtnMoveDownModel})
        b->setEnabled(!top);
}

void TLibraryManager::showEntryPreview()
{
    Image->clear();
    // Reset together with the picture, so a later resize of the panel does not fit the label to
    // the size of the previous preview.
    imageWidth = imageHeight = 0;
    const QTreeWidgetItem* node = TreeView->currentItem();
    // Also covers an empty selection, for which levelOf() gives 0.
    if (levelOf(node) != 2)
        return;
    reportingFailure([&] {
        const QString name = docread::subText(entryOf(node), "preview").trimmed();
        // An entry without a preview is normal and leaves the panel blank without an error. The
        // name comes from the index and becomes part of a path, so it has to pass libraryName()
        // first.
        if (name.isEmpty() || !libraryName(name, "preview"))
            return;
        if (!loadPreviewPicture(Image, libraryDir() + QStringLiteral("preview\\") + name, imageWidth, imageHeight))
            throw platform::EFileError(QStringLiteral("'%1' is not a picture").arg(name));
        // Placed at once because no resize event follows a mere change of picture; eventFilter()
        // handles later changes of the panel size.
        fitEntryPreview();
    });
}

void TLibraryManager::fitEntryPreview() { placePreviewPicture(Image, imageWidth, imageHeight, library.fitError); }

void TLibraryManager::addPreview()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (levelOf(node) != 2)
        return;
    const QString chosen = platform::ui::openFile(QString(), QString(), libraryPictureFilter());
    if (chosen.isEmpty())
        return;
    reportingFailure([&] {
        const QFileInfo picked(platform::fs::native(chosen));
        // Built without a trailing backslash so that it compares directly with absolutePath(),
        // which has none either.
        const QString folder = QFileInfo(platform::fs::native(libraryDir() + QStringLiteral("preview"))).absoluteFilePath();
        // A picture already in the preview folder is only referenced, since copying it would mean
        // copying a file onto itself. Any other is copied under its own name, without the search
        // for a free name that takeLibraryPreview() makes.
        if (picked.absolutePath().compare(folder, Qt::CaseInsensitive) != 0) {
            platform::fs::makePath(libraryDir() + QStringLiteral("preview"));
            platform::fs::copyFile(chosen, libraryDir() + QStringLiteral("preview\\") + picked.fileName(), true);
        }
        XmlNode entry = entryOf(node);
        entry.child(QStringLiteral("preview")).setText(picked.fileName());
        saveIndex();
        changed = true;
    });
    // Runs after a reported failure too, so the panel is rebuilt from the loaded index in either
    // case.
    showEntryPreview();
}

void TLibraryManager::clearEntryPreview()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (levelOf(node) != 2 || !platform::ui::confirm(getLangText(QStringLiteral("确定要删除预览图片吗？"), 10455)))
        return;
    reportingFailure([&] {
        // Empties the reference but deletes no file, as other entries may name the same picture.
        // showEntryPreview() treats the empty text as no preview.
        entryOf(node).child(QStringLiteral("preview")).setText(QString());
        saveIndex();
        changed = true;
    });
    showEntryPreview();
}

// Searches every framework, not just the current one, because the images folder is shared by the
// whole library. An "image" text can hold several names: "a.png; b.png" is split at the semicolon
// and trimmed to a.png and b.png. The comparison is case-sensitive.
bool TLibraryManager::imageListed(const QString& name) const
{
    for (const XmlNode& frame : XMLDocumentStyle.documentElement().children())
        for (const XmlNode& category : frame.children())
            for (const XmlNode& entry : category.findChild(QLatin1String(library.list)).children())
                for (const QString& field : docread::subText(entry, "image").split(QLatin1Char(';')))
                    if (field.trimmed() == name)
                        return true;
    return false;
}

// Expects the deleted entry to be gone from the loaded index already; otherwise imageListed()
// would find the entry's own images and keep them all. The page file goes without such a check,
// while an image is removed only when no remaining entry lists it.
void TLibraryManager::deleteEntryFiles(const QString& file, const QString& images)
{
    const QString page = file.trimmed();
    if (!page.isEmpty() && libraryName(page, "file")
        && platform::fs::fileExists(libraryDir() + QStringLiteral("xml\\") + page))
        platform::fs::removeFile(libraryDir() + QStringLiteral("xml\\") + page);
    for (const QString& field : images.split(QLatin1Char(';'))) {
        const QString name = field.trimmed();
        if (name.isEmpty() || imageListed(name) || !libraryName(name, "image"))
            continue;
        if (platform::fs::fileExists(libraryDir() + QStringLiteral("images\\") + name))
            platform::fs::removeFile(libraryDir() + QStringLiteral("images\\") + name);
    }
}

void TLibraryManager::removeNode(QTreeWidgetItem* node)
{
    QTreeWidgetItem* parent = node->parent();
    const int at = parent ? parent->indexOfChild(node) : TreeView->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : TreeView->topLevelItemCount();
    // The neighbour is noted before the delete, after which the old positions no longer hold.
    QTreeWidgetItem* previous = at > 0 ? (parent ? parent->child(at - 1) : TreeView->topLevelItem(at - 1)) : nullptr;
    // Deleting the item takes it out of the tree together with its children, so a category
    // disappears with its entries.
    delete node;
    // Only the removal of the last sibling picks the new selection here. From A, B, C, deleting C
    // (at 2, count 3) selects B; deleting A or B, or an only child, leaves the choice to the view.
    if (at == count - 1 && previous)
        TreeView->setCurrentItem(previous);
    TreeView->setFocus();
}

void TLibraryManager::deleteSelected()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    const int level = levelOf(node);
    // The level test refuses frameworks, and the confirmation is asked only once there is
    // something that can be deleted.
    if (!node || level == 0 || !platform::ui::confirm(getLangText(QStringLiteral("确定要删除吗？"), 10273)))
        return;
    const bool done = reportingFailure([&] {
        // The index is written before any file goes, so no entry is left pointing at
        // a deleted file; an image still listed by what remains stays.
        QList<std::pair<QString, QString>> removed; // file, images
        // Deleting an entry concerns one element. Deleting a category takes the category element
        // itself, and the entries in its list are gathered so that their files go as well.
        XmlNode gone = level == 2 ? entryOf(node) : categoryOf(node);
        const QList<XmlNode> entries = level == 2 ? QList<XmlNode>{gone} : gone.findChild(QLatin1String(library.list)).children();
        // The names are copied into strings here because the elements do not survive the removal
        // and the reload below.
        for (qsizetype i = entries.size() - 1; i >= 0; --i)
            removed.append({docread::subText(entries[i], "file"), docread::subText(entries[i], "image")});
        gone.parent().removeChild(gone);
        saveIndex();
        // imageListed() must see the index without the deleted part. If the deleted entry listed
        // a.png;b.png and another still lists b.png, a.png is removed and b.png stays.
        reloadIndex();
        for (const auto& [file, images] : removed)
            deleteEntryFiles(file, images);
        changed = true;
    });
    // After a failure the node stays in the tree. It is removed only here, since entryOf() and
    // categoryOf() above need its texts.
    if (done)
        removeNode(node);
}

void TLibraryManager::moveSelected(bool up)
{
    QTreeWidgetItem* node = TreeView->currentItem();
    const int level = levelOf(node);
    if (!node || level == 0)
        return;
    reportingFailure([&] {
        const XmlNode element = level == 1 ? categoryOf(node) : entryOf(node);
        XmlNode parent = element.parent();
        const QList<XmlNode> siblings = parent.children();
        // indexOf gives -1 for an element not found among the siblings; the lower bound turns that
        // into the first position, so the accesses below never use a negative index.
        const int n = std::max(0, int(siblings.indexOf(element)));
        QTreeWidgetItem* under = node->parent();
        // The position in the tree is tracked apart from the position n in the index, and each
        // move below has its own bounds check.
        const int at = under->indexOfChild(node);
        if (up && n > 0) {
            // Moving up puts the element before its predecessor: in A, B, C, moving C (n = 2)
            // before B gives A, C, B. The first element has no predecessor and stays.
            parent.raw().insert_move_before(element.raw(), siblings[n - 1].raw());
            if (at > 0)
                placeNode(node, under, at - 1);
        } else if (!up && n < siblings.size() - 1) {
            // Moving down is done the other way round, by putting the successor before this
            // element: for A in A, B, C, moving B before A gives B, A, C.
            parent.raw().insert_move_before(siblings[n + 1].raw(), element.raw());
            if (at < under->childCount() - 1)
                placeNode(node, under, at + 1);
        }
        // Taking the item out of the tree lets the selection jump elsewhere, so it is put back;
        // repeated presses then keep moving the same item.
        TreeView->setCurrentItem(node);
        TreeView->setFocus();
        // Rewritten also when nothing moved.
        saveIndex();
        reloadIndex();
        changed = true;
    });
}

void TLibraryManager::addCategoryNamed()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    // Categories are created only below a framework. The extra null test is needed because
    // levelOf() gives 0 for null as well.
    if (levelOf(node) != 0 || !node)
        return;
    reportingFailure([&] {
        XmlNode category = XMLDocumentStyle.documentElement().child(node->text(0)).addChild(QStringLiteral("type"));
        category.addChild(QStringLiteral("name")).setText(editName);
        // Gives the new category its empty entry list under the name this library uses, so entries
        // can be moved into it later.
        category.addChild(QLatin1String(library.list));
        saveIndex();
        changed = true;
        // Added after the save, so a failed write does not leave a category in the tree that the
        // file lacks. Selecting it also switches the buttons to those of a category.
        auto* added = new QTreeWidgetItem(node, QStringList(editName));
        TreeView->setCurrentItem(added);
        TreeView->setFocus();
    });
}

void TLibraryManager::renameSelectedCategory()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (levelOf(node) != 1)
        return;
    reportingFailure([&] {
        // The element is found through the item's old text, so this has to come before setText()
        // on the node.
        categoryOf(node).child(QStringLiteral("name")).setText(editName);
        node->setText(0, editName);
        saveIndex();
        changed = true;
    });
}

// Renames the entry and, when another category was chosen, moves it there within the same
// framework. With withDesc false an existing description is left as it is.
void TLibraryManager::editSelectedEntry(const QString& category, bool withDesc)
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (levelOf(node) != 2)
        return;
    reportingFailure([&] {
        // Looked up once, before the tree text changes, and then kept for the move below, where a
        // search by the old name would no longer work.
        XmlNode entry = entryOf(node);
        entry.child(QStringLiteral("name")).setText(editName);
        if (withDesc)
            entry.child(QStringLiteral("desc")).setText(editDesc);
        node->setText(0, editName);
        QTreeWidgetItem* frameNode = ancestorAt(node, 0);
        // The comparison is by name only, so choosing a category with the same name as the present
        // one counts as no move.
        if (category != node->parent()->text(0)) {
            const XmlNode frame = frameworkOf(node);
            // Category names may repeat. With A, B, B and "B" chosen, the flag decides between the
            // second and the third; the tree loop below has to follow the same rule or the tree
            // and the index would disagree.
            XmlNode target = library.lastOfChosenCategory ? lastNamed(frame, category) : firstNamed(frame, category);
            if (target.isNull())
                throw platform::EAccessError(QStringLiteral("no category '%1' in the library index").arg(category));
            // Moves the existing element with all its children to the end of the target list, so
            // file, image and preview references go along unchanged.
            target.child(QLatin1String(library.list)).raw().append_move(entry.raw());
            QTreeWidgetItem* targetNode = nullptr;
            for (int i = 0; i < frameNode->childCount(); ++i)
                if (frameNode->child(i)->text(0) == category) {
                    targetNode = frameNode->child(i);
                    // Without the break the loop runs on and later matches overwrite earlier ones,
                    // which leaves the last.
                    if (!library.lastOfChosenCategory)
                        break;
                }
            if (targetNode) {
                // Appends the node to match its place in the index. The target's name differs from
                // that of the old parent, so the two are different items and the count is not
                // affected by taking the node out.
                placeNode(node, targetNode, targetNode->childCount());
                targetNode->setExpanded(true);
                TreeView->setCurrentItem(node);
            }
        }
        saveIndex();
        reloadIndex();
        changed = true;
    });
}

void TLibraryManager::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // One dimension below the limit resets both, so 1200 x 600 becomes 932 x 618. The resize
    // triggers this handler again, but the new size passes the test and the recursion ends.
    if (width() < kManagerWidth || height() < kManagerHeight)
        resize(kManagerWidth, kManagerHeight);
}

// Keeps the exit button's left edge 83 pixels from the right end of the bottom bar, for example at
// x = 817 when the bar is 900 wide. The event is passed on in every case, so the containers still
// handle their own resize.
bool TLibraryManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == Panel)
            fitEntryPreview();
        else if (watched == bottom)
            ButtonCancel->move(bottom->width() - 83, 8);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the name dialog ----

TLibraryEditDialog::TLibraryEditDialog(TLibraryManager& owner, bool desc)
    : QDialog(&owner), manager(owner), withDesc(desc)
{
    LabelType = new QLabel(this);
    EditName = new QLineEdit(this);
    LabelChangeType = new QLabel(getLangText(QStringLiteral("类别："), 10173), this);
    ComboBoxType = new QComboBox(this);
    LabelDesc = new QLabel(QStringLiteral("说明："), this);
    MemoDesc = new QPlainTextEdit(this);
    ButtonOk = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonOk->setDefault(true);
    const bool entry = editsEntry();
    // Four layouts share one dialog: entry or category, each with or without the description
    // setting. The buttons hang from the bottom at height - 46, so 242 puts them at 196, below the
    // description box that ends at 184.
    const int height = entry ? (withDesc ? 242 : 150) : (withDesc ? 179 : 120);
    setFixedSize(350, height);
    // Without a category row the name line moves down 16 pixels, to sit better in the shorter
    // dialog.
    LabelType->setGeometry(20, entry ? 30 : 46, 60, 20);
    EditName->setGeometry(85, entry ? 27 : 43, 240, 24);
    LabelChangeType->setGeometry(20, 70, 60, 20);
    ComboBoxType->setGeometry(85, 66, 240, 24);
    LabelDesc->setGeometry(20, 106, 60, 20);
    MemoDesc->setGeometry(85, 104, 240, 80);
    ButtonOk->setGeometry(160, height - 66 + 20, 75, 26);
    ButtonCancel->setGeometry(250, height - 66 + 20, 75, 26);
    // The extra fields are hidden rather than left out, so confirm() can read MemoDesc in every
    // mode. The casts give the initializer list one common type.
    for (QWidget* w : {static_cast<QWidget*>(LabelChangeType), static_cast<QWidget*>(ComboBoxType)})
        w->setVisible(entry);
    LabelDesc->setVisible(entry && withDesc);
    MemoDesc->setVisible(entry && withDesc);
    // A new category starts with an empty name; editing starts from the current text, so
    // confirming at once keeps the name.
    if (manager.editAction == QLatin1String("edit") && manager.TreeView->currentItem())
        EditName->setText(manager.TreeView->currentItem()->text(0));
    if (entry)
        fillItemFields();
    connect(ButtonOk, &QPushButton::clicked, this, [this] { confirm(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    EditName->setFocus();
}

// True only when an existing entry is edited. Adding or renaming a category needs just the name
// line.
bool TLibraryEditDialog::editsEntry() const
{
    return manager.editAction == QLatin1String("edit") && manager.editTarget != QLatin1String("type");
}

void TLibraryEditDialog::fillItemFields()
{
    const QTreeWidgetItem* node = manager.TreeView->currentItem();
    // The two parent() steps below depend on this: only an entry has both a category and a
    // framework above it.
    if (TLibraryManager::levelOf(node) != 2)
        return;
    const QString own = node->parent()->text(0);
    reportingFailure([&] {
        XMLDocumentStyle.loadFromFile(manager.indexPath());
        const XmlNode frame = XMLDocumentStyle.documentElement().findChild(node->parent()->parent()->text(0));
        for (const XmlNode& category : frame.isNull() ? QList<XmlNode>() : frame.children())
            ComboBoxType->addItem(docread::subText(category, "name"));
        if (withDesc) {
            const XmlNode category = firstNamed(frame, own);
            // "styles" can be fixed here because only the component group dialog asks for a
            // description, and that is the list name of its library.
            const XmlNode entry = firstNamed(category.findChild(QStringLiteral("styles")), node->text(0));
            // The index keeps descriptions with CRLF line ends while the editor works with plain
            // LF; confirm() converts them back.
            MemoDesc->setPlainText(docread::subText(entry, "desc").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    });
    // Preselecting the present category makes an untouched choice mean no move in
    // editSelectedEntry().
    ComboBoxType->setCurrentIndex(ComboBoxType->findText(own, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TLibraryEditDialog::confirm()
{
    // Only the test is trimmed; the name is handed over as typed.
    if (EditName->text().trimmed().isEmpty()) {
        platform::ui::message(emptyNameMessage());
        EditName->setFocus();
        return;
    }
    // The manager's methods take the new name and description from these fields, so both must be
    // set before apply().
    manager.editName = EditName->text();
    // Each line break becomes CRLF again, so "a" and "b" on two lines are stored as a, CRLF, b.
    manager.editDesc = MemoDesc->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
    apply();
    accept();
}

TFormModelManageAdd::TFormModelManageAdd(TFormModelManage& owner) : TLibraryEditDialog(owner, false)
{
    setObjectName(QStringLiteral("FormModelManageAdd"));
    const bool type = owner.editTarget == QLatin1String("type");
    // Three cases: any target other than "type" means editing a template; for a category the
    // action separates adding from renaming.
    setWindowTitle(!type ? getLangText(QStringLiteral("修改模板"), 10284)
                   : owner.editAction == QLatin1String("new") ? getLangText(QStringLiteral("增加类别"), 10282)
                                                              : getLangText(QStringLiteral("修改类别"), 10283));
    LabelType->setText(type ? getLangText(QStringLiteral("类别："), 10173) : getLangText(QStringLiteral("模板："), 10174));
}

QString TFormModelManageAdd::emptyNameMessage() const
{
    return manager.editTarget == QLatin1String("type") ? getLangText(QStringLiteral("请输入类别！"), 10285)
                                                       : getLangText(QStringLiteral("请输入模板名称！"), 10286);
}

void TFormModelManageAdd::apply()
{
    // The downcast holds because this dialog's constructor accepts only a TFormModelManage.
    auto& owner = static_cast<TFormModelManage&>(manager);
    if (owner.editTarget != QLatin1String("type"))
        owner.editTemplate(ComboBoxType->currentText());
    else if (owner.editAction == QLatin1String("new"))
        owner.addCategory();
    else
        owner.renameCategory();
}

// Passes true for the description, which the template dialog does not have.
TFormComponentManageEdit::TFormComponentManageEdit(TFormComponentManage& owner) : TLibraryEditDialog(owner, true)
{
    setObjectName(QStringLiteral("FormComponentManageEdit"));
    const bool type = owner.editKind == QLatin1String("type");
    setWindowTitle(!type ? getLangText(QStringLiteral("修改组件信息"), 10454)
                   : owner.editMode == QLatin1String("new") ? getLangText(QStringLiteral("增加分类"), 10282)
                                                            : getLangText(QStringLiteral("修改分类"), 10283));
    LabelType->setText(type ? getLangText(QStringLiteral("分类："), 10173) : getLangText(QStringLiteral("名称："), 10127));
    LabelChangeType->setText(getLangText(QStringLiteral("分类："), 10173));
}

QString TFormComponentManageEdit::emptyNameMessage() const
{
    return manager.editTarget == QLatin1String("type") ? getLangText(QStringLiteral("请输入分类！"), 10285)
                                                       : getLangText(QStringLiteral("请输入名称！"), 10306);
}

// Follows the same three-way choice as the template dialog, but through this manager's own
// editKind and editMode. The cast is valid because the constructor takes only a
// TFormComponentManage.
void TFormComponentManageEdit::apply()
{
    auto& owner = static_cast<TFormComponentManage&>(manager);
    if (owner.editKind != QLatin1String("type"))
        owner.updateItem(ComboBoxType->currentText());
    else if (owner.editMode == QLatin1String("new"))
        owner.addType();
    else
        owner.renameType();
}

// ---- the two managers ----

TFormModelManage::TFormModelManage(TOpenProject& main, QWidget* parent) : TLibraryManager(main, kModelLibrary, parent)
{
    setObjectName(QStringLiteral("FormModelManage"));
    setWindowTitle(getLangText(QStringLiteral("模板管理"), 10279));
    GroupBoxModel->setTitle(getLangText(QStringLiteral("模板："), 10281));
    // The base constructor only builds the widgets, so a manager has to call fillTree() itself to
    // load the index, fill the tree and connect keyboard selection.
    fillTree();
    TreeView->setFocus();
}

// The entry named like the localized blank page text gets no preview buttons. The match is on the
// displayed name in the current language, and only on entries, so a category with that name is not
// affected.
bool TFormModelManage::previewEditable(const QTreeWidgetItem* node) const
{
    return levelOf(node) == 2 && node->text(0) != getLangText(QStringLiteral("空白页面"), 10452);
}

void TFormModelManage::openEditDialog(const QString& action, const QString& target)
{
    // Action and target must be set before the dialog is constructed, because its constructors
    // choose size, fields and titles from them.
    editAction = action;
    editTarget = target;
    TFormModelManageAdd dialog(*this);
    platform::ui::execModal(&dialog);
}

TFormComponentManage::TFormComponentManage(TOpenProject& main, QWidget* parent)
    : TLibraryManager(main, kGroupLibrary, parent)
{
    setObjectName(QStringLiteral("FormComponentManage"));
    setWindowTitle(getLangText(QStringLiteral("组合组件管理"), 10453));
    GroupBoxModel->setTitle(getLangText(QStringLiteral("组合组件"), 10073));
    fillTree();
    TreeView->setFocus();
}

void TFormComponentManage::openEditDialog(const QString& mode, const QString& kind)
{
    // Set before the dialog exists, since its constructor already reads both for the title and
    // labels.
    editMode = mode;
    editKind = kind;
    TFormComponentManageEdit dialog(*this);
    platform::ui::execModal(&dialog);
    changed = true; // also when cancelled
}
