#include "properties/UnitPropertyAction.h"
#include "properties/UnitPropertyLink.h"
#include "properties/UnitPropertyResultShow.h"
#include "properties/UnitPropertyTarget.h"
#include "properties/picker_fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using testutil::u;

namespace {
// Gathers the texts of the recorded entries of kind "message" and skips other kinds. Comparing the
// result with a one-entry list therefore proves both the wording and that no second message came
// up.
QStringList messagesOf()
{
    QStringList out;
    for (const auto& r : platform::ui::records())
        if (r.kind == QLatin1String("message"))
            out << r.text;
    return out;
}
} // namespace

// ---- link picker ----

TEST_F(PickerTest, LinkTreeListsEachPagesAnchorsAfterItsChildPages)
{
    // The first lambda opens the picker for a named caller and the second works on the open
    // window. Both have run by the time drive() returns, which is why capturing by reference is
    // enough.
    drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyLink* p) {
        EXPECT_EQ(p->windowTitle(), u("链接"));
        // Page 2 is a child of page 1, so it and its anchor mid come before page 1's own anchor
        // top. The bracketed number is the id for a page and -1 for an anchor, and two spaces of
        // indent stand for one level. Pages 3 to 5 are listed without anchors because a page can
        // itself be the link.
        EXPECT_EQ(lines(p->TreeView), (QStringList{u("首页(1)"), u("  列表(2)"), u("    mid(-1)"), u("  top(-1)"), u("嵌入(3)"),
                                                   u("六区(4)"), u("越界(5)")}));
        // Page 2 sits one level down and must be open from the start; otherwise its anchor would
        // stay hidden until the user unfolds it.
        EXPECT_TRUE(p->TreeView->isExpanded(p->TreeView->indexFromItem(node(p->TreeView, {u("首页"), u("列表")}))));
    });
}

TEST_F(PickerTest, PageFileNamesLeavingThePagesFolderAreNeverRead)
{
    // Page 5's file name points out of the project; had it been read, this anchor would show.
    testsupport::writeBytes(native(QStringLiteral("../outside.xml")),
                            "<?xml version=\"1.0\"?><page><nameList><name>x</name></nameList><componet><x><name>x</name>"
                            "<type>TJAnchor</type><htmlId>evil</htmlId></x></componet></page>");
    drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyLink* p) {
        // The search is for evil, the htmlId in the outside file, and not for page 5 itself: the
        // page keeps its node 越界(5) in the tree and merely shows nothing beneath it.
        EXPECT_FALSE(lines(p->TreeView).join(QLatin1Char(' ')).contains(QStringLiteral("evil")));
    });
    // The log entry proves that the anchor is missing because the name was refused, and not
    // because the file was absent or could not be parsed.
    EXPECT_TRUE(log().contains(QStringLiteral("refused page file name")));
}

TEST_F(PickerTest, LinkChoicesGiveTheirValueAndDisplay)
{
    // A choice made in the open picker, with the value that must reach the id edit and the text
    // that must reach the display edit. The first member names the case when a check fails.
    struct Case {
        const char* what;
        std::function<void(TFormPropertyLink*)> choose;
        const char* value;
        const char* display;
    };
    const QList<Case> cases{
        {"anchor of this page: its component name",
         [](TFormPropertyLink* p) { click(p->TreeView, node(p->TreeView, {u("首页"), u("top")})); }, "page1_jAnchor1", "top"},
        {"anchor of another page: page id and name there",
         [](TFormPropertyLink* p) { click(p->TreeView, node(p->TreeView, {u("首页"), u("列表"), u("mid")})); },
         "2|page2_jAnchor1", "列表-mid"},
        {"page", [](TFormPropertyLink* p) { click(p->TreeView, node(p->TreeView, {u("嵌入")})); }, "3", "嵌入"},
        {"web address as typed",
         [](TFormPropertyLink* p) {
             // The box is ticked first, as a user must do, because the address edit is disabled
             // without it. The spaces around the address belong to the case: they must reach both
             // the value and the display untrimmed.
             p->CheckBoxUrl->setChecked(true);
             p->EditUrl->setText(QStringLiteral(" http://x.cn/a "));
         },
         "url| http://x.cn/a ", " http://x.cn/a "},
        {"previous page", [](TFormPropertyLink* p) { p->CheckBoxBack->setChecked(true); }, "goback", "上一个页面"},
        {"nothing", [](TFormPropertyLink* p) { p->CheckBoxLink->setChecked(true); }, "", ""},
    };
    for (const Case& c : cases) {
        // The old value gives the last case its meaning: an empty id edit can then only be the
        // result of the picker writing it, not of nothing having happened.
        setSheet("EditLinkId", QStringLiteral("old"));
        drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyLink* p) {
            c.choose(p);
            p->ButtonOK->click();
        });
        EXPECT_EQ(sheet("EditLinkId"), u(c.value)) << c.what;
        EXPECT_EQ(sheet("EditLink"), u(c.display)) << c.what;
    }
}

