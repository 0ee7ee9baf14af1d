#include "mainwindow/tabs_fixture.h"
#include "support/windowmouse.h"
#include <QScrollBar>

// The canvas scroll bars as a user meets them: shown at every window size, on every
// tab, and scrolling the page when clicked through the window.

namespace {

using CanvasScrollBarTest = TabsTest;

QScrollBar* barOf(TFormMain* w, const char* name)
{
    QWidget* holder = w->getComponent(QLatin1String(name));
    return holder ? holder->findChild<QScrollBar*>() : nullptr;
}

// Without the mend the bars' own scroll bars were made after their holders were
// shown and stayed hidden: on a small window the page's far side was out of reach.
TEST_F(CanvasScrollBarTest, BarsShowAndScrollOnEveryTabAfterResizes)
{
    w->resize(800, 500);
    open(3);
    open(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QScrollBar* v = barOf(w, "PanelPage_VScrollBar");
        QScrollBar* h = barOf(w, "PanelPage_HScrollBar");
        ASSERT_TRUE(v && h);
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(h->isVisible());
        EXPECT_GT(v->height(), 100);
        EXPECT_GT(h->width(), 100);
        // A real click on the lower end of the vertical bar scrolls the page up.
        const QPoint bottom(v->width() / 2, v->height() - 3);
        EXPECT_EQ(testsupport::windowmouse::widgetAt(v, bottom), v);
        const int before = w->currentPageForm->y();
        testsupport::windowmouse::press(v, bottom);
        testsupport::windowmouse::release(v, bottom);
        EXPECT_LT(w->currentPageForm->y(), before);
        const QPoint right(h->width() - 3, h->height() / 2);
        const int left = w->currentPageForm->x();
        testsupport::windowmouse::press(h, right);
        testsupport::windowmouse::release(h, right);
        EXPECT_LT(w->currentPageForm->x(), left);
        // Another tab and another size keep them.
        w->tabLabelClick(w->findComponent(w->tabLabelNames[0]));
        w->resize(900, 600);
        QCoreApplication::processEvents();
    }
}

} // namespace
