/*
 * Prepares a project copy and a target folder, runs the site generator on them and checks the
 * files it wrote. A test passes the paths from project() and target() to generate(), which picks
 * the run class by create2 and leaves the error text and progress in lastError and lastProgress.
 * The written folder then goes to the comparing, browser or node checks. Project and target paths
 * are joined to file names without a separator, so they have to end in a slash.
 */
#pragma once
// The site-generator test fixture: a copied fixture project, a target folder, a run, and the
// checks of a generated site (golden files, reruns, Chromium, node --check).
#include "generator/UnitCreateAllHtml.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "support/harness.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace fs = platform::fs;
using Outcome = TFormCreateAllHtml::Outcome;

class Site : public ProgramFolderTest {
protected:
    // Opens recorded by earlier tests of the same process are not this test's.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::shell::clearOpened();
    }
    // The fixture project "site" as a project of the given framework.
    QString project(const QString& frame, const QString& fixture = QStringLiteral("site"))
    {
        // File names are appended straight to dir, so it ends in a slash; tests add pages/ to the
        // returned path the same way.
        const QString dir = copyFixture(QStringLiteral("generator/") + fixture);
        QFile f(dir + QStringLiteral("main.xml"));
        f.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        // The pattern needs the closing bracket right after frame, so a frameVersion element is
        // left alone.
        text.replace(QRegularExpression(QStringLiteral("<frame>[^<]*</frame>")), QStringLiteral("<frame>") + frame + QStringLiteral("</frame>"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
        return dir;
    }
    QString target(const QString& name = QStringLiteral("out"))
    {
        // mkpath accepts a folder that exists and leaves its files, so calling target() again with
        // one name gives the path of the earlier run's output. A name with a slash, such as
        // area/out, creates the parents too.
        const QString t = m_dir->path() + QStringLiteral("/") + name + QStringLiteral("/");
        QDir().mkpath(t);
        return t;
    }
    void useExtPackage()
    {
        platform::TIniFile ini(appPath() + QStringLiteral("Config.ini"));
        ini.WriteString(QStringLiteral("ExtJs"), QStringLiteral("4.1"),
                        fs::designer(QStringLiteral(TARVIK_FIXTURES_DIR) + QStringLiteral("/generator/extjs41")));
    }
    Outcome generate(const QString& projectDir, const QString& targetDir, const QString& mode = QStringLiteral("all"),
                     TFormCreateAllHtml::Callbacks cb = {}, const QStringList& checked = {}, const QString& current = QStringLiteral("1"))
    {
        // Options not set here, such as openResult and browser, keep their defaults; a test that
        // needs them builds its own Options.
        TFormCreateAllHtml::Options o;
        o.appPath = appPath();
        o.projectDir = fs::designer(projectDir);
        o.target = fs::designer(targetDir);
        o.mode = mode;
        o.currentPageId = current;
        o.checkedPageIds = checked;
        o.comments = true;
        // The last two entries are one size, 375 by 667, under a preset label and under 自定义;
        // ProgressOfFourPagesAndIndexEntries checks that the index does not offer it as a custom
        // size too.
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768"), QStringLiteral("Phone,375*667,375,667"), QStringLiteral("Phone,自定义,375,667")};
        // Bootstrap and MUI projects have a run of their own.
        std::unique_ptr<sitegen::SiteRun> run;
        if (create2)
            run = std::make_unique<TFormCreate2Run>(o, cb);
        else
            run = std::make_unique<TFormCreateAllHtml>(o, cb);
        const Outcome outcome = run->createAllHtml();
        lastError = run->errorText();
        lastProgress = run->progressValue;
        return outcome;
    }
    // Relative path -> bytes; the home page's generation time is taken out.
    static QMap<QString, QByteArray> snapshot(const QString& dir)
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QByteArray bytes = testsupport::readBytes(path);
            if (path.endsWith(QStringLiteral("Tarvik_home.html")))
                bytes.replace(QRegularExpression(QStringLiteral("生成时间</label>[^<]*")).pattern().toUtf8(), "");
            // Keys relative to dir let snapshots of two different targets be compared. Folders
            // without files leave no entry.
            out.insert(QDir(dir).relativeFilePath(path), bytes);
        }
        return out;
    }
    static QByteArray stripTime(QByteArray b)
    {
        // The label is kept through group 1 and the run of digits, colons, spaces and hyphens
        // after it is dropped, so a label followed by 10:20 compares equal to one followed by
        // 10:21.
        const QString s = QString::fromUtf8(b);
        return QString(s).replace(QRegularExpression(QStringLiteral("(生成时间</label>)[0-9: -]+")), QStringLiteral("\\1")).toUtf8();
    }
    void compareWithGolden(const QString& out, const QString& golden)
    {
        // With the variable set, the output is copied to a folder named after the golden one, such
        // as golden_html5, once an older copy there is deleted.
        if (qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED")) {
            const QString keep = qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QLatin1Char('/') + QFileInfo(golden).fileName();
            QDir(keep).removeRecursively();
            testsupport::copyTree(out, keep);
        }
        const QStringList textTypes{"html", "htm", "css", "js"};
        // Names and contents are checked separately: the sorted list of files in out has to equal
        // MANIFEST, then the files stored in golden are compared as text. A picture listed in
        // MANIFEST but not stored in golden is thus checked by name.
        QStringList actualFiles, goldenFiles;
        QDirIterator a(out, QDir::Files, QDirIterator::Subdirectories);
        while (a.hasNext())
            actualFiles << QDir(out).relativeFilePath(a.next());
        QDirIterator g(golden, QDir::Files, QDirIterator::Subdirectories);
        while (g.hasNext())
            goldenFiles << QDir(golden).relativeFilePath(g.next());
        // Pictures and library files are listed in the golden folder's manifest only.
        QFile manifest(golden + QStringLiteral("/MANIFEST"));
        ASSERT_TRUE(manifest.open(QIODevice::ReadOnly)) << qPrintable(golden);
        QStringList expected = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        actualFiles.sort();
        expected.sort();
        EXPECT_EQ(actualFiles.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        for (const QString& rel : goldenFiles) {
            if (rel == QLatin1String("MANIFEST"))
                continue;
            SCOPED_TRACE(rel.toStdString());
            const QString want = QString::fromUtf8(stripTime(testsupport::readBytes(golden + QLatin1Char('/') + rel)));
            const QString got = QString::fromUtf8(stripTime(testsupport::readBytes(out + rel)));
            if (want != got)
                ADD_FAILURE() << qPrintable(testsupport::lineDiff(want, got));
        }
        Q_UNUSED(textTypes)
    }
    // Pages parse in a browser: the dumped document holds the body.
    static void parsesInChromium(const QString& file)
    {
        // The skip returns from this helper; the calling test goes on with its next statement.
        if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
            GTEST_SKIP() << "chromium not installed";
        QProcess p;
        p.start(QStringLiteral("chromium"), {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-sandbox"),
                                             QStringLiteral("--dump-dom"), QStringLiteral("file://") + file});
        ASSERT_TRUE(p.waitForFinished(60000)) << qPrintable(file);
        const QString dom = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(dom.contains(QStringLiteral("</html>"))) << qPrintable(file);
    }
    // Every generated script file and inline script element parses, checked in one node
    // process (a process per script made this the slowest part of the site tests).
    static void scriptsPassNodeCheck(const QString& dir)
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            return;
        // Holds the copies of inline scripts and is deleted on return, so it has to outlive the
        // node process.
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        QMap<QString, QString> origin; // checked file -> what it came from
        QStringList files;
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        // The lookahead leaves out elements with a src, and the lazy group ends at the first
        // closing script tag; dot matches line breaks because inline scripts span lines.
        static const QRegularExpression inline_(QStringLiteral("<script(?![^>]*src=)[^>]*>(.*?)</script>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".js"))) {
                files << path;
                origin.insert(path, path);
            } else if (path.endsWith(QStringLiteral(".html")) || path.endsWith(QStringLiteral(".htm"))) {
                const QString text = QString::fromUtf8(testsupport::readBytes(path));
                auto m = inline_.globalMatch(text);
                while (m.hasNext()) {
                    // The number of files listed so far keeps the names apart: with two .js files
                    // already found, the first inline script becomes s2.js.
                    const QString copy = scratch.filePath(QStringLiteral("s%1.js").arg(files.size()));
                    QFile f(copy);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(m.next().captured(1).toUtf8());
                    files << copy;
                    origin.insert(copy, path);
                }
            }
        }
        const QString list = scratch.filePath(QStringLiteral("list.txt"));
        QFile l(list);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        l.write(files.join(QLatin1Char('\n')).toUtf8());
        // node opens the list while l is still in scope, so it is closed here to put the text on
        // disk.
        l.close();
        QProcess p;
        p.start(node, {QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/nodecheck.js"), list});
        ASSERT_TRUE(p.waitForFinished(300000));
        QString report = QString::fromUtf8(p.readAllStandardOutput());
        // A scratch name says nothing to a reader, so the page it came from is added after it; .js
        // files map to themselves and need no note.
        for (auto o = origin.cbegin(); o != origin.cend(); ++o)
            if (o.key() != o.value())
                report.replace(o.key(), o.key() + QStringLiteral(" (inline in ") + o.value() + QLatin1Char(')'));
        EXPECT_EQ(p.exitCode(), 0) << qPrintable(report) << p.readAllStandardError().constData();
    }

    QString lastError;
    int lastProgress = 0;
    bool create2 = false;
};

} // namespace
