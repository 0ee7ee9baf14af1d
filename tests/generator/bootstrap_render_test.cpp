/*
 * Feeds small pages to the Bootstrap and MUI renderer and compares the markup and style rules that
 * come out. String helpers put together the style file and the page, the fixture's make turns them
 * into a run with a renderer over it, and html writes one named component. Style rules take a
 * second path: cssRunOf replaces the fixture's run by a CssRun holding the same page, and
 * pageCssOf writes the rules to a sheet file and reads them back. Both paths need make first,
 * because it supplies the page. The last test sends a page of dropped components through the
 * shipped templates and compares the result with golden files.
 */
#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "platform/paths.h"
#include "support/harness.h"
#include "support/testutil.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iterator>
#include "generator_print.h"

namespace {

using namespace sitegen;

using gentest::comp;

// Gives the one style of a kind the fixed name "s", so a test that needs several styles of a kind
// has to write the XML itself. The template is escaped, because its tags must reach the renderer
// as the text of the html element and not as child elements. The extra fields go in as they are
// and must already be XML, as field returns it.
QString style(const QString& kind, const QString& html, const QString& fields = QString())
{
    // The arg call with several values fills all the markers in one pass, so a "%1" inside a
    // template or a field would stay as it is and not be taken for a marker.
    return QStringLiteral("<%1><style><name>s</name><html>%2</html>%3</style></%1>").arg(kind, html.toHtmlEscaped(), fields);
}

// Escapes the value, so a template or a bad number given here reaches the reader as plain text.
// The name is used as a tag without any check.
QString field(const QString& name, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
}

// Writes each node twice: in full under treeview and as a bare id under treeId, both in the order
// given. "2|A1|1" becomes a node with id 2, name A1 and parent 1, and an entry 2 in the id list. A
// parent of 0 marks a node at the top.
QString tree(const QStringList& nodes)
{
    // nodes: "id|name|pareantId"
    QString view, ids;
    for (const QString& n : nodes) {
        // Three parts are needed in each node, as f[0] to f[2] are read without a check. An empty
        // name still needs both of its bars.
        const QStringList f = n.split(QLatin1Char('|'));
        view += QStringLiteral("<n><id>%1</id><name>%2</name><pareantId>%3</pareantId></n>").arg(f[0], f[1], f[2]);
        ids += QStringLiteral("<i>%1</i>").arg(f[0]);
    }
    return QStringLiteral("<tree><treeview>") + view + QStringLiteral("</treeview><treeId>") + ids + QStringLiteral("</treeId></tree>");
}

// A Bootstrap or MUI run on a page given as text, with a style file of the test's own.
class Bs2Render : public ProgramFolderTest {
protected:
    // The base class has to go first: the project folder is made inside the temporary folder m_dir
    // that it provides.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The slash at the end has to stay, because the tests append file and folder names
        // straight to this path, as in project + "pages".
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        QDir().mkpath(project + QStringLiteral("files"));
    }
    // Replaces the run and the renderer together, so a test can call it again for another page.
    // The reference it returns is good only until the next call, or until cssRunOf puts another
    // run in its place.
    TFormCreate2Run& make(const QString& frame, const QString& styleKinds, const QString& components,
                          const QString& pageElements = QString(), const QString& propertyStyles = QString())
    {
        // The page is wrapped here: components go inside the componet element, and page settings
        // such as pageType or pageWidth stand beside it. Passing a page setting among the
        // components would put it one level too deep.
        run = gentest::create2Run(appPath(), project, frame, styleKinds,
                                  QStringLiteral("<page><componet>") + components + QStringLiteral("</componet>") + pageElements +
                                      QStringLiteral("</page>"));
        // The property styles sit under an element named after the frame. With none given that
        // element is still there, but empty.
        run->propertyStyle.loadFromText(QStringLiteral("<componentpropertystyle><%1>%2</%1></componentpropertystyle>").arg(frame, propertyStyles));
        platform::XmlDocument main;
        // The project has a single other page, number 2, stored as page2.xml and published as
        // two.html. That is why a link of "2" is expected as "two.html" throughout these tests.
        main.loadFromText(QStringLiteral("<project><treeView><tree><id>2</id><name>Two</name><fliename>page2.xml</fliename>"
                                         "<htmlfile>two.html</htmlfile></tree></treeView></project>"));
        run->project.load(platform::fs::designer(project), main.documentElement().findChild(QStringLiteral("treeView")));
        // Built last, over a run whose page, property styles and project are loaded. It works on
        // this very run, so it must be made anew when the run is replaced.
        renderer = std::make_unique<Create2Renderer>(*run);
        return *run;
    }
    void write(const QString& name, const QString& text)
    {
        QFile f(project + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
    }
    // The component must be on the page, since the result of find is dereferenced at once. Mode
    // and list decide whether pop menus are written: with the default mode the MUI test gets an
    // empty string for its TJMenuPop, and with "all" and "TJMenuPop" it gets the menu's markup.
    QString html(const QString& name, const QString& mode = QStringLiteral("TJSideSlip, TJMenuPop"), const QString& list = QString())
    {
        return renderer->createComponentHtml(*run->page.find(name), mode, list);
    }

    // The test's project folder in the temporary folder, with a slash at its end.
    QString project;
    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer is built over this object.
    std::unique_ptr<TFormCreate2Run> run;
    std::unique_ptr<Create2Renderer> renderer;
};

// Used both as the frame of the run and as the name of the element that holds the property styles,
// so the spelling must match what the renderer compares with.
const QString B = QStringLiteral("Bootstrap");
// The MUI counterpart of B. It is also the name of this frame's fixture files in the last test.
const QString M = QStringLiteral("Mobile_Html5_MUI");

// Covers holes shared by many kinds: id, rows, hint, grid classes, visibility, alignment, link and
// icon. Each component fills only some of them, which shows that a hole without a value disappears
// together with its leading blank.
TEST_F(Bs2Render, CommonPlaceholders)
{
    // Component m50 holds gridWidthPc twice, 6/12 and then 4/12. The expected class is col-md-6,
    // so the first of two equal elements counts.
    make(B,
         style(QStringLiteral("TJMemo"), QStringLiteral("<t id=\"$id$\" rows=\"$rowNum$\"$hint$ class=\"$gridWidth$$hidden$\">$memocontent$</t>")) +
             style(QStringLiteral("TJLabel"), QStringLiteral("<p class=\"x$alignment$\">$content$</p>")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b$alignmentClass$>$lbullet$$content$$rbullet$</b>")),
         comp(QStringLiteral("m50"), QStringLiteral("TJMemo"),
              QStringLiteral("<height>50</height><memo>a&lt;b</memo><hidden>True</hidden><gridWidthPc>6/12</gridWidthPc><offsetPhone>2/12</offsetPhone><gridWidthPc>4/12</gridWidthPc>"
                             "<hint>say \"&lt;&amp;'\\</hint><hintType>click</hintType><hintDirection>left</hintDirection>")) +
             comp(QStringLiteral("m62"), QStringLiteral("TJMemo"), QStringLiteral("<height>62</height><hintTitle>t</hintTitle>")) +
             comp(QStringLiteral("m63"), QStringLiteral("TJMemo"), QStringLiteral("<height>63</height>")) +
             comp(QStringLiteral("bad"), QStringLiteral("TJMemo"), QStringLiteral("<height>6x</height>")) +
             comp(QStringLiteral("l1"), QStringLiteral("TJLabel"), QStringLiteral("<text>go</text><link>2</link><alignment>center</alignment>")) +
             comp(QStringLiteral("l2"), QStringLiteral("TJLabel"), QStringLiteral("<text>a&lt;b</text>")) +
             comp(QStringLiteral("b1"), QStringLiteral("TJButton"), QStringLiteral("<text>b</text><bullet>go.png</bullet><tabIconPosition>top</tabIconPosition>")) +
             comp(QStringLiteral("nostyle"), QStringLiteral("TJLabel"), QString(), QStringLiteral("jFormRoot"), QString()));
    // A hint of type click becomes a popover at the side asked for. In the attribute the double
    // quote, the less-than sign and the ampersand are escaped, while the apostrophe and the
    // backslash pass unchanged. The memo's own text is escaped as well. The carriage return at the
    // end closes the markup of a component.
    EXPECT_EQ(html(QStringLiteral("m50")),
              QStringLiteral("<t id=\"m50\" rows=\"2\" data-toggle=\"popover\" data-placement=\"left\" data-content=\"say &quot;&lt;&amp;'\\\" "
                             "class=\"col-md-6 col-xs-offset-2 hidden\">a&lt;b</t>\r"));
    // A title without a type gives a tooltip, placed on top by default. The replace works on the
    // expected text only: it takes the letter between the tags away again, because m62 has no memo
    // and its tag must be empty.
    EXPECT_EQ(html(QStringLiteral("m62")),
              QStringLiteral("<t id=\"m62\" rows=\"2\" data-toggle=\"tooltip\" data-placement=\"top\" title=\"t\">a</t>\r").replace(QStringLiteral(">a<"), QStringLiteral("><")));
    // Together with m50 and m62 this fixes where the row count steps up: heights 50 and 62 give
    // two rows, and 63 is the first to give three.
    EXPECT_TRUE(html(QStringLiteral("m63")).startsWith(QStringLiteral("<t id=\"m63\" rows=\"3\"")));
    EXPECT_THROW(html(QStringLiteral("bad")), GenerateError); // a height that is no number ends the run
    // The link wraps the label's text in an anchor inside the template, and the page number is
    // turned into the page's file name. The alignment value brings its own leading blank, so the
    // template needs none.
    EXPECT_EQ(html(QStringLiteral("l1")), QStringLiteral("<p class=\"x center-block\"><a href=\"two.html\" target=\"_self\">go</a></p>\r"));
    // With no alignment the hole leaves nothing behind, not even a blank in the class. The
    // less-than sign of the text comes out escaped.
    EXPECT_EQ(html(QStringLiteral("l2")), QStringLiteral("<p class=\"x\">a&lt;b</p>\r"));
    // An icon position other than "right" puts the icon before the text, as the canvas draws it.
    EXPECT_EQ(html(QStringLiteral("b1")), QStringLiteral("<b><span class=\"mui-icon\"><img src=\"images/go.png\"></span>b</b>\r"));
    // An empty style name finds no template, and the result is an empty string, without the
    // carriage return that a written component ends with.
    EXPECT_EQ(html(QStringLiteral("nostyle")), QString());
}

// Covers markup that depends on other components: children inside containers, pop panels written
// at the button that opens them, and owners that form a ring.
TEST_F(Bs2Render, FramesContainersAndPopPanels)
{
    // The hole $#13$ stands for the character with code 13, a carriage return. The templates set
    // it after $children$, so each closing tag starts on a line of its own.
    make(B,
         style(QStringLiteral("TJPanel"), QStringLiteral("<div id=\"$id$\">$children$$#13$</div>")) +
             style(QStringLiteral("TJInputGroup"), QStringLiteral("<g>$children$$#13$</g>")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b id=\"$id$\"$dropdownSign$>$content$$dropButton$</b>")) +
             style(QStringLiteral("TJLabel"), QStringLiteral("<l>$content$</l>")) +
             style(QStringLiteral("TJPopPanel"), QStringLiteral("<pp id=\"$id$\">$children$$#13$</pp>")),
         comp(QStringLiteral("f"), QStringLiteral("TJIframe"), QStringLiteral("<Border>1</Border><ScrollBar>2</ScrollBar>"), QStringLiteral("jFormRoot"), QString()) +
             comp(QStringLiteral("f0"), QStringLiteral("TJIframe"), QStringLiteral("<Border>0</Border><ScrollBar>1</ScrollBar><PanelLink>2</PanelLink>"),
                  QStringLiteral("jFormRoot"), QString()) +
             comp(QStringLiteral("p"), QStringLiteral("TJPanel")) + comp(QStringLiteral("pb"), QStringLiteral("TJButton"), QStringLiteral("<text>in</text>"), QStringLiteral("p")) +
             comp(QStringLiteral("pp"), QStringLiteral("TJPopPanel"), QString(), QStringLiteral("p")) +
             comp(QStringLiteral("empty"), QStringLiteral("TJPanel")) +
             comp(QStringLiteral("g"), QStringLiteral("TJInputGroup")) + comp(QStringLiteral("gl"), QStringLiteral("TJLabel"), QStringLiteral("<text>@</text>"), QStringLiteral("g")) +
             comp(QStringLiteral("opener"), QStringLiteral("TJButton"), QStringLiteral("<text>o</text><action>open|pp</action>")) +
             // A panel that names itself, through another, as its owner.
             comp(QStringLiteral("c1"), QStringLiteral("TJPanel"), QString(), QStringLiteral("c2")) +
             comp(QStringLiteral("c2"), QStringLiteral("TJPanel"), QString(), QStringLiteral("c1")));
    // The two frames have no style and their kind has no template here, yet markup is expected.
    // The border value is turned round: Border 1 gives frameborder 0 and Border 0 gives
    // frameborder 1. ScrollBar 2 gives "auto" and 1 gives "no". Without a link the source is
    // empty.
    EXPECT_EQ(html(QStringLiteral("f")), QStringLiteral("<iframe id=\"f\" name=\"f\" src=\"\" frameborder=\"0\" scrolling=\"auto\"></iframe>\r\r"));
    EXPECT_EQ(html(QStringLiteral("f0")), QStringLiteral("<iframe id=\"f0\" name=\"f0\" src=\"two.html\" frameborder=\"1\" scrolling=\"no\"></iframe>\r\r"));
    // The pop panel inside the panel is written only by its opener.
    EXPECT_EQ(html(QStringLiteral("p")), QStringLiteral("<div id=\"p\">\r\t<b id=\"pb\">in</b>\r</div>\r"));
    // Asked for directly, outside its opener, the pop panel gives an empty string. The opener's
    // case below gets the same panel's markup.
    EXPECT_EQ(html(QStringLiteral("pp")), QString());
    // A container without children still gets one carriage return from $children$ and a second
    // from $#13$, so the two in a row are expected.
    EXPECT_EQ(html(QStringLiteral("empty")), QStringLiteral("<div id=\"empty\">\r\r</div>\r"));
    // A label in an input group is wrapped in an add-on span, which the template does not contain.
    // The replace only joins a doubled carriage return in the expected text, so the real line
    // there ends in one CR LF.
    EXPECT_EQ(html(QStringLiteral("g")), QStringLiteral("<g>\r\t\t<span class=\"input-group-addon\">\r\r\n\t\t\t<l>@</l>\r\n\t\t</span>\r</g>\r")
                                             .replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n")));
    // The action "open|pp" brings the panel here although its owner is the panel p. Button and
    // panel are enclosed in a dropdown block, and $dropdownSign$ becomes the toggle attribute.
    EXPECT_EQ(html(QStringLiteral("opener")),
              QStringLiteral("<div class=\"dropdown\">\r\t<b id=\"opener\" data-toggle=\"dropdown\">o</b>\r\t<pp id=\"pp\">\r\n\t\r\n\t</pp>\r</div>\r"));
    // Starting at c1, its child c2 is written, but c2's child, which is c1 again, is not. Without
    // that stop the two would go on writing each other for ever.
    EXPECT_EQ(html(QStringLiteral("c1")), QStringLiteral("<div id=\"c1\">\r\t<div id=\"c2\">\r\n\t\r\n\t</div>\r</div>\r"));
}

TEST_F(Bs2Render, NestedContainersSeeTheirChildrensMarkup)
{
    // The steps after a container's children still reach into the children's markup:
    // holes a child's text brings along are filled there, and a class attribute is tidied
    // once more at every level. Holes that no later step fills stay as they are.
    const QString mark(QChar(0xFFFF));
    // An isRow of 1 writes no row class, while a panel lacking the element gets " row". A
    // backcolorType of "default" writes nothing. So a class of just "p" means that both holes were
    // filled with empty text, not that they were passed over.
    make(B,
         style(QStringLiteral("TJPanel"), QStringLiteral("<div class=\"p$isRow$$backcolorType$\">$children$$#13$$content$</div>")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b>$later$$content$</b>")) +
             style(QStringLiteral("TJLabel"), QStringLiteral("<l class=\"  k\">$content$</l>")),
         comp(QStringLiteral("outer"), QStringLiteral("TJPanel"), QStringLiteral("<text>o</text><isRow>1</isRow><backcolorType>default</backcolorType>")) +
             comp(QStringLiteral("inner"), QStringLiteral("TJPanel"), QStringLiteral("<backcolorType>default</backcolorType>"), QStringLiteral("outer")) +
             comp(QStringLiteral("b1"), QStringLiteral("TJButton"), QStringLiteral("<text>go</text>"), QStringLiteral("inner")) +
             comp(QStringLiteral("holes"), QStringLiteral("TJPanel"), QStringLiteral("<isRow>1</isRow><backcolorType>default</backcolorType>")) +
             comp(QStringLiteral("b2"), QStringLiteral("TJButton"), QStringLiteral("<text>$isRow$|$content$|$#9$</text>"), QStringLiteral("holes")) +
             comp(QStringLiteral("classes"), QStringLiteral("TJPanel"), QStringLiteral("<isRow>1</isRow><backcolorType>default</backcolorType>")) +
             comp(QStringLiteral("mid"), QStringLiteral("TJPanel"), QStringLiteral("<isRow>1</isRow><backcolorType>default</backcolorType>"), QStringLiteral("classes")) +
             comp(QStringLiteral("l1"), QStringLiteral("TJLabel"), QStringLiteral("<text>x</text>"), QStringLiteral("mid")) +
             comp(QStringLiteral("marked"), QStringLiteral("TJPanel"), QStringLiteral("<isRow>1</isRow><backcolorType>default</backcolorType><text>a") + mark +
                  QStringLiteral("b</text>")) +
             comp(QStringLiteral("b3"), QStringLiteral("TJButton"), QStringLiteral("<text>in</text>"), QStringLiteral("marked")));
    // The inner panel has no isRow and therefore becomes "p row", while the outer one stays "p".
    // The outer text "o" follows the children because $content$ stands after them in the template.
    // $later$ belongs to no step and remains in the button.
    EXPECT_EQ(html(QStringLiteral("outer")),
              QStringLiteral("<div class=\"p\">\r\t<div class=\"p row\">\r\n\t\t<b>$later$go</b>\r\n\t</div>\ro</div>\r"));
    // The child's text carries three holes of its own. The panel's later steps fill $isRow$ and
    // $content$ with nothing and turn $#9$ into a tab, which leaves the two bars and the tab. A
    // child's text is therefore not protected from the steps of its container.
    EXPECT_EQ(html(QStringLiteral("holes")), QStringLiteral("<div class=\"p\">\r\t<b>$later$||\t</b>\r</div>\r"));
    // Written alone, the label keeps one of the two leading blanks of its class. The next check
    // has the same label inside two panels, where the last blank is gone too.
    EXPECT_EQ(html(QStringLiteral("l1")), QStringLiteral("<l class=\" k\">x</l>\r"));
    EXPECT_EQ(html(QStringLiteral("classes")),
              QStringLiteral("<div class=\"p\">\r\t<div class=\"p\">\r\n\t\t<l class=\"k\">x</l>\r\n\t</div>\r</div>\r"));
    // The character U+FFFF stored in the text has to come through unchanged, so the renderer must
    // not take it for a sign of its own when it fills the holes around the children.
    EXPECT_EQ(html(QStringLiteral("marked")), QStringLiteral("<div class=\"p\">\r\t<b>$later$in</b>\ra") + mark + QStringLiteral("b</div>\r"));
}

// In MUI, hidden, disabled and lableAlign go into the template as the stored words, without being
// turned into class names. The pop menu is written as a list of its own, and a button refers to it
// by its id.
TEST_F(Bs2Render, MuiStoredTextsAndPopMenus)
{
    // A node named "-" is a separator: it writes no entry but closes one list and opens the next.
    // The button style has a second template, ahtml, which is used when the button opens a pop
    // menu.
    make(M,
         style(QStringLiteral("TJLabel"), QStringLiteral("<p h=\"$hidden$\" d=\"$disabled$\" a=\"$lableAlign$\">$content$</p>")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b>$content$</b>"), field(QStringLiteral("ahtml"), QStringLiteral("<a href=\"$popMenu$\">$content$</a>"))) +
             style(QStringLiteral("TJMenuPop"), QStringLiteral("<div id=\"$id$\">$ulList$</div>"),
                   field(QStringLiteral("lilist"), QStringLiteral("<li id=\"$listId$\">$liContent$</li>")) +
                       field(QStringLiteral("ullist"), QStringLiteral("<ul>$liList$</ul>"))),
         comp(QStringLiteral("l"), QStringLiteral("TJLabel"), QStringLiteral("<hidden>True</hidden><disabled>False</disabled><lableAlign>center</lableAlign>")) +
             comp(QStringLiteral("m"), QStringLiteral("TJMenuPop"), tree({"1|A|0", "2|A1|1", "3|-|0", "4|B|0"})) +
             comp(QStringLiteral("end"), QStringLiteral("TJMenuPop"), tree({"1|A|0", "2|-|0"})) +
             comp(QStringLiteral("b"), QStringLiteral("TJButton"), QStringLiteral("<text>b</text><action>open|m</action>")) +
             comp(QStringLiteral("b2"), QStringLiteral("TJButton"), QStringLiteral("<text>b</text><action>open|l</action>")));
    EXPECT_EQ(html(QStringLiteral("l")), QStringLiteral("<p h=\"True\" d=\"False\" a=\"center\"></p>\r"));
    // The separator with id 3 splits the menu into two lists. Entry ids are the menu's name with
    // "_li" and the node's own id, hence m_li4 after m_li1, and not a running number. Node 2, a
    // child of node 1, is not written.
    EXPECT_EQ(html(QStringLiteral("m"), QStringLiteral("all"), QStringLiteral("TJMenuPop")),
              QStringLiteral("<div id=\"m\">\r\t<ul>\r\t\t<li id=\"m_li1\"><a href=\"#\">A</a></li></ul>\r\t<ul>\r\t\t<li id=\"m_li4\"><a href=\"#\">B</a></li></ul></div>\r"));
    // A separator at the end still opens its list, which then stays empty.
    EXPECT_EQ(html(QStringLiteral("end"), QStringLiteral("all"), QStringLiteral("TJMenuPop")),
              QStringLiteral("<div id=\"end\">\r\t<ul>\r\t\t<li id=\"end_li1\"><a href=\"#\">A</a></li></ul>\r\t<ul></ul></div>\r"));
    EXPECT_EQ(html(QStringLiteral("m")), QString()); // left out of the page flow
    // The target m is a TJMenuPop, so the ahtml template is used and $popMenu$ becomes "#m".
    EXPECT_EQ(html(QStringLiteral("b")), QStringLiteral("<a href=\"#m\">b</a>\r"));
    // The same action aimed at a label falls back to the plain html template, because only the
    // kind of the target makes the button a menu link.
    EXPECT_EQ(html(QStringLiteral("b2")), QStringLiteral("<b>b</b>\r"));
}

// Covers the body template around the components: classes from the wrapper, the background, the
// page width and alignment, and the places for side slips and for the rest of the page.
TEST_F(Bs2Render, BodyGroupsClassesAndWidth)
{
    // The body style is found by its name, which must equal the page's pageType. Each hole stands
    // in a place of its own, so the expected text shows which step filled it.
    const QString body = QStringLiteral("<TBody><style><name>默认</name><html>%1</html></style></TBody>")
                             .arg(QStringLiteral("<body class=\"$wrapper$$allScroll$$collapse$$showLeftNav$\"$pageBackground$><div id=\"$pagename$\" style=\"$pageWidthAlign$\" w=\"$pageWidth$\">$sideSlipBody$$body$$bodyScript$</div></body>")
                                      .toHtmlEscaped());
    // The label's template holds $pagename$ on purpose. The body's own $pagename$ is filled while
    // the one in the label stays, so the page name is set before the components' markup goes in.
    const QString kinds = body + style(QStringLiteral("TJLabel"), QStringLiteral("<l>$content$$pagename$</l>")) +
                          style(QStringLiteral("TJSideSlip"), QStringLiteral("<s>$otherBody$</s>")) + style(QStringLiteral("TJWrapper"), QStringLiteral("<w></w>"));
    make(B, kinds,
         comp(QStringLiteral("w"), QStringLiteral("TJWrapper"), QStringLiteral("<allScroll>False</allScroll><collapse>0</collapse><showLeftNav>1</showLeftNav>")) +
             comp(QStringLiteral("a"), QStringLiteral("TJLabel"), QStringLiteral("<text>A</text>")),
         QStringLiteral("<pageType>默认</pageType><backgroundColor>#fff</backgroundColor><background>p.png</background><backgroundRepeat></backgroundRepeat>"
                        "<pageWidth>900</pageWidth><pageAlign>2</pageAlign>"));
    // The name "one" is the file name without its extension. Alignment 2 puts the free space on
    // the left through the margin, and the width of 900 follows in pixels, while $pageWidth$ gives
    // the width alone. An empty backgroundRepeat element still writes its declaration, with
    // nothing after the colon.
    EXPECT_EQ(gentest::bodyHtml(*renderer, QStringLiteral("one.html")),
              QStringLiteral("<body class=\"hold-transition sidebar-mini fixed sidebar-collapse layout-top-nav\" style=\"background: #fff; "
                             "background-image: url(images/p.png); background-repeat: ;\"><div id=\"one\" style=\"margin:0 0 0 auto;width:900px\" "
                             "w=\"width:900px\">\r<w></w>\r<l>A$pagename$</l>\r\r\r</div></body>\r"));
    // Without a width the alignment placeholder stays; side slips take the page's components.
    make(B, kinds,
         comp(QStringLiteral("s"), QStringLiteral("TJSideSlip")) + comp(QStringLiteral("a"), QStringLiteral("TJLabel"), QStringLiteral("<text>A</text>")),
         QStringLiteral("<pageType>默认</pageType>"));
    // Without a wrapper the class holes are empty and the whole class attribute goes. The label
    // moves into the side slip's $otherBody$ and is not repeated in the body. $pageWidth$ becomes
    // empty although $pageWidthAlign$ remains.
    EXPECT_EQ(gentest::bodyHtml(*renderer, QStringLiteral("one.html")),
              QStringLiteral("<body><div id=\"one\" style=\"$pageWidthAlign$\" w=\"\">\r<s>\r\t<l>A$pagename$</l></s>\r\r\r</div></body>\r"));
    // No body style is called "none", so only a carriage return is expected, and the label on the
    // page is not written either.
    make(B, kinds, comp(QStringLiteral("a"), QStringLiteral("TJLabel")), QStringLiteral("<pageType>none</pageType>"));
    EXPECT_EQ(gentest::bodyHtml(*renderer, QStringLiteral("one.html")), QStringLiteral("\r"));
}

// Covers kinds that build their markup from several small templates, one for each state of an
// entry: plain or active, with or without children.
TEST_F(Bs2Render, TabsNavigationAndMenus)
{
    // The head and the content of a tab each have a plain and an active template. Both use
    // $tabListId$, which ties a head to its content.
    const QString tabFields = field(QStringLiteral("tablist"), QStringLiteral("<li id=\"$tabListId$\">$bulletUp$$tabContent$</li>")) +
                              field(QStringLiteral("tablistActive"), QStringLiteral("<li class=\"on\" id=\"$tabListId$\">$tabContent$</li>")) +
                              field(QStringLiteral("tabContent"), QStringLiteral("<c>$tabContentList$</c>")) +
                              field(QStringLiteral("tabContentList"), QStringLiteral("<p id=\"$tabListId$\">$children$</p>")) +
                              field(QStringLiteral("tabContentListActive"), QStringLiteral("<p class=\"on\" id=\"$tabListId$\">$children$</p>"));
    // A maxlevel of 1 limits the menu to its top entries. The arrow icon appears only through
    // $arrow$ in menuLiIconText, with hasMenuArrow set.
    const QString menuFields = field(QStringLiteral("maxlevel"), QStringLiteral("1")) + field(QStringLiteral("hasMenuArrow"), QStringLiteral("true")) +
                               field(QStringLiteral("menuLi"), QStringLiteral("<li>$liChild$</li>")) +
                               field(QStringLiteral("menuLiActive"), QStringLiteral("<li a>$liChild$</li>")) +
                               field(QStringLiteral("menuLiHasChilds"), QStringLiteral("<li t>$liChild$</li>")) +
                               field(QStringLiteral("menuLiHasChildsActive"), QStringLiteral("<li ta>$liChild$</li>")) +
                               field(QStringLiteral("menuLiIconText"), QStringLiteral("<a href=\"$href$\"$target$>$content$$arrow$</a>")) +
                               field(QStringLiteral("menuTree"), QStringLiteral("<ul>$menuChild$</ul>"));
    // The value of bright counts from 0 while tab ids count from 1, so bright 1 makes B with the
    // id t_tab2 the active tab. The label x names t_sheet2 as its owner, which puts it into that
    // same tab. The action in C is written "open!pm", since the bar already separates the fields
    // of an entry.
    make(B,
         style(QStringLiteral("TJTabControl"), QStringLiteral("<t>$tabList$$tabContent$</t>"), tabFields) +
             style(QStringLiteral("TJLabel"), QStringLiteral("<l>$content$</l>")) +
             style(QStringLiteral("TJMenuV"), QStringLiteral("<m>$childAll$</m>"), menuFields) +
             QStringLiteral("<TJMenuPop><style><name>s</name><html></html></style></TJMenuPop>"),
         comp(QStringLiteral("t"), QStringLiteral("TJTabControl"),
              QStringLiteral("<bright>1</bright><tabShowText>True</tabShowText><list><i>A</i><i>B</i><i>C|||||||||||||||open!pm</i></list>")) +
             comp(QStringLiteral("x"), QStringLiteral("TJLabel"), QStringLiteral("<text>in 2</text>"), QStringLiteral("t_sheet2")) +
             comp(QStringLiteral("pm"), QStringLiteral("TJMenuPop"), tree({"1|one|0"})) +
             comp(QStringLiteral("mv"), QStringLiteral("TJMenuV"), tree({"1|top|0", "2|child|1"}) + QStringLiteral("<bright>0</bright>")) +
             // A node that is its own parent: written once, not for ever.
             comp(QStringLiteral("loop"), QStringLiteral("TJMenuV"), tree({"1|a|1"}), QStringLiteral("jFormRoot"), QStringLiteral("s")));
    const QString t = html(QStringLiteral("t"));
    // The hole $bulletUp$ leaves nothing behind in a tab without an icon. The text passed on
    // failure is the whole control, as indexOf alone would say only that something is absent.
    EXPECT_NE(t.indexOf(QStringLiteral("<li id=\"t_tab1\">A</li>")), -1) << qPrintable(t);
    EXPECT_NE(t.indexOf(QStringLiteral("<li class=\"on\" id=\"t_tab2\">B</li>")), -1) << qPrintable(t);
    EXPECT_NE(t.indexOf(QStringLiteral("<li id=\"\">C</li>")), -1) << qPrintable(t); // the drop-down tab has no id and no content
    // The component is found by its sheet's name and written into the active content template,
    // indented by its depth.
    EXPECT_NE(t.indexOf(QStringLiteral("<p class=\"on\" id=\"t_tab2\">\r\n\t\t\t<l>in 2</l></p>")), -1) << qPrintable(t);
    // The third tab opens a menu, so its id must appear neither on a head nor on a content block.
    EXPECT_EQ(t.indexOf(QStringLiteral("t_tab3")), -1) << qPrintable(t);
    // The top entry gets the template for an active entry with children, although maxlevel keeps
    // the child itself out and its list stays empty. Whether an entry has children is therefore
    // judged by the tree and not by what is written.
    EXPECT_EQ(html(QStringLiteral("mv")), QStringLiteral("<m>\t\r\n\t<li ta>\r\n\t\t<a href=\"#\">top<i class=\"fa fa-angle-left pull-right\"></i></a>\r\n\t\t<ul></ul></li></m>\r"));
    // The exact markup is left open here. What counts is that the call comes back at all and
    // writes something for a node that is its own parent.
    EXPECT_FALSE(html(QStringLiteral("loop")).isEmpty());
}

// Covers kinds that write a list from parallel elements: names beside links, actions or hot areas,
// matched by their position.
TEST_F(Bs2Render, ImageMapListsAndOptions)
{
    // The image names its hot areas in hots, and the shapes themselves are components of their own
    // that hold place, size and link. In a list, "a|1" means the text a with the value 1.
    make(B,
         style(QStringLiteral("TJImages"), QStringLiteral("<img src=\"$imageurl$\"$map$/>")) +
             style(QStringLiteral("TJComboBox"), QStringLiteral("<select id=\"$id$\">$option$</select>")) +
             style(QStringLiteral("TJPaging"), QStringLiteral("<ul>$option$</ul>")) +
             style(QStringLiteral("TJPathNavigation"), QStringLiteral("<ol>$option$</ol>")),
         comp(QStringLiteral("i"), QStringLiteral("TJImages"), QStringLiteral("<image>a.png</image><hots><h>o</h><h>r</h></hots>")) +
             comp(QStringLiteral("o"), QStringLiteral("TJHotOval"), QStringLiteral("<left>10</left><top>20</top><width>45</width><height>31</height>")) +
             comp(QStringLiteral("r"), QStringLiteral("TJHotRectangle"), QStringLiteral("<left>1</left><top>2</top><width>3</width><height>4</height><link>2</link>")) +
             comp(QStringLiteral("c"), QStringLiteral("TJComboBox"),
                  QStringLiteral("<bright>1</bright><list><name><i>a|1</i><i>b \"&lt;&amp;'|2\"</i><i>c|3</i></name><linkId><i/><i/><i>2</i></linkId></list>")) +
             comp(QStringLiteral("c0"), QStringLiteral("TJComboBox"), QStringLiteral("<list><name><i>a|1</i><i>b|2</i></name><actionId><i>open|x</i></actionId></list><bright>0</bright>")) +
             comp(QStringLiteral("e"), QStringLiteral("TJComboBox"), QStringLiteral("<bright>x</bright>")) +
             comp(QStringLiteral("pg"), QStringLiteral("TJPaging"), QString()) +
             comp(QStringLiteral("pn"), QStringLiteral("TJPathNavigation"), QStringLiteral("<list><name><i>a</i><i>b</i></name><linkId><i>2</i></linkId></list>")));
    // The circle's centre is left plus half the width, 10 + 22.5 = 32.5, and top plus half the
    // height, 20 + 15.5 = 35.5. The radius is 15.5. These give 32, 36 and 16, so a half goes to
    // the even neighbour. The rectangle is written by its corners: 1 + 3 = 4 and 2 + 4 = 6. An
    // area without a link points to "#".
    EXPECT_EQ(html(QStringLiteral("i")),
              QStringLiteral("<img src=\"images/a.png\" usemap=\"#i_map\" />\r<map name=\"i_map\" id=\"i_map\">\r"
                             "\t<area shape=\"circle\" coords=\"32,36,16\" href =\"#\" target=\"_self\" alt=\"\" />\r"
                             "\t<area shape=\"rect\" coords=\"1,2,4,6\" href =\"two.html\" target=\"_self\" alt=\"\" />\r</map>\r"));
    // A bright of 1 selects the second option, counting from 0. A link takes the place of the
    // value, so the third option gets "two.html" instead of 3. In the value the double quote is
    // escaped. In the text only the less-than sign is, and the ampersand stays as it is.
    EXPECT_EQ(html(QStringLiteral("c")),
              QStringLiteral("<select id=\"c\">\r\t<option id=\"c_option1\" value=\"1\">a</option>\r"
                             "\t<option id=\"c_option2\" value=\"2&quot;\" selected=\"selected\">b \"&lt;&'</option>\r"
                             "\t<option id=\"c_option3\" value=\"two.html\">c</option>\r</select>\r"));
    // An action list shorter than the names does not switch the ids on.
    EXPECT_EQ(html(QStringLiteral("c0")).indexOf(QStringLiteral(" id=\"c0_option")), -1);
    EXPECT_EQ(html(QStringLiteral("e")), QStringLiteral("<select id=\"e\">\r</select>\r")); // no items: bright is never read
    // Without any entries the paging list still gets its two arrows for the previous and the next
    // page.
    EXPECT_EQ(html(QStringLiteral("pg")),
              QStringLiteral("<ul>\t\r\n\t\t<li>\r\n\t\t\t<a href=\"#\" aria-label=\"Previous\">\r\n\t\t\t\t<span aria-hidden=\"true\">&laquo;</span>\r\n\t\t\t</a>\r\n\t\t</li>"
                             "\r\n\t\t<li>\r\n\t\t\t<a href=\"#\" aria-label=\"Next\">\r\n\t\t\t\t<span aria-hidden=\"true\">&raquo;</span>\r\n\t\t\t</a>\r\n\t\t</li></ul>\r"));
    // The last entry is the current place, written as active and without an anchor. The link list
    // may be shorter than the names, as it is here.
    EXPECT_EQ(html(QStringLiteral("pn")),
              QStringLiteral("<ol>\r\t<li><a href=\"two.html\" target=\"_self\">a</a></li>\r\t<li class=\"active\">b</li></ol>\r"));
}

// Covers the attributes of cells, the classes of rows, and components placed inside a cell.
TEST_F(Bs2Render, Tables)
{
    // The trclass list is matched to the rows in order, "a" for the first and "Null" for a row
    // without a class. The button names p_t1_cell_3_2 as its owner, meaning row 3, column 2, both
    // counted from 1.
    make(B,
         style(QStringLiteral("TJTable"), QStringLiteral("<table$tabelBorder$>$tablecontent$</table>"),
               field(QStringLiteral("trclass"), QStringLiteral("a,Null")) + field(QStringLiteral("tdclass"), QString())) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b>$content$</b>")),
         comp(QStringLiteral("p_t1"), QStringLiteral("TJTable"),
              QStringLiteral("<rowCount>3</rowCount><colCount>2</colCount><hideHeaders>1</hideHeaders><Border>0</Border><table>"
                             "<r><c colspan=\"2\" align=\"left\" valign=\"center\" width=\"80\" height=\"20\">h</c></r>"
                             "<r><c rowspan=\"1\" align=\"left\" valign=\"center\" width=\"40\" height=\"20\"> </c><c align=\"left\" valign=\"center\" width=\"40\" height=\"20\">x\ny</c></r>"
                             "<r><c align=\"left\" valign=\"center\" width=\"40\" height=\"20\"/><c align=\"right\" valign=\"center\" width=\"40\" height=\"20\"/></r></table>")) +
             comp(QStringLiteral("b"), QStringLiteral("TJButton"), QStringLiteral("<text>go</text>"), QStringLiteral("p_t1_cell_3_2")) +
             // Attributes in any order, one the table does not know, a value to escape, one missing.
             comp(QStringLiteral("p_t2"), QStringLiteral("TJTable"),
                  QStringLiteral("<rowCount>1</rowCount><colCount>1</colCount><hideHeaders>1</hideHeaders><table>"
                                 "<r><c data-x=\"1\" height=\"9\" valign=\"top\" width=\"5&quot;\"/></r></table>")));
    // The attributes come out in the fixed order align, valign, width, height, whatever order they
    // are stored in. A missing one is written empty, an unknown one is dropped, and the quote
    // inside the width is escaped again.
    EXPECT_EQ(html(QStringLiteral("p_t2")),
              QStringLiteral("<table>\r\t<tr class=\"a\">\r\t\t<td align=\"\" valign=\"top\" width=\"5&quot;\" height=\"9\"></td>\r\t</tr>\r</table>\r"));
    // A Border of 0 writes the bordered class. An align of "left", a valign of "center" and a
    // rowspan of 1 are left out as the usual values. The height appears only on the first cell of
    // a row. The widths appear in the second row, the first without a joined cell, and not again
    // in the third.
    EXPECT_EQ(html(QStringLiteral("p_t1")),
              QStringLiteral("<table table-bordered>\r"
                             "\t<tr class=\"a\">\r\t\t<td colspan=\"2\" height=\"20\">h</td>\r\t</tr>\r"
                             "\t<tr>\r\t\t<td width=\"40\" height=\"20\">&nbsp;</td>\r\t\t<td width=\"40\">x<br>y</td>\r\t</tr>\r"
                             "\t<tr>\r\t\t<td height=\"20\">&nbsp;</td>\r\t\t<td valign=\"top\">\r\t\t\t<b>go</b></td>\r\t</tr>\r</table>\r"));
}

// A combo box's and a table's holes are filled one after another: a value that holds a
// hole filled before it keeps it, one that holds a hole filled after it is filled too.
TEST_F(Bs2Render, OptionAndTableFillsReadAsOneAfterAnother)
{
    // One case makes one component with one style. Both are named "c" plus the position in the
    // table, so moving a case changes the name that "$id$" is expected to give.
    struct Case {
        const char* kind;
        const char* html;     // the style's template
        // A bright of 9 lies past the end of each combo box's list, so no option is selected and
        // the expected text carries no selected attribute.
        const char* elements; // the component's
        // The whole result, including the carriage return that ends a component.
        const char* want;
    } cases[] = {
        // "$id$" comes before the options and stays in them; the escapes come after and
        // are turned in them; an option holding "$option$" keeps it.
        {"TJComboBox", "<s id=\"$id$\">$option$</s>",
         "<bright>9</bright><list><name><i>a$id$|1</i><i>b$#9$c$#13$|2</i><i>$option$|3</i></name></list>",
         "<s id=\"c0\">\r\t<option value=\"1\">a$id$</option>\r\t<option value=\"2\">b\tc\r</option>\r"
         "\t<option value=\"3\">$option$</option>\r</s>\r"},
        // The rows come last: a line style naming them gets them too, a cell naming an
        // earlier hole keeps it.
        {"TJTable", "<t b=\"$boderLine$\"$isHover$$tabelBorder$>$tablecontent$</t>",
         "<rowCount>1</rowCount><colCount>1</colCount><hideHeaders>1</hideHeaders><isHover>True</isHover>"
         "<boderLine>$tablecontent$</boderLine><table><r><c align=\"left\" valign=\"center\" width=\"1\" height=\"2\">"
         "$isHover$$boderLine$</c></r></table>",
         "<t b=\"\r\t<tr>\r\t\t<td width=\"1\" height=\"2\">$isHover$$boderLine$</td>\r\t</tr>\r\" table-hover>"
         "\r\t<tr>\r\t\t<td width=\"1\" height=\"2\">$isHover$$boderLine$</td>\r\t</tr>\r</t>\r"},
        // Signs of the template around "$option$" make no escape with the options between.
        {"TJComboBox", "<s>$#1$option$3$</s>", "<bright>9</bright><list><name><i>a|1</i></name></list>",
         "<s>$#1\r\t<option value=\"1\">a</option>\r3$</s>\r"},
        // A template without the holes is left as it is.
        {"TJListBox", "<s>$opt$</s>", "<bright>0</bright><list><name><i>a|1</i></name></list>", "<s>$opt$</s>\r"},
    };
    // A style of its own for each case, named by its place, under its kind.
    QMap<QString, QString> styles;
    QString comps;
    // Style and component get the same name, so each component finds the one template that belongs
    // to its case, even where two cases share a kind.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString kind = QString::fromLatin1(cases[i].kind), name = QStringLiteral("c%1").arg(i);
        // Appends to what the kind already has: the two TJComboBox cases, c0 and c2, must end up
        // in one TJComboBox element, not in two.
        styles[kind] += QStringLiteral("<style><name>%1</name><html>%2</html></style>").arg(name, QString::fromUtf8(cases[i].html).toHtmlEscaped());
        comps += comp(name, kind, QString::fromUtf8(cases[i].elements), QStringLiteral("jFormRoot"), name);
    }
    QString kinds;
    // The kinds come out sorted by name, not in the order of the cases. That does no harm, since
    // the components refer to kind and style name and not to a position.
    for (auto it = styles.cbegin(); it != styles.cend(); ++it)
        kinds += QStringLiteral("<%1>%2</%1>").arg(it.key(), it.value());
    make(B, kinds, comps);
    // The components are asked for in the order of the table, and the trace names the position of
    // the case that fails.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(html(QStringLiteral("c%1").arg(i)), QString::fromUtf8(cases[i].want));
    }
}

