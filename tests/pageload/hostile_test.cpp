#include "components/UnitAccordion.h"
#include "components/UnitDataGrid.h"
#include "components/UnitImageButtonBase.h"
#include "components/UnitImages.h"
#include "components/UnitJTabControl.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitNavigation.h"
#include "components/UnitTable.h"
#include "components/partcap.h"
#include "layout/mainLayout.h"
#include "pageload/loader_fixture.h"
#include "platform/canvasextent.h"
#include <climits>
#include <sys/resource.h>

namespace {

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HostilePageTest : public LoaderTest {
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        openProject();
    }
    // Opens the page, then saves it unedited: the file must come back as it was.
    void openAndSaveUnedited(int id)
    {
        open(id);
        const QByteArray opened = testsupport::readBytes(native(QStringLiteral("pages/page%1.xml").arg(id)));
        w->markModified();
        w->savePage(QStringLiteral("No Redo"));
        EXPECT_EQ(QString::fromUtf8(testsupport::readBytes(native(QStringLiteral("pages/page%1.xml").arg(id)))),
                  QString::fromUtf8(opened));
    }
};

// Every counted kind stated 65536 x 65537: the grids and lists built one control per
// stored cell or row (8 GB in 45 s, then a crash). Each is now refused past the one
// shared cap, logged by name, shown without parts and left in the document as stored.
TEST_F(HostilePageTest, CountsPastThePartCapBuildNeutralComponentsAndStayAsStored)
{
    const QHash<QString, QString> huge{{"rowCount", "65536"}, {"colCount", "65537"}};
    auto p = page(1);
    p->add("page1_jTable1", "TJTable", "jFormRoot", huge);
    p->add("page1_jList1", "TJList", "jFormRoot", huge);
    p->add("page1_jListTable1", "TJListTable", "jFormRoot", huge);
    p->add("page1_jDataGrid1", "TJDataGrid", "jFormRoot", huge);
    p->root().child("componet").child("page1_jDataGrid1").child("datatable").addChild("tr").addChild("td").setText("keep");
    p->add("page1_jNavigation1", "TJNavigation", "jFormRoot", {{"colNum", "65536"}, {"bright", "65537"}});
    p->add("page1_jNavigation2", "TJNavigation", "jFormRoot", {{"colNum", QString::number(INT_MAX)}});
    p->add("page1_jAccordion1", "TJAccordion", "jFormRoot", {{"tabsWidth", "65536"}, {"bright", "65537"}});
    p->add("page1_jPaging1", "TJPaging", "jFormRoot", {{"bright", "65536"}});
    p->add("page1_jMenuH1", "TJMenuH", "jFormRoot", {{"bright", "65536"}});
    p->add("page1_jTextLi1", "TJTextLi", "jFormRoot", {{"colNumber", "65536"}, {"bright", "65537"}});
    p->add("page1_jListSelect1", "TJListSelect", "jFormRoot", {{"showColNumber", "65536"}});
    for (const char* name : {"page1_jNavigation1", "page1_jNavigation2", "page1_jAccordion1"}) {
        platform::XmlNode list = p->root().child("componet").child(name).child("list");
        for (const char* row : {"A", "B", "C"})
            list.addChild("listname").setText(row);
    }
    // Parts counted by the document itself: one past the cap.
    p->add("page1_jTabControl1", "TJTabControl", "jFormRoot");
    platform::XmlNode tabs = p->root().child("componet").child("page1_jTabControl1").child("list");
    for (qint64 i = 0; i <= partcap::kMaxParts; ++i)
        tabs.addChild("listname").setText("t");
    p->add("page1_jButton1", "TJButton", "jFormRoot");
    p->root().child("backgroundColor"); // the tab reads it; a page without it would gain it
    save(*p);

    const long peakBefore = peakMemoryKiB();
    openAndSaveUnedited(1);
    // Each test runs in a process of its own, so the peak is this test's. AddressSanitizer's
    // red zones and quarantine of freed blocks (256 MB) make its peak no measure of ours.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(peakMemoryKiB() - peakBefore, 200L * 1024) << "KiB more at the peak";
#else
    (void)peakBefore;
#endif
    EXPECT_LT(w->componentCount(), 1000);
    ASSERT_NE(control("page1_jButton1"), nullptr) << "the rest of the page opens";

    auto* table = qobject_cast<TJTable*>(control("page1_jTable1"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->cells().isEmpty());
    auto* list = qobject_cast<TJList*>(control("page1_jList1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RowCount, 0);
    EXPECT_EQ(list->getCell(1), nullptr);
    auto* pictures = qobject_cast<TJListTable*>(control("page1_jListTable1"));
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->RowCount * pictures->ColCount, 0);
    EXPECT_EQ(pictures->getCell(1, 1), nullptr);
    auto* grid = qobject_cast<TJDataGrid*>(control("page1_jDataGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->gridRefused());
    EXPECT_EQ(qint64(grid->RowCount()) * grid->ColCount(), 0);
    auto* tabControl = qobject_cast<TJTabControl*>(control("page1_jTabControl1"));
    ASSERT_NE(tabControl, nullptr);
    EXPECT_EQ(tabControl->TabList().Count(), 0);
    // Counts that only place parts build what the stored items ask for, no more.
    auto* navigation = qobject_cast<TJNavigation*>(control("page1_jNavigation2"));
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->TabList()->Count(), 3);
    auto* accordion = qobject_cast<TJAccordion*>(control("page1_jAccordion1"));
    ASSERT_NE(accordion, nullptr);
    EXPECT_LE(accordion->TabButtonHeight(), platform::kGeometryLimit);

    for (const QString& line : {QStringLiteral("table page1_jTable1: 65536 x 65537 cells refused"),
                                QStringLiteral("list page1_jList1: 65536 x 1 refused"),
                                QStringLiteral("picture grid page1_jListTable1: 65536 x 65537 refused"),
                                QStringLiteral("data grid page1_jDataGrid1: 65536 x 65537 refused"),
                                QStringLiteral("tabs of page1_jTabControl1: 10001 x 1 refused")})
        EXPECT_EQ(logged(line), 1) << line.toStdString() << "\n" << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("refused")), 5) << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("not loaded")), 0) << log().toStdString();
}

