/*
 * Checks the exact text each writer stores in a page entry and what the sheet shows when the entry
 * is read again. The first tests take one family at a time, such as trees, lists, charts,
 * geometry, colours and references, with values chosen for their edge cases. The last test drives
 * every accepted command of every kind: putSample() fills the controls and names the texts to
 * expect, write() stores them, and shown() captures the sheet so that repeated selections can be
 * compared. The sheet is shared, so tests clear or refill the controls they depend on.
 */
#include "binding_fixture.h"
#include "utilities/UnitFunction.h"

namespace {
// Returns the direct children's texts in document order. An empty element gives an empty string,
// so missing and blank entries can be told apart by the count.
QStringList childTexts(platform::XmlNode node)
{
    QStringList out;
    for (const platform::XmlNode& c : node.children())
        out << c.text();
    return out;
}
QStringList childNames(platform::XmlNode node)
{
    QStringList out;
    for (const platform::XmlNode& c : node.children())
        out << c.nodeName();
    return out;
}
// With a parent the item goes below it and tree is not used; with a null parent it becomes a
// top-level item. The id sits in column 0 under Qt::UserRole, where the tests also look for it
// after a read.
QTreeWidgetItem* node(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& caption, int id)
{
    auto* n = parent ? new QTreeWidgetItem(parent, QStringList{caption}) : new QTreeWidgetItem(tree, QStringList{caption});
    n->setData(0, Qt::UserRole, id);
    return n;
}
} // namespace

TEST_F(BindingTest, MenuTreeIsStoredDepthFirstAndRebuilt)
{
    add(QStringLiteral("TJMenuH"), QStringLiteral("m1"));
    FormMain->selectedNames = QStringList{QStringLiteral("m1")};
    QTreeWidget* tree = FormProperty->TreeViewMenu;
    tree->clear();
    QTreeWidgetItem* a = node(nullptr, tree, QStringLiteral("A"), 1);
    QTreeWidgetItem* b = node(a, tree, QStringLiteral("B"), 2);
    node(a, tree, QStringLiteral("C"), 3);
    // D is created last but sits under B, so storing it before C proves that the order follows the
    // tree's depth and not the order of creation.
    node(b, tree, QStringLiteral("D"), 4);
    FormProperty->ListBoxTreeId->clear();
    FormProperty->ListBoxTreeId->addItems({QStringLiteral("2")});
    FormProperty->ListBoxTreeBadge->clear();
    FormProperty->ListBoxTreeBadge->addItems({QStringLiteral("new")});
    write(QStringLiteral("Menu"));
    platform::XmlNode stored = entry(QStringLiteral("m1")).child(QStringLiteral("tree"));
    QStringList names, parents;
    // The stored form is flat: each node carries its own id and its parent's, with 0 for the top.
    // Here A has parent 0, B and C have 1, and D has 2. The element name pareantId is part of the
    // page format and must keep this spelling.
    for (platform::XmlNode n : stored.child(QStringLiteral("treeview")).children()) {
        names << n.child(QStringLiteral("name")).text();
        parents << n.child(QStringLiteral("pareantId")).text();
    }
    EXPECT_EQ(names, (QStringList{"A", "B", "D", "C"}));
    EXPECT_EQ(parents, (QStringList{"0", "1", "2", "1"}));
    // Exact names in exact order: every section is present, including those for which this test
    // supplied no entries.
    EXPECT_EQ(childNames(stored), (QStringList{"treeview", "treeId", "treeLinkId", "treeTargetId", "treeActionId", "icon",
                                               "badge", "buttonColor", "isTitle"}));
    EXPECT_EQ(childTexts(stored.child(QStringLiteral("badge"))), QStringList{"new"});

    // Emptied so that what is checked next can only have come from the document.
    tree->clear();
    select(QStringLiteral("m1"));
    // Stops the test here if the top item is missing, since the lines below dereference it.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // Follows A to B to D; the next line finds C as A's second child with its id 3, so both
    // nesting and ids survive.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("D"));
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->data(0, Qt::UserRole).toInt(), 3);
    // Short lists read as empty entries, as many as treeId has.
    EXPECT_EQ(FormProperty->ListBoxTreeIcon->count(), 1);
    EXPECT_EQ(FormProperty->ListBoxTreeBadge->item(0)->text(), QStringLiteral("new"));
}

