/*
 * Lets the user write a comment for each component of the open page, with a component tree beside
 * a plain text editor and the comments kept in the page's XML. Choosing a node goes through
 * currentItemChanged: unsaved text of the node being left is offered for saving, then the new
 * node's text is loaded and its undo history starts. The enabled state of the Save button is the
 * only record of unsaved changes, so editing paths turn it on, and leaving a node or closing asks
 * only while it is on. Saving changes the XML, writes the page file and reads it back. The find
 * and replace dialogs only collect input and call the owner.
 */
#include "settings/UnitComment.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <QVBoxLayout>

using platform::XmlNode;

TFormComment* FormComment = nullptr;

namespace {

// The component name is kept apart from the visible text because the tree shows the htmlId, which
// cannot serve as a key.
constexpr int kCommentNameRole = Qt::UserRole;
// Holds 1 for a node with a comment and 0 for one without; nodeImage() answers -1 when there is no
// node at all.
constexpr int kCommentImageRole = Qt::UserRole + 1;

// Parent name that marks a component as top level; fillTree() starts the recursion with it, and
// addTreeNode() hangs such nodes directly on the tree widget.
const QString kCommentRoot = QStringLiteral("jFormRoot");

// The open page's root element, or null when no page is open.
XmlNode commentPageRoot()
{
    // The tests run left to right, so the pointer and the tab are known to be usable before the
    // document is touched. Callers get a null node otherwise and must test it.
    if (!OpenPage || OpenPage->tabPageIds.isEmpty() || OpenPage->currentTab < 0 || !OpenPage->XMLDocumentPage
        || OpenPage->XMLDocumentPage->isEmpty())
        return {};
    return OpenPage->XMLDocumentPage->documentElement();
}

// The first "comment" of that component, or null.
XmlNode commentOf(const XmlNode& root, const QString& name)
{
    // A null root is accepted, so the result of commentPageRoot() can be passed in unchecked.
    const XmlNode comments = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("comments"));
    if (comments.isNull())
        return {};
    for (const XmlNode& c : comments.children())
        if (platform::childTextOf(c, QStringLiteral("commentName")) == name)
            return c;
    return {};
}

// Case folds letters A to Z only, as the search has always done.
QString commentFold(const QString& s)
{
    // Each character is replaced by exactly one other, so the length stays the same. findText()
    // and replaceAll() depend on this: a position found in the folded text is used unchanged in
    // the original.
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// Draws a 16 by 16 sheet: yellow with three text lines, at y = 4, 7 and 10, when there is a
// comment, plain white when there is none.
QIcon commentStateIcon(bool commented)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(commented ? QColor(255, 214, 64) : QColor(255, 255, 255));
    p.drawRect(2, 1, 11, 13);
    if (commented)
        for (int y = 4; y <= 10; y += 3)
            p.drawLine(4, y, 11, y);
    return QIcon(pix);
}

// Keys that type or delete text: with them the comment has changed.
bool isCommentEditingKey(int key)
{
    // Only the key is judged here, not the modifiers; keyDown() sorts out the Ctrl combinations
    // that leave the text alone.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return true;
    switch (key) {
    case Qt::Key_Space: case Qt::Key_Delete: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Backspace: case Qt::Key_Tab: case Qt::Key_Backtab:
    // the punctuation keys, unshifted and shifted
    case Qt::Key_Semicolon: case Qt::Key_Colon: case Qt::Key_Equal: case Qt::Key_Plus:
    case Qt::Key_Comma: case Qt::Key_Less: case Qt::Key_Minus: case Qt::Key_Underscore:
    case Qt::Key_Period: case Qt::Key_Greater: case Qt::Key_Slash: case Qt::Key_Question:
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: case Qt::Key_BracketLeft: case Qt::Key_BraceLeft:
    case Qt::Key_Backslash: case Qt::Key_Bar: case Qt::Key_BracketRight: case Qt::Key_BraceRight:
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl:
    // shifted digits
    case Qt::Key_Exclam: case Qt::Key_At: case Qt::Key_NumberSign: case Qt::Key_Dollar:
    case Qt::Key_Percent: case Qt::Key_AsciiCircum: case Qt::Key_Ampersand: case Qt::Key_Asterisk:
    case Qt::Key_ParenLeft: case Qt::Key_ParenRight:
        return true;
    default:
        return false;
    }
}

// Keys that end a word, a clause or a line. Their release takes an undo snapshot, so one undo step
// covers roughly a word instead of a single letter.
bool isCommentSnapshotKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Comma
           || key == Qt::Key_Period;
}

} // namespace

// ---- find and replace dialogs ----

