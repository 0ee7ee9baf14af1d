#include "mainwindow/main_startup.h"
#include "mainwindow/projects_fixture.h"
#include <QDir>
#include <QLibraryInfo>
#include <QImage>
#include <QPixmap>
#include <QFile>
#include <QToolButton>
#include <cstring>
#include <link.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// The tool bar as the window's creation builds it, before a project is open.
class ToolBarPicturesTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        showAsCreated();
    }
    QList<QToolButton*> buttons() const
    {
        QList<QToolButton*> out;
        QWidget* strip = w->CoolBar->findChild<QWidget*>(QStringLiteral("ToolBar1"));
        for (QToolButton* b : strip->findChildren<QToolButton*>())
            if (b->objectName().startsWith(QLatin1String("SpeedButton")))
                out << b;
        return out;
    }
    static bool allGrey(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0 && (c.red() != c.green() || c.green() != c.blue()))
                    return false;
            }
        return true;
    }
    static bool drawsSomething(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 0)
                    return true;
        return false;
    }
};

// Each button showed the first character of its hint instead of a picture.
TEST_F(ToolBarPicturesTest, EveryButtonShowsAPictureWithItsHintAndGreysItWhenDisabled)
{
    const QList<QToolButton*> all = buttons();
    ASSERT_EQ(all.size(), 40);
    int colourful = 0;
    for (QToolButton* b : all) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_FALSE(b->icon().isNull());
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_EQ(b->iconSize(), QSize(16, 16));
        const QImage normal = b->icon().pixmap(QSize(16, 16), QIcon::Normal).toImage();
        const QImage disabled = b->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        EXPECT_TRUE(drawsSomething(normal));
        EXPECT_TRUE(drawsSomething(disabled));
        EXPECT_TRUE(allGrey(disabled));
        colourful += allGrey(normal) ? 0 : 1;
    }
    // The page marks are BMP: no square of their background around the picture.
    for (QToolButton* mark : {w->SpeedButtonPageScript, w->SpeedButtonComment, w->SpeedButtonNote})
        EXPECT_EQ(mark->icon().pixmap(QSize(16, 16)).toImage().pixelColor(0, 15).alpha(), 0);
    EXPECT_GE(colourful, 30);
    EXPECT_FALSE(w->toolButton(QStringLiteral("SpeedButtonSave"))->isEnabled()) << "no page is open";
}

TEST_F(ToolBarPicturesTest, PicturesAreA24PixelSetInTheProgramFolder)
{
    for (QToolButton* b : buttons()) {
        const QString name = b->objectName().mid(11);
        const QString file = name == QLatin1String("PageScript") ? QStringLiteral("code.bmp")
                             : name == QLatin1String("Comment") ? QStringLiteral("comment.bmp")
                             : name == QLatin1String("Note")    ? QStringLiteral("note.bmp")
                                                                : QStringLiteral("toolbar/") + name + QStringLiteral(".png");
        const QImage picture(nativeDir() + QStringLiteral("images/") + file);
        EXPECT_EQ(picture.size(), QSize(24, 24)) << file.toStdString();
    }
    for (const char* mark : {"code2.bmp", "comment2.bmp", "note2.bmp"})
        EXPECT_EQ(QImage(nativeDir() + QStringLiteral("images/") + QLatin1String(mark)).size(), QSize(24, 24)) << mark;
}

using ReadPictureTest = ProgramFolderTest;

int loadedImagePlugins()
{
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* n) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/imageformats/"))
                ++*static_cast<int*>(n);
            return 0;
        },
        &count);
    return count;
}

