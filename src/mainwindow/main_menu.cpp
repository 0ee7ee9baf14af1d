#include "mainwindow/main.h"
#include "mainwindow/main_menurows.h"
#include "mainwindow/main_startup.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include "platform/paths.h"
#include <QAction>
#include <QBitmap>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>
#include <future>
#include <vector>

// The main menu and the tool bar as data: one row per control with its runtime text,
// its text id and the operation it runs. A menu item and a tool button that do the
// same thing share the operation.

namespace {

using namespace menurows;

struct Menu {
    const char* name;
    const char* text;
    int id;
    std::vector<MenuRow> rows;
};

// Operations shared by menu items and tool buttons.
void addPage(TFormMain& m) { m.openAddPage(); }
void insertPage(TFormMain& m) { m.openInsertAddPage(); }
void addChildPage(TFormMain& m) { m.openAddChildPage(); }
void sync(TFormMain& m) { m.startCloudSync(QStringLiteral("sync")); }
void download(TFormMain& m) { m.startCloudSync(QStringLiteral("download")); }
void save(TFormMain& m) { m.saveCurrentPage(); }
void saveAll(TFormMain& m) { m.saveAll(); }
void closeAll(TFormMain& m) { m.closeAllPageTabs(); }
void undo(TFormMain& m) { m.undoPage(); }
void redo(TFormMain& m) { m.redoPage(); }
void cut(TFormMain& m) { m.cutComponents(); }
void copy(TFormMain& m) { m.copyComponents(); }
void paste(TFormMain& m) { m.pasteComponents(-1, -1, -1); }
void remove(TFormMain& m) { m.deleteComponents(); }
void pageScript(TFormMain& m) { m.showScriptDialog(); }
void pageComment(TFormMain& m) { m.showCommentDialog(); }
void pageNote(TFormMain& m) { m.editPageNote(); }
void pageProperties(TFormMain& m) { m.editPageProperties(); }
void generateCurrent(TFormMain& m) { m.openGenerator(QStringLiteral("current")); }
void generateAll(TFormMain& m) { m.openGenerator(QStringLiteral("all")); }
void generateSome(TFormMain& m) { m.openGenerator(QStringLiteral("more")); }
void openIndex(TFormMain& m) { m.openIndexPage(); }
void componentList(TFormMain& m) { m.ComponentListShow(); }
void pageTree(TFormMain& m) { m.togglePageTreePane(); }
void rightPane(TFormMain& m) { m.toggleRightPane(); }
void wholePage(TFormMain& m) { m.toggleWholePage(); }
void nothing(TFormMain&) {}

const std::vector<Menu>& mainMenu()
{
    static const std::vector<Menu> menus = {
        {"NFile", "文件", 10001,
         {cmd("NNewproject", "新建项目", 10002, [](TFormMain& m) { m.newProject(); }),
          cmd("NOpenProject", "打开项目", 10003, [](TFormMain& m) { m.NOpenProjectClick(); }),
          cmd("NCloseProject", "关闭项目", 10004, [](TFormMain& m) { m.NCloseProjectClick(); }),
          cmd("NProjectSaveas", "项目另存为", 10670, [](TFormMain& m) { m.projectSaveAs(); }),
          cmd("NProjectManage", "项目管理", 10607, [](TFormMain& m) { m.NProjectManageClick(); }),
          kSeparator,
          cmd("NSave", "保存", 10006, save, "Ctrl+S"),
          cmd("NSaveAll", "全部保存", 10007, saveAll),
          cmd("NSaveModel", "另存为模板", 10008, [](TFormMain& m) { m.showSaveModelDialog(); }),
          cmd("NSaveComponentCustom", "保存为组合组件", 10009, [](TFormMain& m) { m.showGroupComponentDialog(); }),
          kSeparator,
          cmd("NClosePage", "关闭页面", 10010,
              [](TFormMain& m) {
                  if (m.currentTab >= 0)
                      m.closePageTab(m.currentTab, QString());
              }),
          cmd("NCloseAllPage", "关闭全部页面", 10011, closeAll),
          kSeparator,
          sub("NImport", "导入", 10448),
          cmd("NImportPage", "导入页面", 10012, [](TFormMain& m) { m.importPage(); }),
          cmd("NImportModel", "导入模板", 10450, [](TFormMain& m) { m.importModelPackage(); }),
          cmd("NImportProject", "导入项目", 10690, [](TFormMain& m) { m.importProject(QString()); }),
          cmd("NImportProject3x", "导入3.x项目", 10737, [](TFormMain& m) { m.importProject(QStringLiteral("3.x")); }),
          kEndSub,
          sub("NExport", "导出", 10449),
          cmd("NExportPage", "导出页面", 10013, [](TFormMain& m) { m.showExportPage(); }),
          cmd("NExportModel", "导出模板", 10451, [](TFormMain& m) { m.showExportModelDialog(); }),
          cmd("NExportProject", "导出项目", 10691, [](TFormMain& m) { m.showExportProjectWindow(); }),
          kEndSub,
          kSeparator,
          cmd("NQuit", "退出", 10014, [](TFormMain& m) { m.NQuitClick(); })}},
        {"NEdit", "编辑", 10015,
         {canvasCmd("NUndo", "撤销", 10187, undo, "Ctrl+Z"), canvasCmd("NRedo", "重复", 10188, redo, "Ctrl+Y"),
          kSeparator, canvasCmd("NCut", "剪切组件", 10016, cut, "Ctrl+X"),
          canvasCmd("NCopy", "复制组件", 10017, copy, "Ctrl+C"), canvasCmd("NPaste", "粘贴组件", 10018, paste, "Ctrl+V"),
          canvasCmd("NDelete", "删除组件", 10019, remove, "Del"), kSeparator,
          canvasCmd("NSelectAll", "全选", 10020, [](TFormMain& m) { m.selectAll(); }, "Ctrl+A")}},
        {"NView", "查看", 10021,
         {cmd("NComponentList", "组件列表", 10035, componentList), cmd("NPageTree", "页面树", 10022, pageTree),
          cmd("NComponentControl", "组件工具", 10023, rightPane),
          cmd("NToolBar", "工具栏", 10024, [](TFormMain& m) { m.toggleToolBar(); }), kSeparator,
          cmd("NAllPageView", "整页", 10025, wholePage, "F8")}},
        {"NOption", "页面", 10026,
         {cmd("NNewPage", "增加页面", 10028, addPage), cmd("NInsertNewPage", "插入页面", 10400, insertPage),
          cmd("NNewChildrenPage", "增加子页面", 10027, addChildPage),
          cmd("NDeletePage", "删除页面", 10029, [](TFormMain& m) { m.deletePage(); }), kSeparator,
          cmd("NPageScript", "代码", 10330, pageScript), cmd("NPageComment", "批注", 10809, pageComment),
          cmd("NPageNote", "需求文档", 10030, pageNote), cmd("NPagePropert", "页面属性", 10031, pageProperties)}},
        // Filled by the component commands.
        {"NComponent", "组件", 10032, {}},
        {"N10", "同步", 0,
         {cmd("NCloudSync", "同步", 10608, sync), cmd("NDownload", "下载", 10661, download),
          cmd("NClearProject", "删除本地重新下载", 10671, [](TFormMain& m) { m.NClearProjectClick(); }), kSeparator,
          cmd("NUnlock", "解锁", 10705, [](TFormMain& m) { m.manualUnlock(); })}},
        {"NTools", "工具", 10062,
         {cmd("NCreatePage", "生成本页面", 10063, generateCurrent, "F9"),
          cmd("NCreateAllPage", "生成全部页面", 10064, generateAll, "F10"),
          cmd("NCreatePageMore", "生成部分页面", 10555, generateSome, "F11"),
          cmd("NOpenBrowse", "打开索引页面", 10287, openIndex), kSeparator,
          cmd("NProjectPropert", "项目属性", 10065, [](TFormMain& m) { m.showProjectPropertyDialog(); }),
          cmd("NMutiUser", "多人协作", 10651, [](TFormMain& m) { m.NMutiUserClick(); }), kSeparator,
          cmd("NModelManage", "本地模板管理", 10279, [](TFormMain& m) { m.showModelManageDialog(); }),
          cmd("NComponentManage", "组合组件管理", 10453, [](TFormMain& m) { m.showComponentManageDialog(); }),
          hiddenCmd("NStyleManage", "样式管理", 10302, [](TFormMain& m) { m.showStylesDialog(); }), kSeparator,
          cmd("NPassword", "修改密码", 10637, [](TFormMain& m) { m.NPasswordClick(); }), kSeparator,
          cmd("NSetup", "选项", 10066, [](TFormMain& m) { m.NSetupClick(); })}},
        {"NHelp", "帮助", 10068,
         {cmd("NHelpMain", "帮助", 10068, [](TFormMain& m) { m.openHelp(); }, "F1"),
          hiddenCmd("N7", "示例", 0, [](TFormMain& m) { m.openExamples(); }),
          cmd("NRegist", "注册", 10466, [](TFormMain& m) { m.NRegistClick(); }),
          cmd("NUpdate", "检查更新", 0, [](TFormMain& m) { m.NUpdateClick(); }),
          cmd("NAbout", "关于", 10070, [](TFormMain& m) { m.NAboutClick(); })}},
    };
    return menus;
}

struct ButtonRow {
    int group;
    const char* name;
    const char* hint;
    int id; // 0: a design text, never requested
    Op run;
    bool hidden = false;
};

const std::vector<ButtonRow>& toolBar()
{
    static const std::vector<ButtonRow> buttons = {
        {1, "SpeedButtonNewPage", "增加页面", 10028, addPage},
        {1, "SpeedButtonInsertNewPage", "插入页面", 10400, insertPage},
        {1, "SpeedButtonNewChildPage", "增加子页面", 10027, addChildPage},
        {2, "SpeedButtonCloudSync", "同步", 0, sync},
        {2, "SpeedButtonDownload", "下载", 0, download},
        {3, "SpeedButtonSave", "保存", 10006, save},
        {4, "SpeedButtonSaveAll", "全部保存", 10007, saveAll},
        {5, "SpeedButtonCloseAll", "关闭全部页面", 10011, closeAll},
        {6, "SpeedButtonUndo", "撤销", 10187, undo},
        {6, "SpeedButtonRedo", "重复", 10188, redo},
        {6, "SpeedButtonCut", "剪切组件", 10016, cut},
        {6, "SpeedButtonCopy", "复制组件", 10017, copy},
        {6, "SpeedButtonPaste", "粘贴组件", 10018, paste},
        {7, "SpeedButtonDelete", "删除组件", 10019, remove},
        {8, "SpeedButtonRefreshPage", "刷新页面", 10819, [](TFormMain& m) { m.refreshPage(); }},
        {9, "SpeedButtonLeftAlign", "左对齐", 10051, [](TFormMain& m) { m.alignLeft(); }},
        {9, "SpeedButtonRightAlign", "右对齐", 10052, [](TFormMain& m) { m.alignRight(); }},
        {9, "SpeedButtonUpAlign", "上对齐", 10054, [](TFormMain& m) { m.alignTop(); }},
        {9, "SpeedButtonBottomAlign", "下对齐", 10055, [](TFormMain& m) { m.alignBottom(); }},
        {9, "SpeedButtonHeightAlign", "等高", 10040, [](TFormMain& m) { m.sameHeight(); }},
        {9, "SpeedButtonWidthAlign", "等宽", 10041, [](TFormMain& m) { m.sameWidth(); }},
        {9, "SpeedButtonAverageAlignH", "水平等距", 10042, [](TFormMain& m) { m.spaceHorizontally(); }},
        {9, "SpeedButtonAverageAlignV", "垂直等距", 10043, [](TFormMain& m) { m.spaceVertically(); }},
        {10, "SpeedButtonMove", "移动", 10033, [](TFormMain& m) { m.moveChangeMo(); }, true},
        {10, "SpeedButtonSelectParent", "选中父组件", 10434, [](TFormMain& m) { m.selectParent(); }},
        {10, "SpeedButtonSelectChild", "选中所有子组件", 10492, [](TFormMain& m) { m.selectChildren(); }},
        {10, "SpeedButtonTabOrder", "tab顺序", 10034, [](TFormMain& m) { m.showTabOrderDialog(); }},
        {11, "SpeedButtonPageScript", "代码", 10330, pageScript},
        {11, "SpeedButtonComment", "批注", 10809, pageComment},
        {11, "SpeedButtonNote", "需求文档", 10030, pageNote},
        {11, "SpeedButtonPagePropert", "页面属性", 10031, pageProperties},
        {12, "SpeedButtonCreateHtml", "生成本页面", 10063, generateCurrent},
        {12, "SpeedButtonCreateAllHtml", "生成全部页面", 10064, generateAll},
        {12, "SpeedButtonCreateHtmlMore", "生成部分页面", 10555, generateSome},
        {12, "SpeedButtonOpenBrowse", "打开索引页面", 10287, openIndex},
        {13, "SpeedButtonComponentList", "组件列表", 10035, componentList},
        {13, "SpeedButtonTreeviewPage", "页面树", 10022, pageTree},
        {13, "SpeedButtonComponent", "组件面板", 10023, rightPane},
        {13, "SpeedButtonPageExpandAll", "整页", 10025, wholePage},
        {13, "SpeedButtonExample", "示例", 10311, nothing, true},
    };
    return buttons;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The greyed form of a picture, for a disabled button.
QPixmap greyed(const QPixmap& picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 5);
        }
    }
    return QPixmap::fromImage(image);
}

