/*
 * Follows page tabs through opening, switching, closing and scrolling, by way of the fixture's
 * open() and the window's own handlers. The window keeps parallel lists with one entry per tab,
 * and currentTab indexes all of them; the forms and documents named there are found through
 * findComponent. Opening appends to the lists, closing removes from them, and a switch changes
 * which form is shown and which document is current. The tests therefore check after each step
 * that lists, visible form, current document and strip layout still agree.
 */
#include "mainwindow/tabs_fixture.h"
#include "platform/controls.h"
#include <QApplication>
#include <QMouseEvent>

namespace {

// The bytes are in blue, green, red order, the reverse of the HTML notation beside it.
constexpr platform::TColor kCurrentColour = 0xF0DFD9; // #D9DFF0
constexpr platform::TColor kOtherColour = 0xF0F0F0;

class PageTabsTest : public TabsTest {
protected:
    // Calls the label's handler directly, without a mouse event; `tab` is a position in the strip
    // and not a page id.
    void click(int tab) { w->tabLabelClick(w->findComponent(w->tabLabelNames[tab])); }

    // Expects an open tab, because currentTab is used as an index. Exactly one form may be
    // visible, and the form and document pointers must belong to that same tab.
    void expectOnlyCurrentFormShown() const
    {
        for (int i = 0; i < w->tabFormNames.size(); ++i)
            EXPECT_EQ(w->tabForm(i)->isHidden(), i != w->currentTab) << i;
        EXPECT_EQ(w->currentPageForm, w->tabForm(w->currentTab));
        EXPECT_EQ(w->XMLDocumentPage, w->tabDocument(w->currentTab));
    }
};

TEST_F(PageTabsTest, OpeningFillsEveryPerTabListAndReopeningOnlySwitches)
{
    open(1);
    open(3);
    EXPECT_EQ(w->tabPageIds, QStringList({"1", "3"}));
    EXPECT_EQ(w->tabCaptions, QStringList({"首页", "详情"}));
    EXPECT_EQ(w->tabPageFiles, QStringList({"page1.xml", "page3.xml"}));
    // Documents and forms are numbered by opening, so page 3 gets jForm2, while the strip controls
    // below carry the page id, as in tabControlLabel3.
    EXPECT_EQ(w->tabDocNames, QStringList({"XMLDocument1", "XMLDocument2"}));
    EXPECT_EQ(w->tabFormNames, QStringList({"jForm1", "jForm2"}));
    EXPECT_EQ(w->tabSelections, QStringList({"", ""}));
    EXPECT_EQ(w->tabWritten, QStringList({"true", "true"}));
    EXPECT_EQ(w->tabSaved, QStringList({"true", "true"}));
    // A freshly opened page has one snapshot, number 1, which is also the saved one, and its undo
    // position is 0.
    EXPECT_EQ(w->tabUndoPos, QStringList({"0", "0"}));
    EXPECT_EQ(w->tabSavedSnapshot, QStringList({"1", "1"}));
    EXPECT_EQ(w->tabLabelNames, QStringList({"tabControlLabel1", "tabControlLabel3"}));
    EXPECT_EQ(w->tabBevelNames, QStringList({"tabControlBevel1", "tabControlBevel3"}));
    EXPECT_EQ(w->tabCloseImageNames, QStringList({"tabControlImage1", "tabControlImage3"}));
    EXPECT_EQ(w->currentTab, 1);
    EXPECT_EQ(strip(w->tabLabelNames[0])->Caption(), QStringLiteral(" 首页"));
    EXPECT_EQ(strip(w->tabLabelNames[0])->Hint(), QStringLiteral("双击放大缩小"));
    EXPECT_EQ(strip(w->tabCloseImageNames[0])->Hint(), QStringLiteral("关闭页面"));
    expectOnlyCurrentFormShown();
    expectPackedStrip();
    EXPECT_EQ(snapshots("page1"), QStringList({"page1.1"}));
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1"}));

    // The tree opens an open page by switching to it, scrolled back to its corner.
    w->tabForm(0)->move(-300, -500);
    // An unchanged component count shows that opening the page again made no second form, document
    // or strip control.
    const int owned = w->componentCount();
    open(1);
    EXPECT_EQ(w->tabPageIds, QStringList({"1", "3"}));
    EXPECT_EQ(w->currentTab, 0);
    EXPECT_EQ(w->componentCount(), owned);
    EXPECT_EQ(w->currentPageForm->pos(), QPoint(0, 0));
    EXPECT_EQ(snapshots("page1"), QStringList({"page1.1"}));
    expectOnlyCurrentFormShown();
}

TEST_F(PageTabsTest, StripPicturesAndColoursFollowTheCurrentTab)
{
    open(1);
    open(2);
    open(3);
    struct Case {
        int current;
        const char* begin;
        const char* images[3];
    };
    // Each image depends on the tabs on both sides of it. The one just before the current tab is
    // middleGW, the current tab's own is middleWG or, in last place, endW, and the remaining ones
    // are the plain middle or end. The strip start has its own picture for when the first tab is
    // current.
    const Case cases[] = {
        {2, "tabsheetbegin.bmp", {"tabsheetmiddle.bmp", "tabsheetmiddleGW.bmp", "tabsheetendW.bmp"}},
        {0, "tabsheetbeginW.bmp", {"tabsheetmiddleWG.bmp", "tabsheetmiddle.bmp", "tabsheetend.bmp"}},
        {1, "tabsheetbegin.bmp", {"tabsheetmiddleGW.bmp", "tabsheetmiddleWG.bmp", "tabsheetend.bmp"}},
        {2, "tabsheetbegin.bmp", {"tabsheetmiddle.bmp", "tabsheetmiddleGW.bmp", "tabsheetendW.bmp"}},
    };
    bool first = true;
    for (const Case& c : cases) {
        // The first case checks the state left by opening page 3, so it needs no click. The last
        // one reaches the same tab by clicking and must look the same.
        if (!first)
            click(c.current);
        first = false;
        EXPECT_EQ(w->currentTab, c.current);
        EXPECT_EQ(w->tabStripBegin->property("picture").toString(), QLatin1String(c.begin)) << c.current;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(picture(w->tabCloseImageNames[i]), QLatin1String(c.images[i])) << c.current << " " << i;
            EXPECT_EQ(strip(w->tabLabelNames[i])->Color(), i == c.current ? kCurrentColour : kOtherColour);
        }
        expectOnlyCurrentFormShown();
        expectPackedStrip();
    }
}

