/*
 * Moves library entries, each a record in an XML index plus its page file, previews and images,
 * between the program's library folders and packages. A dialog loads an index when constructed and
 * offers its entries with tick boxes; OK then starts one of two shared walks, which handle
 * progress, failure reporting and saving while the dialog's callback picks the ticked entries.
 * Exports send each picked entry through packEntry into a staging folder, and imports send it
 * through mergeEntry into the library. The PackageKind row selected by packageKind supplies the
 * element names, folders and index file that both directions must agree on.
 */
#include "libraries/UnitModelPackage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <algorithm>
#include <optional>

using platform::XmlNode;

namespace {

// Copies one named file between library folders, replacing; unusable names are
// logged and skipped, failed copies ignored.
void copyNamed(TOpenProject& m, const QString& name, const QString& from, const QString& to, const char* what)
{
    // The blank test comes first so that an entry with no such file is passed over before
    // libraryName can log it, and so that the bare folder path is not probed as a file.
    if (name.trimmed().isEmpty() || !libraryName(name, what) || !platform::fs::fileExists(from + name))
        return;
    // The target subfolder may not exist yet, for instance in a library that has held no images,
    // so it is made just before the copy.
    platform::fs::makePath(to);
    platform::fs::copyFile(from + name, to + name, true);
}

// Page-less parts of an entry: preview with its large preview, and the images.
void copyModelExtras(TOpenProject& m, const XmlNode& model, const QString& from, const QString& to)
{
    // The index stores bare file names; the subfolder is implied by the element, "preview" for
    // both preview sizes and "images" for the image list. Source and target use the same layout,
    // so the same code serves export and import.
    const QString preview = docread::subText(model, "preview").trimmed();
    if (!preview.isEmpty()) {
        copyNamed(m, preview, from + QStringLiteral("preview\\"), to + QStringLiteral("preview\\"), "preview");
        copyNamed(m, bigPreviewName(preview), from + QStringLiteral("preview\\"), to + QStringLiteral("preview\\"), "preview");
    }
    // The image text is a semicolon-separated list: "a.png; b.png;" gives two copies, a.png and
    // b.png, as the empty last part is dropped and the space is trimmed.
    for (const QString& image : docread::subText(model, "image").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        copyNamed(m, image.trimmed(), from + QStringLiteral("images\\"), to + QStringLiteral("images\\"), "image");
}

// Adds a record to the list by copying the texts of `from`. The page file is a separate argument
// because an import may have stored the page under a fresh name, and the record must point at that
// one. `list` is a handle passed by value, so the additions land in the caller's document.
void appendEntry(const PackageKind& kind, XmlNode list, const XmlNode& from, const QString& file)
{
    XmlNode entry = list.addChild(QLatin1String(kind.entry));
    entry.addChild(QStringLiteral("name")).setText(docread::subText(from, "name"));
    entry.addChild(QStringLiteral("file")).setText(file);
    entry.addChild(QStringLiteral("preview")).setText(docread::subText(from, "preview"));
    entry.addChild(QStringLiteral("image")).setText(docread::subText(from, "image"));
    // Kinds without descriptions get no `desc` element at all, rather than an empty one.
    if (kind.withDesc)
        entry.addChild(QStringLiteral("desc")).setText(docread::subText(from, "desc"));
}

// One library entry into a package being staged: its record, page file, previews and images.
void packEntry(TOpenProject& m, const PackageKind& kind, XmlNode list, const XmlNode& entry, const QString& library,
               const QString& stage)
{
    // Page names are kept on export, so the staged record can repeat the library's file name as it
    // stands; renaming is left to mergeEntry on the importing side.
    appendEntry(kind, list, entry, docread::subText(entry, "file"));
    copyNamed(m, docread::subText(entry, "file").trimmed(), library + QStringLiteral("xml\\"), stage + QStringLiteral("xml\\"),
              "file");
    copyModelExtras(m, entry, library, stage);
}

// Asks before a package entry replaces a library entry of its name, unless an answer
// for all was given; true to go ahead. "No to all" refuses the later collisions only:
// entries that replace nothing still come in.
bool overwriteAllowed(const QString& quotedName, std::optional<platform::ui::Answer>& forAll)
{
    using platform::ui::Answer;
    // Once set, forAll holds either YesToAll or NoToAll, so this comparison answers without asking
    // again.
    if (forAll)
        return forAll == Answer::YesToAll;
    const Answer a = platform::ui::questionToAll(quotedName + getLangText(QStringLiteral("已存在，是否覆盖？"), 10788));
    // A plain Yes or No settles this one entry and leaves forAll unset, so the next collision asks
    // again. The caller must keep the same forAll for the whole run for an answer to carry over.
    if (a == Answer::NoToAll || a == Answer::YesToAll)
        forAll = a;
    // Any answer other than the two forms of yes counts as a refusal.
    return a == Answer::Yes || a == Answer::YesToAll;
}

// One package entry into the library's list: the same name and page file replace the
// library's file in place; any other page gets a fresh numbered file. A page name that
// is no bare file name brings nothing in.
void mergeEntry(TOpenProject& m, const PackageKind& kind, XmlNode entries, const XmlNode& entry, XmlNode existing,
                const QString& folder, const QString& library)
{
    // An empty page name is allowed: the page copy is skipped and the record is still written,
    // with an empty `file`.
    const QString packageFile = docread::subText(entry, "file").trimmed();
    QString file = packageFile;
    if (!packageFile.isEmpty()) {
        // Tested before anything is copied or written to the index, so a refused name leaves no
        // half-merged entry behind. The name becomes part of a path below, which is why it has to
        // be a bare file name.
        if (!libraryName(packageFile, "file"))
            return;
        const QString from = folder + QStringLiteral("xml\\") + packageFile;
        // The page keeps its name only when the entry being replaced already owns that file. For
        // example, a package entry with page model3.xml overwrites the library's model3.xml if the
        // existing entry of that name points there; otherwise model3.xml may belong to another
        // entry, so a fresh name is taken.
        if (!existing.isNull() && docread::subText(existing, "file") == packageFile) {
            platform::fs::copyFile(from, library + QStringLiteral("xml\\") + packageFile, true);
        } else {
            const QString fresh =
                TFormFunction::uniqueFileName(library + QStringLiteral("xml\\"), QLatin1String(kind.filePrefix), QStringLiteral(".xml"));
            // uniqueFileName's result serves as the full target path, while the index stores bare
            // names, so the folder part is cut off for the record.
            file = QFileInfo(platform::fs::native(fresh)).fileName();
            m.copyPageXml(from, fresh, QString(), QString(), QString(), QString());
        }
    }
    // From here on `file` is the name the page has in the library, either the package's own or the
    // fresh one.
    if (existing.isNull()) {
        appendEntry(kind, entries, entry, file);
    } else {
        // The existing record is updated in place, so it keeps its position in the list. Its name
        // needs no change, because the caller found it by that name.
        existing.child(QStringLiteral("file")).setText(file);
        existing.child(QStringLiteral("preview")).setText(docread::subText(entry, "preview"));
        existing.child(QStringLiteral("image")).setText(docread::subText(entry, "image"));
        if (kind.withDesc)
            existing.child(QStringLiteral("desc")).setText(docread::subText(entry, "desc"));
    }
    // Unlike pages, previews and images keep their package names and replace library files of the
    // same name.
    copyModelExtras(m, entry, folder, library);
}

} // namespace

// Gives the fixed row for a kind. The table is static, so the reference stays valid for the rest
// of the program and the dialogs can hold it as a member.
const PackageKind& packageKind(PackageKindId id)
{
    // The rows must stay in the order of the PackageKindId enumerators, since the enum value is
    // the index: Model is 0, Group 1, Custom 2 and Page 3. Null `list` and `rootCaption` mark
    // kinds without a category tree, which must not be given to the tree dialogs. A null folder
    // slot is skipped when staging.
    static const PackageKind kinds[] = {
        {".mdl", "model", "model", "model.xml", "modelAll", "modelRoot", {"preview", "images", "xml"}, false, false,
         "models", "model", "customModel", "模板", 10281, false, false},
        {".cmp", "componentgroup", "componentgroup", "componentgroup.xml", "componentstyle", "styleRoot",
         {"preview", "images", "xml"}, true, false, "styles", "style", "componentgroup", "组合组件", 10073, true, true},
        {".cst", "componentcustom", "componentcustom", "componentcustom.xml", "componentstyle", "styleRoot",
         {"preview", "images", "xml"}, true, true, nullptr, "style", "componentcustom", nullptr, 0, false, true},
        {".pag", "page", "", "pageAll.xml", "pageAll", "treeView", {"files", "pages", nullptr}, false, true, nullptr,
         "tree", "page", nullptr, 0, false, false},
    };
    return kinds[static_cast<int>(id)];
}

int packageProgress(int i, int n)
{
    // With nothing to count, n is 0 and the division is avoided by using the lowest value, 1.
    const int value = n > 0 ? int(platform::roundHalfEven(double(i) / n * 99)) : 1;
    return std::clamp(value, 1, 98);
}

namespace {

// Builds the index text of an empty package: language and version, the frame data for kinds that
// need it, and an empty entries element for the walk to fill.
QString packageSkeleton(const TOpenProject& m, const PackageKind& kind)
{
    // The language and version are escaped because the text is parsed as XML right after. Passing
    // all values to one arg call also keeps a "%1" inside a value from being replaced in turn.
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<%1>\r\n\t<language>%2</language>\r\n"
                       "\t<version>%3</version>\r\n")
            .arg(QLatin1String(kind.root), Program->language.toHtmlEscaped(), Program->version.toHtmlEscaped());
    // For the kinds marked frameChecked, the project's frame and its version are recorded so that
    // an importer can compare them with its own.
    if (kind.frameChecked)
        xml += QStringLiteral("\t<frame>%1</frame>\r\n\t<frameVersion>%2</frameVersion>\r\n")
                   .arg(m.projectFrame.toHtmlEscaped(), m.frameVersion.toHtmlEscaped());
    // The entries element must be present even when nothing is ticked, since the export walk looks
    // it up by this name and hands it to the callback.
    return xml + QStringLiteral("\t<%1></%1>\r\n</%2>\r\n").arg(QLatin1String(kind.entries), QLatin1String(kind.root));
}

// Wraps the bar in a callback so that the export and import loops report plain counts. It keeps a
// bare pointer, so the bar must outlive the walk.
PackageStep progressStep(QProgressBar* bar)
{
    return [bar](int i, int n) {
        bar->setValue(packageProgress(i, n));
        // The walk runs in the event handler of a button click, so without this the bar would not
        // repaint until the whole walk was over.
        QCoreApplication::processEvents();
    };
}

} // namespace

