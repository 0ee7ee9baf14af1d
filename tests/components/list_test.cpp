/*
 * Checks the list component: how it divides its height into rows and separators, and how row
 * commands keep widgets, names and the page's XML in step. The fixture gives FormMain a small page
 * document in which each component has a name under nameList and an entry under componet that
 * records its parent. Tests build a list with make(), add entries, run a command on the current
 * row and compare compact strings from geometry(), tableText() and listedNames(). Rows are
 * numbered from 1 and their names contain the number, so inserting or deleting a row means
 * renaming the later ones and every parent reference to them.
 */
#include "components/UnitDialogBase.h"
#include "components/UnitList.h"
#include "mainwindow/main.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

namespace {

using platform::XmlNode;

// Owns the host widget and the page document, while FormMain only borrows the document through a
// plain pointer. That pointer is therefore set in SetUp() and taken back in TearDown().
class ListTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        if (!FormMain->TreeViewList)
            FormMain->createPanes(); // selecting reaches the component list
        host = std::make_unique<QWidget>();
        host->resize(900, 900);
        page = std::make_unique<platform::XmlDocument>();
        page->loadFromText(QStringLiteral("<page><nameList></nameList><componet></componet></page>"));
        FormMain->XMLDocumentPage = page.get();
        clearSelection();
    }
    void TearDown() override
    {
        // The widgets go first, while FormMain still has its page document; only then is the
        // pointer cleared. The document itself lives until the fixture is destroyed.
        host.reset();
        FormMain->XMLDocumentPage = nullptr;
        clearSelection();
        ProgramFolderTest::TearDown();
    }
    // Empties names, tops and lefts together so that the three lists stay the same length.
    static void clearSelection()
    {
        FormMain->selectedNames.clear();
        FormMain->selectedTops.clear();
        FormMain->selectedLefts.clear();
    }

    // The order matters: the name comes first because row names such as jList1_cell_2 derive from
    // it, and RowCount must be set before buildRows() creates the rows. NavigateAarrow "1" means
    // no arrows, so rows use the full width unless a test changes it.
    TJList* make(int rows, int height, int width = 320)
    {
        auto* l = new TJList(FormMain, host.get());
        l->setName(QStringLiteral("jList1"));
        l->setBounds(10, 10, width, height);
        l->RowCount = rows;
        l->NavigateAarrow = QStringLiteral("1");
        l->buildRows();
        l->layoutRows();
        return l;
    }
    // Writes only the XML side of a component and makes no widget. The image argument ties a hot
    // spot to its picture through ParentImageName, apart from the parent it is given.
    void addEntry(const QString& name, const QString& parent, const QString& type = QStringLiteral("TJButton"),
                  const QString& image = QString())
    {
        XmlNode root = page->documentElement();
        root.child(QStringLiteral("nameList")).addChild(QStringLiteral("name")).setText(name);
        XmlNode e = root.child(QStringLiteral("componet")).addChild(name);
        e.child(QStringLiteral("name")).setText(name);
        e.child(QStringLiteral("pareant")).setText(parent);
        e.child(QStringLiteral("type")).setText(type);
        if (!image.isEmpty())
            e.child(QStringLiteral("ParentImageName")).setText(image);
    }
    // Returns "<gone>" for a removed entry, so that it cannot be confused with an entry whose
    // parent is empty.
    QString parentOf(const QString& name)
    {
        XmlNode e = page->documentElement().child(QStringLiteral("componet")).findChild(name);
        return e.isNull() ? QStringLiteral("<gone>") : e.findChild(QStringLiteral("pareant")).text();
    }
    QString listedNames()
    {
        QStringList out;
        for (const XmlNode& n : page->documentElement().child(QStringLiteral("nameList")).children())
            out << n.text();
        return out.join(QLatin1Char(','));
    }
    // "top+height" of every row, then "|" and the separators' tops.
    static QString geometry(const TJList* l)
    {
        QStringList rows, lines;
        // Looks one number past RowCount, so a row or separator left behind by a deletion shows up
        // in the string.
        for (int n = 1; n <= l->RowCount + 1; ++n) {
            if (TJListCell* c = l->getCell(n)) {
                EXPECT_EQ(c->Row, n);
                EXPECT_TRUE(FormMain->isExist(l->cellName(n) + "_panel"));
                rows << QString("%1+%2").arg(c->Top()).arg(c->Height());
            }
            if (TJListLineH* s = l->getSeparator(n)) {
                EXPECT_EQ(s->Row, n);
                lines << QString::number(s->Top());
            }
        }
        return rows.join(' ') + " | " + lines.join(' ');
    }
    // Gives the stored row count, then background/title/height for each tr. A row without values
    // therefore reads "//".
    QString tableText()
    {
        QStringList out;
        XmlNode entry = page->documentElement().child(QStringLiteral("componet")).child(QStringLiteral("jList1"));
        for (const XmlNode& tr : entry.child(QStringLiteral("table")).children())
            out << QString("%1/%2/%3")
                       .arg(tr.attribute("background"), tr.attribute("rowTitle"), tr.attribute("height"));
        return entry.child(QStringLiteral("rowCount")).text() + ": " + out.join(' ');
    }
    static void press(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button, button, mods);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<platform::XmlDocument> page;
};

