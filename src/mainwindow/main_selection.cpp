/*
 * Keeps the canvas selection and draws its marks. The selection is held in three parallel lists of
 * names, tops and lefts, which must be filled and cleared together; the names are also stored for
 * the current tab. A single component gets eight grips and, if it is a container or data grid, a
 * move handle, while several components get a frame with four corner marks apiece. Selecting all
 * or by a band fills the lists first and then chooses between these two forms. The marks are
 * components too, found again by name or class, so gathering has to leave them out.
 */
#include "binding/mainFu.h"
#include "canvas/UnitMarks.h"
#include "mainwindow/main_canvasedit.h"
#include "components/UnitDataGrid.h"
#include "components/UnitFramesets.h"
#include "components/UnitTable.h"
#include "layout/mainLayout.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/kinds.h"
#include "platform/rounding.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QLineEdit>

// The selection is TFormMain::selectedNames; grips, handle and frames are drawn from it.

using namespace canvasedit;

namespace {

// Halves round to the even neighbour: 5 gives 2 and 7 gives 4, where integer division would give 3
// for 7.
int half(int x)
{
    return static_cast<int>(platform::roundHalfEven(x / 2.0));
}

// Where each grip sits around a component of bounds L, T, W, H: the anchor
// (0: left/top edge, 1: middle, 2: right/bottom edge) and the offset from it.
struct GripPlace {
    // Also the object name of the live grip, through which updateOverlays and gripPlace find it
    // again.
    const char* name;
    int xAnchor, dx, yAnchor, dy;
};

// For a component at 100, 50 sized 200 by 80, the left upper grip stands at 97, 47 and the right
// lower one at 296, 126, so both lie across the edges.
constexpr GripPlace kGrips[] = {
    {"selectImageLeftUp", 0, -3, 0, -3},     {"selectImageLeftMiddle", 0, -3, 1, -4},
    {"selectImageLeftDown", 0, -3, 2, -4},   {"selectImageMiddleUp", 1, -3, 0, -3},
    {"selectImageMiddleDown", 1, -3, 2, -4}, {"selectImageRightUp", 2, -4, 0, -3},
    {"selectImageRightMiddle", 2, -4, 1, -4}, {"selectImageRightDown", 2, -4, 2, -4},
};

// Straddling the edges, eight 7-pixel grips cover most of a component whose side is
// shorter than this, and a press meant to move it lands on a grip instead.
constexpr int kGripRoom = 24;
// Distance by which a left or top grip is moved out, so that it ends just before the component
// begins.
constexpr int kGripSize = 7;

// Gives null for a name that belongs to no grip; gripStraddleShift relies on this to recognise
// other widgets.
const GripPlace* gripPlace(const QString& name)
{
    for (const GripPlace& g : kGrips)
        if (name == QLatin1String(g.name))
            return &g;
    return nullptr;
}

// One short side is enough to move the grips out on both axes, unless straddle asks for the normal
// places. A component at 100, 100 sized 20 by 60 gets its left grips at x 93, its right ones at x
// 120, its upper ones at y 93 and its lower ones at y 160.
QPoint gripPoint(const GripPlace& g, const QRect& r, bool straddle = false)
{
    const bool outside = !straddle && (r.width() < kGripRoom || r.height() < kGripRoom);
    const auto at = [&](int anchor, int offset, int start, int size) {
        // Middle grips stay centred along their edge in either layout: with start 100 and size 20,
        // an offset of -3 gives 107.
        if (anchor == 1)
            return start + half(size) + offset;
        if (outside)
            return anchor == 0 ? start - kGripSize : start + size;
        return (anchor == 0 ? start : start + size) + offset;
    };
    return {at(g.xAnchor, g.dx, r.x(), r.width()), at(g.yAnchor, g.dy, r.y(), r.height())};
}

// The grips become children of the component's parent, not of the component, so they share its
// coordinates and can stand outside its edges. Existing grips must be freed first, since nothing
// here looks for them.
void createGrips(TFormMain& m, QWidget* parent, const QRect& bounds)
{
    for (const GripPlace& g : kGrips) {
        auto* grip = new TSelectImage(&m);
        grip->setName(QLatin1String(g.name));
        grip->setParent(parent);
        const QPoint p = gripPoint(g, bounds);
        place(grip, p.x(), p.y());
        grip->BringToFront();
        grip->show();
    }
}

void focusKeys(TFormMain& m)
{
    if (m.EditPageKeyDown)
        m.EditPageKeyDown->setFocus();
}

// Takes a pointer to a member so that callers can name a field without checking for the property
// form; without the form the result is null.
QLineEdit* sheet(SheetControl<QLineEdit> TFormProperty::*field)
{
    return FormProperty ? (FormProperty->*field).get() : nullptr;
}

void setSheet(SheetControl<QLineEdit> TFormProperty::*field, int value)
{
    if (QLineEdit* e = sheet(field))
        e->setText(QString::number(value));
}

// Steps shared by selectComponent and selectForMove: type, rows, old marks away,
// the lists, position, size and values.
void takeSelection(TFormMain& m, QWidget* component)
{
    m.showComponentType(component);
    const QString className = platform::classNameOf(component);
    if (FormProperty)
        FormProperty->scrollFor(component->objectName());
    m.showPropertyPanel(className);
    // Empties the three lists, so it must come before the appends below; afterwards they hold
    // exactly this component.
    m.clearMultiSelection();
    m.freeSelectGrips();
    m.freeMoveLogo();
    m.selectedNames.append(component->objectName());
    m.selectedTops.append(QString::number(component->y()));
    m.selectedLefts.append(QString::number(component->x()));
    // Needed again here, because clearMultiSelection has just stored an empty selection for the
    // tab.
    m.storeSelection();
    m.showPosition(component);
    m.showSize(component);
    if (FormMainFuFu)
        FormMainFuFu->readXml(className);
}

} // namespace

