#include "generator/sitegen_page.h"
#include <gtest/gtest.h>

namespace {

using sitegen::PageIndex;

// Texts taken ahead (takeTexts) share the values that repeat across entries; what each
// element reads must stay what reading it when asked gives: layout-only text reads empty,
// spaces around a value stay, and values that merely begin alike are not taken for one
// another.
TEST(PageReadTexts, TakenAheadReadAsReadWhenAsked)
{
    const char* const values[] = {
        "0", "0", "00", "34", "3", "True", "True ", " True", "\r\n\t", "\n", "\t\t",
        "text 1", "text 10", "名", "名字", "a&amp;b", "a&amp;b", "<![CDATA[x<y]]>", "<![CDATA[x<y]]>",
        "0123456789012345678901234", "0123456789012345678901234", "012345678901234567890123", "<i>a</i><i>b</i>", "",
    };
    QString xml = QStringLiteral("<page><componet>");
    int n = 0;
    for (const char* v : values) {
        // Each value in two entries, under a name both share and one of its own.
        for (int copy = 0; copy < 2; ++copy, ++n)
            xml += QStringLiteral("<c%1><name>c%1</name><v>%2</v><w%1>%2</w%1></c%1>").arg(n).arg(QString::fromUtf8(v));
    }
    xml += QStringLiteral("</componet></page>");
    PageIndex ahead, asked;
    ahead.loadFromText(xml);
    asked.loadFromText(xml);
    ahead.takeTexts();
    ASSERT_EQ(ahead.comps.size(), n);
    for (int i = 0; i < n; ++i) {
        const QString own = QStringLiteral("w%1").arg(i);
        SCOPED_TRACE(asked.comps[i].get(u"v").toStdString());
        EXPECT_EQ(ahead.comps[i].get(u"v"), asked.comps[i].get(u"v"));
        EXPECT_EQ(ahead.comps[i].get(u"v").isNull(), asked.comps[i].get(u"v").isNull());
        EXPECT_EQ(ahead.comps[i].get(own), asked.comps[i].get(own));
    }
    EXPECT_EQ(asked.comps[16].get(u"v"), QString());       // "\r\n\t" is layout
    EXPECT_EQ(asked.comps[14].get(u"v"), QStringLiteral(" True"));
}

} // namespace
