/*
 * Exercises the component palette of the main window: switching its modes, the group gallery, the
 * popup menu and the commands that attach or remove a preview picture. Tests fill the palette's
 * name lists or write the list files by hand, then trigger the real buttons and menu items, with
 * dialog answers queued beforehand. Results are read from the widgets, from the custom list on
 * disk and from the preview folder. The gallery, property and preview windows are globals beside
 * the main window, so their state is checked through those pointers.
 */
#include <QPointer>
#include "libraries/UnitComponentPreview.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/projects_fixture.h"
#include "properties/UnitProperty.h"
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The designer with its menus built and no project: the palette is filled by hand.
class PaletteCmdsTest : public ProjectTest {
protected:
    // The base class has to run first, since it provides w. The menus must exist before item() can
    // find a command, and projectFrame names the section of the list files, html5, that the
    // commands work on.
    void SetUp() override
    {
        ProjectTest::SetUp();
        w->createMainMenu();
        w->initLanguageMain();
        w->projectFrame = QStringLiteral("html5");
    }
    void TearDown() override
    {
        // The preview window is a global that a test may leave open; it is hidden while the main
        // window still exists. The pointer is checked because the window need not have been
        // created.
        if (FormComponentPreview)
            FormComponentPreview->hide();
        ProjectTest::TearDown();
    }
    QAction* item(const char* name) { return w->menuItem(QLatin1String(name)); }
    QString listFile() const { return nativeDir() + QStringLiteral("componentcustom/componentcustom.xml"); }
    QString previewDir() const { return nativeDir() + QStringLiteral("componentcustom/preview/"); }
    // The custom list with the given html5 entries ("name", "preview"), and the palette
    // showing them with the first one selected.
    void customList(const QList<std::pair<QString, QString>>& entries)
    {
        // Names and previews go into the XML unescaped, so callers must not pass markup
        // characters. The fixed Jquery section repeats the name 卡片, so that a command matching by
        // name alone, without regard to the frame, would be noticed.
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle>\n\t<html5>");
        int n = 0;
        // Elements are numbered item1, item2 and so on in list order. Name and preview are passed
        // in one arg() call, which replaces both in a single pass, so a percent sign in a name is
        // not taken for a marker.
        for (const auto& [name, preview] : entries)
            xml += QStringLiteral("<item%1><name>%2</name><preview>%3</preview></item%1>").arg(++n).arg(name, preview);
        xml += QStringLiteral("</html5>\n\t<Jquery><item1><name>卡片</name><preview>j.png</preview></item1></Jquery>\n</componentstyle>\n");
        testsupport::writeBytes(listFile(), xml.toUtf8());
        w->SpeedButtonCustom->setEnabled(true);
        w->SpeedButtonCustom->setChecked(true);
        w->ListViewComponent->clear();
        for (const auto& e : entries)
            w->ListViewComponent->addItem(e.first);
        // The commands act on the selected palette item, here the first entry.
        w->ListViewComponent->setCurrentRow(0);
    }
    QString previewOf(const QString& name, const QString& frame = QStringLiteral("html5"))
    {
        // The list is read from disk again on each call, so the result is what was saved, not what
        // the window holds. An entry with an empty preview gives an empty string, a missing entry
        // gives "(none)", which keeps the two cases apart.
        platform::XmlDocument doc;
        doc.loadFromFile(platform::fs::designer(listFile()));
        for (const platform::XmlNode& e : doc.documentElement().findChild(frame).children())
            if (docread::childText(e, QStringLiteral("name")) == name)
                return docread::childText(e, QStringLiteral("preview"));
        return QStringLiteral("(none)");
    }
    // The bytes need not form a real image: tests look only at whether the file exists and what it
    // contains. The folder is created first because writing needs it.
    void picture(const QString& nativePath, const QByteArray& bytes = "PNG")
    {
        QDir().mkpath(QFileInfo(nativePath).absolutePath());
        testsupport::writeBytes(nativePath, bytes);
    }
};

