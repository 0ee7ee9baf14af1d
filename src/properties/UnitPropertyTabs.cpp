/*
 * Edits a list of tab-like items in which each tree row carries sixteen text fields, the caption
 * visible and the rest in hidden columns. Selecting a row loads its fields into the side panels,
 * and the handlers of those controls write changes straight back into the selected row through
 * setField. FormShow picks the panel, its rows and the window height from the page framework and
 * the kind of the selected component, so the list has to be filled before it runs. List writes
 * made by code block the tree's signals, because itemChanged is reserved for checking captions
 * typed by the user.
 */
#include "properties/UnitPropertyTabs.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/editors_display.h"
#include "properties/editors_pickers.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

// The dialog now open, or null. The constructor sets it last and the destructor clears it; it does
// not own the dialog.
TFormPropertyTabs* FormPropertyTabs = nullptr;


namespace tabseditor_detail {

// Number of tree columns as well as of fields: field n sits in column n - 1, so this has to match
// the last value of Field.
constexpr int kFields = 16;
// Row fields (1-based) and what they hold.
enum Field {
    // The order is fixed by the tree columns and by the list in newRowText. Icon, for example, is
    // 8 and sits in column 7, so a value added in the middle shifts every field after it.
    Caption = 1, Layout, BodyPadding, Spacing, Pack, AlignHbox, ExtScrollBar, Icon, PopupMenu, Badge, ButtonColor,
    Link, Target, FontColor, IconColor, Action
};

// Both alignment lists have the same length and matching places, because enableLayoutFields
// carries the chosen index from one to the other: "middle" at 1 becomes "center" at 1.
const QStringList kHboxAlign{QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("stretch"),
                             QStringLiteral("stretchmax")};
const QStringList kVboxAlign{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("stretch"),
                             QStringLiteral("stretchmax")};

// Panels by framework and kind: the first matching line holds.
struct PanelRule {
    const char* frames;   // comma list
    const char* kinds;    // comma list; nullptr for any kind
    bool ext;             // Ext panel shown
    bool extEnabled;      // its fields enabled
    const char* itemRows; // rows of the item panel in order; nullptr: hidden
    int itemHeight;
    int windowHeight;     // 0: unchanged
    bool badgeColour;     // badge colour made visible on the badge row
};
// Order matters: the lines naming kinds stand before the catch-all line of the same framework. A
// TJNavigation under Mobile_Html5_MUI takes the six-row line and a height of 470, while a kind not
// named there falls to the last MUI line, which hides both panels and sets 301.
constexpr PanelRule kPanelRules[] = {
    {"Ext4.1", nullptr, true, true, nullptr, 0, 0, false},
    {"html5,Jquery", nullptr, true, false, nullptr, 0, 0, false},
    {"Mobile_Html5_MUI", "TJTabControl,TJModelPage", false, false, "Image,Badge,PopupMenu", 88, 386, false},
    {"Mobile_Html5_MUI", "TJNavigation", false, false, "Image,Badge,IconFont,FontColor,Link,Target", 172, 470, false},
    {"Mobile_Html5_MUI", nullptr, false, false, nullptr, 0, 301, false},
    {"Bootstrap", "TJNavigation,TJTabControl", false, false, "Image,Badge,Link,Target,Action", 144, 442, true},
    {"Bootstrap", nullptr, false, false, nullptr, 0, 301, false},
};

// Both colour lists start with "default", so index 0 is a valid reset whichever one is loaded.
const QStringList kMuiColours{QStringLiteral("default"), QStringLiteral("blue"), QStringLiteral("green"),
                              QStringLiteral("yellow"), QStringLiteral("red"), QStringLiteral("purple"),
                              QStringLiteral("gray_NoBgColor"), QStringLiteral("blue_NoBgColor"),
                              QStringLiteral("green_NoBgColor"), QStringLiteral("yellow_NoBgColor"),
                              QStringLiteral("red_NoBgColor"), QStringLiteral("purple_NoBgColor")};
const QStringList kOtherColours{QStringLiteral("default"), QStringLiteral("blue"), QStringLiteral("green"),
                                QStringLiteral("aqua"), QStringLiteral("yellow"), QStringLiteral("red"),
                                QStringLiteral("maroon"), QStringLiteral("purple"), QStringLiteral("navy"),
                                QStringLiteral("orange"), QStringLiteral("olive")};

// A list control shows the item equal to the text and keeps its choice when none is.
void selectEqual(QComboBox* box, const QString& text)
{
    // Returns -1 when no item equals the text, and the box is then left alone.
    const int at = box->findText(text, Qt::MatchExactly);
    if (at >= 0)
        box->setCurrentIndex(at);
}

// Blank text is painted black, the same as a real black, so the swatch alone does not tell whether
// a colour is set; the edit box beside it does.
void paintSwatch(QFrame* panel, const QString& colour)
{
    const QString hex = TFormFunction::trimmed(colour).isEmpty()
                            ? QStringLiteral("#000000")
                            : TFormFunction::colorToHex(TFormFunction::htmlColorToColor(colour));
    panel->setStyleSheet(QStringLiteral("background-color: %1;").arg(hex));
}

} // namespace tabseditor_detail