// A button's picture file: images\toolbar\ + its name without "SpeedButton" + ".png";
// the page marks show their "nothing there" pictures until a page is open.
QString toolPicturePath(const QString& appPath, const QString& name)
{
    static const QHash<QString, QString> marks{{QStringLiteral("SpeedButtonPageScript"), QStringLiteral("code.bmp")},
                                               {QStringLiteral("SpeedButtonComment"), QStringLiteral("comment.bmp")},
                                               {QStringLiteral("SpeedButtonNote"), QStringLiteral("note.bmp")}};
    const QString mark = marks.value(name);
    return appPath + QStringLiteral("images\\")
           + (mark.isEmpty() ? QStringLiteral("toolbar\\") + name.mid(int(qstrlen("SpeedButton"))) + QStringLiteral(".png")
                             : mark);
}

// A picture by the reader its suffix names (native path); null when that fails. A
// reader left to find the format asks every image plugin first, which loads them all
// (and the libraries they need). Safe on any thread.
QImage readNamedPicture(const QString& native)
{
    QImageReader reader(native, QFileInfo(native).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A button's picture, the one read ahead when it is there. BMP pictures have no alpha:
// their bottom-left pixel's colour is transparent, as with the old tool buttons. Null
// when the file is missing or unreadable.
QIcon toolPicture(const TFormMain& m, const QString& name)
{
    QPixmap picture = startup::windowPicture(m, toolPicturePath(m.appPath, name));
    if (picture.isNull())
        return QIcon();
    if (!picture.hasAlphaChannel()) {
        const QImage image = picture.toImage();
        picture.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
    }
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(greyed(picture), QIcon::Disabled);
    return icon;
}

// The page-mark buttons may exist already: they keep their object, in their place.
QToolButton* existingButton(TFormMain& m, const QString& name)
{
    for (QToolButton* b : {m.SpeedButtonPageScript, m.SpeedButtonComment, m.SpeedButtonNote})
        if (b && b->objectName() == name)
            return b;
    return nullptr;
}

// The tool bar's picture files and the panes' fold arrows, as the window writes them.
QStringList toolPictureFiles(const QString& appPath)
{
    QStringList files;
    for (const ButtonRow& b : toolBar())
        files << toolPicturePath(appPath, QLatin1String(b.name));
    for (const char* arrow : {"images\\up.bmp", "images\\down.bmp"})
        files << appPath + QLatin1String(arrow);
    return files;
}

} // namespace

struct ToolPictureReads {
    // What the reader found: each file's picture (null when there but unreadable by its
    // suffix's reader) or that it is not there, so the window need not ask the disk again.
    struct Found {
        QHash<QString, QImage> pictures;
        QSet<QString> missing;
    };
    QString appPath;
    std::shared_future<Found> images; // by path as written
};

namespace {

ToolPictureReads::Found readToolPictures(const QString& appPath)
{
    ToolPictureReads::Found found;
    for (const QString& file : toolPictureFiles(appPath)) {
        if (platform::fs::fileExists(file))
            found.pictures.insert(file, readNamedPicture(platform::fs::native(file)));
        else
            found.missing.insert(file);
    }
    return found;
}

// Pictures read for a window not made yet: the first window of that folder takes them.
std::shared_ptr<ToolPictureReads>& earlyToolPictures()
{
    static std::shared_ptr<ToolPictureReads> reads;
    return reads;
}

} // namespace

std::function<void()> startup::toolPictureReader(const QString& appPath)
{
    auto promise = std::make_shared<std::promise<ToolPictureReads::Found>>();
    auto reads = std::make_shared<ToolPictureReads>();
    reads->appPath = appPath;
    reads->images = promise->get_future().share();
    earlyToolPictures() = reads;
    // A reader that never runs breaks its promise: the window then reads them itself.
    return [promise, appPath] { promise->set_value(readToolPictures(appPath)); };
}

void TFormMain::createMainMenu()
{
    if (!menuItems.isEmpty())
        return;
    createPanes(); // the tool bar lives in the window's band
    // Tool bar: flat 23 x 21 buttons, groups divided by 8 px gaps. Like the old cool
    // band it is cut off at the window's edge rather than widening the window.
    QWidget* band = CoolBar;
    auto* strip = new QWidget(band);
    strip->setObjectName(QStringLiteral("ToolBar1"));
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    band->layout()->addWidget(strip);
    // The page-mark buttons and the screen-size box may exist already: they keep
    // their objects and move into the strip.
    const auto adopt = [&](QWidget* w) {
        band->layout()->removeWidget(w);
        row->addWidget(w);
    };
    int group = 0;
    for (const ButtonRow& b : toolBar()) {
        const QString name = QLatin1String(b.name);
        if (group != 0 && b.group != group)
            row->addSpacing(8);
        group = b.group;
        QToolButton* button = existingButton(*this, name);
        if (!button) {
            button = new QToolButton(strip);
            button->setObjectName(name);
        }
        adopt(button);
        button->setAutoRaise(true);
        button->setFixedSize(23, 21);
        button->setIconSize(QSize(16, 16));
        button->setToolTip(text(b.hint));
        if (button->icon().isNull()) {
            const QIcon picture = toolPicture(*this, name);
            if (picture.isNull()) {
                errorLog(QStringLiteral("tool bar: no picture for %1").arg(name));
                button->setText(text(b.hint).left(1)); // still usable without its picture
            } else {
                button->setIcon(picture);
            }
        }
        button->setVisible(!b.hidden);
        const Op run = b.run;
        connect(button, &QToolButton::clicked, this, [this, run] { run(*this); });
        toolButtons.insert(name, button);
    }
    toolPictureReads.reset(); // every picture read ahead is taken
    SpeedButtonPageScript = toolButtons.value(QStringLiteral("SpeedButtonPageScript"));
    SpeedButtonComment = toolButtons.value(QStringLiteral("SpeedButtonComment"));
    SpeedButtonNote = toolButtons.value(QStringLiteral("SpeedButtonNote"));
    // The screen-size box follows the last group.
    ensureCanvasControls();
    adopt(ComboBoxScreenSize);
    row->addStretch(1);

    // The menu bar last: its own icon has Qt load the image plugins, which the start-up
    // loads beside the tool bar made above.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const Menu& top : mainMenu()) {
        auto* menu = bar->addMenu(text(top.text));
        menu->setObjectName(QLatin1String(top.name));
        menu->menuAction()->setObjectName(QLatin1String(top.name));
        menuItems.insert(menu->objectName(), menu->menuAction());
        menurows::fill(*this, menu, top.rows);
    }
    if (!NLogin) {
        NLogin = new QAction(getLangText(QStringLiteral("登录"), 10610), this);
        NLogin->setObjectName(QStringLiteral("NLogin"));
    }
    bar->addAction(NLogin);
    connect(NLogin, &QAction::triggered, this, &TFormMain::NLoginClick);
    menuItems.insert(NLogin->objectName(), NLogin);
    connectPaletteButtons();
    if (!popupsAfterFirstFrame)
        createPopupMenus();
}