// Tells how far a grip stands from its straddling place. For a component at x 100 and 20 wide, a
// left grip is at 93 instead of 97, which gives -4 across. Null or a widget that is no grip gives
// zero.
QPoint canvasedit::gripStraddleShift(const QWidget* grip, const QRect& bounds)
{
    const GripPlace* g = grip ? gripPlace(grip->objectName()) : nullptr;
    return g ? grip->pos() - gripPoint(*g, bounds, true) : QPoint();
}

// Keeps the names alone, one to a line, so a component name must not contain a line break. Without
// a valid current tab nothing is stored.
void TFormMain::storeSelection()
{
    if (currentTab >= 0 && currentTab < tabSelections.size())
        tabSelections[currentTab] = selectedNames.join(QLatin1Char('\n'));
}

// The first name in the list is the primary one. The result is null for an empty selection and
// also when the named component no longer exists.
QWidget* TFormMain::primaryComponent() const
{
    return selectedNames.isEmpty() ? nullptr : getComponent(selectedNames.first());
}

void TFormMain::selectComponent(QWidget* component)
{
    guarded(39, [&] {
        if (!component)
            throw platform::EAccessError(QStringLiteral("no component to select"));
        // Parent and bounds are read before the shared steps run, so the grips are built from the
        // state at the time of the call.
        QWidget* parent = component->parentWidget();
        const QRect bounds = component->geometry();
        takeSelection(*this, component);
        showMoveLogo(component);
        createGrips(*this, parent, bounds);
        focusKeys(*this);
        updateEditCommands();
        // A collapsed Ext accordion panel opens when selected, unless the layout
        // engine itself is re-selecting it.
        if (relayoutOnSelect != QLatin1String("0") && FormLayout)
            FormLayout->openOnSelect(component);
        // The "0" setting holds for one selection; putting back "1" lets the next one open its
        // panel again.
        relayoutOnSelect = QStringLiteral("1");
        syncComponentListSelection();
    });
}

// Selects without grips, move handle, panel opening or an update of the component list; callers
// that need those use selectComponent.
void TFormMain::selectForMove(QWidget* component)
{
    guarded(40, [&] {
        if (!component)
            throw platform::EAccessError(QStringLiteral("no component to select"));
        takeSelection(*this, component);
        focusKeys(*this);
        updateEditCommands();
    });
}

// Removes the marks of a single selection but not the frames of a multiple one, which
// clearMultiSelection handles.
void TFormMain::clearSelection()
{
    guarded(41, [&] {
        freeSelectGrips();
        freeMoveLogo();
        selectedNames.clear();
        selectedTops.clear();
        selectedLefts.clear();
        storeSelection();
        // An empty class name leaves the property sheet without rows.
        showPropertyPanel(QString());
        updateEditCommands();
    });
}

// Leaves grips and move handle in place, so takeSelection frees those separately.
void TFormMain::clearMultiSelection()
{
    guarded(46, [&] {
        freeMultiSelectOverlays();
        selectedNames.clear();
        selectedTops.clear();
        selectedLefts.clear();
        storeSelection();
        updateEditCommands();
    });
}

