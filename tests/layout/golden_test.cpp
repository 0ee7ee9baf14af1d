/*
 * Guards the combined result of a whole page pass, where the other layout tests look at single
 * rules. Each test sets the framework and page size, adds parents before the children that name
 * them, and hands over to check(). That runs the layout, turns the document into text through
 * dump() and compares it with the framework's stored file, then runs the layout again to prove the
 * result is stable. Any intended change of a layout rule therefore shows up here as a line
 * difference.
 */
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "components/UnitGroupBox.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitTexts.h"
#include "layout/layout_fixture.h"
#include <QProcessEnvironment>

// One page per framework nesting its containers with children in each, laid out the
// way a tab open lays it out; geometry and entry order are compared with a golden
// file (TARVIK_UPDATE_GOLDEN=1 writes it anew).
namespace {


class GoldenLayoutTest : public LayoutTest {
public:
    // Writes one line per entry in document order, so a changed order fails the comparison just as
    // a changed position does. The element names, odd spellings included, have to match the
    // document's.
    QString dump() const
    {
        QString out;
        for (const platform::XmlNode& e : root().child(QStringLiteral("componet")).children()) {
            QStringList f;
            for (const char* el : {"name", "pareant", "left", "top", "width", "height"}) {
                const platform::XmlNode n = e.findChild(QString::fromLatin1(el));
                // A missing element becomes an empty field, so the remaining values keep their
                // column.
                f << (n.isNull() ? QString() : n.text());
            }
            out += f.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
        return out;
    }
    // The argument only picks the golden file; the test must already have set the same framework
    // on the page.
    void check(const QString& framework)
    {
        // Runs before the dump because entry order is part of what is compared.
        FormLayout->bringEdgeLinesToFront();
        FormLayout->relayoutPage();
        const QString actual = dump();
        const QString file = QStringLiteral(TARVIK_FIXTURES_DIR "/layout/") + framework + QStringLiteral(".txt");
        // Only the presence of the variable counts, so a value of 0 also rewrites the file. The
        // new file is then read back and compared with the text just written, which means an
        // update run says nothing about whether the layout is right; the changed file has to be
        // read by a person.
        if (qEnvironmentVariableIsSet("TARVIK_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(file).path());
            testsupport::writeBytes(file, actual.toUtf8());
        }
        const QString expected = QString::fromUtf8(testsupport::readBytes(file));
        EXPECT_EQ(expected, actual) << testsupport::lineDiff(expected, actual).toStdString();
        // Laid out once, a second pass writes nothing.
        const QString text = doc->toText();
        // A rule that feeds on its own output, such as halving a size, would drift further with
        // each pass and be caught here.
        FormLayout->relayoutPage();
        EXPECT_EQ(doc->toText(), text) << framework.toStdString();
    }
    // For components with an inner panel member. The panel is named after its owner plus "_panel",
    // and the children must give that name as their parent, not the owner's.
    template <class T>
    T* titled(const QString& name, const QString& pareant, const QRect& r, const V& values)
    {
        T* d = add<T>(name, pareant, r, values);
        namePart(d->panel, name + QStringLiteral("_panel"));
        return d;
    }
};


// A border viewport holds an hbox panel, an anchor form and a vbox dialog, so the children's sizes
// depend on their parent having been sized first. A group box with a fit layout and a toolbar
// stand outside the viewport.
TEST_F(GoldenLayoutTest, Ext41)
{
    framework(QStringLiteral("Ext4.1"));
    pageSize(1024, 768);
    add<TJViewport>("page1_jViewport1", kRoot, QRect(10, 10, 800, 600), {{"layout", "border"}});
    titled<TJExtPanel>("page1_jExtPanel1", "page1_jViewport1", QRect(0, 0, 100, 80),
                       {{"region", "north"}, {"layout", "hbox"}, {"pack", "center"}, {"alignHbox", "middle"},
                        {"spacing", "5"}, {"bodyPadding", "5"}});
    add<TJButton>("page1_jButton1", "page1_jExtPanel1_panel", QRect(0, 0, 60, 24));
    add<TJButton>("page1_jButton2", "page1_jExtPanel1_panel", QRect(0, 0, 60, 24), {{"rWidth", "1"}});
    titled<TJExtForm>("page1_jExtForm1", "page1_jViewport1", QRect(0, 0, 200, 100),
                      {{"region", "west"}, {"layout", "anchor"}, {"bodyPadding", "10"}});
    add<TJEdit>("page1_jEdit1", "page1_jExtForm1_panel", QRect(0, 0, 100, 22), {{"rWidth", "100"}});
    add<TJEdit>("page1_jEdit2", "page1_jExtForm1_panel", QRect(0, 0, 100, 22));
    titled<TJDialog>("page1_jDialog1", "page1_jViewport1", QRect(0, 0, 200, 100),
                     {{"region", "center"}, {"layout", "vbox"}, {"pack", "start"}, {"alignHbox", "stretch"}});
    // In a vbox these values are flex weights, not percentages: the two buttons share the height
    // 1:2.
    add<TJButton>("page1_jButton3", "page1_jDialog1_panel", QRect(0, 0, 60, 24), {{"rHeight", "1"}});
    add<TJButton>("page1_jButton4", "page1_jDialog1_panel", QRect(0, 0, 60, 24), {{"rHeight", "2"}});
    titled<TJGroupBox>("page1_jGroupBox1", kRoot, QRect(820, 10, 190, 200), {{"layout", "fit"}});
    add<TJMemo>("page1_jMemo1", "page1_jGroupBox1_panel", QRect(3, 3, 50, 50));
    add<TJToolbar>("page1_jToolbar1", kRoot, QRect(10, 650, 400, 30), {{"toolbarType", "horizontal"}});
    add<TJButton>("page1_jButton5", "page1_jToolbar1", QRect(0, 0, 70, 10));
    add<TJButton>("page1_jButton6", "page1_jToolbar1", QRect(0, 0, 50, 10));
    check(QStringLiteral("Ext4.1"));
}

// Covers a centred container with border regions, a region with the "normal" layout and a child of
// relative width, and a centred panel whose button is held by right and bottom distances.
TEST_F(GoldenLayoutTest, Jquery)
{
    framework(QStringLiteral("Jquery"));
    pageSize(1000, 768);
    add<TJContainer>("page1_jContainer1", kRoot, QRect(0, 0, 900, 400),
                     {{"containerPosition", "center_horizontal"}, {"layout", "border"}, {"bodyPadding", "5"}});
    add<TJRegion>("page1_jRegion1", "page1_jContainer1", QRect(0, 0, 50, 60), {{"region", "north"}});
    add<TJRegion>("page1_jRegion2", "page1_jContainer1", QRect(0, 0, 150, 60),
                  {{"region", "west"}, {"layout", "normal"}});
    add<TJButton>("page1_jButton1", "page1_jRegion2", QRect(5, 5, 50, 24), {{"rWidth", "80"}});
    add<TJRegion>("page1_jRegion3", "page1_jContainer1", QRect(0, 0, 50, 60), {{"region", "center"}});
    add<TJPanel>("page1_jPanel1", kRoot, QRect(10, 420, 300, 200), {{"positionH", "center"}});
    add<TJButton>("page1_jButton2", "page1_jPanel1", QRect(5, 5, 60, 24), {{"right", "10"}, {"bottom", "10"}});
    // These three containers start at the same spot, so where they end up in the golden file comes
    // from containerPosition alone. Their widths add up to 300 + 300 + 200 = 800, which fits a
    // page of 1000.
    add<TJContainer>("page1_jContainer2", kRoot, QRect(0, 640, 300, 50), {{"containerPosition", "auto_left"}});
    add<TJContainer>("page1_jContainer3", kRoot, QRect(0, 640, 300, 50), {{"containerPosition", "auto_left"}});
    add<TJContainer>("page1_jContainer4", kRoot, QRect(0, 640, 200, 50), {{"containerPosition", "auto_right"}});
    check(QStringLiteral("Jquery"));
}

TEST_F(GoldenLayoutTest, Bootstrap)
{
    framework(QStringLiteral("Bootstrap"));
    pageSize(1280, 800);
    add<TJContainer>("page1_jContainer1", kRoot, QRect(0, 0, 600, 100), {{"containerType", "default"}});
    // The grid width is a fraction of twelve columns, so two panels of 6/12 share one row of the
    // container.
    add<TJPanel>("page1_jPanel1", "page1_jContainer1", QRect(0, 0, 300, 100), {{"gridWidthPcBig", "6/12"}});
    add<TJMutiText>("page1_jMutiText1", "page1_jPanel1", QRect(0, 0, 120, 40));
    add<TJMutiText>("page1_jMutiText2", "page1_jPanel1", QRect(0, 0, 120, 40), {{"alignment", "right"}});
    // The style text means "button container". Style values are Chinese text and must stay exactly
    // as written, in UTF-8.
    add<TJPanel>("page1_jPanel2", "page1_jContainer1", QRect(0, 0, 300, 100),
                 {{"gridWidthPcBig", "6/12"}, {"style", "按钮容器"}});
    add<TJMutiText>("page1_jMutiText3", "page1_jPanel2", QRect(0, 0, 80, 30));
    add<TJMutiText>("page1_jMutiText4", "page1_jPanel2", QRect(0, 0, 80, 30));
    // This style means "fixed at the bottom", and the panel is deliberately added at the top so
    // that a move is visible.
    add<TJPanel>("page1_jPanel3", kRoot, QRect(0, 0, 300, 60), {{"style", "底部固定"}});
    add<TJAbsolutediv>("page1_jAbsolutediv1", kRoot, QRect(700, 300, 200, 100), {{"layer", "bottom"}});
    check(QStringLiteral("Bootstrap"));
}

// Nests a half-width panel inside another panel, which makes the inner width depend on the outer
// one.
TEST_F(GoldenLayoutTest, Mui)
{
    framework(QStringLiteral("Mobile_Html5_MUI"));
    pageSize(375, 667);
    add<TJPanel>("page1_jPanel1", kRoot, QRect(0, 0, 200, 100));
    add<TJMutiText>("page1_jMutiText1", "page1_jPanel1", QRect(0, 0, 120, 40));
    add<TJPanel>("page1_jPanel2", "page1_jPanel1", QRect(0, 0, 200, 50), {{"rWidth", "50"}});
    add<TJMutiText>("page1_jMutiText2", "page1_jPanel2", QRect(0, 0, 60, 30));
    // The style means "fixed at the top". The panel is added after the ordinary one, so order
    // alone would not put it first.
    add<TJPanel>("page1_jPanel3", kRoot, QRect(0, 0, 300, 60), {{"style", "顶部固定"}});
    add<TJAbsolutediv>("page1_jAbsolutediv1", kRoot, QRect(50, 300, 200, 100), {{"rWidth", "50"}});
    check(QStringLiteral("Mobile_Html5_MUI"));
}

// The viewport starts at y 25, so moving it to the origin shows in the golden file. The panel's
// rWidth and the button's right distance record what this framework's pass does with such values.
TEST_F(GoldenLayoutTest, Html5)
{
    framework(QStringLiteral("html5"));
    pageSize(1024, 768);
    add<TJViewport>("page1_jViewport1", kRoot, QRect(0, 25, 500, 300));
    add<TJPanel>("page1_jPanel1", kRoot, QRect(30, 400, 300, 200), {{"rWidth", "50"}});
    add<TJButton>("page1_jButton1", "page1_jPanel1", QRect(5, 5, 60, 24), {{"right", "10"}});
    check(QStringLiteral("html5"));
}

} // namespace
