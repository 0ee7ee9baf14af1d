/*
 * Lets containers be selected on the canvas by click or rubber band, and builds the titled
 * container shared by the window, the Ext panel and the Ext form. The container's event filter
 * passes mouse events on its parts to the containermouse functions, which update Selection and
 * OpenPage. A band runs from startBand through moveBand to endBand, sharing bandStart, bandShape
 * and OpenPage's bandActive flag. Property setters store a value and then call layoutParts for the
 * panels or placeTitlePictures for the title bar. The second reads the title panel's size, so a
 * size change needs layoutParts first.
 */
#include "components/UnitDialogBase.h"
#include "components/componentsupport.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

using platform::clWhite;

// ---- container mouse protocol ----

namespace {

QPoint bandStart;
// A guarded pointer, because the shape is a child of the pressed part and Qt deletes it with that
// part. It then reads as null, which moveBand tests for.
QPointer<TBandShape> bandShape;

void storeTabSelection()
{
    if (OpenPage->currentTab >= 0 && OpenPage->currentTab < OpenPage->tabSelections.size())
        OpenPage->tabSelections[OpenPage->currentTab] = Selection->selectedNames.join(QLatin1Char('\n'));
}

} // namespace

namespace containermouse {

void addToSelection(QWidget* container)
{
    const QString name = container->objectName();
    if (!Selection->selectedNames.contains(name)) {
        // The three lists run in parallel: one index gives a component's name, top and left, so
        // they have to be appended together.
        Selection->selectedNames.append(name);
        Selection->selectedTops.append(QString::number(container->y()));
        Selection->selectedLefts.append(QString::number(container->x()));
        const auto count = Selection->selectedNames.size();
        if (count == 1) {
            Selection->selectComponent(container);
        } else {
            // When the selection goes from one component to two, the first still has its
            // single-selection grips and no frame. The grips are removed and it gets its frame
            // here; from the third component on, just the newcomer needs one.
            if (count == 2) {
                canvasservices::freeSelectGrips();
                canvasservices::addMultiSelectFrame(Selection->selectedNames.first());
            }
            canvasservices::addMultiSelectFrame(name);
            OpenPage->showPropertyPanel();
        }
    }
    storeTabSelection();
}

void exclusiveSelect(QWidget* container)
{
    if (Selection->selectedNames.size() == 1 && Selection->selectedNames.first() == container->objectName())
        return;
    Selection->clearSelection();
    canvasservices::clearMultiSelection();
    Selection->selectComponent(container);
}

void startBand(QWidget* container, QWidget* pressed, const QPoint& at)
{
    Q_UNUSED(container); // the band dies with its part, which dies with the container
    OpenPage->dragState.bandActive = true;
    pressed->unsetCursor();
    if (OpenPage->currentPageForm)
        OpenPage->currentPageForm->setFocus();
    Selection->clearSelection();
    canvasservices::clearMultiSelection();
    bandStart = at;
    // Deletes a band left from an earlier press, or nothing if the pointer is null. The new shape
    // is a child of the pressed part, so it shares bandStart's coordinates.
    delete bandShape;
    bandShape = new TBandShape(pressed);
    bandShape->setBounds(at.x(), at.y(), 0, 0);
    bandShape->SendToBack();
}

void moveBand(QWidget* pressed, const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        pressed->unsetCursor();
    // The corner stays at the press point and the size follows the pointer: a press at (10, 20)
    // moved to (60, 50) gives a band 50 wide and 30 high.
    if (OpenPage->dragState.bandActive && bandShape)
        bandShape->setBounds(bandShape->Left(), bandShape->Top(), at.x() - bandStart.x(), at.y() - bandStart.y());
}

// Releases after plain clicks arrive here too, so nothing happens unless a band is running.
void endBand(QWidget* pressed, const QPoint& at)
{
    if (!OpenPage->dragState.bandActive)
        return;
    OpenPage->dragState.bandActive = false; // a failing selection must not leave the band running
    delete bandShape;
    canvasservices::panelMultiSelect(bandStart, pressed, at);
}

// A right press selects the container, opens its menu and stops there, so Shift has no effect on
// it. For the other buttons Shift wins over plain selection, and without Shift only the left
// button selects.
void titleMouseDown(QWidget* container, const QString& kind, QMouseEvent* event)
{
    canvasservices::endCellEditing();
    if (event->button() == Qt::RightButton) {
        Selection->selectComponent(container);
        canvasservices::openPopupMenuPageEdit(kind);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        addToSelection(container);
    else if (event->button() == Qt::LeftButton)
        Selection->selectComponent(container);
}

// The steps are not exclusive: Ctrl starts a band, a right press opens the menu, and the selection
// step at the end can follow either. With Ctrl and no Shift that last step is skipped, because
// selecting the container would undo the cleared selection the band begins with.
void partMouseDown(QWidget* container, const QString& kind, QWidget* part, QMouseEvent* event)
{
    canvasservices::endCellEditing();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl)
        startBand(container, part, event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        const QStringList& selected = Selection->selectedNames;
        if (selected.size() != 1 || selected.first() != container->objectName()) {
            Selection->clearSelection();
            canvasservices::clearMultiSelection();
            Selection->selectComponent(container);
        }
        canvasservices::openPopupMenuPageEdit(kind);
    }
    if (event->modifiers() & Qt::ShiftModifier)
        addToSelection(container);
    else if (!ctrl)
        Selection->selectComponent(container);
}

} // namespace containermouse

