/*
 * Drives the generate dialog of the designer without a user and checks what it shows, saves and
 * exports. Each test gets a copied project whose main.xml was patched before loading, then queues
 * a handler that stands in for the modal loop, and only then opens the generator. The handler
 * clicks or reads controls while the dialog exists and copies results into locals, which are
 * judged after it returns. Evidence comes from three places: the widgets, the project XML read
 * back from disk, and the files in the target folder.
 */
#include "generator/UnitCheck.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/designer.h"
#include "support/harness.h"
#include "support/windowmouse.h"
#include "utilities/UnitCheckTreeview.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The Bootstrap/MUI generate dialog driven headless on the designer with a fixture project open.
class Create2Dialog : public ProgramFolderTest {
protected:
    // The order matters: the base fixture comes first, and main.xml is edited on disk before
    // loadProject, so that the loaded project already holds the page list, the android flag and
    // the target folder.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
        testsupport::startDesigner(appPath());
        w = FormMain;
        dir = platform::fs::designer(copyFixture(QStringLiteral("generator/site_mui")));
        target = m_dir->path() + QStringLiteral("/out");
        QDir().mkpath(target);
        QByteArray main = testsupport::readBytes(platform::fs::native(dir + QStringLiteral("main.xml")));
        // QByteArray::replace changes nothing when the searched text is absent, so the fixture's
        // main.xml must contain these empty elements exactly as written, or the tests start from
        // other settings without any error here.
        main.replace("<createMore></createMore>", "<createMore>|2|</createMore><android>1</android>");
        main.replace("<createHtmlFolder></createHtmlFolder>", ("<createHtmlFolder>" + target + "</createHtmlFolder>").toUtf8());
        testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("main.xml")), main);
        w->loadProject(dir, QStringLiteral("main.xml"));
        // Drops whatever setup recorded, so a test that scans the records sees only messages from
        // its own steps.
        platform::ui::clearRecords();
    }
    // The queue is emptied first because queued handlers capture locals of the test body by
    // reference, and those are gone by now. A handler left over from a dialog that never came must
    // not run during shutdown or in the next test.
    void TearDown() override
    {
        platform::ui::clearQueue();
        testsupport::closeDesigner();
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    // Runs `drive` on the shown dialog of that mode; returns whether a TFormCreate2 came.
    bool withDialog(const QString& mode, const std::function<void(TFormCreate2*)>& drive)
    {
        bool came = false;
        // Queued before openGenerator, since the handler has to be waiting when the dialog is
        // opened. Another kind of dialog is rejected and leaves `came` false, so the caller's
        // assertion fails instead of `drive` getting a wrong pointer.
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormCreate2*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            came = true;
            // Shown explicitly because the handler runs in place of the user's session; isVisible
            // checks, mouse events and the window handle all depend on it.
            dialog->show();
            drive(dialog);
            // Passes on whatever result the clicks in `drive` left on the dialog.
            return dialog->result();
        });
        w->openGenerator(mode);
        return came;
    }
    // Reads the file anew on each call, so it reports what has been saved so far, even while the
    // dialog is still open.
    QString mainXml() { return QString::fromUtf8(testsupport::readBytes(platform::fs::native(dir + QStringLiteral("main.xml")))); }
    TFormMain* w = nullptr;
    // `dir` is in the designer's path form, ends with a separator and is converted with native()
    // for file access; `target` is the export folder.
    QString dir, target;
};

TEST_F(Create2Dialog, FlagsAreWrittenBackAndMoreIsRestoredAndStored)
{
    bool checked2 = false, android = false;
    const bool isCreate2 = withDialog(QStringLiteral("more"), [&](TFormCreate2* dialog) {
        // A std::function, so that the lambda can call itself by name for the children. The item
        // whose user data is 2 is the page listed as |2| in createMore.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
            if (n->data(0, Qt::UserRole).toInt() == 2)
                checked2 = dialog->pageTree->isNodeChecked(n);
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i));
        };
        walk(dialog->pageTree->topLevelItem(0));
        // Needs both halves: the flag is taken over from the project although its check box is not
        // shown in this mode.
        android = dialog->CheckBoxAndroid->isChecked() && !dialog->CheckBoxAndroid->isVisible();
        dialog->ButtonOkClick();
    });
    EXPECT_TRUE(isCreate2);
    EXPECT_TRUE(checked2);
    EXPECT_TRUE(android);
    const QString main = mainXml();
    EXPECT_TRUE(main.contains(QStringLiteral("<iphone>0</iphone>"))) << qPrintable(main); // written back on open
    EXPECT_TRUE(main.contains(QStringLiteral("<android>1</android>")));
    EXPECT_TRUE(main.contains(QStringLiteral("<createMore>|2|</createMore>")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page2.html")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page5.html"))); // shown in page 2's frame
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index.html")));
}

