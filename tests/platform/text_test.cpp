#include "platform/text.h"
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(GbkText, ConversionAndByteLength)
{
    struct Case {
        const char* text;
        const char* gbk; // hex
        int length;
    } const cases[] = {
        {"", "", 0},
        {"abc", "616263", 3},
        {"中文", "d6d0cec4", 4},
        {"组件a", "d7e9bcfe61", 5},
        {"€", "80", 1},      // the euro sign is one byte in the Windows code page
        {"·", "a1a4", 2},    // not every two-byte character is Chinese
        {"！", "a3a1", 2},
        {"😀", "3f", 1},     // outside GBK: one "?" for the whole character
        {"a😀b", "613f62", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::toGbk(u(c.text)).toHex(), QByteArray(c.gbk)) << c.text;
        EXPECT_EQ(platform::gbkByteLength(u(c.text)), c.length) << c.text;
    }
    for (const char* s : {"", "abc", "中文", "格式不正确！正确格式：#FFF000或rgba(255,255,0,0.8)！", "€·"})
        EXPECT_EQ(platform::fromGbk(platform::toGbk(u(s))), u(s)) << s;
}

TEST(GbkText, BrokenBytesBecomeQuestionMarks)
{
    EXPECT_EQ(platform::fromGbk(QByteArray::fromHex("61d6")), "a?");   // cut in the middle of a character
    EXPECT_EQ(platform::fromGbk(QByteArray::fromHex("61ff62")), "a?b"); // no such lead byte
}

TEST(GbkText, FilesAreWrittenAndReadAsGbk)
{
    QTemporaryDir dir;
    const QString designerPath = dir.path().replace('/', '\\') + "\\Config.ini";
    ASSERT_TRUE(platform::writeGbkFile(designerPath, u("[System]\r\nname=中文\r\n")));
    ASSERT_TRUE(platform::appendGbkFile(designerPath, u("x=组件\r\n")));
    QFile f(dir.path() + "/Config.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[System]\r\nname=\xd6\xd0\xce\xc4\r\nx=\xd7\xe9\xbc\xfe\r\n"));
    QString text;
    ASSERT_TRUE(platform::readGbkFile(designerPath, text));
    EXPECT_EQ(text, u("[System]\r\nname=中文\r\nx=组件\r\n"));
    EXPECT_FALSE(platform::readGbkFile(designerPath + "x", text));
    // UTF-8 files drop a byte-order mark on reading.
    QFile bom(dir.path() + "/page.xml");
    ASSERT_TRUE(bom.open(QIODevice::WriteOnly));
    bom.write("\xEF\xBB\xBF<p>\xe4\xb8\xad</p>");
    bom.close();
    ASSERT_TRUE(platform::readUtf8File(dir.path() + "/page.xml", text));
    EXPECT_EQ(text, u("<p>中</p>"));
}

TEST(GbkText, ConvertsOnSeveralThreadsAtOnce)
{
    // Each thread keeps its own converter; a shared one would mix their states.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&wrong, t] {
            const QString text = u("线程") + QString::number(t) + u("组件");
            for (int i = 0; i < 2000; ++i)
                if (platform::fromGbk(platform::toGbk(text)) != text)
                    ++wrong;
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
