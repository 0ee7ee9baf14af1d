/*
 * Checks that getLangText hands back the text it was given, whatever identifier comes with it,
 * zero and a shared one included, after loadLangTable has run.
 */
#include "utilities/UnitLanguage.h"
#include <gtest/gtest.h>

namespace {

TEST(LangText, ReturnsTheGivenTextWhateverTheIdentifier)
{
    struct Case {
        const char* text;
        int id;
    } const cases[] = {
        {"", 10501},
        {"保存", 0},
        {"组件工具", 10023},
        {"组件面板", 10023}, // one identifier, two texts: each call gets its own
        {"网络连接错误！5001", 10552},
        {"列表", 10744},
    };
    loadLangTable();
    for (const Case& c : cases)
        EXPECT_EQ(getLangText(QString::fromUtf8(c.text), c.id), QString::fromUtf8(c.text)) << c.text << " " << c.id;
}

} // namespace
