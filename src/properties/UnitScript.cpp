/*
 * Edits the open page's code on three tabs: event handlers of the body and its components, the
 * page script, and the list of script files it uses. Everything is read from and written to
 * OpenPage's document, and writePageFile saves and reloads that document after each change. The
 * enabled state of the Save button doubles as the "unsaved text" flag for both editors. On a
 * change of tree node or tab, askSave runs first, while the editor still holds the old text, and
 * then the new content is loaded. The two editors share one undo history, which restarts when an
 * event or the script tab is shown.
 */
#include "properties/UnitScript.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/ini.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "properties/property_openers.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <memory>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace script_detail {

// The first entry is also the fallback, because scriptSelectText picks index 0 for an empty or
// unknown stored language.
const char* const kLanguages[] = {"javascript", "javascript1.1", "javascript1.2", "javascript1.3",
                                  "javascript1.4", "javascript1.5", "c#", "jscript", "php", "vb", "vbscript", "none"};
// Component types that get no node in the event tree.
const char* const kNoNode[] = {"TJScript", "TJAnchor", "HTML", "TJIframe"};
// Kind of a tree node, kept in its Qt::UserRole data. Text can be edited on an EventNode alone.
enum NodeKind { BodyNode = 0, ComponentNode = 1, EventNode = 3 };

// A missing node gives -1, which differs from BodyNode's 0, so showEvent handles "nothing
// selected" as a non-event.
int scriptNodeKind(const QTreeWidgetItem* node) { return node ? node->data(0, Qt::UserRole).toInt() : -1; }

QTreeWidgetItem* scriptAddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, int kind)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, caption);
    item->setData(0, Qt::UserRole, kind);
    return item;
}

// The editor's lines, each ended by CR LF, without the last line break.
QString storedText(const QPlainTextEdit* editor)
{
    // Splitting an empty text still gives one empty line, so there is a final CR LF to drop in
    // that case too. "a\nb" becomes "a\r\nb\r\n" and then "a\r\nb".
    QString joined;
    for (const QString& line : editor->toPlainText().split(QLatin1Char('\n')))
        joined += line + QStringLiteral("\r\n");
    return TFormFunction::dropLastTwo(joined);
}

// Counterpart of storedText: "a\r\nb" becomes two editor lines. setPlainText also clears Qt's own
// undo stack, which is why steps across such a load depend on the history kept by this dialog.
void setLines(QPlainTextEdit* editor, const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->setPlainText(t);
}

void scriptSelectText(QComboBox* box, const QString& text)
{
    // Index 0 is set first, so an empty or unknown text ends on the first entry instead of keeping
    // the previous choice.
    box->setCurrentIndex(0);
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        box->setCurrentIndex(at);
}

// Fetches the root afresh on each call, because writePageFile reloads the document.
platform::XmlNode scriptRoot() { return OpenPage->pageDocument().documentElement(); }

} // namespace script_detail

using namespace script_detail;

