/*
 * Turns the stored XML of one page component into a live Qt control. A constant table has one row
 * per component class name: a maker, constants for caption, geometry, mouse handlers and overlay,
 * an optional preparing function and a reader. blockFor finds the row through a hash built on
 * first use. The readers pull element texts through Context and pass them to the control's
 * setters, usually values first and the build or layout call last, because those calls work on
 * what was set before. Controls travel as QWidget pointers and are cast back without a check, so a
 * row must pair a reader with a class it fits.
 */
#include "pageload/loadblocks.h"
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
#include "components/partcap.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "platform/TStringList.h"
#include "platform/canvasextent.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include <QHash>

namespace pageload {

// ---- Context ----

QString Context::text(const char* element) const
{
    // Element names here are plain ASCII literals: looked up as they stand, with no text
    // made of them for each of a page's thousands of reads.
    if (node.isNull())
        return node.findChild(QLatin1String(element)).text(); // raises as for any missing entry
    // pugixml returns an empty handle for a child that does not exist, which tests as false. A
    // missing element therefore reads as empty text, and callers cannot tell it from an element
    // that is present but blank.
    const pugi::xml_node child = node.raw().child(element);
    return child ? platform::XmlNode(child).text() : QString();
}

// Reads a number that has to be there. Text that strToInt refuses raises EConvertError, which
// leaves the calling reader at that point with its earlier setters already applied and its later
// build or layout calls not run.
int Context::integer(const char* element) const
{
    const QString value = text(element);
    int n = 0;
    if (!TFormFunction::strToInt(value, n))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value (%2)")
                                          .arg(value, QLatin1String(element)));
    // Reached only after a successful conversion, so the 0 that n starts with is never handed out
    // in place of a bad value.
    return n;
}

// The forgiving counterpart of integer for label widths: "65" gives 65, while text that is not an
// integer, such as "wide", gives 40 instead of raising an error.
int Context::widthOr40(const char* element) const
{
    const QString value = text(element);
    return TFormFunction::isInteger(value) ? value.toInt() : 40;
}

// The folder name is appended directly, so projectDir must already end with a separator. Callers
// have to expect an empty result, which pictureOrStandIn treats as having no usable path.
QString Context::filesPath(const QString& stored) const
{
    return platform::fs::confined(OpenProject->projectDir + QStringLiteral("files"), stored);
}

