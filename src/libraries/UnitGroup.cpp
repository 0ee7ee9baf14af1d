/*
 * Builds a scrolling list of tiles from the component-group index and runs their hover preview and
 * drag start. fillGallery stores name, picture and description in the hint of each tile part, and
 * eventFilter sends the mouse events of those parts to the tile handlers, which read the hint
 * back. Hovering leaves paths and text in Palette and a position in previewTop, then starts the
 * palette's timer; showPreview builds the panel from them. A left press waits in m_pressAt until
 * it becomes a drag or is dropped.
 */
#include "libraries/UnitGroup.h"
#include "components/UnitCallout.h"
#include "components/UnitPanelBase.h"
#include "drop/palettedrag.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/palette.h"
#include "faces/program.h"
#include "libraries/library_shared.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

using platform::XmlNode;

TFormGroup* FormGroup = nullptr;

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kDragDistance = 10;
constexpr int kLineHeight = 17;

platform::TColor galleryColour(const char* text) { return TFormFunction::htmlColorToColor(QLatin1String(text)); }

// Fields count from 1: name, picture file, description, as fillGallery joins them. A widget that
// is not a TControl gives an empty text.
QString hintField(const QWidget* part, int n)
{
    const auto* control = qobject_cast<const platform::TControl*>(part);
    return control ? TFormFunction::nthField(control->Hint(), QLatin1Char('|'), n) : QString();
}

} // namespace

TFormGroup::TFormGroup(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("FormGroup"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(white);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("FormGroupContent"));
    m_content->setMouseTracking(true);
    m_content->installEventFilter(this);
    setWidget(m_content);
    // The content keeps the size fillGallery gives it instead of following the viewport, which is
    // what makes it scroll.
    setWidgetResizable(false);

    // Palette should already exist, since its preview area is taken as the panel's parent only
    // here. The null owner keeps the preview controls out of freeTiles and out of the tile test in
    // eventFilter.
    QWidget* area = Palette ? Palette->previewArea() : nullptr;
    previewPanel = new TPanelBase(nullptr, area);
    previewPanel->setObjectName(QStringLiteral("FormGroupPreviewPanel"));
    previewPanel->setLineWidth(4);
    previewPanel->setLineColor(galleryColour("#1188FF"));
    previewPanel->setColor(platform::clWhite);
    previewPanel->setVisible(false);
    m_previewGuard = previewPanel;
    descPanel = new TPanelBase(nullptr, previewPanel);
    descPanel->setLineVisible(false);
    descPanel->setColor(galleryColour("#33BBFF"));
    descPanel->setVisible(false);
    descEdit = new QTextEdit(descPanel);
    descEdit->setReadOnly(true);
    descEdit->setFrameShape(QFrame::NoFrame);
    descEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descEdit->document()->setDocumentMargin(0);
    descEdit->setStyleSheet(QStringLiteral("QTextEdit { background: #33BBFF; color: white; }"));
    previewImage = new TJViewImage(nullptr, previewPanel);
    previewImage->setAutoSize(true);
}

TFormGroup::~TFormGroup()
{
    // The preview lives on the main window's page area, outside the gallery.
    delete m_previewGuard.data();
}

void TFormGroup::freeTiles()
{
    // Collected first and deleted afterwards, so the component list does not change during the
    // walk. Labels go before headers because a label is a child widget of its header: deleting the
    // header first would destroy it too and leave a dangling pointer in parts.
    QList<QObject*> parts, headers;
    forEachComponent([&](QObject* c) {
        if (qobject_cast<TJViewImage*>(c) || qobject_cast<TJColorLabel*>(c))
            parts << c;
        else if (qobject_cast<TJPanelView*>(c))
            headers << c;
    });
    for (QObject* c : parts)
        delete c;
    for (QObject* c : headers)
        delete c;
}

