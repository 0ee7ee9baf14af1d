/*
 * Builds a list of stacked rows with separators between them, edits those rows and keeps them in
 * step with the page's XML document. Row parts are found through partOwner by names made of the
 * list's name and a row number counted from 1, so renumbering a row means renaming its widgets and
 * the parent references in the document. The list filters its rows' mouse events and notes the
 * pressed row in m_current, which the insert and delete operations then work on. These shift the
 * rows that follow, change the height and RowCount, and end in finish(), which lays out, writes
 * the table and saves.
 */
#include "components/UnitList.h"
#include "components/UnitDialogBase.h"
#include "components/UnitTable_services.h"
#include "components/componentsupport.h"
#include "components/partcap.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QSet>
#include <functional>

using platform::XmlNode;

namespace {

using componentsupport::half;

using componentsupport::kNewRowHeight;
// Blue sits in the high byte and red in the low one, so the web colour reads backwards here.
constexpr platform::TColor kListLineColor = 0x66E4C3; // #C3E466
constexpr platform::TColor kTitleBarColor = 0xF0F0F0;

// Folds "no page", "no document" and "empty document" into one null result, so callers have a
// single pointer to test.
platform::XmlDocument* openPage()
{
    if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
        return nullptr;
    return OpenPage->XMLDocumentPage;
}

using componentsupport::imagesFolder;

// Rows are built by the hundred; each picture file is read once. A missing or
// unreadable picture shows nothing rather than stopping the build.
void loadPicture(platform::TImage* image, const QString& path)
{
    // Keyed by full path and kept for the whole run. A failed read stores its empty image too, so
    // a picture file that appears later is not picked up until the program restarts.
    static QHash<QString, QImage> cache;
    auto it = cache.constFind(path);
    if (it == cache.constEnd())
        it = cache.insert(path, silently(QImage(), [&] { return platform::readPicture(path); }));
    image->setPicture(*it);
}

// The live control's class decides when the component exists on the page; the type stored in its
// entry is used only when there is no such control.
bool isHotSpot(const QString& name, const XmlNode& entry)
{
    QString type;
    if (auto* live = Selection ? qobject_cast<platform::TControl*>(Selection->getComponent(name)) : nullptr)
        type = live->className();
    else
        type = entry.findChild(QStringLiteral("type")).text();
    return type == QLatin1String("TJHotOval") || type == QLatin1String("TJHotRectangle");
}

} // namespace

// ---- shared page-document bookkeeping ----

namespace cellparts {

// Gives the names of everything inside the named component, at any depth, without the name itself.
// Each name is appended after its own contents, so inner components come before the ones that hold
// them.
QStringList collectDescendants(const QString& name)
{
    QStringList found;
    platform::XmlDocument* doc = openPage();
    if (!doc)
        return found;
    XmlNode root = doc->documentElement();
    const QList<XmlNode> entries = root.child(QStringLiteral("componet")).children();
    // Entries beyond the length of the name list are left out of the search, and the index can
    // never run past either list.
    const int listed = std::min(int(entries.size()), root.child(QStringLiteral("nameList")).childCount());
    // Starting with the name itself keeps a circle that leads back to it from listing it among its
    // own descendants.
    QSet<QString> seen{name};
    // A page whose parents run in a circle must not recurse forever.
    std::function<void(const QString&)> walk = [&](const QString& parentName) {
        // Catches children that sit on a part of the component. For "List1_cell_1" the prefix is
        // "List1_cell_1_", which matches the parent "List1_cell_1_panel" but not "List1_cell_10",
        // thanks to the closing underscore.
        const QString partPrefix = parentName + QLatin1Char('_');
        for (int p = listed - 1; p >= 0; --p) {
            const XmlNode& e = entries[p];
            QString entryName = e.findChild(QStringLiteral("name")).text();
            if (entryName.isEmpty())
                entryName = e.nodeName();
            if (seen.contains(entryName))
                continue;
            const QString pareant = e.findChild(QStringLiteral("pareant")).text();
            // A hot spot can belong to a picture through ParentImageName while its ordinary parent
            // is something else, so that link is followed as well.
            const bool inside =
                pareant == parentName || pareant.startsWith(partPrefix) ||
                (isHotSpot(entryName, e) && e.findChild(QStringLiteral("ParentImageName")).text() == parentName);
            if (!inside)
                continue;
            // Marked before the walk goes deeper, so that a circle stops here; appended only
            // afterwards, which gives the inner-first order.
            seen.insert(entryName);
            walk(entryName);
            found.append(entryName);
        }
    };
    walk(name);
    return found;
}

// Takes each name out of both places the page keeps it: the component section and the name list.
// Names found in neither are passed over.
void removeEntries(const QStringList& names)
{
    platform::XmlDocument* doc = openPage();
    if (!doc)
        return;
    XmlNode root = doc->documentElement();
    XmlNode section = root.child(QStringLiteral("componet"));
    XmlNode nameList = root.child(QStringLiteral("nameList"));
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        if (XmlNode::isValidName(names[i]))
            if (XmlNode entry = section.findChild(names[i]); !entry.isNull())
                section.removeChild(entry);
        const QList<XmlNode> listed = nameList.children();
        // Searches from the end and stops at the first match, so one call removes one listing per
        // given name.
        for (qsizetype j = listed.size() - 1; j >= 0; --j)
            if (listed[j].text() == names[i]) {
                nameList.removeChild(listed[j]);
                break;
            }
    }
}

