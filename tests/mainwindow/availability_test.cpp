/*
 * Compares the enabled state of menu items and tool buttons with a table while a project and its
 * pages are opened and closed. The fixture starts with no project, and expectStage() walks the
 * table after each step with the stage as column index. The expected state depends only on where
 * the window stands, so closing has to undo what opening enabled. A second test covers paste,
 * which also depends on the clipboard text.
 */
#include "mainwindow/tabs_fixture.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class AvailabilityTest : public TabsTest {
protected:
    void SetUp() override
    {
        // Goes to ProjectTest directly, past TabsTest, because the first stage needs a window with
        // no project; the tests open the "tabs" project themselves. The project commands are
        // disabled by hand after the menu is made, to reach that starting state.
        ProjectTest::SetUp();
        w->createMainMenu();
        w->disableProjectCommands();
        w->show();
        // Text left by an earlier test could hold the paste marker and enable the paste commands,
        // which the table expects disabled.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        TabsTest::TearDown();
    }
    bool enabled(const char* name)
    {
        const QString n = QLatin1String(name);
        // Menu items are tried first, then tool buttons. An unknown name fails the test; returning
        // false alone would pass for a disabled command.
        if (QAction* a = w->menuItem(n))
            return a->isEnabled();
        if (QToolButton* b = w->toolButton(n))
            return b->isEnabled();
        ADD_FAILURE() << "no control " << name;
        return false;
    }
    // The page loader enables the page commands after each load.
    void openPage(int id)
    {
        open(id);
        w->enablePageCommands();
    }
};

// The values index state[] in the table, so their order has to match its three columns.
enum Stage { NoProject, ProjectOnly, PageOpen };

TEST_F(AvailabilityTest, CommandsFollowTheThreeStates)
{
    const struct {
        const char* name;
        bool state[3]; // no project, project without pages, page open
    } cases[] = {
        // Always usable.
        {"NNewproject", {true, true, true}},
        {"NOpenProject", {true, true, true}},
        {"NProjectManage", {true, true, true}},
        {"NImportModel", {true, true, true}},
        {"NImportProject", {true, true, true}},
        {"NImportProject3x", {true, true, true}},
        {"NExportModel", {true, true, true}},
        {"NQuit", {true, true, true}},
        {"NPageTree", {true, true, true}},
        {"NPassword", {true, true, true}},
        {"NSetup", {true, true, true}},
        {"NAbout", {true, true, true}},
        {"NLogin", {true, true, true}},
        {"SpeedButtonTreeviewPage", {true, true, true}},
        {"SpeedButtonPageExpandAll", {true, true, true}},
        // An open project.
        {"NCloseProject", {false, true, true}},
        {"NProjectSaveas", {false, true, true}},
        {"NExportProject", {false, true, true}},
        {"NImportPage", {false, true, true}},
        {"NDeletePage", {false, true, true}},
        {"NCloudSync", {false, true, true}},
        {"NClearProject", {false, true, true}},
        {"NUnlock", {false, true, true}},
        {"NMutiUser", {false, true, true}},
        {"NCreateAllPage", {false, true, true}},
        {"NOpenBrowse", {false, true, true}},
        {"SpeedButtonNewPage", {false, true, true}},
        {"SpeedButtonDownload", {false, true, true}},
        {"SpeedButtonCreateHtmlMore", {false, true, true}},
        // An open page.
        {"NSaveComponentCustom", {false, false, true}},
        {"NClosePage", {false, false, true}},
        {"NSelectAll", {false, false, true}},
        {"NPageScript", {false, false, true}},
        {"NComponentList", {false, false, true}},
        {"NCreatePage", {false, false, true}},
        {"SpeedButtonCloseAll", {false, false, true}},
        {"SpeedButtonComment", {false, false, true}},
        {"SpeedButtonTabOrder", {false, false, true}},
        {"SpeedButtonCreateHtml", {false, false, true}},
        // Left to the selection and undo updates; paste waits for copied components.
        // (Save and Save all follow the tabs' saved flags: UndoButtonsTest.)
        {"NUndo", {false, false, false}},
        {"NRedo", {false, false, false}},
        {"NCut", {false, false, false}},
        {"NDelete", {false, false, false}},
        {"NPaste", {false, false, false}},
        {"SpeedButtonUndo", {false, false, false}},
        {"SpeedButtonRedo", {false, false, false}},
        {"SpeedButtonPaste", {false, false, false}},
        {"SpeedButtonLeftAlign", {false, false, false}},
        {"SpeedButtonSelectParent", {false, false, false}},
    };
    const auto expectStage = [&](Stage stage, const char* when) {
        SCOPED_TRACE(when);
        for (const auto& c : cases)
            EXPECT_EQ(enabled(c.name), c.state[stage]) << c.name;
    };
    expectStage(NoProject, "at start");
    openFixture(QStringLiteral("tabs"));
    expectStage(ProjectOnly, "project opened");
    // Two pages, so that closing one still leaves a page open and only the second close drops to
    // ProjectOnly.
    openPage(1);
    openPage(3);
    expectStage(PageOpen, "pages opened");
    w->closePageTab(w->currentTab, QStringLiteral("noprompt"));
    expectStage(PageOpen, "one of two tabs closed");
    w->closePageTab(w->currentTab, QStringLiteral("noprompt"));
    expectStage(ProjectOnly, "last tab closed");
    // With a page open again, closeProject() has to take the window from PageOpen to NoProject in
    // one go.
    openPage(2);
    w->closeProject();
    expectStage(NoProject, "project closed");
}

TEST_F(AvailabilityTest, PasteNeedsTheMarkerOnTheClipboard)
{
    openFixture(QStringLiteral("tabs"));
    // The match is case-sensitive: the marker in capitals does not count.
    const struct {
        const char* text;
        bool paste;
    } cases[] = {
        {"", false},
        {"some text", false},
        {"TVKCPCMPNTSG", false},
        {"tvkcpcmpntsg", true},
        {"前面 tvkcpcmpntsg 后面", true}, // merely containing it counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        // Asked directly, this needs no open page; the first round has none.
        EXPECT_EQ(w->canPasteComponents(), c.paste);
        // Opening the page runs enablePageCommands() again, which brings the buttons in line with
        // the clipboard text just set.
        openPage(1);
        EXPECT_EQ(enabled("NPaste"), c.paste);
        EXPECT_EQ(enabled("SpeedButtonPaste"), c.paste);
    }
}

} // namespace