// Without the placed-once rule a damaged tree (id 0, a repeated id, a cycle) never ends.
TEST_F(BindingTest, DamagedMenuTreeStillEnds)
{
    add(QStringLiteral("TJTreeView"), QStringLiteral("tv"));
    // The nodes are put straight into the document, because this damage is meant to be met by the
    // reader.
    platform::XmlNode tv = entry(QStringLiteral("tv")).child(QStringLiteral("tree")).child(QStringLiteral("treeview"));
    // Columns are id, name and pareantId. "zero" names itself as parent. "again" repeats id 1
    // below "two", so following ids would lead from 1 to 2 and back to 1 for ever. The two loop
    // rows name each other as parent and can't be reached from 0.
    const char* rows[][3] = {{"0", "zero", "0"}, {"1", "one", "0"}, {"2", "two", "1"}, {"1", "again", "2"},
                             {"5", "loopA", "6"}, {"6", "loopB", "5"}};
    for (auto& r : rows) {
        platform::XmlNode n = tv.addChild(QStringLiteral("treenode"));
        n.addChild(QStringLiteral("id")).setText(QLatin1String(r[0]));
        n.addChild(QStringLiteral("name")).setText(QLatin1String(r[1]));
        n.addChild(QStringLiteral("pareantId")).setText(QLatin1String(r[2]));
    }
    // The entry has no treeId items, so the read has to empty this list instead of leaving the
    // earlier text.
    FormProperty->ListBoxTreeId->addItems({QStringLiteral("stale")});
    select(QStringLiteral("tv"));
    int count = 0;
    // The iterator walks nested items as well as top-level ones, so the count covers the whole
    // tree.
    for (QTreeWidgetItemIterator it(FormProperty->TreeViewMenu); *it; ++it)
        ++count;
    EXPECT_EQ(count, 4); // zero, one, two, again; the cycle has no way in
    EXPECT_EQ(FormProperty->ListBoxTreeId->count(), 0);
}

TEST_F(BindingTest, ItemAndTabListsStoreTheirExactLayout)
{
    add(QStringLiteral("TJComboBox"), QStringLiteral("cb"));
    add(QStringLiteral("TJTabControl"), QStringLiteral("tc"));
    // Both choices must exist, or the "2" expected after the selection could not be shown.
    filled(QStringLiteral("ComboBoxColNumber"), {QStringLiteral("1"), QStringLiteral("2")});
    select(QStringLiteral("cb"));
    EXPECT_EQ(FormProperty->ListBoxList->columnCount(), 2);
    EXPECT_EQ(FormProperty->ComboBoxColNumber->currentText(), QStringLiteral("2"));
    // Writing an empty list still creates the four sections, each without children, so a reader
    // finds the same layout as for a filled list.
    write(QStringLiteral("List"));
    platform::XmlNode list = entry(QStringLiteral("cb")).child(QStringLiteral("list"));
    EXPECT_EQ(childNames(list), (QStringList{"name", "linkId", "targetId", "actionId"}));
    for (const platform::XmlNode& s : list.children())
        EXPECT_EQ(s.childCount(), 0);

    // The bar separates the two cells of a row. Blanks around each cell are dropped when stored,
    // giving two cells joined by a bare bar.
    TFormFunction::addListRow(FormProperty->ListBoxList, QStringLiteral(" 列表 | 列表2 "));
    TFormFunction::addListRow(FormProperty->ListBoxList, QStringLiteral("b|v"));
    FormProperty->ListBoxLink->addItems({QStringLiteral("url|http://x")}); // one short
    write(QStringLiteral("List"));
    EXPECT_EQ(childTexts(list.child(QStringLiteral("name"))), (QStringList{"列表|列表2", "b|v"}));
    // Sections are padded to the number of rows: two names and one link give a second, empty link,
    // and the target and action sections get two empty entries each. Entries are matched by
    // position, so equal lengths keep them aligned.
    EXPECT_EQ(childTexts(list.child(QStringLiteral("linkId"))), (QStringList{"url|http://x", ""}));
    EXPECT_EQ(childTexts(list.child(QStringLiteral("actionId"))), (QStringList{"", ""}));

    // A stored list with a short section keeps every item through read and write.
    list.child(QStringLiteral("targetId")).removeAllChildren();
    // With targetId emptied in the document, the read must still give two rows and two blank
    // targets; cutting down to the shortest section would lose both items.
    select(QStringLiteral("cb"));
    EXPECT_EQ(FormProperty->ListBoxList->topLevelItemCount(), 2);
    EXPECT_EQ(FormProperty->ListBoxTarget->count(), 2);
    write(QStringLiteral("List"));
    EXPECT_EQ(childTexts(list.child(QStringLiteral("name"))).size(), 2);
    // Writing back repairs the short section, which again holds one entry per name.
    EXPECT_EQ(childTexts(list.child(QStringLiteral("targetId"))), (QStringList{"", ""}));

    set(QStringLiteral("tc"), QStringLiteral("list"), QString());
    entry(QStringLiteral("tc")).child(QStringLiteral("list")).addChild(QStringLiteral("name")).setText(QStringLiteral("首页"));
    select(QStringLiteral("tc"));
    write(QStringLiteral("Tabs"));
    // A stored tab with just a caption comes back as sixteen cells, fifteen of them empty, hence
    // the fifteen bars.
    EXPECT_EQ(childTexts(entry(QStringLiteral("tc")).child(QStringLiteral("list"))),
              QStringList{QStringLiteral("首页") + QString(15, QLatin1Char('|'))});
}

