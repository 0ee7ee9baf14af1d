/*
 * Pins down which XML elements the entry of each component kind has, in which order they are
 * created, and how a property value is turned into its stored form. The first tests compare the
 * element lists and value tables with expected text, and the later ones build entries with
 * appendEntry, which draws on both. The tests share no document or window: those that need a page
 * parse one from a string, so they can run in any order.
 */
#include "mainwindow/kinds.h"
#include "mainwindow/pagedoc_elements.h"
#include "platform/errors.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QSet>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// These strings are runs of element names that several kinds have in common. They are joined with
// single spaces and compared as text, so a double or trailing space would fail the comparison.
const QString kHead = "name type pareant left top height width";
// Kinds that have half of this run spell it out instead: TJLabel has right and bottom, TJToolbar
// has rWidth and rHeight.
const QString kAnchors = "right bottom rWidth rHeight";
const QString kGrid = "gridWidthPc gridWidthPcBig gridWidthPad gridWidthPhone offsetPc offsetPcBig offsetPad offsetPhone alignment";
const QString kHint = "additionalStyle hint hintTitle hintDirection hintType";
// Kinds with something between these three cannot use the run: TJEdit has htmlName before events,
// and TJTable has table there.
const QString kTail = "tabindex htmlId events";

struct KindCase {
    const char* kind;
    QString elements; // space-separated, in creation order
};

// One kind of each family: the order is what the loader, binding and generators rely on.
TEST(PageElements, CreationOrderOfEachKindFamily)
{
    // A new element in a kind has to be added here at its exact place. TJHotOval does not start
    // with the common head, because ParentImageName comes before its left.
    const KindCase cases[] = {
        {"TJButton", kHead + " " + kAnchors + " text bullet textSize buttonColor tabIconPosition fillet shadow shadowType "
                     "pressDown style buttonHeight region " + kGrid + " hidden disabled " + kHint + " link target action " + kTail},
        {"TJEdit", kHead + " " + kAnchors + " text placeholder labels hideLabels labelsWidth extEditType readOnly style " + kGrid
                   + " hidden disabled buttonHeight region link target action " + kHint + " tabindex htmlId htmlName events"},
        {"TJLabel", kHead + " right bottom text lableAlign style buttonColor " + kGrid + " hidden disabled rowHieght region "
                    "fontColor fontSize font bold italic link target action " + kHint + " " + kTail},
        {"TJComboBox", kHead + " " + kAnchors + " style " + kGrid + " hidden disabled labels hideLabels labelsWidth buttonHeight "
                       "region link target action " + kHint + " bright list tabindex htmlId htmlName events"},
        {"TJTreeView", kHead + " " + kAnchors + " style region expandLevel Border " + kHint + " checkboxModel tree " + kTail},
        {"TJExtMenuH", kHead + " style bright " + kHint + " tree " + kTail},
        {"TJToolbar", kHead + " rWidth rHeight style " + kGrid + " hidden disabled isRow region Border toolbarType toolsBorder "
                      "boderTop boderBottom boderLeft boderRight " + kHint + " " + kTail},
        {"TJTabControl", kHead + " " + kAnchors + " minHeight style " + kGrid + " hidden disabled region tabType buttonColor "
                         "tabIconPosition tabShowText isRow " + kHint + " list bright backgroundLevel1 hover1 tabsWidth "
                         "closeButton " + kTail},
        {"TJTable", kHead + " " + kAnchors + " style Border " + kGrid + " hidden disabled isHover isCondensed hideHeaders rowCount "
                    "colCount boderLine cellpadding " + kHint + " tabindex htmlId table events"},
        {"TJDataGrid", kHead + " " + kAnchors + " style " + kGrid + " hidden disabled region Border hideHeaders sort stripeRow "
                       "columnLines rowNumberer paging rowNum checkboxModel " + kHint + " rowCount colCount datatable tabindex htmlId"},
        {"TJViewport", kHead + " layout pack alignHbox spacing " + kTail},
        {"TJPageComponents", kHead + " PanelLink createCode bright2 htmlId"},
        {"TJAnchor", kHead + " anchorName htmlId"},
        {"TJScript", kHead + " scriptText scriptUses scriptType scriptLanguage htmlId"},
        {"TJFramesetOther9", kHead + " height1 height3 height6 width1 width4 PanelLink1 PanelLink2 PanelLink3 PanelLink4 "
                             "PanelLink5 PanelLink6 Border boderLine ScrollBar htmlId"},
        {"TJHotOval", "name type pareant ParentImageName left top height width link target htmlId"},
    };
    // Joining the list checks order, missing names and surplus names in one comparison.
    for (const KindCase& c : cases)
        EXPECT_EQ(pagedoc::creationElements(c.kind).join(' '), c.elements) << c.kind;
}

