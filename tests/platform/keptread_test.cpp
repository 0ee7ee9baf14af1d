#include "platform/keptread.h"
#include "support/harness.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const platform::KeptFileRead& r) { return QByteArray(r.data(), r.size()); }

// Reads on one thread share a kept buffer: a read made while another is alive keeps the
// first one's bytes as they were, each read is followed by its zero bytes, and a buffer
// let go after an outsize file serves the next read as well.
TEST(KeptFileRead, ReadsOnOneThreadKeepEachOthersBytes)
{
    QTemporaryDir dir;
    const QString small = dir.path() + QStringLiteral("/small.xml");
    const QString other = dir.path() + QStringLiteral("/other.xml");
    const QString big = dir.path() + QStringLiteral("/big.xml");
    const QString empty = dir.path() + QStringLiteral("/empty.xml");
    testsupport::writeBytes(small, QByteArray("<a>small</a>"));
    testsupport::writeBytes(other, QByteArray(10000, 'o'));
    QByteArray outsize(5 << 20, 'b');
    outsize[outsize.size() - 1] = 'e';
    testsupport::writeBytes(big, outsize);
    testsupport::writeBytes(empty, QByteArray());

    {
        const platform::KeptFileRead first(small, 32);
        ASSERT_TRUE(first.opened());
        {
            const platform::KeptFileRead second(other, 8);
            EXPECT_EQ(bytesOf(second), QByteArray(10000, 'o'));
            EXPECT_EQ(QByteArray(second.data() + second.size(), 8), QByteArray(8, '\0'));
        }
        EXPECT_EQ(bytesOf(first), QByteArray("<a>small</a>"));
        EXPECT_EQ(QByteArray(first.data() + first.size(), 32), QByteArray(32, '\0'));
    }
    {
        const platform::KeptFileRead read(big);
        EXPECT_EQ(bytesOf(read), outsize);
    }
    {
        const platform::KeptFileRead read(other, 4);
        EXPECT_EQ(bytesOf(read), QByteArray(10000, 'o'));
        EXPECT_EQ(QByteArray(read.data() + read.size(), 4), QByteArray(4, '\0'));
    }
    {
        const platform::KeptFileRead read(empty, 4);
        EXPECT_TRUE(read.opened());
        EXPECT_EQ(read.size(), 0);
        EXPECT_EQ(QByteArray(read.data(), 4), QByteArray(4, '\0'));
    }
    for (const QString& missing : {dir.path() + QStringLiteral("/none.xml"), dir.path()}) {
        const platform::KeptFileRead read(missing);
        EXPECT_FALSE(read.opened()) << qPrintable(missing);
        EXPECT_EQ(read.size(), 0);
    }
}

// A file read straight into an array: the array holds the bytes alone, the zeros after them
// stay in its room (also in a copy, which shares it), and what cannot be opened as a file
// leaves it empty. Sizes around the first room's edge take the path that grows it.
TEST(KeptFileRead, WholeFileReadsIntoTheCallersArray)
{
    QTemporaryDir dir;
    for (const qsizetype size : {0, 5, 4062, 4063, 4064, 4096, 100000}) {
        const QString path = dir.path() + QStringLiteral("/f%1.xml").arg(size);
        QByteArray want(size, 'x');
        for (qsizetype i = 0; i < size; i += 7)
            want[i] = char('a' + i % 26);
        testsupport::writeBytes(path, want);
        QByteArray got("left over");
        ASSERT_TRUE(platform::readWholeFile(path, 32, got)) << size;
        EXPECT_EQ(got, want) << size;
        const QByteArray copy = got;
        EXPECT_EQ(QByteArray(copy.constData() + copy.size(), 32), QByteArray(32, '\0')) << size;
    }
    for (const QString& missing : {dir.path() + QStringLiteral("/none.xml"), dir.path()}) {
        QByteArray got("left over");
        EXPECT_FALSE(platform::readWholeFile(missing, 8, got)) << qPrintable(missing);
        EXPECT_TRUE(got.isEmpty());
    }
}

} // namespace
