/*
 * Tests the template and component library managers, along with their picture placement, the table
 * of package kinds and the import progress figure. The fixture writes a small library to disk,
 * since a manager fills its tree when it is constructed. A test then selects a node with pick()
 * and clicks a button, having queued the answer to the dialog or question that the click opens.
 * Afterwards it compares the index file, the library's folders and the manager's tree, which have
 * to agree.
 */
#include "libraries/library_manager.h"
#include "libraries/library_shared.h"
#include "libraries/UnitModelPackage.h"
#include "mainwindow/tabs_fixture.h"
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace library_manager_test {

using platform::XmlNode;
using platform::ui::Answer;

// The managers on a small library: Jquery categories A (a1, a2, blank) and B (b1),
// html5 category H (h1). Images: a1 uses shared.png and only-a1.png, h1 uses
// shared.png; every entry has its page file.
class ManagerTest : public TabsTest {
protected:
    // The name and description may hold Chinese text; the other values are read as Latin-1. A null
    // desc leaves the element out, whereas an empty string would write an empty element.
    static QString entry(const char* tag, const char* name, const char* file, const char* preview, const char* image,
                         const char* desc = nullptr)
    {
        QString e = QStringLiteral("<%1><name>%2</name><file>%3</file><preview>%4</preview><image>%5</image>")
                        .arg(QLatin1String(tag), QString::fromUtf8(name), QLatin1String(file), QLatin1String(preview),
                             QLatin1String(image));
        if (desc)
            e += QStringLiteral("<desc>%1</desc>").arg(QString::fromUtf8(desc));
        return e + QStringLiteral("</%1>").arg(QLatin1String(tag));
    }
    // Writes the index and the files of one library.
    void writeLibrary(const QString& folder, const char* list, const char* tag, bool desc)
    {
        const auto e = [&](const char* name, const char* file, const char* preview, const char* image) {
            return entry(tag, name, file, preview, image, desc ? "说明" : nullptr);
        };
        // %1 is the list element, %2 the html5 entry, %3 to %5 category A and %6 category B.
        // Several images of one entry are separated by semicolons, as for a1. The blank entry has
        // no file, preview or image.
        const QString index =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lib><html5><type><name>H</name><%1>%2</%1></type></html5>"
                           "<Jquery><type><name>A</name><%1>%3%4%5</%1></type><type><name>B</name><%1>%6</%1></type></Jquery></lib>\n")
                .arg(QLatin1String(list), e("h1", "h1.xml", "", "shared.png"), e("a1", "a1.xml", "p.png", "shared.png;only-a1.png"),
                     e("a2", "a2.xml", "", ""), e("空白页面", "", "", ""), e("b1", "b1.xml", "", "b.png"));
        const QString base = nativeDir() + folder + QLatin1Char('/');
        QDir().mkpath(base + QStringLiteral("xml"));
        QDir().mkpath(base + QStringLiteral("images"));
        QDir().mkpath(base + QStringLiteral("preview"));
        testsupport::writeBytes(base + folder + QStringLiteral(".xml"), index.toUtf8());
        for (const char* f : {"h1.xml", "a1.xml", "a2.xml", "b1.xml"})
            testsupport::writeBytes(base + QStringLiteral("xml/") + QLatin1String(f), "<page/>");
        for (const char* f : {"shared.png", "only-a1.png", "b.png"})
            testsupport::writeBytes(base + QStringLiteral("images/") + QLatin1String(f), "x");
        // The preview has to be a real picture, because a test checks that the manager reports its
        // size as 40 by 20. For the other images it only matters whether the file exists.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(base + QStringLiteral("preview/p.png"));
    }
    // "framework/category: entry entry" for every category of the index file.
    QStringList index(const QString& folder, const char* list) const
    {
        // The index is read from disk on each call, so a change shows up here once the manager has
        // saved it, without being closed.
        platform::XmlDocument doc;
        doc.loadFromFile(nativeDir() + folder + QLatin1Char('/') + folder + QStringLiteral(".xml"));
        QStringList out;
        for (const XmlNode& frame : doc.documentElement().children())
            for (const XmlNode& c : frame.children()) {
                QString line = frame.nodeName() + QLatin1Char('/') + docread::childText(c, QStringLiteral("name")) + QLatin1Char(':');
                for (const XmlNode& e : c.findChild(QLatin1String(list)).children())
                    line += QLatin1Char(' ') + docread::childText(e, QStringLiteral("name"));
                out << line;
            }
        return out;
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(nativeDir() + relative); }
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& path)
    {
        // Follows the path one text at a time; while at is null the search is among the top-level
        // items. The first child with the right text wins, and a part that isn't found gives null.
        QTreeWidgetItem* at = nullptr;
        for (const QString& text : path.split(QLatin1Char('/'))) {
            QTreeWidgetItem* found = nullptr;
            const int n = at ? at->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < n && !found; ++i) {
                QTreeWidgetItem* c = at ? at->child(i) : tree->topLevelItem(i);
                if (c->text(0) == text)
                    found = c;
            }
            if (!found)
                return nullptr;
            at = found;
        }
        return at;
    }
    static void pick(TLibraryManager& m, const QString& path)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the old
        // selection.
        QTreeWidgetItem* n = node(m.TreeView, path);
        ASSERT_NE(n, nullptr) << path.toStdString();
        // Changing the current item makes the manager set its buttons for the new node, so a test
        // has to pick before it checks or clicks them.
        m.TreeView->setCurrentItem(n);
    }
    static QString children(QTreeWidget* tree, const QString& path)
    {
        QStringList out;
        // A path that doesn't exist gives an empty string, the same as a node without children.
        QTreeWidgetItem* n = node(tree, path);
        for (int i = 0; n && i < n->childCount(); ++i)
            out << n->child(i)->text(0);
        return out.join(QLatin1Char(' '));
    }
    // Answers the manager's next name dialog.
    static void answerEdit(const char* name, const char* category = nullptr, const char* desc = nullptr)
    {
        // The callback runs after this method has returned, so it captures by value. Just the
        // pointers are copied, hence the arguments must live on, as string literals do. A null
        // category or description leaves what the dialog itself filled in.
        platform::ui::queueModal([=](QDialog* d) {
            auto* dialog = dynamic_cast<TLibraryEditDialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->EditName->setText(QString::fromUtf8(name));
            if (category)
                dialog->ComboBoxType->setCurrentText(QString::fromUtf8(category));
            if (desc)
                dialog->MemoDesc->setPlainText(QString::fromUtf8(desc));
            // OK may refuse the input, for example a name of blanks; the dialog is then closed
            // with the result it still has, and nothing is changed.
            dialog->ButtonOk->click();
            return dialog->result();
        });
    }
};

