#pragma once
#include <QPixmap>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sched.h>

// The program's start and end around the forms: the instance lock, the forms that
// live for the whole run in their fixed order, and their release.
class TFormMain;

namespace startup {

// The lock file of the running instances in the program folder.
QString lockFile(const QString& appPath);

// Joins the running instances. When no other instance holds the lock, "Instance"
// in Config.ini starts again from "0". Returns whether others were running.
bool joinInstances(const QString& appPath);
// Whether this is the last running instance as the lock sees it; nullopt when the
// lock could not be taken.
std::optional<bool> lastInstance();
void leaveInstances();

// A thread of the start. One made by the main thread often starts on the main thread's
// processor and takes it from it for a whole time slice (about 4 ms) before the scheduler
// spreads the two, while the window's making waits; so it is made on another processor
// its maker may run on, where there is one, and may run anywhere once it runs.
class Helper {
public:
    Helper() = default;
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Throws std::system_error when no thread can be made, as std::thread does.
    void start(std::function<void()> work);
    bool joinable() const { return m_started; }
    void join();

private:
    static void* run(void* self);
    std::function<void()> m_work;
    cpu_set_t m_reach{};
    bool m_restricted = false;
    bool m_started = false;
    pthread_t m_id{};
};

// Work of the first frame that needs no window, done on threads of their own while the
// application object and the window are made: reading the system's font configuration
// (before the application exists), then filling Qt's font database; and, once the
// application exists, reading the tool bar's pictures and then loading the image
// format plugins (which Qt's own icons make it load) beside the fonts. Qt serialises
// both, so the window waits only for what it needs before a thread is done with it.
// A third maps the fresh heap the window's making will write.
// Made first thing in main(); wait() before the application object ends.
class Preload {
public:
    Preload();
    ~Preload();
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;

    // The application object exists: the threads go on with Qt's part. `first` runs on the
    // image thread at once; the image plugins are loaded there once the first frame is shown
    // (loaded beside the window's making, they hold Qt's plugin lock that the window's own
    // icons wait for).
    void applicationReady(std::function<void()> first = {});
    // The window's first frame is on the screen: the running preload loads the image plugins.
    static void firstFrameShown();
    // Ends the threads, skipping Qt's part when the application was never ready, and the
    // plugins when no first frame was shown.
    void wait();
    // Waits until the running preload has read the font configuration; at once when
    // none runs. Called before the first text is laid out: Qt reading the configuration
    // meanwhile would read all of it a second time beside the thread.
    static void awaitFontConfiguration();

private:
    enum class Step { waiting, go, stop };
    std::mutex m_mutex;
    std::condition_variable m_ready;
    Step m_step = Step::waiting;
    bool m_fontsConfigured = false;
    bool m_frameShown = false;
    bool m_ending = false;
    Helper m_thread;
    Helper m_images;
    Helper m_heap;
};

// Work for Preload::applicationReady: reads the tool bar's and the panes' pictures of the
// program folder, for the window of that folder made later.
std::function<void()> toolPictureReader(const QString& appPath);
// A picture of the window's tool bar or panes: the one read ahead, or else read now; null
// when the file is not there or cannot be read.
QPixmap windowPicture(const TFormMain& window, const QString& path);

// Creates the main window (running its creation) and the other 27 forms in their
// fixed order; the globals point at them afterwards.
void createForms(const QString& appPath);
// The same for a start that shows the window: the forms its first frame does not show
// (colour, styles, table sizes, target, check, full-screen page, palette preview and
// the composite gallery) are made, in their order, right after that frame; their
// globals are null until then.
void createFormsAroundFirstFrame(const QString& appPath);
// Frees every form, the main window last, and clears the globals.
void destroyForms();

} // namespace startup