// Compares the whole parent name, so children sitting on a part such as "_panel" need a call of
// their own. Only the parent references change, not the entries' own names.
void renameParent(const QString& oldName, const QString& newName)
{
    platform::XmlDocument* doc = openPage();
    if (!doc)
        return;
    for (XmlNode entry : doc->documentElement().child(QStringLiteral("componet")).children()) {
        XmlNode parent = entry.findChild(QStringLiteral("pareant"));
        if (!parent.isNull() && parent.text() == oldName)
            parent.setText(newName);
    }
}

// Closes an edit: size, selection, layout, then the save. Saving comes last so that the stored
// page includes what the earlier steps wrote.
void finishEdit(QWidget* component)
{
    if (!Selection)
        return;
    // Read before selectComponent() below changes the selection. With nothing selected, the size
    // written is that of the edited component.
    QWidget* first =
        Selection->selectedNames.isEmpty() ? nullptr : Selection->getComponent(Selection->selectedNames.first());
    tableservices::showSize(first);
    tableservices::writeXmlSize(first ? first : component);
    Selection->selectComponent(component);
    if (FormLayout)
        FormLayout->relayoutPage();
    OpenPage->markModified();
    OpenPage->savePage(QStringLiteral("redo"));
}

// Gives a null node when the document is empty, the name cannot be an XML name or a step of the
// path is missing; callers test isNull() rather than expect an error.
XmlNode storedTable(platform::XmlDocument& document, const QString& storedName)
{
    if (document.isEmpty() || !XmlNode::isValidName(storedName))
        return XmlNode();
    return document.documentElement()
        .findChild(QStringLiteral("componet"))
        .findChild(storedName)
        .findChild(QStringLiteral("table"));
}

// A page id that is not a whole number gives null, just as having no open project does.
platform::XmlDocument* linkedPage(const QString& pageId)
{
    int id = 0;
    if (!OpenProject || !TFormFunction::strToInt(pageId, id))
        return nullptr;
    return OpenProject->getPageDocument(id);
}

// The name goes last in the list and removeEntries() works from the end, so the component's own
// entry is removed first and its contents follow.
void removeWithDescendants(const QString& name)
{
    QStringList names = collectDescendants(name);
    names.append(name);
    removeEntries(names);
}

// Shared press handling for a part of a container. The selection works on the owner as a whole,
// never on the single cell that was pressed.
void cellMouseDown(TPanelBase* owner, QWidget* sender, QMouseEvent* event, const QString& popupKind)
{
    const QStringList& selected = Selection->selectedNames;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Shift adds the owner to an existing selection. When the owner is already the one selected
    // component there is nothing to add, and the press carries on below.
    if ((mods & Qt::ShiftModifier) && !selected.isEmpty() &&
        (selected.size() > 1 || selected.first() != owner->Name())) {
        containermouse::addToSelection(owner);
        return;
    }
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl)
        containermouse::startBand(owner, sender, event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click keeps the selection only if it is exactly this owner; otherwise the owner
        // is selected alone first, so the menu opens on what was clicked.
        if (selected.isEmpty() || selected.first() != owner->Name() || selected.size() > 1) {
            Selection->clearSelection();
            canvasservices::clearMultiSelection();
            Selection->selectComponent(owner);
        }
        canvasservices::openPopupMenuPageEdit(popupKind);
    }
    if (event->button() == Qt::LeftButton && !ctrl && !(mods & Qt::ShiftModifier))
        Selection->selectComponent(owner);
}