TCommentFindDialog::TCommentFindDialog(TFormComment* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("查找内容:"), this), 0, 0);
    EditFind = new QLineEdit(this);
    grid->addWidget(EditFind, 0, 1, 1, 2);
    ButtonFindNext = new QPushButton(QStringLiteral("查找下一个"), this);
    ButtonFindNext->setDefault(true);
    grid->addWidget(ButtonFindNext, 0, 3);
    CheckMatchCase = new QCheckBox(QStringLiteral("区分大小写"), this);
    grid->addWidget(CheckMatchCase, 1, 0, 1, 2);
    // Radio buttons with the same parent exclude each other, so checking one direction clears the
    // other without further code.
    RadioUp = new QRadioButton(QStringLiteral("向上"), this);
    RadioDown = new QRadioButton(QStringLiteral("向下"), this);
    RadioDown->setChecked(true);
    grid->addWidget(RadioUp, 1, 2);
    grid->addWidget(RadioDown, 2, 2);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    grid->addWidget(cancel, 1, 3);
    // Cancel only hides the dialog. The object lives as long as the form, so the search text and
    // the options are still there the next time it is shown.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(ButtonFindNext, &QPushButton::clicked, owner, [this, owner] { owner->findNext(EditFind->text(), options()); });
}

// The direction comes first, then the case option. It is read at each click, so a change between
// two searches takes effect at once.
CommentFindOptions TCommentFindDialog::options() const
{
    return {RadioDown->isChecked(), CheckMatchCase->isChecked()};
}