void TFormMain::freeSelectGrips()
{
    guarded(42, [&] { retireAll({"TSelectImage"}); });
}

void TFormMain::freeMoveLogo()
{
    guarded(42, [&] { retireAll({"TMoveLogo"}); });
}

void TFormMain::freeMultiSelectOverlays()
{
    // The first two classes are the corner marks and frames built by addMultiSelectFrame.
    guarded(47, [&] { retireAll({"TMultiSelectImage", "TMoMulti", "TDragMoveMo"}); });
}

// Rebuilds the frames from selectedNames and leaves the lists untouched, so it can be repeated for
// the same selection.
void TFormMain::showMultiSelection()
{
    guarded(44, [&] {
        freeMultiSelectOverlays();
        for (const QString& name : selectedNames)
            addMultiSelectFrame(name);
        focusKeys(*this);
        updateEditCommands();
    });
}

// Builds five marks whose names derive from the component: "index_div1" gets the frame
// "index_div1_MoMulti" and corners ending in "_1" to "_4". Earlier marks for it must be gone,
// which showMultiSelection sees to.
void TFormMain::addMultiSelectFrame(const QString& name)
{
    guarded(45, [&] {
        QWidget* component = getComponent(name);
        if (!component)
            throw platform::EAccessError(QStringLiteral("no component '%1'").arg(name));
        QWidget* parent = component->parentWidget();
        const QRect r = component->geometry();
        auto* frame = new TMoMulti(this);
        frame->setName(name + QStringLiteral("_MoMulti"));
        frame->setParent(parent);
        frame->setCaption(QString());
        frame->setBounds(r.x(), r.y(), r.width(), r.height());
        // Raised before the corner marks are made, so that these end up above the frame.
        frame->BringToFront();
        frame->show();
        // Left top, left bottom, right top, right bottom. For a component at 100, 50 sized 200 by
        // 80 these are 98, 48, then 98, 127, then 297, 48, then 297, 127.
        const QPoint corners[] = {{r.x() - 2, r.y() - 2},
                                  {r.x() - 2, r.y() + r.height() - 3},
                                  {r.x() + r.width() - 3, r.y() - 2},
                                  {r.x() + r.width() - 3, r.y() + r.height() - 3}};
        for (int i = 0; i < 4; ++i) {
            auto* mark = new TMultiSelectImage(this);
            mark->setName(name + QStringLiteral("_MoMulti_") + QString::number(i + 1));
            mark->setParent(parent);
            place(mark, corners[i].x(), corners[i].y());
            mark->BringToFront();
            mark->show();
        }
        updateEditCommands();
    });
}

namespace {

// Ends a band selection: one name selects fully, several get frames.
void showBandResult(TFormMain& m)
{
    // With no name at all, neither branch runs and the selection stays empty.
    if (m.selectedNames.size() >= 2) {
        m.showMultiSelection();
        m.showPropertyPanel(QString());
    } else if (m.selectedNames.size() == 1) {
        // Looked up before the lists are cleared, since the name is read from them;
        // selectComponent then fills them again.
        QWidget* only = m.getComponent(m.selectedNames.first());
        m.selectedNames.clear();
        m.selectedTops.clear();
        m.selectedLefts.clear();
        m.selectComponent(only);
    }
}

// Takes direct children of the parent that the band meets. Hot spots and overlay classes are
// refused, otherwise frames, grips and handles would select themselves.
bool takenByBand(TFormMain& m, QObject* o, QWidget* parent, int x1, int y1, int x2, int y2)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->parentWidget() != parent)
        return false;
    const QString c = platform::classNameOf(o);
    if (kinds::hasCanvasFlag(c, kinds::canvas::HotSpot) || m.isSignsComponent(c))
        return false;
    return m.intersectsRect(w, x1, y1, x2, y2);
}

// Starts a band selection afresh with the components of `within` the band meets
// (none without a parent); `named` keeps to design components with a name.
void selectByBand(TFormMain& m, int x1, int y1, int x2, int y2, QWidget* within, bool named)
{
    // The old selection goes before the parent is checked, so a missing parent ends with nothing
    // selected.
    m.freeMultiSelectOverlays();
    m.selectedNames.clear();
    m.selectedTops.clear();
    m.selectedLefts.clear();
    if (!within)
        return;
    m.forEachComponent([&](QObject* o) {
        if (named && (!m.isDesignComponent(o) || o->objectName().trimmed().isEmpty()))
            return;
        if (!takenByBand(m, o, within, x1, y1, x2, y2))
            return;
        // takenByBand has already established with a checked cast that this object is a widget.
        auto* w = static_cast<QWidget*>(o);
        m.selectedNames << w->objectName();
        m.selectedTops << QString::number(w->y());
        m.selectedLefts << QString::number(w->x());
    });
}

} // namespace

