/*
 * Moves values between the property sheet's controls and the page document's element for a
 * component. A command or class name is resolved to table rows, and the row's family picks one
 * branch in writeFamily and the matching one in readFamily, so the two have to change together.
 * Writes run inside writeWhole, which restores the old entry on failure; reads run one by one, and
 * a failed one has its controls emptied. Controls are filled with their signals blocked. The
 * sheet, the selection, the open page and the project are shared global objects, and the first
 * selected name is the one that counts.
 */
#include "binding/mainFu.h"
#include "binding/acceptance.h"
#include "binding/commands.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "mainwindow/kinds.h"
#include "mainwindow/pagedoc_elements.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/xmlchanges.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The constructor does not set this pointer, so it stays null until the code that creates the
// object assigns it.
TFormMainFuFu* FormMainFuFu = nullptr;

// Null means no hook. store calls it after the text is set, so a hook that throws leaves that
// element already changed, which is the state writeWhole has to undo.
void (*binding::writeProbe)() = nullptr;

TFormMainFuFu::TFormMainFuFu(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMainFuFu"));
}

namespace mainfu_detail {

using binding::Command;
using binding::Family;
using platform::XmlNode;

// Empty parts are skipped, so an empty text gives an empty list and not one empty name. Order is
// kept, because callers pair element i with control i.
QStringList splitNames(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// A component's own name is the name of its element under "componet", so renaming one without the
// other loses its values.
XmlNode entryOf(const QString& name)
{
    return OpenPage->pageDocument().documentElement().child(QStringLiteral("componet")).child(name);
}

// Every element a writer sets goes through here, so a test can make a writer fail part-way.
void store(XmlNode element, const QString& text)
{
    // The text is set before the hook runs; the other order would let a hook fail without leaving
    // anything half written.
    element.setText(text);
    if (binding::writeProbe)
        binding::writeProbe();
}

// Adds a new child on each call, even if one of that name exists. Repeated "id" or "name" children
// are how the list sections are built, so callers empty the section first.
void storeChild(XmlNode parent, const QString& name, const QString& text) { store(parent.addChild(name), text); }

// Never returns null: a missing sheet or control throws, which makes the running writer or reader
// fail as a whole instead of skipping one value.
template <class T> T* sheet(const QString& name)
{
    T* control = FormProperty ? FormProperty->control<T>(name) : nullptr;
    if (!control)
        throw platform::EAccessError(QStringLiteral("the property sheet has no control ") + name);
    return control;
}

// The multi-line control is tried first because a sheet field may be either type under the same
// name. If it is neither, sheet() throws.
QString editText(const QString& name)
{
    if (auto* plain = FormProperty ? FormProperty->control<QPlainTextEdit>(name) : nullptr)
        return plain->toPlainText();
    return sheet<QLineEdit>(name)->text();
}

// Takes the same two control types as editText. Signals are blocked so that loading a stored value
// does not set off handlers meant for typing.
void setEditText(const QString& name, const QString& text)
{
    if (auto* plain = FormProperty ? FormProperty->control<QPlainTextEdit>(name) : nullptr) {
        const QSignalBlocker block(plain);
        plain->setPlainText(text);
        return;
    }
    QLineEdit* edit = sheet<QLineEdit>(name);
    const QSignalBlocker block(edit);
    edit->setText(text);
}

// Reads the selected item and not currentText(), which in an editable combo box may be typed text
// that belongs to no item. No selection gives an empty text.
QString selectedText(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex());
}

// An index outside the items clears the selection: with three items, 3 and -1 both end as -1.
void selectIndex(QComboBox* combo, int index)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// The first item whose text equals the stored text exactly; none when no item does.
void selectExact(QComboBox* combo, const QString& text)
{
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i)
        if (combo->itemText(i) == text)
            found = i;
    selectIndex(combo, found);
}

// A memo's lines joined by CR LF, nothing after the last line.
QString crlfText(const QString& plain)
{
    // The pair CR LF has to be replaced before the single CR, or one line break would turn into
    // two. "a\r\nb\rc" first becomes three lines parted by LF and is then joined with CR LF
    // throughout.
    QString text = plain;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n')).join(QLatin1String("\r\n"));
}

// The terminal is read from the document on each call, so writer and reader use the same element
// as long as the page's terminal stays the same.
QString gridElementName(const Command& c)
{
    XmlNode root = OpenPage->pageDocument().documentElement();
    const QString terminal = root.child(QStringLiteral("terminal")).text();
    return pagedoc::gridElement(QString::fromLatin1(c.elements), terminal);
}

// Empty both when no live component has this name and when its class has no canvas entry; Size
// then handles just height and width.
QStringList zoneNames(const QString& name)
{
    const QWidget* live = Selection->getComponent(name);
    if (!live)
        return {};
    const kinds::CanvasInfo* info = kinds::canvasOf(platform::classNameOf(live));
    return info ? splitNames(info->zones) : QStringList();
}

// Removes colons first and then hands the rest to stripSpaces. The cleaned text goes to the
// document only; the edit keeps what was typed until the next read.
QString cleanIdent(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(':'));
    return TFormFunction::stripSpaces(t);
}

// An id goes into markup, style-sheet selectors and script names alike: a quote or a
// bracket typed into it would end the attribute it stands in.
QString cleanHtmlId(const QString& text)
{
    // Characters that do not fit are dropped, not replaced: "main-box 1" becomes "mainbox1".
    // Accented letters go too, since the ranges below are plain ASCII, and a text without any
    // allowed character becomes empty.
    QString t;
    t.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_')
            t += ch;
    }
    return t;
}

