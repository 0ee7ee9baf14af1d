// The shipped data of the program folder, checked against the formats its readers
// expect: palette lists with property rows and defaults, component styles, screen
// sizes, the project and library indexes, and every picture the designer loads.
#include "mainwindow/kinds.h"
#include "properties/propertyrows.h"
#include "support/harness.h"
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <pugixml.hpp>

namespace {

// These names serve as folder names under componentstyle and as element names in the style and
// index files, so spelling and case must match both. The order counts too: the group and custom
// indexes are compared with this list as a sequence.
const QStringList kFrameworks = {"html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"};

// A missing node and an empty one both give an empty string, so a test that must tell them apart
// also checks the node itself.
QString str(const pugi::xml_node& n) { return QString::fromUtf8(n.text().get()); }
QString name(const pugi::xml_node& n) { return QString::fromUtf8(n.name()); }

// Keeps document order and drops comments and other non-element nodes, which would otherwise upset
// the counts and the positions from the end. A null parent gives an empty list.
QList<pugi::xml_node> elements(const pugi::xml_node& parent)
{
    QList<pugi::xml_node> out;
    for (pugi::xml_node n : parent.children())
        if (n.type() == pugi::node_element)
            out << n;
    return out;
}

// An integer as the designer's readers accept it: optional "-", digits only.
bool isInteger(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+$"));
    return re.match(s).hasMatch();
}

class DataTest : public ProgramFolderTest {
protected:
    // Loads a data file of the program folder; fails the test when it does not parse.
    void load(pugi::xml_document& doc, const QString& relative)
    {
        const QString path = nativeDir() + relative;
        // pugixml takes a narrow path here, so the name is encoded the way Qt encodes file names
        // for the system.
        const pugi::xml_parse_result r = doc.load_file(QFile::encodeName(path).constData());
        // ASSERT macros need a function returning void, which is why the document is an out
        // parameter. A failure leaves this function only; the calling test is marked failed but
        // runs on with whatever the document holds.
        ASSERT_TRUE(r) << qPrintable(relative) << ": " << r.description();
        ASSERT_TRUE(doc.document_element()) << qPrintable(relative);
    }
    QString components(const QString& framework) { return "componentstyle/" + framework + "/components.xml"; }
    // Gives the class names in file order and parses the list anew on each call, so callers in a
    // loop over kinds keep the result.
    QStringList offered(const QString& framework)
    {
        pugi::xml_document doc;
        load(doc, components(framework));
        QStringList out;
        for (const pugi::xml_node& n : elements(doc.document_element()))
            out << name(n);
        return out;
    }
};

TEST_F(DataTest, PaletteListsFollowPaletteOrderWithTheFramesetsLast)
{
    QHash<QString, int> order;
    // The size before the insert is the position of the kind, so the first gets 0, the second 1
    // and so on.
    for (const kinds::KindInfo& k : kinds::all())
        order.insert(QString::fromUtf8(k.className), int(order.size()));
    QSet<QString> everywhere;
    for (const QString& fw : kFrameworks) {
        SCOPED_TRACE(fw.toStdString());
        pugi::xml_document doc;
        load(doc, components(fw));
        const QList<pugi::xml_node> entries = elements(doc.document_element());
        // 14 is the 13 frameset entries plus at least one normal one. Stopping here also keeps the
        // index below in range: with 14 entries the last 13 start at 14 - 13 + 0 = 1.
        ASSERT_GE(entries.size(), 14); // else the palette has no normal entries
        int last = -1;
        for (const pugi::xml_node& e : entries) {
            const QString cls = name(e);
            const kinds::KindInfo* kind = kinds::byClass(cls);
            // Must stop the test on an unknown class, since the caption is read through this
            // pointer a few lines on.
            ASSERT_NE(kind, nullptr) << qPrintable(cls);
            // A framework may leave kinds out, so positions such as 0, 3, 7 are fine. The
            // comparison is strict, so a class listed twice fails as well; starting from -1 lets
            // position 0 pass.
            EXPECT_GT(order.value(cls), last) << qPrintable(cls) << " out of palette order";
            last = order.value(cls);
            EXPECT_EQ(str(e.child("name")), QString::fromUtf8(kind->caption)) << qPrintable(cls);
            EXPECT_FALSE(str(e.child("property")).isEmpty()) << qPrintable(cls);
            everywhere << cls;
        }
        // The palette's frame mode reads exactly the last 13 entries.
        for (int i = 0; i < kinds::framesetCount; ++i)
            EXPECT_EQ(name(entries[entries.size() - kinds::framesetCount + i]),
                      QString::fromUtf8(kinds::all()[kinds::kindCount - kinds::framesetCount + i].className));
    }
    // The set gathers the classes of all frameworks, so a kind may be absent from some of them as
    // long as one offers it.
    EXPECT_EQ(everywhere.size(), kinds::kindCount) << "a kind no framework offers";
}

// The nesting rules name kinds a framework must offer for them to mean anything.
TEST_F(DataTest, KindsTheNestingRulesTieToAFrameworkAreOffered)
{
    // Each list is a minimum: a framework may offer more kinds, and the test reports every listed
    // one that is absent. The names are split at commas without trimming, so spaces must not be
    // added.
    const struct {
        const char* framework;
        const char* kinds;
    } cases[] = {
        {"html5", "TJRegion,TJContainer,TJSeparator,TJToolbar,TJDialog"},
        {"Jquery", "TJRegion,TJContainer,TJSeparator,TJToolbar,TJDialog"},
        {"Mobile_Html5_MUI", "TJLinkAarrow,TJList,TJPopPanel,TJSideSlip,TJMenuPop,TJTimeSelect,TJListSelect,TJTabControl,TJNavigation"},
        {"Bootstrap", "TJPopPanel,TJSideSlip,TJMenuPop,TJTimeSelect,TJListSelect,TJWrapper,TJNavigation"},
        {"Ext4.1", "TJViewport,TJExtMenuH,TJSeparator,TJToolbar,TJDialog,TJExtPanel,TJExtForm,TJGroupBox,TJTabControl"},
    };
    for (const auto& c : cases) {
        const QStringList have = offered(QString::fromUtf8(c.framework));
        for (const QString& k : QString::fromUtf8(c.kinds).split(','))
            EXPECT_TRUE(have.contains(k)) << c.framework << " lacks " << qPrintable(k);
    }
}

TEST_F(DataTest, RowListsNameOnlyRowsTheSheetKnowsEachOnce)
{
    for (const QString& fw : kFrameworks) {
        pugi::xml_document doc;
        load(doc, components(fw));
        for (const pugi::xml_node& e : elements(doc.document_element())) {
            // An entry without a property element still gives one empty row name here, which then
            // fails the check of the first row.
            const QStringList rows = str(e.child("property")).split(',');
            SCOPED_TRACE((fw + " " + name(e)).toStdString());
            EXPECT_EQ(rows.value(0), "类型");
            QSet<QString> seen;
            for (const QString& r : rows) {
                // The list is split without trimming, so a blank beside a comma becomes part of
                // the row name. This check names that cause, where the lookup below would merely
                // call the row unknown.
                EXPECT_EQ(r, r.trimmed());
                EXPECT_NE(propertyrows::byName(r), nullptr) << "unknown row " << qPrintable(r);
                EXPECT_FALSE(seen.contains(r)) << "row twice: " << qPrintable(r);
                seen << r;
            }
        }
    }
}

// Rows follow the write commands the kind accepts: a row whose command the kind
// refuses would store nothing.
TEST_F(DataTest, RowListsMatchTheCommandsOfTheirKind)
{
    // A sample of kinds whose rows differ: TJScript has no width or height, TJAnchor adds them
    // with its own row, and TJFramesetOther1 has a size and a target row for its areas. A change
    // to one of these rows in the html5 list has to be repeated here.
    const struct {
        const char* cls;
        const char* rows;
    } cases[] = {
        {"TJScript", "类型,HtmlId,左,上,脚本"},
        {"TJAnchor", "类型,HtmlId,左,上,宽,高,锚点名"},
        {"TJHotOval", "类型,HtmlId,左,上,宽,高,链接,目标,动作"},
        {"TJFramesetOther1", "类型,HtmlId,左,上,宽,高,2区宽,1区高,4区高,边框,边框宽度,滚动条,1区指向,2区指向,3区指向,4区指向"},
        {"TJPageComponents", "类型,HtmlId,左,上,宽,高,高亮2,生成代码,指向"},
    };
    // Compare as sets of rows; the order on the sheet is the data's choice.
    auto asSet = [](const QString& list) {
        // A set also hides a row given twice; the test of the row lists above catches that case.
        QSet<QString> s;
        for (const QString& r : list.split(','))
            s << r;
        return s;
    };
    pugi::xml_document doc;
    load(doc, components("html5"));
    for (const auto& c : cases) {
        // A class absent from the list yields a set holding one empty string, which differs from
        // every expected set, so a missing kind fails too.
        EXPECT_EQ(asSet(str(doc.document_element().child(c.cls).child("property"))), asSet(QString::fromUtf8(c.rows)))
            << c.cls;
    }
}

// A row the sheet offers reaches the site: the Ext pages take the colour style of picture
// buttons only and the html5 and Jquery pages those of buttons too, so the sheet offered
// choices that the site then ignored.
TEST_F(DataTest, ColourStyleRowOnlyWhereTheSiteCarriesIt)
{
    // The kinds are compared as an ordered list, so they stand here in the order of the components
    // file, and a kind that offers the row without being listed fails just like one that lacks it.
    const struct {
        const char* framework;
        QStringList kinds;
    } cases[] = {{"Ext4.1", {"TJImageButton"}}, {"html5", {"TJButton", "TJImageButton"}}, {"Jquery", {"TJButton", "TJImageButton"}}};
    for (const auto& c : cases) {
        pugi::xml_document doc;
        load(doc, components(QLatin1String(c.framework)));
        QStringList offering;
        // Splitting first makes this a match on the whole row name; a longer row name that merely
        // contains this text does not count.
        for (const pugi::xml_node& n : elements(doc.document_element()))
            if (str(n.child("property")).split(',').contains(QStringLiteral("颜色类型")))
                offering << name(n);
        EXPECT_EQ(offering, c.kinds) << c.framework;
    }
}

TEST_F(DataTest, DefaultsAreValuesTheDropAccepts)
{
    // Accepts 1/12 to 12/12; 0/12, 13/12 and 6/10 are refused.
    static const QRegularExpression grid(QStringLiteral("^([1-9]|1[0-2])/12$"));
    for (const QString& fw : kFrameworks) {
        pugi::xml_document doc;
        load(doc, components(fw));
        for (const pugi::xml_node& e : elements(doc.document_element())) {
            const QString cls = name(e);
            SCOPED_TRACE((fw + " " + cls).toStdString());
            // The memo alone is looked up under capitalised names; a lower-case
            // pair would leave every dropped memo at its fallback size.
            const bool memo = cls == "TJMemo";
            // The names are matched with their case, so "width" under TJMemo is as unexpected as
            // "Width" under another kind.
            QSet<QString> allowed = memo ? QSet<QString>{"name", "property", "Width", "Height", "gridWidth"}
                                         : QSet<QString>{"name", "property", "width", "height", "gridWidth"};
            // A new horizontal menu's items.
            if (cls == "TJMenuH")
                allowed << "menu";
            for (const pugi::xml_node& d : elements(e)) {
                const QString el = name(d);
                EXPECT_TRUE(allowed.contains(el)) << "unexpected default " << qPrintable(el);
                // Ignoring case lets one check serve both the memo's capitalised names and the
                // plain ones of the other kinds.
                if (el.compare("width", Qt::CaseInsensitive) == 0 || el.compare("height", Qt::CaseInsensitive) == 0) {
                    // Text such as "100%" or "12px" fails the digit test. Zero and negative sizes
                    // fail the second part, and so does a number too large for int, because toInt
                    // then returns 0.
                    EXPECT_TRUE(isInteger(str(d)) && str(d).toInt() > 0) << qPrintable(el) << "=" << qPrintable(str(d));
                }
                if (el == "gridWidth") {
                    EXPECT_TRUE(grid.match(str(d)).hasMatch()) << qPrintable(str(d));
                }
                if (el == "menu") {
                    // The items are separated by "|". A doubled, leading or trailing bar leaves an
                    // empty part, as in "A||B", and so does an empty text.
                    EXPECT_FALSE(str(d).split('|').contains(QString())) << qPrintable(str(d));
                }
            }
            if (memo) {
                // The memo must state both sizes, while for other kinds this test accepts a
                // missing one.
                EXPECT_TRUE(e.child("Width") && e.child("Height"));
            }
        }
    }
}

TEST_F(DataTest, ComponentStylesHaveTheDefaultFirstAndTheFieldsOfTheFormat)
{
    pugi::xml_document styles;
    load(styles, "componentstyle/componentstyle.xml");
    // The anchors make each flag match as a whole. So "width:50%" passes but "left:50%" does not,
    // as a percentage is allowed for width and height alone. "panelminheight:" may stand without a
    // number, and buttonheight takes name=number pairs joined by commas, such as "a=30,b=40".
    static const QRegularExpression flag(QStringLiteral(
        "^(absolute|absoluteposition|autosize|autoheight|imageallwidth|imagesize|wholerow|wrap|aligncenter|"
        "wrapaligncenter|(width|height):[0-9]+%?|panelminheight:[0-9]*|(left|right|top|bottom|fontsize):[0-9]+|"
        "buttonheight:[a-z]+=[0-9]+(,[a-z]+=[0-9]+)*)$"));
    for (const QString& fw : kFrameworks) {
        const pugi::xml_node fwNode = styles.document_element().child(fw.toUtf8().constData());
        ASSERT_TRUE(fwNode) << qPrintable(fw);
        EXPECT_TRUE(fwNode.child("public")) << qPrintable(fw);
        for (const QString& cls : offered(fw)) {
            SCOPED_TRACE((fw + " " + cls).toStdString());
            // Kinds come from the palette list and styles from the style file, so this ties the
            // two together: a kind offered without a style element gives an empty list. The next
            // line must stop the test then, because first() needs an entry.
            const QList<pugi::xml_node> list = elements(fwNode.child(cls.toUtf8().constData()));
            ASSERT_FALSE(list.isEmpty());
            EXPECT_EQ(str(list.first().child("name")), "默认");
            QSet<QString> names;
            for (const pugi::xml_node& s : list) {
                const QString n = str(s.child("name"));
                EXPECT_FALSE(names.contains(n)) << "style twice: " << qPrintable(n);
                names << n;
                // Only the presence of these elements is required; their text may be empty, as an
                // empty layout is accepted below.
                for (const char* field : {"preview", "desc", "html", "javascript", "layout", "config"})
                    EXPECT_TRUE(s.child(field)) << qPrintable(n) << " lacks " << field;
                EXPECT_TRUE(s.child("config").attribute("name")) << qPrintable(n);
                // The layout engine reads the flags lower-cased; "noalign" stands alone.
                const QString layout = str(s.child("layout"));
                EXPECT_EQ(layout, layout.toLower());
                // Both cases apply to the whole text. In "noalign;wrap" the flags are checked one
                // by one, and "noalign" fails there because the pattern does not list it.
                if (layout == "noalign" || layout.isEmpty())
                    continue;
                // Blanks around a semicolon are tolerated, but a trailing semicolon leaves an
                // empty flag, which the pattern refuses.
                for (const QString& f : layout.split(';'))
                    EXPECT_TRUE(flag.match(f.trimmed()).hasMatch()) << qPrintable(n) << ": flag " << qPrintable(f);
            }
        }
    }
}

// Styles the layout engine and the drop ask for by name.
TEST_F(DataTest, StylesLookedUpByNameExist)
{
    pugi::xml_document styles;
    load(styles, "componentstyle/componentstyle.xml");
    // An absent framework or kind has no styles to go through and gives false, so the callers need
    // no check of their own.
    auto hasStyle = [&](const QString& fw, const char* cls, const QString& style) {
        for (const pugi::xml_node& s : elements(styles.document_element().child(fw.toUtf8().constData()).child(cls)))
            if (str(s.child("name")) == style)
                return true;
        return false;
    };
    for (const QString& fw : {QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")}) {
        EXPECT_TRUE(hasStyle(fw, "TJPanel", "按钮容器")) << qPrintable(fw);
        EXPECT_TRUE(hasStyle(fw, "TJPanel", "卡片页脚")) << qPrintable(fw);
    }
    // A navigation menu dropped on a whole-page layout's title part takes this style.
    for (const QString& fw : kFrameworks)
        if (offered(fw).contains("TJWrapper") && offered(fw).contains("TJNavigation")) {
            // Checked only where both kinds are offered, since the menu needs the layout to be
            // dropped on. The nesting test above demands both from Bootstrap, so at least that
            // framework gets here.
            EXPECT_TRUE(hasStyle(fw, "TJNavigation", "顶部导航区菜单")) << qPrintable(fw);
        }
}

TEST_F(DataTest, ScreenSizesGiveTerminalNameWidthHeight)
{
    pugi::xml_document doc;
    load(doc, "ConfSize.xml");
    QStringList terminals;
    for (const pugi::xml_node& item : elements(doc.document_element())) {
        terminals << str(item.child("name"));
        const QList<pugi::xml_node> values = elements(item.child("values"));
        EXPECT_FALSE(values.isEmpty());
        for (const pugi::xml_node& v : values) {
            const QStringList f = str(v).split(',');
            // Must stop the test on a wrong count, because the three fields are indexed directly
            // below. An entry has the form "name,800,600", with blanks around the commas allowed.
            ASSERT_EQ(f.size(), 3) << qPrintable(str(v));
            EXPECT_FALSE(f[0].trimmed().isEmpty());
            EXPECT_TRUE(isInteger(f[1].trimmed()) && isInteger(f[2].trimmed())) << qPrintable(str(v));
        }
    }
    // Names and order are both fixed: these three and no other terminal, in this sequence.
    EXPECT_EQ(terminals, (QStringList{"PC", "Pad", "Phone"}));
}

TEST_F(DataTest, IndexesStartEmpty)
{
    pugi::xml_document info;
    load(info, "info.xml");
    // An empty install id makes the first start take this installation's.
    EXPECT_TRUE(info.document_element().child("componet"));
    // Empty text alone would also hold for a missing element, hence the separate check of the node
    // before it. The projects element below is tested in the same two steps.
    EXPECT_TRUE(str(info.document_element().child("componet")).isEmpty());
    EXPECT_TRUE(info.document_element().child("projects"));
    EXPECT_TRUE(elements(info.document_element().child("projects")).isEmpty());

    for (const char* index : {"componentgroup/componentgroup.xml", "componentcustom/componentcustom.xml"}) {
        pugi::xml_document doc;
        load(doc, QString::fromUtf8(index));
        QStringList fws;
        for (const pugi::xml_node& fw : elements(doc.document_element())) {
            fws << name(fw);
            EXPECT_TRUE(elements(fw).isEmpty()) << index;
        }
        // Each index must already hold an empty element for every framework, in the order of the
        // list at the top.
        EXPECT_EQ(fws, kFrameworks) << index;
    }
    // These folders must come with the program folder even when there is nothing in them; a plain
    // file of the same name does not count.
    for (const char* folder : {"log", "temp", "code", "cloud", "componentgroup/xml", "componentgroup/preview",
                               "componentgroup/images", "componentcustom/xml", "componentcustom/preview",
                               "componentcustom/images", "model/xml", "model/preview", "model/images"})
        EXPECT_TRUE(QFileInfo(nativeDir() + folder).isDir()) << folder;
}

// Every picture the designer loads by name, with the size where its use fixes one.
TEST_F(DataTest, PicturesExistUnderTheirExactNames)
{
    // The default sizes let an entry give just its file name. A single fixed side is written with
    // 0 for the other: {"slider_H.jpg", 0, 6} demands a height of 6 and leaves the width open.
    struct Picture {
        const char* file;
        int width = 0, height = 0; // 0: free
    };
    // Extensions differ in case from file to file and are part of the name, so copy them exactly
    // when adding an entry.
    const Picture pictures[] = {
        {"select.png", 7, 7}, {"multiSelect.bmp", 5, 5}, {"movelogo.png", 13, 13}, {"movelogo2.png", 36, 36},
        {"tabsheetbegin.bmp"}, {"tabsheetbeginW.bmp"}, {"tabsheetmiddle.bmp"}, {"tabsheetmiddleGW.bmp"},
        {"tabsheetmiddleWG.bmp"}, {"tabsheetend.bmp"}, {"tabsheetendW.bmp"},
        {"comment.bmp"}, {"comment2.bmp"}, {"note.bmp"}, {"note2.bmp"}, {"code.bmp"}, {"code2.bmp"},
        {"up.bmp"}, {"down.bmp"}, {"previewIcon.png"}, {"MUI.png"}, {"Bootstrap.png"}, {"jquery.png"}, {"EXT.png"},
        {"welcom.gif"}, {"welcomName.gif"}, {"welcomClose.gif"}, {"welcomListicon.gif"},
        {"defaultImage.JPG"}, {"imageNoFound.JPG"}, {"datemenu.jpg"}, {"datemenu2.jpg"},
        {"chartImageColumn.JPG"}, {"chartImageBar.JPG"}, {"chartImageLine.JPG"}, {"chartImagePie.jpg"},
        {"chartImageArea.JPG"}, {"chartImagePoint.JPG"}, {"chartImageDoughnut.JPG"}, {"chartImageGauge.JPG"},
        {"chartImageRadar.JPG"}, {"chartImageColumnLine.JPG"},
        {"comboBoxButton.bmp"}, {"dateTimeEdit.jpg"}, {"updownEdit.jpg"}, {"upDownEditLeft.png", 41, 33},
        {"upDownEditRight.png", 41, 33}, {"editSearch.png"}, {"htmlEditorTools.bmp", 0, 28},
        {"separatorH.jpg"}, {"separatorV.jpg"}, {"navigateAarrow.png"}, {"navigateDown.png"}, {"collapse.png"},
        {"anchorpoint.png"}, {"scriptComponent.bmp"},
        {"extPanelTitile.bmp"}, {"extDialogTitile.bmp"}, {"extFormTitile.bmp"}, {"extPanelClose.bmp"},
        {"extPanelClose2.bmp"}, {"extWindowMax.bmp"}, {"extPanelFoldExtUp.bmp"}, {"extPanelFoldExtUp2.bmp"},
        {"extPanelFoldExtDown.bmp"}, {"extPanelFoldExtLeft.bmp"}, {"extPanelFoldExtRight.bmp"}, {"extMenu.JPG"},
        {"menuHButton.JPG"}, {"menuHButtonBright.JPG"}, {"menuHButtonFirst.JPG"}, {"menuHButtonFirstBright.JPG"},
        {"menuHButtonLast.JPG"}, {"menuHButtonLastBright.JPG"}, {"menuVButton.JPG"}, {"menuVButtonBright.JPG"},
        {"menuVButtonFirst.JPG"}, {"menuVButtonFirstBright.JPG"}, {"menuPop.JPG"},
        {"tabButton.JPG"}, {"tabButtonBright.JPG"}, {"tabButton2.JPG"}, {"tabButtonBright2.JPG"},
        {"Accordion.JPG"}, {"AccordionBright.JPG"}, {"Accordionh5.png"}, {"AccordionBrighth5.png"},
        {"truns_noselect.png"}, {"truns_select.png"},
        {"check.png", 16, 16}, {"checkNo.png", 16, 16}, {"radioCheck.png", 16, 16}, {"radioCheckNo.png", 16, 16},
        {"treeLine.png", 16, 16}, {"treepage.png", 16, 16}, {"treeOpen.png", 16, 16}, {"treeClose.png", 16, 16},
        {"treeLeafFirst.png", 16, 16}, {"treeLeafLast.png", 16, 16}, {"treeLeafMiddle.png", 16, 16},
        {"treeExpandFirst.png", 16, 16}, {"treeExpandLast.png", 16, 16}, {"treeExpandMiddle.png", 16, 16},
        {"treeCollapseFirst.png", 16, 16}, {"treeCollapseLast.png", 16, 16}, {"treeCollapseMiddle.png", 16, 16},
        {"slider_H.jpg", 0, 6}, {"slider_Hh5.jpg", 0, 2}, {"slider_Hbs.jpg", 0, 10}, {"slider_V.jpg", 6, 0},
        {"slider_Vh5.jpg", 2, 0}, {"slider_Vbs.jpg", 10, 0}, {"slider_H_p.png"}, {"slider_H_ph5.png"},
        {"slider_H_pbs.png"}, {"slider_V_p.png"}, {"slider_V_ph5.png"}, {"slider_V_pbs.png"},
    };
    for (const Picture& pic : pictures) {
        // Exact name: the lookup on disk must not rely on case folding.
        const QString path = nativeDir() + "images/" + pic.file;
        // The directory listing returns names as they are stored, and contains compares them with
        // case. Opening the file would not show a difference such as .jpg for .JPG on a file
        // system that ignores case.
        ASSERT_TRUE(QDir(nativeDir() + "images").entryList(QDir::Files).contains(pic.file)) << pic.file;
        const QImage img(path);
        // Existing is not enough: the file must also decode, and the size checks below need a real
        // image.
        ASSERT_FALSE(img.isNull()) << pic.file;
        if (pic.width) {
            EXPECT_EQ(img.width(), pic.width) << pic.file;
        }
        if (pic.height) {
            EXPECT_EQ(img.height(), pic.height) << pic.file;
        }
    }
    // Checked apart from the table because it lies outside the images folder.
    EXPECT_FALSE(QImage(nativeDir() + "components/preview/html.jpg").isNull());
}

// The sheet's picture lists draw each picture 2 pixels below a 17-pixel entry's
// top and show pure red as the list's background.
TEST_F(DataTest, PictureListPicturesFitTheirEntries)
{
    for (const char* file :
         {"blankIcon.bmp", "lineTypeSolid.bmp", "lineTypeDashed.bmp", "filletNo.bmp", "filletSmall.bmp",
          "filletMedium.bmp", "filletLarge.bmp", "filletCircle.bmp", "textColorDark.bmp", "textColorLight.bmp",
          "buttonBoderNo.bmp", "buttonBoderMousemove.bmp", "buttonBoderLight.bmp", "buttonBoderDark.bmp",
          "sliderH.bmp", "sliderV.bmp", "toolbarH.bmp", "toolbarV.bmp", "regionNorth.bmp", "regionEast.bmp",
          "regionCenter.bmp", "regionSouth.bmp", "regionWest.bmp", "chartColumn.bmp", "chartBar.bmp",
          "chartLine.bmp", "chartPie.bmp", "chartArea.bmp", "chartPoint.bmp", "chartDoughnut.bmp",
          "chartGauge.bmp", "chartRadar.bmp", "chartColumnLine.bmp"}) {
        const QImage img(nativeDir() + "images/" + file);
        ASSERT_FALSE(img.isNull()) << file;
        // The entry is 17 pixels high and drawing starts 2 below its top, so 17 - 2 = 15 rows
        // remain.
        EXPECT_LE(img.height(), 15) << file;
        // The top left pixel stands for the background. The comparison includes alpha, which qRgb
        // sets to 255, so the corner must be fully opaque red.
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0)) << file << ": corner not transparent";
    }
}

