/*
 * Checks tab controls built directly in code: bar and button geometry per framework and style, the
 * sheets behind the tabs, and what a mouse press does to the open tab and the selection. The
 * fixture fills the tab and icon lists, builds buttons and sheets, and the tests then find those
 * parts again by name through FormMain. In these tests a changed list, style or framework is
 * followed by another buildTabButtons() call before the result is read, while setBounds() rebuilds
 * the buttons by itself. Expected rectangles are exact pixels, so they also pin how captions are
 * measured.
 */
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "components/UnitJTabControl.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

namespace {

// Buttons are numbered from 0 and sheets from 1: tab i belongs to button(t, i) and sheet(t, i +
// 1). Both helpers look the name up at every call, so they show what a rebuild replaced or
// removed.
class TabControlTest : public ComponentTest {
protected:
    TabControlTest() : ComponentTest(QSize(800, 600)) {}
    void SetUp() override
    {
        ComponentTest::SetUp();
        openCanvas();
    }
    template <class T = TJTabControl>
    T* make(const QStringList& tabs, int w = 300, int h = 200, const char* name = "page1_jTabControl1")
    {
        auto* t = new T(FormMain, host.get());
        t->setName(name);
        t->setBounds(0, 0, w, h);
        // One empty icon goes in with each tab to keep both lists the same length.
        // ShortIconListGivesTheLastTabsNoIcon breaks that rule on purpose.
        for (const QString& tab : tabs) {
            t->TabList().Add(tab);
            t->TabImageList().Add(QString());
        }
        t->buildTabButtons();
        t->buildSheets();
        return t;
    }
    TTabButton* button(const TJTabControl* t, int i) const
    {
        return qobject_cast<TTabButton*>(FormMain->getComponent(t->tabButtonName(i)));
    }
    QWidget* sheet(const TJTabControl* t, int k) const { return FormMain->getComponent(t->sheetName(k)); }
    QList<QRect> buttonRects(const TJTabControl* t) const
    {
        QList<QRect> rects;
        // The first missing index ends the loop, so the size is the number of buttons without a
        // gap from 0. A button left over from a longer build would show up as an extra rectangle.
        for (int i = 0; button(t, i); ++i)
            rects.append(button(t, i)->geometry());
        return rects;
    }
};

// sendEvent() delivers before it returns, so the effect can be checked on the next line. The point
// is in the target's own coordinates, and the target may be a button's label or image.
void press(QWidget* target, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), button, button, mods);
    QApplication::sendEvent(target, &e);
}

TEST_F(TabControlTest, PlainTabsMeasureTheirCaptionsPerFramework)
{
    TJTabControl* t = make({QStringLiteral("首页"), "abcde"});
    EXPECT_EQ(t->className(), "TJTabControl");
    EXPECT_EQ(t->panelTop->Height(), 28);
    // Neighbours share one pixel: the first button is 61 wide from 0, so the second starts at 60.
    EXPECT_EQ(buttonRects(t), (QList<QRect>{QRect(0, 0, 61, 28), QRect(60, 0, 67, 28)}));
    EXPECT_TRUE(button(t, 0)->FileName().endsWith("images\\tabButtonBright.JPG"));
    EXPECT_TRUE(button(t, 1)->FileName().endsWith("images\\tabButton.JPG"));
    EXPECT_FALSE(t->LineVisibleTop());
    EXPECT_TRUE(t->LineVisibleBottom());

    FormMain->projectFrame = "Bootstrap";
    t->buildTabButtons();
    EXPECT_EQ(t->panelTop->Height(), 44);
    EXPECT_EQ(button(t, 1)->geometry(), QRect(60, 0, 67, 44));
    EXPECT_TRUE(button(t, 1)->FileName().endsWith("images\\tabButton2.JPG"));
}