// The callback runs after the folders and the skeleton exist and before the index is saved, so it
// can copy files under `stage` and add records to the entries element without saving anything
// itself.
PackageResult exportPackageWalk(TOpenProject& m, const PackageKind& kind, QProgressBar* bar,
                                const std::function<void(const QString&, XmlNode, const PackageStep&)>& walk)
{
    const QString target = askPackageTarget(QLatin1String(kind.extension));
    // Returns before the bar is shown, so a cancelled choice leaves the dialog looking untouched.
    if (target.isEmpty())
        return PackageResult::Cancelled;
    bar->show();
    bar->setValue(1);
    // Exceptions thrown inside, also those from the callback, end here as a false result, so the
    // code below can still finish the bar.
    const bool written = reportingFailure([&] {
        writeStagedPackage(m, target, QLatin1String(kind.label), [&](const QString& stage) {
            // Null slots are skipped, as in the page row, which has two folders. A folder that
            // cannot be made throws, because a plain return would let the package be written
            // without it.
            for (const char* sub : kind.folders)
                if (sub && !platform::fs::makePath(stage + QLatin1String(sub)))
                    throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(stage + QLatin1String(sub)));
            platform::XmlDocument package;
            package.loadFromText(packageSkeleton(m, kind));
            walk(stage, package.documentElement().child(QLatin1String(kind.entries)), progressStep(bar));
            package.saveToFile(stage + QLatin1String(kind.index));
        });
    });
    // Set on success and on failure alike, so the bar does not stay stuck at a middle value.
    bar->setValue(100);
    if (!written)
        return PackageResult::Failed;
    platform::ui::message(getLangText(QStringLiteral("导出完成！"), 10509));
    return PackageResult::Done;
}

