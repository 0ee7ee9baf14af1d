/*
 * Keeps the library indexes, the page copies and resource files they name, and the palette lists
 * in step. Both save methods feed saveIntoLibrary, which copies the page and then adds its index
 * entry; deletion goes the other way, index first and files after. The imports unpack into a
 * folder of this process, check the index there and hand over to the dialogs, while a cleanup
 * object removes the folder. A library's entries are grouped by framework, and projectFrame
 * selects the group in use.
 */
#include "libraries/library_shared.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QToolButton>

// The main window's side of the local libraries: saving the current page as a
// template or library component, deleting a custom component, unpacking component
// and page packages for the import dialogs, and the palette lists of the libraries.

using platform::XmlNode;

namespace {

// A name from an index or page file used as one segment of a path; anything else is
// logged and left out.
bool usableLibraryName(TFormMain& m, const QString& name, const char* what)
{
    // Callers append the name to a folder to copy or delete a file, so a name with path parts
    // could reach outside that folder.
    if (platform::fs::isBareName(name))
        return true;
    m.errorLog(QStringLiteral("error: 153\r\nEPathError\r\n%1 '%2' is not a bare file name; skipped")
                   .arg(QLatin1String(what), name));
    return false;
}

// Copies the named files between two folders, overwriting; a failed copy is logged
// and the others still go.
void copyLibraryFiles(TFormMain& m, const QStringList& names, const QString& from, const QString& to)
{
    if (!names.isEmpty())
        platform::fs::makePath(to);
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        // Empty names are dropped silently; unusable ones are logged by the check.
        if (name.isEmpty() || !usableLibraryName(m, name, "resource"))
            continue;
        // Folder and name are joined directly, so both folders must end with a separator.
        if (!platform::fs::copyFile(from + name, to + name, true))
            m.errorLog(QStringLiteral("error: 153\r\nEFileError\r\ncannot copy '%1' to '%2'").arg(from + name, to + name));
    }
}

// The resource files of the current page, one name each.
QStringList pageResourceNames(TFormMain& m)
{
    if (!FormMainFuLoadPage)
        return {};
    const QString lines = FormMainFuLoadPage->getPageFiles(m.pageFilePath(m.currentTab));
    QStringList names;
    // Trimming also removes a carriage return left over from splitting at the line feed.
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            names << line.trimmed();
    return names;
}

// The current page's file as the project file names it ("fliename").
QString currentPageSource(TFormMain& m)
{
    const QString id = m.tabPageIds.value(m.currentTab);
    for (const XmlNode& entry : docread::sub(m.XMLDocument.documentElement(), "treeView").children())
        if (docread::subText(entry, "id") == id) {
            const QString file = docread::subText(entry, "fliename");
            // Throws instead of skipping the name, because without a source page there is nothing
            // to save.
            if (!platform::fs::isBareName(file))
                throw platform::EPathError(QStringLiteral("page %1: fliename '%2' is not a bare name").arg(id, file));
            return m.projectDir + QStringLiteral("pages\\") + file;
        }
    throw platform::EAccessError(QStringLiteral("page %1 is not in the project file").arg(id));
}

// The category named `category` under `frame`, else the first one; null when the
// framework has none.
XmlNode libraryCategory(const XmlNode& frame, const QString& category)
{
    const QList<XmlNode> categories = frame.children();
    for (const XmlNode& c : categories)
        if (docread::subText(c, "name") == category)
            return c;
    // An unknown category, such as one renamed meanwhile, falls back to the first one, so null
    // means there are no categories at all.
    return categories.isEmpty() ? XmlNode() : categories.first();
}

// Describes where one library lives. Under the application path, folder holds an index of the same
// name, page copies in "xml" and resources in "images"; for "model" the index is
// "model\model.xml". Initialisers rely on the order of these fields.
struct LibrarySave {
    QString folder;    // "model", "componentgroup" or "componentcustom"
    QString stem;      // "customModel", "componentgroup" or "componentcustom"
    QString entryName; // "model" or "style"
    QString listName;  // "models", "styles" or empty (no category level)
    QString copyMode;  // page copy mode
};