QAction* TFormMain::menuItem(const QString& name)
{
    if (QAction* a = menuItems.value(name))
        return a;
    // Items that other command groups add to the menus later; the menu bar only, so
    // the canvas's many components are never walked.
    QWidget* bar = menuWidget(); // menuBar() would make one
    QAction* a = bar ? bar->findChild<QAction*>(name) : nullptr;
    if (a)
        menuItems.insert(name, a);
    return a;
}

QToolButton* TFormMain::toolButton(const QString& name) const { return toolButtons.value(name); }

QPixmap TFormMain::readPicture(const QString& path)
{
    // A file that is not what its name says is read as Qt finds it.
    const QString native = platform::fs::native(path);
    QImage image = readNamedPicture(native);
    return image.isNull() ? QPixmap(native) : QPixmap::fromImage(std::move(image));
}

QPixmap startup::windowPicture(const TFormMain& window, const QString& path)
{
    if (window.toolPictureReads) {
        try {
            const ToolPictureReads::Found& ahead = window.toolPictureReads->images.get();
            if (ahead.missing.contains(path))
                return QPixmap();
            const QImage picture = ahead.pictures.value(path);
            if (!picture.isNull())
                return QPixmap::fromImage(picture);
        } catch (const std::future_error&) {
            // Never read: read below.
        }
    }
    return platform::fs::fileExists(path) ? TFormMain::readPicture(path) : QPixmap();
}