TBandShape::TBandShape(QWidget* parent) : platform::TControl(nullptr, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    show();
}

void TBandShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A one-pixel pen makes drawRect cover one pixel more than the given width and height. Taking
    // one off keeps the edges inside, so a 50 pixel wide shape is drawn on columns 0 to 49.
    p.drawRect(rect().normalized().adjusted(0, 0, -1, -1));
}

// ---- TDialogBase ----

namespace {

using componentsupport::imagesFolder;
using componentsupport::loadOrClear;

TPanelBase* plainPart(platform::Owner* owner, QWidget* parent)
{
    auto* part = new TPanelBase(owner, parent);
    part->setLineVisible(false);
    return part;
}

platform::TImage* titlePicture(platform::Owner* owner, QWidget* parent, int size)
{
    auto* image = new platform::TImage(owner, parent);
    image->setStretch(true);
    image->setBounds(0, 0, size, size);
    return image;
}

const QHash<QString, QString>& colorStyleColors()
{
    static const QHash<QString, QString> colors = {
        {"default", "#e0e0e0"}, {"blue", "#3c8dbc"},   {"green", "#00a65a"}, {"aqua", "#00c0ef"},
        {"yellow", "#f39c12"},  {"red", "#dd4b39"},    {"maroon", "#d81b60"}, {"purple", "#605ca8"},
        {"navy", "#001f3f"},    {"orange", "#ff851b"}, {"olive", "#3d9970"},
    };
    return colors;
}

} // namespace

TDialogBase::TDialogBase(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineWidth(1);

    panelTitle = plainPart(owner, this);
    // Created before the pictures and labels, so these later siblings stack above it and stay
    // visible over its colour.
    panelTitleDrop = plainPart(owner, panelTitle);
    panelTitleDrop->setVisible(false);
    panelTitleDrop->partRole = QStringLiteral("title");
    ImageCollapse = titlePicture(owner, panelTitle, 15);
    ImageClose = titlePicture(owner, panelTitle, 15);
    ImageMax = titlePicture(owner, panelTitle, 15);
    for (platform::TImage* image : {ImageCollapse, ImageClose, ImageMax})
        image->setVisible(false);
    ImageLogo = titlePicture(owner, panelTitle, 16);
    ImageLogo->setBounds(5, 6, 16, 16);
    labels = new platform::TLabel(owner, panelTitle);
    labels->setTransparent(true);
    labels->setAutoSize(true);
    labels->setBounds(8, 6, labels->Width(), 20);
    labelsRight = new platform::TLabel(owner, panelTitle);
    labelsRight->setTransparent(true);
    labelsRight->setAutoSize(true);
    labelsRight->setBounds(labelsRight->Left(), 6, labelsRight->Width(), 20);
    labelsRight->setVisible(false);
    panel = plainPart(owner, this);
    panelFooter = plainPart(owner, this);
    panelFooter->setVisible(false);
    panelFooter->partRole = QStringLiteral("footer");

    for (QObject* part : std::initializer_list<QObject*>{panel, panelTitleDrop, panelFooter, panelTitle, labels,
                                                         ImageCollapse, ImageClose, ImageMax})
        part->installEventFilter(this);

    OnResize = [this] {
        layoutParts();
        placeTitlePictures();
        if (labelsRight->Visible())
            placeRightTitle();
    };
}

// Right-aligns the text 5 pixels from the container's edge, in title-panel coordinates. For a
// width of 400, a 60 pixel label and a title panel at 1, the left is 400 - 5 - 60 - 1 = 334.
void TDialogBase::placeRightTitle()
{
    labelsRight->setLeft(Width() - 5 - labelsRight->Width() - panelTitle->Left());
}

void TDialogBase::setTitle(const QString& text)
{
    m_Title = text;
    labels->setCaption(text);
}

void TDialogBase::setTitleRight(const QString& text)
{
    m_TitleRight = text;
    labelsRight->setCaption(text);
    labelsRight->setVisible(!text.isEmpty());
    placeRightTitle();
}

