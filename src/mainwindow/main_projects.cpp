/*
 * Opens and closes projects and adds pages, keeping four things in step: the project document in
 * memory, its file on disk, the page tree and the open tabs. Loading checks the file before it
 * touches the form's state, and closing clears that state again. A new page first gets an id from
 * a counter stored in the project file, then a tree node, then an entry in the document, a journal
 * line and a page file, and last a tab. The entry is built from the tree's current node, so the
 * node must be in place first. When a step fails, the document is read again from disk so that
 * unsaved changes do not stay in memory.
 */
#include "binding/mainFu.h"
#include "properties/UnitProperty.h"
#include <QLineEdit>
#include "cloud/UnitCloudSync.h"
#include "mainwindow/main_treenames.h"
#include "cloud/UnitHttp.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/main.h"
#include "mainwindow/main_pageids.h"
#include "mainwindow/main2_nodes.h"
#include "mainwindow/main_pageentries.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QComboBox>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>

using platform::XmlNode;

namespace {

using treenames::kTreeView;
using treenames::kTree;

// False means that the text is not an integer; callers must then not rely on `value`.
bool readInt(const QString& text, int& value) { return TFormFunction::strToInt(text, value); }

// A page file with damaged text is refused when opened; the load names it beforehand.
bool isUtf8File(const QString& path)
{
    QFile f(platform::fs::native(path));
    // A file that cannot be opened counts as valid here, so that it is not reported as damaged
    // text.
    return !f.open(QIODevice::ReadOnly) || platform::isUtf8Text(f.readAll());
}

// One line per page entry that cannot be opened as it stands, for the message after a load.
// A project's first download opens it before its pages arrive: absent pages are no fault then.
QStringList entryProblems(TFormMain& m, bool pagesComing)
{
    // Gives at most one line per entry from the checks in the loop, plus one line for each id used
    // more than once. It only reports and changes nothing in the project.
    QStringList lines;
    const XmlNode tree = m.XMLDocument.documentElement().findChild(kTreeView);
    if (tree.isNull())
        return lines;
    const QString pages = m.projectDir + QStringLiteral("pages\\");
    QMap<int, QStringList> byId; // the pages of each id, to find ids used twice
    for (const XmlNode& entry : tree.children()) {
        if (entry.nodeName() != kTree)
            continue;
        const QString id = docread::childText(entry, QStringLiteral("id"));
        const QString name = docread::childText(entry, QStringLiteral("name"));
        const QString file = docread::childText(entry, QStringLiteral("fliename"));
        int n = 0;
        // The key is the parsed number, so two spellings of the same number count as one id. An
        // entry whose id is unreadable is left out here and reported below.
        if (readInt(id, n))
            byId[n] << name + QStringLiteral(" (") + file + QLatin1Char(')');
        // The order of the checks matters: the file name has to pass isPageFileName before it is
        // joined to the pages folder and looked up on disk. The second readInt overwrites n with
        // the parent's id, which is harmless because byId has been filled already.
        if (!readInt(id, n) || !readInt(docread::childText(entry, QStringLiteral("pareantId")), n))
            lines << getLangText(QStringLiteral("页面编号不正确："), 0) + name + QStringLiteral(" (") + id + QLatin1Char(')');
        else if (!TFormMain::isPageFileName(file))
            lines << getLangText(QStringLiteral("页面文件名不正确："), 0) + name + QStringLiteral(" (") + file + QLatin1Char(')');
        else if (!platform::fs::fileExists(pages + file)) {
            if (!pagesComing)
                lines << getLangText(QStringLiteral("页面文件不存在："), 0) + name + QStringLiteral(" (") + file + QLatin1Char(')');
        } else if (!isUtf8File(pages + file))
            lines << getLangText(QStringLiteral("页面文件不是有效的UTF-8文本："), 0) + name + QStringLiteral(" (") + file
                         + QLatin1Char(')');
    }
    // QMap runs through its keys in ascending order. If Home and About both have id 7, the line
    // ends in "7: Home (page7.xml), About (page9.xml)".
    for (auto it = byId.cbegin(); it != byId.cend(); ++it)
        if (it.value().size() > 1)
            lines << getLangText(QStringLiteral("页面编号重复："), 0) + QString::number(it.key()) + QStringLiteral(": ")
                         + it.value().join(QStringLiteral(", "));
    return lines;
}

} // namespace