TEST_F(Create2Dialog, CheckAnswerBreakStopsWithOkEnabledAndContinueGoesOn)
{
    // Page 2 is changed after the project was loaded, so the test relies on the page being read
    // from disk again later. Giving jLabel1 the id jButton1 produces the duplicate that the check
    // reports.
    QByteArray page2 = testsupport::readBytes(platform::fs::native(dir + QStringLiteral("pages/page2.xml")));
    page2.replace("<htmlId>jLabel1</htmlId>", "<htmlId>jButton1</htmlId>");
    testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("pages/page2.xml")), page2);
    // "break" has to come first: the target folder is not emptied between rounds, so the file
    // written by "continue" would make the "break" round find an export that it did not make.
    for (const char* answer : {"break", "continue"}) {
        SCOPED_TRACE(answer);
        bool okEnabled = false;
        QString memo;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormCreate2*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            // The second handler is queued inside the first, just before ButtonOkClick, because
            // the check dialog opens while that call is still running.
            platform::ui::queueModal([&](QDialog* c) {
                auto* check = qobject_cast<TFormCheck*>(c);
                if (!check)
                    return int(QDialog::Rejected);
                memo = check->Memo->toPlainText();
                if (QLatin1String(answer) == QLatin1String("break"))
                    check->ButtonCancelClick();
                else
                    check->ButtonOkClick();
                // The return value is the same for both answers, so the rounds differ only by
                // which button method was called.
                return int(QDialog::Rejected);
            });
            dialog->ButtonOkClick();
            okEnabled = dialog->ButtonOk->isEnabled();
            return dialog->result();
        });
        w->openGenerator(QStringLiteral("all"));
        EXPECT_TRUE(memo.startsWith(QStringLiteral("页面Id有重复："))) << qPrintable(memo);
        const bool written = QFile::exists(target + QStringLiteral("/index_AllHtmlFile.htm"));
        EXPECT_EQ(written, QLatin1String(answer) == QLatin1String("continue"));
        // Only the stopped round looks at the button, since there the user must be able to start
        // again.
        if (QLatin1String(answer) == QLatin1String("break")) {
            EXPECT_TRUE(okEnabled);
        }
    }
}

TEST_F(Create2Dialog, MissingTargetOpensTheChooserAndEnablesOk)
{
    // Removed after loading, so the project still names a folder that no longer exists when OK is
    // clicked.
    QDir(target).removeRecursively();
    bool okEnabled = false;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreate2*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        platform::ui::queueText(QString()); // the folder chooser is cancelled
        dialog->ButtonOkClick();
        okEnabled = dialog->ButtonOk->isEnabled();
        return int(QDialog::Rejected);
    });
    w->openGenerator(QStringLiteral("all"));
    EXPECT_TRUE(okEnabled);
    bool asked = false;
    // Accepts the message at any position among the records; with no records `asked` stays false
    // and the test fails.
    for (const platform::ui::Record& r : platform::ui::records())
        asked = asked || r.text == QStringLiteral("请选择目标文件夹！");
    EXPECT_TRUE(asked);
}