// Each component writes with the template of its own kind and style, however many pairs
// a page holds and in whatever order they are written (pairs found before are kept).
TEST_F(Bs2Render, ManyStylesEachWriteTheirOwnTemplate)
{
    // With two kinds this makes 300 pairs of kind and style name on one page, and three components
    // for each number.
    const int styles = 150;
    QString labels, buttons, comps;
    for (int i = 0; i < styles; ++i) {
        // Written by hand instead of with the style helper, which can only give the name "s". The
        // template carries its own number, so a mix-up of styles shows in the result.
        labels += QStringLiteral("<style><name>s%1</name><html>&lt;p&gt;%1&lt;/p&gt;</html></style>").arg(i);
        buttons += QStringLiteral("<style><name>s%1</name><html>&lt;b&gt;%1&lt;/b&gt;</html></style>").arg(i);
        // Two components share each label style; the buttons use the same style names.
        comps += comp(QStringLiteral("l%1").arg(i), QStringLiteral("TJLabel"), QString(), QStringLiteral("jFormRoot"), QStringLiteral("s%1").arg(i)) +
                 comp(QStringLiteral("m%1").arg(i), QStringLiteral("TJLabel"), QString(), QStringLiteral("jFormRoot"), QStringLiteral("s%1").arg(i)) +
                 comp(QStringLiteral("b%1").arg(i), QStringLiteral("TJButton"), QString(), QStringLiteral("jFormRoot"), QStringLiteral("s%1").arg(i));
    }
    make(B, QStringLiteral("<TJLabel>%1</TJLabel><TJButton>%2</TJButton>").arg(labels, buttons), comps);
    // The first pass goes upwards and finds each pair for the first time. The second goes
    // downwards over pairs already found, so a result kept from the first pass must not depend on
    // the order of asking.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < styles; ++k) {
            // In the second pass k = 0 gives 149 and k = 149 gives 0.
            const int i = pass == 0 ? k : styles - 1 - k;
            // The label is followed by a button with the same style name and then by a second
            // label of the same style. A lookup that went by the style name alone, or kept just
            // the last template, would give one of the three the wrong text.
            ASSERT_EQ(html(QStringLiteral("l%1").arg(i)), QStringLiteral("<p>%1</p>\r").arg(i));
            ASSERT_EQ(html(QStringLiteral("b%1").arg(i)), QStringLiteral("<b>%1</b>\r").arg(i));
            ASSERT_EQ(html(QStringLiteral("m%1").arg(i)), QStringLiteral("<p>%1</p>\r").arg(i));
        }
}