// The reverse of the choices above: a stored value decides which node is current on opening. A
// bare name is looked up on this page, a number and a name on the page with that id, and a number
// alone is the page itself.
TEST_F(PickerTest, LinkShowsTheStoredValue)
{
    struct Case {
        const char* stored;
        QStringList selected; // empty: the first node
        bool url;
        const char* urlText;
    };
    const QList<Case> cases{
        {"2|page2_jAnchor1", {u("首页"), u("列表"), u("mid")}, false, ""},
        {"page1_jAnchor1", {u("首页"), u("top")}, false, ""},
        {"3", {u("嵌入")}, false, ""},
        {"2|page2_gone", {u("首页"), u("列表")}, false, ""}, // a deleted anchor: its page
        {"url|http://a.cn/x|y", {u("首页")}, true, "http://a.cn/x"},
    };
    for (const Case& c : cases) {
        setSheet("EditLinkId", u(c.stored));
        drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyLink* p) {
            EXPECT_EQ(p->TreeView->currentItem(), node(p->TreeView, c.selected)) << c.stored;
            EXPECT_EQ(p->CheckBoxUrl->isChecked(), c.url) << c.stored;
            // The edit's enabled state has to be right on opening too, before the user has clicked
            // a box.
            EXPECT_EQ(p->EditUrl->isEnabled(), c.url) << c.stored;
            EXPECT_EQ(p->EditUrl->text(), u(c.urlText)) << c.stored;
        });
    }
}

// Check boxes do not exclude one another by themselves in Qt, so the picker has to untick the
// others. A click on a page is a choice of its own and must clear the boxes as well. The test uses
// click() because, unlike setChecked(), it emits clicked() as a user's click does.
TEST_F(PickerTest, OneChoiceBoxAtATimeAndATreeClickUntickesAll)
{
    drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyLink* p) {
        p->CheckBoxUrl->click();
        EXPECT_TRUE(p->EditUrl->isEnabled());
        p->CheckBoxBack->click();
        EXPECT_FALSE(p->CheckBoxUrl->isChecked());
        EXPECT_FALSE(p->EditUrl->isEnabled());
        p->CheckBoxLink->click();
        EXPECT_FALSE(p->CheckBoxBack->isChecked());
        click(p->TreeView, node(p->TreeView, {u("嵌入")}));
        EXPECT_FALSE(p->CheckBoxLink->isChecked() || p->CheckBoxUrl->isChecked() || p->CheckBoxBack->isChecked());
    });
}

