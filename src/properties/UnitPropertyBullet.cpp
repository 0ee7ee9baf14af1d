/*
 * Lets the user choose a picture from the bullet folder or one of ten numbering styles, and writes
 * the file name or style text to the bullet property. The constructor builds both views and reads
 * the folder into ListBoxIcon; FormShow then draws the pictures and preselects the present value.
 * ListBoxIcon and the picture grid run in parallel, so a row number in one is the picture number
 * in the other. Confirming copies a chosen picture into the project before the property is
 * written, then lays out and saves the page.
 */
#include "properties/UnitPropertyBullet.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "layout/mainLayout.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/picker_protocol.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>

namespace bulletpicker_detail {

// The position is the n of order<n>.png, and the text is both the list label and the stored value.
// The constructor's loop counts to ten by itself, so it must change along with this list.
constexpr const char* kNumbering[] = {"1.", "1)", "1、", "一、", "(一)", "A.", "a.", "a)", "I.", "(I)"};

// The 78 x 78 picture of a numbering style: the shipped images\order<n>.png, else three
// numbered lines drawn here.
QIcon numberingPicture(int style)
{
    if (Program) {
        // A missing or unreadable file gives a null pixmap, which leads to the drawing below.
        const QPixmap shipped(
            platform::fs::native(Program->appPath + QStringLiteral("images\\order%1.png").arg(style)));
        if (!shipped.isNull())
            return QIcon(shipped);
    }
    QPixmap pixmap(78, 78);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(0x33, 0x33, 0x33));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    p.setFont(font);
    const QString sample = QString::fromUtf8(kNumbering[style]);
    for (int line = 0; line < 3; ++line) {
        const QString number = TFormFunction::numberingPrefix(line + 1, sample);
        // The lines are centred at y = 14, 36 and 58. The 20-pixel text box starts at y - 10 and
        // the 3-pixel bar at y - 1, so both share that centre.
        const int y = 14 + line * 22;
        p.drawText(QRect(4, y - 10, 34, 20), Qt::AlignRight | Qt::AlignVCenter, number);
        p.fillRect(QRect(42, y - 1, 30, 3), QColor(0x99, 0x99, 0x99));
    }
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    // An outline one pixel wide reaches one past the given size, so 77 covers pixels 0 to 77 of
    // the 78.
    p.drawRect(0, 0, 77, 77);
    return QIcon(pixmap);
}

} // namespace bulletpicker_detail

