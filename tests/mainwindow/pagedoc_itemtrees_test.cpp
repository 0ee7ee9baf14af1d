/*
 * Checks how loadTreeItems turns the items stored in a component into lines of the form
 * level|text. Items are stored as a flat list in which each row names its parent's id, so the
 * nesting has to be rebuilt by searching, and bad data can make that search circular. The tests
 * build a page from tuples, load it into the document FormMain points to, and compare the lines
 * and the log. The last test switches the source from "page" to "frame", which reads the loader's
 * document instead.
 */
#include "mainwindow/main.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/TStringList.h"
#include "platform/text.h"
#include "platform/xml.h"
#include "support/harness.h"

namespace {

// A page whose component page1_jTreeView1 stores `items` as (id, text, parent id).
QString pageWithItems(const QList<std::tuple<QString, QString, QString>>& items)
{
    // The rows are siblings in the XML, and pareantId, spelt this way, is what links them. The
    // texts go in unescaped, so test data must not contain markup.
    QString xml = "<page><componet><page1_jTreeView1><name>page1_jTreeView1</name><tree><treeview>";
    for (const auto& [id, text, parent] : items)
        xml += QStringLiteral("<treenode><id>%1</id><name>%2</name><pareantId>%3</pareantId></treenode>").arg(id, text, parent);
    return xml + "</treeview><treeId></treeId></tree></page1_jTreeView1></componet></page>";
}

class ItemTreeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        FormMain->XMLDocumentPage = &m_doc;
    }
    void TearDown() override
    {
        // FormMain borrows the address of m_doc, so the pointer is dropped before the fixture and
        // its document are destroyed.
        FormMain->XMLDocumentPage = nullptr;
        ProgramFolderTest::TearDown();
    }
    QStringList lines(const QList<std::tuple<QString, QString, QString>>& items)
    {
        m_doc.loadFromText(pageWithItems(items));
        // The leftover line shows that the target is emptied first: it appears in no expected
        // list.
        TStringList target({"old line"});
        FormMain->loadTreeItems("page1_jTreeView1", target, "page");
        return target.items();
    }
    QString logText() { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    platform::XmlDocument m_doc;
};

TEST_F(ItemTreeTest, LinesFollowThePreOrderWalk)
{
    struct Case {
        const char* what;
        QList<std::tuple<QString, QString, QString>> items;
        QStringList expected;
    };
    // The number in a line is the level, not the id: D has id 4 but sits under B under A, giving
    // 3|D. Parent 0 marks a top item.
    const Case cases[] = {
        {"stored order A, B under A, C, D under B",
         {{"1", "A", "0"}, {"2", "B", "1"}, {"3", "C", "0"}, {"4", "D", "2"}},
         {"1|A", "2|B", "3|D", "1|C"}},
        {"child stored before its parent", {{"2", "B", "1"}, {"1", "A", "0"}}, {"1|A", "2|B"}},
        {"orphans get no line", {{"1", "A", "0"}, {"5", "X", "9"}}, {"1|A"}},
        {"no items", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.items), c.expected) << c.what;
}

TEST_F(ItemTreeTest, RepeatedIdsAndCyclesEndInsteadOfLoopingForever)
{
    // Without the visited rows these never finish: each row gets one line at most.
    EXPECT_EQ(lines({{"1", "A", "0"}, {"1", "B", "1"}}), QStringList({"1|A", "2|B"}));
    EXPECT_EQ(lines({{"0", "Self", "0"}}), QStringList{"1|Self"});
    // C repeats id 1, so looking for its children finds B again; B already has its line, and the
    // walk ends there.
    EXPECT_EQ(lines({{"1", "A", "0"}, {"2", "B", "1"}, {"1", "C", "2"}}), QStringList({"1|A", "2|B", "3|C"}));
    EXPECT_TRUE(logText().contains("error: 359\r\nEXmlError\r\nitem")) << logText().toStdString();
}

TEST_F(ItemTreeTest, ItemsLeftOutForACircleOfParentsAreLogged)
{
    // Row 2 is its own parent, and 3 and 4 are each other's. Row 5 hangs below that circle and row
    // 6 names a parent that doesn't exist, so neither is reported.
    EXPECT_EQ(lines({{"1", "A", "0"}, {"2", "Self", "2"}, {"3", "P", "4"}, {"4", "Q", "3"}, {"5", "Under", "3"},
                     {"6", "Orphan", "9"}}),
              QStringList{"1|A"});
    const QString log = logText();
    EXPECT_TRUE(log.contains("error: 358\r\nEXmlError\r\npage1_jTreeView1: items left out, their parents form a circle: "
                             "'Self' (id 2), 'P' (id 3), 'Q' (id 4)"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("Orphan"));
    EXPECT_FALSE(log.contains("'Under'")) << "below a circle, not in it";
}

TEST_F(ItemTreeTest, BadNumbersKeepTheLinesSoFar)
{
    // Parent "x" can't be converted and ends the scan of the top items, so C gets no line although
    // its own numbers are good.
    EXPECT_EQ(lines({{"1", "A", "0"}, {"2", "B", "x"}, {"3", "C", "0"}}), QStringList{"1|A"});
    EXPECT_TRUE(logText().contains("error: 358\r\nEConvertError"));
    // Below a top item only that level ends; the next top item is still listed.
    EXPECT_EQ(lines({{"1", "A", "0"}, {"y", "B", "1"}, {"3", "C", "0"}}), QStringList({"1|A", "2|B", "1|C"}));
    EXPECT_TRUE(logText().contains("error: 359\r\nEConvertError"));
}

TEST_F(ItemTreeTest, ReadingItemsNeverAddsEntries)
{
    m_doc.loadFromText(pageWithItems({{"1", "A", "0"}}));
    const QString before = m_doc.toText();
    TStringList target;
    FormMain->loadTreeItems("page1_jNoSuch1", target, "page");
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(m_doc.toText(), before);
}

TEST_F(ItemTreeTest, FrameSourceReadsTheLoadersDocument)
{
    if (!FormMainFuLoadPage)
        FormMainFuLoadPage = new TFormMainFuLoadPage(FormMain);
    platform::XmlDocument frame;
    frame.loadFromText(pageWithItems({{"1", "Framed", "0"}}));
    m_doc.loadFromText(pageWithItems({{"1", "Own", "0"}}));
    // Both documents hold the same component name; the text alone, Framed or Own, tells which one
    // was read.
    FormMainFuLoadPage->frameDocument = &frame;
    TStringList target;
    FormMain->loadTreeItems("page1_jTreeView1", target, "frame");
    EXPECT_EQ(target.items(), QStringList{"1|Framed"});
    FormMainFuLoadPage->frameDocument = nullptr;
    // The target still holds 1|Framed from the call before, so a count of 0 shows it is emptied
    // even when the document is missing.
    FormMain->loadTreeItems("page1_jTreeView1", target, "frame");
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(logText().contains("error: 358\r\nEAccessError"));
}

} // namespace
