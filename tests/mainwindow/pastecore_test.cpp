/*
 * Checks the separate steps that turn copied entries into proper members of page 3: choosing free
 * names, assigning parents, shifting positions, rewriting references and moving entries to an
 * insert index. No test runs a whole paste. Each puts finished entries into the open page's
 * document through addEntry, calls one or two steps on the form, and reads the result back from
 * the same document with text or order. The step methods get the inserted names as a list and have
 * to leave other entries alone.
 */
#include "mainwindow/tabs_fixture.h"

namespace {

// Page 3 of the "tabs" project open; entries added to its document by hand stand
// for what a paste has just copied in.
class PasteCoreTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        // Opened after the base set-up, since the page comes from the project prepared there.
        open(3);
    }
    platform::XmlNode componet() { return w->pageDocument().documentElement().child(QStringLiteral("componet")); }
    // Writes the name to nameList as well as the entry to componet, because a page keeps both
    // lists in step. The node is returned so a test can add further elements such as link or
    // action. A name already present is not noticed and would be added twice.
    platform::XmlNode addEntry(const QString& name, const QString& type, const QString& pareant, int left, int top)
    {
        w->pageDocument().documentElement().child(QStringLiteral("nameList")).addChild(QStringLiteral("name")).setText(name);
        platform::XmlNode e = componet().addChild(name);
        for (const auto& [element, text] : {std::pair{"name", name}, {"type", type}, {"pareant", pareant},
                                            {"left", QString::number(left)}, {"top", QString::number(top)}})
            e.addChild(QLatin1String(element)).setText(text);
        return e;
    }
    // Takes away the componet entry and leaves nameList alone, so tests that drop and add again
    // look at entries and not at order. A missing name is ignored, which lets the first round of a
    // loop call it too.
    void dropEntry(const QString& name)
    {
        const platform::XmlNode e = componet().findChild(name);
        if (!e.isNull())
            componet().removeChild(e);
    }
    QString text(const QString& name, const char* element)
    {
        return docread::childText(componet().findChild(name), QLatin1String(element));
    }
    QStringList order()
    {
        QStringList out;
        for (const platform::XmlNode& n : w->pageDocument().documentElement().findChild(QStringLiteral("nameList")).children())
            out << n.text();
        return out;
    }
};

TEST_F(PasteCoreTest, NewNamesSkipEveryNameTakenInTheDesignerAndThoseChosenBefore)
{
    // page3_jButton1 is on the page; another tab or page may hold page3_jButton3.
    auto* other = new platform::TPanel(w, w);
    // A plain panel is enough: what blocks the number 3 is the name, not the kind of component
    // that bears it.
    other->setName(QStringLiteral("page3_jButton3"));
    QStringList chosen;
    // Nothing is created between the calls, so the names chosen so far must be passed back in, or
    // each call would give page3_jButton2 again. With 1 and 3 taken the result is 2, 4, 5.
    for (int i = 0; i < 3; ++i)
        chosen << w->newNamesForPaste(chosen, QStringLiteral("TJButton"));
    EXPECT_EQ(chosen, QStringList({"page3_jButton2", "page3_jButton4", "page3_jButton5"}));
    // Numbers are counted per type: the buttons do not matter here, and page3_jLabel1 on the page
    // makes 2 the first free one.
    EXPECT_EQ(w->newNamesForPaste({}, QStringLiteral("TJLabel")), "page3_jLabel2");
}