// The callback changes the library's index in memory, and one save at the end writes all the
// changes. If loading or the callback throws, that save is skipped and the index on disk stays as
// it was.
bool importPackageWalk(TOpenProject& m, const PackageKind& kind, QProgressBar* bar, const QString& folder,
                       const std::function<void(platform::XmlDocument&, const XmlNode&, const PackageStep&)>& walk)
{
    bar->show();
    bar->setValue(1);
    const QString index =
        Program->appPath + QLatin1String(kind.library) + QLatin1Char('\\') + QLatin1String(kind.index);
    const bool imported = reportingFailure([&] {
        platform::XmlDocument library;
        library.loadFromFile(index);
        platform::XmlDocument package;
        package.loadFromFile(folder + QLatin1String(kind.index));
        // The package's entries sit inside the named element, whereas the library document is
        // passed whole so that the callback can choose the framework element to merge into.
        walk(library, package.documentElement().findChild(QLatin1String(kind.entries)), progressStep(bar));
        // Saved before the message, so that "done" is never shown for an unsaved index.
        library.saveToFile(index);
    });
    bar->setValue(100);
    if (!imported)
        return false;
    platform::ui::message(getLangText(QStringLiteral("导入完成！"), 10510));
    return true;
}

// Builds the parts both directions share. OK is left unconnected here because the derived dialogs
// attach their own action, and they also fill the tree, each from its own index.
TLibraryPackageDialog::TLibraryPackageDialog(TOpenProject& main, const PackageKind& packageKind, const QString& caption,
                                             const QString& okText, QWidget* parent)
    : QDialog(parent), m(main), kind(packageKind)
{
    setWindowTitle(caption);
    checkTree = packageTree(this);
    // Needs the finished tree, which it places together with the bar and buttons. The returned
    // struct is kept for resizeEvent, and the public members below are shortcuts to its widgets.
    frame = buildPackageFrame(this, checkTree, okText);
    ProgressBar = frame.progress;
    ButtonOk = frame.ok;
    ButtonCancel = frame.cancel;
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The buttons are positioned by code rather than by a layout, so they have to be placed again
// after each size change.
void TLibraryPackageDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePackageButtons(frame);
}