TEST_F(BindingTest, TextListColumnsFollowItsColumnCount)
{
    add(QStringLiteral("TJTextLi"), QStringLiteral("li"));
    filled(QStringLiteral("ComboBoxColNumber"), {QStringLiteral("1"), QStringLiteral("2")});
    platform::XmlNode names = entry(QStringLiteral("li")).child(QStringLiteral("list")).child(QStringLiteral("name"));
    // The stored row has two cells, so the column count decides how much of it is seen.
    names.addChild(QStringLiteral("listname")).setText(QStringLiteral("列表|列表2"));
    set(QStringLiteral("li"), QStringLiteral("colNumber"), QStringLiteral("2"));
    select(QStringLiteral("li"));
    EXPECT_EQ(FormProperty->ListBoxList->columnCount(), 2);
    set(QStringLiteral("li"), QStringLiteral("colNumber"), QStringLiteral("1"));
    // The same stored row is now read with one column, and the second cell is left out of the
    // sheet's row. This depends on the column count being applied before the list is filled.
    select(QStringLiteral("li"));
    EXPECT_EQ(FormProperty->ListBoxList->columnCount(), 1);
    EXPECT_EQ(TFormFunction::getListRow(FormProperty->ListBoxList, 0), QStringLiteral("列表"));
}

TEST_F(BindingTest, ChartDataWritesSixSectionsWithBlankRowsKept)
{
    add(QStringLiteral("TJChart"), QStringLiteral("ch"));
    TFormMainFuFu::ChartDataValues v;
    v.roles[0] = "x", v.roles[1] = "", v.roles[2] = "value";
    v.types[0] = "string", v.types[1] = "int", v.types[2] = "float";
    v.titles[0] = " a ", v.titles[1] = "b", v.titles[2] = "c";
    // Five rows of three cells. The empty rows in the middle must be stored as blanks, so that
    // column1 becomes 1, three blanks, 5 and the last row stays fifth. The single space in the
    // last cell is kept as it is, like the blanks around the title " a ".
    v.rows = {{"1", "2", "3"}, {}, {}, {}, {"5", "", " "}};
    // Removed first, so the writer has to create the section itself.
    entry(QStringLiteral("ch")).removeChild(entry(QStringLiteral("ch")).child(QStringLiteral("chartData")));
    FormMainFuFu->writeXmlChartData(QStringLiteral("ch"), v);
    // The second write must replace the first; appending would double every section checked below.
    FormMainFuFu->writeXmlChartData(QStringLiteral("ch"), v);
    platform::XmlNode chart = entry(QStringLiteral("ch")).child(QStringLiteral("chartData"));
    EXPECT_EQ(childNames(chart), (QStringList{"columnType", "dataType", "columnTitle", "column1", "column2", "column3"}));
    EXPECT_EQ(childTexts(chart.child(QStringLiteral("columnType"))), (QStringList{"x", "", "value"}));
    EXPECT_EQ(childTexts(chart.child(QStringLiteral("columnTitle"))), (QStringList{" a ", "b", "c"}));
    EXPECT_EQ(childTexts(chart.child(QStringLiteral("column1"))), (QStringList{"1", "", "", "", "5"}));
    EXPECT_EQ(childTexts(chart.child(QStringLiteral("column3"))), (QStringList{"3", "", "", "", " "}));
}

