#include "mainwindow/main_startup.h"
#include "binding/mainFu.h"
#include "canvas/UnitMaxForm.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitThreads.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/UnitSetup.h"
#include "components/UnitPropertyTabelCellSplit.h"
#include "components/UnitPropertyTabelColWidth.h"
#include "components/UnitPropertyTabelRowColCount.h"
#include "components/UnitPropertyTabelRowHeight.h"
#include "generator/UnitCheck.h"
#include "generator/UnitCreateAllHtmlJquery.h"
#include "generator/UnitCreateChart.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "layout/mainLayout.h"
#include "layout/mainLayoutBootstrap.h"
#include "layout/mainLayoutMui.h"
#include "libraries/UnitComponentPreview.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/appevents.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/webview.h"
#include "properties/UnitColorWin.h"
#include "properties/UnitProperty.h"
#include "properties/UnitPropertyMutitextHtml.h"
#include "properties/UnitPropertyTarget.h"
#include "settings/UnitStyleEdit.h"
#include "settings/UnitStyleSelect.h"
#include "settings/UnitStyleSetNew.h"
#include "utilities/UnitFontSizeMap.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <memory>
#include <system_error>

namespace {

const QString kSystem = QStringLiteral("System");

std::unique_ptr<platform::InstanceLock>& instanceLock()
{
    static std::unique_ptr<platform::InstanceLock> lock;
    return lock;
}

std::optional<QRect>& workAreaOverride()
{
    static std::optional<QRect> area;
    return area;
}

// Where a wheel turn goes: the canvas, the property sheet, or a pane that scrolls
// by itself (palette, page tree, the sheet's tall editors).
enum class WheelArea { canvas, sheet, pane };

WheelArea wheelArea(const TFormMain* window, QWidget* under)
{
    bool inScrollArea = false;
    for (QWidget* w = under; w && w != window; w = w->parentWidget()) {
        if (w == window->PanelPage)
            return WheelArea::canvas;
        if (FormProperty && w == FormProperty)
            return inScrollArea ? WheelArea::pane : WheelArea::sheet;
        if (qobject_cast<QAbstractScrollArea*>(w))
            inScrollArea = true;
    }
    return inScrollArea ? WheelArea::pane : WheelArea::canvas;
}

// A press held or a drag under way: the first activation's windows wait for its end,
// or they would take the gesture and lose its drop.
bool gestureUnderWay(const TFormMain* window)
{
    return QGuiApplication::mouseButtons() != Qt::NoButton || window->dragState.paletteDrag;
}

// Routes the window's own events to its handlers, and the wheel over the window to
// the canvas scrolling or to the pane under the pointer.
class WindowEvents : public QObject {
public:
    explicit WindowEvents(TFormMain* window) : QObject(window), m_window(window)
    {
        // A drag's own loop takes its release, so a waiting activation also looks again
        // now and then.
        m_retry.setInterval(150);
        QObject::connect(&m_retry, &QTimer::timeout, this, [this] { activateWhenIdle(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
                m_window->FormShow();
                break;
            case QEvent::WindowActivate:
                // Queued: the first activation may open modal windows.
                if (!m_closed)
                    QMetaObject::invokeMethod(this, [this] { activate(); }, Qt::QueuedConnection);
                break;
            case QEvent::Close:
                // Closing cannot be cancelled, and it is handled once.
                if (!m_closed) {
                    m_closed = true;
                    m_retry.stop();
                    m_window->FormClose();
                }
                break;
            default:
                break;
            }
            return false;
        }
        // The client area's own resize comes once the window's layout has placed it, which
        // the window's resize comes before.
        if (event->type() == QEvent::Resize && watched == m_window->centralWidget())
            m_window->FormResize();
        if (event->type() == QEvent::MouseButtonRelease && m_retry.isActive())
            QMetaObject::invokeMethod(this, [this] { activateWhenIdle(); }, Qt::QueuedConnection);
        if (event->type() == QEvent::Wheel)
            return wheel(qobject_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
        return false;
    }

private:
    // Only the first activation opens windows, and it waits for a gesture to end.
    void activate()
    {
        if (m_window->activated != QLatin1String("0")) {
            m_window->FormActivate();
            return;
        }
        m_retry.start();
        activateWhenIdle();
    }

    void activateWhenIdle()
    {
        if (!m_retry.isActive() || (!m_closed && gestureUnderWay(m_window)))
            return;
        m_retry.stop();
        if (!m_closed)
            m_window->FormActivate();
    }

    bool wheel(QWidget* widget, QWheelEvent* wheel)
    {
        if (!widget || widget->window() != m_window || wheel->angleDelta().y() == 0)
            return false;
        // Decided by what lies under the pointer, so that the turn a pane passes on to
        // its parents at the end of its range does not reach the canvas.
        QWidget* under = m_window->childAt(m_window->mapFromGlobal(wheel->globalPosition().toPoint()));
        switch (wheelArea(m_window, under ? under : widget)) {
        case WheelArea::canvas:
            return m_window->pageScroll(wheel->angleDelta().y(), wheel->globalPosition().toPoint());
        case WheelArea::sheet:
            // Its lists too: a turn that would change a value while scrolling past it
            // scrolls the sheet instead.
            FormProperty->scrollByWheel(wheel->angleDelta().y());
            return true;
        case WheelArea::pane:
            return false;
        }
        return false;
    }

    TFormMain* m_window;
    bool m_closed = false;
    QTimer m_retry;
};

// Writes a setting of the start only when it changes: each write replaces the file and
// waits for the disk, and most starts find the same values there.
void writeChanged(platform::TIniFile& ini, const QString& key, const QString& value)
{
    if (ini.ReadString(kSystem, key, QString()) != value)
        ini.WriteString(kSystem, key, value);
}

// The raised count of a start that shows the window is written once its first frame is
// on the screen: the write waits for the disk, and the window need not wait with it.
struct StartCount {
    bool deferred = false;
    std::optional<QString> pending;
};

StartCount& startCount()
{
    static StartCount count;
    return count;
}

void writeStartCount(const QString& configFile)
{
    std::optional<QString> value = std::exchange(startCount().pending, std::nullopt);
    if (!value)
        return;
    guarded(7, [&] {
        platform::TIniFile(configFile).WriteString(kSystem, QStringLiteral("Instance"), *value);
    });
}

// A global form pointer, or FormMain.
template <class T>
void freeForm(T& form)
{
    delete form;
    form = nullptr;
}

} // namespace

namespace startup {

namespace {
std::atomic<Preload*> g_preload{nullptr};
} // namespace

Helper::~Helper()
{
    join();
}

void Helper::start(std::function<void()> work)
{
    join();
    m_work = std::move(work);
    pthread_attr_t attr;
    if (int error = pthread_attr_init(&attr))
        throw std::system_error(error, std::generic_category());
    const int cpu = sched_getcpu();
    m_restricted = cpu >= 0 && sched_getaffinity(0, sizeof m_reach, &m_reach) == 0 && CPU_ISSET(cpu, &m_reach)
                   && CPU_COUNT(&m_reach) > 1;
    if (m_restricted) {
        cpu_set_t others = m_reach;
        CPU_CLR(cpu, &others);
        m_restricted = pthread_attr_setaffinity_np(&attr, sizeof others, &others) == 0;
    }
    const int error = pthread_create(&m_id, &attr, &Helper::run, this);
    pthread_attr_destroy(&attr);
    if (error)
        throw std::system_error(error, std::generic_category());
    m_started = true;
}

void* Helper::run(void* self)
{
    auto* helper = static_cast<Helper*>(self);
    // Placed away from its maker; from here on where the scheduler likes.
    if (helper->m_restricted)
        sched_setaffinity(0, sizeof helper->m_reach, &helper->m_reach);
    helper->m_work();
    return nullptr;
}

void Helper::join()
{
    if (!m_started)
        return;
    pthread_join(m_id, nullptr);
    m_started = false;
}

namespace {
// The heap the window's making writes first, from the start: about what the application
// object, the panes and the first frame take.
constexpr size_t kWindowHeap = 4u << 20;

// Grows the heap by the room the window's making takes and returns its start and length,
// page-aligned; empty when the heap could not be grown. Every page of fresh heap costs the
// thread that first writes it a fault; grown here, the pages are mapped on a helper while
// the main thread goes on, instead of one at a time as the window is made.
std::pair<char*, size_t> growHeapForWindow()
{
    platform::Application::keepFreedMemory(); // a freed top of the heap stays
    char* const before = static_cast<char*>(sbrk(0));
    // Below the mapping threshold and larger than any free block this early: taken from
    // the top of the heap, which grows; given back at once, it stays the heap's top.
    void* volatile block = std::malloc(kWindowHeap - (64u << 10));
    std::free(block);
    char* const after = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1) || after <= before)
        return {};
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    char* const from = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(before) + page - 1) & ~(page - 1));
    if (from >= after)
        return {};
    return {from, std::min(size_t(after - from), kWindowHeap)};
}
} // namespace

