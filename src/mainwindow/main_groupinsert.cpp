/*
 * Inserts a library entry into the current page under new names. The entry is looked up in the
 * library index and loaded into XMLDocumentCopySource, and drop rules and free names are checked
 * before the page is touched. The components are then copied in the saved page file, which is
 * loaded back into pageDocument for parents, positions, references and order to be adjusted.
 * Finally the page is saved, the entry's pictures are copied into the project, and the canvas is
 * rebuilt with the new components selected.
 */
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"

// Inserting a saved composite ("group") or custom component where it was dropped.

using platform::XmlNode;

namespace {

struct LibraryEntry {
    QString file, image;
};

// The entry of the library index: custom components straight under the framework,
// composite ones in the "styles" of each category (a later category wins).
LibraryEntry findLibraryEntry(const platform::XmlDocument& index, const QString& frame, const QString& caption, bool group)
{
    LibraryEntry found;
    // An unknown framework or caption leaves both fields of the result empty.
    const XmlNode frameNode = index.documentElement().findChild(frame);
    if (frameNode.isNull())
        return found;
    const auto take = [&](const XmlNode& e) {
        found.file = docread::subText(e, "file");
        found.image = docread::subText(e, "image");
    };
    if (!group) {
        for (const XmlNode& e : frameNode.children())
            if (docread::subText(e, "name") == caption) {
                take(e);
                break;
            }
        return found;
    }
    // There is no break here, unlike the custom search above, so a later match overwrites an
    // earlier one.
    for (const XmlNode& category : frameNode.children())
        for (const XmlNode& e : docread::sub(category, "styles").children())
            if (docread::subText(e, "name") == caption)
                take(e);
    return found;
}

} // namespace

void TFormMain::addComponentGroup(const QString& parentName, const QString& caption, int x, int y, const QString& mode)
{
    const bool group = mode == QLatin1String("group");
    const QString library = appPath + (group ? QStringLiteral("componentgroup\\") : QStringLiteral("componentcustom\\"));
    platform::XmlDocument index;
    index.loadFromFile(library + (group ? QStringLiteral("componentgroup.xml") : QStringLiteral("componentcustom.xml")));
    const LibraryEntry entry = findLibraryEntry(index, projectFrame, caption, group);
    // The file name comes from the index: it must name a file inside "xml".
    if (!platform::fs::isBareName(entry.file))
        throw platform::EPathError(QStringLiteral("library entry '%1' names the file '%2'").arg(caption, entry.file));
    XMLDocumentCopySource.loadFromFile(library + QStringLiteral("xml\\") + entry.file);

    // A parent whose name starts with "jForm" counts as the page itself, and a refusal then gets
    // the wording for pages.
    const QString checkKind = parentName.startsWith(QLatin1String("jForm")) ? QStringLiteral("jFormRoot")
                                                                            : getParentClassName(parentName);
    // Only the entry's outermost components meet the new parent, so those nested inside it are not
    // tested. A single refusal cancels the whole insertion.
    for (const XmlNode& e : docread::sub(XMLDocumentCopySource.documentElement(), "componet").children()) {
        if (docread::subText(e, "pareant") != QLatin1String("jFormRoot"))
            continue;
        const QString kind = docread::subText(e, "type");
        if (canDrop(kind, checkKind, QString(), parentName))
            continue;
        const QString quoted = QLatin1Char('"') + classNameToCaption(kind) + QLatin1Char('"');
        if (checkKind == QLatin1String("jFormRoot"))
            platform::ui::message(quoted + getLangText(QStringLiteral("不能直接插入到页面中"), 10785));
        else
            platform::ui::message(quoted + getLangText(QStringLiteral("不能插入到"), 10786) + QLatin1Char('"')
                                  + classNameToCaption(checkKind) + QLatin1Char('"') + getLangText(QStringLiteral("中"), 10784));
        return;
    }

    QStringList oldNames, newNames;
    const XmlNode componet = docread::sub(XMLDocumentCopySource.documentElement(), "componet");
    for (const XmlNode& n : docread::sub(XMLDocumentCopySource.documentElement(), "nameList").children()) {
        const QString kind = docread::subText(docread::sub(componet, n.text().toUtf8().constData()), "type");
        // The names chosen so far are passed in so that two components of one kind do not receive
        // the same name.
        const QString name = newNamesForPaste(newNames, kind);
        if (name.isEmpty()) {
            // Every number is taken for this kind: nothing is written.
            platform::ui::message(QStringLiteral("\"%1\"已没有可用的组件名称").arg(classNameToCaption(kind)));
            return;
        }
        // Both lists grow together: oldNames[i] becomes newNames[i], and the copying and reference
        // steps depend on that pairing.
        oldNames << n.text();
        newNames << name;
    }

    // The copy works on the page file, not on the document in memory, so the page is saved first;
    // otherwise the reload below would discard unsaved edits.
    savePage(QStringLiteral("No Redo"));
    XMLDocumentCopyTarget.loadFromFile(pageFilePath(currentTab));
    copyRenamedComponents(oldNames, newNames);
    XMLDocumentCopyTarget.saveToFile(pageFilePath(currentTab));
    // From here on the steps work on the document in memory, which now has to contain the copied
    // components.
    pageDocument().loadFromFile(pageFilePath(currentTab));

    const QString target = toParentName(parentName);
    renameParentsForPaste(target, newNames);
    addComponentGroupChangeXY(target, newNames, x, y);
    // A library entry always comes from another page, whatever the last paste was.
    const bool lastPaste = pasteSamePage;
    // Cleared only for the reference step and put back afterwards, so an insertion does not change
    // how the user's last paste is remembered.
    pasteSamePage = false;
    rewritePastedReferences(oldNames, newNames);
    pasteSamePage = lastPaste;
    addComponentGroupChangeIndex(target, newNames, x, y, QString(), -1);
    pageDocument().saveToFile(pageFilePath(currentTab));

    if (!entry.image.trimmed().isEmpty())
        platform::fs::makePath(projectDir + QStringLiteral("files"));
    // Names are separated by semicolons and blanks are dropped: "a.png; ;b.png" gives two
    // pictures. The page is already saved by now, so a picture that cannot be used is logged and
    // skipped rather than ending the insertion.
    for (const QString& raw : entry.image.split(QLatin1Char(';'))) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        if (!platform::fs::isBareName(name)) {
            errorLog(QStringLiteral("error: 1\r\nEPathError\r\nlibrary picture '%1' is not a bare file name; skipped").arg(name));
            continue;
        }
        if (!platform::fs::copyFile(library + QStringLiteral("images\\") + name, projectDir + QStringLiteral("files\\") + name, true))
            errorLog(QStringLiteral("error: 1\r\nEFileError\r\ncannot copy the library picture '%1'").arg(name));
    }
    // The canvas is rebuilt from the document before selecting, because the new components have no
    // widgets until then.
    reloadPageComponents();
    ensurePageScrollBars();
    selectInserted(target, newNames);
}
