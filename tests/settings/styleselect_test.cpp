/*
 * Tests the style picker that opens from the property sheet's style row, along with the arithmetic
 * that fits its preview picture. The fixtures put a component on a page, and the picker is opened
 * by a real click on the row's button while a queued handler works the dialog. On OK the chosen
 * style goes to the sheet, the page document and the page file, and a snapshot is taken; on Cancel
 * nothing changes. For labels the style also decides the font size, with a different outcome in
 * each of the two frameworks tested.
 */
#include "properties/sheet_fixture.h"
#include "components/UnitImageButtonBase.h"
#include "components/UnitTexts.h"
#include "settings/UnitStyleSelect.h"
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace styleselect_test {

TEST(StyleSelectPlacement, PicturesFitThePreviewArea)
{
    struct Case {
        // W and H are the area, w and h the picture; expected holds left, top, width and height.
        int W, H, w, h;
        QRect expected;
    };
    // Pictures shrink to fit but are not enlarged, and halves go to the even number. The offset
    // uses the rounded size: 300 by 800 in 575 by 396 gives a width of 148.5, so 148, and (575 -
    // 148) / 2 = 213.5, so 214. The unrounded width would give 213.25 and a left edge of 213.
    const Case cases[] = {
        {575, 396, 1000, 500, {0, 54, 575, 288}},  // the width is tighter: 287.5 goes to the even 288
        {575, 396, 200, 100, {188, 148, 200, 100}}, // natural size, centred: 187.5 goes to 188
        {575, 396, 300, 800, {214, 0, 148, 396}},   // the height is tighter: 148.5 and 213.5 to the even
        {575, 396, 575, 396, {0, 0, 575, 396}},
        {566, 468, 1000, 500, {0, 92, 566, 283}},   // the colour scheme picker's area: 92.5 to 92
        {566, 468, 200, 100, {183, 184, 200, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormStyleSelect::previewPlacement(c.W, c.H, c.w, c.h), c.expected) << c.w << 'x' << c.h;
}

// A button selected on page 3 of a Jquery project whose style document offers it
// three more styles: "圆角" twice and one whose preview name leaves its folder.
class StyleSelectTest : public SheetTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since it provides the project whose style file is extended
        // here.
        SheetTest::SetUp();
        const QString styles = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
        platform::XmlDocument doc;
        doc.loadFromFile(platform::fs::designer(styles));
        platform::XmlNode kind = doc.documentElement().child(QStringLiteral("Jquery")).child(QStringLiteral("TJButton"));
        const auto style = [&](const char* name, const char* preview, const char* desc) {
            platform::XmlNode s = kind.addChild(QStringLiteral("style"));
            s.addChild(QStringLiteral("name")).setText(QString::fromUtf8(name));
            s.addChild(QStringLiteral("preview")).setText(QString::fromUtf8(preview));
            s.addChild(QStringLiteral("desc")).setText(QString::fromUtf8(desc));
        };
        style("圆角", "round.png", "圆角按钮");
        style("圆角", "", "第二个");
        style("外面", "../../../../Config.ini", "路径");
        // Written before the dialog is opened, so the three added entries are there when it fills
        // its list.
        doc.saveToFile(platform::fs::designer(styles));
        const QString previews = nativeDir() + QStringLiteral("componentstyle/Jquery/default/TJButton/preview/");
        QDir().mkpath(previews);
        // The tests look at the picture's size and placement, not its pixels, so the image is left
        // unpainted.
        QImage(200, 100, QImage::Format_RGB32).save(previews + QStringLiteral("round.png"));

        button = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 20, 100, 30});
        commit();
        w->selectComponent(button);
        ASSERT_EQ(sheet->EditType->text(), QStringLiteral("按钮"));
        // The application's shared dialog, borrowed and not deleted here. Its selection and result
        // can carry over from one opening to the next.
        dialog = FormStyleSelect;
        ASSERT_NE(dialog, nullptr);
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < dialog->ListBox->count(); ++i)
            out << dialog->ListBox->item(i)->text();
        return out;
    }
    // Presses the style row's "..." and lets `drive` act on the shown dialog.
    void openThroughSheet(const std::function<void()>& drive)
    {
        // The handler takes the place of the modal loop, so it shows and hides the dialog itself.
        // It returns the result set by the button that drive pressed.
        platform::ui::queueModal([&](QDialog* d) {
            EXPECT_EQ(d, dialog);
            dialog->show();
            drive();
            dialog->hide();
            return d->result();
        });
        QTest::mouseClick(sheet->control<QToolButton>(QStringLiteral("SpeedButtonStyle")), Qt::LeftButton);
    }
    TJButton* button = nullptr;
    TFormStyleSelect* dialog = nullptr;
};