TEST_F(BindingTest, GeometryIdentityAndChoicesStoreExactTexts)
{
    add(QStringLiteral("TJFramesetOther9"), QStringLiteral("f9"));
    add(QStringLiteral("TJDialog"), QStringLiteral("dl"));
    add(QStringLiteral("TJMemo"), QStringLiteral("me"));
    FormMain->selectedNames = QStringList{QStringLiteral("f9")};
    // Emptied so that the names compared next are exactly those the Size writer creates, in its
    // order: the common height and width, then the zones of this frameset.
    entry(QStringLiteral("f9")).removeAllChildren();
    write(QStringLiteral("Size"));
    EXPECT_EQ(childNames(entry(QStringLiteral("f9"))),
              (QStringList{"height", "width", "height1", "height3", "height6", "width1", "width4"}));

    FormMain->selectedNames = QStringList{QStringLiteral("dl")};
    // The colon and the space are dropped on the way to the document, while the field keeps what
    // was typed, as the two checks below show.
    edit(QStringLiteral("EditHtmlId"))->setText(QStringLiteral("main:box 1"));
    write(QStringLiteral("HtmlId"));
    EXPECT_EQ(get(QStringLiteral("dl"), QStringLiteral("htmlId")), QStringLiteral("mainbox1"));
    EXPECT_EQ(edit(QStringLiteral("EditHtmlId"))->text(), QStringLiteral("main:box 1"));

    // The blank first item makes index n stand for n/12, so index 6 selects "6/12".
    filled(QStringLiteral("ComboBoxGridWidth"), {"", "1/12", "2/12", "3/12", "4/12", "5/12", "6/12"})->setCurrentIndex(6);
    // Index 1 is "False". Bold is stored as an index, so the label further down must hold "1" and
    // not the word.
    filled(QStringLiteral("ComboBoxBold"), {"True", "False"})->setCurrentIndex(1);
    filled(QStringLiteral("ComboBoxPopup"), {"center", "left", "right", "top", "bottom", "left-top", "left-bottom",
                                             "right-top", "right-bottom", "design"})
        ->setCurrentIndex(9);
    // The popup choice is stored by position too: "design" is the tenth item and becomes 9.
    write(QStringLiteral("Popup"));
    EXPECT_EQ(get(QStringLiteral("dl"), QStringLiteral("popup")), QStringLiteral("9"));
    struct Screen {
        const char* terminal;
        const char* element;
    };
    // The page's terminal text picks the element that receives the width. The comparison is exact:
    // "Pad" has its own element, while "pad" and other texts, such as the fourth and fifth rows,
    // fall to gridWidthPc.
    for (const Screen& s : {Screen{"PC大屏", "gridWidthPcBig"}, Screen{"Pad", "gridWidthPad"}, Screen{"Phone", "gridWidthPhone"},
                            Screen{"pad", "gridWidthPc"}, Screen{"PC中屏", "gridWidthPc"}}) {
        root().child(QStringLiteral("terminal")).setText(QString::fromUtf8(s.terminal));
        FormMain->selectedNames = QStringList{QStringLiteral("me")};
        // Cleared on each pass, or the element written for the previous terminal would still be
        // there.
        entry(QStringLiteral("me")).removeAllChildren();
        write(QStringLiteral("GridWidth"));
        EXPECT_EQ(childNames(entry(QStringLiteral("me"))), QStringList{QLatin1String(s.element)}) << s.terminal;
    }
    write(QStringLiteral("Bold")); // TJMemo takes no Bold
    EXPECT_FALSE(entry(QStringLiteral("me")).hasChild(QStringLiteral("bold")));
    add(QStringLiteral("TJLabel"), QStringLiteral("lb"));
    FormMain->selectedNames = QStringList{QStringLiteral("lb")};
    write(QStringLiteral("Bold"));
    EXPECT_EQ(get(QStringLiteral("lb"), QStringLiteral("bold")), QStringLiteral("1"));
    FormMain->selectedNames = QStringList{QStringLiteral("me")};

    // Line breaks are stored as CR LF, although the editor works with a single LF.
    FormProperty->MemoMemo->setPlainText(QStringLiteral("one\ntwo\nthree"));
    write(QStringLiteral("Memo"));
    EXPECT_EQ(get(QStringLiteral("me"), QStringLiteral("memo")), QStringLiteral("one\r\ntwo\r\nthree"));
    set(QStringLiteral("me"), QStringLiteral("memo"), QStringLiteral("one\ntwo\rthree"));
    // The stored text mixes LF and a lone CR; both have to show as line breaks, giving three
    // lines.
    select(QStringLiteral("me"));
    EXPECT_EQ(FormProperty->MemoMemo->toPlainText(), QStringLiteral("one\ntwo\nthree"));

    // Index choices read through the strict conversion: near-numbers select nothing.
    auto* sel = filled(QStringLiteral("ComboBoxReadOnly"), {"True", "False"});
    // " 1", "1.0" and "True" fail the strict conversion, and 2 and -1 lie outside a list of two
    // items. Each must leave the choice unselected, and reading must not change the stored text.
    for (const char* stored : {" 1", "1.0", "True", "2", "-1"}) {
        set(QStringLiteral("me"), QStringLiteral("readOnly"), QLatin1String(stored));
        select(QStringLiteral("me"));
        EXPECT_EQ(sel->currentIndex(), -1) << stored;
        EXPECT_EQ(get(QStringLiteral("me"), QStringLiteral("readOnly")), QLatin1String(stored));
    }
    set(QStringLiteral("me"), QStringLiteral("readOnly"), QStringLiteral("01"));
    // A leading zero is still a plain number, so "01" selects index 1.
    select(QStringLiteral("me"));
    EXPECT_EQ(sel->currentIndex(), 1);
}

