/*
 * Manages the colour schemes of colorstyle.xml and their preview pictures, which lie in the same
 * folder. The constructor loads the document and lists the scheme names; from then on a row change
 * updates the preview and the buttons. List rows and document entries are tied together by name
 * only, through schemeNamed. Delete and upload change files and document here, while New and Edit
 * run other dialogs that are given a pointer to this one.
 */
#include "settings/UnitStyleSet.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "settings/UnitStyleSetEdit.h"
#include "settings/UnitStyleSetNew.h"
#include "settings/settings_widgets.h"
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using platform::XmlNode;
namespace fs = platform::fs;

TFormStyleSet::TFormStyleSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStyleSet"));
    setWindowTitle(QStringLiteral("配色方案管理"));
    setFixedSize(715, 482);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("配色方案："), this);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    left->addWidget(Label1);
    left->addWidget(ListBox, 1);
    auto* right = new QVBoxLayout;
    Label32 = new QLabel(QStringLiteral("预览："), this);
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(506, 405);
    Image->setScaledContents(true);
    right->addWidget(Label32);
    right->addWidget(Image, 1);
    top->addLayout(left, 1);
    top->addLayout(right);
    column->addLayout(top, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    ButtonNew = new QPushButton(QStringLiteral("新建"), this);
    ButtonEdit = new QPushButton(QStringLiteral("编辑"), this);
    ButtonDelete = new QPushButton(QStringLiteral("删除"), this);
    ButtonUpload = new QPushButton(QStringLiteral("上传预览"), this);
    ButtonCancel = new QPushButton(QStringLiteral("退出"), this);
    for (QPushButton* b : {ButtonNew, ButtonEdit, ButtonDelete, ButtonUpload})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(ButtonCancel);
    column->addLayout(buttons);

    connect(ListBox, &QListWidget::currentRowChanged, this, [this] {
        showPreview();
        updateButtons();
    });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ButtonEditClick(); });
    connect(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(ButtonUpload, &QPushButton::clicked, this, [this] { ButtonUploadClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (settingsui::loadOrReport(XMLDocumentStyleSet, schemeFile()))
        for (const XmlNode& scheme : schemes())
            ListBox->addItem(docread::subText(scheme, "name"));
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    // Selecting row 0 already ran both through the signal; the direct calls cover an empty list or
    // a failed load, when no row change occurs.
    showPreview();
    updateButtons();
}

QString TFormStyleSet::schemeFolder() const { return Program->appPath + QStringLiteral("colorstyle\\"); }

QString TFormStyleSet::schemeFile() const { return schemeFolder() + QStringLiteral("colorstyle.xml"); }

// Only root children holding a components element count as schemes; others are passed over, so
// they never reach the list.
QList<XmlNode> TFormStyleSet::schemes() const
{
    QList<XmlNode> out;
    for (const XmlNode& child : XMLDocumentStyleSet.documentElement().children())
        if (child.hasChild(QStringLiteral("components")))
            out << child;
    return out;
}

// The first match wins among equal names; a null node means none was found.
XmlNode TFormStyleSet::schemeNamed(const QString& name) const
{
    for (const XmlNode& scheme : schemes())
        if (docread::subText(scheme, "name") == name)
            return scheme;
    return {};
}

// An item can be current without being selected, for instance after a Ctrl+click, so both are
// checked. A null string stands for no selection.
QString TFormStyleSet::selectedName() const
{
    return ListBox->currentItem() && ListBox->currentItem()->isSelected() ? ListBox->currentItem()->text() : QString();
}

void TFormStyleSet::writeDocument() { XMLDocumentStyleSet.saveToFile(schemeFile()); }

void TFormStyleSet::updateButtons()
{
    const bool selected = ListBox->currentItem() && ListBox->currentItem()->isSelected();
    ButtonNew->setEnabled(!XMLDocumentStyleSet.isEmpty() && ListBox->count() > 0);
    ButtonEdit->setEnabled(selected);
    ButtonDelete->setEnabled(selected);
    ButtonUpload->setEnabled(selected);
}

void TFormStyleSet::showPreview()
{
    const XmlNode scheme = ListBox->currentItem() ? schemeNamed(ListBox->currentItem()->text()) : XmlNode();
    const QString file = scheme.isNull() ? QString() : docread::subText(scheme, "file");
    // The name comes from the file: only a picture of the folder itself.
    const QImage picture = fs::isBareName(file) && fs::fileExists(schemeFolder() + file)
                               ? QImage(fs::native(schemeFolder() + file))
                               : QImage();
    if (picture.isNull())
        Image->clear();
    else
        Image->setPixmap(QPixmap::fromImage(picture));
}

void TFormStyleSet::ButtonNewClick()
{
    if (!ButtonNew->isEnabled() || !FormStyleSetNew)
        return;
    mode = QStringLiteral("new");
    // The New dialog is shared, while showColourSchemeManager keeps this manager on the stack, so
    // the pointer is cleared once the modal run ends and can't dangle.
    FormStyleSetNew->manager = this;
    platform::ui::execModal(FormStyleSetNew);
    FormStyleSetNew->manager = nullptr;
}

void TFormStyleSet::ButtonEditClick()
{
    // Double-clicks in the list come here as well, past the button's enabled state.
    if (selectedName().isNull())
        return;
    mode = QStringLiteral("edit");
    TFormStyleSetEdit editor(this, this);
    platform::ui::execModal(&editor);
}

void TFormStyleSet::ButtonDeleteClick()
{
    XmlNode scheme = schemeNamed(selectedName());
    // A null name compares equal to an empty one, so schemeNamed could still find an unnamed
    // scheme; the selection is therefore tested too.
    if (selectedName().isNull() || scheme.isNull())
        return;
    // A picture stays while another scheme still shows it.
    const QString file = docread::subText(scheme, "file");
    bool shared = false;
    // Entries are compared as nodes, so the scheme being deleted doesn't count as a user of its
    // own picture. If two schemes name f1_a.png, deleting one leaves the file for the other.
    for (const XmlNode& other : schemes())
        shared = shared || (!(other == scheme) && docread::subText(other, "file") == file);
    if (!shared && fs::isBareName(file) && fs::fileExists(schemeFolder() + file))
        fs::removeFile(schemeFolder() + file);
    XMLDocumentStyleSet.documentElement().removeChild(scheme);
    writeDocument();
    // takeItem hands the item over, so it must be deleted here. The list may then make a
    // neighbouring row current; clearing that keeps a repeated Delete from hitting a scheme the
    // user didn't pick.
    delete ListBox->takeItem(ListBox->currentRow());
    ListBox->setCurrentRow(-1);
    ListBox->clearSelection();
    Image->clear();
    updateButtons();
}

void TFormStyleSet::ButtonUploadClick()
{
    const QString name = selectedName();
    if (name.isNull())
        return;
    const QString chosen = platform::ui::openFile(QString(), QString(), QStringLiteral("所有文件(*.*) (*)"));
    if (chosen.isEmpty())
        return;
    const QString base = QFileInfo(fs::native(chosen)).fileName();
    QString target = base;
    // With a.png taken it tries f1_a.png, then f2_a.png, up to f9999_a.png. Each name is built
    // from base, so prefixes don't pile up.
    for (int n = 1; fs::exists(schemeFolder() + target); ++n) {
        if (n > 9999) {
            platform::ui::message(QStringLiteral("图片名称已全部占用：") + base);
            return;
        }
        target = QStringLiteral("f%1_").arg(n) + base;
    }
    // The copy comes before the document changes, so a failure leaves the scheme with its former
    // picture.
    if (!fs::makePath(schemeFolder()) || !fs::copyFile(chosen, schemeFolder() + target, false)) {
        platform::ui::message(QStringLiteral("无法复制图片：") + chosen);
        return;
    }
    XmlNode scheme = schemeNamed(name);
    if (scheme.isNull())
        return;
    scheme.child(QStringLiteral("file")).setText(target);
    writeDocument();
    // The current row hasn't changed, so no signal would redraw the picture.
    showPreview();
}

// Builds the manager anew for each call, so the scheme file is read again.
void showColourSchemeManager(QWidget* parent)
{
    TFormStyleSet manager(parent);
    platform::ui::execModal(&manager);
}
