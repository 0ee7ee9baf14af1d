#include "platform/shell.h"
#include "platform/ui.h"
#include "support/harness.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace shell = platform::shell;

// Under the test mode nothing opens: targets are recorded, and a failing handler can be
// asked for.
TEST(ShellTestMode, RecordsTargetsAndCanFailLikeADesktopWithoutHandler)
{
    QTemporaryDir dir;
    const QString page = dir.path() + QStringLiteral("/site/index.htm");
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        shell::clearOpened();
        shell::setHandlerFails(fails);
        EXPECT_EQ(shell::openPath(page), !fails);
        EXPECT_EQ(shell::openUrl(QStringLiteral("https://example.com/a")), !fails);
        EXPECT_EQ(shell::openWith(QStringLiteral("/bin/true"), page), !fails);
        EXPECT_EQ(shell::opened(), (QStringList{page, QStringLiteral("https://example.com/a"),
                                                QStringLiteral("/bin/true|") + page}));
    }
    shell::setHandlerFails(false);
    shell::clearOpened();
    // Neither an address without a scheme (it could pass as an option) nor a program that
    // is not there gets as far as the handler.
    EXPECT_FALSE(shell::openUrl(QStringLiteral("--renderer-cmd-prefix=x")));
    EXPECT_FALSE(shell::openUrl(QStringLiteral("example.com")));
    EXPECT_FALSE(shell::openWith(QStringLiteral("/nonexistent/browser"), page));
    EXPECT_TRUE(shell::opened().isEmpty());
}

// The real handlers, stood in for by scripts on a PATH of their own: each writes its
// name and argument to a log, then behaves as its case says.
class ShellHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bin.isValid());
        m_path = qgetenv("PATH");
        m_watch = shell::watchMs();
        qputenv("PATH", m_bin.path().toUtf8());
        platform::ui::setTestMode(false);
        page = m_bin.path() + QStringLiteral("/index.html");
        testsupport::writeBytes(page, "<html></html>");
    }
    void TearDown() override
    {
        platform::ui::setTestMode(true);
        qputenv("PATH", m_path);
        shell::setWatchMs(m_watch);
    }
    // `body` runs after the log line; "exit N", "/bin/sleep N", "kill -SEGV $$".
    void handler(const char* name, const QByteArray& body)
    {
        const QString file = bin(QLatin1String(name));
        testsupport::writeBytes(file, "#!/bin/sh\necho \"" + QByteArray(name) + " $1\" >> \"" +
                                          log().toUtf8() + "\"\n" + body + "\n");
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    }
    QString bin(const QString& name) const { return m_bin.path() + QLatin1Char('/') + name; }
    QString log() const { return m_bin.path() + QStringLiteral("/log.txt"); }
    QStringList calls() const
    {
        const QString text = QString::fromUtf8(testsupport::readBytes(log()));
        QFile::remove(log());
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString page;

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
    int m_watch = 0;
};

// The desktop's handler was started and forgotten, so a handler that found nothing to
// open it with (nothing opened under a bare X server) was never said.
TEST_F(ShellHandlers, AHandlerThatFailsIsNoticedAndABrowserIsTriedForWebPages)
{
    struct Case {
        const char* xdg;     // xdg-open's body, or nullptr for none
        const char* browser; // firefox's body, or nullptr for none
        bool web;
        bool opens;
        int calls;
    };
    const Case cases[] = {
        {"exit 0", nullptr, true, true, 1},
        {"exit 4", nullptr, true, false, 1},
        {"kill -SEGV $$", nullptr, true, false, 1},
        {"exit 3", "exit 0", true, true, 2},
        {"exit 3", "exit 0", false, false, 1}, // a folder goes to no browser
        {nullptr, "exit 0", true, true, 1},
        {nullptr, "exit 1", true, false, 1},
        {nullptr, nullptr, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "no xdg-open") + " / " + (c.browser ? c.browser : "no browser") +
                     (c.web ? " / web page" : " / folder"));
        QFile::remove(bin(QStringLiteral("xdg-open")));
        QFile::remove(bin(QStringLiteral("firefox")));
        if (c.xdg)
            handler("xdg-open", c.xdg);
        if (c.browser)
            handler("firefox", c.browser);
        const QString target = c.web ? page : QFileInfo(page).absolutePath();
        EXPECT_EQ(shell::openPath(target), c.opens);
        const QStringList seen = calls();
        ASSERT_EQ(seen.size(), c.calls) << qPrintable(seen.join(QLatin1Char('\n')));
        for (const QString& call : seen)
            EXPECT_TRUE(call.endsWith(QLatin1Char(' ') + target)) << qPrintable(call);
    }
}

TEST_F(ShellHandlers, AHandlerStillRunningAfterTheWatchHasOpenedAndIsLeftRunning)
{
    handler("xdg-open", "/bin/sleep 2");
    shell::setWatchMs(200);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(shell::openUrl(QStringLiteral("https://example.com/")));
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_EQ(calls(), QStringList{QStringLiteral("xdg-open https://example.com/")});
    // The handler is let end before the test does: it then frees itself, as it would in a
    // designer that goes on running.
    while (t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// xdg-open may try one program after another for many seconds before it gives up: the
// failure is still said, once it comes, unless it comes too late to belong to the open.
TEST_F(ShellHandlers, AHandlerThatGivesUpAfterTheWatchIsSaidLater)
{
    handler("xdg-open", "/bin/sleep 0.4; exit 4");
    shell::setWatchMs(50);
    for (bool inTime : {true, false}) {
        SCOPED_TRACE(inTime);
        shell::setLateFailureMs(inTime ? 60000 : 100);
        auto said = std::make_shared<int>(0);
        EXPECT_TRUE(shell::openPath(page, [said] { ++*said; }));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(*said, inTime ? 1 : 0);
        EXPECT_EQ(calls(), QStringList{QStringLiteral("xdg-open ") + page});
    }
    shell::setLateFailureMs(60000);
}

TEST_F(ShellHandlers, AChosenBrowserThatExitsWithAnErrorFails)
{
    handler("mybrowser", "exit 1");
    EXPECT_FALSE(shell::openWith(QStringLiteral("mybrowser"), page));
    handler("mybrowser", "exit 0");
    EXPECT_TRUE(shell::openWith(QStringLiteral("mybrowser"), page));
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("mybrowser ") + page, QStringLiteral("mybrowser ") + page}));
}

} // namespace