namespace {

using platform::TColor;
using HS = canvas::HandlerSet;

constexpr TColor clBtnFace = 0xF0F0F0;

// Gives every component class a plain function with the same signature, so that the table can hold
// the makers as ordinary function pointers. The owner and the Qt parent are separate arguments and
// need not be the same object.
template <class T>
QWidget* make(platform::Owner* owner, QWidget* parent)
{
    return new T(owner, parent);
}

// Made before it joins its parent, for kinds whose making needs no parent: a part
// shown under a shown parent posts that parent a layout request, which Qt merges by
// searching its queue of posted events; made apart, the whole component is shown once.
// Under a parent that is not on screen (a page being built out of view) nothing is
// posted either way, and making it in place spares making a window and moving it in.
template <class T>
QWidget* makeApart(platform::Owner* owner, QWidget* parent)
{
    if (parent && !parent->isVisible())
        return new T(owner, parent);
    // Also taken when there is no parent at all. QWidget::setParent leaves a widget hidden even if
    // it was visible before, so whoever called the maker still has to show the control.
    auto* control = new T(owner, nullptr);
    control->setParent(parent);
    return control;
}

// A static_cast checks nothing at run time. It holds only because the table pairs each reader with
// a maker of the same class or of one derived from it; a row that mixes them up still compiles and
// gives undefined behaviour.
template <class T>
T* as(QWidget* w)
{
    return static_cast<T*>(w);
}

// Text made only of characters that trimmed removes counts as blank too, so a stored value of a
// few spaces is handled like an empty one wherever this is used instead of isEmpty.
bool isBlank(const QString& text) { return TFormFunction::trimmed(text).isEmpty(); }

// Joins the parts with no separator after appPath, so appPath must already end with one. The name
// goes through QLatin1String and therefore has to be a Latin-1 literal.
QString programPicture(const char* name)
{
    return Program->appPath + QStringLiteral("images\\") + QLatin1String(name);
}

// A page's picture: the project's file when it exists, else the not-found picture;
// a blank name gives the default picture.
QString pictureOrStandIn(const Context& c, const QString& stored)
{
    if (isBlank(stored))
        return programPicture("defaultImage.JPG");
    // The empty path is tested before the disk is asked. A stored name for which filesPath gives
    // nothing thus ends at the not-found picture, just like a name whose file has been deleted.
    const QString path = c.filesPath(stored);
    if (!path.isEmpty() && platform::fs::fileExists(path))
        return path;
    return programPicture("imageNoFound.JPG");
}

// A picture a setter shows only when the file exists: blank or outside "files" is none.
QString pictureOrNone(const Context& c, const QString& stored)
{
    return isBlank(stored) ? QString() : c.filesPath(stored);
}

// Used for the inner panels of composite controls. The caption is cleared after the name is set,
// so whatever naming may leave in the caption does not stay visible; keep that order.
void nameAndClear(QWidget* part, const QString& name)
{
    auto* control = static_cast<platform::TControl*>(part);
    control->setName(name);
    control->setCaption(QString());
}

// Works on a copy of the label's present font and sets it back whole, so settings made earlier are
// carried along. Callers set the font size first for that reason. Bold and italic are only ever
// switched on here, and a "no" leaves the font as it was.
void applyFontStyle(const Context& c, platform::TLabel* label)
{
    QFont font = label->Font();
    // An empty name names no font: the label keeps the one it was made with, as a
    // freshly dropped one shows it.
    if (!isBlank(c.text("font")))
        font.setFamily(c.text("font"));
    if (c.yes("bold"))
        font.setBold(true);
    if (c.yes("italic"))
        font.setItalic(true);
    label->setFont(font);
}

// White text is shown on grey so it stays readable on the canvas.
void applyTextColour(const Context& c, platform::TLabel* label)
{
    const QString colour = c.text("fontColor");
    if (!isBlank(colour)) {
        label->setFontColor(TFormFunction::htmlColorToColor(colour));
        // The colour is read back from the label instead of comparing the stored text, so every
        // notation that converts to white is caught. "#FFFFFF", for instance, gives an opaque
        // label on 0x808080, while "#FF0000" gives a transparent one.
        if (label->FontColor() == platform::clWhite) {
            label->setTransparent(false);
            label->setColor(0x808080);
        } else {
            label->setTransparent(true);
            label->setColor(clBtnFace);
        }
    } else {
        // Without a stored colour all three properties are still set, so the result does not
        // depend on what the label showed before.
        label->setTransparent(true);
        label->setFontColor(platform::clBlack);
        label->setColor(clBtnFace);
    }
}

// The three label settings shared by the captioned inputs. Only the width is turned into a number;
// hideLabels goes on as the stored text, and the control decides what it means.
void captionLabel(const Context& c, TCaptionLabelPanel* w)
{
    w->setLabelsCaption(c.text("labels"));
    w->setHideLabels(c.text("hideLabels"));
    w->setLabelsWidth(c.widthOr40("labelsWidth"));
}

// The children of "list"/"name", one item text each.
QStringList listItems(const Context& c)
{
    QStringList items;
    const platform::XmlNode list = c.node.findChild(QStringLiteral("list"));
    // A null list is passed along instead of being searched, because findChild on a null node
    // raises an error. The single isNull test below then covers both a missing "list" and a
    // missing "name".
    const platform::XmlNode names = list.isNull() ? list : list.findChild(QStringLiteral("name"));
    // The count is put to partcap::admit before any item is read. A refusal gives an empty result,
    // not a shortened one, so callers must cope with having no items at all.
    if (names.isNull() || !partcap::admit(QStringLiteral("items of"), c.name, names.childCount()))
        return items;
    for (const platform::XmlNode& item : names.children())
        items.append(item.text());
    return items;
}

// Top-level items of the menu tree.
TStringList menuEntries(const Context& c)
{
    // Starts empty and is returned that way when the tree is missing or its size is refused, so
    // the menu readers go on and build a menu without entries.
    TStringList entries;
    const platform::XmlNode tree = c.node.findChild(QStringLiteral("tree"));
    const platform::XmlNode view = tree.isNull() ? tree : tree.findChild(QStringLiteral("treeview"));
    if (view.isNull() || !partcap::admit(QStringLiteral("menu items of"), c.name, view.childCount()))
        return entries;
    for (const platform::XmlNode& item : view.children()) {
        // The element name has to be spelled exactly as the page stores it; correcting the
        // spelling here would make every item look as if it had no parent entry.
        const platform::XmlNode parent = item.findChild(QStringLiteral("pareantId"));
        // Only items whose parent text is exactly "0" are taken, and an item without that element
        // is skipped. Parents of 0, 1 and 0 give two entries, the first and the third item.
        if (!parent.isNull() && parent.text() == QLatin1String("0")) {
            const platform::XmlNode name = item.findChild(QStringLiteral("name"));
            // A top-level item without a name still adds an empty entry, so the entries after it
            // keep their positions.
            entries.Add(name.isNull() ? QString() : name.text());
        }
    }
    return entries;
}

// Returns the children of "list" itself, whereas listItems goes one level deeper into "name". The
// tab readers use these rows and cut the text at '|' or hand it on whole. A missing list or a
// refused count both give no rows.
QList<platform::XmlNode> listRows(const Context& c)
{
    const platform::XmlNode list = c.node.findChild(QStringLiteral("list"));
    if (list.isNull() || !partcap::admit(QStringLiteral("tabs of"), c.name, list.childCount()))
        return {};
    return list.children();
}

// Tells loadTreeItems whether the tree belongs to a linked page or to the page itself. It has to
// agree with the storedName passed in the same call.
QString treeSource(const Context& c) { return c.inFrame() ? QStringLiteral("frame") : QStringLiteral("page"); }

// A panel colour that always ends as a colour text.
void backgroundOr(const Context& c, TPanelBase* w, TColor fallback)
{
    const QString colour = c.text("backgroundColor");
    // The setter takes a text, so a fallback given as a TColor is converted first. A stored colour
    // is passed on just as it was written.
    w->setBackgroundColor(isBlank(colour) ? TFormFunction::colorToHex(fallback) : colour);
}

// Edge lines take "boderColor" only while they are shown.
void lineColour(const Context& c, TPanelBase* w)
{
    // Looks at the control's line type, not at the XML, so setLineType must have run before. With
    // "no" the control keeps the line colour it already has.
    if (w->LineType() == QLatin1String("no"))
        return;
    const QString colour = c.text("boderColor");
    w->setLineColor(isBlank(colour) ? w->defaultLineColor : TFormFunction::htmlColorToColor(colour));
}

void panelPicture(const Context& c, TPanelBase* w)
{
    const QString image = c.text("image");
    w->setImage(isBlank(image) ? QString() : c.filesPath(image));
}

// ---- plain containers ----

struct PanelLook {
    bool border, background, backType, lineColor, repeat, image;
    TColor fallback;
};

// One reader for the plain panels, with flags that choose which elements a class takes.
// TJSideSlip, for example, turns on the background alone with 0x808080 as its fallback, so its
// other panel elements are never read. Ordinary ifs are enough because every call is on TPanelBase
// and compiles for each combination.
template <bool border, bool background, bool backType, bool line, bool repeat, bool image, TColor fallback = 0xFFFFFF>
void readPanel(Context& c, QWidget* widget)
{
    auto* w = as<TPanelBase>(widget);
    // Must stay ahead of the line colour below, which depends on the line type set here.
    if (border)
        w->setLineType(c.text("panelBorder"));
    if (background)
        backgroundOr(c, w, fallback);
    // The background colour has been applied by now, so in Bootstrap projects this type is set on
    // top of it. In other projects the element is ignored.
    if (backType && OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        w->setBackcolorType(c.text("backcolorType"));
    if (line)
        lineColour(c, w);
    if (repeat)
        w->setBackgroundRepeat(c.text("panelRepeat"));
    if (image)
        panelPicture(c, w);
}

// Used by rows whose component has nothing of its own to load. It keeps the reader column filled
// in every row, while the preparing column may be null.
void readNothing(Context&, QWidget*) {}

// ---- buttons, tags, labels, hot spots ----

void beforeButton(Context&, QWidget* w) { as<TPanelBase>(w)->setBackgroundColor(QStringLiteral("#D7E3F9")); }

// Every property that affects the button's contents is set before the closing arrangeImageAndText
// call, which places text and icon from them. A new property that changes their size belongs above
// that call.
void readButton(Context& c, QWidget* widget)
{
    auto* w = as<TJButton>(widget);
    w->setText(c.text("text"));
    w->setTextSize(c.text("textSize"));
    // The sheet offers the colour in every framework and the canvas keeps what it
    // shows; a new button of the other frameworks keeps its own blue for "default".
    const bool flow = OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap"));
    // Outside the two named frameworks "default" skips the setter, and any other value, such as
    // "red", is applied. Inside them the setter runs for "default" as well.
    if (flow || c.text("buttonColor") != QLatin1String("default"))
        w->setColorStyle(c.text("buttonColor"));
    // The margins are fixed values here, not read from the page; the other frameworks keep the
    // margins the button was made with.
    if (flow) {
        w->setMarginsV(QStringLiteral("10"));
        w->setMarginsH(QStringLiteral("10"));
    }
    w->setFileName(pictureOrNone(c, c.text("bullet")));
    w->setIconPosition(c.text("tabIconPosition"));
    w->arrangeImageAndText();
}

void readTag(Context& c, QWidget* widget)
{
    auto* w = as<TJTag>(widget);
    w->setCaption(c.text("text"));
    // The style is applied before the stored font colour, so that a colour chosen for the text has
    // the last word over whatever the style sets.
    w->setColorStyle(c.text("buttonColor"));
    // The colour the sheet painted stays after a reopen.
    if (!isBlank(c.text("fontColor")))
        w->setFontColor(TFormFunction::htmlColorToColor(c.text("fontColor")));
    w->setFontSize(c.text("fontSize"));
    applyFontStyle(c, w);
}

// Text and colour style are both in place before the parts are laid out; the layout call belongs
// last.
void readBadge(Context& c, QWidget* widget)
{
    auto* w = as<TJBadge>(widget);
    w->setText(c.text("text"));
    w->setColorStyle(c.text("buttonColor"));
    w->layoutParts();
}

void readSwitch(Context& c, QWidget* widget)
{
    auto* w = as<TJSwitch>(widget);
    w->setColorStyle(c.text("buttonColor"));
    w->setShowText(c.text("tabShowText"));
    w->setChecked(c.yes("selected"));
    // The caption goes directly to the inner Labels part, which is why captionLabel is not used
    // here although the same three elements are read.
    w->Labels->setCaption(c.text("labels"));
    w->setHideLabels(c.text("hideLabels"));
    w->setLabelsWidth(c.widthOr40("labelsWidth"));
    w->layoutParts();
}

void readImageButton(Context& c, QWidget* widget)
{
    auto* w = as<TJImageButton>(widget);
    w->setText2(c.text("text"));
    // An empty name gives the "files" folder itself, which names no picture.
    const QString image = c.text("image");
    w->setFileName(image.isEmpty() ? OpenProject->projectDir + QStringLiteral("files\\") : c.filesPath(image));
    w->setTextColor(c.text("textColor"));
    w->setImagePosition(c.text("imagePosition"));
    w->setTextPosition(c.text("textPosition"));
    w->setMarginsH(c.text("marginsH"));
    w->setMarginsV(c.text("marginsV"));
    w->setTextSize(c.text("textSize"));
    w->setColorStyle(c.text("buttonColor"));
    // Closes the reader because image position, text position, margins and text size all have to
    // be known before the two parts can be arranged.
    w->arrangeImageAndText();
}

void readLabel(Context& c, QWidget* widget)
{
    auto* w = as<TJLabel>(widget);
    w->setCaption(c.text("text"));
    w->setLableAlign(c.text("lableAlign"));
    // In Bootstrap projects the colour style comes first and applyTextColour follows, so the
    // label's own text colour is applied over the style.
    if (OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        w->setColorStyle(c.text("buttonColor"));
    applyTextColour(c, w);
    // The stored size is resolved together with the component class and the "style" element before
    // it is set. It has to precede applyFontStyle, which copies the font as it stands at that
    // moment.
    w->setFontSize(OpenProject->getFontSize(c.text("fontSize"), QStringLiteral("TJLabel"), c.text("style")));
    applyFontStyle(c, w);
}

// ---- icon fonts, texts, HTML ----

void readIconfont(Context& c, QWidget* widget)
{
    auto* w = as<TJIconfont>(widget);
    w->setFontColor(c.text("fontColor"));
    w->setFontSize(c.text("fontSize"));
    w->setRowHieght(c.text("rowHieght"));
    w->setBadge(c.text("text"));
    w->setBadgeColor(c.text("backcolorType"));
    if (OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        w->setColorStyle(c.text("buttonColor"));
    // A blank "bullet" shows the default picture and a missing file the not-found picture, so the
    // control is always given a picture name.
    w->setFileName(pictureOrStandIn(c, c.text("bullet")));
    w->layoutParts();
}

void readMutiText(Context& c, QWidget* widget)
{
    auto* w = as<TJMutiText>(widget);
    w->setCaption(c.text("memo"));
    // The same order as for labels: colour, then size, then font name and style, since the last
    // step rewrites the font from its current state.
    applyTextColour(c, w);
    w->setFontSize(c.text("fontSize"));
    applyFontStyle(c, w);
}

void readHtml(Context& c, QWidget* w) { as<TJHtml>(w)->setText(c.text("mutiText")); }

void readHtmlEditor(Context& c, QWidget* widget)
{
    auto* w = as<TJHtmlEditor>(widget);
    w->setText(c.text("mutiText"));
    captionLabel(c, w);
}

// ---- menus, tool bars ----

template <class T>
void readMenuList(Context& c, QWidget* widget)
{
    // Shared by three menu classes, which need setBrightIndex and setMenuList in common.
    auto* w = as<T>(widget);
    // Decided at compile time, so setTitle is compiled for TJMenuV only; the other menu classes
    // need no such method.
    if constexpr (std::is_same_v<T, TJMenuV>)
        w->setTitle(c.text("text"));
    const TStringList entries = menuEntries(c);
    // The highlighted index is set before the list, so it is already known when the entries
    // arrive. A bad number raises here, before the menu's list is touched.
    w->setBrightIndex(c.integer("bright"));
    w->setMenuList(entries);
}

void readMenuPop(Context& c, QWidget* widget)
{
    auto* w = as<TJMenuPop>(widget);
    // This is a plain assignment to a field that builds nothing by itself, hence the explicit
    // buildMenuItems call after it.
    w->items = menuEntries(c);
    w->buildMenuItems();
}

void readToolbar(Context& c, QWidget* widget)
{
    auto* w = as<TJToolbar>(widget);
    w->setLineVisible(c.yes("Border"));
    w->setToolbarType(c.text("toolbarType"));
}

void readSeparator(Context& c, QWidget* w) { as<TJSeparator>(w)->setSeparatorType(c.text("separatorType")); }

void readCallout(Context& c, QWidget* w) { as<TJCallout>(w)->setColorStyle(c.text("buttonColor")); }

// ---- group boxes and titled panels ----

void beforeGroupBox(Context& c, QWidget* widget)
{
    nameAndClear(as<TJGroupBox>(widget)->panel, c.name + QStringLiteral("_panel"));
}

void readGroupBox(Context& c, QWidget* w) { as<TJGroupBox>(w)->setText(c.text("text")); }

// Names the inner panels after the component, so that "Dialog1" gets "Dialog1_panel",
// "Dialog1_title" and "Dialog1_footer". The drop area in the title is the part that carries the
// "_title" name, while the picture settings go to panelTitle. Both TJDialog and TJExtPanel use
// this.
void beforeDialog(Context& c, QWidget* widget)
{
    auto* w = as<TDialogBase>(widget);
    nameAndClear(w->panel, c.name + QStringLiteral("_panel"));
    nameAndClear(w->panelTitleDrop, c.name + QStringLiteral("_title"));
    nameAndClear(w->panelFooter, c.name + QStringLiteral("_footer"));
    w->panelTitle->setBackgroundRepeat(QStringLiteral("repeat-x"));
}

// Only the body panel is named for this kind. The title picture is set here because readExtForm
// does not read "titleBackground", so nothing replaces it later.
void beforeExtForm(Context& c, QWidget* widget)
{
    auto* w = as<TDialogBase>(widget);
    nameAndClear(w->panel, c.name + QStringLiteral("_panel"));
    w->panelTitle->setBackgroundRepeat(QStringLiteral("repeat-x"));
    w->panelTitle->setImage(programPicture("extPanelTitile.bmp"));
}

// Three outcomes: a stored picture is used in any framework, a blank one gives the default strip
// outside Bootstrap, and a blank one in Bootstrap leaves the title's image untouched.
void titleBackground(Context& c, TDialogBase* w)
{
    const QString picture = c.text("titleBackground");
    if (!isBlank(picture))
        w->panelTitle->setImage(c.filesPath(picture));
    else if (!OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        w->panelTitle->setImage(programPicture("extPanelTitile.bmp"));
}

// Blank colours fall back to a white body and the control's own defaultLineColor. Unlike
// lineColour, this sets the line colour whatever the line type is.
void bodyColour(Context& c, TDialogBase* w)
{
    const QString colour = c.text("backgroundColor");
    w->panel->setBackgroundColor(isBlank(colour) ? TFormFunction::colorToHex(platform::clWhite) : colour);
    const QString line = c.text("boderColor");
    w->setLineColor(isBlank(line) ? w->defaultLineColor : TFormFunction::htmlColorToColor(line));
}

void bodyPicture(Context& c, TDialogBase* w)
{
    w->panel->setBackgroundRepeat(c.text("panelRepeat"));
    const QString image = c.text("image");
    // A blank image still calls the setter, with an empty name, so the panel is explicitly told to
    // have no picture.
    w->panel->setImage(isBlank(image) ? QString() : c.filesPath(image));
}

void titleIcon(Context& c, TDialogBase* w) { w->setTitleIcon(pictureOrNone(c, c.text("bullet"))); }

void readDialog(Context& c, QWidget* widget)
{
    auto* w = as<TDialogBase>(widget);
    // The colour style goes first, so that the title picture and the body and line colours read
    // below are applied over it and not the other way round.
    w->setColorStyle(c.text("buttonColor"));
    w->setFooterVisible(c.yes("showfooter"));
    titleBackground(c, w);
    bodyColour(c, w);
    w->setTitle(c.text("text"));
    titleIcon(c, w);
    w->setTitleVisible(c.yes("title"));
    w->setCollapseButton(c.yes("collapseButton"));
    w->setCloseButton(c.yes("closeButton"));
    w->setMaxButton(c.yes("maxButton"));
    bodyPicture(c, w);
}

void readExtPanel(Context& c, QWidget* widget)
{
    auto* w = as<TDialogBase>(widget);
    const QString backType = c.text("backcolorType");
    // A background type other than empty or "default" takes the place of the button colour, which
    // is then not read at all. "default" and a missing element both lead to the colour style.
    if (!backType.isEmpty() && backType != QLatin1String("default"))
        w->setBackcolorType(backType);
    else
        w->setColorStyle(c.text("buttonColor"));
    w->setFooterVisible(c.yes("showfooter"));
    const QString colour = c.text("fontColor");
    const TColor font = isBlank(colour) ? platform::clBlack : TFormFunction::htmlColorToColor(colour);
    // Both title texts, left and right, share the one stored font colour, with black when none is
    // stored.
    w->labels->setFontColor(font);
    w->labelsRight->setFontColor(font);
    w->setLineVisible(c.yes("Border"));
    titleBackground(c, w);
    bodyColour(c, w);
    w->setTitle(c.text("text"));
    w->setTitleRight(c.text("titleRightText"));
    titleIcon(c, w);
    w->setTitleVisible(c.yes("title"));
    w->setCollapseButton(c.yes("collapseButton"));
    w->setMaxButton(c.yes("maxButton"));
    w->setCollapseAlign(c.text("collapseAlign"));
    w->setCloseButton(c.yes("closeButton"));
    bodyPicture(c, w);
}

// Reads a smaller set than the other titled panels: colour style, footer, maximise button and
// title background are left out, the title picture having been fixed in beforeExtForm.
void readExtForm(Context& c, QWidget* widget)
{
    auto* w = as<TDialogBase>(widget);
    w->setLineVisible(c.yes("Border"));
    bodyColour(c, w);
    w->setTitle(c.text("text"));
    titleIcon(c, w);
    w->setCollapseButton(c.yes("collapseButton"));
    w->setTitleVisible(c.yes("title"));
    w->setCollapseAlign(c.text("collapseAlign"));
    w->setCloseButton(c.yes("closeButton"));
    bodyPicture(c, w);
}

// ---- composites ----

void beforeInfobox(Context& c, QWidget* widget)
{
    auto* w = as<TJInfobox>(widget);
    nameAndClear(w->panel, c.name + QStringLiteral("_panel"));
    nameAndClear(w->panelFooter, c.name + QStringLiteral("_footer"));
}

// Has no layout call of its own; the two setters are all that is read for this kind.
void readInfobox(Context& c, QWidget* widget)
{
    auto* w = as<TJInfobox>(widget);
    w->setToolbarType(c.text("toolbarType"));
    w->setColorStyle(c.text("buttonColor"));
}

void beforeMedia(Context& c, QWidget* widget)
{
    auto* w = as<TJMedia>(widget);
    nameAndClear(w->panel, c.name + QStringLiteral("_panel"));
    nameAndClear(w->panelTitle, c.name + QStringLiteral("_title"));
    nameAndClear(w->panelFooter, c.name + QStringLiteral("_footer"));
}

void readMedia(Context& c, QWidget* widget)
{
    auto* w = as<TJMedia>(widget);
    w->setColorStyle(c.text("buttonColor"));
    w->setMediaType(c.text("mediaType"));
    // Runs after the media type, so the parts are placed for the type that was read and not for
    // the one the control was made with.
    w->layoutParts();
}

// The wrapper has five named areas. Each suffix must stay different, since the name is the only
// thing that tells these panels apart by text.
void beforeWrapper(Context& c, QWidget* widget)
{
    auto* w = as<TJWrapper>(widget);
    nameAndClear(w->panel, c.name + QStringLiteral("_panel"));
    nameAndClear(w->panelTitleDrop, c.name + QStringLiteral("_title"));
    nameAndClear(w->panelTitleLogo, c.name + QStringLiteral("_logo"));
    nameAndClear(w->panelLeftNav, c.name + QStringLiteral("_left"));
    nameAndClear(w->panelFooter, c.name + QStringLiteral("_footer"));
}

void readWrapper(Context& c, QWidget* widget)
{
    auto* w = as<TJWrapper>(widget);
    w->setColorStyle(c.text("buttonColor"));
    w->setLeftNavVisible(c.yes("showLeftNav"));
    w->setLogoVisible(c.yes("showLogo"));
    w->setFooterVisible(c.yes("showfooter"));
    w->panelTitle->setBackgroundRepeat(QStringLiteral("repeat-x"));
    // A blank title background means no picture here; there is no default strip as in
    // titleBackground.
    w->panelTitle->setImage(pictureOrNone(c, c.text("titleBackground")));
    w->setTitleVisible(c.yes("title"));
    w->setCollapseButton(c.yes("collapseButton"));
}

void beforeWebview(Context& c, QWidget* widget) { nameAndClear(as<TJWebview>(widget)->panel, c.name + QStringLiteral("_panel")); }

// Colours left blank fall back to black text and a "#F7F7F7" top bar, so both parts are coloured
// in either case.
void readWebview(Context& c, QWidget* widget)
{
    auto* w = as<TJWebview>(widget);
    const QString colour = c.text("fontColor");
    w->labels->setFontColor(isBlank(colour) ? platform::clBlack : TFormFunction::htmlColorToColor(colour));
    const QString background = c.text("backgroundColor");
    w->panelTop->setBackgroundColor(isBlank(background) ? QStringLiteral("#F7F7F7") : background);
    w->setTitle(c.text("text"));
    w->setTitleIcon(pictureOrNone(c, c.text("bullet")));
}

// ---- tab kinds ----

// "bright" selects a tab only when it names one; the constructor's first tab stays otherwise.
int selection(Context& c, int tabs, int current)
{
    // With three tabs a stored 2 is used, while 3 or -1 gives back the current index. With no tabs
    // no value fits, so the current index stays.
    const int bright = c.integer("bright");
    return bright >= 0 && bright < tabs ? bright : current;
}

// The flags say which elements a tab class takes: TJTabControl reads type, icons and colour,
// TJModelPage only the icon settings and TJTurns none of them. The rows and the selected index are
// read for all three.
template <bool type, bool icons, bool colour>
void readTabControl(Context& c, QWidget* widget)
{
    auto* w = as<TJTabControl>(widget);
    w->TabList().Clear();
    for (const platform::XmlNode& row : listRows(c)) {
        const QString text = row.text();
        // Each row is one text cut at '|': field 1 is the caption and field 8 the picture. Both
        // lists get one entry per row, so that they share the same index.
        w->TabList().Add(TFormFunction::nthField(text, QLatin1Char('|'), 1));
        w->TabImageList().Add(TFormFunction::nthField(text, QLatin1Char('|'), 8));
    }
    if (type)
        w->setTabType(c.text("tabType"));
    if (icons) {
        w->setTabIconPosition(c.text("tabIconPosition"));
        w->setTabShowText(c.text("tabShowText"));
    }
    // Has to follow the loop, since the stored index is checked against the number of captions
    // just added, and precede the two build calls, which work from the lists and the index.
    w->setItemIndex(selection(c, w->TabList().Count(), w->ItemIndex()));
    if (colour)
        w->setColorStyle(c.text("buttonColor"));
    w->buildSheets();
    w->buildTabButtons();
}

void readNavigation(Context& c, QWidget* widget)
{
    auto* w = as<TJNavigation>(widget);
    w->setColNum(c.integer("colNum"));
    w->setFontColor(c.text("fontColor"));
    w->setFontColor2(c.text("fontColor2"));
    w->setFontIconColor(c.text("fontIconColor"));
    w->setFontIconColor2(c.text("fontIconColor2"));
    w->setBgColor(c.text("backgroundColor"));
    w->setBgColor2(c.text("backgroundColor2"));
    w->TabList()->Clear();
    // The whole row text is stored, without cutting out fields as readTabControl does, so the
    // control itself receives everything between the '|' signs.
    for (const platform::XmlNode& row : listRows(c))
        w->TabList()->Add(row.text());
    w->setTabIconPosition(c.text("tabIconPosition"));
    w->setTabShowText(c.text("tabShowText"));
    w->setItemIndex(selection(c, w->TabList()->Count(), w->ItemIndex()));
    // Columns, colours, rows, icon settings and the selected index are all set by now; the tabs
    // are built once from the finished state.
    w->buildNavigationTabs();
}

void readAccordion(Context& c, QWidget* widget)
{
    auto* w = as<TJAccordion>(widget);
    // The element is called a width but is used as the height of the accordion's buttons, after
    // going through canvasSize.
    w->setTabButtonHeight(platform::canvasSize(c.integer("tabsWidth")));
    w->setColorStyle(c.text("buttonColor"));
    w->TabList().Clear();
    for (const platform::XmlNode& row : listRows(c))
        w->TabList().Add(TFormFunction::nthField(row.text(), QLatin1Char('|'), 1));
    // Checked against the list filled just above, so it cannot move before the loop. The buttons
    // are then built before the sheets, the reverse of readTabControl.
    w->setItemIndex(selection(c, w->TabList().Count(), w->ItemIndex()));
    w->buildTabButtons();
    w->buildSheets();
}

// ---- form containers and link holders ----

void readFormGroup(Context& c, QWidget* w) { as<TJFormGroup>(w)->setColorStyle(c.text("buttonColor")); }

void readIframe(Context& c, QWidget* widget)
{
    auto* w = as<TJIframe>(widget);
    w->Boder = c.text("Border");
    w->setScrollBars(c.integer("ScrollBar"));
    // The link is followed last, when border and scroll bars are already set. An empty link leaves
    // the frame without content.
    const QString link = c.text("PanelLink");
    if (!link.isEmpty())
        loadLink(link, w);
}

void readPageComponents(Context& c, QWidget* widget)
{
    // Returns before the link is read, so a master page met inside a linked page does not pull in
    // a further page.
    if (c.inFrame())
        return; // a master page inside a linked page stays empty
    const QString link = c.text("PanelLink");
    if (!link.isEmpty())
        loadLink(link, widget);
}

// ---- labelled inputs ----

void readEdit(Context& c, QWidget* widget)
{
    auto* w = as<TJEdit>(widget);
    w->setTypes(c.text("extEditType"));
    const QString placeholder = c.text("placeholder");
    // A placeholder wins over the text: "Your name" with a text of "Bob" shows "Your name". Only
    // an empty one gives way, so a placeholder of spaces is still shown.
    w->setText(!placeholder.isEmpty() ? placeholder : c.text("text"));
    captionLabel(c, w);
}

void readMemo(Context& c, QWidget* widget)
{
    auto* w = as<TJMemo>(widget);
    const QString placeholder = c.text("placeholder");
    // The same preference as in readEdit, but the fallback comes from the "memo" element and the
    // text goes to the inner Memo part.
    w->Memo->setText(!placeholder.isEmpty() ? placeholder : c.text("memo"));
    captionLabel(c, w);
}

// Serves radio buttons and check boxes alike; the class given must offer setText, Checked,
// setChecked and the three label setters used by captionLabel.
template <class T>
void readTick(Context& c, QWidget* widget)
{
    auto* w = as<T>(widget);
    w->setText(c.text("text"));
    // A new box already shows the unticked picture: only a ticked one reads another.
    if (const bool ticked = c.yes("selected"); ticked != w->Checked())
        w->setChecked(ticked);
    captionLabel(c, w);
}

void readComboBox(Context& c, QWidget* widget)
{
    auto* w = as<TJComboBox>(widget);
    // Items are added to what the box already holds, so this counts on a newly made control. Only
    // field 1 of each item is shown, and the index is set after the loop, when the items exist.
    for (const QString& item : listItems(c))
        w->Items()->Add(TFormFunction::nthField(item, QLatin1Char('|'), 1));
    w->setItemIndex(c.integer("bright"));
    captionLabel(c, w);
}

// ---- item lists, trees, pagers, charts, pictures ----

void readTextLi(Context& c, QWidget* widget)
{
    auto* w = as<TJTextLi>(widget);
    const QStringList items = listItems(c);
    w->setBullet(c.text("bullet"));
    w->setColNumber(c.integer("colNumber"));
    w->items()->Clear();
    for (const QString& item : items)
        w->items()->Add(item);
    const int k = c.integer("bright");
    // The index is passed on only if it is below the item count: with three items 2 is set and 3
    // is ignored. Negative values pass as well, so the setter may receive -1, even for an empty
    // list.
    if (k <= w->items()->Count() - 1)
        w->setItemIndex(k);
    // Follows setBullet, which has supplied the name of the bullet by then.
    w->loadBullet();
}

void readListBox(Context& c, QWidget* widget)
{
    auto* w = as<TJListBox>(widget);
    w->items()->Clear();
    for (const QString& item : listItems(c))
        w->items()->Add(item);
    const int k = c.integer("bright");
    if (k <= w->items()->Count() - 1)
        w->setItemIndex(k);
    // Only sets a flag; no drawing happens in this reader.
    w->needsRepaint = true;
}

void readPathNavigation(Context& c, QWidget* widget)
{
    auto* w = as<TJPathNavigation>(widget);
    w->itemList.Clear();
    for (const QString& item : listItems(c))
        w->itemList.Add(item);
    // The list is a plain field, so the visible path text has to be made from it explicitly once
    // all items are in.
    w->buildPathText();
}

void readPaging(Context& c, QWidget* widget)
{
    auto* w = as<TJPaging>(widget);
    w->itemList.Clear();
    for (const QString& item : listItems(c))
        w->itemList.Add(item);
    w->setItemIndex(c.integer("bright"));
    // The buttons are built after both the items and the selected index, so that one pass is
    // enough.
    w->buildButtons();
}

void readTreeView(Context& c, QWidget* widget)
{
    auto* w = as<TJTreeView>(widget);
    w->setLineVisible(c.yes("Border"));
    w->setCheckStyle(c.text("checkboxModel"));
    // The items are looked up by storedName, not by the name the control has on the canvas, and
    // treeSource says in which kind of page to look.
    OpenPage->loadTreeItems(c.storedName, w->items(), treeSource(c));
    // Set after the items are loaded, so that the level meets a filled tree.
    w->setExpandLevel(c.text("expandLevel"));
    w->needsRepaint = true;
}

void readChart(Context& c, QWidget* widget)
{
    auto* w = as<TJChart>(widget);
    w->setTypes(c.text("chartType"));
    QString caption;
    const platform::XmlNode data = c.node.findChild(QStringLiteral("chartData"));
    const platform::XmlNode titles = data.isNull() ? data : data.findChild(QStringLiteral("columnTitle"));
    if (!titles.isNull())
        for (const platform::XmlNode& title : titles.children()) {
            // Blank titles are dropped before joining, so no separator is left hanging: "Sales", "
            // " and "Cost" give "Sales - Cost". Without any titles the caption ends up empty.
            const QString t = TFormFunction::trimmed(title.text());
            if (!t.isEmpty())
                caption = caption.isEmpty() ? t : caption + QStringLiteral(" - ") + t;
        }
    w->labels->setCaption(caption);
}

void readImages(Context& c, QWidget* widget)
{
    auto* w = as<TJImages>(widget);
    w->setFileName(pictureOrStandIn(c, c.text("image")));
    // The hot spot list is optional and is tested for null first; each child's text is added as it
    // is stored.
    const platform::XmlNode hots = c.node.findChild(QStringLiteral("hots"));
    if (!hots.isNull())
        for (const platform::XmlNode& hot : hots.children())
            w->Hots.Add(hot.text());
}

// ---- tables, lists, grids ----

void beforeTable(Context& c, QWidget* widget)
{
    // Marks the table as part of a linked page; outside a frame the flag keeps its initial value.
    if (c.inFrame())
        as<TJTable>(widget)->linkedPageFlag = QStringLiteral("ok");
}

void readTable(Context& c, QWidget* widget)
{
    auto* w = as<TJTable>(widget);
    w->RowCount = c.integer("rowCount");
    w->ColCount = c.integer("colCount");
    const int border = c.integer("boderLine");
    // A stored border of 0 is turned into 1, so the table is never given a zero width here; any
    // other value, such as 3, is kept.
    w->borderWidth = border == 0 ? 1 : border;
    // A linked page's table is loaded by page id, frame form and stored name, a page's own table
    // by stored name alone. The sizes above are set first, so the loader finds them in place.
    if (c.inFrame())
        w->loadFromLinkedPageXml(QString::number(c.linkedPageId), c.frameForm, c.storedName);
    else
        w->loadFromPageXml(c.storedName);
}

void readList(Context& c, QWidget* widget)
{
    auto* w = as<TJList>(widget);
    const int rows = c.integer("rowCount");
    // A refused row count becomes 0 and the reader carries on, which leaves a list without rows
    // but with its colour and arrow setting.
    w->RowCount = partcap::admit(QStringLiteral("list"), c.name, rows) ? rows : 0;
    w->NavigateAarrow = c.text("navigateAarrow");
    backgroundOr(c, w, platform::clWhite);
    // The order matters: RowCount is set above, buildRows makes that many rows, the loader
    // follows, and layoutRows comes after the contents are in.
    w->buildRows();
    if (c.inFrame())
        w->loadFromLinkedPageXml(QString::number(c.linkedPageId), c.frameForm, c.storedName);
    else
        w->loadFromPageXml(c.storedName);
    w->layoutRows();
}

void beforeLinkAarrow(Context& c, QWidget* widget)
{
    auto* w = as<TJLinkAarrow>(widget);
    nameAndClear(w->panel, c.name + QStringLiteral("_panel"));
    // This part only loses its caption; it gets no name derived from the component, unlike the
    // main panel.
    w->panelRight->setCaption(QString());
}

void readLinkAarrow(Context& c, QWidget* widget)
{
    auto* w = as<TJLinkAarrow>(widget);
    w->setNavigateAarrow(c.text("navigateAarrow"));
    backgroundOr(c, w, platform::clWhite);
    w->layoutParts();
    // Needs the background set by backgroundOr above and the parts already laid out, so it closes
    // the reader.
    w->applyColor();
}

void readListTable(Context& c, QWidget* widget)
{
    auto* w = as<TJListTable>(widget);
    const int rows = c.integer("rowCount"), cols = c.integer("colCount");
    // Rows and columns are judged together, and a refusal sets both to 0, so the grid is never
    // built with only one of the two counts.
    const bool fits = partcap::admit(QStringLiteral("picture grid"), c.name, rows, cols);
    w->RowCount = fits ? rows : 0;
    w->ColCount = fits ? cols : 0;
    backgroundOr(c, w, platform::clWhite);
    w->buildGrid();
    if (c.inFrame())
        w->loadFromLinkedPageXml(QString::number(c.linkedPageId), c.frameForm, c.storedName);
    else
        w->loadFromPageXml(c.storedName);
    w->layoutCells();
}

void readDataGrid(Context& c, QWidget* widget)
{
    auto* w = as<TJDataGrid>(widget);
    const int rows = c.integer("rowCount"), cols = c.integer("colCount");
    // A refused grid is handed to refuseStoredGrid and the reader stops there: neither the counts
    // nor the stored cells are applied. The list readers differ, as they go on with zero rows.
    if (!partcap::admit(QStringLiteral("data grid"), c.name, rows, cols)) {
        w->refuseStoredGrid();
        return;
    }
    w->setRowCount(rows);
    w->setColCount(cols);
    // The counts are set before the stored cells are loaded, and the fixed row is handled only
    // once the cells are there.
    w->loadFromXml(c.node.findChild(QStringLiteral("datatable")));
    w->toggleFixedRow();
}

// ---- links, movies ----

void readLink(Context& c, QWidget* w) { as<platform::TControl>(w)->setCaption(c.text("text")); }

void readFlash(Context& c, QWidget* w) { as<TJFlash>(w)->loadFormFile(c.filesPath(c.text("flash"))); }

// ---- pickers, progress bars, sliders, number boxes ----

void readDateTimePicker(Context& c, QWidget* w) { captionLabel(c, as<TCaptionLabelPanel>(w)); }

void readListSelect(Context& c, QWidget* widget)
{
    auto* w = as<TJListSelect>(widget);
    // Fills the selection list from the same kind of stored tree as readTreeView, again found by
    // storedName and page kind.
    OpenPage->loadTreeItems(c.storedName, w->itemList, treeSource(c));
    w->columnCount = c.integer("showColNumber");
}

void readProgressBar(Context& c, QWidget* widget)
{
    auto* w = as<TJProgressBar>(widget);
    w->setText(c.text("text"));
    w->setProgress(c.text("progress"));
    w->setColorStyle(c.text("buttonColor"));
    // Comes after the text, because centring depends on how long the label is.
    w->centerLabel();
}

void readSlider(Context& c, QWidget* widget)
{
    auto* w = as<TJSlider>(widget);
    w->setSliderType(c.text("sliderType"));
    // The range goes in before the positions, so that the position setters already see the new
    // limits. These three values must be numbers, or the reader stops with an error.
    w->setMaxValue(c.integer("maxValue"));
    w->setMinValue(c.integer("minValue"));
    w->setSliderPosition(c.integer("sliderPosition"));
    // The second position is passed on as text, so a blank or missing value raises no error here,
    // unlike the first one.
    w->setSliderPosition2(c.text("sliderPosition2"));
    w->setLabelsCaption(c.text("labels"));
    w->setHideLabels(c.text("hideLabels"));
    w->setColorStyle(c.text("buttonColor"));
    w->setLabelsWidth(c.widthOr40("labelsWidth"));
}

void readUpDownEdit(Context& c, QWidget* widget)
{
    auto* w = as<TJUpDownEdit>(widget);
    // The number shown is stored under "sliderPosition", the element that sliders use too; there
    // is no separate one for this kind.
    w->setText(c.text("sliderPosition"));
    captionLabel(c, w);
    w->layoutParts();
}

// ---- framesets ----

TPanelBase* frameOf(TJFramesetBase* w, int n)
{
    TPanelBase* frames[] = {w->panel1, w->panel2, w->panel3, w->panel4, w->panel5, w->panel6};
    return n >= 1 && n <= 6 ? frames[n - 1] : nullptr;
}

void beforeFrameset(Context& c, QWidget* widget)
{
    auto* w = as<TJFramesetBase>(widget);
    const int frames = Selection->framesetFrameCount(platform::classNameOf(w));
    for (int n = 1; n <= frames; ++n) {
        TPanelBase* frame = frameOf(w, n);
        // Frame 2 of "Frames1" becomes "Frames1_panel2" and shows "2" as its caption. The caption
        // is set after the name, as in nameAndClear.
        frame->setName(c.name + QStringLiteral("_panel%1").arg(n));
        frame->setCaption(QString::number(n));
    }
}

// Lists, for each frameset class, the elements that hold its stored sizes. Only some frames have
// one: left and right frames need just width1. A class that is absent from the map gets an empty
// list, and readFrameset then reads no sizes for it.
const QHash<QString, QStringList>& framesetSizes()
{
    static const QHash<QString, QStringList> sizes = {
        {QStringLiteral("TJFramesetLeftRight"), {"width1"}},
        {QStringLiteral("TJFramesetTopBottom"), {"height1"}},
        {QStringLiteral("TJFramesetLeftCenterRight"), {"width1", "width3"}},
        {QStringLiteral("TJFramesetTopCenterBottom"), {"height1", "height3"}},
        {QStringLiteral("TJFramesetOther1"), {"height1", "height4", "width2"}},
        {QStringLiteral("TJFramesetOther2"), {"height1", "height5", "width2", "width4"}},
        {QStringLiteral("TJFramesetOther3"), {"height2", "height4", "width1"}},
        {QStringLiteral("TJFramesetOther4"), {"height1", "height2", "height5", "width3"}},
        {QStringLiteral("TJFramesetOther5"), {"height1", "height4", "width1", "width2"}},
        {QStringLiteral("TJFramesetOther6"), {"height2", "height4", "width1"}},
        {QStringLiteral("TJFramesetOther7"), {"height2", "width1"}},
        {QStringLiteral("TJFramesetOther8"), {"height2", "height4", "width1", "width5"}},
        {QStringLiteral("TJFramesetOther9"), {"height1", "height3", "height6", "width1", "width4"}},
    };
    return sizes;
}

void readFrameset(Context& c, QWidget* widget)
{
    auto* w = as<TJFramesetBase>(widget);
    const QString kind = platform::classNameOf(w);
    for (const QString& element : framesetSizes().value(kind)) {
        // The byte array is a named variable because integer takes a bare char pointer, which must
        // stay valid for the whole call.
        const QByteArray key = element.toLatin1();
        QString property = element;
        // The control's sizing names differ from the stored elements only in the first letter, so
        // "width1" is read from the page and set as "Width1".
        property[0] = property[0].toUpper();
        w->setSizing(property, c.integer(key.constData()));
    }
    w->setBoder(c.text("Border"));
    w->setBoderLine(c.integer("boderLine"));
    w->setScrollBars(c.integer("ScrollBar"));
    // Sizes, borders and scroll bars have been applied by this point; what is skipped are the
    // links and also the overlays added at the end.
    if (c.inFrame())
        return; // frames of a linked page's frameset stay empty
    const int frames = Selection->framesetFrameCount(kind);
    for (int n = 1; n <= frames; ++n) {
        const QByteArray element = QStringLiteral("PanelLink%1").arg(n).toLatin1();
        const QString link = c.text(element.constData());
        if (!link.isEmpty())
            loadLink(link, frameOf(w, n));
    }
    if (kind == QLatin1String("TJFramesetOther5"))
        canvas::addPanelMo(w);
    // A second loop, not part of the first, so that the overlays are added only after every linked
    // page has been loaded into its frame.
    for (int n = 1; n <= frames; ++n)
        canvas::addPanelMo(frameOf(w, n));
}

// clang-format off
constexpr Caption K = Caption::keep;
// Short aliases that keep each table row on one line; they are plain constants and add no meaning
// to the enum values behind them.
constexpr Caption C = Caption::clear;
// Nearly all rows use this one. The exceptions are TJAnchor and TJScript, which use position, and
// the two hot spot kinds, which use hotSpot.
constexpr Geometry B = Geometry::bounds;
constexpr Overlay NO = Overlay::none;
// Framesets use neither this nor the one above but Overlay::frames, and readFrameset adds the
// overlays for their frames itself.
constexpr Overlay MO = Overlay::mo;

// To add a component, add one row whose text is the exact class name and whose maker and reader
// fit that class. Class names must be unique, since a second row with the same name would replace
// the first in the index. A new frameset class also needs an entry in framesetSizes if its sizes
// are to be read.
const Block kBlocks[] = {
    {"TJHtml", make<TJHtml>, K, B, HS::none, MO, nullptr, readHtml},
    {"TJHtmlEditor", make<TJHtmlEditor>, C, B, HS::none, MO, nullptr, readHtmlEditor},
    {"TJLabel", makeApart<TJLabel>, K, B, HS::mouse, NO, nullptr, readLabel},
    {"TJIconfont", make<TJIconfont>, K, B, HS::mouse, MO, nullptr, readIconfont},
    {"TJMutiText", make<TJMutiText>, K, B, HS::mouse, NO, nullptr, readMutiText},
    {"TJButton", makeApart<TJButton>, C, B, HS::mouse, MO, beforeButton, readButton},
    {"TJTag", make<TJTag>, K, B, HS::mouse, NO, nullptr, readTag},
    {"TJSelectFile", make<TJSelectFile>, K, B, HS::mouse, MO, nullptr, readNothing},
    {"TJBadge", make<TJBadge>, C, B, HS::mouse, MO, nullptr, readBadge},
    {"TJSwitch", make<TJSwitch>, C, B, HS::mouse, MO, nullptr, readSwitch},
    {"TJImageButton", make<TJImageButton>, C, B, HS::mouse, MO, nullptr, readImageButton},
    {"TJEdit", makeApart<TJEdit>, C, B, HS::none, MO, nullptr, readEdit},
    {"TJMemo", make<TJMemo>, C, B, HS::none, MO, nullptr, readMemo},
    {"TJChart", make<TJChart>, C, B, HS::none, MO, nullptr, readChart},
    {"TJDatemenu", make<TJDatemenu>, C, B, HS::none, MO, nullptr, readNothing},
    {"TJRadioButton", make<TJRadioButton>, C, B, HS::mouse, MO, nullptr, readTick<TJRadioButton>},
    {"TJCheckBox", makeApart<TJCheckBox>, C, B, HS::mouse, MO, nullptr, readTick<TJCheckBox>},
    {"TJTextLi", makeApart<TJTextLi>, C, B, HS::mouse, NO, nullptr, readTextLi},
    {"TJComboBox", make<TJComboBox>, C, B, HS::none, MO, nullptr, readComboBox},
    {"TJListBox", make<TJListBox>, C, B, HS::none, MO, nullptr, readListBox},
    {"TJPathNavigation", make<TJPathNavigation>, C, B, HS::none, MO, nullptr, readPathNavigation},
    {"TJPaging", make<TJPaging>, C, B, HS::none, MO, nullptr, readPaging},
    {"TJTreeView", make<TJTreeView>, C, B, HS::mouse, MO, nullptr, readTreeView},
    {"TJExtMenuH", make<TJExtMenuH>, C, B, HS::none, MO, nullptr, readMenuList<TJExtMenuH>},
    {"TJSeparator", make<TJSeparator>, K, B, HS::mouse, NO, nullptr, readSeparator},
    {"TJMenuH", make<TJMenuH>, C, B, HS::none, MO, nullptr, readMenuList<TJMenuH>},
    {"TJMenuV", make<TJMenuV>, C, B, HS::none, MO, nullptr, readMenuList<TJMenuV>},
    {"TJMenuPop", make<TJMenuPop>, C, B, HS::none, MO, nullptr, readMenuPop},
    {"TJImages", make<TJImages>, K, B, HS::picture, NO, nullptr, readImages},
    {"TJTable", make<TJTable>, C, B, HS::none, NO, beforeTable, readTable},
    {"TJList", make<TJList>, C, B, HS::none, NO, nullptr, readList},
    {"TJListTable", make<TJListTable>, C, B, HS::none, NO, nullptr, readListTable},
    {"TJDataGrid", make<TJDataGrid>, K, B, HS::none, NO, nullptr, readDataGrid},
    {"TJLink", make<TJLink>, K, B, HS::mouse, NO, nullptr, readLink},
    {"TJFlash", make<TJFlash>, K, B, HS::none, MO, nullptr, readFlash},
    {"TJPanel", make<TJPanel>, C, B, HS::container, NO, nullptr, readPanel<true, true, true, true, true, true>},
    {"TJPopPanel", make<TJPopPanel>, C, B, HS::container, NO, nullptr, readPanel<true, true, false, true, true, true>},
    {"TJSideSlip", make<TJSideSlip>, C, B, HS::container, NO, nullptr, readPanel<false, true, false, false, false, false, 0x808080>},
    {"TJAbsolutediv", make<TJAbsolutediv>, C, B, HS::container, NO, nullptr, readNothing},
    {"TJContainer", make<TJContainer>, C, B, HS::container, NO, nullptr, readPanel<false, true, false, false, false, false>},
    {"TJRowContainer", make<TJRowContainer>, C, B, HS::container, NO, nullptr, readPanel<false, true, false, false, true, true>},
    {"TJColContainer", make<TJColContainer>, C, B, HS::container, NO, nullptr, readPanel<false, true, false, false, true, true>},
    {"TJCallout", make<TJCallout>, C, B, HS::container, NO, nullptr, readCallout},
    {"TJInputGroup", make<TJInputGroup>, C, B, HS::container, NO, nullptr, readNothing},
    {"TJButtonGroup", make<TJButtonGroup>, C, B, HS::container, NO, nullptr, readNothing},
    {"TJRegion", make<TJRegion>, C, B, HS::container, NO, nullptr, readPanel<true, true, false, true, true, true>},
    {"TJGroupBox", make<TJGroupBox>, K, B, HS::none, NO, beforeGroupBox, readGroupBox},
    {"TJLinkAarrow", make<TJLinkAarrow>, C, B, HS::none, NO, beforeLinkAarrow, readLinkAarrow},
    {"TJDialog", make<TJDialog>, C, B, HS::none, NO, beforeDialog, readDialog},
    {"TJExtPanel", make<TJExtPanel>, C, B, HS::none, NO, beforeDialog, readExtPanel},
    {"TJInfobox", make<TJInfobox>, C, B, HS::none, NO, beforeInfobox, readInfobox},
    {"TJMedia", make<TJMedia>, C, B, HS::none, NO, beforeMedia, readMedia},
    {"TJWrapper", make<TJWrapper>, C, B, HS::none, NO, beforeWrapper, readWrapper},
    {"TJWebview", make<TJWebview>, C, B, HS::none, NO, beforeWebview, readWebview},
    {"TJExtForm", make<TJExtForm>, C, B, HS::none, NO, beforeExtForm, readExtForm},
    {"TJViewport", make<TJViewport>, C, B, HS::container, NO, nullptr, readNothing},
    {"TJTabControl", make<TJTabControl>, C, B, HS::none, NO, nullptr, readTabControl<true, true, true>},
    {"TJTurns", make<TJTurns>, C, B, HS::none, NO, nullptr, readTabControl<false, false, false>},
    {"TJModelPage", make<TJModelPage>, C, B, HS::none, NO, nullptr, readTabControl<false, true, false>},
    {"TJNavigation", make<TJNavigation>, C, B, HS::none, MO, nullptr, readNavigation},
    {"TJAccordion", make<TJAccordion>, C, B, HS::none, NO, nullptr, readAccordion},
    {"TJHtmlForm", make<TJHtmlForm>, C, B, HS::container, NO, nullptr, readNothing},
    {"TJFormGroup", make<TJFormGroup>, C, B, HS::container, NO, nullptr, readFormGroup},
    {"TJToolbar", make<TJToolbar>, C, B, HS::container, NO, nullptr, readToolbar},
    {"TJStatusbar", make<TJStatusbar>, C, B, HS::container, NO, nullptr, readNothing},
    {"TJAnchor", make<TJAnchor>, K, Geometry::position, HS::mouse, NO, nullptr, readNothing},
    {"TJScript", make<TJScript>, K, Geometry::position, HS::mouse, NO, nullptr, readNothing},
    {"TJHotRectangle", make<TJHotRectangle>, K, Geometry::hotSpot, HS::mouse, NO, nullptr, readNothing},
    {"TJHotOval", make<TJHotOval>, K, Geometry::hotSpot, HS::mouse, NO, nullptr, readNothing},
    {"TJIframe", make<TJIframe>, C, B, HS::none, MO, nullptr, readIframe},
    {"TJPageComponents", make<TJPageComponents>, C, B, HS::none, MO, nullptr, readPageComponents},
    {"TJDateTimePicker", make<TJDateTimePicker>, C, B, HS::none, MO, nullptr, readDateTimePicker},
    {"TJTimeSelect", make<TJTimeSelect>, C, B, HS::none, MO, nullptr, readNothing},
    {"TJListSelect", make<TJListSelect>, C, B, HS::none, MO, nullptr, readListSelect},
    {"TJProgressBar", make<TJProgressBar>, C, B, HS::none, MO, nullptr, readProgressBar},
    {"TJSlider", make<TJSlider>, C, B, HS::none, MO, nullptr, readSlider},
    {"TJUpDownEdit", make<TJUpDownEdit>, C, B, HS::none, MO, nullptr, readUpDownEdit},
    {"TJFramesetLeftRight", make<TJFramesetLeftRight>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetTopBottom", make<TJFramesetTopBottom>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetTopCenterBottom", make<TJFramesetTopCenterBottom>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetLeftCenterRight", make<TJFramesetLeftCenterRight>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther1", make<TJFramesetOther1>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther2", make<TJFramesetOther2>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther3", make<TJFramesetOther3>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther4", make<TJFramesetOther4>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther5", make<TJFramesetOther5>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther6", make<TJFramesetOther6>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther7", make<TJFramesetOther7>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther8", make<TJFramesetOther8>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
    {"TJFramesetOther9", make<TJFramesetOther9>, C, B, HS::none, Overlay::frames, beforeFrameset, readFrameset},
};
// clang-format on

const QHash<QString, const Block*>& blockIndex()
{
    // Filled once, on the first lookup, and shared afterwards. The stored pointers stay valid
    // because kBlocks is a constant array that lives as long as the program.
    static const QHash<QString, const Block*> index = [] {
        QHash<QString, const Block*> h;
        for (const Block& b : kBlocks)
            h.insert(QString::fromLatin1(b.className), &b);
        return h;
    }();
    return index;
}

} // namespace

// The match is exact, including case, so "tjlabel" does not find "TJLabel". An unknown class gives
// null, which the caller has to test before using the row.
const Block* blockFor(QStringView className) { return blockIndex().value(className.toString(), nullptr); }

// Counts the table's rows, not the hash entries; the two numbers agree as long as no class name
// appears twice.
int blockCount() { return int(std::size(kBlocks)); }

} // namespace pageload
