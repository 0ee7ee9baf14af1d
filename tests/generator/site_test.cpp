/*
 * Runs the site generator over fixture projects and checks what it leaves: files, outcome, error
 * text, progress and recorded messages. A typical test copies a project, edits its page XML, the
 * program's Config.ini or its component styles, and then calls generate(). The edits come before
 * that call unless a callback makes them in mid-run. Expected strings depend on the ids, names and
 * sizes in the fixtures, so a fixture edit can require changes here. Some tests build a small
 * project in code instead, where exact numbers matter.
 */
#include "site_fixture.h"
#include <initializer_list>
#include <utility>

namespace {

// Replaces texts in one page file of a project, in order.
void replaceInSitePage(const QString& dir, const char* file, std::initializer_list<std::pair<QByteArray, QByteArray>> edits)
{
    // An edit replaces all its occurrences and works on the result of the one before. A text that
    // is not in the page changes nothing and reports nothing, so a test has to notice that through
    // its own expectations.
    const QString path = dir + QStringLiteral("pages/") + QLatin1String(file);
    QByteArray page = testsupport::readBytes(path);
    for (const auto& [from, to] : edits)
        page.replace(from, to);
    testsupport::writeBytes(path, page);
}

// The first run is compared with the golden folder and the second with the first, so output that
// depends on files already in the target shows up.
TEST_F(Site, GoldenSitePerFramework)
{
    for (const QString& frame : {QStringLiteral("html5"), QStringLiteral("Jquery"), QStringLiteral("Ext4.1")}) {
        SCOPED_TRACE(frame.toStdString());
        if (frame == QLatin1String("Ext4.1"))
            useExtPackage();
        const QString dir = project(frame, QStringLiteral("site"));
        const QString out = target(QStringLiteral("out_") + frame);
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        compareWithGolden(out, QStringLiteral(TARVIK_FIXTURES_DIR) + QStringLiteral("/generator/golden_") + frame);
        // A second run into the same target changes nothing.
        const QMap<QString, QByteArray> first = snapshot(out);
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        const QMap<QString, QByteArray> second = snapshot(out);
        EXPECT_EQ(first.keys(), second.keys());
        // The home page carries the generation time, which can differ between the two runs, so it
        // is compared through stripTime().
        for (const QString& k : first.keys())
            if (!k.endsWith(QStringLiteral("Tarvik_home.html")))
                EXPECT_EQ(first[k], second[k]) << qPrintable(k);
            else
                EXPECT_EQ(stripTime(first[k]), stripTime(second[k]));
        parsesInChromium(out + QStringLiteral("index.html"));
        parsesInChromium(out + QStringLiteral("page3.html"));
        parsesInChromium(out + QStringLiteral("index_AllHtmlFile.htm"));
        scriptsPassNodeCheck(out);
        QDir(dir).removeRecursively();
    }
}

TEST_F(Site, ProgressOfFourPagesAndIndexEntries)
{
    const QString dir = project(QStringLiteral("html5"));
    QList<int> progress;
    TFormCreateAllHtml::Callbacks cb;
    cb.progress = [&](int v) { progress << v; };
    ASSERT_EQ(generate(dir, target(), QStringLiteral("all"), cb), Outcome::Finished) << qPrintable(lastError);
    // Four pages give these five values, ending at 74; a further call, even one with 100, would
    // fail the test.
    EXPECT_EQ(progress, (QList<int>{1, 1, 25, 50, 74}));
    const QString index = QString::fromUtf8(testsupport::readBytes(target() + QStringLiteral("index_AllHtmlFile.htm")));
    // Matched as one string, so the order of the fields and their JSON types count as well: id is
    // quoted, pid and showtype are bare numbers.
    EXPECT_TRUE(index.contains(QStringLiteral("{\"id\":\"2\",\"pid\":1,\"value\":\"产品\",\"src1\":\"\",\"src2\":\"\",\"url\":\"page2.html\",\"target\":\"_blank\","
                                              "\"zhushi\":\"注释\",\"zhushiurl\":\"page2_note.html\",\"isClose\":true,"
                                              "\"previewmode\":{\"name\":\"Phone\",\"settingwh\":\"375,667\",\"showtype\":1}}")))
        << qPrintable(index);
    EXPECT_TRUE(index.contains(QStringLiteral("\"src1\":\"index_AllHtmlFile/JTree_folderclose.gif\"")));
    // The pad page's size is no preset: one custom entry; the phone page's size is one.
    EXPECT_TRUE(index.contains(QStringLiteral("{\"name\":\"自定义|600*800\",\"value\":\"600,800\"}")));
    EXPECT_FALSE(index.contains(QStringLiteral("自定义|375")));
    EXPECT_TRUE(index.contains(QStringLiteral("{\"name\":\"375*667\",\"value\":\"375,667\"},\r\n\t\t{\"name\":\"自定义|600*800\"")));
    const QString home = QString::fromUtf8(testsupport::readBytes(target() + QStringLiteral("Tarvik_home.html")));
    EXPECT_TRUE(home.contains(QStringLiteral("<li><label>页面数量</label>3</li>"))); // the empty page does not count
    // Newest first; equal times keep main.xml order; no stamp counts as oldest.
    const int p2 = home.indexOf(QStringLiteral("</label>产品</li>")), p1 = home.indexOf(QStringLiteral("</label>首页</li>")),
              p3 = home.indexOf(QStringLiteral("</label>框架页</li>")), p4 = home.indexOf(QStringLiteral("</label>空白页</li>"));
    // indexOf gives -1 for a missing title. p2 > 0 and the rising chain therefore also prove that
    // the four titles are present.
    EXPECT_TRUE(p2 > 0 && p2 < p1 && p1 < p3 && p3 < p4);
}

// In mode current the run starts from page id 1, the default of generate(), and adds pages reached
// through frames. Page 2 belongs to the project but is not reached that way, so it has to stay
// unwritten.
TEST_F(Site, ModeCurrentFollowsFrameLinksAndListsNoPages)
{
    const QString dir = project(QStringLiteral("html5"));
    const QString out = target();
    ASSERT_EQ(generate(dir, out, QStringLiteral("current")), Outcome::Finished) << qPrintable(lastError);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("index.html")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("page4.html"))); // reached through the frame
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("page2.html")));
    EXPECT_EQ(lastProgress, 100);
    const QString index = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("index_AllHtmlFile.htm")));
    // The index holds an entry numbered 9999999 and none for page 1, though index.html was
    // written.
    EXPECT_TRUE(index.contains(QStringLiteral("\"id\":\"9999999\"")));
    EXPECT_FALSE(index.contains(QStringLiteral("\"id\":\"1\"")));
}

