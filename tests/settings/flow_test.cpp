/*
 * Walks one project through its life: creation, a first page, page properties, tab order, project
 * properties, export and import. Each modal dialog is scripted ahead of time with queueModal, so a
 * handler must be queued before the call on w that opens its dialog; the handler fills in fields,
 * clicks OK and returns the result. After each stage the checks read mostly the XML files on disk.
 * The stages share the fixture's window w, the folder dir and the files left by the stage before,
 * so their order matters.
 */
#include "components/UnitCallout.h"
#include "mainwindow/pagedoc_elements.h"
#include "platform/zip.h"
#include "settings/NewPage.h"
#include "settings/PageProperty.h"
#include "settings/PageSizeGroup.h"
#include "settings/UnitImportProject.h"
#include "settings/UnitNewProject.h"
#include "settings/UnitProjectProperty.h"
#include "settings/UnitTabOrder.h"
#include "settings_fixture.h"
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

using platform::XmlNode;
using FlowTest = SettingsTest;

using projectfiles::kNewJquery;

// The component entry whose htmlId is `id`, from the page file on disk.
QHash<QString, QString> componentsById(const QString& nativePageFile, const char* element)
{
    // The file is parsed again on each call, so the result shows what was saved and not what the
    // open document holds in memory. The result maps htmlId to the text of the child named by
    // element: with "type", page1_jButton1 gives TJButton.
    platform::XmlDocument doc;
    doc.loadFromFile(nativePageFile);
    // QHash::insert replaces an earlier value, so if two components share an htmlId, the later one
    // in document order wins.
    QHash<QString, QString> out;
    for (const XmlNode& c : doc.documentElement().findChild(QStringLiteral("componet")).children())
        out.insert(docread::childText(c, QStringLiteral("htmlId")), docread::childText(c, QString::fromLatin1(element)));
    return out;
}

// Appends to the in-memory document of the page that is currently open, so that page must be the
// intended one, and the file changes only once something saves it. The returned node lets the
// caller go on filling in the same entry, as the events below do. Without a tabindex argument the
// field is left empty.
XmlNode addComponent(const QString& name, const QString& kind, const QString& htmlId, const QString& tabindex = {})
{
    XmlNode page = FormMain->XMLDocumentPage->documentElement();
    XmlNode entry = pagedoc::appendEntry(page, name, kind, QStringLiteral("jFormRoot"), {{QStringLiteral("htmlId"), htmlId}});
    entry.child(QStringLiteral("tabindex")).setText(tabindex);
    return entry;
}

// Runs as the body of a queued handler. The tile is pressed before more runs, so more can check
// what the selection filled in and then override it; OK comes last and settles the result that is
// returned. A dialog of another class is rejected instead of being dereferenced as null.
int pickNewPageTemplate(QDialog* d, int tile, const std::function<void(TFormNewPage*)>& more = {})
{
    auto* dialog = qobject_cast<TFormNewPage*>(d);
    if (!dialog)
        return QDialog::Rejected;
    dialog->show();
    press(dialog->list->tiles.value(tile));
    if (more)
        more(dialog);
    dialog->ButtonOk->click();
    return dialog->result();
}