// ---- item list, tab rows and menu tree carriers ----

QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Replaces the whole content, so an empty list of texts is the way to clear a list.
void fillList(QListWidget* list, const QStringList& texts)
{
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(texts);
}

// The order here has to match kTreeListElements, since both are used with the same index. The
// pointers are fetched again on each call because the sheet may have been created anew; the sheet
// has to exist by then.
QListWidget* const* treeLists()
{
    static QListWidget* lists[8];
    lists[0] = FormProperty->ListBoxTreeId;
    lists[1] = FormProperty->ListBoxTreeLinkId;
    lists[2] = FormProperty->ListBoxTreeTargetId;
    lists[3] = FormProperty->ListBoxTreeActionId;
    lists[4] = FormProperty->ListBoxTreeIcon;
    lists[5] = FormProperty->ListBoxTreeBadge;
    lists[6] = FormProperty->ListBoxTreeButtonColor;
    lists[7] = FormProperty->ListBoxTreeIsTitle;
    return lists;
}
// Entry 0, "treeId", has a second role: readMenu takes the number of entries for all eight lists
// from it.
constexpr const char* kTreeListElements[8] = {"treeId", "treeLinkId", "treeTargetId", "treeActionId",
                                               "icon",   "badge",      "buttonColor",  "isTitle"};

// Replaces the stored menu completely: first the nodes as a flat list with parent ids, then one
// section for each parallel list.
void writeMenu(const QString& name)
{
    XmlNode tree = entryOf(name).child(QStringLiteral("tree"));
    tree.removeAllChildren();
    QTreeWidget* view = FormProperty->TreeViewMenu;
    // A menu without items leaves "tree" empty, so the parallel lists are not written either.
    if (view->topLevelItemCount() == 0)
        return;
    XmlNode treeview = tree.addChild(QStringLiteral("treeview"));
    // The iterator visits a parent before its children, so the flat list keeps the order shown in
    // the sheet.
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        XmlNode node = treeview.addChild(QStringLiteral("treenode"));
        // The nesting survives only through this id. An item with id 2 below item 1 is stored as
        // id 2 with "pareantId" 1; a top-level item gets "0", the value readMenu starts from.
        const QTreeWidgetItem* parent = (*it)->parent();
        storeChild(node, QStringLiteral("id"), QString::number((*it)->data(0, Qt::UserRole).toInt()));
        storeChild(node, QStringLiteral("name"), (*it)->text(0));
        storeChild(node, QStringLiteral("pareantId"),
                   parent ? QString::number(parent->data(0, Qt::UserRole).toInt()) : QStringLiteral("0"));
    }
    QListWidget* const* lists = treeLists();
    for (int l = 0; l < 8; ++l) {
        XmlNode section = tree.addChild(QString::fromLatin1(kTreeListElements[l]));
        for (int i = 0; i < lists[l]->count(); ++i)
            storeChild(section, QStringLiteral("id"), lists[l]->item(i)->text());
    }
}

// Index k means the same stored node in all four lists, so they have to grow together. placed
// tells which nodes are already in the tree.
struct MenuRows {
    QStringList ids, names, parents;
    QList<bool> placed;
};