TEST_F(Site, FrameChainIsFollowedFourDeep)
{
    const QString dir = copyFixture(QStringLiteral("generator/site"));
    // Pages 1..6 each framing the next.
    QString tree;
    // arg() fills every %1 with the same number: page 3 gets id 3, file page3.xml and output
    // p3.html, and its PanelLink is 4. Page 6 links to 7, which the tree does not have.
    for (int i = 1; i <= 6; ++i) {
        tree += QStringLiteral("<tree><id>%1</id><name>p%1</name><pareantId>0</pareantId><fliename>page%1.xml</fliename><htmlfile>p%1.html</htmlfile><update></update></tree>").arg(i);
        testsupport::writeBytes(dir + QStringLiteral("pages/page%1.xml").arg(i),
                                QStringLiteral("<page><componet><f><name>f</name><type>TJIframe</type><pareant>jFormRoot</pareant><htmlId>f</htmlId>"
                                               "<PanelLink>%1</PanelLink></f></componet><pageType>默认</pageType></page>").arg(i + 1).toUtf8());
    }
    testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                            (QStringLiteral("<project><name>chain</name><frame>html5</frame><treeView>") + tree + QStringLiteral("</treeView></project>")).toUtf8());
    const QString out = target();
    ASSERT_EQ(generate(dir, out, QStringLiteral("current")), Outcome::Finished) << qPrintable(lastError);
    // p1 is the current page and p2 to p5 are the four levels of frames below it; p6 would be the
    // fifth.
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(QFile::exists(out + QStringLiteral("p%1.html").arg(i))) << i;
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("p6.html")));
}

TEST_F(Site, CancelAfterFirstPageLeavesItAndNoIndex)
{
    const QString dir = project(QStringLiteral("html5"));
    const QString out = target();
    TFormCreateAllHtml::Callbacks cb;
    // The answer comes from the disk: false until index.html exists, true from then on. This ties
    // the cancel to the first page without counting calls, and needs a target that starts empty.
    cb.isCancelled = [&] { return QFile::exists(out + QStringLiteral("index.html")); };
    EXPECT_EQ(generate(dir, out, QStringLiteral("all"), cb), Outcome::Cancelled);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("index.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("page2.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("index_AllHtmlFile.htm")));
}