TEST_F(PasteCoreTest, TopLevelEntriesTakeTheTargetAsParentAndShiftByTheDropPoint)
{
    // The panel has no parent, the button sits in the panel, and the hot spot names the form root.
    // The first and last are thus the top level of the pasted group, as neither parent is among
    // the inserted names.
    addEntry("page3_jPanel9", "TJPanel", "", 10, 20);
    addEntry("page3_jButton9", "TJButton", "page3_jPanel9", 5, 6);
    addEntry("page3_jHotRectangle9", "TJHotRectangle", "jFormRoot", 30, 40);
    const QStringList inserted{"page3_jPanel9", "page3_jButton9", "page3_jHotRectangle9"};
    w->renameParentsForPaste(QStringLiteral("page3_jPanel1"), inserted);
    EXPECT_EQ(text("page3_jPanel9", "pareant"), "page3_jPanel1");
    EXPECT_EQ(text("page3_jButton9", "pareant"), "page3_jPanel9"); // its parent came along
    EXPECT_EQ(text("page3_jHotRectangle9", "pareant"), "page3_jPanel1");

    // Runs after the parents were renamed and gets the same target, whose direct children among
    // the inserted entries are the ones to shift: 10 + 100 gives 110 and 20 + 50 gives 70. Moving
    // the button as well would shift it twice, since its position counts from the panel.
    w->addComponentGroupChangeXY(QStringLiteral("page3_jPanel1"), inserted, 100, 50);
    EXPECT_EQ(text("page3_jPanel9", "left"), "110");
    EXPECT_EQ(text("page3_jPanel9", "top"), "70");
    EXPECT_EQ(text("page3_jButton9", "left"), "5"); // nested: keeps its place in its parent
    EXPECT_EQ(text("page3_jHotRectangle9", "left"), "30"); // hot spots keep their offsets
    EXPECT_EQ(text("page3_jButton1", "left"), "10");        // not inserted
}

TEST_F(PasteCoreTest, PastedGroupMovesFourPixelsOrToFourPixelsInsideItsNewParent)
{
    // copyParent is the container copied from. If source and target are the same, or both are
    // pages, the group moves by 4: 30 and 50 become 34 and 54. In a different container the old
    // position means nothing, so the group starts at 4, 4.
    struct Case {
        const char* target;
        const char* copyParent;
        int left, top;
    };
    for (const Case& c : {Case{"jFormRoot", "jForm3", 34, 54},                 // page to page: +4,+4
                          Case{"page3_jPanel1", "page3_jPanel1", 34, 54},      // back into its panel
                          Case{"jFormRoot", "page3_jPanel1", 4, 4},            // out of a panel
                          Case{"page3_jPanel2", "page3_jPanel1", 4, 4}}) {
        // Both buttons are made afresh for each case, as otherwise a case would start from the
        // positions the one before it left.
        dropEntry(QStringLiteral("page3_jButton8"));
        dropEntry(QStringLiteral("page3_jButton9"));
        addEntry("page3_jButton8", "TJButton", c.target, 30, 50);
        addEntry("page3_jButton9", "TJButton", c.target, 80, 90);
        w->offsetPastedPositions(QLatin1String(c.target), QLatin1String(c.copyParent), {"page3_jButton8", "page3_jButton9"});
        // page3_jButton8 has the smaller left and top of the two, so it marks the corner of the
        // group.
        EXPECT_EQ(text("page3_jButton8", "left"), QString::number(c.left)) << c.target << " " << c.copyParent;
        EXPECT_EQ(text("page3_jButton8", "top"), QString::number(c.top)) << c.target << " " << c.copyParent;
    }
}