TEST_F(TabControlTest, MuiTabsShareTheBarWidth)
{
    FormMain->projectFrame = "Mobile_Html5_MUI";
    TJTabControl* t = make({"a", "b", "c", "d"}, 320, 400);
    EXPECT_EQ(t->panelTop->geometry(), QRect(0, 0, 320, 60));
    // The left edges are 74 apart for buttons 75 wide, again one shared pixel, and the last one
    // ends at 232 + 75 = 307.
    EXPECT_EQ(buttonRects(t), (QList<QRect>{QRect(10, 10, 75, 40), QRect(84, 10, 75, 40), QRect(158, 10, 75, 40),
                                            QRect(232, 10, 75, 40)}));
    EXPECT_EQ(button(t, 0)->Color(), TFormFunction::htmlColorToColor("#007AFF"));
    EXPECT_EQ(button(t, 0)->labels->FontColor(), platform::clWhite);
    EXPECT_EQ(button(t, 1)->labels->FontColor(), TFormFunction::htmlColorToColor("#007AFF"));
    EXPECT_EQ(button(t, 1)->layoutMode, "leftright");
}

TEST_F(TabControlTest, ShortIconListGivesTheLastTabsNoIcon)
{
    // Without the guard a MUI tab control whose icon list is shorter than its tabs
    // reads past the list's end.
    FormMain->projectFrame = "Mobile_Html5_MUI";
    TJTabControl* t = make({"a", "b"}, 320, 400);
    // Only the caption list grows, leaving index 2 without an icon entry.
    t->TabList().Add("c");
    t->buildTabButtons();
    ASSERT_NE(button(t, 2), nullptr);
    EXPECT_TRUE(button(t, 2)->image->Picture().isNull());
}

TEST_F(TabControlTest, CarouselDotsSitUnderTheSheets)
{
    auto* t = make<TJTurns>({"1", "2", "3", "4", "5"}, 300, 200, "page1_jTurns1");
    EXPECT_EQ(t->className(), "TJTurns");
    // Five dots of 24 give a bar of 120, centred at (300 - 120) / 2 = 90, with its top at 200 - 22
    // = 178. For the height of 20 below, the same sum would give -2.
    EXPECT_EQ(t->panelTop->geometry(), QRect(90, 178, 120, 10));
    EXPECT_EQ(buttonRects(t), (QList<QRect>{QRect(0, 0, 24, 10), QRect(23, 0, 24, 10), QRect(46, 0, 24, 10),
                                            QRect(69, 0, 24, 10), QRect(92, 0, 24, 10)}));
    EXPECT_TRUE(button(t, 0)->FileName().endsWith("images\\truns_select.png"));
    EXPECT_TRUE(button(t, 1)->FileName().endsWith("images\\truns_noselect.png"));
    EXPECT_EQ(button(t, 0)->Text(), "");

    t->setBounds(0, 0, 300, 20); // at most 22 high: the dots go to the top
    EXPECT_EQ(t->panelTop->Top(), 0);
}

TEST_F(TabControlTest, StylesPlaceTheBar)
{
    TJTabControl* t = make({"a", "b"}, 300, 200);
    t->setTabType("left");
    t->buildTabButtons();
    EXPECT_EQ(t->panelTop->Align(), platform::TAlign::alLeft);
    EXPECT_EQ(t->panelTop->Width(), 88);
    EXPECT_EQ(buttonRects(t), (QList<QRect>{QRect(0, 0, 88, 51), QRect(0, 50, 88, 51)}));
    EXPECT_FALSE(t->LineVisibleLeft());

    t->setTabType("turnsBottom"); // keeps every style value of the previous rebuild
    t->buildTabButtons();
    // This style brings no position or width of its own, so the values from "left" remain. The
    // order of the style changes in this test therefore matters.
    EXPECT_EQ(t->TabPosition(), "left");
    EXPECT_EQ(t->TabWidth(), 88);
    EXPECT_EQ(button(t, 1)->geometry(), QRect(42, 0, 43, 28)); // runs horizontally, framework widths

    t->setTabType("bottom");
    t->buildTabButtons();
    EXPECT_EQ(t->panelTop->Align(), platform::TAlign::alBottom);
    EXPECT_EQ(t->panelTop->geometry(), QRect(0, 150, 300, 50));
    EXPECT_EQ(t->panelTop->Color(), TFormFunction::htmlColorToColor("#F7F7F7"));
    t->setBgColor("#123456");
    t->setTabType("top_drop");
    t->buildTabButtons();
    EXPECT_EQ(t->panelTop->Color(), TFormFunction::htmlColorToColor("#123456"));
    EXPECT_EQ(button(t, 0)->labels->FontColor(), TFormFunction::htmlColorToColor("#007AFF"));
    EXPECT_TRUE(button(t, 0)->LineVisible());
}