TEST_F(Site, DuplicateIdsAskAndBreakStops)
{
    const QString dir = project(QStringLiteral("html5"));
    // The button on page 1 has the id go; giving the memo on page 2 the same id makes a duplicate
    // across two pages.
    replaceInSitePage(dir, "page2.xml", {{"<htmlId>memo</htmlId>", "<htmlId>go</htmlId>"}});
    QStringList shown;
    TFormCreateAllHtml::Callbacks cb;
    cb.checkDialog = [&](const QStringList& d) {
        shown = d;
        return QStringLiteral("break");
    };
    const QString out = target();
    EXPECT_EQ(generate(dir, out, QStringLiteral("all"), cb), Outcome::Stopped);
    // An entry reads page name, component name and id, as in 首页:page1_jButton1: go.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("首页:page1_jButton1: go"), QStringLiteral("产品:page2_jMemo1: go")}));
    // The question comes before the first page is written, so break leaves no index.html.
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("index.html")));
    cb.checkDialog = [&](const QStringList&) { return QStringLiteral("continue"); };
    EXPECT_EQ(generate(dir, out, QStringLiteral("all"), cb), Outcome::Finished);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("index.html")));
}

TEST_F(Site, DuplicateIdsAreTheTrimmedIdsGroupedInOrder)
{
    // Blanks around an id do not make it another; each id's entries are listed together,
    // the ids in the order their first entries come, each entry as its page has it.
    const QString dir = project(QStringLiteral("html5"));
    // pick is already the id of the combo box on page 2, so with the panel and the tab control
    // there are three components sharing it.
    replaceInSitePage(dir, "page1.xml", {{"<htmlId>box</htmlId>", "<htmlId>pick</htmlId>"}});
    replaceInSitePage(dir, "page2.xml",
                      {{"<htmlId>memo</htmlId>", "<htmlId> go\t</htmlId>"}, {"<htmlId>tabs</htmlId>", "<htmlId>pick </htmlId>"}});
    QStringList shown;
    TFormCreateAllHtml::Callbacks cb;
    cb.checkDialog = [&](const QStringList& d) {
        shown = d;
        return QStringLiteral("break");
    };
    EXPECT_EQ(generate(dir, target(), QStringLiteral("all"), cb), Outcome::Stopped);
    // Grouping shows in the order: page1_jPanel1 comes third although its page precedes the
    // memo's. The ids are compared trimmed but printed raw, hence two spaces before go in the
    // memo's entry, the separator and the id's own.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("首页:page1_jButton1: go"), QStringLiteral("产品:page2_jMemo1:  go\t"),
                                  QStringLiteral("首页:page1_jPanel1: pick"), QStringLiteral("产品:page2_jTabControl1: pick "),
                                  QStringLiteral("产品:page2_jComboBox1: pick")}));
}