// The order matters. setLanguageTexts fills the boxes that loadScript and the stored wrap setting
// then select from, and the signals are connected last, so this first filling neither asks to save
// nor marks anything as changed.
TFormScript::TFormScript(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormScript"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto* bar = new QHBoxLayout;
    auto* bar2 = new QHBoxLayout;
    const auto button = [&](QToolButton*& b, const char* name, const char* text, QHBoxLayout* on) {
        b = static_cast<QToolButton*>(named(new QToolButton(this), name));
        b->setText(QString::fromUtf8(text));
        on->addWidget(b);
    };
    button(SpeedButtonAddEvent, "SpeedButtonAddEvent", "+", bar);
    button(SpeedButtonDeleteEvent, "SpeedButtonDeleteEvent", "-", bar);
    button(SpeedButtonSave, "SpeedButtonSave", "保存", bar);
    button(SpeedButtonUndo, "SpeedButtonUndo", "撤销", bar);
    button(SpeedButtonRedo, "SpeedButtonRedo", "重复", bar);
    button(SpeedButtonCut, "SpeedButtonCut", "剪切", bar);
    button(SpeedButtonCopy, "SpeedButtonCopy", "复制", bar);
    button(SpeedButtonPaste, "SpeedButtonPaste", "粘贴", bar);
    button(SpeedButtonSelectAll, "SpeedButtonSelectAll", "全选", bar);
    button(SpeedButtonSearch, "SpeedButtonSearch", "查找", bar);
    button(SpeedButtonReplace, "SpeedButtonReplace", "替换", bar);
    button(SpeedButtonExample, "SpeedButtonExample", "插入代码", bar);
    button(SpeedButtonAddFileName, "SpeedButtonAddFileName", "增加文件", bar2);
    button(SpeedButtonDeleteFileName, "SpeedButtonDeleteFileName", "删除文件", bar2);
    button(SpeedButtonMoveUp, "SpeedButtonMoveUp", "上移", bar2);
    button(SpeedButtonMoveDown, "SpeedButtonMoveDown", "下移", bar2);
    const auto box = [&](QComboBox*& c, const char* name, QHBoxLayout* on) {
        c = static_cast<QComboBox*>(named(new QComboBox(this), name));
        on->addWidget(c);
    };
    box(ComboBoxFontSize, "ComboBoxFontSize", bar);
    box(ComboBoxWordWrap, "ComboBoxWordWrap", bar);
    box(ComboBoxInOut, "ComboBoxInOut", bar);
    box(ComboBoxBodyBefore, "ComboBoxBodyBefore", bar);
    box(ComboBoxScriptLanguage, "ComboBoxScriptLanguage", bar);
    bar->addStretch(1);
    bar2->addStretch(1);
    // Disabled means there is nothing unsaved.
    SpeedButtonSave->setEnabled(false);
    ComboBoxFontSize->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"),
                                QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18")});
    for (const char* l : kLanguages)
        ComboBoxScriptLanguage->addItem(QLatin1String(l));

    PageControl = static_cast<QTabWidget*>(named(new QTabWidget(this), "PageControl"));
    TreeViewEvent = static_cast<QTreeWidget*>(named(new QTreeWidget, "TreeViewEvent"));
    TreeViewEvent->setHeaderHidden(true);
    TreeViewEvent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RichEditEvent = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, "RichEditEvent"));
    RichEditScript = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, "RichEditScript"));
    ListViewUses = static_cast<QTreeWidget*>(named(new QTreeWidget, "ListViewUses"));
    ListViewUses->setColumnCount(2);
    ListViewUses->setRootIsDecorated(false);
    ListViewUses->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewUses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* events = new QWidget;
    auto* eventsLayout = new QHBoxLayout(events);
    eventsLayout->addWidget(TreeViewEvent);
    eventsLayout->addWidget(RichEditEvent, 1);
    PageControl->addTab(events, QStringLiteral("事件"));
    PageControl->addTab(RichEditScript, QStringLiteral("脚本"));
    PageControl->addTab(ListViewUses, QStringLiteral("引用"));
    layout->addLayout(bar);
    layout->addLayout(bar2);
    layout->addWidget(PageControl);
    // With tabChangesFocus off, the Tab key types a tab. The filter sees the keys before the
    // editor does, which lets the dialog put its own undo, save and search in front.
    for (QPlainTextEdit* e : {RichEditEvent, RichEditScript}) {
        e->setTabChangesFocus(false);
        e->installEventFilter(this);
    }
    // All slots are allocated once; recordHistory writes by index and stays below historySize.
    historyTexts.resize(historySize);
    historyCarets.resize(historySize);

    setLanguageTexts();
    buildEventTree();
    loadScript();
    loadUses();
    {
        platform::TIniFile ini(Program->configFile);
        const QSignalBlocker b1(ComboBoxFontSize), b2(ComboBoxWordWrap);
        // A size that isn't in the list falls back to the first entry.
        const int size = ComboBoxFontSize->findText(ini.ReadString(QStringLiteral("System"), QStringLiteral("ScriptFontSize"), QStringLiteral("8")));
        ComboBoxFontSize->setCurrentIndex(size >= 0 ? size : 0);
        bool ok = false;
        // The value is an index into the wrap box; anything non-numeric or out of range becomes 0,
        // which is wrapping. The key must stay spelled as in applyWordWrap, which writes it.
        const int wrap = ini.ReadString(QStringLiteral("System"), QStringLiteral("ScriptWordWarp"), QStringLiteral("0")).toInt(&ok);
        ComboBoxWordWrap->setCurrentIndex(ok && wrap >= 0 && wrap < ComboBoxWordWrap->count() ? wrap : 0);
    }
    // Called directly because the boxes aren't connected yet.
    applyFontSize();
    applyWordWrap();

    connect(ComboBoxFontSize, &QComboBox::currentIndexChanged, this, [this] { applyFontSize(); });
    connect(ComboBoxWordWrap, &QComboBox::currentIndexChanged, this, [this] { applyWordWrap(); });
    // Position and language apply to a script placed inside the page, so their boxes show for that
    // choice alone. loading_ keeps the selections made by loadScript from counting as an edit.
    connect(ComboBoxInOut, &QComboBox::currentIndexChanged, this, [this] {
        const bool inPage = ComboBoxInOut->currentText() == getLangText(QStringLiteral("页面内"), 10354);
        ComboBoxBodyBefore->setVisible(inPage && PageControl->currentIndex() == 1);
        ComboBoxScriptLanguage->setVisible(inPage && PageControl->currentIndex() == 1);
        if (!loading_)
            SpeedButtonSave->setEnabled(true);
    });
    for (QComboBox* c : {ComboBoxBodyBefore, ComboBoxScriptLanguage})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!loading_)
                SpeedButtonSave->setEnabled(true);
        });
    // RichEditEvent still holds the text of the node being left, so it must be offered for saving
    // under that node before showEvent replaces it.
    connect(TreeViewEvent, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        if (loading_)
            return;
        askSave(0, before);
        showEvent(now);
    });
    // The signal delivers the new tab, so lastTab_ remembers the one being left. Going from the
    // script tab to the file list thus calls askSave(1, ...) and can still store the script.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        askSave(lastTab_, TreeViewEvent->currentItem());
        lastTab_ = tab;
        tabChanged(tab);
    });
    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { save(PageControl->currentIndex()); });
    connect(SpeedButtonUndo, &QToolButton::clicked, this, &TFormScript::undo);
    connect(SpeedButtonRedo, &QToolButton::clicked, this, &TFormScript::redo);
    // activeEditor returns the event editor for the file list too, so these four buttons test the
    // tab first.
    connect(SpeedButtonCut, &QToolButton::clicked, this, [this] { if (QPlainTextEdit* e = PageControl->currentIndex() < 2 ? activeEditor() : nullptr) e->cut(); });
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { if (QPlainTextEdit* e = PageControl->currentIndex() < 2 ? activeEditor() : nullptr) e->copy(); });
    connect(SpeedButtonPaste, &QToolButton::clicked, this, [this] { if (QPlainTextEdit* e = PageControl->currentIndex() < 2 ? activeEditor() : nullptr) e->paste(); });
    connect(SpeedButtonSelectAll, &QToolButton::clicked, this, [this] { if (QPlainTextEdit* e = PageControl->currentIndex() < 2 ? activeEditor() : nullptr) e->selectAll(); });
    connect(SpeedButtonSearch, &QToolButton::clicked, this, [this] {
        QString what;
        if (platform::ui::inputText(getLangText(QStringLiteral("查找"), 10348), QString(), what))
            findNext(what, FindDown);
    });
    // The second prompt appears only if the first was accepted. Without FindMatchCase the
    // replacement ignores case, and it covers the whole text.
    connect(SpeedButtonReplace, &QToolButton::clicked, this, [this] {
        QString what, with;
        if (platform::ui::inputText(getLangText(QStringLiteral("替换"), 10349), getLangText(QStringLiteral("查找"), 10348), what) &&
            platform::ui::inputText(getLangText(QStringLiteral("替换"), 10349), getLangText(QStringLiteral("替换"), 10349), with))
            replace(what, with, FindDown, true);
    });
    connect(SpeedButtonExample, &QToolButton::clicked, this, &TFormScript::openCodeModel);
    connect(SpeedButtonAddEvent, &QToolButton::clicked, this, &TFormScript::openAddEvent);
    connect(SpeedButtonDeleteEvent, &QToolButton::clicked, this, &TFormScript::deleteEvent);
    connect(SpeedButtonAddFileName, &QToolButton::clicked, this, &TFormScript::openAddFile);
    connect(SpeedButtonDeleteFileName, &QToolButton::clicked, this, &TFormScript::deleteUse);
    connect(SpeedButtonMoveUp, &QToolButton::clicked, this, &TFormScript::moveUseUp);
    connect(SpeedButtonMoveDown, &QToolButton::clicked, this, &TFormScript::moveUseDown);
}

