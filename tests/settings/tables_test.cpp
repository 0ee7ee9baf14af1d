/*
 * Drives the settings dialogs as a user would and checks what they show, keep and write: the page
 * size group, the template list, page properties and new projects. Two conversions, export names
 * and time stamps, are tested without a window. The dialogs work on the shared main form w, so a
 * test puts its values into w or the program folder before it builds a dialog. After a click on
 * ButtonOk it compares the fields of w, the recorded messages and the files on disk. Fixtures
 * based on SettingsTest prepare that state afresh for each test.
 */
#include "cloud/UnitHttp.h"
#include "settings/NewPage.h"
#include "settings/PageProperty.h"
#include "settings/PageSizeGroup.h"
#include "settings/UnitExportProject.h"
#include "settings/UnitNewProject.h"
#include "components/UnitCallout.h"
#include "platform/shell.h"
#include "settings_fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

using platform::XmlNode;

// Tests TPageSizeGroup without a dialog around it: the groups sit on a bare host widget that is
// never shown. Visibility is therefore checked with isHidden(), which reports the explicit hide,
// while isVisible() would be false for children of an unshown host.
class SizeGroupTest : public SettingsTest {
protected:
    QWidget host;
    // The frame is set before fillTerminals() because the terminals on offer depend on it:
    // "Jquery" gives three, and "Mobile_Html5_MUI" has no "PC". Each call changes w->projectFrame
    // for groups made earlier in the same test too.
    TPageSizeGroup* group(const char* frame, TPageSizeGroup::Host kind = TPageSizeGroup::Host::PageProperty)
    {
        w->projectFrame = QString::fromLatin1(frame);
        auto* g = new TPageSizeGroup(&host, kind);
        g->fillTerminals();
        return g;
    }
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        // findText gives -1 for an unknown text. A failed ASSERT returns from choose() alone, so
        // the calling test runs on with the old selection.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // QComboBox sends activated for a user's pick but not for setCurrentIndex, so the signal
        // has to be sent by hand for a handler on it to run.
        emit box->activated(i); // as the user's pick
    }
    static QString size(const TPageSizeGroup* g) { return g->widthText() + QLatin1Char('x') + g->heightText(); }
};

