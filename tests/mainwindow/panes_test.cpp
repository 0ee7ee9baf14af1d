/*
 * Drives the main form's side panes, fold buttons, component list, tab scroll buttons and two page
 * document helpers on a live form, then reads the widgets and the document back. The fixture
 * starts the designer on its program folder with a fixed work area and reaches the form through w.
 * Tests that need page content build it as text with entry and lend it to the form through
 * openPage, which stands in for an open tab 0. The list is compared through listed, which turns
 * the tree into indented lines. The lent document has to be taken back before the designer closes,
 * which TearDown does.
 */
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "support/designer.h"
#include "support/harness.h"
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class PanesTest : public ProgramFolderTest {
protected:
    TFormMain* w = nullptr;
    // Owned by the fixture and lent to the form by address in openPage, so the form must not hold
    // on to it beyond the test.
    platform::XmlDocument page;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Set before the designer starts, so the form is already built against 1200 by 800 and the
        // expected sizes do not hang on the screen of the machine.
        TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
        testsupport::startDesigner(appPath());
        w = FormMain;
        w->show();
    }
    void TearDown() override
    {
        // Checks FormMain and not w, since the global is null when there is no form to clean up.
        // The page pointer and tab index are reset while the form still lives, because the
        // document belongs to this fixture.
        if (FormMain) {
            FormMain->XMLDocumentPage = nullptr;
            FormMain->currentTab = -1;
        }
        testsupport::closeDesigner();
        // The override is static and would otherwise carry over into the next test of the same
        // process.
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    int clientWidth() const { return w->centralWidget()->width(); }
    // Sets the panel widths behind the form's back: splitters, restore buttons and area states
    // stay as they were. A test can so put the panes into widths that no toggle produces, such as
    // 100.
    void widths(int left, int right)
    {
        w->PanelLeft->setFixedWidth(left);
        w->PanelRight->setFixedWidth(right);
    }
    // The text given as componet becomes the component entries, while rest is placed beside that
    // element under the page root, as the comments test needs. No real tab is made; currentTab 0
    // merely points the form at this document.
    void openPage(const QString& componet, const QString& rest = QString())
    {
        page.loadFromText(QStringLiteral("<page><nameList/><componet>") + componet + QStringLiteral("</componet>") + rest
                          + QStringLiteral("</page>"));
        w->XMLDocumentPage = &page;
        w->currentTab = 0;
    }
    // Each component is an element named after the component, with the name repeated inside. An
    // empty htmlId leaves that element out instead of writing an empty one, and extra is inserted
    // as it is, so it must be well-formed XML. The arguments go into one arg call, which fills the
    // places in a single pass, so a percent sign inside a value is not expanded again.
    static QString entry(const char* name, const char* type, const char* pareant, const char* htmlId, const char* extra = "")
    {
        return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>%3</pareant>%4%5</%1>")
            .arg(QLatin1String(name), QLatin1String(type), QLatin1String(pareant),
                 *htmlId ? QStringLiteral("<htmlId>%1</htmlId>").arg(QLatin1String(htmlId)) : QString(), QLatin1String(extra));
    }
    // The component list as indented lines of node texts.
    QStringList listed() const
    {
        QStringList out;
        // The iterator visits a parent before its children, so the lines come out in the order the
        // tree shows them. Two spaces stand for each level: a child of a top level node has depth
        // 1 and gets two.
        for (QTreeWidgetItemIterator it(w->TreeViewList); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return out;
    }
};

TEST_F(PanesTest, WindowStartsWithBothPanesOpen)
{
    // These values are the resting state that the toggles in the tests below return to: 241 and
    // 251 for the panes, 8 for the splitters, 261 for the component view.
    EXPECT_EQ(w->PanelLeft->width(), 241);
    EXPECT_EQ(w->PanelRight->width(), 251);
    EXPECT_EQ(w->SplitterLeft->width(), 8);
    EXPECT_EQ(w->SplitterRight->width(), 8);
    EXPECT_TRUE(w->BitBtnShowPageTree->isHidden());
    EXPECT_TRUE(w->BitBtnComponentLeftRight->isHidden());
    EXPECT_TRUE(w->TreeView->isHidden());
    EXPECT_TRUE(w->TreeViewList->isHidden());
    EXPECT_EQ(w->LabelPage->text(), QStringLiteral("页面"));
    EXPECT_EQ(w->LabelPropert->text(), QStringLiteral("属性"));
    EXPECT_EQ(w->ListViewComponent->height(), 261);
    EXPECT_EQ(w->propertyAreaState, "up");
    EXPECT_EQ(w->paletteAreaState, "down");
    EXPECT_TRUE(w->SpeedButtonNormal->isChecked());
    EXPECT_EQ(w->SpeedButtonNormal->text(), QStringLiteral("常规"));
    EXPECT_EQ(w->CoolBar->height(), 28);
    EXPECT_EQ(w->Panel1->height(), 20);
    EXPECT_EQ(w->PanelTabControl->height(), 24);
    EXPECT_EQ(w->PanelTabControlButton->size(), QSize(43, 24));
    // The left edge plus the button panel's width of 43 equals the strip's width, so the panel
    // sits flush with the right end.
    EXPECT_EQ(w->PanelTabControlButton->x() + 43, w->PanelTabControl->width());
    EXPECT_EQ(w->PanelProperty->layout()->count(), 1); // the property sheet, docked
    EXPECT_EQ(w->StatusBar->findChild<QLabel*>(QStringLiteral("StatusBarPanel0"))->width(), 300);
    EXPECT_EQ(w->StatusBar->findChild<QLabel*>(QStringLiteral("StatusBarPanel1"))->width(), 50);
}

TEST_F(PanesTest, WholePageOpensBothOnlyWhenBothAreFolded)
{
    // A pane narrower than its full width counts as folded. 100 and 250 lie below 241 and 251, so
    // both open; 300 and 100 leave the left one unfolded, which is enough to fold both. The widths
    // are set anew before each toggle, so an earlier case does not decide a later one.
    struct Case {
        int left, right;
        bool opens;
    } cases[] = {{241, 251, false}, {0, 251, false}, {241, 0, false}, {300, 100, false}, {0, 0, true}, {100, 250, true}};
    for (const Case& c : cases) {
        widths(c.left, c.right);
        w->toggleWholePage();
        EXPECT_EQ(w->PanelLeft->width(), c.opens ? 241 : 0) << c.left << "," << c.right;
        EXPECT_EQ(w->PanelRight->width(), c.opens ? 251 : 0) << c.left << "," << c.right;
        EXPECT_EQ(w->SplitterLeft->width(), c.opens ? 8 : 0);
        EXPECT_EQ(w->SplitterRight->width(), c.opens ? 8 : 0);
        EXPECT_EQ(w->BitBtnShowPageTree->isHidden(), c.opens);
        EXPECT_EQ(w->BitBtnComponentLeftRight->isHidden(), c.opens);
    }
    widths(241, 251);
    w->toggleWholePage();
    // 29 is the tool bar's height of 28 plus one pixel. The right button is placed from the
    // client's right edge, so its x is computed from the live width.
    EXPECT_EQ(w->BitBtnShowPageTree->pos(), QPoint(0, 29));
    EXPECT_EQ(w->BitBtnComponentLeftRight->pos(), QPoint(clientWidth() - 15, 29));
}

TEST_F(PanesTest, PageTreeCommandSwitchesContentFirstThenFolds)
{
    w->pageTreeShow();
    // Folded by hand while the left pane is about to show the component list, so the next command
    // has two things it could change: the content and the width. It may change just the content.
    widths(0, 251);
    w->ComponentListShow();
    ASSERT_FALSE(w->TreeViewList->isHidden());
    w->togglePageTreePane(); // back to the page tree, pane stays folded
    EXPECT_FALSE(w->TreeView->isHidden());
    EXPECT_TRUE(w->TreeViewList->isHidden());
    EXPECT_EQ(w->PanelLeft->width(), 0);
    w->togglePageTreePane();
    EXPECT_EQ(w->PanelLeft->width(), 241);
    EXPECT_EQ(w->SplitterLeft->width(), 8);
    EXPECT_TRUE(w->BitBtnShowPageTree->isHidden());

    // With the page tree showing, the width alone decides: 241 and above folds to 0, while 100 and
    // even 1 open to the full 241 instead of folding further.
    struct Case {
        int width, expected;
    } cases[] = {{300, 0}, {241, 0}, {100, 241}, {1, 241}};
    for (const Case& c : cases) {
        w->PanelLeft->setFixedWidth(c.width);
        w->togglePageTreePane();
        EXPECT_EQ(w->PanelLeft->width(), c.expected) << c.width;
    }
}

TEST_F(PanesTest, RightPaneAndRestoreButtonsFollowTheToolBar)
{
    // The last case, 400, has to end folded, because the steps after the loop start from a right
    // pane of width 0.
    struct Case {
        int width, expected;
    } cases[] = {{251, 0}, {0, 251}, {100, 251}, {400, 0}};
    for (const Case& c : cases) {
        w->PanelRight->setFixedWidth(c.width);
        w->toggleRightPane();
        EXPECT_EQ(w->PanelRight->width(), c.expected) << c.width;
        EXPECT_EQ(w->BitBtnComponentLeftRight->isHidden(), c.expected != 0);
    }
    ASSERT_EQ(w->PanelRight->width(), 0);
    w->togglePageTreePane(); // the tree is hidden: it is shown, not folded
    w->togglePageTreePane();
    ASSERT_EQ(w->PanelLeft->width(), 0);
    // Both panes are folded now, so both restore buttons are on view. Without the tool bar's 28
    // pixels they move up from 29 to 1, and go back down when it returns.
    w->toggleToolBar();
    EXPECT_TRUE(w->CoolBar->isHidden());
    EXPECT_EQ(w->BitBtnShowPageTree->y(), 1);
    EXPECT_EQ(w->BitBtnComponentLeftRight->y(), 1);
    w->toggleToolBar();
    EXPECT_FALSE(w->CoolBar->isHidden());
    EXPECT_EQ(w->BitBtnComponentLeftRight->y(), 29);
    // Uses the buttons themselves and not the toggle methods, so a lost connection between button
    // and pane fails here.
    w->BitBtnShowPageTree->click();
    EXPECT_EQ(w->PanelLeft->width(), 241);
    w->BitBtnComponentLeftRight->click();
    EXPECT_EQ(w->PanelRight->width(), 251);
}

TEST_F(PanesTest, FoldButtonsEnlargeOneAreaAtATime)
{
    const QString down = appPath() + QStringLiteral("images\\down.bmp");
    const QString up = appPath() + QStringLiteral("images\\up.bmp");
    // Enlarging the property area squeezes the component view from 261 to 52. The other area's
    // fold button is hidden meanwhile, so the user cannot enlarge both at once; folding back must
    // show it again.
    w->togglePropertyArea();
    EXPECT_EQ(w->ListViewComponent->height(), 52);
    EXPECT_EQ(w->propertyAreaState, "down");
    // The glyph property holds the path of the picture, so the arrow can be compared as text. It
    // points the way the area is folded next.
    EXPECT_EQ(w->SpeedButtonPropertUpDown->property("glyph").toString(), down);
    EXPECT_TRUE(w->SpeedButtonComponentUpDown->isHidden());
    w->togglePropertyArea();
    EXPECT_EQ(w->ListViewComponent->height(), 261);
    EXPECT_EQ(w->propertyAreaState, "up");
    EXPECT_EQ(w->SpeedButtonPropertUpDown->property("glyph").toString(), up);
    EXPECT_FALSE(w->SpeedButtonComponentUpDown->isHidden());
    EXPECT_FALSE(w->SpeedButtonPropertUpDown->isHidden());

    w->togglePaletteArea();
    // The enlarged palette leaves 100 pixels of the right panel to the rest, so the expected
    // height follows the panel and is not a fixed number.
    EXPECT_EQ(w->ListViewComponent->height(), w->PanelRight->height() - 100);
    EXPECT_EQ(w->paletteAreaState, "up");
    EXPECT_EQ(w->SpeedButtonComponentUpDown->property("glyph").toString(), up);
    EXPECT_TRUE(w->SpeedButtonPropertUpDown->isHidden());
    w->togglePaletteArea();
    EXPECT_EQ(w->ListViewComponent->height(), 261);
    EXPECT_EQ(w->paletteAreaState, "down");
    EXPECT_EQ(w->SpeedButtonComponentUpDown->property("glyph").toString(), down);
    EXPECT_FALSE(w->SpeedButtonPropertUpDown->isHidden());
}

TEST_F(PanesTest, ComponentListFollowsParentsSheetsAndHotSpots)
{
    // Covers the ways an entry gets its place. onSheet names p1_jTabControl1_sheet1, a part of the
    // tab control, and comes under tabs. A hot spot goes under its ParentImageName even when
    // pareant says otherwise: p1_jHotOval1 names the panel as its parent but is listed below map.
    openPage(entry("p1_jPanel1", "TJPanel", "jFormRoot", "panel") + entry("p1_jButton1", "TJButton", "p1_jPanel1", "ok")
             + entry("p1_jTabControl1", "TJTabControl", "jFormRoot", "tabs")
             + entry("p1_jLabel1", "TJLabel", "p1_jTabControl1_sheet1", "onSheet")
             + entry("p1_jImages1", "TJImages", "jFormRoot", "map")
             + entry("p1_jHotRectangle1", "TJHotRectangle", "jFormRoot", "hot1", "<ParentImageName>p1_jImages1</ParentImageName>")
             + entry("p1_jHotOval1", "TJHotOval", "p1_jPanel1", "hot2", "<ParentImageName>p1_jImages1</ParentImageName>")
             + entry("p1_jButton2", "TJButton", "jFormRoot", ""));
    w->ComponentListShow();
    EXPECT_EQ(w->LabelPage->text(), QStringLiteral("组件列表"));
    EXPECT_TRUE(w->TreeView->isHidden());
    // Nodes show the htmlId and not the component name, so the last entry, which has none, gives
    // an empty line.
    EXPECT_EQ(listed(), QStringList({"panel", "  ok", "tabs", "  onSheet", "map", "  hot1", "  hot2", ""}));
    for (QTreeWidgetItemIterator it(w->TreeViewList); *it; ++it)
        EXPECT_TRUE((*it)->childCount() == 0 || (*it)->isExpanded());

    // Refilled while shown, left alone while hidden.
    page.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("p1_jButton2")).child(QStringLiteral("htmlId")).setText(QStringLiteral("late"));
    // The entry was written without an htmlId, so child has to create the element for the new text
    // to land in the list.
    w->RefreshComponentList();
    EXPECT_EQ(listed().last(), "late");
    w->ComponentListShow();
    EXPECT_EQ(w->LabelPage->text(), QStringLiteral("页面"));
    EXPECT_FALSE(w->TreeView->isHidden());
    // Emptied by hand after the list is hidden, so any refill by the next refresh would show up as
    // top level nodes.
    w->TreeViewList->clear();
    w->RefreshComponentList();
    EXPECT_EQ(w->TreeViewList->topLevelItemCount(), 0);
}

