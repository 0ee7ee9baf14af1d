/*
 * Lets the user choose an icon from the previews listed for the project's framework, or a picture
 * file, and writes the choice to whoever opened the dialog. One dialog is kept between uses:
 * openFor rebuilds it when the framework has changed, stores the caller, runs FormShow and then
 * shows it modally. ListBoxIcon holds the preview paths, and its row numbers double as picture
 * numbers in the grid, so both must keep the same order. Confirming an icon and choosing a picture
 * both copy the file into the project where needed and end in writeIconValue, which finds the
 * target through callerName.
 */
#include "properties/UnitPropertyFontIcon.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "layout/mainLayout.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "properties/UnitProperty.h"
#include "properties/picker_protocol.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace fonticonpicker_detail {
// A QPointer turns null by itself when the dialog is destroyed, whether by release, by openFor or
// along with its parent, the main form.
QPointer<TFormPropertyFontIcon> instance;
// Compared with the current framework at the next openFor; a difference means the kept grid shows
// another framework's icons.
QString instanceFrame; // the framework of the last use
} // namespace fonticonpicker_detail

TFormPropertyFontIcon::TFormPropertyFontIcon(QWidget* parent) : TPickerIconGrid(parent, 36, 38)
{
    setObjectName(QStringLiteral("FormPropertyFontIcon"));
    setFixedSize(670, 476);
    setWindowTitle(getLangText(QStringLiteral("选择图标"), 10578));
    RadioButtonIcon = new QRadioButton(getLangText(QStringLiteral("字体图标（可设置大小、颜色）"), 10577), this);
    RadioButtonIcon->setObjectName(QStringLiteral("RadioButtonIcon"));
    RadioButtonIcon->move(8, 8);
    RadioButtonIcon->setChecked(true);
    RadioButtonImage = new QRadioButton(getLangText(QStringLiteral("图片"), 10579), this);
    RadioButtonImage->setObjectName(QStringLiteral("RadioButtonImage"));
    RadioButtonImage->move(224, 8);
    buildGrid(573, 445, 545);
    PanelList->installEventFilter(this);
    Panel->installEventFilter(this);
    ButtonOK = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonOK->setGeometry(587, 38, 75, 25);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonCancel->setGeometry(587, 69, 75, 25);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormPropertyFontIcon::ButtonOKClick);
    connect(RadioButtonIcon, &QRadioButton::clicked, this, &TFormPropertyFontIcon::RadioButtonIconClick);
    connect(RadioButtonImage, &QRadioButton::clicked, this, &TFormPropertyFontIcon::choosePictureFile);

    // Only the list of paths is read here. The pictures follow in FormShow, once openFor has set
    // iconDialogFresh.
    loadIconList();
    // The picture choice is hidden when the sheet's type field reads as the font icon entry. The
    // comparison is on translated text, so it relies on language id 10587 giving the same wording
    // in both places.
    if (FormProperty && FormProperty->EditType
        && FormProperty->EditType->text() == getLangText(QStringLiteral("字体图标"), 10587))
        RadioButtonImage->hide();
}

TFormPropertyFontIcon* TFormPropertyFontIcon::kept() { return fonticonpicker_detail::instance.data(); }

// Deleting a null pointer does nothing, so a call before the first use is harmless.
void TFormPropertyFontIcon::release() { delete fonticonpicker_detail::instance.data(); }

int TFormPropertyFontIcon::openFor(const QString& callerName, QWidget* callerForm, bool fresh)
{
    using namespace fonticonpicker_detail;
    const QString frame = OpenProject ? OpenProject->projectFrame : QString();
    // The delete empties the QPointer, which is what makes the test for a missing instance below
    // build a new dialog.
    if (instance && (fresh || instanceFrame != frame))
        delete instance.data();
    // From here on the parameter means "built by this call" instead of "asked for by the caller".
    // With fresh passed as false and no kept dialog it still ends up true, so FormShow builds the
    // grid.
    fresh = false;
    if (!instance) {
        instance = new TFormPropertyFontIcon(Program->mainForm());
        fresh = true;
    }
    instance->iconDialogFresh = fresh;
    instance->callerName = callerName;
    instance->callerForm = callerForm;
    instance->FormShow();
    const int result = platform::ui::execModal(instance);
    instanceFrame = frame;
    return result;
}