// Strict on purpose of the rebuild: a bad id throws and is not taken for 0, which would move the
// node to the top level.
int menuInt(const QString& text)
{
    if (!TFormFunction::isInteger(text))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    bool ok = false;
    // The check above is about the form of the text. A number too large for an int fails here and
    // throws as well.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

// Each stored item is placed at most once, so an id of 0, a repeated id or a cycle
// cannot make the rebuild run forever.
void addMenuChildren(MenuRows& rows, int parentId, QTreeWidgetItem* parentNode)
{
    guarded(258, [&] {
        for (int k = 0; k < rows.ids.size(); ++k) {
            // Tests placed first, so the parent text of a finished row is not parsed again.
            if (rows.placed[k] || menuInt(rows.parents[k]) != parentId)
                continue;
            // Marked before the recursion. With rows (id 1, parent 0) and (id 1, parent 1), the
            // second is placed under the first, and the nested search for parent 1 then finds
            // nothing left.
            rows.placed[k] = true;
            const int id = menuInt(rows.ids[k]);
            auto* node = new QTreeWidgetItem(parentNode, QStringList{rows.names[k]});
            node->setData(0, Qt::UserRole, id);
            addMenuChildren(rows, id, node);
        }
    });
}

// Empties the tree and the eight lists before it looks at the document, so an error further down
// cannot leave the previous component's menu on screen.
void readMenu(const QString& name)
{
    QTreeWidget* view = FormProperty->TreeViewMenu;
    QListWidget* const* lists = treeLists();
    {
        const QSignalBlocker block(view);
        view->clear();
    }
    for (int l = 0; l < 8; ++l)
        fillList(lists[l], {});
    XmlNode tree = entryOf(name).child(QStringLiteral("tree"));
    MenuRows rows;
    // The nodes are collected first because a child may be stored before its parent; the tree is
    // built from the complete set afterwards.
    for (const XmlNode& node : tree.child(QStringLiteral("treeview")).children()) {
        rows.ids << platform::childTextOf(node, QStringLiteral("id"));
        rows.names << platform::childTextOf(node, QStringLiteral("name"));
        rows.parents << platform::childTextOf(node, QStringLiteral("pareantId"));
        rows.placed << false;
    }
    {
        const QSignalBlocker block(view);
        for (int k = 0; k < rows.ids.size(); ++k) {
            // This pass takes the top-level rows, those with parent 0. addMenuChildren brings in
            // what hangs below each before the loop goes on.
            if (rows.placed[k] || menuInt(rows.parents[k]) != 0)
                continue;
            rows.placed[k] = true;
            const int id = menuInt(rows.ids[k]);
            auto* node = new QTreeWidgetItem(view, QStringList{rows.names[k]});
            node->setData(0, Qt::UserRole, id);
            // An item with id 0 gets no children: searching for parent 0 would pull the remaining
            // top-level rows under it.
            if (id != 0)
                addMenuChildren(rows, id, node);
        }
    }
    // Without entries in "treeId" the lists stay as emptied above.
    const int n = tree.child(QStringLiteral("treeId")).childCount();
    if (n == 0)
        return;
    // Each list gets exactly n texts so that row j means the same item in all eight. With three
    // entries in "treeId" and one in "icon", the icon list gets that one and two empty texts.
    for (int l = 0; l < 8; ++l) {
        XmlNode section = tree.child(QString::fromLatin1(kTreeListElements[l]));
        QStringList texts;
        for (int j = 0; j < n; ++j)
            texts << (j < section.childCount() ? section.childAt(j).text() : QString());
        fillList(lists[l], texts);
    }
}

// Turns a missing position into an empty text; writeList uses it to keep its sections equally
// long.
QString entryAt(const QStringList& texts, int k) { return k < texts.size() ? texts.at(k) : QString(); }

// Writes four sections in which position k belongs to the same item. They are created even when
// there are no rows.
void writeList(const QString& name)
{
    XmlNode list = entryOf(name).child(QStringLiteral("list"));
    list.removeAllChildren();
    XmlNode names = list.addChild(QStringLiteral("name"));
    XmlNode links = list.addChild(QStringLiteral("linkId"));
    XmlNode targets = list.addChild(QStringLiteral("targetId"));
    XmlNode actions = list.addChild(QStringLiteral("actionId"));
    // The rows of this view decide how many items are stored; surplus entries in the id lists are
    // not written.
    QTreeWidget* rows = FormProperty->ListBoxList;
    const QStringList linkIds = listTexts(FormProperty->ListBoxLink);
    const QStringList targetIds = listTexts(FormProperty->ListBoxTarget);
    const QStringList actionIds = listTexts(FormProperty->ListBoxAction);
    // Short id carriers are padded with empty ids: no item is dropped.
    for (int k = 0; k < rows->topLevelItemCount(); ++k) {
        storeChild(names, QStringLiteral("listname"), TFormFunction::getListRow(rows, k));
        storeChild(links, QStringLiteral("id"), entryAt(linkIds, k));
        storeChild(targets, QStringLiteral("id"), entryAt(targetIds, k));
        storeChild(actions, QStringLiteral("id"), entryAt(actionIds, k));
    }
}

// The number of columns comes from the list passed in. Captions are set even when the header is
// hidden.
void setListColumns(QTreeWidget* view, const QList<QPair<QString, int>>& columns, bool headers)
{
    view->setColumnCount(columns.size());
    QStringList captions;
    for (const auto& c : columns)
        captions << c.first;
    view->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        view->setColumnWidth(i, columns.at(i).second);
    view->setHeaderHidden(!headers);
}

// Sets up the columns by component kind, then fills the rows and the three id lists.
void readList(const QString& name)
{
    QTreeWidget* view = FormProperty->ListBoxList;
    const QSignalBlocker block(view);
    view->clear();
    fillList(FormProperty->ListBoxLink, {});
    fillList(FormProperty->ListBoxTarget, {});
    fillList(FormProperty->ListBoxAction, {});
    // The kind comes from the first selected component while the rows come from the name passed
    // in, so the two should be the same component, as they are when readXml calls.
    const QWidget* live = Selection->getComponent(Selection->selectedNames.value(0));
    const QString kind = platform::classNameOf(live);
    if (kind == QLatin1String("TJTextLi")) {
        // Looks at the combo box, not at the document. For the columns to fit this component, its
        // ColNumber reader has to run before this one.
        if (FormProperty->ComboBoxColNumber->currentText() == QLatin1String("2"))
            setListColumns(view, {{getLangText(QStringLiteral("第一列"), 10297), 80}, {getLangText(QStringLiteral("第二列"), 10298), 55}},
                           true);
        else
            setListColumns(view, {{QString(), 130}}, false);
    } else if (TSelection::isInCommaList(kind, QStringLiteral("TJMenuPop,TJPaging,TJPathNavigation"))) {
        setListColumns(view, {{QString(), 130}}, false);
    } else {
        // The remaining kinds always show two columns, so the combo box is set to its second item
        // to agree with that.
        selectIndex(FormProperty->ComboBoxColNumber, 1);
        setListColumns(view, {{getLangText(QStringLiteral("标签"), 10295), 80}, {getLangText(QStringLiteral("值"), 10296), 55}}, true);
    }
    XmlNode list = entryOf(name).child(QStringLiteral("list"));
    const XmlNode names = list.child(QStringLiteral("name"));
    const XmlNode links = list.child(QStringLiteral("linkId"));
    const XmlNode targets = list.child(QStringLiteral("targetId"));
    const XmlNode actions = list.child(QStringLiteral("actionId"));
    // Position k in a section, or an empty text when the section is shorter.
    auto at = [](const XmlNode& section, int k) { return k < section.childCount() ? section.childAt(k).text() : QString(); };
    QStringList linkIds, targetIds, actionIds;
    // The "name" section sets the number of rows. With three names and one link id, the link list
    // becomes that id and two empty texts.
    for (int k = 0; k < names.childCount(); ++k) {
        TFormFunction::addListRow(view, names.childAt(k).text());
        // Short sections read as empty ids, so the next write keeps every item.
        linkIds << at(links, k);
        targetIds << at(targets, k);
        actionIds << at(actions, k);
    }
    fillList(FormProperty->ListBoxLink, linkIds);
    fillList(FormProperty->ListBoxTarget, targetIds);
    fillList(FormProperty->ListBoxAction, actionIds);
}

// Each row becomes one "name" element holding the text getListRow makes of the row, and readTabs
// passes that text to addListRow.
void writeTabs(const QString& name)
{
    XmlNode list = entryOf(name).child(QStringLiteral("list"));
    list.removeAllChildren();
    QTreeWidget* rows = FormProperty->ListBoxTabs;
    for (int k = 0; k < rows->topLevelItemCount(); ++k)
        storeChild(list, QStringLiteral("name"), TFormFunction::getListRow(rows, k));
}

void readTabs(const QString& name)
{
    QTreeWidget* view = FormProperty->ListBoxTabs;
    const QSignalBlocker block(view);
    view->clear();
    // Takes the children of "list" in order without looking at their element names.
    for (const XmlNode& row : entryOf(name).child(QStringLiteral("list")).children())
        TFormFunction::addListRow(view, row.text());
}

// ---- reference rows: display texts ----

struct Fields {
    // Empty fields are kept and blanks around a field are cut: "7| box |" gives "7", "box" and "".
    // An empty text still gives one empty field, so count() is never 0.
    QStringList parts;
    explicit Fields(const QString& t)
    {
        for (const QString& p : t.split(QLatin1Char('|')))
            parts << p.trimmed();
    }
    int count() const { return int(parts.size()); }
    // A position past the end gives an empty text, so callers may ask for an optional field
    // without testing count().
    QString at(int i) const { return parts.value(i); }
};

// A field that is not a whole number, or does not fit an int, throws. The reader for reference
// rows then shows the stored text.
int pageIdOf(const QString& field)
{
    bool ok = false;
    const int id = field.toInt(&ok);
    if (!TFormFunction::isInteger(field) || !ok)
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(field));
    return id;
}