// The comparison is exact and case-sensitive: "Jquery" is accepted, "jquery" and an empty text are
// not. loadProject refuses a project whose frame is not in this list.
bool TFormMain::isFrameworkName(const QString& text)
{
    static const QStringList frames{QStringLiteral("html5"), QStringLiteral("Jquery"), QStringLiteral("Ext4.1"),
                                    QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")};
    return frames.contains(text);
}

// Accepts names such as page12.xml and refuses page.xml, Page12.xml or anything with a folder in
// it. Names read from a project must pass this before they are used in a path.
bool TFormMain::isPageFileName(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^page[0-9]+\\.xml$"));
    return platform::fs::isBareName(text) && form.match(text).hasMatch();
}

void TFormMain::loadProject(const QString& folder, const QString& file)
{
    // `folder` must already end in a separator, because it is joined to the file name as it
    // stands.
    if (!platform::fs::isBareName(file) || !platform::fs::fileExists(folder + file)) {
        platform::ui::message(getLangText(QStringLiteral("项目文件不存在！"), 10117));
        return;
    }
    // The folder is passed in the same form that projectDir has, with its trailing separator.
    if (FormCloudSync && FormCloudSync->refuseWhileBusy(platform::fs::withTrailingSeparator(folder)))
        return;
    const bool ok = guarded(82, [&] {
        // Read and check the file before anything changes: a file that cannot be read
        // must not leave a half-open project whose next save would overwrite it.
        try {
            XMLDocument.loadFromFile(folder + file);
        } catch (const platform::ETarvik& e) {
            // The message names the file and the reason; the exception is then passed on so that
            // the load counts as failed.
            platform::ui::message(getLangText(QStringLiteral("项目文件无法读取："), 0) + folder + file
                                  + QStringLiteral("\r\n") + e.message());
            throw;
        }
        const QString frame = XMLDocument.documentElement().child(QStringLiteral("frame")).text();
        if (!isFrameworkName(frame)) {
            // Empties the document so that the refused project does not stay in memory.
            XMLDocument.clear();
            platform::ui::message(getLangText(QStringLiteral("项目的框架不正确："), 0) + frame);
            throw platform::EXmlError(QStringLiteral("unknown framework '%1' in '%2'").arg(frame, folder + file));
        }

        projectOpen = true;
        enableProjectCommands();
        projectDir = platform::fs::withTrailingSeparator(folder);
        projectFileName = file;
        newUndoSession();

        XmlNode root = XMLDocument.documentElement();
        projectName = root.child(QStringLiteral("name")).text();
        projectFrame = frame;
        frameVersion = root.child(QStringLiteral("frameVersion")).text();
        projectOwner = root.child(QStringLiteral("owner")).text();
        setWindowTitle(productName + QLatin1Char(' ') + projectName);
        // The size is kept as text. Three of the accepted frameworks, html5, Jquery and Ext4.1,
        // share the last value, 12.
        if (projectFrame == QLatin1String("Mobile_Html5_MUI"))
            defaultFontSize = QStringLiteral("17");
        else if (projectFrame == QLatin1String("Bootstrap"))
            defaultFontSize = QStringLiteral("14");
        else
            defaultFontSize = QStringLiteral("12");

        // Returns the element's text and, if that is empty, first writes the fallback into the
        // document. A project without a configCss value thus gets config.css both in the member
        // and in the file saved below.
        const auto withDefault = [&](const char* element, const char* fallback) {
            XmlNode node = root.child(QString::fromLatin1(element));
            if (node.text().isEmpty())
                node.setText(QString::fromLatin1(fallback));
            return node.text();
        };
        configCssName = withDefault("configCss", "config.css");
        productCssName = withDefault("TarvikCss", "Tarvik.css");
        indexFileName = withDefault("indexAllHtmlFile", "index_AllHtmlFile");
        // Stores the defaults just filled in, so that the file and the members agree before the
        // lists and the tree are loaded.
        XMLDocument.saveToFile(projectDir + projectFileName);

        loadComponentProperties();
        loadPaletteLists();
        initTree();
        if (FormProperty)
            FormProperty->initPropertyCombos();

        // Problems with single pages do not stop the load: they are logged and shown in one
        // message, and the project stays open. During a first download only the lines about
        // missing files are left out; bad ids and names are still reported.
        const QStringList problems =
            entryProblems(*this, FormCloudSync && FormCloudSync->freshDownload == QLatin1String("yes"));
        if (!problems.isEmpty()) {
            errorLog(QStringLiteral("project '%1': ").arg(projectDir + projectFileName) + problems.join(QStringLiteral("; ")));
            platform::ui::message(problems.join(QStringLiteral("\r\n")));
        }
    });
    if (!ok)
        silently(false, [&] {
            // Written only when the load itself failed. The early returns above, for a missing
            // file or a busy sync, leave the setting alone.
            platform::TIniFile(configFile).WriteString(QStringLiteral("System"), QStringLiteral("openProject"),
                                                       QStringLiteral("1"));
            return true;
        });
}

void TFormMain::closeProject()
{
    guarded(105, [&] {
        if (!projectOpen)
            return;
        // A refusal leaves the project open with all its tabs, because nothing has been changed
        // yet.
        if (FormCloudSync && FormCloudSync->refuseWhileBusy(projectDir))
            return;
        // Goes from the last tab to the first, so that closing one does not shift the indexes
        // still to come.
        for (int i = static_cast<int>(tabPageIds.size()) - 1; i >= 0; --i)
            closePageTab(i, QString());
        // Stands after the tabs are closed and before the project's folder, id and document are
        // cleared below.
        if (FormCloudSync && FormCloudSync->readSyncOnClose() == QLatin1String("0") && FormCloudSync->hasLocalChanges())
            startCloudSync(QStringLiteral("sync"));

        projectOpen = false;
        disableProjectCommands();
        if (TreeView) {
            TreeView->clear();
            TreeView->hide();
        }
        clearPalette();
        if (FormGroup)
            FormGroup->hide();
        if (ComboBoxScreenSize)
            ComboBoxScreenSize->hide();

        // The loop takes pointers so that the members themselves are emptied and not copies. The
        // tab lists are cleared together, so that none keeps an entry the others have lost.
        for (QStringList* list : {&tabPageIds, &tabCaptions, &tabPageFiles, &tabDocNames, &tabSelections, &tabFormNames,
                                  &tabWritten, &tabSaved, &tabUndoPos, &tabSavedSnapshot, &selectedNames})
            list->clear();

        projectFileName.clear();
        projectDir.clear();
        cloudProjectId.clear();
        projectName.clear();
        projectFrame.clear();
        // Nothing may write the closed project's file into some other folder later.
        XMLDocument.clear();
        setWindowTitle(idleCaption);
        // Clearing the mode is enough to end a pending cut or copy: preparePageTreePopup enables
        // pasting only for "cut" or "copy", whatever pageClipId still holds.
        pageClipMode.clear();
        clearUndoSession();
    });
}

// Searches the entries in file order and compares ids as numbers. Entries with an unreadable id
// are passed over, the first match wins if an id is used twice, and a null node means that there
// is none.
XmlNode TFormMain::pageEntry(int id)
{
    for (const XmlNode& entry : XMLDocument.documentElement().child(kTreeView).children()) {
        int n = 0;
        if (entry.nodeName() == kTree && readInt(docread::childText(entry, QStringLiteral("id")), n) && n == id)
            return entry;
    }
    return XmlNode();
}

// Returns an empty string both for an unknown id and for a refused file name, so callers must test
// for it before building a path. Only the refused name is logged.
QString TFormMain::pageFileOf(int id)
{
    const XmlNode entry = pageEntry(id);
    if (entry.isNull())
        return QString();
    const QString file = docread::childText(entry, QStringLiteral("fliename"));
    if (isPageFileName(file))
        return file;
    errorLog(QStringLiteral("page %1: refused page file name '%2'").arg(id).arg(file));
    return QString();
}

// Reading the file back replaces the document in memory, so nodes fetched before this call must be
// fetched again. If saving throws, the reload is not reached and the caller has to deal with the
// unsaved document.
void TFormMain::saveProjectFile()
{
    const QString file = projectDir + projectFileName;
    XMLDocument.saveToFile(file);
    XMLDocument.loadFromFile(file);
}

// Runs a change to the project and, if it throws anything, puts the document and the tree back to
// what the file holds. The exception is then passed on, so the caller still learns of the failure.
void TFormMain::keepProjectInStep(const std::function<void()>& change)
{
    try {
        change();
    } catch (...) {
        // The reload is wrapped so that an error in it does not take the place of the one that
        // caused it.
        silently(false, [&] {
            XMLDocument.loadFromFile(projectDir + projectFileName);
            initTreeExpand();
            return true;
        });
        throw;
    }
}

void TFormMain::addJournalEntry(const QString& section, int id)
{
    const QString file = projectDir + QStringLiteral("process.xml");
    // Projects from before the journal have none; start one rather than lose the entry.
    if (!platform::fs::fileExists(file))
        TFormCloudSync::newProcessFile(projectDir);
    // Read anew on each call, so that the line is added to what the file holds now. For section
    // "new" and id 12, a page element with the text 12 is added under new.
    XMLDocumentProcess.loadFromFile(file);
    XMLDocumentProcess.documentElement().child(section).addChild(QStringLiteral("page")).setText(QString::number(id));
    XMLDocumentProcess.saveToFile(file);
}

// Finds the next free page id and moves the counter in memory only; saving is left to the caller.
// `used` can be handed to several calls in a row: it is filled from the entries while it is empty,
// and each id given out is added to it.
int advancePageCounter(TOpenProject& m, QSet<int>& used)
{
    if (!m.projectOpen || m.XMLDocument.isEmpty())
        throw platform::EAccessError(QStringLiteral("no project is open"));
    XmlNode tree = m.XMLDocument.documentElement().child(kTreeView);
    const QString before = tree.attribute(QStringLiteral("maxid"));
    int maxid = 0;
    // A blank or absent counter counts as 0. Any other text that is not a number stops here, so
    // that numbering does not start over by mistake.
    if (!before.trimmed().isEmpty() && !readInt(before, maxid))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(before));
    // A counter left behind by hand edits or a failed sync must not hand out the id,
    // and so the file, of a page that exists.
    if (used.isEmpty())
        for (const XmlNode& entry : tree.children()) {
            int n = 0;
            if (readInt(docread::childText(entry, QStringLiteral("id")), n))
                used.insert(n);
        }
    // An id is taken if an entry has it or if its page file exists, even without an entry. With
    // maxid 7, an entry with id 8 and a file for 9, the loop passes 8 and 9 and gives out 10.
    int id = maxid + 1;
    while (id > 0 && (used.contains(id)
                      || platform::fs::exists(m.projectDir + QStringLiteral("pages\\") + m.pageFilePrefix
                                              + QString::number(id) + QStringLiteral(".xml"))))
        ++id;
    // A negative counter ends here too: -5 gives -4, the loop does not run, and the call throws
    // without changing the counter.
    if (id <= 0)
        throw platform::EConvertError(QStringLiteral("no page id left after %1").arg(maxid));
    used.insert(id);
    tree.setAttribute(QStringLiteral("maxid"), QString::number(id));
    return id;
}

