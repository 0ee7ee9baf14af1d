#include "generator/sitegen_page.h"
#include <gtest/gtest.h>
#include <QString>
#include <vector>

namespace {

using sitegen::HoleName;
using sitegen::Holes;

struct SlotFill {
    const char* hole;
    const char* value;
};

QString filledOneByOne(QString text, const std::vector<SlotFill>& fills)
{
    for (const SlotFill& f : fills)
        sitegen::replaceAll(text, QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
    return text;
}

void filledThrough(Holes& holes, const std::vector<SlotFill>& fills)
{
    for (const SlotFill& f : fills)
        holes.put(QString::fromUtf8(f.hole), QString::fromUtf8(f.value));
    holes.apply();
}

// While deferring, a fill goes only through the holes sharing its slot. Names of one
// length whose inner ends differ by (+5, -17) share a slot: "$ab_x$", "$fb_g$" and
// "$kb_V$" do. Interleaved, each fill must reach
// every occurrence of its own name and none of the other's, from a fresh defer and from
// a kept layout resumed on the same template.
TEST(PageReadSlots, HolesSharingASlotAreFilledApart)
{
    static_assert(HoleName::slotOf(6, u'a', u'x') == HoleName::slotOf(6, u'f', u'g'));
    static_assert(HoleName::slotOf(6, u'a', u'x') == HoleName::slotOf(6, u'k', u'V'));
    struct Case {
        const char* text;
        std::vector<SlotFill> fills;
    } const cases[] = {
        {"$ab_x$ $fb_g$ $ab_x$ $fb_g$ $ab_x$", {{"$ab_x$", "1"}, {"$fb_g$", "2"}}},
        {"$ab_x$ $fb_g$ $ab_x$ $fb_g$ $ab_x$", {{"$fb_g$", "2"}, {"$ab_x$", "1"}}},
        // The first occurrence of a name after the first of its slot; a third name of that slot.
        {"$fb_g$;$kb_V$;$ab_x$;$fb_g$;$kb_V$;$ab_x$", {{"$ab_x$", "A"}, {"$kb_V$", "K"}, {"$fb_g$", "F"}}},
        // A fill of a name that is not there while others of its slot are.
        {"$ab_x$;$fb_g$", {{"$kb_V$", "K"}, {"$fb_g$", "F"}, {"$ab_x$", ""}}},
        // Filled again after a first fill took every occurrence: nothing left for it.
        {"$ab_x$ $fb_g$ $ab_x$", {{"$ab_x$", "1"}, {"$ab_x$", "9"}, {"$fb_g$", "2"}}},
        // Other holes between them, of other slots.
        {"$a$$ab_x$;$b$;$fb_g$$a$;$ab_x$", {{"$a$", "x"}, {"$fb_g$", "2"}, {"$b$", ";"}, {"$ab_x$", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString source = QString::fromUtf8(c.text);
        const QString want = filledOneByOne(source, c.fills);

        QString fresh = source;
        Holes::Layout kept;
        {
            Holes holes(fresh);
            holes.defer();
            ASSERT_TRUE(holes.deferring());
            holes.keep(kept);
            filledThrough(holes, c.fills);
        }
        EXPECT_EQ(fresh, want);

        // Twice from the kept layout: the first round's fills leave the kept one as it was.
        for (int round = 0; round < 2; ++round) {
            QString again = source;
            Holes holes(again);
            ASSERT_TRUE(holes.resume(kept)) << round;
            filledThrough(holes, c.fills);
            EXPECT_EQ(again, want) << round;
        }
    }
}

} // namespace