// A cell's text comes out as the cell element's text: a single ASCII line as it stands, a
// data cell with nothing but blanks as "&nbsp;", line breaks as "<br>", the rest as the
// document's text gives it (other scripts, CDATA, text around child elements, layout).
TEST_F(Bs2Render, TableCellTexts)
{
    // The input is raw XML and not escaped text, so a case can hold CDATA, references and child
    // elements.
    struct Case {
        const char* xml; // the cell element's content
        const char* out; // the cell's markup between its tags
    };
    // The first row is the header row, its text kept as it is, even blank.
    const Case head = {" ", " "};
    // The expected texts show the rules at work: text inside a child element does not count, so
    // "a" with a child gives "a" and a child alone counts as blank. A break inside a text becomes
    // "<br>", but a cell of nothing but breaks and tabs becomes "&nbsp;".
    const Case rows[] = {
        {"a &amp; b \"c\"", "a &amp; b \"c\""},
        {"x", "x"},
        {" \t ", "&nbsp;"},
        {"", "&nbsp;"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        {"x\ny", "x<br>y"},
        {"\n\t\t", "&nbsp;"},
        {" \n x", " <br> x"},
        {"<![CDATA[c d]]>", "c d"},
        {"a<i>b</i>", "a"},
        {"<i>b</i>", "&nbsp;"},
    };
    // Writes a row with a single cell. The content goes in without escaping, as the cases are
    // meant to be parsed.
    auto row = [](const Case& c) { return QStringLiteral("<r><c align=\"left\" valign=\"center\">") + QString::fromUtf8(c.xml) + QStringLiteral("</c></r>"); };
    QString table = row(head);
    for (const Case& c : rows)
        table += row(c);
    // With hideHeaders at 0 the first row is written with header cells. The rowCount says 1, but
    // every row of the table element is expected in the result, so the rows follow the element and
    // not the number.
    make(B, style(QStringLiteral("TJTable"), QStringLiteral("<table>$tablecontent$</table>")),
         comp(QStringLiteral("p_t"), QStringLiteral("TJTable"),
              QStringLiteral("<rowCount>1</rowCount><colCount>1</colCount><hideHeaders>0</hideHeaders><table>") + table + QStringLiteral("</table>")));
    const QString out = html(QStringLiteral("p_t"));
    QStringList cells;
    // The back reference makes the closing tag match the opening one, and the pattern takes either
    // kind of cell but neither rows nor the table. The dot has to match line breaks too, or a cell
    // holding one would be missed.
    const QRegularExpression cell(QStringLiteral("<(t[hd])[^>]*>(.*?)</\\1>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto m = cell.globalMatch(out); m.hasNext();) {
        const auto one = m.next();
        // Keeps the tag with the text, so the comparison also notices a header cell written as a
        // data cell or the reverse.
        cells << one.captured(1) + QLatin1Char(':') + one.captured(2);
    }
    QStringList expected{QStringLiteral("th:") + QString::fromUtf8(head.out)};
    for (const Case& c : rows)
        expected << QStringLiteral("td:") + QString::fromUtf8(c.out);
    // Comparing whole lists checks the number and the order of the cells as well as their texts.
    EXPECT_EQ(cells, expected) << qPrintable(out);
}

// Covers how the wrapper sorts the components of its title into a left and a right group of tools,
// and how it cuts each group into lists and entries.
TEST_F(Bs2Render, WrapperToolGroups)
{
    // The templates nest: the header holds the groups, a group holds lists, a list holds entries,
    // and an entry holds the components. A child hole in one template is filled with the finished
    // text of the next one down.
    const QString fields = field(QStringLiteral("htmlHeader"), QStringLiteral("<h>$htmlToolsLeft$$htmlTools$$navAddtabs$</h>")) +
                           field(QStringLiteral("htmlToolsLeft"), QStringLiteral("<L>$childToolsLeft$</L>")) +
                           field(QStringLiteral("htmlToolsLeftUl"), QStringLiteral("<ul>$childToolsLeftUl$</ul>")) +
                           field(QStringLiteral("htmlToolsLeftLi"), QStringLiteral("<li>$childToolsLeftLi$</li>")) +
                           field(QStringLiteral("htmlTools"), QStringLiteral("<R>$childTools$</R>")) +
                           field(QStringLiteral("htmlToolsUl"), QStringLiteral("<ul>$childToolsUl$</ul>")) +
                           field(QStringLiteral("htmlToolsLi"), QStringLiteral("<li>$childToolsLi$</li>")) +
                           field(QStringLiteral("htmlContent"), QStringLiteral("<c></c>"));
    make(B,
         style(QStringLiteral("TJWrapper"), QStringLiteral("<w>$childrenAll$</w>"), fields) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b class=\"pull-left\">$content$</b>")) +
             style(QStringLiteral("TJHtmlForm"), QStringLiteral("<f class=\"pull-left\"></f>")) +
             style(QStringLiteral("TJTag"), QStringLiteral("<t>$content$</t>")) +
             QStringLiteral("<TJLabel><style><name>无样式文本</name><html>&lt;s&gt;$content$&lt;/s&gt;</html></style></TJLabel>"),
         comp(QStringLiteral("w"), QStringLiteral("TJWrapper"), QStringLiteral("<title>0</title>")) +
             comp(QStringLiteral("t0"), QStringLiteral("TJTag"), QStringLiteral("<text>lost</text>"), QStringLiteral("w_title")) +
             comp(QStringLiteral("b1"), QStringLiteral("TJButton"), QStringLiteral("<text>1</text>"), QStringLiteral("w_title")) +
             comp(QStringLiteral("t1"), QStringLiteral("TJTag"), QStringLiteral("<text>tag</text>"), QStringLiteral("w_title")) +
             comp(QStringLiteral("t2"), QStringLiteral("TJTag"), QStringLiteral("<text>second</text>"), QStringLiteral("w_title")) +
             comp(QStringLiteral("f"), QStringLiteral("TJHtmlForm"), QString(), QStringLiteral("w_title")) +
             comp(QStringLiteral("b2"), QStringLiteral("TJButton"), QStringLiteral("<text>2</text>"), QStringLiteral("w_title")) +
             comp(QStringLiteral("rl"), QStringLiteral("TJLabel"), QStringLiteral("<text>x</text><alignment>right</alignment>"), QStringLiteral("w_title"),
                  QStringLiteral("无样式文本")) +
             comp(QStringLiteral("r1"), QStringLiteral("TJButton"), QStringLiteral("<text>r1</text><alignment>right</alignment>"), QStringLiteral("w_title")) +
             comp(QStringLiteral("r2"), QStringLiteral("TJButton"), QStringLiteral("<text>r2</text><alignment>right</alignment>"), QStringLiteral("w_title")));
    // On the left a tag joins the entry of the button before it. The tag t0 has no button before
    // it and t2 comes second after the same button, so both are dropped. The form stands outside
    // the lists: it ends the first list, and b2 starts a new one.
    const QString w = html(QStringLiteral("w"));
    // Takes out line breaks and tabs, so that only the structure is compared. Blanks stay, and the
    // one after the right-hand label is part of the expected text.
    const QString flat = QString(w).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    // The right group comes out in reverse, r2 before r1, and the label that precedes r1 on the
    // page lands behind it in the same entry. The class pull-left is taken from the buttons, whose
    // whole class attribute goes, but stays on the form between the lists.
    EXPECT_EQ(flat, QStringLiteral("<w><h><L><ul><li><b>1</b><t>tag</t></li></ul><f class=\"pull-left\"></f><ul><li><b>2</b></li></ul></L>"
                                   "<R><ul><li><b>r2</b></li><li><b>r1</b><s>x</s> </li></ul></R></h><c></c></w>"))
        << qPrintable(w);
}

