/*
 * Builds the property sheet on demand and lays out the rows asked for. control() returns a control
 * that exists or has makeControls build its whole row, after which the setup steps run over that
 * batch, held in fresh_. showProperties hides the rows not listed, stacks the listed ones and
 * derives the scroll range from their height. controls_ holds what has been made, so code that
 * must not create a row reads it directly. Row positions include scrollPos_, which the scroll
 * bar's handler keeps in step with the bar.
 */
#include "properties/UnitProperty.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "properties/property_openers.h"
#include "properties/propertyrows.h"
#include "properties/sheet_pictures.h"
#include "utilities/UnitLanguage.h"
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

TFormProperty* FormProperty = nullptr;

template <class T> T* SheetControl<T>::get() const
{
    // The control is looked up on first use, which may build its row, and the pointer is kept for
    // later calls.
    if (!m_control)
        m_control = m_sheet->control<T>(QLatin1String(m_name));
    return m_control;
}

// get() is defined in this source, so other units can link it just for the types instantiated
// here; a new control type needs its line too.
template class SheetControl<QLineEdit>;
template class SheetControl<QCheckBox>;
template class SheetControl<QPlainTextEdit>;
template class SheetControl<QComboBox>;
template class SheetControl<QTreeWidget>;
template class SheetControl<QListWidget>;

namespace {

// A row's control names in the order they are made.
QStringList rowNames(const propertyrows::PropertyRow& row)
{
    // Parts a row does not have come back as empty names and are skipped. The sequence matters:
    // namedControls numbers the controls by it, and Tab follows those numbers.
    QStringList names;
    for (const QString& n : {propertyrows::labelName(row), propertyrows::editorName(row),
                             propertyrows::dialogButtonName(row), propertyrows::clearButtonName(row),
                             propertyrows::swatchName(row), propertyrows::percentLabelName(row)})
        if (!n.isEmpty())
            names << n;
    return names;
}

// Controls that belong to no property row. buildCarrier picks the widget type from the name, so a
// new name beginning with "ListBox" becomes a list and other new names become line edits.
const char* const kCarriers[] = {"EditLinkId", "EditTargetId", "EditActionId", "EditResultShowId", "EditPanelId",
                                 "EditPanelId1", "EditPanelId2", "EditPanelId3", "EditPanelId4", "EditPanelId5",
                                 "EditPanelId6", "EditTitleRightLinkId", "EditTitleRightTargetId", "EditScriptType",
                                 "EditScriptLanguage", "EditTablecolumns", "ListBoxLink", "ListBoxTarget",
                                 "ListBoxAction", "ListBoxTreeId", "ListBoxTreeLinkId", "ListBoxTreeTargetId",
                                 "ListBoxTreeActionId", "ListBoxTreeIcon", "ListBoxTreeBadge",
                                 "ListBoxTreeButtonColor", "ListBoxTreeIsTitle", "CheckBoxScriptUses"};

// Every control name of the sheet: its row (-1 for a carrier) and its place in the order
// all were once made at start (the rows in table order, then the carriers).
struct NamedControl {
    int row = -1;
    int order = 0;
};

const QHash<QString, NamedControl>& namedControls()
{
    static const QHash<QString, NamedControl> names = [] {
        QHash<QString, NamedControl> h;
        const auto rows = propertyrows::all();
        int order = 0;
        // Numbers run on across rows: if the first row has a label, an editor and a dialog button,
        // they get 0, 1 and 2, and the next row starts at 3.
        for (int r = 0; r < int(rows.size()); ++r)
            for (const QString& n : rowNames(rows[size_t(r)]))
                h.insert(n, {r, order++});
        for (const char* c : kCarriers)
            h.insert(QLatin1String(c), {-1, order++});
        // Inserting an equal key replaces the old entry, while controlNames keeps repeats, so the
        // two sizes differ as soon as a name occurs twice.
        Q_ASSERT(h.size() == TFormProperty::controlNames().size()); // no name twice
        return h;
    }();
    return names;
}

} // namespace

