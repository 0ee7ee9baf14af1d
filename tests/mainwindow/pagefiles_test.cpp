#include "mainwindow/tabs_fixture.h"
#include "platform/controls.h"
#include <QToolButton>

// Page files as the tabs meet them: repaired on the way in, refused when they are no
// page, told apart by file where two entries share an id; and the tab strip after a
// rename and under its scroll buttons.

namespace {

class PageFilesTest : public TabsTest {
protected:
    QStringList nameListOf(int id) const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(pageFile(id));
        QStringList out;
        for (const platform::XmlNode& n : doc.documentElement().findChild(QStringLiteral("nameList")).children())
            out << n.text();
        return out;
    }
    // Page 3 with its nameList in the other order than its componet section.
    void disorderPage3()
    {
        QByteArray bytes = pageBytes(3);
        const qsizetype from = bytes.indexOf("<nameList>"), to = bytes.indexOf("</nameList>");
        QByteArray list = bytes.mid(from, to - from);
        list.replace("page3_jButton1", "@").replace("page3_jLabel1", "page3_jButton1").replace("@", "page3_jLabel1");
        bytes.replace(from, to - from, list);
        testsupport::writeBytes(pageFile(3), bytes);
        ASSERT_EQ(nameListOf(3), (QStringList{"page3_jLabel1", "page3_jButton1"}));
    }
};

// The repair was handed the full path and returned at once, so a page whose sections
// disagree opened as it was.
TEST_F(PageFilesTest, APageWhoseSectionsDisagreeIsRepairedWhenItOpensAndReloads)
{
    disorderPage3();
    open(3);
    ASSERT_EQ(w->tabPageIds, QStringList{"3"});
    EXPECT_EQ(nameListOf(3), (QStringList{"page3_jButton1", "page3_jLabel1"}));

    disorderPage3();
    w->reloadPageForm();
    EXPECT_EQ(nameListOf(3), (QStringList{"page3_jButton1", "page3_jLabel1"}));
    disorderPage3();
    w->reloadPageComponents();
    EXPECT_EQ(nameListOf(3), (QStringList{"page3_jButton1", "page3_jLabel1"}));
}

// Opened, another XML file took the page's elements at the next save of all pages.
TEST_F(PageFilesTest, AnotherXmlFileUnderAPageNameIsRefusedAndNeverWritten)
{
    const QByteArray html("<html>\n<body><p>kept</p></body>\n</html>\n");
    testsupport::writeBytes(pageFile(3), html);
    const int owned = w->componentCount();
    open(3);
    EXPECT_TRUE(w->tabPageIds.isEmpty());
    EXPECT_EQ(w->currentTab, -1);
    EXPECT_EQ(w->componentCount(), owned) << "no form, document or tab control left behind";
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("page3.xml"))) << messages().first().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("error: 90"))) << log().toStdString();

    open(1);
    change(QStringLiteral("900"));
    w->saveAll();
    EXPECT_EQ(widthInFile(1), QStringLiteral("900"));
    EXPECT_EQ(pageBytes(3), html);
}

// A page file that could not be read left an empty tab whose close wrote nothing useful.
TEST_F(PageFilesTest, AnUnreadablePageFileOpensNoTab)
{
    testsupport::writeBytes(pageFile(3), "<page><nameList>");
    QFile::remove(pageFile(2));
    for (int id : {3, 2}) {
        SCOPED_TRACE(id);
        platform::ui::clearRecords();
        open(id);
        EXPECT_TRUE(w->tabPageIds.isEmpty());
        EXPECT_EQ(w->tabStripBegin == nullptr || w->tabStripBegin->isHidden(), true);
        EXPECT_EQ(messages().size(), 1);
    }
    EXPECT_EQ(pageBytes(3), QByteArray("<page><nameList>"));
    open(1);
    EXPECT_EQ(w->tabPageIds, QStringList{"1"});
    EXPECT_EQ(w->tabFormNames, QStringList{"jForm1"});
}

// The rename looked for a QLabel on the strip, found none, and the tab kept its caption.
TEST_F(PageFilesTest, RenamingAnOpenPageShowsTheNewCaptionOnItsRealTab)
{
    open(1);
    open(3);
    const int before = strip(w->tabLabelNames[0])->width();
    select(1);
    w->renamePage(QStringLiteral("一个很长很长的页面名称"));
    EXPECT_EQ(w->tabCaptions[0], QStringLiteral("一个很长很长的页面名称"));
    EXPECT_EQ(strip(w->tabLabelNames[0])->Caption(), QStringLiteral("一个很长很长的页面名称"));
    EXPECT_GT(strip(w->tabLabelNames[0])->width(), before);
    EXPECT_EQ(strip(w->tabLabelNames[0])->y(), 2);
    EXPECT_EQ(strip(w->tabLabelNames[0])->height(), 22);
    expectPackedStrip();
    EXPECT_EQ(w->PanelTabSheet->width(), w->tabStripEnd);
    EXPECT_EQ(strip(w->tabLabelNames[1])->Caption(), QStringLiteral(" 详情"));
}

