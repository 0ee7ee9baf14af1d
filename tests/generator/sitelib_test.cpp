/*
 * Walks the style lists in componentstyle.xml and the colour folders in colorstyle.xml, joins them
 * into relative paths and looks for each path in the built program folder. Misses are gathered in
 * one list and reported together at the end, so a single run shows the whole gap. The html5 and
 * Jquery frameworks share one walk; Bootstrap and MUI have another, which also compares the sheets
 * and fonts with the lists that control merging and copying. A separate test runs the CMake
 * library script against a source folder that does not exist and expects it to stop.
 */
#include "generator/sitegen_page.h"
#include "platform/xml.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>

// Every file that componentstyle.xml lists, and every library file the head includes name, is
// in the built program folder for every colour style of every framework.

namespace {

// Splits on semicolons, trims each part and drops the blank ones: " a.css ;; b.css; " gives
// "a.css" and "b.css". An empty text gives an empty list, so a list that has no text adds no paths
// to check.
QStringList slList(const QString& text)
{
    QStringList out;
    for (const QString& f : text.split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty())
            out << f.trimmed();
    return out;
}

TEST(SiteLibraries, EveryListedAndNamedFileIsInTheProgramFolder)
{
    // Ends in a slash, so the relative paths below start without one. The macro has to be a string
    // literal, because it is joined to the next literal when compiled.
    const QString root = QStringLiteral(TARVIK_PROGRAM_DIR "/componentstyle/");
    // One file stands for the whole library set here. The assertion ends the test at once, so a
    // folder that was not set up gives this one message and not a long list of missing files.
    ASSERT_TRUE(QFile::exists(root + QStringLiteral("public/js/jquery-1.10.2.js")))
        << "the site libraries are not in the built program folder: run scripts/setup, then build";
    platform::XmlDocument styles, colours;
    styles.loadFromFile(root + QStringLiteral("componentstyle.xml"));
    colours.loadFromFile(QStringLiteral(TARVIK_PROGRAM_DIR "/colorstyle/colorstyle.xml"));
    QStringList missing;
    // Records a miss and goes on, so the walk reaches the end whatever is absent. Paths are kept
    // relative to root, and a file asked for twice is listed twice.
    const auto need = [&](const QString& rel) {
        if (!QFile::exists(root + rel))
            missing << rel;
    };
    for (const char* publicJs : {"jquery-1.10.2.js", "jquery-ui.min.js", "echarts-all.js", "resizeComponents.js"})
        need(QStringLiteral("public/js/") + QLatin1String(publicJs));
    // The name is put straight after "theme": "dark" asks for public/js/themedark.js.
    for (const char* theme : {"infographic", "macarons", "shine", "dark", "blue", "green", "red", "gray", "helianthus"})
        need(QStringLiteral("public/js/theme%1.js").arg(QLatin1String(theme)));
    need(QStringLiteral("indexUses/tree/jquery-1.10.2.js"));
    // The same text serves as the folder name and as the element name in both XML documents, so
    // its spelling and capitals must match in all three places.
    for (const QString& fw : {QStringLiteral("html5"), QStringLiteral("Jquery")}) {
        need(fw + QStringLiteral("/public/css/comment.css"));
        need(fw + QStringLiteral("/public/js/comment.js"));
        const platform::XmlNode kinds = styles.documentElement().findChild(fw);
        for (const platform::XmlNode& style : colours.documentElement().findChild(fw).children()) {
            // The prefix of one colour style, with a closing slash: a folder text of "blue" under
            // html5 gives "html5/blue/".
            const QString C = fw + QLatin1Char('/') + sitegen::childText(style, QStringLiteral("folder")) + QLatin1Char('/');
            // These names are fixed here and do not come from the XML lists, so they are required
            // of each colour style whatever componentstyle.xml says.
            for (const char* css : {"css.css", "movie.css", "css3.css", "reset.css", "jqueryui.css", "TFlash.css", "layout-default.css", "tlayout.css"})
                need(C + QStringLiteral("public/css/") + QLatin1String(css));
            for (const char* js : {"flashshow.js", "jquery.layout.js"})
                need(C + QStringLiteral("public/js/") + QLatin1String(js));
            for (const char* picture : {"line_conn.gif", "loading.gif", "zTreeStandard.gif", "zTreeStandard.png"})
                need(C + QStringLiteral("public/css/images/") + QLatin1String(picture));
            // The lists of the "public" element apply to the whole style. The "file" list goes to
            // the images folder, not to one of its own name.
            const platform::XmlNode pub = kinds.findChild(QStringLiteral("public"));
            for (const QString& f : slList(sitegen::childText(pub, QStringLiteral("css"))))
                need(C + QStringLiteral("public/css/") + f);
            for (const QString& f : slList(sitegen::childText(pub, QStringLiteral("js"))))
                need(C + QStringLiteral("public/js/") + f);
            for (const QString& f : slList(sitegen::childText(pub, QStringLiteral("file"))))
                need(C + QStringLiteral("public/images/") + f);
            for (const platform::XmlNode& kind : kinds.children()) {
                // The "public" element is a sibling of the kinds, but its children are lists and
                // not entries, and they have been checked above.
                if (kind.nodeName() == QLatin1String("public"))
                    continue;
                for (const platform::XmlNode& entry : kind.children()) {
                    // The folder takes the kind's element name, not the entry's, so entries of one
                    // kind share its css, js and images folders.
                    const QString K = C + kind.nodeName() + QLatin1Char('/');
                    for (const QString& f : slList(sitegen::childText(entry, QStringLiteral("css"))))
                        need(K + QStringLiteral("css/") + f);
                    // Both script lists point to the same js folder.
                    for (const QString& field : {QStringLiteral("js"), QStringLiteral("jsBack")})
                        for (const QString& f : slList(sitegen::childText(entry, field)))
                            need(K + QStringLiteral("js/") + f);
                    for (const QString& f : slList(sitegen::childText(entry, QStringLiteral("file"))))
                        need(K + QStringLiteral("images/") + f);
                }
            }
        }
    }
    // Bootstrap and MUI: the comment viewer, the public lists (fonts included) and every style's lists.
    for (const QString& fw : {QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")}) {
        need(fw + QStringLiteral("/public/css/comment.css"));
        need(fw + QStringLiteral("/public/js/comment.js"));
        const platform::XmlNode kinds = styles.documentElement().findChild(fw);
        const platform::XmlNode pub = kinds.findChild(QStringLiteral("public"));
        for (const platform::XmlNode& style : colours.documentElement().findChild(fw).children()) {
            const QString C = fw + QLatin1Char('/') + sitegen::childText(style, QStringLiteral("folder")) + QLatin1Char('/');
            // The folder must exist as a directory, whatever it holds. An existence check alone
            // would also accept a plain file of that name.
            if (!QFileInfo(root + C + QStringLiteral("public/css/images")).isDir())
                missing << C + QStringLiteral("public/css/images/");
            // Pairs the name of a list element with the folder its files lie in, as the two differ
            // for "jsBack" and "file": "a.png" in "file" is looked for as images/a.png.
            const struct {
                const char* list;
                const char* folder;
            } lists[] = {{"css", "css"}, {"js", "js"}, {"jsBack", "js"}, {"file", "images"}, {"fonts", "fonts"}};
            for (const auto& l : lists)
                for (const QString& f : slList(sitegen::childText(pub, QLatin1String(l.list))))
                    need(C + QStringLiteral("public/") + QLatin1String(l.folder) + QLatin1Char('/') + f);
            // A merged site links the public sheets only through noMerge, and the fonts their
            // "../fonts/" references reach must be in the fonts list the run copies.
            const QStringList noMerge = slList(sitegen::childText(pub, QStringLiteral("noMerge")));
            const QStringList fonts = slList(sitegen::childText(pub, QStringLiteral("fonts")));
            // The quote is optional, and the capture stops at a quote, a bracket, "?" or "#". So
            // url('../fonts/x.eot?#iefix') gives "x.eot", which can be compared with the plain
            // names in the fonts list.
            const QRegularExpression fontRef(QStringLiteral("url\\(['\"]?\\.\\./fonts/([^'\")?#]+)"));
            for (const QString& f : slList(sitegen::childText(pub, QStringLiteral("css")))) {
                if (!noMerge.contains(f))
                    missing << C + f + QStringLiteral(" (public sheet not in noMerge)");
                QFile sheet(root + C + QStringLiteral("public/css/") + f);
                // A sheet that is absent has already been recorded by the loop over the lists, so
                // nothing is lost by passing it here.
                if (!sheet.open(QIODevice::ReadOnly))
                    continue;
                for (auto m = fontRef.globalMatch(QString::fromUtf8(sheet.readAll())); m.hasNext();) {
                    const QString font = m.next().captured(1);
                    if (!fonts.contains(font))
                        missing << C + QStringLiteral("fonts/") + font + QStringLiteral(" (named by ") + f + QStringLiteral(", not in fonts)");
                }
            }
            for (const platform::XmlNode& kind : kinds.children()) {
                if (kind.nodeName() == QLatin1String("public"))
                    continue;
                for (const platform::XmlNode& entry : kind.children()) {
                    const QString K = C + kind.nodeName() + QLatin1Char('/');
                    // The same table is used for the entries, but without its fonts row, since
                    // fonts are checked for the public part alone. The names are C strings, so
                    // they are compared by content.
                    for (const auto& l : lists)
                        if (qstrcmp(l.list, "fonts") != 0)
                            for (const QString& f : slList(sitegen::childText(entry, QLatin1String(l.list))))
                                need(K + QLatin1String(l.folder) + QLatin1Char('/') + f);
                    // Library sheets (those the shipped data does not hold) stay their own files.
                    for (const QString& f : slList(sitegen::childText(entry, QStringLiteral("css"))))
                        if (!QFile::exists(QStringLiteral(TARVIK_DATA_DIR "/componentstyle/") + K + QStringLiteral("css/") + f) &&
                            !noMerge.contains(f))
                            missing << K + f + QStringLiteral(" (library sheet not in noMerge)");
                }
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(QLatin1Char('\n')));
}

} // namespace

namespace {

// A build without the libraries used to pass with a warning and ship sites without scripts.
TEST(SiteLibraries, MissingLibrariesStopTheBuildNamingTheSetup)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    // Without cmake on the search path there is nothing to run, and the test is skipped, not
    // failed.
    if (cmake.isEmpty())
        GTEST_SKIP() << "cmake not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess p;
    // The definitions come before -P because CMake reads them in order and the script must already
    // see them. The "none" folder is not created, so SRC names a path that does not exist.
    p.start(cmake, {QStringLiteral("-DSRC=") + dir.path() + QStringLiteral("/none"),
                    QStringLiteral("-DDEST=") + dir.path() + QStringLiteral("/out"), QStringLiteral("-P"),
                    QStringLiteral(TARVIK_SOURCE_DIR "/cmake/sitelib.cmake")});
    // The exit code and the error text mean something only once the process has ended, so a failed
    // start or a run over 60 seconds stops the test here.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("scripts/setup")));
    // The script has to stop before it creates the destination, or a half-made folder could pass
    // for a finished one.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/out")));
}

} // namespace
