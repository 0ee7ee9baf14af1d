/*
 * Carries out the palette popup's commands and looks after the custom components' preview
 * pictures. The picture commands start from the list's first selected item, reload
 * componentcustom.xml, find the record with that caption under the project's framework, change its
 * preview element, save, and then have the preview redrawn. Whether the preview window is open is
 * kept in previewShown, which togglePalettePreview sets and a close watcher on that window clears.
 * The popup's visible commands follow from the checked mode button.
 */
#include "mainwindow/main.h"
#include "libraries/UnitComponentPreview.h"
#include "libraries/UnitGroup.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

// The palette's own commands: mode buttons, the gallery's collapse button, the
// preview window toggle and the custom components' preview pictures.

using platform::XmlNode;

namespace {

// Picture types a preview may have; the first entry offers them all.
const QString kPreviewFilter = QStringLiteral(
    "all (*.jpg *.jpeg *.bmp *.gif *.png *.ico *.emf *.tiff *.wmf);;*.jpg (*.jpg);;*.jpeg (*.jpeg);;*.bmp (*.bmp);;"
    "*.gif (*.gif);;*.png (*.png);;*.ico (*.ico);;*.emf (*.emf);;*.tiff (*.tiff);;*.wmf (*.wmf)");

// Both paths are joined to appPath without a separator, so appPath has to end in one.
QString customListFile(const TFormMain& m) { return m.appPath + QStringLiteral("componentcustom\\componentcustom.xml"); }
QString previewFolder(const TFormMain& m) { return m.appPath + QStringLiteral("componentcustom\\preview"); }

QListWidgetItem* selectedPaletteItem(const TFormMain& m)
{
    if (!m.ListViewComponent)
        return nullptr;
    const QList<QListWidgetItem*> items = m.ListViewComponent->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// The first entry of the project's framework whose "name" is the caption, or a null node.
XmlNode customEntry(const TFormMain& m, const QString& caption)
{
    // Looks only under the element named by projectFrame, so an entry of the same caption in
    // another framework is left alone. Entries without a name are passed over, and of two with one
    // caption the earlier wins.
    const XmlNode frame = m.XMLDocumentCustom.documentElement().findChild(m.projectFrame);
    if (!frame)
        return {};
    for (const XmlNode& entry : frame.children()) {
        const XmlNode name = entry.findChild(QStringLiteral("name"));
        if (name && name.text() == caption)
            return entry;
    }
    return {};
}

bool previewInUse(const TFormMain& m, const QString& file)
{
    // Searches every framework, not just the project's, because they share one preview folder: a
    // file named by another framework's entry is still needed.
    for (const XmlNode& frame : m.XMLDocumentCustom.documentElement().children())
        for (const XmlNode& entry : frame.children()) {
            const XmlNode preview = entry.findChild(QStringLiteral("preview"));
            if (preview && preview.text() == file)
                return true;
        }
    return false;
}

// The preview window's close handler: the flag and the popup item's caption follow it.
class PreviewCloseWatch : public QObject {
public:
    explicit PreviewCloseWatch(TFormMain* owner) : QObject(owner), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A close is seen here whether togglePalettePreview asked for it or the user closed the
        // window by its frame, so that method does not clear the flag itself.
        if (event->type() == QEvent::Close && watched == FormComponentPreview) {
            m_owner->previewShown = false;
            if (QAction* a = m_owner->menuItems.value(QStringLiteral("NPopComponentPreview")))
                a->setText(getLangText(QStringLiteral("显示预览"), 10270));
        }
        return false;
    }

private:
    TFormMain* m_owner;
};

} // namespace

// The library commands show only for the palettes that have a library; in the other
// modes only the separators remain.
void TFormMain::preparePalettePopup()
{
    static const char* const kAll[] = {"NPopComponentImport", "NPopComponentExport", "NPopComponentPreview",
                                       "NPopComponentPreviewAdd", "NPopComponentPreviewDelete",
                                       "NPopComponentRename", "NPopDeleteCustom", "NPopComponentManage"};
    static const char* const kGroup[] = {"NPopComponentImport", "NPopComponentExport", "NPopComponentManage"};
    static const char* const kCustom[] = {"NPopComponentImport", "NPopComponentExport", "NPopComponentPreview",
                                          "NPopComponentRename", "NPopDeleteCustom", "NPopComponentPreviewAdd",
                                          "NPopComponentPreviewDelete"};
    const auto show = [this](const auto& names, bool on) {
        for (const char* name : names)
            if (QAction* a = menuItems.value(QLatin1String(name)))
                a->setVisible(on);
    };
    // Hides everything first, since the actions keep their visibility from the last call. A
    // command added to kGroup or kCustom has to be in kAll too, or it stays visible after a change
    // of mode.
    show(kAll, false);
    if (SpeedButtonGroup && SpeedButtonGroup->isChecked())
        show(kGroup, true);
    else if (SpeedButtonCustom && SpeedButtonCustom->isChecked())
        show(kCustom, true);
}

