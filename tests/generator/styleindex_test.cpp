#include "generator/sitegen_style.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "support/harness.h"
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray stylesWithCss(const char* css)
{
    return QByteArray("<componentstyle><Bootstrap><public><css>") + css + "</css></public></Bootstrap></componentstyle>";
}

// A styles file is parsed once for as long as its bytes stay the same; whatever else
// happens to it in between (a rewrite of the same size and time, another file, damage,
// removal) is read as it is at each load.
TEST(StyleIndex, EachLoadReadsTheFileAsItIsThen)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/componentstyle.xml");
    const QString other = dir.path() + QStringLiteral("/other.xml");
    const QString path = platform::fs::designer(file);
    testsupport::writeBytes(other, stylesWithCss("o.css"));
    struct Step {
        const char* what;
        QByteArray bytes; // empty: the file is removed
        bool sameTime;    // the file's time is set back to the one before
        const char* css;  // null: the load fails
    } steps[] = {
        {"first read", stylesWithCss("a.css"), false, "a.css"},
        {"same bytes again", stylesWithCss("a.css"), false, "a.css"},
        {"same size and time, other bytes", stylesWithCss("b.css"), true, "b.css"},
        {"damaged", QByteArray("<componentstyle><broken"), false, nullptr},
        {"the first bytes back", stylesWithCss("a.css"), false, "a.css"},
        {"removed", QByteArray(), false, nullptr},
        {"back again", stylesWithCss("a.css"), false, "a.css"},
    };
    sitegen::StyleIndex kept;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const QDateTime before = QFileInfo(file).lastModified();
        if (s.bytes.isEmpty()) {
            QFile::remove(file);
        } else {
            testsupport::writeBytes(file, s.bytes);
            if (s.sameTime) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.setFileTime(before, QFileDevice::FileModificationTime));
            }
        }
        sitegen::StyleIndex styles;
        if (!s.css) {
            EXPECT_THROW(styles.load(path), platform::EXmlError);
            continue;
        }
        styles.load(path);
        EXPECT_EQ(styles.publicList(QStringLiteral("Bootstrap"), QStringLiteral("css")), QString::fromLatin1(s.css));
        // Another file read in between changes neither.
        if (kept.publicList(QStringLiteral("Bootstrap"), QStringLiteral("css")).isEmpty())
            kept.shareFrom(styles);
        sitegen::StyleIndex between;
        between.load(platform::fs::designer(other));
        EXPECT_EQ(between.publicList(QStringLiteral("Bootstrap"), QStringLiteral("css")), QStringLiteral("o.css"));
        EXPECT_EQ(styles.publicList(QStringLiteral("Bootstrap"), QStringLiteral("css")), QString::fromLatin1(s.css));
    }
    EXPECT_EQ(kept.publicList(QStringLiteral("Bootstrap"), QStringLiteral("css")), QStringLiteral("a.css"));
}

} // namespace