// Creates the widgets first, then places the bottom buttons, connects the handlers, and fills
// texts and menu lists last, since each step uses pointers set by the ones before. Rows and
// framework-dependent settings are not handled here; they wait for FormShow.
TFormPropertyTabs::TFormPropertyTabs(QWidget* parent) : QDialog(parent)
{
    using namespace tabseditor_detail;
    using editorlists::place;
    setObjectName(QStringLiteral("FormPropertyTabs"));
    resize(720, 400);
    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    place(GroupBox, 8, 8, 704, 400 - 71);
    ListBox = new QTreeWidget(GroupBox);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setColumnCount(kFields);
    ListBox->setHeaderHidden(true);
    ListBox->setRootIsDecorated(false);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Turns off the tree's own ways of starting an edit, so a caption is edited only through
    // editItem in ButtonRenameClick, which a double click also calls.
    ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox->setColumnWidth(0, 320);
    // Columns 1 to 15 are storage only; hiding them leaves the caption as the one visible column.
    for (int c = 1; c < kFields; ++c)
        ListBox->hideColumn(c);
    place(ListBox, 8, 20, 330, 170);

    auto button = [&](const QString& name, int left) {
        auto* b = new QPushButton(GroupBox);
        b->setObjectName(name);
        // Keeps the list buttons from becoming the dialog's default button, which Return would
        // press.
        b->setAutoDefault(false);
        place(b, left, 196, 52, 25);
        return b;
    };
    ButtonAdd = button(QStringLiteral("ButtonAdd"), 8);
    ButtonInsert = button(QStringLiteral("ButtonInsert"), 62);
    ButtonDelete = button(QStringLiteral("ButtonDelete"), 116);
    ButtonRename = button(QStringLiteral("ButtonRename"), 170);
    ButtonUp = button(QStringLiteral("ButtonUp"), 224);
    ButtonDown = button(QStringLiteral("ButtonDown"), 278);
    ButtonRename->setText(QStringLiteral("重命名"));

    // This panel and PanelItem share one spot. No line of kPanelRules shows both, and PanelItem
    // starts hidden so that the two don't overlap before FormShow has chosen.
    PanelExt = new QFrame(GroupBox);
    PanelExt->setObjectName(QStringLiteral("PanelExt"));
    place(PanelExt, 350, 20, 346, 180);
    PanelItem = new QFrame(GroupBox);
    PanelItem->setObjectName(QStringLiteral("PanelItem"));
    place(PanelItem, 350, 20, 346, 172);
    PanelItem->hide();

    auto label = [](QWidget* parent, const QString& name) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        return l;
    };
    auto combo = [](QWidget* parent, const QString& name, const QStringList& items) {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        c->addItems(items);
        return c;
    };
    auto edit = [](QWidget* parent, const QString& name, bool grey) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        // Grey boxes are filled by code or emptied by their "X" button, not typed into. For link,
        // target and action the shown text is derived from the stored field, so it must not be
        // read back as the value.
        if (grey) {
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background-color: #F0F0F0;"));
        }
        return e;
    };
    auto tool = [](QWidget* parent, const QString& name, const QString& text) {
        auto* b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(text);
        return b;
    };

    // Ext fields, one row each.
    LabelLayout = label(PanelExt, QStringLiteral("LabelLayout"));
    ComboBoxLayout = combo(PanelExt, QStringLiteral("ComboBoxLayout"),
                           {QStringLiteral("absolute"), QStringLiteral("border"), QStringLiteral("fit"),
                            QStringLiteral("anchor"), QStringLiteral("accordion"), QStringLiteral("hbox"),
                            QStringLiteral("vbox")});
    LabelBodyPadding = label(PanelExt, QStringLiteral("LabelBodyPadding"));
    EditBodyPadding = edit(PanelExt, QStringLiteral("EditBodyPadding"), false);
    LabelSpacing = label(PanelExt, QStringLiteral("LabelSpacing"));
    EditSpacing = edit(PanelExt, QStringLiteral("EditSpacing"), false);
    LabelPack = label(PanelExt, QStringLiteral("LabelPack"));
    ComboBoxPack = combo(PanelExt, QStringLiteral("ComboBoxPack"),
                         {QStringLiteral("start"), QStringLiteral("center"), QStringLiteral("end")});
    LabelAlignHbox = label(PanelExt, QStringLiteral("LabelAlignHbox"));
    ComboBoxAlignHbox = combo(PanelExt, QStringLiteral("ComboBoxAlignHbox"), kHboxAlign);
    LabelExtScrollBar = label(PanelExt, QStringLiteral("LabelExtScrollBar"));
    ComboBoxExtScrollBar = combo(PanelExt, QStringLiteral("ComboBoxExtScrollBar"),
                                 {QStringLiteral("true"), QStringLiteral("false")});
    const QList<QPair<QLabel*, QWidget*>> extRows{{LabelLayout, ComboBoxLayout},   {LabelBodyPadding, EditBodyPadding},
                                                  {LabelSpacing, EditSpacing},     {LabelPack, ComboBoxPack},
                                                  {LabelAlignHbox, ComboBoxAlignHbox}, {LabelExtScrollBar, ComboBoxExtScrollBar}};
    // Rows are 28 apart, and the field starts 3 above its label to line up the texts: the fourth
    // row, i = 3, has its label at 92 and its field at 89.
    for (int i = 0; i < extRows.size(); ++i) {
        place(extRows[i].first, 8, 8 + 28 * i, 80, 17);
        place(extRows[i].second, 92, 5 + 28 * i, 160, 22);
    }

    // Item fields; placed by placeItemRows.
    LabelImage = label(PanelItem, QStringLiteral("LabelImage"));
    EditImage = edit(PanelItem, QStringLiteral("EditImage"), true);
    SpeedButtonImage = tool(PanelItem, QStringLiteral("SpeedButtonImage"), QStringLiteral("..."));
    SpeedButtonImageFree = tool(PanelItem, QStringLiteral("SpeedButtonImageFree"), QStringLiteral("X"));
    LabelPopupMenu = label(PanelItem, QStringLiteral("LabelPopupMenu"));
    ComboBoxPopupMenu = combo(PanelItem, QStringLiteral("ComboBoxPopupMenu"), {});
    ComboBoxPopupMenuId = combo(PanelItem, QStringLiteral("ComboBoxPopupMenuId"), {});
    // The hidden twin of ComboBoxPopupMenu: the same index gives the shown name in one and the
    // stored value in the other. Entries must be added to both together, and both must be moved
    // together.
    ComboBoxPopupMenuId->hide();
    LabelBadge = label(PanelItem, QStringLiteral("LabelBadge"));
    EditBadge = edit(PanelItem, QStringLiteral("EditBadge"), false);
    LabelButtonColor = label(PanelItem, QStringLiteral("LabelButtonColor"));
    ComboBoxButtonColor = combo(PanelItem, QStringLiteral("ComboBoxButtonColor"), kOtherColours);
    LabelLink = label(PanelItem, QStringLiteral("LabelLink"));
    EditLink = edit(PanelItem, QStringLiteral("EditLink"), true);
    SpeedButtonLink = tool(PanelItem, QStringLiteral("SpeedButtonLink"), QStringLiteral("..."));
    SpeedButtonLinkFree = tool(PanelItem, QStringLiteral("SpeedButtonLinkFree"), QStringLiteral("X"));
    LabelTarget = label(PanelItem, QStringLiteral("LabelTarget"));
    EditTarget = edit(PanelItem, QStringLiteral("EditTarget"), true);
    SpeedButtonTarget = tool(PanelItem, QStringLiteral("SpeedButtonTarget"), QStringLiteral("..."));
    SpeedButtonTargetFree = tool(PanelItem, QStringLiteral("SpeedButtonTargetFree"), QStringLiteral("X"));
    LabelFontColor = label(PanelItem, QStringLiteral("LabelFontColor"));
    EditFontColor = edit(PanelItem, QStringLiteral("EditFontColor"), false);
    PanelFontColor = new QFrame(PanelItem);
    PanelFontColor->setObjectName(QStringLiteral("PanelFontColor"));
    SpeedButtonFontColorFree = tool(PanelItem, QStringLiteral("SpeedButtonFontColorFree"), QStringLiteral("X"));
    LabelIconFont = label(PanelItem, QStringLiteral("LabelIconFont"));
    EditIconFont = edit(PanelItem, QStringLiteral("EditIconFont"), false);
    PanelIconFont = new QFrame(PanelItem);
    PanelIconFont->setObjectName(QStringLiteral("PanelIconFont"));
    SpeedButtonIconFontFree = tool(PanelItem, QStringLiteral("SpeedButtonIconFontFree"), QStringLiteral("X"));
    LabelAction = label(PanelItem, QStringLiteral("LabelAction"));
    EditAction = edit(PanelItem, QStringLiteral("EditAction"), true);
    SpeedButtonAction = tool(PanelItem, QStringLiteral("SpeedButtonAction"), QStringLiteral("..."));
    SpeedButtonActionFree = tool(PanelItem, QStringLiteral("SpeedButtonActionFree"), QStringLiteral("X"));
    paintSwatch(PanelFontColor, QString());
    paintSwatch(PanelIconFont, QString());

    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Has to follow the creation of both bottom buttons, since it is what places them.
    setWindowHeight(400);

    connect(ButtonAdd, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonAddClick);
    connect(ButtonInsert, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonInsertClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonDeleteClick);
    connect(ButtonRename, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonRenameClick);
    connect(ButtonUp, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonUpClick);
    connect(ButtonDown, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonDownClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyTabs::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fires on every change of selection, by mouse, by keyboard or from selectRow, so the panels
    // follow the list without further calls.
    connect(ListBox, &QTreeWidget::itemSelectionChanged, this, &TFormPropertyTabs::showSelectedItem);
    connect(ListBox, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonRenameClick(); });
    // The tree also emits this when code changes an item, which is why setField, addRow and
    // captionEdited block its signals while they write.
    connect(ListBox, &QTreeWidget::itemChanged, this, &TFormPropertyTabs::captionEdited);

    // The combo boxes use activated, which is sent only for a choice by the user. Loading a row
    // into the controls therefore doesn't write back into it.
    connect(ComboBoxLayout, &QComboBox::activated, this, [this] {
        setField(Layout, ComboBoxLayout->currentText());
        // May refill the alignment list for the new direction, so the alignment is stored after
        // it. Going from hbox with "middle" to vbox leaves "center" selected, and that is the word
        // the row must hold.
        updateExtFields();
        setField(AlignHbox, ComboBoxAlignHbox->currentText());
    });
    connect(ComboBoxPack, &QComboBox::activated, this, [this] { setField(Pack, ComboBoxPack->currentText()); });
    connect(ComboBoxAlignHbox, &QComboBox::activated, this,
            [this] { setField(AlignHbox, ComboBoxAlignHbox->currentText()); });
    connect(ComboBoxExtScrollBar, &QComboBox::activated, this,
            [this] { setField(ExtScrollBar, ComboBoxExtScrollBar->currentText()); });
    connect(ComboBoxPopupMenu, &QComboBox::activated, this, [this](int index) {
        // Moves the hidden box first, as the value to store is read from it and not from the
        // visible name.
        ComboBoxPopupMenuId->setCurrentIndex(index);
        setField(PopupMenu, ComboBoxPopupMenuId->currentText());
    });
    connect(ComboBoxButtonColor, &QComboBox::activated, this,
            [this] { setField(ButtonColor, ComboBoxButtonColor->currentText()); });
    // Clearing the box from code stores nothing by itself, because no text signal is connected;
    // the field is emptied separately. The other "X" buttons work the same way.
    connect(SpeedButtonImageFree, &QToolButton::clicked, this, [this] {
        EditImage->clear();
        setField(Icon, QString());
    });
    const QString caller = QStringLiteral("FormPropertyTabs");
    connect(SpeedButtonImage, &QToolButton::clicked, this, [this] {
        // Focus goes to the icon box before the picker opens; this picker gets the word "tabs"
        // instead of the caller name passed to the others.
        EditImage->setFocus();
        editorpickers::openFontIconPicker(QStringLiteral("tabs"));
    });
    connect(SpeedButtonLink, &QToolButton::clicked, this, [caller] { editorpickers::openLinkPicker(caller); });
    connect(SpeedButtonTarget, &QToolButton::clicked, this, [caller] { editorpickers::openTargetPicker(caller); });
    connect(SpeedButtonAction, &QToolButton::clicked, this, [caller] { editorpickers::openActionPicker(caller); });
    const QList<std::tuple<QToolButton*, QLineEdit*, int>> frees{
        {SpeedButtonLinkFree, EditLink, Link}, {SpeedButtonTargetFree, EditTarget, Target},
        {SpeedButtonActionFree, EditAction, Action}};
    // Each lambda copies its pointers and field number, so it stays valid after the local list is
    // gone.
    for (const auto& [free, field, f] : frees)
        connect(free, &QToolButton::clicked, this, [this, field, f] {
            field->clear();
            setField(f, QString());
        });
    connect(SpeedButtonFontColorFree, &QToolButton::clicked, this, [this] {
        EditFontColor->clear();
        paintSwatch(PanelFontColor, QString());
        setField(FontColor, QString());
    });
    connect(SpeedButtonIconFontFree, &QToolButton::clicked, this, [this] {
        EditIconFont->clear();
        paintSwatch(PanelIconFont, QString());
        setField(IconColor, QString());
    });
    // These are exactly the objects that eventFilter tests for. The two frames are in the list
    // because a QFrame has no click signal.
    for (QObject* o : std::initializer_list<QObject*>{EditBodyPadding, EditSpacing, EditBadge, EditFontColor,
                                                      EditIconFont, PanelFontColor, PanelIconFont})
        o->installEventFilter(this);

    setUiTexts();
    fillPopupMenus();
    FormPropertyTabs = this;
}

