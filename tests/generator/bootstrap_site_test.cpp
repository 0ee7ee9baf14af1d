/*
 * Generates whole sites from the fixture projects for Bootstrap and Mobile_Html5_MUI and checks
 * the written files, the outcome of the run and the messages it recorded. A test usually gets a
 * project folder from project, changes files in it where the case needs that, and passes it with a
 * target folder to generate. The outcome is asserted before the output is looked at, and lastError
 * explains a failure. Recorded messages are shared state, so they are cleared before each test,
 * and loops remove their project folder before making the next.
 */
#include "generator_print.h"
#include "site_fixture.h"

namespace {

// Bootstrap and Mobile_Html5_MUI sites: the fixture projects "site_bootstrap" and "site_mui".
class Create2Site : public Site {
protected:
    // The flag is set after the base SetUp so that nothing there can reset it. The records are
    // cleared because several tests search all messages and would otherwise find those of an
    // earlier test.
    void SetUp() override
    {
        Site::SetUp();
        create2 = true;
        platform::ui::clearRecords();
    }
    // Any name other than Bootstrap leads to the MUI project, so a third framework would need a
    // case of its own here.
    QString fixture(const QString& frame) const
    {
        return frame == QLatin1String("Bootstrap") ? QStringLiteral("site_bootstrap") : QStringLiteral("site_mui");
    }
    static QString read(const QString& file) { return QString::fromUtf8(testsupport::readBytes(file)); }
    // Returns -1 when the label or its number is not on the home page, which keeps a missing count
    // apart from a count of zero.
    static int pageCountOnHome(const QString& out)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("页面数量</label>(\\d+)<")).match(read(out + QStringLiteral("Tarvik_home.html")));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

// The first run is compared with the stored site and the second with the first. The second writes
// into the same target, so it also shows that files already there do not change the result.
TEST_F(Create2Site, GoldenSitePerFramework)
{
    for (const QString& frame : {QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")}) {
        SCOPED_TRACE(frame.toStdString());
        const QString dir = project(frame, fixture(frame));
        const QString out = target(QStringLiteral("out_") + frame);
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        compareWithGolden(out, QStringLiteral(TARVIK_FIXTURES_DIR) + QStringLiteral("/generator/golden_") + frame);
        const QMap<QString, QByteArray> first = snapshot(out);
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        const QMap<QString, QByteArray> second = snapshot(out);
        // The file lists are compared first: the loop below goes through the files of the first
        // run and would not notice one that only the second wrote.
        EXPECT_EQ(first.keys(), second.keys());
        // The home page holds the time of generation, so that part is taken out before comparing.
        // The other files must match byte for byte.
        for (const QString& k : first.keys())
            if (!k.endsWith(QStringLiteral("Tarvik_home.html")))
                EXPECT_EQ(first[k], second[k]) << qPrintable(k);
            else
                EXPECT_EQ(stripTime(first[k]), stripTime(second[k]));
        // The pages opened include page3.html, the frame set, whose document is built differently
        // from the ordinary pages.
        parsesInChromium(out + QStringLiteral("index.html"));
        parsesInChromium(out + QStringLiteral("page3.html"));
        parsesInChromium(out + QStringLiteral("index_AllHtmlFile.htm"));
        scriptsPassNodeCheck(out);
        // The next framework then starts from a fresh project folder.
        QDir(dir).removeRecursively();
    }
}

// Each page of the Bootstrap fixture stores a different script position, so one generated site
// covers them all.
TEST_F(Create2Site, PageAssemblyByScriptPosition)
{
    const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
    const QString out = target();
    ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
    // "html前": the block comes before the document.
    EXPECT_TRUE(read(out + QStringLiteral("index.html")).startsWith(QStringLiteral("<script language=\"javascript\">\r\nvar first = 1;\r\n</script>\r\n<!DOCTYPE html>\r\n<html>\r\n<head>\r\n\t<meta charset=\"utf-8\">")));
    // A frame set keeps its block in the head whatever the position says, and has no script file.
    const QString frames = read(out + QStringLiteral("page3.html"));
    EXPECT_TRUE(frames.contains(QStringLiteral("<!-- frames -->\r\n</head>\r\n<frameset cols=")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("page3.js")));
    // "body后": after the content, before the closing part.
    const QString four = read(out + QStringLiteral("page4.html"));
    EXPECT_LT(four.indexOf(QStringLiteral("</head>")), four.indexOf(QStringLiteral("var fourth = 4;")));
    EXPECT_TRUE(four.endsWith(QStringLiteral("</html>\r\n")));
    // The resize event is bound to the window and the click event to the document, both in the
    // page's script file.
    EXPECT_TRUE(read(out + QStringLiteral("page4.js")).contains(QStringLiteral("$(window).resize(function(e) {\r\n\t\tvar r = 1;\r\n\t});$(document).click(")));
    // The title is escaped; the page's own script file is linked after the back scripts.
    const QString two = read(out + QStringLiteral("page2.html"));
    EXPECT_TRUE(two.contains(QStringLiteral("<title>产品 &lt;&amp;&gt;</title>")));
    EXPECT_TRUE(two.contains(QStringLiteral("<script type=\"text/javascript\" src=\"page2.js\"></script>")));
    EXPECT_LT(two.lastIndexOf(QStringLiteral("src=\"js/comment.js\"")), two.indexOf(QStringLiteral("src=\"page2.js\"")));
    // config.css is the last style-sheet link.
    const int config = two.indexOf(QStringLiteral("css/config.css"));
    // This check has to come first. If the link were missing, the position would be -1 and the
    // search after it would find nothing and seem to pass.
    EXPECT_GT(config, 0);
    EXPECT_EQ(two.indexOf(QStringLiteral("<link"), config), -1);
    // "js文件后": the own script ends the script file.
    EXPECT_TRUE(read(out + QStringLiteral("page5.js")).endsWith(QStringLiteral("\r\n\tvar fifth = 5;\r\n")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("js/own.js")));
    EXPECT_EQ(pageCountOnHome(out), 3); // pages 2, 3 and 5 hold components
}

// Pages are written in order, and the request to cancel is noticed between two of them.
TEST_F(Create2Site, CancelAfterThePageLeavesItAndWritesNoIndex)
{
    const QString dir = project(QStringLiteral("Mobile_Html5_MUI"), fixture(QStringLiteral("Mobile_Html5_MUI")));
    const QString out = target();
    // The callbacks capture this counter by reference, so it has to outlive the call to generate.
    int pages = 0;
    TFormCreate2Run::Callbacks cb;
    cb.progress = [&](int) { ++pages; };
    cb.isCancelled = [&] { return pages >= 2; }; // the first page's progress follows the start at 1
    ASSERT_EQ(generate(dir, out, QStringLiteral("all"), cb), Outcome::Cancelled);
    // The second progress call comes once index.html is done and raises the count to 2, so the run
    // stops before page2.html. What is already written stays in the target.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("index.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("page2.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("index_AllHtmlFile.htm")));
}

// The index page is made while the pages are written; a template it cannot read still
// ends the run only after the pages and the home page, as it did when made last.
TEST_F(Create2Site, UnreadableIndexTemplateFailsTheRunAfterThePages)
{
    // Asserting the removal proves that the template was there. Otherwise a wrong path would leave
    // it in place and the run would simply finish.
    ASSERT_TRUE(QFile::remove(nativeDir() + QStringLiteral("componentstyle/index_AllHtmlFile.htm")));
    const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
    const QString out = target();
    ASSERT_EQ(generate(dir, out), Outcome::Failed);
    EXPECT_TRUE(lastError.contains(QStringLiteral("index_AllHtmlFile.htm"))) << qPrintable(lastError);
    // The list reaches from the first page to the script of page 5 and the home page, which shows
    // that the failure did not cut the page loop short.
    for (const char* written : {"index.html", "page2.html", "page5.js", "Tarvik_home.html", "css/config.css"})
        EXPECT_TRUE(QFile::exists(out + QLatin1String(written))) << written;
    // Every page's rules reached the site sheet, though the run failed after them.
    EXPECT_EQ(testsupport::readBytes(out + QStringLiteral("css/config.css")),
              testsupport::readBytes(QStringLiteral(TARVIK_FIXTURES_DIR "/generator/golden_Bootstrap/css/config.css")));
    // Neither the index page nor its script may be left behind by the failed run.
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("index_AllHtmlFile.htm")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("index_AllHtmlFile/home.js")));
}