TEST_F(StyleSelectTest, ListsTheKindsStylesWithTheCurrentOneChosenAndItsPreview)
{
    sheet->edit(QStringLiteral("EditStyle"))->setText(QStringLiteral("圆角"));
    openThroughSheet([&] {
        EXPECT_EQ(listed(), (QStringList{QStringLiteral("默认"), QStringLiteral("圆角"), QStringLiteral("圆角"),
                                         QStringLiteral("外面")}));
        // The current style is looked up by name, and of the two entries called 圆角 the first is
        // chosen.
        EXPECT_EQ(dialog->ListBox->currentRow(), 1);
        EXPECT_EQ(dialog->MemoDesc->toPlainText(), QStringLiteral("    说明：圆角按钮"));
        EXPECT_EQ(QSize(dialog->pictureWidth, dialog->pictureHeight), QSize(200, 100));
        EXPECT_EQ(dialog->Image->geometry(),
                  TFormStyleSelect::previewPlacement(dialog->Panel->width(), dialog->Panel->height(), 200, 100));
        dialog->ListBox->setCurrentRow(2); // the same name shows the first entry's description
        EXPECT_EQ(dialog->MemoDesc->toPlainText(), QStringLiteral("    说明：圆角按钮"));
        dialog->ListBox->setCurrentRow(3); // a preview name outside its folder shows nothing
        EXPECT_EQ(dialog->pictureWidth, 0);
        EXPECT_EQ(dialog->MemoDesc->toPlainText(), QStringLiteral("    说明：路径"));
        dialog->ButtonCancel->click();
    });
    EXPECT_EQ(sheet->edit(QStringLiteral("EditStyle"))->text(), QStringLiteral("圆角"));
    // Cancel after moving through the list must leave the component and its page as they were.
    EXPECT_TRUE(unchanged());

    // A name that is not in the list falls back to the first row instead of leaving nothing
    // selected.
    sheet->edit(QStringLiteral("EditStyle"))->setText(QStringLiteral("没有这个"));
    openThroughSheet([&] {
        EXPECT_EQ(dialog->ListBox->currentRow(), 0);
        dialog->ButtonCancel->click();
    });
}

TEST_F(StyleSelectTest, OkGivesTheComponentTheStyleAndSavesWithASnapshot)
{
    openThroughSheet([&] {
        dialog->ListBox->setCurrentRow(1);
        dialog->ButtonOk->click();
    });
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(sheet->edit(QStringLiteral("EditStyle"))->text(), QStringLiteral("圆角"));
    // Document and file are checked separately: the first shows the change was applied, the second
    // that it was saved.
    EXPECT_EQ(inDoc(button->objectName(), QStringLiteral("style")), QStringLiteral("圆角"));
    EXPECT_EQ(inFile(button->objectName(), QStringLiteral("style")), QStringLiteral("圆角"));
    EXPECT_GT(snapshotCount(), baseSnapshots);
}