// Covers the MUI kinds built from lists, above all what remains when a list is missing or a table
// has no columns.
TEST_F(Bs2Render, SlidersAccordionsAndEmptyLists)
{
    // The slider's template separates slides and indicators with a bar, so an empty slider shows
    // that both parts are empty.
    make(M,
         style(QStringLiteral("TJTurns"), QStringLiteral("<s b=\"$turnsBright$\" n=\"$turnsNum$\">$sliderBody$|$sliderList$</s>")) +
             style(QStringLiteral("TJAccordion"), QStringLiteral("<u>$liCardList$</u>")) +
             style(QStringLiteral("TJListTable"), QStringLiteral("<g class=\"$colSize$\">$lilist$</g>"), field(QStringLiteral("lilist"), QStringLiteral("<c>$children$</c>"))),
         comp(QStringLiteral("s"), QStringLiteral("TJTurns"), QStringLiteral("<bright>2</bright><list><i>a</i><i>b</i><i>c</i></list>")) +
             comp(QStringLiteral("e"), QStringLiteral("TJTurns"), QString()) + comp(QStringLiteral("a"), QStringLiteral("TJAccordion"), QString()) +
             comp(QStringLiteral("lt"), QStringLiteral("TJListTable"), QStringLiteral("<rowCount>1</rowCount><colCount>0</colCount>")));
    const QString s = html(QStringLiteral("s"));
    // The bright value 2 counts from 0 and is written as 3, the position counted from 1. The body
    // starts with a duplicate slide ahead of the real ones.
    EXPECT_TRUE(s.startsWith(QStringLiteral("<s b=\"3\" n=\"3\">\r\t\t<div class=\"mui-slider-item mui-slider-item-duplicate\">"))) << qPrintable(s);
    // With three entries and the last one bright, the last indicator is the active one.
    EXPECT_TRUE(s.endsWith(QStringLiteral("<div class=\"mui-indicator mui-active\"></div></s>\r"))) << qPrintable(s);
    // Without a list the number of slides is 0, while the position still reads 1, which is a
    // missing bright taken as 0 plus one.
    EXPECT_EQ(html(QStringLiteral("e")), QStringLiteral("<s b=\"1\" n=\"0\">|</s>\r"));
    EXPECT_EQ(html(QStringLiteral("a")), QStringLiteral("<u></u>\r"));
    EXPECT_EQ(html(QStringLiteral("lt")), QStringLiteral("<g></g>\r")); // no columns: no cells and no size class
}