Preload::Preload()
{
    g_preload = this;
#ifdef MADV_POPULATE_WRITE
    // Maps the pages without writing them: the main thread may be using them already.
    if (const auto [from, length] = growHeapForWindow(); length > 0)
        m_heap.start([from = from, length = length] { madvise(from, length, MADV_POPULATE_WRITE); });
#endif
    m_thread.start([this] {
        // fontconfig comes with Qt's GUI library when Qt uses it. Its set-up is safe
        // beside Qt's own call, which finds it done (or does it again if it is not yet).
        if (auto init = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "FcInit")))
            init();
        {
            std::unique_lock lock(m_mutex);
            m_fontsConfigured = true;
            m_ready.notify_all();
            m_ready.wait(lock, [this] { return m_step != Step::waiting; });
            if (m_step == Step::stop)
                return;
        }
        QFontDatabase::families();
    });
}

Preload::~Preload()
{
    wait();
    Preload* self = this;
    g_preload.compare_exchange_strong(self, nullptr);
}

void Preload::awaitFontConfiguration()
{
    Preload* preload = g_preload;
    if (!preload)
        return;
    std::unique_lock lock(preload->m_mutex);
    preload->m_ready.wait(lock, [preload] { return preload->m_fontsConfigured; });
}

void Preload::applicationReady(std::function<void()> first)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_step != Step::waiting)
            return;
        m_step = Step::go;
    }
    m_ready.notify_all();
    m_images.start([this, first = std::move(first)] {
        if (first)
            first();
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_frameShown || m_ending; });
            if (!m_frameShown)
                return;
        }
        // Every plugin, so that the first picture of another kind a user opens does not
        // wait for its plugin; the ones the first frame needs were loaded for it.
        QImageReader::supportedImageFormats();
    });
}