TFormPropertyTabs::~TFormPropertyTabs()
{
    // If another dialog has been created since, the pointer belongs to that one and must stay.
    if (FormPropertyTabs == this)
        FormPropertyTabs = nullptr;
}

// Pairs each control with its built-in text and a language number. The pack and alignment labels
// get their hbox wording here; enableLayoutFields swaps them for vbox. ButtonRename is not in the
// lists and keeps the text given at creation.
void TFormPropertyTabs::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("编辑"), 10015));
    GroupBox->setTitle(getLangText(QStringLiteral("编辑"), 10015));
    const QList<QPair<QLabel*, QPair<const char*, int>>> labels{
        {LabelLayout, {"布局：", 10373}},      {LabelBodyPadding, {"内边距：", 10481}},
        {LabelSpacing, {"内间距：", 10484}},   {LabelPack, {"水平对齐：", 10144}},
        {LabelAlignHbox, {"垂直对齐：", 10145}}, {LabelExtScrollBar, {"滚动条：", 10149}},
        {LabelImage, {"图标：", 10572}},       {LabelPopupMenu, {"弹出菜单：", 10573}},
        {LabelBadge, {"角标值：", 10574}},     {LabelButtonColor, {"角标颜色：", 10575}},
        {LabelFontColor, {"字体颜色：", 10261}}, {LabelIconFont, {"图标颜色：", 10803}},
        {LabelLink, {"链接：", 10140}},        {LabelTarget, {"目标：", 10141}},
        {LabelAction, {"动作：", 10751}}};
    for (const auto& [l, text] : labels)
        l->setText(getLangText(QString::fromUtf8(text.first), text.second));
    const QList<QPair<QPushButton*, QPair<const char*, int>>> buttons{
        {ButtonAdd, {"增加", 10226}}, {ButtonInsert, {"插入", 10232}}, {ButtonDelete, {"删除", 10228}},
        {ButtonUp, {"上移", 10229}},  {ButtonDown, {"下移", 10230}},   {ButtonOk, {"确定", 10170}},
        {ButtonCancel, {"取消", 10171}}};
    for (const auto& [b, text] : buttons)
        b->setText(getLangText(QString::fromUtf8(text.first), text.second));
}