// For the caller FormPropertyPanelLink the same window gets another title and caption, hides the
// previous-page box and leaves the anchors out of the tree. The value it accepts is a page other
// than the current one.
TEST_F(PickerTest, FrameHolderIsRefusedOnItsOwnPageAndOffersPagesOnly)
{
    setSheet("EditPanelLink", QString());
    // Id 4 belongs to 六区. It is stored without a page name beside it, so a picker that used it
    // anyway would open on that node and fail the check for the first node below.
    setSheet("EditPanelId", QStringLiteral("4"));
    drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormPropertyPanelLink")); }, [&](TFormPropertyLink* p) {
        EXPECT_EQ(p->windowTitle(), u("指向"));
        EXPECT_EQ(p->CheckBoxLink->text(), u("空指向"));
        EXPECT_TRUE(p->CheckBoxBack->isHidden());
        EXPECT_EQ(p->height(), 511);
        // Anchors are recognised in the flattened tree by their -1, so its absence means that no
        // anchor is listed.
        EXPECT_FALSE(lines(p->TreeView).join(QLatin1Char(' ')).contains(QStringLiteral("(-1)")));
        // The id is read only while the display edit holds a page name.
        EXPECT_EQ(p->TreeView->currentItem(), p->TreeView->topLevelItem(0));
        click(p->TreeView, node(p->TreeView, {u("首页")}));
        p->ButtonOK->click();
        EXPECT_EQ(messagesOf(), QStringList{u("不能指向本页面！")});
        // A refusal must leave the picker open and unaccepted, because the steps below go on in
        // the same window with a page that is allowed.
        EXPECT_NE(p->result(), int(QDialog::Accepted));
        click(p->TreeView, node(p->TreeView, {u("嵌入")}));
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditPanelId"), QStringLiteral("3"));
    EXPECT_EQ(sheet("EditPanelLink"), u("嵌入"));
}

TEST_F(PickerTest, NoChoiceIsRefusedAndWritesNothing)
{
    // A value is stored beforehand so that an unwanted write would show: after the refused OK it
    // must still be 3.
    setSheet("EditLinkId", QStringLiteral("3"));
    drive<TFormPropertyLink>([] { TFormPropertyLink::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyLink* p) {
        // Stored page 3 makes a node current on opening, so the current item is removed by hand to
        // reach the state without a choice.
        p->TreeView->setCurrentItem(nullptr);
        p->ButtonOK->click();
    });
    EXPECT_EQ(messagesOf(), QStringList{u("请选择页面或锚点！")});
    EXPECT_EQ(sheet("EditLinkId"), QStringLiteral("3"));
}

TEST_F(PickerTest, LinkFromTheListEditorGoesToTheSelectedRowOnly)
{
    EditorStandIn editor(QStringLiteral("FormPropertyList"), 1);
    editor.ListBox->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("甲"))));
    editor.ListBox->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("乙"))));
    // ListBoxLink runs parallel to the rows of ListBox: entry 0 belongs to 甲, and entry 1, still
    // empty, to 乙. With the second row selected, the picker must fill entry 1 and leave the 1 in
    // entry 0 alone.
    editor.lists[QStringLiteral("ListBoxLink")]->addItems({QStringLiteral("1"), QString()});
    editor.ListBox->setCurrentItem(editor.ListBox->topLevelItem(1));
    drive<TFormPropertyLink>([&] { TFormPropertyLink::openPicker(QStringLiteral("FormPropertyList"), &editor.form); },
                             [&](TFormPropertyLink* p) {
                                 p->CheckBoxUrl->click();
                                 p->EditUrl->setText(QStringLiteral("a.html"));
                                 p->ButtonOK->click();
                             });
    EXPECT_EQ(editor.entries("ListBoxLink"), (QStringList{QStringLiteral("1"), QStringLiteral("url|a.html")}));
    EXPECT_EQ(editor.edit("EditLink"), QStringLiteral("a.html"));

    // Without a selected row only the display changes.
    editor.ListBox->clearSelection();
    // clearSelection() does not move the current item, so 乙 is still current here. The picker has
    // to go by the selection; going by the current item would overwrite url|a.html with 3.
    drive<TFormPropertyLink>([&] { TFormPropertyLink::openPicker(QStringLiteral("FormPropertyList"), &editor.form); },
                             [&](TFormPropertyLink* p) {
                                 click(p->TreeView, node(p->TreeView, {u("嵌入")}));
                                 p->ButtonOK->click();
                             });
    EXPECT_EQ(editor.entries("ListBoxLink"), (QStringList{QStringLiteral("1"), QStringLiteral("url|a.html")}));
    EXPECT_EQ(editor.edit("EditLink"), u("嵌入"));
}

