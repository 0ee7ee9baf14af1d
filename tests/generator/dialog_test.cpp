/*
 * Drives the site generation dialog and the duplicate-id check dialog without a user. A handler is
 * queued before the call that opens a dialog; openGenerator then runs it with that dialog, and the
 * handler presses the buttons, reads the widgets and copies what it saw into locals of the test.
 * The assertions follow once openGenerator has returned, on those locals, on main.xml, on the
 * files in the target folder and on the recorded messages. The modal queue, the records and the
 * desktop handler are reached through free functions and outlive a single test, so they are
 * cleared or reset around the runs. The last test works on the check dialog alone, with no
 * project.
 */
#include "generator/UnitCheck.h"
#include "generator/UnitCreateAllHtmlDialog.h"
#include "support/harness.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "support/designer.h"
#include "utilities/UnitCheckTreeview.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The generate dialog driven headless on the designer with the fixture project open.
class Dialog : public ProgramFolderTest {
protected:
    // The order matters: the work area is set before the designer starts, main.xml is edited on
    // disk before loadProject reads it, and the records are cleared last so that messages from
    // starting and loading are not counted in a test.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
        testsupport::startDesigner(appPath());
        w = FormMain;
        dir = platform::fs::designer(copyFixture(QStringLiteral("generator/site")));
        target = m_dir->path() + QStringLiteral("/out");
        QDir().mkpath(target);
        // The edits are plain byte replacements, so they depend on the fixture holding exactly
        // these elements; a text that is not found is left as it is without an error. Taking
        // createHtmlOpen out lets a test see the dialog write it back.
        QByteArray main = testsupport::readBytes(platform::fs::native(dir + QStringLiteral("main.xml")));
        main.replace("<createMore></createMore>", "<createMore>|2|3|</createMore>");
        main.replace("<createHtmlFolder></createHtmlFolder>", ("<createHtmlFolder>" + target + "</createHtmlFolder>").toUtf8());
        main.replace("<createHtmlOpen>0</createHtmlOpen>", "");
        testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("main.xml")), main);
        w->loadProject(dir, QStringLiteral("main.xml"));
        platform::ui::clearRecords();
    }
    // Undoes SetUp in reverse. The queue is emptied first because a handler that was never run
    // holds references to locals of a test that has ended, and would otherwise answer a dialog of
    // the next test.
    void TearDown() override
    {
        platform::ui::clearQueue();
        testsupport::closeDesigner();
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    QString mainXml() { return QString::fromUtf8(testsupport::readBytes(platform::fs::native(dir + QStringLiteral("main.xml")))); }
    // Finds a page by the id kept in column 0 under Qt::UserRole, walking the tree depth first;
    // the first match wins, and null comes back when no node has the id.
    static QTreeWidgetItem* node(QTreeWidget* tree, int id)
    {
        QTreeWidgetItem* found = nullptr;
        // A std::function rather than auto, because the lambda calls itself through the captured
        // name.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
            if (!found && n->data(0, Qt::UserRole).toInt() == id)
                found = n;
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        return found;
    }

    // Borrowed from the global FormMain, which is set once the designer has started; the fixture
    // does not delete it.
    TFormMain* w = nullptr;
    // File names are appended directly to dir, so it has to end in a separator, while target has
    // none and its users add "/" themselves. dir is in the designer's path form and goes through
    // platform::fs::native before a file is read or written.
    QString dir, target;
};

TEST_F(Dialog, MoreRestoresCheckedPagesAndGeneratesThem)
{
    // Each flag starts as the opposite of what is expected, so the test also fails when the
    // handler never runs or is given another dialog.
    bool checked2 = false, checked1 = true, openBox = true;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        checked2 = dialog->pageTree->isNodeChecked(node(dialog->pageTree, 2));
        checked1 = dialog->pageTree->isNodeChecked(node(dialog->pageTree, 1));
        openBox = dialog->CheckBoxOpen->isChecked();
        dialog->ButtonOkClick();
        return dialog->result();
    });
    w->openGenerator(QStringLiteral("more"));
    EXPECT_TRUE(checked2);
    EXPECT_FALSE(checked1); // "|1|" is not in "|2|3|"
    EXPECT_FALSE(openBox);
    EXPECT_TRUE(mainXml().contains(QStringLiteral("<createHtmlOpen>0</createHtmlOpen>"))); // written back on open
    EXPECT_EQ(w->generateMode, QStringLiteral("more"));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page2.html")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page3.html")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index.html"))); // a frameset is no frame link
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/page4.html")));
    const QString index = QString::fromUtf8(testsupport::readBytes(target + QStringLiteral("/index_AllHtmlFile.htm")));
    EXPECT_TRUE(index.contains(QStringLiteral("\"id\":\"3\"")));
    EXPECT_FALSE(index.contains(QStringLiteral("\"id\":\"1\""))); // reached through a frame only
    EXPECT_TRUE(mainXml().contains(QStringLiteral("<createMore>|2|3|</createMore>")));
}