// Collects the popup menus an item can refer to: first those of the open page, then those of pages
// linked into it through TJPageComponents. It starts both boxes afresh, so it can be called again.
void TFormPropertyTabs::fillPopupMenus()
{
    ComboBoxPopupMenu->clear();
    ComboBoxPopupMenuId->clear();
    // The blank first entry stands for no menu; newRowText relies on it being index 0.
    ComboBoxPopupMenu->addItem(QString());
    ComboBoxPopupMenuId->addItem(QString());
    // Without a loaded page the boxes keep just the blank entry.
    if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
        return;
    const platform::XmlNode section =
        OpenPage->XMLDocumentPage->documentElement().findChild(QStringLiteral("componet"));
    QList<int> linkedPages;
    for (const platform::XmlNode& e : section.children()) {
        const QString type = platform::childTextOf(e, QStringLiteral("type"));
        if (type == QLatin1String("TJMenuPop")) {
            // For a menu of this page the user sees its htmlId, while the row stores its name.
            ComboBoxPopupMenu->addItem(platform::childTextOf(e, QStringLiteral("htmlId")));
            ComboBoxPopupMenuId->addItem(platform::childTextOf(e, QStringLiteral("name")));
        } else if (type == QLatin1String("TJPageComponents")) {
            // The link counts only if it converts to a number above 0; a blank or broken PanelLink
            // is passed over.
            int id = -1;
            if (TFormFunction::strToInt(platform::childTextOf(e, QStringLiteral("PanelLink")), id) && id > 0)
                linkedPages << id;
        }
    }
    if (linkedPages.isEmpty())
        return;
    // Walking the project's pages rather than the links gives the entries project order, and a
    // page linked twice is still read once.
    const platform::XmlNode tree = OpenProject->XMLDocument.documentElement().findChild(QStringLiteral("treeView"));
    for (const platform::XmlNode& page : tree.children()) {
        int id = -1;
        if (!TFormFunction::strToInt(platform::childTextOf(page, QStringLiteral("id")), id) || !linkedPages.contains(id))
            continue;
        // Only a bare page file name of the project is read.
        const QString file = OpenProject->pageFileOf(id);
        if (file.isEmpty())
            continue;
        // A page that can't be loaded is skipped and the remaining ones are still read.
        // XMLDocumentTarget is reused for each page, so its nodes are read before the next load.
        const bool read = silently(false, [&] {
            XMLDocumentTarget.loadFromFile(OpenProject->projectDir + QStringLiteral("pages\\") + file);
            return true;
        });
        if (!read)
            continue;
        const QString pageName = platform::childTextOf(page, QStringLiteral("name"));
        const platform::XmlNode other = XMLDocumentTarget.documentElement().findChild(QStringLiteral("componet"));
        for (const platform::XmlNode& e : other.children())
            if (platform::childTextOf(e, QStringLiteral("type")) == QLatin1String("TJMenuPop")) {
                // Menus of other pages carry a page prefix in both boxes. On page 12 named "top",
                // a menu with htmlId "m1" and name "Pop1" is shown as "top-m1" and stored as
                // "12-Pop1".
                ComboBoxPopupMenu->addItem(pageName + QLatin1Char('-') + platform::childTextOf(e, QStringLiteral("htmlId")));
                ComboBoxPopupMenuId->addItem(QString::number(id) + QLatin1Char('-')
                                             + platform::childTextOf(e, QStringLiteral("name")));
            }
    }
}