// A null description leaves the desc element out, whereas an empty one still writes it.
void saveIntoLibrary(TFormMain& m, const LibrarySave& lib, const QString& name, const QString& preview,
                     const QString& category, const QString* description)
{
    if (m.currentTab < 0 || m.currentTab >= m.tabPageIds.size())
        return;
    const QString root = m.appPath + lib.folder + QLatin1Char('\\');

    // Where the entry goes is settled before anything is written: without a place for
    // it, a page copy would be left behind that no entry names.
    platform::XmlDocument index;
    const QString indexFile = root + lib.folder + QStringLiteral(".xml");
    index.loadFromFile(indexFile);
    // Changes to the index stay in memory until it is saved at the end, so giving up before that
    // leaves the index file as it was.
    XmlNode holder = index.documentElement().child(m.projectFrame);
    if (!lib.listName.isEmpty()) {
        XmlNode chosen = libraryCategory(holder, category);
        if (chosen.isNull()) {
            platform::ui::message(noLibraryCategoryText());
            return;
        }
        // From here on holder is the list that takes the entry: the category's models or styles,
        // or the framework itself for a library without categories.
        holder = chosen.child(lib.listName);
    }

    // The copy is made from the page file, so the canvas has to be written to it first.
    m.savePage(QStringLiteral("No Redo"));
    const QString source = currentPageSource(m);
    const QStringList resources = pageResourceNames(m);
    const QString target = TFormFunction::uniqueFileName(root + QStringLiteral("xml\\"), lib.stem, QStringLiteral(".xml"));
    // The index keeps just the last path segment. From "...\xml\customModel3.xml" it is
    // "customModel3.xml", and the part before the first dot, "customModel3", goes to the copy as
    // well.
    const QString file = target.section(QLatin1Char('\\'), -1);

    // The copy comes first: an index entry must never name a file that is not there.
    // Comments are notes on one project's page: a library entry carries none.
    m.copyPageXml(source, target, lib.copyMode, QStringLiteral("clear"), QStringLiteral("clear"),
                  file.section(QLatin1Char('.'), 0, 0));
    // Checked on disk, so that a copy that failed quietly does not get an index entry.
    if (!platform::fs::fileExists(target))
        throw platform::EFileError(QStringLiteral("the page copy '%1' was not written").arg(target));

    XmlNode entry = holder.addChild(lib.entryName);
    entry.addChild(QStringLiteral("name")).setText(name);
    entry.addChild(QStringLiteral("file")).setText(file);
    entry.addChild(QStringLiteral("preview")).setText(preview);
    // deleteCustomComponent splits this text at the same semicolon.
    entry.addChild(QStringLiteral("image")).setText(resources.join(QLatin1Char(';')));
    if (description) {
        // Line ends are made uniform: whether lines arrive with LF or CRLF, each is stored with
        // CRLF, the last one too. An empty description becomes a single CRLF.
        QString desc;
        for (const QString& line : description->split(QLatin1Char('\n')))
            desc += QString(line).remove(QLatin1Char('\r')) + QStringLiteral("\r\n");
        entry.addChild(QStringLiteral("desc")).setText(desc);
    }
    index.saveToFile(indexFile);
    // Resources come after the index is saved; one that cannot be copied is logged and the entry
    // stays.
    copyLibraryFiles(m, resources, m.projectDir + QStringLiteral("files\\"), root + QStringLiteral("images\\"));
}

QString mismatchMessage(const QString& project, const QString& package)
{
    return getLangText(QStringLiteral("类型不一致，导入失败。当前项目为"), 10494) + project
           + getLangText(QStringLiteral("，导入文件类型为"), 10495) + package;
}

// Empties the unpack folder and unpacks the package into it. False, after telling the
// user, when the package cannot be unpacked whole: nothing is imported then.
bool unpackPackage(TFormMain& m, const QString& package)
{
    // Emptied first, so that files of an earlier package cannot mix with this one. A folder that
    // cannot be created throws, while a package that cannot be unpacked gives a message and false.
    const QString folder = m.unpackFolder();
    if (platform::fs::dirExists(folder))
        TFormFunction::deleteDir(folder);
    if (!platform::fs::makePath(folder))
        throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(folder));
    if (TFormFunction::unzipTo(package, folder))
        return true;
    platform::ui::message(QStringLiteral("文件包无法解压，未导入任何内容！"));
    return false;
}

// Removes this instance's unpack folder however an import ends.
struct UnpackFolderCleanup {
    // Holds its own copy of the path, so the cleanup does not depend on the form when it runs.
    QString folder;
    ~UnpackFolderCleanup() { TFormFunction::deleteDir(folder); }
};

// Unpacks the package and checks that its index is a readable document. False, after
// telling the user, when either fails: nothing is imported then.
bool openPackage(TFormMain& m, const QString& package, const QString& indexName)
{
    if (!unpackPackage(m, package))
        return false;
    try {
        // Loaded only to prove that it can be read; the document is dropped and later steps load
        // it again.
        platform::XmlDocument index;
        index.loadFromFile(m.unpackFolder() + QLatin1Char('\\') + indexName);
        return true;
    } catch (const std::exception& e) {
        // The log gets the precise cause and the user the general message below. Catching it here
        // turns an unreadable index into an ordinary false result.
        m.errorLog(QStringLiteral("package %1: %2").arg(package, QString::fromUtf8(e.what())));
    }
    platform::ui::message(getLangText(QStringLiteral("不是对应的文件包！"), 10278));
    return false;
}