TFormPropertyBullet::TFormPropertyBullet(QWidget* parent) : TPickerIconGrid(parent, 16, 24)
{
    setObjectName(QStringLiteral("FormPropertyBullet"));
    setFixedSize(622, 394);
    // Testing EditType converts it to a pointer, which makes the control if it was not made yet.
    // The text is compared with translated type names, so the comparisons here go through
    // getLangText too.
    const QString type = FormProperty && FormProperty->EditType ? FormProperty->EditType->text() : QString();
    const QString dialogType = getLangText(QStringLiteral("窗口"), 10321);
    setWindowTitle(type == dialogType ? getLangText(QStringLiteral("标题图标"), 10326)
                                      : getLangText(QStringLiteral("项目符号"), 10198));
    RadioButtonIcon = new QRadioButton(getLangText(QStringLiteral("图标"), 10291), this);
    RadioButtonIcon->setObjectName(QStringLiteral("RadioButtonIcon"));
    RadioButtonIcon->move(8, 8);
    RadioButtonIcon->setChecked(true);
    RadioButtonOrder = new QRadioButton(getLangText(QStringLiteral("编号"), 10197), this);
    RadioButtonOrder->setObjectName(QStringLiteral("RadioButtonOrder"));
    RadioButtonOrder->move(93, 8);
    buildGrid(521, 361, 521 - 23 + 1);
    GroupBoxOrder = new QGroupBox(this);
    GroupBoxOrder->setGeometry(8, 27, 521, 361);
    GroupBoxOrder->hide();
    ListViewOrder = new QListWidget(GroupBoxOrder);
    ListViewOrder->setObjectName(QStringLiteral("ListViewOrder"));
    ListViewOrder->setGeometry(2, 15, 521 - 4, 361 - 17);
    ListViewOrder->setViewMode(QListView::IconMode);
    ListViewOrder->setIconSize(QSize(78, 78));
    ListViewOrder->setMovement(QListView::Static);
    ListViewOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < 10; ++i)
        ListViewOrder->addItem(new QListWidgetItem(bulletpicker_detail::numberingPicture(i),
                                                   QString::fromUtf8(bulletpicker_detail::kNumbering[i])));
    ButtonOK = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonOK->setGeometry(539, 36, 75, 25);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonCancel->setGeometry(539, 67, 75, 25);
    ButtonAdd = new QPushButton(getLangText(QStringLiteral("增加"), 10226), this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonAdd->setGeometry(539, 119, 75, 25);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormPropertyBullet::ButtonOKClick);
    connect(ButtonAdd, &QPushButton::clicked, this, &TFormPropertyBullet::addBulletPicture);
    // The clicked signal is not emitted by setChecked, so code that switches the choice must call
    // choiceClicked itself, as preselectBullet does.
    connect(RadioButtonIcon, &QRadioButton::clicked, this, &TFormPropertyBullet::choiceClicked);
    connect(RadioButtonOrder, &QRadioButton::clicked, this, &TFormPropertyBullet::choiceClicked);

    loadBulletList();
    // Dialogs, panels and buttons take a picture only.
    if (type == dialogType || type == getLangText(QStringLiteral("面板"), 10369)
        || type == getLangText(QStringLiteral("按钮"), 10079)) {
        // The icon choice stays checked, so with its button hidden the numbering view cannot be
        // reached by a click.
        RadioButtonOrder->hide();
        ListViewOrder->hide();
    }
}

int TFormPropertyBullet::openPicker()
{
    const auto picker = std::make_unique<TFormPropertyBullet>(Program->mainForm());
    if (Program) {
        const QRect frame = Program->mainForm()->window()->geometry();
        // Centres the dialog on the main window: half of 622 x 394 is 311 x 197, taken off the
        // window's centre.
        picker->move(frame.center() - QPoint(picker->width() / 2, picker->height() / 2));
    }
    picker->FormShow();
    return platform::ui::execModal(picker.get());
}

QString TFormPropertyBullet::libraryFolder() const
{
    // Has no trailing separator, so callers add the backslash before a file name.
    return Program ? Program->appPath + QStringLiteral("bullet") : QString();
}

void TFormPropertyBullet::loadBulletList()
{
    ListBoxIcon->clear();
    if (!Program)
        return;
    // Listed by name: the file system's own order differs between systems.
    const QDir dir(platform::fs::native(libraryFolder()));
    // Lists files of every extension, hidden and system ones included, but no folders.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    ListBoxIcon->addItems(names);
    if (ListBoxIcon->count() > 0)
        ListBoxIcon->setCurrentRow(0);
}

void TFormPropertyBullet::buildBulletGrid()
{
    clearPictures();
    // Picture n must belong to row n of ListBoxIcon, because selections are made by row number.
    for (int n = 0; n < ListBoxIcon->count(); ++n)
        addPicture(n, libraryFolder() + QLatin1Char('\\') + ListBoxIcon->item(n)->text());
}

void TFormPropertyBullet::FormShow()
{
    // The pictures must exist before preselectBullet selects one of them.
    buildBulletGrid();
    preselectBullet();
}

void TFormPropertyBullet::choiceClicked()
{
    const bool icons = RadioButtonIcon->isChecked();
    GroupBoxIcon->setVisible(icons);
    GroupBoxOrder->setVisible(!icons);
    ButtonAdd->setVisible(icons);
    // Both groups take the same place, and only one is visible at a time.
    GroupBoxIcon->move(8, 27);
    GroupBoxOrder->move(8, 27);
}

