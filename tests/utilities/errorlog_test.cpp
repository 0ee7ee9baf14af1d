#include "support/harness.h"
#include "mainwindow/main.h"
#include "utilities/guarded.h"
#include "platform/errors.h"
#include "platform/text.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class ErrorLogTest : public ProgramFolderTest {};

int failingRoutine()
{
    return guarded(327, 0, [&]() -> int { throw platform::EConvertError(QStringLiteral("'abc' is not a valid colour")); });
}

TEST_F(ErrorLogTest, FailureWritesFourCrLfLinesInGbk)
{
    QFile::remove(nativeDir() + "log/log.txt");
    EXPECT_EQ(failingRoutine(), 0);
    EXPECT_TRUE(guarded(12, [] { throw platform::EFileError(QStringLiteral("文件不存在")); }) == false);
    const QByteArray bytes = testsupport::readBytes(nativeDir() + "log/log.txt");
    const QString text = platform::fromGbk(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9) << text.toStdString(); // two entries of four lines and the final empty field
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8} \\d\\d:\\d\\d:\\d\\d$")).match(lines[0]).hasMatch());
    EXPECT_EQ(lines[1], "error: 327");
    EXPECT_EQ(lines[2], "EConvertError");
    EXPECT_EQ(lines[3], "'abc' is not a valid colour");
    EXPECT_EQ(lines[5], "error: 12");
    EXPECT_EQ(lines[7], QStringLiteral("文件不存在"));
    EXPECT_TRUE(bytes.contains(platform::toGbk(QStringLiteral("文件不存在")))); // stored as GBK, not UTF-8
}

TEST_F(ErrorLogTest, MissingLogFolderMeansNoLogAndNoFailure)
{
    QDir(nativeDir() + "log").removeRecursively();
    EXPECT_EQ(failingRoutine(), 0);
    EXPECT_FALSE(QDir(nativeDir() + "log").exists());
}

TEST_F(ErrorLogTest, UnwritableLogLosesTheEntrySilently)
{
    // A "log.txt" that cannot be opened for appending (a folder here, since root
    // writes through permission bits) loses the entry; the routine still returns.
    QDir(nativeDir()).mkpath("log/log.txt");
    EXPECT_EQ(failingRoutine(), 0);
    EXPECT_TRUE(QFileInfo(nativeDir() + "log/log.txt").isDir());
}

} // namespace