// Builds four depths that isChecked relies on: 0 the caption root, 1 frameworks, 2 categories, 3
// entries. A framework's text is its element name, while categories and entries show their `name`
// child. A null node leaves just the root.
void TLibraryPackageDialog::fillTree(const XmlNode& frameworks)
{
    auto* root = new QTreeWidgetItem(checkTree, QStringList(getLangText(QString::fromUtf8(kind.rootCaption), kind.rootCaptionId)));
    if (!frameworks.isNull())
        for (const XmlNode& frame : frameworks.children()) {
            auto* frameNode = new QTreeWidgetItem(root, QStringList(frame.nodeName()));
            for (const XmlNode& category : frame.children()) {
                auto* categoryNode = new QTreeWidgetItem(frameNode, QStringList(docread::subText(category, "name")));
                for (const XmlNode& model : category.findChild(QLatin1String(kind.list)).children())
                    new QTreeWidgetItem(categoryNode, QStringList(docread::subText(model, "name")));
            }
        }
    // Everything starts ticked, so pressing OK at once takes the whole set. After the full
    // collapse, the root and the frameworks are opened again, which shows the categories but keeps
    // their entries folded.
    checkTree->setChecked(true);
    checkTree->checkAll();
    checkTree->collapseAll();
    root->setExpanded(true);
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setExpanded(true);
}