// Each text comes with a language id and a built-in Chinese wording. Call this once per dialog,
// since addItems appends and a second call would double the entries in the boxes.
void TFormScript::setLanguageTexts()
{
    setWindowTitle(getLangText(QStringLiteral("代码编辑"), 10346));
    const std::pair<QWidget*, std::pair<const char*, int>> hints[] = {
        {SpeedButtonSave, {"保存", 10006}},       {SpeedButtonUndo, {"撤销", 10187}},     {SpeedButtonRedo, {"重复", 10188}},
        {SpeedButtonCut, {"剪切", 10189}},        {SpeedButtonCopy, {"复制", 10190}},     {SpeedButtonPaste, {"粘贴", 10191}},
        {SpeedButtonSelectAll, {"全选", 10020}},  {SpeedButtonExample, {"插入代码", 10347}}, {SpeedButtonSearch, {"查找", 10348}},
        {SpeedButtonReplace, {"替换", 10349}},    {ComboBoxFontSize, {"字体大小", 10205}}, {ComboBoxWordWrap, {"是否折行", 10350}},
        {SpeedButtonAddFileName, {"增加文件", 10339}}, {SpeedButtonDeleteFileName, {"删除文件", 10352}},
        {SpeedButtonMoveUp, {"上移", 10214}},     {SpeedButtonMoveDown, {"下移", 10215}},
    };
    for (const auto& [w, text] : hints)
        w->setToolTip(getLangText(QString::fromUtf8(text.first), text.second));
    SpeedButtonAddEvent->setToolTip(QStringLiteral("增加事件"));
    SpeedButtonDeleteEvent->setToolTip(QStringLiteral("删除事件"));
    PageControl->setTabText(0, getLangText(QStringLiteral("事件"), 10351));
    PageControl->setTabText(1, getLangText(QStringLiteral("脚本"), 10331));
    PageControl->setTabText(2, getLangText(QStringLiteral("引用"), 10335));
    ComboBoxWordWrap->addItems({getLangText(QStringLiteral("自动折行"), 10249), getLangText(QStringLiteral("不折行"), 10353)});
    // saveScript stores these captions as text and loadScript finds them again by exact match,
    // while the first entry serves as the default.
    ComboBoxInOut->addItems({getLangText(QStringLiteral("js文件后"), 10764), getLangText(QStringLiteral("js文件前"), 10765),
                             getLangText(QStringLiteral("页面内"), 10354)});
    ComboBoxBodyBefore->addItems({getLangText(QStringLiteral("body前"), 10356), getLangText(QStringLiteral("body后"), 10357),
                                  getLangText(QStringLiteral("body内"), 10358), getLangText(QStringLiteral("html前"), 10475)});
    ListViewUses->setHeaderLabels({getLangText(QStringLiteral("文件名"), 10360), getLangText(QStringLiteral("类型"), 10361)});
    ListViewUses->setColumnWidth(0, 150);
    ListViewUses->setColumnWidth(1, 100);
}