TEST_F(Site, StylesChangedWhileTheCheckAsksAreReadAsTheyAreThen)
{
    // The component styles are read after the duplicate ids were answered: a styles file
    // that was damaged or removed meanwhile ends the run as it would have from the start.
    struct Case {
        const char* what;
        bool create2;
        const char* frame;
        const char* fixture;
        QByteArray styles; // empty: the file is removed
    } cases[] = {
        {"html5, damaged", false, "html5", "site", "<componentstyle><broken"},
        {"html5, removed", false, "html5", "site", QByteArray()},
        {"Bootstrap, damaged", true, "Bootstrap", "site_bootstrap", "<componentstyle><broken"},
        {"Bootstrap, removed", true, "Bootstrap", "site_bootstrap", QByteArray()},
    };
    const QString stylesFile = fs::native(appPath() + QStringLiteral("componentstyle\\componentstyle.xml"));
    const QByteArray shipped = testsupport::readBytes(stylesFile);
    ASSERT_FALSE(shipped.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the file damaged or missing, so the shipped text goes back before
        // the next run.
        testsupport::writeBytes(stylesFile, shipped);
        create2 = c.create2;
        const QString dir = project(QString::fromLatin1(c.frame), QString::fromLatin1(c.fixture));
        // The page's second id made its first one again.
        QByteArray page2 = testsupport::readBytes(dir + QStringLiteral("pages/page2.xml"));
        // The ids are taken from the page, so the same code serves both fixtures; next() needs a
        // match, which the assertions make sure of.
        const QRegularExpression id(QStringLiteral("<htmlId>([^<]+)</htmlId>"));
        QRegularExpressionMatchIterator ids = id.globalMatch(QString::fromUtf8(page2));
        ASSERT_TRUE(ids.hasNext());
        const QString first = ids.next().captured(1);
        ASSERT_TRUE(ids.hasNext());
        const QString second = ids.next().captured(1);
        page2.replace("<htmlId>" + second.toUtf8() + "</htmlId>", "<htmlId>" + first.toUtf8() + "</htmlId>");
        testsupport::writeBytes(dir + QStringLiteral("pages/page2.xml"), page2);
        TFormCreateAllHtml::Callbacks cb;
        bool asked = false;
        // Runs inside createAllHtml(), at the point where the duplicate ids are put to the user,
        // so the file changes while the run is waiting for the answer.
        cb.checkDialog = [&](const QStringList&) {
            asked = true;
            if (c.styles.isEmpty())
                QFile::remove(stylesFile);
            else
                testsupport::writeBytes(stylesFile, c.styles);
            return QStringLiteral("continue");
        };
        // The damaged text is 23 bytes long, so the targets are site23, site0, site_bootstrap23
        // and site_bootstrap0, one for each case.
        const QString out = target(QString::fromLatin1(c.fixture) + QString::number(c.styles.size()));
        EXPECT_EQ(generate(dir, out, QStringLiteral("all"), cb), Outcome::Failed);
        // A run that failed before asking would give the same outcome; the flag shows that the
        // question, and with it the change of the file, came first.
        EXPECT_TRUE(asked);
        EXPECT_TRUE(lastError.contains(QStringLiteral("componentstyle.xml"))) << qPrintable(lastError);
    }
    testsupport::writeBytes(stylesFile, shipped);
}

TEST_F(Site, ExtWithoutPackageWritesNothing)
{
    const QString dir = project(QStringLiteral("Ext4.1"));
    const QString out = target();
    platform::ui::queueText(QString()); // the folder picker is cancelled
    EXPECT_EQ(generate(dir, out), Outcome::Stopped);
    // One message has to hold both the version and the name ExtJs; two messages with one each do
    // not count.
    bool named = false;
    for (const auto& r : platform::ui::records())
        named = named || (r.text.contains(QStringLiteral("4.1")) && r.text.contains(QStringLiteral("ExtJs")));
    EXPECT_TRUE(named);
    EXPECT_TRUE(platform::shell::opened().isEmpty()); // no web address
    // Not even the empty css/ images/ js/ folders: the package is looked for first.
    QStringList written;
    // Folders are listed too, so an empty css folder would be found; the dot entries are left out
    // because they exist in an empty target as well.
    QDirIterator it(out, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        written << it.next();
    EXPECT_TRUE(written.isEmpty()) << qPrintable(written.join(QLatin1Char('\n')));
    // The cancelled choice is said, not left to a dialog standing at 1 %.
    ASSERT_GE(platform::ui::records().size(), 2);
    EXPECT_TRUE(platform::ui::records().last().text.contains(QStringLiteral("Ext JS")));
    EXPECT_EQ(lastProgress, 0);
}

// A target holding the project would have the run write into (and over) the project.
TEST_F(Site, TargetHoldingProjectOrProgramIsRefused)
{
    // The refused targets are the project folder itself, the folder m_dir that also holds the
    // test's targets, and the program folder. The refusal is Outcome::Stopped, not Failed.
    const QString dir = project(QStringLiteral("html5"));
    EXPECT_EQ(generate(dir, dir), Outcome::Stopped);
    EXPECT_EQ(generate(dir, m_dir->path() + QStringLiteral("/")), Outcome::Stopped);
    EXPECT_EQ(generate(dir, nativeDir()), Outcome::Stopped);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("index.html")));
    // A target that does not exist is refused as well, so target() has to create its folder before
    // a run.
    EXPECT_EQ(generate(dir, m_dir->path() + QStringLiteral("/missing/")), Outcome::Stopped);
}

// 200 x 100 cells: each count is within the designer's cap, together they are not; the
// designer refuses such a table, and the run ends naming it instead of building a grid of
// that many cells.
TEST_F(Site, TablePastTheCapOfCellsEndsTheRunNamingIt)
{
    const QString dir = project(QStringLiteral("html5"));
    // The edit needs the two elements side by side in the page, as they are in the fixture. 200
    // times 100 makes 20000 cells.
    replaceInSitePage(dir, "page1.xml", {{"<rowCount>2</rowCount><colCount>2</colCount>", "<rowCount>200</rowCount><colCount>100</colCount>"}});
    EXPECT_EQ(generate(dir, target()), Outcome::Failed);
    EXPECT_TRUE(lastError.contains(QStringLiteral("page1_jTable1")) && lastError.contains(QStringLiteral("rowCount"))) << qPrintable(lastError);
}