TEST_F(PageTabsTest, ClosingATabKeepsTheRightOneCurrentAndPacksTheStrip)
{
    struct Case {
        int close;
        int currentBefore;
        QStringList idsAfter;
        QString currentIdAfter;
    };
    // `close` and `currentBefore` are positions, the other two columns page ids. In the third case
    // page 2 is current at position 1; closing position 0 moves it to position 0, so the index
    // must drop by one for the page to stay the same.
    const Case cases[] = {
        {1, 2, {"1", "3"}, "3"}, // the third stays current and moves to the second place
        {2, 2, {"1", "2"}, "2"}, // the current last one: the one before it
        {0, 1, {"2", "3"}, "2"}, // one before the current
        {1, 1, {"1", "3"}, "3"}, // the current middle one: the one after it
    };
    for (const Case& c : cases) {
        closeTabs();
        open(1);
        open(2);
        open(3);
        click(c.currentBefore);
        // Both names are read before the close, because the lists lose the tab's entry with it.
        const QString closedForm = w->tabFormNames[c.close];
        const QString closedDoc = w->tabDocNames[c.close];
        w->closePageTab(c.close, QString());
        EXPECT_EQ(w->tabPageIds, c.idsAfter) << c.close;
        // value() gives an empty string when currentTab is out of range, so a wrong index fails
        // the comparison instead of stopping the run.
        EXPECT_EQ(w->tabPageIds.value(w->currentTab), c.currentIdAfter) << c.close;
        EXPECT_EQ(w->previousTab, -1);
        EXPECT_EQ(w->findComponent(closedForm), nullptr);
        EXPECT_EQ(w->findComponent(closedDoc), nullptr);
        EXPECT_TRUE(confirms().isEmpty()); // unchanged pages ask nothing
        const QString last = w->tabCloseImageNames.last();
        // Two tabs remain, so position 1 is the last one and being current there selects the other
        // end picture.
        EXPECT_EQ(picture(last), w->currentTab == 1 ? "tabsheetendW.bmp" : "tabsheetend.bmp");
        expectOnlyCurrentFormShown();
        expectPackedStrip();
    }
}