// Prepares the filled dialog for display. The colour list and the panels are set up first and the
// selected row is loaded last, because refilling a list or enabling a whole panel would undo what
// loading the row has set.
void TFormPropertyTabs::FormShow()
{
    using namespace tabseditor_detail;
    // Records how many rows there were on opening, before the user adds or deletes any.
    shownRowCount = ListBox->topLevelItemCount();
    ListBox->setFocus();
    if (shownRowCount > 0 && selectedRow() < 0)
        selectRow(0);
    const bool mui = OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI"));
    // Clearing drops the colour that selectRow may just have loaded; showSelectedItem at the end
    // brings it back from the row.
    ComboBoxButtonColor->clear();
    ComboBoxButtonColor->addItems(mui ? kMuiColours : kOtherColours);
    ComboBoxButtonColor->setCurrentIndex(0);

    const QString kind = editorlists::selectedKind();
    const PanelRule* rule = nullptr;
    // Stops at the first match. For a TJTabControl under Bootstrap that is the line with five item
    // rows, panel height 144, window height 442 and the badge colour shown. Without a match, or
    // without a project, the panels and the height stay as the constructor left them.
    for (const PanelRule& r : kPanelRules)
        if (OpenProject && OpenProject->isJsFrame(QLatin1String(r.frames))
            && (!r.kinds || TSelection::isInCommaList(kind, QLatin1String(r.kinds)))) {
            rule = &r;
            break;
        }
    if (rule) {
        PanelExt->setVisible(rule->ext);
        // Sets all Ext controls alike; under Ext4.1 the closing updateExtFields then switches off
        // those the layout has no use for.
        for (QWidget* c : PanelExt->findChildren<QWidget*>())
            c->setEnabled(rule->extEnabled);
        PanelItem->setVisible(rule->itemRows != nullptr);
        if (rule->itemRows) {
            // Takes over the place and width of PanelExt but has its own height, which depends on
            // the number of rows.
            PanelItem->setGeometry(PanelExt->x(), PanelExt->y(), PanelExt->width(), rule->itemHeight);
            placeItemRows(QString::fromLatin1(rule->itemRows).split(QLatin1Char(',')));
            // placeItemRows positions the badge colour controls but leaves their visibility alone,
            // so it is decided here on each showing.
            LabelButtonColor->setVisible(rule->badgeColour);
            ComboBoxButtonColor->setVisible(rule->badgeColour);
        }
        if (rule->windowHeight > 0)
            setWindowHeight(rule->windowHeight);
    }
    showSelectedItem();
    // showSelectedItem returns early when no row is selected, so this call is what sets the layout
    // fields for an empty list.
    updateExtFields();
}