QStringList TFormProperty::controlNames()
{
    QStringList names;
    for (const propertyrows::PropertyRow& row : propertyrows::all())
        names << rowNames(row);
    for (const char* c : kCarriers)
        names << QLatin1String(c);
    return names;
}

// Registers the new control in both maps: controls_ for good, fresh_ for the setup steps of the
// current batch. It starts hidden and is shown when its row is placed. The sheet owns it as its
// parent.
template <class T> T* TFormProperty::make(const QString& name)
{
    auto* w = new T(this);
    w->setObjectName(name);
    w->hide();
    controls_.insert(name, w);
    fresh_.insert(name, w);
    return w;
}

TFormProperty::TFormProperty(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormProperty"));
    setWindowTitle(QStringLiteral("属性大集合"));
    // Positions are fixed pixels, so the font is fixed in pixels too.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("VertScrollBar"));
    vScroll_->hide();
    // Moves the visible controls by the change: going from 0 to 40 gives dy = -40, so they move
    // up. Hidden ones need no move, since placing a row computes its position from scrollPos_
    // anew. The bar is not in controls_ and stays put.
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        const int dy = scrollPos_ - v;
        scrollPos_ = v;
        if (!dy)
            return;
        for (QWidget* w : std::as_const(controls_))
            if (w->isVisible())
                w->move(w->x(), w->y() + dy);
    });
    // The controls made later follow in the focus order what came before the sheet.
    for (QWidget* w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) {
            // The nearest earlier widget that accepts focus; placeInFocusChain starts its chain
            // from it.
            focusBefore_ = w;
            break;
        }
    // The rows are made when first asked for: a sheet of two hundred rows made at start
    // cost more than the rest of the window.
    iconDialogCreated = false;
}

// Finds a control by name and makes it if needed. Asking for one part of a row makes the other
// parts as well, so even a plain lookup can create several widgets.
QWidget* TFormProperty::control(const QString& name) const
{
    if (QWidget* w = controls_.value(name, nullptr))
        return w;
    // Without this check an unknown name would get the default row of -1 and be built as a
    // carrier.
    if (!namedControls().contains(name))
        return nullptr;
    const_cast<TFormProperty*>(this)->makeControls(name);
    return controls_.value(name, nullptr);
}

void TFormProperty::makeControls(const QString& name)
{
    const NamedControl named = namedControls().value(name);
    // The outer batch is set aside, so if a setup step asks for a control of another row, the
    // nested call works on its own batch and the outer one is put back at the end.
    const QHash<QString, QWidget*> outer = std::exchange(fresh_, {});
    if (named.row >= 0)
        buildRow(propertyrows::all()[size_t(named.row)]);
    else
        buildCarrier(name);
    // What the form did at start to every control, in its order: each step sees only the
    // controls just made, which so end as those made at start would stand now.
    setEditorProperties();
    initRowCaptions();
    // The chart list got its owner-drawn pictures from the first framework lists and kept
    // them under the plain items the fixed lists put after.
    if (auto* chart = fresh<QComboBox>(QStringLiteral("ComboBoxChartType")))
        sheetpictures::makePictureList(chart);
    initFixedCombos();
    initPictureLists();
    keepUpFrameworkLists();
    connectCommits();
    connectButtons();
    placeInFocusChain();
    fresh_ = outer;
}

// The focusable controls in the order they had when all were made at start, so Tab walks
// the sheet in that order whichever rows were made first.
void TFormProperty::placeInFocusChain()
{
    bool added = false;
    for (auto it = fresh_.cbegin(); it != fresh_.cend(); ++it)
        if (it.value()->focusPolicy() != Qt::NoFocus) {
            // Keyed by the order number, so a late row takes its place among the earlier ones:
            // with 3 and 40 present, adding 12 gives 3, 12, 40.
            focusable_.emplace(namedControls().value(it.key()).order, it.value());
            added = true;
        }
    // A batch without focusable controls leaves the chain as it is, so the walk is saved.
    if (!added)
        return;
    // When no earlier widget was found, the first control just becomes the start of the chain.
    QWidget* before = focusBefore_.data();
    for (const auto& [order, w] : focusable_) {
        if (before)
            QWidget::setTabOrder(before, w); // nothing to do where the order holds already
        before = w;
    }
}

