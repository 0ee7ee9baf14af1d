/*
 * Runs the installer's first page, which collects an install folder and a project folder, lets the
 * user accept the licence and starts the installation. The constructor builds the controls, wires
 * their signals to the member functions and fills the folder fields from the registry or from
 * defaults under the home folder. The flags customOpen and agreementAccepted decide which pictures
 * the handlers show and whether startInstall goes ahead. startInstall checks the fields, stores
 * them, sends the report and hands over to TFormInstall. g_ended and g_firstPage let code outside
 * the page see the program's end and the current first page.
 */
#include "installer/installer.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QStorageInfo>

namespace installer {

namespace {

// The constructor reads this key and saveInstallPaths writes it, so both must keep using the same
// path for a later run to find the folders of an earlier one.
const QString kRegistryKey = QStringLiteral("SOFTWARE\\Morvu\\Tarvik");
bool g_ended = false;
// Not owning. The constructor points it at the newest page and that page's destructor clears it,
// so callers of firstPage must expect null.
TFormMain* g_firstPage = nullptr;

// The field has no frame of its own because it lies on a picture: Image9 covers x 47 to 453 and y
// 8 to 54, and the edit at 71, 23 covers x 71 to 432 and y 23 to 44. The picture has to be created
// before the edit, as later siblings are stacked on top.
QLineEdit* folderEdit(QWidget* parent, const QString& name, int x, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFrame(false);
    e->setGeometry(x, y, 361, 21);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    e->setFont(f);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Text, TFormFunction::htmlColorToColor(QStringLiteral("#666666")));
    e->setPalette(pal);
    return e;
}

// A folder of the registry as the page shows it: native, keeping its final separator.
QString shownFolder(const QString& stored)
{
    if (stored.isEmpty())
        return stored;
    QString shown = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return shown;
}

} // namespace

bool programEnded() { return g_ended; }
TFormMain* firstPage() { return g_firstPage; }

// Clears the flag alone. The first-page pointer follows the lifetime of the page and is not
// touched here.
void resetProgramState()
{
    g_ended = false;
}

void endProgram()
{
    // Set before the test-mode check, so programEnded reports the end in both modes. Outside test
    // mode, quit makes app.exec in main return, and the page on main's stack is destroyed after
    // that.
    g_ended = true;
    // Under the tests' answer queue there is no event loop to leave.
    if (!platform::ui::testMode())
        QApplication::quit();
}