TEST_F(ManagerTest, TemplateManagerRenamesMovesAndDeletes)
{
    writeLibrary(QStringLiteral("model"), "models", "model", false);
    // Constructed after the library is written, because the tree is already filled and has a
    // current item when the constructor returns.
    TFormModelManage manager(*w);
    // Opens on the project's framework; until the first selection change only
    // "增加分类" is enabled.
    ASSERT_EQ(manager.TreeView->currentItem()->text(0), QStringLiteral("Jquery"));
    EXPECT_TRUE(manager.TreeView->currentItem()->isExpanded());
    EXPECT_TRUE(manager.BitBtnNewType->isEnabled());
    EXPECT_FALSE(manager.BitBtnEditModel->isEnabled());

    pick(manager, QStringLiteral("Jquery/A/a1"));
    EXPECT_TRUE(manager.BitBtnPreview->isEnabled());
    EXPECT_FALSE(manager.BitBtnNewType->isEnabled());
    EXPECT_EQ(std::pair(manager.previewWidth, manager.previewHeight), std::pair(40, 20));
    // The blank page has no preview picture, so that button is off, yet it can be deleted like any
    // other entry.
    pick(manager, QStringLiteral("Jquery/A/空白页面"));
    EXPECT_FALSE(manager.BitBtnPreview->isEnabled());
    EXPECT_TRUE(manager.BitBtnDeleteModel->isEnabled());

    // Rename and move: ends last in the new category, node and element alike.
    pick(manager, QStringLiteral("Jquery/A/a1"));
    // Two answers for two clicks: the name of blanks brings up the message and changes nothing,
    // the second renames a1 and moves it to B.
    answerEdit("  ", "B");
    answerEdit("a1x", "B");
    manager.BitBtnEditModel->click();
    manager.BitBtnEditModel->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请输入模板名称！")});
    EXPECT_EQ(index(QStringLiteral("model"), "models"),
              (QStringList{"html5/H: h1", "Jquery/A: a2 空白页面", "Jquery/B: b1 a1x"}));
    EXPECT_EQ(children(manager.TreeView, QStringLiteral("Jquery/B")), QStringLiteral("b1 a1x"));
    EXPECT_EQ(manager.TreeView->currentItem()->text(0), QStringLiteral("a1x"));

    // The first up and the last down move nothing; the others swap.
    manager.BitBtnMoveDownModel->click();
    manager.BitBtnMoveUpModel->click();
    manager.BitBtnMoveUpModel->click();
    EXPECT_EQ(index(QStringLiteral("model"), "models")[2], QStringLiteral("Jquery/B: a1x b1"));
    EXPECT_EQ(children(manager.TreeView, QStringLiteral("Jquery/B")), QStringLiteral("a1x b1"));
    pick(manager, QStringLiteral("Jquery/B"));
    manager.BitBtnMoveUpModel->click();
    EXPECT_EQ(index(QStringLiteral("model"), "models")[1], QStringLiteral("Jquery/B: a1x b1"));
    EXPECT_EQ(children(manager.TreeView, QStringLiteral("Jquery")), QStringLiteral("B A"));

    // Delete: No keeps it; Yes removes the page file and the images nobody else
    // lists (h1 of another framework still lists shared.png); previews stay.
    pick(manager, QStringLiteral("Jquery/B/a1x"));
    // The answer is queued before the click, because the question is asked while click() is still
    // running.
    platform::ui::queueAnswer(Answer::No);
    manager.BitBtnDeleteModel->click();
    EXPECT_TRUE(exists(QStringLiteral("model/xml/a1.xml")));
    platform::ui::queueAnswer(Answer::Yes);
    manager.BitBtnDeleteModel->click();
    EXPECT_FALSE(exists(QStringLiteral("model/xml/a1.xml")));
    EXPECT_FALSE(exists(QStringLiteral("model/images/only-a1.png")));
    EXPECT_TRUE(exists(QStringLiteral("model/images/shared.png")));
    EXPECT_TRUE(exists(QStringLiteral("model/preview/p.png")));
    EXPECT_EQ(manager.TreeView->currentItem()->text(0), QStringLiteral("b1")); // the next one

    // A new category under the framework, renamed, then deleted with its entries.
    pick(manager, QStringLiteral("Jquery"));
    // The blanks around the name are kept, as the checks on " C " show, although a name of nothing
    // but blanks is refused.
    answerEdit(" C ");
    manager.BitBtnNewType->click();
    EXPECT_EQ(manager.TreeView->currentItem()->text(0), QStringLiteral(" C "));
    pick(manager, QStringLiteral("Jquery/B"));
    answerEdit("BB");
    manager.BitBtnEditModel->click();
    // The renamed category BB is still selected, so this deletes it together with its one entry b1
    // and that entry's page file and image.
    platform::ui::queueAnswer(Answer::Yes);
    manager.BitBtnDeleteModel->click();
    EXPECT_FALSE(exists(QStringLiteral("model/xml/b1.xml")));
    EXPECT_FALSE(exists(QStringLiteral("model/images/b.png")));
    EXPECT_EQ(index(QStringLiteral("model"), "models"), (QStringList{"html5/H: h1", "Jquery/A: a2 空白页面", "Jquery/ C :"}));
}