// Runs for every batch although its lists name controls of the whole sheet: fresh() gives null for
// a name outside the batch, and such names are skipped. A control is therefore set up once, and
// later changes to it are not undone when other rows are made.
void TFormProperty::setEditorProperties()
{
    static const char* const readOnly[] = {
        "EditType", "EditStyle", "EditMutiText", "EditScript", "EditImage", "EditTitleBackground", "EditHover",
        "EditHover1", "EditHover2", "EditBackgroundLevel1", "EditBackgroundLevel2", "EditLink", "EditTarget",
        "EditAction", "EditResultShow", "EditTitleRightLink", "EditTitleRightTarget", "EditFlash", "EditPanelLink",
        "EditPanelLink1", "EditPanelLink2", "EditPanelLink3", "EditPanelLink4", "EditPanelLink5", "EditPanelLink6",
        "EditBullet", "EditTableData", "EditChartData", "TreeViewMenu", "ListBoxList", "ListBoxTabs"};
    static const char* const silver[] = {"EditType", "EditStyle", "EditMutiText", "EditScript", "EditTarget", "EditBullet",
                                         "EditTableData", "EditTitleRightLink", "EditTitleRightTarget", "EditTablecolumns"};
    static const char* const enterHint[] = {
        "EditLeft", "EditWidth", "EditTop", "EditHeight", "EditRowNum", "EditSliderPosition", "EditMaxValue",
        "EditMinValue", "EditRWidth", "EditRHeight", "EditBodyPadding", "EditSpacing", "EditMarginsH", "EditMarginsV",
        "EditImageSize", "EditTabsWidth", "EditRight", "EditBottom", "EditInterval", "EditMinHeight", "EditRowHieght",
        "EditBright2", "EditColNum", "EditSliderPosition2", "EditPanelWidth"};
    for (const char* n : readOnly) {
        // The casts also give null for a null widget, so no separate check is needed here. A tree
        // has no read-only switch; turning off its edit triggers does the same job.
        QWidget* w = fresh(QLatin1String(n));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(true);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setReadOnly(true);
        else if (auto* v = qobject_cast<QTreeWidget*>(w))
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    for (const char* n : silver) {
        QWidget* w = fresh(QLatin1String(n));
        if (!w)
            continue;
        // Works on a copy of the control's own palette, so colours other than the base stay as
        // they were.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        w->setPalette(p);
    }
    const QString hint = QStringLiteral("数值需回车才能生效");
    for (const char* n : enterHint)
        if (QWidget* w = fresh(QLatin1String(n)))
            w->setToolTip(hint);
    if (auto* fontSize = fresh<QComboBox>(QStringLiteral("ComboBoxFontSize")))
        fontSize->setEditable(true);
    if (auto* style = fresh<QLineEdit>(QStringLiteral("EditStyle")))
        style->setText(QStringLiteral("默认"));
}

// Handles releases on labels and colour swatches and passes the other events to commitEvent.
// Labels get here because initRowCaptions installs this filter on them.
bool TFormProperty::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The label test must come before the frame test: QLabel derives from QFrame, so a label
        // with "anel" in its name would otherwise be taken for a swatch.
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            propertyopeners::openPropertyHelp(label->objectName());
            return true;
        }
        // Leaving out the first letter matches both "Panel" and "panel".
        if (qobject_cast<QFrame*>(watched) && watched->objectName().contains(QLatin1String("anel"))) {
            pickSwatchColour(watched->objectName());
            return true;
        }
    }
    return commitEvent(watched, event);
}