// A run whose site style sheet is a file of the test's own.
class CssRun : public TFormCreate2Run {
public:
    using TFormCreate2Run::TFormCreate2Run;
    // Puts a file of the test in the place where the run keeps its site sheet. Any earlier content
    // is cut off, so a second page on the same run starts with an empty sheet.
    void openCss(const QString& path)
    {
        m_configCssFile = std::make_unique<QFile>(path);
        m_configCssFile->open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // Has to come before the sheet is read back, as the tests do not look at the file while it is
    // open.
    void closeCss()
    {
        closeSiteSheet(true);
    }
    using TFormCreate2Run::writeTextFile;
};

// A run over the page `made` holds, reading the project's styles, put in `run`'s place.
CssRun& cssRunOf(std::unique_ptr<TFormCreate2Run>& run, const QString& appPath, const QString& project, const QString& frame)
{
    // The paths are given in the designer's form through platform::fs::designer, while the tests
    // themselves work with ordinary ones.
    TFormCreate2Run::Options o;
    o.appPath = appPath;
    o.projectDir = platform::fs::designer(project);
    // Held by a plain pointer until the reset below hands it to the fixture, because its CssRun
    // members are needed after it has become a TFormCreate2Run pointer.
    auto* cssRun = new CssRun(o, TFormCreate2Run::Callbacks{});
    cssRun->frame = frame;
    cssRun->styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
    // The page is copied as text from the old run, which must still exist at this point. The reset
    // comes after this line for that reason, and make must have been called before.
    cssRun->page.loadFromText(run->page.doc.toText());
    // Destroys the run that make built. The fixture's renderer was made over that run, so html
    // must not be called again until make has built both anew.
    run.reset(cssRun);
    return *cssRun;
}

// The page's component rules as the site sheet (c.css in the project) gets them; a run
// ended by a bad value leaves its text in `error` when one is given.
QString pageCssOf(CssRun& cssRun, const QString& project, QString* error = nullptr)
{
    // The sheet has to be open before the renderer is asked for rules, since that is where it
    // writes them.
    cssRun.openCss(project + QStringLiteral("c.css"));
    try {
        // Uses a renderer of its own for this one call, not the fixture's, which belongs to the
        // run that was replaced.
        Create2Renderer(cssRun).createPageCss();
    } catch (const GenerateError& e) {
        // A test that expects no failure passes no pointer. The exception then goes on and fails
        // the test, instead of leaving half a sheet to be compared.
        if (!error)
            throw;
        *error = e.text();
    }
    // Reached after a caught failure too, so the rules written before the bad value can still be
    // read from the sheet.
    cssRun.closeCss();
    return QString::fromUtf8(testsupport::readBytes(project + QStringLiteral("c.css")));
}

// Covers where the values of a rule come from: the component, the defaults named in the style's
// layout, and, for some kinds, the renderer itself.
TEST_F(Bs2Render, StyleRules)
{
    // Holds both a top and a bottom, so the rule that drops the top shows in each label's result.
    const QString rule = QStringLiteral("<config name=\"$id$\">$fontSize$$lineHeight$;top:$top$;bottom:2px</config>");
    // The closing arg puts the same rule into both label styles, which then differ in name and in
    // the autosize word. The layout's fontsize of 14 is the size against which a component's own
    // size is compared.
    const QString kinds = QStringLiteral("<TJLabel><style><name>默认</name><html/><layout>autosize;fontsize:14</layout>%1</style>"
                                         "<style><name>h1</name><html/><layout>fontsize:14</layout>%1</style></TJLabel>"
                                         "<TJButton><style><name>s</name><html/><config name=\"$id$\">top:1px;top:7px;width:$width$</config>"
                                         "<config name=\"$id$ .x\">width:$width$;$rWidth$</config></style></TJButton>"
                                         "<TJPanel><style><name>s</name><html/><config name=\"$id$\">$rWidth$;height:$height$</config></style></TJPanel>"
                                         "<TJIconfont><style><name>s</name><html/><config name=\"$id$\">$lineHeight$</config></style></TJIconfont>")
                              .arg(rule);
    // The labels differ in font size and style only, apart from f20, which also has a top. The
    // later components each bring one special case of width, height or tabs.
    const QString comps = comp(QStringLiteral("f20"), QStringLiteral("TJLabel"), QStringLiteral("<fontSize>20</fontSize><top>3</top>"), QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                          comp(QStringLiteral("f21"), QStringLiteral("TJLabel"), QStringLiteral("<fontSize>21</fontSize>"), QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                          comp(QStringLiteral("f23"), QStringLiteral("TJLabel"), QStringLiteral("<fontSize>23</fontSize>"), QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                          comp(QStringLiteral("d14"), QStringLiteral("TJLabel"), QStringLiteral("<fontSize>14</fontSize>"), QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                          comp(QStringLiteral("h14"), QStringLiteral("TJLabel"), QStringLiteral("<fontSize>14</fontSize>"), QStringLiteral("jFormRoot"), QStringLiteral("h1")) +
                          comp(QStringLiteral("b"), QStringLiteral("TJButton"), QStringLiteral("<width>80</width><rWidth>50</rWidth>")) +
                          comp(QStringLiteral("p"), QStringLiteral("TJPanel"), QStringLiteral("<rWidth>50</rWidth><rHeight>40</rHeight><height>9</height>")) +
                          comp(QStringLiteral("i"), QStringLiteral("TJIconfont"), QStringLiteral("<fontSize>30</fontSize>")) +
                          comp(QStringLiteral("m3"), QStringLiteral("TJMenuPop"), tree({"1|a|0", "2|b|0", "3|c|1"})) +
                          comp(QStringLiteral("m11"), QStringLiteral("TJMenuPop"),
                               tree({"1|a|0", "2|a|0", "3|a|0", "4|a|0", "5|a|0", "6|a|0", "7|a|0", "8|a|0", "9|a|0", "10|a|0", "11|a|0"})) +
                          comp(QStringLiteral("t"), QStringLiteral("TJTabControl"), QStringLiteral("<minHeight>200</minHeight><tabType>top</tabType><list><i>a</i><i>b</i><i>c</i></list>")) +
                          comp(QStringLiteral("fr"), QStringLiteral("TJIframe"), QStringLiteral("<width>300</width><height>200</height>"), QStringLiteral("jFormRoot"), QString());
    // Builds the fixture anew for each frame, as the previous call replaced the run. The same
    // styles and components are used for both frames, so a difference can only come from the
    // frame.
    auto css = [&](const QString& frame) {
        make(frame, kinds, comps);
        return pageCssOf(cssRunOf(run, appPath(), project, frame), project);
    };
    const QString b = css(B);
    // 20 gives no line height, 21 gives 32, 23 gives 34; the top beside a bottom is dropped.
    EXPECT_NE(b.indexOf(QStringLiteral("#f20{\r\n  font-size: 20px;\r\n  bottom:2px;\r\n}\r\n\r\n")), -1) << qPrintable(b);
    // The line height is one and a half times the size, with a half going to the even neighbour:
    // 21 gives 31.5 and then 32, while 23 gives 34.5 and then 34.
    EXPECT_NE(b.indexOf(QStringLiteral("#f21{\r\n  font-size: 21px;\r\n  line-height: 32px;\r\n  bottom:2px;")), -1) << qPrintable(b);
    EXPECT_NE(b.indexOf(QStringLiteral("line-height: 34px;")), -1) << qPrintable(b);
    // In Bootstrap a size equal to the 14 of the style's layout is left out, so only the bottom
    // remains of the rule.
    EXPECT_NE(b.indexOf(QStringLiteral("#d14{\r\n  bottom:2px;")), -1) << qPrintable(b);
    EXPECT_NE(b.indexOf(QStringLiteral("#h14{\r\n  bottom:2px;")), -1) << qPrintable(b);
    // Of two tops the later stays; a percentage replaces the first width of an id selector; a hole
    // of other kinds stays.
    EXPECT_NE(b.indexOf(QStringLiteral("#b{\r\n  top:7px;\r\n  width: 50%;\r\n}")), -1) << qPrintable(b);
    // The button's 80 pixels give way to 50% in this second rule too, while $rWidth$ itself is no
    // hole that a button fills and is left standing.
    EXPECT_NE(b.indexOf(QStringLiteral("#b .x{\r\n  width: 50%;\r\n  $rWidth$;\r\n}")), -1) << qPrintable(b);
    // The panel does fill $rWidth$, and its rHeight of 40 replaces the 9 pixels of the height.
    EXPECT_NE(b.indexOf(QStringLiteral("#p{\r\n  width: 50%;\r\n  height: 40%;\r\n}")), -1) << qPrintable(b);
    EXPECT_EQ(b.indexOf(QStringLiteral("#i{")), -1) << qPrintable(b); // an icon gets no line height, so no rule
    // The test gives no style for TJMenuPop, TJTabControl or TJIframe, so this rule and the next
    // three are written without a config element behind them. The height of a menu follows from
    // its tree.
    EXPECT_NE(b.indexOf(QStringLiteral("#m3{\r\n  height: 136px;\r\n}")), -1) << qPrintable(b);
    EXPECT_NE(b.indexOf(QStringLiteral("#m11{\r\n  height: 437px;\r\n}")), -1) << qPrintable(b);
    // One rule serves all the tabs: three entries in the list give three selectors, numbered from
    // 1.
    EXPECT_NE(b.indexOf(QStringLiteral("#t_tab1,#t_tab2,#t_tab3{\r\n  min-height: 200px;\r\n}")), -1) << qPrintable(b);
    EXPECT_NE(b.indexOf(QStringLiteral("#fr{\r\n  position: absolute;\r\n  width: 300px;\r\n  height: 200px;\r\n}")), -1) << qPrintable(b);
    const QString m = css(M);
    EXPECT_NE(m.indexOf(QStringLiteral("#d14{\r\n  font-size: 14px;")), -1) << qPrintable(m); // MUI keeps 14 unless the style starts with h
    // The style h1 starts with h, so its 14 is dropped in MUI just as in Bootstrap.
    EXPECT_NE(m.indexOf(QStringLiteral("#h14{\r\n  bottom:2px;")), -1) << qPrintable(m);
}

// A rule's holes filled one after another: values that could read as part of a hole, holes
// of other kinds and text between holes come out as the fills in turn write them.
TEST_F(Bs2Render, StyleRuleFillsReadAsOneAfterAnother)
{
    // Each kind occurs once in the table, because the kind alone names both the style element and
    // the component.
    struct Case {
        const char* kind;
        const char* rule;
        const char* elements;
        // Compared together with the selector before it and the closing brace after it, so a line
        // too many fails as well as one too few.
        const char* want; // the rule's lines; null for no rule
    } cases[] = {
        // a hole of other kinds stays; a value beside it is written in its place
        {"TJLabel", "$panelAlign$$fontcolor$;$bold$", "<fontColor>red</fontColor><bold>0</bold>",
         "  $panelAlign$color: red;\r\n  font-weight: bold;\r\n"},
        // a value naming a later hole is filled by that hole's value too
        {"TJButton", "$fontcolor$ $font$", "<fontColor>$font$</fontColor><font>Arial</font>",
         "  color: font-family: \"Arial\";\r\n  font-family: \"Arial\";\r\n"},
        // every value empty: no rule
        {"TJEdit", "$fontcolor$$bold$ \r\n$italic$", "", nullptr},
        // name signs between two holes, and a number between two holes left in place
        {"TJCheckBox", "$fontcolor$x$bold$", "", "  x;\r\n"},
        {"TJImageButton", "$panelAlign$$imageButtonWidth$$panelWidth$;$font$", "<width>80</width><marginsV>10</marginsV>",
         "  $panelAlign$60$panelWidth$;\r\n"},
        // a value holding a "$" of no hole
        {"TJComboBox", "$font$;$italic$", "<font>a$b</font><italic>0</italic>", "  font-family: \"a$b\";\r\n  font-style: italic;\r\n"},
    };
    QString kinds, comps;
    // Builds a style and a component for each case on one page, so the cases also show that no
    // rule takes a value from its neighbour.
    for (const Case& k : cases) {
        const QString kind = QString::fromLatin1(k.kind);
        kinds += QStringLiteral("<%1><style><name>s</name><html/><config name=\"$id$\">%2</config></style></%1>")
                     .arg(kind, QString::fromUtf8(k.rule).toHtmlEscaped());
        // The dollar signs are written as character references, so the page's text holds none
        // while the value read from it does. The rule itself keeps its plain signs, since those
        // are the holes to be filled.
        comps += comp(QStringLiteral("c") + kind, kind, QString::fromUtf8(k.elements).replace(QLatin1Char('$'), QStringLiteral("&#36;")));
    }
    make(B, kinds, comps);
    // Kept for both rounds below, so whatever the run remembers about a rule from the first page
    // is in use for the second.
    CssRun& cssRun = cssRunOf(run, appPath(), project, B);
    // Twice on the same run: a rule's second page reads as its first.
    for (int page = 0; page < 2; ++page) {
        // The sheet is cut to nothing when it is opened, so this text holds the rules of the
        // current round only.
        const QString css = pageCssOf(cssRun, project);
        for (const Case& k : cases) {
            SCOPED_TRACE(k.kind);
            const QString head = QStringLiteral("#c") + QString::fromLatin1(k.kind) + QStringLiteral("{\r\n");
            // For a null the selector itself must be absent: a rule without any declaration is not
            // written, not even with empty braces.
            if (!k.want)
                EXPECT_EQ(css.indexOf(head), -1) << qPrintable(css);
            else
                EXPECT_NE(css.indexOf(head + QString::fromUtf8(k.want) + QStringLiteral("}\r\n")), -1) << qPrintable(css);
        }
    }
}

// A rule's tops and bottoms: a declaration holding "top:" is a top unless it also holds
// "-top:" (the same for bottom, both as written, case and blanks too); a top goes where the
// rule has a bottom, and the first of exactly two tops goes.
TEST_F(Bs2Render, StyleRuleTopsAndBottoms)
{
    // The test for "top:" looks at the whole text of a declaration, so "stop:2px" counts as a top.
    // Beside "top:1px" that makes exactly two, and the first goes. With three tops nothing is
    // dropped. "Top:" and "top :" do not contain the text and stay beside a bottom.
    struct Case {
        const char* rule;
        // The blanks around a declaration are gone here, and a declaration of blanks only writes
        // no line.
        const char* want; // the rule's lines
    } const cases[] = {
        {"margin-top:1px;top:2px", "  margin-top:1px;\r\n  top:2px;\r\n"},
        {"top:1px;margin-top:2px;bottom:3px", "  margin-top:2px;\r\n  bottom:3px;\r\n"},
        {"top:1px;padding-bottom:2px", "  top:1px;\r\n  padding-bottom:2px;\r\n"},
        {"bottom:1px;margin-bottom:2px;top:3px", "  bottom:1px;\r\n  margin-bottom:2px;\r\n"},
        {"top:1px;top:2px", "  top:2px;\r\n"},
        {"top:1px;top:2px;top:3px", "  top:1px;\r\n  top:2px;\r\n  top:3px;\r\n"},
        {"top:1px;stop:2px", "  stop:2px;\r\n"},
        {"x-top:1px top:2px;bottom:0", "  x-top:1px top:2px;\r\n  bottom:0;\r\n"},
        {"Top:1px;top :2px;bottom:0", "  Top:1px;\r\n  top :2px;\r\n  bottom:0;\r\n"},
        {" \ttop:1px ;  ;bottom:2px", "  bottom:2px;\r\n"},
    };
    QString styles, comps;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // This name hides the helper style inside the loop. The styles are written out by hand, as
        // the helper would call every one of them "s".
        const QString style = QStringLiteral("s%1").arg(i);
        // All cases share the kind TJButton and differ only in the style, so the treatment of tops
        // and bottoms cannot depend on the kind.
        styles += QStringLiteral("<style><name>%1</name><html/><config name=\"$id$\">%2</config></style>")
                      .arg(style, QString::fromUtf8(cases[i].rule).toHtmlEscaped());
        comps += comp(QStringLiteral("b%1").arg(i), QStringLiteral("TJButton"), QString(), QStringLiteral("jFormRoot"), style);
    }
    make(B, QStringLiteral("<TJButton>") + styles + QStringLiteral("</TJButton>"), comps);
    const QString css = pageCssOf(cssRunOf(run, appPath(), project, B), project);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].rule);
        // The number in the selector is that of the case. The opening brace follows it directly,
        // so "#b1" cannot be found in a rule for another number.
        EXPECT_NE(css.indexOf(QStringLiteral("#b%1{\r\n").arg(i) + QString::fromUtf8(cases[i].want) + QStringLiteral("}\r\n")), -1)
            << qPrintable(css);
    }
}

// A panel's width in percent goes into the first of its rules that takes it, also when that
// rule's values send it the slow way; other kinds keep it for every rule.
TEST_F(Bs2Render, StyleRulePercentWidthGoesToTheFirstRuleThatTakesIt)
{
    // The first two cases have the same rules and elements and differ in kind only. The panel uses
    // its 50% in the first rule and keeps 80 pixels in the second. The button finds no width to
    // replace in its first rule and puts the 50% into the second.
    struct Case {
        const char* kind;
        const char* first;  // the rule of "$id$"
        const char* second; // the rule of "$id$ .y"
        const char* elements;
        // Starts right after the selector and runs over both rules, so their order in the sheet is
        // checked as well.
        const char* want; // both rules as written
    } cases[] = {
        {"TJPanel", "$rWidth$;height:$height$", "width:$width$;$rWidth$", "<rWidth>50</rWidth><width>80</width><height>9</height>",
         "{\r\n  width: 50%;\r\n  height: 9px;\r\n}\r\n\r\n#cTJPanel .y{\r\n  width: 80px;\r\n}"},
        {"TJButton", "$rWidth$;height:$height$", "width:$width$;$rWidth$", "<rWidth>50</rWidth><width>80</width><height>9</height>",
         "{\r\n  $rWidth$;\r\n  height: 9px;\r\n}\r\n\r\n#cTJButton .y{\r\n  width: 50%;\r\n  $rWidth$;\r\n}"},
        // a value holding a "$" fills the rule through the holes, the width in percent too
        {"TJPopPanel", "$rWidth$$fontcolor$", "width:$width$", "<rWidth>30</rWidth><width>70</width><fontColor>a$b</fontColor>",
         "{\r\n  width: 30%;\r\n  color: a$b;\r\n}\r\n\r\n#cTJPopPanel .y{\r\n  width: 70px;\r\n}"},
    };
    QString kinds, comps;
    for (const Case& k : cases) {
        const QString kind = QString::fromLatin1(k.kind);
        kinds += QStringLiteral("<%1><style><name>s</name><html/><config name=\"$id$\">%2</config><config name=\"$id$ .y\">%3</config></style></%1>")
                     .arg(kind, QString::fromUtf8(k.first).toHtmlEscaped(), QString::fromUtf8(k.second).toHtmlEscaped());
        // The references keep plain dollar signs out of the page's text. The value "a$b" still
        // reads with its sign.
        comps += comp(QStringLiteral("c") + kind, kind, QString::fromUtf8(k.elements).replace(QLatin1Char('$'), QStringLiteral("&#36;")));
    }
    make(B, kinds, comps);
    const QString css = pageCssOf(cssRunOf(run, appPath(), project, B), project);
    // Only the first selector is put together here. The second stands in the expected text with
    // the kind written out, so renaming a component means changing both.
    for (const Case& k : cases)
        EXPECT_NE(css.indexOf(QStringLiteral("#c") + QString::fromLatin1(k.kind) + QString::fromUtf8(k.want)), -1) << k.kind << "\n" << qPrintable(css);
}

// Components of one kind and style, one after another and on a second page of the run: each
// rule is written from what that component holds, also where an earlier one wrote the same rule
// (which elements a rule reads hangs on their texts), and a panel's width in percent goes to its
// first rule for every panel.
TEST_F(Bs2Render, LikeComponentsEachGetTheirOwnRules)
{
    // The label's rule reads its line height from rowHieght when there is one and otherwise from
    // the font size, so two like labels may need different elements for the same rule.
    const QString kinds = QStringLiteral("<TJLabel><style><name>s</name><html/><config name=\"$id$\">height:$height$;$lineHeight$</config></style></TJLabel>"
                                         "<TJPanel><style><name>s</name><html/><config name=\"$id$\">$rWidth$;height:$height$</config>"
                                         "<config name=\"$id$ .y\">width:$width$;$rWidth$</config></style></TJPanel>");
    // Labels a and b differ only in a font size that their rowHieght of 10 overrides. Labels c and
    // d lack it and get 1.5 times the size: 30 gives 45 and 40 gives 60. Labels e and f are equal,
    // and g has neither, so its hole leaves no line. Panel p3 has no percentage and follows two
    // that do.
    struct Case {
        const char* name;
        const char* elements;
        const char* want; // the component's rules as written
    } const cases[] = {
        {"a", "<height>9</height><rowHieght>10</rowHieght><fontSize>30</fontSize>", "{\r\n  height: 9px;\r\n  line-height: 10px;\r\n}"},
        {"b", "<height>9</height><rowHieght>10</rowHieght><fontSize>40</fontSize>", "{\r\n  height: 9px;\r\n  line-height: 10px;\r\n}"},
        {"c", "<height>9</height><fontSize>30</fontSize>", "{\r\n  height: 9px;\r\n  line-height: 45px;\r\n}"},
        {"d", "<height>9</height><fontSize>40</fontSize>", "{\r\n  height: 9px;\r\n  line-height: 60px;\r\n}"},
        {"e", "<height>12</height><fontSize>40</fontSize>", "{\r\n  height: 12px;\r\n  line-height: 60px;\r\n}"},
        {"f", "<height>12</height><fontSize>40</fontSize>", "{\r\n  height: 12px;\r\n  line-height: 60px;\r\n}"},
        {"g", "<height>12</height>", "{\r\n  height: 12px;\r\n}"},
        {"p1", "<rWidth>50</rWidth><width>80</width><height>9</height>", "{\r\n  width: 50%;\r\n  height: 9px;\r\n}\r\n\r\n#p1 .y{\r\n  width: 80px;\r\n}"},
        {"p2", "<rWidth>50</rWidth><width>80</width><height>9</height>", "{\r\n  width: 50%;\r\n  height: 9px;\r\n}\r\n\r\n#p2 .y{\r\n  width: 80px;\r\n}"},
        {"p3", "<width>80</width><height>9</height>", "{\r\n  height: 9px;\r\n}\r\n\r\n#p3 .y{\r\n  width: 80px;\r\n}"},
    };
    QString comps;
    // The first letter of the name decides the kind: p makes a panel, any other letter a label. A
    // new case has to be named accordingly.
    for (const Case& k : cases)
        comps += comp(QString::fromLatin1(k.name), QString::fromLatin1(k.name[0] == 'p' ? "TJPanel" : "TJLabel"), QString::fromLatin1(k.elements));
    make(B, kinds, comps);
    CssRun& cssRun = cssRunOf(run, appPath(), project, B);
    // The second round goes over the same run, so panels that used their percentage on the first
    // page must get it in the first rule again.
    for (int page = 0; page < 2; ++page) {
        const QString css = pageCssOf(cssRun, project);
        for (const Case& k : cases)
            EXPECT_NE(css.indexOf(QStringLiteral("#") + QString::fromLatin1(k.name) + QString::fromUtf8(k.want)), -1)
                << "page " << page << ", " << k.name << "\n" << qPrintable(css);
    }
}

// The place and size read for a component's rules: blanks around a whole number are dropped and
// a blank reads as 0; any other text ends the run naming the component, the element and the
// text, and the rules of the components before it reach the sheet.
TEST_F(Bs2Render, StyleRuleNumbersEndTheRunOnABadOne)
{
    // The limits are those of a 32-bit whole number: -2147483648 and 2147483647 are accepted, and
    // 2147483648 ends the run. A plus sign, a hexadecimal form, a blank between digits, a lone
    // minus and a digit outside ASCII do so too.
    struct Case {
        const char* element;
        const char* text;
        // With no margins given the button's hole is its width less 20: 80 gives 60, a blank read
        // as 0 gives -20, and 2147483647 gives 2147483627. In the cases for left, top and height
        // the number under test does not appear in the rule; the w:60 there comes from the width
        // of 80.
        const char* want; // the image button's rule; null when the run ends
    } cases[] = {
        {"width", " 80 ", "w:60;"},
        {"width", "", "w:-20;"},
        {"width", " \t", "w:-20;"},
        {"width", "-5", "w:-25;"},
        {"width", "2147483647", "w:2147483627;"},
        {"left", "-2147483648", "w:60;"},
        {"left", "2147483648", nullptr},
        {"top", "8 0", nullptr},
        {"height", "-", nullptr},
        {"width", "0x10", nullptr},
        {"left", "+3", nullptr},
        {"top", "\xef\xbc\x91", nullptr}, // a full-width digit
    };
    for (const Case& k : cases) {
        const QString element = QString::fromLatin1(k.element), text = QString::fromUtf8(k.text);
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(element, text).toStdString());
        // Gives the button a width in the cases that test another element. When the width is
        // itself under test this one is removed, so that the element does not occur twice.
        QString elements = QStringLiteral("<width>80</width>");
        if (element == QLatin1String("width"))
            elements.clear();
        elements += field(element, text);
        // The label stands before the image button on the page. Its rule is the one that must be
        // in the sheet even when the button's number ends the run.
        make(B,
             QStringLiteral("<TJLabel><style><name>s</name><html/><config name=\"$id$\">$fontcolor$</config></style></TJLabel>"
                            "<TJImageButton><style><name>s</name><html/><config name=\"$id$\">w:$imageButtonWidth$</config></style></TJImageButton>"),
             comp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<fontColor>red</fontColor>")) +
                 comp(QStringLiteral("ib"), QStringLiteral("TJImageButton"), elements));
        QString error;
        // Passing the error pointer makes a GenerateError part of the result and not a failure of
        // the test.
        const QString css = pageCssOf(cssRunOf(run, appPath(), project, B), project, &error);
        EXPECT_NE(css.indexOf(QStringLiteral("#lab{\r\n  color: red;\r\n}")), -1) << qPrintable(css);
        if (k.want) {
            EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
            EXPECT_NE(css.indexOf(QStringLiteral("#ib{\r\n  ") + QString::fromUtf8(k.want) + QStringLiteral("\r\n}")), -1) << qPrintable(css);
        } else {
            // The message must quote the text as it is stored, blanks and foreign digits included,
            // behind the component's name and the element's.
            EXPECT_TRUE(error.contains(QStringLiteral("\"ib\", ") + element + QStringLiteral(": \"") + text + QStringLiteral("\""))) << qPrintable(error);
            // The numbers are read before anything of the button's rule is written, so not even
            // its selector may appear.
            EXPECT_EQ(css.indexOf(QStringLiteral("#ib")), -1) << qPrintable(css);
        }
    }
}