TEST_F(ManagerTest, ComponentManagerEditsDescriptionsAndReloadsThePalette)
{
    writeLibrary(QStringLiteral("componentgroup"), "styles", "style", true);
    {
        // Cancelled edit dialog: still counts as a change.
        TFormComponentManage manager(*w);
        pick(manager, QStringLiteral("Jquery/A"));
        // No answer is queued for the edit dialog, so it ends cancelled; changed is set all the
        // same.
        manager.BitBtnEditModel->click();
        EXPECT_TRUE(manager.changed);
    }
    // Opens the manager through the main window instead of constructing it, because the palette is
    // reloaded by the window after the dialog closes. The callback does its work while the dialog
    // is open and then rejects it; changes made by then are already saved.
    auto run = [&](const std::function<void(TFormComponentManage&)>& drive) {
        platform::ui::queueModal([&](QDialog* d) {
            drive(*qobject_cast<TFormComponentManage*>(d));
            return int(QDialog::Rejected);
        });
        w->showComponentManageDialog();
    };
    // Starts in normal mode, so that the switch to group mode checked at the end must come from
    // closing the manager.
    w->SpeedButtonNormal->setChecked(true);
    run([&](TFormComponentManage& manager) {
        pick(manager, QStringLiteral("Jquery/A/a2"));
        EXPECT_FALSE(manager.BitBtnNewType->isEnabled());
        // Only the description changes: the entry keeps its place.
        answerEdit("a2", "A", "一\n二");
        manager.BitBtnEditModel->click();
        EXPECT_EQ(children(manager.TreeView, QStringLiteral("Jquery/A")), QStringLiteral("a1 a2 空白页面"));
        // Deleting a1: shared.png is listed by html5's h1 and stays (one pool).
        pick(manager, QStringLiteral("Jquery/A/a1"));
        platform::ui::queueAnswer(Answer::Yes);
        manager.BitBtnDeleteModel->click();
    });
    platform::XmlDocument doc;
    doc.loadFromFile(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"));
    // a1 has been deleted by now, so a2 is the first entry of A.
    const XmlNode a2 = doc.documentElement().findChild(QStringLiteral("Jquery")).childAt(0).findChild(QStringLiteral("styles")).childAt(0);
    // Carriage returns are dropped before comparing, so the check doesn't depend on how line ends
    // are stored.
    EXPECT_EQ(docread::childText(a2, QStringLiteral("desc")).remove(QLatin1Char('\r')), QStringLiteral("一\n二"));
    EXPECT_TRUE(exists(QStringLiteral("componentgroup/images/shared.png")));
    EXPECT_FALSE(exists(QStringLiteral("componentgroup/images/only-a1.png")));
    // Closed after a change: the palette shows the categories in group mode.
    EXPECT_TRUE(w->SpeedButtonGroup->isChecked());
    // The project's framework is Jquery, so the html5 category H doesn't appear.
    EXPECT_EQ(w->paletteGroupTypes, (QStringList{"A", "B"}));
}

TEST_F(ManagerTest, EditDialogsFollowTheirMode)
{
    writeLibrary(QStringLiteral("componentgroup"), "styles", "style", true);
    TFormComponentManage manager(*w);
    pick(manager, QStringLiteral("Jquery/A/a1"));
    const struct {
        const char *mode, *kind, *title, *label;
        bool entryFields;
        int height;
    } cases[] = {{"new", "type", "增加分类", "分类：", false, 179},
                 {"edit", "type", "修改分类", "分类：", false, 179},
                 {"edit", "component", "修改组件信息", "名称：", true, 242}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The dialog takes its title, fields and height from the manager's mode and kind in its
        // constructor, so both must be set before it is built.
        manager.editMode = QLatin1String(c.mode);
        manager.editKind = QLatin1String(c.kind);
        TFormComponentManageEdit dialog(manager);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialog.LabelType->text(), QString::fromUtf8(c.label));
        // The dialog isn't shown, and an unshown child is not visible in any case. isHidden()
        // tells whether the field itself was hidden, which is what differs between the modes.
        EXPECT_EQ(!dialog.ComboBoxType->isHidden(), c.entryFields);
        EXPECT_EQ(!dialog.MemoDesc->isHidden(), c.entryFields);
        EXPECT_EQ(dialog.height(), c.height);
        // Editing starts with the text of the selected node, a1 here even for the category dialog,
        // since the selection is not changed between the cases. A new category starts empty.
        EXPECT_EQ(dialog.EditName->text(), QLatin1String(c.mode) == QLatin1String("new") ? QString() : QStringLiteral("a1"));
        if (c.entryFields) {
            EXPECT_EQ(dialog.ComboBoxType->currentText(), QStringLiteral("A"));
            EXPECT_EQ(dialog.MemoDesc->toPlainText(), QStringLiteral("说明"));
        }
    }
}