QString pageName(const QString& field) { return OpenProject->getPageNameById(pageIdOf(field)); }
QString pageHtmlId(const QString& page, const QString& component)
{
    return OpenProject->getPageHtmlId(pageIdOf(page), component);
}
// An empty part still leaves its hyphen, so a missing name shows as a gap and not as a shorter
// reference.
QString dash(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char('-')); }

bool blank(const QString& t) { return t.trimmed().isEmpty(); }

QString linkDisplay(const QString& t, bool titleRight)
{
    if (blank(t))
        return QString();
    // Has to come before the count of fields: "url|" plus an address also has two fields, and
    // "url" would be parsed as a page id and throw.
    if (t.left(4) == QLatin1String("url|"))
        return Fields(t).at(1);
    // Also a single field that is no number, so without this test it would be looked up as a
    // component name.
    if (t == QLatin1String("goback"))
        return QStringLiteral("上一个页面");
    const Fields f(t);
    // One field means a page when it is a number and a component otherwise: "12" shows the name of
    // page 12, "box" the html id of component box.
    if (f.count() == 1)
        return TFormFunction::isInteger(f.at(0)) ? pageName(f.at(0)) : Selection->getHtmlId(f.at(0));
    // "12|box" shows the name of page 12, a hyphen and the html id of box on that page. A
    // title-right link shows its second field as stored, without a lookup.
    if (f.count() == 2)
        return dash({pageName(f.at(0)), titleRight ? f.at(1) : pageHtmlId(f.at(0), f.at(1))});
    return t; // three or more fields: the stored text, never a stale display
}

QString targetDisplay(const QString& t)
{
    if (t.isEmpty())
        return QString();
    // These window names are shown as they are; otherwise each would be one field and be looked up
    // as a component.
    static const QStringList windows{QStringLiteral("_self"), QStringLiteral("_blank"), QStringLiteral("_parent"),
                                     QStringLiteral("_top")};
    if (windows.contains(t))
        return t;
    const Fields f(t);
    // The number of fields decides what they mean. "12|box|_blank" is page, component and a last
    // field that is shown unchanged.
    switch (f.count()) {
    case 1: return Selection->getHtmlId(f.at(0));
    case 2: return dash({pageName(f.at(0)), pageHtmlId(f.at(0), f.at(1))});
    case 3: return dash({pageName(f.at(0)), pageHtmlId(f.at(0), f.at(1)), f.at(2)});
    default: return t;
    }
}

QString titleRightTargetDisplay(const QString& t)
{
    // Fewer than two fields means there is no page to look up, so the text is shown as stored.
    const Fields f(t);
    if (f.count() < 2)
        return t;
    QString out = dash({pageName(f.at(0)), f.at(1)});
    // "12|_self|" has an empty third field, and this test keeps a loose hyphen off the end.
    if (!blank(f.at(2)))
        out += QLatin1Char('-') + f.at(2);
    return out;
}

