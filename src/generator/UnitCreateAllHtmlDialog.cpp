/*
 * Lets the user pick a target folder, a colour style or a set of pages, and a browser, then runs
 * the site generator and follows it. Choices live in the project's main.xml, except the browser,
 * which goes to Config.ini. The constructor builds the controls and loads the stored values, and
 * the first showing restores the selection. OK saves the open pages, packs the settings into
 * options and callbacks and runs the generator inside the click handler. The callbacks process
 * events meanwhile, so Cancel can be clicked during a run; the generating and cancelRequested
 * flags tie the two together.
 */
#include "generator/UnitCreateAllHtmlDialog.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "generator/UnitCheck.h"
#include "generator/UnitCreateAllHtml.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "settings/UnitStyleSetSelect.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace fs = platform::fs;

namespace {
// The text of an element of main.xml, or an empty string when no project is loaded, so callers
// treat "no project" and "not set" alike.
QString mainText(const QString& element)
{
    if (!OpenProject || OpenProject->XMLDocument.isEmpty())
        return QString();
    return sitegen::childText(OpenProject->XMLDocument.documentElement(), element);
}
} // namespace

TFormCreateAllHtmlDialog::TFormCreateAllHtmlDialog(const QString& generateMode, QWidget* parent)
    : QDialog(parent), mode(generateMode)
{
    setObjectName(QStringLiteral("FormCreateAllHtml"));
    // The size is fixed because the controls are placed by absolute coordinates and nothing lays
    // them out again.
    setFixedSize(482, 515);
    LabelFolder = new QLabel(this);
    LabelFolder->move(8, 18);
    EditFolder = new QLineEdit(this);
    EditFolder->setObjectName(QStringLiteral("EditFolder"));
    EditFolder->setReadOnly(true);
    EditFolder->setGeometry(86, 15, 360, 21);
    EditFolder->setStyleSheet(QStringLiteral("background: silver"));
    SpeedButtonFolder = new QToolButton(this);
    SpeedButtonFolder->setText(QStringLiteral("..."));
    SpeedButtonFolder->setGeometry(449, 15, 23, 22);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setGeometry(118, 39, 327, 14);
    ProgressBar->hide();
    LabelSelectStyle = new QLabel(this);
    LabelSelectStyle->move(8, 57);
    LabelCheck = new QLabel(this);
    LabelCheck->setGeometry(85, 56, 364, 19);
    LabelCheck->setAlignment(Qt::AlignCenter);
    LabelCheck->hide();
    ListView = new QListWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setViewMode(QListView::IconMode);
    ListView->setIconSize(QSize(175, 165));
    ListView->setGeometry(7, 77, 468, 399);
    CheckBoxOpen = new QCheckBox(this);
    CheckBoxOpen->move(7, 489);
    CheckBoxComment = new QCheckBox(this);
    CheckBoxComment->move(102, 489);
    ComboBoxExplorer = new QComboBox(this);
    ComboBoxExplorer->setGeometry(187, 487, 62, 21);
    SpeedButtonExplorer = new QToolButton(this);
    SpeedButtonExplorer->setText(QStringLiteral("..."));
    SpeedButtonExplorer->setGeometry(252, 485, 23, 22);
    ButtonOk = new QPushButton(this);
    ButtonOk->setGeometry(319, 482, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setGeometry(400, 482, 75, 25);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // The check boxes use clicked and the combo box uses activated, which Qt emits for user
    // actions only. Setting them from code in FormCreate therefore saves nothing by itself.
    connect(CheckBoxOpen, &QCheckBox::clicked, this, [this] { CheckBoxOpenClick(); });
    connect(CheckBoxComment, &QCheckBox::clicked, this, [this] { CheckBoxCommentClick(); });
    connect(ComboBoxExplorer, &QComboBox::activated, this, [this] { saveExplorerChoice(); });
    connect(SpeedButtonExplorer, &QToolButton::clicked, this, [this] { SpeedButtonExplorerClick(); });
    connect(SpeedButtonFolder, &QToolButton::clicked, this, [this] { chooseFolder(); });
    // Comes last because it fills the controls made above.
    FormCreate();
}

TFormCreateAllHtmlDialog::~TFormCreateAllHtmlDialog() = default;

// Makes the generator for one run. ButtonOkClick works with it only as a SiteRun, so the choice of
// the concrete generator stays in this method.
std::unique_ptr<sitegen::SiteRun> TFormCreateAllHtmlDialog::makeRun(const sitegen::SiteRun::Options& options,
                                                                   const sitegen::SiteRun::Callbacks& callbacks)
{
    return std::make_unique<TFormCreateAllHtml>(options, callbacks);
}

// A mode other than "all" and "more" gets the single page title. In "more" mode FormShow later
// replaces the style label's text with the prompt for choosing pages.
void TFormCreateAllHtmlDialog::setLanguageTexts()
{
    setWindowTitle(mode == QLatin1String("all")    ? getLangText(QStringLiteral("生成全部页面"), 10064)
                   : mode == QLatin1String("more") ? getLangText(QStringLiteral("生成部分页面"), 10555)
                                                   : getLangText(QStringLiteral("生成本页面"), 10063));
    LabelFolder->setText(getLangText(QStringLiteral("目标文件夹："), 10220));
    CheckBoxOpen->setText(getLangText(QStringLiteral("生成后打开"), 10221));
    CheckBoxComment->setText(getLangText(QStringLiteral("生成批注"), 10812));
    LabelSelectStyle->setText(getLangText(QStringLiteral("选择风格："), 10770));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

// Stores one setting and saves the project file at once, so each call costs a write of main.xml.
// Without a loaded project it does nothing.
void TFormCreateAllHtmlDialog::setMainText(const QString& element, const QString& value)
{
    if (!OpenProject || OpenProject->XMLDocument.isEmpty())
        return;
    OpenProject->XMLDocument.documentElement().child(element).setText(value);
    OpenProject->saveProjectFile();
}

// Loads the stored settings into the controls. The style list is filled last, because an
// unreadable style file ends the method early; a step that must happen in every case belongs above
// that point.
void TFormCreateAllHtmlDialog::FormCreate()
{
    setLanguageTexts();
    generating = false;
    // Shown the way the system writes paths; the project file keeps the designer's form.
    const QString stored = mainText(QStringLiteral("createHtmlFolder"));
    EditFolder->setText(stored.isEmpty() ? QString() : platform::fs::native(stored));
    CheckBoxOpen->setChecked(mainText(QStringLiteral("createHtmlOpen")) == QLatin1String("1"));
    // setChecked does not emit clicked, so the handler is called by hand. An absent setting is
    // thereby written to the project as "0".
    if (!CheckBoxOpen->isChecked())
        CheckBoxOpenClick();
    CheckBoxComment->setChecked(mainText(QStringLiteral("createComment")) == QLatin1String("1"));
    if (!CheckBoxComment->isChecked())
        CheckBoxCommentClick();
    const QString appPath = Program ? Program->appPath : QString();
    platform::TIniFile ini(appPath + QStringLiteral("Config.ini"));
    ComboBoxExplorer->addItem(QStringLiteral("默认"));
    for (const QString& key : ini.ReadSection(QStringLiteral("Explorer")))
        if (!key.trimmed().isEmpty())
            ComboBoxExplorer->addItem(key);
    // The fixed first entry stays chosen when Config.ini names no browser or one that is no longer
    // listed.
    ComboBoxExplorer->setCurrentIndex(0);
    const QString chosen = ini.ReadString(QStringLiteral("System"), QStringLiteral("Explorer"), QString());
    for (int i = 0; i < ComboBoxExplorer->count(); ++i)
        if (ComboBoxExplorer->itemText(i) == chosen) {
            ComboBoxExplorer->setCurrentIndex(i);
            break;
        }
    targetFolder = stored + QLatin1Char('\\');
    // The page tree exists in "more" mode only, so other methods test the pointer before using it.
    // It stays hidden until FormShow lays it over the style list.
    if (mode == QLatin1String("more")) {
        pageTree = new TCheckTreeview(this);
        pageTree->setObjectName(QStringLiteral("pageTree"));
        pageTree->setHeaderHidden(true);
        pageTree->setChecked(true);
        fillPageTree();
        pageTree->hide();
    }
    ListView->clear();
    styleFolders.clear();
    platform::XmlDocument set;
    try {
        set.loadFromFile(appPath + QStringLiteral("colorstyle\\colorstyle.xml"));
    } catch (...) {
        // Without the style file the list stays empty. The dialog still opens, and OK then leaves
        // the stored style as it is.
        return;
    }
    const QString frame = OpenProject ? OpenProject->projectFrame : QString();
    const QString version = OpenProject ? OpenProject->frameVersion : QString();
    const platform::XmlNode list = set.documentElement().findChild(frame);
    if (!list.isNull())
        for (const platform::XmlNode& e : list.children()) {
            const QString name = sitegen::childText(e, QStringLiteral("name"));
            const QString folder = sitegen::childText(e, QStringLiteral("folder"));
            const QString index = sitegen::childText(e, QStringLiteral("imageindex"));
            // Skipped before either list grows, so that styleFolders keeps the same order and
            // length as the rows of ListView.
            if (!colorStyleOffered(frame, version, folder))
                continue;
            auto* item = new QListWidgetItem(name, ListView);
            // A bad preview index only loses the picture.
            bool ok = false;
            // Index "3" gives preview3.png. Empty text converts to 0 with ok false, so the test on
            // ok keeps such a style from showing preview0.png.
            const int n = index.trimmed().toInt(&ok);
            const QString picture = appPath + QStringLiteral("colorstyle\\preview") + QString::number(n) + QStringLiteral(".png");
            if (ok && n >= 0 && fs::fileExists(picture))
                item->setIcon(QIcon(QPixmap(fs::native(picture))));
            styleFolders << folder;
        }
    // A default for projects with no stored style; FormShow moves the selection when the stored
    // name is in the list.
    if (ListView->count() > 0)
        ListView->setCurrentRow(0);
}

// Copies the project's page tree under a root node of its own, keeping each page's caption, id and
// nesting. The copy has its own items, so checking pages here leaves the main window's tree alone.
void TFormCreateAllHtmlDialog::fillPageTree()
{
    pageTree->clear();
    auto* root = new QTreeWidgetItem(QStringList(getLangText(QStringLiteral("页面"), 10026)));
    // The root stands for no page and carries -1 where the other nodes carry a page id.
    root->setData(0, Qt::UserRole, -1);
    pageTree->addTopLevelItem(root);
    QHash<int, QTreeWidgetItem*> byId;
    if (OpenProject && OpenProject->pageTree()) {
        std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* source, QTreeWidgetItem* parent) {
            const int id = source->data(0, Qt::UserRole).toInt();
            auto* node = new QTreeWidgetItem(QStringList(source->text(0)));
            node->setData(0, Qt::UserRole, id);
            parent->addChild(node);
            if (!byId.contains(id))
                byId.insert(id, node);
            for (int i = 0; i < source->childCount(); ++i)
                walk(source->child(i), node);
        };
        for (int i = 0; i < OpenProject->pageTree()->topLevelItemCount(); ++i)
            walk(OpenProject->pageTree()->topLevelItem(i), root);
    }
    pageTree->collapseAll();
    root->setExpanded(true);
}

// The ids of the checked nodes as text, parents before their children and otherwise in tree order.
// A checked root adds "-1". Outside "more" mode there is no tree and the list is empty.
QStringList TFormCreateAllHtmlDialog::checkedPageIds() const
{
    QStringList out;
    if (!pageTree)
        return out;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        if (pageTree->isNodeChecked(node))
            out << QString::number(node->data(0, Qt::UserRole).toInt());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < pageTree->topLevelItemCount(); ++i)
        walk(pageTree->topLevelItem(i));
    return out;
}

void TFormCreateAllHtmlDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restores the stored selection on the first showing only, so showing the dialog again does
    // not undo what the user has picked.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormCreateAllHtmlDialog::FormShow()
{
    if (mode != QLatin1String("more")) {
        LabelSelectStyle->setText(getLangText(QStringLiteral("选择风格："), 10770));
    } else if (pageTree) {
        pageTree->setGeometry(ListView->geometry());
        pageTree->show();
        ListView->hide();
        LabelSelectStyle->setText(getLangText(QStringLiteral("选择要生成的页面："), 10559));
        const QString more = mainText(QStringLiteral("createMore"));
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
            // The stored list has a bar on both sides of every id: in "|3|12|" a search for "|1|"
            // finds nothing, while a search for a bare "1" would wrongly match page 12.
            if (more.contains(QLatin1Char('|') + QString::number(node->data(0, Qt::UserRole).toInt()) + QLatin1Char('|')))
                pageTree->setNodeChecked(node, true);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        for (int i = 0; i < pageTree->topLevelItemCount(); ++i)
            walk(pageTree->topLevelItem(i));
    }
    // Runs in "more" mode as well, although the list is hidden there: OK saves the current row's
    // name, so the row has to match the stored style or that style would be overwritten.
    const QString chosen = mainText(QStringLiteral("colorstyle"));
    for (int i = 0; i < ListView->count(); ++i)
        if (ListView->item(i)->text() == chosen) {
            ListView->setCurrentRow(i);
            if (ListView->isVisible())
                ListView->setFocus();
            break;
        }
}

