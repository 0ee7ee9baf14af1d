/*
 * Checks where a component's link leads: to another page's tab, to a component, to the desktop
 * shell, or nowhere. The fixture opens page 3, and linkButton puts the link under test on its
 * first button and selects that button, because openLinkPage takes no argument. Results are read
 * from the tab state, the selection and two recorders, one for messages and one for opened
 * addresses, which are emptied between steps. The last test checks the same address recorder for
 * the generated index page.
 */
#include "mainwindow/tabs_fixture.h"
#include "platform/shell.h"

namespace {

class LinkCommandTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        open(3);
        platform::shell::clearOpened();
    }
    void linkButton(const QString& link)
    {
        w->pageDocument().documentElement().child("componet").child("page3_jButton1").child("link").setText(link);
        w->selectedNames = QStringList{QStringLiteral("page3_jButton1")};
        // Emptied last, so that messages() afterwards holds nothing but what openLinkPage
        // reported.
        platform::ui::clearRecords();
    }
};

TEST_F(LinkCommandTest, ALinkOpensItsPageOrSelectsItsComponentOrSaysThereIsNone)
{
    struct Case {
        const char* link;
        const char* openTab;  // page id of the tab open afterwards
        const char* selected; // selection afterwards
        bool message;
    };
    for (const Case& c : {Case{"", "3", "page3_jButton1", true}, Case{"   ", "3", "page3_jButton1", true},
                          Case{"2", "2", "", false}, Case{"1|page1_jLabel4", "1", "", false},
                          Case{"page3_jLabel1", "3", "page3_jLabel1", false},
                          Case{"99", "3", "page3_jButton1", false},     // no such page: nothing
                          Case{"goback", "3", "page3_jButton1", false}, // no component of that name
                          Case{"1|2|3", "3", "page3_jButton1", false}}) {
        // The case "2" leaves page 2 in front, so page 3 has to be brought back before its button
        // is linked again.
        open(3);
        linkButton(QLatin1String(c.link));
        w->openLinkPage();
        SCOPED_TRACE(c.link);
        EXPECT_EQ(w->tabPageIds.value(w->currentTab), QLatin1String(c.openTab));
        // An empty entry leaves the selection unchecked, as for "2", where just the tab matters.
        if (*c.selected) {
            EXPECT_EQ(w->selectedNames, QStringList{QLatin1String(c.selected)});
        }
        EXPECT_EQ(messages(), c.message ? QStringList{QStringLiteral("没有链接页面！")} : QStringList());
        EXPECT_TRUE(platform::shell::opened().isEmpty());
    }
}

// Without the check a "url|file:…" or custom-scheme link from a page document would
// open local files or start programs through the desktop.
TEST_F(LinkCommandTest, OnlyWebAndMailAddressesReachTheDesktop)
{
    for (const char* address : {"https://example.com/a?b=1", "http://example.com", "mailto:a@example.com"}) {
        linkButton(QStringLiteral("url|") + QLatin1String(address));
        w->openLinkPage();
        EXPECT_EQ(platform::shell::opened(), QStringList{QLatin1String(address)});
        EXPECT_TRUE(messages().isEmpty());
        platform::shell::clearOpened();
    }
    // The last address has an accepted scheme but no host, so comparing the scheme alone would not
    // be enough to refuse it.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "smb://host/share", "http://"}) {
        linkButton(QStringLiteral("url|") + QLatin1String(address));
        w->openLinkPage();
        EXPECT_TRUE(platform::shell::opened().isEmpty()) << address;
        EXPECT_EQ(messages().size(), 1) << address;
    }
}

TEST_F(LinkCommandTest, TheIndexPageOpensOnlyOnceItWasGenerated)
{
    w->openIndexPage(); // no folder yet
    const QString folder = nativeDir() + QStringLiteral("site");
    QDir().mkpath(folder);
    w->XMLDocument.documentElement().child("createHtmlFolder").setText(folder);
    w->indexFileName = QStringLiteral("index_AllHtmlFile");
    w->openIndexPage(); // no index page yet
    EXPECT_TRUE(platform::shell::opened().isEmpty());
    testsupport::writeBytes(folder + QStringLiteral("/index_AllHtmlFile.htm"), "<html></html>");
    w->openIndexPage();
    // A fatal assertion, because first() below must not run on an empty list.
    ASSERT_EQ(platform::shell::opened().size(), 1);
    EXPECT_TRUE(platform::shell::opened().first().endsWith(QStringLiteral("index_AllHtmlFile.htm")));
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