// A row's place in the given list decides its position, and rows not named there are hidden. In
// "Image,Badge,Link,Target,Action" the link is at index 2, so its label goes to 8 + 28 * 2 = 64
// and its field to 61.
void TFormPropertyTabs::placeItemRows(const QStringList& rows)
{
    using editorlists::place;
    struct ItemRow {
        const char* key;
        QLabel* label;
        QWidget* field;
        QWidget* more;  // "..." or colour panel
        QWidget* free;
        bool colour;
    };
    const ItemRow all[] = {
        {"Image", LabelImage, EditImage, SpeedButtonImage, SpeedButtonImageFree, false},
        {"Badge", LabelBadge, EditBadge, nullptr, nullptr, false},
        {"PopupMenu", LabelPopupMenu, ComboBoxPopupMenu, nullptr, nullptr, false},
        {"FontColor", LabelFontColor, EditFontColor, PanelFontColor, SpeedButtonFontColorFree, true},
        {"IconFont", LabelIconFont, EditIconFont, PanelIconFont, SpeedButtonIconFontFree, true},
        {"Link", LabelLink, EditLink, SpeedButtonLink, SpeedButtonLinkFree, false},
        {"Target", LabelTarget, EditTarget, SpeedButtonTarget, SpeedButtonTargetFree, false},
        {"Action", LabelAction, EditAction, SpeedButtonAction, SpeedButtonActionFree, false},
    };
    for (const ItemRow& r : all) {
        const int at = int(rows.indexOf(QLatin1String(r.key)));
        // Badge and popup menu have neither a button nor a swatch, so the null entries are
        // skipped.
        for (QWidget* c : {static_cast<QWidget*>(r.label), r.field, r.more, r.free})
            if (c)
                c->setVisible(at >= 0);
        if (at < 0)
            continue;
        const int top = 8 + 28 * at;
        const int fieldTop = top - (r.colour ? 2 : 3);
        place(r.label, 8, top, 80, 17);
        // The badge box is half as wide to leave room for the colour on the same row: it ends at
        // 172, the colour label starts at 178, and the colour list runs from 250 to 340 inside the
        // 346 wide panel.
        place(r.field, 92, fieldTop, r.key == QLatin1String("Badge") ? 80 : 160, 22);
        if (r.more)
            place(r.more, 256, fieldTop, 22, 22);
        if (r.free)
            place(r.free, 282, fieldTop, 22, 22);
        if (r.key == QLatin1String("Badge")) {
            place(LabelButtonColor, 178, top, 70, 17);
            place(ComboBoxButtonColor, 250, fieldTop, 90, 22);
        }
    }
}

// Keeps the bottom buttons just under the group box. At height 400 the box starts at 8 and is 329
// high, so it ends at 337, and the buttons start at 340. The width is left unchanged.
void TFormPropertyTabs::setWindowHeight(int height)
{
    using editorlists::place;
    resize(width(), height);
    GroupBox->resize(GroupBox->width(), height - 71);
    place(ButtonOk, width() - 170, height - 60, 75, 25);
    place(ButtonCancel, width() - 88, height - 60, 75, 25);
}

int TFormPropertyTabs::selectedRow() const { return editorlists::selectedRow(ListBox); }

void TFormPropertyTabs::selectRow(int row)
{
    using namespace tabseditor_detail;
    QTreeWidgetItem* item = ListBox->topLevelItem(row);
    // A negative row or one past the end gives no item, and the selection stays as it was.
    if (!item)
        return;
    ListBox->setCurrentItem(item);
    item->setSelected(true);
}

