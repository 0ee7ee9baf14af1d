/*
 * Drives the custom palette's drag and drop by calling the window's drag-over and drop handlers
 * directly, without mouse events. The fixture writes a small palette file of five entries, loads
 * it and switches the window to the custom palette. Each drag must then leave three places in the
 * same order: the list widget, the file on disk and the window's list of names.
 */
#include "drop/drop_fixture.h"
#include "platform/xml.h"
#include <QToolButton>

// The custom palette reorders its entries by dragging one onto another.

namespace {

class CustomPaletteTest : public DropTest {
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        openProject(QStringLiteral("html5"));
        // The file has to be in place before loadPaletteLists runs. The entries stand under html5
        // because that is the framework of the project opened above.
        testsupport::writeBytes(customFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle><Jquery></Jquery>"
                                              "<html5><a><name>A</name></a><b><name>B</name></b><c><name>C</name></c>"
                                              "<d><name>D</name></d><e><name>E</name></e></html5></componentstyle>\n");
        w->loadPaletteLists();
        w->SpeedButtonCustom->setChecked(true);
        w->setPaletteMode(QStringLiteral("custom"));
    }
    QString customFile() const { return nativeDir() + QStringLiteral("componentcustom/componentcustom.xml"); }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < w->ListViewComponent->count(); ++i)
            out << w->ListViewComponent->item(i)->text();
        return out;
    }
    QStringList inFile() const
    {
        // Parses the file afresh on each call, so an order that was changed only in memory does
        // not pass.
        platform::XmlDocument doc;
        doc.loadFromFile(platform::fs::designer(customFile()));
        QStringList out;
        for (const platform::XmlNode& e : doc.documentElement().findChild(QStringLiteral("html5")).children())
            out << e.findChild(QStringLiteral("name")).text();
        return out;
    }
    void dragOnto(int from, int to)
    {
        // The current row stands for the dragged entry; the handlers receive only the target and
        // the source widget.
        w->ListViewComponent->setCurrentRow(from);
        QListWidgetItem* target = w->ListViewComponent->item(to);
        // A failed ASSERT leaves only this helper, not the calling test, but it does keep the drop
        // from running after a refusal.
        ASSERT_TRUE(w->ListViewComponentDragOver(target, w->ListViewComponent));
        w->ListViewComponentDragDrop(target);
    }
};

TEST_F(CustomPaletteTest, TheDraggedEntryLandsJustBeforeItsTargetInListFileAndNames)
{
    dragOnto(4, 1);
    const QStringList once{"A", "E", "B", "C", "D"};
    EXPECT_EQ(listed(), once);
    EXPECT_EQ(inFile(), once);
    // Without the names following the list, a later delete by position removed another entry.
    EXPECT_EQ(w->paletteCustomNames, once);
    EXPECT_EQ(w->ListViewComponent->currentItem()->text(), QStringLiteral("E"));
    // Now a drag downwards: A at row 0 goes onto C at row 3. Taking A out moves C up to row 2, so
    // A must be inserted at 2; using the old row 3 would put it behind C.
    dragOnto(0, 3);
    const QStringList twice{"E", "B", "A", "C", "D"};
    EXPECT_EQ(listed(), twice);
    EXPECT_EQ(inFile(), twice);
    EXPECT_EQ(w->paletteCustomNames, twice);
}

TEST_F(CustomPaletteTest, OnlyTheCustomPaletteOverAnotherEntryAcceptsTheDrag)
{
    // C is the dragged entry for all the checks below. Each refusal changes one condition of the
    // accepted call: the target is C itself, there is no target, the source is another widget, or
    // the custom button is off.
    w->ListViewComponent->setCurrentRow(2);
    QListWidgetItem* other = w->ListViewComponent->item(0);
    EXPECT_TRUE(w->ListViewComponentDragOver(other, w->ListViewComponent));
    EXPECT_FALSE(w->ListViewComponentDragOver(w->ListViewComponent->item(2), w->ListViewComponent));
    EXPECT_FALSE(w->ListViewComponentDragOver(nullptr, w->ListViewComponent));
    EXPECT_FALSE(w->ListViewComponentDragOver(other, page()));
    w->SpeedButtonCustom->setChecked(false);
    w->SpeedButtonNormal->setChecked(true);
    EXPECT_FALSE(w->ListViewComponentDragOver(other, w->ListViewComponent));
}

} // namespace