// The image plugins are loaded beside the window once its first frame is shown, not while
// it is made (they would hold the plugin lock its own icons wait for), and not at all by a
// start that shows no frame.
TEST(StartupPreloadTest, LoadsTheImagePluginsOnceTheFirstFrameIsShown)
{
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
    if (plugins.entryList(QDir::Files).isEmpty())
        GTEST_SKIP() << "no image plugins installed";
    if (loadedImagePlugins() != 0)
        GTEST_SKIP() << "an earlier test of this process loaded the image plugins: run this one alone";
    {
        startup::Preload preload;
        bool firstRan = false;
        preload.applicationReady([&] { firstRan = true; });
        preload.wait();
        EXPECT_TRUE(firstRan);
        EXPECT_EQ(loadedImagePlugins(), 0);
    }
    startup::Preload preload;
    preload.applicationReady();
    startup::Preload::firstFrameShown();
    preload.wait();
    EXPECT_GT(loadedImagePlugins(), 0);
}

// A helper of the start begins away from its maker's processor, so the two run side by
// side instead of taking turns for whole time slices, and then keeps the reach its maker
// had. With no other processor allowed it runs beside its maker.
TEST(StartupPreloadTest, AHelperStartsOffItsMakersProcessorAndKeepsItsReach)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE && cpus.size() < 2; ++c)
        if (CPU_ISSET(c, &allowed))
            cpus.push_back(c);
    if (cpus.size() < 2)
        GTEST_SKIP() << "one processor";
    const auto set = [](const std::vector<int>& list) {
        cpu_set_t s;
        CPU_ZERO(&s);
        for (int cpu : list)
            CPU_SET(cpu, &s);
        return s;
    };
    struct Case {
        std::vector<int> reach;
        bool away;
    };
    for (const Case& c : {Case{cpus, true}, Case{{cpus[0]}, false}}) {
        // The maker, on the first processor.
        std::thread([&] {
            const cpu_set_t first = set({cpus[0]});
            const cpu_set_t reach = set(c.reach);
            ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
            ASSERT_EQ(sched_setaffinity(0, sizeof reach, &reach), 0);
            int ranOn = -1;
            cpu_set_t helperReach;
            CPU_ZERO(&helperReach);
            startup::Helper helper;
            const int maker = sched_getcpu();
            helper.start([&] {
                ranOn = sched_getcpu();
                sched_getaffinity(0, sizeof helperReach, &helperReach);
            });
            helper.join();
            EXPECT_EQ(ranOn != maker, c.away) << c.reach.size();
            EXPECT_TRUE(CPU_EQUAL(&helperReach, &reach)) << c.reach.size();
        }).join();
    }
}

// The tool bar's and the panes' pictures read as Qt reads them, whatever their name
// says, but without the image plugins: a reader left to find the format loads every
// one of them (and the libraries they need) at start.
TEST_F(ReadPictureTest, ReadsAsQtDoesWithoutLoadingTheImagePlugins)
{
    // Shipped pictures, copied under other names: writing pictures with Qt would load
    // the plugins first.
    const QString folder = nativeDir() + QStringLiteral("images/");
    const QString png = folder + QStringLiteral("toolbar/Save.png");
    ASSERT_TRUE(QFile::copy(png, folder + QStringLiteral("a.png")));
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("up.bmp"), folder + QStringLiteral("b.bmp")));
    ASSERT_TRUE(QFile::copy(png, folder + QStringLiteral("C.PNG")));
    ASSERT_TRUE(QFile::copy(png, folder + QStringLiteral("png-named.bmp"))); // not what its name says
    testsupport::writeBytes(folder + QStringLiteral("broken.png"), "not a picture");

    if (loadedImagePlugins() != 0)
        GTEST_SKIP() << "an earlier test of this process loaded the image plugins: run this one alone";
    for (const char* file : {"a.png", "b.bmp", "C.PNG"})
        EXPECT_FALSE(TFormMain::readPicture(folder + QLatin1String(file)).isNull()) << file;
    // Also in the designer's form of a path.
    EXPECT_FALSE(TFormMain::readPicture(appPath() + QStringLiteral("images\\a.png")).isNull());
    EXPECT_EQ(loadedImagePlugins(), 0);

    struct Case {
        const char* file;
        bool reads;
    };
    for (const Case& c : {Case{"a.png", true}, Case{"b.bmp", true}, Case{"C.PNG", true}, Case{"png-named.bmp", true},
                          Case{"broken.png", false}, Case{"missing.png", false}}) {
        const QString path = folder + QLatin1String(c.file);
        const QPixmap read = TFormMain::readPicture(path);
        EXPECT_EQ(!read.isNull(), c.reads) << c.file;
        EXPECT_EQ(read.toImage(), QPixmap(path).toImage()) << c.file;
    }
}