TEST_F(Site, BadNumberEndsRunNamingPageComponentElement)
{
    const QString dir = project(QStringLiteral("html5"));
    // 32x begins with digits, so a reader that stopped at the first bad character would take it
    // for 32. Including top in the pattern narrows the match to the table's own left element.
    replaceInSitePage(dir, "page1.xml", {{"<left>320</left><top>10</top>", "<left>32x</left><top>10</top>"}});
    EXPECT_EQ(generate(dir, target()), Outcome::Failed);
    EXPECT_TRUE(lastError.contains(QStringLiteral("首页")) && lastError.contains(QStringLiteral("page1_jTable1")) &&
                lastError.contains(QStringLiteral("left")))
        << qPrintable(lastError);
}

TEST_F(Site, HostileProjectWritesOnlyInsideTarget)
{
    const QString dir = copyFixture(QStringLiteral("generator/hostile"));
    // The target lies two levels below m_dir, so that a path with one or two leading .. steps
    // still lands in folders this test can look at: ../x.html in area, ../../x in m_dir.
    const QString out = target(QStringLiteral("area/out"));
    const QString area = m_dir->path() + QStringLiteral("/area/");
    ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
    QStringList outside;
    QDirIterator it(area, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // out ends in a slash, so a neighbour such as area/out2 counts as outside too.
        if (!p.startsWith(out))
            outside << p;
    }
    EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QLatin1Char('\n')));
    // An older file of that name may belong to something else; the check fails on one changed
    // within the last 60 seconds.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/a.css")) && QFileInfo(QStringLiteral("/tmp/a.css")).lastModified().secsTo(QDateTime::currentDateTime()) < 60);
    EXPECT_FALSE(QFile::exists(m_dir->path() + QStringLiteral("/x.html")));
    QStringList messages;
    // The paths the project asked for have to appear in the recorded messages, so leaving a file
    // out in silence fails the test.
    for (const auto& r : platform::ui::records())
        messages << r.text;
    const QString all = messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("../x.html"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("/tmp/a.css"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("../../x"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("../../y"))) << qPrintable(all);
    const QString page = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("ok.html")));
    // Less-than, ampersand and double quote come out as entities, while the apostrophe and the
    // backslash stay as typed. The two backslashes of the C++ literal are one in the page.
    EXPECT_TRUE(page.contains(QStringLiteral("<title>a&lt;b&amp;c&quot;d'e\\f</title>"))) << qPrintable(page);
    parsesInChromium(out + QStringLiteral("ok.html"));
    parsesInChromium(out + QStringLiteral("index_AllHtmlFile.htm"));
    scriptsPassNodeCheck(out);
}