TCommentReplaceDialog::TCommentReplaceDialog(TFormComment* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QStringLiteral("替换"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("查找内容:"), this), 0, 0);
    EditFind = new QLineEdit(this);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("替换为:"), this), 1, 0);
    EditReplace = new QLineEdit(this);
    grid->addWidget(EditReplace, 1, 1);
    CheckMatchCase = new QCheckBox(QStringLiteral("区分大小写"), this);
    grid->addWidget(CheckMatchCase, 2, 0, 1, 2);
    ButtonFindNext = new QPushButton(QStringLiteral("查找下一个"), this);
    ButtonFindNext->setDefault(true);
    ButtonReplace = new QPushButton(QStringLiteral("替换"), this);
    ButtonReplaceAll = new QPushButton(QStringLiteral("全部替换"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    grid->addWidget(ButtonFindNext, 0, 2);
    grid->addWidget(ButtonReplace, 1, 2);
    grid->addWidget(ButtonReplaceAll, 2, 2);
    grid->addWidget(cancel, 3, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(ButtonFindNext, &QPushButton::clicked, owner, [this, owner] { owner->findNext(EditFind->text(), options()); });
    connect(ButtonReplace, &QPushButton::clicked, owner,
            [this, owner] { owner->replaceNext(EditFind->text(), EditReplace->text(), options()); });
    connect(ButtonReplaceAll, &QPushButton::clicked, owner,
            [this, owner] { owner->replaceAll(EditFind->text(), EditReplace->text(), options()); });
}

CommentFindOptions TCommentReplaceDialog::options() const
{
    // This dialog has no direction choice: the search always runs down, which lets replaceNext()
    // continue behind the text it has just inserted.
    return {true, CheckMatchCase->isChecked()};
}

// ---- the dialog ----

TFormComment::TFormComment(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormComment"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(744, 516);
    // Centres the dialog on the usable screen area by subtracting half of its size, 372 and 258,
    // from the centre. With no screen the default position stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(744 / 2, 516 / 2));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QToolBar(this);
    // Builds one text button and stores it in the member passed by reference, so the connections
    // further down can use that member. The captions go through fromUtf8 because they are Chinese.
    auto button = [&](QToolButton*& b, const char* name, const char* text) {
        b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
    };
    button(SpeedButtonSave, "SpeedButtonSave", "保存");
    bar->addSeparator();
    button(SpeedButtonUndo, "SpeedButtonUndo", "撤销");
    button(SpeedButtonRedo, "SpeedButtonRedo", "重复");
    bar->addSeparator();
    button(SpeedButtonCut, "SpeedButtonCut", "剪切");
    button(SpeedButtonCopy, "SpeedButtonCopy", "复制");
    button(SpeedButtonPaste, "SpeedButtonPaste", "粘贴");
    button(SpeedButtonClear, "SpeedButtonClear", "清除当前批注");
    bar->addSeparator();
    button(SpeedButtonClearAll, "SpeedButtonClearAll", "清除全部批注");
    bar->addSeparator();
    button(SpeedButtonSelectAll, "SpeedButtonSelectAll", "全选");
    bar->addSeparator();
    button(SpeedButtonSearch, "SpeedButtonSearch", "查找");
    button(SpeedButtonReplace, "SpeedButtonReplace", "替换");
    column->addWidget(bar);

    Splitter = new QSplitter(Qt::Horizontal, this);
    TreeView = new QTreeWidget(Splitter);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    RichEdit = new QPlainTextEdit(Splitter);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setUndoRedoEnabled(false); // the snapshots are the only undo
    // Tab types a tab character into the comment instead of moving the focus, which is why
    // isCommentEditingKey() counts it as an edit.
    RichEdit->setTabChangesFocus(false);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: key and input method events reach the editor itself, while mouse and
    // drop events go to its viewport.
    RichEdit->installEventFilter(this);
    RichEdit->viewport()->installEventFilter(this);
    Splitter->addWidget(TreeView);
    Splitter->addWidget(RichEdit);
    // Extra width goes to the editor when the dialog grows; at the start the tree gets 248 of the
    // 744 pixels and the editor the other 496.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({248, 744 - 248});
    column->addWidget(Splitter, 1);

    PopupMenu = new QMenu(this);
    auto item = [&](const char* text, auto fn) {
        PopupMenu->addAction(QString::fromUtf8(text), this, fn);
    };
    item("撤销", [this] { undo(); });
    item("重复", [this] { redo(); });
    PopupMenu->addSeparator();
    // The menu entries for cut, copy, paste, clear and select all click the matching button, so
    // both routes share one handler, and an entry does nothing while its button is disabled.
    item("剪切", [this] { SpeedButtonCut->click(); });
    item("复制", [this] { SpeedButtonCopy->click(); });
    item("粘贴", [this] { SpeedButtonPaste->click(); });
    PopupMenu->addSeparator();
    item("清除当前批注", [this] { SpeedButtonClear->click(); });
    PopupMenu->addSeparator();
    item("全选", [this] { SpeedButtonSelectAll->click(); });
    PopupMenu->addSeparator();
    item("查找", [this] { showFindDialog(); });
    item("替换", [this] { showReplaceDialog(); });
    connect(RichEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(RichEdit->mapToGlobal(at)); });

    FindDialog = new TCommentFindDialog(this);
    ReplaceDialog = new TCommentReplaceDialog(this);

    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { saveComment(); });
    connect(SpeedButtonUndo, &QToolButton::clicked, this, [this] { undo(); });
    connect(SpeedButtonRedo, &QToolButton::clicked, this, [this] { redo(); });
    // Cut, paste and clear turn on Save themselves, because a button or menu command sends no key
    // press through the event filter.
    connect(SpeedButtonCut, &QToolButton::clicked, this, [this] {
        RichEdit->cut();
        SpeedButtonSave->setEnabled(true);
    });
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { RichEdit->copy(); });
    connect(SpeedButtonPaste, &QToolButton::clicked, this, [this] {
        RichEdit->paste();
        SpeedButtonSave->setEnabled(true);
    });
    // Empties only the editor; the page keeps the old comment until it is saved. Clearing all
    // comments, by contrast, changes the page file at once.
    connect(SpeedButtonClear, &QToolButton::clicked, this, [this] {
        RichEdit->clear();
        SpeedButtonSave->setEnabled(true);
    });
    connect(SpeedButtonClearAll, &QToolButton::clicked, this, [this] { clearAllComments(); });
    connect(SpeedButtonSelectAll, &QToolButton::clicked, this, [this] { RichEdit->selectAll(); });
    connect(SpeedButtonSearch, &QToolButton::clicked, this, [this] { showFindDialog(); });
    connect(SpeedButtonReplace, &QToolButton::clicked, this, [this] { showReplaceDialog(); });
    // The order matters: the editor still holds the text of the node being left when the question
    // about saving is asked, and showSelectedComment() then overwrites it.
    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem* previous) {
                treeViewChanging(previous);
                showSelectedComment();
            });

    SpeedButtonSave->setEnabled(false);
    SpeedButtonUndo->setEnabled(false);
    SpeedButtonRedo->setEnabled(false);
    // The history has a fixed number of slots that are written by index, so both arrays must have
    // their full size before the first comment is shown.
    undoTexts.assign(kSnapshots, QString());
    undoCarets.assign(kSnapshots, 0);

    // While this is false, loading a comment does not select its component on the canvas.
    // FormShow() turns it on once the starting node has been settled.
    treeReady = false;
    setLanguageTexts();
    fillTree();
}

void TFormComment::setLanguageTexts()
{
    setWindowTitle(getLangText(QStringLiteral("批注"), 10809));
}