// A run writes the open pages without making a save: a page the user saved stays saved, so
// closing the project afterwards asks nothing about it; a page changed since its save is
// still asked about, although the run wrote it.
TEST_F(Dialog, ARunLeavesSavedPagesSavedAndAsksOnlyForChangedOnes)
{
    w->openPageTab(2, QStringLiteral("page2.xml"), QStringLiteral("产品"));
    ASSERT_GE(w->tabPageIds.size(), 1);
    w->saveAll();
    // One entry per open tab, in the text form tabSaved uses, so a single comparison covers all
    // the tabs.
    const QStringList saved(w->tabPageIds.size(), QStringLiteral("true"));
    ASSERT_EQ(w->tabSaved, saved);
    auto run = [&] {
        // Queued anew on every call, since one handler answers one dialog and run is called twice.
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            dialog->ButtonOkClick();
            return dialog->result();
        });
        w->openGenerator(QStringLiteral("all"));
    };
    run();
    ASSERT_TRUE(QFile::exists(target + QStringLiteral("/index_AllHtmlFile.htm")));
    EXPECT_EQ(w->tabSaved, saved);
    w->markModified();
    run();
    EXPECT_EQ(w->tabSaved.value(w->currentTab), QStringLiteral("false"));
    const QString changed = w->tabCaptions.value(w->currentTab);
    // Drops the messages of the two runs, so the questions counted below come from closeProject
    // alone; the queued Yes answers the one that is expected.
    platform::ui::clearRecords();
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->closeProject();
    QStringList asked;
    for (const platform::ui::Record& r : platform::ui::records())
        if (r.text.contains(QStringLiteral("是否保存页面")))
            asked << r.text;
    // An ASSERT, because asked[0] is read next and must exist.
    ASSERT_EQ(asked.size(), 1) << qPrintable(asked.join(QLatin1Char('\n')));
    EXPECT_TRUE(asked[0].contains(changed)) << qPrintable(asked[0]);
}

TEST_F(Dialog, DuplicatesAskThroughTheCheckDialog)
{
    // Gives the memo on page 2 the id "go", which the button on page 1 already has. The project is
    // loaded by now, so the test relies on the run taking page2.xml from disk.
    QByteArray page2 = testsupport::readBytes(platform::fs::native(dir + QStringLiteral("pages/page2.xml")));
    page2.replace("<htmlId>memo</htmlId>", "<htmlId>go</htmlId>");
    testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("pages/page2.xml")), page2);
    QString memo;
    bool okEnabled = false;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // The check dialog opens inside ButtonOkClick, while the outer handler is still running,
        // so its own handler has to be queued here, before that call.
        platform::ui::queueModal([&](QDialog* c) {
            auto* check = qobject_cast<TFormCheck*>(c);
            if (!check)
                return int(QDialog::Rejected);
            memo = check->Memo->toPlainText();
            check->ButtonCancelClick();
            return int(QDialog::Rejected);
        });
        dialog->ButtonOkClick();
        okEnabled = dialog->ButtonOk->isEnabled();
        return int(QDialog::Rejected);
    });
    w->openGenerator(QStringLiteral("all"));
    // After the heading comes one line per use of the repeated id, as page name, component name
    // and id: both the button of 首页 and the memo of 产品 are listed for "go".
    EXPECT_EQ(memo, QStringLiteral("页面Id有重复：\n首页:page1_jButton1: go\n产品:page2_jMemo1: go"));
    EXPECT_TRUE(okEnabled);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index.html")));
}

TEST_F(Dialog, CancelDuringRunKeepsDialogOpenAndSecondCancelCloses)
{
    bool stayed = false, okEnabled = true, closed = false;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // Cancel is pressed while the run checks the pages.
        QMetaObject::invokeMethod(dialog, [dialog] { dialog->ButtonCancelClick(); }, Qt::QueuedConnection);
        // The queued Cancel is delivered only when events are processed, which has to happen
        // within this call for it to meet a running generation. The direct Cancel further down
        // then meets a dialog whose run has ended, and closes it.
        dialog->ButtonOkClick();
        stayed = dialog->isVisible();
        okEnabled = dialog->ButtonOk->isEnabled();
        dialog->ButtonCancelClick();
        closed = !dialog->isVisible();
        return dialog->result();
    });
    w->openGenerator(QStringLiteral("all"));
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index_AllHtmlFile.htm")));
}

