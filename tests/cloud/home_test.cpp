#include "cloud/service_fixture.h"
#include "platform/webview.h"
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <functional>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

class HomePageTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        w->loginUser = QStringLiteral("alice");
        TFormHttp::writeHomeToken(QStringLiteral("TOK"), TFormHttp::utcStamp());
    }
    void writePage(const QString& name)
    {
        QDir().mkpath(nativeDir() + QStringLiteral("home"));
        testsupport::writeBytes(nativeDir() + QStringLiteral("home/") + name,
                                "<html><body><p>home</p><div id=\"hidetoken\"></div></body></html>");
    }
    // Runs `navigate` (nothing: the load under way), waits until the page has loaded and
    // our handler has run, then reads the token element.
    static QString tokenAfter(TWebBrowser* browser, const std::function<void()>& navigate)
    {
        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        navigate();
        QElapsedTimer clock;
        clock.start();
        while (loaded.isEmpty() && clock.elapsed() < 15000 && (browser->page()->isLoading() || clock.elapsed() < 1000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QString text = QStringLiteral("<no answer>");
        bool answered = false;
        browser->page()->runJavaScript(QStringLiteral("document.getElementById('hidetoken').textContent"),
                                       QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
                                           text = v.toString();
                                           answered = true;
                                       });
        while (!answered && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return text;
    }
};

TEST_F(HomePageTest, WithoutAPageNoBrowserIsMade)
{
    TThreadloadHome::start();
    cloudthreads::waitAll();
    EXPECT_EQ(w->WebBrowserHome, nullptr);
}

TEST_F(HomePageTest, TheLocalPageShowsUnderThePagesAndOnlyItGetsUserAndToken)
{
    writePage(QStringLiteral("home.html"));
    TThreadloadHome::start();
    cloudthreads::waitAll();
    TWebBrowser* browser = w->WebBrowserHome;
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->parentWidget(), w->PanelPage);
    // A page opened later lies above it.
    std::unique_ptr<platform::TForm> page(w->newPageForm(QStringLiteral("page1")));
    const QObjectList stack = w->PanelPage->children(); // bottom first
    EXPECT_LT(stack.indexOf(browser), stack.indexOf(page.get()));
    page.reset();
    EXPECT_EQ(tokenAfter(browser, [] {}), QStringLiteral("alice:TOK"));

    // A name that would break out of a script literal arrives as text.
    w->loginUser = QStringLiteral("a'b\"</div>\\");
    EXPECT_EQ(tokenAfter(browser, [&] { browser->reload(); }), QStringLiteral("a'b\"</div>\\:TOK"));

    // Any other page the home page leads to gets nothing.
    writePage(QStringLiteral("other.html"));
    const QUrl other = QUrl::fromLocalFile(nativeDir() + QStringLiteral("home/other.html"));
    EXPECT_EQ(tokenAfter(browser, [&] { browser->load(other); }), QString());
}

// The window's own events reach its handlers once: handled twice, each showing started
// two home page loaders, each handing its load to the window.
TEST_F(HomePageTest, ShowingTheWindowStartsOneHomePageLoad)
{
    writePage(QStringLiteral("home.html"));
    TThreadloadHome::start();
    cloudthreads::waitAll();
    ASSERT_NE(w->WebBrowserHome, nullptr);

    struct HandOvers : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            count += watched == qApp && event->type() == QEvent::MetaCall;
            return false;
        }
    } handOvers;
    qApp->installEventFilter(&handOvers);
    w->hide();
    w->show();
    cloudthreads::waitAll();
    qApp->removeEventFilter(&handOvers);
    EXPECT_EQ(handOvers.count, 1);
    EXPECT_TRUE(w->WebBrowserHome->isVisible());
}

} // namespace