QString TFormComment::nodeName(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kCommentNameRole).toString() : QString();
}

// Reads the state last stored by setNodeImage(), not the page.
int TFormComment::nodeImage(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kCommentImageRole).toInt() : -1;
}

// Sets the stored state and the visible icon together so that they cannot drift apart. The two
// icons are made at the first call and shared by all nodes; a pixmap needs the running GUI
// application, so they must not become globals.
void TFormComment::setNodeImage(QTreeWidgetItem* node, bool commented)
{
    if (!node)
        return;
    static const QIcon icons[2] = {commentStateIcon(false), commentStateIcon(true)};
    node->setData(0, kCommentImageRole, commented ? 1 : 0);
    node->setIcon(0, icons[commented ? 1 : 0]);
}

// ---- the tree ----

void TFormComment::fillTree()
{
    // Without an open page the tree stays as it is. Otherwise everything is rebuilt from the page,
    // and existing node pointers become invalid.
    const XmlNode root = commentPageRoot();
    if (root.isNull())
        return;
    const QSignalBlocker quiet(TreeView); // nodes going away are no change of comment
    TreeView->clear();
    m_nodeByName.clear();
    m_path.clear();
    m_entries.clear();
    // The component data is read from the XML once into m_entries, because the recursion goes over
    // the full list again for each container.
    const XmlNode componet = root.findChild(QStringLiteral("componet"));
    for (const XmlNode& c : componet.isNull() ? QList<XmlNode>() : componet.children())
        m_entries.push_back({platform::childTextOf(c, QStringLiteral("name")), platform::childTextOf(c, QStringLiteral("type")),
                             platform::childTextOf(c, QStringLiteral("pareant")),
                             platform::childTextOf(c, QStringLiteral("ParentImageName")),
                             platform::childTextOf(c, QStringLiteral("htmlId"))});
    // The root passes an empty type, so hot spots, which need an image as their parent, cannot end
    // up at the top level.
    addTreeChildren(kCommentRoot, QString());

    // Texts and images in one pass over the page's lists, not one search per node.
    QHash<QString, QString> htmlIds;
    // When a name occurs twice the first entry wins, here and in the list of comments below. The
    // latter agrees with commentOf(), so the icon and the text shown come from the same element.
    for (const Entry& e : m_entries)
        if (!htmlIds.contains(e.name))
            htmlIds.insert(e.name, e.htmlId);
    QHash<QString, bool> commented;
    const XmlNode comments = root.findChild(QStringLiteral("comments"));
    for (const XmlNode& c : comments.isNull() ? QList<XmlNode>() : comments.children()) {
        const QString name = platform::childTextOf(c, QStringLiteral("commentName"));
        // A comment made of blanks only counts as none, the same rule as in hasComment() and
        // saveCommentOf().
        if (!commented.contains(name))
            commented.insert(name, !platform::childTextOf(c, QStringLiteral("commentText")).trimmed().isEmpty());
    }
    // The nodes were created with their names as text; this pass puts the htmlId in its place, and
    // the name remains in the item data.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        const QString name = nodeName(*it);
        (*it)->setText(0, htmlIds.value(name));
        setNodeImage(*it, commented.value(name, false));
    }
    TreeView->expandAll();
    // The list serves only the build; dropping it leaves no second copy of the page data to go
    // stale.
    m_entries.clear();
}

// Adds the components that belong to parentName and descends into images and containers. It loops
// over m_entries at each level of the recursion, so nothing called from here may change that list.
void TFormComment::addTreeChildren(const QString& parentName, const QString& parentType)
{
    // A component can also sit in a part of its container, named by the container's name, an
    // underscore and a suffix. With the parent "Panel1" the prefix is "Panel1_", so a component
    // whose pareant is "Panel1_2" is placed under Panel1, while one with "Panel12" is not.
    const QString partPrefix = parentName + QLatin1Char('_');
    for (const Entry& e : m_entries) {
        // Hot spots are attached through the name of their image instead of pareant, and only
        // while the children of an image are being collected.
        const bool hotSpot = e.type == QLatin1String("TJHotRectangle") || e.type == QLatin1String("TJHotOval");
        const bool belongs = hotSpot ? e.parentImage == parentName && parentType == QLatin1String("TJImages")
                                     : e.pareant == parentName || e.pareant.startsWith(partPrefix);
        // A damaged page can hold a component inside itself (a name twice): no node goes below its own.
        if (!belongs || m_path.contains(e.name))
            continue;
        addTreeNode(e.name, parentName);
        if (e.type == QLatin1String("TJImages") || (Selection && Selection->isContainer(e.type))) {
            // m_path holds the names from the top down to the current node. The name is removed
            // after the descent, so it blocks only nesting inside itself and not a place in
            // another branch.
            m_path.insert(e.name);
            addTreeChildren(e.name, e.type);
            m_path.remove(e.name);
        }
    }
}

