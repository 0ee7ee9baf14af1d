#include "platform/xml.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A page is checked for UTF-8 in blocks of sixty-four bytes, then sixteen, then eight:
// a sequence at any offset of a run longer than a few blocks, in a block, across the
// edge of one or in the tail shorter than any, is found as it is in a short text.
TEST(PageReadUtf8, SequencesAtEveryOffsetOfLongAsciiRuns)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool valid;
    } inserts[] = {
        {"two bytes", QByteArray("\xC3\xA9"), true},
        {"three bytes", QByteArray("\xE9\xBB\x98"), true},
        {"four bytes", QByteArray("\xF0\x9F\x98\x80"), true},
        {"stray continuation", QByteArray("\x80"), false},
        {"overlong", QByteArray("\xC0\xAF"), false},
        {"past U+10FFFF", QByteArray("\xF4\x90\x80\x80"), false},
    };
    for (const auto& c : inserts)
        for (int at = 0; at <= 200; ++at) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at));
            QByteArray bytes(200, 'a');
            bytes.insert(at, c.bytes);
            EXPECT_EQ(platform::isUtf8Text(bytes), c.valid);
            // Two of them, the second a block further on.
            QByteArray twice = bytes;
            twice.insert(qMin<int>(twice.size(), at + 70), c.bytes);
            EXPECT_EQ(platform::isUtf8Text(twice), c.valid);
            if (c.bytes.size() > 1) {
                QByteArray cut(at, 'a');
                cut += c.bytes.left(c.bytes.size() - 1);
                EXPECT_FALSE(platform::isUtf8Text(cut));
            }
        }
}

} // namespace
