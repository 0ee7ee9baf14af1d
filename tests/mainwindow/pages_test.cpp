/*
 * Drives the main window's page commands on a new or damaged project and compares the outcome in
 * the tree widget, the project file's entries, the pages folder and the journal. Commands act on
 * the selected page, so a test selects one, queues the answer to the question the command will
 * ask, and only then calls it. The fixture's helpers turn tree, entries, files and journal into
 * plain string lists, so a whole state can be compared in one expectation.
 */
#include "mainwindow/projects_fixture.h"

namespace {

using PageCommandsTest = ProjectTest;

// The text runs from the tab before treeView to the end of the file, so indentation, CRLF line
// ends and the closing project tag are compared too. STAMP stands where the time of the last
// change goes; the comparison holds only if mainXml() delivers that same word there.
const char* const kFirstPageTree =
    "\t<treeView maxid=\"1\">\r\n"
    "\t\t<tree>\r\n"
    "\t\t\t<id>1</id>\r\n"
    "\t\t\t<name>新页面1</name>\r\n"
    "\t\t\t<pareantId>0</pareantId>\r\n"
    "\t\t\t<fliename>page1.xml</fliename>\r\n"
    "\t\t\t<htmlfile>page1.html</htmlfile>\r\n"
    "\t\t\t<update>STAMP</update>\r\n"
    "\t\t\t<updateNote></updateNote>\r\n"
    "\t\t\t<user>alice</user>\r\n"
    "\t\t\t<object>no</object>\r\n"
    "\t\t\t<objectNote>no</objectNote>\r\n"
    "\t\t</tree>\r\n"
    "\t</treeView>\r\n"
    "</project>\r\n";

// new project -> first page -> sub-pages -> move by drag and drop -> cut/paste ->
// delete with sub-pages, with the project file, the pages and the journal after each step.
TEST_F(PageCommandsTest, WholeFlowKeepsTreeFileAndFolderInStep)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    const QString first = mainXml();
    // indexOf() gives -1 when the element is missing; the assertion stops the test before -1 could
    // serve as the start of mid().
    const qsizetype tree = first.indexOf(QStringLiteral("\t<treeView"));
    ASSERT_GE(tree, 0);
    EXPECT_EQ(first.mid(tree), QString::fromUtf8(kFirstPageTree)) << testsupport::lineDiff(QString::fromUtf8(kFirstPageTree), first.mid(tree)).toStdString();
    EXPECT_EQ(pageFiles(), QStringList{QStringLiteral("page1.xml")});
    EXPECT_EQ(journal("new"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(treeLines(), QStringList{QStringLiteral("新页面1(1)")});

    // The page selected before a command decides where the new one goes, so it is set again for
    // each: 2 and 3 go under page 1, 4 goes under page 3, and page 5, added with page 1 selected,
    // gets parent 0.
    select(1);
    newPageThrough(&TFormMain::openAddChildPage);
    select(1);
    newPageThrough(&TFormMain::openAddChildPage);
    select(3);
    newPageThrough(&TFormMain::openAddChildPage);
    select(1);
    newPageThrough(&TFormMain::openAddPage);
    EXPECT_EQ(treeLines(), (QStringList{"新页面1(1)", "  新页面2(2)", "  新页面3(3)", "    新页面4(4)", "新页面5(5)"}));
    // An entry string holds id, name, parent id, page file and html file. Page 4 has parent 3,
    // which itself has parent 1, hence the four spaces before it in the tree lines.
    EXPECT_EQ(entries(), (QStringList{"1 新页面1 0 page1.xml page1.html", "2 新页面2 1 page2.xml page2.html",
                                      "3 新页面3 1 page3.xml page3.html", "4 新页面4 3 page4.xml page4.html",
                                      "5 新页面5 0 page5.xml page5.html"}));
    EXPECT_EQ(pageFiles(), (QStringList{"page1.xml", "page2.xml", "page3.xml", "page4.xml", "page5.xml"}));
    EXPECT_EQ(journal("new"), (QStringList{"1", "2", "3", "4", "5"}));

    // Drag page 5 onto page 2's text: it becomes page 2's last child.
    select(5);
    // The drag-over call has to come first: it accepts the position and leaves the mode in
    // treeDropMode, and the drop is then carried out in that mode.
    QTreeWidgetItem* target = w->findPageNode(2);
    const QRect r = w->TreeView->visualItemRect(target);
    ASSERT_TRUE(w->TreeViewDragOver(target, r.center(), true));
    EXPECT_EQ(w->treeDropMode, QStringLiteral("child"));
    w->TreeViewDragDrop(target);
    EXPECT_EQ(treeLines(), (QStringList{"新页面1(1)", "  新页面2(2)", "    新页面5(5)", "  新页面3(3)", "    新页面4(4)"}));
    // Only the parent id differs from before, 2 instead of 0. The entry is still last in the file
    // although the page now stands in the middle of the tree, so file order is not the tree's
    // top-to-bottom order.
    EXPECT_EQ(entries().last(), QStringLiteral("5 新页面5 2 page5.xml page5.html"));

    // Cut page 3 with its sub-page and paste it under page 5.
    select(3);
    w->cutPage();
    select(5);
    w->pastePageAsChild();
    EXPECT_EQ(treeLines(), (QStringList{"新页面1(1)", "  新页面2(2)", "    新页面5(5)", "      新页面3(3)", "        新页面4(4)"}));
    // Only the cut page gets a new parent: entry 3 moves to the end with parent 5, while 4 keeps
    // parent 3. Page 4 is therefore listed before its own parent, which readers of the file must
    // be able to handle.
    EXPECT_EQ(entries(), (QStringList{"1 新页面1 0 page1.xml page1.html", "2 新页面2 1 page2.xml page2.html",
                                      "4 新页面4 3 page4.xml page4.html", "5 新页面5 2 page5.xml page5.html",
                                      "3 新页面3 5 page3.xml page3.html"}));
    // Building the tree anew from the file must give the same lines; otherwise the paste would
    // have changed only the widget, or the file in another way.
    w->initTree();
    EXPECT_EQ(treeLines(), (QStringList{"新页面1(1)", "  新页面2(2)", "    新页面5(5)", "      新页面3(3)", "        新页面4(4)"}));

    // Delete page 2 with everything below it; notes go with their pages.
    testsupport::writeBytes(native(QStringLiteral("pages/page4.htm")), "<p>note</p>");
    select(2);
    // The answer is queued before the call because deletePage() asks during it.
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    EXPECT_EQ(treeLines(), QStringList{QStringLiteral("新页面1(1)")});
    EXPECT_EQ(entries(), QStringList{QStringLiteral("1 新页面1 0 page1.xml page1.html")});
    EXPECT_EQ(pageFiles(), QStringList{QStringLiteral("page1.xml")});
    // The journal shows the order of deletion: the selected page 2 comes after everything below
    // it. The sequence 3, 5, 4, 2 is the file order 2, 4, 5, 3 read backwards, not the nesting 2,
    // 5, 3, 4.
    EXPECT_EQ(journal("delete"), (QStringList{"3", "5", "4", "2"}));

    // Ids go on from the counter, not from the pages left.
    select(1);
    newPageThrough(&TFormMain::openAddPage);
    // Id and caption are numbered separately. The highest id given so far was 5, so the page gets
    // id 6 and page6.xml, while its caption takes 2, which became free when page 2 was deleted.
    EXPECT_EQ(entries().last(), QStringLiteral("6 新页面2 0 page6.xml page6.html"));
}

TEST_F(PageCommandsTest, InsertGoesBeforeTheSelectedPageInTreeAndFile)
{
    newProject();
    for (int i = 0; i < 4; ++i)
        newPageThrough(&TFormMain::openAddPage);
    // With four top-level pages and page 3 selected, the new page 5 has to land between 2 and 3,
    // not at the end.
    select(3);
    newPageThrough(&TFormMain::openInsertAddPage);
    EXPECT_EQ(treeLines(), (QStringList{"新页面1(1)", "新页面2(2)", "新页面5(5)", "新页面3(3)", "新页面4(4)"}));
    QStringList ids;
    // The first field of an entry is its id, so this yields the bare file order.
    for (const QString& e : entries())
        ids << e.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(ids, (QStringList{"1", "2", "5", "3", "4"}));
    // The inserted page becomes the selected one, so a further insert without a new selection
    // would go before page 5.
    EXPECT_EQ(w->selectedPageId(), 5);

    // With nothing selected the new page goes last, in the file as in the tree.
    w->TreeView->setCurrentItem(nullptr);
    newPageThrough(&TFormMain::openInsertAddPage);
    EXPECT_EQ(treeLines().last(), QStringLiteral("新页面6(6)"));
    EXPECT_EQ(entries().last().section(QLatin1Char(' '), 0, 0), QStringLiteral("6"));
}

TEST_F(PageCommandsTest, DefaultCaptionIsTheFirstFreeNumber)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    EXPECT_EQ(w->newPageCaption(), QStringLiteral("新页面2"));
    select(1);
    // The node's text is set by hand besides the rename, so that file and tree both carry the new
    // caption before the next free number is looked up.
    w->renamePage(QStringLiteral("首页"));
    w->findPageNode(1)->setText(0, QStringLiteral("首页"));
    // Number 1 is offered again although id 1 is still in use: captions in use count, not ids.
    EXPECT_EQ(w->newPageCaption(), QStringLiteral("新页面1"));
}

TEST_F(PageCommandsTest, CommandsWithoutASelectedPageAsk)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    w->TreeView->setCurrentItem(nullptr);
    // Adding the page has left records of its own; they are dropped so that only those of the four
    // commands below are counted.
    platform::ui::clearRecords();
    w->openAddChildPage();
    w->deletePage();
    w->clearPageContent();
    w->clearPageNote();
    // One message for each of the four commands, and no modal record: they stop before opening a
    // dialog.
    EXPECT_EQ(messages(), QStringList(4, QStringLiteral("请选择页面！")));
    for (const auto& r : platform::ui::records())
        EXPECT_NE(r.kind, QStringLiteral("modal"));
    // Adding a page needs no selection.
    platform::ui::clearRecords();
    w->openAddPage();
    EXPECT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records()[0].kind, QStringLiteral("modal"));
}