TEST_F(Create2Dialog, ControlsStandWhereTheFormPlacesThem)
{
    ASSERT_TRUE(withDialog(QStringLiteral("all"), [&](TFormCreate2* d) {
        // The rows below add up to this size: Panel2 starts at 477 and is 38 high, ending at 515,
        // and Panel3 starts at 308 and is 174 wide, ending at 482.
        EXPECT_EQ(d->size(), QSize(482, 515));
        // Equal limits mean that the window cannot be resized.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(d->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(d->font().pointSize(), 8);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("生成全部页面"));
        // Centred on the main window.
        EXPECT_LE((d->frameGeometry().center() - w->frameGeometry().center()).manhattanLength(), 2);
        // One expected control, with its position relative to `parent`. A zero skips that measure:
        // {184, 10, 63, 0} checks position and width but not height. An empty text is not
        // compared.
        struct Row {
            QWidget* widget;
            QWidget* parent;
            QRect place; // width or height 0: not fixed by the form
            bool visible;
            QString text;
        };
        // Nested positions add up: ButtonOk at (10, 5) in Panel3 at (308, 0) in Panel2 at (0, 477)
        // stands at (318, 482) in the dialog.
        const Row rows[] = {
            {d->LabelFolder, d, {8, 16, 0, 0}, true, QStringLiteral("目标文件夹：")},
            {d->EditFolder, d, {86, 13, 360, 21}, true, {}},
            {d->SpeedButtonFolder, d, {449, 13, 23, 22}, true, QStringLiteral("...")},
            {d->ProgressBar, d, {122, 40, 324, 14}, false, {}},
            {d->LabelSelectStyle, d, {8, 57, 0, 0}, true, QStringLiteral("选择风格：")},
            {d->PanelCheck, d, {85, 56, 364, 19}, true, {}},
            {d->LabelCheck, d->PanelCheck, {0, 0, 364, 19}, false, QStringLiteral("校验中......")},
            {d->CheckBoxAndroid, d, {260, 86, 0, 0}, false, QStringLiteral("Android")},
            {d->CheckBoxIphone, d, {347, 86, 0, 0}, false, QStringLiteral("Iphone")},
            {d->ListView, d, {7, 77, 465, 398}, true, {}},
            {d->Panel2, d, {0, 477, 482, 38}, true, {}},
            {d->CheckBoxOpen, d->Panel2, {8, 12, 0, 0}, true, QStringLiteral("生成后打开")},
            {d->CheckBoxComment, d->Panel2, {100, 12, 0, 0}, true, QStringLiteral("生成批注")},
            {d->ComboBoxExplorer, d->Panel2, {184, 10, 63, 0}, true, QStringLiteral("默认")},
            {d->SpeedButtonExplorer, d->Panel2, {251, 9, 23, 22}, true, QStringLiteral("...")},
            {d->Panel3, d->Panel2, {308, 0, 174, 38}, true, {}},
            {d->ButtonOk, d->Panel3, {10, 5, 75, 25}, true, QStringLiteral("确定")},
            {d->ButtonCancel, d->Panel3, {91, 5, 75, 25}, true, QStringLiteral("取消")},
        };
        for (const Row& r : rows) {
            // A failed ASSERT leaves only the lambda, not the test; withDialog still returns true,
            // but the failure is recorded.
            ASSERT_NE(r.widget, nullptr);
            SCOPED_TRACE(r.widget->metaObject()->className() + std::string(" ") + r.text.toStdString());
            EXPECT_EQ(r.widget->parentWidget(), r.parent);
            EXPECT_EQ(r.widget->pos(), r.place.topLeft());
            if (r.place.width()) {
                EXPECT_EQ(r.widget->width(), r.place.width());
            }
            if (r.place.height()) {
                EXPECT_EQ(r.widget->height(), r.place.height());
            }
            EXPECT_EQ(r.widget->isVisible(), r.visible);
            QString text;
            // QAbstractButton covers check boxes, push buttons and tool buttons alike. Other
            // widgets leave `text` empty, so their rows give no text; EditFolder is compared
            // separately below.
            if (auto* b = qobject_cast<QAbstractButton*>(r.widget))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(r.widget))
                text = l->text();
            else if (auto* c = qobject_cast<QComboBox*>(r.widget))
                text = c->currentText();
            if (!r.text.isEmpty()) {
                EXPECT_EQ(text, r.text);
            }
        }
        EXPECT_TRUE(d->ButtonOk->isDefault());
        EXPECT_TRUE(d->EditFolder->isReadOnly());
        EXPECT_EQ(d->EditFolder->text(), platform::fs::native(target));
        // What a click lands on is the control the form shows there.
        using testsupport::windowmouse::widgetAt;
        EXPECT_EQ(widgetAt(d->ButtonCancel, d->ButtonCancel->rect().center()), d->ButtonCancel);
        EXPECT_EQ(widgetAt(d->SpeedButtonExplorer, QPoint(5, 5)), d->SpeedButtonExplorer);
        // The chosen colour style stays marked while another control has the focus.
        EXPECT_EQ(d->ListView->palette().color(QPalette::Inactive, QPalette::Highlight),
                  d->ListView->palette().color(QPalette::Active, QPalette::Highlight));
    }));
}