// The two buttons were made but never connected: clicking them did nothing.
TEST_F(PageFilesTest, TheStripButtonsScrollTheTabs)
{
    const QString longName(40, QChar(0x9875)); // wider than the strip together
    for (int id : {1, 2, 3}) {
        select(id);
        w->renamePage(longName + QString::number(id));
        w->findPageNode(id)->setText(0, longName + QString::number(id));
    }
    for (int id : {1, 2, 3})
        open(id);
    ASSERT_LT(w->PanelTabSheet->x(), 0) << "the last tab is current and shown";
    w->tabLabelClick(w->findComponent(w->tabLabelNames[0]));
    const int first = w->PanelTabSheet->x();
    ASSERT_TRUE(w->PanelTabControlButton->isVisible());
    ASSERT_TRUE(w->SpeedButtonPageRight->isEnabled());

    w->SpeedButtonPageRight->click();
    const int scrolled = w->PanelTabSheet->x();
    EXPECT_LT(scrolled, first);
    EXPECT_TRUE(w->SpeedButtonPageLeft->isEnabled());
    w->SpeedButtonPageLeft->click();
    EXPECT_GT(w->PanelTabSheet->x(), scrolled);
}

class DuplicateIdsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        w->show();
        openFixture(QStringLiteral("dupids"));
        ASSERT_TRUE(w->projectOpen);
    }
    // The top-level node with that caption.
    QTreeWidgetItem* node(const QString& caption) const
    {
        for (int i = 0; i < w->TreeView->topLevelItemCount(); ++i)
            if (w->TreeView->topLevelItem(i)->text(0) == caption)
                return w->TreeView->topLevelItem(i);
        return nullptr;
    }
    void openNode(const QString& caption)
    {
        w->TreeView->setCurrentItem(node(caption));
        w->openSelectedPage();
    }
};

// Entries sharing an id were found by id alone: the second page opened the first
// one's file, and deleting one page deleted both entries and both files.
TEST_F(DuplicateIdsTest, IdsUsedTwiceAreReportedAndEachEntryKeepsItsOwnFile)
{
    const QStringList reported = messages();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().contains(QStringLiteral("页面编号重复：2"))) << reported.first().toStdString();
    EXPECT_TRUE(reported.first().contains(QStringLiteral("page4.xml")));
    ASSERT_NE(node(QStringLiteral("甲")), nullptr);
    ASSERT_NE(node(QStringLiteral("乙")), nullptr);

    openNode(QStringLiteral("乙"));
    EXPECT_EQ(w->tabPageFiles, QStringList{"page4.xml"});
    EXPECT_EQ(w->tabCaptions, QStringList{"乙"});
    // The other page of id 2 waits until this one is closed.
    platform::ui::clearRecords();
    openNode(QStringLiteral("甲"));
    EXPECT_EQ(w->tabPageFiles, QStringList{"page4.xml"});
    EXPECT_EQ(messages().size(), 1);

    // Renaming 甲 leaves 乙's entry and tab alone.
    w->TreeView->setCurrentItem(node(QStringLiteral("甲")));
    w->renamePage(QStringLiteral("甲二"));
    EXPECT_EQ(w->tabCaptions, QStringList{"乙"});
    EXPECT_EQ(entries(), (QStringList{"1 首页 0 page1.xml page1.html", "2 甲二 0 page2.xml page2.html",
                                      "2 乙 0 page4.xml page4.html"}));

    // 乙 is open: 甲 may still go, and takes nothing of 乙 with it.
    w->TreeView->setCurrentItem(node(QStringLiteral("甲")));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    EXPECT_EQ(entries(), (QStringList{"1 首页 0 page1.xml page1.html", "2 乙 0 page4.xml page4.html"}));
    EXPECT_EQ(pageFiles(), (QStringList{"page1.xml", "page4.xml"}));
    EXPECT_TRUE(journal("delete").isEmpty()) << "the journal's id would take 乙 along at the next sync";
    closeTabs();
    openNode(QStringLiteral("乙"));
    EXPECT_EQ(w->tabPageFiles, QStringList{"page4.xml"});
}

} // namespace