// Each page script of the Ext4.1 fixture (every Ext kind in every container and parent layout,
// tab sheets, dialog bodies, HTML panels, menus three deep, every chart type) against its golden file.
TEST_F(Site, ExtPageScriptsMatchGoldenFiles)
{
    useExtPackage();
    const QString dir = project(QStringLiteral("Ext4.1"), QStringLiteral("ext41"));
    const QString out = target();
    ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
    const QString golden = QStringLiteral(TARVIK_FIXTURES_DIR) + QStringLiteral("/generator/golden_ext41/");
    if (qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED"))
        testsupport::copyTree(out, qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QStringLiteral("/ext41"));
    int compared = 0;
    for (const QString& name : QDir(golden).entryList({QStringLiteral("*.js")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QString want = QString::fromUtf8(testsupport::readBytes(golden + name));
        const QString got = QString::fromUtf8(testsupport::readBytes(out + name));
        if (want != got)
            ADD_FAILURE() << qPrintable(testsupport::lineDiff(want, got));
        ++compared;
    }
    // A golden folder that was empty or not found would compare nothing and pass; the count rules
    // that out.
    EXPECT_EQ(compared, 4);
    scriptsPassNodeCheck(out);
}

// Quotes, backslashes, line breaks, U+2028 and "</script>" in every text, and empty sizes (letter
// sizes end the run in the markup writers; the script's own handling is in extscript_test): every script parses.
TEST_F(Site, HostileExtPageScriptsParse)
{
    useExtPackage();
    const QString dir = project(QStringLiteral("Ext4.1"), QStringLiteral("ext41"));
    // toHtmlEscaped() below keeps the XML well formed, and parsing turns the entities back into
    // these characters. The backslash is followed by s, not by a digit, so replace() does not take
    // it for a group reference.
    const QString hostile = QStringLiteral("q'd\"b\\s\rc\nl\u2028u</script>&amp;");
    // The match ends at the start of the closing tag, so the replacement keeps the element's name
    // through group 1 and the rest of that tag stays in place.
    const QRegularExpression sizes(QStringLiteral("<(width|height|left|top|tabindex|rWidth|rHeight|spacing|maxValue|minValue|sliderPosition|rowNum)>[^<]*</"));
    for (int n = 1; n <= 4; ++n) {
        const QString file = dir + QStringLiteral("pages/page%1.xml").arg(n);
        QString text = QString::fromUtf8(testsupport::readBytes(file));
        // Names stay (they tie components together); everything else a user types turns hostile.
        text.replace(QRegularExpression(QStringLiteral("<(text|labels|memo|mutiText|groupId|image|bullet|flash|fontColor|font|theme|legend)>[^<]*</")),
                     QStringLiteral("<\\1>") + hostile.toHtmlEscaped() + QStringLiteral("</"));
        // A td gets the width w whether it had one or not, so a cell width that is no number is
        // covered too.
        text.replace(QRegularExpression(QStringLiteral("<td( width=\"[^\"]*\")?>[^<]*</td>")), QStringLiteral("<td width=\"w\">") + hostile.toHtmlEscaped() + QStringLiteral("</td>"));
        text.replace(QRegularExpression(QStringLiteral("<v>[^<]*</v>")), QStringLiteral("<v>") + hostile.toHtmlEscaped() + QStringLiteral("</v>"));
        text.replace(QRegularExpression(QStringLiteral("<eventType>[^<]*</")), QStringLiteral("<eventType>") + hostile.toHtmlEscaped() + QStringLiteral("</"));
        text.replace(sizes, QStringLiteral("<\\1></"));
        testsupport::writeBytes(file, text.toUtf8());
    }
    const QString out = target();
    ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
    scriptsPassNodeCheck(out);
    const QString index = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("index.js")));
    EXPECT_FALSE(index.contains(QStringLiteral("</script>")));

    // An htmlId that cannot be a script variable ends the run with a message naming it.
    replaceInSitePage(dir, "page3.xml", {{"<htmlId>openBtn</htmlId>", "<htmlId>a-b</htmlId>"}});
    EXPECT_EQ(generate(dir, target(QStringLiteral("out2"))), Outcome::Failed);
    EXPECT_TRUE(lastError.contains(QStringLiteral("openBtn")) && lastError.contains(QStringLiteral("a-b")) && lastError.contains(QStringLiteral("htmlId")))
        << qPrintable(lastError);
}

} // namespace

namespace {

// A CssMerge value other than "0" or "1" left Jquery pages with neither the component
// sheets nor the merged one: it is read like "1".
TEST_F(Site, UnknownCssMergeLinksTheComponentSheets)
{
    const QString dir = project(QStringLiteral("Jquery"));
    QMap<QString, QMap<QString, QByteArray>> sites;
    for (const char* merge : {"1", "2", "yes"}) {
        platform::TIniFile(appPath() + QStringLiteral("Config.ini"))
            .WriteString(QStringLiteral("System"), QStringLiteral("CssMerge"), QLatin1String(merge));
        const QString out = target(QStringLiteral("merge") + QLatin1String(merge));
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        QMap<QString, QByteArray> site = snapshot(out);
        // It carries the generation time, which can differ from run to run.
        site.remove(QStringLiteral("Tarvik_home.html"));
        sites.insert(QLatin1String(merge), site);
    }
    EXPECT_FALSE(sites[QStringLiteral("1")].contains(QStringLiteral("css/tvpublic.css")));
    // Map equality covers both names and bytes, so an extra, missing or different file fails.
    EXPECT_TRUE(sites[QStringLiteral("2")] == sites[QStringLiteral("1")]);
    EXPECT_TRUE(sites[QStringLiteral("yes")] == sites[QStringLiteral("1")]);
}

} // namespace