// Makes the row's controls not made yet.
void TFormProperty::buildRow(const propertyrows::PropertyRow& row)
{
    using propertyrows::EditorType;
    using propertyrows::RowLayout;
    // Skips parts the row does not have and parts already made, so building a row again adds no
    // second control under the same name.
    const auto wanted = [&](const QString& name) {
        return !name.isEmpty() && !controls_.contains(name);
    };
    if (const QString label = propertyrows::labelName(row); wanted(label))
        make<QLabel>(label)->setText(QString::fromUtf8(row.caption));
    const QString editor = propertyrows::editorName(row);
    if (wanted(editor)) {
        QWidget* e = nullptr;
        // The layout is tested before the editor type, so a PlainList row gets a combo box
        // whatever editor type it names.
        if (row.layout == RowLayout::PlainList) {
            e = make<QComboBox>(editor);
        } else if (row.editorType == EditorType::Memo) {
            auto* memo = make<QPlainTextEdit>(editor);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setVerticalScrollBarPolicy(row.layout == RowLayout::Tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e = memo;
        } else if (row.editorType == EditorType::Tree) {
            auto* tree = make<QTreeWidget>(editor);
            tree->setHeaderHidden(true);
            e = tree;
        } else if (row.editorType == EditorType::ListView) {
            auto* view = make<QTreeWidget>(editor);
            view->setHeaderHidden(true);
            view->setRootIsDecorated(false);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            if (editor == QLatin1String("ListBoxTabs")) {
                // Column 0 is 128 wide and columns 1 to 12 get width 0, so their texts can be
                // stored without showing. Columns 13 to 15 are left as the header sizes them.
                view->setColumnCount(16);
                view->setColumnWidth(0, 128);
                for (int c = 1; c <= 12; ++c)
                    view->setColumnWidth(c, 0);
            }
            e = view;
        } else {
            e = make<QLineEdit>(editor);
        }
        // The height given here lasts, because placing a row changes just the width: 83 for a tall
        // row, 21 for the others.
        e->resize(160, row.layout == RowLayout::Tall ? 83 : 21);
    }
    if (const QString dialog = propertyrows::dialogButtonName(row); wanted(dialog)) {
        auto* b = make<QToolButton>(dialog);
        b->setText(QStringLiteral("..."));
        b->resize(23, 22);
    }
    if (const QString clear = propertyrows::clearButtonName(row); wanted(clear)) {
        auto* b = make<QToolButton>(clear);
        b->setText(QStringLiteral("X"));
        b->resize(23, 22);
    }
    if (const QString swatch = propertyrows::swatchName(row); wanted(swatch)) {
        auto* f = make<QFrame>(swatch);
        // A colour set in the palette shows on the frame only when its background is filled.
        f->setAutoFillBackground(true);
        f->setFrameShape(QFrame::Box);
        f->resize(22, 22);
    }
    if (const QString percent = propertyrows::percentLabelName(row); wanted(percent))
        make<QLabel>(percent)->setText(QStringLiteral("%"));
}

void TFormProperty::buildCarrier(const QString& name)
{
    if (name.startsWith(QLatin1String("ListBox"))) {
        make<QListWidget>(name);
    } else if (name == QLatin1String("CheckBoxScriptUses")) {
        make<QCheckBox>(name)->setText(QStringLiteral("引用文件"));
    } else {
        QLineEdit* e = make<QLineEdit>(name);
        if (name == QLatin1String("EditScriptLanguage"))
            e->setText(QStringLiteral("脚本语言"));
        else if (name == QLatin1String("EditTablecolumns"))
            e->setReadOnly(true);
    }
}

QLineEdit* TFormProperty::edit(const QString& name) const { return control<QLineEdit>(name); }

QComboBox* TFormProperty::combo(const QString& name) const { return control<QComboBox>(name); }

// Shows the rows in the comma-separated list from top to bottom, in the order given; an empty list
// hides the whole sheet. Both arguments are kept in shownRows and shownClass.
void TFormProperty::showProperties(const QString& rows, const QString& className)
{
    shownRows = rows;
    shownClass = className;
    if (rows.isEmpty()) {
        hide();
        return;
    }
    hidePropertyRows(rows);
    const QStringList names = rows.split(QLatin1Char(','));
    // The layout starts shifted by the scroll position, and the bottom adds it back, so
    // contentBottom_ does not depend on scrolling. At position 40 with 300 pixels of rows, y runs
    // from -35 to 265 and the bottom is 305.
    int y = 5 - scrollPos_;
    for (const QString& name : names)
        y += placePropertyRow(name.trimmed(), y, className);
    contentBottom_ = y + scrollPos_;
    updateScrollRange();
    updateLayoutRows();
}

// Hides the rows not listed. It reads controls_ rather than calling control(), which would create
// the very rows that are to stay away.
void TFormProperty::hidePropertyRows(const QString& rows)
{
    QSet<QString> listed;
    for (const QString& field : rows.split(QLatin1Char(',')))
        listed.insert(field.trimmed());
    // Rows never made are hidden already.
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        // The editor stands for its row here, as buildRow makes it together with the row's other
        // parts.
        if (!controls_.contains(propertyrows::editorName(row)) || listed.contains(QString::fromUtf8(row.name)))
            continue;
        for (const QString& n : rowNames(row))
            if (QWidget* w = controls_.value(n, nullptr))
                w->hide();
    }
}