// Returns 0 when no id could be had, so callers must check for it. The counter is saved before any
// page is made; if the page then fails, its number is skipped and not given out again.
int TFormMain::nextPageId()
{
    return guarded(204, 0, [&] {
        const XmlNode tree = XMLDocument.isEmpty() ? XmlNode() : XMLDocument.documentElement().findChild(kTreeView);
        // Remembered as text so that it can be put back exactly. Where there was no counter this
        // is empty, which advancePageCounter reads as 0.
        const QString before = tree.isNull() ? QString() : tree.attribute(QStringLiteral("maxid"));
        QSet<int> used;
        const int id = advancePageCounter(*this, used);
        try {
            XMLDocument.saveToFile(projectDir + projectFileName);
        } catch (...) {
            // The file still has the old counter, so the one in memory goes back to it.
            XMLDocument.documentElement().child(kTreeView).setAttribute(QStringLiteral("maxid"), before);
            throw;
        }
        return id;
    });
}

namespace projects_framelink {
// A page made for a frame of the selected frame holder is linked into that frame.
void linkNewPage(TFormMain& m, const QString& caption, int id)
{
    static const QStringList frameSlots{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    // Goes on only if the link mode is "ok", the slot is one of 1 to 6 and both forms exist;
    // otherwise the page is created without a link.
    if (m.newPageLinkMode != QLatin1String("ok") || !frameSlots.contains(m.newPageLinkSlot) || !FormProperty ||
        !FormMainFuFu)
        return;
    if (QLineEdit* link = FormProperty->edit(QStringLiteral("EditPanelLink") + m.newPageLinkSlot))
        link->setText(caption);
    if (QLineEdit* pageId = FormProperty->edit(QStringLiteral("EditPanelId") + m.newPageLinkSlot))
        pageId->setText(QString::number(id));
    // The slot number completes the names: for slot 3 the fields EditPanelLink3 and EditPanelId3
    // are filled first, then writeXmlPanelLink3 is run.
    FormMainFuFu->writeXml(QStringLiteral("writeXmlPanelLink") + m.newPageLinkSlot);
}
} // namespace projects_framelink

// Mode "child" puts the page under the selected one and "insert" puts it directly before it. Any
// other mode adds it as the last page on the selected page's level.
void TFormMain::createPage(const QString& mode, const QString& templateFile, const QString& heightText, int width)
{
    guarded(89, [&] {
        const QString caption = newPageCaption();
        const int id = nextPageId();
        if (id <= 0) {
            platform::ui::message(getLangText(QStringLiteral("无法取得新的页面编号，页面没有创建！"), 0));
            throw platform::EAccessError(QStringLiteral("no new page id"));
        }
        // pageFilePrefix has to yield a name that isPageFileName accepts, because addPageEntry
        // refuses any other.
        const QString file = pageFilePrefix + QString::number(id) + QStringLiteral(".xml");
        // Done before the new page is opened at the end, while the page that was being edited is
        // still the current one.
        projects_framelink::linkNewPage(*this, caption, id);

        QTreeWidgetItem* node = newPageNode(caption, id);
        pageentries::setNodeFile(node, file);
        // Taken now because the new node becomes the current item further down.
        QTreeWidgetItem* selected = TreeView->currentItem();
        int insertBefore = 0;
        // Without a page to place it by, the new page goes last, in the file as in the tree.
        QString placed = mode;
        if (TreeView->topLevelItemCount() == 0 || !selected) {
            // If the mode stayed "insert", insertBefore would still be 0, and when no entry has
            // that id addPageEntry would put the page first in the file.
            placed = QStringLiteral("self");
            TreeView->addTopLevelItem(node);
        } else if (mode == QLatin1String("child")) {
            selected->addChild(node);
            selected->setExpanded(true);
        } else if (mode == QLatin1String("insert")) {
            // The id lets addPageEntry find the same place in the file. With A, B and C on one
            // level and B selected, the result is A, new, B, C in the tree, and the new entry
            // stands before B's in the document.
            insertBefore = pageIdOf(selected);
            if (QTreeWidgetItem* parent = selected->parent())
                parent->insertChild(parent->indexOfChild(selected), node);
            else
                TreeView->insertTopLevelItem(TreeView->indexOfTopLevelItem(selected), node);
        } else if (QTreeWidgetItem* parent = selected->parent()) {
            parent->addChild(node);
        } else {
            TreeView->addTopLevelItem(node);
        }
        // Must come before addPage, which takes the page's id, name and parent from the current
        // item.
        TreeView->setCurrentItem(node);

        addPage(placed, file, templateFile, heightText, width, insertBefore);
        // addPage handles its own errors, so a failure does not arrive here as an exception;
        // looking for the entry shows whether it worked. Only then is a tab opened.
        if (pageEntry(id).isNull()) {
            // The entry did not reach the file: show the tree as the file has it.
            initTreeExpand();
            return;
        }
        openPageTab(id, file, caption);
    });
}

void TFormMain::addPage(const QString& mode, const QString& file, const QString& templateFile,
                        const QString& heightText, int width, int insertBeforeId)
{
    guarded(205, [&] {
        try {
            addPageEntry(mode, file, templateFile, heightText, width, insertBeforeId);
        } catch (...) {
            // An entry that did not reach the disk must not linger in memory either.
            silently(false, [&] {
                // Reads the document only; bringing the tree back in line is left to createPage.
                XMLDocument.loadFromFile(projectDir + projectFileName);
                return true;
            });
            throw;
        }
    });
}

// Adds the entry for the tree's current node, then writes the journal, the project file and the
// page file in that order. Exceptions go to addPage, which restores the document.
void TFormMain::addPageEntry(const QString& mode, const QString& file, const QString& templateFile,
                             const QString& heightText, int width, int insertBeforeId)
{
    {
        QTreeWidgetItem* node = TreeView->currentItem();
        // Both checks stand before the first change to the document.
        if (!node)
            throw platform::EAccessError(QStringLiteral("no page is selected"));
        if (!isPageFileName(file))
            throw platform::EPathError(QStringLiteral("refused page file name '%1'").arg(file));
        const int id = pageIdOf(node);
        // A page on the top level has the parent id 0.
        const int parentId = node->parent() ? pageIdOf(node->parent()) : 0;

        XmlNode tree = XMLDocument.documentElement().child(kTreeView);
        XmlNode entry;
        if (mode == QLatin1String("insert")) {
            XmlNode before = pageEntry(insertBeforeId);
            // If the entry to insert before is not found, the first entry takes its place; if the
            // project has no entries at all, the new one is simply added.
            if (before.isNull()) {
                const QList<XmlNode> entries = tree.children();
                before = entries.isEmpty() ? XmlNode() : entries.first();
            }
            entry = before.isNull() ? tree.addChild(kTree) : tree.insertChildBefore(kTree, before);
        } else {
            entry = tree.addChild(kTree);
        }
        entry.addChild(QStringLiteral("id")).setText(QString::number(id));
        entry.addChild(QStringLiteral("name")).setText(node->text(0));
        // The spellings pareantId and fliename belong to the file format: entryProblems and
        // pageFileOf read the same names, so changing one here would make the entry unreadable to
        // them.
        entry.addChild(QStringLiteral("pareantId")).setText(QString::number(parentId));
        entry.addChild(QStringLiteral("fliename")).setText(file);
        // Takes the part before the first dot, so page12.xml gives page12.html.
        entry.addChild(QStringLiteral("htmlfile")).setText(file.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".html"));
        entry.addChild(QStringLiteral("update")).setText(TFormHttp::utcStamp());
        entry.addChild(QStringLiteral("updateNote"));
        entry.addChild(QStringLiteral("user")).setText(loginUser);
        entry.addChild(QStringLiteral("object")).setText(QStringLiteral("no"));
        entry.addChild(QStringLiteral("objectNote")).setText(QStringLiteral("no"));

        // Written before the project file, so that if the journal fails the entry has not been
        // saved and the reload in addPage removes it.
        addJournalEntry(QStringLiteral("new"), id);
        saveProjectFile();

        const QString target = projectDir + QStringLiteral("pages\\") + file;
        // A template supplies the page's content, and heightText and width are then not used; they
        // apply only to a blank page.
        if (!templateFile.isEmpty())
            copyPageXml(templateFile, target, QString(), QStringLiteral("clear"), QString(),
                        file.section(QLatin1Char('.'), 0, 0));
        else
            writeBlankPage(target, heightText, width, QString());
    }
}
