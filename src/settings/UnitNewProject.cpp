/*
 * Creates a new, empty project from a name and a framework picked on one of four cards. A press
 * anywhere on a card reaches pickFramework through the event filter, which refills the version
 * box; ButtonOkClick then reads the name and that box. It validates the name, obtains a project
 * id, lets createProject write the folder, the project file and the list entry, and finally loads
 * the result. The card table and the arrays of card members are matched by index, so their order
 * has to agree throughout. The folder search and the name check hold for imported projects too.
 */
#include "settings/UnitNewProject.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitSetup.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using settingsui::loggedIn;

struct CardText {
    // It follows "Panel", "Image" or "Label" in the object names the constructor builds, and
    // pickFramework searches those names for it, so changing it here changes both sides.
    const char* key; // the word in the controls' names
    // A file name inside the "images" folder under the application path.
    const char* picture;
    const char* title;
    const char* description;
    // A comma-separated list that becomes the version box's items: the Ext card offers three, the
    // others one each. The texts also go into the project file, where projectFileText compares
    // them, so they are more than labels.
    const char* frameworks;
};
// The rows stand in the order of the deck arrays below: Phone, Bootstrap, Jquery, Ext. Moving a
// row without moving the member in each deck would give a card the wrong texts, picture or
// frameworks.
const CardText kCards[] = {
    {"Phone", "MUI.png", "H5移动", "H5移动界面，采用MUI框架，生成代码后可用Hbuilder深入开发", "Mobile_Html5_MUI"},
    {"Bootstrap", "Bootstrap.png", "bootstrap",
     "PC管理系统、网站、移动自适应、扁平化、新潮流。支持IE8以上、谷歌、火狐、搜狗、360等浏览器", "Bootstrap"},
    {"Jquery", "jquery.png", "jQuery",
     "设计PC端界面，快速、轻巧的javascript框架，jqueryui为基础。支持IE6、IE8以上、谷歌、火狐、搜狗、360等浏览器",
     "Jquery"},
    {"Ext", "EXT.png", "Ext",
     "设计PC端界面，是完整、强大的富客户端框架，提供多种配色风格。支持IE6、IE8以上、谷歌、火狐、搜狗、360等浏览器",
     "Ext4.1,Ext4.2,Ext5.0"},
};
// The order in which a control's name is recognised.
const int kRecognition[] = {0, 2, 3, 1};

// The colour shows only on a panel that fills its own background, which the constructor switches
// on for every card.
void paintCard(QFrame* panel, bool picked)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, picked ? QColor(0x00, 0xCC, 0xEE) : QColor(0xE0, 0xE0, 0xE0));
    panel->setPalette(pal);
}

} // namespace