TEST_F(PageCommandsTest, DeleteAndClearRefuseOpenPages)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    select(1);
    newPageThrough(&TFormMain::openAddChildPage);
    const QString before = mainXml();
    // Filling both tab lists stands in for opening the page in a tab. Page 1 is the one to be
    // deleted, yet the open page 2 below it is enough to refuse, since the whole branch would go.
    w->tabPageIds = QStringList{QStringLiteral("2")}; // the sub-page stands open
    w->tabPageFiles = QStringList{QStringLiteral("page2.xml")};
    select(1);
    platform::ui::clearRecords();
    w->deletePage();
    select(2);
    w->clearPageContent();
    EXPECT_EQ(messages(), (QStringList{"请先关闭页面再进行删除！", "请先关闭页面再进行清空！"}));
    // The lists are emptied so that the deletion further down gets as far as its question instead
    // of being refused again.
    w->tabPageIds.clear();
    w->tabPageFiles.clear();
    EXPECT_EQ(mainXml(), before);
    EXPECT_EQ(pageFiles(), (QStringList{"page1.xml", "page2.xml"}));
    EXPECT_EQ(treeLines(), (QStringList{"新页面1(1)", "  新页面2(2)"}));

    // "No" to the question deletes nothing either.
    select(1);
    platform::ui::queueAnswer(platform::ui::Answer::No);
    w->deletePage();
    EXPECT_EQ(mainXml(), before);
    // This covers the refused attempt as well as the one answered No: neither may leave a journal
    // line.
    EXPECT_EQ(journal("delete"), QStringList());
}

