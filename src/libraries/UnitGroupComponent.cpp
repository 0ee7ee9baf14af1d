/*
 * Runs three dialogs that store, categorise and rename library components. The save dialog takes
 * its categories from the group index, checks the input, hands the component to the palette, has
 * the palette rebuild the matching list and keeps the chosen position and category in the
 * configuration file for its next opening. The category dialog works on the same group index and
 * refreshes its owner through a callback. The rename dialog edits the custom index itself and
 * mirrors the new name in the palette.
 */
#include "libraries/UnitGroupComponent.h"
#include "faces/openproject.h"
#include "faces/palette.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "mainwindow/main2_nodes.h"
#include "platform/ini.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using platform::XmlNode;

namespace {

QString groupIndex() { return Program->appPath + QStringLiteral("componentgroup\\componentgroup.xml"); }
QString customIndex() { return Program->appPath + QStringLiteral("componentcustom\\componentcustom.xml"); }

QToolButton* smallButton(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    return b;
}

// Its counterpart is the pair of writes at the end of saveComponent: section and keys must stay
// the same on both sides, or the dialog forgets the last choice.
QString readSystem(const char* key, const QString& fallback)
{
    return platform::TIniFile(Program->configFile).ReadString(QStringLiteral("System"), QLatin1String(key), fallback);
}

} // namespace