TFormNewProject::TFormNewProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewProject"));
    setFixedSize(888, 543);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);

    auto* Panel3 = new QFrame(this);
    Panel3->setFixedHeight(340);
    Panel3->setAutoFillBackground(true);
    QPalette white = Panel3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(white);
    auto* cards = new QHBoxLayout(Panel3);
    cards->setContentsMargins(0, 8, 0, 8);
    cards->setSpacing(0);
    // Row i of kCards fills deck[i]. The cards are plain members, and only the widgets inside them
    // are made here and owned by their Qt parents.
    Card* deck[] = {&PanelPhone, &PanelBootstrap, &PanelJquery, &PanelExt};
    cards->addStretch();
    for (int i = 0; i < 4; ++i) {
        Card& card = *deck[i];
        const QString key = QString::fromLatin1(kCards[i].key);
        card.panel = new QFrame(Panel3);
        card.panel->setObjectName(QStringLiteral("Panel") + key);
        card.panel->setFixedSize(216, 323);
        card.panel->setAutoFillBackground(true);
        card.panel->setCursor(Qt::PointingHandCursor);
        auto* inside = new QVBoxLayout(card.panel);
        inside->setContentsMargins(6, 6, 6, 8);
        inside->setSpacing(6);
        card.image = new QLabel(card.panel);
        card.image->setObjectName(QStringLiteral("Image") + key);
        card.image->setFixedSize(203, 185);
        card.image->setAlignment(Qt::AlignCenter);
        card.title = new QLabel(QString::fromUtf8(kCards[i].title), card.panel);
        card.title->setObjectName(QStringLiteral("Label") + key);
        QFont bold = card.title->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        card.title->setFont(bold);
        card.description = new QLabel(QString::fromUtf8(kCards[i].description), card.panel);
        card.description->setObjectName(QStringLiteral("Label") + key + QLatin1Char('2'));
        card.description->setWordWrap(true);
        card.description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        inside->addWidget(card.image, 0, Qt::AlignHCenter);
        inside->addWidget(card.title);
        inside->addWidget(card.description, 1);
        // The labels cover much of the panel, so each of them is watched too; a press on the
        // picture or the text then counts as a press on the card.
        for (QWidget* w : {static_cast<QWidget*>(card.panel), static_cast<QWidget*>(card.image),
                           static_cast<QWidget*>(card.title), static_cast<QWidget*>(card.description)})
            w->installEventFilter(this);
        cards->addWidget(card.panel);
        // Four cards of 216 and three gaps of 6 take 882 of the dialog's fixed width of 888, so a
        // wider card or gap no longer fits.
        cards->addSpacing(i < 3 ? 6 : 0);
    }
    cards->addStretch();
    column->addWidget(Panel3);

    auto* Panel1 = new QWidget(this);
    auto* fields = new QGridLayout(Panel1);
    fields->setContentsMargins(40, 24, 40, 16);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(12);
    EditProjectFile = new QLineEdit(Panel1);
    EditProjectFile->setObjectName(QStringLiteral("EditProjectFile"));
    ComboBox = new QComboBox(Panel1);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    auto* LabelName = new QLabel(Panel1);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    auto* LabelFrame = new QLabel(Panel1);
    LabelFrame->setObjectName(QStringLiteral("LabelFrame"));
    fields->addWidget(LabelName, 0, 0);
    fields->addWidget(EditProjectFile, 0, 1);
    fields->addWidget(LabelFrame, 1, 0);
    fields->addWidget(ComboBox, 1, 1);
    fields->setColumnStretch(1, 1);
    column->addWidget(Panel1);
    column->addStretch();

    settingsui::addOkCancelRow(this, column, ButtonOk, ButtonCancel, QMargins(10, 8, 14, 0));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    initLanguage();
    // The dialog opens as if the Phone card had been picked: its one framework in the box and its
    // panel coloured. The text must equal the Phone row's, because projectFileText compares
    // against it.
    ComboBox->addItem(QStringLiteral("Mobile_Html5_MUI"));
    ComboBox->setCurrentIndex(0);
    paintCard(PanelPhone.panel, true);
    for (Card* c : {&PanelBootstrap, &PanelJquery, &PanelExt})
        paintCard(c->panel, false);
}

void TFormNewProject::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("新建项目"), 10002));
    findChild<QLabel*>(QStringLiteral("LabelName"))->setText(getLangText(QStringLiteral("项目名称："), 10178));
    findChild<QLabel*>(QStringLiteral("LabelFrame"))->setText(getLangText(QStringLiteral("框架版本："), 10799));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

// Pictures are loaded and the focus is set on the first show only; hiding the dialog and showing
// it again keeps what the user had entered and picked.
void TFormNewProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
        EditProjectFile->setFocus();
    }
}

