/*
 * Works out which event names a page node can take, then adds the chosen one to the page document
 * and to the editor's tree. Constant tables map a framework and a component kind to names;
 * eventTypes searches them, and fillEventTypes puts the result in the box each time showModal
 * runs. addEvent reads the tree's current node again on confirmation, so the offered names fit
 * only while that node stays current. It updates the document, the page file, the tree and the
 * text editor in that order, and accepts the dialog only when it gets to its end.
 */
#include "properties/UnitScriptAddEvent.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "platform/ui.h"
#include "properties/UnitScript.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace addevent_detail {

// One row of a framework's event table: the node "body", a comma-separated list of kinds, or
// "*" for every other kind.
struct EventRow {
    const char* kinds;
    // Comma-separated without blanks: unlike the kinds, these names are not trimmed, so a space
    // after a comma would reach the box and the page document. An empty string adds nothing.
    const char* events;
};

struct EventTable {
    // A project's framework has to equal one of these names exactly, case included.
    const char* frameworks; // tested with isJsFrame, in table order
    // When this is false the row order matters: a specific row must stand before the "*" row,
    // which would otherwise win for every component.
    bool everyRow;          // every matching row adds its events, not only the first
    const EventRow* rows;
    int count;
    // Added even when no row matched, so these names do not depend on a catch-all row.
    const char* after; // events every node gets after its row's
};

// Shared by the html5/Jquery and Bootstrap tables, so a kind added here gets the input events of
// both.
constexpr const char* kHtml5Inputs = "TJLabel,TJMutiText,TJButton,TJImageButton,TJSlider,TJEdit,TJDateTimePicker,TJMemo,"
                                     "TJRadioButton,TJCheckBox";
constexpr const char* kLists = "TJComboBox,TJListBox,TJList,TJNavigation,TJTextLi";
constexpr const char* kGestures = "tap,doubletap,longtap,hold,release,swipeleft,swiperight,swipeup,swipedown,"
                                  "dragstart,drag,dragend";

// There is no "*" row here, so a kind that is not listed, such as TJLabel, is offered nothing and
// the user has to type a name.
constexpr EventRow kExt[] = {
    {"body", "onblur,onload,onfocus,onerror,onresize,onunload"},
    {"TJButton", "blur,click,focus,mouseout,mouseover"},
    {"TJEdit,TJMemo", "blur,change,focus,keydown,keypress,keyup"},
    {"TJUpDownEdit", "blur,focus,keydown,keypress,keyup"},
    {"TJRadioButton,TJCheckBox", "blur,change,dirtychange,focus,validitychange"},
    {"TJComboBox", "blur,focus,change,dirtychange,keydown,keypress,keyup,select"},
    {"TJDateTimePicker", "blur,focus,keydown,keypress,keyup,select"},
    {"TJSlider", "blur,focus,drag,dragend,dragstart"},
    {"TJExtPanel,TJExtForm", "blur,beforecollapse,beforeclose,beforeexpand,collapse,close,focus,hide,show"},
    {"TJDialog", "activate,beforeshow,beforecollapse,beforeclose,beforeexpand,blur,close,collapse,deactivate,focus,"
                 "maximize,resize,show"},
    {"TJTabControl", "tabchange"},
    {"TJProgressBar,TJImages", "blur,focus"},
    {"TJTreeView", "afteritemcollapse,afteritemexpand,blur,beforecollapse,beforedeselect,beforeexpand,beforeedit,"
                   "beforeitemclick,beforeitemdblclick,collapse,cellclick,celldblclick,checkchange,containerclick,"
                   "containerdblclick,containermouseout,containermouseover,containermouseup,expand,focus,itemclick,"
                   "itemdblclick,itemexpand,select,selectionchange"},
    {"TJDataGrid", "beforeedit,blur,cellclick,celldblclick,containerclick,containerdblclick,containermouseout,"
                   "containermouseover,containermouseup,focus,itemclick,itemdblclick,itemmousedown,itemmouseenter,"
                   "itemmouseleave,itemmouseup,reconfigure,select,selectionchange,validateedit"},
    {"TJChart", "blur,click,dblclick,focus,mousedown,mouseenter,mouseleave,mousemove,mouseup"},
};