// A re-layout refreshes the list on every pass: it is refilled only when what it shows
// changed, so a pass that moved nothing keeps its nodes (and what the user folded).
TEST_F(PanesTest, ComponentListIsRefilledOnlyWhenItsEntriesChange)
{
    openPage(entry("p1_jPanel1", "TJPanel", "jFormRoot", "panel") + entry("p1_jButton1", "TJButton", "p1_jPanel1", "ok"));
    w->ComponentListShow();
    QTreeWidgetItem* panel = w->TreeViewList->topLevelItem(0);
    ASSERT_NE(panel, nullptr);
    // Folding the node marks it: a refill makes new nodes and expands them, so a node still folded
    // was kept.
    panel->setExpanded(false);
    // The list does not show a component's left, so this change must not cause a refill.
    page.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("p1_jButton1")).child(QStringLiteral("left")).setText(QStringLiteral("77"));
    w->RefreshComponentList();
    EXPECT_EQ(w->TreeViewList->topLevelItem(0), panel);
    EXPECT_FALSE(panel->isExpanded());
    // A new parent changes the tree. The pointer panel is not used after this refresh, since the
    // refill may have deleted its node.
    page.documentElement().child(QStringLiteral("componet")).child(QStringLiteral("p1_jButton1")).child(QStringLiteral("pareant")).setText(QStringLiteral("jFormRoot"));
    w->RefreshComponentList();
    EXPECT_EQ(listed(), QStringList({"panel", "ok"}));
}