// Puts the property area back after a gallery. The header gets its usual caption, but the property
// form is shown only when exactly one component is selected; with none or several it is left as it
// was.
void TFormMain::hideGroup()
{
    if (FormGroup)
        FormGroup->hide();
    if (LabelPropert)
        LabelPropert->setText(getLangText(QStringLiteral("属性"), 10075));
    if (SpeedButtonShowLabel)
        SpeedButtonShowLabel->hide();
    if (selectedNames.size() == 1 && FormProperty)
        FormProperty->show();
}

void TFormMain::hideGroupLabel()
{
    if (!FormGroup)
        return;
    // The state is a text, not a bool: "0" becomes "1", and anything else, an empty text included,
    // becomes "0". The flip comes before openGroupWin so that the new value is in place when it
    // runs.
    FormGroup->collapsed = FormGroup->collapsed == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    openGroupWin(QStringLiteral("change"));
}

void TFormMain::togglePalettePreview()
{
    guarded(62, [&] {
        if (!FormComponentPreview)
            return;
        if (previewShown) {
            FormComponentPreview->close();
            return;
        }
        // The watch has no meta-object of its own: found by name among the window's children.
        if (!FormComponentPreview->findChild<QObject*>(QStringLiteral("PreviewCloseWatch"), Qt::FindDirectChildrenOnly)) {
            auto* watch = new PreviewCloseWatch(this);
            watch->setObjectName(QStringLiteral("PreviewCloseWatch"));
            // As a child of the preview window the watch is destroyed with it, and a newly made
            // window gets its own watch on the next toggle.
            watch->setParent(FormComponentPreview);
            FormComponentPreview->installEventFilter(watch);
        }
        // Changing a window flag hides the window and can move it, so the geometry is taken before
        // and set again after. The show() further down is needed for the same reason.
        const QRect place = FormComponentPreview->geometry();
        FormComponentPreview->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        FormComponentPreview->setGeometry(place);
        previewShown = true;
        if (QAction* a = menuItems.value(QStringLiteral("NPopComponentPreview")))
            a->setText(getLangText(QStringLiteral("关闭预览"), 10271));
        FormComponentPreview->show();
        showPalettePreview();
    });
}

void TFormMain::exportLibraryComponents()
{
    if (SpeedButtonGroup && SpeedButtonGroup->isChecked())
        showExportComponentDialog();
    else
        showExportCustomDialog();
}

void TFormMain::renamePaletteComponent()
{
    if (selectedPaletteItem(*this))
        showComponentRenameDialog();
}

void TFormMain::addPalettePreview()
{
    QListWidgetItem* item = selectedPaletteItem(*this);
    if (!item)
        return;
    guarded(64, [&] {
        const QString chosen = platform::ui::openFile(QString(), QString(), kPreviewFilter);
        if (!chosen.isEmpty()) {
            const QFileInfo info(platform::fs::native(platform::fs::designer(chosen)));
            const QString fileName = info.fileName();
            const QString folder = previewFolder(*this);
            const QString chosenFolder = platform::fs::designer(info.absolutePath());
            // A picture already in the preview folder is used where it lies, as copying would put
            // the file onto itself. Case is ignored in the comparison because Windows paths ignore
            // it.
            if (QString::compare(chosenFolder, folder, Qt::CaseInsensitive) != 0) {
                platform::fs::makePath(folder);
                if (!platform::fs::copyFile(platform::fs::designer(info.absoluteFilePath()),
                                            folder + QLatin1Char('\\') + fileName, true))
                    throw platform::EFileError(QStringLiteral("cannot copy '%1' into the preview folder").arg(chosen));
            }
            // Loaded again right before the change, so that the save writes the file's present
            // content with one element changed and not an older copy from memory.
            XMLDocumentCustom.loadFromFile(customListFile(*this));
            XmlNode entry = customEntry(*this, item->text());
            if (!entry)
                throw platform::EAccessError(QStringLiteral("no custom component '%1'").arg(item->text()));
            entry.child(QStringLiteral("preview")).setText(fileName);
            XMLDocumentCustom.saveToFile(customListFile(*this));
        }
        showPalettePreview();
    });
}

void TFormMain::deletePalettePreview()
{
    QListWidgetItem* item = selectedPaletteItem(*this);
    if (!item)
        return;
    guarded(63, [&] {
        if (!platform::ui::confirm(getLangText(QStringLiteral("确定要删除预览图片吗？"), 10455)))
            return;
        XMLDocumentCustom.loadFromFile(customListFile(*this));
        QString removed;
        if (XmlNode entry = customEntry(*this, item->text())) {
            removed = entry.child(QStringLiteral("preview")).text();
            entry.child(QStringLiteral("preview")).setText(QString());
        }
        // Saved before the file is removed: if saving throws, the list on disk does not name a
        // picture that is gone. The entry was emptied above so that previewInUse does not count it
        // as a user of its own picture, which would keep the file every time.
        XMLDocumentCustom.saveToFile(customListFile(*this));
        // The name comes from the list, which packages fill: it must name a file of the
        // preview folder. A picture another entry still shows is kept.
        if (platform::fs::isBareName(removed) && !previewInUse(*this, removed))
            platform::fs::removeFile(previewFolder(*this) + QLatin1Char('\\') + removed);
        showPalettePreview();
    });
}
