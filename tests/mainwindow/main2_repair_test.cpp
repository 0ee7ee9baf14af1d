/*
 * Runs the page repair against real files and checks what is left on disk. A test writes page9.xml
 * into the project's pages folder, calls FormMain2->repairPageFile on it, and then compares the
 * raw bytes or loads the file into m_result to look at its sections. The componet section leads:
 * its entries decide the order and content of nameList. Tests that expect no write set the file's
 * time back first, because equal bytes alone cannot show that nothing was written.
 */
#include "main2_testpage.h"

using testpage::Entry;

namespace {

class RepairTest : public OpenPageTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: it makes the project folder and FormMain2, which openPage
        // and the repairs rely on.
        OpenPageTest::SetUp();
        // Any open tab enables the repair; the repaired file need not be that tab's.
        openPage(QStringLiteral("1"), testpage::pageXml({}));
    }

    QByteArray fixture(const QString& name)
    {
        // The macro has to be a plain string literal, since it is joined to "/pages2/" at compile
        // time.
        return testsupport::readBytes(QStringLiteral(TARVIK_FIXTURES_DIR "/pages2/") + name);
    }

    // Repairs page9.xml written from `xml` and gives the repaired document.
    platform::XmlDocument& repaired(const QByteArray& xml)
    {
        writePage(QStringLiteral("page9.xml"), xml);
        FormMain2->repairPageFile(QStringLiteral("page9.xml"));
        // The file is loaded back from disk, so the checks see what was really stored. Each call
        // replaces the content of m_result, and with it what an earlier returned reference shows.
        m_result.loadFromFile(pagePath(QStringLiteral("page9.xml")));
        return m_result;
    }
    // Reads m_result, so repaired() has to run first in the test.
    platform::XmlNode entry(const QString& name) { return m_result.documentElement().child("componet").child(name); }

    platform::XmlDocument m_result;
};

TEST_F(RepairTest, OutOfStepPageIsRebuiltInComponetOrderExactly)
{
    writePage("page9.xml", fixture("repair_outofstep.xml"));
    FormMain2->repairPageFile("page9.xml");
    const QByteArray actual = readPage("page9.xml");
    const QByteArray expected = fixture("repair_outofstep_expected.xml");
    // Bytes are compared, so line ends and indentation count as much as the order of the entries.
    // The line diff is only for the failure message.
    EXPECT_EQ(actual, expected) << testsupport::lineDiff(expected, actual).toStdString();
}

TEST_F(RepairTest, RepairingARepairedPageChangesNothing)
{
    writePage("page9.xml", fixture("repair_outofstep.xml"));
    FormMain2->repairPageFile("page9.xml");
    const QByteArray once = readPage("page9.xml");
    // Without ageing, the write made by the first repair would itself count as rewritten.
    ageFile("page9.xml");
    FormMain2->repairPageFile("page9.xml");
    EXPECT_EQ(readPage("page9.xml"), once);
    EXPECT_FALSE(rewritten("page9.xml"));
}

// A file that needed nothing is still repaired once it is written again out of step,
// and left as it is when written again as it was.
TEST_F(RepairTest, AFileWrittenAgainAfterARepairThatChangedNothingIsLookedAtAgain)
{
    // The expected result of the other fixture serves here as a page that is already in step.
    const QByteArray inStep = fixture("repair_outofstep_expected.xml");
    writePage("page9.xml", inStep);
    FormMain2->repairPageFile("page9.xml");
    EXPECT_EQ(readPage("page9.xml"), inStep);
    writePage("page9.xml", fixture("repair_outofstep.xml"));
    FormMain2->repairPageFile("page9.xml");
    EXPECT_EQ(readPage("page9.xml"), inStep);
    writePage("page9.xml", inStep);
    // Ageing has to follow writePage, which gives the file a new time of its own.
    ageFile("page9.xml");
    FormMain2->repairPageFile("page9.xml");
    EXPECT_EQ(readPage("page9.xml"), inStep);
    EXPECT_FALSE(rewritten("page9.xml"));
}