TEST_F(PageTabsTest, ClosingTheOnlyTabLeavesNoPageBehind)
{
    open(3);
    // Makes sure the scroll bar exists while a page is open; without this, its absence after the
    // close would prove nothing.
    ASSERT_NE(control(QStringLiteral("PanelPage_VScrollBar")), nullptr);
    w->closePageTab(0, QString());
    EXPECT_EQ(w->currentTab, -1);
    EXPECT_TRUE(w->tabStripBegin->isHidden());
    for (const char* name : {"PanelPage_VScrollBar", "PanelPage_HPanel", "PanelPage_HPanelRight", "PanelPage_HScrollBar",
                             "jForm1", "XMLDocument1", "tabControlLabel3", "tabControlBevel3", "tabControlImage3"})
        EXPECT_EQ(w->findComponent(QLatin1String(name)), nullptr) << name;
    // An entry left behind in one of these parallel lists would shift the positions of each tab
    // opened later.
    for (const QStringList* list : {&w->tabPageIds, &w->tabCaptions, &w->tabPageFiles, &w->tabDocNames, &w->tabFormNames,
                                    &w->tabSelections, &w->tabWritten, &w->tabSaved, &w->tabUndoPos, &w->tabSavedSnapshot,
                                    &w->tabLabelNames, &w->tabBevelNames, &w->tabCloseImageNames})
        EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(w->currentPageForm, nullptr);
    EXPECT_EQ(w->XMLDocumentPage, nullptr);
    EXPECT_FALSE(w->TreeView->isHidden());
    EXPECT_TRUE(snapshots("page3").isEmpty());

    open(3);
    EXPECT_FALSE(w->tabStripBegin->isHidden());
    // The numbering starts again at 1 once no tab is open.
    EXPECT_EQ(w->tabFormNames, QStringList({"jForm1"}));
    expectPackedStrip();
}