void TFormMain::selectAll()
{
    guarded(38, [&] {
        if (tabPageIds.isEmpty())
            return;
        // Both calls are needed, as one removes grips and handle and the other removes the frames.
        clearSelection();
        clearMultiSelection();
        forEachComponent([&](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            // Components nested in containers are left out: a selected container stands for its
            // contents.
            if (!w || !currentPageForm || w->parentWidget() != currentPageForm)
                return;
            const QString c = platform::classNameOf(o);
            if (kinds::hasCanvasFlag(c, kinds::canvas::HotSpot) || isSignsComponent(c))
                return;
            selectedNames << w->objectName();
            selectedTops << QString::number(w->y());
            selectedLefts << QString::number(w->x());
        });
        showBandResult(*this);
        // Stored last, because showBandResult may rebuild the lists through selectComponent.
        storeSelection();
        updateEditCommands();
    });
}

void TFormMain::pageMultiSelect(int x1, int y1, int x2, int y2)
{
    guarded(43, [&] {
        // Unlike the panel variant, this does not require a named design component.
        selectByBand(*this, x1, y1, x2, y2, currentPageForm, false);
        showBandResult(*this);
        storeSelection();
        updateEditCommands();
    });
}

void TFormMain::panelMultiSelect(int x1, int y1, int x2, int y2, QWidget* part)
{
    guarded(185, [&] {
        // Inside a part, helper widgets without a name or a known design class must not enter the
        // selection.
        selectByBand(*this, x1, y1, x2, y2, part, true);
        showBandResult(*this);
        storeSelection();
    });
}

void TFormMain::showMoveLogo(QWidget* component)
{
    const QString c = platform::classNameOf(component);
    // Other classes get no handle, and an existing one is not removed here.
    if (!isContainer(c) && c != QLatin1String("TJDataGrid"))
        return;
    QWidget* parent = component->parentWidget();
    // One handle, found by its fixed name, serves the window: it moves to the new parent instead
    // of being created twice. For a component at 100, 50 it goes to 103, 53.
    if (auto* existing = qobject_cast<platform::TControl*>(getComponent(QStringLiteral("moveLogotv")))) {
        existing->setParent(parent);
        place(existing, component->x() + 3, component->y() + 3);
        existing->BringToFront();
        return;
    }
    auto* logo = new TMoveLogo(this);
    logo->setName(QStringLiteral("moveLogotv"));
    logo->setCaption(QString());
    logo->setParent(parent);
    place(logo, component->x() + 3, component->y() + 3);
    logo->BringToFront();
    logo->show();
}

// Rebuilds the marks of a single selection at the component's present place; with none or several
// selected it changes nothing.
void TFormMain::showSelectImage()
{
    guarded(183, [&] {
        if (selectedNames.size() != 1)
            return;
        freeSelectGrips();
        QWidget* component = primaryComponent();
        if (!component)
            throw platform::EAccessError(QStringLiteral("no component '%1'").arg(selectedNames.first()));
        showMoveLogo(component);
        createGrips(*this, component->parentWidget(), component->geometry());
        syncComponentListSelection();
    });
}

// Moves marks that exist and creates none, so it can follow a component whose geometry changes.
// Grips are found by fixed names that do not tell whose they are, so the argument should be the
// component they were drawn for.
void TFormMain::updateOverlays(QWidget* component)
{
    guarded(39, [&] {
        if (!component)
            return;
        const QRect r = component->geometry();
        if (QWidget* mo = getComponent(QStringLiteral("mo_") + component->objectName()))
            setBounds(mo, r.x(), r.y(), r.width(), r.height());
        for (const GripPlace& g : kGrips)
            if (QWidget* grip = getComponent(QLatin1String(g.name))) {
                // Uses the normal placement rule, so grips jump outside once a side shrinks from
                // 24 to 23 pixels.
                const QPoint p = gripPoint(g, r);
                place(grip, p.x(), p.y());
            }
    });
}