// The remembered page is told from one written again with the same length: a large
// page whose list is put out of step by swapping two names of equal length, at its
// start or past its first tens of kilobytes, is repaired.
TEST_F(RepairTest, AFileOfTheSameLengthWrittenAgainOutOfStepIsRepaired)
{
    QList<Entry> entries;
    QStringList names;
    // The numbers 1000 to 3999 give 3000 names of four digits each, so any two names can change
    // places without changing the file's length.
    for (int n = 1000; n < 4000; ++n) {
        entries.append({QStringLiteral("page9_jButton%1").arg(n), QStringLiteral("TJButton")});
        names << entries.last().name;
    }
    const QByteArray inStep = testpage::pageXml(entries);
    ASSERT_GT(inStep.size(), 2 * 65536);
    // A list line takes 34 bytes here, so index 2900 lies about 98,600 bytes into the file, while
    // index 0 is in its first hundred.
    for (const int at : {0, 2900}) {
        writePage("page9.xml", inStep);
        FormMain2->repairPageFile("page9.xml"); // remembered as needing nothing
        QStringList swapped = names;
        // Only nameList is swapped and the entries keep their order, so the repair has to bring
        // back `names`. For 2900 the list reads 3901, 3900 at that place.
        swapped.swapItemsAt(at, at + 1);
        const QByteArray outOfStep = testpage::pageXml(entries, swapped);
        // With a different length, the length alone would give the change away and the case would
        // prove nothing.
        ASSERT_EQ(outOfStep.size(), inStep.size());
        platform::XmlDocument& doc = repaired(outOfStep);
        EXPECT_EQ(testpage::childTexts(doc.documentElement().child("nameList")), names) << at;
    }
}

// The repair reads the page into a document of its own and lets it go: kept in the main
// window's scratch document, a page of thousands of components would stay in memory twice
// while it is open.
TEST_F(RepairTest, TheRepairKeepsNoCopyOfThePage)
{
    // One page that has to be rewritten and one that needs nothing, so both ways through the
    // repair are covered.
    for (const QByteArray& xml : {fixture("repair_outofstep.xml"), fixture("repair_outofstep_expected.xml")}) {
        writePage("page9.xml", xml);
        FormMain2->repairPageFile("page9.xml");
        EXPECT_TRUE(FormMain->XMLDocumentTemp.documentElement().isNull());
    }
}

TEST_F(RepairTest, SectionsComeBackInStep)
{
    // Left and top keep their default "0", so no entry is dropped here for lacking a position.
    const Entry a{"page9_jButton1", "TJButton"}, b{"page9_jLabel1", "TJLabel"}, c{"page9_jEdit1", "TJEdit"};
    struct Case {
        const char* what;
        QList<Entry> componet;
        QStringList nameList;
        QStringList expected;
    };
    // In these cases the entries are sound and only nameList is wrong. It is reordered, loses the
    // second copy of a name, gains page9_jLabel1 between its neighbours, or loses page9_jGone1,
    // which has no entry.
    const QList<Case> cases = {
        {"listed in another order", {a, b, c}, {"page9_jEdit1", "page9_jButton1", "page9_jLabel1"},
         {"page9_jButton1", "page9_jLabel1", "page9_jEdit1"}},
        {"a name listed twice", {a, b}, {"page9_jButton1", "page9_jButton1", "page9_jLabel1"},
         {"page9_jButton1", "page9_jLabel1"}},
        {"an entry not listed", {a, b, c}, {"page9_jButton1", "page9_jEdit1"},
         {"page9_jButton1", "page9_jLabel1", "page9_jEdit1"}},
        {"a listed name without entry", {a}, {"page9_jButton1", "page9_jGone1"}, {"page9_jButton1"}},
    };
    for (const Case& t : cases) {
        platform::XmlDocument& doc = repaired(testpage::pageXml(t.componet, t.nameList));
        EXPECT_EQ(testpage::childTexts(doc.documentElement().child("nameList")), t.expected) << t.what;
        // Checked against the same expected list, which shows that the componet section itself was
        // neither reordered nor cut.
        EXPECT_EQ(testpage::childNames(doc.documentElement().child("componet")), t.expected) << t.what;
    }
}

