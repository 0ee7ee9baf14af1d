/*
 * Backs the dialog that saves a page as a template, and the smaller dialog that appends a category
 * to a library's XML index. The save dialog fills its category list from the index, then reads the
 * file again on OK, checks the name for duplicates and hands the real work to
 * Palette->savePageAsModel. The category dialog writes the index itself and afterwards runs a
 * callback, through which the save dialog refills its list. The index file is thus the only state
 * the two share, and it must be saved before the callback runs. Two free functions supply the
 * picture filter and the copying of preview pictures.
 */
#include "libraries/UnitSaveModel.h"
#include "faces/openproject.h"
#include "faces/palette.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "mainwindow/main2_nodes.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using platform::XmlNode;

namespace {

QString modelIndex() { return Program->appPath + QStringLiteral("model\\model.xml"); }

QToolButton* pickerButton(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    return b;
}

} // namespace

// Descriptions and patterns alternate, separated by '|'. The first pair covers all nine extensions
// at once and the remaining pairs offer them singly, so a new format has to be added both to the
// first pair and as a pair of its own.
QString libraryPictureFilter()
{
    return QStringLiteral(
        "all(*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.ico;*.emf;*.tiff;*.wmf)|*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.ico;*.emf;*.tiff;*.wmf|"
        "*.jpg|*.jpg|*.jpeg|*.jpeg|*.bmp|*.bmp|*.gif|*.gif|*.png|*.png|*.ico|*.ico|*.emf|*.emf|*.tiff|*.tiff|*.wmf|*.wmf");
}

QString takeLibraryPreview(const QString& chosen, const QString& previewDir)
{
    const QFileInfo picked(platform::fs::native(chosen));
    const QString folder = QFileInfo(platform::fs::native(previewDir)).absoluteFilePath();
    // absolutePath() has no trailing slash, while the folder path may keep the one from
    // previewDir, so that slash is chopped before comparing. Without this a picture already in the
    // folder would be copied again.
    if (picked.absolutePath().compare(folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder, Qt::CaseInsensitive) == 0)
        return picked.fileName();
    // Only the last extension is split off, so the number lands right before it: "a.b.png" gives
    // base "a.b" and ext ".png", hence "a.b1.png". A file without a suffix gets no dot.
    const QString base = picked.completeBaseName();
    const QString ext = picked.suffix().isEmpty() ? QString() : QLatin1Char('.') + picked.suffix();
    QString name = picked.fileName();
    // Each try is built from the original base, not from the previous try, so a.png is followed by
    // a1.png and a2.png rather than a12.png. The upper bound on n keeps the loop finite.
    for (int n = 1; platform::fs::exists(previewDir + name) && n < 1000000; ++n)
        name = base + QString::number(n) + ext;
    platform::fs::makePath(previewDir);
    platform::fs::copyFile(chosen, previewDir + name, false); // not reported when it fails
    return name;
}

