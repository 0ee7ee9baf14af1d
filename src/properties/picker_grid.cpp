/*
 * Lays out pictures in rows on a tall widget, PanelList, and scrolls them by moving that widget
 * inside a fixed viewport, Panel. buildGrid must run before anything that touches the grid, since
 * it creates these widgets, the scroll bar and the selection mark. An entry's index ties
 * everything together: it gives the picture's cell, is written into the picture's object name for
 * the click handler, and is the row of its name in the hidden ListBoxIcon. The scrolling methods
 * keep PanelList's top between bottomLimit() and 0. Two helpers for picked files, a copy and a
 * folder test, stand apart from the grid.
 */
#include "properties/picker_grid.h"
#include "platform/rounding.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

TPickerIconGrid::TPickerIconGrid(QWidget* parent, int pictureSize, int pitch)
    : QDialog(parent), pictureSize_(pictureSize), pitch_(pitch), lineStep_(pitch)
{
    setFont(QFont(QStringLiteral("Tahoma")));
    ListBoxIcon = new QListWidget(this);
    ListBoxIcon->setObjectName(QStringLiteral("ListBoxIcon"));
    ListBoxIcon->hide();
}

// A width of 200 at pitch 36 gives 5 columns. The minimum of 1 keeps the divisions by this count
// valid when the list is narrower than one cell.
int TPickerIconGrid::columns() const { return qMax(1, PanelList->width() / pitch_); }

void TPickerIconGrid::clearPictures()
{
    // Only labels are deleted; ShapeSelect is a plain QFrame child of the same widget and so
    // survives for the next filling.
    for (QLabel* picture : PanelList->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        delete picture;
    ShapeSelect->hide();
    connect(ScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: scrollLines(-1); break;
        case QAbstractSlider::SliderSingleStepAdd: scrollLines(1); break;
        case QAbstractSlider::SliderPageStepSub: scrollPages(-1); break;
        case QAbstractSlider::SliderPageStepAdd: scrollPages(1); break;
        case QAbstractSlider::SliderMove: scrollTrack(ScrollBar->sliderPosition()); break;
        default: break;
        }
    });
    connect(ScrollBar, &QScrollBar::sliderReleased, this, [this] { scrollEnd(); });
}

void TPickerIconGrid::addPicture(int n, const QString& file)
{
    const int c = columns();
    auto* picture = new QLabel(PanelList);
    picture->setObjectName(QStringLiteral("FormPropertyBulletImageList_") + QString::number(n));
    // With 5 columns and pitch 36, entry 7 falls in column 2 of row 1, at x 75 and y 39.
    picture->setGeometry((n % c) * pitch_ + 3, (n / c) * pitch_ + 3, pictureSize_, pictureSize_);
    picture->setScaledContents(true);
    const QPixmap pixmap(platform::fs::native(file));
    // An unreadable file leaves an empty label in place, so the cell can still be clicked and
    // later entries keep their positions.
    if (!pixmap.isNull())
        picture->setPixmap(pixmap);
    picture->installEventFilter(this);
    picture->show();
    const int bottom = picture->y() + picture->height();
    if (bottom > PanelList->height())
        PanelList->resize(PanelList->width(), bottom + 8);
}