TEST_F(RepairTest, OfTwoEntriesWithOneNameTheFirstSurvives)
{
    // The names are equal, so the caption is what tells afterwards which of the two entries was
    // kept.
    Entry first{"page9_jButton1", "TJButton", "jFormRoot", {{"caption", "first"}}};
    Entry second{"page9_jButton1", "TJButton", "jFormRoot", {{"caption", "second"}}};
    // The second entry stands after the label. Had it survived instead of the first, the order
    // would be label, button.
    repaired(testpage::pageXml({first, {"page9_jLabel1", "TJLabel"}, second}));
    EXPECT_EQ(testpage::childNames(m_result.documentElement().child("componet")),
              QStringList({"page9_jButton1", "page9_jLabel1"}));
    EXPECT_EQ(entry("page9_jButton1").child("caption").text(), "first");
}

TEST_F(RepairTest, EntriesWithoutNameOrLeftAreRemovedFromBothSections)
{
    Entry noLeft{"page9_jButton2", "TJButton"};
    // A null left makes entryXml leave the element out, while the " " below writes an element
    // holding one space. Both count as having no left.
    noLeft.left = QString();
    Entry blankLeft{"page9_jButton3", "TJButton"};
    blankLeft.left = " ";
    repaired(testpage::pageXml({{"page9_jButton1", "TJButton"}, noLeft, blankLeft, {"page9_jLabel1", "TJLabel"}}));
    const QStringList kept{"page9_jButton1", "page9_jLabel1"};
    EXPECT_EQ(testpage::childTexts(m_result.documentElement().child("nameList")), kept);
    EXPECT_EQ(testpage::childNames(m_result.documentElement().child("componet")), kept);
}

TEST_F(RepairTest, OlderListsGainTheirActionLists)
{
    // Three rows, so a list in step with them has three action ids.
    const QString rows = "<listname>a</listname><listname>b</listname><listname>c</listname>";
    repaired(testpage::pageXml({
        {"page9_jComboBox1", "TJComboBox", "jFormRoot", {{"list", "<name>" + rows + "</name>"}}},
        {"page9_jPaging1", "TJPaging"},
        // fewer actions than rows: padded, the existing ones keep their rows
        {"page9_jListBox1", "TJListBox", "jFormRoot",
         {{"list", "<name>" + rows + "</name><actionId><id>click|page9_jButton1</id></actionId>"}}},
        {"page9_jMenuH1", "TJMenuH"},
        {"page9_jTreeView1", "TJTreeView", "jFormRoot",
         {{"tree", "<treeLinkId><id>1</id><id>2</id></treeLinkId>"}}},
    }));

    // This list came without any actionId element and gets one empty id for each of its three
    // rows.
    const platform::XmlNode combo = entry("page9_jComboBox1").child("list").child("actionId");
    EXPECT_EQ(testpage::childTexts(combo), QStringList({"", "", ""}));
    EXPECT_EQ(testpage::childNames(combo), QStringList({"id", "id", "id"}));
    EXPECT_EQ(entry("page9_jPaging1").child("list").child("actionId").childCount(), 0);
    // One id for three rows: two empty ones are added behind it, so the existing action still
    // belongs to the first row.
    EXPECT_EQ(testpage::childTexts(entry("page9_jListBox1").child("list").child("actionId")),
              QStringList({"click|page9_jButton1", "", ""}));

    const QStringList treeLists{"treeLinkId", "treeActionId", "icon", "badge", "buttonColor", "isTitle"};
    platform::XmlNode menu = entry("page9_jMenuH1").child("tree");
    EXPECT_EQ(testpage::childNames(menu), treeLists);
    // The menu was written without a tree, so there are no links to match and its lists stay
    // empty.
    for (const platform::XmlNode& list : menu.children())
        EXPECT_EQ(list.childCount(), 0) << list.nodeName().toStdString();
    platform::XmlNode tree = entry("page9_jTreeView1").child("tree");
    EXPECT_EQ(testpage::childNames(tree), treeLists);
    // Two link ids were given, so each of the other five lists is filled up to two as well.
    for (const platform::XmlNode& list : tree.children())
        EXPECT_EQ(list.childCount(), 2) << list.nodeName().toStdString();
}