// Read up to the first match only, which is why "*" comes last: TJProgressBar gets change,
// complete and create, and none of the mouse and key events of the last row.
constexpr EventRow kHtml5[] = {
    {"body", "onblur,onload,onfocus,onerror,onresize,onunload"},
    {kHtml5Inputs, "onblur,onchange,onclick,ondblclick,onfocus,onmousedown,onmousemove,onmouseout,onmouseover,"
                   "onmouseup,onkeydown,onkeypress,onkeyup,onselect"},
    {kLists, "onfocus,onblur,onchange"},
    {"TJLink,TJLinkAarrow", "onblur,onclick,ondblclick,onfocus,onkeydown,onkeypress,onkeyup,onmousedown,onmousemove,"
                            "onmouseout,onmouseover,onmouseup"},
    {"TJHtmlForm", "onsubmit,onreset,onclick,ondblclick,onkeydown,onkeypress,onkeyup,onmousedown,onmousemove,"
                   "onmouseout,onmouseover,onmouseup"},
    {"TJTreeView", "onAsyncError,onAsyncSuccess,onCheck,onClick,onCollapse,onDblClick,onDrag,onDragMove,onDrop,"
                   "onExpand,onMouseDown,onMouseUp,onNodeCreated,onRemove,onRename,onRightClick,beforeAsync,"
                   "beforeCheck,beforeClick,beforeCollapse,beforeDblClick,beforeDrag,beforeDragOpen,beforeDrop,"
                   "beforeEditName,beforeExpand,beforeMouseDown,beforeMouseUp,beforeRemove,beforeRename,"
                   "beforeRightClick"},
    {"TJDataGrid", "afterInsertRow,beforeRequest,beforeSelectRow,gridComplete,loadBeforeSend,loadComplete,loadError,"
                   "onCellSelect,ondblClickRow,onHeaderClick,onPaging,onRightClickRow,onSelectAll,onSelectRow,"
                   "onSortCol,resizeStart,resizeStop,serializeGridData"},
    {"TJTabControl", "activate,beforeActivate,beforeLoad,create,load"},
    {"TJDialog", "beforeClose,close,create,drag,dragStart,dragStop,focus,open,resize,resizeStart,resizeStop"},
    {"TJDatemenu", "beforeShow,onChangeMonthYear,onClose,onSelect"},
    {"TJProgressBar", "change,complete,create"},
    {"TJAccordion", "activate,beforeActivate,create"},
    {"TJUpDownEdit", "change,create,spin,start,stop"},
    {"*", "onclick,ondblclick,onkeydown,onkeypress,onkeyup,onmousedown,onmousemove,onmouseout,onmouseover,onmouseup"},
};

// Kinds without a row of their own fall through to "*". TJTreeView has one in the html5 table but
// not here, so under Bootstrap it gets the twelve general mouse and key events.
constexpr EventRow kBootstrap[] = {
    {"body", "blur,ready,focus,error,resize,unload,scroll,mousedown,mouseup,mousemove,mouseenter,mouseleave,mouseout,"
             "mouseover"},
    {kHtml5Inputs, "blur,change,click,dblclick,focus,mousedown,mouseenter,mouseleave,mousemove,mouseout,mouseover,"
                   "mouseup,keydown,keypress,keyup,select"},
    {kLists, "focus,blur,change"},
    {"TJLink,TJLinkAarrow", "blur,click,dblclick,focus,keydown,keypress,keyup,mousedown,mouseenter,mouseleave,"
                            "mousemove,mouseout,mouseover,mouseup"},
    {"TJHtmlForm", "submit,reset,click,dblclick,keydown,keypress,keyup,mousedown,mouseenter,mouseleave,mousemove,"
                   "mouseout,mouseover,mouseup"},
    {"TJDataGrid", "afterInsertRow,beforeRequest,beforeSelectRow,gridComplete,loadBeforeSend,loadComplete,loadError,"
                   "CellSelect,dblClickRow,HeaderClick,Paging,RightClickRow,SelectAll,SelectRow,SortCol,resizeStart,"
                   "resizeStop,serializeGridData"},
    {"TJTabControl", "activate,beforeActivate,beforeLoad,create,load"},
    {"TJDialog", "beforeClose,close,create,drag,dragStart,dragStop,focus,open,resize,resizeStart,resizeStop"},
    {"TJDatemenu", "beforeShow,ChangeMonthYear,Close,Select"},
    {"TJProgressBar", "change,complete,create"},
    {"TJAccordion", "activate,beforeActivate,create"},
    {"TJUpDownEdit", "change,create,spin,start,stop"},
    {"*", "click,dblclick,keydown,keypress,keyup,mousedown,mouseenter,mouseleave,mousemove,mouseout,mouseover,mouseup"},
};