TEST_F(Create2Site, StatusNamesEachPageThenEachComponentItWrites)
{
    const QString dir = project(QStringLiteral("Mobile_Html5_MUI"), fixture(QStringLiteral("Mobile_Html5_MUI")));
    // The texts are collected in the order they arrive, and the checks below rely on that order.
    QStringList seen;
    TFormCreate2Run::Callbacks cb;
    cb.status = [&](const QString& text) { seen << text; };
    ASSERT_EQ(generate(dir, target(), QStringLiteral("all"), cb), Outcome::Finished) << qPrintable(lastError);
    // The title is reported as stored, without the escaping it gets in the HTML.
    const int page = seen.indexOf(QStringLiteral("产品 <&>"));
    ASSERT_GE(page, 0) << qPrintable(seen.join(QLatin1Char('/')));
    QStringList components;
    // Component entries consist of the page title, two underscores and the component's id. The
    // loop ends at the first entry without that prefix, which must be the next page.
    for (int i = page + 1; i < seen.size() && seen[i].startsWith(QStringLiteral("产品 <&>__")); ++i)
        components << seen[i].mid(QStringLiteral("产品 <&>__").size());
    for (const char* id : {"jButton1", "jProgressBar1", "jSideSlip1", "jMenuPop1", "jLabel1", "jChart1"})
        EXPECT_TRUE(components.contains(QLatin1String(id))) << id << " in " << qPrintable(components.join(QLatin1Char(',')));
    // The next entry is the next page: a frame set renders no components.
    const int frames = seen.indexOf(QStringLiteral("框架页"));
    // Asserting the exact position means that no other entry lies between the last component and
    // the frame set. The page after it follows at once.
    ASSERT_EQ(frames, page + 1 + components.size());
    // value gives an empty text when the index is past the end, so a list that is too short fails
    // the check instead of stopping the program.
    EXPECT_EQ(seen.value(frames + 1), QStringLiteral("空白页"));
}