TFormSaveModel::TFormSaveModel(TOpenProject& main, QWidget* parent) : QDialog(parent), m(main)
{
    setObjectName(QStringLiteral("FormSaveModel"));
    setWindowTitle(getLangText(QStringLiteral("另存为模板"), 10008));
    auto* grid = new QGridLayout(this);
    EditName = new QLineEdit(this);
    EditBackground = new QLineEdit(this);
    // The field has to hold a bare file name inside the preview folder, so it is filled only by
    // choosePreview() and emptied by the X button, never typed into.
    EditBackground->setReadOnly(true);
    EditBackground->setStyleSheet(QStringLiteral("background: #f0f0f0"));
    SpeedButtonImage = pickerButton(QStringLiteral("..."), this);
    SpeedButtonClearImage = pickerButton(QStringLiteral("X"), this);
    ComboBoxType = new QComboBox(this);
    SpeedButton1 = pickerButton(QStringLiteral("..."), this);
    Button1 = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    Button2 = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("模板名称："), 10182), this), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("预览："), 10175), this), 1, 0);
    grid->addWidget(EditBackground, 1, 1);
    grid->addWidget(SpeedButtonImage, 1, 2);
    grid->addWidget(SpeedButtonClearImage, 1, 3);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("分类："), 10173), this), 2, 0);
    grid->addWidget(ComboBoxType, 2, 1, 1, 2);
    grid->addWidget(SpeedButton1, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 3, 0, 1, 4);
    connect(SpeedButtonImage, &QToolButton::clicked, this, [this] { choosePreview(); });
    connect(SpeedButtonClearImage, &QToolButton::clicked, EditBackground, &QLineEdit::clear);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { addCategory(); });
    connect(Button1, &QPushButton::clicked, this, [this] { saveTemplate(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Needs ComboBoxType to exist, so it runs after the widgets are built. The category dialog
    // calls it again after adding to the index.
    fillCategories();
    EditName->setFocus();
}

void TFormSaveModel::fillCategories()
{
    ComboBoxType->clear();
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(modelIndex());
        // A project framework that the index does not list gives a null node. The list then stays
        // empty, and saveTemplate() asks for a category instead of saving.
        const XmlNode frame = index.documentElement().findChild(m.projectFrame);
        if (!frame.isNull())
            for (const XmlNode& category : frame.children())
                ComboBoxType->addItem(docread::subText(category, "name"));
    });
    const QString last = platform::TIniFile(Program->configFile)
                             .ReadString(QStringLiteral("System"), QStringLiteral("modelType"), QString());
    // The category used for the last successful save is preselected. findText returns -1 when it
    // is gone or belongs to another framework, and the first item is taken instead; on an empty
    // list index 0 selects nothing.
    const int at = ComboBoxType->findText(last, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboBoxType->setCurrentIndex(at >= 0 ? at : 0);
}

// The picture is copied into the library as soon as it is picked, not on OK. An empty result means
// the picker was cancelled and leaves the earlier choice in place.
void TFormSaveModel::choosePreview()
{
    const QString chosen = platform::ui::openFile(QString(), QString(), libraryPictureFilter());
    if (!chosen.isEmpty())
        EditBackground->setText(takeLibraryPreview(chosen, Program->appPath + QStringLiteral("model\\preview\\")));
}

void TFormSaveModel::saveTemplate()
{
    const QString name = EditName->text().trimmed();
    if (name.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请输入模板名称！"), 10183));
        EditName->setFocus();
        return;
    }
    // A return inside the callback leaves only the callback, so this flag is what tells a finished
    // save from one stopped by a missing category or a duplicate name.
    bool saved = false;
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(modelIndex());
        const XmlNode frame = index.documentElement().findChild(m.projectFrame);
        const QList<XmlNode> categories = frame.isNull() ? QList<XmlNode>() : frame.children();
        if (categories.isEmpty()) {
            platform::ui::message(noLibraryCategoryText());
            SpeedButton1->setFocus();
            return;
        }
        // Starts from the first category, so the duplicate check still has a list to search when
        // the combo text matches none of the names.
        XmlNode category = categories.first();
        for (const XmlNode& c : categories)
            if (docread::subText(c, "name") == ComboBoxType->currentText()) {
                category = c;
                break;
            }
        // Names must be unique only within the chosen category; the same name may exist in another
        // one. The comparison is case-sensitive, so "Main" and "main" can stand side by side.
        for (const XmlNode& model : category.findChild(QStringLiteral("models")).children())
            if (docread::subText(model, "name") == name) {
                platform::ui::message(getLangText(QStringLiteral("名称重复！"), 10184));
                EditName->setFocus();
                return;
            }
        Palette->savePageAsModel(name, EditBackground->text().trimmed(), ComboBoxType->currentText());
        saved = true;
    });
    // Keeps the dialog open with its input intact, so the user can correct the name or add a
    // category and try again.
    if (!saved)
        return;
    // Read back by fillCategories() the next time the dialog opens. It is written only after a
    // successful save, so an abandoned attempt does not change the preselection.
    platform::TIniFile(Program->configFile)
        .WriteString(QStringLiteral("System"), QStringLiteral("modelType"), ComboBoxType->currentText());
    accept();
}

void TFormSaveModel::addCategory()
{
    TFormSaveModelAddType dialog(m, *this);
    platform::ui::execModal(&dialog);
}

TAddCategoryDialog::TAddCategoryDialog(TOpenProject& main, QWidget* owner, const QString& index, const QString& list,
                                       std::function<void()> onAdded)
    : QDialog(owner), m(main), indexFile(index), listElement(list), added(std::move(onAdded))
{
    setWindowTitle(getLangText(QStringLiteral("增加类别"), 10282));
    auto* grid = new QGridLayout(this);
    EditName = new QLineEdit(this);
    ButtonOk = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonOk->setDefault(true);
    grid->addWidget(new QLabel(getLangText(QStringLiteral("类别："), 10173), this), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 2);
    grid->addWidget(ButtonOk, 1, 1);
    grid->addWidget(ButtonCancel, 1, 2);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { addCategory(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    EditName->setFocus();
}

void TAddCategoryDialog::addCategory()
{
    // Trimming serves only the emptiness test; the text is stored with any surrounding spaces.
    if (EditName->text().trimmed().isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请输入类别！"), 10285));
        EditName->setFocus();
        return;
    }
    const bool done = reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(indexFile);
        XmlNode category = index.documentElement().child(m.projectFrame).addChild(QStringLiteral("type"));
        category.addChild(QStringLiteral("name")).setText(EditName->text());
        // The empty list element gives later entries of this category a place to go.
        category.addChild(listElement);
        index.saveToFile(indexFile);
    });
    if (!done)
        return;
    // Runs only after the file is saved, because the callback may read the index again. The test
    // matters since calling an empty std::function throws.
    if (added)
        added();
    accept();
}

// The callback captures the owner by reference, so the owner must outlive this dialog;
// addCategory() ensures that by running it modally from the owner. fillCategories() first selects
// the remembered category, then the last item overrides it, which is the category just appended:
// with three before, the count is 4 and index 3 is selected.
TFormSaveModelAddType::TFormSaveModelAddType(TOpenProject& main, TFormSaveModel& owner)
    : TAddCategoryDialog(main, &owner, modelIndex(), QStringLiteral("models"), [&owner] {
          owner.fillCategories();
          owner.ComboBoxType->setCurrentIndex(owner.ComboBoxType->count() - 1);
      })
{
    setObjectName(QStringLiteral("FormSaveModelAddType"));
}