int TFormScript::showModal()
{
    FormShow();
    const int result = platform::ui::execModal(this);
    // close() runs closeEvent, and with it the question about unsaved text, also when a rejected
    // dialog is already hidden. A repeated close event doesn't ask twice, because askSave leaves
    // the Save button disabled.
    if (isVisible() || result != QDialog::Accepted)
        close();
    return result;
}

// Starts on the first tree node, then moves to the component selected on the page, if there is
// exactly one and it has a node.
void TFormScript::FormShow()
{
    if (TreeViewEvent->topLevelItemCount()) {
        TreeViewEvent->setCurrentItem(TreeViewEvent->topLevelItem(0));
        TreeViewEvent->setFocus();
        selectComponentNode();
    }
    // Neither the tab nor the current node need have changed, in which case no signal fires, so
    // the tab is refreshed explicitly.
    tabChanged(PageControl->currentIndex());
}

// Builds a two-level tree: the body and each component at the top, their event types below. The
// captions are more than labels, because eventListOf and eventOf find the XML nodes again through
// them.
void TFormScript::buildEventTree()
{
    if (OpenPage->tabPageIds.isEmpty())
        return;
    // Clearing and refilling would otherwise fire currentItemChanged, which asks to save and loads
    // an event in the middle of the rebuild.
    const QSignalBlocker block(TreeViewEvent);
    TreeViewEvent->clear();
    platform::XmlNode r = scriptRoot();
    QTreeWidgetItem* body = scriptAddNode(TreeViewEvent, nullptr, QStringLiteral("body"), BodyNode);
    for (platform::XmlNode e : r.child(QStringLiteral("bodyEvents")).children())
        scriptAddNode(TreeViewEvent, body, e.child(QStringLiteral("eventType")).text(), EventNode);
    platform::XmlNode componet = r.child(QStringLiteral("componet"));
    for (platform::XmlNode c : componet.children()) {
        const QString name = c.child(QStringLiteral("name")).text();
        const QString type = c.child(QStringLiteral("type")).text();
        if (std::any_of(std::begin(kNoNode), std::end(kNoNode), [&](const char* k) { return type == QLatin1String(k); }))
            continue;
        QTreeWidgetItem* node = scriptAddNode(TreeViewEvent, nullptr, c.child(QStringLiteral("htmlId")).text(), ComponentNode);
        // The events are reached through the component's name value, the same path that
        // eventListOf takes when it resolves a caption.
        for (platform::XmlNode e : componet.child(name).child(QStringLiteral("events")).children())
            scriptAddNode(TreeViewEvent, node, e.child(QStringLiteral("eventType")).text(), EventNode);
    }
    TreeViewEvent->expandAll();
}

void TFormScript::selectComponentNode()
{
    // The tree belongs to the first tab, and several selected components wouldn't point to a
    // single node.
    if (Selection->selectedNames.size() != 1 || PageControl->currentIndex() != 0)
        return;
    const QString htmlId = scriptRoot()
                               .child(QStringLiteral("componet"))
                               .child(Selection->selectedNames.first())
                               .child(QStringLiteral("htmlId"))
                               .text();
    for (QTreeWidgetItemIterator it(TreeViewEvent); *it; ++it)
        if ((*it)->text(0) == htmlId) {
            TreeViewEvent->setCurrentItem(*it);
            return;
        }
}

// Finds the event list behind a top-level caption. "body" leads to bodyEvents; other captions are
// compared with each component's htmlId, and the first match wins. An unknown caption gives a null
// node, which callers have to test.
platform::XmlNode TFormScript::eventListOf(const QString& caption) const
{
    platform::XmlNode r = scriptRoot();
    if (caption == QLatin1String("body"))
        return r.child(QStringLiteral("bodyEvents"));
    platform::XmlNode componet = r.child(QStringLiteral("componet"));
    for (platform::XmlNode c : componet.children())
        if (c.child(QStringLiteral("htmlId")).text() == caption)
            return componet.child(c.child(QStringLiteral("name")).text()).child(QStringLiteral("events"));
    return platform::XmlNode();
}

// An event is identified by its parent's caption and its own event type, so of two equal types
// under one component the first is returned. Top-level nodes and a null pointer give a null node.
platform::XmlNode TFormScript::eventOf(QTreeWidgetItem* node) const
{
    if (!node || !node->parent())
        return platform::XmlNode();
    const platform::XmlNode list = eventListOf(node->parent()->text(0));
    if (list.isNull())
        return list;
    for (platform::XmlNode e : list.children())
        if (e.child(QStringLiteral("eventType")).text() == node->text(0))
            return e;
    return platform::XmlNode();
}