// Creates the node under its parent's node, which must already exist; without one, nothing is
// added. addTreeChildren() meets this by adding a container before its children.
void TFormComment::addTreeNode(const QString& name, const QString& parentName)
{
    QTreeWidgetItem* node = nullptr;
    if (parentName == kCommentRoot) {
        node = new QTreeWidgetItem(TreeView, {name});
    } else {
        QTreeWidgetItem* parent = m_nodeByName.value(parentName);
        if (!parent)
            return;
        node = new QTreeWidgetItem(parent, {name});
    }
    node->setData(0, kCommentNameRole, name);
    // For a repeated name the lookup keeps pointing to the first node.
    if (!m_nodeByName.contains(name))
        m_nodeByName.insert(name, node);
}

bool TFormComment::hasComment(const QString& name) const
{
    // Asks the page and not the tree, so unsaved text in the editor does not count.
    const XmlNode c = commentOf(commentPageRoot(), name);
    return !c.isNull() && !platform::childTextOf(c, QStringLiteral("commentText")).trimmed().isEmpty();
}

// ---- showing and choosing ----

void TFormComment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) { // once: restoring from minimised shows the dialog again
        m_shown = true;
        FormShow();
    }
}

void TFormComment::FormShow()
{
    // With an empty tree there is nothing to choose, and treeReady stays false.
    if (TreeView->topLevelItemCount() == 0)
        return;
    // The first node is chosen as a fallback while treeReady is still false. Otherwise loading its
    // comment would select that component on the canvas and overwrite the selection that
    // syncWithCanvas() is about to read.
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    TreeView->setFocus();
    syncWithCanvas();
    treeReady = true;
}

void TFormComment::syncWithCanvas()
{
    // Follows the canvas only when exactly one component is selected. With none, several or an
    // unknown name, the current node stays.
    if (!Selection || Selection->selectedNames.size() != 1)
        return;
    // By name, not by htmlId: ids may be empty or shared, names are not.
    const QString name = Selection->selectedNames.first();
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if (nodeName(*it) == name) {
            TreeView->setCurrentItem(*it);
            return;
        }
}

void TFormComment::treeViewChanging(QTreeWidgetItem* previous)
{
    // No previous node means that this is the first choice, so there is no text to lose.
    if (!previous || !SpeedButtonSave->isEnabled())
        return;
    // The node is passed on explicitly, because the tree's current item is already the new one and
    // the old text would otherwise be stored under the wrong component.
    if (platform::ui::question(getLangText(QStringLiteral("是否保存？"), 10345)) == platform::ui::Answer::Yes)
        saveCommentOf(previous);
    else
        SpeedButtonSave->setEnabled(false);
}

void TFormComment::loadComment()
{
    // After clearing all comments the rebuilt tree has no current node, so the editor is just
    // emptied.
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) {
        RichEdit->clear();
        return;
    }
    const QString name = nodeName(node);
    const XmlNode c = commentOf(commentPageRoot(), name);
    const QString text = platform::childTextOf(c, QStringLiteral("commentText"));
    if (text.trimmed().isEmpty())
        RichEdit->clear();
    else
        RichEdit->setPlainText(text);
    // Selects the component on the canvas to match the tree, but only after the opening phase. A
    // component that cannot be found there leaves the canvas selection alone.
    if (treeReady && Selection)
        if (QWidget* component = Selection->getComponent(name))
            Selection->selectComponent(component);
}

void TFormComment::showSelectedComment()
{
    // The order of these steps counts. The text must be loaded before it becomes snapshot 0, and
    // resetUndo() must come after enableEditButtons(), which turns on Undo and Redo along with the
    // rest.
    loadComment();
    enableEditButtons();
    SpeedButtonSave->setEnabled(false);
    resetUndo();
    snapshotPending = true;
    // Slot 0 holds the text as loaded and is filled by hand: takeSnapshot() would enable Undo
    // although there is nothing to go back to.
    undoTexts[0] = RichEdit->toPlainText();
    undoCarets[0] = RichEdit->textCursor().position();
    undoIndex = 0;
    undoTop = 0;
}

void TFormComment::enableEditButtons()
{
    for (QToolButton* b : {SpeedButtonUndo, SpeedButtonRedo, SpeedButtonCut, SpeedButtonCopy, SpeedButtonPaste,
                           SpeedButtonSelectAll, SpeedButtonClear, SpeedButtonClearAll, SpeedButtonReplace,
                           SpeedButtonSearch})
        b->setEnabled(true);
}