void TFormMain::readToolPicturesAhead()
{
    if (appPath.isEmpty() || toolPictureReads)
        return;
    if (std::shared_ptr<ToolPictureReads>& early = earlyToolPictures(); early && early->appPath == appPath) {
        toolPictureReads = std::exchange(early, nullptr);
        return;
    }
    toolPictureReads = std::make_shared<ToolPictureReads>();
    toolPictureReads->appPath = appPath;
    toolPictureReads->images = std::async(std::launch::async, [path = appPath] { return readToolPictures(path); }).share();
}

void TFormMain::initLanguageMain()
{
    guarded(6, [&] {
        const auto caption = [&](const char* name, const char* design, int id) {
            if (id == 0)
                return;
            if (QAction* a = menuItem(QLatin1String(name)))
                a->setText(getLangText(text(design), id));
        };
        for (const Menu& top : mainMenu()) {
            caption(top.name, top.text, top.id);
            menurows::recaption(*this, top.rows);
        }
        caption("NLogin", "登录", 10610);
        for (const ButtonRow& b : toolBar())
            if (b.id != 0)
                if (QToolButton* button = toolButton(QLatin1String(b.name)))
                    button->setToolTip(getLangText(text(b.hint), b.id));
        if (LabelPage)
            LabelPage->setText(getLangText(QStringLiteral("页面"), 10077));
        if (LabelPropert)
            LabelPropert->setText(getLangText(QStringLiteral("属性"), 10075));
        const std::pair<QToolButton*, std::pair<const char*, int>> palette[] = {
            {SpeedButtonNormal, {"常规", 10071}},
            {SpeedButtonFrame, {"框架", 10072}},
            {SpeedButtonGroup, {"组合组件", 10073}},
            {SpeedButtonCustom, {"自定义", 10074}}};
        for (const auto& [button, t] : palette)
            if (button)
                button->setText(getLangText(text(t.first), t.second));
    });
    initLanguagePopups();
}