// A tab list past the cap is refused by the loader, which says so once. The layout then
// walked the stored list anyway and logged four errors for each sheet that was never built.
TEST_F(HostilePageTest, TheLayoutLeavesTheSheetsOfARefusedTabListAloneQuietly)
{
    auto p = page(1);
    for (const char* name : {"page1_jTabControl1", "page1_jAccordion1"}) {
        p->add(name, QString::fromLatin1(name).contains("Tab") ? "TJTabControl" : "TJAccordion", "jFormRoot");
        platform::XmlNode tabs = p->root().child("componet").child(name).child("list");
        for (qint64 i = 0; i <= partcap::kMaxParts; ++i)
            tabs.addChild("listname").setText("t");
    }
    // A tab list within the cap still has its sheets laid out.
    p->add("page1_jTabControl2", "TJTabControl", "jFormRoot", {{"width", "400"}, {"height", "300"}});
    platform::XmlNode tabs = p->root().child("componet").child("page1_jTabControl2").child("list");
    for (const char* row : {"A", "B"})
        tabs.addChild("listname").setText(row);
    p->add("page1_jButton1", "TJButton", "page1_jTabControl2_sheet1", {{"positionH", "right"}, {"right", "5"}});
    p->root().child("backgroundColor");
    save(*p);

    open(1);
    FormLayout->relayoutPage();
    ASSERT_NE(control("page1_jButton1"), nullptr);
    EXPECT_EQ(control("page1_jButton1")->x(), FormLayout->getInnerWidth("page1_jTabControl2_sheet1") - 120 - 5);
    EXPECT_EQ(logged(QStringLiteral("tabs of page1_jTabControl1: 10001 x 1 refused")), 1) << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("tabs of page1_jAccordion1: 10001 x 1 refused")), 1) << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("error:")), 0) << log().left(2000).toStdString();
}

// Every framework's layout reads the counts of what the loader refused: none of them may
// log more than the refusals themselves (the Jquery pass once logged four errors a sheet).
class RefusedCountsLayoutTest : public HostilePageTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        openProject(GetParam());
    }
};