// ---- undo ----

void TFormComment::resetUndo()
{
    std::fill(undoTexts.begin(), undoTexts.end(), QString());
    std::fill(undoCarets.begin(), undoCarets.end(), 0);
    // -1 means an empty history; showSelectedComment() sets the index to 0 as soon as the first
    // slot is filled.
    undoIndex = -1;
    SpeedButtonUndo->setEnabled(false);
    SpeedButtonRedo->setEnabled(false);
}

void TFormComment::takeSnapshot()
{
    // When the last slot is in use, further snapshots are dropped and the earlier ones stay;
    // nothing is shifted.
    if (undoIndex >= kSnapshots - 1)
        return;
    // A new snapshot after an undo ends the old redo branch. With undoIndex 1 and undoTop 3, slots
    // 2 and 3 are cleared, the current text goes into slot 2, and both values become 2.
    for (int k = undoIndex + 1; k <= undoTop && k < kSnapshots; ++k)
        undoTexts[k].clear(); // the discarded redo branch
    ++undoIndex;
    undoTexts[undoIndex] = RichEdit->toPlainText();
    undoCarets[undoIndex] = RichEdit->textCursor().position();
    undoTop = undoIndex;
    SpeedButtonUndo->setEnabled(true);
}

void TFormComment::showSnapshot(int index)
{
    // Going back to other text is an edit of the stored comment like any other.
    if (RichEdit->toPlainText() != undoTexts[index])
        SpeedButtonSave->setEnabled(true);
    RichEdit->setPlainText(undoTexts[index]);
    QTextCursor cursor = RichEdit->textCursor();
    // characterCount() includes the final paragraph separator, so the last valid caret position is
    // one less: for "ab" it is 3 - 1 = 2. A stored caret beyond that would be refused.
    cursor.setPosition(qBound(0, undoCarets[index], int(RichEdit->document()->characterCount()) - 1));
    RichEdit->setTextCursor(cursor);
}

void TFormComment::undo()
{
    // The first undo after a comment is shown stores the current text first, so that redo can
    // return to it. Say slot 0 holds the loaded text and slot 1 was taken at a space, and more was
    // typed since: that goes into slot 2, slot 1 is shown, and redo leads back to slot 2.
    if (snapshotPending) {
        takeSnapshot();
        snapshotPending = false;
    }
    if (undoIndex >= 1) {
        showSnapshot(undoIndex - 1);
        --undoIndex;
        SpeedButtonRedo->setEnabled(true);
    }
    // Slot 0 is the loaded text, so at index 0 there is no further step back.
    if (undoIndex < 1)
        SpeedButtonUndo->setEnabled(false);
}

void TFormComment::redo()
{
    // undoTop is the newest valid slot; slots above it hold nothing that could be restored.
    if (undoIndex >= 0 && undoIndex < undoTop) {
        showSnapshot(undoIndex + 1);
        ++undoIndex;
        SpeedButtonUndo->setEnabled(true);
    }
    if (undoIndex == undoTop)
        SpeedButtonRedo->setEnabled(false);
}

// ---- saving ----

void TFormComment::writePageBack()
{
    // Writes the page to its file and loads it again from there. The load replaces the document's
    // content, so nodes fetched earlier should not be used afterwards; the callers here fetch the
    // root anew through commentPageRoot(). An open page is a precondition.
    const QString file = OpenPage->pageFilePath(OpenPage->currentTab);
    OpenPage->pageDocument().saveToFile(file);
    OpenPage->pageDocument().loadFromFile(file);
}

void TFormComment::saveComment()
{
    saveCommentOf(TreeView->currentItem());
}

// Stores the editor's text under the given node, which need not be the current one:
// treeViewChanging() passes the node being left.
void TFormComment::saveCommentOf(QTreeWidgetItem* node)
{
    // Turned off before the checks, so the question about saving is not repeated when there is no
    // node or page to save to.
    SpeedButtonSave->setEnabled(false);
    XmlNode root = commentPageRoot();
    if (!node || root.isNull())
        return;
    const QString name = nodeName(node);
    const QString text = RichEdit->toPlainText();
    XmlNode c = commentOf(root, name);
    // An existing entry is overwritten, even with empty text: it stays in the page, but the node
    // then shows as having no comment.
    if (!c.isNull()) {
        c.child(QStringLiteral("commentText")).setText(text);
    } else {
        c = root.child(QStringLiteral("comments")).addChild(QStringLiteral("comment"));
        c.addChild(QStringLiteral("commentName")).setText(name);
        c.addChild(QStringLiteral("commentText")).setText(text);
    }
    writePageBack();
    RichEdit->setFocus();
    OpenPage->markModified();
    // Only this node's icon changes, so the tree need not be rebuilt and keeps its current node.
    // The text itself was stored untrimmed.
    setNodeImage(node, !text.trimmed().isEmpty());
}