// Takes the 1-based field number, so Link, 12, is read from column 11. A missing row or a number
// outside 1 to 16 gives an empty string, which lets showSelectedItem read without checks.
QString TFormPropertyTabs::field(int row, int f) const
{
    using namespace tabseditor_detail;
    const QTreeWidgetItem* item = ListBox->topLevelItem(row);
    return item && f >= 1 && f <= kFields ? item->text(f - 1) : QString();
}

// The way the panel controls store their values: always into the selected row, and without effect
// when none is selected.
void TFormPropertyTabs::setField(int f, const QString& value)
{
    using namespace tabseditor_detail;
    QTreeWidgetItem* item = ListBox->topLevelItem(selectedRow());
    if (!item || f < 1 || f > kFields)
        return;
    // Without the blocker each write would raise itemChanged and run captionEdited.
    const QSignalBlocker quiet(ListBox);
    item->setText(f - 1, value);
}

// Copies the selected row into all controls, including those of the hidden panel. With no
// selection the controls keep what they show.
void TFormPropertyTabs::showSelectedItem()
{
    using namespace tabseditor_detail;
    const int row = selectedRow();
    if (row < 0)
        return;
    const QChar bang = QLatin1Char('!');
    selectEqual(ComboBoxLayout, field(row, Layout));
    // Must stand between choosing the layout and choosing the alignment. For a vbox row with
    // "left", the alignment list has to hold the vbox words first, or "left" would not be found in
    // it.
    updateExtFields();
    EditBodyPadding->setText(field(row, BodyPadding));
    EditSpacing->setText(field(row, Spacing));
    selectEqual(ComboBoxPack, field(row, Pack));
    selectEqual(ComboBoxAlignHbox, field(row, AlignHbox));
    selectEqual(ComboBoxExtScrollBar, field(row, ExtScrollBar));
    EditImage->setText(field(row, Icon));
    // Searches the hidden box, since the row stores the menu's value and not its visible name. If
    // it is not listed, both boxes stay where they are, still in step.
    const int popup = ComboBoxPopupMenuId->findText(field(row, PopupMenu), Qt::MatchExactly);
    if (popup >= 0) {
        ComboBoxPopupMenu->setCurrentIndex(popup);
        ComboBoxPopupMenuId->setCurrentIndex(popup);
    }
    EditBadge->setText(field(row, Badge));
    selectEqual(ComboBoxButtonColor, field(row, ButtonColor));
    // Link, target and action are turned into readable text for display only; the row keeps the
    // stored form.
    EditLink->setText(editordisplay::linkText(field(row, Link), bang));
    EditTarget->setText(editordisplay::targetText(field(row, Target), bang));
    EditFontColor->setText(field(row, FontColor));
    paintSwatch(PanelFontColor, field(row, FontColor));
    EditIconFont->setText(field(row, IconColor));
    paintSwatch(PanelIconFont, field(row, IconColor));
    EditAction->setText(editordisplay::actionText(field(row, Action), bang));
}

// Limited to Ext4.1 because enableLayoutFields enables controls. Under html5 or Jquery it would
// bring back fields that FormShow has just disabled.
void TFormPropertyTabs::updateExtFields()
{
    if (OpenProject && OpenProject->isJsFrame(QStringLiteral("Ext4.1")))
        enableLayoutFields();
}

// Adapts the Ext fields to the chosen layout. With "fit", for example, the body padding stays
// usable, while spacing, pack and alignment are disabled; with "absolute" the padding is disabled
// as well.
void TFormPropertyTabs::enableLayoutFields()
{
    using namespace tabseditor_detail;
    const QString layout = ComboBoxLayout->currentText();
    const bool box = layout == QLatin1String("hbox") || layout == QLatin1String("vbox");
    for (QWidget* c : std::initializer_list<QWidget*>{LabelSpacing, EditSpacing, LabelPack, ComboBoxPack,
                                                     LabelAlignHbox, ComboBoxAlignHbox})
        c->setEnabled(box);
    if (box) {
        // Pack works along the direction of the box and alignment across it, so for vbox the
        // horizontal and vertical labels change places.
        const bool h = layout == QLatin1String("hbox");
        LabelPack->setText(h ? getLangText(QStringLiteral("水平对齐"), 10144) : getLangText(QStringLiteral("垂直对齐"), 10145));
        LabelAlignHbox->setText(h ? getLangText(QStringLiteral("垂直对齐"), 10145)
                                  : getLangText(QStringLiteral("水平对齐"), 10144));
        // Remembered before clear() drops it, so the choice survives the refill by position: "top"
        // becomes "left". If nothing was chosen, -1 is raised to 0 and the first word is selected.
        const int at = ComboBoxAlignHbox->currentIndex();
        ComboBoxAlignHbox->clear();
        ComboBoxAlignHbox->addItems(h ? kHboxAlign : kVboxAlign);
        ComboBoxAlignHbox->setCurrentIndex(qMax(0, at));
    }
    const bool padding = layout != QLatin1String("absolute");
    LabelBodyPadding->setEnabled(padding);
    EditBodyPadding->setEnabled(padding);
}