TEST(PageElements, EveryKindHasAWellFormedRow)
{
    // The rows are gathered by kind first, so that the two tables can be compared in both
    // directions: each known kind needs a row, and the count at the end leaves no room for a row
    // of an unknown kind.
    QSet<QString> rowKinds;
    for (const pagedoc::KindRow& row : pagedoc::kindRows())
        rowKinds.insert(QString::fromLatin1(row.kind));
    for (const kinds::KindInfo& k : kinds::all()) {
        const QString kind = QString::fromLatin1(k.className);
        // A kind without a row stops the test here, since the checks below would then work on an
        // empty list.
        ASSERT_TRUE(rowKinds.contains(kind)) << k.className;
        const QStringList list = pagedoc::creationElements(kind);
        EXPECT_EQ(list.mid(0, 3), QStringList({"name", "type", "pareant"})) << k.className;
        // A set drops repeats, so a list with the same element twice would be longer than its set.
        EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size()) << "repeated element in " << k.className;
        // Elements that are written after creation have to be in the element table too, or there
        // would be no form for their values.
        for (const QString& e : list + pagedoc::laterElements(kind))
            EXPECT_NE(pagedoc::element(e), nullptr) << e.toStdString() << " of " << k.className;
    }
    EXPECT_EQ(rowKinds.size(), kinds::kindCount);
    EXPECT_TRUE(pagedoc::creationElements("TJNoSuchKind").isEmpty());
    // TJMemo is created without an action element and gets one with the first write, which the
    // entry test below does.
    EXPECT_EQ(pagedoc::laterElements("TJMemo"), QStringList{"action"});
    EXPECT_EQ(pagedoc::laterElements("TJSideSlip"), QStringList({"rWidth", "rHeight"}));
}

TEST(PageElements, ValueFormsAndStoredChoices)
{
    struct Case {
        const char* element;
        const char* shown;
        const char* stored;
    };
    // Whether a value is translated depends on the element and not on the text: True becomes 0 for
    // bold but stays True for hidden and text. The spelling belongs to the element as well, as in
    // "True" for bold and "true" for showfooter.
    const Case cases[] = {
        {"bold", "True", "0"},       {"bold", "False", "1"},      {"hidden", "True", "True"},
        {"hideLabels", "True", "0"}, {"ScrollBar", "Auto", "2"},  {"showfooter", "true", "0"},
        {"popup", "design", "9"},    {"regionBoder", "false", "1"}, {"boderTop", "false", "false"},
        {"fontSize", "12", "12"},    {"text", "True", "True"},
    };
    // The two functions have to undo each other, so each pair is checked both ways: bold True is
    // stored as 0, and 0 is shown as True.
    for (const Case& c : cases) {
        EXPECT_EQ(pagedoc::storedValue(c.element, c.shown), c.stored) << c.element << " " << c.shown;
        EXPECT_EQ(pagedoc::shownValue(c.element, c.stored), c.shown) << c.element << " " << c.stored;
    }
    // element() gives null for an unknown name, so these direct accesses rely on names that are in
    // the table.
    EXPECT_EQ(pagedoc::element("backcolorType")->form, pagedoc::Form::OneOf);
    EXPECT_TRUE(pagedoc::choices(*pagedoc::element("backcolorType")).contains("light-blue-active"));
    EXPECT_EQ(pagedoc::choices(*pagedoc::element("imagePosition")), pagedoc::choices(*pagedoc::element("textPosition")));
    EXPECT_EQ(pagedoc::element("offsetPad")->form, pagedoc::Form::OneOf); // "as gridWidthPc"
    EXPECT_EQ(pagedoc::element("width5")->form, pagedoc::Form::Integer);
    EXPECT_EQ(pagedoc::element("PanelLink6")->form, pagedoc::Form::PageId);
    EXPECT_EQ(pagedoc::element("Bold"), nullptr); // names are case-sensitive
}