// With fewer than two components selected, a release ends a running band; with two or more, the
// canvas takes the focus instead.
void cellMouseUp(QWidget* sender, QMouseEvent* event)
{
    if (Selection->selectedNames.size() < 2) {
        if (OpenPage->dragState.bandActive)
            containermouse::endBand(sender, event->position().toPoint());
    } else {
        OpenPage->focusCanvas();
    }
}

} // namespace cellparts

// ---- parts ----

TJListLineH::TJListLineH(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(kListLineColor);
    setHeight(1);
}

// Makes a row with a title bar on top and a body filling the rest. Both start hidden, so until a
// title is set the row itself is the surface that holds the contents.
TJListCell::TJListCell(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(platform::clWhite);
    panelTitle = new TPanelBase(owner, this);
    panelTitle->setLineVisible(false);
    panelTitle->setAlign(platform::TAlign::alTop);
    panelTitle->setHeight(43);
    panelTitle->setColor(kTitleBarColor);
    panel = new TPanelBase(owner, this);
    panel->setLineVisible(false);
    panel->setAlign(platform::TAlign::alClient);
    panel->setColor(Color());
    Image = new platform::TImage(owner, panelTitle);
    Image->setBounds(0, 0, 16, 16);
    Image->setStretch(true);
    loadPicture(Image, imagesFolder() + QStringLiteral("navigateDown.png"));
    labels = new platform::TLabel(owner, panelTitle);
    labels->setTransparent(true);
    labels->setAutoSize(true);
    labels->setBounds(8, 6, labels->Width(), 20);
    panelTitle->setVisible(false);
    panel->setVisible(false);
    centreTitleParts();
}

// Bar and body appear and disappear together. Whoever switches between the two states must also
// move the row's contents, which reparentCellChildren() does.
void TJListCell::setRowTitle(const QString& title)
{
    m_RowTitle = title;
    const bool shown = hasTitle();
    labels->setCaption(shown ? title : QString());
    panelTitle->setVisible(shown);
    panel->setVisible(shown);
    centreTitleParts();
}

void TJListCell::centreTitleParts()
{
    if (!panelTitle)
        return;
    const int h = panelTitle->Height();
    // Keeps the picture near the right edge: 26 pixels back with a width of 16 leaves 10 free. In
    // a bar 43 high, the 27 spare pixels are split above and below.
    Image->setBounds(panelTitle->Width() - 26, half(h - Image->Height(), 2), Image->Width(),
                     Image->Height());
    labels->setTop(half(h - labels->Height(), 2));
}

void TJListCell::resizeEvent(QResizeEvent* event)
{
    platform::TPanel::resizeEvent(event);
    centreTitleParts();
}

// ---- the list ----

TJList::TJList(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent), partOwner(owner)
{
    setColor(platform::clWhite);
    setLineColor(kListLineColor);
    // Rows and separators follow a new width at once, as a rebuilt list lays them out.
    OnResize = [this] {
        onResizeSelf();
        fitRowWidths();
    };
}

// Adjusts parts that already exist and creates or deletes none, which keeps it light enough for
// every resize; layoutRows() is the one that adds and removes arrows.
void TJList::fitRowWidths()
{
    const int W = Width(), s = separatorSize;
    // "0" means the arrows are shown. With a list 300 wide and separators of 1, a row is then 270
    // wide and ends at 271, and its arrow spans 276 to 292.
    const bool arrows = NavigateAarrow == QLatin1String("0");
    for (int n = 1; n <= RowCount; ++n) {
        if (TJListLineH* line = getSeparator(n))
            line->setWidth(W - 2 * s);
        if (TJListCell* row = getCell(n))
            row->setWidth(arrows ? W - 2 * s - 28 : W - 2 * s);
        const QString arrowName = Name() + QStringLiteral("_image_") + QString::number(n);
        if (auto* arrow = partOwner ? qobject_cast<platform::TImage*>(partOwner->findComponent(arrowName)) : nullptr)
            arrow->setLeft(W - 24);
    }
}

