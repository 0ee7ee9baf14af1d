/*
 * Throws exceptions of several kinds and compares the type name and message read back inside the
 * handler, covering platform errors, a standard exception and a thrown int. A second test reads a
 * platform error through its std::exception base.
 */
#include "platform/errors.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

platform::FailureText describe(const std::function<void()>& thrower)
{
    try {
        thrower();
    } catch (...) {
        // The call takes no argument, so it has to sit inside the handler, where the exception is
        // still the current one.
        return platform::describeCurrentException();
    }
    // Reached only when the thrower returns normally.
    return {};
}

TEST(Errors, TypeNameAndMessageOfWhateverWasThrown)
{
    struct Case {
        std::function<void()> thrower;
        const char* type;
        const char* message;
    } const cases[] = {
        {[] { throw platform::EConvertError(QStringLiteral("'x' 不是数字")); }, "EConvertError", "'x' 不是数字"},
        {[] { throw platform::EListError(QStringLiteral("List index out of bounds (3)")); }, "EListError",
         "List index out of bounds (3)"},
        {[] { throw platform::EFileError(QStringLiteral("line 1\r\nline 2")); }, "EFileError", "line 1\r\nline 2"},
        {[] { throw platform::ETarvik(QStringLiteral("m")); }, "ETarvik", "m"},
        {[] { throw std::out_of_range("index 7"); }, "std::out_of_range", "index 7"},
        {[] { throw 42; }, "unknown", ""},
    };
    for (const Case& c : cases) {
        const platform::FailureText f = describe(c.thrower);
        EXPECT_EQ(f.typeName, QString::fromUtf8(c.type));
        EXPECT_EQ(f.message, QString::fromUtf8(c.message));
    }
}

TEST(Errors, OwnFailuresAreStandardExceptions)
{
    const platform::EZipError e(QStringLiteral("包损坏"));
    const std::exception& base = e;
    EXPECT_STREQ(base.what(), "包损坏");
    EXPECT_EQ(e.typeName(), "EZipError");
}

} // namespace