// Page files: the template's bytes, then the text in UTF-8 with every line ending in CR LF
// whichever break it had, the last line too.
TEST_F(Bs2Render, TextFilesEndEveryLineInCrLf)
{
    // An LF followed by a CR is two breaks, and a CR followed by an LF is one. An empty text
    // writes nothing at all, and a text that already ends in a break gets no second one.
    struct Case {
        QString text, lines;
    } cases[] = {
        {QStringLiteral("a\rb\nc\r\nd"), QStringLiteral("a\r\nb\r\nc\r\nd\r\n")},
        {QStringLiteral("a\n\rb"), QStringLiteral("a\r\n\r\nb\r\n")},
        {QStringLiteral("\r\rend\r\n"), QStringLiteral("\r\n\r\nend\r\n")},
        {QString(), QString()},
        {QStringLiteral("last\r"), QStringLiteral("last\r\n")},
        {QStringLiteral("\n"), QStringLiteral("\r\n")},
        {QStringLiteral("é中\r😀\n"), QStringLiteral("é中\r\n😀\r\n")},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("\ry") + QChar(0xDC00), QStringLiteral("x") + QChar(0xD800) + QStringLiteral("\r\ny") + QChar(0xDC00) + QStringLiteral("\r\n")},
        // Breaks on either side of sixteen-byte blocks, a CR LF split over two of them.
        {QString(15, u'a') + QStringLiteral("\r") + QString(16, u'b') + QStringLiteral("\n") + QString(14, u'c') + QStringLiteral("\r\n") + QString(40, u'd'),
         QString(15, u'a') + QStringLiteral("\r\n") + QString(16, u'b') + QStringLiteral("\r\n") + QString(14, u'c') + QStringLiteral("\r\n") + QString(40, u'd') +
             QStringLiteral("\r\n")},
        // Lone breaks only: the text doubles.
        {QString(40, u'\n') + QString(33, u'\r'), QStringLiteral("\r\n").repeated(73)},
    };
    TFormCreate2Run::Options o;
    o.appPath = appPath();
    o.projectDir = platform::fs::designer(project);
    // A CssRun is used because it makes writeTextFile public. No page, styles or sheet are needed
    // to write a text file.
    CssRun files(o, TFormCreate2Run::Callbacks{});
    // Ends in a character of three bytes and without a line break, so the check shows that these
    // bytes are copied unchanged and that the text follows directly.
    const QByteArray start = "<!-- start -->\r\n\xe2\x82\xac";
    testsupport::writeBytes(project + QStringLiteral("start.html"), start);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        // Runs each text behind a template that exists, behind one that does not, and with no
        // template path. The last two must give the same file, starting with the text itself.
        for (const QString& from : {QStringLiteral("start.html"), QStringLiteral("missing.html"), QString()}) {
            const QString out = project + QStringLiteral("out.html");
            // All rounds write to the same out.html, so a longer result of an earlier round must
            // not show through in a shorter one.
            files.writeTextFile(from.isEmpty() ? QString() : platform::fs::designer(project + from), platform::fs::designer(out), k.text);
            // Compares bytes, not decoded text. The expected lines go through toUtf8 as well, so
            // for a lone surrogate the file must hold what Qt's own conversion gives.
            EXPECT_EQ(testsupport::readBytes(out), (from == QLatin1String("start.html") ? start : QByteArray()) + k.lines.toUtf8());
        }
    }
}