bool TPickerIconGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QString name = watched->objectName();
        if (name.startsWith(QLatin1String("FormPropertyBulletImageList_"))) {
            // The index is read back from the name set in addPicture:
            // "FormPropertyBulletImageList_7" gives 7. The prefix must stay the same in both
            // places.
            selectIcon(name.section(QLatin1Char('_'), 1).toInt());
            return true;
        }
    }
    if (event->type() == QEvent::Wheel && (watched == PanelList || watched == Panel)) {
        wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPickerIconGrid::selectIcon(int n)
{
    // The bound is the number of names, so ListBoxIcon has to be filled before a picture can be
    // selected.
    if (n < 0 || n >= ListBoxIcon->count())
        return;
    const int c = columns();
    // Starting 2 pixels before the picture and being 4 larger, the mark puts its 2 pixel border
    // just around it.
    ShapeSelect->setGeometry((n % c) * pitch_ + 1, (n / c) * pitch_ + 1, pictureSize_ + 4, pictureSize_ + 4);
    ShapeSelect->show();
    ShapeSelect->raise();
    ListBoxIcon->setCurrentRow(n);
}

int TPickerIconGrid::selectedIndex() const { return ListBoxIcon->currentRow(); }

QString TPickerIconGrid::selectedEntry() const
{
    const int n = selectedIndex();
    return n >= 0 && n < ListBoxIcon->count() ? ListBoxIcon->item(n)->text() : QString();
}

// The top at which the last pixels are visible: a viewport of 300 over a list of 500 gives -200.
// It is positive when the list is shorter, which is why the scrolling methods return early in that
// case.
int TPickerIconGrid::bottomLimit() const { return Panel->height() - PanelList->height(); }

void TPickerIconGrid::setTop(int top) { PanelList->move(PanelList->x(), top); }

void TPickerIconGrid::scrollLines(int lines)
{
    if (PanelList->height() <= Panel->height())
        return;
    // With a limit of -200, a top of -180 and a step of 36, one line down would reach -216 and is
    // held at -200, which sets the bar to 100.
    const int top = qBound(bottomLimit(), PanelList->y() - lines * lineStep_, 0);
    setTop(top);
    if (top == 0)
        ScrollBar->setValue(0);
    else if (top == bottomLimit())
        ScrollBar->setValue(100);
}

void TPickerIconGrid::scrollPages(int pages)
{
    if (PanelList->height() <= Panel->height())
        return;
    // A page is a fixed 300 pixels, whatever the height of the viewport.
    const int top = qBound(bottomLimit(), PanelList->y() - pages * 300, 0);
    setTop(top);
    if (top == 0)
        ScrollBar->setValue(0);
    else if (top == bottomLimit())
        ScrollBar->setValue(100);
}

void TPickerIconGrid::scrollTrack(int position)
{
    if (PanelList->height() <= Panel->height())
        return;
    // In between, the position is a percentage of the hidden height: 200 hidden pixels at position
    // 25 give a top of -50.
    if (position <= 0)
        setTop(0);
    else if (position >= 100)
        setTop(bottomLimit());
    else
        setTop(-static_cast<int>(platform::roundHalfEven((PanelList->height() - Panel->height()) * position / 100.0)));
}

void TPickerIconGrid::scrollEnd()
{
    // Also guards the division below. This is the reverse of scrollTrack: a top of -50 over a
    // range of 200 sets the bar to 25.
    const int range = PanelList->height() - Panel->height();
    if (range <= 0)
        return;
    const int p = static_cast<int>(platform::roundHalfEven(std::abs(PanelList->y()) / double(range) * 100));
    const QSignalBlocker block(ScrollBar);
    ScrollBar->setValue(qBound(0, p, 100));
}

void TPickerIconGrid::wheel(int delta)
{
    if (PanelList->height() <= Panel->height() || delta == 0)
        return;
    // Only the sign of delta counts; its size does not change the step of 50 pixels.
    if (delta > 0 && PanelList->y() < 0)
        setTop(qMin(PanelList->y() + 50, 0));
    else if (delta < 0)
        setTop(qMax(PanelList->y() - 50, bottomLimit()));
    scrollEnd();
}

namespace pickers {

bool liesIn(const QString& file, const QString& folder)
{
    const QFileInfo f(platform::fs::native(file));
    const QFileInfo d(platform::fs::native(folder));
    const QString a = f.absoluteDir().canonicalPath();
    const QString b = d.canonicalFilePath();
    // A canonical path is empty for a folder that does not exist, so the first test keeps two
    // missing folders from comparing as equal. Only the direct parent is compared, so files in
    // sub-folders do not count.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool copyInto(const QString& source, const QString& folder, const QString& relative)
{
    const QString inside = platform::fs::confined(folder, relative);
    const QString target = inside.isEmpty() ? QString() : platform::fs::native(inside);
    bool done = false;
    if (!target.isEmpty()) {
        const QString from = platform::fs::native(source);
        const QFileInfo to(target);
        // A file picked from its own target place needs no copy. Missing files have an empty
        // canonical path and would compare as equal, hence the exists() test.
        if (QFileInfo(from).canonicalFilePath() == to.canonicalFilePath() && to.exists()) {
            done = true;
        } else if (QDir().mkpath(to.absolutePath())) {
            // The old copy stays until the new one is whole.
            const QString part = target + QStringLiteral(".part");
            // QFile::copy does not overwrite, so a leftover part file would make it fail.
            QFile::remove(part);
            if (QFile::copy(from, part)) {
                // QFile::rename does not replace an existing file either, so the old copy has to
                // go first.
                QFile::remove(target);
                done = QFile::rename(part, target);
            }
            if (!done)
                QFile::remove(part);
        }
    }
    if (!done)
        platform::ui::message(getLangText(QStringLiteral("文件复制失败："), 0) + relative);
    return done;
}

} // namespace pickers

void TPickerIconGrid::buildGrid(int width, int height, int listWidth)
{
    GroupBoxIcon = new QGroupBox(this);
    GroupBoxIcon->setGeometry(8, 27, width, height);
    ScrollBar = new QScrollBar(Qt::Vertical, GroupBoxIcon);
    ScrollBar->setRange(0, 100);
    // For a width of 400 the viewport ends at x 379 and the bar covers 381 to 398, 2 pixels inside
    // the box.
    ScrollBar->setGeometry(width - 19, 15, 17, height - 17);
    Panel = new QFrame(GroupBoxIcon);
    Panel->setFrameShape(QFrame::Box);
    Panel->setStyleSheet(QStringLiteral("background: white"));
    Panel->setGeometry(2, 15, width - 23, height - 17);
    PanelList = new QWidget(Panel);
    // Starts as tall as the viewport, so nothing scrolls until addPicture makes it taller.
    PanelList->setGeometry(0, 0, listWidth, Panel->height());
    ShapeSelect = new QFrame(PanelList);
    ShapeSelect->setObjectName(QStringLiteral("ShapeSelect"));
    ShapeSelect->setStyleSheet(QStringLiteral("border: 2px solid #3c8dbc; background: transparent"));
    ShapeSelect->hide();
}