void TDialogBase::setTitleIcon(const QString& path)
{
    m_TitleIcon = path;
    loadOrClear(ImageLogo, path);
    // Without an icon the title starts at 8; with one it follows the logo, at 5 + 16 + 3 = 24. A
    // path of blanks counts as none.
    labels->setLeft(path.trimmed().isEmpty() ? 8 : ImageLogo->Left() + ImageLogo->Width() + 3);
}

void TDialogBase::setTitleCollapseImage(const QString& path)
{
    m_TitleCollapseImage = path;
    loadOrClear(ImageCollapse, path);
    placeTitlePictures();
}

void TDialogBase::setTitleCloseImage(const QString& path)
{
    m_TitleCloseImage = path;
    loadOrClear(ImageClose, path);
    placeTitlePictures();
}

void TDialogBase::setTitleMaxImage(const QString& path)
{
    m_TitleMaxImage = path;
    loadOrClear(ImageMax, path);
    placeTitlePictures();
}

// Code 0 restores the container's own collapse picture, 1 to 3 load a picture from the program
// folder, and other codes are stored but leave the picture alone. m_TitleCollapseImage is not
// overwritten, which lets 0 bring it back.
void TDialogBase::setCollapseAlign(const QString& code)
{
    m_CollapseAlign = code;
    static const QHash<QString, QString> folds = {
        {"1", "images\\extPanelFoldExtDown.bmp"},
        {"2", "images\\extPanelFoldExtLeft.bmp"},
        {"3", "images\\extPanelFoldExtRight.bmp"},
    };
    if (code == QLatin1String("0"))
        loadOrClear(ImageCollapse, m_TitleCollapseImage);
    else if (folds.contains(code))
        loadOrClear(ImageCollapse, Program->appPath + folds.value(code));
}

void TDialogBase::setTitleVisible(bool on)
{
    m_TitleVisible = on;
    layoutParts();
    ImageClose->setVisible(m_TitleVisible && m_CloseButton);
    labels->setVisible(m_TitleVisible);
}

// layoutParts does not show or hide the drop area; placeTitlePictures does, when it next runs for
// a resize or a picture or button setter.
void TDialogBase::setTitleDropVisible(bool on)
{
    m_TitleDropVisible = on;
    layoutParts();
}

void TDialogBase::setFooterVisible(bool on)
{
    m_FooterVisible = on;
    layoutParts();
}

void TDialogBase::setCollapseButton(bool on)
{
    m_CollapseButton = on;
    ImageCollapse->setVisible(on);
    placeTitlePictures();
}

void TDialogBase::setCloseButton(bool on)
{
    m_CloseButton = on;
    ImageClose->setVisible(on);
    placeTitlePictures();
}

void TDialogBase::setMaxButton(bool on)
{
    m_MaxButton = on;
    ImageMax->setVisible(on);
    placeTitlePictures();
}

// An unknown name is remembered but leaves the colour as it is. setBackcolorType colours the same
// drop area, so the later call wins.
void TDialogBase::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    const auto it = colorStyleColors().constFind(name);
    if (it != colorStyleColors().constEnd())
        panelTitleDrop->setColor(TFormFunction::htmlColorToColor(*it));
}