TEST_F(SizeGroupTest, LandscapeSwapsOnlyPadAndPhoneNumbers)
{
    // Ticking swaps width and height and unticking swaps them back, provided both are numbers. 768
    // and 1024 become 1024x768 and then 768x1024 again. With an empty height or "abc" as width,
    // both steps leave the texts as they were, and a square 800x800 looks the same either way.
    const struct {
        const char* terminal;
        const char* width;
        const char* height;
        const char* ticked;   // after ticking
        const char* unticked; // after unticking again
    } cases[] = {
        {"Pad", "768", "1024", "1024x768", "768x1024"},
        {"Phone", "375", "667", "667x375", "375x667"},
        {"Pad", "800", "800", "800x800", "800x800"},
        {"Pad", "768", "", "768x", "768x"},
        {"Pad", "abc", "1024", "abcx1024", "abcx1024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.terminal) + " " + c.width + "x" + c.height);
        TPageSizeGroup* g = group("Jquery");
        // The fill has to leave the landscape box unticked. setChecked reports a toggle only when
        // the state changes, so a box already ticked would make the next line do nothing and the
        // first expected swap would not happen.
        g->fillFromStored(QString::fromLatin1(c.terminal), QString(), QString::fromLatin1(c.width),
                          QString::fromLatin1(c.height), QString());
        g->CheckBoxSrossScreen->setChecked(true);
        EXPECT_EQ(size(g), QString::fromLatin1(c.ticked));
        g->CheckBoxSrossScreen->setChecked(false);
        EXPECT_EQ(size(g), QString::fromLatin1(c.unticked));
    }
}

TEST_F(SizeGroupTest, SizeTypesFollowTheTerminalAndTypedSizesFindTheirName)
{
    TPageSizeGroup* g = group("Jquery");
    EXPECT_EQ(g->ComboBoxTerminal->count(), 3);
    // "PC" has no landscape choice, so the box is both hidden and unticked. Unticked matters as
    // well: a hidden tick would still turn sizes round.
    g->fillFromStored(QStringLiteral("PC"), QStringLiteral("1280*800"), QStringLiteral("1280"), QStringLiteral("800"),
                      QString());
    EXPECT_TRUE(g->CheckBoxSrossScreen->isHidden());
    EXPECT_FALSE(g->CheckBoxSrossScreen->isChecked());
    EXPECT_EQ(g->sizeType(), QStringLiteral("1280*800"));

    // Picking a terminal also selects a size type and fills in its numbers, here replacing
    // 1280x800 with 768x1024.
    choose(g->ComboBoxTerminal, QStringLiteral("Pad"));
    EXPECT_FALSE(g->CheckBoxSrossScreen->isHidden());
    EXPECT_EQ(g->sizeType(), QStringLiteral("768*1024"));
    EXPECT_EQ(size(g), QStringLiteral("768x1024"));

    // A size type chosen in landscape fills in its size crosswise.
    g->CheckBoxSrossScreen->setChecked(true);
    // The landscape box is still ticked here, so "800*1280" lands as width 1280 and height 800,
    // while the size type keeps its portrait name.
    choose(g->ComboBoxSizeType, QStringLiteral("800*1280"));
    EXPECT_EQ(size(g), QStringLiteral("1280x800"));

    // Typed sizes: the portrait size finds its name; swapped, "自定义".
    const struct {
        // The name is looked up as width*height just as typed, without turning it round for
        // landscape. 1024 and 768 give "1024*768", which is not among the Pad sizes, so the custom
        // entry is shown even though the landscape box is ticked.
        const char* width;
        const char* height;
        const char* name;
    } typed[] = {{"768", "1024", "768*1024"}, {"1024", "768", "自定义"}, {"1024", "1366", "1024*1366"}};
    for (const auto& t : typed) {
        g->EditPageWidth->setText(QString::fromLatin1(t.width));
        g->EditPageHeight->setText(QString::fromLatin1(t.height));
        // setText does not send textEdited, so the signal is sent by hand. Sending it once, after
        // both fields are set, lets the lookup see the finished pair and not a new width beside an
        // old height.
        emit g->EditPageHeight->textEdited(g->heightText());
        EXPECT_EQ(g->sizeType(), QString::fromUtf8(t.name)) << t.width << "x" << t.height;
    }

    // A selection made by code runs no handler: the typed size stays.
    g->EditPageWidth->setText(QStringLiteral("700"));
    g->ComboBoxSizeType->setCurrentIndex(0);
    EXPECT_EQ(g->widthText(), QStringLiteral("700"));
}

TEST_F(SizeGroupTest, StoredTerminalsAndBootstrapPresets)
{
    // A MUI project offers no "PC": a page stored "PC" shows the first terminal.
    TPageSizeGroup* mui = group("Mobile_Html5_MUI");
    // The terminal falls back to "Pad", but the fallback does not count as a pick: Pad's own
    // 768x1024 is not filled in over the stored 1024x768.
    mui->fillFromStored(QStringLiteral("PC"), QStringLiteral("1024*768"), QStringLiteral("1024"), QStringLiteral("768"),
                        QString());
    EXPECT_EQ(mui->terminal(), QStringLiteral("Pad"));
    EXPECT_EQ(size(mui), QStringLiteral("1024x768")); // stored values stand

    TPageSizeGroup* b = group("Bootstrap", TPageSizeGroup::Host::NewPage);
    // For Bootstrap the terminal alone decides the size. The width field and the size type are
    // disabled, and the terminal label gets a different caption.
    b->fillBootstrap(QStringLiteral("PC中屏"), QStringLiteral("1024"), QStringLiteral("768"));
    EXPECT_EQ(b->LabelTerminal->text(), QStringLiteral("屏幕尺寸："));
    EXPECT_FALSE(b->EditPageWidth->isEnabled());
    EXPECT_FALSE(b->ComboBoxSizeType->isEnabled());
    EXPECT_FALSE(b->ComboBoxSizeType->isHidden()); // the new-page dialog keeps it shown
    const struct {
        const char* terminal;
        // "PC中屏" comes last on purpose of order: the group started with its 1024x768, and after
        // "Phone" has put in 428x760 the same numbers can only come back through the pick.
        const char* size;
    } presets[] = {{"PC大屏", "1280x800"}, {"Pad", "768x1024"}, {"Phone", "428x760"}, {"PC中屏", "1024x768"}};
    for (const auto& p : presets) {
        choose(b->ComboBoxTerminal, QString::fromUtf8(p.terminal));
        EXPECT_EQ(size(b), QString::fromLatin1(p.size)) << p.terminal;
    }

    TPageSizeGroup* pageProperties = group("Bootstrap");
    // 700x900 differs from the Pad preset 768x1024, which shows that filling from stored values
    // leaves them alone. Presets are applied on a pick. In this host the size type is hidden, not
    // just disabled.
    pageProperties->fillBootstrap(QStringLiteral("Pad"), QStringLiteral("700"), QStringLiteral("900"));
    EXPECT_EQ(pageProperties->terminal(), QStringLiteral("Pad"));
    EXPECT_EQ(size(pageProperties), QStringLiteral("700x900"));
    EXPECT_TRUE(pageProperties->ComboBoxSizeType->isHidden());
}

// ---- template list ----

class TemplateListTest : public SettingsTest {
protected:
    // The base set-up comes first because nativeDir() lies inside the temporary folder it makes.
    // The pictures and model.xml are in place before the project and any dialog exist, so the
    // dialogs read this index and not the one from the copied program data.
    void SetUp() override
    {
        SettingsTest::SetUp();
        const QString preview = nativeDir() + QStringLiteral("model/preview/");
        // The sizes cover the scaling cases: 400x300 is wider than the 200 pixels a tile picture
        // may take, 150x300 is narrow but tall, and 100x80 fits as it is. "shop" alone has an
        // enlarged "_big" version.
        picture(preview + QStringLiteral("wide.png"), 400, 300);
        picture(preview + QStringLiteral("tall.png"), 150, 300);
        picture(preview + QStringLiteral("shop.png"), 100, 80);
        picture(preview + QStringLiteral("shop_big.png"), 500, 400);
        // The first category holds five templates and the second none. The fourth names a picture
        // that does not exist. The fifth uses paths for its preview, its file and one of its two
        // images; the images are separated by a semicolon.
        testsupport::writeBytes(nativeDir() + QStringLiteral("model/model.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<model>
	<Jquery>
		<category><name>五个</name><models>
			<model><name>宽</name><preview>wide.png</preview><file></file><image></image></model>
			<model><name>高</name><preview>tall.png</preview><file></file><image></image></model>
			<model><name>店</name><preview>shop.png</preview><file></file><image></image></model>
			<model><name>无图</name><preview>none.png</preview><file></file><image></image></model>
			<model><name>外</name><preview>../wide.png</preview><file>../../x.xml</file><image>../a.png;logo.png</image></model>
		</models></category>
		<category><name>空</name><models></models></category>
	</Jquery>
</model>
)");
        newProject();
    }
    static void picture(const QString& path, int width, int height)
    {
        // QImage::save takes the format from the file suffix and creates no folders, so
        // model/preview must already be part of the copied program data.
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::gray);
        ASSERT_TRUE(img.save(path));
    }
    // Null when the tile has a caption but no picture, which the tests use as the sign of a
    // missing or refused preview.
    static TJViewImage* pictureOf(TJPanelView* tile) { return tile->findChild<TJViewImage*>(); }
};

TEST_F(TemplateListTest, TilesPicturesAndPicking)
{
    // The mode is set before the dialog is built, and the window title follows from it.
    w->newPageMode = QStringLiteral("insert");
    TFormNewPage dialog(w);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("插入页面"));
    dialog.show();
    TFormNewPageList* list = dialog.list;
    ASSERT_TRUE(list);
    ASSERT_EQ(list->tiles.size(), 5);
    // Three tiles to a row, with the first at 12,6. Each is 232 pixels square with a gap of 10, so
    // the next column or row starts 242 further on: 12, 254, 496 across and 6, 248 down.
    const QList<QPoint> at{{12, 6}, {254, 6}, {496, 6}, {12, 248}, {254, 248}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->tiles[i]->pos(), at[i]) << i;
        EXPECT_EQ(list->tiles[i]->size(), QSize(232, 232)) << i;
    }
    // Pictures are scaled down to a width of 200 in proportion, so 400x300 becomes 200x150;
    // 150x300 keeps its size because height alone does not cause scaling. They are centred across
    // the tile, (232 - 200) / 2 = 16 and (232 - 100) / 2 = 66, with the lower edge 31 pixels above
    // the tile's bottom.
    EXPECT_EQ(pictureOf(list->tiles[0])->size(), QSize(200, 150));
    EXPECT_EQ(pictureOf(list->tiles[0])->pos(), QPoint(16, 232 - 31 - 150));
    EXPECT_EQ(pictureOf(list->tiles[1])->size(), QSize(150, 300));
    EXPECT_EQ(pictureOf(list->tiles[2])->pos(), QPoint(66, 232 - 31 - 80));
    EXPECT_FALSE(pictureOf(list->tiles[3])); // missing preview: caption only
    EXPECT_FALSE(pictureOf(list->tiles[4])); // a preview name that is a path is not used

    // The first tile is picked after a fill; the look is the state.
    EXPECT_EQ(list->selectedModel, QStringLiteral("宽"));
    EXPECT_TRUE(TFormNewPageList::isPicked(list->tiles[0]));
    // The press goes to a label inside the tile, so a click on a child must pick the whole tile
    // and take the picked look off the previous one.
    press(list->tiles[2]->findChild<TJColorLabel*>());
    EXPECT_EQ(list->selectedModel, QStringLiteral("店"));
    EXPECT_TRUE(TFormNewPageList::isPicked(list->tiles[2]));
    EXPECT_FALSE(TFormNewPageList::isPicked(list->tiles[0]));

    // Enlarged preview: "_big" when it exists, else the preview, else nothing.
    hover(list->tiles[2]);
    ASSERT_TRUE(list->previewButton);
    EXPECT_EQ(list->previewButton->parentWidget(), list->tiles[2]);
    EXPECT_EQ(list->previewButton->pos(), QPoint(200, 0));
    press(list->previewButton);
    EXPECT_TRUE(list->previewPanel->Visible());
    EXPECT_TRUE(list->shownPreview.endsWith(QStringLiteral("shop_big.png")));
    // The panel is the picture plus 10 pixels each way: 500x400 gives 510x410.
    EXPECT_EQ(list->previewPanel->size(), QSize(510, 410));
    press(list->previewButton); // the same button again closes it
    EXPECT_FALSE(list->previewPanel->Visible());
    QFile::remove(nativeDir() + QStringLiteral("model/preview/shop_big.png"));
    // The file is looked for again at each opening, so with "shop_big.png" gone the same button
    // now shows "shop.png".
    press(list->previewButton);
    EXPECT_TRUE(list->shownPreview.endsWith(QStringLiteral("shop.png")));
    // A right click hides it and keeps the pick.
    press(list->tiles[1], Qt::RightButton);
    EXPECT_FALSE(list->previewPanel->Visible());
    EXPECT_EQ(list->selectedModel, QStringLiteral("店"));
    hover(list->tiles[3]);
    press(list->previewButton);
    EXPECT_FALSE(list->previewPanel->Visible()); // neither file exists
    // Moving onto the empty list removes the button.
    hover(list->widget());
    EXPECT_FALSE(list->previewButton);

    // Wheel: one notch scrolls 24 pixels.
    list->verticalScrollBar()->setValue(100);
    // An angle delta of 120 is one wheel notch, and a positive one scrolls up: from 100 the bar
    // goes to 100 - 24 = 76. The event is sent to the viewport because that is where a scroll area
    // receives its wheel events.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_EQ(list->verticalScrollBar()->value(), qMin(76, list->verticalScrollBar()->maximum()));

    // A category without templates leaves the list empty and the pick as it was.
    dialog.TreeView->setCurrentItem(dialog.TreeView->topLevelItem(1));
    dialog.TreeViewClick();
    EXPECT_TRUE(list->tiles.isEmpty());
    EXPECT_EQ(list->selectedModel, QStringLiteral("店"));
}