TEST_F(BindingTest, ColourAndCountRowsReadBackByTheirRules)
{
    add(QStringLiteral("TJExtPanel"), QStringLiteral("ep"));
    struct Case {
        const char* element;
        const char* stored;
        const char* swatch;
        QColor colour;
    };
    // Blank text, even just spaces, gives a default colour that depends on the element: white, a
    // light blue or black. The last row has an alpha part, which plays no role in the expected
    // red.
    const Case cases[] = {
        {"backgroundColor", "   ", "panelBackgroundColor", Qt::white},
        {"boderColor", "", "PanelBoderColor", QColor(0x9B, 0xCD, 0xFF)},
        {"fontColor", "", "PanelFontColor", Qt::black},
        {"fontColor", "rgba(255,0,0,0.5)", "PanelFontColor", QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        set(QStringLiteral("ep"), QLatin1String(c.element), QLatin1String(c.stored));
        select(QStringLiteral("ep"));
        const QFrame* swatch = FormProperty->control<QFrame>(QLatin1String(c.swatch));
        // rgb() reports an opaque colour, so the comparison covers red, green and blue but not
        // transparency.
        EXPECT_EQ(swatch->palette().color(QPalette::Window).rgb(), c.colour.rgb()) << c.element << c.stored;
        QString editName = QStringLiteral("Edit") + QLatin1String(c.element);
        // Position 4 is the first letter after "Edit": "EditbackgroundColor" becomes
        // "EditBackgroundColor". The field shows the stored text itself, even where the swatch
        // shows a default.
        editName[4] = editName[4].toUpper();
        EXPECT_EQ(edit(editName)->text(), QLatin1String(c.stored));
    }
}

TEST_F(BindingTest, ReferenceDisplaysFollowTheStoredForm)
{
    add(QStringLiteral("TJButton"), QStringLiteral("b1"));
    add(QStringLiteral("TJFramesetOther2"), QStringLiteral("f2"));
    add(QStringLiteral("TJAnchor"), QStringLiteral("an"));
    set(QStringLiteral("an"), QStringLiteral("htmlId"), QStringLiteral("top"));
    // The sole page that references can find: id 3 resolves to this caption, while 42 and 99 match
    // no page.
    addPageNode(QStringLiteral("首页"), 3);
    struct Case {
        const char* name;
        const char* element;
        const char* stored;
        const char* display;
        const char* displayEdit;
    };
    // The stored form decides the display. A url reference shows its second part, a page id its
    // caption, and a component name that component's htmlId, so "an" shows "top". Compound forms
    // join their parts: "3|x|zone" gives caption, two dashes and zone, and "show|an" gives
    // "show-top". Forms that fit no pattern, like "1|2|3", appear unchanged. For PanelLink2 an id
    // without a page shows nothing.
    const Case cases[] = {
        {"b1", "link", "url|a|b", "a", "EditLink"},
        {"b1", "link", "goback", "上一个页面", "EditLink"},
        {"b1", "link", "3", "首页", "EditLink"},
        {"b1", "link", "an", "top", "EditLink"},
        {"b1", "link", "99|an", "-", "EditLink"},
        {"b1", "link", "1|2|3", "1|2|3", "EditLink"},
        {"b1", "link", "  ", "", "EditLink"},
        {"b1", "target", "_blank", "_blank", "EditTarget"},
        {"b1", "target", "an", "top", "EditTarget"},
        {"b1", "target", "3|x|zone", "首页--zone", "EditTarget"},
        {"b1", "action", "show", "show", "EditAction"},
        {"b1", "action", "show|an", "show-top", "EditAction"},
        {"b1", "action", "a|b|c|d", "a|b|c|d", "EditAction"},
        {"f2", "PanelLink2", "3", "首页", "EditPanelLink2"},
        {"f2", "PanelLink2", "42", "", "EditPanelLink2"},
        {"f2", "PanelLink2", "url|http://x", "http://x", "EditPanelLink2"},
        {"f2", "PanelLink2", "abc", "abc", "EditPanelLink2"},
    };
    for (const Case& c : cases) {
        // Preset so that a display expected to be empty proves it was cleared, not merely left
        // alone.
        edit(QLatin1String(c.displayEdit))->setText(QStringLiteral("stale"));
        set(QLatin1String(c.name), QLatin1String(c.element), QString::fromUtf8(c.stored));
        select(QLatin1String(c.name));
        EXPECT_EQ(edit(QLatin1String(c.displayEdit))->text(), QString::fromUtf8(c.display)) << c.element << " " << c.stored;
    }
    // At least one of the cases logs this error, and the display still receives its text.
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 266")));
    // After the last case the id field holds the stored reference itself, while EditPanelLink2
    // holds the form shown to the user.
    EXPECT_EQ(edit(QStringLiteral("EditPanelId2"))->text(), QStringLiteral("abc"));
}

namespace {
// A sample value of the command's family put into its control(s); returns the texts
// the writer must store, element by element.
QHash<QString, QString> putSample(BindingTest& t, const binding::Command& c, const QString& kind)
{
    using binding::Family;
    const QString control = QString::fromLatin1(c.controls);
    const QString element = QString::fromLatin1(c.elements);
    // The suffix makes the text differ from command to command, so a value stored under another
    // command's element is noticed.
    const QString sample = QStringLiteral("v") + QLatin1String(c.suffix);
    QHash<QString, QString> expect;
    // Takes the element's own choices when there are at least three, otherwise three placeholders.
    // Either way index 1 exists for the families that select it.
    auto choiceItems = [&](const QString& el) {
        const pagedoc::ElementInfo* info = pagedoc::element(el);
        QStringList items = info ? pagedoc::choices(*info) : QStringList();
        if (items.size() < 3)
            items = QStringList{QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2")};
        return items;
    };
    switch (c.family) {
    case Family::XY:
    case Family::Size: {
        const QStringList els = element.split(QLatin1Char(','));
        const QStringList cts = control.split(QLatin1Char(','));
        // Controls and elements are paired by position. The values count up from 10, so swapping
        // two of them, such as 10 and 11, fails the check.
        for (int i = 0; i < els.size(); ++i) {
            t.edit(cts[i])->setText(QString::number(10 + i));
            expect.insert(els[i], QString::number(10 + i));
        }
        // Size also covers the zones of kinds that have a canvas. A zone "Height1" is typed into
        // EditHeight1 and expected under height1, with the zone's name as its value.
        if (c.family == Family::Size)
            if (const auto* info = kinds::canvasOf(kind))
                for (const QString& z : QString::fromLatin1(info->zones).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    t.edit(QStringLiteral("Edit") + z)->setText(z);
                    expect.insert(z.toLower(), z);
                }
        return expect;
    }
    case Family::Grid:
        t.filled(control, {"", "1/12", "2/12", "3/12"})->setCurrentIndex(2);
        // The fixture's page has an empty terminal, which selects the Pc element.
        expect.insert(element + QStringLiteral("Pc"), QStringLiteral("2/12"));
        return expect;
    case Family::Ident: t.edit(control)->setText(QStringLiteral("a:b c")); expect.insert(element, QStringLiteral("abc")); return expect;
    // For an HtmlId the quote is dropped along with the colon and the space.
    case Family::HtmlId: t.edit(control)->setText(QStringLiteral("a:b c\"")); expect.insert(element, QStringLiteral("abc")); return expect;
    case Family::Script:
        t.edit(QStringLiteral("EditScript"))->setText(QStringLiteral("x=1"));
        FormProperty->CheckBoxScriptUses->setChecked(true);
        t.edit(QStringLiteral("EditScriptType"))->setText(QStringLiteral("text/javascript"));
        t.edit(QStringLiteral("EditScriptLanguage"))->setText(QStringLiteral("javascript"));
        // The type and language fields are filled as well, but the expected texts name just these
        // two elements.
        expect.insert(QStringLiteral("scriptText"), QStringLiteral("x=1"));
        expect.insert(QStringLiteral("scriptUses"), QStringLiteral("true"));
        return expect;
    case Family::Menu: {
        FormProperty->TreeViewMenu->clear();
        node(nullptr, FormProperty->TreeViewMenu, QStringLiteral("A"), 1);
        // No texts are returned for nested content; the caller checks it through shown() and the
        // comparison of the whole document.
        return expect;
    }
    case Family::List:
        // The sheet shows the rows again in the columns the column count now asks for.
        FormMainFuFu->readXmlList(FormMain->selectedNames.first());
        FormProperty->ListBoxList->clear();
        // These three lists run parallel to the rows, so entries left from an earlier kind would
        // be stored with the new item.
        FormProperty->ListBoxLink->clear();
        FormProperty->ListBoxTarget->clear();
        FormProperty->ListBoxAction->clear();
        TFormFunction::addListRow(FormProperty->ListBoxList, QStringLiteral("item"));
        return expect;
    case Family::Tabs:
        FormProperty->ListBoxTabs->clear();
        TFormFunction::addListRow(FormProperty->ListBoxTabs, QStringLiteral("tab|a"));
        return expect;
    case Family::Index:
        t.filled(control, choiceItems(element))->setCurrentIndex(1);
        // Index families store the position, while Choice below stores the item's text; both
        // select the second item.
        expect.insert(element, QStringLiteral("1"));
        return expect;
    case Family::AlignIndex:
        t.filled(control, {"top", "center", "bottom"})->setCurrentIndex(2);
        expect.insert(element, QStringLiteral("2"));
        return expect;
    case Family::Choice: {
        QComboBox* cb = t.filled(control, choiceItems(element));
        cb->setCurrentIndex(1);
        expect.insert(element, cb->itemText(1));
        return expect;
    }
    case Family::ColNumber:
        t.filled(control, {"1", "2"})->setCurrentIndex(0);
        // What is stored is the number on the item, not its index: index 0 gives "1" here, and
        // index 1 gives "2" for ShowColNumber.
        expect.insert(element, QStringLiteral("1"));
        return expect;
    case Family::ShowColNumber:
        t.filled(control, {"1", "2", "3"})->setCurrentIndex(1);
        expect.insert(element, QStringLiteral("2"));
        return expect;
    case Family::FontSize: {
        QComboBox* cb = t.filled(control, {"", "9", "10", "12"});
        cb->setCurrentIndex(2);
        expect.insert(element, cb->currentText());
        return expect;
    }
    case Family::Memo:
    case Family::MutiText:
        // The LF typed here is expected back from the document as CR LF.
        qobject_cast<QPlainTextEdit*>(FormProperty->control(control))->setPlainText(QStringLiteral("a\nb"));
        expect.insert(element, QStringLiteral("a\r\nb"));
        return expect;
    case Family::Colour: t.edit(control)->setText(QStringLiteral("#123456")); expect.insert(element, QStringLiteral("#123456")); return expect;
    case Family::FrameLink:
    case Family::Link:
    case Family::TitleRightLink:
        // The reference is expected in the document in its full url form, not as the shorter text
        // shown to the user.
        t.edit(control)->setText(QStringLiteral("url|http://x/") + QLatin1String(c.suffix));
        expect.insert(element, QStringLiteral("url|http://x/") + QLatin1String(c.suffix));
        return expect;
    case Family::Target:
    case Family::TitleRightTarget:
    case Family::Action:
    case Family::ResultShow:
        t.edit(control)->setText(sample);
        expect.insert(element, sample);
        return expect;
    // Families without a case of their own are taken as plain text that is stored exactly as
    // typed.
    default: t.edit(control)->setText(sample); expect.insert(element, sample); return expect;
    }
}

// What the control(s) show, for comparing before and after a re-selection.
QString shown(const binding::Command& c)
{
    QStringList out;
    for (const QString& n : QString::fromLatin1(c.controls).split(QLatin1Char(','))) {
        QWidget* w = FormProperty->control(n);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out << e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            out << p->toPlainText();
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            out << QString::number(cb->currentIndex()) + cb->currentText();
        else if (auto* ch = qobject_cast<QCheckBox*>(w))
            out << QString::number(ch->isChecked());
        else if (auto* tw = qobject_cast<QTreeWidget*>(w)) {
            // Menus need every nested node with its id, lists need all the cells of each top-level
            // row. Both are collected, so one branch serves either use.
            for (QTreeWidgetItemIterator it(tw); *it; ++it)
                out << (*it)->text(0) + QLatin1Char('/') + (*it)->data(0, Qt::UserRole).toString();
            for (int i = 0; i < tw->topLevelItemCount(); ++i)
                out << TFormFunction::getListRow(tw, i);
        }
    }
    // The partner's text is included, so a companion field that isn't refreshed also counts as a
    // difference.
    if (*c.partner)
        if (auto* e = FormProperty->control<QLineEdit>(QString::fromLatin1(c.partner)))
            out << e->text();
    return out.join(QLatin1Char(';'));
}
} // namespace

TEST_F(BindingTest, EveryKindsRowsRoundTripThroughThePageDocument)
{
    // A second component to select in between, so that the sheet is loaded with other values
    // before each return.
    add(QStringLiteral("TJAnchor"), QStringLiteral("elsewhere"));
    int kindsDone = 0, rows = 0;
    for (const kinds::KindInfo& kind : kinds::all()) {
        const QString cls = QString::fromLatin1(kind.className);
        // Gives k0, k1 and so on, and counts the kinds in the same step for the check at the end.
        const QString name = QStringLiteral("k") + QString::number(kindsDone++);
        add(cls, name);
        select(name);
        QHash<QString, QString> shownAfterWrite;
        for (const QString& suffix : binding::acceptedCommands(cls)) {
            const binding::Command* c = binding::command(suffix);
            ASSERT_NE(c, nullptr);
            // Filled, written and checked one command at a time, so a failure message names the
            // kind and the suffix responsible.
            const QHash<QString, QString> expect = putSample(*this, *c, cls);
            write(suffix);
            for (auto it = expect.cbegin(); it != expect.cend(); ++it)
                EXPECT_EQ(get(name, it.key()), it.value()) << kind.className << " " << suffix.toStdString();
            ++rows;
        }
        // Away and back: every control shows this component's value again.
        select(QStringLiteral("elsewhere"));
        // The first return serves as the reference instead of the typed samples, because reading
        // may show another form: an HtmlId typed with a colon, a space and a quote comes back
        // without them.
        select(name);
        for (const QString& suffix : binding::acceptedCommands(cls))
            shownAfterWrite.insert(suffix, shown(*binding::command(suffix)));
        select(QStringLiteral("elsewhere"));
        select(name);
        // The second return must show the same as the first, so nothing from the other component
        // may remain in the sheet.
        for (const QString& suffix : binding::acceptedCommands(cls))
            EXPECT_EQ(shown(*binding::command(suffix)), shownAfterWrite.value(suffix)) << kind.className << " " << suffix.toStdString();
        // Written values survive the trip: re-writing stores the same texts.
        const QString stored = doc->toText();
        // The sheet now holds values that came from reading alone. Writing all of them back must
        // leave the text identical, which proves that no reader loses or alters what its writer
        // needs.
        for (const QString& suffix : binding::acceptedCommands(cls))
            write(suffix);
        EXPECT_EQ(doc->toText(), stored) << kind.className;
    }
    EXPECT_EQ(kindsDone, 90);
    // Equal to the pair count checked in dispatch_test.cpp, so no accepted command was skipped.
    EXPECT_EQ(rows, 1732);
    // Reader and writer failures are caught and logged, not thrown to the test, so the log has to
    // be checked as well; its text is printed if it holds an error.
    EXPECT_FALSE(logText().contains(QStringLiteral("error:"))) << logText().toStdString();
}