void TFormPropertyBullet::preselectBullet()
{
    const QString value = FormProperty && FormProperty->EditBullet ? FormProperty->EditBullet->text() : QString();
    // With no stored value the icon view stays, with the first row current as loadBulletList left
    // it.
    if (value.isEmpty())
        return;
    if (TFormFunction::isNumberingStyle(value)) {
        RadioButtonOrder->setChecked(true);
        choiceClicked();
        const QList<QListWidgetItem*> found = ListViewOrder->findItems(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            ListViewOrder->setCurrentItem(found.first());
        ListViewOrder->setFocus();
        return;
    }
    RadioButtonIcon->setChecked(true);
    choiceClicked();
    // The match is exact and case-sensitive. A name no longer in the folder leaves the selection
    // unchanged.
    const QList<QListWidgetItem*> found = ListBoxIcon->findItems(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        selectIcon(ListBoxIcon->row(found.first()));
}

QString TFormPropertyBullet::newBulletName(const QString& folder, const QString& ext)
{
    // Returns the first free name: with jIcon901.png and jIcon902.png present, a png becomes
    // jIcon903.png. Each extension is counted separately, so jIcon901.gif can stand beside
    // jIcon901.png. When every number up to 9999 is taken, the result is empty and the caller
    // shows a message.
    for (int n = 901; n < 10000; ++n) {
        const QString name = QStringLiteral("jIcon") + QString::number(n) + QLatin1Char('.') + ext;
        if (!platform::fs::exists(folder + QLatin1Char('\\') + name))
            return name;
    }
    return QString();
}

void TFormPropertyBullet::addBulletPicture()
{
    if (!Program)
        return;
    const QString picture = Program->pickImage();
    // A picture that already lies in the library is not copied a second time.
    if (picture.isEmpty() || pickers::liesIn(picture, libraryFolder()))
        return;
    const QString name = newBulletName(libraryFolder(), TFormFunction::getFileExtNoDot(platform::fs::native(picture)));
    if (name.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("图标库已满，不能再增加图片。"), 0));
        return;
    }
    // The copy comes first, so a failed one leaves neither a list row nor a grid picture without a
    // file.
    if (!pickers::copyInto(picture, libraryFolder(), name))
        return;
    ListBoxIcon->addItem(name);
    // Appending keeps rows and pictures in step: after twelve files, numbered 0 to 11, the new one
    // is 12. It takes its place by name the next time the dialog is made.
    const int n = ListBoxIcon->count() - 1;
    addPicture(n, libraryFolder() + QLatin1Char('\\') + name);
    selectIcon(n);
}

void TFormPropertyBullet::ButtonOKClick()
{
    confirmBullet();
}

void TFormPropertyBullet::confirmBullet()
{
    // Stays empty when nothing is selected, and that empty value is then written like any other,
    // which clears the property.
    QString value;
    if (RadioButtonIcon->isChecked()) {
        value = selectedEntry();
        // A failed copy returns with the dialog still open and nothing written, so the property
        // does not name a file the project did not receive. Without an open project the name is
        // written and no copy is made.
        if (!value.isEmpty() && OpenProject
            && !pickers::copyInto(libraryFolder() + QLatin1Char('\\') + value,
                                  OpenProject->projectDir + QStringLiteral("files"), value))
            return;
    } else if (QListWidgetItem* item = ListViewOrder->currentItem(); item && item->isSelected()) {
        value = item->text();
    }
    if (const pickers::ProtocolRow* row = pickers::findRow(pickers::Picker::Bullet, QString())) {
        // The shown and the stored text are the same for a bullet, unlike for an action.
        pickers::writeValue(*row, nullptr, value, value);
        pickers::followUp(*row);
    }
    // Runs after the value is written and before the page is saved, so the layout is already
    // redone with the new bullet by then.
    if (FormLayout)
        FormLayout->relayoutPage();
    if (OpenPage) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
    accept();
}