// Places one row at y and returns the height it takes. An unknown or hidden row gives 0, so the
// next row moves up and leaves no gap.
int TFormProperty::placePropertyRow(const QString& name, int y, const QString& className)
{
    using propertyrows::RowLayout;
    const propertyrows::PropertyRow* row = propertyrows::byName(name);
    if (!row || row->layout == RowLayout::Hidden)
        return 0;
    // Goes through control(), so a row is made the first time it is shown. A width of -1 keeps the
    // present one, and a name without a control is passed over.
    const auto put = [this](const QString& n, int x, int top, int width = -1) {
        QWidget* w = control(n);
        if (!w)
            return;
        w->move(x, top);
        if (width >= 0)
            w->resize(width, w->height());
        w->show();
    };
    QLabel* label = control<QLabel>(propertyrows::labelName(*row));
    const QString editor = propertyrows::editorName(*row);
    const QString dialog = propertyrows::dialogButtonName(*row);
    const QString clear = propertyrows::clearButtonName(*row);
    switch (row->layout) {
    case RowLayout::PlainEdit:
    case RowLayout::PlainList:
        put(editor, 72, y, 160);
        break;
    case RowLayout::NarrowEdit:
        put(editor, 72, y, 36);
        if (const QString percent = propertyrows::percentLabelName(*row); !percent.isEmpty())
            put(percent, 72 + 36 + 3, y + 3);
        break;
    case RowLayout::WideEdit:
        put(editor, 72, y, 135);
        break;
    case RowLayout::DialogEdit:
        // The editor ends at 72 + 135 = 207, one pixel before the button.
        put(editor, 72, y, 135);
        put(dialog, 208, y);
        break;
    case RowLayout::DialogClearEdit:
        put(editor, 72, y, 110);
        put(dialog, 182, y);
        // 182 + 26 = 208, so the clear button stands in the column where DialogEdit rows have
        // their dialog button.
        put(clear, 182 + 26, y);
        break;
    case RowLayout::Colour:
        put(editor, 72, y, 113);
        put(propertyrows::swatchName(*row), 186, y - 1, 22);
        put(clear, 186 + 24, y - 1);
        break;
    case RowLayout::Tall:
        // A memo takes the full 160 and ends at 232; other tall editors stop at 207 and leave room
        // for a button at 208.
        put(editor, 72, y, row->editorType == propertyrows::EditorType::Memo ? 160 : 135);
        if (!dialog.isEmpty())
            put(dialog, 208, y);
        break;
    case RowLayout::Hidden:
        return 0;
    }
    if (label) {
        label->move(6, y + 3);
        label->show();
        if (row->rule != propertyrows::CaptionRule::None) {
            // The type field is compared as translated text, so each condition has to go through
            // getLangText as well.
            const QString type = EditType->text();
            for (const propertyrows::CaptionCase& c : propertyrows::captionCases()) {
                if (c.rule != row->rule)
                    continue;
                // A case with an empty condition fits every type. As the first hit ends the
                // search, such a case has to follow the specific ones of its rule. With no hit the
                // label keeps the text it had.
                bool hit = !*c.when;
                // A condition lists pairs of text and language number, any of which may match:
                // "abc=12,def=34" fits when the type equals the translation of either.
                for (const QString& pair : QString::fromUtf8(c.when).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    hit = hit || type == getLangText(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt());
                if (hit) {
                    label->setText(getLangText(QString::fromUtf8(c.caption), c.textId));
                    label->adjustSize();
                    break;
                }
            }
        }
    }
    refreshKindList(QLatin1String(row->key), className);
    return propertyrows::rowHeight(row->layout);
}

bool TFormProperty::isSingleSelection()
{
    // The order of the tests matters: the page pointer is checked before use, and the selection is
    // looked at only when a page is open.
    return OpenPage && !OpenPage->tabPageIds.isEmpty() && Selection->selectedNames.size() == 1;
}

void TFormProperty::initRowCaptions()
{
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        if (QLabel* label = fresh<QLabel>(propertyrows::labelName(row))) {
            // Replaces the untranslated caption that buildRow put in. The size is adjusted
            // afterwards, as the translation may be longer or shorter.
            label->setText(getLangText(QString::fromUtf8(row.caption), row.textId));
            label->adjustSize();
        }
    }
    const QString hint = getLangText(QStringLiteral("单击查看属性说明"), 10483);
    // Covers every label of the batch, percent signs included. The filter installed here is what
    // lets a click on a label open its help.
    for (QWidget* w : std::as_const(fresh_)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label)
            continue;
        label->setToolTip(hint);
        label->setCursor(Qt::WhatsThisCursor);
        label->installEventFilter(this);
    }
}