// Nodes are found by their texts, not by position, so the walks can use names read afresh from an
// index. Entries with the same framework, category and name therefore share the tick of the first
// one in tree order. Arguments below the asked level are ignored and may be empty.
bool TLibraryPackageDialog::isChecked(const QString& framework, const QString& category, const QString& model, int level) const
{
    for (QTreeWidgetItemIterator it(checkTree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        int depth = 0;
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            ++depth;
        // Comparing the depth first also guarantees that the parent pointers used below exist: a
        // node at level 3 has a parent and a grandparent.
        if (depth != level)
            continue;
        const QTreeWidgetItem* parent = node->parent();
        const bool match = level == 1   ? node->text(0) == framework
                           : level == 2 ? node->text(0) == category && parent->text(0) == framework
                                        : node->text(0) == model && parent->text(0) == category
                                              && parent->parent()->text(0) == framework;
        if (match)
            return checkTree->isNodeChecked(node);
    }
    return false;
}

QString TLibraryPackageDialog::libraryDir() const
{
    return Program->appPath + QLatin1String(kind.library) + QLatin1Char('\\');
}

TLibraryExportDialog::TLibraryExportDialog(TOpenProject& main, const PackageKind& packageKind, const QString& caption,
                                           QWidget* parent)
    : TLibraryPackageDialog(main, packageKind, caption, getLangText(QStringLiteral("导出"), 10449), parent)
{
    connect(ButtonOk, &QPushButton::clicked, this, [this] { exportPackage(); });
    // A failed load is reported and the dialog is still constructed, with an empty tree.
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(libraryDir() + QLatin1String(kind.index));
        // In the library's index the frameworks are direct children of the document element; in a
        // package they sit one level deeper, in the entries element.
        fillTree(index.documentElement());
    });
}

// Copies the ticked part of the library's index into the package, level by level, so the package
// repeats the nesting of framework, category and entry.
void TLibraryExportDialog::exportPackage()
{
    const QString library = libraryDir();
    const PackageResult result = exportPackageWalk(m, kind, ProgressBar, [&](const QString& stage, XmlNode root, const PackageStep& step) {
        platform::XmlDocument index;
        // The index is read again inside the walk, because the tree holds just captions while
        // packing needs the full records.
        index.loadFromFile(library + QLatin1String(kind.index));
        const QList<XmlNode> frames = index.documentElement().children();
        for (int i = 0; i < frames.size(); ++i) {
            const QString frame = frames[i].nodeName();
            // A framework without a tick is skipped with all its contents, before its categories
            // are looked at; the same holds for categories and their entries.
            if (isChecked(frame, {}, {}, 1)) {
                XmlNode outFrame = root.addChild(frame);
                for (const XmlNode& category : frames[i].children()) {
                    const QString categoryName = docread::subText(category, "name");
                    if (!isChecked(frame, categoryName, {}, 2))
                        continue;
                    XmlNode outCategory = outFrame.addChild(QStringLiteral("type"));
                    outCategory.addChild(QStringLiteral("name")).setText(categoryName);
                    XmlNode list = outCategory.addChild(QLatin1String(kind.list));
                    for (const XmlNode& entry : category.findChild(QLatin1String(kind.list)).children())
                        if (isChecked(frame, categoryName, docread::subText(entry, "name"), 3))
                            packEntry(m, kind, list, entry, library, stage);
                }
            }
            // Counted per framework and outside the tick test, so skipped frameworks move the bar
            // too.
            step(i, int(frames.size()));
        }
    });
    // After a cancelled target choice or a failure the dialog stays open with its ticks, ready for
    // another try.
    if (result == PackageResult::Done)
        accept();
}

