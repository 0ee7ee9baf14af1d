/*
 * Drops palette components onto a designer page and checks what is left behind: the control on the
 * canvas, its entry in the page document, the selection, the saved file and the snapshot count.
 * The dropNew helper returns the new component's name, an empty string when nothing was created,
 * or "<refused>" when the target does not take the kind. Answers for the grid dialog are set
 * before the drop that opens it. Counts and texts are read before the step under test, so the
 * checks measure the change and not the state a fresh project starts with.
 */
#include "components/UnitContainers.h"
#include "components/UnitList.h"
#include "components/UnitMenus.h"
#include "properties/UnitProperty.h"
#include "components/UnitTable.h"
#include "drop/drop_fixture.h"
#include "drop/pagedrop.h"
#include "components/UnitDataGrid.h"
#include <QFile>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

QString logText(const QString& nativeDir)
{
    // A log that cannot be opened reads as empty text, so a search for a message in it fails the
    // test.
    QFile f(nativeDir + QStringLiteral("log/log.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// Removes a component as the canvas delete does: the control and both entries.
void deleteComponent(TFormMain* w, const QString& name)
{
    // The control may be missing already: deleting null does nothing, and the entries below still
    // go.
    delete w->getComponent(name);
    platform::XmlNode root = w->pageDocument().documentElement();
    platform::XmlNode list = root.child(QStringLiteral("nameList"));
    for (const platform::XmlNode& n : list.children())
        if (n.text() == name)
            list.removeChild(n);
    // An entry's tag is the component's name, which is why it is found by name here, while the
    // name list above is matched by text.
    platform::XmlNode componet = root.child(QStringLiteral("componet"));
    componet.removeChild(componet.findChild(name));
}

} // namespace

TEST_F(DropTest, ButtonOnThePageIsNamedPlacedSelectedSavedWithOneSnapshot)
{
    openProject(QStringLiteral("html5"));
    const int snapshots = snapshotCount();
    EXPECT_EQ(dropNew(QStringLiteral("按钮"), page(), QPoint(30, 40)), QStringLiteral("page12_jButton1"));
    QWidget* b = control(QStringLiteral("page12_jButton1"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), page());
    // The position is the drop point; 96 by 22 is the size a new button starts with.
    EXPECT_EQ(b->geometry(), QRect(30, 40, 96, 22));
    EXPECT_EQ(value(QStringLiteral("page12_jButton1"), QStringLiteral("pareant")), QStringLiteral("jFormRoot"));
    // The htmlId takes its prefix from "index", not from the "page12" of the component name.
    EXPECT_EQ(value(QStringLiteral("page12_jButton1"), QStringLiteral("htmlId")), QStringLiteral("index_jButton1"));
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page12_jButton1")});
    EXPECT_TRUE(pageBytes().contains("<page12_jButton1>"));
    EXPECT_EQ(snapshotCount(), snapshots + 1);

    EXPECT_EQ(dropNew(QStringLiteral("按钮"), page(), QPoint(30, 80)), QStringLiteral("page12_jButton2"));
    deleteComponent(w, QStringLiteral("page12_jButton1"));
    // The lowest free number is used, not the next higher one: with jButton1 gone and jButton2
    // still there, the new button is 1 and not 3. This needs the name gone from the document as
    // well as from the canvas.
    EXPECT_EQ(dropNew(QStringLiteral("按钮"), page(), QPoint(30, 120)), QStringLiteral("page12_jButton1"));
}

// A new horizontal menu was an empty bar: in Bootstrap an empty nav over what lay below
// it. It starts with the items of its palette entry, on the canvas, in its page entry as
// the menu editor writes them, and in the sheet.
TEST_F(DropTest, NewHorizontalMenuStartsWithThePaletteItems)
{
    const QStringList items{QStringLiteral("首页"), QStringLiteral("产品"), QStringLiteral("服务"), QStringLiteral("关于我们")};
    for (const char* framework : {"html5", "Jquery", "Ext4.1", "Bootstrap"}) {
        SCOPED_TRACE(framework);
        openProject(QLatin1String(framework));
        const QString name = dropNew(QStringLiteral("横向菜单"), page(), QPoint(10, 10));
        auto* menu = qobject_cast<TJMenuH*>(control(name));
        ASSERT_NE(menu, nullptr);
        QStringList shown;
        for (int i = 0; i < menu->MenuList().Count(); ++i)
            shown << menu->MenuList()[i];
        EXPECT_EQ(shown, items);
        QStringList stored;
        // The ids run from 1 in document order. The size is read before the item is appended, so
        // the four items are expected to carry 1, 2, 3 and 4, and a pareantId of 0 in each.
        for (const platform::XmlNode& n : entry(name).child(QStringLiteral("tree")).child(QStringLiteral("treeview")).children()) {
            EXPECT_EQ(docread::childText(n, QStringLiteral("pareantId")), QStringLiteral("0"));
            EXPECT_EQ(docread::childText(n, QStringLiteral("id")), QString::number(stored.size() + 1));
            stored << docread::childText(n, QStringLiteral("name"));
        }
        EXPECT_EQ(stored, items);
        // No click is needed in between: the drop selects the new menu, and the sheet must already
        // show its items.
        ASSERT_EQ(FormProperty->TreeViewMenu->topLevelItemCount(), int(items.size()));
        EXPECT_EQ(FormProperty->TreeViewMenu->topLevelItem(3)->text(0), items[3]);
        // Closes the page before the next round opens a project of another framework.
        w->closePageTab(w->currentTab, QStringLiteral("noprompt"));
    }
}

TEST_F(DropTest, ComponentsGoIntoContainerPartsWithThePartAsPareant)
{
    openProject(QStringLiteral("html5"));
    const QString dialog = dropNew(QStringLiteral("窗口"), page(), QPoint(10, 10));
    ASSERT_EQ(dialog, QStringLiteral("page12_jDialog1"));
    // The parts of a dialog are controls of their own, named after the dialog plus a suffix. The
    // body is the one ending in "_panel".
    QWidget* body = control(dialog + QStringLiteral("_panel"));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(control(dialog + QStringLiteral("_title")), nullptr);
    ASSERT_NE(control(dialog + QStringLiteral("_footer")), nullptr);
    const QString edit = dropNew(QStringLiteral("编辑框"), body, QPoint(7, 9));
    ASSERT_EQ(edit, QStringLiteral("page12_jEdit1"));
    EXPECT_EQ(control(edit)->parentWidget(), body);
    EXPECT_EQ(control(edit)->pos(), QPoint(7, 9));
    // The entry records the part and not the dialog, and the position is relative to that part.
    EXPECT_EQ(value(edit, QStringLiteral("pareant")), QStringLiteral("page12_jDialog1_panel"));

    // A container that takes children itself.
    const QString panel = dropNew(QStringLiteral("块"), page(), QPoint(600, 10));
    const QString label = dropNew(QStringLiteral("文本"), control(panel), QPoint(3, 4));
    EXPECT_EQ(value(label, QStringLiteral("pareant")), panel);
}

TEST_F(DropTest, ListRowAndTableCellEditorTakeDrops)
{
    openProject(QStringLiteral("Jquery"));
    answerGridDialog(3, 0);
    const QString list = dropNew(QStringLiteral("列表"), page(), QPoint(10, 10));
    ASSERT_EQ(list, QStringLiteral("page12_jList1"));
    EXPECT_FALSE(lastColumnsEnabled); // a list has one column of rows
    auto* row = static_cast<TJList*>(control(list))->getCell(2);
    ASSERT_NE(row, nullptr);
    const QString onRow = dropNew(QStringLiteral("按钮"), row, QPoint(4, 5));
    // A row is addressed by its object name, as the parts of a dialog are.
    EXPECT_EQ(value(onRow, QStringLiteral("pareant")), row->objectName());

    answerGridDialog(5, 4);
    const QString table = dropNew(QStringLiteral("表格"), page(), QPoint(400, 10));
    ASSERT_EQ(table, QStringLiteral("page12_jTable1"));
    TJCell* cell = static_cast<TJTable*>(control(table))->getCell(2, 3);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->editor, nullptr);
    // The editor covers the cell but does not become the parent. Its offset is set to something
    // other than zero so that a drop point left unconverted would show: (5, 6) on an editor at (3,
    // 2) must give (8, 8) in the cell.
    cell->editor->setGeometry(3, 2, 50, 20);
    const QString inCell = dropNew(QStringLiteral("文本"), cell->editor, QPoint(5, 6));
    ASSERT_FALSE(inCell.isEmpty());
    EXPECT_EQ(control(inCell)->parentWidget(), cell);
    EXPECT_EQ(control(inCell)->pos(), QPoint(8, 8)); // the drop point plus the editor's offset
    EXPECT_EQ(value(inCell, QStringLiteral("pareant")), cell->objectName());
}

TEST_F(DropTest, DropWithoutPaletteSelectionChangesNothing)
{
    openProject(QStringLiteral("html5"));
    const int snapshots = snapshotCount();
    const QByteArray before = pageBytes();
    w->ListViewComponent->clearSelection();
    // Calls the drop handler directly, without a drag before it, to reach it with nothing selected
    // in the palette. Unlike a drop with an unknown caption, this neither saves nor adds a
    // snapshot.
    FormMainFuLoadPage->pageDragDrop(page(), w->ListViewComponent, 5, 5);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(snapshotCount(), snapshots);
    EXPECT_EQ(pageBytes(), before);
}

// A cancelled dialog creates nothing; the page is still saved as after any drop.
TEST_F(DropTest, CancelledGridDialogCreatesNothing)
{
    openProject(QStringLiteral("html5"));
    // Gives the page a component and a selection, so that the checks below can tell "left as it
    // was" from "emptied".
    dropNew(QStringLiteral("按钮"), page(), QPoint(5, 5));
    const int snapshots = snapshotCount();
    // The third argument makes the answer a cancel; the two sizes then play no part.
    answerGridDialog(0, 0, false);
    EXPECT_EQ(dropNew(QStringLiteral("表格"), page(), QPoint(10, 10)), QString());
    EXPECT_EQ(lastDialogTitle, QStringLiteral("插入表格"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("page12_jButton1")});
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page12_jButton1")});
    EXPECT_EQ(w->getComponent(QStringLiteral("page12_jTable1")), nullptr);
    EXPECT_EQ(snapshotCount(), snapshots + 1);
}

// Without the rollback the whole page came back from its file and the earlier,
// unsaved edit was lost with the failed drop.
TEST_F(DropTest, FailedDropRollsBackOnlyItselfAndKeepsEarlierEdits)
{
    openProject(QStringLiteral("html5"));
    dropNew(QStringLiteral("按钮"), page(), QPoint(5, 5));
    // The edit is made in the document and marked as modified, but not saved. A rollback that
    // reread the page file would therefore lose the 900, and the text comparison below would fail.
    w->pageDocument().documentElement().child(QStringLiteral("pageWidth")).setText(QStringLiteral("900"));
    w->markModified();
    const QString before = w->pageDocument().toText();
    const int snapshots = snapshotCount();
    // The number of owned components shows a half-built control left behind, even one that has no
    // name yet.
    const int owned = w->componentCount();
    // Without this picture the icon drop fails after it has begun, which is the case the rollback
    // has to handle.
    ASSERT_TRUE(QFile::remove(nativeDir() + QStringLiteral("images/defaultImage.JPG")));

    EXPECT_EQ(dropNew(QStringLiteral("字体图标"), page(), QPoint(40, 40)), QString());
    EXPECT_EQ(w->pageDocument().toText(), before);
    EXPECT_EQ(w->componentCount(), owned);
    EXPECT_EQ(w->getComponent(QStringLiteral("page12_jIconfont1")), nullptr);
    EXPECT_EQ(snapshotCount(), snapshots);
    EXPECT_TRUE(logText(nativeDir()).contains(QStringLiteral("error: 1\r\n")));
    EXPECT_EQ(w->selectedNames, QStringList{QStringLiteral("page12_jButton1")});
    // The next drop takes the freed name.
    QFile::copy(QStringLiteral(TARVIK_DATA_DIR "/images/defaultImage.JPG"), nativeDir() + QStringLiteral("images/defaultImage.JPG"));
    EXPECT_EQ(dropNew(QStringLiteral("字体图标"), page(), QPoint(40, 40)), QStringLiteral("page12_jIconfont1"));
}

TEST_F(DropTest, TitlePartOfWholePageLayoutAlignsLeftForKindsThatFollowTheRule)
{
    openProject(QStringLiteral("Bootstrap"));
    const QString wrapper = dropNew(QStringLiteral("整体布局"), page(), QPoint(0, 0));
    QWidget* title = control(wrapper + QStringLiteral("_title"));
    ASSERT_NE(title, nullptr);
    for (const char* part : {"_panel", "_logo", "_left", "_footer"})
        EXPECT_NE(control(wrapper + QLatin1String(part)), nullptr) << part;
    const struct {
        const char* caption;
        const char* alignment;
    } cases[] = {{"按钮", "left"}, {"开关", "no"}, {"表单", "left"}, {"表单分组", "no"}, {"导航菜单", "left"}};
    // Holds the name from the latest round. The style check after the loop relies on the
    // navigation menu being the last case, so new cases belong before it.
    QString nav;
    for (const auto& c : cases) {
        nav = dropNew(QString::fromUtf8(c.caption), title, QPoint(2, 2));
        EXPECT_EQ(value(nav, QStringLiteral("alignment")), QLatin1String(c.alignment)) << c.caption;
    }
    EXPECT_EQ(value(nav, QStringLiteral("style")), QStringLiteral("顶部导航区菜单"));
    // The same kind dropped straight onto the page gets "no", which shows that "left" comes from
    // the title part and not from the button.
    EXPECT_EQ(value(dropNew(QStringLiteral("按钮"), page(), QPoint(600, 600)), QStringLiteral("alignment")),
              QStringLiteral("no"));
}

TEST_F(DropTest, SeparatorTakesTheOrientationOfItsToolBar)
{
    openProject(QStringLiteral("html5"));
    const QString bar = dropNew(QStringLiteral("工具栏"), page(), QPoint(0, 0));
    const QString inBar = dropNew(QStringLiteral("工具栏分隔条"), control(bar), QPoint(3, 3));
    EXPECT_EQ(control(inBar)->size(), QSize(8, 18));
    EXPECT_EQ(value(inBar, QStringLiteral("separatorType")), QStringLiteral("horizontal"));
    // The orientation is read when the separator is dropped. Once the bar is vertical, the next
    // separator has its sides swapped, 18 by 8 instead of 8 by 18.
    static_cast<TJToolbar*>(control(bar))->setToolbarType(QStringLiteral("vertical"));
    const QString upright = dropNew(QStringLiteral("工具栏分隔条"), control(bar), QPoint(3, 30));
    EXPECT_EQ(control(upright)->size(), QSize(18, 8));
    EXPECT_EQ(value(upright, QStringLiteral("separatorType")), QStringLiteral("vertical"));
    // Outside a tool bar the nesting rules of html5 refuse it.
    EXPECT_EQ(dropNew(QStringLiteral("工具栏分隔条"), page(), QPoint(300, 300)), QStringLiteral("<refused>"));
}

TEST_F(DropTest, KindTableCoversEveryElementOfEveryEntry)
{
    // The table checks itself and returns its faults as a list, so a failure here prints them.
    EXPECT_EQ(pagedrop::tableFaults(), QStringList());
    EXPECT_EQ(pagedrop::paletteRows().size(), 88u);
    EXPECT_EQ(pagedrop::tableKinds().size(), 88);
    for (const pagedrop::PaletteRow& row : pagedrop::paletteRows())
        EXPECT_TRUE(pagedrop::tableKinds().contains(QLatin1String(row.kind))) << row.kind;
    // Captions are matched with their case: "HTML" is a kind, "html" is not and gives an empty
    // string.
    EXPECT_EQ(pagedrop::kindOfCaption(QStringLiteral("HTML")), QStringLiteral("TJHtml"));
    EXPECT_EQ(pagedrop::kindOfCaption(QStringLiteral("html")), QString());
}

TEST_F(DropTest, UnknownCaptionCreatesNothingYetSaves)
{
    openProject(QStringLiteral("html5"));
    const int snapshots = snapshotCount();
    w->ListViewComponent->addItem(QStringLiteral("不存在的组件"));
    w->ListViewComponent->clearSelection();
    // The unknown caption was appended, so it is the last item of the palette.
    w->ListViewComponent->item(w->ListViewComponent->count() - 1)->setSelected(true);
    // The drag itself is accepted although the caption has no kind. The drop then runs to its end,
    // and that is where the one extra snapshot comes from.
    ASSERT_TRUE(drag(page(), QPoint(5, 5)));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(snapshotCount(), snapshots + 1);
}