// Worked examples of the picture placement and the managers' smallest size.
TEST(LibraryGeometry, PicturesFitTheirPanelHalvesToEven)
{
    // The offset is worked out from the size after rounding. For 300 by 100 in a panel of 200 by
    // 100 the height 66.67 becomes 67, and (100 - 67) / 2 = 16.5 gives 16; from the unrounded
    // height it would be 16.67 and give 17.
    const struct {
        int w, h, W, H;
        QRect expected;
    } cases[] = {
        {100, 50, 200, 100, {50, 25, 100, 50}},  // fits: natural size, centred
        {101, 51, 200, 100, {50, 24, 101, 51}},  // 49.5 -> 50, 24.5 -> 24
        {100, 400, 200, 100, {88, 0, 25, 100}},  // relatively taller: full height, 87.5 -> 88
        {400, 100, 200, 100, {0, 25, 200, 50}},  // relatively wider: full width
        {300, 100, 200, 100, {0, 16, 200, 67}},  // 66.67 -> 67, 16.5 -> 16
        {200, 100, 200, 100, {0, 0, 200, 100}},  // exactly the panel
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitPicture(c.w, c.h, c.W, c.H), c.expected) << c.w << "x" << c.h;
    // The name is made of its first two parts between dots, with _big after the first, so a.b.png
    // yields a_big.b.
    EXPECT_EQ(bigPreviewName(QStringLiteral("a.b.png")), QStringLiteral("a_big.b"));
    EXPECT_EQ(bigPreviewName(QStringLiteral("logo.png")), QStringLiteral("logo_big.png"));
}