void TFormGroup::watchTilePart(platform::TControl* part, const QString& hint)
{
    part->setHint(hint);
    part->setCursor(Qt::PointingHandCursor);
    // Without tracking, moves arrive only while a button is held, and hovering would show nothing.
    part->setMouseTracking(true);
    part->installEventFilter(this);
}

void TFormGroup::fillGallery(int paletteIndex)
{
    if (!Program)
        return;
    freeTiles();
    const int widest = std::max(width() - 32, 228);
    int y = 0;
    reportingFailure([&] {
        platform::XmlDocument index;
        index.loadFromFile(Program->appPath + QStringLiteral("componentgroup\\componentgroup.xml"));
        const XmlNode category = index.documentElement().child(OpenProject->projectFrame).childAt(paletteIndex);
        const QString layout = docread::subText(category, "layout");
        if (!layout.trimmed().isEmpty())
            // Read for its form only: the tiles do not use it.
            for (const char* key : {"space", "colNum"}) {
                const QString value = TFormFunction::getListValue(layout, QLatin1Char(';'), QLatin1String(key)).trimmed();
                if (!value.isEmpty() && !TFormFunction::isInteger(value))
                    Program->errorLog(QStringLiteral("gallery layout of '%1': %2 '%3' is not a whole number; ignored")
                                   .arg(docread::subText(category, "name"), QLatin1String(key), value));
            }
        int n = 0;
        for (const XmlNode& style : category.findChild(QStringLiteral("styles")).children()) {
            ++n;
            const QString name = docread::subText(style, "name");
            const QString preview = docread::subText(style, "preview");
            const QString hint = name + QLatin1Char('|') + preview + QLatin1Char('|') + docread::subText(style, "desc");
            auto* header = new TJPanelView(this, m_content);
            header->setName(QStringLiteral("FormGroupPanelView_%1").arg(n));
            header->setBounds(0, y, 1000, kHeaderHeight);
            header->setLineVisibleBottom(true);
            header->lineBottom()->setColor(galleryColour("#E6E6E6"));
            watchTilePart(header, hint);
            y += kHeaderHeight;
            auto* caption = new TJColorLabel(this, header);
            caption->setName(QStringLiteral("FormGroupLabels_%1").arg(n));
            caption->setAutoSize(true);
            caption->setCaption(name);
            caption->setFontColor(collapsed != QLatin1String("0") ? platform::clBlack : galleryColour("#909090"));
            caption->setBounds(5, 8, caption->Width(), caption->Height());
            watchTilePart(caption, hint);
            const QString file = Program->appPath + QStringLiteral("componentgroup\\preview\\") + preview.trimmed();
            // Names-only mode, or a picture that is absent or has an unusable name, ends the tile
            // here; y already stands below the header, so the next header follows directly.
            if (collapsed != QLatin1String("0") || preview.trimmed().isEmpty() || !platform::fs::isBareName(preview.trimmed())
                || !platform::fs::fileExists(file))
                continue;
            QImage picture;
            try {
                picture = platform::readPicture(file);
            } catch (const std::exception& e) {
                // One bad picture costs its tile the picture, not the gallery its tiles.
                Program->errorLog(QStringLiteral("gallery picture '%1': %2").arg(preview, QString::fromUtf8(e.what())));
                continue;
            }
            auto* image = new TJViewImage(this, m_content);
            image->setName(QStringLiteral("FormGroupImage_%1").arg(n));
            image->setPicture(picture);
            int w = picture.width(), h = picture.height();
            // Only pictures that are too wide are scaled, keeping their proportions. With widest
            // 300, a 600 by 200 picture becomes 300 by 100; in the first tile it sits at 30 + 8 =
            // 38, and the next header starts at 38 + 100 + 14 = 152.
            if (w > widest) {
                h = int(platform::roundHalfEven(double(widest) * h / w));
                w = widest;
                image->setStretch(true);
            }
            image->setBounds(2, y + 8, w, h);
            watchTilePart(image, hint);
            y = image->Top() + image->Height() + 14;
        }
    });
    // At least 1000 wide to hold the headers' fixed width; with the horizontal bar off, the excess
    // is cut at the viewport's edge.
    m_content->resize(std::max(viewport()->width(), 1000), y);
}

