#include "components/UnitDataGrid.h"
#include "components/UnitFramesets.h"
#include "components/UnitImages.h"
#include "components/UnitJTabControl.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitMenus.h"
#include "components/UnitTable.h"
#include "components/UnitContainers.h"
#include "pageload/loader_fixture.h"
#include <QDir>
#include <QPointer>
#include <QSet>

namespace {

using HS = canvas::HandlerSet;

class PageLoadTest : public LoaderTest {
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        openProject();
    }
    int snapshots() const
    {
        const QString base = QStringLiteral("page1");
        QStringList out = QDir(nativeDir() + QStringLiteral("temp/redo/") + w->undoSession)
                              .entryList({base + QStringLiteral(".*")}, QDir::Files);
        out.removeAll(base + QStringLiteral(".saved"));
        return int(out.size());
    }
};

// The worked examples of page opening and of the kinds, one row each.
TEST_F(PageLoadTest, WorkedExamples)
{
    auto p = page(1);
    p->root().child(QStringLiteral("pageWidth")).setText(QStringLiteral("0"));
    p->root().child(QStringLiteral("pageHeight")).setText(QStringLiteral("abc"));
    // A child stored before its parent; a sibling container whose name extends the first.
    p->add("page1_jButton1", "TJButton", "page1_jPanel10");
    p->add("page1_jPanel1", "TJPanel", "jFormRoot", {{"left", "0"}, {"top", "0"}, {"width", "300"}, {"height", "200"}});
    p->add("page1_jPanel10", "TJPanel", "jFormRoot", {{"left", "400"}, {"top", "0"}, {"width", "300"}, {"height", "200"}});
    p->add("page1_jDialog1", "TJDialog", "jFormRoot", {{"left", "0"}, {"top", "300"}, {"width", "300"}, {"height", "200"}});
    p->add("page1_jLabel1", "TJLabel", "page1_jDialog1_footer");
    p->add("page1_jImages1", "TJImages", "jFormRoot", {{"left", "100"}, {"top", "40"}});
    p->add("page1_jHotRectangle1", "TJHotRectangle", "jFormRoot",
           {{"ParentImageName", "page1_jImages1"}, {"left", "5"}, {"top", "7"}, {"width", "90"}, {"height", "70"}});
    p->add("page1_jMenuH1", "TJMenuH", "jFormRoot");
    platform::XmlNode tree = p->root().child("componet").child("page1_jMenuH1").child("tree").child("treeview");
    for (const auto& [id, name, parent] : {std::tuple{"1", "甲", "0"}, {"2", "乙", "0"}, {"3", "丙", "2"}}) {
        platform::XmlNode item = tree.addChild("treenode");
        item.child("id").setText(id);
        item.child("name").setText(name);
        item.child("pareantId").setText(parent);
    }
    p->add("page1_jToolbar1", "TJToolbar", "jFormRoot",
           {{"toolbarType", "vertical"}, {"width", "200"}, {"height", "30"}});
    for (const auto& [name, bright] : {std::pair{"page1_jTabControl1", "5"}, {"page1_jTabControl2", "-1"},
                                       {"page1_jTabControl3", "2"}}) {
        p->add(name, "TJTabControl", "jFormRoot", {{"bright", bright}});
        platform::XmlNode list = p->root().child("componet").child(name).child("list");
        for (const char* row : {"A||||||| a.png", "B", "C"})
            list.addChild("listname").setText(row);
    }
    p->add("page1_jEdit1", "TJEdit", "jFormRoot", {{"placeholder", "Name"}, {"text", "Tom"}});
    p->add("page1_jEdit2", "TJEdit", "jFormRoot", {{"placeholder", ""}, {"text", "Tom"}});
    p->add("page1_jComboBox1", "TJComboBox", "jFormRoot", {{"bright", "1"}});
    platform::XmlNode names = p->root().child("componet").child("page1_jComboBox1").child("list").child("name");
    names.addChild("listname").setText("North|n");
    names.addChild("listname").setText("South|s");
    p->add("page1_jDataGrid1", "TJDataGrid", "jFormRoot", {{"rowCount", "3"}, {"colCount", "2"}});
    platform::XmlNode grid = p->root().child("componet").child("page1_jDataGrid1").child("datatable");
    for (int r = 0; r < 3; ++r) {
        platform::XmlNode tr = grid.addChild("tr");
        tr.setAttribute("height", QString::number(20 + r));
        for (int c = 0; c < 2; ++c)
            tr.addChild("td").setAttribute("width", QString::number(40 + c));
    }
    p->add("page1_jTable1", "TJTable", "jFormRoot", {{"boderLine", "0"}});
    p->add("page1_jFramesetOther91", "TJFramesetOther9", "jFormRoot",
           {{"width", "600"}, {"height", "400"}, {"PanelLink2", "url|http://example.com"}});
    save(*p);

    open(1);
    EXPECT_EQ(log(), QString());
    // Page-size markers by this page's name: a width of "0" and a height of "abc" hide them.
    QWidget* width = control("page1PageWidthSigns");
    QWidget* height = control("page1PageHeightSigns");
    ASSERT_TRUE(width && height);
    EXPECT_FALSE(width->isVisibleTo(w->currentPageForm));
    EXPECT_EQ(width->pos(), QPoint(1024, 0));
    EXPECT_FALSE(height->isVisibleTo(w->currentPageForm));
    EXPECT_EQ(height->pos(), QPoint(0, 800));
    EXPECT_EQ(w->pageWidthMarker, width);
    // The parent is matched exactly or as a part: jPanel10's child is not jPanel1's.
    for (const char* name : {"page1_jButton1", "page1_jLabel1", "page1_jPanel1", "page1_jPanel10", "page1_jImages1",
                             "page1_jDialog1", "page1_jToolbar1", "mo_page1_jButton1"})
        ASSERT_NE(control(name), nullptr) << name;
    EXPECT_EQ(control("page1_jButton1")->parentWidget(), control("page1_jPanel10"));
    EXPECT_EQ(control("page1_jLabel1")->parentWidget(), control("page1_jDialog1_footer"));
    // Hot spot beside its picture, at the picture's place plus its offsets.
    auto* hot = qobject_cast<TJHotRectangle*>(control("page1_jHotRectangle1"));
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->geometry(), QRect(105, 47, 90, 70));
    EXPECT_EQ(hot->parentWidget(), w->currentPageForm);
    EXPECT_EQ(hot->YLeft, 5);
    EXPECT_EQ(hot->XTop, 7);
    // Handler sets and overlays.
    EXPECT_EQ(canvas::handlerSet(control("page1_jPanel1")), HS::container);
    EXPECT_EQ(canvas::handlerSet(control("page1_jImages1")), HS::picture);
    EXPECT_EQ(canvas::handlerSet(control("page1_jButton1")), HS::mouse);
    EXPECT_EQ(canvas::handlerSet(control("page1_jDialog1")), HS::none);
    EXPECT_EQ(canvas::handlerSet(w->currentPageForm), HS::pageForm);
    EXPECT_EQ(control("mo_page1_jButton1")->geometry(), control("page1_jButton1")->geometry());
    EXPECT_EQ(control("mo_page1_jLabel1"), nullptr);
    // Menus take the top items only; a vertical tool bar stands upright.
    auto* menu = qobject_cast<TJMenuH*>(control("page1_jMenuH1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MenuList().items(), (QStringList{"甲", "乙"}));
    EXPECT_EQ(control("page1_jToolbar1")->size(), QSize(30, 200));
    // "bright" out of range keeps the first tab.
    for (const auto& [name, index] : {std::pair{"page1_jTabControl1", 0}, {"page1_jTabControl2", 0},
                                      {"page1_jTabControl3", 2}}) {
        auto* tabs = qobject_cast<TJTabControl*>(control(name));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->ItemIndex(), index) << name;
        QWidget* sheet = control(QStringLiteral("%1_sheet%2").arg(name).arg(index + 1));
        ASSERT_NE(sheet, nullptr) << name;
        EXPECT_TRUE(sheet->isVisibleTo(tabs)) << name;
        EXPECT_EQ(tabs->TabImageList().items(), (QStringList{"a.png", "", ""}));
    }
    for (const auto& [name, text] : {std::pair{"page1_jEdit1", "Name"}, {"page1_jEdit2", "Tom"}}) {
        auto* edit = qobject_cast<TJEdit*>(control(name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Text(), QString::fromUtf8(text));
    }
    auto* combo = qobject_cast<TJComboBox*>(control("page1_jComboBox1"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items()->items(), (QStringList{"North", "South"}));
    EXPECT_EQ(combo->ItemIndex(), 1);
    auto* dataGrid = qobject_cast<TJDataGrid*>(control("page1_jDataGrid1"));
    ASSERT_NE(dataGrid, nullptr);
    EXPECT_EQ(dataGrid->RowCount(), 4);
    EXPECT_EQ(dataGrid->rowHeight(0), 5);
    EXPECT_EQ(dataGrid->rowHeight(1), 20);
    EXPECT_EQ(dataGrid->colWidth(1), 41);
    auto* table = qobject_cast<TJTable*>(control("page1_jTable1"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->borderWidth, 1);
    // Frameset: frames captioned 1 to 6, one overlay each, also over an outside link.
    for (int k = 1; k <= 6; ++k) {
        auto* frame = qobject_cast<platform::TControl*>(control(QStringLiteral("page1_jFramesetOther91_panel%1").arg(k)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Caption(), QString::number(k));
        EXPECT_NE(control(QStringLiteral("formMo_page1_jFramesetOther91_panel%1").arg(k)), nullptr);
    }
    EXPECT_EQ(snapshots(), 1);

    // Completion builds only what is missing; a rebuild takes no snapshot.
    QWidget* panel = control("page1_jPanel10");
    delete control("page1_jButton1");
    delete control("mo_page1_jButton1");
    FormMainFuLoadPage->loadPageComponents(QStringLiteral("jFormRoot"));
    EXPECT_EQ(control("page1_jPanel10"), panel);
    ASSERT_NE(control("page1_jButton1"), nullptr);
    EXPECT_EQ(control("page1_jButton1")->parentWidget(), panel);
    w->reloadPageForm();
    EXPECT_EQ(snapshots(), 1);
    EXPECT_NE(control("page1_jButton1"), nullptr);
}

// Linked pages: prefixed names, pink frame form, links that show nothing.
TEST_F(PageLoadTest, FrameHoldersShowTheLinkedPageReadOnly)
{
    auto p5 = page(2);
    p5->add("page2_jButton2", "TJButton", "jFormRoot");
    save(*p5);
    auto p = page(1);
    const QStringList links = {"2", "", "url|http://example.com", " ", "99", "x"};
    for (int k = 0; k < links.size(); ++k)
        p->add(QStringLiteral("page1_jIframe%1").arg(k + 1), "TJIframe", "jFormRoot",
               {{"PanelLink", links[k]}, {"top", QString::number(k * 70)}});
    save(*p);
    open(1);
    QWidget* form = control("page1_jIframe1_frameForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(qobject_cast<platform::TControl*>(form)->Color(), 0xECC0EFu); // #EFC0EC
    QWidget* linked = control("page1_jIframe1_frameForm_page2_jButton2");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->parentWidget(), form);
    EXPECT_EQ(canvas::handlerSet(linked), HS::none);
    EXPECT_EQ(control("mo_page1_jIframe1_frameForm_page2_jButton2"), nullptr);
    EXPECT_NE(control("formMo_page1_jIframe1"), nullptr);
    // "", "url|…" and " " show no frame form; an unknown page an empty one without overlay.
    for (int k : {2, 3, 4, 6})
        EXPECT_EQ(control(QStringLiteral("page1_jIframe%1_frameForm").arg(k)), nullptr) << k;
    ASSERT_NE(control("page1_jIframe5_frameForm"), nullptr);
    EXPECT_TRUE(control("page1_jIframe5_frameForm")->children().isEmpty());
    EXPECT_EQ(control("formMo_page1_jIframe5"), nullptr);
    EXPECT_EQ(log(), QString());
}

// A page that frames itself, directly or through another page, would nest frame
// loads without end: the load stops at the cut with an empty holder, logged.
TEST_F(PageLoadTest, FrameCyclesStopAtTheCutWithAnEmptyHolder)
{
    auto a = page(1);
    a->add("page1_jIframe1", "TJIframe", "jFormRoot", {{"PanelLink", "1"}});
    a->add("page1_jIframe2", "TJIframe", "jFormRoot", {{"PanelLink", "2"}, {"top", "100"}});
    save(*a);
    auto b = page(2);
    b->add("page2_jIframe1", "TJIframe", "jFormRoot", {{"PanelLink", "1"}});
    save(*b);
    open(1);
    ASSERT_NE(control("page1_jIframe1_frameForm"), nullptr);
    EXPECT_TRUE(control("page1_jIframe1_frameForm")->findChildren<platform::TControl*>().isEmpty());
    QWidget* inner = control("page1_jIframe2_frameForm_page2_jIframe1_frameForm");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->findChildren<platform::TControl*>().isEmpty());
    EXPECT_EQ(logged(QStringLiteral("error: 493")), 2);
    EXPECT_EQ(snapshots(), 1);
}

// The old load stopped at the first broken entry and logged nothing; each broken
// component now costs only itself (and what is inside it).
TEST_F(PageLoadTest, ABrokenComponentCostsOnlyItself)
{
    auto p = page(1);
    p->add("page1_jButton1", "TJButton", "jFormRoot", {{"left", "x1"}});
    p->add("page1_jPanel1", "TJPanel", "jFormRoot", {{"left", "abc"}});
    p->add("page1_jLabel1", "TJLabel", "page1_jPanel1");
    p->add("page1_jTable1", "TJTable", "jFormRoot", {{"rowCount", ""}});
    p->add("page1_jDataGrid1", "TJDataGrid", "jFormRoot", {{"rowCount", "3"}, {"colCount", "2"}});
    p->add("page1_jButton2", "TJButton", "jFormRoot");
    p->add("page1_jDialog1", "TJDialog", "jFormRoot", {{"top", "300"}});
    p->add("page1_jLabel2", "TJLabel", "page1_jDialog1_nosuchpart");
    p->add("page1_jLabel3", "TJLabel", "jFormRoot");
    save(*p);
    // An entry with an empty name (written by hand: the page helpers refuse it); the
    // repair on opening drops it before the load sees it.
    platform::XmlDocument doc;
    doc.loadFromFile(dir + "pages\\page1.xml");
    platform::XmlNode empty = doc.documentElement().child("componet").addChild("broken");
    empty.child("name");
    empty.child("type").setText("TJButton");
    empty.child("pareant").setText("jFormRoot");
    doc.saveToFile(dir + "pages\\page1.xml");

    open(1);
    EXPECT_NE(control("page1_jButton2"), nullptr);
    EXPECT_NE(control("page1_jLabel3"), nullptr);
    for (const char* gone : {"page1_jButton1", "page1_jPanel1", "page1_jLabel1", "page1_jTable1", "page1_jDataGrid1",
                             "page1_jLabel2", "mo_page1_jButton1"})
        EXPECT_EQ(control(gone), nullptr) << gone;
    EXPECT_NE(control("page1_jDialog1"), nullptr);
    for (const char* name : {"page1_jButton1", "page1_jPanel1", "page1_jTable1", "page1_jDataGrid1", "page1_jLabel2"})
        EXPECT_EQ(logged(QStringLiteral("component '%1' not loaded").arg(QLatin1String(name))), 1) << name;
    EXPECT_EQ(logged(QStringLiteral("not loaded")), 5);
    EXPECT_FALSE(testsupport::readBytes(native("pages/page1.xml")).contains("<broken>"));
    EXPECT_EQ(snapshots(), 1);
}

// Reading never writes: opening and saving an unedited page leaves its file as it was.
TEST_F(PageLoadTest, OpeningAndSavingWithoutEditsKeepsThePageFile)
{
    auto p = page(1);
    p->add("page1_jPanel1", "TJPanel", "jFormRoot", {{"width", "300"}, {"height", "200"}});
    p->add("page1_jButton1", "TJButton", "page1_jPanel1");
    p->add("page1_jTreeView1", "TJTreeView", "jFormRoot");
    p->root().child("backgroundColor"); // the tab reads it; a page without it would gain it
    save(*p);
    open(1);
    const QByteArray opened = testsupport::readBytes(native("pages/page1.xml"));
    w->markModified();
    w->savePage(QStringLiteral("No Redo"));
    EXPECT_EQ(QString::fromUtf8(testsupport::readBytes(native("pages/page1.xml"))), QString::fromUtf8(opened));
}

TEST_F(PageLoadTest, PageFilesListsEachNameOnceAndNothingOutsideFiles)
{
    const QString path = native("pages/page9.xml");
    testsupport::writeBytes(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<page><nameList></nameList><componet>
<page9_jButton1><type>TJButton</type><bullet>a.jpg</bullet><image>A.jpg</image></page9_jButton1>
<page9_jFlash1><type>TJFlash</type><flash>m.swf</flash><hover>../../etc/passwd</hover></page9_jFlash1>
<page9_jTabControl1><type>TJTabControl</type><list><l>t|2|3|4|5|6|7| tab.png </l><l>u</l></list></page9_jTabControl1>
<page9_jMenuV1><type>TJMenuV</type><tree><icon><i>i.png</i><i></i></icon></tree></page9_jMenuV1>
<page9_jScript1><type>TJScript</type><scriptUses>true</scriptUses><scriptText>s.js</scriptText></page9_jScript1>
</componet><background>a.jpg</background><scriptUses>x.js|1;y.js|2;/abs.js|3</scriptUses></page>)");
    EXPECT_EQ(FormMainFuLoadPage->getPageFiles(path),
              QStringLiteral("a.jpg\nx.js\ny.js\nA.jpg\nm.swf\ntab.png\ni.png\ns.js"));
    EXPECT_EQ(logged(QStringLiteral("error: 494")), 2); // the absolute script and the "../" hover
    testsupport::writeBytes(path, "<page><componet></componet></page>");
    EXPECT_EQ(FormMainFuLoadPage->getPageFiles(path), QString());
}

// A page opened in its tab is built out of view and shown once; the same components
// built one by one into the shown form (as a paste builds what is missing) must look,
// stack and show the same, and the page is shown, painted and reachable afterwards.
TEST_F(PageLoadTest, APageBuiltOutOfViewEqualsOneBuiltInView)
{
    auto p = page(1);
    p->add("page1_jPanel1", "TJPanel", "jFormRoot",
           {{"left", "20"}, {"top", "20"}, {"width", "320"}, {"height", "220"}, {"panelBorder", "solid"}});
    p->add("page1_jButton1", "TJButton", "page1_jPanel1", {{"left", "10"}, {"top", "10"}, {"text", "b"}});
    p->add("page1_jEdit1", "TJEdit", "page1_jPanel1",
           {{"left", "10"}, {"top", "90"}, {"width", "200"}, {"height", "30"}, {"labels", "name"}, {"hideLabels", "1"}});
    p->add("page1_jCheckBox1", "TJCheckBox", "jFormRoot",
           {{"left", "400"}, {"top", "20"}, {"width", "160"}, {"height", "30"}, {"text", "c"}, {"selected", "1"}});
    p->add("page1_jComboBox1", "TJComboBox", "jFormRoot", {{"left", "400"}, {"top", "80"}, {"width", "180"}, {"height", "30"}});
    p->add("page1_jLabel1", "TJLabel", "jFormRoot", {{"left", "400"}, {"top", "140"}, {"text", "label"}});
    p->add("page1_jImages1", "TJImages", "jFormRoot", {{"left", "20"}, {"top", "300"}});
    p->add("page1_jTextLi1", "TJTextLi", "jFormRoot", {{"left", "200"}, {"top", "300"}, {"width", "200"}, {"height", "90"}});
    save(*p);
    open(1);
    QApplication::processEvents();
    platform::TForm* form = w->currentPageForm;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    for (const char* name : {"page1_jPanel1", "page1_jButton1", "page1_jEdit1", "page1_jCheckBox1", "mo_page1_jEdit1"})
        EXPECT_TRUE(control(name) && control(name)->isVisible()) << name;
    const QString builtOutOfView = listing(form);
    const QImage outOfView = form->grab(QRect(0, 0, 700, 500)).toImage();
    QSet<QRgb> colours; // something was painted: not one flat colour
    for (int y = 0; y < outOfView.height(); y += 3)
        for (int x = 0; x < outOfView.width(); x += 3)
            colours.insert(outOfView.pixel(x, y));
    EXPECT_GT(colours.size(), 3);

    // The same page built into the shown form: the components and their overlays go,
    // the page-size markers stay (the form is no longer empty, so it is not hidden).
    QList<QPointer<platform::TControl>> built;
    for (QObject* o : form->children())
        if (auto* c = qobject_cast<platform::TControl*>(o); c && !c->objectName().endsWith(QLatin1String("Signs")))
            built.append(c);
    for (const QPointer<platform::TControl>& c : built)
        delete c.data();
    QApplication::processEvents();
    ASSERT_EQ(control("page1_jButton1"), nullptr);
    FormMainFuLoadPage->loadPage(form->objectName(), QStringLiteral("No Redo"));
    QApplication::processEvents();
    EXPECT_EQ(listing(form), builtOutOfView);
    EXPECT_EQ(form->grab(QRect(0, 0, 700, 500)).toImage(), outOfView);
}

} // namespace