TEST_F(PickerTest, LinkFromTheTabsEditorIsReadAndWrittenInTabsForm)
{
    EditorStandIn editor(QStringLiteral("FormPropertyTabs"), 16);
    auto* row = new QTreeWidgetItem(QStringList(QStringLiteral("选项1")));
    // Column 0 holds the caption, so sub-item n is column n + 1, and the link in sub-item 10 is
    // column 11. The picker must read url!old.html the way it reads url|old.html from the sheet.
    row->setText(11, QStringLiteral("url!old.html"));
    editor.ListBox->addTopLevelItem(row);
    editor.ListBox->setCurrentItem(row);
    drive<TFormPropertyLink>([&] { TFormPropertyLink::openPicker(QStringLiteral("FormPropertyTabs"), &editor.form); },
                             [&](TFormPropertyLink* p) {
                                 EXPECT_TRUE(p->CheckBoxUrl->isChecked());
                                 EXPECT_EQ(p->EditUrl->text(), QStringLiteral("old.html"));
                                 // A tab can link to a page or an address but is offered no
                                 // anchors, so the tree ends at the pages for this caller as well.
                                 EXPECT_FALSE(lines(p->TreeView).join(QLatin1Char(' ')).contains(QStringLiteral("(-1)")));
                                 p->EditUrl->setText(QStringLiteral("a.html"));
                                 p->ButtonOK->click();
                             });
    EXPECT_EQ(row->text(11), QStringLiteral("url!a.html")); // sub-item 10
    EXPECT_EQ(editor.edit("EditLink"), QStringLiteral("a.html"));
}

