#include "drop/drop_fixture.h"
#include "components/UnitTexts.h"
#include "mainwindow/pagedoc_elements.h"

// Drops into containers of a page rebuilt from its file (a reopen, an undo): the
// recorded handler set decides, the same as for a container just dropped.

namespace {

using DropReloadTest = DropTest;

struct ContainerCase {
    const char* framework;
    const char* caption;
    const char* part; // the suffix of the part that takes children; "" for the container itself
};

class RebuiltContainerTest : public DropTest, public ::testing::WithParamInterface<ContainerCase> {};

// Without the mend a rebuilt container took no drop: it fell through to the page and
// landed under "jFormRoot".
TEST_P(RebuiltContainerTest, TakesDropsAfterAReloadAndAnUndo)
{
    const ContainerCase c = GetParam();
    openProject(QLatin1String(c.framework));
    const QString container = dropNew(QString::fromUtf8(c.caption), page(), QPoint(5, 5));
    ASSERT_FALSE(container.isEmpty());
    ASSERT_NE(container, QStringLiteral("<refused>"));
    const QString part = container + QLatin1String(c.part);
    const auto dropButtonInto = [&] {
        QWidget* target = control(part);
        ASSERT_NE(target, nullptr);
        const QString button = dropNew(QStringLiteral("按钮"), target, QPoint(10, 10));
        ASSERT_FALSE(button.isEmpty());
        ASSERT_NE(button, QStringLiteral("<refused>"));
        EXPECT_EQ(value(button, QStringLiteral("pareant")), part);
        EXPECT_EQ(control(button)->parentWidget(), control(part));
    };
    w->resetAndReloadPage(); // rebuilt from the page file, as a reopen does
    dropButtonInto();
    w->undoPage(); // back before that button, rebuilt from a snapshot
    dropButtonInto();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RebuiltContainerTest,
                         ::testing::Values(ContainerCase{"Jquery", "块", ""}, ContainerCase{"Jquery", "工具栏", ""},
                                           ContainerCase{"Jquery", "窗口", "_panel"},
                                           ContainerCase{"Jquery", "选项卡", "_sheet1"},
                                           ContainerCase{"Bootstrap", "链接容器", "_panel"},
                                           ContainerCase{"Ext4.1", "body区域", ""}));

// A frame shows its linked page; what was dropped into it would leave the canvas at
// the next rebuild and stay in the file.
TEST_F(DropReloadTest, AFramesetFrameRefusesDrops)
{
    openProject(QStringLiteral("Jquery"));
    const QString frames = dropNew(QStringLiteral("左右框架"), page(), QPoint(5, 5));
    ASSERT_FALSE(frames.isEmpty());
    QWidget* frame = control(frames + QStringLiteral("_panel1"));
    ASSERT_NE(frame, nullptr);
    const QStringList before = names();
    EXPECT_EQ(dropNew(QStringLiteral("按钮"), frame, QPoint(10, 10)), QStringLiteral("<refused>"));
    EXPECT_EQ(names(), before);
    w->resetAndReloadPage();
    frame = control(frames + QStringLiteral("_panel1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dropNew(QStringLiteral("按钮"), frame, QPoint(10, 10)), QStringLiteral("<refused>"));
}

// An entry the loader left out keeps its name in the document: handing it out again
// made every later drop of that kind fail.
TEST_F(DropReloadTest, ANameHeldOnlyByTheDocumentIsNotHandedOut)
{
    openProject(QStringLiteral("Jquery"));
    const QString first = dropNew(QStringLiteral("按钮"), page(), QPoint(5, 5));
    ASSERT_FALSE(first.isEmpty());
    // The next name, held by an entry without a component (a broken one the loader skipped).
    const QString held = w->newComponentName(QStringLiteral("TJButton"));
    pagedoc::appendEntry(w->pageDocument().documentElement(), held, QStringLiteral("TJButton"),
                         QStringLiteral("nowhere"), {});
    const QString next = w->newComponentName(QStringLiteral("TJButton"));
    EXPECT_NE(next, held);
    const QString dropped = dropNew(QStringLiteral("按钮"), page(), QPoint(5, 200));
    EXPECT_FALSE(dropped.isEmpty());
    EXPECT_NE(dropped, QStringLiteral("<refused>"));
    EXPECT_NE(dropped, held);
}

// An image button stored without a picture is rebuilt naming the project's "files"
// folder (which names no picture); it named nothing at all.
TEST_F(DropReloadTest, AnImageButtonWithoutAPictureNamesTheFilesFolderAfterAReload)
{
    openProject(QStringLiteral("Jquery"));
    const QString button = dropNew(QStringLiteral("图片按钮"), page(), QPoint(5, 5));
    ASSERT_FALSE(button.isEmpty());
    ASSERT_EQ(value(button, QStringLiteral("image")), QString());
    w->resetAndReloadPage();
    auto* rebuilt = qobject_cast<TJImageButton*>(control(button));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->FileName(), w->projectDir + QStringLiteral("files\\"));
}

} // namespace