// Names that lead out of the target are skipped and reported, and the run still finishes with the
// rest of the site.
TEST_F(Create2Site, HostileNamesStayInsideTheTarget)
{
    const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
    QByteArray main = testsupport::readBytes(dir + QStringLiteral("main.xml"));
    // Four kinds of name are changed: a page's output file, its own script file, its list of used
    // files and a component's image.
    main.replace("<htmlfile>page4.html</htmlfile>", "<htmlfile>../x.html</htmlfile>");
    testsupport::writeBytes(dir + QStringLiteral("main.xml"), main);
    QByteArray five = testsupport::readBytes(dir + QStringLiteral("pages/page5.xml"));
    five.replace("<scriptText>own.js</scriptText>", "<scriptText>../evil.js</scriptText>");
    five.replace("<scriptUses>own.js|text/javascript</scriptUses>", "<scriptUses>/tmp/a.css|text/css;../b.js|text/javascript</scriptUses>");
    testsupport::writeBytes(dir + QStringLiteral("pages/page5.xml"), five);
    QByteArray two = testsupport::readBytes(dir + QStringLiteral("pages/page2.xml"));
    two.replace("<image>logo.png</image>", "<image>../../main.xml</image>");
    testsupport::writeBytes(dir + QStringLiteral("pages/page2.xml"), two);
    // The target lies one level deeper than in the other tests, so the folder above it belongs to
    // this test alone and should hold no files.
    const QString out = target(QStringLiteral("deep/out"));
    ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
    const QString above = QDir::cleanPath(out + QStringLiteral("/.."));
    EXPECT_FALSE(QFile::exists(QDir(out).absoluteFilePath(QStringLiteral("../x.html"))));
    // Counting the files catches anything written one level up, whatever its name.
    EXPECT_EQ(QDir(above).entryList(QDir::Files).size(), 0);
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("../evil.js")));
    EXPECT_FALSE(read(out + QStringLiteral("page5.html")).contains(QStringLiteral("/tmp/a.css")));
    EXPECT_FALSE(read(out + QStringLiteral("page5.html")).contains(QStringLiteral("../b.js")));
    // The messages are joined into one text because their order and number do not matter here,
    // only that each refused name is mentioned.
    QStringList messages;
    for (const platform::ui::Record& r : platform::ui::records())
        messages << r.text;
    const QString all = messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("../x.html"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("../evil.js"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("../../main.xml"))) << qPrintable(all);
}

// A file is copied once per run, yet where two pages bring the same file from different
// places (the project's files, a kind's folder) the site keeps the later page's copy.
TEST_F(Create2Site, AFileTwoPagesBringFromDifferentPlacesIsTheLaterPagesCopy)
{
    const QString chart = appPath() + QStringLiteral("componentstyle/Bootstrap/default/TJChart/js/themeblue.js");
    const QByteArray style = testsupport::readBytes(platform::fs::native(chart));
    // If this were empty, the comparison for page1.xml could succeed without the kind's file
    // having been copied.
    ASSERT_FALSE(style.isEmpty());
    // Two cases are needed because either source can come last. With page 1 the chart on page 2
    // comes later and its file stays; with page 4 the project's file comes later and replaces it.
    struct Case {
        const char* page; // the page that loads the project's own themeblue.js
        bool projectsCopy; // whether that page comes after page2, whose chart brings the kind's file
    };
    for (const Case& c : {Case{"page1.xml", false}, Case{"page4.xml", true}}) {
        SCOPED_TRACE(c.page);
        const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
        // This file has the same name as the chart's script but other content, so the copy in the
        // site shows where it came from.
        testsupport::writeBytes(dir + QStringLiteral("files/themeblue.js"), "var projectsOwn = 1;\n");
        const QString file = dir + QStringLiteral("pages/") + QLatin1String(c.page);
        QByteArray page = testsupport::readBytes(file);
        // The new element goes in just before the closing tag, so the rest of the page stays as
        // the fixture has it.
        page.replace("</page>", "<scriptUses>themeblue.js|text/javascript</scriptUses></page>");
        testsupport::writeBytes(file, page);
        const QString out = target(QStringLiteral("out_") + QLatin1String(c.page));
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        EXPECT_EQ(testsupport::readBytes(out + QStringLiteral("js/themeblue.js")),
                  c.projectsCopy ? QByteArray("var projectsOwn = 1;\n") : style);
        QDir(dir).removeRecursively();
    }
}