TLibraryImportDialog::TLibraryImportDialog(TOpenProject& main, const PackageKind& packageKind, const QString& caption,
                                           const QString& packageFolder, QWidget* parent)
    : TLibraryPackageDialog(main, packageKind, caption, getLangText(QStringLiteral("导入"), 10448), parent),
      folder(platform::fs::withTrailingSeparator(packageFolder))
{
    connect(ButtonOk, &QPushButton::clicked, this, [this] { importPackage(); });
    reportingFailure([&] {
        platform::XmlDocument package;
        package.loadFromFile(folder + QLatin1String(kind.index));
        fillTree(package.documentElement().findChild(QLatin1String(kind.entries)));
    });
}

// Merges the ticked package entries into the library's index, matching frameworks by element name
// and categories and entries by their `name` text.
void TLibraryImportDialog::importPackage()
{
    using platform::ui::Answer;
    const QString library = libraryDir();
    const QString list = QLatin1String(kind.list);
    const bool imported = importPackageWalk(m, kind, ProgressBar, folder, [&](platform::XmlDocument& index, const XmlNode& root,
                                                                              const PackageStep& step) {
        const QList<XmlNode> frames = root.children();
        // Declared outside the loops, so an answer for all covers every framework and category of
        // this run, and the next import starts by asking again.
        std::optional<Answer> forAll;
        for (int i = 0; i < frames.size(); ++i) {
            const QString frame = frames[i].nodeName();
            if (isChecked(frame, {}, {}, 1)) {
                XmlNode libraryFrame = index.documentElement().child(frame);
                for (const XmlNode& category : frames[i].children()) {
                    const QString categoryName = docread::subText(category, "name");
                    if (!isChecked(frame, categoryName, {}, 2))
                        continue;
                    // Matters when a framework has several categories of one name: with two called
                    // "nav", the Group kind files into the second and the Model kind into the
                    // first.
                    XmlNode target = kind.lastCategory ? lastNamed(libraryFrame, categoryName) : firstNamed(libraryFrame, categoryName);
                    // A category the library lacks is created with its name and an empty list, so
                    // the lookup below finds a place for the entries.
                    if (target.isNull()) {
                        target = libraryFrame.addChild(QStringLiteral("type"));
                        target.addChild(QStringLiteral("name")).setText(categoryName);
                        target.addChild(list);
                    }
                    XmlNode entries = target.child(list);
                    for (const XmlNode& entry : category.findChild(list).children()) {
                        const QString name = docread::subText(entry, "name");
                        if (!isChecked(frame, categoryName, name, 3))
                            continue;
                        // Looked up in the live list, so entries added earlier in this run count
                        // as well: a second package entry of the same name in this category asks
                        // before it replaces the first.
                        const XmlNode existing = firstNamed(entries, name);
                        // The question names the full path, such as "frame-category-name" in
                        // quotes, because the same entry name can occur in several categories.
                        if (!existing.isNull()
                            && !overwriteAllowed(QLatin1Char('"') + frame + QLatin1Char('-') + categoryName + QLatin1Char('-')
                                                     + name + QLatin1Char('"'),
                                                 forAll))
                            continue;
                        mergeEntry(m, kind, entries, entry, existing, folder, library);
                    }
                }
            }
            step(i, int(frames.size()));
        }
    });
    if (imported)
        accept();
}