// Pictures read before the window exists are the ones it shows; a reader that never ran
// leaves the window to read them itself, as a window made without one does.
TEST_F(ReadPictureTest, PicturesReadBeforeTheWindowAreTheOnesItShows)
{
    const auto shown = [] {
        QList<QImage> pictures;
        for (QToolButton* b : FormMain->CoolBar->findChildren<QToolButton*>())
            pictures << b->icon().pixmap(QSize(16, 16)).toImage();
        for (QToolButton* b : {FormMain->SpeedButtonPropertUpDown, FormMain->SpeedButtonComponentUpDown})
            pictures << b->icon().pixmap(QSize(16, 16)).toImage();
        return pictures;
    };
    testsupport::startDesigner(appPath());
    const QList<QImage> own = shown();
    testsupport::closeDesigner();
    ASSERT_EQ(own.size(), 42);

    startup::toolPictureReader(appPath())();
    testsupport::startDesigner(appPath());
    EXPECT_EQ(shown(), own);
    testsupport::closeDesigner();

    { const std::function<void()> neverRun = startup::toolPictureReader(appPath()); }
    testsupport::startDesigner(appPath());
    EXPECT_EQ(shown(), own);
    testsupport::closeDesigner();
}

// A picture file that is missing, unreadable or named in another case shows the same
// whether it was looked for ahead or by the window itself: the reader's answer that a
// file is not there stands in for the window's own look.
TEST_F(ReadPictureTest, PicturesMissingOrOddlyNamedShowAlikeReadAheadOrNot)
{
    struct Shown {
        QImage normal, disabled;
        QString text;
        bool operator==(const Shown&) const = default;
    };
    const auto shown = [] {
        QList<Shown> out;
        QList<QToolButton*> all = FormMain->CoolBar->findChildren<QToolButton*>();
        all << FormMain->SpeedButtonPropertUpDown << FormMain->SpeedButtonComponentUpDown;
        for (QToolButton* b : all)
            out << Shown{b->icon().pixmap(QSize(16, 16)).toImage(), b->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
                         b->text()};
        return out;
    };
    const QString images = nativeDir() + QStringLiteral("images/");
    ASSERT_TRUE(QFile::remove(images + QStringLiteral("toolbar/Save.png")));
    ASSERT_TRUE(QFile::remove(images + QStringLiteral("up.bmp")));
    ASSERT_TRUE(QFile::rename(images + QStringLiteral("toolbar/Cut.png"), images + QStringLiteral("toolbar/CUT.PNG")));
    testsupport::writeBytes(images + QStringLiteral("down.bmp"), "not a picture");

    testsupport::startDesigner(appPath());
    const QList<Shown> own = shown();
    EXPECT_FALSE(FormMain->toolButton(QStringLiteral("SpeedButtonSave"))->text().isEmpty()) << "shows its hint";
    EXPECT_FALSE(FormMain->toolButton(QStringLiteral("SpeedButtonCut"))->icon().isNull());
    EXPECT_TRUE(FormMain->SpeedButtonPropertUpDown->icon().isNull());
    EXPECT_TRUE(FormMain->SpeedButtonComponentUpDown->icon().isNull());
    testsupport::closeDesigner();

    startup::toolPictureReader(appPath())();
    testsupport::startDesigner(appPath());
    EXPECT_TRUE(shown() == own);
    testsupport::closeDesigner();
}

} // namespace