// The target is the folder that contains the project folder. The run ends as Stopped, not Failed,
// and writes no index.html there.
TEST_F(Create2Site, TargetHoldingTheProjectIsRefused)
{
    const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
    ASSERT_EQ(generate(dir, QFileInfo(dir + QStringLiteral("..")).absoluteFilePath()), Outcome::Stopped);
    EXPECT_FALSE(QFile::exists(QFileInfo(dir + QStringLiteral("../index.html")).absoluteFilePath()));
}

// A page starts from the template files blank.html and blankjs.htm; where one is not a file,
// under its name in any case, the run says so and writes the page all the same.
TEST_F(Create2Site, MissingPageTemplateIsNamed)
{
    const QString folder = nativeDir() + QStringLiteral("componentstyle/");
    struct Case {
        const char* name;
        const char* as; // what is there in its place: a file of this name, a folder, nothing
        bool named;
    } cases[] = {
        {"blank.html", "blank.html", false}, {"blank.html", "BLANK.Html", false}, {"blank.html", nullptr, true},
        {"blank.html", "folder", true},      {"blankjs.htm", "Blankjs.HTM", false}, {"blankjs.htm", nullptr, true},
    };
    for (const Case& k : cases) {
        const QString name = QString::fromLatin1(k.name);
        SCOPED_TRACE(name.toStdString() + " as " + (k.as ? k.as : "nothing"));
        // Both removals are needed because the name may belong to a file or to a folder, and each
        // call handles only one of them.
        QFile::remove(folder + name);
        QDir(folder + name).removeRecursively();
        if (k.as && QByteArray(k.as) == "folder")
            QDir().mkpath(folder + name);
        else if (k.as)
            testsupport::writeBytes(folder + QString::fromLatin1(k.as), "");
        // Without this, a message from an earlier case would count for the present one.
        platform::ui::clearRecords();
        const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
        const QString out = target();
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        QString named;
        // The message names the template with a backslash between folder and file, so the search
        // text uses one as well, whatever the separator on disk.
        for (const platform::ui::Record& r : platform::ui::records())
            if (r.text.contains(QStringLiteral("componentstyle\\") + name))
                named += r.text;
        EXPECT_EQ(!named.isEmpty(), k.named) << qPrintable(named);
        // A missing template does not stop the run, so the page is there in each of the cases.
        EXPECT_TRUE(QFile::exists(out + QStringLiteral("index.html")));
        // Back as it was for the next case.
        QDir(folder + name).removeRecursively();
        // The file used for the case goes before the template is written again. In the other
        // order, a case where both names are the same would delete the template just restored.
        if (k.as)
            QFile::remove(folder + QString::fromLatin1(k.as));
        testsupport::writeBytes(folder + name, "");
        QDir(out).removeRecursively();
        QDir(dir).removeRecursively();
    }
}

TEST_F(Create2Site, BadNumberEndsTheRunNamingPageComponentAndElement)
{
    const QString dir = project(QStringLiteral("Bootstrap"), fixture(QStringLiteral("Bootstrap")));
    QByteArray two = testsupport::readBytes(dir + QStringLiteral("pages/page2.xml"));
    // The value is changed in a page file, so this follows the error through a whole run, while
    // the script test calls the grid function directly.
    two.replace("<rowNum>10</rowNum>", "<rowNum>ten</rowNum>");
    testsupport::writeBytes(dir + QStringLiteral("pages/page2.xml"), two);
    ASSERT_EQ(generate(dir, target()), Outcome::Failed);
    // The error text joins page and component as page2_jDataGrid1 and also names the element,
    // which is enough to find the bad value in the project.
    EXPECT_TRUE(lastError.contains(QStringLiteral("page2_jDataGrid1")) && lastError.contains(QStringLiteral("rowNum")))
        << qPrintable(lastError);
}

} // namespace