namespace {

// A "line-height" matched the percent-size rules' "height:" and came out as a second
// "bottom: 0px" in place of itself: the rules compare the property's name.
TEST_F(Site, LineHeightIsNoHeight)
{
    const QString styles = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
    QByteArray data = testsupport::readBytes(styles);
    // If the shipped styles change, the replace below would do nothing and the test would check
    // nothing; this stops it first.
    ASSERT_TRUE(data.contains("height:$height$;$panelBackground$"));
    data.replace("height:$height$;$panelBackground$", "height:$height$;line-height: 20px;$panelBackground$");
    testsupport::writeBytes(styles, data);
    // A project built by hand: one panel whose rWidth and rHeight are 100, so the percent-size
    // rules apply to it.
    const QString dir = m_dir->path() + QStringLiteral("/lh/");
    QDir().mkpath(dir + QStringLiteral("pages"));
    QDir().mkpath(dir + QStringLiteral("files"));
    testsupport::writeBytes(dir + QStringLiteral("pages/page1.xml"),
                            "<page><componet><p1><name>p1</name><type>TJPanel</type><pareant>jFormRoot</pareant><htmlId>p1</htmlId>"
                            "<style>默认</style><left>0</left><top>0</top><width>300</width><height>200</height><rWidth>100</rWidth>"
                            "<rHeight>100</rHeight><positionH>left</positionH></p1></componet><pageType>默认</pageType></page>");
    for (const char* frame : {"html5", "Jquery"}) {
        SCOPED_TRACE(frame);
        testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                                QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>lh</name><frame>") + frame +
                                    "</frame><frameVersion></frameVersion><colorstyle>默认</colorstyle><configCss>config.css</configCss>"
                                    "<TarvikCss>Tarvik.css</TarvikCss><indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile><treeView maxid=\"1\">"
                                    "<tree><id>1</id><name>p</name><pareantId>0</pareantId><fliename>page1.xml</fliename>"
                                    "<htmlfile>p.html</htmlfile></tree></treeView></project>");
        const QString out = target(QLatin1String(frame));
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        const QString css = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("css/config.css")));
        // Starts at the panel's selector; the count below also stops at the first closing brace,
        // so that it covers this one rule.
        const QString rule = css.mid(css.indexOf(QStringLiteral("#p1{")));
        EXPECT_TRUE(rule.contains(QStringLiteral("line-height: 20px"))) << qPrintable(css);
        // The real height turns into one bottom: 0px. A second one would mean that line-height had
        // been treated as a height.
        EXPECT_EQ(rule.left(rule.indexOf(QLatin1Char('}'))).count(QStringLiteral("bottom: 0px")), 1) << qPrintable(css);
    }
}