TEST_F(PanesTest, ComponentListWalkEndsOnAComponentInsideItself)
{
    // A damaged page lists p1_jPanel1 twice, once inside its own part; the walk
    // would otherwise descend into it for ever.
    openPage(entry("p1_jPanel1", "TJPanel", "jFormRoot", "a") + entry("p1_jPanel1", "TJPanel", "p1_jPanel1_panel1", "b"));
    w->ComponentListShow();
    // The entry b would belong under p1_jPanel1 through its part p1_jPanel1_panel1, but carries
    // the name of the very node being filled. It is left out, and a stays without children.
    EXPECT_EQ(listed(), QStringList({"a"}));
}

TEST_F(PanesTest, ListSelectionFollowsTheCanvasWithoutFiringBack)
{
    openPage(entry("p1_jPanel1", "TJPanel", "jFormRoot", "panel") + entry("p1_jButton1", "TJButton", "p1_jPanel1", "ok"));
    w->selectedNames = QStringList({"p1_jButton1"});
    w->syncComponentListSelection(); // list hidden: nothing to do
    EXPECT_EQ(w->TreeViewList->currentItem(), nullptr);
    w->ComponentListShow();
    int changes = 0;
    // Connected after the list is filled, so changes made by the filling are not counted.
    QObject::connect(w->TreeViewList, &QTreeWidget::currentItemChanged, [&] { ++changes; });
    w->syncComponentListSelection();
    ASSERT_NE(w->TreeViewList->currentItem(), nullptr);
    EXPECT_EQ(w->TreeViewList->currentItem()->text(0), "ok");
    // The current node did move to ok, yet no signal came out. A handler of currentItemChanged
    // would otherwise take the update for a choice made by the user in the list.
    EXPECT_EQ(changes, 0);
}