TEST_F(ListTest, BuildsRowsAndSeparatorsWithinTheOnePixelMargin)
{
    struct Case {
        int rows, height;
        const char* expected;
    };
    // With height 300 the margin leaves 298 pixels: 99 + 1 + 99 + 1 + 98, so the last row is the
    // one that comes out a pixel short. A single row has no separator and gets 120 - 2 = 118.
    for (const Case& c : {Case{3, 300, "1+99 101+99 201+98 | 100 200"}, Case{1, 120, "1+118 | "}}) {
        TJList* l = make(c.rows, c.height);
        EXPECT_EQ(geometry(l), c.expected);
        for (int n = 1; n <= c.rows; ++n) {
            EXPECT_EQ(l->getCell(n)->Left(), 1);
            EXPECT_EQ(l->getCell(n)->Width(), 318);
        }
        EXPECT_EQ(l->className(), "TJList");
        // Every list here has the same name, so this one must be gone before the next is built.
        delete l;
    }
}

TEST_F(ListTest, NavigationArrowsNarrowTheRowsAndAreMovedNotDuplicated)
{
    TJList* l = make(3, 300);
    // "0" turns the arrows on, and only the next layoutRows() creates them. They cost each row 28
    // pixels of width: 318 becomes 290.
    l->NavigateAarrow = "0";
    l->layoutRows();
    auto* arrow = qobject_cast<platform::TImage*>(FormMain->getComponent("jList1_image_2"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(l->getCell(2)->Width(), 290);
    EXPECT_FALSE(arrow->Picture().isNull());
    EXPECT_FALSE(l->getCell(2)->Image->Picture().isNull());
    EXPECT_EQ(arrow->geometry(), QRect(296, 101 + 42, 16, 16)); // (99 - 16) / 2 = 41.5 -> 42
    // A second layout has to find the existing arrows by name and move them. The count would rise
    // if it made new ones; the arrow keeps its distance of 24 from the right edge, 320 - 296 and
    // 400 - 376.
    const int owned = FormMain->componentCount();
    l->setWidth(400);
    l->layoutRows();
    EXPECT_EQ(FormMain->componentCount(), owned);
    EXPECT_EQ(arrow->Left(), 376);
    l->NavigateAarrow = "1";
    l->layoutRows();
    EXPECT_FALSE(FormMain->isExist("jList1_image_1"));
    EXPECT_EQ(l->getCell(1)->Width(), 398);
}

TEST_F(ListTest, RowTitleShowsTheTitleBarForAnyTextButNoTitle)
{
    TJList* l = make(2, 200);
    TJListCell* row = l->getCell(1);
    EXPECT_FALSE(row->panelTitle->Visible());
    // An empty title is still a title and shows an empty bar; only the word "noTitle" removes the
    // bar. Code that tests for an empty string would mix up the two.
    row->setRowTitle("");
    EXPECT_TRUE(row->panelTitle->Visible());
    EXPECT_TRUE(row->panel->Visible());
    row->setRowTitle("News");
    EXPECT_EQ(row->labels->Caption(), "News");
    EXPECT_EQ(row->Image->Top(), 14);
    EXPECT_EQ(row->Image->Left(), row->panelTitle->Width() - 26);
    row->setRowTitle("noTitle");
    EXPECT_FALSE(row->panel->Visible());
    EXPECT_EQ(row->labels->Caption(), "");
}

TEST_F(ListTest, WritesOneTrPerRowWithWhiteAsEmptyBackground)
{
    TJList* l = make(3, 300);
    // The low byte of a colour is red, the reverse of the HTML order, so 0x0000FF is written as
    // #FF0000.
    l->getCell(2)->setColor(0x0000FF); // red
    l->getCell(3)->setRowTitle("Tail");
    l->writeTableXml();
    EXPECT_EQ(tableText(), "3: /noTitle/99 #FF0000/noTitle/99 /Tail/98");
    // A row whose widget is gone still gets its tr, with empty values, so the number of tr
    // elements keeps matching rowCount.
    delete l->getCell(3);
    l->writeTableXml();
    EXPECT_EQ(tableText(), "3: /noTitle/99 #FF0000/noTitle/99 //");
}

TEST_F(ListTest, LoadingStacksTheGivenRowsAndLeavesTheRest)
{
    TJList* l = make(3, 300);
    l->setColor(0x00FF00);
    XmlNode table = page->documentElement().child("componet").child("jList1").child("table");
    XmlNode tr1 = table.addChild("tr");
    tr1.setAttribute("background", "");
    tr1.setAttribute("rowTitle", "noTitle");
    tr1.setAttribute("height", "50");
    XmlNode tr2 = table.addChild("tr"); // no title attribute: an empty title bar
    tr2.setAttribute("background", "#FF0000");
    tr2.setAttribute("height", "60");
    l->loadFromPageXml("jList1");
    // Row 1 covers 1 to 50, its separator sits at 51, and row 2 starts at 52. Row 3 has no tr, so
    // it and the separator at 200 stay where they were, even though row 2 now ends at 111.
    EXPECT_EQ(geometry(l), "1+50 52+60 201+98 | 51 200");
    EXPECT_EQ(l->getCell(1)->Color(), platform::clWhite); // not the list's colour
    EXPECT_EQ(l->getCell(2)->panel->Color(), 0x0000FFu);
    EXPECT_TRUE(l->getCell(2)->panelTitle->Visible());
    EXPECT_FALSE(l->getCell(1)->panelTitle->Visible());
}

TEST_F(ListTest, InsertingRenumbersRowsSeparatorsAndParents)
{
    struct Case {
        bool above;
        int current;
        const char* geometry;
        const char* movedParent;
    };
    // A new row is 43 high and brings a separator of 1, so the list grows from 300 to 344.
    // Inserted above row 2, it takes number 2 at top 101, and the old row 2 moves to 145 as number
    // 3. Inserted below row 3, it becomes row 4 at 201 + 98 + 1 = 300, and the rows before it keep
    // their names.
    for (const Case& c : {Case{true, 2, "1+99 101+43 145+99 245+98 | 100 144 244", "jList1_cell_3"},
                          Case{false, 3, "1+99 101+99 201+98 300+43 | 100 200 299", "jList1_cell_2"}}) {
        // Starts each case with an empty page, or the entries of the case before would be counted
        // and renamed as well.
        page->loadFromText("<page><nameList></nameList><componet></componet></page>");
        TJList* l = make(3, 300);
        addEntry("jButton1", "jList1_cell_2");
        addEntry("jLabel1", "jList1_cell_2_panel");
        l->setCurrentCell(l->getCell(c.current));
        c.above ? l->insertRowAbove() : l->insertRowBelow();
        EXPECT_EQ(geometry(l), c.geometry);
        EXPECT_EQ(l->Height(), 344);
        EXPECT_EQ(l->RowCount, 4);
        EXPECT_EQ(parentOf("jButton1"), c.movedParent);
        EXPECT_EQ(parentOf("jLabel1"), QString(c.movedParent) + "_panel");
        // The current cell stays the same one through the renumbering. In the first case it was
        // row 2 and is now row 3; in the second it was row 3 all along.
        EXPECT_EQ(l->CurrentCell(), l->getCell(3));
        // The insertion writes the table itself, without a separate call to writeTableXml().
        EXPECT_EQ(page->documentElement().child("componet").child("jList1").child("table").childCount(), 4);
        delete l;
    }
}

TEST_F(ListTest, DeletingARowRemovesEverythingInsideItAndClosesTheGap)
{
    TJList* l = make(3, 300);
    // Row 2 holds content in three ways: directly in its body, nested in a panel, and as hot spots
    // whose parent is page1 but whose picture lies in the row. All of it must go, while the entry
    // on page1 with no such picture stays.
    addEntry("jImage1", "jList1_cell_2_panel", "TJImage");
    addEntry("jHotOval1", "page1", "TJHotOval", "jImage1");
    addEntry("jHotRectangle1", "page1", "TJHotRectangle", "jImage1");
    addEntry("jPanel1", "jList1_cell_2_panel", "TJPanel");
    addEntry("jButton1", "jPanel1");
    addEntry("jButton2", "jList1_cell_3");
    addEntry("jButton3", "page1");
    l->setCurrentCell(l->getCell(2));
    l->deleteRow();
    EXPECT_EQ(listedNames(), "jButton2,jButton3");
    // The old row 3 is now row 2, so the parent of its button has to follow the new name.
    EXPECT_EQ(parentOf("jButton2"), "jList1_cell_2");
    // The row of 99 and its separator free 100 pixels: row 3 moves from 201 to 101 and the list
    // shrinks from 300 to 200.
    EXPECT_EQ(geometry(l), "1+99 101+98 | 100");
    EXPECT_EQ(l->Height(), 200);
    // The current row is cleared with the deletion, so a repeated command cannot act on a cell
    // that no longer exists.
    EXPECT_EQ(l->CurrentCell(), nullptr);

    // Without a pressed row the commands do nothing.
    l->insertRowAbove();
    l->deleteRow();
    EXPECT_EQ(l->RowCount, 2);

    l->setCurrentCell(l->getCell(2));
    l->deleteRow(); // the last row takes the separator above it
    EXPECT_EQ(geometry(l), "1+99 | ");
    EXPECT_EQ(tableText(), "1: /noTitle/99");
}

// Parents that run in a circle would recurse without end while collecting a row's content.
TEST_F(ListTest, CircularParentsInsideARowDoNotHangTheDeletion)
{
    TJList* l = make(2, 200);
    // The picture leads to the hot spot, and from there the two entries name each other as parent:
    // jPanel9 lies in jHotOval1 and jHotOval1 in jPanel9. Collection has to stop at entries it has
    // already met and still remove all three.
    addEntry("jImage1", "jList1_cell_1", "TJImage");
    addEntry("jHotOval1", "jPanel9", "TJHotOval", "jImage1");
    addEntry("jPanel9", "jHotOval1", "TJPanel");
    addEntry("jButton1", "page1");
    l->setCurrentCell(l->getCell(1));
    l->deleteRow();
    EXPECT_EQ(listedNames(), "jButton1");
}

TEST_F(ListTest, TitleMovesTheRowsComponentsIntoTheBodyAndBack)
{
    TJList* l = make(2, 200);
    // This component exists both as a widget and as a page entry, because reparentCellChildren()
    // has to change the two together.
    auto* button = new platform::TPanel(FormMain, l->getCell(1));
    button->setName("jButton1");
    addEntry("jButton1", "jList1_cell_1");
    TJListCell* row = l->getCell(1);
    row->setRowTitle("Head");
    // Setting the title shows the bar, and this separate call moves the content: true puts it into
    // the row's body, false brings it back to the cell.
    l->reparentCellChildren(row, true);
    EXPECT_EQ(parentOf("jButton1"), "jList1_cell_1_panel");
    EXPECT_EQ(button->parentWidget(), row->panel);
    l->reparentCellChildren(row, true); // a changed title moves nothing more
    EXPECT_EQ(parentOf("jButton1"), "jList1_cell_1_panel");
    l->reparentCellChildren(row, false);
    EXPECT_EQ(parentOf("jButton1"), "jList1_cell_1");
    EXPECT_EQ(button->parentWidget(), row);
}

TEST_F(ListTest, PressingARowSetsTheCurrentRowAndSelectsTheList)
{
    TJList* l = make(3, 300);
    canvasservices::openedPopupKinds().clear();
    // The event goes to the body inside the row, yet the row becomes current and the list, not the
    // row, is what gets selected.
    press(l->getCell(2)->panel, Qt::RightButton);
    EXPECT_EQ(l->CurrentCell(), l->getCell(2));
    EXPECT_EQ(FormMain->selectedNames, QStringList{"jList1"});
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"listCell"});

    // Shift on the only selected list changes nothing but the current row.
    press(l->getCell(3), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(l->CurrentCell(), l->getCell(3));
    EXPECT_EQ(FormMain->selectedNames, QStringList{"jList1"});

    // Shift with another component selected adds the list.
    clearSelection();
    // Only the name is put in the selection; there is no component behind it.
    FormMain->selectedNames << "jOther";
    press(l->getCell(1), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(FormMain->selectedNames, (QStringList{"jOther", "jList1"}));

    l->getCell(2)->setRowTitle("T");
    // The title's label covers part of the row, so a press on it has to count as a press on the
    // row.
    press(l->getCell(2)->labels, Qt::LeftButton);
    EXPECT_EQ(l->CurrentCell(), l->getCell(2));
}

} // namespace