// The order of the steps matters: pixmaps are loaded before the controls that copy them,
// PanelBottom gets its height before placeBottomPanel reads it, and the folder field and
// LabelSpace exist before showFreeSpace uses them. The widgets have Qt parents that delete them,
// so the destructor frees none. cleanPath drops a final slash and the separator is then put back,
// which lets installerFolder be joined directly with a file name.
TFormMain::TFormMain(const QString& folder)
    : TBorderlessPage(nullptr, 654, 454), installerFolder(platform::fs::withTrailingSeparator(QDir::cleanPath(folder)).replace(QLatin1Char('\\'), QLatin1Char('/')))
{
    g_firstPage = this;
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Tarvik"));

    ImageOk = TFormFunction::picture(QStringLiteral("ok"));
    ImageNo = TFormFunction::picture(QStringLiteral("no"));
    ImageHover = TFormFunction::picture(QStringLiteral("hover"));
    ImageButton = TFormFunction::picture(QStringLiteral("button"));
    ImageButtonHover = TFormFunction::picture(QStringLiteral("buttonHover"));
    ImageMinHover = TFormFunction::picture(QStringLiteral("minHover"));
    ImageMin1 = TFormFunction::picture(QStringLiteral("min"));
    ImageCloseHover = TFormFunction::picture(QStringLiteral("closeHover"));
    ImageClose1 = TFormFunction::picture(QStringLiteral("close"));
    ImageUp = TFormFunction::picture(QStringLiteral("up"));
    ImageDown = TFormFunction::picture(QStringLiteral("down"));
    ImageUpHover = TFormFunction::picture(QStringLiteral("upHover"));
    ImageDownHover = TFormFunction::picture(QStringLiteral("downHover"));
    ImageCheck = TFormFunction::picture(QStringLiteral("check"));
    ImageNoCheck = TFormFunction::picture(QStringLiteral("noCheck"));

    ImageMin = new TImage(this, QStringLiteral("ImageMin"));
    ImageMin->setGeometry(580, 3, 40, 40);
    ImageMin->setPicture(ImageMin1);
    connect(ImageMin, &TImage::clicked, this, [this] { showMinimized(); });
    // ImageMin spans x 580 to 620 and ImageClose starts at 610, so they overlap by 10 pixels.
    // Raising the hovered one keeps its highlight from being covered by its neighbour.
    connect(ImageMin, &TImage::hovered, this, [this] { ImageMin->setPicture(ImageMinHover); ImageMin->raise(); });
    connect(ImageMin, &TImage::left, this, [this] { ImageMin->setPicture(ImageMin1); });

    ImageClose = new TImage(this, QStringLiteral("ImageClose"));
    ImageClose->setGeometry(610, 3, 40, 40);
    ImageClose->setPicture(ImageClose1);
    connect(ImageClose, &TImage::clicked, this, &QWidget::close);
    connect(ImageClose, &TImage::hovered, this, [this] { ImageClose->setPicture(ImageCloseHover); ImageClose->raise(); });
    connect(ImageClose, &TImage::left, this, [this] { ImageClose->setPicture(ImageClose1); });

    Image4 = new TImage(this, QStringLiteral("Image4"));
    Image4->setGeometry(292, 128, 56, 56);
    Image4->setPicture(TFormFunction::picture(QStringLiteral("logo")));
    Label1 = TFormFunction::label(this, QStringLiteral("Tarvik - 塔维"), 226, 190, 32, QStringLiteral("#575757"));
    Label2 = TFormFunction::label(this, QStringLiteral("PC、移动界面设计  生成前端代码"), 211, 237, 16, QStringLiteral("#8C8A8A"));

    ImageInstall = new TImage(this, QStringLiteral("ImageInstall"));
    ImageInstall->setGeometry(241, 272, 170, 51);
    ImageInstall->setPicture(ImageOk);
    // The label lies over the middle of ImageInstall and takes the mouse there, which is why
    // clicks and hovers of both controls are connected to the same handlers.
    LabelInstall = new TClickLabel(this, QStringLiteral("LabelInstall"), QStringLiteral("立即安装"), 16, QStringLiteral("#5576BD"));
    LabelInstall->move(293, 286);
    // While the agreement is not accepted the button keeps the grey look that toggleAgreement gave
    // it; without this check a hover would make it look active again.
    auto installHover = [this] {
        if (!agreementAccepted)
            return;
        ImageInstall->setPicture(ImageHover);
        LabelInstall->setColour(QStringLiteral("#1C2894"));
    };
    connect(ImageInstall, &TImage::hovered, this, installHover);
    connect(LabelInstall, &TClickLabel::hovered, this, installHover);
    connect(ImageInstall, &TImage::left, this, [this] {
        if (!agreementAccepted)
            return;
        ImageInstall->setPicture(ImageOk);
        LabelInstall->setColour(QStringLiteral("#5576BD"));
    });
    connect(ImageInstall, &TImage::clicked, this, &TFormMain::startInstall);
    connect(LabelInstall, &TClickLabel::clicked, this, &TFormMain::startInstall);

    PanelSelect = new QWidget(this);
    PanelSelect->setObjectName(QStringLiteral("PanelSelect"));
    // The width leaves two pixels at either side for the page frame, so a page 654 wide gets a
    // panel 650 wide. The panel would end at y 504, below the closed page's height of 454, so it
    // stays hidden until toggleCustomPanel makes room.
    PanelSelect->setGeometry(2, 335, width() - 4, 169);
    PanelSelect->hide();
    auto* image9 = new TImage(PanelSelect, QStringLiteral("Image9"));
    image9->setGeometry(47, 8, 406, 46);
    image9->setPicture(TFormFunction::picture(QStringLiteral("field")));
    EditInstallPath = folderEdit(PanelSelect, QStringLiteral("EditInstallPath"), 71, 23);
    LabelSpace = TFormFunction::label(PanelSelect, QString(), 55, 60, 12, QStringLiteral("#A5B6DA"));
    LabelSpace->setObjectName(QStringLiteral("LabelSpace"));
    TFormFunction::label(PanelSelect, QStringLiteral("选择本地项目存储路径"), 55, 94, 12, QStringLiteral("#A5B6DA"));
    auto* image10 = new TImage(PanelSelect, QStringLiteral("Image10"));
    image10->setGeometry(47, 114, 406, 46);
    image10->setPicture(TFormFunction::picture(QStringLiteral("field")));
    EditProjectPath = folderEdit(PanelSelect, QStringLiteral("EditProjectPath"), 71, 131);

    ImageSelect1 = new TImage(PanelSelect, QStringLiteral("ImageSelect1"));
    ImageSelect1->setGeometry(494, 12, 104, 42);
    ImageSelect1->setPicture(ImageButton);
    LabelSelect1 = new TClickLabel(PanelSelect, QStringLiteral("LabelSelect1"), QStringLiteral("浏  览"), 12, QStringLiteral("#5576BD"));
    LabelSelect1->move(530, 25);
    ImageSelect2 = new TImage(PanelSelect, QStringLiteral("ImageSelect2"));
    ImageSelect2->setGeometry(494, 117, 104, 42);
    ImageSelect2->setPicture(ImageButton);
    LabelSelect2 = new TClickLabel(PanelSelect, QStringLiteral("LabelSelect2"), QStringLiteral("浏  览"), 12, QStringLiteral("#5576BD"));
    LabelSelect2->move(530, 130);
    // Wires both browse buttons alike. The lambdas capture the widget pointers and kind by value
    // because the loop variables are gone by the time a signal arrives.
    for (auto [image, label, kind] : {std::tuple{ImageSelect1, LabelSelect1, QStringLiteral("install")},
                                      std::tuple{ImageSelect2, LabelSelect2, QStringLiteral("project")}}) {
        auto browse = [this, kind] { browseFolder(kind); };
        connect(image, &TImage::clicked, this, browse);
        connect(label, &TClickLabel::clicked, this, browse);
        auto hover = [this, image, label] {
            image->setPicture(ImageButtonHover);
            label->setColour(QStringLiteral("#1C2894"));
        };
        connect(image, &TImage::hovered, this, hover);
        connect(label, &TClickLabel::hovered, this, hover);
        connect(image, &TImage::left, this, [this, image, label] {
            image->setPicture(ImageButton);
            label->setColour(QStringLiteral("#5576BD"));
        });
    }

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    // Only the height counts from here on: placeBottomPanel reads it back and keeps it while
    // setting position and width anew.
    PanelBottom->resize(width() - 4, 63);
    auto* line = new QWidget(PanelBottom);
    line->setObjectName(QStringLiteral("PanelLine"));
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, TFormFunction::htmlColorToColor(QStringLiteral("#E6E6E6")));
    line->setPalette(lp);
    // Far wider than the panel on purpose: the parent clips its children, so the line reaches the
    // right edge at whatever width placeBottomPanel sets.
    line->setGeometry(0, 0, 2000, 1);
    ImageProtocal = new TImage(PanelBottom, QStringLiteral("ImageProtocal"));
    ImageProtocal->setGeometry(28, 27, 16, 16);
    // Must agree with the initial agreementAccepted, which is true, just as the down arrow of
    // ImageCustom below agrees with customOpen being false.
    ImageProtocal->setPicture(ImageCheck);
    Label4 = new TClickLabel(PanelBottom, QStringLiteral("Label4"), QStringLiteral("已阅读并同意"), 12, QStringLiteral("#A5B6DA"));
    Label4->move(46, 27);
    LabelProtocal = new TClickLabel(PanelBottom, QStringLiteral("LabelProtocal"), QStringLiteral("Tarvik工具许可协议"), 12, QStringLiteral("#A5B6DA"));
    LabelProtocal->move(124, 27);
    connect(ImageProtocal, &TImage::clicked, this, &TFormMain::toggleAgreement);
    connect(Label4, &TClickLabel::clicked, this, &TFormMain::toggleAgreement);
    connect(LabelProtocal, &TClickLabel::clicked, this, &TFormMain::showAgreement);
    connect(LabelProtocal, &TClickLabel::hovered, this, [this] { LabelProtocal->setColour(QStringLiteral("#1C2894")); });
    connect(LabelProtocal, &TClickLabel::left, this, [this] { LabelProtocal->setColour(QStringLiteral("#A5B6DA")); });

    ImageCustom = new TImage(PanelBottom, QStringLiteral("ImageCustom"));
    ImageCustom->setGeometry(555, 25, 16, 16);
    ImageCustom->setPicture(ImageDown);
    LabelCustom = new TClickLabel(PanelBottom, QStringLiteral("LabelCustom"), QStringLiteral("自定义安装"), 12, QStringLiteral("#A5B6DA"));
    LabelCustom->move(578, 23);
    connect(ImageCustom, &TImage::clicked, this, &TFormMain::toggleCustomPanel);
    connect(LabelCustom, &TClickLabel::clicked, this, &TFormMain::toggleCustomPanel);
    // customOpen is read when the signal arrives, not when the lambda is made, so the arrow
    // matches the panel's state even after a click has toggled it under the mouse.
    auto customHover = [this] {
        ImageCustom->setPicture(customOpen ? ImageUpHover : ImageDownHover);
        LabelCustom->setColour(QStringLiteral("#1C2894"));
    };
    auto customLeave = [this] {
        ImageCustom->setPicture(customOpen ? ImageUp : ImageDown);
        LabelCustom->setColour(QStringLiteral("#A5B6DA"));
    };
    connect(ImageCustom, &TImage::hovered, this, customHover);
    connect(LabelCustom, &TClickLabel::hovered, this, customHover);
    connect(ImageCustom, &TImage::left, this, customLeave);
    connect(LabelCustom, &TClickLabel::left, this, customLeave);

    // Folders of an earlier installation, else the defaults under the home folder.
    platform::TRegistry reg(platform::TRegistry::Hive::LocalMachine);
    // The defaults apply only when the key cannot be opened. Where it opens, the fields take what
    // is stored, even an empty text, and startInstall then asks the user for a folder.
    if (reg.OpenKey(kRegistryKey, false)) {
        EditInstallPath->setText(shownFolder(reg.ReadString(QStringLiteral("path"))));
        EditProjectPath->setText(shownFolder(reg.ReadString(QStringLiteral("projectPath"))));
        reg.CloseKey();
    } else {
        const QString d = findDefaultDrive();
        EditInstallPath->setText(d + QStringLiteral("Tarvik4.1/"));
        EditProjectPath->setText(d + QStringLiteral("TarvikProject/"));
    }
    showFreeSpace(EditInstallPath->text());
    placeBottomPanel();
}

