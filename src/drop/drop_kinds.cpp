/*
 * Holds the table that tells the drop code how to build a new component of each kind: its factory,
 * size, flags, set-up function and the values its page entry starts with. A row's make function
 * creates the control; its set-up function then gets the DropContext, casts ctx.control back to a
 * concrete class and fills in the sample look. The value strings are parsed once, on first lookup,
 * into hash maps that the public functions read. The live control and the entry are filled
 * separately, so a default changed in a set-up function often needs the same change in the row's
 * string.
 */
#include "drop/drop_kinds.h"
#include "components/UnitAccordion.h"
#include "components/UnitCallout.h"
#include "components/UnitChart.h"
#include "components/UnitCheckBoxes.h"
#include "components/UnitComposite.h"
#include "components/UnitContainers.h"
#include "components/UnitDataGrid.h"
#include "components/UnitDialogBase.h"
#include "components/UnitFramesets.h"
#include "components/UnitGroupBox.h"
#include "components/UnitImageButtonBase.h"
#include "components/UnitImages.h"
#include "components/UnitJTabControl.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitMenus.h"
#include "components/UnitNavigation.h"
#include "components/UnitPager.h"
#include "components/UnitSwitchTag.h"
#include "components/UnitTable.h"
#include "components/UnitTexts.h"
#include "components/UnitTreeView.h"
#include "components/componentsupport.h"
#include "faces/program.h"
#include "utilities/UnitFunction.h"
#include <QHeaderView>
#include <QTableWidget>