// This name is how a row is found again, both among the owner's components and as a parent in the
// document, so its form must match in both places.
QString TJList::cellName(int n) const
{
    return Name() + QStringLiteral("_cell_") + QString::number(n);
}

// Null when there is no owner, no component of that name, or one of another class. Callers check
// for it, since RowCount alone does not prove that a row was built.
TJListCell* TJList::getCell(int n) const
{
    return partOwner ? qobject_cast<TJListCell*>(partOwner->findComponent(cellName(n))) : nullptr;
}

TJListLineH* TJList::getSeparator(int n) const
{
    return partOwner ? qobject_cast<TJListLineH*>(
                           partOwner->findComponent(Name() + QStringLiteral("_LineH_") + QString::number(n)))
                     : nullptr;
}

// Sends the events of the row and its four parts through the list's eventFilter(). Each row needs
// this once, when it is created.
void TJList::hookRow(TJListCell* row)
{
    for (QWidget* w : {static_cast<QWidget*>(row), static_cast<QWidget*>(row->panel),
                       static_cast<QWidget*>(row->panelTitle), static_cast<QWidget*>(row->Image),
                       static_cast<QWidget*>(row->labels)})
        w->installEventFilter(this);
    // Palette items are dropped into the row or its body.
    row->setAcceptDrops(true);
    row->panel->setAcceptDrops(true);
}

TJListCell* TJList::createCell(int n, int left, int height, int width, int top)
{
    auto* row = new TJListCell(partOwner, this);
    row->setName(cellName(n));
    row->setCaption(QString());
    row->setColor(Color());
    row->Row = n;
    row->setBounds(left, top, width, height);
    row->panel->setName(cellName(n) + QStringLiteral("_panel"));
    hookRow(row);
    // Qt leaves a child hidden when it is added to a parent already on screen, so rows inserted
    // during editing need this call.
    row->show();
    return row;
}

TJListLineH* TJList::createSeparator(int n, int top)
{
    auto* line = new TJListLineH(partOwner, this);
    line->setName(Name() + QStringLiteral("_LineH_") + QString::number(n));
    line->setCaption(QString());
    line->Row = n;
    line->setBounds(separatorSize, top, Width() - 2 * separatorSize, separatorSize);
    line->show();
    return line;
}

// Shares the height evenly and gives the last row the rounding remainder. With a height of 101,
// separators of 1 and three rows, h is 97 / 3, so 32; the tops are 1, 34 and 67, and the last row
// is 101 - 1 - 67 = 33 high.
void TJList::buildRows()
{
    const int N = RowCount, s = separatorSize, W = Width(), H = Height();
    if (N <= 0 || !partcap::fits(N))
        return;
    const int h = half(H - 2 * s - (N - 1) * s, N);
    for (int n = 1; n <= N; ++n) {
        const int top = n * s + (n - 1) * h;
        createCell(n, s, n == N ? H - s - top : h, W - 2 * s, top);
    }
    // Separators lie only between rows, so N rows have N - 1 of them, each numbered after the row
    // above it.
    for (int n = 1; n < N; ++n) {
        TJListCell* row = getCell(n);
        createSeparator(n, row->Top() + row->Height());
    }
}

