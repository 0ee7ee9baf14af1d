/*
 * Drives page undo and redo on an opened page and compares the numbered snapshot files, the
 * position kept as text in tabUndoPos, and the pageWidth that marks each state. Saving a change
 * with "redo" adds a snapshot. Position "0" stands for the newest state with no undo step taken;
 * after a step the position is the number of the snapshot shown.
 */
#include "mainwindow/tabs_fixture.h"

namespace {

using UndoCommandTest = TabsTest;

// Reads the width from a snapshot's own bytes, so a test can compare against the state as opened
// without fixing its number.
QString undoWidthOf(const QByteArray& xml)
{
    platform::XmlDocument doc;
    doc.loadFromText(QString::fromUtf8(xml));
    return doc.documentElement().findChild(QStringLiteral("pageWidth")).text();
}

TEST_F(UndoCommandTest, AJustOpenedPageHasNothingToUndoButCountsAsChanged)
{
    open(3);
    ASSERT_EQ(snapshots("page3"), QStringList({"page3.1"}));
    const QByteArray before = pageBytes(3);
    w->undoPage();
    EXPECT_EQ(w->tabUndoPos[0], "0");
    EXPECT_EQ(pageBytes(3), before);
    EXPECT_EQ(w->tabWritten[0], "false");
    EXPECT_EQ(w->tabSaved[0], "false");
}

TEST_F(UndoCommandTest, UndoAndRedoWalkTheSnapshotsAndStopAtTheirEnds)
{
    open(3);
    change(QStringLiteral("801"));
    w->savePage(QStringLiteral("redo")); // snapshots 1 (as opened) and 2 (801)
    const QString opened = undoWidthOf(snapshot("page3", 1));

    w->undoPage();
    EXPECT_EQ(w->tabUndoPos[0], "1");
    EXPECT_EQ(widthInFile(3), opened);
    // The restore has to reach the open document as well as the file, or the two would disagree
    // about the page.
    EXPECT_EQ(w->pageDocument().documentElement().findChild(QStringLiteral("pageWidth")).text(), opened);

    w->undoPage(); // never below 1
    EXPECT_EQ(w->tabUndoPos[0], "1");

    w->redoPage();
    EXPECT_EQ(w->tabUndoPos[0], "2");
    EXPECT_EQ(widthInFile(3), "801");

    w->redoPage(); // nothing above 2
    EXPECT_EQ(w->tabUndoPos[0], "2");
    EXPECT_EQ(w->tabWritten[0], "false");
}

// The pending 802 becomes snapshot 3 before the step back to 2 (801), so the edit stays reachable
// by redo.
TEST_F(UndoCommandTest, AnUnwrittenEditIsSavedFirstThenTheSnapshotBeforeItRestored)
{
    open(3);
    change(QStringLiteral("801"));
    w->savePage(QStringLiteral("redo"));
    change(QStringLiteral("802")); // not written
    w->undoPage();
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1", "page3.2", "page3.3"}));
    EXPECT_EQ(w->tabUndoPos[0], "2");
    EXPECT_EQ(widthInFile(3), "801");
}

// Position "0" must not be counted up like a number: 0 + 1 would bring back snapshot 1, the page
// as opened.
TEST_F(UndoCommandTest, RedoAtTheNewestStateRestoresNothing)
{
    open(3);
    change(QStringLiteral("801"));
    w->savePage(QStringLiteral("redo"));
    w->redoPage();
    EXPECT_EQ(w->tabUndoPos[0], "0");
    EXPECT_EQ(widthInFile(3), "801");
}

// From position 1 of 3, saving 900 replaces snapshot 2 (801) and drops snapshot 3 (802). The
// position returns to "0", so redo finds nothing newer.
TEST_F(UndoCommandTest, AnEditAfterTwoUndosEndsTheRedoChain)
{
    open(3);
    for (const char* width : {"801", "802"}) {
        change(QLatin1String(width));
        w->savePage(QStringLiteral("redo"));
    }
    undoTo(2);
    undoTo(1);
    change(QStringLiteral("900"));
    w->savePage(QStringLiteral("redo"));
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1", "page3.2"}));
    w->redoPage();
    EXPECT_EQ(w->tabUndoPos[0], "0");
    EXPECT_EQ(widthInFile(3), "900");
}

// Without the check the page would be rebuilt from the unchanged file and the
// position moved, so a later redo would skip a state.
TEST_F(UndoCommandTest, ASnapshotThatCannotBeCopiedKeepsPageAndPositionAndIsLogged)
{
    open(3);
    for (const char* width : {"801", "802"}) {
        change(QLatin1String(width));
        w->savePage(QStringLiteral("redo"));
    }
    undoTo(2);
    // Snapshot 1 can no longer be read as a file.
    ASSERT_TRUE(QFile::remove(undoDir() + QStringLiteral("page3.1")));
    // A directory under the snapshot's name keeps the name present while a file copy from it
    // fails.
    ASSERT_TRUE(QDir().mkpath(undoDir() + QStringLiteral("page3.1")));
    w->undoPage();
    EXPECT_EQ(w->tabUndoPos[0], "2");
    EXPECT_EQ(widthInFile(3), "801");
    EXPECT_TRUE(log().contains(QStringLiteral("error: 118"))) << log().toStdString();
}

} // namespace

namespace {

using UndoButtonsTest = TabsTest;

TEST_F(UndoButtonsTest, UndoIsOfferedFromTheSecondSnapshotRedoOnlyBelowTheNewest)
{
    open(3);
    const auto enabled = [&](const char* name) { return w->menuItem(QLatin1String(name))->isEnabled(); };
    // Refreshed by hand only here; the later checks rely on the save, undo and redo calls to
    // update the items.
    w->updateSaveButtons();
    EXPECT_FALSE(enabled("NUndo")); // p = 0, one snapshot
    EXPECT_FALSE(enabled("NRedo"));
    change(QStringLiteral("801"));
    w->savePage(QStringLiteral("redo"));
    EXPECT_TRUE(enabled("NUndo")); // p = 0, snapshot 2 exists
    EXPECT_TRUE(enabled("NSave"));
    w->undoPage(); // p = 1
    EXPECT_FALSE(enabled("NUndo"));
    EXPECT_TRUE(enabled("NRedo"));
    EXPECT_TRUE(w->toolButton(QStringLiteral("SpeedButtonRedo"))->isEnabled());
    w->redoPage(); // p = 2, the newest
    EXPECT_TRUE(enabled("NUndo"));
    EXPECT_FALSE(enabled("NRedo"));
}

} // namespace