TEST_F(ManagerTest, ManagersNeverShrinkBelowTheirSmallestSize)
{
    TFormModelManage templates(*w);
    TFormComponentManage groups(*w);
    // The casts give both managers the common base type, which the list in braces needs to deduce
    // its element type.
    for (TLibraryManager* manager : {static_cast<TLibraryManager*>(&templates), static_cast<TLibraryManager*>(&groups)})
        for (const QSize& asked : {QSize(900, 700), QSize(1000, 600), QSize(800, 500)}) {
            // The manager has to be visible first, since Qt holds back resize events for a hidden
            // widget until it is shown.
            manager->show();
            manager->resize(asked);
            QCoreApplication::processEvents();
            EXPECT_EQ(manager->size(), QSize(932, 618)) << asked.width() << "x" << asked.height();
        }
    templates.resize(1200, 800);
    EXPECT_EQ(templates.size(), QSize(1200, 800));
}

// Names from the index reach deletions only as bare names: nothing outside the
// library's folders goes.
TEST_F(ManagerTest, HostileIndexNamesDeleteNothingOutside)
{
    // Each case puts a name with a folder or drive part into the index, as page file or as image;
    // the other value is empty.
    const struct {
        const char* file;
        const char* image;
    } cases[] = {{"..\\victim.xml", ""}, {"../victim.xml", ""}, {"", "/x/victim.png"}, {"", "C:victim.png"},
                 {"", "..\\..\\victim.png"}};
    for (const char* folder : {"model", "componentgroup"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(folder) + " " + c.file + c.image);
            const bool group = QLatin1String(folder) == QLatin1String("componentgroup");
            const QString base = nativeDir() + QLatin1String(folder) + QLatin1Char('/');
            // Overwrites the index for each case, with the list and entry tags that the manager of
            // this folder reads.
            testsupport::writeBytes(base + QLatin1String(folder) + QStringLiteral(".xml"),
                                    QStringLiteral("<lib><Jquery><type><name>A</name><%1>%2</%1></type></Jquery></lib>")
                                        .arg(group ? QStringLiteral("styles") : QStringLiteral("models"),
                                             entry(group ? "style" : "model", "h", c.file, "", c.image))
                                        .toUtf8());
            // These are the places the names would lead to: ..\victim.xml seen from the xml folder
            // is victim.xml in the library's own folder, and ..\..\victim.png seen from images is
            // the file one level above it.
            for (const char* victim : {"victim.xml", "victim.png", "xml/victim.xml", "images/victim.png"})
                testsupport::writeBytes(base + QLatin1String(victim), "keep");
            testsupport::writeBytes(nativeDir() + QStringLiteral("victim.png"), "keep");
            // A new manager is built for each case, after the index is written, so that its tree
            // shows the current entry h.
            std::unique_ptr<TLibraryManager> manager;
            if (group)
                manager = std::make_unique<TFormComponentManage>(*w);
            else
                manager = std::make_unique<TFormModelManage>(*w);
            pick(*manager, QStringLiteral("Jquery/A/h"));
            platform::ui::queueAnswer(Answer::Yes);
            manager->BitBtnDeleteModel->click();
            // The entry itself still leaves the index; a refused name stops the deletion of the
            // file and not that of the entry, and the refusal is logged.
            EXPECT_EQ(index(QLatin1String(folder), group ? "styles" : "models"), QStringList{QStringLiteral("Jquery/A:")});
            for (const char* victim : {"victim.xml", "victim.png"})
                EXPECT_TRUE(QFileInfo::exists(base + QLatin1String(victim))) << victim;
            EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("victim.png")));
            EXPECT_TRUE(log().contains(QStringLiteral("not a bare file name")));
        }
    }
}