// Rows with an empty list add nothing themselves; those nodes still get the gestures that kTables
// appends. A TJSwitch is offered toggle followed by the twelve gestures, 13 names in all.
constexpr EventRow kMui[] = {
    {"body", ""},
    {"TJSwitch", "toggle"},
    {"TJTurns", "slide"},
    {"TJSideSlip", "shown,hidden"},
    {"*", ""},
};

// The row counts come from the arrays, so adding a row needs no change here. The first table that
// names the framework is the only one used, so a framework should appear in one table only.
constexpr EventTable kTables[] = {
    {"Ext4.1", true, kExt, int(std::size(kExt)), ""},
    {"html5,Jquery", false, kHtml5, int(std::size(kHtml5)), ""},
    {"Bootstrap", false, kBootstrap, int(std::size(kBootstrap)), ""},
    {"Mobile_Html5_MUI", false, kMui, int(std::size(kMui)), kGestures},
};

// Skipping empty parts makes "" give an empty list rather than one empty name, which the blank
// rows and blank "after" lists rely on.
QStringList split(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool inFrameworks(const QString& framework, const char* list)
{
    for (const QString& f : split(list))
        if (f.trimmed() == framework)
            return true;
    return false;
}

// Decides whether a row applies. The page is settled before "*" and the kind lists are looked at,
// so it can only match a "body" row, and a component can never match that row.
bool matches(const EventRow& row, bool page, const QString& kind)
{
    const QLatin1String kinds(row.kinds);
    if (kinds == QLatin1String("body"))
        return page;
    if (page)
        return false;
    if (kinds == QLatin1String("*"))
        return true;
    // Whole names are compared, so TJList does not match TJListBox. An empty kind equals no listed
    // name and can only be caught by "*".
    for (const QString& k : split(row.kinds))
        if (k.trimmed() == kind)
            return true;
    return false;
}

} // namespace addevent_detail


// Uses nothing but its arguments and the tables. For "Jquery", any component id and "TJAccordion"
// it takes the html5 table, passes the rows that do not match, and returns activate,
// beforeActivate and create. The names keep their table order, so the first one becomes the
// preselected entry.
QStringList TFormScriptAddEvent::eventTypes(const QString& framework, const QString& node, const QString& kind)
{
    const bool page = node == QLatin1String("body");
    for (const addevent_detail::EventTable& table : addevent_detail::kTables) {
        if (!addevent_detail::inFrameworks(framework, table.frameworks))
            continue;
        QStringList out;
        for (int i = 0; i < table.count; ++i) {
            if (!addevent_detail::matches(table.rows[i], page, kind))
                continue;
            out << addevent_detail::split(table.rows[i].events);
            if (!table.everyRow)
                break;
        }
        return out << addevent_detail::split(table.after);
    }
    // An unknown framework yields an empty list, not an error; the box is then empty but can still
    // be typed into.
    return {};
}

TFormScriptAddEvent::TFormScriptAddEvent(TFormScript* script, QWidget* parent)
    : QDialog(parent ? parent : script), m_script(script)
{
    setObjectName(QStringLiteral("FormScriptAddEvent"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(328, 165);
    LabelType = new QLabel(this);
    LabelType->setGeometry(24, 40, 60, 20);
    ComboBoxType = new QComboBox(this);
    ComboBoxType->setObjectName(QStringLiteral("ComboBoxType"));
    // Editable, so the user can enter an event that the tables do not offer; addEvent takes the
    // text as it stands.
    ComboBoxType->setEditable(true);
    ComboBoxType->setMaxVisibleItems(20);
    ComboBoxType->setGeometry(88, 38, 210, 22);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(140, 120, 75, 25);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(223, 120, 75, 25);
    // OK is not wired to accept: addEvent accepts by itself, so the dialog stays open when it
    // returns early.
    connect(ButtonOk, &QPushButton::clicked, this, &TFormScriptAddEvent::addEvent);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setUiTexts();
}

void TFormScriptAddEvent::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("增加事件"), 10341));
    LabelType->setText(getLangText(QStringLiteral("事件："), 10342));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

