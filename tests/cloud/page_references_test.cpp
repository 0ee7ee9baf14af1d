/*
 * Checks how page ids held inside component markup follow a map from old to new ids. The two
 * helpers parse a small page, let pagerefs::rewriteComponents edit its componet node in place and
 * read the result back from the same document: one flattens a component's direct children, the
 * other returns a single list row. Later tests move from plain elements to list and tree entries,
 * then to the "|"-joined rows of tab-like kinds and to default HTML names. Inputs that must stay
 * as they are sit among those that change, so a rule that reaches too far fails just as one that
 * misses does.
 */
#include "cloud/page_references.h"
#include "platform/xml.h"
#include <gtest/gtest.h>

namespace page_references_test {

using platform::XmlNode;

// One component of the given kind with the given inner markup, rewritten with
// 3 -> 12 and 5 -> 13; returns the component's markup afterwards.
QString rewritten(const QString& kind, const QString& inner)
{
    platform::XmlDocument doc;
    // The two-argument arg() fills both places in one pass, so a %1 inside the inner markup would
    // not be expanded again.
    doc.loadFromText(QStringLiteral("<page><componet><c><type>%1</type>%2</c></componet></page>").arg(kind, inner));
    // Ids outside this map, such as 7 in the cases below, have no new value and are expected to
    // stay.
    pagerefs::rewriteComponents(doc.documentElement().findChild(QStringLiteral("componet")),
                                {{QStringLiteral("3"), QStringLiteral("12")}, {QStringLiteral("5"), QStringLiteral("13")}});
    const XmlNode c = doc.documentElement().findChild(QStringLiteral("componet")).childAt(0);
    QString out;
    // The type element is skipped because it was put there by this helper. Other children print as
    // name=text; in document order, so <link>3</link> comes back as "link=12;". A child that
    // reports children of its own prints with nothing after the "=".
    for (const XmlNode& child : c.children())
        if (child.nodeName() != QLatin1String("type"))
            out += child.nodeName() + QLatin1Char('=') + (child.childCount() ? QString() : child.text()) + QLatin1Char(';');
    return out;
}

// Puts the row into the single r entry of a list and returns that entry's text after the rewrite.
// The map holds just 3 -> 12, so a row naming page 7 shows what happens to an unmapped id.
QString rowAfter(const QString& kind, const QString& row)
{
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page><componet><c><type>%1</type><list><r>%2</r></list></c></componet></page>").arg(kind, row));
    pagerefs::rewriteComponents(doc.documentElement().findChild(QStringLiteral("componet")), {{QStringLiteral("3"), QStringLiteral("12")}});
    return doc.documentElement().findChild(QStringLiteral("componet")).childAt(0).findChild(QStringLiteral("list")).childAt(0).text();
}

TEST(PageReferences, ElementRulesByKind)
{
    // The place of the id depends on the element. In 3|page3_button1 it leads, and both the id and
    // the page prefix change; in an action it comes second, so show|5|page5_panel1 changes while
    // 5|page5_panel1 does not. Text such as url|3, goback or _blank has no mapped id in the
    // leading place and stays. A target of three fields keeps its last one, while the target of
    // four fields is left whole.
    const struct {
        const char* kind;
        const char* inner;
        const char* expected;
    } cases[] = {
        {"TJButton", "<link>3</link><target>3|page3_button1</target>", "link=12;target=12|page12_button1;"},
        {"TJButton", "<link>url|3</link><target>_blank</target>", "link=url|3;target=_blank;"},
        {"TJButton", "<link>goback</link><target>3|page3_a|x|y</target>", "link=goback;target=3|page3_a|x|y;"},
        {"TJButton", "<link>7</link><target>3|page3_a_b|frame</target>", "link=7;target=12|page12_a_b|frame;"},
        {"TJButton", "<action>show|5|page5_panel1</action>", "action=show|13|page13_panel1;"},
        {"TJButton", "<action>5|page5_panel1</action>", "action=5|page5_panel1;"},
        {"TJButton", "<PanelLink>3</PanelLink>", "PanelLink=3;"}, // only embedding kinds hold page ids there
        {"TJIframe", "<PanelLink>3</PanelLink>", "PanelLink=12;"},
        {"TJFramesetLeftRight", "<PanelLink2>5</PanelLink2><PanelLink3>5</PanelLink3>", "PanelLink2=13;PanelLink3=5;"},
        {"TJFramesetOther9", "<PanelLink6>3</PanelLink6>", "PanelLink6=12;"},
        {"TJListSelect", "<resultShow>3|page3_edit1</resultShow>", "resultShow=12|page12_edit1;"},
        {"TJWebview", "<titleRightLink>5</titleRightLink><titleRightTarget>5|page5_x</titleRightTarget>",
         "titleRightLink=13;titleRightTarget=13|page13_x;"},
        {"TJButton", "", ""}, // nothing is added to a component
    };
    for (const auto& c : cases) {
        // Many cases share the kind TJButton and one EXPECT line, so the inner markup is what
        // tells a failing case apart.
        SCOPED_TRACE(c.inner);
        EXPECT_EQ(rewritten(QString::fromLatin1(c.kind), QString::fromLatin1(c.inner)), QString::fromLatin1(c.expected));
    }
}

// The same references, held as i entries inside list and tree holders. Both depend on the
// component's kind, which is why the last component repeats a linkId under TJButton.
TEST(PageReferences, ListAndTreeChildren)
{
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral(
        "<page><componet>"
        "<a><type>TJListBox</type><list><linkId><i>3</i><i>9</i></linkId><targetId><i>3|page3_b</i></targetId>"
        "<actionId><i>k|3|page3_c</i></actionId></list></a>"
        "<b><type>TJMenuH</type><tree><treeLinkId><i>3|page3_d</i></treeLinkId><treeActionId><i>k|3|page3_e</i></treeActionId></tree></b>"
        "<c><type>TJButton</type><list><linkId><i>3</i></linkId></list></c>"
        "</componet></page>"));
    const XmlNode components = doc.documentElement().findChild(QStringLiteral("componet"));
    pagerefs::rewriteComponents(components, {{QStringLiteral("3"), QStringLiteral("12")}});
    // Collects the entries in order, so a comparison also catches an entry that was dropped, added
    // or moved.
    const auto texts = [](const XmlNode& holder) {
        QStringList out;
        for (const XmlNode& i : holder.children())
            out << i.text();
        return out;
    };
    const XmlNode list = components.childAt(0).findChild(QStringLiteral("list"));
    // The 9 has no entry in the map and keeps both its text and its place beside the changed 3.
    EXPECT_EQ(texts(list.findChild(QStringLiteral("linkId"))), (QStringList{"12", "9"}));
    EXPECT_EQ(texts(list.findChild(QStringLiteral("targetId"))), (QStringList{"12|page12_b"}));
    // Action entries carry the id in their second field: k stays, 3 becomes 12 and page3_c becomes
    // page12_c.
    EXPECT_EQ(texts(list.findChild(QStringLiteral("actionId"))), (QStringList{"k|12|page12_c"}));
    const XmlNode tree = components.childAt(1).findChild(QStringLiteral("tree"));
    EXPECT_EQ(texts(tree.findChild(QStringLiteral("treeLinkId"))), (QStringList{"12|page12_d"}));
    EXPECT_EQ(texts(tree.findChild(QStringLiteral("treeActionId"))), (QStringList{"k|12|page12_e"}));
    // A TJButton's list is not searched for links, so even a mapped id stays 3 here.
    EXPECT_EQ(texts(components.childAt(2).findChild(QStringLiteral("list")).findChild(QStringLiteral("linkId"))),
              (QStringList{"3"}));
}

