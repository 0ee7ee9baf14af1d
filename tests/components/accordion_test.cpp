/*
 * Checks how an accordion divides its tab buttons between a top and a bottom panel around the open
 * sheet, and how height, colour style, mouse presses and resizing affect that. Each test builds
 * its accordion through make, then finds buttons and sheets by name through FormMain, so a lookup
 * made after a rebuild gives the current widget. FormMain holds state that tests write, so SetUp
 * puts the frame and the selection back to known values.
 */
#include "components/UnitAccordion.h"
#include "components/UnitDialogBase.h"
#include "mainwindow/main.h"
#include "component_fixture.h"
#include "utilities/UnitFunction.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

namespace {

class AccordionTest : public ComponentTest {
protected:
    AccordionTest() : ComponentTest(QSize(800, 600)) {}
    void SetUp() override
    {
        ComponentTest::SetUp();
        if (!FormMain->TreeViewList)
            FormMain->createPanes(); // selecting reaches the component list
        FormMain->projectFrame = QStringLiteral("html5");
        FormMain->selectedNames.clear();
    }
    // Name, bounds, tabs and index are set before the two build calls, which create the parts from
    // them. The index counts from 0, and -1 means that no tab is open.
    TJAccordion* make(int tabs, int index, const char* name = "page1_jAccordion1")
    {
        auto* a = new TJAccordion(FormMain, host.get());
        a->setName(name);
        a->setBounds(0, 0, 236, 300);
        for (int i = 0; i < tabs; ++i)
            a->TabList().Add(QString("tab %1").arg(i));
        a->setItemIndex(index);
        a->buildTabButtons();
        a->buildSheets();
        return a;
    }
    TTabButton* button(const TJAccordion* a, int i) const
    {
        return qobject_cast<TTabButton*>(FormMain->getComponent(a->tabButtonName(i)));
    }
    // k counts from 1 while button indexes count from 0, so tab 1 owns sheet 2.
    platform::TControl* sheet(const TJAccordion* a, int k) const
    {
        return qobject_cast<platform::TControl*>(FormMain->getComponent(a->sheetName(k)));
    }
};

TEST_F(AccordionTest, ButtonsUpToTheOpenTabSitAboveItsSheet)
{
    TJAccordion* a = make(3, 1);
    EXPECT_EQ(a->className(), "TJAccordion");
    EXPECT_EQ(a->TabButtonHeight(), 31);
    EXPECT_EQ(button(a, 0)->parentWidget(), a->panelTop);
    // The width of 236 less one pixel on each side gives 234.
    EXPECT_EQ(button(a, 0)->geometry(), QRect(1, 1, 234, 31));
    EXPECT_EQ(button(a, 1)->geometry(), QRect(1, 32, 234, 31));
    // One pixel of edge plus two buttons of 31 gives 63.
    EXPECT_EQ(a->panelTop->Height(), 63);
    EXPECT_EQ(button(a, 2)->parentWidget(), a->panelBottom);
    EXPECT_EQ(button(a, 2)->geometry(), QRect(1, 0, 234, 31));
    EXPECT_EQ(a->panelBottom->Height(), 31);
    EXPECT_TRUE(sheet(a, 2)->Visible());
    EXPECT_FALSE(sheet(a, 1)->Visible());
    EXPECT_EQ(sheet(a, 2)->parentWidget(), a);
    EXPECT_TRUE(button(a, 1)->FileName().endsWith("images\\AccordionBright.JPG"));
    EXPECT_TRUE(button(a, 2)->FileName().endsWith("images\\Accordion.JPG"));
    EXPECT_FALSE(a->LineVisibleTop());
}

TEST_F(AccordionTest, NoOpenTabPutsEveryButtonBelow)
{
    TJAccordion* a = make(2, -1);
    EXPECT_EQ(button(a, 0)->parentWidget(), a->panelBottom);
    // With the top panel shrunk to 1 pixel, the first lower button starts at 1 instead of 0, and
    // the next at 1 + 31 = 32.
    EXPECT_EQ(button(a, 0)->Top(), 1);
    EXPECT_EQ(button(a, 1)->Top(), 32);
    EXPECT_EQ(a->panelTop->Height(), 1);
    EXPECT_FALSE(sheet(a, 1)->Visible());
    EXPECT_FALSE(sheet(a, 2)->Visible());
}

TEST_F(AccordionTest, ButtonHeightHasAFloorAndFrameworksTheirOwnDefault)
{
    TJAccordion* a = make(1, 0);
    a->setTabButtonHeight(3);
    EXPECT_EQ(a->TabButtonHeight(), 6);
    a->setTabButtonHeight(20);
    EXPECT_EQ(a->TabButtonHeight(), 20);

    FormMain->projectFrame = "Mobile_Html5_MUI";
    TJAccordion* m = make(2, 0, "page1_jAccordion2");
    EXPECT_EQ(m->TabButtonHeight(), 44);
    EXPECT_TRUE(button(m, 0)->FileName().endsWith("images\\AccordionBrighth5.png"));
    EXPECT_FALSE(button(m, 0)->LineVisibleTop());
    EXPECT_TRUE(button(m, 0)->LineVisibleBottom());
    EXPECT_EQ(button(m, 0)->image->Align(), platform::TAlign::alNone);
}

TEST_F(AccordionTest, ColourStylesOnlyColourBootstrapTabs)
{
    for (const char* frame : {"Bootstrap", "html5"}) {
        FormMain->projectFrame = frame;
        // The name differs per frame because parts are looked up by name. The temporary byte array
        // lives until this full expression ends, so the pointer stays valid throughout make.
        TJAccordion* a = make(2, 0, QString("p_jAccordion_%1").arg(frame).toUtf8().constData());
        a->setColorStyle("blue");
        EXPECT_EQ(a->ColorStyle(), "blue");
        a->buildTabButtons();
        const bool bootstrap = QString(frame) == "Bootstrap";
        EXPECT_EQ(button(a, 0)->Color(), TFormFunction::htmlColorToColor(bootstrap ? "#3c8dbc" : "#EEEEEE")) << frame;
        EXPECT_EQ(button(a, 0)->labels->FontColor(), bootstrap ? platform::clWhite : 0x808080u) << frame;
    }
}

TEST_F(AccordionTest, PressingAPictureOpensItsTabAndResizingOnlyWidens)
{
    TJAccordion* a = make(3, 0);
    QWidget* picture = button(a, 2)->image;
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), picture->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the new state can be read at once. Buttons are looked
    // up again afterwards, as opening a tab moves them between panels.
    QApplication::sendEvent(picture, &e);
    EXPECT_EQ(a->ItemIndex(), 2);
    EXPECT_TRUE(sheet(a, 3)->Visible());
    EXPECT_EQ(button(a, 2)->parentWidget(), a->panelTop);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jAccordion1"});

    TTabButton* before = button(a, 1);
    a->setBounds(0, 0, 300, 300);
    EXPECT_EQ(button(a, 1), before); // not rebuilt
    EXPECT_EQ(button(a, 0)->Width(), 298);
    EXPECT_EQ(button(a, 2)->Width(), 298);
}

TEST_F(AccordionTest, PaintsOffscreen)
{
    TJAccordion* a = make(3, 1);
    // This proves that painting completes, not what is drawn. grab returns device pixels, so the
    // size matches at a pixel ratio of 1.
    const QImage shot = a->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(236, 300));
}

} // namespace