TEST_P(RefusedCountsLayoutTest, TheLayoutLogsNothingAboutRefusedParts)
{
    const QHash<QString, QString> huge{{"rowCount", "65536"}, {"colCount", "65537"}, {"bright", "65536"},
                                       {"colNum", "65536"},   {"colNumber", "65536"}, {"showColNumber", "65536"},
                                       {"tabsWidth", "65536"}};
    auto p = page(1);
    for (const char* kind : {"TJTable", "TJList", "TJListTable", "TJDataGrid", "TJListSelect", "TJTabControl",
                             "TJAccordion", "TJNavigation", "TJTextLi", "TJPaging", "TJMenuH"}) {
        const QString name = QStringLiteral("page1_j") + QString::fromLatin1(kind).mid(2) + QStringLiteral("1");
        p->add(name, kind, "jFormRoot", huge);
        platform::XmlNode e = p->root().child("componet").child(name);
        platform::XmlNode rows = e.child("list");
        if (QString::fromLatin1(kind) == QLatin1String("TJTextLi") || QString::fromLatin1(kind) == QLatin1String("TJPaging"))
            rows = rows.child("name");
        else if (QString::fromLatin1(kind) == QLatin1String("TJMenuH"))
            rows = e.child("tree").child("treeview");
        for (qint64 i = 0; i <= partcap::kMaxParts; ++i)
            rows.addChild("v").setText("t");
    }
    p->root().child("backgroundColor");
    save(*p);

    open(1);
    FormLayout->relayoutPage();
    EXPECT_GE(logged(QStringLiteral("refused")), 9) << log().left(3000).toStdString();
    EXPECT_EQ(logged(QStringLiteral("error:")), 0) << log().left(3000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Frameworks, RefusedCountsLayoutTest,
                         ::testing::Values("html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"));

// Opening a page pads the action lists of item lists and menus to one row per item.
// Past the part cap the loader refuses the list, and the padding (one scan of the list
// per row added) took minutes: such a list is left as stored.
TEST_F(HostilePageTest, ListsPastThePartCapAreNotPaddedWhenThePageOpens)
{
    auto p = page(1);
    p->add("page1_jTextLi1", "TJTextLi", "jFormRoot");
    platform::XmlNode items = p->root().child("componet").child("page1_jTextLi1").child("list").child("name");
    p->add("page1_jMenuH1", "TJMenuH", "jFormRoot");
    platform::XmlNode links = p->root().child("componet").child("page1_jMenuH1").child("tree").child("treeLinkId");
    for (qint64 i = 0; i <= partcap::kMaxParts; ++i) {
        items.addChild("v").setText("i");
        links.addChild("i");
    }
    p->add("page1_jTextLi2", "TJTextLi", "jFormRoot");
    p->root().child("componet").child("page1_jTextLi2").child("list").child("name").addChild("v").setText("i");
    save(*p);

    open(1);
    platform::XmlDocument stored;
    stored.loadFromFile(dir + QStringLiteral("pages\\page1.xml"));
    platform::XmlNode componet = stored.documentElement().child("componet");
    EXPECT_EQ(componet.child("page1_jTextLi1").child("list").child("actionId").childCount(), 0);
    EXPECT_FALSE(componet.child("page1_jMenuH1").child("tree").hasChild("treeActionId"));
    EXPECT_EQ(componet.child("page1_jTextLi2").child("list").child("actionId").childCount(), 1) << "within the cap";
    EXPECT_EQ(logged(QStringLiteral("items of page1_jTextLi1: 10001 x 1 refused")), 1) << log().left(2000).toStdString();
}

// Positions and sizes at the ends of int overflowed in every sum the canvas made of
// them (marks, docking, picture buttons, overlays, refresh). They enter the canvas held
// to its extent, and the stored texts stay as they were until the user moves the component.
TEST_F(HostilePageTest, GeometryAtTheEndsOfIntIsHeldToTheCanvasAndKeptAsStored)
{
    const QString max = QString::number(INT_MAX), min = QString::number(INT_MIN);
    auto p = page(1);
    p->add("page1_jButton1", "TJButton", "jFormRoot", {{"left", max}, {"top", max}, {"width", max}, {"height", max}});
    p->add("page1_jButton2", "TJButton", "jFormRoot", {{"left", min}, {"top", min}, {"width", min}, {"height", min}});
    p->add("page1_jPanel1", "TJPanel", "jFormRoot", {{"left", "-1"}, {"top", max}, {"width", max}, {"height", "40"}});
    p->add("page1_jButton3", "TJButton", "page1_jPanel1", {{"left", max}, {"top", min}});
    p->add("page1_jImageButton1", "TJImageButton", "jFormRoot",
           {{"width", max}, {"height", max}, {"imagePosition", "bottom-right"},
            {"textPosition", "bottom-right"}, {"marginsH", min}, {"marginsV", max}});
    p->add("page1_jImages1", "TJImages", "jFormRoot", {{"left", max}, {"top", max}});
    p->add("page1_jHotRectangle1", "TJHotRectangle", "jFormRoot",
           {{"ParentImageName", "page1_jImages1"}, {"left", max}, {"top", max}, {"width", max}, {"height", max}});
    p->add("page1_jAccordion1", "TJAccordion", "jFormRoot", {{"tabsWidth", max}, {"height", max}});
    platform::XmlNode list = p->root().child("componet").child("page1_jAccordion1").child("list");
    for (const char* row : {"A", "B", "C"})
        list.addChild("listname").setText(row);
    p->root().child("backgroundColor");
    save(*p);

    openAndSaveUnedited(1);
    const int e = platform::kGeometryLimit;
    EXPECT_EQ(control("page1_jButton1")->geometry(), QRect(e, e, e, e));
    EXPECT_EQ(control("page1_jButton2")->geometry(), QRect(-e, -e, 0, 0));
    EXPECT_EQ(control("page1_jButton3")->pos(), QPoint(e, -e));
    auto* hot = qobject_cast<TJHotRectangle*>(control("page1_jHotRectangle1"));
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->geometry(), QRect(e, e, e, e));
    EXPECT_EQ(hot->YLeft, e);

    // Selection marks, overlays, refresh and the layout over all of them.
    w->selectComponent(control("page1_jButton1"));
    w->selectedNames = QStringList{"page1_jButton1", "page1_jButton2", "page1_jImageButton1", "page1_jPanel1"};
    w->showMultiSelection();
    w->refreshPage();
    FormLayout->relayoutPage();
    EXPECT_EQ(logged(QStringLiteral("error:")), 0) << log().toStdString();
    const QString stored = QString::fromUtf8(testsupport::readBytes(native("pages/page1.xml")));
    EXPECT_TRUE(stored.contains(QStringLiteral("<left>%1</left>").arg(max)));
    EXPECT_TRUE(stored.contains(QStringLiteral("<height>%1</height>").arg(min)));
}