// Shows an event's text for editing. For the body, a component or no node, the editor is emptied,
// made read-only and given the button colour.
void TFormScript::showEvent(QTreeWidgetItem* node)
{
    const bool event = scriptNodeKind(node) == EventNode;
    RichEditEvent->setReadOnly(!event);
    QPalette p = RichEditEvent->palette();
    p.setColor(QPalette::Base, event ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    RichEditEvent->setPalette(p);
    // Events are added to the body or a component and deleted one by one, so the two buttons are
    // enabled in turn.
    SpeedButtonAddEvent->setEnabled(!event);
    SpeedButtonDeleteEvent->setEnabled(event);
    if (!event) {
        RichEditEvent->clear();
        setEditTools(false);
        return;
    }
    const platform::XmlNode e = eventOf(node);
    setLines(RichEditEvent, e.isNull() ? QString() : platform::XmlNode(e).child(QStringLiteral("eventText")).text());
    setEditTools(true);
    // setEditTools has just enabled Save as well, which would count as unsaved text, so it's
    // switched off again. The history starts after the text is in place, making the loaded text
    // the step that undo ends on.
    SpeedButtonSave->setEnabled(false);
    startHistory();
}

// Save is part of this group, so callers passing true must disable it afterwards unless there
// really is something to save.
void TFormScript::setEditTools(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonSave, SpeedButtonUndo, SpeedButtonRedo, SpeedButtonCut,
                                                      SpeedButtonCopy, SpeedButtonPaste, SpeedButtonSelectAll, SpeedButtonExample,
                                                      ComboBoxFontSize, SpeedButtonReplace, SpeedButtonSearch, ComboBoxWordWrap})
        w->setEnabled(on);
}

// Tab 0 holds the events, 1 the script and 2 the file list. The list has its own buttons and hides
// the editing ones.
void TFormScript::tabChanged(int tab)
{
    const bool uses = tab == 2;
    for (QToolButton* b : {SpeedButtonAddEvent, SpeedButtonDeleteEvent, SpeedButtonSave, SpeedButtonUndo, SpeedButtonRedo,
                           SpeedButtonCut, SpeedButtonCopy, SpeedButtonPaste, SpeedButtonSelectAll, SpeedButtonSearch,
                           SpeedButtonReplace, SpeedButtonExample})
        b->setVisible(!uses);
    ComboBoxFontSize->setVisible(!uses);
    ComboBoxWordWrap->setVisible(!uses);
    for (QToolButton* b : {SpeedButtonAddFileName, SpeedButtonDeleteFileName, SpeedButtonMoveUp, SpeedButtonMoveDown})
        b->setVisible(uses);
    ComboBoxInOut->setVisible(tab == 1);
    const bool inPage = ComboBoxInOut->currentText() == getLangText(QStringLiteral("页面内"), 10354);
    ComboBoxBodyBefore->setVisible(tab == 1 && inPage);
    ComboBoxScriptLanguage->setVisible(tab == 1 && inPage);
    if (tab == 0) {
        showEvent(TreeViewEvent->currentItem());
    } else if (tab == 1) {
        SpeedButtonAddEvent->setEnabled(false);
        SpeedButtonDeleteEvent->setEnabled(false);
        setEditTools(true);
        SpeedButtonSave->setEnabled(false);
        startHistory();
        // Reading the script from the document again discards changes the user has just declined
        // to save in askSave.
        loadScript();
        RichEditScript->setFocus();
    } else {
        // A current row gives the delete and move buttons something to act on straight away.
        if (ListViewUses->topLevelItemCount())
            ListViewUses->setCurrentItem(ListViewUses->topLevelItem(0));
        ListViewUses->setFocus();
    }
}

// Tab and node are passed in because the caller may already have moved on: in both change handlers
// the widget's current item or tab is the new one. With an answer other than Yes the flag is
// cleared too, so the same text isn't asked about again.
void TFormScript::askSave(int tab, QTreeWidgetItem* node)
{
    if (!SpeedButtonSave->isEnabled())
        return;
    if (platform::ui::question(getLangText(QStringLiteral("是否保存？"), 10345)) == platform::ui::Answer::Yes) {
        if (tab == 0)
            saveEvent(node);
        else
            save(tab);
    }
    SpeedButtonSave->setEnabled(false);
}

// The file list needs no branch, since deleteUse, moveUseUp and moveUseDown write it at once.
void TFormScript::save(int tab)
{
    if (tab == 0)
        saveEvent(TreeViewEvent->currentItem());
    else if (tab == 1)
        saveScript();
    SpeedButtonSave->setEnabled(false);
}

// The text comes from RichEditEvent whichever node is given, so this must run before another event
// is loaded into the editor. Top-level nodes carry no text and are ignored.
void TFormScript::saveEvent(QTreeWidgetItem* node)
{
    if (!node || !node->parent())
        return;
    OpenPage->markModified();
    platform::XmlNode e = eventOf(node);
    if (e.isNull())
        return;
    e.child(QStringLiteral("eventText")).setText(storedText(RichEditEvent));
    writePageFile();
}

void TFormScript::saveScript()
{
    platform::XmlNode r = scriptRoot();
    r.child(QStringLiteral("scriptPageIn")).setText(ComboBoxInOut->currentText());
    const bool inPage = ComboBoxInOut->currentText() == getLangText(QStringLiteral("页面内"), 10354);
    // Outside the page, position and language are stored empty, and loadScript then shows the
    // first entry of each box.
    r.child(QStringLiteral("scriptPosition")).setText(inPage ? ComboBoxBodyBefore->currentText() : QString());
    r.child(QStringLiteral("scriptLanguage")).setText(inPage ? ComboBoxScriptLanguage->currentText() : QString());
    r.child(QStringLiteral("scriptText")).setText(storedText(RichEditScript));
    writePageFile();
    OpenPage->markModified();
}