int TFormProperty::scrollPosition() const { return scrollPos_; }

// Goes through the bar, which limits the value to its range and whose handler moves the controls.
// Setting scrollPos_ directly would leave them where they were.
void TFormProperty::setScrollPosition(int pos) { vScroll_->setValue(pos); }

// Returns to the top when another component is shown; showing the same one again, as after an
// edit, keeps the position.
void TFormProperty::scrollFor(const QString& componentName)
{
    if (componentName != scrolledFor_)
        setScrollPosition(0);
    scrolledFor_ = componentName;
}

void TFormProperty::updateScrollRange()
{
    vScroll_->setGeometry(width() - vScroll_->sizeHint().width(), 0, vScroll_->sizeHint().width(), height());
    // Content 500 high in a sheet of 400 leaves 100 to scroll; content that fits gives 0, which
    // hides the bar.
    const int range = std::max(0, contentBottom_ - height());
    // When the range shrinks below the present position, the bar lowers its value and the handler
    // moves the rows. From 120 to a new maximum of 80, they come down by 40.
    vScroll_->setRange(0, range);
    vScroll_->setPageStep(std::max(1, height()));
    vScroll_->setVisible(range > 0 && isVisible());
    // Controls made since the last call lie above the bar in the stacking order, so it is brought
    // to the front again.
    vScroll_->raise();
}

void TFormProperty::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateScrollRange();
}

// A common wheel notch of 120 scrolls by 24 pixels, upwards for a positive delta. The division
// drops fractions, so deltas smaller than 5 do not move the sheet.
void TFormProperty::scrollByWheel(int delta)
{
    // The bar keeps the position in range.
    vScroll_->setValue(vScroll_->value() - delta / 5);
}

void TFormProperty::wheelEvent(QWheelEvent* event)
{
    scrollByWheel(event->angleDelta().y());
    // Ignored although it was used, so Qt offers the event to the parent widget as well.
    event->ignore();
}

void TFormProperty::mousePressEvent(QMouseEvent* event)
{
    // A press on the bare sheet takes the focus from the field being edited. EditHtmlId receives
    // it with nothing selected and the cursor at the start, provided it is on show.
    if (EditHtmlId && EditHtmlId->isVisible()) {
        EditHtmlId->setFocus(Qt::MouseFocusReason);
        EditHtmlId->deselect();
        EditHtmlId->setCursorPosition(0);
    }
    QWidget::mousePressEvent(event);
}