TEST_F(Create2Dialog, CaptionAndListLabelFollowTheMode)
{
    const struct {
        const char* mode;
        const char* caption;
        const char* label;
        bool styles; // the colour-style list is shown, not the page tree
    } cases[] = {
        {"all", "生成全部页面", "选择风格：", true},
        {"current", "生成本页面", "选择风格：", true},
        {"more", "生成部分页面", "选择要生成的页面：", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(withDialog(QLatin1String(c.mode), [&](TFormCreate2* d) {
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d->LabelSelectStyle->text(), QString::fromUtf8(c.label));
            EXPECT_EQ(d->ListView->isVisible(), c.styles);
            if (!c.styles) {
                ASSERT_NE(d->pageTree, nullptr);
                EXPECT_TRUE(d->pageTree->isVisible());
                // The same rectangle as ListView has in the layout test, so the tree takes the
                // list's place.
                EXPECT_EQ(d->pageTree->geometry(), QRect(7, 77, 465, 398));
            }
            // Closes the dialog so that the next mode opens its own.
            d->ButtonCancelClick();
        }));
    }
}

TEST_F(Create2Dialog, ClicksThroughTheWindowSaveFlagsAtOnceAndEscapeCloses)
{
    using namespace testsupport::windowmouse;
    bool closed = false;
    ASSERT_TRUE(withDialog(QStringLiteral("all"), [&](TFormCreate2* d) {
        // Each click flips a box, so the expected states below imply that the comment box starts
        // checked and the open box unchecked.
        for (QCheckBox* box : {d->CheckBoxComment, d->CheckBoxOpen}) {
            const QPoint at(6, box->height() / 2); // the check mark
            press(box, at);
            release(box, at);
        }
        EXPECT_FALSE(d->CheckBoxComment->isChecked());
        EXPECT_TRUE(d->CheckBoxOpen->isChecked());
        // Saved before the dialog is left, whatever follows.
        const QString main = mainXml();
        EXPECT_TRUE(main.contains(QStringLiteral("<createComment>0</createComment>"))) << qPrintable(main);
        EXPECT_TRUE(main.contains(QStringLiteral("<createHtmlOpen>1</createHtmlOpen>")));
        // Sent to the native window rather than to a widget, so the key takes the normal route
        // through the focus; the handle exists because withDialog has shown the dialog.
        QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
        closed = !d->isVisible() && d->result() == QDialog::Rejected;
    }));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index.html")));
}

TEST_F(Create2Dialog, CheckLabelNamesTheComponentAndStaysAfterCancel)
{
    using namespace testsupport::windowmouse;
    QString label;
    // `okEnabled` starts true because false is expected; the others start false because true is
    // expected. None of the checks can pass unless the handler ran.
    bool labelShown = false, barShown = false, okEnabled = true, openAfterRun = false, closedByCancel = false;
    ASSERT_TRUE(withDialog(QStringLiteral("all"), [&](TFormCreate2* d) {
        // The user presses Cancel while the second page is being written.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, d, [&] {
            // Matches the bare page name only; once a component is appended, as in "产品 <&>__j...",
            // the comparison fails.
            if (d->LabelCheck->text() == QStringLiteral("产品 <&>")) {
                // Stopped before the click, so that events handled during the click cannot press
                // Cancel a second time.
                watch.stop();
                press(d->ButtonCancel, QPoint(10, 10));
                release(d->ButtonCancel, QPoint(10, 10));
            }
        });
        // A zero interval fires whenever events are processed, which here must happen inside
        // ButtonOkClick while it is still exporting.
        watch.start(0);
        d->ButtonOkClick();
        label = d->LabelCheck->text();
        labelShown = d->LabelCheck->isVisible();
        barShown = d->ProgressBar->isVisible();
        okEnabled = d->ButtonOk->isEnabled();
        openAfterRun = d->isVisible();
        // The second press closes the dialog, while the first, made during the run, only ended the
        // export.
        press(d->ButtonCancel, QPoint(10, 10));
        release(d->ButtonCancel, QPoint(10, 10));
        closedByCancel = !d->isVisible();
    }));
    // The page's last component, as "page__htmlId".
    EXPECT_TRUE(label.startsWith(QStringLiteral("产品 <&>__j"))) << qPrintable(label);
    EXPECT_TRUE(labelShown);
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(openAfterRun);
    EXPECT_TRUE(closedByCancel);
    // The page in progress is still written, but the combined file is not.
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page2.html")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index_AllHtmlFile.htm")));
}

} // namespace