TEST_F(PanesTest, TabScrollButtonsShowWhatCanScroll)
{
    const int b = w->PanelTabControlButton->x();
    // left is the strip's offset and end the right end of the tabs within it, so their sum is
    // where the tabs end in view, compared with b. For -40 and b + 40 the sum is exactly b:
    // nothing is cut off on the right, but 40 pixels are on the left. For 0 and b + 1 a single
    // pixel too many brings the buttons up.
    struct Case {
        int left, end;
        bool shown, leftEnabled, rightEnabled;
    } cases[] = {
        {0, b, false, false, false},
        {-40, b + 40, true, true, false},
        {0, b + 1, true, false, true},
        {-40, b + 100, true, true, true},
    };
    for (const Case& c : cases) {
        w->PanelTabSheet->move(c.left, 0);
        w->tabStripEnd = c.end;
        w->updateTabScrollButtons();
        EXPECT_EQ(!w->PanelTabControlButton->isHidden(), c.shown) << c.left << " " << c.end;
        if (c.shown) {
            EXPECT_EQ(w->SpeedButtonPageLeft->isEnabled(), c.leftEnabled) << c.left << " " << c.end;
            EXPECT_EQ(w->SpeedButtonPageRight->isEnabled(), c.rightEnabled) << c.left << " " << c.end;
        }
    }
}