// Menu values live in eight lists kept in step by row, with the node id in ListBoxTreeId. A node
// without values has no row. Its first value appends one to each list, including those the picker
// has nothing to say about, so that an index means the same node everywhere.
TEST_F(PickerTest, MenuNodesFirstValueAddsOneRowToAllEightLists)
{
    EditorStandIn editor(QStringLiteral("FormPropertyMenu"), 1);
    // The id in UserRole ties a node to its row. Node 2 is at position 1 in the tree but gets row
    // 0 in the lists, being the first node to receive a value, so the two positions must not be
    // confused.
    for (int id : {1, 2}) {
        auto* n = new QTreeWidgetItem(QStringList(QStringLiteral("项") + QString::number(id)));
        n->setData(0, Qt::UserRole, id);
        editor.TreeView->addTopLevelItem(n);
    }
    editor.TreeView->setCurrentItem(editor.TreeView->topLevelItem(1));
    drive<TFormPropertyLink>([&] { TFormPropertyLink::openPicker(QStringLiteral("FormPropertyMenu"), &editor.form); },
                             [&](TFormPropertyLink* p) {
                                 click(p->TreeView, node(p->TreeView, {u("嵌入")}));
                                 p->ButtonOK->click();
                             });
    EXPECT_EQ(editor.entries("ListBoxTreeId"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(editor.entries("ListBoxTreeLinkId"), QStringList{QStringLiteral("3")});
    // A new row holds the word false here, not an empty text as in the five lists checked next.
    EXPECT_EQ(editor.entries("ListBoxTreeIsTitle"), QStringList{QStringLiteral("false")});
    // QStringList{QString()} is a list with one empty entry, not an empty list. The check fails if
    // a list was skipped, which would shift its later rows against the others.
    for (const char* l : {"ListBoxTreeTargetId", "ListBoxTreeActionId", "ListBoxTreeIcon", "ListBoxTreeBadge", "ListBoxTreeButtonColor"})
        EXPECT_EQ(editor.entries(l), QStringList{QString()}) << l;
    EXPECT_EQ(editor.edit("EditLink"), u("嵌入"));

    // A second value of the same node reuses its row.
    drive<TFormPropertyTarget>([&] { TFormPropertyTarget::openPicker(QStringLiteral("FormPropertyMenu"), &editor.form); },
                               [&](TFormPropertyTarget* p) {
                                   p->RadioButtonBlank->click();
                                   p->ButtonOK->click();
                               });
    EXPECT_EQ(editor.entries("ListBoxTreeId"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(editor.entries("ListBoxTreeTargetId"), QStringList{QStringLiteral("_blank")});
    // The target picker fills in its own list at the row it found; the link chosen earlier in that
    // row must survive.
    EXPECT_EQ(editor.entries("ListBoxTreeLinkId"), QStringList{QStringLiteral("3")});
}

// ---- target picker ----

TEST_F(PickerTest, TargetTreeHasFramesAndRegionsAndIsTheStartUpInstance)
{
    // The instance has to exist before openPicker() is called, and the call must show that
    // instance instead of creating another, which the pointer comparison below checks.
    ASSERT_NE(FormPropertyTarget, nullptr);
    drive<TFormPropertyTarget>([] { TFormPropertyTarget::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyTarget* p) {
        EXPECT_EQ(p, FormPropertyTarget);
        // Negative numbers tell the kinds apart: -1 is a frame set, -2 one of its regions and -3
        // an iframe. The set fs has two regions and six has six. As in the link tree, child pages
        // come before a page's own components.
        EXPECT_EQ(lines(p->TreeView),
                  (QStringList{u("首页(1)"), u("  列表(2)"), u("    fs(-1)"), u("      1区(-2)"), u("      2区(-2)"),
                               u("    side(-3)"), u("  frm(-3)"), u("嵌入(3)"), u("六区(4)"), u("  six(-1)"), u("    1区(-2)"),
                               u("    2区(-2)"), u("    3区(-2)"), u("    4区(-2)"), u("    5区(-2)"), u("    6区(-2)"), u("越界(5)")}));
    });
}

TEST_F(PickerTest, TargetChoicesGiveTheirValueAndDisplay)
{
    struct Case {
        const char* what;
        std::function<void(TFormPropertyTarget*)> choose;
        const char* value;
        const char* display;
    };
    // Builds a chooser for one tree path. The path is captured by value because the chooser runs
    // long after this call has returned. The frame button is clicked before the node is set, since
    // the tree is disabled while a keyword such as _self is chosen.
    const auto frame = [](QStringList path) {
        return [path](TFormPropertyTarget* p) {
            p->RadioButtonFrame->click();
            p->TreeView->setCurrentItem(node(p->TreeView, path));
        };
    };
    // A region is stored in three parts: page id, frame set name and region label. An iframe needs
    // two, or just its name on the current page. The display joins the readable names with - and
    // omits the page when it is the current one, while a keyword serves as both value and display.
    const QList<Case> cases{
        {"region of a frame set", frame({u("首页"), u("列表"), u("fs"), u("2区")}), "2|page2_jFramesetLeftRight1|2区", "列表-fs-2区"},
        {"iframe of this page: its name", frame({u("首页"), u("frm")}), "page1_jIframe1", "frm"},
        {"iframe of another page", frame({u("首页"), u("列表"), u("side")}), "2|page2_jIframe1", "列表-side"},
        {"keyword", [](TFormPropertyTarget* p) { p->RadioButtonTop->click(); }, "_top", "_top"},
    };
    // Nothing is reset between the cases, so from the second one on the picker opens on the value
    // written by the case before and has to replace it.
    for (const Case& c : cases) {
        drive<TFormPropertyTarget>([] { TFormPropertyTarget::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyTarget* p) {
            c.choose(p);
            p->ButtonOK->click();
        });
        EXPECT_EQ(sheet("EditTargetId"), u(c.value)) << c.what;
        EXPECT_EQ(sheet("EditTarget"), u(c.display)) << c.what;
    }
}

TEST_F(PickerTest, TargetShowsTheStoredValueAndRefusesPagesAndFrameSets)
{
    // An empty value counts as _self, so the picker opens with that button checked and the tree
    // switched off until the frame button is clicked.
    setSheet("EditTargetId", QString());
    drive<TFormPropertyTarget>([] { TFormPropertyTarget::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyTarget* p) {
        EXPECT_TRUE(p->RadioButtonSelf->isChecked());
        EXPECT_FALSE(p->TreeView->isEnabled());
        p->RadioButtonFrame->click();
        EXPECT_TRUE(p->TreeView->isEnabled());
        // A frame set is just the container of its regions, so OK on fs is refused with a message.
        // The window stays open, and the _self choice that follows is the one that gets written.
        p->TreeView->setCurrentItem(node(p->TreeView, {u("首页"), u("列表"), u("fs")}));
        p->ButtonOK->click();
        EXPECT_EQ(messagesOf(), QStringList{u("请选择区域或iframe！")});
        p->RadioButtonSelf->click();
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditTargetId"), QStringLiteral("_self"));

    // The three parts are resolved one level at a time: page 4 is 六区, its component
    // page4_jFramesetOther91 appears as six, and 5区 is the region below that.
    setSheet("EditTargetId", u("4|page4_jFramesetOther91|5区"));
    drive<TFormPropertyTarget>([] { TFormPropertyTarget::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyTarget* p) {
        EXPECT_TRUE(p->RadioButtonFrame->isChecked());
        EXPECT_EQ(p->TreeView->currentItem(), node(p->TreeView, {u("六区"), u("six"), u("5区")}));
    });
    // A name that matches nothing leaves no node current, whereas the link picker falls back to
    // the page for 2|page2_gone. The frame button is still checked because the value is not a
    // keyword.
    setSheet("EditTargetId", QStringLiteral("page1_gone"));
    drive<TFormPropertyTarget>([] { TFormPropertyTarget::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertyTarget* p) {
        EXPECT_TRUE(p->RadioButtonFrame->isChecked());
        EXPECT_EQ(p->TreeView->currentItem(), nullptr);
    });
}

TEST_F(PickerTest, TargetFromTheTabsEditorUsesTheTabsForm)
{
    EditorStandIn editor(QStringLiteral("FormPropertyTabs"), 16);
    auto* row = new QTreeWidgetItem(QStringList(QStringLiteral("选项1")));
    // Sub-item 11, the target, is column 12. This two-part value names an iframe on page 2, and
    // the picker must open on its node side.
    row->setText(12, QStringLiteral("2!page2_jIframe1"));
    editor.ListBox->addTopLevelItem(row);
    editor.ListBox->setCurrentItem(row);
    drive<TFormPropertyTarget>([&] { TFormPropertyTarget::openPicker(QStringLiteral("FormPropertyTabs"), &editor.form); },
                               [&](TFormPropertyTarget* p) {
                                   EXPECT_EQ(p->TreeView->currentItem(), node(p->TreeView, {u("首页"), u("列表"), u("side")}));
                                   p->TreeView->setCurrentItem(node(p->TreeView, {u("首页"), u("列表"), u("fs"), u("1区")}));
                                   p->ButtonOK->click();
                               });
    // The region takes the iframe's place in the same cell, now as three parts joined with !,
    // while the display keeps the - it has in the sheet.
    EXPECT_EQ(row->text(12), u("2!page2_jFramesetLeftRight1!1区")); // sub-item 11
    EXPECT_EQ(editor.edit("EditTarget"), u("列表-fs-1区"));
}

// ---- action picker ----

TEST_F(PickerTest, ActionOnThisPageAndOnAShownPage)
{
    drive<TFormPropertAction>([] { TFormPropertAction::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertAction* p) {
        // This tree offers pages 1 and 3 with one component each, marked -2. Pages 2, 4 and 5,
        // which the link and target trees list, do not appear.
        EXPECT_EQ(lines(p->TreeView), (QStringList{u("首页(1)"), u("  dlg(-2)"), u("嵌入(3)"), u("  dlg3(-2)")}));
        EXPECT_EQ(p->ComboBoxActionType->count(), 2);
        // Opening or closing needs a component, so OK stays disabled until one is current.
        EXPECT_FALSE(p->ButtonOK->isEnabled());
        p->TreeView->setCurrentItem(node(p->TreeView, {u("首页"), u("dlg")}));
        EXPECT_TRUE(p->ButtonOK->isEnabled());
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditActionId"), QStringLiteral("open|page1_jDialog1"));
    EXPECT_EQ(sheet("EditAction"), QStringLiteral("open-dlg"));

    // This second opening must lead from open|page1_jDialog1 back to the node dlg. Then both parts
    // of the choice change: index 1 is close, and because the component is on page 3 its page id
    // goes in the middle, giving close|3|page3_jDialog1.
    drive<TFormPropertAction>([] { TFormPropertAction::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertAction* p) {
        EXPECT_EQ(p->TreeView->currentItem(), node(p->TreeView, {u("首页"), u("dlg")}));
        p->ComboBoxActionType->setCurrentIndex(1);
        p->TreeView->setCurrentItem(node(p->TreeView, {u("嵌入"), u("dlg3")}));
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditActionId"), QStringLiteral("close|3|page3_jDialog1"));
    EXPECT_EQ(sheet("EditAction"), u("close-嵌入-dlg3"));
}

TEST_F(PickerTest, BootstrapOffersActionsWithoutAComponent)
{
    setSheet("EditActionId", QStringLiteral("collapse"));
    drive<TFormPropertAction>([] { TFormPropertAction::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertAction* p) {
        // Not offered outside Bootstrap: the type box shows "open".
        EXPECT_EQ(p->ComboBoxActionType->currentText(), QStringLiteral("open"));
    });
    // The framework decides the list of actions when the picker opens, so it is changed between
    // two openings. The first one ended without OK, which is why collapse is still stored and can
    // now be shown.
    w->projectFrame = QStringLiteral("Bootstrap");
    drive<TFormPropertAction>([] { TFormPropertAction::openPicker(QStringLiteral("FormProperty")); }, [&](TFormPropertAction* p) {
        QStringList types;
        for (int i = 0; i < p->ComboBoxActionType->count(); ++i)
            types << p->ComboBoxActionType->itemText(i);
        EXPECT_EQ(types, (QStringList{QStringLiteral("open"), QStringLiteral("close"), QStringLiteral("collapse"),
                                      QStringLiteral("close all tabs"), QStringLiteral("close other tabs"), QStringLiteral("refresh tab")}));
        EXPECT_EQ(p->ComboBoxActionType->currentText(), QStringLiteral("collapse"));
        // Index 5 is refresh tab, which acts on no component: the tree is switched off and OK is
        // available at once. Back at index 0, open, the tree is needed again.
        p->ComboBoxActionType->setCurrentIndex(5);
        EXPECT_FALSE(p->TreeView->isEnabled());
        EXPECT_TRUE(p->ButtonOK->isEnabled());
        EXPECT_EQ(p->LabelDesc->text(), u("刷新当前页签"));
        p->ComboBoxActionType->setCurrentIndex(0);
        EXPECT_TRUE(p->TreeView->isEnabled());
        p->TreeView->setCurrentItem(node(p->TreeView, {u("首页")}));
        // click() does nothing on a disabled button, so the message also proves that OK is enabled
        // while a page is current. The missing component is noticed when OK is pressed, not
        // before.
        p->ButtonOK->click();
        EXPECT_EQ(messagesOf(), QStringList{u("请选择组件！")});
        p->ComboBoxActionType->setCurrentIndex(5);
        p->ButtonOK->click();
    });
    // An action without a component is stored as its bare name, without separators, and the
    // display gets the same text.
    EXPECT_EQ(sheet("EditActionId"), QStringLiteral("refresh tab"));
    EXPECT_EQ(sheet("EditAction"), QStringLiteral("refresh tab"));
}

TEST_F(PickerTest, ActionFromTheTabsEditorUsesTheTabsForm)
{
    EditorStandIn editor(QStringLiteral("FormPropertyTabs"), 16);
    auto* row = new QTreeWidgetItem(QStringList(QStringLiteral("选项1")));
    editor.ListBox->addTopLevelItem(row);
    editor.ListBox->setCurrentItem(row);
    drive<TFormPropertAction>([&] { TFormPropertAction::openPicker(QStringLiteral("FormPropertyTabs"), &editor.form); },
                              [&](TFormPropertAction* p) {
                                  // The type box is left on its first entry, so the value begins
                                  // with open.
                                  p->TreeView->setCurrentItem(node(p->TreeView, {u("嵌入"), u("dlg3")}));
                                  p->ButtonOK->click();
                              });
    EXPECT_EQ(row->text(15), QStringLiteral("open!3!page3_jDialog1")); // sub-item 14
    EXPECT_EQ(editor.edit("EditAction"), u("open-嵌入-dlg3"));
}

// ---- result-show picker ----

TEST_F(PickerTest, ResultShowOnThisPageAndOnAShownPage)
{
    // No caller is named for this picker, and its result goes to the sheet's EditResultShowId and
    // EditResultShow.
    drive<TFormResultShow>([] { TFormResultShow::openPicker(); }, [&](TFormResultShow* p) {
        EXPECT_EQ(lines(p->TreeView), (QStringList{u("首页(1)"), u("  msg(-2)"), u("嵌入(3)"), u("  inner(-2)")}));
        EXPECT_FALSE(p->ButtonOK->isEnabled());
        // A page alone cannot be the answer here. OK stays disabled on a page node and is enabled
        // on a component below it, where the action picker would accept the click and refuse with
        // a message.
        p->TreeView->setCurrentItem(node(p->TreeView, {u("嵌入")}));
        EXPECT_FALSE(p->ButtonOK->isEnabled());
        p->TreeView->setCurrentItem(node(p->TreeView, {u("嵌入"), u("inner")}));
        EXPECT_TRUE(p->ButtonOK->isEnabled());
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditResultShowId"), QStringLiteral("3|page3_jLabel1"));
    EXPECT_EQ(sheet("EditResultShow"), u("嵌入-inner"));

    // The stored 3|page3_jLabel1 must lead back to inner. Changing to a component of the current
    // page then drops the page from both texts, leaving page1_jLabel1 and msg.
    drive<TFormResultShow>([] { TFormResultShow::openPicker(); }, [&](TFormResultShow* p) {
        EXPECT_EQ(p->TreeView->currentItem(), node(p->TreeView, {u("嵌入"), u("inner")}));
        p->TreeView->setCurrentItem(node(p->TreeView, {u("首页"), u("msg")}));
        p->ButtonOK->click();
    });
    EXPECT_EQ(sheet("EditResultShowId"), QStringLiteral("page1_jLabel1"));
    EXPECT_EQ(sheet("EditResultShow"), QStringLiteral("msg"));
}

// ---- the protocol table ----

TEST(PickerProtocol, CallersTheActionAndIconPickersServeAsTheSheetFallBackToIt)
{
    using namespace pickers;
    // findRow() gives a pointer to a table row, and null when the link or target picker does not
    // know the caller. The texts are compared as std::string because EXPECT_EQ on two plain char
    // pointers would compare addresses.
    EXPECT_EQ(findRow(Picker::Link, QStringLiteral("FormPropertyPanelLink3"))->command, std::string("writeXmlPanelLink3"));
    EXPECT_EQ(findRow(Picker::Link, QStringLiteral("formproperty")), nullptr); // case-sensitive
    EXPECT_EQ(findRow(Picker::Target, QStringLiteral("Other")), nullptr);
    // An unknown caller of the action picker gets the FormProperty row instead of null, so the
    // caller text in the returned row is what tells a fallback from a match.
    EXPECT_EQ(std::string(findRow(Picker::Action, QStringLiteral("Other"))->caller), "FormProperty");
    EXPECT_EQ(std::string(findRow(Picker::FontIcon, QStringLiteral("Other"))->caller), "");
    // A caller with a row of its own must get that row and not the fallback, which for the icon
    // picker is the row with the empty caller.
    EXPECT_EQ(std::string(findRow(Picker::FontIcon, QStringLiteral("tabs"))->value), "6");
}