// A text label in a Bootstrap and an MUI project takes its style's font size.
class StyleSelectLabelTest : public SheetTest {
protected:
    void styleLabel(const QString& frame)
    {
        // The frame is set before the label is added and the dialog opened, so both work under it.
        // The remaining steps are the same for the two frameworks.
        w->projectFrame = frame;
        label = add<TJLabel>(QStringLiteral("page3_jLabel1"), {10, 20, 100, 30});
        // Gives the label a size of its own, so that losing it, replacing it and restoring it can
        // be told apart.
        w->pageDocument().documentElement().child(QStringLiteral("componet")).findChild(label->objectName())
            .child(QStringLiteral("fontSize")).setText(QStringLiteral("12"));
        commit();
        w->markModified();
        w->savePage(QStringLiteral("redo")); // the state Undo returns to
        // Counted again after the extra save, so that the snapshot made by the dialog is the only
        // one above the base.
        baseSnapshots = snapshotCount();
        w->selectComponent(label);
        sheet->edit(QStringLiteral("EditStyle"))->setText(QStringLiteral("默认"));
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = FormStyleSelect;
            EXPECT_EQ(d, dialog);
            dialog->show();
            // The entry is looked up by its text, which keeps the test independent of its row. It
            // must occur once, or the choice would be ambiguous.
            const QList<QListWidgetItem*> title = dialog->ListBox->findItems(QStringLiteral("标题"), Qt::MatchExactly);
            EXPECT_EQ(title.size(), 1);
            if (!title.isEmpty())
                dialog->ListBox->setCurrentItem(title.first());
            dialog->ButtonOk->click();
            dialog->hide();
            return d->result();
        });
        QTest::mouseClick(sheet->control<QToolButton>(QStringLiteral("SpeedButtonStyle")), Qt::LeftButton);
    }
    TJLabel* label = nullptr;
};

TEST_F(StyleSelectLabelTest, BootstrapLabelLosesItsOwnFontSizeAndUndoRestores)
{
    styleLabel(QStringLiteral("Bootstrap"));
    EXPECT_EQ(inFile(label->objectName(), QStringLiteral("style")), QStringLiteral("标题"));
    EXPECT_EQ(inFile(label->objectName(), QStringLiteral("fontSize")), QString());
    // Style and font size share one snapshot, which is why the single undo below brings both back.
    EXPECT_EQ(snapshotCount(), baseSnapshots + 1);
    w->undoPage();
    // The name is spelled out after the undo, so these checks do not depend on the label pointer
    // outliving it.
    EXPECT_EQ(inDoc(QStringLiteral("page3_jLabel1"), QStringLiteral("fontSize")), QStringLiteral("12"));
    EXPECT_NE(inDoc(QStringLiteral("page3_jLabel1"), QStringLiteral("style")), QStringLiteral("标题"));
}

TEST_F(StyleSelectLabelTest, MuiLabelTakesTheStylesFontSize)
{
    styleLabel(QStringLiteral("Mobile_Html5_MUI"));
    EXPECT_EQ(inFile(label->objectName(), QStringLiteral("style")), QStringLiteral("标题"));
    // The style's 24 replaces the label's own 12, where the Bootstrap label is left without a
    // size.
    EXPECT_EQ(inFile(label->objectName(), QStringLiteral("fontSize")), QStringLiteral("24"));
    w->undoPage();
    EXPECT_EQ(inDoc(QStringLiteral("page3_jLabel1"), QStringLiteral("fontSize")), QStringLiteral("12"));
}

TEST_F(StyleSelectTest, KindWithoutStylesLeavesOkDisabled)
{
    const QString styles = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
    platform::XmlDocument doc;
    doc.loadFromFile(styles);
    // Removes the default entry too. The button was already selected when the file changed, so the
    // empty list shows that the styles are read after that point.
    doc.documentElement().findChild(QStringLiteral("Jquery")).findChild(QStringLiteral("TJButton")).removeAllChildren();
    doc.saveToFile(styles);
    openThroughSheet([&] {
        EXPECT_EQ(dialog->ListBox->count(), 0);
        EXPECT_FALSE(dialog->ButtonOk->isEnabled());
        dialog->ButtonCancel->click();
    });
    EXPECT_TRUE(unchanged());
}

} // namespace styleselect_test
