/*
 * Shows a picture of the palette entry that is selected. showPalettePreview asks the palette for
 * the caption, previewFileOf turns it into a file path through the XML index of the library in
 * use, and the picture is loaded into Image. fitImage places it from imageWidth and imageHeight,
 * both after a load and when Panel is resized, so these two fields must describe the picture now
 * in Image.
 */
#include "libraries/UnitComponentPreview.h"
#include "faces/openproject.h"
#include "faces/palette.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

using platform::XmlNode;

TFormComponentPreview* FormComponentPreview = nullptr;

TFormComponentPreview::TFormComponentPreview(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormComponentPreview"));
    setWindowTitle(getLangText(QStringLiteral("预览"), 10272));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(650, 628);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAutoFillBackground(true);
    QPalette white = Panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel->setPalette(white);
    layout->addWidget(Panel);
    Image = new QLabel(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    // Image sits in no layout, so a resize of Panel reaches it only through this filter.
    Panel->installEventFilter(this);
}

bool TFormComponentPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel && event->type() == QEvent::Resize)
        fitImage();
    return QWidget::eventFilter(watched, event);
}

QString TFormComponentPreview::previewFileOf(const QString& caption) const
{
    const bool group = Palette->groupPaletteShown();
    const bool custom = Palette->customPaletteShown();
    // Outside the two library modes only the caption HTML has a picture.
    if (!group && !custom)
        return caption == QLatin1String("HTML") ? Program->appPath + QStringLiteral("components\\preview\\html.jpg")
                                                : QString();
    const QString library = group ? QStringLiteral("componentgroup") : QStringLiteral("componentcustom");
    platform::XmlDocument index;
    index.loadFromFile(Program->appPath + library + QLatin1Char('\\') + library + QStringLiteral(".xml"));
    // A caption is looked up only below the node named by the open project's projectFrame, so the
    // same caption can lead to different pictures in different frameworks.
    const XmlNode frame = index.documentElement().findChild(OpenProject->projectFrame);
    XmlNode entry;
    if (group) {
        // A match in a later category wins; within one the first counts.
        for (const XmlNode& category : frame.isNull() ? QList<XmlNode>() : frame.children())
            if (const XmlNode found = firstNamed(category.findChild(QStringLiteral("styles")), caption); !found.isNull())
                entry = found;
    } else {
        entry = firstNamed(frame, caption);
    }
    // The name is joined to the folder only after isBareName accepts it; otherwise the result is
    // the empty path that means no picture.
    const QString preview = docread::subText(entry, "preview").trimmed();
    if (preview.isEmpty() || !platform::fs::isBareName(preview))
        return {};
    return Program->appPath + library + QStringLiteral("\\preview\\") + preview;
}

void TFormComponentPreview::showPalettePreview()
{
    if (!Palette || !Palette->previewShown)
        return;
    const QString caption = Palette->selectedPaletteCaption();
    // Without a caption the last picture stays as it is.
    if (caption.isEmpty())
        return;
    loadPreviewPicture(Image, previewFileOf(caption), imageWidth, imageHeight);
    fitImage();
}

void TFormComponentPreview::fitImage()
{
    placePreviewPicture(Image, imageWidth, imageHeight, 333);
}