TEST(PageElements, GridWritesGoToThePageTerminalsElement)
{
    // The terminal has to match exactly. The empty text, "PC中屏" and the lower-case "pad" match
    // none of the special ones and fall back to the plain PC element.
    const std::pair<const char*, const char*> cases[] = {
        {"PC大屏", "gridWidthPcBig"}, {"Pad", "gridWidthPad"}, {"Phone", "gridWidthPhone"},
        {"PC", "gridWidthPc"},       {"PC中屏", "gridWidthPc"}, {"", "gridWidthPc"},  {"pad", "gridWidthPc"},
    };
    // Two of the terminal names contain Chinese characters, so the bytes are decoded as UTF-8.
    for (const auto& [terminal, element] : cases)
        EXPECT_EQ(pagedoc::gridElement("gridWidth", QString::fromUtf8(terminal)), element) << terminal;
    // The first argument is the stem of the element name: offset with Pad gives offsetPad.
    EXPECT_EQ(pagedoc::gridElement("offset", "Pad"), "offsetPad");
}

TEST(PageElements, NewEntryIsStoredInCreationOrderWithLiteralValues)
{
    XmlDocument doc;
    // The page is laid out with tabs and CRLF because the result is compared character by
    // character, including the indentation of the new lines.
    doc.loadFromText("<page>\r\n\t<nameList>\r\n\t</nameList>\r\n\t<componet>\r\n\t</componet>\r\n</page>\r\n");
    // The type in this sheet differs from the one passed to appendEntry, and the argument wins.
    // The tabindex of 5 does not reach the entry either.
    const QHash<QString, QString> sheet{{"left", "10"}, {"top", "20"}, {"height", "30"}, {"width", "40"},
                                        {"selected", "0"},  {"text", "a<b"},  {"tabindex", "5"}, {"type", "TJButton"}};
    pagedoc::appendEntry(doc.documentElement(), "page1_jRadioButton1", "TJRadioButton", "jFormRoot", sheet);

    QString expected = "<page>\r\n\t<nameList>\r\n\t\t<name>page1_jRadioButton1</name>\r\n\t</nameList>\r\n\t<componet>\r\n"
                       "\t\t<page1_jRadioButton1>\r\n";
    // These are the elements expected to have a value. The text is escaped to a&lt;b, and selected
    // is stored as 1 although the sheet says 0.
    const QHash<QString, QString> stored{{"name", "page1_jRadioButton1"}, {"type", "TJRadioButton"}, {"pareant", "jFormRoot"},
                                         {"left", "10"}, {"top", "20"}, {"height", "30"}, {"width", "40"},
                                         {"text", "a&lt;b"}, {"selected", "1"}};
    // value() returns an empty string for a name not in the hash, so the remaining elements are
    // expected as an empty pair of tags and not left out.
    for (const QString& e : pagedoc::creationElements("TJRadioButton"))
        expected += QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(e, stored.value(e));
    expected += "\t\t</page1_jRadioButton1>\r\n\t</componet>\r\n</page>\r\n";
    EXPECT_EQ(doc.toText(), expected) << testsupport::lineDiff(expected, doc.toText()).toStdString();

    // A later write of an element the kind lacks lands at the end of the entry.
    XmlNode memo = pagedoc::appendEntry(doc.documentElement(), "page1_jMemo1", "TJMemo", "jFormRoot", {});
    // child() adds the element when it is missing, which is why the entry ends up one longer than
    // the creation list.
    memo.child("action").setText("show|page1_jPanel1");
    EXPECT_EQ(memo.childAt(memo.childCount() - 1).nodeName(), "action");
    EXPECT_EQ(memo.childCount(), pagedoc::creationElements("TJMemo").size() + 1);
}

TEST(PageElements, RefusedEntriesLeaveThePageUntouched)
{
    XmlDocument doc;
    doc.loadFromText("<page><nameList><name>p_jButton1</name></nameList><componet><p_jButton1></p_jButton1></componet></page>");
    // The text is taken from the document and not from the literal above, so differences in layout
    // between the two do not matter.
    const QString before = doc.toText();
    // The refusals have different reasons: a name the page already has, a kind without a row, and
    // a name with a space, which cannot be an XML element name.
    EXPECT_THROW(pagedoc::appendEntry(doc.documentElement(), "p_jButton1", "TJButton", "jFormRoot", {}), platform::EXmlError);
    EXPECT_THROW(pagedoc::appendEntry(doc.documentElement(), "p_x1", "TJNoSuchKind", "jFormRoot", {}), platform::EXmlError);
    EXPECT_THROW(pagedoc::appendEntry(doc.documentElement(), "p x", "TJButton", "jFormRoot", {}), platform::EXmlError);
    // The name list has to be unchanged as well, so appendEntry must make its checks before it
    // writes the first node.
    EXPECT_EQ(doc.toText(), before);
}

} // namespace