// Fits the widths and brings the arrows in line with NavigateAarrow, creating or deleting them as
// needed. It runs after every row operation, so it must cope with arrows that are already there.
void TJList::layoutRows()
{
    const int W = Width(), s = separatorSize;
    for (int n = 1; n <= RowCount; ++n)
        if (TJListLineH* line = getSeparator(n))
            line->setWidth(W - 2 * s);
    const bool arrows = NavigateAarrow == QLatin1String("0");
    for (int n = 1; n <= RowCount; ++n) {
        TJListCell* row = getCell(n);
        if (row)
            row->setWidth(arrows ? W - 2 * s - 28 : W - 2 * s);
        const QString arrowName = Name() + QStringLiteral("_image_") + QString::number(n);
        auto* arrow = partOwner ? qobject_cast<platform::TImage*>(partOwner->findComponent(arrowName)) : nullptr;
        if (!arrows) {
            // Deleting a null pointer does nothing, so rows without an arrow need no test.
            delete arrow;
            continue;
        }
        if (arrow) {
            arrow->setLeft(W - 24);
            continue;
        }
        arrow = new platform::TImage(partOwner, this);
        arrow->setName(arrowName);
        arrow->setStretch(true);
        loadPicture(arrow, imagesFolder() + QStringLiteral("navigateAarrow.png"));
        const int top = row ? row->Top() + half(row->Height() - 16, 2) : 0;
        arrow->setBounds(W - 24, top, 16, 16);
        arrow->show();
    }
}

// Applies stored colours, titles and heights to rows that must already be built; it creates none.
// Stored rows with no matching widget are skipped.
void TJList::readRows(platform::XmlDocument& document, const QString& storedName)
{
    const XmlNode table = cellparts::storedTable(document, storedName);
    if (table.isNull())
        return;
    const QList<XmlNode> rows = table.children();
    // Running top of the next row. A first row 40 high puts its separator at 41, and with a
    // separator 1 high the second row starts at 42.
    int y = 1;
    for (int i = 1; i <= rows.size(); ++i) {
        const XmlNode& tr = rows[i - 1];
        const QString background = tr.attribute(QStringLiteral("background"));
        const QString title = tr.attribute(QStringLiteral("rowTitle"));
        const int height = TFormFunction::toInteger(tr.attribute(QStringLiteral("height")));
        TJListCell* row = getCell(i);
        if (!row)
            continue;
        const platform::TColor colour =
            background.isEmpty() ? platform::clWhite : TFormFunction::htmlColorToColor(background);
        row->setColor(colour);
        row->panel->setColor(colour);
        row->setRowTitle(title);
        row->setBounds(row->Left(), y, row->Width(), height);
        if (i < rows.size())
            if (TJListLineH* line = getSeparator(i)) {
                line->setTop(row->Top() + row->Height());
                y = line->Top() + line->Height();
            }
    }
}

void TJList::loadFromPageXml(const QString& listName)
{
    if (OpenPage && OpenPage->XMLDocumentPage)
        readRows(*OpenPage->XMLDocumentPage, listName);
}

// The stored name is passed in because the list may be called something else here than in the page
// it was saved with.
void TJList::loadFromLinkedPageXml(const QString& pageId, QWidget* frameForm, const QString& storedName)
{
    Q_UNUSED(frameForm);
    if (platform::XmlDocument* doc = cellparts::linkedPage(pageId))
        readRows(*doc, storedName);
}

// Rewrites the stored table from the live rows, so anything in it that the rows do not carry is
// dropped.
void TJList::writeTableXml()
{
    silently(false, [&] {
        platform::XmlDocument* doc = openPage();
        if (!doc)
            return false;
        XmlNode entry = doc->documentElement().child(QStringLiteral("componet")).child(Name());
        entry.child(QStringLiteral("rowCount")).setText(QString::number(RowCount));
        XmlNode table = entry.child(QStringLiteral("table"));
        table.removeAllChildren();
        for (int n = 1; n <= RowCount; ++n) {
            // Added before the row is looked up, so a missing row still takes its place and
            // readRows() keeps matching later rows by position.
            XmlNode tr = table.addChild(QStringLiteral("tr"));
            TJListCell* row = getCell(n);
            if (!row)
                continue;
            // White is stored as an empty text, which readRows() turns back into white.
            tr.setAttribute(QStringLiteral("background"),
                            row->Color() == platform::clWhite ? QString() : TFormFunction::colorToHex(row->Color()));
            tr.setAttribute(QStringLiteral("rowTitle"), row->RowTitle());
            tr.setAttribute(QStringLiteral("height"), QString::number(row->Height()));
        }
        return true;
    });
}

// Gives every row the list's own colour, replacing colours set on single rows. The document is
// left as it is until the table is next written.
void TJList::applyCellColors()
{
    for (int n = 1; n <= RowCount; ++n)
        if (TJListCell* row = getCell(n)) {
            row->setColor(Color());
            row->panel->setColor(row->Color());
        }
}

