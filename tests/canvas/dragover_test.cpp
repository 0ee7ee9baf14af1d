#include "drop/drop_fixture.h"
#include <QToolButton>

// Drag-over of the drop targets the loader and the drop build: the nesting rules decide,
// asked through the real drag events.

namespace {

class DragOverTest : public DropTest {
protected:
    // Enter and move over the target with the palette's drag data; true when both were accepted.
    bool accepted(QWidget* target, QPoint at = QPoint(10, 10))
    {
        QMimeData data;
        data.setData(QLatin1String(palettedrag::kMimeType), QByteArray());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // Leaving clears Qt's drag target, which would otherwise outlive this test's page.
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return enter.isAccepted() && move.isAccepted();
    }
};

TEST_F(DragOverTest, DialogsOnlyOnThePageRegionsOnlyInContainersInHtml5)
{
    openProject(QStringLiteral("html5"));
    const QString block = dropNew(QStringLiteral("块"), page(), QPoint(300, 300));
    ASSERT_FALSE(block.isEmpty());
    pick(QStringLiteral("窗口"));
    EXPECT_TRUE(accepted(page()));
    // Refused by the block, and not handed on to the page below it.
    EXPECT_FALSE(accepted(control(block)));
    pick(QStringLiteral("按钮"));
    EXPECT_TRUE(accepted(page()));
    EXPECT_TRUE(accepted(control(block)));
    // Nothing that refuses the drag is ever created by a drop on it.
    EXPECT_EQ(dropNew(QStringLiteral("窗口"), control(block), QPoint(5, 5)), QStringLiteral("<refused>"));
}

TEST_F(DragOverTest, SavedComponentPalettesAcceptEverywhere)
{
    openProject(QStringLiteral("html5"));
    const QString block = dropNew(QStringLiteral("块"), page(), QPoint(300, 300));
    ASSERT_FALSE(block.isEmpty());
    w->setPaletteMode(QStringLiteral("frame"));
    w->ListViewComponent->setCurrentRow(0);
    EXPECT_TRUE(accepted(control(block)));
    EXPECT_TRUE(accepted(page()));
}

// Without the mend, a failing check left the drag accepted and the drop made a
// component the rules were never asked about.
TEST_F(DragOverTest, AFailingCheckRefusesAndIsLogged)
{
    openProject(QStringLiteral("html5"));
    w->setPaletteMode(QStringLiteral("normal"));
    w->ListViewComponent->clearSelection();
    w->ListViewComponent->setCurrentItem(nullptr);
    const QString before = log();
    EXPECT_FALSE(accepted(page()));
    EXPECT_TRUE(log().mid(before.size()).contains(QStringLiteral("157"))) << log().toStdString();
}

TEST_F(DragOverTest, DragsNotFromThePaletteAreRefused)
{
    openProject(QStringLiteral("html5"));
    pick(QStringLiteral("按钮"));
    bool accept = true;
    w->PageDragOver(page(), w->PanelPage, 5, 5, accept);
    EXPECT_FALSE(accept);
    w->PageDragOver(page(), w->ListViewComponent, 5, 5, accept);
    EXPECT_TRUE(accept);
}

} // namespace
