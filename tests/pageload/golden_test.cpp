/*
 * Builds a page from the kinds a framework lists in its own components.xml, opens it in the
 * designer and compares the resulting control tree, as text, with a stored listing. A kind added
 * to that XML file enters the page, and so changes the listing, with no edit here. The test first
 * writes pages 1 to 3 to disk through the fixture and then opens page 1, so the path from stored
 * file to canvas is what gets checked. The part suffixes and the structured elements must agree: a
 * child hung on a sheet or cell needs the stored rows behind it.
 */
#include "pageload/loader_fixture.h"
#include "support/harness.h"
#include <QDir>

namespace {

// Where the kinds that hold children keep them: a part suffix per child ("" is the
// component itself).
const QHash<QString, QStringList>& partsOf()
{
    // A kind that holds children but has no row here gets a single child on the component itself,
    // through the default the test passes to value().
    static const QHash<QString, QStringList> parts = {
        {"TJGroupBox", {"_panel"}},
        {"TJDialog", {"_panel", "_title", "_footer"}},
        {"TJExtPanel", {"_panel", "_title", "_footer"}},
        {"TJExtForm", {"_panel"}},
        {"TJInfobox", {"_panel", "_footer"}},
        {"TJMedia", {"_panel", "_title", "_footer"}},
        {"TJWrapper", {"_panel", "_title", "_logo", "_left", "_footer"}},
        {"TJWebview", {"_panel"}},
        {"TJTabControl", {"_sheet1", "_sheet2"}},
        {"TJTurns", {"_sheet1", "_sheet2"}},
        {"TJModelPage", {"_sheet1", "_sheet2"}},
        {"TJAccordion", {"_sheet1", "_sheet2"}},
        {"TJTable", {"_cell_1_1"}},
        {"TJList", {"_cell_1_panel"}},
        {"TJListTable", {"_cell_1_1"}},
        {"TJLinkAarrow", {"_panel"}},
    };
    return parts;
}

// Fills the entry's structured elements the way the editors leave them.
void fillStructure(LoaderTest::Page& p, const QString& name, const QString& kind)
{
    // Nodes refer into the page's document, so what is added below lands in p itself. The entry
    // must exist already, hence the call after add().
    platform::XmlNode entry = p.root().child(QStringLiteral("componet")).child(name);
    // Entries A and B answer to the suffixes _sheet1 and _sheet2. TJNavigation has no row in
    // partsOf(), so it must be named here to get its list.
    if (partsOf().value(kind).contains(QStringLiteral("_sheet1")) || kind == QLatin1String("TJNavigation")) {
        platform::XmlNode list = entry.child(QStringLiteral("list"));
        list.addChild(QStringLiteral("listname")).setText(QStringLiteral("A|||||||"));
        list.addChild(QStringLiteral("listname")).setText(QStringLiteral("B|||||||"));
    }
    if (kind == QLatin1String("TJDataGrid")) {
        platform::XmlNode table = entry.child(QStringLiteral("datatable"));
        // Two rows of two cells match the rowCount and colCount of 2 that Page::add() supplies,
        // since the test passes neither.
        for (int r = 0; r < 2; ++r) {
            platform::XmlNode tr = table.addChild(QStringLiteral("tr"));
            tr.setAttribute(QStringLiteral("height"), QStringLiteral("20"));
            for (int c = 0; c < 2; ++c) {
                platform::XmlNode td = tr.addChild(QStringLiteral("td"));
                td.setAttribute(QStringLiteral("width"), QStringLiteral("50"));
                // Counts from zero, unlike the part suffixes: the second row's first cell reads
                // "r1c0".
                td.setText(QStringLiteral("r%1c%2").arg(r).arg(c));
            }
        }
    }
    if (kind == QLatin1String("TJTable")) {
        platform::XmlNode table = entry.child(QStringLiteral("table"));
        for (int r = 0; r < 2; ++r) {
            platform::XmlNode tr = table.addChild(QStringLiteral("tr"));
            // Tops of 0 and 30 and lefts of 0 and 60 make the 60 x 30 cells meet without gap or
            // overlap.
            tr.setAttribute(QStringLiteral("top"), QString::number(r * 30));
            for (int c = 0; c < 2; ++c) {
                platform::XmlNode td = tr.addChild(QStringLiteral("td"));
                td.setAttribute(QStringLiteral("left"), QString::number(c * 60));
                td.setAttribute(QStringLiteral("width"), QStringLiteral("60"));
                td.setAttribute(QStringLiteral("height"), QStringLiteral("30"));
                td.setAttribute(QStringLiteral("rowspan"), QStringLiteral("1"));
                td.setAttribute(QStringLiteral("colspan"), QStringLiteral("1"));
            }
        }
    }
    if (kind == QLatin1String("TJList") || kind == QLatin1String("TJListTable")) {
        platform::XmlNode table = entry.child(QStringLiteral("table"));
        for (int r = 0; r < 2; ++r)
            table.addChild(QStringLiteral("tr")).setAttribute(QStringLiteral("height"), QStringLiteral("30"));
    }
}

// The kinds are the element names directly below the root. Their order decides each component's
// position and, without TJLabel, which kind serves as the child, so reordering the XML changes the
// listing.
QStringList offeredKinds(const QString& appPath, const QString& framework)
{
    platform::XmlDocument doc;
    doc.loadFromFile(appPath + QStringLiteral("componentstyle\\") + framework + QStringLiteral("\\components.xml"));
    QStringList out;
    for (const platform::XmlNode& k : doc.documentElement().children())
        out << k.nodeName();
    return out;
}

// The parameter is the framework's name, which also serves as the folder of its components.xml and
// the base name of its golden file.
class GoldenTest : public LoaderTest, public ::testing::WithParamInterface<const char*> {};

// Every kind the framework offers, a child in each part of each container, a hot
// spot on a picture, an inline frame and a frameset showing page 2, which frames page 3.
TEST_P(GoldenTest, EveryKindOfTheFrameworkLoadsNestedAsTheListingSays)
{
    const QString framework = QString::fromLatin1(GetParam());
    openProject(framework);
    const QStringList kinds = offeredKinds(w->appPath, framework);
    // Stops here because kinds.first() below needs at least one element.
    ASSERT_FALSE(kinds.isEmpty());
    auto p1 = page(1);
    const QString child = kinds.contains(QStringLiteral("TJLabel")) ? QStringLiteral("TJLabel") : kinds.first();
    int n = 0, x = 10;
    QString images, firstFrameset;
    for (const QString& kind : kinds) {
        // Hot spots need the name of a picture, which is known only once the loop has met
        // TJImages, so they are added afterwards.
        if (kind == QLatin1String("TJHotRectangle") || kind == QLatin1String("TJHotOval"))
            continue;
        const QString name = QStringLiteral("page1_") + QLatin1String(kinds::byClass(kind)->prefix) + QStringLiteral("1");
        // Steps of 200 leave 20 pixels between components 180 wide, and tops cycle through 20 to
        // 60. The seventh one added (n = 6) gets left 1210 and top 30.
        QHash<QString, QString> values = {{"left", QString::number(x)}, {"top", QString::number(20 + (n % 5) * 10)},
                                          {"width", "180"}, {"height", "120"}};
        x += 200;
        ++n;
        if (kind == QLatin1String("TJIframe") || kind == QLatin1String("TJPageComponents"))
            values.insert(QStringLiteral("PanelLink"), QStringLiteral("2"));
        // Only the first kind with frames links to page 2; later framesets keep their frames
        // unlinked.
        if (kinds::byClass(kind)->frames > 0 && firstFrameset.isEmpty()) {
            firstFrameset = name;
            values.insert(QStringLiteral("PanelLink1"), QStringLiteral("2"));
        }
        p1->add(name, kind, QStringLiteral("jFormRoot"), values);
        fillStructure(*p1, name, kind);
        if (kind == QLatin1String("TJImages"))
            images = name;
        if (w->isContainer(kind)) {
            const QStringList parts = partsOf().value(kind, QStringList{QString()});
            int k = 0;
            // One child per part, numbered from 1: a TJDialog gets _in1 on _panel, _in2 on _title
            // and _in3 on _footer.
            for (const QString& part : parts)
                p1->add(QStringLiteral("%1_in%2").arg(name).arg(++k), child, name + part,
                        {{"left", "2"}, {"top", "2"}, {"width", "30"}, {"height", "16"}});
        }
    }
    for (const char* hot : {"TJHotRectangle", "TJHotOval"})
        if (kinds.contains(QLatin1String(hot)) && !images.isEmpty()) {
            // hot + 2 skips the "TJ", so "TJHotOval" gives "page1_jHotOval1".
            const QString name = QStringLiteral("page1_j") + QLatin1String(hot + 2) + QStringLiteral("1");
            p1->add(name, QLatin1String(hot), QStringLiteral("jFormRoot"),
                    {{"ParentImageName", images}, {"left", "5"}, {"top", "7"}, {"width", "20"}, {"height", "20"}});
        }
    save(*p1);
    auto p2 = page(2);
    // The name stays the same when the framework has no TJButton and the child kind stands in for
    // it.
    p2->add(QStringLiteral("page2_jButton2"), kinds.contains(QStringLiteral("TJButton")) ? QStringLiteral("TJButton") : child,
            QStringLiteral("jFormRoot"));
    if (kinds.contains(QStringLiteral("TJIframe")))
        p2->add(QStringLiteral("page2_jIframe1"), QStringLiteral("TJIframe"), QStringLiteral("jFormRoot"),
                {{"left", "10"}, {"top", "80"}, {"PanelLink", "3"}});
    save(*p2);
    auto p3 = page(3);
    p3->add(QStringLiteral("page3_jLabel1"), child, QStringLiteral("jFormRoot"));
    save(*p3);

    open(1);
    // An absent log file reads as empty too, so this holds whether or not one was created.
    EXPECT_EQ(log(), QString());
    const QString actual = listing(w->currentPageForm);
    const QString golden = QStringLiteral(TARVIK_FIXTURES_DIR "/pageload/") + framework + QStringLiteral(".txt");
    // Being set is enough, even to an empty value. The listing is written before it is read back,
    // so such a run compares the output with itself; check the changed golden files by hand.
    if (qEnvironmentVariableIsSet("TARVIK_UPDATE_GOLDEN"))
        testsupport::writeBytes(golden, actual.toUtf8());
    const QString expected = QString::fromUtf8(testsupport::readBytes(golden));
    EXPECT_EQ(expected, actual) << testsupport::lineDiff(expected, actual).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Frameworks, GoldenTest,
                         ::testing::Values("html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"),
                         [](const auto& info) {
                             // GoogleTest allows no dots in a parameterised test's name, so
                             // "Ext4.1" becomes "Ext4_1". The names must also stay distinct after
                             // the replacement.
                             std::string s = info.param;
                             for (char& ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

} // namespace