void Preload::firstFrameShown()
{
    Preload* preload = g_preload;
    if (!preload)
        return;
    {
        std::lock_guard lock(preload->m_mutex);
        preload->m_frameShown = true;
    }
    preload->m_ready.notify_all();
}

void Preload::wait()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_step == Step::waiting)
            m_step = Step::stop;
        m_ending = true;
    }
    m_ready.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_images.joinable())
        m_images.join();
    if (m_heap.joinable())
        m_heap.join();
}

QString lockFile(const QString& appPath)
{
    return appPath + QStringLiteral("temp\\Quillstar.lock");
}

bool joinInstances(const QString& appPath)
{
    auto& lock = instanceLock();
    lock = std::make_unique<platform::InstanceLock>(lockFile(appPath));
    const bool others = lock->acquire() && lock->othersWereRunning();
    if (!others) {
        silently(false, [&] {
            platform::TIniFile ini(appPath + QStringLiteral("Config.ini"));
            writeChanged(ini, QStringLiteral("Instance"), QStringLiteral("0"));
            return true;
        });
    }
    return others;
}

std::optional<bool> lastInstance()
{
    auto& lock = instanceLock();
    if (!lock || !lock->isAcquired())
        return std::nullopt;
    return !lock->othersRunning();
}

void leaveInstances()
{
    instanceLock().reset();
}