TEST_F(PaletteCmdsTest, ModeButtonsSwitchThePaletteAndHideTheGallery)
{
    // The names are put straight into the lists that a mode shows; the counts expected below, 1,
    // 3, 1 and 2, are the lengths of these lists.
    w->paletteNormalNames = {QStringLiteral("按钮"), QStringLiteral("标签")};
    w->paletteFrameNames = {QStringLiteral("上下框架")};
    w->paletteGroupTypes = {QStringLiteral("表单")};
    w->paletteCustomNames = {QStringLiteral("卡片"), QStringLiteral("页脚"), QStringLiteral("导航")};
    const struct {
        QToolButton* button;
        const char* mode;
        int count;
    } cases[] = {{w->SpeedButtonFrame, "frame", 1},
                 {w->SpeedButtonCustom, "custom", 3},
                 {w->SpeedButtonGroup, "group", 1},
                 {w->SpeedButtonNormal, "normal", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // click() does nothing on a disabled button, so each one is enabled first.
        c.button->setEnabled(true);
        c.button->click();
        EXPECT_EQ(w->paletteMode, QLatin1String(c.mode));
        EXPECT_EQ(w->ListViewComponent->count(), c.count);
        EXPECT_TRUE(c.button->isChecked());
    }
}

TEST_F(PaletteCmdsTest, LeavingTheGalleryShowsTheSheetOnlyForOneSelectedComponent)
{
    w->paletteGroupTypes = {QStringLiteral("表单")};
    w->paletteNormalNames = {QStringLiteral("按钮")};
    for (QToolButton* b : {w->SpeedButtonGroup, w->SpeedButtonNormal})
        b->setEnabled(true);
    // None, one and two selected components: the property sheet can describe just one, so only the
    // middle case may bring it back.
    const struct {
        QStringList selection;
        bool sheetShown;
    } cases[] = {{{}, false}, {{QStringLiteral("a")}, true}, {{QStringLiteral("a"), QStringLiteral("b")}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection.size());
        w->SpeedButtonGroup->click();
        w->ListViewComponent->setCurrentRow(0);
        // The gallery must really be open before the mode changes, or its being hidden afterwards
        // would prove nothing; hence the assertion that follows.
        w->openGroupWin(QString());
        ASSERT_FALSE(FormGroup->isHidden());
        EXPECT_TRUE(FormProperty->isHidden()); // the group mode keeps the sheet hidden
        // The selection is set while the gallery is open because it is leaving the group mode that
        // decides about the sheet.
        w->selectedNames = c.selection;
        w->SpeedButtonNormal->click();
        EXPECT_TRUE(FormGroup->isHidden());
        EXPECT_TRUE(w->SpeedButtonShowLabel->isHidden());
        EXPECT_EQ(w->LabelPropert->text(), QStringLiteral("属性"));
        // isHidden() tells whether the window itself was hidden; isVisible() would also be false
        // merely because a parent is not shown.
        EXPECT_EQ(!FormProperty->isHidden(), c.sheetShown);
    }
}

TEST_F(PaletteCmdsTest, CollapseButtonFlipsCollapsedAndRedrawsTheGallery)
{
    testsupport::writeBytes(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentstyle><html5><type><name>表单</name>"
                            "<styles><style><name>x</name></style></styles></type></html5></componentstyle>\n");
    w->paletteGroupTypes = {QStringLiteral("表单")};
    w->SpeedButtonGroup->setEnabled(true);
    w->SpeedButtonGroup->click();
    w->ListViewComponent->setCurrentRow(0);
    w->openGroupWin(QString());
    // A QPointer turns null when its object is destroyed. That makes it a probe for the redraw: if
    // the click only changed the existing tile, the pointer would stay set.
    const QPointer<QObject> tile = FormGroup->findComponent(QStringLiteral("FormGroupPanelView_1"));
    ASSERT_FALSE(tile.isNull());
    w->SpeedButtonShowLabel->click();
    EXPECT_EQ(FormGroup->collapsed, QStringLiteral("1"));
    // The caption names what the next click will do, not the present state: collapsed "1" offers
    // to expand all, and "0" offers to collapse all.
    EXPECT_EQ(w->SpeedButtonShowLabel->text(), QStringLiteral("全部展开"));
    EXPECT_TRUE(tile.isNull()); // rebuilt
    w->SpeedButtonShowLabel->click();
    EXPECT_EQ(FormGroup->collapsed, QStringLiteral("0"));
    EXPECT_EQ(w->SpeedButtonShowLabel->text(), QStringLiteral("全部收起"));
}

TEST_F(PaletteCmdsTest, PalettePopupShowsTheCommandsOfTheMode)
{
    // The visible names are collected in the order of this list, so each expected list below must
    // keep the same order.
    const QStringList all = {"NPopComponentPreview", "NPopComponentImport", "NPopComponentExport", "NPopComponentRename",
                             "NPopDeleteCustom", "NPopComponentManage", "NPopComponentPreviewAdd",
                             "NPopComponentPreviewDelete"};
    const struct {
        QToolButton* button;
        QStringList shown;
    } cases[] = {
        {w->SpeedButtonNormal, {}},
        {w->SpeedButtonFrame, {}},
        {w->SpeedButtonGroup, {"NPopComponentImport", "NPopComponentExport", "NPopComponentManage"}},
        {w->SpeedButtonCustom,
         {"NPopComponentPreview", "NPopComponentImport", "NPopComponentExport", "NPopComponentRename", "NPopDeleteCustom",
          "NPopComponentPreviewAdd", "NPopComponentPreviewDelete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        c.button->setChecked(true);
        // The signal is emitted by hand to run the code that sets the visibility without opening a
        // menu on the screen. The mode follows from the checked button; no click is needed.
        Q_EMIT w->PopupMenuComponent->aboutToShow();
        QStringList visible;
        for (const QString& n : all)
            if (w->menuItem(n)->isVisible())
                visible << n;
        EXPECT_EQ(visible, c.shown);
    }
}

TEST_F(PaletteCmdsTest, RightClickInTheNormalModeOpensAPopupWithoutCommands)
{
    w->SpeedButtonNormal->setChecked(true);
    Q_EMIT w->ListViewComponent->customContextMenuRequested(QPoint(2, 2));
    ASSERT_TRUE(w->PopupMenuComponent->isVisible());
    // Separators are let through; what counts is that no command is left visible.
    for (const QAction* a : w->PopupMenuComponent->actions())
        EXPECT_TRUE(a->isSeparator() || !a->isVisible()) << a->objectName().toStdString();
    // The popup is closed here so that it does not stay open beyond the test.
    w->PopupMenuComponent->close();
}

TEST_F(PaletteCmdsTest, PreviewToggleFollowsThePreviewWindow)
{
    ASSERT_NE(FormComponentPreview, nullptr);
    QAction* toggle = item("NPopComponentPreview");
    // Three things have to move together on each trigger: the previewShown flag, the window and
    // the caption. The caption again names the next action, so it reads 关闭预览 while the window is
    // open.
    toggle->trigger();
    EXPECT_TRUE(w->previewShown);
    EXPECT_TRUE(FormComponentPreview->isVisible());
    EXPECT_TRUE(FormComponentPreview->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(toggle->text(), QStringLiteral("关闭预览"));
    toggle->trigger();
    EXPECT_FALSE(w->previewShown);
    EXPECT_FALSE(FormComponentPreview->isVisible());
    EXPECT_EQ(toggle->text(), QStringLiteral("显示预览"));
    // Closed by the user: the flag and the caption follow too.
    toggle->trigger();
    // close() goes to the window directly and bypasses the command, so the main window has to
    // learn of it from the preview window.
    FormComponentPreview->close();
    EXPECT_FALSE(w->previewShown);
    EXPECT_EQ(toggle->text(), QStringLiteral("显示预览"));
}

TEST_F(PaletteCmdsTest, AddPreviewCopiesAPictureFromElsewhere)
{
    customList({{QStringLiteral("卡片"), QString()}, {QStringLiteral("页脚"), QString()}});
    const QString outside = m_dir->path() + QStringLiteral("/pics/card.png");
    picture(outside, "card");
    picture(previewDir() + QStringLiteral("card.png"), "old"); // replaced without asking
    // The queued text is the path the file dialog will return.
    platform::ui::queueText(outside);
    item("NPopComponentPreviewAdd")->trigger();
    EXPECT_EQ(previewOf(QStringLiteral("卡片")), QStringLiteral("card.png"));
    EXPECT_EQ(previewOf(QStringLiteral("页脚")), QString());
    // The Jquery entry has the same name but belongs to another frame, so its j.png must stay.
    EXPECT_EQ(previewOf(QStringLiteral("卡片"), QStringLiteral("Jquery")), QStringLiteral("j.png"));
    EXPECT_EQ(testsupport::readBytes(previewDir() + QStringLiteral("card.png")), QByteArray("card"));
}

TEST_F(PaletteCmdsTest, AddPreviewKeepsAPictureAlreadyInThePreviewFolderInAnyCase)
{
    customList({{QStringLiteral("卡片"), QString()}});
    picture(previewDir() + QStringLiteral("here.png"));
    // The folder listing is compared before and after: a picture already there must be neither
    // copied under another name nor removed.
    const QString before = QDir(previewDir()).entryList(QDir::Files).join(QLatin1Char(','));
    // The path differs from the real folder only in upper and lower case. A comparison that minds
    // case would take the picture for one from elsewhere and try to copy it.
    platform::ui::queueText(nativeDir() + QStringLiteral("ComponentCustom/PREVIEW/here.png"));
    item("NPopComponentPreviewAdd")->trigger();
    EXPECT_EQ(previewOf(QStringLiteral("卡片")), QStringLiteral("here.png"));
    EXPECT_EQ(QDir(previewDir()).entryList(QDir::Files).join(QLatin1Char(',')), before);
    EXPECT_FALSE(log().contains(QStringLiteral("error: 64")));
}

TEST_F(PaletteCmdsTest, AddPreviewCancelledOrUnmatchedSavesNothing)
{
    customList({{QStringLiteral("卡片"), QStringLiteral("a.png")}});
    const QByteArray list = testsupport::readBytes(listFile());
    // An empty path is what a cancelled dialog returns.
    platform::ui::queueText(QString());
    item("NPopComponentPreviewAdd")->trigger();
    EXPECT_EQ(testsupport::readBytes(listFile()), list);

    // A palette caption without an entry in the list.
    w->ListViewComponent->item(0)->setText(QStringLiteral("别的"));
    w->ListViewComponent->setCurrentRow(0);
    const QString outside = m_dir->path() + QStringLiteral("/pics/x.png");
    picture(outside);
    platform::ui::queueText(outside);
    item("NPopComponentPreviewAdd")->trigger();
    EXPECT_EQ(testsupport::readBytes(listFile()), list);
    EXPECT_TRUE(log().contains(QStringLiteral("error: 64")));
}

TEST_F(PaletteCmdsTest, AddPreviewWithoutASelectedItemAsksNothing)
{
    customList({{QStringLiteral("卡片"), QString()}});
    // clearSelection() leaves the current row in place, so the commands must go by the selection
    // and not by the current item.
    w->ListViewComponent->clearSelection();
    item("NPopComponentPreviewAdd")->trigger();
    item("NPopComponentPreviewDelete")->trigger();
    // No record at all means that neither the file dialog nor the question was shown.
    EXPECT_TRUE(platform::ui::records().isEmpty());
}

TEST_F(PaletteCmdsTest, DeletePreviewAnsweredNoChangesNothing)
{
    customList({{QStringLiteral("卡片"), QStringLiteral("a.png")}});
    picture(previewDir() + QStringLiteral("a.png"));
    const QByteArray list = testsupport::readBytes(listFile());
    platform::ui::queueAnswer(platform::ui::Answer::No);
    item("NPopComponentPreviewDelete")->trigger();
    // The count is asserted, not just expected, because first() on an empty list is not allowed.
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records().first().text, QStringLiteral("确定要删除预览图片吗？"));
    EXPECT_EQ(testsupport::readBytes(listFile()), list);
    EXPECT_TRUE(QFileInfo::exists(previewDir() + QStringLiteral("a.png")));
}

TEST_F(PaletteCmdsTest, DeletePreviewEmptiesTheEntryAndRemovesItsPicture)
{
    customList({{QStringLiteral("卡片"), QStringLiteral("a.png")}, {QStringLiteral("页脚"), QStringLiteral("b.png")}});
    picture(previewDir() + QStringLiteral("a.png"));
    picture(previewDir() + QStringLiteral("b.png"));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    item("NPopComponentPreviewDelete")->trigger();
    // Entry and file go together for the selected component, while the other entry and its picture
    // b.png show that nothing else is touched.
    EXPECT_EQ(previewOf(QStringLiteral("卡片")), QString());
    EXPECT_EQ(previewOf(QStringLiteral("页脚")), QStringLiteral("b.png"));
    EXPECT_FALSE(QFileInfo::exists(previewDir() + QStringLiteral("a.png")));
    EXPECT_TRUE(QFileInfo::exists(previewDir() + QStringLiteral("b.png")));
}

// Without these checks a shared picture would vanish from the other component, and a
// list entry naming "../x" would delete a file outside the preview folder.
TEST_F(PaletteCmdsTest, DeletePreviewKeepsSharedPicturesAndFilesOutsideThePreviewFolder)
{
    // In the first case both entries name one picture. In the second, "../keep.png" taken from the
    // preview folder leads to componentcustom/keep.png, one level up.
    const struct {
        const char* preview;
        const char* relativeFile; // from the program folder
        const char* other;        // the second entry's preview
    } cases[] = {
        {"shared.png", "componentcustom/preview/shared.png", "shared.png"},
        {"../keep.png", "componentcustom/keep.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview);
        // The list is written anew for each case, so the entry emptied by the first does not
        // affect the second.
        customList({{QStringLiteral("卡片"), QLatin1String(c.preview)}, {QStringLiteral("页脚"), QLatin1String(c.other)}});
        const QString file = nativeDir() + QLatin1String(c.relativeFile);
        picture(file);
        platform::ui::queueAnswer(platform::ui::Answer::Yes);
        item("NPopComponentPreviewDelete")->trigger();
        // The entry is emptied in both cases; only the removal of the file is held back.
        EXPECT_EQ(previewOf(QStringLiteral("卡片")), QString());
        EXPECT_TRUE(QFileInfo::exists(file));
    }
}

} // namespace