QString actionDisplay(const QString& t)
{
    if (blank(t))
        return QString();
    const Fields f(t);
    // The first field is the action in both forms. "open|box" names a component by itself;
    // "open|12|box" also names its page, so the component is looked up there.
    switch (f.count()) {
    case 3: return dash({f.at(0), pageName(f.at(1)), pageHtmlId(f.at(1), f.at(2))});
    case 2: return dash({f.at(0), Selection->getHtmlId(f.at(1))});
    default: return t; // an action name alone, or four and more fields
    }
}

QString resultShowDisplay(const QString& t)
{
    const Fields f(t);
    // An empty text also counts as one field, hence the test before the lookup. From the third
    // field on, nothing is shown.
    if (f.count() < 2)
        return t.isEmpty() ? QString() : Selection->getHtmlId(f.at(0));
    return dash({pageName(f.at(0)), pageHtmlId(f.at(0), f.at(1))});
}

QString frameLinkDisplay(const QString& t)
{
    if (blank(t))
        return QString();
    if (t.left(4) == QLatin1String("url|"))
        return Fields(t).at(1);
    // Trimmed here because the text does not pass through Fields, which does it for the other
    // references.
    return pageName(t.trimmed());
}

// The default branch parses its text as a page id, so call this for reference families only, and
// give a new one its own case.
QString referenceDisplay(Family family, const QString& t)
{
    switch (family) {
    case Family::Link: return linkDisplay(t, false);
    case Family::TitleRightLink: return linkDisplay(t, true);
    case Family::Target: return targetDisplay(t);
    case Family::TitleRightTarget: return titleRightTargetDisplay(t);
    case Family::Action: return actionDisplay(t);
    case Family::ResultShow: return resultShowDisplay(t);
    default: return frameLinkDisplay(t);
    }
}

// Has to name the same families that end in the default branch of readFamily. A family missing
// here would have its stored text wiped by clearControls after a failed lookup.
bool isReference(Family f)
{
    return f == Family::Link || f == Family::TitleRightLink || f == Family::Target || f == Family::TitleRightTarget ||
           f == Family::Action || f == Family::ResultShow || f == Family::FrameLink;
}

// Knows three cases: "line" takes the program's line colour, "#FFFFFF" is white and anything else
// is black. Another colour in the table would need a case here.
uint32_t swatchFallback(const Command& c)
{
    const QLatin1String fb(c.fallback);
    if (fb == QLatin1String("line"))
        return Program->defaultLineColor;
    return fb == QLatin1String("#FFFFFF") ? platform::clWhite : platform::clBlack;
}

void paintSwatch(const QString& name, uint32_t colour)
{
    // The background is filled from the Window colour only with autoFillBackground on, so both are
    // set.
    QFrame* swatch = sheet<QFrame>(name);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, platform::toQColor(colour));
    swatch->setPalette(p);
    swatch->setAutoFillBackground(true);
}

// ---- one writer and one reader per family ----

void writeFamily(const Command& c, const QString& name)
{
    // For families with several names these two hold the whole comma-separated text and are of no
    // use; those branches split it or name their elements directly.
    const QString element = QString::fromLatin1(c.elements);
    const QString control = QString::fromLatin1(c.controls);
    switch (c.family) {
    case Family::XY:
    case Family::Size: {
        XmlNode entry = entryOf(name);
        const QStringList elements = splitNames(c.elements);
        const QStringList controls = splitNames(c.controls);
        // Pairs by position: for XY, "left" takes EditLeft and "bottom" takes EditBottom. The two
        // name lists of a row must be equally long.
        for (int i = 0; i < elements.size(); ++i)
            store(entry.child(elements[i]), editText(controls[i]));
        // A zone called Width1 is read from EditWidth1 and stored in "width1", in addition to
        // height and width.
        if (c.family == Family::Size)
            for (const QString& zone : zoneNames(name))
                store(entry.child(zone.toLower()), editText(QStringLiteral("Edit") + zone));
        return;
    }
    case Family::Plain:
    case Family::MutiText:
    case Family::Colour:
        store(entryOf(name).child(element), c.family == Family::MutiText ? crlfText(editText(control)) : editText(control));
        return;
    case Family::Memo:
        store(entryOf(name).child(element), crlfText(editText(control)));
        return;
    case Family::Ident:
        store(entryOf(name).child(element), cleanIdent(editText(control)));
        return;
    case Family::HtmlId:
        store(entryOf(name).child(element), cleanHtmlId(editText(control)));
        return;
    case Family::Grid:
        store(entryOf(name).child(gridElementName(c)), selectedText(sheet<QComboBox>(control)));
        return;
    case Family::Script: {
        XmlNode entry = entryOf(name);
        store(entry.child(QStringLiteral("scriptText")), editText(QStringLiteral("EditScript")));
        store(entry.child(QStringLiteral("scriptUses")),
              sheet<QCheckBox>(QStringLiteral("CheckBoxScriptUses"))->isChecked() ? QStringLiteral("true")
                                                                                  : QStringLiteral("false"));
        store(entry.child(QStringLiteral("scriptType")), editText(QStringLiteral("EditScriptType")));
        store(entry.child(QStringLiteral("scriptLanguage")), editText(QStringLiteral("EditScriptLanguage")));
        return;
    }
    case Family::Menu: writeMenu(name); return;
    case Family::List: writeList(name); return;
    case Family::Tabs: writeTabs(name); return;
    case Family::Index:
    case Family::AlignIndex:
        // No selection is stored as -1, which the Index reader shows as no selection again.
        store(entryOf(name).child(element), QString::number(sheet<QComboBox>(control)->currentIndex()));
        return;
    case Family::Choice:
    case Family::ColNumber:
    case Family::ShowColNumber:
        store(entryOf(name).child(element), selectedText(sheet<QComboBox>(control)));
        return;
    case Family::FontSize:
        // Uses currentText() so that a size typed by hand is stored even if it is not among the
        // items.
        store(entryOf(name).child(element), sheet<QComboBox>(control)->currentText());
        return;
    default: // the reference rows store their id edit as it stands
        // Only the id edit is stored. The display edit is worked out again on each read.
        store(entryOf(name).child(element), editText(control));
        return;
    }
}