void TFormComment::clearAllComments()
{
    if (platform::ui::question(getLangText(QStringLiteral("是否删除本页面的全部批注？"), 10810))
        != platform::ui::Answer::Yes)
        return;
    XmlNode root = commentPageRoot();
    XmlNode comments = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("comments"));
    // With nothing to delete, the file is not rewritten and the page is not marked as modified.
    if (comments.isNull() || comments.childCount() == 0)
        return;
    comments.removeAllChildren();
    writePageBack();
    OpenPage->markModified();
    // The icons must be built from the changed page. Since fillTree() blocks the tree's signals,
    // no change of node is reported and the editor has to be refreshed explicitly.
    fillTree();
    // The rebuilt tree has no chosen node: the editor and its history start afresh.
    showSelectedComment();
}

void TFormComment::done(int result)
{
    // Escape and the window's close button also arrive here, through QDialog's reject(). Either
    // answer lets the dialog close; No only drops the unsaved text.
    if (SpeedButtonSave->isEnabled()) {
        if (platform::ui::question(getLangText(QStringLiteral("是否保存？"), 10345)) == platform::ui::Answer::Yes)
            saveComment();
        else
            SpeedButtonSave->setEnabled(false);
    }
    // The two search dialogs are separate windows and would otherwise stay open beside the closed
    // form.
    FindDialog->hide();
    ReplaceDialog->hide();
    if (OpenPage)
        OpenPage->updatePageMarkers();
    QDialog::done(result);
}

// ---- keys ----

bool TFormComment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichEdit) {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (keyDown(k->key(), k->modifiers()))
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // A held key sends repeated releases; only the real one may take a snapshot, or
            // holding Enter would use up the slots.
            if (!k->isAutoRepeat())
                keyUp(k->key());
        } else if (event->type() == QEvent::InputMethod) {
            // Text composed by an input method arrives without key presses.
            if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
                SpeedButtonSave->setEnabled(true);
        }
    }
    if (watched == RichEdit->viewport() && !RichEdit->isReadOnly()) {
        // A middle-button paste and a dropped text change the comment without a key.
        const bool middle = event->type() == QEvent::MouseButtonRelease &&
                            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        if (middle || event->type() == QEvent::Drop)
            SpeedButtonSave->setEnabled(true);
    }
    return QDialog::eventFilter(watched, event);
}

// True when the key is used up here; the editor handles every other key itself.
bool TFormComment::keyDown(int key, Qt::KeyboardModifiers mods)
{
    // Returning true keeps the event from the editor, so a shortcut handled here is not processed
    // a second time.
    const bool ctrl = mods & Qt::ControlModifier;
    // Ctrl+X cuts, so it changes the comment as the cut button does; Ctrl+A and Ctrl+C do not.
    if (isCommentEditingKey(key) && !(ctrl && (key == Qt::Key_A || key == Qt::Key_C)))
        SpeedButtonSave->setEnabled(true);
    if (!ctrl)
        return false;
    switch (key) {
    case Qt::Key_Z:
        undo();
        return true;
    case Qt::Key_Y:
        redo();
        return true;
    case Qt::Key_S:
        if (SpeedButtonSave->isEnabled())
            SpeedButtonSave->click();
        return true;
    case Qt::Key_F:
        showFindDialog();
        return true;
    case Qt::Key_H:
        showReplaceDialog();
        return true;
    case Qt::Key_V:
        // Keeps the text as it was before the paste, then returns false so that the editor does
        // the pasting itself.
        takeSnapshot();
        return false;
    default:
        return false;
    }
}

void TFormComment::keyUp(int key)
{
    // Runs on release because the editor has by then inserted the character, so the snapshot
    // includes it.
    if (!isCommentSnapshotKey(key))
        return;
    SpeedButtonSave->setEnabled(true);
    takeSnapshot();
}

// ---- find and replace ----