TEST_F(DataTest, EveryKindHasAPaletteIconAndEveryStyleItsPreview)
{
    for (const kinds::KindInfo& k : kinds::all()) {
        const QString file = QString::fromUtf8(k.className) + ".bmp";
        // The icon's name is derived from the class, for example TJMemo.bmp, so a new kind needs a
        // picture under exactly that name, case included.
        EXPECT_TRUE(QDir(nativeDir() + "images/comico").entryList(QDir::Files).contains(file)) << qPrintable(file);
        EXPECT_FALSE(QImage(nativeDir() + "images/comico/" + file).isNull()) << qPrintable(file);
    }
    pugi::xml_document styles;
    load(styles, "componentstyle/componentstyle.xml");
    for (const QString& fw : kFrameworks) {
        for (const QString& cls : offered(fw)) {
            // A kind without styles gives an empty list and passes through here unnoticed; the
            // test of the component styles is the one that demands at least one.
            const QList<pugi::xml_node> list =
                elements(styles.document_element().child(fw.toUtf8().constData()).child(cls.toUtf8().constData()));
            for (const pugi::xml_node& s : list) {
                const QString preview = str(s.child("preview"));
                // The style chooser compares styles by their previews; a kind with a
                // single style may go without.
                EXPECT_TRUE(list.size() == 1 || !preview.isEmpty()) << qPrintable(fw + " " + cls);
                if (preview.isEmpty())
                    continue;
                // The preview element holds a name relative to the folder of its framework and
                // class, for example componentstyle/html5/default/TJButton/preview/ followed by
                // that name.
                const QString path = nativeDir() + "componentstyle/" + fw + "/default/" + cls + "/preview/" + preview;
                EXPECT_FALSE(QImage(path).isNull()) << qPrintable(path);
            }
        }
    }
}

} // namespace