// Mirrors writeFamily branch by branch. A failure has to leave here as an exception, because
// readXml logs it and calls clearControls on it.
void readFamily(const Command& c, const QString& name)
{
    const QString element = QString::fromLatin1(c.elements);
    const QString control = QString::fromLatin1(c.controls);
    switch (c.family) {
    case Family::XY:
    case Family::Size: {
        XmlNode entry = entryOf(name);
        const QStringList elements = splitNames(c.elements);
        const QStringList controls = splitNames(c.controls);
        for (int i = 0; i < elements.size(); ++i)
            setEditText(controls[i], entry.child(elements[i]).text());
        if (c.family == Family::Size)
            for (const QString& zone : zoneNames(name))
                setEditText(QStringLiteral("Edit") + zone, entry.child(zone.toLower()).text());
        return;
    }
    case Family::Plain:
    case Family::Ident:
    case Family::HtmlId:
    case Family::MutiText:
        setEditText(control, entryOf(name).child(element).text());
        return;
    // Turns stored line breaks back into LF for the edit, CR LF first so that a pair does not
    // become two lines.
    case Family::Memo: {
        QString t = entryOf(name).child(element).text();
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        setEditText(control, t);
        return;
    }
    case Family::Grid: {
        QComboBox* combo = sheet<QComboBox>(control);
        // Clears the selection before the document is read, so a failure in between cannot leave
        // the previous component's choice selected.
        selectIndex(combo, -1);
        selectExact(combo, entryOf(name).child(gridElementName(c)).text());
        return;
    }
    case Family::Script: {
        XmlNode entry = entryOf(name);
        setEditText(QStringLiteral("EditScript"), entry.child(QStringLiteral("scriptText")).text());
        QCheckBox* uses = sheet<QCheckBox>(QStringLiteral("CheckBoxScriptUses"));
        {
            const QSignalBlocker block(uses);
            // Only the exact text "true" ticks the box; an empty or differently written value
            // unticks it.
            uses->setChecked(entry.child(QStringLiteral("scriptUses")).text() == QLatin1String("true"));
        }
        setEditText(QStringLiteral("EditScriptType"), entry.child(QStringLiteral("scriptType")).text());
        setEditText(QStringLiteral("EditScriptLanguage"), entry.child(QStringLiteral("scriptLanguage")).text());
        return;
    }
    case Family::Menu: readMenu(name); return;
    case Family::List: readList(name); return;
    case Family::Tabs: readTabs(name); return;
    case Family::Index: {
        QComboBox* combo = sheet<QComboBox>(control);
        // Whatever number comes back, selectIndex turns one outside the items into no selection.
        selectIndex(combo, Selection->strToIntOrMinusOne(entryOf(name).child(element).text()));
        return;
    }
    case Family::AlignIndex: {
        QComboBox* combo = sheet<QComboBox>(control);
        const QString t = entryOf(name).child(element).text();
        // Returns before the combo box is touched, unlike Index, where the selection is always
        // set.
        if (t.trimmed().isEmpty())
            return;
        bool ok = false;
        const int index = t.trimmed().toInt(&ok);
        if (!ok)
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
        selectIndex(combo, index);
        return;
    }
    case Family::Choice: {
        QComboBox* combo = sheet<QComboBox>(control);
        selectIndex(combo, -1);
        selectExact(combo, entryOf(name).child(element).text());
        return;
    }
    case Family::ColNumber: {
        const QString t = entryOf(name).child(element).text();
        // Works with positions, so it relies on "1" being the first item and "2" the second.
        selectIndex(sheet<QComboBox>(control), t == QLatin1String("1") ? 0 : 1);
        return;
    }
    case Family::ShowColNumber: {
        const QString t = entryOf(name).child(element).text();
        // "1" gives position 0, "2" gives 1, and anything else, an empty text included, gives 2.
        selectIndex(sheet<QComboBox>(control), t == QLatin1String("1") ? 0 : t == QLatin1String("2") ? 1 : 2);
        return;
    }
    case Family::FontSize: {
        QComboBox* combo = sheet<QComboBox>(control);
        const QString t = entryOf(name).child(element).text();
        const QSignalBlocker block(combo);
        if (combo->isEditable()) {
            // The order matters: changing the index replaces the text in the edit field, so the
            // stored text goes in afterwards. A stored "13" that is not among the items ends as
            // index -1 with "13" shown.
            combo->setCurrentIndex(combo->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive));
            combo->setEditText(t);
        } else {
            selectExact(combo, t);
        }
        return;
    }
    case Family::Colour: {
        const QString t = entryOf(name).child(element).text();
        // A blank value only colours the swatch; the edit stays as stored, so the fallback colour
        // is not written to the document later.
        paintSwatch(QString::fromLatin1(c.partner),
                    t.trimmed().isEmpty() ? swatchFallback(c) : TFormFunction::htmlColorToColor(t));
        setEditText(control, t);
        return;
    }
    default: { // reference rows
        const QString display = QString::fromLatin1(c.partner);
        // Declared outside the try block so that the handler can still show what was read. It is
        // empty if reading the element itself failed.
        QString t;
        try {
            t = entryOf(name).child(element).text();
            setEditText(control, t);
            setEditText(display, referenceDisplay(c.family, t));
        } catch (...) {
            // A failed lookup shows the stored text, never the previous component's display.
            setEditText(control, t);
            setEditText(display, t);
            // Passed on so that readXml logs it under the row's read number.
            throw;
        }
        return;
    }
    }
}