TEST_F(PanesTest, SavedPageDropsCommentsOfDeletedComponents)
{
    const QString project = m_dir->path() + QStringLiteral("/projects/p/");
    QDir().mkpath(project + QStringLiteral("pages"));
    w->projectDir = platform::fs::designer(project);
    // Tab 0 is the current one, so this entry names the file the page is saved to; its folder must
    // exist beforehand.
    w->tabPageFiles = QStringList({"page1.xml"});
    // The orphans stand on both sides of the comment to keep, so a walk that loses its place after
    // a removal can be noticed.
    openPage(entry("p1_jButton1", "TJButton", "jFormRoot", "ok"),
             QStringLiteral("<comments><comment><commentName>gone</commentName><commentText>x</commentText></comment>"
                            "<comment><commentName>p1_jButton1</commentName><commentText>y</commentText></comment>"
                            "<comment><commentName>gone2</commentName><commentText>z</commentText></comment></comments>"));
    w->purgeOrphanComments();
    const platform::XmlNode comments = page.documentElement().child(QStringLiteral("comments"));
    ASSERT_EQ(comments.childCount(), 1);
    EXPECT_EQ(comments.childAt(0).child(QStringLiteral("commentText")).text(), "y");
    // Reads the file into a second document, which shows that the purge also saved the page and
    // did not just change it in memory.
    platform::XmlDocument written;
    written.loadFromFile(project + QStringLiteral("pages/page1.xml"));
    EXPECT_EQ(written.documentElement().child(QStringLiteral("comments")).childCount(), 1);
}

TEST_F(PanesTest, FreeingATabsDocumentFreesOnlyThatOne)
{
    auto* doc = new QObject(w);
    doc->setObjectName(QStringLiteral("XMLDocument1"));
    // The object name is set first, since the tab's document is looked up by the name kept in
    // tabDocNames.
    w->insertComponent(doc);
    // Turns null when the object is destroyed, so the test can ask whether it lives without
    // touching freed memory.
    QPointer<QObject> watched(doc);
    w->tabDocNames = QStringList({"XMLDocument7", "XMLDocument1"});
    // Index 0 names a document that does not exist and index 5 lies past the end of the list.
    // Neither call may free anything.
    w->freePageDocument(0);
    w->freePageDocument(5);
    EXPECT_FALSE(watched.isNull());
    w->freePageDocument(1);
    EXPECT_TRUE(watched.isNull());
    // These names belong to no real tabs, so they are removed before the form closes.
    w->tabDocNames.clear();
}

} // namespace