TEST_F(PageCommandsTest, DeletionMovesTheSelectionOnlyForALastChild)
{
    newProject();
    for (int i = 0; i < 3; ++i)
        newPageThrough(&TFormMain::openAddPage);
    // Page 3 is the last of three siblings; once it is gone, the selection must be on page 2
    // before it.
    select(3);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    EXPECT_EQ(w->selectedPageId(), 2);
    select(1);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    EXPECT_EQ(treeLines(), QStringList{QStringLiteral("新页面2(2)")});
}

TEST_F(PageCommandsTest, ClearingAPageKeepsItsSize)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage, QStringLiteral("800"), QStringLiteral("600"));
    const QString page = native(QStringLiteral("pages/page1.xml"));
    // The page is overwritten with filled sections, a colour and a script, so that clearing has
    // something to remove from each of them. The size matches the one given when the page was
    // added.
    testsupport::writeBytes(page, QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n\t\t<name>page1_jButton1</name>\r\n\t</nameList>\r\n"
        "\t<componet>\r\n\t\t<page1_jButton1><name>page1_jButton1</name></page1_jButton1>\r\n\t</componet>\r\n"
        "\t<pageWidth>800</pageWidth>\r\n\t<pageHeight>600</pageHeight>\r\n\t<terminal>PC</terminal>\r\n"
        "\t<backgroundColor>#FF0000</backgroundColor>\r\n\t<scriptText>alert(1)</scriptText>\r\n"
        "\t<bodyEvents>\r\n\t\t<event><eventType>onload</eventType></event>\r\n\t</bodyEvents>\r\n"
        "\t<comments>\r\n\t\t<comment><commentName>x</commentName></comment>\r\n\t</comments>\r\n</page>\r\n").toUtf8());
    select(1);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->clearPageContent();
    platform::XmlDocument doc;
    doc.loadFromFile(dir + QStringLiteral("pages\\page1.xml"));
    const platform::XmlNode root = doc.documentElement();
    for (const char* section : {"nameList", "componet", "bodyEvents", "comments"})
        EXPECT_EQ(root.findChild(QString::fromLatin1(section)).childCount(), 0) << section;
    const auto text = [&](const char* e) { return docread::childText(root, QString::fromLatin1(e)); };
    EXPECT_EQ(text("pageWidth"), QStringLiteral("800"));
    EXPECT_EQ(text("pageHeight"), QStringLiteral("600"));
    EXPECT_EQ(text("terminal"), QStringLiteral("PC"));
    EXPECT_EQ(text("backgroundColor"), QString());
    EXPECT_EQ(text("scriptText"), QString());
    // The page written above has no scriptUses element, so finding one shows that clearing puts it
    // there itself.
    EXPECT_TRUE(root.hasChild(QStringLiteral("scriptUses")));
}