// Binds the generic export dialog to the Model row and a caption; the behaviour is all in the base
// classes, as for the three classes after it.
TFormExportModel::TFormExportModel(TOpenProject& main, QWidget* parent)
    : TLibraryExportDialog(main, packageKind(PackageKindId::Model), getLangText(QStringLiteral("导出模板"), 10450), parent)
{
    setObjectName(QStringLiteral("FormExportModel"));
}

TFormImportModel::TFormImportModel(TOpenProject& main, const QString& folder, QWidget* parent)
    : TLibraryImportDialog(main, packageKind(PackageKindId::Model), getLangText(QStringLiteral("导入模板"), 10451), folder, parent)
{
    setObjectName(QStringLiteral("FormImportModel"));
}

TFormExportComponent::TFormExportComponent(TOpenProject& main, QWidget* parent)
    : TLibraryExportDialog(main, packageKind(PackageKindId::Group), getLangText(QStringLiteral("导出组合组件"), 10457), parent)
{
    setObjectName(QStringLiteral("FormExportComponent"));
}

TFormImportComponent::TFormImportComponent(TOpenProject& main, const QString& folder, QWidget* parent)
    : TLibraryImportDialog(main, packageKind(PackageKindId::Group), getLangText(QStringLiteral("导入组合组件"), 10458), folder,
                           parent)
{
    setObjectName(QStringLiteral("FormImportComponent"));
}

// Runs the dialog modally, so it returns once the user has finished. Pages and images are copied
// out of `folder` while the dialog is open, so the folder has to exist until then.
void librarydialogs::importComponents(TOpenProject& m, const QString& folder)
{
    TFormImportComponent dialog(m, folder, Program->mainForm());
    platform::ui::execModal(&dialog);
}

// The flat counterpart of the tree dialog. The derived classes connect OK and fill the list.
TCustomPackageDialog::TCustomPackageDialog(TOpenProject& main, const QString& caption, const QString& okText,
                                           QWidget* parent)
    : QDialog(parent), m(main)
{
    setWindowTitle(caption);
    ListView = new QListWidget(this);
    frame = buildPackageFrame(this, ListView, okText);
    ProgressBar = frame.progress;
    ButtonOk = frame.ok;
    ButtonCancel = frame.cancel;
    // Shares the parent of the OK button, so it sits in the same strip, at a fixed place that
    // resizing does not change.
    CheckBox = new QCheckBox(getLangText(QStringLiteral("全选"), 10020), ButtonOk->parentWidget());
    CheckBox->move(8, 10);
    CheckBox->setChecked(true);
    // `clicked` fires on user action and not on setChecked, so setting the box from code leaves
    // the ticks in the list alone.
    connect(CheckBox, &QCheckBox::clicked, this, [this] { applySelectAll(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCustomPackageDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePackageButtons(frame);
}

// A null node, as when the index has nothing for the project's frame, gives an empty list.
void TCustomPackageDialog::fillList(const XmlNode& entries)
{
    ListView->clear();
    if (!entries.isNull())
        for (const XmlNode& entry : entries.children()) {
            auto* item = new QListWidgetItem(docread::subText(entry, "name"), ListView);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    // Also needed for display: Qt draws no tick box for an item until it has a check state.
    applySelectAll();
}

// Works one way, from the box to the items: changing a single item does not alter the box.
void TCustomPackageDialog::applySelectAll()
{
    const Qt::CheckState state = CheckBox->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < ListView->count(); ++i)
        ListView->item(i)->setCheckState(state);
}

// Returns at the first match, so entries that share a name all follow the tick of the first one
// listed.
bool TCustomPackageDialog::isNameChecked(const QString& name) const
{
    for (int i = 0; i < ListView->count(); ++i)
        if (ListView->item(i)->text() == name)
            return ListView->item(i)->checkState() == Qt::Checked;
    return false;
}

TFormExportCustom::TFormExportCustom(TOpenProject& main, QWidget* parent)
    : TCustomPackageDialog(main, getLangText(QStringLiteral("导出自定义组件"), 10459), getLangText(QStringLiteral("导出"), 10449), parent)
{
    setObjectName(QStringLiteral("FormExportCustom"));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { exportPackage(); });
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(Program->appPath + QStringLiteral("componentcustom\\componentcustom.xml"));
        // Offers just the entries stored under the open project's frame, so other frames'
        // components do not appear.
        fillList(index.documentElement().findChild(m.projectFrame));
    });
}