// The close image is freed by the close it starts: the close runs after its click.
TEST_F(PageTabsTest, MouseClicksOnTheStripSwitchAndClose)
{
    open(1);
    open(3);
    const auto clickOn = [](QWidget* target) {
        const QPointF at(2, 2);
        // The press reports the left button as held and the release reports none, as in a real
        // click. sendEvent delivers both before it returns.
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    clickOn(control(w->tabLabelNames[0]));
    EXPECT_EQ(w->currentTab, 0);
    clickOn(control(w->tabCloseImageNames[1]));
    // Both tabs are still there right after the click, since the close is only waiting in the
    // event queue. processEvents then runs it.
    EXPECT_EQ(w->tabPageIds.size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tabPageIds, QStringList({"1"}));
    EXPECT_EQ(w->currentTab, 0);
    expectPackedStrip();
}

// Without restoring the tab's own (empty) selection, the other page's components
// stayed selected on this one.
TEST_F(PageTabsTest, ASwitchSelectsWhatTheTabHadSelected)
{
    open(2);
    auto* button = dynamic_cast<platform::TControl*>(w->findComponent(QStringLiteral("page2_jButton1")));
    ASSERT_TRUE(button);
    // Left is 10 and top is 20, two different numbers, so that swapped position lists would be
    // noticed below.
    button->setBounds(10, 20, 96, 22);
    w->selectComponent(button);
    EXPECT_EQ(w->tabSelections, QStringList({"page2_jButton1"}));

    open(3);
    // A tab opened for the first time starts with nothing selected.
    EXPECT_TRUE(w->selectedNames.isEmpty());
    click(0);
    EXPECT_EQ(w->selectedNames, QStringList({"page2_jButton1"}));
    EXPECT_EQ(w->selectedTops, QStringList({"20"}));
    EXPECT_EQ(w->selectedLefts, QStringList({"10"}));
    click(1);
    EXPECT_TRUE(w->selectedNames.isEmpty());
}

TEST_F(PageTabsTest, PageDocumentByIdIsTheTabsWithItsChangesOrReadFromTheFile)
{
    open(3);
    // The change is marked but not saved, so document and file differ: 999 in memory and 1024 on
    // disk, as the last line confirms.
    change(QStringLiteral("999"));
    EXPECT_EQ(w->getPageDocument(3), w->XMLDocumentPage);
    // Page 1 has no tab, so its document is read from the file and must not be the one being
    // edited. An id the project does not know gives nullptr.
    platform::XmlDocument* closed = w->getPageDocument(1);
    ASSERT_NE(closed, nullptr);
    EXPECT_NE(closed, w->XMLDocumentPage);
    EXPECT_EQ(closed->documentElement().findChild(QStringLiteral("pageWidth")).text(), "1024");
    EXPECT_EQ(w->getPageDocument(42), nullptr);
    EXPECT_EQ(widthInFile(3), "1024");
}

// An empty document written over an unreadable page file would lose what it holds.
TEST_F(PageTabsTest, BadPageFilesOpenNoUsableTabAndAreNeverOverwritten)
{
    // A name from the project file that leads out of "pages" opens nothing at all.
    w->openPageTab(9, QStringLiteral("../main.xml"), QStringLiteral("x"));
    EXPECT_TRUE(w->tabPageIds.isEmpty());
    EXPECT_EQ(w->findComponent(QStringLiteral("jForm1")), nullptr);
    EXPECT_TRUE(log().contains(QStringLiteral("error: 90")));

    // A file that cannot be read opens no tab, so nothing is ever written over it.
    testsupport::writeBytes(pageFile(3), "<page><nameList>");
    open(3);
    EXPECT_TRUE(w->tabPageIds.isEmpty());
    EXPECT_EQ(w->XMLDocumentPage, nullptr);
    // Writing all pages must leave the broken file byte for byte as it was.
    w->writeAllPages(QStringLiteral("redo"));
    EXPECT_EQ(pageBytes(3), QByteArray("<page><nameList>"));
}

TEST_F(PageTabsTest, AnOverlongStripScrollsToShowTheCurrentTab)
{
    // The nine extra pages are opened by openPageTab directly, because the project's tree lists
    // only pages 1 to 3. The long captions make the strip wider than its space.
    for (int id = 4; id <= 12; ++id) {
        QFile::copy(pageFile(1), pageFile(id));
        w->openPageTab(id, QStringLiteral("page%1.xml").arg(id), QStringLiteral("一个相当长的页面标题 %1").arg(id));
    }
    ASSERT_EQ(w->tabPageIds.size(), 9);
    QWidget* sheet = w->PanelTabSheet;
    const int buttons = w->PanelTabControlButton->x();
    // The rest of the test makes sense only if the strip really runs past the scroll buttons.
    ASSERT_GT(w->tabStripEnd, buttons);
    // The newest tab ends where the scroll buttons begin.
    EXPECT_EQ(sheet->x() + w->tabStripEnd, buttons);
    EXPECT_FALSE(w->PanelTabControlButton->isHidden());
    EXPECT_TRUE(w->SpeedButtonPageLeft->isEnabled());

    // The first tab shows with four pixels of the strip start before it.
    click(0);
    EXPECT_EQ(sheet->x() + control(w->tabLabelNames[0])->x(), 4);
    EXPECT_TRUE(w->SpeedButtonPageRight->isEnabled());

    w->scrollTabsRight();
    EXPECT_LT(sheet->x(), 0);
    // Becomes 1 if some tab ends exactly at the scroll buttons: scrolling right stops at tab
    // borders and does not cut a tab off.
    int shownEnd = 0;
    for (const QString& name : w->tabCloseImageNames)
        if (sheet->x() + rightOf(control(name)) == buttons)
            shownEnd = 1;
    EXPECT_EQ(shownEnd, 1);

    const int before = sheet->x();
    w->scrollTabsLeft();
    EXPECT_GT(sheet->x(), before);
    // Twenty steps are more than nine tabs need, so the extra ones must stop at the first tab with
    // the same four pixels as before.
    for (int i = 0; i < 20; ++i)
        w->scrollTabsLeft();
    EXPECT_EQ(sheet->x() + control(w->tabLabelNames[0])->x(), 4);
}

} // namespace
