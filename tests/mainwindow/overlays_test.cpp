#include "canvas/UnitMarks.h"
#include "components/UnitContainers.h"
#include "mainwindow/main.h"
#include "support/harness.h"
#include <QWidget>
#include <memory>

namespace {

// Absolute blocks, and the selection picture above them, come to the front of their
// siblings in the order they were made; other kinds stay where they are.
class OverlayOrderTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        scratch.reset();
        ProgramFolderTest::TearDown();
    }
    template <class T>
    T* named(T* c, const char* name)
    {
        c->setName(QString::fromLatin1(name));
        return c;
    }
    std::unique_ptr<QWidget> scratch = std::make_unique<QWidget>();
};

TEST_F(OverlayOrderTest, BlocksThenSelectionPicturesComeToTheFrontInCreationOrder)
{
    QWidget* page = scratch.get();
    auto* select1 = named(new TSelectImage(FormMain), "select1");
    select1->setParent(page);
    auto* div1 = named(new TJAbsolutediv(FormMain, page), "page1_jAbsolutediv1");
    auto* panel = named(new TJPanel(FormMain, page), "page1_jPanel1");
    auto* select2 = named(new TSelectImage(FormMain), "select2");
    select2->setParent(page);
    auto* div2 = named(new TJAbsolutediv(FormMain, page), "page1_jAbsolutediv2");
    auto* unowned = new TJAbsolutediv(nullptr, page); // not this window's component
    auto* panel2 = named(new TJPanel(FormMain, page), "page1_jPanel2");
    FormMain->bringOverlaysToFront();
    const QObjectList order = page->children();
    EXPECT_EQ(order, (QObjectList{panel, unowned, panel2, div1, div2, select1, select2}));

    // A freed block leaves the list; the next raise goes on without it.
    delete div1;
    panel->raise();
    FormMain->bringOverlaysToFront();
    EXPECT_EQ(page->children(), (QObjectList{unowned, panel2, panel, div2, select1, select2}));
}

} // namespace