// "生成后打开" hands the index page to the desktop; a desktop that cannot open it was
// silent, so the user waited for a browser that never came.
TEST_F(Dialog, OpenAfterGeneratingShowsTheIndexOrSaysItCouldNot)
{
    const QString index = target + QStringLiteral("/index_AllHtmlFile.htm");
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        platform::shell::clearOpened();
        platform::shell::setHandlerFails(fails);
        platform::ui::clearRecords();
        // Neither Accepted (1) nor Rejected (0), so a handler that did not run cannot pass for
        // either.
        int result = -1;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            // click() toggles the box. The choice is stored in the project, so the second round
            // may find it already on, and an unguarded click would turn it off.
            if (!dialog->CheckBoxOpen->isChecked())
                dialog->CheckBoxOpen->click();
            dialog->ButtonOkClick();
            result = dialog->result();
            return result;
        });
        w->openGenerator(QStringLiteral("all"));
        // Reset before the assertions so that the failing desktop does not carry over into later
        // tests.
        platform::shell::setHandlerFails(false);
        EXPECT_EQ(result, int(QDialog::Accepted));
        // The attempt is recorded in both rounds, so a failing desktop shows in the message
        // checked below and not in this list.
        EXPECT_EQ(platform::shell::opened(), QStringList{index});
        QStringList said;
        for (const platform::ui::Record& r : platform::ui::records())
            if (r.kind == QLatin1String("message") && r.text.contains(QStringLiteral("打开浏览器出错")))
                said << r.text;
        EXPECT_EQ(said, fails ? QStringList{QStringLiteral("打开浏览器出错，请手工打开生成的页面！\n") + index} : QStringList());
    }
    EXPECT_TRUE(mainXml().contains(QStringLiteral("<createHtmlOpen>1</createHtmlOpen>")));
}

// The target is shown the way the system writes paths, while the project file keeps the
// designer's form; a folder shown with "\\" named nothing the user could find.
TEST_F(Dialog, TargetShowsInTheSystemsFormAndIsStoredInTheDesignersForm)
{
    const QString chosen = m_dir->path() + QStringLiteral("/chosen");
    QDir().mkpath(chosen);
    // Changes the document already in memory, so no reload is needed; SetUp had stored the folder
    // in its native form.
    w->XMLDocument.documentElement().child(QStringLiteral("createHtmlFolder")).setText(platform::fs::designer(target));
    QString shown, shownAfter;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        shown = dialog->EditFolder->text();
        // Answers the folder prompt that chooseFolder opens, and so must be queued before it.
        platform::ui::queueText(chosen);
        dialog->chooseFolder();
        shownAfter = dialog->EditFolder->text();
        dialog->ButtonOkClick();
        return dialog->result();
    });
    w->openGenerator(QStringLiteral("all"));
    EXPECT_EQ(shown, target);
    EXPECT_EQ(shownAfter, chosen);
    EXPECT_TRUE(mainXml().contains(QStringLiteral("<createHtmlFolder>") + platform::fs::designer(chosen) + QStringLiteral("</createHtmlFolder>")))
        << mainXml().toStdString();
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("/index_AllHtmlFile.htm")));
}

TEST_F(Dialog, ColourStylesOfTheFrameworkAndVersion)
{
    QStringList styles;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
        // Another kind of dialog gives a null pointer, which ends the loop at once; styles then
        // stays empty and the comparison fails.
        for (int i = 0; dialog && i < dialog->ListView->count(); ++i)
            styles << dialog->ListView->item(i)->text();
        return int(QDialog::Rejected);
    });
    w->projectFrame = QStringLiteral("Ext4.1");
    w->frameVersion = QStringLiteral("4.1");
    w->openGenerator(QStringLiteral("all"));
    EXPECT_EQ(styles, (QStringList{QStringLiteral("默认"), QStringLiteral("access")}));
    styles.clear();
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreateAllHtmlDialog*>(d);
        for (int i = 0; dialog && i < dialog->ListView->count(); ++i)
            styles << dialog->ListView->item(i)->text();
        return int(QDialog::Rejected);
    });
    // projectFrame stays "Ext4.1", so the different list comes from the version alone.
    w->frameVersion = QStringLiteral("5.0");
    w->openGenerator(QStringLiteral("all"));
    EXPECT_EQ(styles, (QStringList{QStringLiteral("默认"), QStringLiteral("crisp"), QStringLiteral("crisp-touch"), QStringLiteral("neptune-touch")}));
}

} // namespace

namespace {

// Esc stops the run ("中断"); the close box leaves the answer as it was ("继续"). Both
// went through reject(), so the close box stopped the run as well.
TEST(CheckDialog, EscStopsAndTheCloseBoxGoesOn)
{
    TFormCheck check;
    check.setDuplicates({QStringLiteral("p:a: x")});
    check.answer = QStringLiteral("continue");
    check.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take ownership, so the event can
    // live on the stack.
    QApplication::sendEvent(&check, &esc);
    EXPECT_EQ(check.answer, QStringLiteral("break"));
    EXPECT_FALSE(check.isVisible());

    // Esc left "break" behind; starting again from "continue" shows whether closing changes the
    // answer.
    check.answer = QStringLiteral("continue");
    check.show();
    EXPECT_TRUE(check.close());
    EXPECT_EQ(check.answer, QStringLiteral("continue"));
    EXPECT_FALSE(check.isVisible());
}

} // namespace