// loading_ is set around the selections because the box handlers would otherwise enable Save for
// text that has only been read.
void TFormScript::loadScript()
{
    loading_ = true;
    platform::XmlNode r = scriptRoot();
    scriptSelectText(ComboBoxInOut, r.child(QStringLiteral("scriptPageIn")).text());
    scriptSelectText(ComboBoxBodyBefore, r.child(QStringLiteral("scriptPosition")).text());
    setLines(RichEditScript, r.child(QStringLiteral("scriptText")).text());
    const QString language = r.child(QStringLiteral("scriptLanguage")).text();
    r.child(QStringLiteral("scriptType"));
    scriptSelectText(ComboBoxScriptLanguage, language);
    loading_ = false;
}

// Fields count from 1. A stored "a.js|js;b.js|js" gives two rows, each with a file name and a
// type; a blank value leaves the list empty.
void TFormScript::loadUses()
{
    ListViewUses->clear();
    const QString uses = scriptRoot().child(QStringLiteral("scriptUses")).text();
    if (uses.trimmed().isEmpty())
        return;
    const int n = TFormFunction::fieldCount(uses, QLatin1Char(';'));
    for (int i = 1; i <= n; ++i) {
        const QString entry = TFormFunction::nthField(uses, QLatin1Char(';'), i);
        auto* item = new QTreeWidgetItem(ListViewUses);
        item->setText(0, TFormFunction::nthField(entry, QLatin1Char('|'), 1));
        item->setText(1, TFormFunction::nthField(entry, QLatin1Char('|'), 2));
    }
}

void TFormScript::deleteEvent()
{
    QTreeWidgetItem* node = TreeViewEvent->currentItem();
    if (!node || !node->parent())
        return;
    // Both XML nodes are found through the tree captions, so they must be looked up before the
    // tree node is deleted.
    platform::XmlNode list = eventListOf(node->parent()->text(0));
    platform::XmlNode e = eventOf(node);
    if (!list.isNull() && !e.isNull())
        list.removeChild(e);
    writePageFile();
    {
        // Deleting the current node changes the current item. Blocked signals keep the handler
        // from offering to save text for an event that is gone; showEvent is called by hand
        // instead.
        const QSignalBlocker block(TreeViewEvent);
        delete node;
    }
    showEvent(TreeViewEvent->currentItem());
    RichEditEvent->clear();
    RichEditEvent->setFocus();
    SpeedButtonSave->setEnabled(false);
    OpenPage->markModified();
}

void TFormScript::deleteUse()
{
    QTreeWidgetItem* row = ListViewUses->currentItem();
    if (!row)
        return;
    const int index = ListViewUses->indexOfTopLevelItem(row);
    delete row;
    ListViewUses->setFocus();
    // The row that moves up into the gap becomes current, or the last one if the end was deleted:
    // removing index 2 of three rows leaves n = 2 and selects min(2, 1) = 1.
    if (const int n = ListViewUses->topLevelItemCount())
        ListViewUses->setCurrentItem(ListViewUses->topLevelItem(std::min(index, n - 1)));
    saveUses();
    OpenPage->markModified();
}

void TFormScript::moveUseUp()
{
    // With no current row the index is -1, so this one test covers both that case and the top row.
    const int index = ListViewUses->indexOfTopLevelItem(ListViewUses->currentItem());
    if (index <= 0)
        return;
    // The row's content is copied out before the item is destroyed, then inserted again one place
    // higher.
    const QString row = TFormFunction::getListRow(ListViewUses, index);
    delete ListViewUses->takeTopLevelItem(index);
    TFormFunction::insertListRow(ListViewUses, row, index - 1);
    ListViewUses->setCurrentItem(ListViewUses->topLevelItem(index - 1));
    saveUses();
}

void TFormScript::moveUseDown()
{
    const int index = ListViewUses->indexOfTopLevelItem(ListViewUses->currentItem());
    if (index < 0 || index >= ListViewUses->topLevelItemCount() - 1)
        return;
    const QString row = TFormFunction::getListRow(ListViewUses, index);
    delete ListViewUses->takeTopLevelItem(index);
    // The index refers to the list without the row: moving A down in A, B, C leaves B, C, and
    // inserting at 1 gives B, A, C.
    TFormFunction::insertListRow(ListViewUses, row, index + 1);
    ListViewUses->setCurrentItem(ListViewUses->topLevelItem(index + 1));
    saveUses();
}

void TFormScript::openAddEvent() { scriptopeners::openAddEvent(this); }

void TFormScript::openAddFile() { scriptopeners::openAddFile(this); }

void TFormScript::openCodeModel()
{
    // Set before the opener runs, so that it already tells event code from page script by then.
    OpenPage->scriptMode =
        PageControl->currentIndex() == 0 ? QStringLiteral("pageCodeEvent") : QStringLiteral("pageCodeScript");
    scriptopeners::openCodeModel(this);
}

// The file list has no editor but still yields RichEditEvent here, so code that can run on that
// tab must check the tab itself.
QPlainTextEdit* TFormScript::activeEditor() const
{
    return PageControl->currentIndex() == 1 ? RichEditScript : RichEditEvent;
}

// A null string marks an unused slot, and position -1 means that no step exists.
void TFormScript::resetHistory()
{
    std::fill(historyTexts.begin(), historyTexts.end(), QString());
    std::fill(historyCarets.begin(), historyCarets.end(), 0);
    historyPosition = -1;
    SpeedButtonUndo->setEnabled(false);
    SpeedButtonRedo->setEnabled(false);
}