namespace pagedrop {

namespace {

// Gives the kinds one creator signature, so a table row can hold make<T> as a plain function
// pointer. The class created here must be the one the row's set-up function passes to as<T>(), or
// derive from it, because nothing checks that cast later.
template <class T>
QWidget* make(platform::Owner* owner, QWidget* parent)
{
    return new T(owner, parent);
}

// An unchecked cast: the control must really be a T, which depends on how the table pairs factory
// and set-up function. setUpTabs, for one, serves three kinds through as<TJTabControl>, so TJTurns
// and TJModelPage have to stay subclasses of it.
template <class T>
T* as(DropContext& ctx)
{
    return static_cast<T*>(ctx.control.data());
}

using componentsupport::inFrames;
// Builds the path without looking whether the file exists. It reads Program directly, so Program
// must be set before a set-up function that uses a picture runs.
QString picture(const char* name) { return Program->appPath + QStringLiteral("images\\") + QLatin1String(name); }

// A part named after its component; its caption goes.
void namePart(DropContext& ctx, QWidget* part, const char* suffix)
{
    auto* c = static_cast<platform::TControl*>(part);
    // ctx.name must already hold the component's name. A dialog named box1 gets parts box1_panel,
    // box1_title and box1_footer, so the parts of two components stay apart as long as the
    // component names differ.
    c->setName(ctx.name + QLatin1String(suffix));
    c->setCaption(QString());
}

// Works on T itself and not on a shared base, so a class needs just the three setters called here.
// It touches the label part alone; text and other content are left to the caller.
template <class T>
void captionedInput(DropContext& ctx, int labelsWidth)
{
    T* c = as<T>(ctx);
    c->setLabelsCaption(QString());
    c->setHideLabels(QStringLiteral("0"));
    c->setLabelsWidth(labelsWidth);
}

// 80 under Mobile_Html5_MUI or Bootstrap, 40 under other frameworks and also with no project open,
// since inFrames() is false then.
int wideLabels() { return inFrames("Mobile_Html5_MUI,Bootstrap") ? 80 : 40; }

// ---- set-up of the live component, per kind ----

void setUpButton(DropContext& ctx)
{
    auto* b = as<TJButton>(ctx);
    // The constant has blue in its high byte: 0xF9E3D7 is blue F9, green E3, red D7, hence
    // #D7E3F9. Writing the web colour straight into the literal would swap red and blue.
    b->setBackgroundColor(TFormFunction::colorToHex(0xF9E3D7)); // #D7E3F9
    b->setText(QStringLiteral("按钮"));
    // Elsewhere the colour style and the margins stay as the constructor left them.
    if (inFrames("Mobile_Html5_MUI,Bootstrap")) {
        b->setColorStyle(QStringLiteral("default"));
        b->setMarginsV(QStringLiteral("10"));
        b->setMarginsH(QStringLiteral("10"));
    }
    // value(0) yields an empty string when the sheet row has no entries, so an empty TextSize row
    // gives an empty size and not an out-of-range read. The entry points at the same index with
    // textSize=@TextSize:0.
    b->setTextSize(rowItems(QStringLiteral("TextSize"), ctx.kind).value(0));
    // Last, so that the arrangement sees the text, margins and text size set above.
    b->arrangeImageAndText();
}

// Unlike in TJButton, the caption goes through setText2(). The caption, the two positions and the
// zero margins have their counterparts in the row's string (text, imagePosition, textPosition,
// marginsH, marginsV), so change them together.
void setUpImageButton(DropContext& ctx)
{
    auto* b = as<TJImageButton>(ctx);
    b->setText2(QStringLiteral("图片按钮"));
    b->labels->setFontColor(platform::clBlack);
    b->setImagePosition(QStringLiteral("center-center"));
    b->setTextPosition(QStringLiteral("center-center"));
    if (inFrames("Mobile_Html5_MUI,Bootstrap"))
        b->setColorStyle(QStringLiteral("default"));
    b->setMarginsH(QStringLiteral("0"));
    b->setMarginsV(QStringLiteral("0"));
    b->setTextColor(QStringLiteral("dark"));
    b->setTextSize(rowItems(QStringLiteral("TextSize"), ctx.kind).value(0));
    b->arrangeImageAndText();
}

void setUpBadge(DropContext& ctx)
{
    auto* b = as<TJBadge>(ctx);
    b->setText(QStringLiteral("3")); // sizes the badge to its text
    b->setColorStyle(QStringLiteral("default"));
    b->layoutParts();
}

void setUpTag(DropContext& ctx)
{
    auto* t = as<TJTag>(ctx);
    t->setCaption(QStringLiteral("12"));
    t->setColorStyle(QStringLiteral("default"));
    t->setFontColor(platform::clBlack);
    t->setFontSize(QString());
}

// Does by hand what captionedInput() does for other inputs, because the caption here is cleared
// through switchLabel and not through setLabelsCaption(). The parts are laid out last, once the
// label width is set. setChecked(false) goes with selected=#Selected:1 in the row.
void setUpSwitch(DropContext& ctx)
{
    auto* s = as<TJSwitch>(ctx);
    s->setColorStyle(QStringLiteral("default"));
    s->setChecked(false);
    s->setShowText(QStringLiteral("True"));
    s->switchLabel->setCaption(QString());
    s->setHideLabels(QStringLiteral("0"));
    s->setLabelsWidth(wideLabels());
    s->layoutParts();
}

void setUpLabel(DropContext& ctx)
{
    auto* l = as<TJLabel>(ctx);
    l->setCaption(QStringLiteral("文本"));
    l->setFontColor(platform::clBlack);
    l->setLableAlign(QStringLiteral("left"));
    // A fixed 14 under Mobile_Html5_MUI, no size of its own elsewhere. The entry takes its size
    // from %labelFontSize and not from this line, so the two must be kept in step.
    l->setFontSize(inFrames("Mobile_Html5_MUI") ? QStringLiteral("14") : QString());
}

void setUpMutiText(DropContext& ctx)
{
    auto* l = as<TJMutiText>(ctx);
    l->setCaption(QStringLiteral("多行文本"));
    l->setFontColor(platform::clBlack);
    l->setFontSize(QString());
}

void setUpIconfont(DropContext& ctx)
{
    auto* f = as<TJIconfont>(ctx);
    f->setFileName(picture("defaultImage.JPG"));
    f->setFontSize(QString()); // takes the framework's size and lays the icon out
    f->layoutParts();
}

void setUpHtml(DropContext& ctx) { as<TJHtml>(ctx)->setText(QStringLiteral("HTML")); }

// The type "normal" is set under Mobile_Html5_MUI and Bootstrap only; elsewhere the control keeps
// the type it was constructed with. The same two frameworks get the 80-pixel label through
// wideLabels().
void setUpEdit(DropContext& ctx)
{
    auto* e = as<TJEdit>(ctx);
    e->setText(QString());
    captionedInput<TJEdit>(ctx, wideLabels());
    if (inFrames("Mobile_Html5_MUI,Bootstrap"))
        e->setTypes(QStringLiteral("normal"));
}

void setUpMemo(DropContext& ctx)
{
    auto* m = as<TJMemo>(ctx);
    m->Memo->setText(QString());
    captionedInput<TJMemo>(ctx, wideLabels());
}

// Its label is 40 wide in every framework, as for radio buttons, check boxes, date pickers and
// sliders, which do not ask wideLabels() either.
void setUpHtmlEditor(DropContext& ctx)
{
    as<TJHtmlEditor>(ctx)->setText(QString());
    captionedInput<TJHtmlEditor>(ctx, 40);
}

void setUpRadio(DropContext& ctx)
{
    as<TJRadioButton>(ctx)->setText(QStringLiteral("选项"));
    captionedInput<TJRadioButton>(ctx, 40);
}

void setUpCheckBox(DropContext& ctx)
{
    as<TJCheckBox>(ctx)->setText(QStringLiteral("选项"));
    captionedInput<TJCheckBox>(ctx, 40);
}

void setUpComboBox(DropContext& ctx)
{
    as<TJComboBox>(ctx)->setText(QString());
    captionedInput<TJComboBox>(ctx, wideLabels());
}

// Sets no date, so the picker goes on showing what its constructor gave it.
void setUpDateTimePicker(DropContext& ctx) { captionedInput<TJDateTimePicker>(ctx, 40); }

void setUpTextLi(DropContext& ctx)
{
    // An absent or non-numeric first entry turns into 0 here, as toInt() returns 0 on failure. The
    // row's string points at the same entry with colNumber=@ColNumber:0.
    as<TJTextLi>(ctx)->setColNumber(rowItems(QStringLiteral("ColNumber"), ctx.kind).value(0).toInt());
}

// The list is emptied first, so entries put there by the constructor cannot mix with the samples,
// and the path text is built once the list is full.
void setUpPathNavigation(DropContext& ctx)
{
    auto* p = as<TJPathNavigation>(ctx);
    p->itemList.Clear();
    for (const QString& entry : sampleEntries(ctx.kind))
        p->itemList.Add(entry);
    p->buildPathText();
}

void setUpPaging(DropContext& ctx)
{
    auto* p = as<TJPaging>(ctx);
    p->itemList.Clear();
    for (const QString& entry : sampleEntries(ctx.kind))
        p->itemList.Add(entry);
    // Set before buildButtons(), so the buttons are built with index 0 already current.
    p->setItemIndex(0);
    p->buildButtons();
}

// setExpandLevel() turns the "2" into an expand depth of 2, so rows of levels up to 2 are drawn
// and deeper ones skipped. The entry gets its value from a source of its own,
// expandLevel=@ExpandLevel:1.
void setUpTreeView(DropContext& ctx) { as<TJTreeView>(ctx)->setExpandLevel(QStringLiteral("2")); }

// Takes the first ToolbarType entry, or an empty string if there is none. setUpSeparator() later
// reads this type back from the bar to choose the direction of a separator dropped into it.
void setUpToolbar(DropContext& ctx)
{
    as<TJToolbar>(ctx)->setToolbarType(rowItems(QStringLiteral("ToolbarType"), ctx.kind).value(0));
}

// Its orientation follows the tool bar it lands in; anything else counts as horizontal.
void setUpSeparator(DropContext& ctx)
{
    auto* s = as<TJSeparator>(ctx);
    auto* bar = qobject_cast<TJToolbar*>(ctx.target.data());
    const bool vertical = bar && bar->ToolbarType() == QLatin1String("vertical");
    // The table gives no size for this kind, so the separator is placed here: 8 by 18 in a
    // horizontal bar, 18 by 8 in a vertical one.
    s->setBounds(ctx.at.x(), ctx.at.y(), vertical ? 18 : 8, vertical ? 8 : 18);
    s->setSeparatorType(vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
}

// The canvas shows a default picture while the row keeps image='', so the entry does not name the
// program's own picture.
void setUpImages(DropContext& ctx) { as<TJImages>(ctx)->setFileName(picture("defaultImage.JPG")); }

void setUpChart(DropContext& ctx)
{
    auto* c = as<TJChart>(ctx);
    c->labels->setCaption(QStringLiteral("年份 - 收入"));
    // Entry 0, the same one that chartType=@ChartType:0 names, so canvas and entry start with the
    // same chart type.
    c->setTypes(rowItems(QStringLiteral("ChartType"), ctx.kind).value(0));
}

void setUpMenuV(DropContext& ctx) { as<TJMenuV>(ctx)->setTitle(QString()); }

void setUpMenuH(DropContext& ctx)
{
    TStringList items;
    for (const QString& item : sampleEntries(ctx.kind))
        items.Add(item);
    as<TJMenuH>(ctx)->setMenuList(items);
}

// Serves TJPanel, TJPopPanel and TJSideSlip, so it casts to their common base TPanelBase; a kind
// given this function must derive from it.
void setUpNoLines(DropContext& ctx) { static_cast<TPanelBase*>(ctx.control.data())->setLineType(QStringLiteral("no")); }
// The solid line goes with panelBorder=@PanelBorder:1 in the row, where TJPanel and TJPopPanel
// take entry 0.
void setUpRegion(DropContext& ctx) { as<TJRegion>(ctx)->setLineType(QStringLiteral("solid")); }
void setUpCallout(DropContext& ctx) { as<TJCallout>(ctx)->setColorStyle(QStringLiteral("default")); }

void setUpGroupBox(DropContext& ctx)
{
    auto* g = as<TJGroupBox>(ctx);
    namePart(ctx, g->panel, "_panel");
    g->setText(QStringLiteral("分组"));
}

// Common part of TJDialog and TJExtPanel. Caption, close button and the like differ between the
// two and are left to the caller. TJExtForm does not come through here: it names just its panel
// and sets its title picture under Bootstrap too.
void nameDialogParts(DropContext& ctx, TDialogBase* d)
{
    namePart(ctx, d->panel, "_panel");
    namePart(ctx, d->panelTitleDrop, "_title");
    namePart(ctx, d->panelFooter, "_footer");
    d->panelTitle->setBackgroundRepeat(QStringLiteral("repeat-x"));
    if (!inFrames("Bootstrap")) // a missing picture leaves the strip as it was
        d->panelTitle->setImage(picture("extPanelTitile.bmp"));
    d->setTitleIcon(QString());
    d->setTitleVisible(true);
    d->setColorStyle(QStringLiteral("default"));
}

// In the row, index 0 goes with true and 1 with false: closeButton=#CloseButton:0 pairs with
// setCloseButton(true), maxButton=#MaxButton:1 with setMaxButton(false), showfooter=#Showfooter:0
// with the visible footer. A flag flipped here without its index makes the canvas and the entry
// disagree.
void setUpDialog(DropContext& ctx)
{
    auto* d = as<TJDialog>(ctx);
    nameDialogParts(ctx, d);
    d->setTitle(QStringLiteral("窗口"));
    d->setCloseButton(true);
    d->setMaxButton(false);
    d->setFooterVisible(true);
}

// The same base set-up as a dialog, but without close and collapse buttons, which is why the row
// has index 1 for both. The footer's visibility is left as the constructor made it.
void setUpExtPanel(DropContext& ctx)
{
    auto* d = as<TJExtPanel>(ctx);
    nameDialogParts(ctx, d);
    d->setTitle(QStringLiteral("面板"));
    d->setCloseButton(false);
    d->setCollapseButton(false);
}

void setUpInfobox(DropContext& ctx)
{
    auto* i = as<TJInfobox>(ctx);
    namePart(ctx, i->panel, "_panel");
    namePart(ctx, i->panelFooter, "_footer");
    i->setColorStyle(QStringLiteral("default"));
}

void setUpMedia(DropContext& ctx)
{
    auto* m = as<TJMedia>(ctx);
    namePart(ctx, m->panel, "_panel");
    namePart(ctx, m->panelTitle, "_title");
    namePart(ctx, m->panelFooter, "_footer");
    m->setColorStyle(QStringLiteral("default"));
    m->setMediaType(QStringLiteral("left")); // lays out like "only left", which the entry says
    m->layoutParts();
}

// Names five parts, then switches on title, left navigation, footer, logo and collapse button.
// These agree with the row, where title, showLeftNav, showfooter, showLogo and collapseButton have
// index 0.
void setUpWrapper(DropContext& ctx)
{
    auto* w = as<TJWrapper>(ctx);
    namePart(ctx, w->panel, "_panel");
    namePart(ctx, w->panelTitleDrop, "_title");
    namePart(ctx, w->panelTitleLogo, "_logo");
    namePart(ctx, w->panelLeftNav, "_left");
    namePart(ctx, w->panelFooter, "_footer");
    w->panelTitle->setBackgroundRepeat(QStringLiteral("repeat-x"));
    w->setTitleVisible(true);
    w->setLeftNavVisible(true);
    w->setFooterVisible(true);
    w->setLogoVisible(true);
    w->setCollapseButton(true);
    w->setColorStyle(QStringLiteral("default"));
}

void setUpWebview(DropContext& ctx)
{
    auto* v = as<TJWebview>(ctx);
    namePart(ctx, v->panel, "_panel");
    v->setTitle(QStringLiteral("标题"));
    v->setTitleIcon(QString());
    // After title and icon, so the layout is worked out with both already set.
    v->layoutParts();
}

// Sets up its title strip itself, so a change in nameDialogParts() does not reach this kind.
void setUpExtForm(DropContext& ctx)
{
    auto* d = as<TJExtForm>(ctx);
    namePart(ctx, d->panel, "_panel");
    d->panelTitle->setBackgroundRepeat(QStringLiteral("repeat-x"));
    d->panelTitle->setImage(picture("extPanelTitile.bmp"));
    d->setTitle(QStringLiteral("Ext表单"));
    d->setTitleIcon(QString());
    d->setTitleVisible(true);
    d->setCloseButton(false);
    d->setCollapseButton(false);
}

void setUpViewport(DropContext& ctx) { as<TJViewport>(ctx)->setLayout(QStringLiteral("absolute")); }

// Shared by TJTabControl, TJTurns and TJModelPage. The captions come from tabCaptions(kind), so
// the kinds can differ in their samples, and both lists are filled before buttons and sheets are
// built from them. With no captions the loops add nothing and the build calls still run.
void setUpTabs(DropContext& ctx)
{
    auto* t = as<TJTabControl>(ctx);
    const QStringList captions = tabCaptions(ctx.kind);
    for (const QString& caption : captions)
        t->TabList().Add(caption);
    // Adds one empty picture name per caption, so that index i means the same tab in TabImageList
    // as in TabList.
    for (qsizetype i = 0; i < captions.size(); ++i)
        t->TabImageList().Add(QString());
    t->buildTabButtons();
    t->buildSheets();
}

// Takes complete rows from tabRows(), where the tab controls take bare captions. The colours
// repeat literals in the row's string (fontColor='#000000', fontColor2='#00E9FF' and so on), so a
// new default colour has to be entered in both places. The tabs are built last, after columns and
// colours are set.
void setUpNavigation(DropContext& ctx)
{
    auto* n = as<TJNavigation>(ctx);
    for (const QString& row : tabRows(ctx.kind))
        n->TabList()->Add(row);
    // The entry gets its number from %colNum and not from here, so both must follow the same rule:
    // 100 under Bootstrap, 3 elsewhere.
    n->setColNum(inFrames("Bootstrap") ? 100 : 3);
    n->setFontColor(QStringLiteral("#000000"));
    n->setFontColor2(QStringLiteral("#00E9FF"));
    n->setFontIconColor(QStringLiteral("#000000"));
    n->setFontIconColor2(QStringLiteral("#00E9FF"));
    n->setBgColor(QString());
    n->setBgColor2(QStringLiteral("rgba(255,255,255,0)"));
    n->buildNavigationTabs();
}

void setUpAccordion(DropContext& ctx)
{
    auto* a = as<TJAccordion>(ctx);
    // Set before buildTabButtons(), so the headers are built with the height already known: 44
    // under Mobile_Html5_MUI and Bootstrap, 31 elsewhere.
    a->setTabButtonHeight(inFrames("Mobile_Html5_MUI,Bootstrap") ? 44 : 31);
    for (const QString& caption : tabCaptions(ctx.kind))
        a->TabList().Add(caption);
    a->buildTabButtons();
    a->buildSheets();
}

void setUpIframe(DropContext& ctx)
{
    auto* f = as<TJIframe>(ctx);
    f->Boder = QStringLiteral("0");
    // The same index as in the row's ScrollBar=#ScrollBar:2.
    f->setScrollBars(2);
}

// The table gives no size for this kind, so it comes from the counts: 100 pixels a column and 30 a
// row, which makes 400 by 150 for 5 rows and 4 columns. The bounds are set before buildGrid(), so
// the cells are made in a table of that size.
void setUpTable(DropContext& ctx)
{
    auto* t = as<TJTable>(ctx);
    t->setBounds(ctx.at.x(), ctx.at.y(), ctx.cols * 100, ctx.rows * 30);
    t->buildGrid(ctx.rows, ctx.cols);
}

// The height in the kind table is 0 because it depends on the row count: 3 rows give 300. RowCount
// must be set before buildRows(), which takes no argument, and layoutRows() needs the rows to
// exist.
void setUpList(DropContext& ctx)
{
    auto* l = as<TJList>(ctx);
    l->setHeight(ctx.rows * 100);
    l->RowCount = ctx.rows;
    l->NavigateAarrow = QStringLiteral("1"); // no arrows
    l->buildRows();
    l->layoutRows();
}

// 44 pixels a row plus 1 for the whole: 3 rows give 133. Both counts are stored first, as
// buildGrid() is not passed them.
void setUpListTable(DropContext& ctx)
{
    auto* l = as<TJListTable>(ctx);
    l->setHeight(ctx.rows * 44 + 1);
    l->RowCount = ctx.rows;
    l->ColCount = ctx.cols;
    l->buildGrid();
}

// Starts at 65 pixels a column and 22 a row, plus 1 each way: 20 rows by 6 columns make 391 by
// 441. The header row is toggled once the grid exists, and the height is checked last, against the
// real row heights.
void setUpDataGrid(DropContext& ctx)
{
    auto* g = as<TJDataGrid>(ctx);
    g->initGrid(ctx.rows, ctx.cols);
    g->setBounds(ctx.at.x(), ctx.at.y(), ctx.cols * 65 + 1, ctx.rows * 22 + 1);
    g->toggleFixedRow(); // an empty header row above the data rows
    // The old grid drew its lines between the rows, here they lie within them: a grid
    // of fewer than six rows needs a few pixels more to show them all without a scroll
    // bar, which would cover its last column.
    const int rowsHeight = g->grid->verticalHeader()->length() + 2 * g->grid->frameWidth();
    // Raises the height and leaves position and width alone; a grid already tall enough is not
    // shrunk.
    if (g->height() < rowsHeight)
        g->setBounds(g->x(), g->y(), g->width(), rowsHeight);
}

// The "0" here goes with navigateAarrow=#NavigateAarrow:0, whereas a new TJList takes 1 in both
// places. The parts are laid out once that is set.
void setUpLinkAarrow(DropContext& ctx)
{
    auto* l = as<TJLinkAarrow>(ctx);
    namePart(ctx, l->panel, "_panel");
    l->panelRight->setCaption(QString());
    l->setNavigateAarrow(QStringLiteral("0"));
    l->layoutParts();
}

// Needs nothing beyond a caption, so it goes through ctx.ctl() without a cast to TJLink.
void setUpLink(DropContext& ctx) { ctx.ctl()->setCaption(QStringLiteral("链接")); }

void setUpProgressBar(DropContext& ctx)
{
    auto* p = as<TJProgressBar>(ctx);
    p->centerLabel();
    // The fifth entry, as in progress=@Progress:4; fewer than five entries give an empty string.
    p->setProgress(rowItems(QStringLiteral("Progress"), ctx.kind).value(4));
}

void setUpSlider(DropContext& ctx)
{
    auto* s = as<TJSlider>(ctx);
    captionedInput<TJSlider>(ctx, 40);
    s->setSliderType(rowItems(QStringLiteral("SliderType"), ctx.kind).value(0));
    // The range is set before the position, so 50 already lies between 0 and 100 when it arrives.
    // The row holds the same numbers as literals: sliderPosition='50', maxValue='100',
    // minValue='0'.
    s->setMaxValue(100);
    s->setMinValue(0);
    s->setSliderPosition(50);
    if (inFrames("Bootstrap")) {
        s->setSliderPosition2(QString());
        s->setColorStyle(QStringLiteral("default"));
    }
}

void setUpUpDownEdit(DropContext& ctx)
{
    auto* u = as<TJUpDownEdit>(ctx);
    u->setText(QString());
    // The widths run the other way round from wideLabels(), so that helper cannot be used here.
    captionedInput<TJUpDownEdit>(ctx, inFrames("Mobile_Html5_MUI,Bootstrap") ? 40 : 80);
    u->layoutParts();
}

// One function for the thirteen frameset classes, reached through TJFramesetBase. The order
// matters: the frameset is stretched over the page first, and the frames' sizes are read after
// that, so the recorded values are those of the full page.
void setUpFrameset(DropContext& ctx)
{
    auto* f = as<TJFramesetBase>(ctx);
    // A frame number the class does not have gives null and is passed over. A frameset named set1
    // gets set1_panel1, set1_panel2 and so on, with the bare number as caption.
    for (int n = 1; n <= 6; ++n)
        if (TPanelBase* frame = f->frame(n)) {
            frame->setName(ctx.name + QStringLiteral("_panel") + QString::number(n));
            frame->setCaption(QString::number(n));
        }
    if (f->panelClientAll)
        f->panelClientAll->setCaption(QString());
    f->setBounds(0, 0, pageWidth(), pageInnerHeight());
    // The frames keep the sizes the class laid them out with.
    for (const QString& property : f->sizingNames()) {
        // The last character of a sizing name is the frame number, so Width2 takes the width of
        // frame 2 and Height3 the height of frame 3. One digit is enough for the six frames.
        const int n = property.right(1).toInt();
        TPanelBase* frame = f->frame(n);
        if (frame)
            f->setSizing(property, property.startsWith(QLatin1String("Width")) ? frame->Width() : frame->Height());
    }
    f->setBoder(QStringLiteral("1"));
    f->setBoderLine(1);
}

// ---- the table ----

constexpr unsigned C = EmptyCaption, F = TakeFocus, M = MoveHandlers;

// Sources: 'text' a literal; @Row:n the text of entry n of a sheet row; #Row:n the
// entry number n of a row (index-coded elements); %name a computed value.
const KindRow kRows[] = {
    {"TJButton", make<TJButton>, Sizing::Defaults, 96, 22, C | F | M, Overlay::Move, setUpButton,
     "text='按钮'; bullet=''; textSize=@TextSize:0; tabIconPosition=@TabIconPosition:0; fillet=@Fillet:1; "
     "shadow=@Shadow:0; shadowType=@ShadowType:0; pressDown=@PressDown:0; buttonHeight=@ButtonHeight:1; "
     "alignment=%titleAlign",
     0, 0, false},
    {"TJTag", make<TJTag>, Sizing::Defaults, 36, 18, M, Overlay::None, setUpTag,
     "text=%caption; lableAlign=@LableAlign:0; alignment=%titleAlign; rowHieght=''; fontColor=''; fontSize=''; "
     "font=''; bold=#Bold:1; italic=#Italic:1",
     0, 0, false},
    {"TJSelectFile", make<TJSelectFile>, Sizing::Defaults, 170, 22, M, Overlay::Move, nullptr,
     "alignment=%titleAlign", 0, 0, false},
    {"TJBadge", make<TJBadge>, Sizing::Defaults, 96, 22, C | F | M, Overlay::Move, setUpBadge,
     "text=%text; alignment=%titleAlign", 0, 0, false},
    {"TJSwitch", make<TJSwitch>, Sizing::Defaults, 74, 30, C | F | M, Overlay::Move, setUpSwitch,
     "labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; selected=#Selected:1; "
     "tabShowText=@TabShowText:0",
     0, 0, false},
    {"TJImageButton", make<TJImageButton>, Sizing::Defaults, 90, 50, C | F | M, Overlay::Move, setUpImageButton,
     "text='图片按钮'; image=''; imagePosition=@ImagePosition:4; textPosition=@TextPosition:4; marginsH='0'; "
     "marginsV='0'; imageSize='0|0'; textSize=@TextSize:0; textColor=@TextColor:0; hover=''; "
     "imageButtonBoder=@ImageButtonBoder:1; fillet=@Fillet:3; pressDown=@PressDown:0",
     0, 0, false},
    {"TJLabel", make<TJLabel>, Sizing::Defaults, 36, 18, M, Overlay::None, setUpLabel,
     "text='文本'; lableAlign=@LableAlign:0; alignment=%titleAlign; rowHieght=''; fontColor=''; "
     "fontSize=%labelFontSize; font=''; bold=#Bold:1; italic=#Italic:1",
     0, 0, false},
    {"TJIconfont", make<TJIconfont>, Sizing::Defaults, 24, 24, M, Overlay::Move, setUpIconfont,
     "text=''; alignment=%titleAlign; bullet=''; fontColor=''; backgroundColor=''; fontSize=''; rowHieght=''; "
     "backcolorType=@BackcolorType:0",
     0, 0, false},
    {"TJMutiText", make<TJMutiText>, Sizing::Defaults, 206, 24, M, Overlay::None, setUpMutiText,
     "memo=%caption; fontColor=''; fontSize=''; font=''; bold=#Bold:1; italic=#Italic:1", 0, 0, false},
    {"TJHtml", make<TJHtml>, Sizing::Defaults, 200, 42, 0, Overlay::Move, setUpHtml, "mutiText='HTML'", 0, 0, false},
    {"TJHtmlEditor", make<TJHtmlEditor>, Sizing::Defaults, 542, 252, C, Overlay::Move, setUpHtmlEditor,
     "labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; placeholder=''; mutiText=''", 0, 0, false},
    {"TJEdit", make<TJEdit>, Sizing::Defaults, 150, 20, C | M, Overlay::Move, setUpEdit,
     "text=''; placeholder=''; labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; "
     "extEditType=#ExtEditType:0; readOnly=#ReadOnly:1; buttonHeight=@ButtonHeight:1; htmlName=''",
     0, 0, false},
    {"TJMemo", make<TJMemo>, Sizing::MemoDefaults, 150, 122, C | M, Overlay::Move, setUpMemo,
     "memo=''; placeholder=''; labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; "
     "readOnly=#ReadOnly:1; htmlName=''",
     0, 0, false},
    {"TJChart", make<TJChart>, Sizing::Defaults, 432, 309, C, Overlay::Move, setUpChart,
     "chartType=@ChartType:0; theme=@Theme:0; legendLayout=@LegendLayout:0; legend=@Legend:0; "
     "labelRotate=@LabelRotate:3; showValue=#ShowValue:1; Border=#Border:1; chartData=%chartData",
     0, 0, false},
    {"TJDatemenu", make<TJDatemenu>, Sizing::Defaults, 200, 196, C, Overlay::Move, nullptr, "", 0, 0, false},
    {"TJRadioButton", make<TJRadioButton>, Sizing::Defaults, 69, 22, C | M, Overlay::Move, setUpRadio,
     "text='选项'; labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; selected=#Selected:1; "
     "groupId=''; htmlName=''",
     0, 0, false},
    {"TJCheckBox", make<TJCheckBox>, Sizing::Defaults, 69, 22, C | M, Overlay::Move, setUpCheckBox,
     "text='选项'; labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; selected=#Selected:1; "
     "htmlName=''",
     0, 0, false},
    {"TJTextLi", make<TJTextLi>, Sizing::Defaults, 253, 192, C | M, Overlay::None, setUpTextLi,
     "isHover=@IsHover:0; bright='0'; colNumber=@ColNumber:0; rowNumberer=#RowNumberer:1; bullet=''; "
     "list=%emptyList",
     0, 0, false},
    {"TJComboBox", make<TJComboBox>, Sizing::Defaults, 150, 20, C, Overlay::Move, setUpComboBox,
     "labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; buttonHeight=@ButtonHeight:1; "
     "bright='0'; list=%emptyList; htmlName=''",
     0, 0, false},
    {"TJListBox", make<TJListBox>, Sizing::Defaults, 185, 200, C, Overlay::Move, nullptr,
     "bright='0'; list=%emptyList; htmlName=''", 0, 0, false},
    {"TJPathNavigation", make<TJPathNavigation>, Sizing::Defaults, 185, 200, C, Overlay::Move, setUpPathNavigation,
     "alignment=@Alignment:2; list=%sampleList", 0, 0, false},
    {"TJPaging", make<TJPaging>, Sizing::Defaults, 185, 200, C, Overlay::Move, setUpPaging,
     "buttonHeight=@ButtonHeight:1; bright='0'; list=%sampleList", 0, 0, false},
    {"TJTreeView", make<TJTreeView>, Sizing::Defaults, 229, 256, C | M, Overlay::Move, setUpTreeView,
     "expandLevel=@ExpandLevel:1; Border=#Border:0; checkboxModel=#CheckboxModel:1", 0, 0, false},
    {"TJImages", make<TJImages>, Sizing::Defaults, 105, 105, M | HotSpotDrops, Overlay::None, setUpImages,
     "alignment=%titleAlign; buttonHeight=@ButtonHeight:1; circle=@Circle:1; image=''", 0, 0, false},
    {"TJExtMenuH", make<TJExtMenuH>, Sizing::Defaults, 480, 28, C, Overlay::Move, nullptr, "bright='-1'", 0, 0,
     false},
    {"TJToolbar", make<TJToolbar>, Sizing::Defaults, 500, 31, C | M, Overlay::None, setUpToolbar,
     "isRow=#IsRow:1; Border=#Border:0; toolbarType=%toolbarType; toolsBorder=@ToolsBorder:0; "
     "boderTop=@BoderTop:0; boderBottom=@BoderBottom:0; boderLeft=@BoderLeft:0; boderRight=@BoderRight:0",
     0, 0, false},
    {"TJSeparator", make<TJSeparator>, Sizing::Own, 0, 0, M, Overlay::None, setUpSeparator,
     "separatorType=%separatorType", 0, 0, false},
    {"TJMenuH", make<TJMenuH>, Sizing::Defaults, 500, 36, C, Overlay::Move, setUpMenuH,
     "bright='-1'; hover1=''; hover2=''; backgroundLevel1=''; backgroundLevel2=''; tree=%sampleMenu", 0, 0, false},
    {"TJMenuV", make<TJMenuV>, Sizing::Defaults, 95, 300, C, Overlay::Move, setUpMenuV,
     "bright='-1'; hover1=''; hover2=''; backgroundLevel1=''; backgroundLevel2=''; text=%menuTitle", 0, 0, false},
    {"TJMenuPop", make<TJMenuPop>, Sizing::Defaults, 280, 230, C, Overlay::Move, nullptr, "", 0, 0, false},
    {"TJPanel", make<TJPanel>, Sizing::Defaults, 220, 220, C | M, Overlay::None, setUpNoLines,
     "minHeight=''; panelWidth=''; layout=@Layout:0; alignment=%titleAlign; positionH=@PositionH:0; "
     "isRow=#IsRow:1; image=''; panelRepeat=@PanelRepeat:0; backgroundColor=''; panelBorder=@PanelBorder:0; "
     "boderTop=@BoderTop:0; boderBottom=@BoderBottom:0; boderLeft=@BoderLeft:0; boderRight=@BoderRight:0; "
     "boderColor=''; extScrollBar=#ExtScrollBar:1; fillet=@Fillet:0; shadow=@Shadow:0; shadowType=@ShadowType:0; "
     "backcolorType=@BackcolorType:0; htmlTag=@HtmlTag:0; lableAlign=@LableAlign:0; fontSize=''; font=''; "
     "bold=#Bold:1; italic=#Italic:1",
     0, 0, false},
    {"TJPopPanel", make<TJPopPanel>, Sizing::Defaults, 220, 220, C | M, Overlay::None, setUpNoLines,
     "rWidth=%popWidth; minHeight=''; image=''; panelRepeat=@PanelRepeat:0; backgroundColor=''; "
     "panelBorder=@PanelBorder:0; boderColor=''; fillet=@Fillet:0; open=#Open:0; closeMode=@CloseMode:0",
     0, 0, false},
    {"TJSideSlip", make<TJSideSlip>, Sizing::Defaults, 220, 220, C | M, Overlay::None, setUpNoLines,
     "backgroundColor=''; sideslip=@Sideslip:0", 0, 0, false},
    {"TJAbsolutediv", make<TJAbsolutediv>, Sizing::Defaults, 220, 220, C | M, Overlay::None, nullptr,
     "layer=@Layer:0", 0, 0, false},
    {"TJInputGroup", make<TJInputGroup>, Sizing::Defaults, 220, 220, C | M, Overlay::None, nullptr,
     "buttonHeight=@ButtonHeight:1; isRow=#IsRow:1", 0, 0, false},
    {"TJButtonGroup", make<TJButtonGroup>, Sizing::Defaults, 220, 60, C | M, Overlay::None, nullptr,
     "buttonHeight=@ButtonHeight:1; toolbarType=@ToolbarType:0; isRow=#IsRow:1", 0, 0, false},
    {"TJContainer", make<TJContainer>, Sizing::Defaults, 230, 260, C | M, Overlay::None, nullptr,
     "layout=@Layout:0; containerType=@ContainerType:0; bodyPadding=''; backgroundColor=''; "
     "regionBoder=#RegionBoder:0; containerPosition=@ContainerPosition:0",
     0, 0, false},
    {"TJRowContainer", make<TJRowContainer>, Sizing::Defaults, 220, 220, C | M, Overlay::None, nullptr,
     "image=''; panelRepeat=@PanelRepeat:0; backgroundColor=''", 0, 0, false},
    {"TJColContainer", make<TJColContainer>, Sizing::Defaults, 220, 220, C | M, Overlay::None, nullptr,
     "image=''; panelRepeat=@PanelRepeat:0; backgroundColor=''", 0, 0, false},
    {"TJCallout", make<TJCallout>, Sizing::Defaults, 220, 220, C | M, Overlay::None, setUpCallout,
     "isRow=#IsRow:1", 0, 0, false},
    {"TJRegion", make<TJRegion>, Sizing::Defaults, 180, 200, C | M, Overlay::None, setUpRegion,
     "layout=@Layout:0; splits=#Splits:1; splitsButton=#SplitsButton:1; image=''; panelRepeat=@PanelRepeat:0; "
     "backgroundColor=''; panelBorder=@PanelBorder:1; boderTop=@BoderTop:0; boderBottom=@BoderBottom:0; "
     "boderLeft=@BoderLeft:0; boderRight=@BoderRight:0; boderColor=''; regionBoder=#RegionBoder:0; "
     "extScrollBar=#ExtScrollBar:1",
     0, 0, false},
    {"TJGroupBox", make<TJGroupBox>, Sizing::Defaults, 220, 150, C, Overlay::None, setUpGroupBox,
     "text=%text; spacing=''; layout=@Layout:0; pack=@Pack:0; alignHbox=@AlignHbox:0", 0, 0, false},
    {"TJDialog", make<TJDialog>, Sizing::Defaults, 560, 410, C, Overlay::None, setUpDialog,
     "open=#Open:0; modal=#Modal:0; resize=#Resize:0; text=%title; bodyPadding=''; spacing=''; image=''; "
     "panelRepeat=@PanelRepeat:0; backgroundColor=''; boderColor=''; title=#Title:0; closeButton=#CloseButton:0; "
     "maxButton=#MaxButton:1; popup=#Popup:0; layout=@Layout:0; pack=@Pack:0; alignHbox=@AlignHbox:0; bullet=''; "
     "extScrollBar=#ExtScrollBar:1; collapseButton=#CollapseButton:1; showfooter=#Showfooter:0; "
     "buttonHeight=@ButtonHeight:1",
     0, 0, false},
    {"TJExtPanel", make<TJExtPanel>, Sizing::Defaults, 220, 220, C, Overlay::None, setUpExtPanel,
     "splitline=@Splitline:0; contentPadding=@ContentPadding:0; footerPadding=@FooterPadding:0; text=%title; "
     "bodyPadding=''; spacing=''; image=''; titleBackground=''; panelRepeat=@PanelRepeat:0; backgroundColor=''; "
     "fontColor=''; boderColor=''; backgroundTrans=#BackgroundTrans:1; title=#Title:0; "
     "backcolorType=@BackcolorType:0; titleRightText=''; titleRightLink=''; titleRightTarget=''; bullet=''; "
     "closeButton=#CloseButton:1; maxButton=#MaxButton:1; collapseButton=#CollapseButton:1; "
     "collapseAlign=#CollapseAlign:0; collapse=#Collapse:1; splits=#Splits:0; layout=@Layout:0; pack=@Pack:0; "
     "alignHbox=@AlignHbox:0; dock=@Dock:0; extScrollBar=#ExtScrollBar:1; Border=#Border:0; "
     "boderTop=@BoderTop:0; boderBottom=@BoderBottom:0; boderLeft=@BoderLeft:0; boderRight=@BoderRight:0; "
     "showfooter=#Showfooter:1; isRow=#IsRow:1",
     0, 0, false},
    {"TJInfobox", make<TJInfobox>, Sizing::Defaults, 220, 220, C, Overlay::None, setUpInfobox,
     "toolbarType=@ToolbarType:0; isRow=#IsRow:1", 0, 0, false},
    {"TJMedia", make<TJMedia>, Sizing::Defaults, 220, 220, C, Overlay::None, setUpMedia,
     "alignVLeft=#AlignVLeft:0; alignVRight=#AlignVRight:0; mediaType=@MediaType:0; isRow=#IsRow:1", 0, 0, false},
    {"TJWrapper", make<TJWrapper>, Sizing::Defaults, 220, 220, C, Overlay::None, setUpWrapper,
     "allScroll=@AllScroll:0; createCode=@CreateCode:0; containerType=@ContainerType:1; title=#Title:0; "
     "showLeftNav=#ShowLeftNav:0; showLogo=#ShowLogo:0; showfooter=#Showfooter:0; titleBackground=''; "
     "collapseButton=#CollapseButton:0; collapse=#Collapse:1; mutiTabs=#MutiTabs:0",
     0, 0, false},
    {"TJWebview", make<TJWebview>, Sizing::Defaults, 220, 320, C, Overlay::None, setUpWebview,
     "text=%title; backgroundColor=''; fontColor=''; titleRightLink=''; titleRightTarget=''; bullet=''", 0, 0,
     false},
    {"TJExtForm", make<TJExtForm>, Sizing::Defaults, 620, 430, C, Overlay::None, setUpExtForm,
     "text=%title; bullet=''; bodyPadding=''; spacing=''; image=''; panelRepeat=@PanelRepeat:0; "
     "backgroundColor=''; boderColor=''; backgroundTrans=#BackgroundTrans:1; title=#Title:0; "
     "closeButton=#CloseButton:1; collapseButton=#CollapseButton:1; collapseAlign=#CollapseAlign:0; "
     "collapse=#Collapse:1; splits=#Splits:1; layout=@Layout:0; pack=@Pack:0; alignHbox=@AlignHbox:0; "
     "dock=@Dock:0; extScrollBar=#ExtScrollBar:1; Border=#Border:0",
     0, 0, false},
    {"TJViewport", make<TJViewport>, Sizing::PageArea, 0, 0, C | M, Overlay::None, setUpViewport,
     "layout=@Layout:0; pack=@Pack:0; alignHbox=@AlignHbox:0; spacing=''", 0, 0, false},
    {"TJTabControl", make<TJTabControl>, Sizing::Defaults, 346, 300, C, Overlay::None, setUpTabs,
     "minHeight=''; tabType=@TabType:0; tabIconPosition=@TabIconPosition:0; tabShowText=@TabShowText:0; "
     "isRow=#IsRow:1; list=%tabList; bright='0'; backgroundLevel1=''; hover1=''; tabsWidth=''; "
     "closeButton=#CloseButton:1",
     0, 0, false},
    {"TJTurns", make<TJTurns>, Sizing::Defaults, 346, 300, C, Overlay::None, setUpTabs,
     "isRow=#IsRow:1; list=%tabList; bright='0'; interval=''", 0, 0, false},
    {"TJModelPage", make<TJModelPage>, Sizing::Defaults, 346, 300, C, Overlay::None, setUpTabs,
     "tabIconPosition=@TabIconPosition:0; tabShowText=@TabShowText:0; list=%tabList; bright='0'; "
     "backgroundLevel1=''; hover1=''; tabsWidth=''; closeButton=#CloseButton:1",
     0, 0, false},
    {"TJNavigation", make<TJNavigation>, Sizing::Defaults, 346, 300, C, Overlay::Move, setUpNavigation,
     "style=%navigationStyle; alignment=%titleAlign; tabIconPosition=@TabIconPosition:0; "
     "tabShowText=@TabShowText:0; colNum=%colNum; isBottom=#IsBottom:1; fontIconType=@FontIconType:0; "
     "fontIconType2=@FontIconType:0; fontColor='#000000'; fontColor2='#00E9FF'; fontIconColor='#000000'; "
     "fontIconColor2='#00E9FF'; backgroundColor=''; backgroundColor2='rgba(255,255,255,0)'; list=%tabList; "
     "bright='0'",
     0, 0, false},
    {"TJAccordion", make<TJAccordion>, Sizing::Defaults, 236, 450, C, Overlay::None, setUpAccordion,
     "isRow=#IsRow:1; list=%tabList; bright='0'; backgroundLevel1=''; hover1=''; tabsWidth=%tabsWidth; "
     "closeButton=#CloseButton:1",
     0, 0, false},
    {"TJHtmlForm", make<TJHtmlForm>, Sizing::Defaults, 150, 80, C | M, Overlay::None, nullptr,
     "alignment=%titleAlign; isRow=#IsRow:1", 0, 0, false},
    {"TJFormGroup", make<TJFormGroup>, Sizing::Defaults, 150, 80, C | M, Overlay::None, nullptr,
     "buttonHeight=@ButtonHeight:1; isRow=#IsRow:1", 0, 0, false},
    {"TJStatusbar", make<TJStatusbar>, Sizing::Crosswise, 500, 27, C | M, Overlay::None, nullptr,
     "region=@Region:3", 0, 0, false},
    {"TJIframe", make<TJIframe>, Sizing::Defaults, 300, 400, C, Overlay::Move, setUpIframe,
     "Border=#Border:1; ScrollBar=#ScrollBar:2; createCode=@CreateCode:0; PanelLink=''", 0, 0, false},
    {"TJPageComponents", make<TJPageComponents>, Sizing::Defaults, 148, 36, C, Overlay::Move, nullptr,
     "PanelLink=''; createCode=@CreateCode:0; bright2=''", 0, 0, false},
    {"TJTable", make<TJTable>, Sizing::Own, 0, 0, C, Overlay::None, setUpTable,
     "Border=#Border:1; isHover=@IsHover:0; isCondensed=@IsCondensed:1; hideHeaders=#HideHeaders:1; "
     "rowCount=%rows; colCount=%cols; boderLine='1'; cellpadding=%cellpadding; table=%tableRows",
     5, 4, true},
    {"TJList", make<TJList>, Sizing::Defaults, 300, 0, C, Overlay::None, setUpList,
     "backgroundColor=''; rowCount=%rows; navigateAarrow=#NavigateAarrow:1; table=%tableRows", 3, 1, false},
    {"TJLinkAarrow", make<TJLinkAarrow>, Sizing::Defaults, 300, 100, C, Overlay::None, setUpLinkAarrow,
     "backgroundColor=''; navigateAarrow=#NavigateAarrow:0", 0, 0, false},
    {"TJListTable", make<TJListTable>, Sizing::Defaults, 300, 0, C, Overlay::None, setUpListTable,
     "backgroundColor=''; rowCount=%rows; colCount=%cols; table=%tableRows", 3, 3, true},
    {"TJDataGrid", make<TJDataGrid>, Sizing::Own, 0, 0, 0, Overlay::None, setUpDataGrid,
     "Border=%gridBorder; hideHeaders=#HideHeaders:1; sort=#Sort:0; stripeRow=#StripeRow:0; "
     "columnLines=#ColumnLines:1; rowNumberer=#RowNumberer:1; paging=%gridPaging; rowNum=%gridRowNum; "
     "checkboxModel=#CheckboxModel:1; rowCount=%rows; colCount=%cols",
     20, 6, true},
    {"TJLink", make<TJLink>, Sizing::Defaults, 50, 22, M, Overlay::None, setUpLink,
     "text='链接'; alignment=%titleAlign", 0, 0, false},
    {"TJFlash", make<TJFlash>, Sizing::Crosswise, 220, 220, 0, Overlay::Move, nullptr, "flash=''; parameter=''", 0, 0,
     false},
    {"TJAnchor", make<TJAnchor>, Sizing::Own, 0, 0, M, Overlay::None, nullptr, "anchorName=''", 0, 0, false},
    {"TJScript", make<TJScript>, Sizing::Own, 0, 0, M, Overlay::None, nullptr,
     "scriptText=''; scriptUses='false'; scriptType='text/javascript'; scriptLanguage='javascript'", 0, 0, false},
    {"TJDateTimePicker", make<TJDateTimePicker>, Sizing::Defaults, 150, 20, C, Overlay::Move, setUpDateTimePicker,
     "labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; dateFormat=@DateFormat:0; htmlName=''", 0,
     0, false},
    {"TJTimeSelect", make<TJTimeSelect>, Sizing::Defaults, 150, 20, C, Overlay::Move, nullptr,
     "dateTimeSelectType=@DateTimeSelectType:0; resultShow=''", 0, 0, false},
    {"TJListSelect", make<TJListSelect>, Sizing::Defaults, 150, 20, C, Overlay::Move, nullptr,
     "showColNumber=@ShowColNumber:1; resultShow=''; valueType=@ValueType:0", 0, 0, false},
    {"TJProgressBar", make<TJProgressBar>, Sizing::Defaults, 268, 2, C, Overlay::Move, setUpProgressBar,
     "buttonHeight=@ButtonHeight:0; text=''; progress=@Progress:4", 0, 0, false},
    {"TJSlider", make<TJSlider>, Sizing::Defaults, 268, 20, C, Overlay::Move, setUpSlider,
     "labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; sliderType=@SliderType:0; "
     "sliderPosition='50'; sliderPosition2=''; maxValue='100'; minValue='0'; htmlName=''",
     0, 0, false},
    {"TJUpDownEdit", make<TJUpDownEdit>, Sizing::Defaults, 150, 20, C, Overlay::Move, setUpUpDownEdit,
     "buttonHeight=@ButtonHeight:1; labels=%labels; hideLabels=%hideLabels; labelsWidth=%labelsWidth; "
     "sliderPosition=%text; maxValue=''; minValue=''; step=''; htmlName=''",
     0, 0, false},
};

// #cls turns the class name into the kind string, so a frameset's key and its type cannot drift
// apart. The sizes are 0 because setUpFrameset() takes them from the page. The flags argument is
// added to EmptyCaption; the other fields are the same for these kinds.
#define FRAMESET(cls, flags)                                                                                         \
    {#cls, make<cls>, Sizing::FramePage, 0, 0, C | (flags), Overlay::Frames, setUpFrameset,                          \
     "Border=#Border:1; boderLine=%boderLine; ScrollBar=#ScrollBar:1", 0, 0, false}
// The first four carry OntoPage, the numbered ones pass 0. The index reads this table after kRows,
// so framesets come last in tableKinds().
const KindRow kFramesets[] = {
    FRAMESET(TJFramesetLeftRight, OntoPage),       FRAMESET(TJFramesetTopBottom, OntoPage),
    FRAMESET(TJFramesetLeftCenterRight, OntoPage), FRAMESET(TJFramesetTopCenterBottom, OntoPage),
    FRAMESET(TJFramesetOther1, 0),                 FRAMESET(TJFramesetOther2, 0),
    FRAMESET(TJFramesetOther3, 0),                 FRAMESET(TJFramesetOther4, 0),
    FRAMESET(TJFramesetOther5, 0),                 FRAMESET(TJFramesetOther6, 0),
    FRAMESET(TJFramesetOther7, 0),                 FRAMESET(TJFramesetOther8, 0),
    FRAMESET(TJFramesetOther9, 0),
};
#undef FRAMESET

// What every entry gets unless its kind says otherwise.
const char* const kCommon =
    "left=%left; top=%top; height=%height; width=%width; right=''; bottom=''; rWidth=''; rHeight=''; "
    "gridWidthPc=%grid; gridWidthPcBig=%grid; gridWidthPad=%grid; gridWidthPhone=%grid; offsetPc=''; "
    "offsetPcBig=''; offsetPad=''; offsetPhone=''; alignment=@Alignment:0; hidden=@Hidden:1; "
    "disabled=@Disabled:1; hint=''; hintTitle=''; hintDirection=@HintDirection:0; hintType=@HintType:0; "
    "link=''; target=''; action=''; tabindex=''; htmlId=%htmlId; style='默认'; additionalStyle=''; "
    "region=@Region:0; buttonColor=@ButtonColor:0; width1=%frameSize; width2=%frameSize; width3=%frameSize; "
    "width4=%frameSize; width5=%frameSize; height1=%frameSize; height2=%frameSize; height3=%frameSize; "
    "height4=%frameSize; height5=%frameSize; height6=%frameSize; PanelLink1=''; PanelLink2=''; PanelLink3=''; "
    "PanelLink4=''; PanelLink5=''; PanelLink6=''; tree=%none; hots=%none; datatable=%none";

// Splits at semicolons, then at the first equals sign, and trims both sides: "text='HTML';
// bullet=''" gives text the source 'HTML' and bullet the source '', quotes kept. A literal may
// hold an equals sign but no semicolon. If a name occurs twice, the later value wins. The text is
// read as UTF-8 because of the Chinese literals.
QHash<QString, QString> parseSources(const char* text)
{
    QHash<QString, QString> out;
    for (const QString& item : QString::fromUtf8(text).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // Drops pieces with no name or no equals sign. For an empty values string, as TJMenuPop
        // has, the map stays empty and the kind lives on the common values.
        if (eq > 0)
            out.insert(item.left(eq).trimmed(), item.mid(eq + 1).trimmed());
    }
    return out;
}

// Lookup form of the two tables, filled in the constructor. rows holds pointers into kRows and
// kFramesets, which are static, so they stay valid for the life of the program; sources holds the
// merged values, and order the kinds as listed.
struct Index {
    QHash<QString, const KindRow*> rows;
    QHash<QString, QHash<QString, QString>> sources;
    QHash<QString, QString> common;
    QStringList order;
    Index()
    {
        // Must come before the rows are added, as add() merges these values into the sources of
        // each kind.
        common = parseSources(kCommon);
        // Kinds must be unique across both tables: a second row of the same kind would replace the
        // first in rows and sources but appear twice in order.
        auto add = [&](const KindRow& row) {
            const QString kind = QString::fromLatin1(row.kind);
            rows.insert(kind, &row);
            order.append(kind);
            QHash<QString, QString> own = parseSources(row.values);
            // A kind's own value wins over the common one: TJStatusbar keeps region=@Region:3 and
            // not the common @Region:0, while names it does not mention, such as hint, come from
            // the common list.
            for (auto it = common.cbegin(); it != common.cend(); ++it)
                if (!own.contains(it.key()))
                    own.insert(it.key(), it.value());
            sources.insert(kind, own);
        };
        for (const KindRow& row : kRows)
            add(row);
        for (const KindRow& row : kFramesets)
            add(row);
    }
};

// Built on the first call and kept; the language makes this initialisation run once even if
// several threads arrive together.
const Index& index()
{
    static const Index idx;
    return idx;
}

} // namespace

// Null for an unknown or empty kind, so test the result before use, as pageDragDrop() does. The
// pointer refers to the static table and must not be freed.
const KindRow* kindRow(const QString& kind) { return index().rows.value(kind, nullptr); }

// An unknown kind gives a shared empty map, so the reference stays valid and lookups in it find
// nothing. For a known kind the common values are already merged in; adding commonSources() again
// is not needed.
const QHash<QString, QString>& kindSources(const QString& kind)
{
    static const QHash<QString, QString> none;
    const auto it = index().sources.constFind(kind);
    return it == index().sources.constEnd() ? none : *it;
}

const QHash<QString, QString>& commonSources() { return index().common; }

// Kinds in table order; the caller gets a list of its own.
QStringList tableKinds() { return index().order; }

} // namespace pagedrop