int TFormScriptAddEvent::showModal()
{
    // Filled on each showing, because the selected node and the project's framework may differ
    // from the last time.
    fillEventTypes();
    return texteditors::showCentred(this);
}

namespace addevent_detail {

// The page document's entry whose htmlId is the node's text; null when there is none.
platform::XmlNode entryByHtmlId(const QString& htmlId)
{
    // Also covers having no open page, so callers get a null node instead of having to check
    // first.
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        return {};
    const platform::XmlNode componet =
        OpenPage->XMLDocumentPage->documentElement().findChild(QStringLiteral("componet"));
    // The entries are searched in document order and the first match wins, so ids are expected to
    // be unique.
    for (const platform::XmlNode& entry : componet.isNull() ? QList<platform::XmlNode>() : componet.children())
        if (platform::childTextOf(entry, QStringLiteral("htmlId")) == htmlId)
            return entry;
    return {};
}

} // namespace addevent_detail

void TFormScriptAddEvent::fillEventTypes()
{
    ComboBoxType->clear();
    ComboBoxType->setEditText(QString());
    const QTreeWidgetItem* node = m_script ? m_script->TreeViewEvent->currentItem() : nullptr;
    // Returns after the clearing above, so no names from an earlier node remain on offer.
    if (!node || !OpenProject)
        return;
    const QString name = node->text(0);
    // The page has no component entry to look up; its kind stays empty because matches ignores the
    // kind for "body".
    const QString kind = name == QLatin1String("body") ? QString()
                                                       : platform::childTextOf(addevent_detail::entryByHtmlId(name), QStringLiteral("type"));
    ComboBoxType->addItems(eventTypes(OpenProject->projectFrame, name, kind));
    if (ComboBoxType->count() > 0)
        ComboBoxType->setCurrentIndex(0);
}

void TFormScriptAddEvent::addEvent()
{
    QTreeWidgetItem* node = m_script ? m_script->TreeViewEvent->currentItem() : nullptr;
    const QString type = ComboBoxType->currentText();
    // Everything used below is checked before the document is touched, so an early return changes
    // nothing. The tab index must not be negative because it selects the file to write.
    if (type.isEmpty() || !node || !OpenPage || !OpenPage->XMLDocumentPage || OpenPage->currentTab < 0)
        return;
    const QString name = node->text(0);
    platform::XmlNode owner;
    if (name == QLatin1String("body")) {
        owner = OpenPage->XMLDocumentPage->documentElement().child(QStringLiteral("bodyEvents"));
    } else {
        platform::XmlNode entry = addevent_detail::entryByHtmlId(name);
        if (entry.isNull()) {
            // The tree lists the page's components; one that is gone takes no event.
            platform::ui::message(getLangText(QStringLiteral("页面中没有这个组件："), 0) + name);
            return;
        }
        owner = entry.child(QStringLiteral("events"));
    }
    // The event gets its type and an empty eventText, to be filled once the user writes code for
    // it.
    platform::XmlNode event = owner.addChild(QStringLiteral("event"));
    event.addChild(QStringLiteral("eventType")).setText(type);
    event.addChild(QStringLiteral("eventText"));

    const QString file = OpenPage->pageFilePath(OpenPage->currentTab);
    // The result is true only when both the save and the reload finish. The nodes obtained above
    // belong to the document as it was before the reload, so they must not be used after this
    // point.
    const bool saved = silently(false, [&] {
        OpenPage->XMLDocumentPage->saveToFile(file);
        OpenPage->XMLDocumentPage->loadFromFile(file);
        return true;
    });
    // A failed save is reported but does not stop the method: the event was already added to the
    // document in memory, so the tree still gets its row and the page is still marked as modified.
    if (!saved)
        platform::ui::message(getLangText(QStringLiteral("页面文件无法保存："), 0) + file);

    auto* added = new QTreeWidgetItem(node, {type});
    // Without this kind value the row could not be told from a body or component node.
    added->setData(0, Qt::UserRole, 3); // an event node
    // Select the new row before clearing; the other way round, the editor would be emptied while
    // the earlier node was still current.
    m_script->TreeViewEvent->setCurrentItem(added);
    m_script->RichEditEvent->clear();
    m_script->RichEditEvent->setFocus();
    OpenPage->markModified();
    accept();
}