void TFormComment::showFindDialog()
{
    // Shown without blocking, so the text can be edited between two searches; raise and activate
    // bring a dialog that is already open to the front.
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TFormComment::showReplaceDialog()
{
    ReplaceDialog->show();
    ReplaceDialog->raise();
    ReplaceDialog->activateWindow();
}

// Returns the position of the next occurrence in the search direction, or -1 for none or for an
// empty search text. It neither moves the caret nor wraps around.
int TFormComment::findText(const QString& text, const CommentFindOptions& options) const
{
    if (text.isEmpty())
        return -1;
    const QTextCursor cursor = RichEdit->textCursor();
    QString all = RichEdit->toPlainText();
    QString what = text;
    if (!options.matchCase) {
        all = commentFold(all);
        what = commentFold(what);
    }
    // Searching from the end of the selection skips the occurrence found last, which is still
    // selected.
    if (options.down)
        return all.indexOf(what, cursor.selectionEnd());
    // Upwards, only the text before the selection counts, and the last hit in it wins. In "ab ab
    // ab" with the caret at the end, the hits for "ab" are 0, 3 and 6, so 6 is returned; with that
    // one selected, the next search gives 3.
    const QString before = all.left(cursor.selectionStart());
    int found = -1;
    for (int at = before.indexOf(what); at >= 0; at = before.indexOf(what, at + what.size()))
        found = at;
    return found;
}

bool TFormComment::findNext(const QString& text, const CommentFindOptions& options)
{
    QTextCursor cursor = RichEdit->textCursor();
    // Down from the end starts again at the top; up from the end searches the whole text.
    if (options.down && cursor.position() == RichEdit->document()->characterCount() - 1) {
        cursor.setPosition(0);
        RichEdit->setTextCursor(cursor);
    }
    // Apart from the restart at the very end of the text there is no wrapping: a caret behind the
    // last occurrence but before the end gives the message.
    const int at = findText(text, options);
    if (at < 0) {
        platform::ui::message(getLangText(QStringLiteral("找不到"), 10344) + QLatin1Char('"') + text + QLatin1Char('"'));
        return false;
    }
    // The anchor goes to the start and the caret to the end of the hit. That selection is what
    // replaceNext() checks and where the next search begins.
    cursor.setPosition(at);
    cursor.setPosition(at + int(text.size()), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(cursor);
    return true;
}

void TFormComment::replaceNext(const QString& text, const QString& replacement, const CommentFindOptions& options)
{
    // Taken before anything changes, so undo can bring back the text as it was before the
    // replacement.
    takeSnapshot();
    QTextCursor cursor = RichEdit->textCursor();
    const QString selected = cursor.selectedText();
    // Only a found occurrence is replaced: a stray selection or a bare caret stays as it is.
    const bool match = !text.isEmpty() && (options.matchCase ? selected == text : commentFold(selected) == commentFold(text));
    if (match) {
        // The caret ends up behind the inserted text, so a downward search does not find the term
        // inside its own replacement. The first press with nothing matching selected only finds;
        // the next one replaces.
        cursor.insertText(replacement);
        RichEdit->setTextCursor(cursor);
        SpeedButtonSave->setEnabled(true);
    }
    findNext(text, options);
}

void TFormComment::replaceAll(const QString& text, const QString& replacement, const CommentFindOptions& options)
{
    takeSnapshot();
    if (text.isEmpty())
        return;
    const QString all = RichEdit->toPlainText();
    // Hits are looked up in the folded text, but the result is copied from the original, so text
    // between the hits keeps its case.
    const QString hay = options.matchCase ? all : commentFold(all);
    const QString what = options.matchCase ? text : commentFold(text);
    QString out;
    int from = 0;
    for (int at = hay.indexOf(what); at >= 0; at = hay.indexOf(what, from)) {
        // Copies the piece before the hit, then the replacement, and continues behind the hit.
        // Replacing "cat" by "dog" in "Cat cat" without case: the hit at 0 gives "dog" and from =
        // 3, the hit at 4 adds " dog" and from = 7. Replacements are not searched again, so one
        // containing the search text cannot loop.
        out += all.mid(from, at - from) + replacement;
        from = at + int(what.size());
    }
    // The search text is not empty, so any hit moves from beyond 0; 0 therefore means nothing was
    // found, and the editor stays untouched.
    if (from == 0)
        return;
    out += all.mid(from);
    // Read before setPlainText(), which puts the caret at the start. The old position is kept as a
    // plain number and limited to the length of the new text, which may be shorter.
    const int caret = RichEdit->textCursor().position();
    RichEdit->setPlainText(out);
    QTextCursor cursor = RichEdit->textCursor();
    cursor.setPosition(qMin(caret, int(out.size())));
    RichEdit->setTextCursor(cursor);
    // The replaced text must reach the page like typed text, or closing drops it unasked.
    SpeedButtonSave->setEnabled(true);
}

// ---- the main window's command ----