// An empty name resets the container's own colour, while a named scheme colours the drop area and
// needs a Bootstrap project. A name without a colour text is stored and changes nothing on screen.
void TDialogBase::setBackcolorType(const QString& name)
{
    m_BackcolorType = name;
    if (name.isEmpty()) {
        setColor(clWhite);
        return;
    }
    if (!OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        return;
    if (name == QLatin1String("default")) {
        panelTitleDrop->setColor(clWhite);
        return;
    }
    const QString text = backcolorTypeColorText(name);
    if (!text.isEmpty())
        panelTitleDrop->setColor(TFormFunction::htmlColorToColor(text));
}

void TDialogBase::layoutParts()
{
    const int w = Width();
    const int h = Height();
    // A footer that is switched off gets height 0 instead of being hidden. At a height of 300, a
    // footer of 41 starts at row 258 and ends at 298, leaving row 299 for the border.
    const int f = m_FooterVisible ? m_FooterHeight : 0;
    // The footer is laid out whether or not the title bar shows, so hiding the title
    // never leaves a footer from an older size behind.
    panelFooter->setBounds(1, h - f - 1, w - 2, f);
    panelFooter->setVisible(true);
    if (m_TitleVisible) {
        if (LineVisible()) {
            panelTitle->setBounds(1, 1, w - 2, m_TitleHeight);
            // The body runs on beneath the footer, since its height takes off just the title and
            // two border rows: 300 high with a 26 pixel title gives 272, from row 27.
            panel->setBounds(1, m_TitleHeight + 1, w - 2, h - m_TitleHeight - 2);
        } else {
            panelTitle->setBounds(0, 0, w, m_TitleHeight);
            panel->setBounds(0, m_TitleHeight, w, h - m_TitleHeight);
        }
        panelTitleDrop->setHeight(panelTitle->Height() - 1);
    } else {
        panelTitle->setHeight(0);
        if (LineVisible())
            panel->setBounds(1, 1, w - 2, h - 2);
        else
            panel->setBounds(0, 0, w, h);
    }
    panelFooter->raise(); // over the body's lowest pixels
}

void TDialogBase::placeTitlePictures()
{
    const int t = panelTitle->Height();
    const int v = panelTitle->Width();
    labels->setTop(static_cast<int>(platform::roundHalfEven((t - labels->Height()) / 2.0)));
    for (platform::TImage* image : {ImageCollapse, ImageClose, ImageMax})
        image->setTop(static_cast<int>(platform::roundHalfEven((t - image->Height()) / 2.0)));

    int placed = 0;
    platform::TImage* previous = nullptr;
    // Works from right to left, leaving 5 pixels before the right neighbour or the title's edge.
    // In a title 398 wide, 15 pixel pictures get the lefts 378, 358 and 338; a hidden picture
    // takes no room.
    for (platform::TImage* image : {ImageClose, ImageMax, ImageCollapse}) {
        if (!image->Visible())
            continue;
        const int r = previous ? v - previous->Left() : 0;
        image->setLeft(v - image->Width() - r - 5);
        previous = image;
        ++placed;
    }

    if (m_TitleDropVisible) {
        const int w = Width();
        // Reserves 21 pixels for each placed picture and 5 for the edge. At width 400 with two
        // pictures the drop area is 353 wide and ends before the left picture at 358.
        panelTitleDrop->setBounds(0, 0, placed > 0 ? w - 21 * placed - 5 : w - 2, t - 1);
        panelTitleDrop->setVisible(true);
    } else {
        panelTitleDrop->setVisible(false);
    }
}

bool TDialogBase::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    TPanelBase* part = nullptr;
    if (watched == panel || watched == panelTitleDrop || watched == panelFooter)
        part = static_cast<TPanelBase*>(watched);
    // These are the title panel, the label and the pictures: a press selects and is consumed,
    // while moves and releases pass through, as no band starts there.
    if (!part) {
        if (type == QEvent::MouseButtonPress) {
            containermouse::titleMouseDown(this, QStringLiteral("DilogPanel"), mouse);
            return true;
        }
        return false;
    }
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        pressedPart = part->partRole;
        containermouse::partMouseDown(this, QStringLiteral("DilogPanel"), part, mouse);
    }
    else if (type == QEvent::MouseMove)
        containermouse::moveBand(part, at, mouse->modifiers());
    else
        guarded(337, [&] { containermouse::endBand(part, at); });
    return true;
}

// ---- the three titled containers ----

namespace {

// Windows and Ext panels of Bootstrap projects draw the Bootstrap modal's title and footer.
void applyBootstrapLook(TDialogBase& d, const QString& images)
{
    // The height setters just store, so they come before setTitleDropVisible, whose layoutParts
    // applies them. The picture setters at the end then place the pictures by the new title
    // height.
    d.setTitleHeight(38);
    d.panelTitle->setLineVisibleBottom(true);
    d.setFooterHeight(41);
    d.panelFooter->setLineVisibleTop(true);
    d.setTitleDropVisible(true);
    d.setTitleCloseImage(images + QStringLiteral("extPanelClose2.bmp"));
    d.setTitleCollapseImage(images + QStringLiteral("extPanelFoldExtUp2.bmp"));
}

// The title strip picture and the close, maximise and (when given) collapse pictures.
void applyExtLook(TDialogBase& d, const QString& images, const char* strip, bool collapse)
{
    d.panelTitle->setImage(images + QLatin1String(strip));
    d.setTitleCloseImage(images + QStringLiteral("extPanelClose.bmp"));
    d.setTitleMaxImage(images + QStringLiteral("extWindowMax.bmp"));
    if (collapse)
        d.setTitleCollapseImage(images + QStringLiteral("extPanelFoldExtUp.bmp"));
}


} // namespace

TJDialog::TJDialog(platform::Owner* owner, QWidget* parent) : TDialogBase(owner, parent)
{
    // The project's framework is read here once, so an existing container keeps the look it was
    // built with.
    if (OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        applyBootstrapLook(*this, imagesFolder());
    else
        applyExtLook(*this, imagesFolder(), "extDialogTitile.bmp", false);
}

TJExtPanel::TJExtPanel(platform::Owner* owner, QWidget* parent) : TDialogBase(owner, parent)
{
    if (OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        applyBootstrapLook(*this, imagesFolder());
    else
        applyExtLook(*this, imagesFolder(), "extPanelTitile.bmp", true);
}

TJExtForm::TJExtForm(platform::Owner* owner, QWidget* parent) : TDialogBase(owner, parent)
{
    applyExtLook(*this, imagesFolder(), "extFormTitile.bmp", true);
}
