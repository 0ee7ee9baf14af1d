/*
 * Drives the main window `w` through style lookups, screen sizes, palette lists, the group gallery
 * and the defaults of a new page. Several tests write an XML file under nativeDir(), call the
 * loader that reads it, and then compare the window's public lists and widgets. The write has to
 * come before the load, since the lookups work on what was loaded and not on the file. The value
 * of projectFrame decides which section or folder applies, so tests switch it on the same window
 * to reach other data.
 */
#include "components/UnitCallout.h"
#include <QPointer>
#include "libraries/UnitGroup.h"
#include "mainwindow/tabs_fixture.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include <QListWidget>
#include <QToolButton>

namespace {

using StylesTest = TabsTest;

// Builds a component file whose entries run from TJKind1 to TJKind<count>. Each name carries its
// position, so a test can tell from "kind 88" where a list was cut. A count of 0 gives an empty
// but well-formed root.
QByteArray componentList(int count)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<components>\n";
    for (int i = 1; i <= count; ++i)
        xml += "\t<TJKind" + QByteArray::number(i) + "><name>kind " + QByteArray::number(i) + "</name><property>类型</property></TJKind"
               + QByteArray::number(i) + ">\n";
    return xml + "</components>\n";
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST_F(StylesTest, StyleAndFontSizeLookups)
{
    // The file covers the cases looked up below: a mixed-case "fontSize" key, a layout without a
    // font size, a font size that is no integer, and a second section with its own default. The
    // html value is stored escaped and is expected back as plain markup.
    testsupport::writeBytes(nativeDir() + QStringLiteral("componentstyle/componentstyle.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle><Jquery>\n"
                            "<TJLabel>\n"
                            "<style><name>默认</name><layout>wholerow;fontSize:14</layout><html>&lt;span&gt;$text$&lt;/span&gt;</html></style>\n"
                            "<style><name>plain</name><layout>noalign</layout></style>\n"
                            "<style><name>odd</name><layout>fontsize:big</layout></style>\n"
                            "</TJLabel></Jquery>\n"
                            "<Bootstrap><TJLabel><style><name>默认</name><layout>fontsize:16</layout></style></TJLabel></Bootstrap>\n"
                            "</componentstyle>\n");
    // Loads the file just written. The text of the document is taken right after, as the baseline
    // for the comparison at the end of the test.
    w->loadComponentStyles();
    const QByteArray before = QByteArray::fromStdString(w->XMLDocumentstyle.toText().toStdString());
    struct Case {
        const char* className;
        const char* style;
        const char* key;
        const char* value;
    };
    // A missing style, a component without styles and a key the style does not hold all give the
    // same empty string, so a caller cannot tell them apart.
    const Case styles[] = {
        {"TJLabel", "", "layout", "wholerow;fontSize:14"}, // no style name reads "默认"
        {"TJLabel", "默认", "html", "<span>$text$</span>"},
        {"TJLabel", "plain", "layout", "noalign"},
        {"TJLabel", "missing", "layout", ""},
        {"TJButton", "", "layout", ""},
        {"TJLabel", "", "config", ""},
    };
    for (const Case& c : styles)
        EXPECT_EQ(w->getStyleValue(QLatin1String(c.className), QString::fromUtf8(c.style), QLatin1String(c.key)),
                  QString::fromUtf8(c.value))
            << c.className << " " << c.style << " " << c.key;

    // Here the `key` member carries the requested font size, the first argument of getFontSize.
    // "16" is returned as it stands, while "12px" is no integer, so the lookup falls through to
    // "fontSize:14" in the default style and gives "14".
    const Case sizes[] = {
        {"TJLabel", "", "16", "16"},   // an integer value wins
        {"TJLabel", "", "", "14"},     // else the style's, whatever the key's case
        {"TJLabel", "", "12px", "14"},
        {"TJLabel", "plain", "", ""},  // no fontsize in the layout
        {"TJLabel", "odd", "", ""},    // no integer there
        {"TJButton", "", "", ""},
    };
    for (const Case& c : sizes)
        EXPECT_EQ(w->getFontSize(QLatin1String(c.key), QLatin1String(c.className), QString::fromUtf8(c.style)),
                  QLatin1String(c.value))
            << c.style << " " << c.key;

    // The frame is read at lookup time: without another load the same call now finds 16 in the
    // Bootstrap section.
    w->projectFrame = QStringLiteral("Bootstrap");
    EXPECT_EQ(w->getFontSize(QString(), QStringLiteral("TJLabel"), QString()), "16");
    // The document has no html5 section. A lookup that created the section it missed would return
    // the same empty string, but would show up in the comparison below.
    w->projectFrame = QStringLiteral("html5");
    EXPECT_EQ(w->getStyleValue(QStringLiteral("TJLabel"), QString(), QStringLiteral("layout")), "");
    // Lookups add nothing to the style document.
    EXPECT_EQ(QByteArray::fromStdString(w->XMLDocumentstyle.toText().toStdString()), before);
}

TEST_F(StylesTest, ShippedStylesAndScreenSizes)
{
    // No style file is written in this test, so the values come from the one the fixture provides.
    w->projectFrame = QStringLiteral("Bootstrap");
    EXPECT_EQ(w->getFontSize(QString(), QStringLiteral("TJLabel"), QString()), "14");
    EXPECT_EQ(w->getFontSize(QString(), QStringLiteral("TJLabel"), QStringLiteral("标题")), "24");
    EXPECT_EQ(w->getStyleValue(QStringLiteral("TJLabel"), QStringLiteral("标题"), QStringLiteral("layout")),
              "wholerow;autosize;fontsize:24");

    // An entry is one comma-separated string: device kind, size label, width and height.
    ASSERT_EQ(w->screenSizes.size(), 15);
    EXPECT_EQ(w->screenSizes.first(), "PC,1024*768,1024,768");
    EXPECT_TRUE(w->screenSizes.contains(QStringLiteral("Phone,自定义,375,667")));
    const QString pad = w->screenSizes[6];
    // nthField counts from 1, so the width of "Pad,768*1024,768,1024" is field 3. The same Pad
    // values come back as page defaults in NewPageTakesTheProjectDefaults.
    EXPECT_EQ(TFormFunction::nthField(pad, QLatin1Char(','), 1), "Pad");
    EXPECT_EQ(TFormFunction::nthField(pad, QLatin1Char(','), 2), "768*1024");
    EXPECT_EQ(TFormFunction::nthField(pad, QLatin1Char(','), 3), "768");
    EXPECT_EQ(TFormFunction::nthField(pad, QLatin1Char(','), 4), "1024");
}

TEST_F(StylesTest, PaletteListsSplitNormalAndFrameEntries)
{
    struct Case {
        int classes;
        int normal;
        int frames;
        bool fails;
    };
    // The last 13 entries of the file are the frames and those before them the normal ones, so 100
    // splits into 87 and 13, and 13 leaves no normal entry. With 12 there are too few for the
    // frames: both lists stay empty and error 217 is logged.
    const Case cases[] = {{100, 87, 13, false}, {14, 1, 13, false}, {13, 0, 13, false}, {12, 0, 0, true}};
    const QString file = nativeDir() + QStringLiteral("componentstyle/Jquery/components.xml");
    for (const Case& c : cases) {
        testsupport::writeBytes(file, componentList(c.classes));
        // The log is removed before each load, so the check for error 217 sees only what this
        // round wrote.
        QFile::remove(nativeDir() + QStringLiteral("log/log.txt"));
        // The file is read again before the lists are rebuilt, so each round works on its own
        // count.
        w->loadComponentProperties();
        w->loadPaletteLists();
        EXPECT_EQ(w->paletteNormalNames.size(), c.normal) << c.classes;
        EXPECT_EQ(w->paletteFrameNames.size(), c.frames) << c.classes;
        EXPECT_EQ(log().contains(QStringLiteral("error: 217")), c.fails) << c.classes;
        // Both lists are empty in the failing case, and last() on an empty list is not allowed.
        if (c.fails)
            continue;
        // value(0) gives an empty string when there is no normal entry, as with 13 classes, where
        // indexing would be out of range.
        EXPECT_EQ(w->paletteNormalNames.value(0), c.normal ? QStringLiteral("kind 1") : QString());
        EXPECT_EQ(w->paletteFrameNames.last(), QStringLiteral("kind %1").arg(c.classes));
        EXPECT_EQ(w->paletteMode, "normal");
        EXPECT_TRUE(w->SpeedButtonNormal->isChecked());
        EXPECT_TRUE(w->SpeedButtonCustom->isEnabled());
        EXPECT_EQ(itemTexts(w->ListViewComponent), w->paletteNormalNames);
    }
    // The frame name is part of the path to components.xml. One that climbs out of the folder must
    // raise EPathError, and the old name is put back so that teardown runs with the frame it
    // started with.
    const QString frame = w->projectFrame;
    w->projectFrame = QStringLiteral("../../x");
    EXPECT_THROW(w->loadComponentProperties(), platform::EPathError);
    w->projectFrame = frame;
}

// The first missing icon stopped the load: no entry after it got its picture.
TEST_F(StylesTest, AMissingPaletteIconCostsOnlyItsOwnPicture)
{
    // Asserting the removal proves that the icon was there; otherwise the test could pass without
    // having taken anything away.
    ASSERT_TRUE(QFile::remove(nativeDir() + QStringLiteral("images/comico/TJButton.bmp")));
    w->loadPaletteLists();
    const int button = static_cast<int>(w->paletteNormalNames.indexOf(QStringLiteral("按钮")));
    // Greater than 0 rules out -1 for a name not found and also makes sure that an entry with a
    // picture comes before the missing one.
    ASSERT_GT(button, 0);
    // The index found in the name list is used as a row of the widget below, which holds only if
    // both have the same length.
    ASSERT_EQ(w->ListViewComponent->count(), w->paletteNormalNames.size());
    for (int i = 0; i < w->ListViewComponent->count(); ++i)
        EXPECT_EQ(w->ListViewComponent->item(i)->icon().isNull(), i == button) << i;
    EXPECT_EQ(log().count(QStringLiteral("error: 218")), 1);
}

TEST_F(StylesTest, PaletteModesShowTheirListsAndTheGroupGalleryIsBuiltOncePerItem)
{
    // Each group has one style, "x" in the first and "y" in the second. These names are the
    // captions the gallery shows later, so they tell which group it was built for.
    testsupport::writeBytes(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle><html5></html5>"
                            "<Jquery><a><name>导航组</name><styles><style><name>x</name></style></styles></a>"
                            "<b><name>表单组</name><styles><style><name>y</name></style></styles></b></Jquery></componentstyle>\n");
    testsupport::writeBytes(nativeDir() + QStringLiteral("componentcustom/componentcustom.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle>"
                            "<Jquery><c><name>我的按钮</name><preview></preview></c></Jquery></componentstyle>\n");
    w->loadPaletteLists();
    EXPECT_EQ(w->paletteGroupTypes, QStringList({"导航组", "表单组"}));
    EXPECT_EQ(w->paletteCustomNames, QStringList({"我的按钮"}));

    w->setPaletteMode(QStringLiteral("frame"));
    EXPECT_EQ(itemTexts(w->ListViewComponent), w->paletteFrameNames);
    EXPECT_EQ(w->ListViewComponent->count(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(w->ListViewComponent->item(i)->icon().isNull()) << i;
    w->setPaletteMode(QStringLiteral("custom"));
    EXPECT_EQ(itemTexts(w->ListViewComponent), QStringList({"我的按钮"}));
    // An unknown mode is ignored: the list and paletteMode both stay at "custom".
    w->setPaletteMode(QStringLiteral("other"));
    EXPECT_EQ(itemTexts(w->ListViewComponent), QStringList({"我的按钮"}));
    EXPECT_EQ(w->paletteMode, "custom");

    w->setPaletteMode(QStringLiteral("group"));
    w->ListViewComponent->setCurrentRow(0);
    // A rebuilt gallery has new tiles: the old ones are gone.
    const auto tile = [] { return QPointer<QObject>(FormGroup->findComponent(QStringLiteral("FormGroupPanelView_1"))); };
    const auto caption = [] {
        auto* label = qobject_cast<TJColorLabel*>(FormGroup->findComponent(QStringLiteral("FormGroupLabels_1")));
        return label ? label->Caption() : QString();
    };
    w->openGroupWin(QString()); // not in group mode yet
    EXPECT_TRUE(tile().isNull());
    // The checked button is what lets openGroupWin build the gallery. Setting the palette mode to
    // "group" above was not enough, as the call before this one shows.
    w->SpeedButtonGroup->setChecked(true);
    w->openGroupWin(QString());
    const QPointer<QObject> first = tile();
    // The same item again keeps the tiles: `first` is still alive after this call.
    w->openGroupWin(QString());
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(caption(), QStringLiteral("x"));
    EXPECT_FALSE(FormGroup->isHidden());
    EXPECT_TRUE(FormProperty->isHidden());
    EXPECT_EQ(w->LabelPropert->text(), "组合");
    EXPECT_EQ(w->SpeedButtonShowLabel->text(), "全部收起");
    // With "change" the gallery is rebuilt even though the item is the same, so the old tile is
    // gone.
    w->openGroupWin(QStringLiteral("change"));
    EXPECT_TRUE(first.isNull());
    // A collapsed gallery offers to expand, so the caption of SpeedButtonShowLabel differs from
    // the one above.
    FormGroup->collapsed = QStringLiteral("1");
    w->ListViewComponent->setCurrentRow(1);
    w->openGroupWin(QString());
    EXPECT_EQ(caption(), QStringLiteral("y"));
    EXPECT_EQ(w->SpeedButtonShowLabel->text(), "全部展开");
}

TEST_F(StylesTest, NewPageTakesTheProjectDefaults)
{
    struct Case {
        const char* height;
        const char* viewportHeight;
    };
    // With an empty default the page keeps its empty pageHeight, and only the viewport falls back
    // to 800, the height of the fixture's work area.
    const Case cases[] = {{"1024", "1024"}, {"", "800"}}; // no height: the work area's
    // The bytes are read before the loop, so the second round starts without the entries and sizes
    // the first one saved.
    const QByteArray blank = pageBytes(1);
    for (const Case& c : cases) {
        // The tab has to be closed before the file is put back, because open() on a page that is
        // already open only switches to its tab and reads nothing.
        closeTabs();
        testsupport::writeBytes(pageFile(1), blank);
        w->XMLDocument.documentElement().child(QStringLiteral("defaultPageHeight")).setText(QLatin1String(c.height));
        open(1);
        platform::XmlNode componet = w->pageDocument().documentElement().child(QStringLiteral("componet"));
        // The panel comes first and two viewports follow, to show that the size goes to the first
        // viewport and not to the first entry or to each viewport.
        for (const char* name : {"page1_jPanel1", "page1_jViewport1", "page1_jViewport2"}) {
            platform::XmlNode entry = componet.addChild(QLatin1String(name));
            entry.child(QStringLiteral("name")).setText(QLatin1String(name));
            entry.child(QStringLiteral("type")).setText(QString::fromLatin1(name).contains("Viewport") ? "TJViewport" : "TJPanel");
        }
        w->applyPageDefaults();
        platform::XmlDocument saved;
        // Reading the file back shows that applyPageDefaults saved the page itself; the test calls
        // no save command.
        saved.loadFromFile(pageFile(1));
        const platform::XmlNode page = saved.documentElement();
        EXPECT_EQ(page.findChild(QStringLiteral("terminal")).text(), "Pad");
        EXPECT_EQ(page.findChild(QStringLiteral("sizeType")).text(), "768*1024");
        EXPECT_EQ(page.findChild(QStringLiteral("pageWidth")).text(), "768");
        EXPECT_EQ(page.findChild(QStringLiteral("pageHeight")).text(), QLatin1String(c.height));
        EXPECT_EQ(page.findChild(QStringLiteral("crossScreen")).text(), "");
        const platform::XmlNode entries = page.findChild(QStringLiteral("componet"));
        EXPECT_EQ(entries.findChild(QStringLiteral("page1_jViewport1")).findChild(QStringLiteral("width")).text(), "768");
        EXPECT_EQ(entries.findChild(QStringLiteral("page1_jViewport1")).findChild(QStringLiteral("height")).text(),
                  QLatin1String(c.viewportHeight));
        EXPECT_TRUE(entries.findChild(QStringLiteral("page1_jViewport2")).findChild(QStringLiteral("width")).isNull());
        EXPECT_TRUE(entries.findChild(QStringLiteral("page1_jPanel1")).findChild(QStringLiteral("width")).isNull());
    }
}

} // namespace