TFormMain::~TFormMain()
{
    // A page created later has already replaced the pointer, and destroying the older page must
    // not clear it.
    if (g_firstPage == this)
        g_firstPage = nullptr;
}

// Closing the first page before installing ends the program.
void TFormMain::closeEvent(QCloseEvent* e)
{
    TBorderlessPage::closeEvent(e);
    endProgram();
}

void TFormMain::showEvent(QShowEvent* e)
{
    // Places the bottom panel from the page's height at the moment of showing, in case it was
    // resized after the constructor ran.
    placeBottomPanel();
    TBorderlessPage::showEvent(e);
}

// The user's home folder stands in for the first fixed disk other than C:.
QString TFormMain::findDefaultDrive() const
{
    // The final separator is required, since the constructor appends folder names directly:
    // "/home/user/" becomes "/home/user/Tarvik4.1/".
    return platform::fs::withTrailingSeparator(QDir::homePath()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The required space is fixed text and is not measured from the package. The number has two
// decimals and the decimal sign of the default locale, so 5.5 reads "5.50" where that sign is a
// point.
QString TFormMain::freeSpaceText(double gigabytes)
{
    return QStringLiteral("所需空间89M      ") + QStringLiteral("可用空间: ") + QLocale().toString(gigabytes, 'f', 2) + QStringLiteral(" GB");
}

void TFormMain::showFreeSpace(const QString& path)
{
    // The folder may not exist yet: ask for the volume of its nearest existing ancestor.
    double gigabytes = 0;
    QString probe = QDir::cleanPath(path.trimmed());
    // Climbs one level at a time: for "/data/a/b" with only "/data" present, it tries "/data/a"
    // and stops at "/data". The root is its own parent, so the comparison with up ends the loop
    // there. A relative name climbs to ".", the current folder.
    while (!probe.isEmpty() && !QFileInfo::exists(probe)) {
        const QString up = QFileInfo(probe).path();
        if (up == probe)
            break;
        probe = up;
    }
    if (!probe.isEmpty() && QFileInfo::exists(probe)) {
        const QStorageInfo info(probe);
        // The size is negative when the volume cannot be queried; the text then shows 0 instead.
        // Three divisions by 1024 turn 5368709120 bytes into 5.
        if (info.isValid() && info.bytesAvailable() >= 0)
            gigabytes = double(info.bytesAvailable()) / 1024.0 / 1024.0 / 1024.0;
    }
    LabelSpace->setText(freeSpaceText(gigabytes));
    LabelSpace->adjustSize();
}

// Stores the folders in the designer's form, which shownFolder turns back for display on a later
// run. Nothing is reported to the caller, so the installation goes on whether or not the values
// were stored.
void TFormMain::saveInstallPaths()
{
    try {
        platform::TRegistry reg(platform::TRegistry::Hive::LocalMachine);
        if (!reg.OpenKey(kRegistryKey, true))
            return;
        reg.WriteString(QStringLiteral("path"), setup::designerFolder(EditInstallPath->text()));
        reg.WriteString(QStringLiteral("projectPath"), setup::designerFolder(EditProjectPath->text()));
        reg.CloseKey();
    } catch (...) {
        // A registry that cannot be written leaves the designer on its own defaults.
    }
}

// Switches the page between 454 and 588 pixels in height. The bottom panel is anchored to the
// lower edge, so it has to be placed after the resize: its top moves from 389 to 523, clear of
// PanelSelect, which ends at 504.
void TFormMain::toggleCustomPanel()
{
    if (customOpen) {
        customOpen = false;
        resize(width(), 454);
        PanelSelect->hide();
        ImageCustom->setPicture(ImageDown);
    } else {
        customOpen = true;
        PanelSelect->setGeometry(2, 335, width() - 4, 169);
        PanelSelect->show();
        resize(width(), 588);
        ImageCustom->setPicture(ImageUp);
    }
    placeBottomPanel();
}

// The flag, the check box and the look of the install button change together. The button stays
// clickable when grey; startInstall tests the flag itself.
void TFormMain::toggleAgreement()
{
    if (agreementAccepted) {
        agreementAccepted = false;
        ImageProtocal->setPicture(ImageNoCheck);
        LabelInstall->setColour(QStringLiteral("#DBDBDB"));
        ImageInstall->setPicture(ImageNo);
    } else {
        agreementAccepted = true;
        ImageProtocal->setPicture(ImageCheck);
        LabelInstall->setColour(QStringLiteral("#5576BD"));
        ImageInstall->setPicture(ImageOk);
    }
    placeBottomPanel();
}

void TFormMain::placeBottomPanel()
{
    // Subtracts the panel's height and the two frame pixels from the page height: 454 - 63 - 2
    // puts the top at 389.
    PanelBottom->setGeometry(2, height() - PanelBottom->height() - 2, width() - 4, PanelBottom->height());
}

void TFormMain::showAgreement()
{
    auto* form = new TFormProtocol(this);
    // A new form is made for each call and show returns at once, so the form has to delete itself
    // when closed; otherwise closed forms would pile up as children of this page.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

// The kind "install" selects the install folder and any other text the project folder. The free
// space shown belongs to the install folder, so a new project folder leaves it alone.
void TFormMain::browseFolder(const QString& kind)
{
    const QString start = kind == QLatin1String("install") ? EditInstallPath->text() : EditProjectPath->text();
    const QString chosen = TFormFunction::selectFolderDialog(QStringLiteral("选择"), start);
    // An empty result means that no folder was chosen, and the field keeps its text.
    if (chosen.isEmpty())
        return;
    if (kind == QLatin1String("install")) {
        EditInstallPath->setText(chosen);
        showFreeSpace(chosen);
    } else {
        EditProjectPath->setText(chosen);
    }
}

// The fields are validated first, and nothing is created, stored or sent until both hold a folder.
// The trimmed text is written back so that a field of mere spaces counts as empty.
void TFormMain::startInstall()
{
    if (!agreementAccepted)
        return;
    EditInstallPath->setText(EditInstallPath->text().trimmed());
    EditProjectPath->setText(EditProjectPath->text().trimmed());
    if (EditInstallPath->text().isEmpty()) {
        platform::ui::message(QStringLiteral("请选择安装路径！"));
        // The field sits on PanelSelect, which must be open before the field can take the focus
        // where the user sees it.
        if (!customOpen)
            toggleCustomPanel();
        EditInstallPath->setFocus();
        return;
    }
    if (EditProjectPath->text().isEmpty()) {
        platform::ui::message(QStringLiteral("请选择本地项目存储路径！"));
        if (!customOpen)
            toggleCustomPanel();
        EditProjectPath->setFocus();
        return;
    }
    // Has to follow the empty checks, because normalisedFolder turns an empty text into "/", which
    // would pass as a folder.
    EditInstallPath->setText(setup::normalisedFolder(EditInstallPath->text()));
    EditProjectPath->setText(setup::normalisedFolder(EditProjectPath->text()));
    for (const QString& folder : {EditInstallPath->text(), EditProjectPath->text()})
        if (!QFileInfo(folder).isDir())
            QDir().mkdir(folder);

    // Hidden rather than closed: closing would run closeEvent and end the program before the
    // installation starts.
    hide();
    saveInstallPaths();
    sendInstallReport();

    // Created without a parent, so hiding this page does not hide it. Pending events are processed
    // before installPackage is called, giving the new page a chance to be painted first.
    auto* progress = new TFormInstall();
    progress->show();
    QApplication::processEvents();
    progress->installPackage();
}

} // namespace installer