void TFormPropertyFontIcon::loadIconList()
{
    ListBoxIcon->clear();
    if (!Program)
        return;
    // The lambda yields true on normal completion, false stands for a failed read. A framework
    // without an entry in the catalogue also counts as read: the list stays empty and nothing is
    // logged.
    const bool read = silently(false, [&] {
        platform::XmlDocument catalogue;
        catalogue.loadFromFile(Program->appPath + QStringLiteral("iconfont\\iconfontConfig.xml"));
        const platform::XmlNode frame = catalogue.documentElement().findChild(OpenProject->projectFrame);
        if (frame.isNull())
            return true;
        for (const platform::XmlNode& set : frame.children()) {
            const platform::XmlNode icons = set.findChild(QStringLiteral("icons"));
            if (icons.isNull())
                continue;
            for (const platform::XmlNode& icon : icons.children())
                ListBoxIcon->addItem(platform::childTextOf(icon, QStringLiteral("preview")));
        }
        return true;
    });
    if (!read)
        Program->errorLog(QStringLiteral("font icons: iconfont\\iconfontConfig.xml cannot be read"));
}

void TFormPropertyFontIcon::buildIconGrid()
{
    clearPictures();
    PanelList->resize(PanelList->width(), Panel->height());
    const QString folder = Program ? Program->appPath + QStringLiteral("iconfont\\") : QString();
    // The list row is passed on as the picture number, which lets FormShow hand a row straight to
    // selectIcon.
    for (int n = 0; n < ListBoxIcon->count(); ++n) {
        // Previews come from our own catalogue, still only from inside its folder.
        const QString file = platform::fs::confined(folder, ListBoxIcon->item(n)->text());
        addPicture(n, file);
    }
}

void TFormPropertyFontIcon::FormShow()
{
    // The pictures are built once per dialog; later uses of the kept dialog only move the
    // selection.
    if (iconDialogFresh)
        buildIconGrid();
    iconDialogFresh = false;
    const QString bullet = FormProperty && FormProperty->EditBullet ? FormProperty->EditBullet->text() : QString();
    if (!bullet.isEmpty()) {
        // The sheet's bullet text is matched as a whole and case-sensitively against the preview
        // paths. If a path is listed twice the first row wins, and a text that is not listed
        // leaves the selection alone.
        const QList<QListWidgetItem*> found = ListBoxIcon->findItems(bullet, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            selectIcon(ListBoxIcon->row(found.first()));
    }
}

// Also called by choosePictureFile after a cancelled file choice, because setChecked does not emit
// clicked and the group would not be updated.
void TFormPropertyFontIcon::RadioButtonIconClick()
{
    GroupBoxIcon->setVisible(RadioButtonIcon->isChecked());
    GroupBoxIcon->move(8, 27);
    Panel->move(2, 15);
}

void TFormPropertyFontIcon::ButtonOKClick()
{
    confirmIcon();
}

void TFormPropertyFontIcon::confirmIcon()
{
    const QString value = selectedEntry();
    // The entry is a path below iconfont and is used again as the target name below the project's
    // files folder, so the stored value fits both places. An empty selection skips the copy and
    // writes an empty value. If the copy fails the dialog stays open with nothing written.
    if (!value.isEmpty() && Program
        && !pickers::copyInto(Program->appPath + QStringLiteral("iconfont\\") + value,
                              OpenProject->projectDir + QStringLiteral("files"), value))
        return;
    writeIconValue(value);
    if (FormLayout)
        FormLayout->relayoutPage();
    accept();
}

void TFormPropertyFontIcon::choosePictureFile()
{
    if (!Program)
        return;
    const QString picture = Program->pickImage();
    // A cancelled file choice returns to icon mode and keeps the dialog open.
    if (picture.isEmpty()) {
        RadioButtonIcon->setChecked(true);
        RadioButtonIconClick();
        return;
    }
    const QString name = QFileInfo(platform::fs::native(picture)).fileName();
    const QString files = OpenProject->projectDir + QStringLiteral("files");
    // A picture already inside the project's files folder is used without copying. For others a
    // failed copy ends here, before the value is written, so the caller never refers to a file
    // that did not arrive.
    if (!pickers::liesIn(picture, files) && !pickers::copyInto(picture, files, name))
        return;
    writeIconValue(name);
    accept();
}

void TFormPropertyFontIcon::writeIconValue(const QString& value)
{
    // The caller's name selects the protocol row that says where the value goes; a name without a
    // row changes nothing.
    const pickers::ProtocolRow* row = pickers::findRow(pickers::Picker::FontIcon, callerName);
    if (!row)
        return;
    pickers::writeValue(*row, callerForm, value, value);
    // Only values written to the property sheet go on to the follow-up, the new layout and the
    // page save below. For other callers the work ends with writeValue.
    if (row->writeSide != pickers::Side::Sheet)
        return;
    pickers::followUp(*row);
    if (FormLayout)
        FormLayout->relayoutPage();
    if (OpenPage) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
}
