/*
 * Drives the page export dialog of an open project, then reads the resulting file back in through
 * the main window. The fixture opens the dialog and lists the checked tree nodes. Answers to the
 * file and import prompts are queued before the call that asks for them, since that call uses them
 * up before it returns.
 */
#include "libraries/UnitExportPage.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/tabs_fixture.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include <QPushButton>

namespace export_page_test {

class ExportPageTest : public TabsTest {
protected:
    // Works because the dialog is not modal: exportPage returns while it is still open, and it is
    // then found as a child of the main window.
    TFormExportPage* openDialog()
    {
        librarydialogs::exportPage(*w);
        return w->findChild<TFormExportPage*>();
    }
    QStringList checkedNodes(TFormExportPage* d) const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(d->tree); *it; ++it)
            if (d->tree->isNodeChecked(*it))
                out << (*it)->text(0);
        return out;
    }
};

// Exported with its parent, then imported back into the same project under new ids.
TEST_F(ExportPageTest, AChildPageTravelsWithItsParentAndComesBackUnderNewIds)
{
    select(2);
    TFormExportPage* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(checkedNodes(d), (QStringList{"页面", "首页", "列表"}));
    const QString chosen = m_dir->path() + QStringLiteral("/out/p.zip");
    QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
    platform::ui::queueText(chosen);
    d->ButtonOk->click();
    // No event loop runs here, so the deferred deletion is delivered by hand; without it the
    // lookup below could still find the closed dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->findChild<TFormExportPage*>());
    // The chosen name ends in .zip, yet the export is expected under .pag.
    const QString pag = m_dir->path() + QStringLiteral("/out/p.pag");
    ASSERT_TRUE(QFileInfo::exists(pag));
    EXPECT_EQ(TFormFunction::getZipComment(platform::fs::designer(pag)), QStringLiteral("page"));
    EXPECT_EQ(messages(), (QStringList{"导出完成！"}));
    EXPECT_TRUE(QDir(nativeDir() + QStringLiteral("temp")).entryList({QStringLiteral("export*")}, QDir::Dirs).isEmpty());

    platform::ui::queueText(platform::fs::designer(pag));
    platform::ui::queueModal([](QDialog* dialog) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("导入")) {
                b->click();
                break;
            }
        return dialog->result();
    });
    w->importPage();
    // Skips the first three lines; the imported copies follow with ids 4 and 5, the child still
    // indented under its parent.
    EXPECT_EQ(treeLines().mid(3), (QStringList{"首页(4)", "  列表(5)"}));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("pages/page4.xml"))));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("pages/page5.xml"))));
}

TEST_F(ExportPageTest, NothingSelectedChecksNothing)
{
    w->TreeView->setCurrentItem(nullptr);
    TFormExportPage* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(checkedNodes(d).isEmpty());
    d->close();
}

} // namespace export_page_test