void TFormGroup::tileMouseMove(QWidget* part, const QPoint& globalAt, Qt::MouseButtons buttons)
{
    if (!Palette)
        return;
    // A pending press comes first. If the left button is no longer held, the press is dropped and
    // the move counts as hovering; otherwise no preview is prepared and the tile waits for 10 px
    // on either axis. A move of 10 across and 0 down starts the drag, 9 and 9 does not.
    if (m_pressAt) {
        if (!(buttons & Qt::LeftButton)) {
            m_pressAt.reset();
        } else {
            const QPoint travelled = globalAt - *m_pressAt;
            if (std::abs(travelled.x()) >= kDragDistance || std::abs(travelled.y()) >= kDragDistance) {
                // Cleared before the drag starts, so later moves cannot start it again.
                m_pressAt.reset();
                Palette->startPaletteDrag(Palette->draggedGroupName);
            }
            return;
        }
    }
    setFocus();
    // A label is measured by its header, so the preview height is the same anywhere on that
    // header. Mapping to the viewport takes the scroll position into account.
    QWidget* reference = qobject_cast<TJColorLabel*>(part) ? part->parentWidget() : part;
    previewTop = (Palette->paletteListHeight()) + reference->mapTo(viewport(), QPoint()).y() + 30;
    const QString preview = hintField(part, 2);
    const QString folder = Program->appPath + QStringLiteral("componentgroup\\preview\\");
    const bool usable = platform::fs::isBareName(preview);
    Palette->previewPath = usable ? folder + preview : QString();
    Palette->bigPreviewPath = usable ? folder + bigPreviewName(preview) : QString();
    Palette->previewDesc = hintField(part, 3).trimmed();
    Palette->startPreviewTimer();
}

int TFormGroup::descriptionLines() const
{
    QTextDocument doc;
    doc.setDefaultFont(descEdit->font());
    doc.setDocumentMargin(0);
    doc.setPlainText(descEdit->toPlainText());
    doc.setTextWidth(descEdit->width());
    doc.documentLayout()->documentSize(); // lays the text out
    int lines = 0;
    // Counts wrapped lines, and a blank block as one: "a", a blank line and "b" give 3, while a
    // line break at the very end adds none.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.next().isValid() || !b.text().isEmpty())
            lines += std::max(1, b.layout()->lineCount());
    return lines;
}

