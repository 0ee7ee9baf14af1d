#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "generator/sitegen_page.h"
#include <QStringList>
#include <QVarLengthArray>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

// The texts indented one by one through one pass, as a container's children are.
void indentApart(QString& out, const QVarLengthArray<QString, 4>& texts, int n, int first = -1)
{
    qsizetype total = 0;
    for (const QString& t : texts)
        total += t.size();
    bs2::IndentOut o(out, bs2::IndentOut::expected(total, n));
    bs2::IndentPass pass(o, n, first);
    for (const QString& t : texts)
        pass.add(reinterpret_cast<const char16_t*>(t.utf16()), reinterpret_cast<const char16_t*>(t.utf16()) + t.size());
}

// A container's children are indented one by one straight into its markup; that must be
// what indenting their joined markup gives, also where a break is split between two
// children, ends the whole, or a child is empty. Without it a CR LF split over two
// children would become two breaks, or a trailing break would start an empty line.
TEST(Bs2Indent, ChildrenIndentedApartAsIfJoined)
{
    const QStringList cases[] = {
        {"<a>\r"},
        {"<a>\r", "<b>\r"},
        {"<a>\r", "\n<b>\r"},         // CR LF split over two children: one break
        {"<a>\r", "\n"},              // ... and ending the whole
        {"<a>\r", "", "\n<b>"},       // an empty child between the CR and the LF
        {"<a>\n", "\r<b>"},           // LF then CR: two breaks
        {"<a>\r\n", "<b>\r\n"},
        {"<a>\r\r", "<b>\r"},         // an empty line inside
        {"<a>\r", "\r"},              // the whole ends in two breaks
        {"\r<a>", "<b>"},             // a break first
        {"<a>", "<b>"},               // no break between
        {"", "<a>\r"},
        {"x"},
        {"\r"},
        {"\n\r\n\r"},
        {"<p>\xe4\xb8\xad\xe6\x96\x87</p>\r", "<p>0123456789abcdef0123456789</p>\r\n<q>\r"}, // longer than a scan step
        {"\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r<a>", "\n\n\n\n\n\n\n\n"},  // short lines: the room grows
    };
    for (const QStringList& parts : cases)
        for (int n : {0, 1, 2}) {
            QVarLengthArray<QString, 4> texts;
            for (const QString& p : parts)
                texts.append(p);
            const QString joined = parts.join(QString());
            QString out = QStringLiteral("lead");
            indentApart(out, texts, n);
            EXPECT_EQ(out, QStringLiteral("lead") + sitegen::indentLines(joined, n)) << ::testing::PrintToString(joined) << " n=" << n;
            // With fewer tabs before the first line, the rest as before.
            if (n > 0) {
                QString fewer;
                indentApart(fewer, texts, n, n - 1);
                EXPECT_EQ(fewer, sitegen::indentLines(joined, n).mid(1)) << ::testing::PrintToString(joined) << " n=" << n;
            }
        }
}

} // namespace