// What a failed reader leaves: empty controls, so no value of the component shown
// before survives into the next write.
void clearControls(const Command& c)
{
    if (isReference(c.family))
        return; // the reader itself left the stored text in both edits
    QStringList names = splitNames(c.controls);
    // The component's zones are not looked up here, so the controls for all zone names are
    // cleared, whichever of them the kind uses.
    if (c.family == Family::Size)
        names << QStringLiteral("EditWidth1") << QStringLiteral("EditWidth2") << QStringLiteral("EditWidth3")
              << QStringLiteral("EditWidth4") << QStringLiteral("EditWidth5") << QStringLiteral("EditHeight1")
              << QStringLiteral("EditHeight2") << QStringLiteral("EditHeight3") << QStringLiteral("EditHeight4")
              << QStringLiteral("EditHeight5") << QStringLiteral("EditHeight6");
    // The tree itself is among the row's controls; its eight parallel lists are not and need
    // clearing here. The same goes for the three id lists of List below.
    if (c.family == Family::Menu)
        for (int l = 0; l < 8; ++l)
            fillList(treeLists()[l], {});
    if (c.family == Family::List) {
        fillList(FormProperty->ListBoxLink, {});
        fillList(FormProperty->ListBoxTarget, {});
        fillList(FormProperty->ListBoxAction, {});
    }
    for (const QString& n : names) {
        QWidget* w = FormProperty ? FormProperty->control(n) : nullptr;
        // A name without a control gives a null pointer, which the blocker accepts and the casts
        // below turn into null, so such a name is passed over.
        const QSignalBlocker block(w);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->clear();
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(-1);
        else if (auto* ch = qobject_cast<QCheckBox*>(w))
            ch->setChecked(false);
        else if (auto* t = qobject_cast<QTreeWidget*>(w))
            t->clear();
    }
}

// Runs a writer on the component's entry; when it fails part-way the entry is put back
// as it was before, so the document never holds half a value. Logs `number` on failure.
bool writeWhole(const QString& name, int number, const std::function<void()>& writer)
{
    platform::XmlNode root = OpenPage->pageDocument().documentElement();
    // pugixml takes names as UTF-8. The bytes are kept in a variable because the key is needed
    // again in the handler.
    const QByteArray key = name.toUtf8();
    pugi::xml_node componet = root.raw().child("componet");
    pugi::xml_node entry = componet ? componet.child(key.constData()) : pugi::xml_node();
    // Holds the copy for the undo: the entry if there is one, otherwise the whole "componet",
    // since the writer may then add an entry. With neither, undoing means removing what was added.
    pugi::xml_document saved;
    if (entry)
        saved.append_copy(entry);
    else if (componet)
        saved.append_copy(componet);
    try {
        writer();
        return true;
    } catch (...) {
        // The undo below works on raw pugixml nodes and not through XmlNode, so the change of
        // structure is reported by hand.
        platform::noteXmlStructureChange();
        // Looked up again, because a "componet" that did not exist before may have been added by
        // the writer.
        pugi::xml_node now = root.raw().child("componet");
        if (!componet) {
            if (now)
                root.raw().remove_child(now);
        } else if (entry) {
            pugi::xml_node changed = now.child(key.constData());
            if (changed) {
                // The copy goes in before the changed entry is removed, so the entry keeps its
                // place among its siblings.
                now.insert_copy_before(saved.first_child(), changed);
                now.remove_child(changed);
            }
        } else {
            root.raw().insert_copy_before(saved.first_child(), now);
            root.raw().remove_child(now);
        }
        // Has to stay inside the handler, where the exception is still the current one.
        logCurrentFailure(number);
        return false;
    }
}

} // namespace mainfu_detail

using namespace mainfu_detail;

// Writes one value of the first selected component; further selected ones are not touched.
void TFormMainFuFu::writeXml(const QString& command)
{
    guarded(242, [&] {
        if (!Selection || Selection->selectedNames.isEmpty())
            return;
        const QString name = Selection->selectedNames.first();
        const QWidget* live = Selection->getComponent(name);
        if (!live)
            throw platform::EAccessError(QStringLiteral("no component named ") + name);
        const Command* c = binding::writeCommand(command);
        // A command that is unknown or not accepted by the kind ends here without a log entry and
        // without touching the document.
        if (!c || !binding::accepts(platform::classNameOf(live), QLatin1String(c->suffix)))
            return;
        // A row number of 0 falls back to 242: a failing Size logs 244, a failing Bold 242.
        writeWhole(name, c->writeLog ? c->writeLog : 242, [&] { writeFamily(*c, name); });
    });
}