// Slot 0 becomes the loaded text, the step that undo can't go below. historyPending makes the
// first undo record the current text before it steps back.
void TFormScript::startHistory()
{
    resetHistory();
    historyPending = true;
    historyTexts[0] = activeEditor()->toPlainText();
    historyCarets[0] = activeEditor()->textCursor().selectionStart();
    historyPosition = historyTop = 0;
}

void TFormScript::recordHistory()
{
    // A new step overwrites what redo could have reached: at position 2 with top 4, the text goes
    // into slot 3, the top becomes 3 and slot 4 is cleared. Once the last slot is used, no further
    // steps are stored.
    if (historyPosition < historySize - 1) {
        ++historyPosition;
        historyTexts[historyPosition] = activeEditor()->toPlainText();
        historyCarets[historyPosition] = activeEditor()->textCursor().selectionStart();
        historyTop = historyPosition;
        SpeedButtonUndo->setEnabled(true);
    }
    for (int i = historyPosition + 1; i < historySize && !historyTexts[i].isNull(); ++i)
        historyTexts[i] = QString();
}

void TFormScript::undo()
{
    // Typing since the last step is recorded first, also after an earlier undo, so
    // redo can bring it back.
    if (historyPending || (historyPosition >= 0 && activeEditor()->toPlainText() != historyTexts[historyPosition])) {
        recordHistory();
        historyPending = false;
    }
    if (historyPosition >= 1) {
        --historyPosition;
        QPlainTextEdit* e = activeEditor();
        e->setPlainText(historyTexts[historyPosition]);
        QTextCursor c = e->textCursor();
        // setPlainText puts the caret at the start, so the saved one is restored, capped at the
        // text length because setPosition needs a valid position.
        c.setPosition(std::min(historyCarets[historyPosition], int(e->toPlainText().size())));
        e->setTextCursor(c);
        SpeedButtonRedo->setEnabled(true);
    }
    if (historyPosition < 1)
        SpeedButtonUndo->setEnabled(false);
}

// Moves forward up to historyTop, the newest step recorded, and disables the button on reaching
// it.
void TFormScript::redo()
{
    if (historyPosition < historyTop) {
        ++historyPosition;
        QPlainTextEdit* e = activeEditor();
        e->setPlainText(historyTexts[historyPosition]);
        QTextCursor c = e->textCursor();
        c.setPosition(std::min(historyCarets[historyPosition], int(e->toPlainText().size())));
        e->setTextCursor(c);
        SpeedButtonUndo->setEnabled(true);
        if (historyPosition == historyTop)
            SpeedButtonRedo->setEnabled(false);
    }
}