// ---- mouse ----

bool TJList::eventFilter(QObject* watched, QEvent* event)
{
    // Only press, move and release are handled here. Returning true for them keeps the row's
    // widgets from handling the same event themselves.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* parentRow = qobject_cast<TJListCell*>(widget->parentWidget());
    // The body is itself a TPanelBase like the title bar, so it is told apart by comparing it with
    // the row's own panel pointer.
    const bool body = parentRow && widget == parentRow->panel;
    if (qobject_cast<TJListCell*>(widget) || body) {
        if (type == QEvent::MouseButtonPress)
            cellMouseDown(widget, mouse);
        else if (type == QEvent::MouseMove)
            cellMouseMove(widget, mouse);
        else
            cellMouseUp(widget, mouse);
        return true;
    }
    if (type == QEvent::MouseButtonPress)
        titleMouseDown(widget, mouse);
    // Moves and releases over the title parts are swallowed without action.
    return true;
}

void TJList::cellMouseDown(QWidget* sender, QMouseEvent* event)
{
    auto* row = qobject_cast<TJListCell*>(sender);
    // The sender is the row or its body, and the body's parent is the row. Insert and delete rely
    // on this being noted before the menu opens in the call below.
    m_current = row ? row : qobject_cast<TJListCell*>(sender->parentWidget());
    cellparts::cellMouseDown(this, sender, event, QStringLiteral("listCell"));
}

void TJList::cellMouseUp(QWidget* sender, QMouseEvent* event)
{
    cellparts::cellMouseUp(sender, event);
}

void TJList::cellMouseMove(QWidget* sender, QMouseEvent* event)
{
    containermouse::moveBand(sender, event->position().toPoint(), event->modifiers());
}

void TJList::titleMouseDown(QWidget* sender, QMouseEvent* event)
{
    // The press may land on the bar or on the picture or label lying on it; either way this ends
    // at the bar, whose parent is the row.
    QWidget* bar = qobject_cast<TPanelBase*>(sender) ? sender : sender->parentWidget();
    m_current = qobject_cast<TJListCell*>(bar->parentWidget());
    containermouse::titleMouseDown(this, QStringLiteral("listCell"), event);
}

// ---- row operations ----

void TJList::renameCellParent(const QString& oldName, const QString& newName)
{
    cellparts::renameParent(oldName, newName);
    // Contents of a titled row hang on its body, under a name of its own, so they need this second
    // pass.
    cellparts::renameParent(oldName + QStringLiteral("_panel"), newName + QStringLiteral("_panel"));
}

void TJList::collectDescendants(const QString& name)
{
    descendantNames.append(cellparts::collectDescendants(name));
}

// Removes the entries of the row's contents, and any entry under the row's own name, from the
// document; the widgets are left to the caller.
void TJList::deleteCellNodes(const QString& rowName)
{
    descendantNames.clear();
    cellparts::removeWithDescendants(rowName);
}

// Moves one row and its separator to another number, shifting both by dy. The target number must
// be free, or two parts would share a name and lookups could find the wrong one. That is why
// inserting works from the last row down and deleting from the first following row up.
void TJList::renumberRow(int from, int to, int dy)
{
    if (TJListCell* row = getCell(from)) {
        row->setName(cellName(to));
        row->panel->setName(cellName(to) + QStringLiteral("_panel"));
        row->Row = to;
        row->setCaption(QString());
        row->setTop(row->Top() + dy);
        renameCellParent(cellName(from), cellName(to));
    }
    if (TJListLineH* line = getSeparator(from)) {
        line->setName(Name() + QStringLiteral("_LineH_") + QString::number(to));
        line->Row = to;
        line->setTop(line->Top() + dy);
    }
}