// Components of one kind and style share their markup template and template rules: each still
// gets its own values, whether a rule holds formulas or only holes, on every page of the run.
TEST_F(Site, LikeComponentsEachGetTheirOwnTemplateRules)
{
    const QString styles = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
    QByteArray data = testsupport::readBytes(styles);
    const QByteArray plain = "<config name=\"$id$\">$panelAlign$;position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;";
    ASSERT_TRUE(data.contains(plain));
    // Adds a second rule to the panel template: margin-left holds a formula and top a plain hole,
    // the two kinds of values the test is about.
    data.replace(plain, "<config name=\"$id$ .inner\">margin-left:$width-10$px;top:$top$;</config>" + plain);
    testsupport::writeBytes(styles, data);
    const QString dir = m_dir->path() + QStringLiteral("/like/");
    QDir().mkpath(dir + QStringLiteral("pages"));
    QDir().mkpath(dir + QStringLiteral("files"));
    auto panel = [](int n, int left, int top, int width) {
        return QStringLiteral("<p%1><name>p%1</name><type>TJPanel</type><pareant>jFormRoot</pareant><htmlId>p%1</htmlId><style>默认</style>"
                              "<left>%2</left><top>%3</top><width>%4</width><height>50</height><positionH>left</positionH></p%1>")
            .arg(n).arg(left).arg(top).arg(width);
    };
    QByteArray tree;
    for (int page = 1; page <= 2; ++page) {
        // Page 1 gets p10 and p11, page 2 gets p20 and p21. Position and width follow from the
        // number, so p10 has left 10, top 11 and width 110, and a value taken from another panel
        // is recognisable.
        const int a = page * 10, b = page * 10 + 1;
        testsupport::writeBytes(dir + QStringLiteral("pages/page%1.xml").arg(page),
                                (QStringLiteral("<page><componet>") + panel(a, a, a + 1, 100 + a) + panel(b, b, b + 1, 100 + b) +
                                 QStringLiteral("</componet><pageType>默认</pageType></page>")).toUtf8());
        tree += QStringLiteral("<tree><id>%1</id><name>p%1</name><pareantId>0</pareantId><fliename>page%1.xml</fliename>"
                               "<htmlfile>p%1.html</htmlfile></tree>").arg(page).toUtf8();
    }
    testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>like</name><frame>Jquery</frame><frameVersion></frameVersion>"
                            "<colorstyle>默认</colorstyle><configCss>config.css</configCss><TarvikCss>Tarvik.css</TarvikCss>"
                            "<indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile><treeView maxid=\"2\">" + tree + "</treeView></project>");
    const QString out = target();
    ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
    const QString css = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("css/config.css")));
    auto rule = [&](const QString& selector) {
        // The brace after the selector keeps p10 apart from p10 .inner. A missing rule gives an
        // empty text, which fails the checks below.
        const qsizetype at = css.indexOf(QLatin1Char('#') + selector + QLatin1Char('{'));
        return at < 0 ? QString() : css.mid(at, css.indexOf(QLatin1Char('}'), at) - at);
    };
    // Integer division by 10 finds the page of a panel: 21 is on p2.html.
    for (const int n : {10, 11, 20, 21}) {
        SCOPED_TRACE(n);
        // The markup template is shared the same way.
        const QString page = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("p%1.html").arg(n / 10)));
        EXPECT_EQ(page.count(QStringLiteral("id=\"p%1\"").arg(n)), 1) << qPrintable(page);
        const QString own = rule(QStringLiteral("p%1").arg(n));
        EXPECT_TRUE(own.contains(QStringLiteral("left: %1px").arg(n))) << qPrintable(css);
        EXPECT_TRUE(own.contains(QStringLiteral("top: %1px").arg(n + 1))) << qPrintable(css);
        EXPECT_TRUE(own.contains(QStringLiteral("width: %1px").arg(100 + n))) << qPrintable(css);
        const QString inner = rule(QStringLiteral("p%1 .inner").arg(n));
        // For p10 the width is 110, and 110 - 10 gives 100, which is 90 + n.
        EXPECT_TRUE(inner.contains(QStringLiteral("margin-left:%1px").arg(90 + n))) << qPrintable(css);
        EXPECT_TRUE(inner.contains(QStringLiteral("top: %1px").arg(n + 1))) << qPrintable(css);
    }
}

} // namespace

namespace {

// A Qt message handler is a plain function pointer, so its lambda cannot capture; the list is
// reached through this function. It lives as long as the process and has to be cleared before use.
QStringList& siteWarnings()
{
    static QStringList list;
    return list;
}

// A browser that cannot start is said (it was silent), and a run writes no Qt warning:
// the index file has no template, and an empty template name made QFile warn every run.
TEST_F(Site, BrowserThatCannotStartIsSaidAndRunsWarnNothing)
{
    const QString dir = project(QStringLiteral("html5"));
    // The key gone is the name given in o.browser below, and its path leads to no program.
    platform::TIniFile(appPath() + QStringLiteral("Config.ini"))
        .WriteString(QStringLiteral("Explorer"), QStringLiteral("gone"), QStringLiteral("/nonexistent/browser"));
    TFormCreateAllHtml::Options o;
    o.appPath = appPath();
    o.projectDir = fs::designer(dir);
    o.target = fs::designer(target());
    o.mode = QStringLiteral("all");
    o.openResult = true;
    o.browser = QStringLiteral("gone");
    o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
    siteWarnings().clear();
    // From here until the handler is put back, Qt messages go to the lambda alone: warnings and
    // worse are collected, debug and info messages are dropped.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            siteWarnings() << text;
    });
    TFormCreateAllHtml run(o, {});
    const Outcome outcome = run.createAllHtml();
    // Restored ahead of the assertions, because a failing ASSERT returns at once and would leave
    // the handler installed for later tests.
    qInstallMessageHandler(previous);
    // A browser that does not start does not spoil the site: the run still counts as finished.
    ASSERT_EQ(outcome, Outcome::Finished) << qPrintable(run.errorText());
    EXPECT_TRUE(siteWarnings().isEmpty()) << qPrintable(siteWarnings().join(QLatin1Char('\n')));
    EXPECT_TRUE(platform::shell::opened().isEmpty());
    ASSERT_FALSE(platform::ui::records().isEmpty());
    EXPECT_TRUE(platform::ui::records().last().text.contains(QStringLiteral("打开浏览器出错")));
}

} // namespace
