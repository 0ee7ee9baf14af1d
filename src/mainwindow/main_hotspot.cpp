/*
 * Turns a drag from the component palette into a new hot spot on a picture, both as a widget and
 * as page data. ImageDragOver answers whether the current palette entry may land; ImageDragDrop
 * looks the entry up again, creates and places the widget, then records its name and values in the
 * page document. The property sheet takes part as well: its fields are reset for the new spot and
 * then read back into the document. The page is saved last, so the saved state holds all of these
 * records.
 */
#include "canvas/UnitMarks.h"
#include "components/UnitImages.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "properties/UnitProperty.h"
#include "utilities/guarded.h"
#include <QLineEdit>
#include <QListWidget>

// Hot spots: a palette entry dragged onto a picture becomes a clickable area on it.

using platform::XmlNode;

namespace {

// A hot spot is at most this large and never reaches past the picture.
constexpr int kHotSpotWidth = 90;
constexpr int kHotSpotHeight = 70;

// The kind a palette caption makes when it is a hot spot, else empty.
QString hotSpotKindOf(const QString& caption)
{
    const kinds::KindInfo* kind = kinds::byCaption(caption);
    // An unknown caption leaves the class name empty, so the result is empty whatever the flag
    // check answers.
    const QString className = kind ? QString::fromLatin1(kind->className) : QString();
    return kinds::hasCanvasFlag(className, kinds::canvas::HotSpot) ? className : QString();
}

bool fromPalette(const TFormMain& m, const QObject* source)
{
    // Qt item views take mouse input through their viewport, so a drag may name either widget as
    // its source.
    return source && m.ListViewComponent
           && (source == m.ListViewComponent || source == m.ListViewComponent->viewport());
}

void clearSheetField(const char* name, const QString& text = QString())
{
    if (!FormProperty)
        return;
    if (QLineEdit* edit = FormProperty->edit(QLatin1String(name)))
        edit->setText(text);
}

// Yields an empty text when the sheet or the field does not exist, so callers can write the result
// without a check.
QString sheetField(const char* name)
{
    QLineEdit* edit = FormProperty ? FormProperty->edit(QLatin1String(name)) : nullptr;
    return edit ? edit->text() : QString();
}

// Expects a kind that hotSpotKindOf accepted: whatever is not the rectangle becomes an oval.
THotSpotBase* createHotSpot(TFormMain& m, const QString& kind, QWidget* parent)
{
    if (kind == QLatin1String("TJHotRectangle"))
        return new TJHotRectangle(&m, parent);
    return new TJHotOval(&m, parent);
}

} // namespace

void TFormMain::ImageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept)
{
    Q_UNUSED(sender);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Only the palette's two hot-spot entries land on a picture; any other drag would
    // reach the picture's container through it.
    if (!fromPalette(*this, source)) {
        accept = false;
        return;
    }
    guarded(159, [&] {
        const QListWidgetItem* entry = ListViewComponent->currentItem();
        // Throwing here leaves accept as the caller passed it, because it is assigned only after
        // this check.
        if (!entry)
            throw platform::EAccessError(QStringLiteral("no palette entry is selected"));
        accept = !hotSpotKindOf(entry->text()).isEmpty();
    });
}

void TFormMain::ImageDragDrop(QWidget* sender, QObject* source, int X, int Y)
{
    Q_UNUSED(source);
    guarded(158, [&] {
        const QListWidgetItem* entry = ListViewComponent ? ListViewComponent->currentItem() : nullptr;
        if (!entry)
            return;
        auto* picture = qobject_cast<TJImages*>(sender);
        if (!picture)
            throw platform::EAccessError(QStringLiteral("no picture to put a hot spot on"));
        const QString kind = hotSpotKindOf(entry->text());
        if (!kind.isEmpty()) {
            // The name is settled before the widget exists, so a failure leaves no nameless spot
            // on the canvas.
            const QString name = newComponentName(kind);
            if (name.isEmpty())
                throw platform::EComponentError(QStringLiteral("no name for a new %1").arg(kind));
            // The spot becomes a sibling of the picture, not its child. Its bounds are therefore
            // in the parent's coordinates, and raise() below is needed to keep it above the
            // picture.
            THotSpotBase* spot = createHotSpot(*this, kind, picture->parentWidget());
            spot->ParentImageName = picture->objectName();
            spot->setName(name);
            const int left = picture->x() + X;
            const int top = picture->y() + Y;
            // The size is cut at the picture's edge. On a picture 150 wide and 60 high, a drop at
            // X 100, Y 20 gives min(90, 50) = 50 by min(70, 40) = 40.
            const int width = qMin(kHotSpotWidth, picture->width() - X);
            const int height = qMin(kHotSpotHeight, picture->height() - Y);
            spot->setBounds(left, top, width, height);
            // XTop holds the vertical offset inside the picture and YLeft the horizontal one,
            // crosswise to their first letters. For the drop at X 100, Y 20, XTop is 20 and YLeft
            // is 100.
            spot->XTop = top - picture->y();
            spot->YLeft = left - picture->x();
            // The canvas reads a hot spot's picture and offsets by name.
            spot->setProperty("ParentImageName", spot->ParentImageName);
            spot->setProperty("XTop", spot->XTop);
            spot->setProperty("YLeft", spot->YLeft);
            spot->show();
            spot->raise();
            canvas::setHandlerSet(spot, canvas::HandlerSet::mouse);
            showPosition(spot);
            showSize(spot);
            // Emptied before the entry is written, because link and target are read back from
            // these fields below; otherwise the new spot would take over the values of the
            // component shown before.
            for (const char* field : {"EditLink", "EditLinkId", "EditTarget", "EditTargetId"})
                clearSheetField(field);
            clearSheetField("EditHtmlId", name);
            picture->Hots.Add(name);

            XmlNode root = pageDocument().documentElement();
            root.child(QStringLiteral("nameList")).addChild(QStringLiteral("name")).setText(name);
            XmlNode e = root.child(QStringLiteral("componet")).addChild(name);
            const QString parent = toParentName(picture->parentWidget() ? picture->parentWidget()->objectName() : QString());
            // The position stored is the offset inside the picture, not the widget's own x and y.
            // The element names, odd spellings included, are part of the page format and must stay
            // as they are.
            const std::pair<const char*, QString> texts[] = {
                {"name", name},
                {"type", kind},
                {"pareant", parent},
                {"ParentImageName", picture->objectName()},
                {"left", QString::number(spot->YLeft)},
                {"top", QString::number(spot->XTop)},
                {"height", QString::number(height)},
                {"width", QString::number(width)},
                {"link", sheetField("EditLinkId")},
                {"target", sheetField("EditTargetId")},
                {"htmlId", rebaseComponentName(FormProperty && FormProperty->edit(QStringLiteral("EditHtmlId"))
                                                   ? sheetField("EditHtmlId")
                                                   : name)},
            };
            for (const auto& [element, text] : texts)
                e.addChild(QLatin1String(element)).setText(text);

            selectComponent(spot);
            // The picture's own entry lists its spots too, next to the page-wide name list and the
            // spot's entry.
            root.child(QStringLiteral("componet")).child(picture->objectName()).child(QStringLiteral("hots"))
                .addChild(QStringLiteral("name"))
                .setText(name);
        }
        markModified();
        savePage(QStringLiteral("redo"));
    });
}