void TFormGroup::showPreview()
{
    if (!Palette || previewPanel->isVisible())
        return;
    const QString file =
        platform::fs::fileExists(Palette->bigPreviewPath) ? Palette->bigPreviewPath : Palette->previewPath;
    if (file.isEmpty() || !platform::fs::fileExists(file))
        return;
    try {
        previewImage->setPicture(platform::readPicture(file));
    } catch (const std::exception& e) {
        // The timer comes back every 500 ms: one line in the log is enough.
        if (m_unreadable != file)
            Program->errorLog(QStringLiteral("gallery preview '%1': %2").arg(file, QString::fromUtf8(e.what())));
        m_unreadable = file;
        return;
    }
    const auto round = [](double v) { return int(platform::roundHalfEven(v)); };
    const int w = previewImage->Width(), h = previewImage->Height();
    int panelWidth = 300;
    int imageLeft = round((300 - w) / 2.0);
    // Pictures up to 307 px wide are centred in a panel of 300, so 200 px gives a left edge of 50.
    // Wider ones get 8 px on each side: 400 px gives a panel of 416.
    if (w > 307) {
        imageLeft = 8;
        panelWidth = w + 16;
    }
    int d = 0;
    descPanel->setVisible(false);
    if (!Palette->previewDesc.isEmpty()) {
        descPanel->setVisible(true);
        // The width has to be set before the lines are counted, since it decides the wrapping. Two
        // lines give an edit height of 2 * 17 + 3 = 37 and d = 45.
        descPanel->setBounds(10, descPanel->Top(), panelWidth - 20, descPanel->Height());
        descEdit->setGeometry(5, 5, descPanel->Width() - 10, descEdit->height());
        descEdit->setPlainText(Palette->previewDesc);
        descEdit->setFixedHeight(descriptionLines() * kLineHeight + 3);
        d = descEdit->height() + 8;
        descPanel->setHeight(d);
    }
    int panelHeight = 110;
    // With h = 200 and d = 45 the panel is 273 high, the picture's top is (273 - 200 - 45 - 10) /
    // 2 = 9 and the description's is 219, leaving 9 px below it. Without a description the height
    // is 218 and the picture's top is again 9.
    if (h + d + 28 > 110)
        panelHeight = d > 0 ? h + d + 28 : h + 18;
    previewPanel->setBounds(previewPanel->Left(), previewPanel->Top(), panelWidth, panelHeight);
    if (d > 0) {
        previewImage->setBounds(imageLeft, round((panelHeight - h - d - 10) / 2.0), w, h);
        descPanel->setTop(previewImage->Top() + h + 10);
    } else {
        previewImage->setBounds(imageLeft, round((panelHeight - h) / 2.0), w, h);
    }
    const int areaWidth = Palette->previewArea() ? Palette->previewArea()->width() : 0;
    const int areaHeight = Palette->previewArea() ? Palette->previewArea()->height() : 0;
    const int pageHeight = OpenPage->pageArea() ? OpenPage->pageArea()->height() : 0;
    int top = previewTop;
    // A panel that would reach past the page area less 5 px is moved up to end 5 px above the
    // bottom of the preview area. With both areas 600 high, a panel of 273 at 400 moves to 322.
    if (pageHeight - 5 < panelHeight + previewTop)
        top = areaHeight - panelHeight - 5;
    previewPanel->setBounds(areaWidth - panelWidth - 5, top, panelWidth, panelHeight);
    previewPanel->setVisible(true);
    previewPanel->raise();
}

void TFormGroup::tileMouseLeave()
{
    if (Palette)
        Palette->stopPreviewTimer();
    previewPanel->setVisible(false);
}

void TFormGroup::tileMouseDown(QWidget* part, Qt::MouseButton button, const QPoint& globalAt)
{
    if (!Palette)
        return;
    Palette->stopPreviewTimer();
    previewPanel->setVisible(false);
    m_pressAt.reset();
    // A press can become a drag only with the left button and an open page tab. The name is kept
    // now because the drag starts later, from tileMouseMove.
    if (OpenPage->tabPageIds.isEmpty() || button != Qt::LeftButton)
        return;
    Palette->draggedGroupName = hintField(part, 1);
    m_pressAt = globalAt;
}

bool TFormGroup::eventFilter(QObject* watched, QEvent* event)
{
    auto* part = qobject_cast<platform::TControl*>(watched);
    // Tile parts are the TControls this gallery owns; m_content is watched by the same filter but
    // is a plain widget.
    const bool tile = part && ownsComponent(part);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (tile) {
            auto* e = static_cast<QMouseEvent*>(event);
            tileMouseDown(part, e->button(), e->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (tile) {
            auto* e = static_cast<QMouseEvent*>(event);
            tileMouseMove(part, e->globalPosition().toPoint(), e->buttons());
            return true;
        }
        if (watched == m_content)
            setFocus(); // so that the wheel scrolls the gallery
        break;
    case QEvent::MouseButtonRelease:
        if (tile)
            m_pressAt.reset();
        break;
    case QEvent::Leave:
        if (tile)
            tileMouseLeave();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TFormGroup::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    // A usual wheel notch of 120 scrolls 24 px, an upward turn lowering the value; the scroll bar
    // itself keeps it within its range.
    bar->setValue(bar->value() - event->angleDelta().y() / 5);
    event->accept();
}