TEST_F(TemplateListTest, TemplateNamesFromTheIndexAreUsedOnlyAsBareNames)
{
    testsupport::writeBytes(nativeDir() + QStringLiteral("model/images/logo.png"), "png");
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/projects/a.png"), "outside");
    // The answer must be queued before openAddPage() runs, since that call opens the dialog
    // modally and would not return to the test in between. The queued function picks the fifth
    // template, confirms, and passes on the result the dialog ended with.
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormNewPage*>(d);
        dialog->show();
        press(dialog->list->tiles[4]);
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->openAddPage();
    ASSERT_EQ(w->tabPageFiles.size(), 1);
    // Of the image list "../a.png;logo.png" just the bare name is copied into files. The other
    // entry, taken relative to files, would have landed as a.png in the project folder itself, so
    // that place is checked too.
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("files/logo.png"))), "png");
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("a.png"))));
    // "../../x.xml" is no template: the page starts blank.
    EXPECT_EQ(QDir(native(QStringLiteral("files"))).entryList(QDir::Files), QStringList{QStringLiteral("logo.png")});
}

TEST_F(TemplateListTest, RefusedSizesChangeNothing)
{
    // Width and height follow different rules: an empty width is refused like "abc", while an
    // empty height is allowed, as the last part of the test shows. "7x" is refused because the
    // whole text has to be a number.
    const struct {
        const char* width;
        const char* height;
        const char* message;
    } cases[] = {
        {"abc", "768", "页面宽度必须是数字！"},
        {"", "768", "页面宽度必须是数字！"},
        {"1024", "7x", "页面高度必须是数字！"},
    };
    const QByteArray before = testsupport::readBytes(native(QStringLiteral("main.xml")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        platform::ui::clearRecords();
        // Cleared in each round so that a true afterwards can only come from the dialog of that
        // round; the accepted dialog at the end relies on this too.
        w->pageCreated = false;
        TFormNewPage dialog(w);
        dialog.show();
        dialog.EditPageWidth->setText(QString::fromLatin1(c.width));
        dialog.EditPageHeight->setText(QString::fromLatin1(c.height));
        dialog.ButtonOk->click();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(w->pageCreated);
        // The default width is checked in the open document as well as on disk. A refused dialog
        // that had already changed the document would otherwise go unnoticed until the next save.
        EXPECT_EQ(docread::childText(w->XMLDocument.documentElement(), QStringLiteral("defaultPageWidth")),
                  QStringLiteral("1024"));
        EXPECT_TRUE(w->tabPageIds.isEmpty());
    }
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), before);

    // Width "1200" with an empty height is taken; the default height becomes empty.
    TFormNewPage dialog(w);
    dialog.show();
    dialog.EditPageWidth->setText(QStringLiteral("1200"));
    dialog.EditPageHeight->clear();
    dialog.ButtonOk->click();
    EXPECT_TRUE(w->pageCreated);
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("defaultPageWidth")), QStringLiteral("1200"));
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("defaultPageHeight")), QString());
}

