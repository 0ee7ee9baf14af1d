/*
 * Starts the drag of a palette entry and sees it through to its end. An event filter on the list's
 * viewport remembers where the left button went down, and once the pointer has moved far enough it
 * calls start with the current entry's text. start packs that text as the drag's data and keeps
 * OpenPage's paletteDrag flag set while the drag runs.
 */
#include "drop/palettedrag.h"
#include "faces/openpage.h"
#include "faces/palette.h"
#include "platform/ui.h"
#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <cstdlib>
#include <optional>
#include <QPointer>

namespace palettedrag {

namespace {

// A left press on an entry starts a drag once the pointer has travelled 10 px; the
// group palette drags from its gallery, not from the list.
constexpr int kDragThreshold = 10;

class PaletteDragStart : public QObject {
public:
    // The list is also the QObject parent, so the filter is deleted together with it.
    explicit PaletteDragStart(QListWidget* palette) : QObject(palette), m_palette(palette) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                m_pressAt = e->position().toPoint();
            else
                m_pressAt.reset();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_pressAt.reset();
            break;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!m_pressAt || !(e->buttons() & Qt::LeftButton))
                break;
            // Either axis alone is enough: a move of (9,-9) does nothing yet, while (10,0) starts
            // the drag.
            const QPoint travelled = e->position().toPoint() - *m_pressAt;
            if (std::abs(travelled.x()) < kDragThreshold && std::abs(travelled.y()) < kDragThreshold)
                break;
            // Cleared before start, which returns only when the drag has ended, so one press gives
            // at most one drag.
            m_pressAt.reset();
            QListWidgetItem* item = m_palette->currentItem();
            const bool groupMode = Palette && Palette->groupPaletteShown();
            if (!item || groupMode)
                break;
            start(m_palette, item->text());
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QListWidget> m_palette;
    std::optional<QPoint> m_pressAt;
};

} // namespace

void start(QListWidget* palette, const QString& caption)
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), caption.toUtf8());
    // The drag takes ownership of the data through setMimeData.
    auto* drag = new QDrag(palette);
    drag->setMimeData(data);
    if (OpenPage)
        OpenPage->dragState.paletteDrag = true;
    platform::ui::execDrag(drag);
    // OpenPage is tested again because it is a global that can change while the drag runs.
    if (OpenPage)
        OpenPage->dragState.paletteDrag = false;
}

void install(QListWidget* palette)
{
    if (!palette)
        return;
    palette->setDragEnabled(false); // the item view's own drag would carry the wrong data
    palette->viewport()->installEventFilter(new PaletteDragStart(palette));
}

} // namespace palettedrag