bool TFormScript::findNext(const QString& what, int options)
{
    if (PageControl->currentIndex() == 2)
        return false;
    QPlainTextEdit* e = activeEditor();
    const int length = int(e->toPlainText().size()) + e->document()->blockCount() * 1; // CR LF after every line
    QTextCursor c = e->textCursor();
    if (textOffset(e, c.selectionStart()) >= length) {
        c.setPosition(0);
        e->setTextCursor(c);
    }
    const int at = findText(e, what, options);
    if (at < 0) {
        platform::ui::message(getLangText(QStringLiteral("找不到"), 10344) + QLatin1Char('"') + what + QLatin1Char('"'));
        return false;
    }
    // findText counts a line break as two characters and the editor as one, so both ends are
    // converted: in "ab", "cd" on two lines, "cd" is found at 4 to 6 and selected at 3 to 5. The
    // match stays selected, and the next downward search starts behind it.
    c.setPosition(editorPosition(e, at));
    c.setPosition(editorPosition(e, at + int(what.size())), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    return true;
}

void TFormScript::replace(const QString& what, const QString& with, int options, bool all)
{
    // Records the text before the change. The next undo sees that the editor differs, records the
    // replaced text as well, and then steps back to this one.
    recordHistory();
    QPlainTextEdit* e = PageControl->currentIndex() == 0 ? RichEditEvent : RichEditScript;
    if (!all) {
        // Replaces the current selection, or inserts at the caret if there is none, then moves on
        // to the next match.
        e->textCursor().insertText(with);
        findNext(what, options);
        return;
    }
    QString text = e->toPlainText();
    text.replace(what, with, (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive);
    e->setPlainText(text);
}

// Both editors get the same font, and the size is written to the configuration on each call,
// including the one from the constructor.
void TFormScript::applyFontSize()
{
    QFont f = RichEditEvent->font();
    f.setPointSize(ComboBoxFontSize->currentText().toInt());
    RichEditEvent->setFont(f);
    RichEditScript->setFont(f);
    platform::TIniFile(Program->configFile)
        .WriteString(QStringLiteral("System"), QStringLiteral("ScriptFontSize"), ComboBoxFontSize->currentText());
}

void TFormScript::applyWordWrap()
{
    // Index 0 must stay the wrapping entry in setLanguageTexts, as the index rather than the
    // caption is stored.
    const auto mode = ComboBoxWordWrap->currentIndex() == 0 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    RichEditEvent->setLineWrapMode(mode);
    RichEditScript->setLineWrapMode(mode);
    platform::TIniFile(Program->configFile)
        .WriteString(QStringLiteral("System"), QStringLiteral("ScriptWordWarp"), QString::number(ComboBoxWordWrap->currentIndex()));
}

// Returning true consumes the key; false passes it on to the editor.
bool TFormScript::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QPlainTextEdit*>(watched);
    if (!editor || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const int k = key->key();
    // On release the character is already in the text. Ending a word or line in the event editor
    // thus makes an undo step, while for the script editor the steps come from pasting, replacing
    // and undo itself.
    if (event->type() == QEvent::KeyRelease) {
        if (editor == RichEditEvent && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Comma || k == Qt::Key_Period))
            recordHistory();
        return false;
    }
    // Judges by the key whether the text is about to change, as the editor hasn't handled it yet.
    // Punctuation is recognised by the character typed rather than by key code.
    const bool editing = k == Qt::Key_Space || k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Return ||
                         k == Qt::Key_Enter || k == Qt::Key_Tab || (k >= Qt::Key_0 && k <= Qt::Key_9) ||
                         (k >= Qt::Key_A && k <= Qt::Key_Z) || (!key->text().isEmpty() && key->text()[0].isPunct());
    if (editing && !(ctrl && (k == Qt::Key_A || k == Qt::Key_X || k == Qt::Key_C)))
        SpeedButtonSave->setEnabled(true);
    if (!ctrl)
        return false;
    switch (k) {
    // Consuming Ctrl+Z and Ctrl+Y keeps the editor's built-in undo and redo from acting on top of
    // this history.
    case Qt::Key_Z:
        undo();
        return true;
    case Qt::Key_Y:
        redo();
        return true;
    case Qt::Key_S:
        if (SpeedButtonSave->isEnabled())
            save(PageControl->currentIndex());
        return true;
    case Qt::Key_F:
        SpeedButtonSearch->click();
        return true;
    case Qt::Key_H:
        SpeedButtonReplace->click();
        return true;
    // The step is recorded before the paste, which the editor then performs itself because the key
    // is passed on.
    case Qt::Key_V:
        recordHistory();
        SpeedButtonSave->setEnabled(true);
        return false;
    default:
        return false;
    }
}

// The question comes first so that the page markers are updated after any saving. The answer
// doesn't keep the dialog open.
void TFormScript::closeEvent(QCloseEvent* event)
{
    askSave(PageControl->currentIndex(), TreeViewEvent->currentItem());
    OpenPage->updatePageMarkers();
    QDialog::closeEvent(event);
}

// Turns an editor position into an offset in the CR LF text. In "ab", "cd" the "c" is at position
// 3 in block 1, which gives 4; editorPosition reverses this.
int TFormScript::textOffset(const QPlainTextEdit* editor, int position)
{
    // Each block break is one character in the editor and two (CR LF) in the text.
    return position + editor->document()->findBlock(position).blockNumber();
}

int TFormScript::editorPosition(const QPlainTextEdit* editor, int offset)
{
    QTextBlock block = editor->document()->firstBlock();
    int consumed = 0;
    while (block.isValid()) {
        const int len = block.length() - 1; // without the break
        // An offset beyond the text ends up at the end of the last line. One between CR and LF
        // lands at the end of its line: in "ab", "cd" offset 3 is reached in the second block as 3
        // + (3 - 4) = 2.
        if (offset <= consumed + len || !block.next().isValid())
            return block.position() + std::min(offset - consumed, len);
        consumed += len + 2;
        block = block.next();
    }
    return 0;
}

// Searches the text with CR LF after each line, the last included, and returns an offset in that
// form or -1. Downward it starts at the selection's end, so a match that is still selected isn't
// found again.
int TFormScript::findText(const QPlainTextEdit* editor, const QString& what, int options)
{
    QString text = editor->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    const QTextCursor cursor = editor->textCursor();
    const int start = textOffset(editor, cursor.selectionStart());
    const int end = textOffset(editor, cursor.selectionEnd());
    const Qt::CaseSensitivity cs = (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty pattern would match everywhere, and the upward loop, which advances by the
    // pattern's length, would never end.
    if (what.isEmpty())
        return -1;
    if (options & FindDown)
        return text.indexOf(what, end, cs);
    // Upwards: the last non-overlapping occurrence that lies wholly before the selection.
    const QString before = text.left(std::max(0, start));
    // For "aa" in "aaa" the matches are tried at 0 and then from 2, so the result is 0, not 1.
    int found = -1;
    for (int at = before.indexOf(what, 0, cs); at >= 0; at = before.indexOf(what, at + what.size(), cs))
        found = at;
    return found;
}

// Writes the rows in the form loadUses reads, such as "a.js|js;b.js|js". An empty list gives an
// empty string, which loadUses shows as no rows.
void TFormScript::saveUses()
{
    QStringList rows;
    for (int i = 0; i < ListViewUses->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListViewUses->topLevelItem(i);
        rows << item->text(0) + QLatin1Char('|') + item->text(1);
    }
    OpenPage->pageDocument().documentElement().child(QStringLiteral("scriptUses")).setText(rows.join(QLatin1Char(';')));
    writePageFile();
}

// Saves the document and reads it back, so memory matches the file. Treat nodes fetched earlier as
// stale after this call; the methods here finish with theirs before making it.
void TFormScript::writePageFile()
{
    // No undo snapshot: the page stays marked, so the main window's next save takes one.
    const QString file = OpenPage->pageFilePath(OpenPage->currentTab);
    OpenPage->pageDocument().saveToFile(file);
    OpenPage->pageDocument().loadFromFile(file);
}