// One row per package kind: what its file is called, its archive comment, its index
// and root, and what an import checks.
TEST(PackageKinds, EachKindHasItsLabelAndRoot)
{
    // The group and custom kinds share root and entries, so these don't tell them apart;
    // extension, label and index do, and the custom kind has its frame checked too. The page row
    // matches the pageAll root and treeView list of a page package.
    const struct {
        PackageKindId id;
        const char *extension, *label, *index, *root, *entries;
        bool labelChecked, frameChecked;
    } rows[] = {
        {PackageKindId::Model, ".mdl", "model", "model.xml", "modelAll", "modelRoot", false, false},
        {PackageKindId::Group, ".cmp", "componentgroup", "componentgroup.xml", "componentstyle", "styleRoot", true, false},
        {PackageKindId::Custom, ".cst", "componentcustom", "componentcustom.xml", "componentstyle", "styleRoot", true, true},
        {PackageKindId::Page, ".pag", "page", "pageAll.xml", "pageAll", "treeView", false, true},
    };
    for (const auto& r : rows) {
        const PackageKind& k = packageKind(r.id);
        SCOPED_TRACE(r.extension);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(k.extension, r.extension);
        EXPECT_STREQ(k.label, r.label);
        EXPECT_STREQ(k.index, r.index);
        EXPECT_STREQ(k.root, r.root);
        EXPECT_STREQ(k.entries, r.entries);
        EXPECT_EQ(k.labelChecked, r.labelChecked);
        EXPECT_EQ(k.frameChecked, r.frameChecked);
    }
}

TEST(PackageKinds, ProgressStaysBetweenOneAndNinetyEight)
{
    // The values fit i * 99 / n, rounded and then held between 1 and 98: 9 of 10 is 89.1 and gives
    // 89, 3 of 198 is 1.5 and gives 2, 10 of 10 is 99 and is cut to 98. A total of 0 must give 1
    // and not divide by zero.
    const struct {
        int i, n, expected;
    } cases[] = {{0, 10, 1}, {0, 0, 1}, {1, 2, 50}, {1, 198, 1}, {3, 198, 2}, {5, 10, 50}, {9, 10, 89}, {10, 10, 98}, {99, 100, 98}};
    for (const auto& c : cases)
        EXPECT_EQ(packageProgress(c.i, c.n), c.expected) << c.i << "/" << c.n;
}

} // namespace library_manager_test
