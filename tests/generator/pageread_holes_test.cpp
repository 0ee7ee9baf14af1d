#include "generator/sitegen_page.h"
#include <gtest/gtest.h>
#include <QStringList>
#include <cstring>
#include <iterator>

namespace {

using sitegen::Comp;
using sitegen::Holes;
using sitegen::PageIndex;

// Which of `names` the element list holds, the slow way: one compare with each element.
quint64 heldSlowly(const QStringList& elements, const char* const* names, int count)
{
    quint64 held = 0;
    for (int k = 0; k < count; ++k)
        if (elements.contains(QString::fromUtf8(names[k])))
            held |= quint64(1) << k;
    return held;
}

// Names sharing a filter slot, or a whole tag (same length, ends and second letter but
// for its case), must still be told apart by a full compare; 48 names fill the filter
// enough that some share slots whatever the hash. Where each held name lies is where the
// first element of that name does (get() reads it), names past the 32nd too.
TEST(PageReadHolds, NamesOfOneSlotOrTagAreToldApart)
{
    static const char* const kNames[] = {
        "abc",       "aBc",      "image",    "hover",    "hover1",   "hover2",   "bullet",   "flash",
        "fontSize",  "fontsize", "color",    "colour",   "border",   "borderTop", "x",       "y",
        "width",     "height",   "left",     "top",      "hint",     "hintTitle", "memo",    "alignment",
        "hidden",    "titleBackground", "backgroundLevel1", "backgroundLevel2", "a_b", "a#b", "z9", "Z9",
        "panelBorder", "panelRepeat", "panelWidth", "positionH", "rHeight",  "rWidth",   "right",    "rowHieght",
        "sliderType", "tabType",  "tabsWidth", "textPosition", "toolbarType", "bottom", "Width",  "hover1x"};
    static_assert(std::size(kNames) == 48);
    const Comp::Names names(kNames, 48);
    const QStringList cases[] = {
        {},
        {QStringLiteral("abc")},
        {QStringLiteral("aBc"), QStringLiteral("fontsize")},
        {QStringLiteral("abd"), QStringLiteral("hover3"), QStringLiteral("Z8"), QStringLiteral("名")},
        {QStringLiteral("hover2"), QStringLiteral("hover2"), QStringLiteral("x"), QStringLiteral("z9"), QStringLiteral("a_b")},
        {QStringLiteral("titleBackground"), QStringLiteral("backgroundLevel2"), QStringLiteral("color"),
         QStringLiteral("colour"), QStringLiteral("top"), QStringLiteral("hintTitle"), QStringLiteral("memo")},
        {QStringLiteral("width"), QStringLiteral("Width"), QStringLiteral("rWidth"), QStringLiteral("rowHieght"),
         QStringLiteral("width"), QStringLiteral("bottom"), QStringLiteral("rWidth"), QStringLiteral("hover1x")},
        {QStringLiteral("名"), QStringLiteral("x"), QStringLiteral("left"), QStringLiteral("hint"), QStringLiteral("名"),
         QStringLiteral("memo"), QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("hidden")},
    };
    for (const QStringList& elements : cases) {
        SCOPED_TRACE(elements.join(u',').toStdString());
        QString xml = QStringLiteral("<page><componet><c1><name>c1</name>");
        for (qsizetype i = 0; i < elements.size(); ++i)
            xml += QStringLiteral("<%1>v%2</%1>").arg(elements[i]).arg(i);
        xml += QStringLiteral("</c1></componet></page>");
        PageIndex page;
        page.loadFromText(xml);
        ASSERT_EQ(page.comps.size(), 1);
        const Comp& c = page.comps[0];
        const quint64 held = heldSlowly(elements, kNames, 48);
        EXPECT_EQ(c.holds(names), quint32(held));
        int at[48];
        ASSERT_EQ(c.holdsAt(names, at), held);
        for (quint64 m = held; m; m &= m - 1) {
            const int k = qCountTrailingZeroBits(m);
            EXPECT_EQ(c.textAt(at[k]), c.get(QLatin1String(kNames[k]))) << kNames[k];
        }
        // A look-up by a name with its tag finds the first element of that name, four
        // tags at a time, and nothing where there is none.
        for (const char* name : kNames) {
            const qsizetype first = elements.indexOf(QString::fromUtf8(name));
            const QString& text = c.field(QLatin1String(name), Comp::nameTag(name, qsizetype(std::strlen(name))));
            EXPECT_EQ(text, first < 0 ? QString() : QStringLiteral("v%1").arg(first)) << name;
            EXPECT_EQ(text.isNull(), first < 0) << name;
        }
    }
}

// A fill writes its new text into the buffer an earlier text of the thread had. Where a
// copy of that earlier text is still held (by the caller, or as another template), the
// buffer is shared and must not be written over: every copy keeps what it was.
TEST(PageReadHolds, CopiesOfEarlierTextsStayAsTheyWere)
{
    const QString first = QStringLiteral("<a $x$ $y$ $z$>"), second = QStringLiteral("[$x$|$y$|$x$]");
    QString a = first, b = second;
    QStringList kept;
    {
        Holes ha(a), hb(b);
        const char16_t* const holes[] = {u"$x$", u"$y$", u"$z$"};
        const QString values[] = {QStringLiteral("one"), QStringLiteral("$"), QStringLiteral("three and more")};
        for (int i = 0; i < 3; ++i) {
            ha.put(QStringView(holes[i]), values[i]);
            kept.append(a);
            hb.put(QStringView(holes[i]), values[i]);
            kept.append(b);
        }
    }
    EXPECT_EQ(first, QStringLiteral("<a $x$ $y$ $z$>"));
    EXPECT_EQ(second, QStringLiteral("[$x$|$y$|$x$]"));
    const QStringList expected = {
        QStringLiteral("<a one $y$ $z$>"), QStringLiteral("[one|$y$|one]"),       QStringLiteral("<a one $ $z$>"),
        QStringLiteral("[one|$|one]"),     QStringLiteral("<a one $ three and more>"), QStringLiteral("[one|$|one]"),
    };
    EXPECT_EQ(kept, expected);
}

} // namespace