void TFormNewProject::FormShow()
{
    const QString images = (Program ? Program->appPath : QString()) + QStringLiteral("images\\");
    Card* deck[] = {&PanelPhone, &PanelBootstrap, &PanelJquery, &PanelExt};
    for (int i = 0; i < 4; ++i) {
        // The path is built with backslashes, and native() turns it into one the system can open.
        // A picture that cannot be loaded stays null, skips the scaling and leaves the label
        // empty.
        QPixmap picture(platform::fs::native(images + QString::fromLatin1(kCards[i].picture)));
        // Scaling keeps the proportions inside the label's 203 by 185: a picture of 406 by 185
        // becomes about 203 by 93, centred by the label's alignment.
        if (!picture.isNull() && picture.size() != deck[i]->image->size())
            picture = picture.scaled(deck[i]->image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        deck[i]->image->setPixmap(picture);
    }
}

// Any mouse button picks the card. Returning true ends the event here; otherwise a press on a
// label could travel on to its panel, which is watched as well, and pick a second time.
bool TFormNewProject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        pickFramework(watched->objectName());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Finds the card whose key occurs in the control's name, case included: "LabelJquery2" contains
// "Jquery" and gives row 2. The first match in kRecognition's order wins, and a name without any
// key changes nothing. The version box is emptied and refilled, so an earlier version choice is
// lost even when the same card is pressed again.
void TFormNewProject::pickFramework(const QString& controlName)
{
    Card* deck[] = {&PanelPhone, &PanelBootstrap, &PanelJquery, &PanelExt};
    int picked = -1;
    for (int i : kRecognition)
        if (picked < 0 && controlName.contains(QLatin1String(kCards[i].key)))
            picked = i;
    if (picked < 0)
        return;
    ComboBox->clear();
    ComboBox->addItems(QString::fromLatin1(kCards[picked].frameworks).split(QLatin1Char(',')));
    for (int i = 0; i < 4; ++i)
        paintCard(deck[i]->panel, i == picked);
    ComboBox->setCurrentIndex(0);
    EditProjectFile->setFocus();
}

// Returns the lowest unused name, so gaps are filled: with project1 and project3 present the
// answer is project2. It creates nothing, and two calls without a folder made in between give the
// same name. An empty result means that all of project1 to project9999 exist.
QString TFormNewProject::newProjectFolderName()
{
    const QString root = Program ? Program->cachePath : QString();
    for (int n = 1; n <= 9999; ++n) {
        const QString name = QStringLiteral("project") + QString::number(n);
        if (!platform::fs::exists(root + name))
            return name;
    }
    return QString();
}

// Returns the message for the first rule the name breaks, or an empty string for a usable name. It
// does not trim, so callers pass trimmed text; a name of blanks alone then counts as empty. One
// local project with the same name is enough to refuse it.
QString TFormNewProject::nameProblem(const QString& name)
{
    if (name.isEmpty())
        return getLangText(QStringLiteral("请输入项目名称！"), 10181);
    if (name.contains(QLatin1Char('\\')))
        return getLangText(QStringLiteral("项目名称中不允许包含字符：\\"), 10600);
    if (name.contains(QLatin1Char('?')))
        return getLangText(QStringLiteral("项目名称中不允许包含字符：?"), 10619);
    if (TFormFunction::countLocalProjects(name) >= 1)
        return getLangText(QStringLiteral("项目名称重复！"), 10647);
    return QString();
}

QString TFormNewProject::projectFileText(const QString& name, const QString& framework, const QString& id)
{
    const bool ext = framework.contains(QLatin1String("Ext"));
    // The size type is the screen-size list's name of the preset, so that the size
    // fields find it again.
    const QString preset = framework == QLatin1String("Mobile_Html5_MUI") ? QStringLiteral("Phone,375*667,375,667,")
                                                                         : QStringLiteral("PC,1024*768,1024,768,");
    const QString version = Program ? Program->version : QString();
    const QList<QPair<const char*, QString>> elements{
        {"name", name},
        {"id", id},
        {"frame", ext ? QStringLiteral("Ext4.1") : framework},
        {"frameVersion", ext ? framework.mid(3) : QString()},
        {"version", version},
        {"browser", QString()},
        {"colorstyle", getLangText(QStringLiteral("默认"), 10123)},
        {"createHtmlFolder", QString()},
        {"configCss", QStringLiteral("config.css")},
        {"TarvikCss", QStringLiteral("Tarvik.css")},
        {"indexAllHtmlFile", QStringLiteral("index_AllHtmlFile")},
        {"createMore", QString()},
        {"createHtmlOpen", QStringLiteral("1")},
        {"createComment", QStringLiteral("1")},
        {"newPageidBegin", QStringLiteral("1")},
        {"lastMaxid", QStringLiteral("0")},
        {"owner", QStringLiteral("0")},
        {"android", QStringLiteral("1")},
        {"iphone", QStringLiteral("1")},
        {"defaultTerminal", TFormFunction::nthField(preset, QLatin1Char(','), 1)},
        {"defaultSizeType", TFormFunction::nthField(preset, QLatin1Char(','), 2)},
        {"defaultPageWidth", TFormFunction::nthField(preset, QLatin1Char(','), 3)},
        {"defaultPageHeight", TFormFunction::nthField(preset, QLatin1Char(','), 4)},
        {"crossScreen", TFormFunction::nthField(preset, QLatin1Char(','), 5)},
    };
    platform::XmlDocument doc;
    platform::XmlNode root = doc.createRoot(QStringLiteral("project"));
    for (const auto& [element, value] : elements)
        root.addChild(QString::fromLatin1(element)).setText(value);
    // A new project has no pages, so the tree starts without entries.
    root.addChild(QStringLiteral("treeView")).setAttribute(QStringLiteral("maxid"), QStringLiteral("0"));
    return doc.toText();
}

// Reads the list from disk before adding to it, so that the save keeps the entries the file holds
// at that moment. Program must exist here, unlike in the methods that test for it.
void TFormNewProject::addInfoEntry(const QString& id, const QString& name)
{
    const QString file = Program->appPath + QStringLiteral("info.xml");
    if (platform::fs::fileExists(file)) {
        Program->XMLDocumentInfo.loadFromFile(file);
    } else {
        // A lost project list is started again rather than failing half-way.
        platform::XmlNode root = Program->XMLDocumentInfo.createRoot(QStringLiteral("info"));
        root.addChild(QStringLiteral("componet"));
        root.addChild(QStringLiteral("projects"));
    }
    platform::XmlNode entry = Program->XMLDocumentInfo.documentElement()
                                  .child(QStringLiteral("projects"))
                                  .addChild(QStringLiteral("project"));
    entry.addChild(QStringLiteral("id")).setText(id);
    entry.addChild(QStringLiteral("name")).setText(name);
    entry.addChild(QStringLiteral("user")).setText(Program->loginUser);
    Program->XMLDocumentInfo.saveToFile(file);
}

// Writes the project's files first and adds it to the project list last, so a project whose files
// could not be written is never listed. Returns the new folder with a closing backslash, ready for
// a file name to be appended, and throws when no folder name is free or a step fails. The open
// project's XMLDocument is replaced by the new project's text along the way.
QString TFormNewProject::createProject(const QString& name, const QString& framework, const QString& id)
{
    const QString folder = newProjectFolderName();
    if (folder.isEmpty())
        throw platform::EFileError(QStringLiteral("no free project folder under '%1'").arg(Program->cachePath));
    const QString dir = Program->cachePath + folder + QLatin1Char('\\');
    try {
        platform::fs::makePath(dir + QStringLiteral("pages"));
        platform::fs::makePath(dir + QStringLiteral("files"));
        OpenProject->XMLDocument.loadFromText(projectFileText(name, framework, id));
        OpenProject->XMLDocument.saveToFile(dir + QStringLiteral("main.xml"));
        TFormCloudSync::newProcessFile(dir);
    } catch (...) {
        // The folder name was free a moment ago, so the whole folder belongs to this attempt and
        // can go. The exception continues to the caller, which shows its text.
        QDir(platform::fs::native(dir)).removeRecursively();
        throw;
    }
    addInfoEntry(id, name);
    return dir;
}

void TFormNewProject::ButtonOkClick()
{
    const QString name = TFormFunction::trimmed(EditProjectFile->text());
    const QString problem = nameProblem(name);
    if (!settingsui::readyForNewProject(this, problem, EditProjectFile))
        return;
    // createProject looks for a folder again and would throw, but by then an id has been obtained.
    // Looking here first stops the work before that.
    if (newProjectFolderName().isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("本地项目文件夹已满，无法创建新项目！"), 0));
        return;
    }
    const std::optional<QString> serviceId =
        settingsui::serviceProjectId(name, ComboBox->currentText(), EditProjectFile);
    // Without an id nothing has been created, and the dialog stays open with its fields as they
    // are.
    if (!serviceId)
        return;
    QString id = *serviceId;
    OpenProject->cloudProjectId = id;
    QString dir;
    try {
        dir = createProject(name, ComboBox->currentText(), id);
    } catch (const std::exception& e) {
        platform::ui::message(QString::fromUtf8(e.what()));
        return;
    }
    // Loading starts from the files just written, so it has to follow createProject. The flag and
    // accept() come after it, and the failure paths above leave the flag alone.
    OpenProject->loadProject(dir, QStringLiteral("main.xml"));
    OpenProject->projectCreated = true;
    accept();
}
