/*
 * Scans the source tree as plain text and reports forbidden calls, weak definitions and includes
 * that cross folder borders. Each file is read, passed through stripped(), which blanks what is
 * not code without moving anything, and then matched against regular expressions; a hit becomes a
 * line with path and line number. The first test runs this scanner over small samples to show what
 * it catches and what it lets through, and the others run it over the tree below
 * TARVIK_SOURCE_DIR, which has to be a string literal because it is joined to "/src" at compile
 * time.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Dialogs, processes and settings go through src/platform only, and src/platform
// stands on its own. Comments and string literals do not count.
namespace {

// Blanks out comments (and, unless keepStrings, string and character literals),
// keeping every line break so positions still give line numbers.
QString stripped(const QString& src, bool keepStrings)
{
    // The scan reads src while blanks go into out, so text already blanked never affects how the
    // next character is judged. Both keep the same length, so an offset in one is valid in the
    // other.
    QString out = src;
    const qsizetype n = src.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = src[i];
        // At the last character next is a null character, which matches none of the marks below.
        const QChar next = i + 1 < n ? src[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            qsizetype e = src.indexOf(QLatin1Char('\n'), i);
            if (e < 0)
                e = n;
            blank(i, e);
            i = e;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype e = src.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !(src[i - 1].isLetterOrNumber() || src[i - 1] == QLatin1Char('_')))) {
            const qsizetype open = src.indexOf(QLatin1Char('('), i + 2);
            if (open < 0) {
                ++i;
                continue;
            }
            // A raw string ends only at its own delimiter, so quotes and backslashes inside it
            // mean nothing. For R"x(QSettings)x" the mid() call yields x, and the search is for
            // )x".
            const QString close = QLatin1Char(')') + src.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype e = src.indexOf(close, open);
            e = e < 0 ? n : e + close.size();
            if (!keepStrings)
                blank(i + 1, e);
            // The scan jumps past the literal even when its text is kept, so a "//" inside a
            // string is not taken for a comment.
            i = e;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && src[i - 1].isLetterOrNumber()))) {
            // A quote after a digit is a digit separator (1'000), not a literal.
            qsizetype e = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. A line break does end it, which confines an unpaired quote to its own line
            // unless a backslash precedes the break.
            while (e < n && src[e] != c && src[e] != QLatin1Char('\n'))
                e += src[e] == QLatin1Char('\\') ? 2 : 1;
            // The two-character step can carry e past the end of the text, so it is brought back
            // to n here.
            e = qMin(e + 1, n);
            if (!keepStrings)
                blank(i + 1, e - 1);
            i = e;
        } else {
            ++i;
        }
    }
    return out;
}

// what is the label printed in a finding; pattern is matched against text whose comments and
// literals are already blanked.
struct Rule {
    const char* what;
    QRegularExpression pattern;
};

const QList<Rule>& codeRules()
{
    // The patterns are built on the first call and shared by all files. QProcess::start has no
    // closing word boundary, so startDetached matches too. The lookbehind before system and popen
    // rejects a preceding word character, dot or ">", which leaves out mysystem(, obj.system( and
    // p->system(, while the colon in std::system( passes.
    static const QList<Rule> rules = {
        {"QMessageBox::", QRegularExpression(QStringLiteral("\\bQMessageBox\\s*::"))},
        {"QFileDialog::", QRegularExpression(QStringLiteral("\\bQFileDialog\\s*::"))},
        {"QInputDialog::", QRegularExpression(QStringLiteral("\\bQInputDialog\\s*::"))},
        {"QProcess::start", QRegularExpression(QStringLiteral("\\bQProcess\\s*::\\s*start"))},
        {"QProcess::execute", QRegularExpression(QStringLiteral("\\bQProcess\\s*::\\s*execute\\b"))},
        {"system(", QRegularExpression(QStringLiteral("(?<![\\w.>])system\\s*\\("))},
        {"popen(", QRegularExpression(QStringLiteral("(?<![\\w.>])popen\\s*\\("))},
        {"QSettings", QRegularExpression(QStringLiteral("\\bQSettings\\b"))},
    };
    return rules;
}

int lineOf(const QString& text, qsizetype offset)
{
    return static_cast<int>(text.left(offset).count(QLatin1Char('\n'))) + 1;
}

QStringList codeViolations(const QString& fileName, const QString& source)
{
    QStringList found;
    const QString code = stripped(source, false);
    // Findings come grouped by rule, not by line, and each match counts: "QSettings s(path,
    // QSettings::IniFormat);" gives two.
    for (const Rule& r : codeRules()) {
        auto it = r.pattern.globalMatch(code);
        while (it.hasNext()) {
            const auto m = it.next();
            found << QStringLiteral("%1:%2: %3").arg(fileName).arg(lineOf(code, m.capturedStart())).arg(QLatin1String(r.what));
        }
    }
    return found;
}

QStringList includeViolations(const QString& fileName, const QString& source, const QStringList& otherFolders)
{
    QStringList found;
    // Strings are kept because the quoted name of an include would otherwise be blanked with them.
    // Comments still go, so an include that is commented out is not reported.
    const QString code = stripped(source, true);
    // The group captures the text up to the first slash, so "platform/paths.h" yields platform. An
    // include without a slash does not match.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^/>\"]+)/"),
                                            QRegularExpression::MultilineOption);
    auto it = include.globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        if (otherFolders.contains(m.captured(1)))
            found << QStringLiteral("%1:%2: includes %3/").arg(fileName).arg(lineOf(code, m.capturedStart())).arg(m.captured(1));
    }
    return found;
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList sourceFiles(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cc")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // A directory iterator promises no order; sorting makes the report the same from run to run.
    files.sort();
    return files;
}

TEST(Wrappers, ScannerCatchesCallsButNotCommentsOrTexts)
{
    struct Case {
        const char* code;
        bool violation;
    } const cases[] = {
        {"QMessageBox::information(this, t, m);", true},
        {"QMessageBox ::warning(this, t, m);", true},
        {"auto f = QFileDialog::getOpenFileName();", true},
        {"QInputDialog::getText(p, a, b);", true},
        {"QProcess::startDetached(exe, args);", true},
        {"QProcess::execute(exe, args);", true},
        {"std::system(cmd);", true},
        {"system (cmd);", true},
        {"FILE* p = popen(cmd, \"r\");", true},
        {"QSettings s(path, QSettings::IniFormat);", true},
        {"// QMessageBox::information(...) is not used here", false},
        {"/* QSettings\n   system(x) */ int a;", false},
        {"auto t = QStringLiteral(\"QMessageBox::\");", false},
        {"auto r = R\"x(QSettings)x\";", false},
        {"platform::ui::message(text);", false},
        {"proc.start(exe, args);", false}, // only the static entry points are matched
        {"fs::filesystem(x); obj.system(1); p->system(2); mysystem(3);", false},
        {"char q = '\"'; QMessageBox::about(p, a, b);", true}, // a quote character does not hide the call
        {"int big = 1'000; QSettings s;", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!codeViolations("sample.cpp", QString::fromUtf8(c.code)).isEmpty(), c.violation) << c.code;

    const QStringList others{QStringLiteral("mainwindow"), QStringLiteral("utilities")};
    EXPECT_EQ(includeViolations("p.h", "#include \"mainwindow/main.h\"\n", others).size(), 1);
    EXPECT_EQ(includeViolations("p.h", "  #  include <utilities/guarded.h>\n", others).size(), 1);
    // Only folders named in others count, so platform and QtCore pass although both includes have
    // a slash.
    EXPECT_TRUE(includeViolations("p.h", "#include \"platform/paths.h\"\n#include <QtCore/QString>\n", others).isEmpty());
    EXPECT_TRUE(includeViolations("p.h", "// #include \"mainwindow/main.h\"\n", others).isEmpty());
}