// With three rows and row 2 current, row 3 becomes 4, row 2 becomes 3, and the new row 2 takes the
// old top of row 2. m_current still points to the pressed row, now numbered 3.
void TJList::insertRowAbove()
{
    if (!m_current)
        return;
    const int k = m_current->Row, s = separatorSize;
    for (int m = RowCount; m >= k; --m) {
        TJListCell* row = getCell(m);
        // Taken before renumberRow() shifts the row, because the new row goes where this one was.
        const int left = row ? row->Left() : s, top = row ? row->Top() : 0, width = row ? row->Width() : 0;
        renumberRow(m, m + 1, s + kNewRowHeight);
        if (m == k && row) {
            createCell(k, left, kNewRowHeight, width, top);
            createSeparator(k, top + kNewRowHeight);
        }
    }
    setHeight(Height() + s + kNewRowHeight);
    // Raised before finish(), whose layout and table writing loop up to RowCount and would
    // otherwise miss the last row.
    ++RowCount;
    finish();
}

void TJList::insertRowBelow()
{
    if (!m_current)
        return;
    const int k = m_current->Row, s = separatorSize;
    for (int m = RowCount; m >= k + 1; --m) {
        TJListCell* row = getCell(m);
        const int left = row ? row->Left() : s, top = row ? row->Top() : 0, width = row ? row->Width() : 0;
        renumberRow(m, m + 1, s + kNewRowHeight);
        if (m == k + 1 && row) {
            createCell(k + 1, left, kNewRowHeight, width, top);
            createSeparator(k + 1, top + kNewRowHeight);
        }
    }
    // Below the last row there is nothing to shift and the loop above does not run, so the
    // separator and the row are added at the end here.
    if (k == RowCount) {
        TJListCell* row = m_current;
        const int bottom = row->Top() + row->Height();
        createSeparator(k, bottom);
        createCell(k + 1, row->Left(), kNewRowHeight, row->Width(), bottom + s);
    }
    setHeight(Height() + s + kNewRowHeight);
    ++RowCount;
    finish();
}

void TJList::deleteRow()
{
    if (!m_current)
        return;
    // Copied first, since m_current points to the row that is deleted next.
    const int k = m_current->Row, h = m_current->Height(), s = separatorSize, N = RowCount;
    if (TJListCell* row = getCell(k)) {
        // Done while the widgets still exist, because the search for descendants asks live
        // components for their class.
        deleteCellNodes(cellName(k));
        delete row;
    }
    delete getSeparator(k);
    // The last row has no separator after it, so the one before it goes instead. Deleting row 3 of
    // 3 removes separator 2; with a single row the lookup gives null and nothing happens.
    if (k == N)
        delete getSeparator(k - 1);
    // Going upwards, each row moves into the number just freed. Deleting a row 40 high with
    // separators of 1 moves the rest up by 41.
    for (int m = k + 1; m <= N; ++m)
        renumberRow(m, m - 1, -(h + s));
    setHeight(Height() - h - s);
    --RowCount;
    // The row is gone, so further row operations do nothing until another row is pressed.
    m_current = nullptr;
    finish();
}

// The table must be written before finishEdit(), which saves the page.
void TJList::finish()
{
    layoutRows();
    writeTableXml();
    cellparts::finishEdit(this);
}

// Moves a row's direct contents onto its body or back, in the document and on screen alike, as
// needed when a title is added or taken away. Deeper contents keep their parent and move along
// with it.
void TJList::reparentCellChildren(TJListCell* row, bool intoBody)
{
    platform::XmlDocument* doc = openPage();
    if (!row || !doc)
        return;
    const QString rowName = row->Name(), bodyName = rowName + QStringLiteral("_panel");
    const QString from = intoBody ? rowName : bodyName, to = intoBody ? bodyName : rowName;
    QWidget* target = intoBody ? static_cast<QWidget*>(row->panel) : static_cast<QWidget*>(row);
    for (XmlNode entry : doc->documentElement().child(QStringLiteral("componet")).children()) {
        XmlNode parent = entry.findChild(QStringLiteral("pareant"));
        if (parent.isNull() || parent.text() != from)
            continue;
        parent.setText(to);
        const QString name = entry.findChild(QStringLiteral("name")).text();
        // An entry with no live control has its stored parent changed and nothing more.
        auto* control = qobject_cast<platform::TControl*>(Selection->getComponent(name));
        if (!control)
            continue;
        control->setParent(target);
        // A control may have a companion named "mo_" plus its own name; it has to go to the same
        // parent to stay with the control.
        if (auto* overlay = qobject_cast<platform::TControl*>(Selection->getComponent(QStringLiteral("mo_") + name)))
            overlay->setParent(target);
    }
}