// A "pareant" circle or a parent that does not exist left components off the canvas
// with no word but a misleading "not found" from the layout. Each is now logged once,
// with why, and the layout keeps quiet about them.
TEST_F(HostilePageTest, ComponentsNoPassReachesAreLoggedOnceWithWhy)
{
    auto p = page(1);
    p->add("page1_jPanel1", "TJPanel", "page1_jPanel2");
    p->add("page1_jPanel2", "TJPanel", "page1_jPanel1_panel");
    p->add("page1_jPanel3", "TJPanel", "page1_nosuch");
    p->add("page1_jButton1", "TJButton", "page1_jPanel3");
    p->add("page1_jLabel1", "TJLabel", "jFormRoot");
    p->add("page1_jButton2", "TJButton", "page1_jLabel1");
    p->add("page1_jButton3", "TJButton", "jFormRoot");
    save(*p);

    open(1);
    FormLayout->relayoutPage();
    ASSERT_NE(control("page1_jButton3"), nullptr);
    const QStringList expected{
        QStringLiteral("component 'page1_jPanel1' not reached: its parents form a circle through 'page1_jPanel1'"),
        QStringLiteral("component 'page1_jPanel2' not reached: its parents form a circle through 'page1_jPanel2'"),
        QStringLiteral("component 'page1_jPanel3' not reached: its parent 'page1_nosuch' does not exist"),
        QStringLiteral("component 'page1_jButton1' not reached: its parent 'page1_jPanel3' lies under "
                       "'page1_nosuch', which does not exist"),
        QStringLiteral("component 'page1_jButton2' not reached: its parent 'page1_jLabel1' holds no components"),
    };
    for (const QString& line : expected)
        EXPECT_EQ(logged(line), 1) << line.toStdString() << "\n" << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("error: 495")), 5);
    EXPECT_EQ(logged(QStringLiteral("error: 343")), 0) << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("not found")), 0) << log().toStdString();

    // Building what is missing again (a paste does) reports nothing twice.
    FormMainFuLoadPage->loadPageComponents(QStringLiteral("jFormRoot"));
    EXPECT_EQ(logged(QStringLiteral("error: 495")), 5);
}

// A linked page shown in a frame holder is built by a pass of its own; what that pass
// never reaches is logged as well, named with the page, and what it built is not.
TEST_F(HostilePageTest, ComponentsALinkedPagesPassNeverReachesAreLoggedWithThePage)
{
    auto linked = page(2);
    linked->add("page2_jButton1", "TJButton", "jFormRoot");
    linked->add("page2_jButton2", "TJButton", "page2_nosuch");
    save(*linked);
    auto p = page(1);
    p->add("page1_jIframe1", "TJIframe", "jFormRoot", {{"PanelLink", "2"}});
    save(*p);

    open(1);
    ASSERT_NE(control("page1_jIframe1_frameForm_page2_jButton1"), nullptr);
    EXPECT_EQ(logged(QStringLiteral("component 'page2_jButton2' of linked page 2 not reached: its parent "
                                    "'page2_nosuch' does not exist")),
              1)
        << log().toStdString();
    EXPECT_EQ(logged(QStringLiteral("error: 495")), 1) << log().toStdString();
    FormLayout->relayoutPage();
    EXPECT_EQ(logged(QStringLiteral("error: 495")), 1);
}

} // namespace