TEST(Wrappers, NoDirectDialogsProcessesOrSettingsOutsidePlatform)
{
    const QString src = QStringLiteral(TARVIK_SOURCE_DIR "/src");
    // The closing slash limits the exemption to this one folder; a sibling whose name merely
    // begins with "platform" would still be scanned.
    const QString platformDir = src + QStringLiteral("/platform/");
    const QStringList files = sourceFiles(src);
    // With a wrong source path there would be no files, no findings and a test that passes without
    // checking anything.
    ASSERT_FALSE(files.isEmpty());
    QStringList found;
    for (const QString& file : files)
        if (!file.startsWith(platformDir))
            found << codeViolations(QDir(src).relativeFilePath(file), readAll(file));
    EXPECT_TRUE(found.isEmpty()) << "use platform::ui / the platform layer instead:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

// In a static library a weak stand-in and the real routine are both candidates, and
// which one a link picks depends on the objects it happens to pull in.
TEST(Wrappers, NoWeakDefinitionsInTheCore)
{
    static const QRegularExpression weak(
        QStringLiteral("__attribute__\\s*\\(\\(\\s*weak\\b|\\[\\[\\s*gnu::weak\\b|#\\s*pragma\\s+weak\\b"));
    // The pattern is tried on two samples first, since one that matches nothing would also leave
    // the list of findings empty.
    EXPECT_TRUE(weak.match(QStringLiteral("__attribute__((weak)) void f() {}")).hasMatch());
    EXPECT_TRUE(weak.match(QStringLiteral("[[gnu::weak]] void f() {}")).hasMatch());
    const QString src = QStringLiteral(TARVIK_SOURCE_DIR "/src");
    QStringList found;
    for (const QString& file : sourceFiles(src)) {
        const QString code = stripped(readAll(file), false);
        auto it = weak.globalMatch(code);
        // The next() inside the expression is what moves the loop on, so it must be called exactly
        // once per pass.
        while (it.hasNext())
            found << QStringLiteral("%1:%2").arg(QDir(src).relativeFilePath(file)).arg(lineOf(code, it.next().capturedStart()));
    }
    EXPECT_TRUE(found.isEmpty()) << "stand-ins are plain definitions in the folder's *_standins.cpp:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Wrappers, PlatformIncludesNothingOfTheOtherFolders)
{
    const QString src = QStringLiteral(TARVIK_SOURCE_DIR "/src");
    // The folder names come from the disk, so a new folder under src is covered without a change
    // here.
    QStringList others = QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    others.removeAll(QStringLiteral("platform"));
    // Guards against an empty or wrong folder list, with which no include could ever be reported.
    ASSERT_TRUE(others.contains(QStringLiteral("mainwindow")));
    QStringList found;
    for (const QString& file : sourceFiles(src + QStringLiteral("/platform")))
        found << includeViolations(QDir(src).relativeFilePath(file), readAll(file), others);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
