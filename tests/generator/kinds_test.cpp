/*
 * Pins which kinds the Ext generator's three list tests accept as component, container or layout
 * kind. One test checks a fixed table row by row, the next counts the hits over the registry of
 * kinds, and the last tries near misses of one name. The table and the three totals state the same
 * facts, so a kind added to a list changes both.
 */
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "mainwindow/kinds.h"
#include <gtest/gtest.h>

namespace {

using Ext = TFormCreateAllHtmlExt;

// The flags are independent: TJDialog is a container but no component, and TJExtMenuH is a layout
// kind alone.
struct Membership {
    const char* kind;
    bool component, container, layout;
};

// Every kind that is in at least one of the Ext lists.
constexpr Membership kListed[] = {
    {"TJLabel", true, false, true},          {"TJMemo", true, false, true},
    {"TJButton", true, false, true},         {"TJEdit", true, false, true},
    {"TJRadioButton", true, false, true},    {"TJCheckBox", true, false, true},
    {"TJComboBox", true, false, true},       {"TJTreeView", true, false, true},
    {"TJTabControl", true, false, true},     {"TJExtPanel", true, true, true},
    {"TJExtForm", true, true, true},         {"TJDateTimePicker", true, false, true},
    {"TJChart", true, false, true},          {"TJDataGrid", true, false, true},
    {"TJToolbar", true, false, true},        {"TJStatusbar", true, false, true},
    {"TJFlash", true, false, true},          {"TJHtmlEditor", true, false, true},
    {"TJGroupBox", true, true, true},        {"TJProgressBar", true, false, true},
    {"TJSlider", true, false, true},         {"TJUpDownEdit", true, false, true},
    {"TJImages", true, false, true},         {"TJDatemenu", true, false, true},
    {"TJDialog", false, true, true},         {"TJViewport", false, true, true},
    {"TJExtMenuH", false, false, true},
};

TEST(ExtKindLists, ListedKindsAnswerTheirRow)
{
    for (const Membership& m : kListed) {
        SCOPED_TRACE(m.kind);
        EXPECT_EQ(Ext::isExtComponent(m.kind), m.component);
        EXPECT_EQ(Ext::isExtContainer(m.kind), m.container);
        EXPECT_EQ(Ext::isExtLayoutKind(m.kind), m.layout);
    }
}

TEST(ExtKindLists, EveryOtherKindIsInNoList)
{
    // Each bool adds 0 or 1. The totals equal the true flags per column of kListed, so a registry
    // kind that slips into a list raises a total although no row names it.
    int components = 0, containers = 0, layouts = 0;
    for (const kinds::KindInfo& k : kinds::all()) {
        const QString kind = QString::fromUtf8(k.className);
        components += Ext::isExtComponent(kind);
        containers += Ext::isExtContainer(kind);
        layouts += Ext::isExtLayoutKind(kind);
    }
    EXPECT_EQ(components, 24);
    EXPECT_EQ(containers, 5);
    EXPECT_EQ(layouts, 27);
    for (const char* kind : {"TJPanel", "TJTable", "TJMenuH", "TJSeparator"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Ext::isExtComponent(kind) || Ext::isExtContainer(kind) || Ext::isExtLayoutKind(kind));
    }
}

TEST(ExtKindLists, ComparisonIsExact)
{
    // Nothing is trimmed or case-folded before the comparison, and the empty string is in no list.
    for (const char* kind : {"tjlabel", "TJLABEL", "TJLabel ", " TJLabel", "", "Label", "TJLabel\n"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Ext::isExtComponent(kind));
        EXPECT_FALSE(Ext::isExtLayoutKind(kind));
    }
}

} // namespace
