/*
 * Checks the text a generator run writes for single components, framesets, page bodies and
 * scripts, comparing most results character by character. A test hands make() its style templates
 * and a page as text; make() builds a fresh run by hand, and html() or a direct call on that run
 * then returns the markup. No test starts the whole run, so nothing is written to a site folder.
 * Expected strings use a bare CR as line end, because that is what the generator puts out, with CR
 * LF appearing where one component is nested in another.
 */
#include "comp_text.h"
#include "generator/UnitCreateAllHtml.h"
#include "support/harness.h"
#include "platform/paths.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

using namespace sitegen;

using gentest::comp;

// A run object on a page given as text, with a small style file of the test's own.
class Markup : public ProgramFolderTest {
protected:
    // The base class goes first because the project folder is placed inside its m_dir.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        // mkpath creates missing parents too, so this also brings the project folder itself into
        // being, which make() needs before it can open styles.xml there.
        QDir().mkpath(project + QStringLiteral("pages"));
        QDir().mkpath(project + QStringLiteral("files"));
    }
    // Rewrites styles.xml and replaces the run, so a reference or result tied to an earlier call's
    // run must not be used after a second call in the same test. The frame, styles, page and
    // project are set directly here, since createAllHtml() is not called to fill them.
    TFormCreateAllHtml& make(const QString& frame, const QString& styleKinds, const QString& components,
                             const QString& pageElements = QString())
    {
        // The two-argument form of arg() fills both places in one pass. With chained calls, a
        // percent sign followed by a digit inside the style text could be taken for a placeholder.
        // The frame name becomes the element around the kinds, so it has to be a valid XML name,
        // as Ext4.1 is.
        const QString styles = QStringLiteral("<componentstyle><%1>%2</%1></componentstyle>").arg(frame, styleKinds);
        QFile f(project + QStringLiteral("styles.xml"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(styles.toUtf8());
        // Closing flushes the buffered text; without it the load by path further down could read
        // an empty or partial file.
        f.close();
        TFormCreateAllHtml::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(project);
        o.target = platform::fs::designer(project + QStringLiteral("site"));
        o.mode = QStringLiteral("all");
        run = std::make_unique<TFormCreateAllHtml>(o, TFormCreateAllHtml::Callbacks{});
        // Has to be the same name that wraps the kinds in styles.xml above, which is why both come
        // from the one parameter.
        run->frame = frame;
        run->styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
        run->page.loadFromText(QStringLiteral("<page><componet>") + components + QStringLiteral("</componet>") + pageElements +
                               QStringLiteral("</page>"));
        platform::XmlDocument main;
        // The only page in the tree has id 2 and the site file two.html. That is why a link,
        // PanelLink or tree link of 2 in the tests turns into two.html in the expected markup.
        main.loadFromText(QStringLiteral("<project><treeView><tree><id>2</id><fliename>page2.xml</fliename><htmlfile>two.html</htmlfile></tree></treeView></project>"));
        run->project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
        return *run;
    }
    // Needs a preceding make(), and the name of a component that is on that page: the result of
    // find() is dereferenced directly.
    QString html(const QString& name) { return run->createComponentHtml(*run->page.find(name)); }
    // Wraps one template as the style "s" of a component kind. The template is escaped so that its
    // tags survive as text of the html element: <b/> is stored as &lt;b/&gt; and read back as
    // <b/>. The extra fields stay unescaped, because they must become elements of their own beside
    // html, such as maxlevel or trclass.
    static QString style(const QString& kind, const QString& html, const QString& fields = QString())
    {
        return QStringLiteral("<%1><style><name>s</name><html>%2</html>%3</style></%1>").arg(kind, html.toHtmlEscaped(), fields);
    }

    // Ends in a slash, since file and folder names are appended to it without a separator.
    QString project;
    // Null until make() has run; each call of make() puts a new object here.
    std::unique_ptr<TFormCreateAllHtml> run;
};

// Covers the placeholders shared by component kinds. Component a has both relative sizes at 100
// and its class list ends in Panels5; b has a height of 99 and ends in Panels4. The spaces around
// "center" do not matter. A tabindex of 3 is written as an attribute, while the blank one of b
// leaves no attribute at all.
TEST_F(Markup, CommonPlaceholdersAndCaption)
{
    auto& r = make(QStringLiteral("html5"),
                   style(QStringLiteral("TJLabel"), QStringLiteral("<p id=\"$id$\" n=\"$htmlName$\" c=\"$positionH$$positionHCenter$$fit$\"$tabindex$$event$>$content$</p>")),
                   comp(QStringLiteral("a"), QStringLiteral("TJLabel"),
                        QStringLiteral("<text>x&lt;y</text><positionH> center </positionH><rWidth>100</rWidth><rHeight>100</rHeight><tabindex>3</tabindex>"
                                       "<events><e><eventType>onclick</eventType><eventText>go(\"a\") &amp;&amp; 1</eventText></e><e><eventType>onmouseover</eventType><eventText></eventText></e></events>")) +
                       comp(QStringLiteral("b"), QStringLiteral("TJLabel"), QStringLiteral("<text>t</text><link>2</link><rWidth>100</rWidth><rHeight>99</rHeight><tabindex> </tabindex>")) +
                       comp(QStringLiteral("c"), QStringLiteral("TJButton")) + comp(QStringLiteral("h"), QStringLiteral("TJHotOval")));
    // html() reaches the same object through the member, so the returned reference is not needed.
    Q_UNUSED(r)
    EXPECT_EQ(html(QStringLiteral("a")), QStringLiteral("<p id=\"a\" n=\"a\" c=\"Panels4 Panels4 Panels5\" tabindex=\"3\" onclick=\"go(&quot;a&quot;) &amp;&amp; 1\" onmouseover=\"\">x&lt;y</p>\r"));
    // A link wraps the caption in an anchor inside the template's element, and with no target
    // given the anchor gets _self.
    EXPECT_EQ(html(QStringLiteral("b")), QStringLiteral("<p id=\"b\" n=\"b\" c=\"Panelbox_L Panels4\"><a href=\"two.html\" target=\"_self\">t</a></p>\r"));
    EXPECT_EQ(html(QStringLiteral("c")), QString()); // no template: empty, not a lone CR
    // A hot spot has no markup of its own; it shows up as an area in the map of its picture, as
    // ImageMapCoordinates checks.
    EXPECT_EQ(html(QStringLiteral("h")), QString());
}

// Covers placeholders that belong to one kind, and the kinds that have built-in markup when the
// style file holds nothing for them: the second iframe, the anchor and the flash component.
TEST_F(Markup, KindFills)
{
    // TJMemo occurs twice in the style text, once with the style "s" and once with a style of
    // another name. Both must stay reachable, because m1 uses the second and m2 the first.
    make(QStringLiteral("Jquery"),
         style(QStringLiteral("TJMemo"), QStringLiteral("[$memocontent$|$readOnly$|$diveditreadonly$]")) +
             QStringLiteral("<TJMemo><style><name>默认</name><html>[$memocontent$]</html></style></TJMemo>") +
             style(QStringLiteral("TJImageButton"), QStringLiteral("[$imagePosition$|$textPosition$|$textColor$|$imageButtonBoder$|$fillet$|$textSize$]")) +
             style(QStringLiteral("TJButton"), QStringLiteral("[$buttonIcon$|$bullet$]$event$")) +
             style(QStringLiteral("TJIframe"), QStringLiteral("[$iframeSrc$|$iframeBorder$|$iframeScroll$]")) +
             style(QStringLiteral("TJSeparator"), QStringLiteral("$imageSeparator$")),
         comp(QStringLiteral("m1"), QStringLiteral("TJMemo"), QStringLiteral("<memo>a b\r\nc</memo><readOnly>1</readOnly>"), QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
             comp(QStringLiteral("m2"), QStringLiteral("TJMemo"), QStringLiteral("<memo>a b</memo>")) +
             comp(QStringLiteral("ib"), QStringLiteral("TJImageButton"), QStringLiteral("<imagePosition>odd</imagePosition><textPosition>top-right</textPosition><fillet>circle</fillet><textSize>more</textSize>")) +
             comp(QStringLiteral("bt"), QStringLiteral("TJButton"), QStringLiteral("<link>2</link>")) +
             comp(QStringLiteral("if1"), QStringLiteral("TJIframe"), QStringLiteral("<PanelLink>2</PanelLink><Border>0</Border><ScrollBar>2</ScrollBar>")) +
             comp(QStringLiteral("if2"), QStringLiteral("TJIframe"), QStringLiteral("<ScrollBar>1</ScrollBar>"), QStringLiteral("jFormRoot"), QString()) +
             comp(QStringLiteral("an"), QStringLiteral("TJAnchor"), QStringLiteral("<anchorName>top</anchorName>")) +
             comp(QStringLiteral("sp"), QStringLiteral("TJSeparator"), QStringLiteral("<separatorType>horizontal</separatorType>")) +
             comp(QStringLiteral("fl"), QStringLiteral("TJFlash"), QStringLiteral("<flash>movie.swf</flash><parameter>p</parameter><width>300</width><height>200</height>")));
    // Under this style a space becomes &nbsp; and a line break becomes CR plus <br>. The next
    // memo, under the style "s", keeps its space as it is.
    EXPECT_EQ(html(QStringLiteral("m1")), QStringLiteral("[a&nbsp;b\r<br>c]\r"));
    // This memo has no readOnly field, and the expected result is still the readonly attribute,
    // with false for $diveditreadonly$.
    EXPECT_EQ(html(QStringLiteral("m2")), QStringLiteral("[a b| readonly=\"readonly\"|false]\r"));
    // An image position passes through unchanged, even the made-up "odd". The other fields turn
    // into class names with a leading space, so they can be appended to a class list; text colour
    // and border are absent from the component and get btntxt_color1 and button_border4.
    EXPECT_EQ(html(QStringLiteral("ib")), QStringLiteral("[odd| imgbutton_txtr| btntxt_color1| button_border4| border_radius_yuan| btn_font3]\r"));
    // A button's link becomes an onclick that opens the page, not an anchor. $bullet$ is not
    // filled for this kind and stays in the text literally.
    EXPECT_EQ(html(QStringLiteral("bt")), QStringLiteral("[|$bullet$] onclick=\"window.open('two.html','_self')\"\r"));
    // The Border field runs opposite to the HTML attribute: 0 gives frameborder 1. ScrollBar 2
    // means auto, and 1, in the next iframe, means no.
    EXPECT_EQ(html(QStringLiteral("if1")), QStringLiteral("[two.html|1|auto]\r"));
    // Without a usable template the iframe is built in code. That markup ends in a CR of its own
    // and the component adds another, hence two at the end.
    EXPECT_EQ(html(QStringLiteral("if2")), QStringLiteral("<iframe id=\"if2\" name=\"if2\" src=\"\" frameborder=\"0\" scrolling=\"no\"></iframe>\r\r"));
    EXPECT_EQ(html(QStringLiteral("an")), QStringLiteral("\t<div id=\"an\"><a name=\"top\"></a></div>\r"));
    EXPECT_EQ(html(QStringLiteral("sp")), QStringLiteral("images/jToolsSeparator.png\r"));
    // The script receives the file name without its .swf ending, under images/, followed by the
    // parameter, width and height.
    EXPECT_EQ(html(QStringLiteral("fl")),
              QStringLiteral("<div id=\"fl\">\r\t<a href=\"#\" target=\"_self\">\r\t\t<script type=\"text/javascript\">\r"
                             "\t\t\tdrawFlash('images/movie','p',300,200);\r\t\t</script>\r\t</a>\r</div>\r\r"));
}

// Nesting turns each CR inside the children's text into CR LF and a tab, and drops the last one.
// So a menu that alone would read CR, tab, <ul> stands one tab deeper inside the panel. The menu m
// is listed before b and l on the page, yet it is written after them.
TEST_F(Markup, ChildrenMenusLastAndGroupBoxHeight)
{
    make(QStringLiteral("html5"),
         style(QStringLiteral("TJPanel"), QStringLiteral("<div>$children$</div>")) +
             style(QStringLiteral("TJGroupBox"), QStringLiteral("<f h=\"$fieldsetHeight$\">$children$</f>")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b/>")) + style(QStringLiteral("TJLabel"), QStringLiteral("<l/>")) +
             style(QStringLiteral("TJMenuH"), QStringLiteral("<m>$menuContent$</m>"), QStringLiteral("<maxlevel>1</maxlevel>")),
         comp(QStringLiteral("p"), QStringLiteral("TJPanel")) + comp(QStringLiteral("m"), QStringLiteral("TJMenuH"), QString(), QStringLiteral("p")) +
             comp(QStringLiteral("b"), QStringLiteral("TJButton"), QString(), QStringLiteral("p")) +
             comp(QStringLiteral("l"), QStringLiteral("TJLabel"), QString(), QStringLiteral("p")) +
             comp(QStringLiteral("g"), QStringLiteral("TJGroupBox"), QStringLiteral("<height>150</height>")) +
             comp(QStringLiteral("e"), QStringLiteral("TJPanel")));
    EXPECT_EQ(html(QStringLiteral("p")), QStringLiteral("<div>\r\t<b/>\r\n\t<l/>\r\n\t<m>\r\n\t\t<ul>\r\n\t\t</ul>\r\n\t</m></div>\r"));
    // The fieldset gets 30 less than the component's height: 150 becomes 120.
    EXPECT_EQ(html(QStringLiteral("g")), QStringLiteral("<f h=\"120\">\r</f>\r"));
    // $children$ yields a single CR even when there are no children, so an empty panel is still
    // broken over two lines.
    EXPECT_EQ(html(QStringLiteral("e")), QStringLiteral("<div>\r</div>\r"));
}

// A page whose components own each other in a ring would recurse without end.
TEST_F(Markup, OwnerCyclesAreWrittenOnceInsteadOfRecursingForever)
{
    // p1 names p2 as its owner and p2 names p1, so following children from either one leads back
    // to the start.
    make(QStringLiteral("html5"), style(QStringLiteral("TJPanel"), QStringLiteral("<div>$children$</div>")),
         comp(QStringLiteral("p1"), QStringLiteral("TJPanel"), QString(), QStringLiteral("p2")) +
             comp(QStringLiteral("p2"), QStringLiteral("TJPanel"), QString(), QStringLiteral("p1")));
    // Starting from p1, p2 is written once inside it. When p2 asks for its children, p1 is already
    // being written and is left out, so the inner div looks like that of a panel without children.
    EXPECT_EQ(html(QStringLiteral("p1")), QStringLiteral("<div>\r\t<div>\r\n\t</div></div>\r"));
}

TEST_F(Markup, Menus)
{
    // Entries 1, 2 and 3 are top level, 4 lies under 3, and 5 under 4. The lists treeId,
    // treeLinkId and treeTargetId belong together by position: entry 1 links to page 2 in _self,
    // entry 3 to an outside address in _blank. Entry 2 is in none of them and gets "#".
    const QString tree = QStringLiteral(
        "<tree><treeview>"
        "<i><id>1</id><name>A&lt;</name><pareantId>0</pareantId></i>"
        "<i><id>2</id><name>B</name><pareantId>0</pareantId></i>"
        "<i><id>3</id><name>C</name><pareantId>0</pareantId></i>"
        "<i><id>4</id><name>C1</name><pareantId>3</pareantId></i>"
        "<i><id>5</id><name>C11</name><pareantId>4</pareantId></i>"
        "</treeview><treeId><v>1</v><v>3</v></treeId><treeLinkId><v>2</v><v>url|http://x</v></treeLinkId>"
        "<treeTargetId><v>_self</v><v>_blank</v></treeTargetId></tree>");
    // A maxlevel of 2 cuts off entry 5. The component's text becomes a title entry ahead of the
    // others, and bright counts from zero, so 0 makes entry 1 the active one.
    make(QStringLiteral("Jquery"),
         style(QStringLiteral("TJMenuH"), QStringLiteral("$menuContent$"),
               QStringLiteral("<maxlevel>2</maxlevel><hasMenuArrow>true</hasMenuArrow><active>li</active>")),
         comp(QStringLiteral("m"), QStringLiteral("TJMenuH"), tree + QStringLiteral("<text>T</text><bright>0</bright>")));
    // C1 keeps the class has-sub although its child is cut off by maxlevel, but it gets neither an
    // arrow nor an inner list. A target of _self is not written out, _blank is. The replace at the
    // end turns C11 in the literal into C1, so the compared text has no third-level entry.
    EXPECT_EQ(html(QStringLiteral("m")),
              QStringLiteral("\r\t<ul>\r\t\t<li class=\"Menutitle\"><a href=\"#\"><span>T</span></a></li>\r"
                             "\t\t<li class=\"active\"><a href=\"two.html\"><span>A&lt;</span></a></li>\r"
                             "\t\t<li><a href=\"#\"><span>B</span></a></li>\r"
                             "\t\t<li class=\"last has-sub\"><a href=\"http://x\" target=\"_blank\"><span>C</span><div class=\"menu_arrow\"></div></a>"
                             "\r\t\t\t<ul>\r\t\t\t\t<li class=\"has-sub\"><a href=\"#\"><span>C11</span></a></li>\r\t\t\t</ul>\r\t\t</li>\r\t</ul>\r\r")
                  .replace(QStringLiteral("C11</span>"), QStringLiteral("C1</span>")));
}

TEST_F(Markup, TableRowsClassesAndSizes)
{
    // 2 x 2, first cell spans both rows; a button sits in the cell at row 1, grid column 2.
    const QString table = QStringLiteral(
        "<rowCount>3</rowCount><colCount>2</colCount><boderLine>1</boderLine><table>"
        "<r><c rowspan=\"2\" colspan=\"1\" align=\"left\" valign=\"center\" width=\"50\" height=\"20\">A</c>"
        "<c rowspan=\"1\" colspan=\"1\" align=\"right\" valign=\"center\" width=\"60\" height=\"20\">B</c></r>"
        "<r><c rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"center\" width=\"60\" height=\"25\"></c></r>"
        "<r><c rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"center\" width=\"50\" height=\"30\">x\r\ny</c>"
        "<c rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"bottom\" width=\"60\" height=\"30\"></c></r></table>");
    // The button's owner name counts rows and columns from one: cell_2_2 is the second row, grid
    // column two. That is the only cell stored for this row, because column one is covered by the
    // rowspan above it. A lookup by position in the stored list would miss it.
    make(QStringLiteral("html5"),
         style(QStringLiteral("TJTable"), QStringLiteral("<table b=\"$boderLine$\">$tablecontent$</table>"),
               QStringLiteral("<trclass>a,Null</trclass><tdclass>k,</tdclass><header>false</header>")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b/>")),
         comp(QStringLiteral("t_jTable1"), QStringLiteral("TJTable"), table) +
             comp(QStringLiteral("t_jButton1"), QStringLiteral("TJButton"), QString(), QStringLiteral("t_jTable1_cell_2_2")));
    // The width appears only where a column is first met, and the height once per row, on a cell
    // that does not span rows: B carries 20 because A spans two. Left and center are not written.
    // The cell with the button switches to valign top and holds a sized div for absolute
    // placement, and the empty cell gets &nbsp;. With trclass "a,Null" only the first row has a
    // class.
    EXPECT_EQ(html(QStringLiteral("t_jTable1")),
              QStringLiteral("<table b=\"1\">\r"
                             "\t<tr class=\"a\">\r"
                             "\t\t<td rowspan=\"2\" width=\"50\" class=\"k\">A</td>\r"
                             "\t\t<td align=\"right\" width=\"60\" height=\"20\" class=\"k\">B</td>\r"
                             "\t</tr>\r"
                             "\t<tr>\r"
                             "\t\t<td valign=\"top\" height=\"25\" class=\"k\">\r"
                             "\t<div style=\"position:absolute;width:60px;height:25px;\">\r\n\t<b/>\r\n\t</div></td>\r"
                             "\t</tr>\r"
                             "\t<tr>\r"
                             "\t\t<td height=\"30\" class=\"k\">x\r<br>y</td>\r"
                             "\t\t<td valign=\"bottom\" class=\"k\">&nbsp;</td>\r"
                             "\t</tr>\r</table>\r"));
}

TEST_F(Markup, ListsSelectSizesAndLinks)
{
    // An entry is its text, then optionally a bar and a value. The link and target lists run
    // parallel to the names, so only the third entry has a link.
    const QString list = QStringLiteral("<list><name><v>One|1</v><v>T&lt;wo|&lt;2</v><v>Three</v></name>"
                                        "<linkId><v></v><v></v><v>2</v></linkId><targetId><v></v><v></v><v>_blank</v></targetId></list>");
    make(QStringLiteral("html5"),
         style(QStringLiteral("TJListBox"), QStringLiteral("$option$")) + style(QStringLiteral("TJComboBox"), QStringLiteral("$option$")) +
             style(QStringLiteral("TJTextLi"), QStringLiteral("$list$"), QStringLiteral("<bullet>order</bullet><span>ListNum;ListTitle</span>")),
         comp(QStringLiteral("lb6"), QStringLiteral("TJListBox"), QStringLiteral("<height>100</height>")) +
             comp(QStringLiteral("lb4"), QStringLiteral("TJListBox"), QStringLiteral("<height>60</height>")) +
             comp(QStringLiteral("lb8"), QStringLiteral("TJListBox"), QStringLiteral("<height>132</height>")) +
             comp(QStringLiteral("cb"), QStringLiteral("TJComboBox"), list + QStringLiteral("<bright>1</bright>")) +
             comp(QStringLiteral("tl"), QStringLiteral("TJTextLi"), list + QStringLiteral("<bullet>1.</bullet>")));
    // A list box has no field for its visible rows; the size attribute is worked out from the
    // component's height: 100 gives 6, 60 gives 4 and 132 gives 8.
    EXPECT_TRUE(html(QStringLiteral("lb6")).contains(QStringLiteral("size=\"6\"")));
    EXPECT_TRUE(html(QStringLiteral("lb4")).contains(QStringLiteral("size=\"4\"")));
    EXPECT_TRUE(html(QStringLiteral("lb8")).contains(QStringLiteral("size=\"8\"")));
    const QString cb = html(QStringLiteral("cb"));
    // bright is 1 and counts from zero, so the second option is the selected one, while the option
    // ids count from one.
    EXPECT_TRUE(cb.startsWith(QStringLiteral("\r\t<select name=\"cb_select\" size=\"1\" id=\"cb_select\" style=\"width:inherit\" onchange=\"cb_select_change()\">\r"
                                             "\t\t<option value=\"1\" id=\"cb_option1\">One</option>\r"
                                             "\t\t<option value=\"<2\" selected=\"selected\" id=\"cb_option2\">T&lt;wo</option>\r")))
        << qPrintable(cb);
    // A further set of options runs parallel to the visible ones, with the link as value and the
    // target as text. Entries without a link hold "#" and _self, so the positions stay aligned.
    EXPECT_TRUE(cb.contains(QStringLiteral("\t<option value=\"#\">_self</option>\r\t<option value=\"#\">_self</option>\r\t<option value=\"two.html\">_blank</option>\r")));
    // The style's span field names two classes, the first for the number and the second for the
    // title. Only the text before the bar is shown, and a link goes inside the title's span.
    EXPECT_EQ(html(QStringLiteral("tl")),
              QStringLiteral("\r\t<ul>\r\t\t<li><span class=\"ListNum\">1.</span><span class=\"ListTitle\">One</span></li>\r"
                             "\t\t<li><span class=\"ListNum\">2.</span><span class=\"ListTitle\">T&lt;wo</span></li>\r"
                             "\t\t<li><span class=\"ListNum\">3.</span><span class=\"ListTitle\"><a href=\"two.html\" target=\"_blank\">Three</a></span></li>\r"
                             "\t</ul>\r\r"));
}

TEST_F(Markup, ImageMapCoordinates)
{
    // The picture names its hot spots in hots. The last name, "gone", has no component on the page
    // and must be passed over without an area.
    make(QStringLiteral("html5"), style(QStringLiteral("TJImages"), QStringLiteral("<img src=\"$imageurl$\" $map$/>")),
         comp(QStringLiteral("im"), QStringLiteral("TJImages"), QStringLiteral("<image>p.png</image><hots><h>r</h><h>o</h><h>o2</h><h>gone</h></hots>")) +
             comp(QStringLiteral("r"), QStringLiteral("TJHotRectangle"), QStringLiteral("<left>10</left><top>20</top><width>30</width><height>40</height>"), QStringLiteral("im")) +
             comp(QStringLiteral("o"), QStringLiteral("TJHotOval"), QStringLiteral("<left>0</left><top>0</top><width>25</width><height>10</height><link>2</link>"), QStringLiteral("im")) +
             comp(QStringLiteral("o2"), QStringLiteral("TJHotOval"), QStringLiteral("<left>0</left><top>0</top><width>20</width><height>30</height>"), QStringLiteral("im")) +
             comp(QStringLiteral("plain"), QStringLiteral("TJImages"), QStringLiteral("<link>2</link>")));
    // A rectangle is given by two corners: 10,20 with size 30 by 40 ends at 40,60. An oval becomes
    // a circle about its centre, with half the shorter side as radius: 25 by 10 gives centre 12,5
    // and radius 5 in whole numbers, and 20 by 30 gives 10,15 and 10.
    EXPECT_EQ(html(QStringLiteral("im")),
              QStringLiteral("<img src=\"images/p.png\" usemap=\"#im_map\" />\r<map name=\"im_map\" id=\"im_map\">\r"
                             "\t<area shape=\"rect\" coords=\"10,20,40,60\" href =\"#\" target=\"_self\" alt=\"\" />\r"
                             "\t<area shape=\"circle\" coords=\"12,5,5\" href =\"two.html\" target=\"_self\" alt=\"\" />\r"
                             "\t<area shape=\"circle\" coords=\"10,15,10\" href =\"#\" target=\"_self\" alt=\"\" />\r</map>\r"));
    // A picture without hot spots gets no usemap, yet its empty map is still written, and its link
    // encloses both. The replace puts in the CR between picture and map.
    EXPECT_EQ(html(QStringLiteral("plain")),
              QStringLiteral("<a href=\"two.html\" target=\"_self\"><img src=\"images/\" /><map name=\"plain_map\" id=\"plain_map\">\r</map></a>\r")
                  .replace(QStringLiteral("/><map"), QStringLiteral("/>\r<map")));
}

TEST_F(Markup, ContainersAndTabs)
{
    // Children of a tab control name a sheet as their owner, such as tc_sheet1, while the markup
    // calls the same sheet tc_tab1. The region belongs to the container directly.
    make(QStringLiteral("Jquery"),
         style(QStringLiteral("TJTabControl"), QStringLiteral("$tabBody$")) + style(QStringLiteral("TJRegion"), QStringLiteral("[$layoutId$]$children$")) +
             style(QStringLiteral("TJButton"), QStringLiteral("<b/>")),
         comp(QStringLiteral("tc"), QStringLiteral("TJTabControl"), QStringLiteral("<list><v>A&lt;|x</v><v>B</v></list><bright>0</bright>")) +
             comp(QStringLiteral("b1"), QStringLiteral("TJButton"), QString(), QStringLiteral("tc_sheet1")) +
             comp(QStringLiteral("ct"), QStringLiteral("TJContainer"), QStringLiteral("<containerPosition>fixed</containerPosition><regionBoder>1</regionBoder><layout>border</layout>")) +
             comp(QStringLiteral("rg"), QStringLiteral("TJRegion"), QStringLiteral("<region>west</region><regionBoder>0</regionBoder>"), QStringLiteral("ct")) +
             comp(QStringLiteral("lost"), QStringLiteral("TJRegion"), QStringLiteral("<region>north</region>"), QStringLiteral("nobody")));
    // The part of a tab's entry after the bar is not shown, and a sheet without children still
    // gets its div, so that the tab's link has a target.
    EXPECT_EQ(html(QStringLiteral("tc")), QStringLiteral("\r\t<ul>\r\t\t<li><a href=\"#tc_tab1\">A&lt;</a></li>\r\t\t<li><a href=\"#tc_tab2\">B</a></li>\r\t</ul>"
                                                         "\r\t\t<div id=\"tc_tab1\"><b/>\r</div>\r\t\t<div id=\"tc_tab2\"></div>\r"));
    // A region's id joins its owner and its side, ct and west. As with Border, regionBoder is
    // reversed: 1 on the container adds tlayout_noborder, and 0 on the region leaves it out.
    EXPECT_EQ(html(QStringLiteral("ct")), QStringLiteral("<div id=\"ct\" class=\"tlayout_style2 tlayout_noborder\"><div id=\"ct_container\" class=\"container\">\r"
                                                         "\t[ct_west]\r\n\t</div></div>\r"));
    // The owner "nobody" is not on the page, so the id starts with an empty part. A missing
    // regionBoder adds tlayout_noborder, as 1 does.
    EXPECT_EQ(html(QStringLiteral("lost")), QStringLiteral("[_north tlayout_noborder]\r\r"));
}

TEST_F(Markup, ExtRenderTargetsAndContent)
{
    // For Ext, a component on the page itself is drawn by script and needs only an empty element
    // with its id. The owner decides this: b lies on the page, b2 in an Ext panel.
    make(QStringLiteral("Ext4.1"),
         style(QStringLiteral("TJButton"), QStringLiteral("<b/>")) + style(QStringLiteral("TJIframe"), QStringLiteral("<i/>")),
         comp(QStringLiteral("b"), QStringLiteral("TJButton")) + comp(QStringLiteral("xp"), QStringLiteral("TJExtPanel")) +
             comp(QStringLiteral("f"), QStringLiteral("TJIframe"), QString(), QStringLiteral("xp_panel")) +
             comp(QStringLiteral("b2"), QStringLiteral("TJButton"), QString(), QStringLiteral("xp")) +
             comp(QStringLiteral("tc"), QStringLiteral("TJTabControl"), QStringLiteral("<list><v>1</v><v>2</v><v>3</v></list>")) +
             comp(QStringLiteral("h"), QStringLiteral("TJHtml"), QStringLiteral("<mutiText>&lt;p&gt;</mutiText>"), QStringLiteral("tc_sheet2")));
    EXPECT_EQ(html(QStringLiteral("b")), QStringLiteral("<div id=\"b\"></div>\r"));
    EXPECT_EQ(html(QStringLiteral("b2")), QStringLiteral("<b/>\r"));
    // The panel's children go into a separate hidden element. It gathers those owned by xp_panel
    // as well as those owned by xp itself.
    EXPECT_EQ(html(QStringLiteral("xp")), QStringLiteral("<div id=\"xp\"></div>\r<div id=\"xp_content\" class=\"x-hidden\">\r\t<i/>\r\n\t<b/></div>\r"));
    // Only the second of the three sheets has a child, so only tc_content_panel2 is written.
    EXPECT_EQ(html(QStringLiteral("tc")), QStringLiteral("<div id=\"tc\"></div>\r<div id=\"tc_content_panel2\" class=\"x-hidden\">\r\t\t<p></div>\r"));

    // An HTML panel holds its children: its Ext components (a chart too) get the element their
    // statement renders into, plain HTML is written as it is, menus come last.
    make(QStringLiteral("Ext4.1"),
         style(QStringLiteral("TJPanel"), QStringLiteral("<div id=\"$id$\">$children$</div>")) + style(QStringLiteral("TJButton"), QStringLiteral("<b/>")) +
             style(QStringLiteral("TJMenuH"), QStringLiteral("<m/>")),
         comp(QStringLiteral("hp"), QStringLiteral("TJPanel")) + comp(QStringLiteral("m"), QStringLiteral("TJMenuH"), QString(), QStringLiteral("hp")) +
             comp(QStringLiteral("ch"), QStringLiteral("TJChart"), QString(), QStringLiteral("hp")) +
             comp(QStringLiteral("h"), QStringLiteral("TJHtml"), QStringLiteral("<mutiText>&lt;p&gt;</mutiText>"), QStringLiteral("hp")) +
             comp(QStringLiteral("b"), QStringLiteral("TJButton"), QString(), QStringLiteral("hp")) +
             comp(QStringLiteral("hp1"), QStringLiteral("TJPanel")) + comp(QStringLiteral("b1"), QStringLiteral("TJButton"), QString(), QStringLiteral("hp1_x")));
    // b gets an empty element here, although under the Ext panel above the same kind wrote its
    // template. The chart needs no template for its element.
    EXPECT_EQ(html(QStringLiteral("hp")),
              QStringLiteral("<div id=\"hp\">\r\t<div id=\"ch\"></div>\r\n\t\t<p>\r\n\t<div id=\"b\"></div>\r\n\t<m/></div>\r"));
    // A part name of a panel is no HTML panel: its button keeps its template.
    EXPECT_EQ(html(QStringLiteral("b1")), QStringLiteral("<b/>\r"));
}

TEST_F(Markup, FramesetLeftRight)
{
    // No styles are passed: a frameset is built entirely in code from the component's fields.
    make(QStringLiteral("html5"), QString(),
         comp(QStringLiteral("fs"), QStringLiteral("TJFramesetLeftRight"),
              QStringLiteral("<width1>200</width1><boderLine>0</boderLine><Border>0</Border><ScrollBar>1</ScrollBar><PanelLink1>2</PanelLink1>")).replace(
             QStringLiteral("<htmlId>fs</htmlId>"), QStringLiteral("<htmlId>fs</htmlId>")));
    EXPECT_TRUE(run->hasFrameset());
    // Only the first column has a width, so the second takes the rest as "*". A Border of 0 gives
    // frameborder yes, the same reversal as for iframes. PanelLink1 fills Frame1, and Frame2,
    // which has no link, keeps an empty src.
    EXPECT_EQ(run->createFrameset(),
              QStringLiteral("<frameset cols=\"200,*\" frameborder=\"yes\" border=\"0\" framespacing=\"0\" id=\"fs\">\r"
                             "\t<frame src=\"two.html\" name=\"Frame1\" frameborder=\"yes\" scrolling=\"no\" id=\"Frame1\" />\r"
                             "\t<frame src=\"\" name=\"Frame2\" frameborder=\"yes\" scrolling=\"no\" id=\"Frame2\" />\r"
                             "</frameset>\r"));
}

TEST_F(Markup, FramesetOther5NestsWithBlankFrames)
{
    // Only width1 is set. The outer columns become "*,50%,*", which centres the content between
    // two blank frames; the sizes left unset show up as empty parts in the inner framesets.
    make(QStringLiteral("html5"), QString(),
         comp(QStringLiteral("f5"), QStringLiteral("TJFramesetOther5"), QStringLiteral("<width1>50%</width1><Border>1</Border>")));
    const QString text = run->createFrameset();
    const QStringList lines = text.split(QLatin1Char('\r'));
    // Stops the test here if the text is too short, since the lines below index into the list.
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("<frameset cols=\"*,50%,*\" frameborder=\"no\" border=\"\" framespacing=\"0\" id=\"f5\">"));
    EXPECT_EQ(lines[1], QStringLiteral("\t<frame src=\"\" name=\"FrameBlank1\" id=\"FrameBlank1\" />"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\t<frameset rows=\",*,\" frameborder=\"no\" border=\"\" framespacing=\"0\" id=\"f5_1\">")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("\t\t<frameset cols=\",*\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t</frameset>\r")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\t<frame src=\"\" name=\"FrameBlank2\" id=\"FrameBlank2\" />\r</frameset>\r")));
}

TEST_F(Markup, BodyTemplate)
{
    // Written by hand and not through style(), because the page picks its body template by the
    // style's name in pageType. The markup is therefore already escaped in the literal.
    const QString body = QStringLiteral("<TBody><style><name>默认</name><html>&lt;body$bodyEvent$$pageBackground$ w=\"$pageWidthAlign$|$pageWidth$\"&gt;$body$$bodyScript$&lt;/body&gt; $pagename$</html></style></TBody>");
    struct Case {
        const char* align;
        const char* expect;
    };
    // The three alignments differ only in the margin: auto on both sides centres the page, 0 keeps
    // it at the left, and auto on the left side alone pushes it to the right.
    for (const Case& c : {Case{"0", "margin:auto;width:1000px"}, Case{"1", "margin:0;width:1000px"}, Case{"2", "margin:0 0 0 auto;width:1000px"}}) {
        make(QStringLiteral("html5"), body + style(QStringLiteral("TJButton"), QStringLiteral("<b/>")) + style(QStringLiteral("TJMenuH"), QStringLiteral("<m/>")),
             comp(QStringLiteral("m"), QStringLiteral("TJMenuH")) + comp(QStringLiteral("b"), QStringLiteral("TJButton")),
             QStringLiteral("<pageType>默认</pageType><pageWidth>1000</pageWidth><pageAlign>%1</pageAlign><backgroundColor> red </backgroundColor>"
                            "<background>bg.png</background><backgroundSize>cover</backgroundSize>"
                            "<bodyEvents><e><eventType>onload</eventType><eventText>init(\"x\")</eventText></e></bodyEvents>")
                 .arg(QString::fromUtf8(c.align)));
        // The colour is trimmed, and the missing repeat setting leaves an empty value in the
        // style. The menu m comes after b although it is first on the page, so the rule of menus
        // last holds for the page itself too.
        EXPECT_EQ(run->createBodyHtml(QStringLiteral("12")),
                  QStringLiteral("<body onload=\"init(&quot;x&quot;)\" style=\"background: red; background-image: url(images/bg.png); background-repeat: ; background-size: cover;\" w=\"") +
                      QString::fromUtf8(c.expect) + QStringLiteral("|width:1000px\">\r<b/>\r<m/>\r\r</body> page12\r"));
    }
    make(QStringLiteral("html5"), QString(), QString(), QStringLiteral("<pageType>other</pageType>"));
    // No body style has the name "other". Unlike a component without a template, which gives an
    // empty string, the body still ends in its CR.
    EXPECT_EQ(run->createBodyHtml(QStringLiteral("1")), QStringLiteral("\r"));
}

TEST_F(Markup, EventsAndComments)
{
    make(QStringLiteral("Jquery"), QString(),
         comp(QStringLiteral("a"), QStringLiteral("TJButton"),
              QStringLiteral("<events><e><eventType>click</eventType><eventText>f()\ng()</eventText></e><e><eventType></eventType><eventText>x</eventText></e>"
                             "<e><eventType>over</eventType><eventText> </eventText></e></events>")),
         QStringLiteral("<terminal>Phone</terminal><comments><c><commentName>a'b</commentName><commentText>one\ntwo</commentText></c>"
                        "<c><commentName>x</commentName><commentText>&lt;/script&gt;</commentText></c><c><commentName>y</commentName><commentText> </commentText></c></comments>"));
    // The script form leaves out events with an empty type or blank text, so one of the three
    // remains. A line break in its code becomes CR LF and a tab.
    EXPECT_EQ(run->createEvents(*run->page.find(QStringLiteral("a"))), QStringLiteral("\tclick: f()\r\n\tg()"));
    // The attribute form filters nothing: all three events appear, the blank ones included, and
    // the line break stays as it is.
    EXPECT_EQ(run->createInlineEvents(*run->page.find(QStringLiteral("a"))),
              QStringLiteral(" click=\"f()\ng()\" =\"x\" over=\" \""));
    EXPECT_TRUE(run->hasComments());
    const QString script = run->createCommentScript();
    // The terminal field of the page, Phone, selects the mobile mode.
    EXPECT_TRUE(script.startsWith(QStringLiteral("\rvar tvinfodata = {\r\tmode: 'mobile',\r\tshowlocal: 'flow',")));
    // Names and texts are script strings: a quote or a closing tag cannot end them.
    EXPECT_TRUE(script.contains(QStringLiteral("{id: 'a\\'b', infoconten: '\\u003cp\\u003eone\\u003c/p\\u003e\\u003cp\\u003etwo\\u003c/p\\u003e'},")));
    EXPECT_FALSE(script.contains(QStringLiteral("</script")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("\r\t]\r};\rvar test=new tvtool_info(tvinfodata);")));
}

} // namespace