// Besides building the text, this resets the item controls on screen. The Ext settings are taken
// as they now stand, so a new row starts with those of the row shown before, while the item fields
// start empty.
QString TFormPropertyTabs::newRowText()
{
    using namespace tabseditor_detail;
    EditImage->clear();
    EditFontColor->clear();
    EditIconFont->clear();
    paintSwatch(PanelFontColor, QString());
    paintSwatch(PanelIconFont, QString());
    EditBadge->clear();
    ComboBoxPopupMenu->setCurrentIndex(0);
    ComboBoxPopupMenuId->setCurrentIndex(0);
    ComboBoxButtonColor->setCurrentIndex(0);
    // Must list one value per field in Field order, as position is all that identifies them. With
    // caption "Tab", layout hbox and padding 5 the result can be
    // "Tab|hbox|5||start|top|true||||default|||||".
    const QStringList fields{defaultCaption,
                             ComboBoxLayout->currentText(),
                             EditBodyPadding->text(),
                             EditSpacing->text(),
                             ComboBoxPack->currentText(),
                             ComboBoxAlignHbox->currentText(),
                             ComboBoxExtScrollBar->currentText(),
                             QString(),
                             QString(),
                             QString(),
                             ComboBoxButtonColor->itemText(0),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString()};
    return fields.join(QLatin1Char('|'));
}

// Inserts a new row without selecting it; a negative position means the end of the list.
void TFormPropertyTabs::addRow(int at)
{
    const QString text = newRowText();
    const QSignalBlocker quiet(ListBox);
    TFormFunction::insertListRow(ListBox, text, at);
    // The count already includes the new row. Inserting at 1 into three rows gives four, and 1 is
    // below 3, so item 1 is taken; position 3 or a negative one leads to the last item.
    QTreeWidgetItem* item = at < 0 || at >= ListBox->topLevelItemCount() - 1 ? ListBox->topLevelItem(ListBox->topLevelItemCount() - 1)
                                                                              : ListBox->topLevelItem(at);
    // Changing flags also raises itemChanged, so this is done while the signals are still blocked.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

// Opens the caption for typing; with no row selected there is no item and nothing happens. The
// flag is set again here because the tree refuses to edit an item without it, however the row was
// added.
void TFormPropertyTabs::ButtonRenameClick()
{
    if (QTreeWidgetItem* item = ListBox->topLevelItem(selectedRow())) {
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        ListBox->editItem(item, 0);
    }
}

// A "|" would split the row into wrong fields: refused as the list editor refuses it.
void TFormPropertyTabs::captionEdited(QTreeWidgetItem* item, int column)
{
    using namespace tabseditor_detail;
    // Hidden fields are not checked here; only a caption containing the separator gets past this
    // line.
    if (column != 0 || !item->text(0).contains(QLatin1Char('|')))
        return;
    platform::ui::message(getLangText(QStringLiteral("不能使用字符“|”"), 10294));
    // Correcting the text would otherwise raise itemChanged again and re-enter this method. Each
    // bar is removed and the rest kept: "a|b" becomes "ab".
    const QSignalBlocker quiet(ListBox);
    item->setText(0, item->text(0).remove(QLatin1Char('|')));
}

// Starts the colour picker from the text now in the box. An empty answer changes nothing;
// otherwise box, swatch and row are updated together so that they agree.
void TFormPropertyTabs::pickColour(QLineEdit* edit, QFrame* panel, int f)
{
    using namespace tabseditor_detail;
    if (!Program)
        return;
    const QString colour = Program->pickColor(edit->text());
    if (colour.isEmpty())
        return;
    edit->setText(colour);
    paintSwatch(panel, colour);
    setField(f, colour);
}

// Handles Return or Enter in a colour box. Text that is not a valid colour stays in the box for
// correction, while the swatch and the row keep their former colour.
void TFormPropertyTabs::colourEntered(QLineEdit* edit, QFrame* panel, int f)
{
    using namespace tabseditor_detail;
    if (TFormFunction::isColorTextWrong(edit->text()))
        return;
    paintSwatch(panel, edit->text());
    setField(f, edit->text());
}

// Stores typed text and opens the colour picker for the controls registered in the constructor.
// Each branch compares the watched object, so the row field written depends on which control sent
// the event.
bool TFormPropertyTabs::eventFilter(QObject* watched, QEvent* event)
{
    using namespace tabseditor_detail;
    // On release the box already contains the typed character; on press it would still hold the
    // text from before it.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == EditBodyPadding)
            setField(BodyPadding, EditBodyPadding->text());
        else if (watched == EditSpacing)
            setField(Spacing, EditSpacing->text());
        else if (watched == EditBadge)
            setField(Badge, EditBadge->text());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == EditFontColor) {
                colourEntered(EditFontColor, PanelFontColor, FontColor);
                // Consumes the key, as a line edit would pass it on to the dialog, where Return
                // presses the default button.
                return true;
            }
            if (watched == EditIconFont) {
                colourEntered(EditIconFont, PanelIconFont, IconColor);
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == PanelFontColor)
            pickColour(EditFontColor, PanelFontColor, FontColor);
        else if (watched == PanelIconFont)
            pickColour(EditIconFont, PanelIconFont, IconColor);
    }
    // Whatever was not consumed goes on to the control, so typing and clicking work as usual.
    return QDialog::eventFilter(watched, event);
}
