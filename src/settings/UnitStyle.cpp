/*
 * Edits the component styles kept in componentstyle.xml, a tree of frameworks, component types and
 * style entries. The two combo boxes and the list lead to one entry, and a row of editors is built
 * for each of its fields. The list row is also the entry's child index, and a field's position is
 * also the number in its editor's name, so building, showing and storing must walk the fields in
 * the same way. Each change to the tree is saved and reloaded at once, after which entries have to
 * be looked up again. The enabled state of ButtonSave doubles as the mark for unsaved edits.
 */
#include "settings/UnitStyle.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using platform::XmlNode;
namespace fs = platform::fs;

namespace styles_detail {

// Fields 0 to 100 of an entry get a row. The loops that build, show, store and clear rows share
// this limit, and later fields keep their stored text.
constexpr int kMaxFields = 101;
// The window's outer frame on the system the sizes were made for.
constexpr int kFrameW = 16, kFrameH = 38;
// Less the frame this leaves 866 - 16 = 850 by 603 - 38 = 565, the client size the constructor
// asks for.
constexpr int kMinOuterW = 866, kMinOuterH = 603;

// rowName("jjjEdit", 3) gives "jjjEdit3". This name is the only link between a field and its
// editor.
QString rowName(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

} // namespace styles_detail

using namespace styles_detail;

TFormStyles::TFormStyles(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyles"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(kMinOuterW - kFrameW, kMinOuterH - kFrameH);

    LabelFrame = new QLabel(this);
    LabelFrame->setGeometry(8, 12, 60, 20);
    ComboBoxFrame = new QComboBox(this);
    ComboBoxFrame->setObjectName(QStringLiteral("ComboBoxFrame"));
    ComboBoxFrame->setGeometry(70, 8, 150, 24);
    LabelType = new QLabel(this);
    LabelType->setGeometry(240, 12, 80, 20);
    ComboBoxType = new QComboBox(this);
    ComboBoxType->setObjectName(QStringLiteral("ComboBoxType"));
    ComboBoxType->setGeometry(322, 8, 200, 24);
    ComboBoxType->setMaxVisibleItems(30);
    CheckBoxSort = new QCheckBox(QStringLiteral("排序"), this);
    CheckBoxSort->setObjectName(QStringLiteral("CheckBoxSort"));
    CheckBoxSort->setGeometry(536, 10, 80, 20);

    GroupBoxStyle = new QGroupBox(this);
    GroupBoxStyle->setGeometry(8, 40, 240, 519);
    ListViewType = new QListWidget(GroupBoxStyle);
    ListViewType->setObjectName(QStringLiteral("ListViewType"));
    ListViewType->setGeometry(8, 18, 190, 498);
    BitBtnNewType = new QToolButton(GroupBoxStyle);
    BitBtnDeleteType = new QToolButton(GroupBoxStyle);
    BitBtnMoveUpType = new QToolButton(GroupBoxStyle);
    BitBtnMoveDownType = new QToolButton(GroupBoxStyle);
    // Pictures, names and the button list in the loop run in parallel, so a new button must take
    // the same place in all three. The tops come out at 18, 50, 82 and 114.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon,
                                                QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    const char* names[] = {"BitBtnNewType", "BitBtnDeleteType", "BitBtnMoveUpType", "BitBtnMoveDownType"};
    int i = 0;
    for (QToolButton* b : {BitBtnNewType, BitBtnDeleteType, BitBtnMoveUpType, BitBtnMoveDownType}) {
        b->setObjectName(QLatin1String(names[i]));
        b->setIcon(style()->standardIcon(pictures[i]));
        b->setGeometry(204, 18 + i * 32, 28, 28);
        ++i;
    }

    GroupBoxPropert = new QGroupBox(this);
    GroupBoxPropert->setGeometry(256, 40, 589, 490);
    EditName = new QLineEdit(GroupBoxPropert);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditPreview = new QLineEdit(GroupBoxPropert);
    EditPreview->setObjectName(QStringLiteral("EditPreview"));
    SpeedButtonPreview = new QToolButton(GroupBoxPropert);
    SpeedButtonPreview->setObjectName(QStringLiteral("SpeedButtonPreview"));
    SpeedButtonPreview->setText(QStringLiteral("..."));
    // These two editors live as long as the dialog and are watched once here; the editors made per
    // field are watched when buildFieldRows creates them.
    watchEditor(EditName);
    watchEditor(EditPreview);

    ButtonSave = new QPushButton(this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    // activated comes from a choice by the user and not from setCurrentIndex, so the fill methods
    // can set an index without setting each other off.
    connect(ComboBoxFrame, &QComboBox::activated, this, [this] { fillTypeList(); });
    connect(ComboBoxType, &QComboBox::activated, this, [this] { fillStyleList(); });
    connect(CheckBoxSort, &QCheckBox::clicked, this, [this] { applySortSetting(); });
    // Unlike activated, this signal also fires when code changes the row, which is why such places
    // block the list's signals or clear listReady.
    connect(ListViewType, &QListWidget::currentRowChanged, this, [this](int row) { styleChosen(row); });
    // newStyle ends by showing the copy, which turns Save off. It is turned on again afterwards so
    // that the placeholder name counts as an edit still to be saved.
    connect(BitBtnNewType, &QToolButton::clicked, this, [this] {
        newStyle();
        ButtonSave->setEnabled(true);
    });
    connect(BitBtnDeleteType, &QToolButton::clicked, this, [this] {
        deleteStyle();
        ButtonSave->setEnabled(false);
    });
    connect(BitBtnMoveUpType, &QToolButton::clicked, this, [this] {
        moveStyleUp();
        ButtonSave->setEnabled(false);
    });
    connect(BitBtnMoveDownType, &QToolButton::clicked, this, [this] {
        moveStyleDown();
        ButtonSave->setEnabled(false);
    });
    connect(SpeedButtonPreview, &QToolButton::clicked, this, [this] { pickPreviewImage(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { saveStyle(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { exitClick(); });

    listReady = true;
    askOnSwitch = true;
    initLanguage();
    // Save and Cancel have no geometry yet; they get it from the resizeEvent that follows.
    resize(850, 565);

    styleFile = Program->appPath + QStringLiteral("componentstyle\\componentstyle.xml");
    settingsui::loadOrReport(XMLDocumentStyle, styleFile);
    // The stored value "0" means sorted, while an empty or absent one means document order.
    // applySortSetting writes the same two values.
    const bool sorted = platform::TIniFile(Program->configFile)
                            .ReadString(QStringLiteral("System"), QStringLiteral("styleSort"), QString())
        == QLatin1String("0");
    // Must come before fillFrameList, which fills the types in the order this box asks for.
    // setChecked does not emit clicked, so the setting is not written back.
    CheckBoxSort->setChecked(sorted);
    fillFrameList();
}

void TFormStyles::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("样式管理"), 10279));
    LabelFrame->setText(getLangText(QStringLiteral("框架："), 10179));
    LabelType->setText(getLangText(QStringLiteral("组件类型："), 10179));
    GroupBoxStyle->setTitle(getLangText(QStringLiteral("样式"), 10280));
    GroupBoxPropert->setTitle(getLangText(QStringLiteral("属性"), 10281));
    ButtonSave->setText(QStringLiteral("保存"));
    ButtonCancel->setText(getLangText(QStringLiteral("退出"), 10014));
}

// Decides the editor of a field for building, showing and storing alike. An element name not
// listed here gets a single line.
TFormStyles::FieldKind TFormStyles::fieldKind(const QString& elementName)
{
    if (elementName == QLatin1String("name"))
        return FieldKind::Name;
    if (elementName == QLatin1String("preview"))
        return FieldKind::Preview;
    if (elementName == QLatin1String("html") || elementName == QLatin1String("desc") ||
        elementName == QLatin1String("javascript"))
        return FieldKind::MultiLine;
    return FieldKind::SingleLine;
}

// The combo texts are the element names themselves. The lookup is done afresh on each call because
// writeAndReload replaces the tree and older nodes must not be used after it.
XmlNode TFormStyles::typeElement() const
{
    const XmlNode frame = XMLDocumentStyle.documentElement().findChild(ComboBoxFrame->currentText());
    const QString type = ComboBoxType->currentText();
    return frame.isNull() || type.isEmpty() ? XmlNode() : frame.findChild(type);
}

// Takes the list row as the child index, so row 2 is the type's third child. The list must
// therefore keep document order; the sort box touches only the type names. No selection or a row
// out of range gives a null node.
XmlNode TFormStyles::selectedEntry() const
{
    const XmlNode type = typeElement();
    const int row = ListViewType->currentRow();
    return type.isNull() || row < 0 || row >= type.childCount() ? XmlNode() : type.childAt(row);
}

void TFormStyles::fillFrameList()
{
    ComboBoxFrame->clear();
    for (const XmlNode& frame : XMLDocumentStyle.documentElement().children())
        ComboBoxFrame->addItem(frame.nodeName());
    // Starts at the open project's framework when the styles know it under exactly that name,
    // otherwise at the first one.
    const int project = ComboBoxFrame->findText(OpenProject->projectFrame, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboBoxFrame->setCurrentIndex(project >= 0 ? project : 0);
    fillTypeList();
    ButtonSave->setEnabled(false);
}

// Leaves the style list and the editors empty: a type is preselected, but its styles are loaded
// only when the user picks a type.
void TFormStyles::fillTypeList()
{
    ComboBoxType->clear();
    const XmlNode frame = XMLDocumentStyle.documentElement().findChild(ComboBoxFrame->currentText());
    // "public" sits among the types in the file but is not offered as one.
    if (!frame.isNull())
        for (const XmlNode& type : frame.children())
            if (type.nodeName() != QLatin1String("public"))
                ComboBoxType->addItem(type.nodeName());
    if (CheckBoxSort->isChecked())
        ComboBoxType->model()->sort(0);
    ComboBoxType->setCurrentIndex(ComboBoxType->count() > 0 ? 0 : -1);
    {
        // Clearing would otherwise report a row change to styleChosen, which could ask about
        // saving an entry that is no longer listed.
        const QSignalBlocker quiet(ListViewType);
        ListViewType->clear();
        m_shownRow = -1;
    }
    clearFieldRows();
    updateCommands();
}

// Reloads the list and selects its first row, so callers that want another row must read it
// beforehand and call selectStyle afterwards.
void TFormStyles::fillStyleList()
{
    listReady = false;
    const XmlNode type = typeElement();
    if (!type.isNull()) {
        const QSignalBlocker quiet(ListViewType);
        ListViewType->clear();
        for (const XmlNode& entry : type.children())
            ListViewType->addItem(docread::subText(entry, "name"));
        if (ListViewType->count() > 0)
            ListViewType->setCurrentRow(0);
        ListViewType->setFocus();
    }
    // With the signals blocked nobody else records the new row, and styleChosen needs it to know
    // which entry the editors hold.
    m_shownRow = ListViewType->currentRow();
    buildFieldRows(ComboBoxType->currentText());
    showStyleValues();
    listReady = true;
    updateCommands();
}

// Selects a row from code without the question about unsaved edits. The signal is blocked, so the
// editors and buttons are refreshed here by hand. Row -1 is allowed and clears the editors.
void TFormStyles::selectStyle(int row)
{
    {
        const QSignalBlocker quiet(ListViewType);
        ListViewType->setCurrentRow(row);
    }
    m_shownRow = ListViewType->currentRow();
    buildFieldRows(ComboBoxType->currentText());
    showStyleValues();
    updateCommands();
}

void TFormStyles::styleChosen(int row)
{
    if (!listReady)
        return;
    // Leaving unsaved edits asks first, every time; No keeps the style and its edits.
    if (askOnSwitch && ButtonSave->isEnabled() && m_shownRow >= 0 && row != m_shownRow) {
        if (platform::ui::question(getLangText(QStringLiteral("是否保存？"), 10345)) == platform::ui::Answer::Yes) {
            const int target = row;
            {
                // saveStyle writes into the entry of the current row. Going from row 1 to row 4,
                // the list must first return to 1, or the edits of style 1 would land in style 4.
                // The target is selected after the save.
                const QSignalBlocker quiet(ListViewType);
                ListViewType->setCurrentRow(m_shownRow);
            }
            saveStyle();
            selectStyle(target);
            return;
        }
        const QSignalBlocker quiet(ListViewType);
        ListViewType->setCurrentRow(m_shownRow);
        return;
    }
    m_shownRow = row;
    buildFieldRows(ComboBoxType->currentText());
    showStyleValues();
    updateCommands();
}

// A new style is a copy of the selected one, so that button needs a selection as well. The first
// row cannot go up, nor the last one down.
void TFormStyles::updateCommands()
{
    const bool selected = !selectedEntry().isNull();
    const int row = ListViewType->currentRow();
    BitBtnNewType->setEnabled(selected);
    BitBtnDeleteType->setEnabled(selected);
    BitBtnMoveUpType->setEnabled(selected && row > 0);
    BitBtnMoveDownType->setEnabled(selected && row < ListViewType->count() - 1);
}

void TFormStyles::watchEditor(QWidget* editor)
{
    editor->installEventFilter(this);
    // Any change of the text counts as an edit, a mouse paste or a drop included.
    const auto changed = [this] {
        // showStyleValues sets the texts through the same signal; m_filling keeps that from
        // counting as an edit.
        if (!m_filling)
            ButtonSave->setEnabled(true);
    };
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
}

bool TFormStyles::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Ctrl alone and Ctrl+C leave the text as it is and so do not turn Save on. Other keys do,
        // even those that just move the cursor. The event is passed on, so the editor still
        // receives the key.
        if (!(ctrl && (key->key() == Qt::Key_Control || key->key() == Qt::Key_C)))
            ButtonSave->setEnabled(true);
    }
    return QDialog::eventFilter(watched, event);
}

// The name and preview editors are members and are only hidden. The numbered widgets are deleted
// at once and not later, because the next build reuses their names and findControl could otherwise
// return an old one.
void TFormStyles::clearFieldRows()
{
    EditName->hide();
    EditPreview->hide();
    SpeedButtonPreview->hide();
    for (int n = 0; n < kMaxFields; ++n)
        for (const char* prefix : {"jjjLabel", "jjjEdit", "jjjMemo"})
            delete findControl(rowName(prefix, n));
}

bool TFormStyles::hasControl(const QString& name) const { return findControl(name) != nullptr; }

QWidget* TFormStyles::findControl(const QString& name) const
{
    // Looks at direct children only, so the inner widgets of a memo are never taken for a field.
    return GroupBoxPropert->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Builds one row per field of the selected entry. The counter n also advances for the name and
// preview fields, so the fields name, html and css give EditName, jjjMemo1 and jjjEdit2.
// showStyleValues and storeStyleValues count the same way to find them again.
void TFormStyles::buildFieldRows(const QString& type)
{
    clearFieldRows();
    const XmlNode entry = selectedEntry();
    if (type.isEmpty() || entry.isNull())
        return;
    const int w = GroupBoxPropert->width();
    int y = 15, step = 0, n = 0;
    for (const XmlNode& field : entry.children()) {
        if (n >= kMaxFields)
            break;
        // step is the height of the row before: a name at 15 puts the next row at 45, and if that
        // one is a memo the third comes at 45 + 66 = 111.
        y += step;
        const QString element = field.nodeName();
        auto* label = new QLabel(GroupBoxPropert);
        label->setObjectName(rowName("jjjLabel", n));
        label->move(8, y + 3);
        // An entry can hold several config fields, told apart by their name attribute. The longer
        // label wraps at 80 pixels to stay clear of the editors, which begin at 89.
        if (element == QLatin1String("config") && field.hasAttribute(QStringLiteral("name"))) {
            label->setText(element + QLatin1Char(':') + field.attribute(QStringLiteral("name")));
            label->setWordWrap(true);
            label->setFixedWidth(80);
            label->adjustSize();
        } else {
            label->setText(element + QLatin1Char(':'));
            label->adjustSize();
        }
        label->show();
        switch (fieldKind(element)) {
        case FieldKind::Name:
            EditName->setGeometry(89, y, w - 100, 22);
            EditName->show();
            step = 30;
            break;
        case FieldKind::SingleLine: {
            auto* edit = new QLineEdit(GroupBoxPropert);
            edit->setObjectName(rowName("jjjEdit", n));
            edit->setGeometry(89, y, w - 100, 22);
            watchEditor(edit);
            edit->show();
            step = 30;
            break;
        }
        case FieldKind::MultiLine: {
            auto* memo = new QPlainTextEdit(GroupBoxPropert);
            memo->setObjectName(rowName("jjjMemo", n));
            memo->setGeometry(89, y, w - 100, 57);
            watchEditor(memo);
            memo->show();
            step = 66;
            break;
        }
        case FieldKind::Preview:
            EditPreview->setGeometry(89, y, w - 130, 22);
            SpeedButtonPreview->setGeometry(89 + w - 130 + 3, y, 24, 22);
            EditPreview->show();
            SpeedButtonPreview->show();
            step = 30;
            break;
        }
        ++n;
    }
}

// Save is switched off at the end even when nothing is selected, so a caller that wants it on must
// enable it after this call.
void TFormStyles::showStyleValues()
{
    const XmlNode entry = selectedEntry();
    if (!entry.isNull()) {
        m_filling = true;
        int n = 0;
        for (const XmlNode& field : entry.children()) {
            if (n >= kMaxFields)
                break;
            switch (fieldKind(field.nodeName())) {
            case FieldKind::Name:
                EditName->setText(field.text());
                break;
            case FieldKind::Preview:
                EditPreview->setText(field.text());
                break;
            case FieldKind::SingleLine:
                if (auto* edit = qobject_cast<QLineEdit*>(findControl(rowName("jjjEdit", n))))
                    edit->setText(field.text());
                break;
            case FieldKind::MultiLine:
                if (auto* memo = qobject_cast<QPlainTextEdit*>(findControl(rowName("jjjMemo", n))))
                    memo->setPlainText(field.text());
                break;
            }
            ++n;
        }
        m_filling = false;
    }
    ButtonSave->setEnabled(false);
}

// Writes the editors back, walking the fields as buildFieldRows did; the rows must therefore still
// be those of this entry. Texts are trimmed at both ends.
void TFormStyles::storeStyleValues(XmlNode entry)
{
    int n = 0;
    for (XmlNode field : entry.children()) {
        if (n >= kMaxFields)
            break;
        QString value;
        bool present = true;
        switch (fieldKind(field.nodeName())) {
        case FieldKind::Name:
            value = EditName->text();
            break;
        case FieldKind::Preview:
            value = EditPreview->text();
            break;
        case FieldKind::SingleLine:
            if (auto* edit = qobject_cast<QLineEdit*>(findControl(rowName("jjjEdit", n))))
                value = edit->text();
            else
                present = false;
            break;
        case FieldKind::MultiLine:
            if (auto* memo = qobject_cast<QPlainTextEdit*>(findControl(rowName("jjjMemo", n))))
                value = memo->toPlainText();
            else
                present = false;
            break;
        }
        // A field whose editor was not found keeps its stored text instead of being blanked.
        if (present)
            field.setText(value.trimmed());
        ++n;
    }
}

// Reloading makes memory equal to what is on disk. It also replaces the tree, so nodes fetched
// before this call must not be used afterwards.
void TFormStyles::writeAndReload()
{
    XMLDocumentStyle.saveToFile(styleFile);
    XMLDocumentStyle.loadFromFile(styleFile);
}

// Stores the current row's entry and writes the file. The question in styleChosen is off
// meanwhile, as Save is still enabled while the list is being touched.
void TFormStyles::saveStyle()
{
    askOnSwitch = false;
    const XmlNode entry = selectedEntry();
    if (!entry.isNull()) {
        storeStyleValues(entry);
        writeAndReload();
        const QString name = EditName->text().trimmed();
        // The entry node is stale after the reload, so the new name is taken from the editor. Just
        // this item's text changes, which keeps the selection where it is.
        if (QListWidgetItem* item = ListViewType->currentItem(); item && item->text() != name)
            item->setText(name);
    }
    ButtonSave->setEnabled(false);
    askOnSwitch = true;
}

// Appends a copy of the selected style with the same fields and texts but a placeholder name, and
// saves it straight away. The model supplies the field structure, so without a selection nothing
// is made.
void TFormStyles::newStyle()
{
    const XmlNode model = selectedEntry();
    if (model.isNull())
        return;
    XmlNode copy = typeElement().addChild(QStringLiteral("style"));
    bool named = false;
    for (const XmlNode& field : model.children()) {
        const QString element = field.nodeName();
        XmlNode f = copy.addChild(element);
        if (element == QLatin1String("name")) {
            f.setText(QStringLiteral("新样式"));
            named = true;
        } else {
            f.setText(field.text());
        }
        // Of the attributes only a config field's name is carried over; its label in
        // buildFieldRows depends on it.
        if (element == QLatin1String("config") && !field.attribute(QStringLiteral("name")).isEmpty())
            f.setAttribute(QStringLiteral("name"), field.attribute(QStringLiteral("name")));
    }
    writeAndReload();
    ListViewType->blockSignals(true);
    // The copy is the type's last child, so its item goes to the end too and row and index still
    // agree: after four styles it is row 4.
    ListViewType->addItem(named ? QStringLiteral("新样式") : QString());
    ListViewType->blockSignals(false);
    selectStyle(ListViewType->count() - 1);
    EditName->setFocus();
}

void TFormStyles::deleteStyle()
{
    if (selectedEntry().isNull())
        return;
    if (!platform::ui::confirm(getLangText(QStringLiteral("确定要删除吗？"), 10273)))
        return;
    // Read before the refill, which selects row 0.
    const int p = ListViewType->currentRow();
    typeElement().removeChild(selectedEntry());
    writeAndReload();
    fillStyleList();
    // The style that moved up is selected, or the new last one. With three styles, deleting row 2
    // selects row 1; deleting the only style gives -1, no selection.
    selectStyle(p < ListViewType->count() ? p : p - 1);
    ListViewType->setFocus();
}

// Puts the entry at index from directly before the one at index before. Both are indexes into the
// tree as it stands ahead of the move.
void TFormStyles::moveStyle(int from, int before)
{
    XmlNode type = typeElement();
    type.raw().insert_move_before(type.childAt(from).raw(), type.childAt(before).raw());
    writeAndReload();
    fillStyleList();
}

void TFormStyles::moveStyleUp()
{
    const int p = ListViewType->currentRow();
    if (selectedEntry().isNull() || p <= 0)
        return;
    moveStyle(p, p - 1);
    selectStyle(p - 1);
    ListViewType->setFocus();
}

void TFormStyles::moveStyleDown()
{
    const int p = ListViewType->currentRow();
    if (selectedEntry().isNull() || p >= ListViewType->count() - 1)
        return;
    // Moving down is done by lifting the next style over this one: for p = 2, entry 3 goes before
    // entry 2, and the selected style ends up at row 3.
    moveStyle(p + 1, p);
    selectStyle(p + 1);
    ListViewType->setFocus();
}

// Copies the chosen picture into the preview folder of the current framework and type, replacing
// one of the same name, and puts only its file name in the field. If the copy fails the field is
// left unchanged.
void TFormStyles::pickPreviewImage()
{
    const QString chosen = platform::ui::openFile(
        QString(), QString(),
        QStringLiteral("all (*.jpg *.jpeg *.bmp *.gif *.png *.ico *.emf *.tiff *.wmf);;*.jpg (*.jpg);;*.jpeg (*.jpeg);;"
                       "*.bmp (*.bmp);;*.gif (*.gif);;*.png (*.png);;*.ico (*.ico);;*.emf (*.emf);;*.tiff (*.tiff);;"
                       "*.wmf (*.wmf)"));
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(fs::native(chosen)).fileName();
    const QString dir = Program->appPath + QStringLiteral("componentstyle\\") + ComboBoxFrame->currentText() +
                        QStringLiteral("\\default\\") + ComboBoxType->currentText() + QStringLiteral("\\preview\\");
    if (!fs::makePath(dir) || !fs::copyFile(chosen, dir + name, true)) {
        platform::ui::message(QStringLiteral("无法复制图片：") + chosen);
        return;
    }
    EditPreview->setText(name);
    // Choosing a picture with the same name leaves the text equal, so textChanged would stay
    // silent and Save has to be enabled here.
    ButtonSave->setEnabled(true);
}

void TFormStyles::applySortSetting()
{
    const bool sorted = CheckBoxSort->isChecked();
    // Types are found by name, so reordering the box is harmless. Unticking changes nothing on
    // screen until the types are next filled.
    if (sorted)
        ComboBoxType->model()->sort(0);
    platform::TIniFile(Program->configFile)
        .WriteString(QStringLiteral("System"), QStringLiteral("styleSort"), sorted ? QStringLiteral("0") : QString());
}

// Asks only when there are unsaved edits. The dialog closes after either answer; No discards what
// is in the editors.
void TFormStyles::exitClick()
{
    if (ButtonSave->isEnabled() &&
        platform::ui::question(getLangText(QStringLiteral("是否保存？"), 10345)) == platform::ui::Answer::Yes)
        saveStyle();
    done(QDialog::Rejected);
}

void TFormStyles::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own Esc handling would reject the dialog and skip the question in exitClick.
    if (event->key() == Qt::Key_Escape) {
        ButtonCancel->click(); // Esc is the exit button; the title bar asks nothing
        return;
    }
    QDialog::keyPressEvent(event);
}

// Works in outer sizes, so the frame is added to the client size first. At 850 by 565 this gives
// 866 by 603, a group height of 603 - 84 = 519 and a property box of 589 by 490, the same as the
// constructor's geometry.
void TFormStyles::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int W = width() + kFrameW, H = height() + kFrameH;
    if (W < kMinOuterW || H < kMinOuterH)
        return;
    GroupBoxStyle->resize(GroupBoxStyle->width(), H - 84);
    ListViewType->resize(ListViewType->width(), GroupBoxStyle->height() - 21);
    GroupBoxPropert->resize(W - 277, GroupBoxStyle->height() - 29);
    ButtonCancel->setGeometry(W - 100, H - 66, 75, 25);
    ButtonSave->setGeometry(W - 181, H - 66, 75, 25);
    const int w = GroupBoxPropert->width();
    EditName->resize(w - 100, EditName->height());
    EditPreview->resize(w - 130, EditPreview->height());
    SpeedButtonPreview->move(EditPreview->x() + EditPreview->width() + 3, SpeedButtonPreview->y());
    // Only widths follow the window, as heights and positions were fixed when the rows were built.
    for (int n = 0; n < kMaxFields; ++n)
        for (const char* prefix : {"jjjEdit", "jjjMemo"})
            if (QWidget* c = findControl(rowName(prefix, n)))
                c->resize(w - 100, c->height());
}