// The class name picks the readers, while the values come from the first selected component, so
// the caller has to pass that component's class.
void TFormMainFuFu::readXml(const QString& className)
{
    guarded(251, [&] {
        if (!Selection || Selection->selectedNames.isEmpty() || !FormProperty)
            return;
        const QString name = Selection->selectedNames.first();
        for (const QString& suffix : binding::readerSuffixes(className)) {
            const Command* c = binding::command(suffix);
            if (!c)
                continue;
            // Each reader on its own: a failure is logged and empties its controls;
            // the readers after it still fill theirs from this component.
            try {
                readFamily(*c, name);
            } catch (...) {
                logCurrentFailure(c->readLog ? c->readLog : 251);
                // Comes after logging and covers just this row, so controls filled by earlier
                // readers keep their values.
                clearControls(*c);
            }
        }
    });
}

// Goes by name, without asking for the selection or for accepts(). The values still come from the
// sheet, so the sheet has to show this component. The row is in the table, so the lookup result is
// used untested.
void TFormMainFuFu::writeXmlXY(const QString& name)
{
    writeWhole(name, 243, [&] { writeFamily(*binding::command(u"XY"), name); });
}

void TFormMainFuFu::writeXmlSize(const QString& name)
{
    writeWhole(name, 244, [&] { writeFamily(*binding::command(u"Size"), name); });
}

// Runs the List reader alone. A failure is logged under the List row's read number and does not
// reach the caller.
void TFormMainFuFu::readXmlList(const QString& name)
{
    try {
        readList(name);
    } catch (...) {
        logCurrentFailure(259);
    }
}

void TFormMainFuFu::writeXmlChartData(const QString& name, const ChartDataValues& values)
{
    writeWhole(name, 249, [&] {
        XmlNode chart = entryOf(name).child(QStringLiteral("chartData"));
        // The order is that of the elements, and the indexes below depend on it: 0 takes the
        // roles, 1 the types, 2 the titles, and 3 to 5 the grid columns.
        static const char* const sections[] = {"columnType", "dataType", "columnTitle", "column1", "column2", "column3"};
        XmlNode parts[6];
        // All six sections are emptied before the first value goes in, so old values cannot mix
        // with new ones.
        for (int i = 0; i < 6; ++i) {
            parts[i] = chart.child(QString::fromLatin1(sections[i]));
            parts[i].removeAllChildren();
        }
        for (int k = 0; k < 3; ++k)
            storeChild(parts[0], QStringLiteral("value"), values.roles[k]);
        for (int k = 0; k < 3; ++k)
            storeChild(parts[2], QStringLiteral("value"), values.titles[k]);
        for (int k = 0; k < 3; ++k)
            storeChild(parts[1], QStringLiteral("value"), values.types[k]);
        // Turns rows into columns: a row "a", "5", "7" adds one value each to column1, column2 and
        // column3. A short row adds empty values, which keeps the columns equally long.
        for (const QStringList& row : values.rows)
            for (int k = 0; k < 3; ++k)
                storeChild(parts[3 + k], QStringLiteral("value"), row.value(k));
    });
}

void TFormMainFuFu::writeXmlChartData(const QString& name)
{
    guarded(249, [&] {
        const QWidget* editor = nullptr;
        // The editor is found by its object name among the top-level windows, so renaming that
        // window breaks this lookup.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FormPropertyChartData"))
                editor = w;
        if (!editor)
            throw platform::EAccessError(QStringLiteral("the chart-data editor is not open"));
        // The controls are read completely before the writer starts, so a missing one throws while
        // the document is still untouched.
        writeXmlChartData(name, chartDataOf(editor));
    });
}

TFormMainFuFu::ChartDataValues TFormMainFuFu::chartDataOf(const QWidget* editor)
{
    ChartDataValues v;
    // Finds a child at any depth and throws when it is missing, so the casts below do not start
    // from null.
    auto need = [&](const QString& n) {
        auto* w = editor->findChild<QWidget*>(n);
        if (!w)
            throw platform::EAccessError(QStringLiteral("the chart-data editor has no ") + n);
        return w;
    };
    for (int k = 0; k < 3; ++k) {
        // The control names count from 1 and the arrays from 0, so k = 0 reads ComboBox1,
        // ComboBoxType1 and Edit1.
        v.roles[k] = qobject_cast<QComboBox*>(need(QStringLiteral("ComboBox%1").arg(k + 1)))->currentText();
        v.types[k] = qobject_cast<QComboBox*>(need(QStringLiteral("ComboBoxType%1").arg(k + 1)))->currentText();
        v.titles[k] = qobject_cast<QLineEdit*>(need(QStringLiteral("Edit%1").arg(k + 1)))->text();
    }
    auto* grid = qobject_cast<QTableView*>(need(QStringLiteral("StringGrid")));
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    // Without a model the roles, types and titles are still returned, with no rows.
    if (!model)
        return v;
    // Row 0 is the grid's fixed header row; N is the last row with a non-blank cell.
    auto cell = [&](int r, int c) { return model->index(r, c).data().toString(); };
    // Stays 0 when every data cell is blank, and the loop that collects rows then does not run.
    int last = 0;
    for (int r = 1; r < model->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            if (!TFormFunction::stripSpaces(cell(r, c)).isEmpty())
                last = r;
    // Blank rows in the middle are kept: with text in rows 1 and 4 only, four rows are returned
    // and the second and third are empty. Cells are taken as they are; blanks are stripped for the
    // test alone.
    for (int r = 1; r <= last; ++r)
        v.rows << QStringList{cell(r, 0), cell(r, 1), cell(r, 2)};
    return v;
}