// Call it after openPackage has succeeded, since it reads the index from the unpacked folder.
QString packageFrame(TFormMain& m, const QString& indexName)
{
    platform::XmlDocument index;
    index.loadFromFile(m.unpackFolder() + QLatin1Char('\\') + indexName);
    return docread::subText(index.documentElement(), "frame");
}

} // namespace

// The process id makes the path constant within one run, so separate calls agree on it. It has no
// trailing separator; callers add their own.
QString TFormMain::unpackFolder() const
{
    // Two running designers must not empty each other's package half-way.
    return appPath + QStringLiteral("temp\\component") + QString::number(QCoreApplication::applicationPid());
}

void TFormMain::savePageAsModel(const QString& name, const QString& preview, const QString& category)
{
    guarded(152, [&] {
        // Models use the category level, pass an empty copy mode and store no description.
        saveIntoLibrary(*this, {QStringLiteral("model"), QStringLiteral("customModel"), QStringLiteral("model"),
                                QStringLiteral("models"), QString()},
                        name, preview, category, nullptr);
    });
}

void TFormMain::saveAsComponentGroup(const QString& name, const QString& preview, const QString& library,
                                     const QString& description, const QString& category)
{
    guarded(153, [&] {
        // Any library other than "group" means the custom one. That has no category level, so the
        // category passed in has no effect there.
        const bool group = library == QLatin1String("group");
        const QString folder = group ? QStringLiteral("componentgroup") : QStringLiteral("componentcustom");
        saveIntoLibrary(*this, {folder, folder, QStringLiteral("style"), group ? QStringLiteral("styles") : QString(),
                                QStringLiteral("onlyComponent")},
                        name, preview, category, &description);
    });
}

void TFormMain::deleteCustomComponent()
{
    guarded(144, [&] {
        if (!ListViewComponent || ListViewComponent->selectedItems().isEmpty())
            return;
        if (platform::ui::question(getLangText(QStringLiteral("确定要删除吗？"), 10273)) != platform::ui::Answer::Yes)
            return;
        // Only while the custom button is checked do the palette's captions belong to the custom
        // index.
        if (!SpeedButtonCustom || !SpeedButtonCustom->isChecked())
            return;
        QListWidgetItem* item = ListViewComponent->selectedItems().first();
        const QString caption = item->text();
        const QString indexFile = appPath + QStringLiteral("componentcustom\\componentcustom.xml");
        platform::XmlDocument index;
        index.loadFromFile(indexFile);
        XmlNode frame = index.documentElement().child(projectFrame);
        // Taken once before the loop; the first entry with the caption is removed and the loop
        // ends, so another entry of the same name stays.
        const QList<XmlNode> entries = frame.children();
        QString image, file;
        for (int i = 0; i < entries.size(); ++i) {
            if (docread::subText(entries[i], "name") != caption)
                continue;
            image = docread::subText(entries[i], "image");
            file = docread::subText(entries[i], "file");
            frame.removeChild(entries[i]);
            // loadCustomList adds one name per entry in the same order, so the entry's index also
            // fits the name list. The check covers a list that is shorter than the index.
            if (i < paletteCustomNames.size())
                paletteCustomNames.removeAt(i);
            break;
        }
        index.saveToFile(indexFile);
        // Reloaded from the file just saved, so that the document held by the form no longer has
        // the entry.
        XMLDocumentCustom.loadFromFile(indexFile);
        // takeItem hands ownership to the caller, hence the delete.
        delete ListViewComponent->takeItem(ListViewComponent->row(item));

        const QString root = appPath + QStringLiteral("componentcustom\\");
        // The page copy goes after the index is saved, so the index does not name a file already
        // removed.
        if (!file.isEmpty() && usableLibraryName(*this, file, "file") && platform::fs::fileExists(root + QStringLiteral("xml\\") + file))
            platform::fs::removeFile(root + QStringLiteral("xml\\") + file);
        if (image.trimmed().isEmpty())
            return;
        // The images folder serves every framework: a file another framework's entry
        // lists stays.
        QSet<QString> stillUsed;
        // The deleted entry is already gone from the index, so only other entries count, those of
        // the same framework included. If it listed "a.png;b.png" and another lists "b.png", only
        // "a.png" is removed.
        for (const XmlNode& otherFrame : index.documentElement().children())
            for (const XmlNode& e : otherFrame.children())
                for (const QString& n : docread::subText(e, "image").split(QLatin1Char(';')))
                    stillUsed.insert(n.trimmed());
        for (const QString& raw : image.split(QLatin1Char(';'))) {
            const QString n = raw.trimmed();
            if (n.isEmpty() || stillUsed.contains(n) || !usableLibraryName(*this, n, "image"))
                continue;
            if (platform::fs::fileExists(root + QStringLiteral("images\\") + n))
                platform::fs::removeFile(root + QStringLiteral("images\\") + n);
        }
    });
}