void TFormCreateAllHtmlDialog::CheckBoxOpenClick()
{
    setMainText(QStringLiteral("createHtmlOpen"), CheckBoxOpen->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFormCreateAllHtmlDialog::CheckBoxCommentClick()
{
    setMainText(QStringLiteral("createComment"), CheckBoxComment->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFormCreateAllHtmlDialog::saveExplorerChoice()
{
    if (!Program)
        return;
    platform::TIniFile ini(Program->appPath + QStringLiteral("Config.ini"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("Explorer"), ComboBoxExplorer->currentText());
}

void TFormCreateAllHtmlDialog::SpeedButtonExplorerClick()
{
    // Opens the settings file, whose Explorer section supplies the browser names. The combo box is
    // filled in FormCreate only, so edits made there appear in the next dialog that is built.
    if (Program)
        platform::shell::openPath(Program->appPath + QStringLiteral("Config.ini"));
}

// Also called after a run that stopped because of its folder. Cancelling the picker keeps the
// former folder. The field shows the system's form of the path, while the project file gets the
// folder as the picker returned it.
void TFormCreateAllHtmlDialog::chooseFolder()
{
    QString folder;
    if (!TFormFunction::selectFolderDialog(this, getLangText(QStringLiteral("选择"), 10222), folder) || folder.isEmpty())
        return;
    EditFolder->setText(platform::fs::native(folder));
    targetFolder = folder + QLatin1Char('\\');
    setMainText(QStringLiteral("createHtmlFolder"), folder);
}

// The run asks this between its steps. It blocks the event loop, so a click on Cancel is delivered
// only when events are processed here or in the status callback.
bool TFormCreateAllHtmlDialog::isCancelled()
{
    QCoreApplication::processEvents();
    return cancelRequested;
}

// During a run this only raises the flag; the run notices it through isCancelled and returns by
// itself. When idle it closes through the base class, as this class's reject() would call back
// here.
void TFormCreateAllHtmlDialog::ButtonCancelClick()
{
    if (generating)
        cancelRequested = true;
    else
        QDialog::reject();
}

// Esc and the close box take the same path as Cancel. Closing at once during a run would end the
// dialog while ButtonOkClick is still working with it.
void TFormCreateAllHtmlDialog::reject()
{
    ButtonCancelClick();
}

// Saves the inputs, runs the generator to its end and acts on the outcome. Events are processed
// during the run, so the generating test keeps a second run from starting inside the first.
void TFormCreateAllHtmlDialog::ButtonOkClick()
{
    if (generating || !OpenProject)
        return;
    // Stored before the run starts, because the generator reads main.xml from disk.
    if (ListView->currentItem()) {
        setMainText(QStringLiteral("colorstyle"), ListView->currentItem()->text());
    }
    ButtonOk->setEnabled(false);
    checkAnswer = QStringLiteral("continue");
    // Cleared so that a cancel request from an earlier run does not end this one.
    cancelRequested = false;
    generating = true;

    // The run reads the saved documents only.
    if (mode == QLatin1String("all"))
        OpenProject->writeAllPages(QStringLiteral("No Redo"));
    else if (OpenPage->currentTab >= 0)
        OpenPage->savePage(QStringLiteral("No Redo"));
    TFormCreateAllHtml::Options o;
    o.appPath = Program->appPath;
    o.projectDir = OpenProject->projectDir;
    // The field holds the system's form of the path, so it is turned back into the designer's
    // form; an empty field stays empty.
    o.target = EditFolder->text().isEmpty() ? QString() : platform::fs::designer(EditFolder->text());
    o.mode = mode;
    // currentTab is negative when no page is open; currentPageId then keeps its default.
    if (OpenPage->currentTab >= 0 && OpenPage->currentTab < OpenPage->tabPageIds.size())
        o.currentPageId = OpenPage->tabPageIds[OpenPage->currentTab];
    o.checkedPageIds = checkedPageIds();
    o.comments = CheckBoxComment->isChecked();
    o.openResult = CheckBoxOpen->isChecked();
    o.browser = ComboBoxExplorer->currentText();
    o.screenSizes = Program->screenSizes;
    // Pages 3 and 12 are stored as "|3|12|", the form FormShow searches. With nothing checked the
    // previous choice stays stored.
    if (mode == QLatin1String("more") && !o.checkedPageIds.isEmpty()) {
        QString more = QStringLiteral("|");
        for (const QString& id : o.checkedPageIds)
            more += id + QLatin1Char('|');
        setMainText(QStringLiteral("createMore"), more);
    }
    TFormCreateAllHtml::Callbacks cb;
    cb.progress = [this](int v) {
        ProgressBar->show();
        ProgressBar->setValue(v);
    };
    // The status callback holds this timer by reference, so the callback must not be used after
    // this method returns.
    QElapsedTimer shown;
    shown.start();
    cb.status = [this, &shown](const QString& text) {
        LabelCheck->setVisible(!text.isEmpty());
        LabelCheck->setText(text);
        // The label follows the run (it may name every component); repainting it a few
        // dozen times a second is enough to read it and keeps Cancel and the close box live.
        if (shown.elapsed() >= 30) {
            QCoreApplication::processEvents();
            shown.restart();
        }
    };
    cb.isCancelled = [this] { return isCancelled(); };
    cb.checkDialog = [this](const QStringList& duplicates) {
        if (!FormCheck)
            FormCheck = new TFormCheck(Program->mainForm());
        FormCheck->setDuplicates(duplicates);
        // The dialog object is reused and its close box leaves answer unchanged. Without this
        // reset, a "break" from an earlier check would count as the reply to this one.
        FormCheck->answer = QStringLiteral("continue");
        platform::ui::execModal(FormCheck);
        checkAnswer = FormCheck->answer;
        return checkAnswer;
    };
    // Kept until the method returns, since the outcome cases below still ask the run for its stop
    // reason and error text.
    const std::unique_ptr<sitegen::SiteRun> run = makeRun(o, cb);
    const TFormCreateAllHtml::Outcome outcome = run->createAllHtml();
    // Must precede the outcome handling: while it is set, Cancel and the close box only raise the
    // flag and cannot close the dialog.
    generating = false;
    switch (outcome) {
    case TFormCreateAllHtml::Outcome::Finished:
        accept();
        return;
    case TFormCreateAllHtml::Outcome::Stopped:
        // Ready for the next run, not left showing a run that ended.
        ProgressBar->setValue(0);
        ProgressBar->hide();
        ButtonOk->setEnabled(true);
        // Only picks a new folder; the user starts the next run with OK.
        if (run->stoppedForFolder())
            chooseFolder();
        return;
    case TFormCreateAllHtml::Outcome::Cancelled:
        return; // stays open with OK disabled; the next Cancel closes it
    case TFormCreateAllHtml::Outcome::Failed:
        platform::ui::warning(run->errorText());
        ButtonOk->setEnabled(true);
        return;
    }
}