// Fields 9 and 16 were rewritten by replacing the first occurrence of their text, which
// hit an earlier field holding the same text and left the field itself stale.
TEST(PageReferences, TabRowFieldsAreRewrittenInPlace)
{
    // The parameters count fields from one and the list counts from zero, so f9 goes to fields[8]
    // and f16 to fields[15]. The other places hold x, which keeps the row at exactly 16 fields.
    const auto row = [](const QString& f2, const QString& f9, const QString& f12, const QString& f13, const QString& f16) {
        QStringList fields(16, QStringLiteral("x"));
        fields[1] = f2;
        fields[8] = f9;
        fields[11] = f12;
        fields[12] = f13;
        fields[15] = f16;
        return fields.join(QLatin1Char('|'));
    };
    // Field 2 holds the same text as field 9 in the first row and as field 16 in the second, and
    // it must come back unchanged both times. Fields 9, 12 and 16 each use their own form:
    // id-name, a bare id, and three parts joined by "!". The unmapped 7 and the word goback stay.
    for (const char* kind : {"TJTabControl", "TJNavigation"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(rowAfter(QString::fromLatin1(kind), row("3-page3_a", "3-page3_a", "3", "_self", "s!3!page3_b")),
                  row("3-page3_a", "12-page12_a", "12", "_self", "s!12!page12_b"));
        EXPECT_EQ(rowAfter(QString::fromLatin1(kind), row("k!3!page3_b", "7-page7_a", "goback", "x", "k!3!page3_b")),
                  row("k!3!page3_b", "7-page7_a", "goback", "x", "k!12!page12_b"));
    }
    // The row layout belongs to the two kinds above: the same text under TJButton is not touched.
    // A row with too few fields is returned whole, although its second field is a mapped id.
    const QString other = row("3-page3_a", "3-page3_a", "3", "_self", "s!3!page3_b");
    EXPECT_EQ(rowAfter(QStringLiteral("TJButton"), other), other);
    EXPECT_EQ(rowAfter(QStringLiteral("TJTabControl"), QStringLiteral("short|3")), QStringLiteral("short|3"));
}

// A reference kept only the second "_"-field of the component name: page5_tab_1 became
// page13_tab, which names no component of the renumbered page.
TEST(PageReferences, ComponentNamesKeepEverythingAfterTheFirstUnderscore)
{
    // What follows the first "_" is carried over as one piece. For 5|page5_tab_1_sheet2|main that
    // piece is tab_1_sheet2, so the middle field becomes page13_tab_1_sheet2 and main stays behind
    // it.
    const struct {
        const char* kind;
        const char* inner;
        const char* expected;
    } cases[] = {
        {"TJButton", "<link>5|page5_tab_1</link>", "link=13|page13_tab_1;"},
        {"TJButton", "<target>5|page5_tab_1_sheet2|main</target>", "target=13|page13_tab_1_sheet2|main;"},
        {"TJButton", "<action>show|5|page5_tab_1</action>", "action=show|13|page13_tab_1;"},
        {"TJListSelect", "<resultShow>3|page3_edit_2</resultShow>", "resultShow=12|page12_edit_2;"},
        {"TJButton", "<link>5|button</link>", "link=13|page13_;"}, // no "_": nothing to keep
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        EXPECT_EQ(rewritten(QString::fromLatin1(c.kind), QString::fromLatin1(c.inner)), QString::fromLatin1(c.expected));
    }
    // The same naming rule inside a tab row, in both the "-" form and the "!" form.
    QStringList fields(16, QStringLiteral("x"));
    fields[8] = QStringLiteral("3-page3_tab_1");
    fields[15] = QStringLiteral("s!3!page3_tab_1");
    // section() counts from zero, so 8 is field 9 and 15 is field 16, matching the indexes filled
    // above.
    EXPECT_EQ(rowAfter(QStringLiteral("TJTabControl"), fields.join(QLatin1Char('|'))).section(QLatin1Char('|'), 8, 8),
              QStringLiteral("12-page12_tab_1"));
    EXPECT_EQ(rowAfter(QStringLiteral("TJTabControl"), fields.join(QLatin1Char('|'))).section(QLatin1Char('|'), 15, 15),
              QStringLiteral("s!12!page12_tab_1"));
}

TEST(PageReferences, DefaultHtmlNamesFollowTheNewId)
{
    // The whole name has to match page, the old id and the extension, with case respected. With
    // 10001 -> 3, page10001.htm becomes page3.htm and keeps its own extension; page100012.htm
    // merely begins with the old id and stays, as does Page10001.htm.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"page10001.htm", "page3.htm"}, {"page10001.html", "page3.html"}, {"Page10001.htm", "Page10001.htm"},
        {"about.html", "about.html"},   {"page100012.htm", "page100012.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pagerefs::followedHtmlName(QString::fromLatin1(c.html), QStringLiteral("10001"), QStringLiteral("3")),
                  QString::fromLatin1(c.expected));
}

} // namespace page_references_test