void TFormMain::importComponentPackage()
{
    // Read once, so that the file filter, the expected package type and the list reloaded at the
    // end agree even if the button changes meanwhile.
    const bool group = SpeedButtonGroup && SpeedButtonGroup->isChecked();
    const QString package = platform::ui::openFile(QString(), QString(), group ? QStringLiteral("*.cmp (*.cmp)")
                                                                               : QStringLiteral("*.cst (*.cst)"));
    if (package.isEmpty())
        return;
    guarded(145, [&] {
        {
            // Its block ends before the palette list is reloaded, so the folder is removed first.
            // The early returns inside also run the cleanup, but skip the reload.
            const UnpackFolderCleanup cleanup{unpackFolder()};
            if (platform::fs::dirExists(unpackFolder()))
                TFormFunction::deleteDir(unpackFolder());
            const QString expected = group ? QStringLiteral("componentgroup") : QStringLiteral("componentcustom");
            // The archive comment names the package type and can be checked before anything is
            // unpacked.
            if (TFormFunction::getZipComment(package) != expected) {
                platform::ui::message(getLangText(QStringLiteral("不是对应的文件包！"), 10278));
                return;
            }
            if (!openPackage(*this, package, expected + QStringLiteral(".xml")))
                return;
            if (group) {
                librarydialogs::importComponents(*this, unpackFolder());
            } else {
                // A custom package carries one framework, which must equal the project's; a group
                // package goes to its dialog without this comparison.
                const QString frame = packageFrame(*this, QStringLiteral("componentcustom.xml"));
                if (frame != projectFrame)
                    platform::ui::message(mismatchMessage(projectFrame, frame));
                else
                    librarydialogs::importCustom(*this, unpackFolder());
            }
        }
        // Runs after a framework mismatch as well, since that only shows a message.
        if (group)
            loadGroupList();
        else
            loadCustomList();
    });
}

void TFormMain::importPage()
{
    const QString package = platform::ui::openFile(QString(), QString(), QStringLiteral("*.pag (*.pag)"));
    if (package.isEmpty())
        return;
    guarded(154, [&] {
        // Created before unpacking, so a package that fails half-way leaves no files behind
        // either.
        const UnpackFolderCleanup cleanup{unpackFolder()};
        if (!openPackage(*this, package, QStringLiteral("pageAll.xml")))
            return;
        const QString frame = packageFrame(*this, QStringLiteral("pageAll.xml"));
        // Pages for another framework are refused with a message naming both, the project's first.
        if (frame != projectFrame)
            platform::ui::message(mismatchMessage(projectFrame, frame));
        else
            librarydialogs::importPages(*this, unpackFolder());
    });
}

void TFormMain::importModelPackage()
{
    const QString file = platform::ui::openFile(QString(), QString(), QStringLiteral("*.mdl (*.mdl)"));
    if (file.isEmpty())
        return;
    guarded(66, [&] {
        const UnpackFolderCleanup cleanup{unpackFolder()};
        // openPackage has already told the user when it returns false, so nothing more is said
        // here.
        if (openPackage(*this, file, QStringLiteral("model.xml")))
            importModelFrom(unpackFolder());
    });
}

void TFormMain::showExportPage() { librarydialogs::exportPage(*this); }

// Collects the names of the categories, not of the groups inside them. A framework missing from
// the index gives an empty list, and the palette still switches to group mode.
void TFormMain::loadGroupList()
{
    XMLDocumentGroup.loadFromFile(appPath + QStringLiteral("componentgroup\\componentgroup.xml"));
    paletteGroupTypes.clear();
    const XmlNode frame = XMLDocumentGroup.documentElement().findChild(projectFrame);
    if (!frame.isNull())
        for (const XmlNode& category : frame.children())
            paletteGroupTypes << docread::subText(category, "name");
    setPaletteMode(QStringLiteral("group"));
}

// Unlike the groups, entries sit directly under the framework. Their order must be kept, because
// deleteCustomComponent removes names by entry index.
void TFormMain::loadCustomList()
{
    XMLDocumentCustom.loadFromFile(appPath + QStringLiteral("componentcustom\\componentcustom.xml"));
    paletteCustomNames.clear();
    const XmlNode frame = XMLDocumentCustom.documentElement().findChild(projectFrame);
    if (!frame.isNull())
        for (const XmlNode& entry : frame.children())
            paletteCustomNames << docread::subText(entry, "name");
    setPaletteMode(QStringLiteral("custom"));
}