void TFormMain::showPropertyPanel(const QString& className)
{
    guarded(17, [&] {
        if (LabelPropert)
            LabelPropert->setText(getLangText(QStringLiteral("属性"), 10075));
        if (SpeedButtonShowLabel)
            SpeedButtonShowLabel->hide();
        if (FormProperty) {
            // Reparented only when it sits elsewhere, which spares a needless move on each
            // selection.
            if (PanelProperty && FormProperty->parentWidget() != PanelProperty)
                FormProperty->setParent(PanelProperty);
            FormProperty->show();
        }
        if (FormGroup)
            FormGroup->hide();
        QString rows;
        if (!className.trimmed().isEmpty() && !XMLDocumentProperty.isEmpty()) {
            const platform::XmlNode kind = XMLDocumentProperty.documentElement().findChild(className);
            // A null node is passed on as it is, so a class missing from the property document
            // ends with empty rows.
            const platform::XmlNode list = kind.isNull() ? kind : kind.findChild(QStringLiteral("property"));
            rows = list.isNull() ? QString() : list.text();
        }
        // Called even with empty rows, since that is what removes those of the previous selection.
        if (FormProperty)
            FormProperty->showProperties(rows, className);
    });
}

void TFormMain::showComponentType(QWidget* component)
{
    guarded(18, [&] {
        if (!component)
            throw platform::EAccessError(QStringLiteral("no component"));
        const QString c = platform::classNameOf(component);
        const kinds::KindInfo* kind = kinds::byClass(c);
        const kinds::CanvasInfo* info = kinds::canvasOf(c);
        // The class must be known to both lookups; otherwise the rows are emptied and the type
        // field keeps its text.
        if (!kind || !info) {
            if (FormProperty)
                FormProperty->showProperties(QString(), QString());
            return;
        }
        const QString caption = QString::fromUtf8(kind->caption);
        // A text id of 0 marks a caption without a translation, which is shown unchanged.
        if (QLineEdit* e = sheet(&TFormProperty::EditType))
            e->setText(info->textId ? getLangText(caption, info->textId) : caption);
    });
}

// Shows the position within the parent, or for a hot spot within its picture: a spot at 150, 90 on
// a picture at 100, 40 shows 50, 50. If the guarded block reports failure, the page is reset and
// reloaded.
void TFormMain::showPosition(QWidget* component)
{
    if (!guarded(19, [&] {
            if (!component)
                throw platform::EAccessError(QStringLiteral("no component"));
            int left = component->x(), top = component->y();
            if (isHotSpot(component)) {
                QWidget* image = getComponent(parentImageName(component));
                if (!image)
                    throw platform::EAccessError(QStringLiteral("no picture for '%1'").arg(component->objectName()));
                left -= image->x();
                top -= image->y();
            }
            setSheet(&TFormProperty::EditLeft, left);
            setSheet(&TFormProperty::EditTop, top);
        }))
        resetAndReloadPage();
}

// Fills width and height and, for a frameset, the sizes of its zones too. Failure leads to a page
// reset, as in showPosition.
void TFormMain::showSize(QWidget* component)
{
    if (!guarded(37, [&] {
            if (!component)
                throw platform::EAccessError(QStringLiteral("no component"));
            setSheet(&TFormProperty::EditWidth, component->width());
            setSheet(&TFormProperty::EditHeight, component->height());
            const kinds::CanvasInfo* info = kinds::canvasOf(platform::classNameOf(component));
            auto* frameset = qobject_cast<TJFramesetBase*>(component);
            if (!info || !frameset || !FormProperty)
                return;
            // A zone called X goes to the field "EditX"; a zone without such a field is passed
            // over. Skipping empty parts matters because splitting an empty list would otherwise
            // yield one nameless zone.
            for (const QString& zone : QString::fromLatin1(info->zones).split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (QLineEdit* e = FormProperty->edit(QStringLiteral("Edit") + zone))
                    e->setText(QString::number(frameset->sizing(zone)));
        }))
        resetAndReloadPage();
}

// Clears the cell selection in all data grids and tables of the window, whether or not they are
// selected, working from the last component to the first.
void TFormMain::endCellEditing()
{
    guarded(48, [&] {
        QList<QObject*> all = components();
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if (auto* grid = qobject_cast<TJDataGrid*>(*it))
                grid->clearSelection();
            else if (auto* table = qobject_cast<TJTable*>(*it))
                table->clearCellSelection();
        }
    });
}
