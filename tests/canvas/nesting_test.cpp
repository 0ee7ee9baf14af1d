/*
 * Checks the rules that decide which component kind may sit where, in three steps that build on
 * each other. First the canvas table is compared with the table of kinds, then the window's
 * predicates that sort class names into groups, and last canDrop, which judges a child, a target
 * and a mode under the framework held in w->projectFrame. That field is shared state: the
 * fixture's window reads it at each call, so a test sets it before asking. The cases are plain
 * tables, and a new kind or rule normally means a new row.
 */
#include "canvas/canvas_fixture.h"
#include "mainwindow/kinds.h"

namespace {

TEST(CanvasKinds, CanvasColumnsFollowTheKindsTableRowForRow)
{
    const auto all = kinds::all();
    ASSERT_EQ(all.size(), size_t(kinds::kindCount));
    for (const kinds::KindInfo& k : all) {
        const kinds::CanvasInfo* c = kinds::canvasOf(QString::fromLatin1(k.className));
        // A kind without a canvas row has to end the test here, because the lines below read
        // through c.
        ASSERT_NE(c, nullptr) << k.className;
        // Wrapping both sides in QLatin1String compares the text. Two bare char pointers would be
        // compared by address.
        EXPECT_EQ(QLatin1String(c->className), QLatin1String(k.className));
        // Every frameset has its zones, and only framesets have them.
        EXPECT_EQ(k.frames > 0, QLatin1String(c->zones) != QLatin1String("")) << k.className;
    }
    // The lookup is case-sensitive: a name that differs only in case yields null, not the nearest
    // row.
    EXPECT_EQ(kinds::canvasOf(QStringLiteral("tjbutton")), nullptr);
}

using PredicateTest = CanvasEditTest;

TEST_F(PredicateTest, KindPredicatesCompareClassNamesExactly)
{
    struct Case {
        const char* className;
        bool frameSet, frameAll, action, showResult, tabIndex;
    };
    // The groups overlap, so each row states all five answers. A frameset counts for isFrameSet
    // and isFrameAll, while TJIframe counts for isFrameAll alone; TJEdit and TJLink both show a
    // result and take a tab index, but TJLabel only shows one. The last three rows are near misses
    // (wrong case, trailing blank, empty name) that must match nothing.
    const Case cases[] = {
        {"TJFramesetLeftRight", true, true, false, false, false},
        {"TJFramesetOther9", true, true, false, false, false},
        {"TJIframe", false, true, false, false, false},
        {"TJPageComponents", false, true, false, false, false},
        {"TJDialog", false, false, true, false, false},
        {"TJMenuPop", false, false, true, false, false},
        {"TJLabel", false, false, false, true, false},
        {"TJEdit", false, false, false, true, true},
        {"TJLink", false, false, false, true, true},
        {"TJButton", false, false, false, false, true},
        {"TJUpDownEdit", false, false, false, false, true},
        {"tjbutton", false, false, false, false, false},
        {"TJButton ", false, false, false, false, false},
        {"", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString n = QString::fromLatin1(c.className);
        EXPECT_EQ(w->isFrameSet(n), c.frameSet) << c.className;
        EXPECT_EQ(w->isFrameAll(n), c.frameAll) << c.className;
        EXPECT_EQ(w->isAction(n), c.action) << c.className;
        EXPECT_EQ(w->isShowResult(n), c.showResult) << c.className;
        EXPECT_EQ(w->isTabIndex(n), c.tabIndex) << c.className;
    }
}

TEST_F(PredicateTest, FrameworkListsAreTrimmedButCaseSensitive)
{
    w->projectFrame = QStringLiteral("Ext4.1");
    // Splitting at the comma leaves " Ext4.1" with a leading blank, so this holds only if each
    // entry is trimmed before it is compared.
    EXPECT_TRUE(w->isJsFrame(QStringLiteral("html5, Ext4.1")));
    EXPECT_FALSE(w->isJsFrame(QStringLiteral("html5,ext4.1")));
    EXPECT_FALSE(w->isJsFrame(QString()));
    // An empty list is no wildcard: it fails for Ext4.1 above and matches only now that the
    // project's framework is empty too.
    w->projectFrame.clear();
    EXPECT_TRUE(w->isJsFrame(QString()));
}

using NestingTest = CanvasEditTest;

TEST_F(NestingTest, EachRuleRefusesInItsFrameworksOnly)
{
    struct Case {
        const char* child;
        const char* target;
        // "drop" is the mode of a drag from the palette. Most rules give the same answer with an
        // empty mode, as TJDialog into TJToolbar shows, but the hot spot rule applies to "drop"
        // alone.
        const char* mode;
        const char* refusedIn; // frameworks that refuse, comma-separated
    };
    const QString all = QStringLiteral("html5,Jquery,Ext4.1,Bootstrap,Mobile_Html5_MUI");
    // Rows come in pairs where possible: a target that is refused and one that is accepted, so a
    // rule that refuses too much fails as surely as one that refuses too little.
    const Case cases[] = {
        // 1: regions only in containers and regions
        {"TJRegion", "jFormRoot", "drop", "html5,Jquery"},
        {"TJRegion", "", "drop", "html5,Jquery"},
        {"TJRegion", "TJContainer", "drop", ""},
        {"TJRegion", "TJRegion", "", ""},
        // 2 and 8: separators only in tool bars
        {"TJSeparator", "TJPanel", "drop", "html5,Jquery,Ext4.1"},
        {"TJSeparator", "TJToolbar", "drop", ""},
        // 3: link arrows only in lists
        {"TJLinkAarrow", "TJPanel", "drop", "Mobile_Html5_MUI"},
        {"TJLinkAarrow", "TJList", "drop", ""},
        // 4 and 6: pop-up kinds only on the page
        {"TJSideSlip", "TJPanel", "drop", "Mobile_Html5_MUI,Bootstrap"},
        {"TJPopPanel", "TJGroupBox", "", "Mobile_Html5_MUI,Bootstrap"},
        {"TJMenuPop", "TJPanel", "drop", "Mobile_Html5_MUI,Bootstrap"},
        {"TJTimeSelect", "TJPanel", "drop", "Mobile_Html5_MUI,Bootstrap"},
        {"TJListSelect", "TJPanel", "drop", "Mobile_Html5_MUI,Bootstrap"},
        {"TJSideSlip", "jFormRoot", "drop", ""},
        // 5: no tab control or navigation bar inside a tab control
        {"TJTabControl", "TJTabControl", "drop", "Mobile_Html5_MUI"},
        {"TJNavigation", "TJTabControl", "drop", "Mobile_Html5_MUI"},
        {"TJTabControl", "jFormRoot", "drop", ""},
        // 7: the viewport only on the page
        {"TJViewport", "TJPanel", "drop", "Ext4.1"},
        {"TJViewport", "jFormRoot", "drop", ""},
        // 8: Ext menus only in tool bars
        {"TJExtMenuH", "TJPanel", "drop", "Ext4.1"},
        {"TJExtMenuH", "TJToolbar", "drop", ""},
        // 9: a tool bar takes no Ext container, tab control or tool bar
        {"TJGroupBox", "TJToolbar", "drop", "Ext4.1"},
        {"TJExtPanel", "TJToolbar", "drop", "Ext4.1"},
        {"TJTabControl", "TJToolbar", "drop", "Ext4.1"},
        {"TJToolbar", "TJToolbar", "drop", "Ext4.1"},
        {"TJButton", "TJToolbar", "drop", ""},
        // 10: dialogs only on the page or in a viewport
        {"TJDialog", "TJPanel", "drop", "html5,Jquery,Ext4.1,Bootstrap,Mobile_Html5_MUI"},
        {"TJDialog", "TJToolbar", "", "html5,Jquery,Ext4.1,Bootstrap,Mobile_Html5_MUI"},
        {"TJDialog", "jFormRoot", "drop", ""},
        {"TJDialog", "TJViewport", "drop", ""},
        // 11: hot spots never come from the palette
        {"TJHotRectangle", "jFormRoot", "drop", "html5,Jquery,Ext4.1,Bootstrap,Mobile_Html5_MUI"},
        {"TJHotOval", "TJImages", "drop", "html5,Jquery,Ext4.1,Bootstrap,Mobile_Html5_MUI"},
        {"TJHotOval", "TJImages", "", ""},
        // kinds without a rule
        {"", "TJPanel", "drop", ""},
        {"TJButton", "", "drop", ""},
    };
    // Every row runs under every framework, which also proves that a rule stays silent outside its
    // own frameworks. TJViewport into TJPanel, for instance, must be refused under Ext4.1 and
    // accepted under the other four.
    for (const QString& framework : all.split(QLatin1Char(','))) {
        w->projectFrame = framework;
        for (const Case& c : cases) {
            // Whole entries are compared, so "html5" is not found inside "Mobile_Html5_MUI". An
            // empty refusedIn splits into one empty string, which equals no framework, and the row
            // then expects acceptance everywhere.
            const bool refused = QString::fromLatin1(c.refusedIn).split(QLatin1Char(',')).contains(framework);
            EXPECT_EQ(w->canDrop(QString::fromLatin1(c.child), QString::fromLatin1(c.target),
                                 QString::fromLatin1(c.mode), QStringLiteral("x")),
                      !refused)
                << framework.toStdString() << ": " << c.child << " into '" << c.target << "' mode " << c.mode;
        }
    }
}

} // namespace