TEST_F(PageCommandsTest, ClearingTheNoteDeletesOnlyTheNote)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    testsupport::writeBytes(native(QStringLiteral("pages/page1.htm")), "<p>note</p>");
    select(1);
    platform::ui::queueAnswer(platform::ui::Answer::No);
    w->clearPageNote();
    // The note shares the page's base name and lies in the same folder, so the list shows whether
    // each of the two files survived.
    EXPECT_EQ(pageFiles(), (QStringList{"page1.htm", "page1.xml"}));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->clearPageNote();
    EXPECT_EQ(pageFiles(), QStringList{QStringLiteral("page1.xml")});
}

TEST_F(PageCommandsTest, RenameStampsTheEntry)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    newPageThrough(&TFormMain::openAddPage);
    w->loginUser = QStringLiteral("carol");

    select(1);
    w->renamePage(QStringLiteral("一个很长很长的页面名称"));

    platform::XmlDocument doc;
    const platform::XmlNode entry = entryOf(doc, 1);
    EXPECT_EQ(docread::childText(entry, QStringLiteral("name")), QStringLiteral("一个很长很长的页面名称"));
    EXPECT_EQ(docread::childText(entry, QStringLiteral("user")), QStringLiteral("carol"));
    EXPECT_NE(docread::childText(entry, QStringLiteral("update")), QString());
    // Page 2 was created under the earlier user and must keep that name: a rename stamps its own
    // entry and no other.
    EXPECT_EQ(docread::childText(entryOf(doc, 2), QStringLiteral("user")), QStringLiteral("alice"));
}

// Without the check an empty name reached the project file and left a page that
// cannot be told apart in the tree or on its tab.
TEST_F(PageCommandsTest, RenamingToAnEmptyNameIsRefused)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    const QString before = mainXml();
    QTreeWidgetItem* node = w->findPageNode(1);
    // Both ways to a new name are tried, editing in the tree and renamePage(), each with an empty
    // name and with one of blanks only, which counts as empty too.
    for (const char* typed : {"", "   "}) {
        EXPECT_FALSE(w->TreeViewEdited(node, QString::fromUtf8(typed)));
        select(1);
        w->renamePage(QString::fromUtf8(typed));
    }
    EXPECT_EQ(mainXml(), before);
    EXPECT_EQ(node->text(0), QStringLiteral("新页面1"));
    // A proper name through the same edit handler is accepted and reaches the file, so the
    // refusals above are due to the names.
    EXPECT_TRUE(w->TreeViewEdited(node, QStringLiteral("首页")));
    EXPECT_TRUE(mainXml().contains(QStringLiteral("<name>首页</name>")));
}

// A file name from the project file is used only when it has the form "page<n>.xml":
// "../outside.xml" must not reach the file system.
TEST_F(PageCommandsTest, UnsafePageFileNamesAreNeverUsed)
{
    openFixture(QStringLiteral("damaged"));
    select(3);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->clearPageContent();
    // The refusal is logged as error 113, which tells it apart from a clear that silently did
    // nothing.
    EXPECT_TRUE(log().contains(QStringLiteral("error: 113")));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->clearPageNote();
    select(3);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    // The note's name follows from the page's file name, so outside.htm is at risk as much as
    // outside.xml; both must outlast clearing, note removal and deletion.
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("outside.xml"))));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("outside.htm"))));
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("outside.xml"))),
              testsupport::readBytes(QStringLiteral(TARVIK_FIXTURES_DIR) + QStringLiteral("/projects/damaged/outside.xml")));
    // The entry itself goes, so the project can be mended from the tree.
    EXPECT_EQ(treeLines(), (QStringList{"好(1)", "缺文件(2)"}));
    EXPECT_EQ(journal("delete"), QStringList{QStringLiteral("3")});

    // A page whose file is missing is deleted without complaint.
    select(2);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    EXPECT_EQ(treeLines(), QStringList{QStringLiteral("好(1)")});
}

} // namespace