// newProject() opens two dialogs in a row, so both handlers are queued before it, in the order the
// dialogs appear: the project dialog, then the page dialog.
TEST_F(FlowTest, NewProjectFirstPagePropertiesTabOrderExportAndImport)
{
    // ---- new project on the jQuery card ----
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormNewProject*>(d);
        // The cast to int is needed because a lambda with a deduced return type must return the
        // same type everywhere, and dialog->result() is an int while Rejected is an enumerator.
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        press(dialog->PanelJquery.description);
        EXPECT_EQ(dialog->ComboBox->currentText(), QStringLiteral("Jquery"));
        // The spaces around the name are deliberate: projectName is expected without them further
        // down.
        dialog->EditProjectFile->setText(QStringLiteral(" 演示 "));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    // ---- its first page, from the login template, at 1280 x 800 ----
    platform::ui::queueModal([&](QDialog* d) {
        // The project exists as written when the page dialog opens.
        dir = w->projectDir;
        // The comparison happens while newProject() is still waiting on the page dialog. The size
        // chosen there ends up in main.xml, so comparing with the untouched new project has to
        // come first.
        const QString mainText = text(native(QStringLiteral("main.xml")));
        EXPECT_EQ(mainText, QString::fromUtf8(kNewJquery)) << testsupport::lineDiff(QString::fromUtf8(kNewJquery), mainText).toStdString();
        return pickNewPageTemplate(d, 1, [](TFormNewPage* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("增加页面"));
            EXPECT_EQ(dialog->list->tiles.size(), 5);
            EXPECT_EQ(dialog->list->selectedModel, QStringLiteral("登录页面"));
            EXPECT_EQ(dialog->ComboBoxTerminal->currentText(), QStringLiteral("PC"));
            // The width is still 1024 here, before a size is chosen; the 1280 found in the files
            // later therefore comes from the choice made below.
            EXPECT_EQ(dialog->EditPageWidth->text(), QStringLiteral("1024"));
            const int i = dialog->ComboBoxSizeType->findText(QStringLiteral("1280*800"));
            dialog->ComboBoxSizeType->setCurrentIndex(i);
            // Qt emits activated only when the user picks an item, not on setCurrentIndex, so code
            // connected to that signal would not run without this line.
            emit dialog->ComboBoxSizeType->activated(i); // the user's choice
        });
    });
    w->newProject();
    // The remaining stages work on the open project, so a failure here ends the test.
    ASSERT_TRUE(w->projectOpen);
    EXPECT_EQ(w->projectName, QStringLiteral("演示"));
    EXPECT_EQ(dir, w->cachePath + QStringLiteral("project1\\"));

    platform::XmlDocument info;
    info.loadFromFile(appPath() + QStringLiteral("info.xml"));
    const auto listed = info.documentElement().findChild(QStringLiteral("projects")).children();
    // Asserted rather than expected because listed[0] is read next. The new project has an empty
    // id in the list.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(docread::childText(listed[0], QStringLiteral("id")), QString());
    EXPECT_EQ(docread::childText(listed[0], QStringLiteral("name")), QStringLiteral("演示"));
    EXPECT_EQ(docread::childText(listed[0], QStringLiteral("user")), QStringLiteral("alice"));

    ASSERT_EQ(w->tabPageFiles, QStringList{QStringLiteral("page1.xml")});
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("files/logo.png"))));
    // The text 1280*800 is kept as the project's default size type, and its parts are used
    // separately: 1280 becomes the default width in main.xml and 800 the height in the page file.
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("defaultSizeType")), QStringLiteral("1280*800"));
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("defaultPageWidth")), QStringLiteral("1280"));
    EXPECT_EQ(rootValue(native(QStringLiteral("pages/page1.xml")), QStringLiteral("pageHeight")), QStringLiteral("800"));
    // Component names in the template files begin with model_, while the page made from one must
    // carry its own prefix, page1_.
    const auto templateIds = componentsById(native(QStringLiteral("pages/page1.xml")), "type");
    EXPECT_EQ(templateIds.value(QStringLiteral("page1_jButton1")), QStringLiteral("TJButton"));
    EXPECT_EQ(templateIds.value(QStringLiteral("page1_jEdit2")), QStringLiteral("TJEdit"));

    // ---- page properties: the HTML name carries into the ids and events ----
    XmlNode button = addComponent(QStringLiteral("page1_jButton7"), QStringLiteral("TJButton"), QStringLiteral("page3_button1"));
    // The event names the button once in lower case and once as PAGE3_; both must become
    // login_button1, so the replacement has to ignore case.
    XmlNode event = button.child(QStringLiteral("events")).addChild(QStringLiteral("event"));
    event.addChild(QStringLiteral("eventText")).setText(QStringLiteral("page3_button1.hide();PAGE3_button1.show();"));
    // With the button above, these cover three shapes of id. Renaming the page to login.html swaps
    // the part before the underscore, whatever it was: page3_button1 becomes login_button1 and
    // my_box becomes login_box. The id header has no underscore and must stay as it is.
    addComponent(QStringLiteral("page1_jPanel7"), QStringLiteral("TJPanel"), QStringLiteral("my_box"));
    addComponent(QStringLiteral("page1_jLabel7"), QStringLiteral("TJLabel"), QStringLiteral("header"));
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormPageProperty*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        EXPECT_EQ(dialog->EditXmlSource->text(), QStringLiteral("page1.xml"));
        EXPECT_EQ(dialog->EditPageWidth->text(), QStringLiteral("1280"));
        EXPECT_FALSE(dialog->ComboBoxPageType->isEnabled()); // html5 only
        dialog->EditHtml->setText(QStringLiteral("login.html"));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->editPageProperties();
    // Keyed by the new ids but reading the component names, which shows that the names keep their
    // page1_ prefix while only the ids change.
    const auto ids = componentsById(native(QStringLiteral("pages/page1.xml")), "name");
    EXPECT_EQ(ids.value(QStringLiteral("login_button1")), QStringLiteral("page1_jButton7"));
    EXPECT_EQ(ids.value(QStringLiteral("login_box")), QStringLiteral("page1_jPanel7"));
    EXPECT_EQ(ids.value(QStringLiteral("header")), QStringLiteral("page1_jLabel7"));
    EXPECT_EQ(ids.value(QStringLiteral("login_jButton1")), QStringLiteral("page1_jButton1"));
    EXPECT_TRUE(text(native(QStringLiteral("pages/page1.xml"))).contains(QStringLiteral("login_button1.hide();login_button1.show();")));
    // The entry ends with parent 0, the XML file and the HTML file: only the HTML name has
    // changed, and the page is still stored as page1.xml.
    EXPECT_TRUE(entries().value(0).endsWith(QStringLiteral(" 0 page1.xml login.html"))) << entries().value(0).toStdString();

    // ---- tab order on a second, blank page ----
    platform::ui::queueModal([&](QDialog* d) { return pickNewPageTemplate(d, 0); });
    w->openAddPage();
    // addComponent writes to whichever page is open, so the new page must be the current tab
    // before the components below are added.
    ASSERT_EQ(w->tabPageFiles.value(w->currentTab), QStringLiteral("page2.xml"));
    // The indices are chosen for a tie and for gaps: A has 2, B and C both have 1, and L and D
    // have none.
    addComponent(QStringLiteral("page2_jButton1"), QStringLiteral("TJButton"), QStringLiteral("A"), QStringLiteral("2"));
    addComponent(QStringLiteral("page2_jEdit1"), QStringLiteral("TJEdit"), QStringLiteral("B"), QStringLiteral("1"));
    addComponent(QStringLiteral("page2_jCheckBox1"), QStringLiteral("TJCheckBox"), QStringLiteral("C"), QStringLiteral("1"));
    addComponent(QStringLiteral("page2_jLabel1"), QStringLiteral("TJLabel"), QStringLiteral("L"));
    addComponent(QStringLiteral("page2_jLink1"), QStringLiteral("TJLink"), QStringLiteral("D"));
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormTabOrder*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Lower indices come first, the tie between B and C keeps document order, and D follows
        // because it has no index. The label L is not offered.
        EXPECT_EQ(dialog->items(), (QStringList{"B", "C", "A", "D"}));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->showTabOrderDialog();
    const auto order = componentsById(native(QStringLiteral("pages/page2.xml")), "tabindex");
    // Joins the saved indices in dialog order: B is 1, C is 2, A is 3 and D is 4, while L adds
    // nothing because its index stays empty.
    EXPECT_EQ(order.value("B") + order.value("C") + order.value("A") + order.value("D") + order.value("L"),
              QStringLiteral("1234"));

    // ---- project properties: cleared names give the defaults ----
    w->XMLDocument.documentElement().child(QStringLiteral("configCss")).setText(QStringLiteral("my.css"));
    w->saveProjectFile();
    // Drops messages from the earlier stages, because messages() is compared with an exact list
    // below.
    platform::ui::clearRecords();
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormProjectProperty*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        EXPECT_EQ(dialog->EditConfigCss->text(), QStringLiteral("my.css"));
        EXPECT_EQ(dialog->EditFrame->text(), QStringLiteral("Jquery"));
        EXPECT_FALSE(dialog->ComboBoxFrameVersion->isEnabled());
        dialog->EditConfigCss->clear();
        // Only spaces: this must be treated like the cleared field above and give the default
        // name.
        dialog->EditIndexAllFileName->setText(QStringLiteral("  "));
        dialog->Button1->click();
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->showProjectPropertyDialog();
    // Clicking Button1 reports two pages in total, both of them non-empty: page1 came from a
    // template and page2 received five components.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("共：2，其中非空页面数：2")});
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("configCss")), QStringLiteral("config.css"));
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("indexAllHtmlFile")), QStringLiteral("index_AllHtmlFile"));
    // The window keeps its own copy of the name, which must follow the file.
    EXPECT_EQ(w->configCssName, QStringLiteral("config.css"));

    // ---- export: a synchronised project with an identity of its own ----
    XmlNode root = w->XMLDocument.documentElement();
    // These values differ from the ones an import sets, so the resets checked at the end can be
    // seen.
    root.child(QStringLiteral("owner")).setText(QStringLiteral("7"));
    root.child(QStringLiteral("lastMaxid")).setText(QStringLiteral("5"));
    root.child(QStringLiteral("newPageidBegin")).setText(QStringLiteral("3"));
    w->saveProjectFile();
    testsupport::writeBytes(native(QStringLiteral("mainsrvLast.xml")), "<project/>");
    // Saved as text before the export, to serve as the basis for the comparison after the import.
    const QString exported = text(native(QStringLiteral("main.xml")));
    QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
    platform::ui::clearRecords();
    // Answers the file name prompt. The .txt ending is replaced, so the package is looked for as
    // proj.pcg.
    platform::ui::queueText(m_dir->path() + QStringLiteral("/out/proj.txt"));
    w->showExportProjectWindow();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("导出完成！")});
    const QString package = m_dir->path() + QStringLiteral("/out/proj.pcg");
    EXPECT_EQ(platform::zip::comment(package), QStringLiteral("project"));
    const QStringList inside = platform::zip::entryNames(package);
    EXPECT_TRUE(inside.contains(QStringLiteral("main.xml")));
    EXPECT_TRUE(inside.contains(QStringLiteral("pages/page1.xml")));
    EXPECT_TRUE(inside.contains(QStringLiteral("files/logo.png")));

    // ---- import into a fresh projects folder ----
    closeTabs();
    w->closeProject();
    QDir().mkpath(m_dir->path() + QStringLiteral("/fresh"));
    // With an empty projects folder the numbering starts over, so the imported project is again
    // expected in project1.
    w->cachePath = platform::fs::designer(m_dir->path() + QStringLiteral("/fresh/"));
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormImportProject*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->EditFile->setText(package);
        dialog->EditProjectName->setText(QStringLiteral("导入"));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    platform::ui::queueAnswer(platform::ui::Answer::No); // no sync
    w->importProject(QString());
    ASSERT_TRUE(w->projectOpen);
    EXPECT_EQ(w->projectName, QStringLiteral("导入"));
    dir = w->cachePath + QStringLiteral("project1\\");
    EXPECT_EQ(w->projectDir, dir);
    // The imported main.xml must equal the exported one except for four values: the new name,
    // owner 7 to 0, lastMaxid 5 to 0 and newPageidBegin 3 to 1. A change anywhere else in the file
    // fails the comparison.
    QString expected = exported;
    expected.replace(QStringLiteral("<name>演示</name>"), QStringLiteral("<name>导入</name>"));
    expected.replace(QStringLiteral("<owner>7</owner>"), QStringLiteral("<owner>0</owner>"));
    expected.replace(QStringLiteral("<lastMaxid>5</lastMaxid>"), QStringLiteral("<lastMaxid>0</lastMaxid>"));
    expected.replace(QStringLiteral("<newPageidBegin>3</newPageidBegin>"), QStringLiteral("<newPageidBegin>1</newPageidBegin>"));
    const QString imported = text(native(QStringLiteral("main.xml")));
    EXPECT_EQ(imported, expected) << testsupport::lineDiff(expected, imported).toStdString();
    // Both pages count as new in the imported project, although the exported one was marked as
    // synchronised.
    EXPECT_EQ(journal("new"), (QStringList{"1", "2"}));
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("mainsrvLast.xml"))));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("files/logo.png"))));
    info.loadFromFile(appPath() + QStringLiteral("info.xml"));
    const auto after = info.documentElement().findChild(QStringLiteral("projects")).children();
    // The list is in the program folder and not in the projects folder, so the first project is
    // still in it and the import is added after it.
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(docread::childText(after[1], QStringLiteral("name")), QStringLiteral("导入"));
    EXPECT_EQ(docread::childText(after[1], QStringLiteral("id")), QString());
}

} // namespace