// ---- page properties ----

class PagePropertyTest : public SettingsTest {
protected:
    // Two pages are needed so that the second one's HTML name can serve as a duplicate. Page 1 is
    // then selected and opened, in that order, because the property dialog edits the page that is
    // open.
    void SetUp() override
    {
        SettingsTest::SetUp();
        newProject();
        newPageThrough(&TFormMain::openAddPage);
        newPageThrough(&TFormMain::openAddPage);
        w->TreeView->setCurrentItem(w->findPageNode(1));
        w->openSelectedPage();
    }
    // Runs the dialog with that HTML name; the messages it showed.
    QStringList okWith(const QString& html)
    {
        // The records are emptied first, so the returned list holds the messages of this one run
        // and an empty list means the name was accepted.
        platform::ui::clearRecords();
        TFormPageProperty dialog(w);
        dialog.show();
        dialog.EditHtml->setText(html);
        dialog.ButtonOk->click();
        return messages();
    }
    QString htmlOf(int id)
    {
        // Reads the entry through a document of its own, not through w->XMLDocument.
        platform::XmlDocument doc;
        return docread::childText(entryOf(doc, id), QStringLiteral("htmlfile"));
    }
};

TEST_F(PagePropertyTest, HtmlFileNameChecks)
{
    const QString other = htmlOf(2);
    // The rows depend on their order, and htmlOf(1) in the last one is evaluated before the loop
    // starts. By the time that row runs, page 1 carries the upper-case form of page 2's name, so
    // it renames the page back to what it was called at first. The upper-case rows are accepted
    // because both the reserved name and the duplicates are compared with case; blanks around the
    // reserved name do not get it through.
    const struct {
        QString typed;
        QString message; // empty: accepted
    } cases[] = {
        {QStringLiteral("index_AllHtmlFile.htm"), QStringLiteral("不能使用：index_AllHtmlFile.htm")},
        {QStringLiteral(" index_AllHtmlFile.htm "), QStringLiteral("不能使用：index_AllHtmlFile.htm")},
        {other, QStringLiteral("html文件名重复！")},
        // Names that would leave the generated site's folder or break its markup.
        {QStringLiteral("../up.html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral("a/b.html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral("a\\b.html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral(".html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral(""), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral("c:x.html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral("a\"b.html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral("a\tb.html"), QStringLiteral("HTML文件名不正确！")},
        {QStringLiteral("INDEX_ALLHTMLFILE.htm"), QString()},
        {other.toUpper(), QString()},
        {htmlOf(1), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Read again for each row, since an accepted row changes the name that a later refused row
        // must leave alone.
        const QString before = htmlOf(1);
        const QStringList shown = okWith(c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(htmlOf(1), c.typed);
        } else {
            EXPECT_EQ(shown, QStringList{c.message});
            EXPECT_EQ(htmlOf(1), before);
        }
    }
}

TEST_F(PagePropertyTest, StoredValuesShowAndReturn)
{
    // These values go into the open page before the dialog is built, because it fills its fields
    // from there. An empty alignment and an unknown page type have to fall back to a listed entry,
    // while a free position such as "10px 20px" must survive unchanged.
    XmlNode page = w->XMLDocumentPage->documentElement();
    page.child(QStringLiteral("pageAlign")).setText(QString());
    page.child(QStringLiteral("pageType")).setText(QStringLiteral("没有这种"));
    page.child(QStringLiteral("backgroundPosition")).setText(QStringLiteral("10px 20px"));
    page.child(QStringLiteral("backgroundRepeat")).setText(QStringLiteral("repeat-y"));
    XmlNode entry = entryOf(w->XMLDocument, 1);
    entry.child(QStringLiteral("update")).setText(QStringLiteral("2024-05-06T07:08:09Z"));
    TFormPageProperty dialog(w);
    dialog.show();
    EXPECT_EQ(dialog.ComboBoxPageAlign->currentText(), QStringLiteral("居中对齐"));
    EXPECT_EQ(dialog.ComboBoxPageType->currentIndex(), 0);
    EXPECT_EQ(dialog.ComboBoxBackgroundPosition->currentText(), QStringLiteral("10px 20px"));
    EXPECT_EQ(dialog.ComboBackgroundRepeat->currentText(), QStringLiteral("repeat-y"));
    // The expected text is worked out through toLocalTime(), so the test holds in any time zone.
    // At UTC+8, for example, 07:08:09Z shows as 15:08:09 on the same day.
    EXPECT_EQ(dialog.EditUpdate->text(),
              QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    dialog.EditPageHeight->clear();
    dialog.ButtonOk->click();
    const QString file = native(QStringLiteral("pages/page1.xml"));
    EXPECT_EQ(rootValue(file, QStringLiteral("backgroundPosition")), QStringLiteral("10px 20px"));
    // Confirming writes back the fallbacks that were shown: the empty alignment is saved as "0"
    // and the unknown type as the first entry's text. The cleared height is saved empty.
    EXPECT_EQ(rootValue(file, QStringLiteral("pageAlign")), QStringLiteral("0"));
    EXPECT_EQ(rootValue(file, QStringLiteral("pageType")), dialog.ComboBoxPageType->itemText(0));
    EXPECT_EQ(rootValue(file, QStringLiteral("pageHeight")), QString());
    // The marker may not exist, in which case there is nothing to check. If it does, it must be
    // hidden, as a page without a height has no line to mark.
    if (QWidget* marker = w->getComponent(QStringLiteral("page1PageHeightSigns"))) {
        EXPECT_TRUE(marker->isHidden());
    }
}

TEST_F(PagePropertyTest, IdRebaseNeverDuplicatesAnId)
{
    XmlNode page = w->XMLDocumentPage->documentElement();
    // The first button carries an id with the prefix of page 3 although it is on page 1.
    // Confirming the dialog moves such ids to the page's own prefix, and the second button already
    // holds the id that would result.
    for (const auto& [name, id] : {std::pair{"page1_jButton1", "page3_ok"}, std::pair{"page1_jButton2", "page1_ok"}}) {
        XmlNode c = page.child(QStringLiteral("componet")).addChild(QString::fromLatin1(name));
        c.addChild(QStringLiteral("type")).setText(QStringLiteral("TJButton"));
        c.addChild(QStringLiteral("name")).setText(QString::fromLatin1(name));
        c.addChild(QStringLiteral("htmlId")).setText(QString::fromLatin1(id));
    }
    EXPECT_TRUE(okWith(QStringLiteral("page1.html")).isEmpty());
    // The root is fetched again after the dialog has run, so the check does not rest on a node
    // taken before the save.
    page = w->XMLDocumentPage->documentElement();
    // page3_ok would become page1_ok, which the second button already has.
    EXPECT_EQ(page.child(QStringLiteral("componet")).child(QStringLiteral("page1_jButton1")).child(QStringLiteral("htmlId")).text(),
              QStringLiteral("page3_ok"));
    EXPECT_TRUE(log().contains(QStringLiteral("page3_ok would duplicate page1_ok")));
}

TEST_F(PagePropertyTest, SourceFileOpensOnlyAPageFileOfTheProject)
{
    // The file name is put straight into the field, replacing what the dialog filled in.
    // "page9.xml" has the right form but no file, "../main.xml" is a path out of the pages folder,
    // and "page1.htm" has the wrong ending.
    const struct {
        const char* shown;
        bool opens;
    } cases[] = {{"page1.xml", true}, {"page9.xml", false}, {"../main.xml", false}, {"page1.htm", false}};
    for (const auto& c : cases) {
        platform::shell::clearOpened();
        TFormPageProperty dialog(w);
        dialog.EditXmlSource->setText(QString::fromLatin1(c.shown));
        dialog.openSourceFile();
        EXPECT_EQ(platform::shell::opened().size(), c.opens ? 1 : 0) << c.shown;
    }
}

// ---- new project and export names ----

TEST_F(SettingsTest, CardsOfferTheirFrameworks)
{
    // The controls are of different kinds, an image, labels and a panel, and a press on any of
    // them must select its card. The Ext row has to stay last, because the steps after the loop
    // use the list it leaves behind.
    const struct {
        const char* control;
        const char* items;
    } cases[] = {
        {"ImagePhone", "Mobile_Html5_MUI"},
        {"LabelBootstrap", "Bootstrap"},
        {"LabelJquery2", "Jquery"},
        {"PanelExt", "Ext4.1,Ext4.2,Ext5.0"},
    };
    TFormNewProject dialog(w);
    EXPECT_EQ(dialog.ComboBox->currentText(), QStringLiteral("Mobile_Html5_MUI"));
    for (const auto& c : cases) {
        QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_TRUE(control) << c.control;
        press(control);
        QStringList items;
        for (int i = 0; i < dialog.ComboBox->count(); ++i)
            items << dialog.ComboBox->itemText(i);
        EXPECT_EQ(items.join(QLatin1Char(',')), QString::fromLatin1(c.items)) << c.control;
        EXPECT_EQ(dialog.ComboBox->currentIndex(), 0);
    }
    // Index 2 of the Ext list is "Ext5.0". The project still gets "Ext4.1" as its frame, and the
    // version that was picked is kept apart in frameVersion as "5.0".
    dialog.ComboBox->setCurrentIndex(2);
    dialog.EditProjectFile->setText(QStringLiteral("ext"));
    dialog.ButtonOk->click();
    ASSERT_TRUE(w->projectCreated);
    EXPECT_EQ(w->projectFrame, QStringLiteral("Ext4.1"));
    EXPECT_EQ(w->frameVersion, QStringLiteral("5.0"));
}

TEST_F(SettingsTest, NewProjectWithoutAFreeFolderCreatesNothing)
{
    // Occupies project1 to project9999, so the search for an unused numbered folder ends without a
    // result. The dialog must then stop before it touches info.xml, which is compared byte for
    // byte.
    for (int n = 1; n <= 9999; ++n)
        QDir().mkdir(projectsDir() + QStringLiteral("project") + QString::number(n));
    const QByteArray info = testsupport::readBytes(nativeDir() + QStringLiteral("info.xml"));
    TFormNewProject dialog(w);
    dialog.EditProjectFile->setText(QStringLiteral("满"));
    dialog.ButtonOk->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("本地项目文件夹已满，无法创建新项目！")});
    EXPECT_FALSE(w->projectCreated);
    EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("info.xml")), info);
}

TEST_F(SettingsTest, MissingInfoFileIsStartedAgain)
{
    // With the index gone, creating a project has to write a new one that lists exactly that
    // project.
    QFile::remove(nativeDir() + QStringLiteral("info.xml"));
    TFormNewProject dialog(w);
    dialog.EditProjectFile->setText(QStringLiteral("新"));
    dialog.ButtonOk->click();
    ASSERT_TRUE(w->projectCreated);
    platform::XmlDocument info;
    info.loadFromFile(appPath() + QStringLiteral("info.xml"));
    EXPECT_EQ(info.documentElement().findChild(QStringLiteral("projects")).childCount(), 1);
}

TEST(ExportNames, ExtensionIsReplacedByPcg)
{
    // The extension starts at the last dot of the file name, so "x.y.z" becomes "x.y.pcg". A dot
    // in a folder name does not count: "/a.b/proj" has no extension and gets ".pcg" appended.
    // Backslashes separate folders too.
    const struct {
        const char* chosen;
        const char* target;
    } cases[] = {
        {"/a/proj.txt", "/a/proj.pcg"},
        {"/a.b/proj", "/a.b/proj.pcg"},
        {"/a/x.y.z", "/a/x.y.pcg"},
        {"D:\\a.b\\proj", "D:\\a.b\\proj.pcg"},
        {"/a/proj.pcg", "/a/proj.pcg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormExportProject::exportTarget(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.target));
}

TEST(Stamps, UtcStampsShowInLocalTime)
{
    // A stamp without a zone is read as UTC, and one with an offset is converted: 11:04:05+08:00
    // is 03:04:05 UTC. A date alone means midnight UTC. QDateTime compares moments, so the zone
    // the result is held in does not matter.
    const QDateTime utc(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_EQ(TFormHttp::parseStamp(QStringLiteral("2025-01-02T03:04:05Z")), utc);
    EXPECT_EQ(TFormHttp::parseStamp(QStringLiteral("2025-01-02T11:04:05+08:00")), utc);
    EXPECT_EQ(TFormHttp::parseStamp(QStringLiteral("2025-01-02T03:04:05.250")), utc.addMSecs(250));
    EXPECT_EQ(TFormHttp::parseStamp(QStringLiteral("2025-01-02")), QDateTime(QDate(2025, 1, 2), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(TFormHttp::stampToLocalText(QStringLiteral("2025-01-02T03:04:05Z")),
              utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // Month 13 has the right form but is no date, so it must throw just like plain text.
    EXPECT_THROW(TFormHttp::parseStamp(QStringLiteral("2025-13-02T03:04:05Z")), platform::EConvertError);
    EXPECT_THROW(TFormHttp::parseStamp(QStringLiteral("yesterday")), platform::EConvertError);
}

} // namespace