TEST_F(TabControlTest, SheetsFollowTheTabListAndKeepTheirContent)
{
    TJTabControl* t = make({"a", "b", "c"});
    ASSERT_NE(sheet(t, 3), nullptr);
    EXPECT_EQ(sheet(t, 1)->parentWidget(), t->panelClient);
    EXPECT_TRUE(static_cast<platform::TControl*>(sheet(t, 1))->Visible());
    EXPECT_FALSE(static_cast<platform::TControl*>(sheet(t, 2))->Visible());
    // The panel marks sheet 2: had the resize created a new sheet, the name would no longer lead
    // to the panel's parent.
    auto* content = new TPanelBase(FormMain, sheet(t, 2));
    content->setName("page1_jPanel1");

    t->setBounds(0, 0, 400, 250); // rebuilds the buttons, keeps the sheets
    EXPECT_EQ(sheet(t, 2), content->parentWidget());
    EXPECT_EQ(buttonRects(t).size(), 3);

    t->TabList().Clear();
    // With no tabs left, no index can be open, so it goes to -1 before both builds remove their
    // parts.
    t->setItemIndex(-1);
    t->buildTabButtons();
    t->buildSheets();
    EXPECT_EQ(button(t, 0), nullptr);
    EXPECT_EQ(sheet(t, 1), nullptr);
    EXPECT_EQ(FormMain->getComponent("page1_jPanel1"), nullptr); // freed with its sheet
    EXPECT_EQ(t->panelTop->Height(), 28);
}

TEST_F(TabControlTest, PressingACaptionOpensItsTab)
{
    TJTabControl* t = make({"a", "b", "c"});
    press(button(t, 2)->labels, Qt::LeftButton);
    EXPECT_EQ(t->ItemIndex(), 2);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jTabControl1"});
    EXPECT_TRUE(static_cast<platform::TControl*>(sheet(t, 3))->Visible());
    EXPECT_FALSE(static_cast<platform::TControl*>(sheet(t, 1))->Visible());
    EXPECT_TRUE(button(t, 2)->FileName().endsWith("tabButtonBright.JPG"));

    press(button(t, 1)->image, Qt::LeftButton);
    EXPECT_EQ(t->ItemIndex(), 1);

    // The right press hits button 0 but leaves tab 1 open. The exact list also shows that the left
    // presses opened no popup.
    press(button(t, 0), Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"TabSheet"});
    EXPECT_EQ(t->ItemIndex(), 1);
}

TEST_F(TabControlTest, ShiftOnASelectedTabControlOnlyStoresTheSelection)
{
    TJTabControl* t = make({"a"});
    FormMain->selectComponent(t);
    // The old value proves that the press writes the stored selection even though the selected
    // names stay the same.
    FormMain->tabSelections[0] = "stale";
    press(t->panelTop, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jTabControl1"});
    EXPECT_EQ(FormMain->tabSelections[0], "page1_jTabControl1");
}

TEST_F(TabControlTest, TemplatePageHasItsBarAtTheBottom)
{
    auto* t = make<TJModelPage>({"a", "b"}, 320, 480, "page1_jModelPage1");
    // The test sets no tab type, so "bottom" comes from TJModelPage itself; the bar starts at 480
    // - 50 = 430.
    EXPECT_EQ(t->TabType(), "bottom");
    EXPECT_EQ(t->panelTop->geometry(), QRect(0, 430, 320, 50));
    EXPECT_EQ(t->panelClient->Height(), 44);
    EXPECT_EQ(static_cast<TPanelBase*>(sheet(t, 1))->Color(), TFormFunction::htmlColorToColor("#F7F7F7"));
    EXPECT_TRUE(static_cast<TPanelBase*>(sheet(t, 1))->LineVisibleLeft());
}

TEST_F(TabControlTest, PaintsOffscreen)
{
    TJTabControl* t = make({QStringLiteral("首页"), QStringLiteral("产品")});
    // grab() renders the widget without showing it, so the paint code runs; only the image size is
    // compared.
    const QImage shot = t->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(300, 200));
}

} // namespace