namespace {

enum class Forms { window, dialogs, all };

// The forms after the main window in their fixed order: those the window needs at
// once, the dialogs, or both.
void makeForms(Forms which)
{
    const bool window = which != Forms::dialogs;
    const bool dialogs = which != Forms::window;
    if (window) {
        FormMain2 = new TFormMain2(FormMain);
        FormCreateChart = new TFormCreateChart(FormMain);
    }
    if (dialogs)
        FormColorWin = new TFormColorWin(FormMain);
    if (window) {
        FormMainLayoutMui = new TFormMainLayoutMui(FormMain);
        FormMainLayoutBootstrap = new TFormMainLayoutBootstrap(FormMain);
        QGuiApplication::setApplicationDisplayName(FormMain->productTitle);
        FormFunction = new TFormFunction(FormMain);
        FormProperty = new TFormProperty(FormMain->PanelProperty);
        FormMain->PanelProperty->layout()->addWidget(FormProperty);
    }
    if (dialogs) {
        FormStyleEdit = new TFormStyleEdit(FormMain);
        FormMaxForm = new TFormMaxForm();
        FormStyleSelect = new TFormStyleSelect(FormMain);
        FormPropertyMutitextHtml = new TFormPropertyMutitextHtml(FormMain);
        FormPropertyTabelRowColCount = new TFormPropertyTabelRowColCount(FormMain);
        FormPropertyTabelCellSplit = new TFormPropertyTabelCellSplit(FormMain);
        FormPropertyTabelRowHeight = new TFormPropertyTabelRowHeight(FormMain);
        FormPropertyTabelColWidth = new TFormPropertyTabelColWidth(FormMain);
        FormStyleSetNew = new TFormStyleSetNew(FormMain);
        FormPropertyTarget = new TFormPropertyTarget(FormMain);
        FormCheck = new TFormCheck(FormMain);
        FormComponentPreview = new TFormComponentPreview();
    }
    if (window) {
        FormMainFuFu = new TFormMainFuFu(FormMain);
        FormMainFuLoadPage = new TFormMainFuLoadPage(FormMain);
        FormCreateAllHtmlExt = new TFormCreateAllHtmlExt(FormMain);
        FormLayout = new TFormLayout(FormMain);
        FormCreateAllHtmlJquery = new TFormCreateAllHtmlJquery(FormMain);
        FormCloudSync = new TFormCloudSync(FormMain);
        FormHttp = new TFormHttp(FormMain);
    }
    // The composite gallery shows only once the palette's group mode is chosen.
    if (dialogs) {
        FormGroup = new TFormGroup(FormMain->PanelProperty);
        FormGroup->hide();
    }
}

void createMainWindow(const QString& appPath, bool countAfterFirstFrame)
{
    if (FormMain)
        destroyForms();
    startCount() = StartCount{countAfterFirstFrame, std::nullopt};
    FormMain = new TFormMain();
    FormMain->popupsAfterFirstFrame = countAfterFirstFrame;
    FormMain->appPath = appPath;
    FormMain->readComponentStylesAhead();
    FormMain->createPanes();
    FormMain->FormCreate();
}

// Makes the popup menus and the dialogs once the window's first frame is painted:
// queued, so the frame is on the screen first. A child of the window, so a window freed
// before its first frame takes the call with it.
class DialogsAfterFirstFrame : public QObject {
public:
    explicit DialogsAfterFirstFrame(TFormMain* window) : QObject(window)
    {
        window->installEventFilter(this);
        // A window that stays unpainted (started minimised, on a screen that shows it
        // late) still gets its dialogs, a little later.
        QTimer::singleShot(kLatest, this, [this] { make(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { make(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static constexpr int kLatest = 1500; // ms

    void make()
    {
        if (m_made)
            return;
        m_made = true;
        Preload::firstFrameShown();
        writeStartCount(FormMain->configFile);
        FormMain->createPopupMenus();
        makeForms(Forms::dialogs);
        deleteLater();
    }

    bool m_made = false;
};

} // namespace

void createForms(const QString& appPath)
{
    createMainWindow(appPath, false);
    makeForms(Forms::all);
}

void createFormsAroundFirstFrame(const QString& appPath)
{
    createMainWindow(appPath, true);
    makeForms(Forms::window);
    new DialogsAfterFirstFrame(FormMain);
}

void destroyForms()
{
    freeForm(FormGroup);
    freeForm(FormHttp);
    freeForm(FormCloudSync);
    freeForm(FormCreateAllHtmlJquery);
    freeForm(FormLayout);
    freeForm(FormCreateAllHtmlExt);
    freeForm(FormMainFuLoadPage);
    freeForm(FormMainFuFu);
    freeForm(FormComponentPreview);
    freeForm(FormCheck);
    freeForm(FormPropertyTarget);
    freeForm(FormStyleSetNew);
    freeForm(FormPropertyTabelColWidth);
    freeForm(FormPropertyTabelRowHeight);
    freeForm(FormPropertyTabelCellSplit);
    freeForm(FormPropertyTabelRowColCount);
    freeForm(FormPropertyMutitextHtml);
    freeForm(FormStyleSelect);
    freeForm(FormMaxForm);
    freeForm(FormStyleEdit);
    freeForm(FormProperty);
    freeForm(FormFunction);
    freeForm(FormMainLayoutBootstrap);
    freeForm(FormMainLayoutMui);
    freeForm(FormColorWin);
    freeForm(FormCreateChart);
    freeForm(FormMain2);
    freeForm(FormMain);
}

} // namespace startup

// ---- the main window's creation ----

void TFormMain::FormCreate()
{
    createPanes(); // the form's controls exist before its creation runs
    // On the application only: it sees the window's own events too, and a filter on both
    // would handle each of them twice.
    platform::watchApplicationEvents(new WindowEvents(this), {QEvent::Show, QEvent::WindowActivate, QEvent::Close, QEvent::Resize,
                                                              QEvent::MouseButtonRelease, QEvent::Wheel});

    const bool ok = guarded(7, [&] {
        version = QStringLiteral("4.2.1.3");
        offline = QStringLiteral("1");
        activated = QStringLiteral("0");
        keptVersions = 3;
        canvasSize = 16240;
        if (appPath.isEmpty())
            appPath = platform::fs::withTrailingSeparator(platform::fs::designer(QCoreApplication::applicationDirPath()));
        configFile = appPath + QStringLiteral("Config.ini");

        QString instance;
        {
            platform::TIniFile ini(configFile);
            cachePath = ini.ReadString(kSystem, QStringLiteral("CachePath"), QString());
            if (!cachePath.isEmpty() && !cachePath.endsWith(QLatin1Char('\\'))) {
                cachePath += QLatin1Char('\\');
                ini.WriteString(kSystem, QStringLiteral("CachePath"), cachePath);
            }
            language = QStringLiteral("Chinese");
            instance = ini.ReadString(kSystem, QStringLiteral("Instance"), QStringLiteral("0"));
            cssMerge = ini.ReadString(kSystem, QStringLiteral("CssMerge"), QStringLiteral("0"));
            openProjectSetting = ini.ReadString(kSystem, QStringLiteral("openProject"), QStringLiteral("1"));
            lastImageFile = ini.ReadString(kSystem, QStringLiteral("defaultOpenFileName"), QString());
            const QString ip = TFormFunction::trimmed(ini.ReadString(kSystem, QStringLiteral("ip"), QString()));
            const QString port = TFormFunction::trimmed(ini.ReadString(kSystem, QStringLiteral("port"), QString()));
            // No built-in host: without both settings nothing is sent.
            const QString scheme = TFormFunction::trimmed(ini.ReadString(kSystem, QStringLiteral("scheme"), QStringLiteral("http")));
            serverUrl = ip.isEmpty() || port.isEmpty() ? QString() : scheme + QStringLiteral("://") + ip + QLatin1Char(':') + port + QLatin1Char('/');
            int count = 0;
            if (TFormFunction::strToInt(instance, count)) {
                if (startCount().deferred)
                    startCount().pending = QString::number(count + 1);
                else
                    ini.WriteString(kSystem, QStringLiteral("Instance"), QString::number(count + 1));
            }
            writeChanged(ini, QStringLiteral("version"), version);
        }

        productName = QStringLiteral("Tarvik");
        productTitle = getLangText(QStringLiteral("塔维"), 10000);
        idleCaption = productName + QLatin1Char(' ') + productTitle;
        TimerAutoLogin->start();

        loadLangTable();
        initLanguageMain();
        disableProjectCommands();
        initEnvironment();
        fillFontSizeMap();

        screenPresets = {{QStringLiteral("PC大屏"), 1280, 800},
                         {QStringLiteral("Pad"), 768, 1024},
                         {QStringLiteral("Phone"), 428, 760},
                         {QStringLiteral("PC中屏"), 1024, 768}};
        relayoutOnSelect = QStringLiteral("1");
        leftPaneOpenWidth = 241;
        rightPaneOpenWidth = 251;
        EditPageKeyDown->setFixedSize(0, 0);
        projectFrame = QStringLiteral("html5");
        projectOpen = false;
        defaultLineColor = 0xFFCD9B;
        propertyAreaState = QStringLiteral("up");
        paletteAreaState = QStringLiteral("down");
        for (QStringList* list : {&tabPageIds, &tabCaptions, &tabPageFiles, &tabDocNames, &tabFormNames, &tabSelections,
                                  &tabWritten, &tabSaved, &tabUndoPos, &tabSavedSnapshot, &tabLabelNames, &tabBevelNames,
                                  &tabCloseImageNames, &selectedNames, &paletteNormalNames, &paletteFrameNames,
                                  &paletteGroupTypes, &paletteCustomNames, &screenSizes})
            list->clear();

        loadScreenSizes();

        updateTabScrollButtons();
        currentTab = -1;
        previousTab = -1;
        setWindowTitle(idleCaption);
        newPageText = getLangText(QStringLiteral("新页面"), 10076);
        pageFilePrefix = QStringLiteral("page");

        loadComponentStyles();

        setStatusText(0, getLangText(QStringLiteral("未登录"), 10618));
        syncRegistryPaths();

        if (TFormFunction::toInteger(instance) < 1 && openProjectSetting == QLatin1String("0")) {
            // The project's commands set the popups' items too: they are there before it opens.
            createPopupMenus();
            TFormOpenProject::reopenLastProject();
        }
    });
    if (!ok)
        freeOpenProject();
}

void TFormMain::initEnvironment()
{
    const TFormHttp::StoredLogin login = TFormHttp::readCredentialFile();
    loginUser = login.user;
    passwordDigest = login.passwordDigest;
    loginToken = login.credential;
    const QString clientId = TFormFunction::getClientId();
    firstStartDate = TFormHttp::readFirstStartDate();

    const QString infoFile = appPath + QStringLiteral("info.xml");
    XMLDocumentInfo.loadFromFile(infoFile);
    platform::XmlNode root = XMLDocumentInfo.documentElement();
    if (root.child(QStringLiteral("componet")).text() != clientId) {
        // A new installation or another machine: the stored credential and the
        // local project list belong to the old one.
        TFormHttp::writeCredentialFile(loginUser + QLatin1Char('?'));
        passwordDigest.clear();
        loginToken.clear();
        root.child(QStringLiteral("projects")).removeAllChildren();
        // One write: each one is synced to the disk, which a busy disk makes slow.
        root.child(QStringLiteral("componet")).setText(clientId);
        XMLDocumentInfo.saveToFile(infoFile);
        // A projects folder that exists here was chosen on this machine (the installer
        // writes it before the first start); only one left from elsewhere is dropped.
        if (!platform::fs::dirExists(cachePath))
            cachePath.clear();
        const QString stamp = TFormHttp::utcStamp();
        TFormHttp::writeFirstStartDate(stamp);
        firstStartDate = stamp;
        TThreadfirstOpenWriteLog::start();
    }

    if (cachePath.isEmpty()) {
        QString parent = appPath;
        parent.chop(1);
        parent = parent.left(parent.lastIndexOf(QLatin1Char('\\')) + 1);
        cachePath = parent + QStringLiteral("Tarvikproject\\");
        platform::TIniFile(configFile).WriteString(kSystem, QStringLiteral("CachePath"), cachePath);
    }

    if (!platform::fs::dirExists(cachePath) && !platform::fs::makeDir(cachePath)) {
        TFormSetup setup(this);
        platform::ui::execModal(&setup);
    }
}

// ---- show, activation, close ----

QRect TProgram::workArea()
{
    if (workAreaOverride())
        return *workAreaOverride();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

void TProgram::setWorkAreaOverride(std::optional<QRect> area)
{
    workAreaOverride() = area;
}

void TFormMain::fitWorkArea()
{
    const QRect area = workArea();
    if (area.isEmpty())
        return;
    // The work area holds the whole window, frame included.
    const QSize frame = frameGeometry().size() - geometry().size();
    move(area.topLeft());
    resize(area.size() - frame);
}

void TFormMain::FormShow()
{
    if (PanelLeft) {
        PanelLeft->setAutoFillBackground(true);
        QPalette p = PanelLeft->palette();
        p.setColor(QPalette::Window, Qt::white);
        PanelLeft->setPalette(p);
    }
    fitWorkArea();
    TThreadloadHome::start();
}

void TFormMain::WebBrowserHomeDocumentComplete()
{
    if (!WebBrowserHome)
        return;
    // Switching the body's scroll attribute makes the browser size its bars to the page.
    WebBrowserHome->runScript(QStringLiteral("if (document.body) { document.body.setAttribute('scroll', 'no');"
                                             " document.body.setAttribute('scroll', 'auto'); }"));
    if (FormHttp)
        FormHttp->refreshHomeToken();
}

void TFormMain::FormActivate()
{
    if (FormCloudSync && FormCloudSync->syncRunning) {
        // Back in front of the main window, also after it was minimised or hidden.
        FormCloudSync->setWindowState(FormCloudSync->windowState() & ~Qt::WindowMinimized);
        FormCloudSync->show();
        FormCloudSync->raise();
    }
    if (activated != QLatin1String("0"))
        return;
    activated = QStringLiteral("1");
    if (!loginUser.isEmpty() && !loginToken.isEmpty()) {
        offline = QStringLiteral("0");
        if (NLogin)
            NLogin->setText(getLangText(QStringLiteral("注销"), 10621) + loginUser);
        setStatusText(0, getLangText(QStringLiteral("当前用户："), 10617) + loginUser);
    } else if (!firstStartDate.isEmpty()) {
        // Without a service address nobody can log in there.
        if (FormHttp && !serverUrl.isEmpty())
            FormHttp->showWelcome();
    } else {
        showLoginDialog();
    }
    if (FormHttp)
        FormHttp->promptUpdate(QString());
}

void TFormMain::FormClose()
{
    // Every step runs even when one before it fails: the count and the shared files
    // must not be left behind by a failed project close.
    silently(false, [&] {
        platform::TIniFile(configFile).WriteString(kSystem, QStringLiteral("openProject"),
                                                   cloudProjectId.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    });
    silently(false, [&] {
        if (projectOpen)
            closeProject();
        return true;
    });
    // A window closed before its first frame counts itself in before it counts itself out.
    writeStartCount(configFile);
    silently(false, [&] {
        platform::TIniFile ini(configFile);
        const QString instance = ini.ReadString(kSystem, QStringLiteral("Instance"), QStringLiteral("1"));
        // The lock knows who still runs; a count left high or low by a crashed
        // instance must not cost a live one its undo snapshots or clipboard.
        const bool last = startup::lastInstance().value_or(instance == QLatin1String("1"));
        if (last) {
            clearRedoFolder();
            platform::fs::removeFile(appPath + QStringLiteral("temp\\clipboard.xml"));
        }
        int count = 0;
        if (TFormFunction::strToInt(instance, count))
            ini.WriteString(kSystem, QStringLiteral("Instance"), QString::number(count - 1));
        return true;
    });
    syncRegistryPaths();
    // A service thread still waiting for its reply ends before the window goes.
    cloudthreads::finishAll();
}

void TFormMain::FormResize()
{
    // One pixel inside the right edge, where the fold command puts it too.
    if (BitBtnComponentLeftRight && centralWidget())
        BitBtnComponentLeftRight->move(centralWidget()->width() - BitBtnComponentLeftRight->width() - 1, BitBtnComponentLeftRight->y());
}