// Every kind the palette offers, dropped with its defaults (the drop handler's golden page),
// written through the shipped templates: markup for every kind, no placeholder left but the
// page width that a page without one keeps, and the style rules written.
class Bs2EveryKind : public Bs2Render, public ::testing::WithParamInterface<const char*> {};

// Needs the fixture of dropped components for the frame as well as the golden results. It leaves
// make aside, because the shipped styles and property styles take the place of the test's own.
TEST_P(Bs2EveryKind, ShippedTemplatesFillEveryPlaceholder)
{
    // The frame's name also selects the files: the page under drop/golden and the results under
    // golden_bootstrap_render.
    const QString frame = QString::fromUtf8(GetParam());
    QFile dropped(QStringLiteral(TARVIK_FIXTURES_DIR "/drop/golden/") + frame + QStringLiteral(".xml"));
    // An assertion that stops the test here, as everything below would run on an empty page
    // without the fixture.
    ASSERT_TRUE(dropped.open(QIODevice::ReadOnly));
    const QString fragment = QString::fromUtf8(dropped.readAll());
    TFormCreate2Run::Options o;
    o.appPath = appPath();
    o.projectDir = platform::fs::designer(project);
    o.target = platform::fs::designer(project + QStringLiteral("site"));
    o.mode = QStringLiteral("all");
    run = std::make_unique<TFormCreate2Run>(o, TFormCreate2Run::Callbacks{});
    run->frame = frame;
    run->styles.load(appPath() + QStringLiteral("componentstyle\\componentstyle.xml"));
    run->propertyStyle.loadFromFile(appPath() + QStringLiteral("componentstyle\\componentpropertystyle.xml"));
    // The fragment brings its own componet element, so just the page element and a pageType are
    // put around it. The page type picks the body style of that name.
    run->page.loadFromText(QStringLiteral("<page>") + fragment + QStringLiteral("<pageType>默认</pageType></page>"));
    platform::XmlDocument main;
    // The project has no other pages, so no component can get a link to one.
    main.loadFromText(QStringLiteral("<project><treeView></treeView></project>"));
    run->project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
    renderer = std::make_unique<Create2Renderer>(*run);
    // Collects all the markup of the frame: the body first and then the pieces written on their
    // own below.
    QString all = gentest::bodyHtml(*renderer, QStringLiteral("page12.html"));
    // Pop panels and Bootstrap pop menus are written through their openers; write them here as well.
    for (const Comp& c : run->page.comps) {
        if (c.type != QLatin1String("TJPopPanel") && c.type != QLatin1String("TJMenuPop"))
            continue;
        // A pop panel asked for on its own gives an empty string, as the test of frames and
        // containers shows, unless this flag is set. It is put back after each component, so it
        // does not carry over to the next one.
        run->writingPopPanel = true;
        all += renderer->createComponentHtml(c, QStringLiteral("all"), c.type);
        run->writingPopPanel = false;
    }
    // The page's markup and style rules against the golden files (TARVIK_UPDATE_GOLDEN rewrites them).
    auto cssRun = std::make_unique<CssRun>(o, TFormCreate2Run::Callbacks{});
    // Prepared by hand and not through cssRunOf, which would load the project's styles.xml instead
    // of the shipped style file.
    cssRun->frame = frame;
    cssRun->styles.load(appPath() + QStringLiteral("componentstyle\\componentstyle.xml"));
    cssRun->propertyStyle.loadFromFile(appPath() + QStringLiteral("componentstyle\\componentpropertystyle.xml"));
    // Reads the page again from its text, so the rules start from the same components without
    // sharing any state with the run that wrote the markup.
    cssRun->page.loadFromText(run->page.doc.toText());
    cssRun->project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
    cssRun->openCss(project + QStringLiteral("rules.css"));
    Create2Renderer(*cssRun).createPageCss();
    cssRun->closeCss();
    const QString golden = QStringLiteral(TARVIK_FIXTURES_DIR "/generator/golden_bootstrap_render/") + frame;
    const QByteArray css = testsupport::readBytes(project + QStringLiteral("rules.css"));
    // When the variable is set, the golden files are written and not compared. The checks further
    // down run in both cases, so a new golden with an unfilled placeholder still fails.
    if (qEnvironmentVariableIsSet("TARVIK_UPDATE_GOLDEN")) {
        testsupport::writeBytes(golden + QStringLiteral(".html"), all.toUtf8());
        testsupport::writeBytes(golden + QStringLiteral(".css"), css);
    } else {
        const QString wantHtml = QString::fromUtf8(testsupport::readBytes(golden + QStringLiteral(".html")));
        // Compares inside EXPECT_TRUE so that a failure prints a line diff and not two whole
        // pages.
        EXPECT_TRUE(wantHtml == all) << testsupport::lineDiff(wantHtml, all).toStdString();
        const QString wantCss = QString::fromUtf8(testsupport::readBytes(golden + QStringLiteral(".css")));
        EXPECT_TRUE(wantCss == QString::fromUtf8(css)) << testsupport::lineDiff(wantCss, QString::fromUtf8(css)).toStdString();
    }
    // A hole of this form starts with a letter, so character codes such as $#13$ are not matched
    // by it.
    QRegularExpression hole(QStringLiteral("\\$[A-Za-z][A-Za-z0-9]*\\$"));
    QStringList left;
    for (auto it = hole.globalMatch(all); it.hasNext();) {
        const QString h = it.next().captured(0);
        // Each name is listed once, however often it occurs, which keeps the failure message
        // short.
        if (h != QLatin1String("$pageWidthAlign$") && !left.contains(h))
            left << h;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    // Nor in the style rules; and no attribute runs into the one before it (class="x"alt="").
    const QRegularExpressionMatch cssHole = hole.match(QString::fromUtf8(css));
    EXPECT_FALSE(cssHole.hasMatch()) << cssHole.captured(0).toStdString();
    // Looks for a closing quote followed directly by a name and an equals sign. The value may hold
    // neither quotes nor angle brackets, so a match stays within one tag.
    const QRegularExpressionMatch glued = QRegularExpression(QStringLiteral("=\"[^\"<>]*\"[A-Za-z-]+=")).match(all);
    EXPECT_FALSE(glued.hasMatch()) << glued.captured(0).toStdString();
    // Checks that each component has really left its markup, which the golden comparison alone
    // would not tell after the files were written anew.
    for (const Comp& c : run->page.comps) {
        if (c.type.startsWith(QLatin1String("TJFrameset")) || c.type == QLatin1String("TJHotRectangle") || c.type == QLatin1String("TJHotOval") ||
            c.type == QLatin1String("TJScript") || c.type == QLatin1String("TJHtml") ||
            (frame == QLatin1String("Bootstrap") && c.type == QLatin1String("TJMenuPop")))
            continue; // no markup of their own (Bootstrap pop menus are their openers' drop-downs)
        // The closing quote belongs to the text searched for, so an id that merely starts with
        // this one does not count.
        EXPECT_TRUE(all.contains(QStringLiteral("id=\"") + c.htmlId + QLatin1Char('"'))) << c.type.toStdString() << " " << c.htmlId.toStdString();
    }
}

// The values must equal the frame names used by the renderer and the names of the fixture files,
// so a new frame needs its files first.
INSTANTIATE_TEST_SUITE_P(Frameworks, Bs2EveryKind, ::testing::Values("Bootstrap", "Mobile_Html5_MUI"));

} // namespace