TEST_F(RepairTest, MissingTreeListsAreAddedWithoutDoublingThoseThatExist)
{
    // Adding all four whenever "icon" is missing would give a second "badge".
    repaired(testpage::pageXml({{"page9_jMenuV1", "TJMenuV", "jFormRoot",
                                 {{"tree", "<treeLinkId><id></id></treeLinkId><treeActionId><id>x</id></treeActionId>"
                                           "<badge><id>3</id></badge>"}}}}));
    const platform::XmlNode tree = entry("page9_jMenuV1").child("tree");
    // The three lists already there keep their places and the missing ones are appended, so icon
    // comes after badge here, unlike in a tree built from nothing.
    EXPECT_EQ(testpage::childNames(tree),
              QStringList({"treeLinkId", "treeActionId", "badge", "icon", "buttonColor", "isTitle"}));
    EXPECT_EQ(testpage::childTexts(tree.findChild("badge")), QStringList({"3"}));
    EXPECT_EQ(testpage::childTexts(tree.findChild("treeActionId")), QStringList({"x"}));
}

TEST_F(RepairTest, SoundPagesAreNotWritten)
{
    // A list with no rows and no actions is in step, so the combo box gives no reason to write
    // either.
    writePage("page9.xml", testpage::pageXml({{"page9_jButton1", "TJButton"},
                                              {"page9_jComboBox1", "TJComboBox", "jFormRoot",
                                               {{"list", "<name></name><actionId></actionId>"}}}}));
    ageFile("page9.xml");
    FormMain2->repairPageFile("page9.xml");
    EXPECT_FALSE(rewritten("page9.xml"));
}

TEST_F(RepairTest, NothingHappensWithoutAnOpenTabOrForAFileOutsideThePages)
{
    // The list names page9_jOther1 while the only entry is page9_jButton1. A repair that did run
    // would change the bytes, so unchanged bytes prove that none took place.
    const QByteArray broken = testpage::pageXml({{"page9_jButton1", "TJButton"}}, {"page9_jOther1"});
    writePage("page9.xml", broken);
    FormMain->tabPageFiles.clear();
    FormMain->currentTab = -1;
    FormMain2->repairPageFile("page9.xml");
    EXPECT_EQ(readPage("page9.xml"), broken);

    // A file name from the project file must not reach beyond the pages folder.
    openPage("1");
    // The file sits beside the pages folder, where "../outside.xml" leads. A tab is open again by
    // now, so only the location can hold the repair back.
    testsupport::writeBytes(m_project + "outside.xml", broken);
    FormMain2->repairPageFile("../outside.xml");
    EXPECT_EQ(testsupport::readBytes(m_project + "outside.xml"), broken);
    FormMain2->repairPageFile("page404.xml"); // missing: nothing, no failure
}

TEST_F(RepairTest, MalformedPageRaisesToTheCallerAndStaysOnDiskAsItWas)
{
    // nameList is never closed, so the text cannot be parsed as XML.
    const QByteArray malformed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n"
                                 "\t\t<name>page9_jButton1</name>\r\n\t<componet>\r\n</page>\r\n";
    writePage("page9.xml", malformed);
    // The exception has to reach the caller, and the file must not have been emptied or half
    // written by then.
    EXPECT_THROW(FormMain2->repairPageFile("page9.xml"), platform::EXmlError);
    EXPECT_EQ(readPage("page9.xml"), malformed);
}

} // namespace