// Builds the widgets, wires them, then restores the last choice. The restoring part depends on its
// order: the categories are loaded first, because the stored one is looked up among them.
TFormGroupComponent::TFormGroupComponent(TOpenProject& main, QWidget* parent) : QDialog(parent), m(main)
{
    setObjectName(QStringLiteral("FormGroupComponent"));
    setWindowTitle(getLangText(QStringLiteral("保存为组合组件"), 10009));
    auto* grid = new QGridLayout(this);
    EditName = new QLineEdit(this);
    EditBackground = new QLineEdit(this);
    // The text comes only from choosePreview or the clear button, so a path is never typed in by
    // hand.
    EditBackground->setReadOnly(true);
    EditBackground->setStyleSheet(QStringLiteral("background: #f0f0f0"));
    SpeedButtonImage = smallButton(QStringLiteral("..."), this);
    SpeedButtonClearImage = smallButton(QStringLiteral("X"), this);
    ComboBoxType = new QComboBox(this);
    SpeedButtonNewType = smallButton(QStringLiteral("..."), this);
    MemoDesc = new QPlainTextEdit(this);
    RadioButtonGroup = new QRadioButton(getLangText(QStringLiteral("组合组件"), 10073), this);
    RadioButtonCustom = new QRadioButton(getLangText(QStringLiteral("自定义"), 10074), this);
    ButtonOk = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonOk->setDefault(true);
    // The last widget of a row advances the counter with row++, so a new row must do the same.
    // Five rows take 0 to 4, which leaves row 5 for the buttons.
    int row = 0;
    grid->addWidget(new QLabel(getLangText(QStringLiteral("组件名称："), 10303), this), row, 0);
    grid->addWidget(EditName, row++, 1, 1, 3);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("预览："), 10175), this), row, 0);
    grid->addWidget(EditBackground, row, 1);
    grid->addWidget(SpeedButtonImage, row, 2);
    grid->addWidget(SpeedButtonClearImage, row++, 3);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("位置："), 10447), this), row, 0);
    grid->addWidget(RadioButtonCustom, row, 1);
    grid->addWidget(RadioButtonGroup, row++, 2, 1, 2);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("分类："), 10173), this), row, 0);
    grid->addWidget(ComboBoxType, row, 1, 1, 2);
    grid->addWidget(SpeedButtonNewType, row++, 3);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("描述："), 10820), this), row, 0);
    grid->addWidget(MemoDesc, row++, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    grid->addLayout(buttons, row, 0, 1, 4);
    connect(SpeedButtonImage, &QToolButton::clicked, this, [this] { choosePreview(); });
    connect(SpeedButtonClearImage, &QToolButton::clicked, EditBackground, &QLineEdit::clear);
    connect(SpeedButtonNewType, &QToolButton::clicked, this, [this] { addCategory(); });
    // clicked answers the user's clicks but not setChecked, which is why the constructor calls
    // updateCategoryState itself after restoring the position.
    connect(RadioButtonGroup, &QRadioButton::clicked, this, [this] { updateCategoryState(); });
    connect(RadioButtonCustom, &QRadioButton::clicked, this, [this] { updateCategoryState(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { saveComponent(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The size is taken while the category list is still empty, so long category names do not
    // widen the dialog.
    setFixedSize(sizeHint());

    fillCategories();
    (readSystem("componentPosition", QStringLiteral("0")) == QLatin1String("0") ? RadioButtonCustom : RadioButtonGroup)
        ->setChecked(true);
    // A stored category that is gone gives -1 and falls back to the first one. The match is exact
    // in case: a stored \"Panel\" does not find \"panel\".
    const int at =
        ComboBoxType->findText(readSystem("componentType", QString()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboBoxType->setCurrentIndex(at >= 0 ? at : 0);
    updateCategoryState();
    EditName->setFocus();
}

// Rebuilds the list from the index, in file order. It is emptied before the file is read, so after
// a failed load no stale category can be picked. Callers that want another selection than the
// first must set it after this call.
void TFormGroupComponent::fillCategories()
{
    ComboBoxType->clear();
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(groupIndex());
        const XmlNode frame = index.documentElement().findChild(m.projectFrame);
        // A project frame with no section in the index simply has no categories; saveComponent
        // then refuses to save a composite component until one is added.
        if (!frame.isNull())
            for (const XmlNode& category : frame.children())
                ComboBoxType->addItem(docread::subText(category, "name"));
    });
    if (ComboBoxType->count())
        ComboBoxType->setCurrentIndex(0);
}

// Only composite components are sorted into categories, so the list and its add button are
// disabled for custom ones. The list keeps its selection while disabled.
void TFormGroupComponent::updateCategoryState()
{
    const bool group = !RadioButtonCustom->isChecked();
    ComboBoxType->setEnabled(group);
    SpeedButtonNewType->setEnabled(group);
}

void TFormGroupComponent::choosePreview()
{
    const QString chosen = platform::ui::openFile(QString(), QString(), libraryPictureFilter());
    // An empty path means that nothing was chosen; the earlier preview stays in the field.
    if (chosen.isEmpty())
        return;
    // The two libraries keep their previews in separate folders; the radio button as it stands at
    // this moment decides between them.
    const QString library = RadioButtonGroup->isChecked() ? QStringLiteral("componentgroup") : QStringLiteral("componentcustom");
    EditBackground->setText(takeLibraryPreview(chosen, Program->appPath + library + QStringLiteral("\\preview\\")));
}

// Checks the name, then duplicates, then the category. Each refusal puts the focus on the control
// to correct and leaves the dialog open with nothing saved. Only after all three does the palette
// store the component.
void TFormGroupComponent::saveComponent()
{
    const QString name = EditName->text().trimmed();
    if (name.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请输入组件名称！"), 10185));
        EditName->setFocus();
        return;
    }
    // The name must be new to all three lists, whichever library is chosen: a custom component
    // named \"Panel\" also blocks a composite \"Panel\". Surrounding spaces are already trimmed,
    // but case counts, so \"panel\" would pass.
    for (const QStringList* names :
         {&Palette->paletteFrameNames, &Palette->paletteGroupTypes, &Palette->paletteCustomNames})
        if (names->contains(name)) {
            platform::ui::message(getLangText(QStringLiteral("名称重复！"), 10184));
            EditName->setFocus();
            return;
        }
    const bool group = RadioButtonGroup->isChecked();
    if (group && ComboBoxType->count() == 0) {
        platform::ui::message(noLibraryCategoryText());
        SpeedButtonNewType->setFocus();
        return;
    }
    // The edit field separates lines with a bare line feed, while the description is passed on
    // with CR LF: \"a\\nb\" becomes \"a\\r\\nb\".
    const QString description = MemoDesc->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
    Palette->saveAsComponentGroup(name, EditBackground->text().trimmed(),
                                  group ? QStringLiteral("group") : QStringLiteral("custom"), description,
                                  ComboBoxType->currentText());
    // The button goes down without its click: the list is rebuilt here.
    const bool shown = reportingFailure([&] {
        if (group) {
            Palette->pressPaletteButton(QStringLiteral("group"));
            Palette->loadGroupList();
        } else {
            Palette->pressPaletteButton(QStringLiteral("custom"));
            Palette->loadCustomList();
        }
    });
    // When the list could not be rebuilt, the dialog stays open and the remembered position and
    // category keep their old values.
    if (!shown)
        return;
    // \"1\" stands for composite and \"0\" for custom, as the constructor reads them. The category
    // is written for custom components too, so the selection survives a save that did not use it.
    platform::TIniFile ini(Program->configFile);
    ini.WriteString(QStringLiteral("System"), QStringLiteral("componentPosition"), group ? QStringLiteral("1") : QStringLiteral("0"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("componentType"), ComboBoxType->currentText());
    accept();
}

void TFormGroupComponent::addCategory()
{
    TFormGroupComponentAdd dialog(m, *this);
    platform::ui::execModal(&dialog);
}

// The callback holds the owner by reference, which must therefore outlive this dialog; addCategory
// ensures that by running it modally on its own stack.
TFormGroupComponentAdd::TFormGroupComponentAdd(TOpenProject& main, TFormGroupComponent& owner)
    : TAddCategoryDialog(main, &owner, groupIndex(), QStringLiteral("styles"), [&owner] {
          owner.fillCategories();
          // fillCategories selects the first category, so this has to follow it. The new category
          // is expected at the end: with three entries, index 2 is selected.
          owner.ComboBoxType->setCurrentIndex(owner.ComboBoxType->count() - 1);
      })
{
    setObjectName(QStringLiteral("FormGroupComponentAdd"));
}

TFormComponentRename::TFormComponentRename(TOpenProject& main, QWidget* parent) : QDialog(parent), m(main)
{
    setObjectName(QStringLiteral("FormComponentRename"));
    setWindowTitle(getLangText(QStringLiteral("自定义组件重命名"), 10305));
    auto* grid = new QGridLayout(this);
    EditName = new QLineEdit(this);
    ButtonOk = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonOk->setDefault(true);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("名称："), 10127), this), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 2);
    grid->addWidget(ButtonOk, 1, 1);
    grid->addWidget(ButtonCancel, 1, 2);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { renameCustomComponent(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
    // Kept apart from the edit field, because the index entry is later found by the name the
    // component had when the dialog opened.
    oldName = Palette->currentPaletteCaption();
    EditName->setText(oldName);
}

// Looks up the first entry with the old name in the project frame's section, renames it, updates
// the palette's copies and saves the index. Closes only if all of that went through.
void TFormComponentRename::renameCustomComponent()
{
    const QString name = EditName->text().trimmed();
    if (name.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请输入名称!"), 10306));
        return;
    }
    const bool done = reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(customIndex());
        const XmlNode frame = index.documentElement().findChild(m.projectFrame);
        // A missing section gives an empty list, so the loop finds nothing to rename.
        const QList<XmlNode> entries = frame.isNull() ? QList<XmlNode>() : frame.children();
        for (int i = 0; i < entries.size(); ++i) {
            if (docread::subText(entries[i], "name") != oldName)
                continue;
            // The list is const, so the write goes through a copy of the node, which still refers
            // to the same element of the document.
            XmlNode(entries[i]).child(QStringLiteral("name")).setText(name);
            // The palette's names are matched by position, in the order of the index entries:
            // entry 2 updates name 2. The check skips this when the palette holds fewer names than
            // the index.
            if (i < Palette->paletteCustomNames.size())
                Palette->paletteCustomNames[i] = name;
            Palette->setCurrentPaletteCaption(name);
            break;
        }
        index.saveToFile(customIndex());
    });
    if (done)
        accept();
}