TEST_F(PasteCoreTest, ReferencesFollowTheInsertedNamesAndActionsOnlyFromAnotherPage)
{
    // The two lists are parallel: the name at an index in oldNames became the one at the same
    // index in newNames.
    const QStringList oldNames{"page1_jListSelect1", "page1_jLabel1", "page1_jButton1"};
    const QStringList newNames{"page3_jListSelect2", "page3_jLabel2", "page3_jButton2"};
    for (const bool samePage : {true, false}) {
        for (const QString& n : newNames)
            dropEntry(n);
        // The three entries share out the kinds of reference: to an inserted component, to one
        // left behind, and values that are no component at all, such as 12, _blank and goback,
        // which must survive.
        platform::XmlNode select = addEntry(newNames[0], "TJListSelect", "jFormRoot", 0, 0);
        select.addChild(QStringLiteral("resultShow")).setText(QStringLiteral("page1_jLabel1"));
        select.addChild(QStringLiteral("htmlId")).setText(QStringLiteral("page1_jListSelect1"));
        select.addChild(QStringLiteral("action")).setText(QStringLiteral("show|page1_jLabel1"));
        select.addChild(QStringLiteral("link")).setText(QStringLiteral("page1_jButton9"));
        platform::XmlNode label = addEntry(newNames[1], "TJLabel", "jFormRoot", 0, 0);
        label.addChild(QStringLiteral("htmlId")).setText(QStringLiteral("custom"));
        label.addChild(QStringLiteral("action")).setText(QStringLiteral("open|5|page5_jPanel1"));
        label.addChild(QStringLiteral("link")).setText(QStringLiteral("12"));
        label.addChild(QStringLiteral("target")).setText(QStringLiteral("_blank"));
        platform::XmlNode button = addEntry(newNames[2], "TJButton", "jFormRoot", 0, 0);
        button.addChild(QStringLiteral("htmlId")).setText(QStringLiteral("page1_special"));
        button.addChild(QStringLiteral("link")).setText(QStringLiteral("goback"));
        button.addChild(QStringLiteral("target")).setText(QStringLiteral("page1_jLabel1"));
        button.addChild(QStringLiteral("events")).addChild(QStringLiteral("event")).addChild(QStringLiteral("eventText"))
            .setText(QStringLiteral("$('#Page1_x').hide(); $('#page1_y').show();"));

        // Decides about actions alone. The other references are rewritten either way, so their
        // expected values do not depend on samePage.
        w->pasteSamePage = samePage;
        w->rewritePastedReferences(oldNames, newNames);
        SCOPED_TRACE(samePage ? "same page" : "another page");
        EXPECT_EQ(text(newNames[0], "resultShow"), "page3_jLabel2");
        EXPECT_EQ(text(newNames[0], "htmlId"), "page3_jListSelect2"); // follows the name, page base "page3"
        EXPECT_EQ(text(newNames[0], "link"), "");                     // a component not inserted
        // Within the same page the old target still exists, so the action may keep it. On another
        // page it is renamed to the pasted label.
        EXPECT_EQ(text(newNames[0], "action"), samePage ? "show|page1_jLabel1" : "show|page3_jLabel2");
        // page5_jPanel1 is not among the inserted names, so on another page the whole action is
        // emptied and not just its last part.
        EXPECT_EQ(text(newNames[1], "action"), samePage ? "open|5|page5_jPanel1" : "");
        EXPECT_EQ(text(newNames[1], "htmlId"), "page3_jLabel2"); // its own id is taken by itself
        EXPECT_EQ(text(newNames[1], "link"), "12");
        EXPECT_EQ(text(newNames[1], "target"), "_blank");
        EXPECT_EQ(text(newNames[2], "htmlId"), "page3_special");
        EXPECT_EQ(text(newNames[2], "link"), "goback");
        EXPECT_EQ(text(newNames[2], "target"), "page3_jLabel2");
        // The page prefix is replaced inside script text whatever its case: Page1_ and page1_ both
        // become page3_.
        EXPECT_EQ(componet().findChild(newNames[2]).findChild("events").childAt(0).findChild("eventText").text(),
                  "$('#page3_x').hide(); $('#page3_y').show();");
    }
}

TEST_F(PasteCoreTest, InsertedEntriesMoveToTheInsertIndexInTheirOwnOrder)
{
    addEntry("page3_jButton8", "TJButton", "jFormRoot", 0, 0);
    addEntry("page3_jButton9", "TJButton", "jFormRoot", 0, 0);
    // The two buttons exist so far in memory only. Any save would put them into the file, so equal
    // bytes afterwards prove that nothing was written.
    const QByteArray before = pageBytes(3);
    // A menu paste: no point, no index: nothing moves and nothing is written.
    w->addComponentGroupChangeIndex(QStringLiteral("jFormRoot"), {"page3_jButton8", "page3_jButton9"}, -1, -1,
                                    QStringLiteral("abslute"), -1);
    EXPECT_EQ(pageBytes(3), before);
    // Index 1 puts the group behind the first entry, with 8 still before 9, although both had been
    // added at the end.
    w->addComponentGroupChangeIndex(QStringLiteral("jFormRoot"), {"page3_jButton8", "page3_jButton9"}, -1, -1,
                                    QStringLiteral("abslute"), 1);
    EXPECT_EQ(order(), QStringList({"page3_jButton1", "page3_jButton8", "page3_jButton9", "page3_jLabel1"}));
    // Collects the element order of componet to compare it with nameList, since the move has to
    // reorder both lists alike.
    QStringList entries;
    for (const platform::XmlNode& e : componet().children())
        entries << e.nodeName();
    EXPECT_EQ(entries, order());
    EXPECT_NE(pageBytes(3), before); // saved with the new order
}

} // namespace