// There is no category level in this kind, so the records go straight into the package's entries
// element.
void TFormExportCustom::exportPackage()
{
    const PackageKind& kind = packageKind(PackageKindId::Custom);
    const QString library = Program->appPath + QStringLiteral("componentcustom\\");
    const PackageResult result = exportPackageWalk(m, kind, ProgressBar, [&](const QString& stage, XmlNode root, const PackageStep& step) {
        platform::XmlDocument index;
        index.loadFromFile(library + QLatin1String(kind.index));
        const XmlNode frame = index.documentElement().findChild(m.projectFrame);
        // A library without this project's frame yields an empty list, and the walk then writes a
        // package with no entries.
        const QList<XmlNode> entries = frame.isNull() ? QList<XmlNode>() : frame.children();
        for (int i = 0; i < entries.size(); ++i) {
            if (isNameChecked(docread::subText(entries[i], "name")))
                packEntry(m, kind, root, entries[i], library, stage);
            step(i, int(entries.size()));
        }
    });
    // A cancelled target choice closes this dialog, unlike the tree export; after a failure it
    // stays open.
    if (result == PackageResult::Cancelled)
        reject();
    else if (result == PackageResult::Done)
        accept();
}

TFormImportCustom::TFormImportCustom(TOpenProject& main, const QString& packageFolder, QWidget* parent)
    : TCustomPackageDialog(main, getLangText(QStringLiteral("导入自定义组件"), 10460), getLangText(QStringLiteral("导入"), 10448), parent),
      folder(platform::fs::withTrailingSeparator(packageFolder))
{
    setObjectName(QStringLiteral("FormImportCustom"));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { importPackage(); });
    reportingFailure([&] {
        platform::XmlDocument package;
        package.loadFromFile(folder + QStringLiteral("componentcustom.xml"));
        // The file and element names match the Custom row of the kind table, which importPackage
        // uses for the same document; a change there has to be repeated here.
        fillList(package.documentElement().findChild(QStringLiteral("styleRoot")));
    });
}

// Entries are merged into the element named after the open project's frame, which takes the place
// the category list has in the tree import.
void TFormImportCustom::importPackage()
{
    const PackageKind& kind = packageKind(PackageKindId::Custom);
    const QString library = Program->appPath + QStringLiteral("componentcustom\\");
    const bool imported = importPackageWalk(m, kind, ProgressBar, folder, [&](platform::XmlDocument& index, const XmlNode& root,
                                                                              const PackageStep& step) {
        XmlNode frame = index.documentElement().child(m.projectFrame);
        const QList<XmlNode> entries = root.children();
        std::optional<platform::ui::Answer> forAll;
        for (int i = 0; i < entries.size(); ++i) {
            const QString name = docread::subText(entries[i], "name");
            if (isNameChecked(name)) {
                const XmlNode existing = firstNamed(frame, name);
                // The order matters: a new name passes without a question, and the user is asked
                // just for a name the library already has.
                if (existing.isNull() || overwriteAllowed(QLatin1Char('"') + name + QLatin1Char('"'), forAll))
                    mergeEntry(m, kind, frame, entries[i], existing, folder, library);
            }
            step(i, int(entries.size()));
        }
    });
    if (imported)
        accept();
}

// Like importComponents, blocks until the dialog closes, and needs `folder` to stay in place for
// that time.
void librarydialogs::importCustom(TOpenProject& m, const QString& folder)
{
    TFormImportCustom dialog(m, folder, Program->mainForm());
    platform::ui::execModal(&dialog);
}
