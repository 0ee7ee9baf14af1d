/*
 * Carries what the user set in the property sheet over to the first selected component on the
 * canvas. A public setter passes its own name as text to runSetter, which finds the rows under
 * that name in an index built once from kSetters, lets the row for the component's class do the
 * change, and then runs the follow-ups that row asks for. The functions that do the change read
 * the sheet by control name and throw when a control, number or class does not fit, which
 * runSetter turns into a log entry. They work through the globals Selection, FormProperty,
 * OpenPage, OpenProject and FormMainFuFu, so these must be in place before a setter is called. A
 * few also write the component's entry in the page document, and there the order of canvas change,
 * sheet and document matters.
 */
#include "binding/mainFu.h"
#include "components/UnitAccordion.h"
#include "components/UnitCallout.h"
#include "components/UnitChart.h"
#include "components/UnitCheckBoxes.h"
#include "components/UnitColorStyles.h"
#include "components/UnitComposite.h"
#include "components/UnitContainers.h"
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
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "properties/UnitProperty.h"
#include "properties/sheet_binding.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

// The live-component setters: one table row per setter and kind group, holding what
// is applied, what follows and the number a failure is logged under. The frame runs
// the first row whose kinds hold the primary component's class.

namespace setters_detail {

// Bits that a row combines with |, so each value must stay a separate power of two: TouchSelf |
// ReSelect is 4 + 32 = 36. The order in which they take effect is fixed by followUps, not by the
// order in which a row writes them.
enum Then : unsigned {
    ShowSize = 1,   // the sheet's size edits, then "writeXmlSize"
    Overlays = 2,   // selection overlay and grips follow the component
    TouchSelf = 4,  // children redraw over a changed background
    TouchPanel = 8, // the same for the body part's children
    TouchTop = 16,  // the same for the title part's children
    ReSelect = 32,
    Relayout = 64,
};

using Apply = void (*)(QWidget* component, const QString& name);

// One line of kSetters. The class names are compared with the component's class as exact text, so
// a derived class has to be listed itself, and the list must hold no spaces because it is split at
// the commas without trimming.
struct SetterRow {
    // Must match the method name letter for letter: the SETTER macro turns that name into the text
    // looked up here, and the sheet's tables pass the same text.
    const char* setter;
    const char* kinds; // comma-separated class names; "*frameset" for the thirteen
    // Gets the component and its name; the name is needed where the page document or the children
    // are looked up.
    Apply apply;
    // Then bits, carried out only when apply has returned without throwing.
    unsigned then;
    // Rows of one setter carry the same number, because runSetter reads it from the setter's first
    // row before it knows which row will match.
    int log;
};

// ---- reading the sheet ----

QString sheetText(const char* name)
{
    // Tries the control kinds in turn under the same name, so a caller need not know whether a
    // value sits in a memo, a list or a plain edit.
    const QString n = QString::fromLatin1(name);
    if (auto* plain = FormProperty->control<QPlainTextEdit>(n))
        return plain->toPlainText();
    if (auto* combo = FormProperty->control<QComboBox>(n))
        return combo->currentText();
    if (auto* edit = FormProperty->control<QLineEdit>(n))
        return edit->text();
    // Throwing keeps a missing control apart from an empty one; an empty string here would be
    // applied as if the user had cleared the field.
    throw platform::EAccessError(QStringLiteral("the property sheet has no control ") + n);
}

// Position of the list's current entry, or -1 when it has none. Callers that test for 0 therefore
// treat "nothing chosen" like the later entries.
int sheetIndex(const char* name)
{
    auto* combo = FormProperty->control<QComboBox>(QString::fromLatin1(name));
    if (!combo)
        throw platform::EAccessError(QStringLiteral("the property sheet has no list ") + QLatin1String(name));
    return combo->currentIndex();
}

// The swatch frame holds its colour as the Window role of its palette, so that is where the chosen
// colour is read back from.
platform::TColor swatchColour(const char* name)
{
    auto* swatch = FormProperty->control<QFrame>(QString::fromLatin1(name));
    if (!swatch)
        throw platform::EAccessError(QStringLiteral("the property sheet has no swatch ") + QLatin1String(name));
    return platform::fromQColor(swatch->palette().color(QPalette::Window));
}

// The strict conversion: text that is no integer throws and ends the setter. The range of int
// counts too, so "2147483648" is refused although it has digits only. Callers convert before they
// touch the component, which then keeps its old value.
int toInteger(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!TFormFunction::isInteger(text) || !ok)
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

// A width from an edit: its integer when it is one, else 1; never below 1.
int widthOf(const QString& text)
{
    // Unlike toInteger this does not throw on bad text: "abc" gives 1, and "0" or "-5" also give 1
    // because of the lower bound.
    bool ok = false;
    const int v = text.toInt(&ok);
    return TFormFunction::isInteger(text) && ok ? qMax(1, v) : 1;
}

// Text made of spaces counts as empty, so it is handled as "no value" and not taken for a file
// name.
bool blank(const QString& t) { return t.trimmed().isEmpty(); }

// A file of the project's "files" folder. Only a bare name is looked up there; any
// other text (a path, "..") is treated as a missing file.
QString projectFile(const QString& name)
{
    // Callers get an empty path for a refused name, the same value they pass on for a blank field,
    // so both clear the picture.
    if (!platform::fs::isBareName(name))
        return QString();
    // Nothing is put between the two parts, so projectDir has to end with its own separator.
    return OpenProject->projectDir + QStringLiteral("files\\") + name;
}

// The empty path of a refused name is sorted out first, so the file system is asked about real
// paths only.
bool projectFileExists(const QString& name)
{
    const QString path = projectFile(name);
    return !path.isEmpty() && platform::fs::fileExists(path);
}

// Checked cast that does not return null, which is why the appliers use the result directly. It
// accepts derived classes, so one applier can serve several kinds through a common base; a kind
// listed in a row whose class does not derive from T ends in this exception.
template <class T> T* as(QWidget* c)
{
    T* t = qobject_cast<T*>(c);
    if (!t)
        throw platform::EAccessError(QStringLiteral("unexpected component class ") + platform::classNameOf(c));
    return t;
}

// Collects the list's top-level rows from first to last, one text per row, in the form getListRow
// gives them. An empty list yields an empty result, which clears the component's items.
TStringList listRows()
{
    TStringList rows;
    QTreeWidget* view = FormProperty->ListBoxList;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        rows.Add(TFormFunction::getListRow(view, i));
    return rows;
}

// ---- appliers ----

void textButton(QWidget* c, const QString&) { as<TImageButtonBase>(c)->setText(sheetText("EditText")); }
// The parts are laid out before the row's follow-ups run, since these show and write the size of
// the badge as it is then.
void textBadge(QWidget* c, const QString&)
{
    auto* b = as<TJBadge>(c);
    b->setText(sheetText("EditText"));
    b->layoutParts();
}
// For this kind the sheet's text is the badge beside the icon, not the icon itself.
void textIconfont(QWidget* c, const QString&)
{
    auto* i = as<TJIconfont>(c);
    i->setBadge(sheetText("EditText"));
    i->layoutParts();
}
// Goes through setText2, not the setText that the plain button uses for the same edit.
void textImageButton(QWidget* c, const QString&) { as<TJImageButton>(c)->setText2(sheetText("EditText")); }
void textCaption(QWidget* c, const QString&) { as<platform::TLabel>(c)->setCaption(sheetText("EditText")); }
void textGroupBox(QWidget* c, const QString&) { as<TJGroupBox>(c)->setText(sheetText("EditText")); }
void textDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->setTitle(sheetText("EditText")); }
void textWebview(QWidget* c, const QString&)
{
    auto* w = as<TJWebview>(c);
    w->setTitle(sheetText("EditText"));
    w->layoutParts();
}
void textEdit(QWidget* c, const QString&) { as<TJEdit>(c)->setText(sheetText("EditText")); }
void textRadio(QWidget* c, const QString&) { as<TJRadioButton>(c)->setText(sheetText("EditText")); }
void textCheckBox(QWidget* c, const QString&) { as<TJCheckBox>(c)->setText(sheetText("EditText")); }
void textProgress(QWidget* c, const QString&)
{
    // A new text has a new width: centred again, as the loader places it.
    auto* bar = as<TJProgressBar>(c);
    bar->setText(sheetText("EditText"));
    bar->centerLabel();
}
void textMenuV(QWidget* c, const QString&) { as<TJMenuV>(c)->setTitle(sheetText("EditText")); }

// Calls the same setText as textEdit, so the canvas shows whichever of text and placeholder was
// applied last.
void placeholderEdit(QWidget* c, const QString&) { as<TJEdit>(c)->setText(sheetText("EditPlaceholder")); }
// Shared by the memo's placeholder and its content: both land in the one inner text, and the later
// call wins. A memo without that inner part is left alone.
void memoText(QWidget* c, const QString& text)
{
    auto* m = as<TJMemo>(c);
    if (m->Memo)
        m->Memo->setText(text);
}
void placeholderMemo(QWidget* c, const QString&) { memoText(c, sheetText("EditPlaceholder")); }
void labels(QWidget* c, const QString&)
{
    // The switch has its caption label as a part of its own and is handled before the cast to
    // TCaptionLabelPanel, which the other kinds go through. A switch without that label is passed
    // over without an error.
    if (auto* s = qobject_cast<TJSwitch*>(c)) {
        if (s->Labels)
            s->Labels->setCaption(sheetText("EditLabels"));
        return;
    }
    as<TCaptionLabelPanel>(c)->setLabelsCaption(sheetText("EditLabels"));
}
// The memo's lines, each followed by CR LF.
QString memoLines()
{
    // The last line gets its line end as well: "a", "b" becomes "a\r\nb\r\n". An empty memo still
    // gives one "\r\n", because splitting an empty text yields one empty line.
    QString out;
    for (const QString& line : FormProperty->MemoMemo->toPlainText().split(QLatin1Char('\n')))
        out += line + QStringLiteral("\r\n");
    return out;
}
void memoMemo(QWidget* c, const QString&) { memoText(c, memoLines()); }
void memoMutiText(QWidget* c, const QString&) { as<TJMutiText>(c)->setCaption(memoLines()); }
void titleRightText(QWidget* c, const QString&) { as<TDialogBase>(c)->setTitleRight(sheetText("EditTitleRightText")); }
void mutiTextHtml(QWidget* c, const QString&) { as<TJHtml>(c)->setText(sheetText("EditMutiText")); }
void mutiTextEditor(QWidget* c, const QString&) { as<TJHtmlEditor>(c)->setText(sheetText("EditMutiText")); }

void progress(QWidget* c, const QString&) { as<TJProgressBar>(c)->setProgress(sheetText("ComboBoxProgress")); }
// The number is converted before the slider is called, so bad input throws and the slider keeps
// its position.
void sliderPosition(QWidget* c, const QString&) { as<TJSlider>(c)->setSliderPosition(toInteger(sheetText("EditSliderPosition"))); }
// Uses the same edit as the slider but hands the text over as typed, with no integer check.
void upDownPosition(QWidget* c, const QString&)
{
    auto* u = as<TJUpDownEdit>(c);
    u->setText(sheetText("EditSliderPosition"));
    u->layoutParts();
}
// Passed as text, so unlike the first position a value that is no number does not throw here.
void sliderPosition2(QWidget* c, const QString&) { as<TJSlider>(c)->setSliderPosition2(sheetText("EditSliderPosition2")); }
void sliderType(QWidget* c, const QString&) { as<TJSlider>(c)->setSliderType(sheetText("ComboBoxSliderType")); }
// Text that is no integer throws before the slider changes. The parts are laid out afterwards
// because the limit has changed while the position may not have.
void maxValue(QWidget* c, const QString&)
{
    auto* s = as<TJSlider>(c);
    s->setMaxValue(toInteger(sheetText("EditMaxValue")));
    s->layoutParts();
}
void minValue(QWidget* c, const QString&)
{
    auto* s = as<TJSlider>(c);
    s->setMinValue(toInteger(sheetText("EditMinValue")));
    s->layoutParts();
}

// Declared ahead because toolbarType, which wraps it, comes first.
void turnSeparators(QWidget* c, const QString& name);

// Turns the tool bar's separators with it, on canvas and in the page document; the
// page is laid out again whatever happened on the way.
void toolbarType(QWidget* c, const QString& name)
{
    try {
        turnSeparators(c, name);
    } catch (...) {
        // The layout form may not exist, so it is tested on both ways out.
        if (FormLayout)
            FormLayout->relayoutPage();
        // Passed on so that runSetter still logs the failure; the layout above is only the
        // clean-up.
        throw;
    }
    if (FormLayout)
        FormLayout->relayoutPage();
}

// Finds the separators through the page document and not through the bar's child widgets, because
// the entry and the widget have to change together. An entry is matched by its parent's name and
// its type, then its widget is looked up by name.
void turnSeparators(QWidget* c, const QString& name)
{
    auto* bar = as<TJToolbar>(c);
    const QString type = sheetText("ComboBoxToolbarType");
    bar->setToolbarType(type);
    Selection->selectComponent(bar);
    // Read back from the bar after it was set; a type other than "vertical" is treated as
    // horizontal for the separators.
    const bool vertical = bar->ToolbarType() == QLatin1String("vertical");
    // Left and top are exchanged only in projects for which isJsFrame accepts this list; elsewhere
    // the separators turn in place and the flag stays untouched.
    const bool swapFrame = OpenProject->isJsFrame(QStringLiteral("html5,Jquery"));
    platform::XmlNode componet = OpenPage->pageDocument().documentElement().child(QStringLiteral("componet"));
    for (platform::XmlNode entry : componet.children()) {
        // Entries without the three elements are no separators of this bar.
        if (!entry.hasChild(QStringLiteral("name")) || !entry.hasChild(QStringLiteral("pareant")) ||
            !entry.hasChild(QStringLiteral("type")))
            continue;
        if (entry.findChild(QStringLiteral("pareant")).text() != name ||
            entry.findChild(QStringLiteral("type")).text() != QLatin1String("TJSeparator"))
            continue;
        auto* separator =
            qobject_cast<TJSeparator*>(Selection->getComponent(entry.findChild(QStringLiteral("name")).text()));
        // A separator that already has the bar's type is skipped, so applying the same type again
        // neither resizes nor moves it. An entry with no live separator on the canvas is skipped
        // too, which leaves its document values as they are.
        if (!separator || separator->SeparatorType() == bar->ToolbarType())
            continue;
        const QString newType = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
        // The two sizes are each other turned by a quarter: 18 by 8 in a vertical bar, 8 by 18 in
        // a horizontal one. The widget and its entry both take them.
        const int w = vertical ? 18 : 8, h = vertical ? 8 : 18;
        separator->setSeparatorType(newType);
        entry.child(QStringLiteral("width")).setText(QString::number(w));
        entry.child(QStringLiteral("height")).setText(QString::number(h));
        entry.child(QStringLiteral("separatorType")).setText(newType);
        separator->resize(w, h);
        // Applies to one separator per click on the type list, because the flag is used up at the
        // end of the block. The ones that follow in the same loop keep their position.
        if (swapFrame && FormMainFuFu->separatorSwapFlag == QLatin1String("0")) {
            // Both arguments are read before the move, so the old values are exchanged: left 30,
            // top 4 becomes left 4, top 30. The entry is then filled from the moved widget, and
            // reading it earlier would store the old place.
            separator->move(separator->y(), separator->x());
            entry.child(QStringLiteral("left")).setText(QString::number(separator->x()));
            entry.child(QStringLiteral("top")).setText(QString::number(separator->y()));
            FormMainFuFu->separatorSwapFlag = QStringLiteral("1");
        }
    }
}
void toolbarTypeInfobox(QWidget* c, const QString&) { as<TJInfobox>(c)->setToolbarType(sheetText("ComboBoxToolbarType")); }

void flash(QWidget* c, const QString&)
{
    // projectFile would give an empty path for a name it refuses, so that case is handled here and
    // the component gets the folder itself.
    const QString name = sheetText("EditFlash");
    as<TJFlash>(c)->loadFormFile(platform::fs::isBareName(name) ? projectFile(name)
                                                                : OpenProject->projectDir + QStringLiteral("files\\"));
}

// Three outcomes: a blank name shows the program's default picture, an existing project file shows
// itself, and a name without a file shows the "not found" picture, so a mistyped name can be seen
// on the canvas.
void imageImages(QWidget* c, const QString&)
{
    auto* img = as<TJImages>(c);
    const QString name = sheetText("EditImage");
    if (blank(name))
        img->setFileName(Program->appPath + QStringLiteral("images\\defaultImage.JPG"));
    else if (projectFileExists(name))
        img->setFileName(projectFile(name));
    else
        img->setFileName(Program->appPath + QStringLiteral("images\\imageNoFound.JPG"));
    // The order matters: the selection is renewed while AutoSize is on, so it is taken from the
    // image in that state, and AutoSize is off again when the applier ends.
    img->setAutoSize(true);
    Selection->selectComponent(img);
    img->setAutoSize(false);
}
// Shared by plain panels, which are the part themselves, and dialogs, which pass their body panel.
// The repeat mode is set ahead of the picture, so the picture is loaded with the current mode in
// place.
void imagePanelOf(TPanelBase* part)
{
    const QString name = sheetText("EditImage");
    part->setBackgroundRepeat(sheetText("ComboBoxPanelRepeat"));
    part->setImage(blank(name) ? QString() : projectFile(name));
}
void imagePanel(QWidget* c, const QString&) { imagePanelOf(as<TPanelBase>(c)); }
void imageDialog(QWidget* c, const QString&) { imagePanelOf(as<TDialogBase>(c)->panel); }
void imageImageButton(QWidget* c, const QString& componentName)
{
    auto* b = as<TImageButtonBase>(c);
    const QString name = sheetText("EditImage");
    // With a picture the button takes the picture's size, and sheet, page document and overlay
    // have to follow. Without one only the picture is dropped and the button keeps its size.
    if (!blank(name)) {
        b->setFileName(projectFile(name));
        // The picture is a direct child named "image". When there is none the button is not
        // resized, but the steps below still run with its present size.
        if (auto* picture = b->findChild<QWidget*>(QStringLiteral("image"), Qt::FindDirectChildrenOnly))
            b->resize(picture->width(), picture->height());
        // Must come before the write: the writer takes the size from the sheet's edits, so the
        // other order would store the size from before the picture.
        Selection->showSize(b);
        FormMainFuFu->writeXml(QStringLiteral("writeXmlSize"));
        // A component may have a companion widget named "mo_" plus its own name; it is laid over
        // the button again because the button's size has just changed.
        if (QWidget* overlay = Selection->getComponent(QStringLiteral("mo_") + componentName))
            overlay->setGeometry(b->geometry());
    } else {
        b->setFileName(QString());
    }
    // Runs in both cases, as the caption has to be placed anew whether a picture came or went.
    b->arrangeImageAndText();
}
// Sets or clears the picture and nothing more; unlike the image button, this kind is not resized
// to it.
void imageButton(QWidget* c, const QString&)
{
    const QString name = sheetText("EditImage");
    as<TImageButtonBase>(c)->setFileName(blank(name) ? QString() : projectFile(name));
}
void titleBackground(QWidget* c, const QString&)
{
    auto* d = as<TDialogBase>(c);
    const QString name = sheetText("EditTitleBackground");
    if (!blank(name))
        d->panelTitle->setImage(projectFile(name));
    else if (!OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        d->panelTitle->setImage(Program->appPath + QStringLiteral("images\\extPanelTitile.bmp"));
    // Qt ignores a resize to the size a widget already has. The width goes one up and back, for
    // example 200, 201, 200, so the dialog goes through its resize handling and ends at its old
    // size.
    d->resize(d->width() + 1, d->height());
    d->resize(d->width() - 1, d->height());
}
void panelRepeat(QWidget* c, const QString&) { as<TPanelBase>(c)->setBackgroundRepeat(sheetText("ComboBoxPanelRepeat")); }
// For dialogs the repeat mode belongs to the body panel, the same part that imageDialog gives its
// picture.
void panelRepeatDialog(QWidget* c, const QString&)
{
    as<TDialogBase>(c)->panel->setBackgroundRepeat(sheetText("ComboBoxPanelRepeat"));
}

// A white font shows on grey; any other colour is drawn on the transparent label again.
void fontColourLabel(QWidget* c, const QString&)
{
    auto* label = as<platform::TLabel>(c);
    const platform::TColor colour = swatchColour("PanelFontColor");
    // A label paints with its font colour, not its palette; white text on grey, as
    // the page loader shows it.
    label->setFontColor(colour);
    // Both values are set in either case, so going from white to another colour undoes the grey:
    // white gives an opaque label on 0x808080, anything else a transparent one on 0xF0F0F0.
    label->setTransparent(colour != platform::clWhite);
    label->setColor(colour == platform::clWhite ? 0x808080 : 0xF0F0F0);
}
// Changes the font colour only; the tag's background is left as it is, unlike the grey shown
// behind a white label.
void fontColourTag(QWidget* c, const QString&)
{
    as<platform::TLabel>(c)->setFontColor(swatchColour("PanelFontColor"));
}
// Lets callers pass an optional caption part without testing it first.
void colourLabel(platform::TLabel* label, platform::TColor colour)
{
    if (label)
        label->setFontColor(colour);
}
// The left and the right title text share one swatch, so they take the same colour.
void fontColourExtPanel(QWidget* c, const QString&)
{
    auto* d = as<TDialogBase>(c);
    colourLabel(d->labels, swatchColour("PanelFontColor"));
    colourLabel(d->labelsRight, swatchColour("PanelFontColor"));
}
void fontColourWebview(QWidget* c, const QString&) { colourLabel(as<TJWebview>(c)->labels, swatchColour("PanelFontColor")); }
// The colour is handed over as hex text and the tabs are then built again, since the existing ones
// were made with the old value. The other navigation appliers that set a value end with the same
// rebuild.
void fontColourNavigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setFontColor(TFormFunction::colorToHex(swatchColour("PanelFontColor")));
    n->buildNavigationTabs();
}
void fontColour2Navigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setFontColor2(TFormFunction::colorToHex(swatchColour("PanelFontColor2")));
    n->buildNavigationTabs();
}
// Takes the text of an edit as typed, where the font colour above comes from a swatch and so is a
// real colour in any case.
void fontIconColour(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setFontIconColor(sheetText("EditFontIconColor"));
    n->buildNavigationTabs();
}
void fontIconColour2(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setFontIconColor2(sheetText("EditFontIconColor2"));
    n->buildNavigationTabs();
}
void backgroundPanel(QWidget* c, const QString&) { as<TPanelBase>(c)->setBackgroundColor(sheetText("EditBackgroundColor")); }
// A blank field falls back to mid grey instead of clearing the colour as the panel applier would.
void backgroundSideSlip(QWidget* c, const QString&)
{
    const QString t = sheetText("EditBackgroundColor");
    as<TPanelBase>(c)->setBackgroundColor(blank(t) ? TFormFunction::colorToHex(0x808080) : t);
}
// A list's rows keep their colours in the entry's table: written at once, so a
// reopen shows the rows as coloured here.
void backgroundList(QWidget* c, const QString&)
{
    // The order is needed: the colour is set, then spread to the cells, and only then written,
    // because the table is written from the list as it stands.
    auto* l = as<TJList>(c);
    l->setBackgroundColor(sheetText("EditBackgroundColor"));
    l->applyCellColors();
    l->writeTableXml();
}
// Same two steps as for the list, but nothing is written to the page document here.
void backgroundListTable(QWidget* c, const QString&)
{
    auto* l = as<TJListTable>(c);
    l->setBackgroundColor(sheetText("EditBackgroundColor"));
    l->applyCellColors();
}
void backgroundLinkAarrow(QWidget* c, const QString&)
{
    auto* l = as<TJLinkAarrow>(c);
    l->setBackgroundColor(sheetText("EditBackgroundColor"));
    l->applyColor();
}
void backgroundDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->panel->setBackgroundColor(sheetText("EditBackgroundColor")); }
void backgroundWebview(QWidget* c, const QString&)
{
    // Only a truly empty field takes the light grey default; the test does not trim, so spaces are
    // passed on as text.
    const QString t = sheetText("EditBackgroundColor");
    as<TJWebview>(c)->panelTop->setBackgroundColor(t.isEmpty() ? QStringLiteral("#F7F7F7") : t);
}
void backgroundNavigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setBgColor(sheetText("EditBackgroundColor"));
    n->buildNavigationTabs();
}
void background2Navigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setBgColor2(sheetText("EditBackgroundColor2"));
    n->buildNavigationTabs();
}
// A panel with line type "no" keeps its old line colour. The choice is not lost, since panelBorder
// reads the same swatch when a border is switched on.
void boderColourPanel(QWidget* c, const QString&)
{
    auto* p = as<TPanelBase>(c);
    if (p->LineType() != QLatin1String("no"))
        p->setLineColor(swatchColour("PanelBoderColor"));
}
// Dialog kinds take the colour whatever their line type is.
void boderColourDialog(QWidget* c, const QString&) { as<TPanelBase>(c)->setLineColor(swatchColour("PanelBoderColor")); }

// ---- lists, tabs, check state, labels, borders ----

void listTextLi(QWidget* c, const QString&)
{
    // The items are replaced first, then the bullet is loaded and the list painted, so the
    // painting works with the new rows and the bullet in force. The column and bullet appliers end
    // with the same two calls.
    auto* l = as<TJTextLi>(c);
    *l->items() = listRows();
    l->loadBullet();
    l->paintItems();
}
void listListBox(QWidget* c, const QString&)
{
    auto* l = as<TJListBox>(c);
    *l->items() = listRows();
    l->paintItems();
}
void listComboBox(QWidget* c, const QString&)
{
    auto* cb = as<TJComboBox>(c);
    // Remembered before the text and the items are replaced, so the highlighted entry can be
    // restored afterwards.
    const int previous = cb->ItemIndex();
    cb->setText(QString());
    TStringList captions;
    QTreeWidget* view = FormProperty->ListBoxList;
    // Takes the first column alone, unlike listRows, because the box shows captions and not whole
    // rows.
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        captions.Add(view->topLevelItem(i)->text(0));
    cb->setItems(captions);
    // Restored only while it still names an entry: index 3 is set again with four captions (3 <=
    // 3) but not with three (3 <= 2 fails), which leaves the text empty.
    if (previous <= captions.Count() - 1)
        cb->setItemIndex(previous);
}
void listPath(QWidget* c, const QString&)
{
    auto* p = as<TJPathNavigation>(c);
    p->itemList = listRows();
    p->buildPathText();
}
void listPaging(QWidget* c, const QString&)
{
    auto* p = as<TJPaging>(c);
    p->itemList = listRows();
    p->buildButtons();
}
void tabTypeTabControl(QWidget* c, const QString&)
{
    auto* t = as<TJTabControl>(c);
    t->setTabType(sheetText("ComboBoxTabType"));
    t->buildTabButtons();
}
// No sheet value is taken over here: for a navigation the tab type setter only builds the tabs
// again.
void navigationRebuild(QWidget* c, const QString&) { as<TJNavigation>(c)->buildNavigationTabs(); }
void lableAlign(QWidget* c, const QString&) { as<TJLabel>(c)->setLableAlign(sheetText("ComboBoxLableAlign")); }
// Also used for TJModelPage, which passes the cast only as a kind of TJTabControl.
void tabIconTabControl(QWidget* c, const QString&)
{
    auto* t = as<TJTabControl>(c);
    t->setTabIconPosition(sheetText("ComboBoxTabIconPosition"));
    t->buildTabButtons();
}
// The picture and caption are placed again because the icon's side decides where both go.
void tabIconButton(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setIconPosition(sheetText("ComboBoxTabIconPosition"));
    b->arrangeImageAndText();
}
void tabIconNavigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setTabIconPosition(sheetText("ComboBoxTabIconPosition"));
    n->buildNavigationTabs();
}
void tabShowTextTabControl(QWidget* c, const QString&)
{
    auto* t = as<TJTabControl>(c);
    t->setTabShowText(sheetText("ComboBoxTabShowText"));
    t->buildTabButtons();
}
void tabShowTextNavigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setTabShowText(sheetText("ComboBoxTabShowText"));
    n->buildNavigationTabs();
}
void tabShowTextSwitch(QWidget* c, const QString&)
{
    auto* s = as<TJSwitch>(c);
    s->setShowText(sheetText("ComboBoxTabShowText"));
    s->layoutParts();
}
void mediaType(QWidget* c, const QString&)
{
    auto* m = as<TJMedia>(c);
    m->setMediaType(sheetText("ComboBoxMediaType"));
    m->layoutParts();
}
void colNumber(QWidget* c, const QString&)
{
    auto* l = as<TJTextLi>(c);
    // Converted first, so a column count that is no integer throws while the items are still the
    // old ones.
    l->setColNumber(toInteger(sheetText("ComboBoxColNumber")));
    *l->items() = listRows();
    l->loadBullet();
    l->paintItems();
}
void selectedRadio(QWidget* c, const QString& name)
{
    auto* r = as<TJRadioButton>(c);
    // Entry 0 of the list means ticked. Any other position, also -1 for no entry, unticks this
    // button and leaves the rest of the group alone.
    if (sheetIndex("ComboBoxSelected") != 0) {
        r->setChecked(false);
        return;
    }
    // The others are cleared before this one is ticked, so the group does not show two ticks. The
    // group id comes from the component's stored values; with an empty id no other button is
    // touched.
    FormMainFuFu->uncheckRadioGroup(name, Selection->getComponentValue(name, QStringLiteral("groupId")));
    r->setChecked(true);
}
void selectedCheckBox(QWidget* c, const QString&) { as<TJCheckBox>(c)->setChecked(sheetIndex("ComboBoxSelected") == 0); }
void selectedSwitch(QWidget* c, const QString&) { as<TJSwitch>(c)->setChecked(sheetIndex("ComboBoxSelected") == 0); }
// The list's position itself is the stored value, as text: "0" for the first entry, "1" for the
// second.
QString hideLabelsText() { return QString::number(sheetIndex("ComboBoxHideLabels")); }
void hideLabels(QWidget* c, const QString&)
{
    if (auto* s = qobject_cast<TJSwitch*>(c))
        s->setHideLabels(hideLabelsText());
    else
        as<TCaptionLabelPanel>(c)->setHideLabels(hideLabelsText());
}
// The colour is taken over together with the border, since boderColourPanel ignores the swatch
// while the type is "no".
void panelBorder(QWidget* c, const QString&)
{
    auto* p = as<TPanelBase>(c);
    const QString type = sheetText("ComboBoxPanelBorder");
    p->setLineType(type);
    if (type != QLatin1String("no"))
        p->setLineColor(swatchColour("PanelBoderColor"));
}
void borderLines(QWidget* c, const QString&) { as<TPanelBase>(c)->setLineVisible(sheetIndex("ComboBoxBorder") == 0); }
// Dialog kinds lay out their parts again after the line is shown or hidden, which the tree view
// and the tool bar above do not need here.
void borderDialog(QWidget* c, const QString&)
{
    auto* d = as<TDialogBase>(c);
    d->setLineVisible(sheetIndex("ComboBoxBorder") == 0);
    d->layoutParts();
}
// Framesets take the list position as text, not a yes or no: the first entry arrives as "0".
void borderFrameset(QWidget* c, const QString&) { as<TJFramesetBase>(c)->setBoder(QString::number(sheetIndex("ComboBoxBorder"))); }
void scrollIframe(QWidget* c, const QString&) { as<TJIframe>(c)->setScrollBars(sheetIndex("ComboBoxScrollBar")); }
void scrollFrameset(QWidget* c, const QString&) { as<TJFramesetBase>(c)->setScrollBars(sheetIndex("ComboBoxScrollBar")); }

// ---- fonts, sizes, colour styles, image buttons, trees ----

void styleFontSize(QWidget* c, const QString& name)
{
    auto* label = as<TJLabel>(c);
    const QString style = sheetText("EditStyle");
    // The size comes from the chosen style: its "layout" text is fetched from the project,
    // lower-cased so the key "fontsize" is found however it was spelt, and the value after that
    // key is taken.
    const QString size = TFormFunction::getStyleValue(
        OpenProject->getStyleValue(QStringLiteral("TJLabel"), style, QStringLiteral("layout")).toLower(),
        QStringLiteral("fontsize"));
    // In these projects neither the page entry nor the label is changed.
    if (OpenProject->isJsFrame(QStringLiteral("html5,Jquery,Ext4.1")))
        return;
    platform::XmlNode entry =
        OpenPage->pageDocument().documentElement().child(QStringLiteral("componet")).findChild(name);
    // Tested before anything is written, so a missing entry leaves both document and label
    // unchanged and the failure is logged.
    if (entry.isNull() || !entry.hasChild(QStringLiteral("fontSize")))
        throw platform::EAccessError(QStringLiteral("no fontSize element for ") + name);
    const bool mui = OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI"));
    // The entry keeps the style's size only in MUI projects; elsewhere its own size is emptied.
    // The label on the canvas shows the style's size in both cases.
    entry.findChild(QStringLiteral("fontSize")).setText(mui ? size : QString());
    label->setFontSize(OpenProject->getFontSize(size, QStringLiteral("TJLabel"), style));
}
void colNum(QWidget* c, const QString&)
{
    const QString t = sheetText("EditColNum");
    // Text that is no integer is ignored without a log entry, whereas the column list of TJTextLi
    // throws for it.
    if (!TFormFunction::isInteger(t))
        return;
    auto* n = as<TJNavigation>(c);
    n->setColNum(toInteger(t));
    n->buildNavigationTabs();
}
// A label's size is worked out by the project from the chosen size and the label's style; the tag,
// multi-line text and icon appliers pass the chosen text straight on.
void fontSizeLabel(QWidget* c, const QString&)
{
    as<TJLabel>(c)->setFontSize(
        OpenProject->getFontSize(sheetText("ComboBoxFontSize"), QStringLiteral("TJLabel"), sheetText("EditStyle")));
}
void fontSizeTag(QWidget* c, const QString&) { as<TJTag>(c)->setFontSize(sheetText("ComboBoxFontSize")); }
void fontSizeMutiText(QWidget* c, const QString&) { as<TJMutiText>(c)->setFontSize(sheetText("ComboBoxFontSize")); }
void fontSizeIconfont(QWidget* c, const QString&) { as<TJIconfont>(c)->setFontSize(sheetText("ComboBoxFontSize")); }
void rowHieght(QWidget* c, const QString&)
{
    const QString t = sheetText("EditRowHieght");
    // An integer or a blank field is accepted, and a blank one arrives as empty text after
    // trimming. Other input is dropped silently and the old height stays.
    if (TFormFunction::isInteger(t) || blank(t))
        as<TJIconfont>(c)->setRowHieght(t.trimmed());
}
// Works on a copy of the present font and changes the family alone, so size, bold and italic
// survive. A blank choice falls back to Tahoma.
void font(QWidget* c, const QString&)
{
    const QString t = sheetText("ComboBoxFont");
    QFont f = c->font();
    f.setFamily(blank(t) ? QStringLiteral("Tahoma") : t);
    c->setFont(f);
}
// Entry 0 means bold; the rest of the font is kept by starting from the current one, as italic
// does below.
void bold(QWidget* c, const QString&)
{
    QFont f = c->font();
    f.setBold(sheetIndex("ComboBoxBold") == 0);
    c->setFont(f);
}
void italic(QWidget* c, const QString&)
{
    QFont f = c->font();
    f.setItalic(sheetIndex("ComboBoxItalic") == 0);
    c->setFont(f);
}
void textSize(QWidget* c, const QString&) { as<TImageButtonBase>(c)->setTextSize(sheetText("ComboBoxTextSize")); }
// Unlike the plain button above, a picture button has its picture and caption placed again,
// because a caption of another size takes other room.
void textSizeImageButton(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setTextSize(sheetText("ComboBoxTextSize"));
    b->arrangeImageAndText();
}
QString buttonColour() { return sheetText("ComboBoxButtonColor"); }
void colourButton(QWidget* c, const QString&) { as<TImageButtonBase>(c)->setColorStyle(buttonColour()); }
// A name outside the palette in force recolours nothing, so the component would keep
// the colours of its last style; a rebuilt one shows its own colours instead. The
// sheet shows the rebuilt look: own colours first, then the style.
void colourImageButton(QWidget* c, const QString&)
{
    auto* b = as<TJImageButton>(c);
    const QString name = buttonColour();
    // The palette asked depends on the project, so the same name can be known in one project and
    // unknown in another.
    const bool known = colorstyles::projectUsesBootstrap() ? colorstyles::bootstrapColour(name).has_value()
                                                           : colorstyles::standardColours(name).has_value();
    if (!known) {
        b->setColor(0xF9E3D7); // the class's own #D7E3F9
        b->setLineColor(b->defaultLineColor);
        b->setTextColor(b->TextColor());
    }
    // Set even for an unknown name, so the button still carries the chosen style. It must follow
    // the resets above, which would otherwise paint over a known style.
    b->setColorStyle(name);
    b->arrangeImageAndText();
}
void colourLabelStyle(QWidget* c, const QString&) { as<TJLabel>(c)->setColorStyle(buttonColour()); }
// The tab buttons are built again so that they take the new style too.
void colourAccordion(QWidget* c, const QString&)
{
    auto* a = as<TJAccordion>(c);
    a->setColorStyle(buttonColour());
    a->buildTabButtons();
}
void colourIconfont(QWidget* c, const QString&) { as<TJIconfont>(c)->setColorStyle(buttonColour()); }
void colourProgress(QWidget* c, const QString&) { as<TJProgressBar>(c)->setColorStyle(buttonColour()); }
void colourSlider(QWidget* c, const QString&) { as<TJSlider>(c)->setColorStyle(buttonColour()); }
void colourExtPanel(QWidget* c, const QString&)
{
    auto* d = as<TDialogBase>(c);
    // The colour style shows only while the background type is empty or "default". With another
    // type in force that type is applied again, so it stays on top of the style.
    if (d->BackcolorType().isEmpty() || d->BackcolorType() == QLatin1String("default"))
        d->setColorStyle(buttonColour());
    else
        d->setBackcolorType(d->BackcolorType());
}
void colourDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->setColorStyle(buttonColour()); }
void colourInfobox(QWidget* c, const QString&) { as<TJInfobox>(c)->setColorStyle(buttonColour()); }
void colourMedia(QWidget* c, const QString&)
{
    // As for picture buttons: a name outside the palette shows the parts' own white.
    auto* m = as<TJMedia>(c);
    // Only the Bootstrap palette is asked here, and white goes on before the style so that a known
    // style can replace it.
    if (!colorstyles::bootstrapColour(buttonColour())) {
        m->panelTitle->setColor(platform::clWhite);
        m->panelFooter->setColor(platform::clWhite);
    }
    m->setColorStyle(buttonColour());
}
void colourTag(QWidget* c, const QString&) { as<TJTag>(c)->setColorStyle(buttonColour()); }
void colourBadge(QWidget* c, const QString&) { as<TJBadge>(c)->setColorStyle(buttonColour()); }
void colourSwitch(QWidget* c, const QString&) { as<TJSwitch>(c)->setColorStyle(buttonColour()); }
void colourTabControl(QWidget* c, const QString&) { as<TJTabControl>(c)->setColorStyle(buttonColour()); }
void colourFormGroup(QWidget* c, const QString&) { as<TJFormGroup>(c)->setColorStyle(buttonColour()); }
void colourCallout(QWidget* c, const QString&) { as<TJCallout>(c)->setColorStyle(buttonColour()); }
// Gives the navigation a row that succeeds without changing anything, so the colour style has no
// effect on its canvas picture.
void nothing(QWidget*, const QString&) {}
void backcolorPanel(QWidget* c, const QString&) { as<TPanelBase>(c)->setBackcolorType(sheetText("ComboBoxBackcolorType")); }
// For this kind the background type colours the badge, not the icon.
void backcolorIconfont(QWidget* c, const QString&)
{
    auto* i = as<TJIconfont>(c);
    i->setBadgeColor(sheetText("ComboBoxBackcolorType"));
    i->layoutParts();
}
// The new type is kept at once, so a later colour-style change finds the type in force.
void backcolorExtPanel(QWidget* c, const QString&)
{
    auto* d = as<TDialogBase>(c);
    const QString t = sheetText("ComboBoxBackcolorType");
    d->setBackcolorType(t);
    // Back on the default type, the panel's own colour style has to be applied again because the
    // former type had replaced its colours. It is the counterpart of the test in colourExtPanel.
    if (t.isEmpty() || t == QLatin1String("default"))
        d->setColorStyle(d->ColorStyle());
}
// This applier and the next three each store one value and leave the placing to
// arrangeImageAndText, so the call has to come after the value is set.
void imagePosition(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setImagePosition(sheetText("ComboBoxImagePosition"));
    b->arrangeImageAndText();
}
void textPosition(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setTextPosition(sheetText("ComboBoxTextPosition"));
    b->arrangeImageAndText();
}
// Margins are handed over as typed text, with no integer check at this point.
void marginsH(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setMarginsH(sheetText("EditMarginsH"));
    b->arrangeImageAndText();
}
void marginsV(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setMarginsV(sheetText("EditMarginsV"));
    b->arrangeImageAndText();
}
void expandLevel(QWidget* c, const QString&)
{
    auto* t = as<TJTreeView>(c);
    t->setExpandLevel(sheetText("ComboBoxExpandLevel"));
    t->paintItems();
}
void textColour(QWidget* c, const QString&)
{
    // The colour style is applied after the shade, as the loader does: where the
    // style names a caption colour, that colour is the one shown.
    auto* b = as<TJImageButton>(c);
    b->setTextColor(sheetText("ComboBoxTextColor"));
    b->setColorStyle(b->ColorStyle());
    b->arrangeImageAndText();
}

// ---- charts, panel parts, widths ----

void chartType(QWidget* c, const QString&) { as<TJChart>(c)->setTypes(sheetText("ComboBoxChartType")); }
void chartTitle(QWidget* c, const QString&)
{
    // The chart title is typed in a separate top-level window, not in the sheet, so that window is
    // searched for by its object name.
    const QWidget* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormPropertyChartData"))
            editor = w;
    // Without the open editor there are no titles to read; throwing keeps the chart's present
    // caption instead of clearing it.
    if (!editor)
        throw platform::EAccessError(QStringLiteral("the chart-data editor is not open"));
    QString caption;
    // Joins the filled edits Edit1 to Edit3 and skips blank or absent ones: "Sales", "", "North"
    // gives "Sales - North". With all three blank the caption becomes empty.
    for (int k = 1; k <= 3; ++k) {
        auto* e = editor->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
        const QString t = e ? e->text().trimmed() : QString();
        if (t.isEmpty())
            continue;
        if (!caption.isEmpty())
            caption += QStringLiteral(" - ");
        caption += t;
    }
    as<TJChart>(c)->labels->setCaption(caption);
}
void extEditType(QWidget* c, const QString&)
{
    auto* e = as<TJEdit>(c);
    // The type is the list's position as text. The present text is then set again so that it is
    // shown under the new type, and the parts are laid out last.
    e->setTypes(QString::number(sheetIndex("ComboBoxExtEditType")));
    e->setText(e->Text());
    e->layoutParts();
}
// The yes/no lists of the sheet have "yes" first, so position 0 is true; a list without a current
// entry counts as no.
bool flag(const char* combo) { return sheetIndex(combo) == 0; }
void titleDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->setTitleVisible(flag("ComboBoxTitle")); }
// Wrapper appliers lay out their parts after a switch, because showing or hiding one part changes
// the room left for the others.
void titleWrapper(QWidget* c, const QString&)
{
    auto* w = as<TJWrapper>(c);
    w->setTitleVisible(flag("ComboBoxTitle"));
    w->layoutParts();
}
void footerDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->setFooterVisible(flag("ComboBoxShowfooter")); }
void footerWrapper(QWidget* c, const QString&)
{
    auto* w = as<TJWrapper>(c);
    w->setFooterVisible(flag("ComboBoxShowfooter"));
    w->layoutParts();
}
void leftNav(QWidget* c, const QString&)
{
    auto* w = as<TJWrapper>(c);
    w->setLeftNavVisible(flag("ComboBoxShowLeftNav"));
    w->layoutParts();
}
void logo(QWidget* c, const QString&)
{
    auto* w = as<TJWrapper>(c);
    w->setLogoVisible(flag("ComboBoxShowLogo"));
    w->layoutParts();
}
void closeButton(QWidget* c, const QString&) { as<TDialogBase>(c)->setCloseButton(flag("ComboBoxCloseButton")); }
void maxButton(QWidget* c, const QString&) { as<TDialogBase>(c)->setMaxButton(flag("ComboBoxMaxButton")); }
void collapseDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->setCollapseButton(flag("ComboBoxCollapseButton")); }
void collapseWrapper(QWidget* c, const QString&)
{
    auto* w = as<TJWrapper>(c);
    w->setCollapseButton(flag("ComboBoxCollapseButton"));
    w->layoutParts();
}
void collapseAlign(QWidget* c, const QString&)
{
    as<TDialogBase>(c)->setCollapseAlign(QString::number(sheetIndex("ComboBoxCollapseAlign")));
}
void checkboxModel(QWidget* c, const QString&)
{
    auto* t = as<TJTreeView>(c);
    t->setCheckStyle(QString::number(sheetIndex("ComboBoxCheckboxModel")));
    t->paintItems();
}
void arrowList(QWidget* c, const QString&)
{
    // Here the value is a plain field, so assigning it changes nothing on the canvas until
    // layoutRows runs.
    auto* l = as<TJList>(c);
    l->NavigateAarrow = QString::number(sheetIndex("ComboBoxNavigateAarrow"));
    l->layoutRows();
}
void arrowLink(QWidget* c, const QString&)
{
    auto* l = as<TJLinkAarrow>(c);
    l->setNavigateAarrow(QString::number(sheetIndex("ComboBoxNavigateAarrow")));
    l->layoutParts();
}
// Goes through widthOf, so a blank or zero width becomes 1 and the border cannot vanish this way.
void boderLineTable(QWidget* c, const QString&) { as<TJTable>(c)->setBorderWidth(widthOf(sheetText("EditBoderLine"))); }
void boderLineFrameset(QWidget* c, const QString&) { as<TJFramesetBase>(c)->setBoderLine(widthOf(sheetText("EditBoderLine"))); }
void labelsWidth(QWidget* c, const QString&) { as<TCaptionLabelPanel>(c)->setLabelsWidth(widthOf(sheetText("EditLabelsWidth"))); }
// The sheet's width field sets the height of the accordion's tab buttons. Text that is no integer
// gives 0, and there is no lower bound of 1 as in widthOf.
void tabsWidth(QWidget* c, const QString&)
{
    const QString t = sheetText("EditTabsWidth");
    bool ok = false;
    const int v = t.toInt(&ok);
    auto* a = as<TJAccordion>(c);
    a->setTabButtonHeight(TFormFunction::isInteger(t) && ok ? v : 0);
    a->buildTabButtons();
}

// ---- icons, menus, highlighted items ----

QString bulletPath(const QString& t) { return blank(t) ? QString() : projectFile(t); }
// Takes the name as typed instead of a path from bulletPath; loadBullet has to run before the
// items are painted with it.
void bulletTextLi(QWidget* c, const QString&)
{
    auto* l = as<TJTextLi>(c);
    l->setBullet(sheetText("EditBullet"));
    l->loadBullet();
    l->paintItems();
}
void bulletDialog(QWidget* c, const QString&) { as<TDialogBase>(c)->setTitleIcon(bulletPath(sheetText("EditBullet"))); }
void bulletWebview(QWidget* c, const QString&)
{
    auto* w = as<TJWebview>(c);
    w->setTitleIcon(bulletPath(sheetText("EditBullet")));
    w->layoutParts();
}
void bulletIconfont(QWidget* c, const QString&)
{
    auto* i = as<TJIconfont>(c);
    const QString t = sheetText("EditBullet");
    const QString fallback = Program->appPath + QStringLiteral("images\\defaultImage.JPG");
    // No icon chosen and an icon whose file is missing both show the program's default picture.
    if (blank(t)) {
        i->setFileName(fallback);
        return;
    }
    i->setFileName(projectFileExists(t) ? projectFile(t) : fallback);
    i->layoutParts();
}
void bulletButton(QWidget* c, const QString&)
{
    auto* b = as<TImageButtonBase>(c);
    b->setFileName(bulletPath(sheetText("EditBullet")));
    // Outside these two project kinds the icon goes to the left whatever was set before; within
    // them the button keeps its own position.
    if (!OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap")))
        b->setIconPosition(QStringLiteral("left"));
    // Sets the position to the value it already has, so that it is applied to the icon just
    // loaded.
    b->setIconPosition(b->IconPosition());
    b->arrangeImageAndText();
}
// Only the captions of the top level are taken; entries below them are not visited.
TStringList topMenuItems()
{
    TStringList l;
    QTreeWidget* tree = FormProperty->TreeViewMenu;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        l.Add(tree->topLevelItem(i)->text(0));
    return l;
}
// The items come from the page, looked up by the component's name, and not from the sheet's tree,
// so they have to be stored there before this runs.
void menuTreeView(QWidget* c, const QString& name)
{
    auto* t = as<TJTreeView>(c);
    OpenPage->loadTreeItems(name, t->items(), QStringLiteral("page"));
    // New items need a new picture, as the loader draws one.
    t->needsRepaint = true;
    t->paintItems();
}
void menuList(QWidget* c, const QString&)
{
    auto* m = as<TJMenuListBase>(c);
    // The highlight is cleared and then taken from the sheet before the items are handed over, so
    // the menu is filled with the right highlight. Text that is no integer leaves -1, meaning no
    // highlighted entry.
    m->setBrightIndex(-1);
    const QString bright = sheetText("EditBright");
    if (TFormFunction::isInteger(bright))
        m->setBrightIndex(toInteger(bright));
    m->setMenuList(topMenuItems());
}
void menuPop(QWidget* c, const QString&)
{
    auto* m = as<TJMenuPop>(c);
    m->items = topMenuItems();
    m->buildMenuItems();
}
void menuListSelect(QWidget* c, const QString& name)
{
    auto* s = as<TJListSelect>(c);
    OpenPage->loadTreeItems(name, s->itemList, QStringLiteral("page"));
    s->paintItems();
}
// The highlighted entry: N when it names an entry, else the kind's fallback.
int brightOf(int count, int fallback)
{
    // With count 4, "3" gives 3, while "4" and "-1" give the fallback. Text that is no integer, an
    // empty field included, throws and leaves the highlight as it was. Callers pass -1 for "none"
    // or 0 for "the first".
    const int n = toInteger(sheetText("EditBright"));
    return n >= 0 && n <= count - 1 ? n : fallback;
}
void brightTextLi(QWidget* c, const QString&)
{
    auto* l = as<TJTextLi>(c);
    l->setItemIndex(brightOf(l->items()->Count(), -1));
}
void brightComboBox(QWidget* c, const QString&)
{
    auto* cb = as<TJComboBox>(c);
    const int n = toInteger(sheetText("EditBright")); // checked before the text is touched
    // Emptied first so that no old caption stays when the index ends up as -1.
    cb->setText(QString());
    cb->setItemIndex(n >= 0 && n <= cb->Items()->Count() - 1 ? n : -1);
}
void brightListBox(QWidget* c, const QString&)
{
    auto* l = as<TJListBox>(c);
    l->setItemIndex(brightOf(l->items()->Count(), -1));
    l->paintItems();
}
// applyMenu reads the highlight edit itself and fills the menu again. It is a full setter run of
// its own: a failure inside is caught there and logged under the menu setter's number, not this
// one's.
void brightMenu(QWidget*, const QString&) { FormMainFuFu->applyMenu(); }
// Serves the tab control and two further kinds through the same cast. Tabs have no "none" state
// here, so a number out of range selects the first.
void brightTabControl(QWidget* c, const QString&)
{
    auto* t = as<TJTabControl>(c);
    t->setItemIndex(brightOf(t->TabList().Count(), 0));
    t->buildTabButtons();
}
void brightNavigation(QWidget* c, const QString&)
{
    auto* n = as<TJNavigation>(c);
    n->setItemIndex(brightOf(n->TabList()->Count(), 0));
    n->buildNavigationTabs();
}
void brightPaging(QWidget* c, const QString&)
{
    auto* p = as<TJPaging>(c);
    p->setItemIndex(brightOf(p->itemList.Count(), 0));
    p->buildButtons();
}
// Sets the index alone; no rebuild follows, unlike the colour and height appliers of the
// accordion.
void brightAccordion(QWidget* c, const QString&)
{
    auto* a = as<TJAccordion>(c);
    a->setItemIndex(brightOf(a->TabList().Count(), 0));
}

// ---- linked pages of frames ----

void loadInto(QWidget* holder, const char* edit)
{
    // Without the page loader, or when the frame does not exist, nothing is loaded and no error is
    // raised.
    if (FormMainFuLoadPage && holder)
        FormMainFuLoadPage->loadFrame(sheetText(edit), holder);
}
// The component itself is the holder, whereas a frameset passes one of its frames.
void panelLink(QWidget* c, const QString&) { loadInto(c, "EditPanelId"); }
template <int N> void panelLinkN(QWidget* c, const QString&)
{
    // Slot 0 is a filler so that the frame number can index the array directly: N = 3 reads
    // "EditPanelId3". The template is used for 1 to 6, which is all the array covers.
    static const char* const edits[] = {"", "EditPanelId1", "EditPanelId2", "EditPanelId3", "EditPanelId4", "EditPanelId5", "EditPanelId6"};
    loadInto(as<TJFramesetBase>(c)->frame(N), edits[N]);
}

// Macros, because adjacent string literals can be joined inside the table at compile time.
#define FRAMESETS                                                                                                      \
    "TJFramesetLeftRight,TJFramesetTopBottom,TJFramesetLeftCenterRight,TJFramesetTopCenterBottom,TJFramesetOther1,"    \
    "TJFramesetOther2,TJFramesetOther3,TJFramesetOther4,TJFramesetOther5,TJFramesetOther6,TJFramesetOther7,"           \
    "TJFramesetOther8,TJFramesetOther9"
// Rows add further kinds by writing another literal after it, which must begin with a comma. The
// switch is added for caption and hiding but left out of the width row, whose applier casts
// straight to TCaptionLabelPanel.
#define LABELLED "TJEdit,TJRadioButton,TJCheckBox,TJComboBox,TJDateTimePicker,TJSlider,TJUpDownEdit,TJHtmlEditor"

// Rows of one setter are tried from top to bottom and the first match ends the search, so a kind
// belongs in one row per setter. A new setter needs its rows here, a SETTER line below and a
// declaration in the class. A kind without a row is simply not changed.
constexpr SetterRow kSetters[] = {
    {"applyText", "TJButton", textButton, ShowSize | Overlays, 274},
    {"applyText", "TJBadge", textBadge, ShowSize | Overlays, 274},
    {"applyText", "TJIconfont", textIconfont, 0, 274},
    {"applyText", "TJImageButton", textImageButton, 0, 274},
    {"applyText", "TJLabel,TJTag,TJLink", textCaption, 0, 274},
    {"applyText", "TJGroupBox", textGroupBox, 0, 274},
    {"applyText", "TJDialog,TJExtPanel,TJExtForm", textDialog, 0, 274},
    {"applyText", "TJWebview", textWebview, 0, 274},
    {"applyText", "TJEdit", textEdit, 0, 274},
    {"applyText", "TJRadioButton", textRadio, 0, 274},
    {"applyText", "TJCheckBox", textCheckBox, 0, 274},
    {"applyText", "TJProgressBar", textProgress, 0, 274},
    {"applyText", "TJMenuV", textMenuV, 0, 274},
    {"applyPlaceholder", "TJEdit", placeholderEdit, 0, 274},
    {"applyPlaceholder", "TJMemo", placeholderMemo, 0, 274},
    {"applyLabels", LABELLED ",TJSwitch,TJMemo", labels, 0, 275},
    {"applyMemo", "TJMemo", memoMemo, 0, 276},
    {"applyMemo", "TJMutiText", memoMutiText, 0, 276},
    {"applyTitleRightText", "TJExtPanel", titleRightText, 0, 277},
    {"applyMutiText", "TJHtml", mutiTextHtml, 0, 278},
    {"applyMutiText", "TJHtmlEditor", mutiTextEditor, 0, 278},
    {"applyProgress", "TJProgressBar", progress, ReSelect, 281},
    {"applySliderPosition", "TJSlider", sliderPosition, ReSelect, 282},
    {"applySliderPosition", "TJUpDownEdit", upDownPosition, ReSelect, 282},
    {"applySliderPosition2", "TJSlider", sliderPosition2, ReSelect, 282},
    {"applySliderType", "TJSlider", sliderType, ReSelect, 283},
    {"applyMaxValue", "TJSlider", maxValue, ReSelect, 285},
    {"applyMinValue", "TJSlider", minValue, ReSelect, 286},
    {"applyToolbarType", "TJToolbar", toolbarType, 0, 284},
    {"applyToolbarType", "TJInfobox", toolbarTypeInfobox, ReSelect | Relayout, 284},
    {"applyFlash", "TJFlash", flash, ReSelect, 287},
    {"applyImage", "TJImages", imageImages, 0, 279},
    {"applyImage", "TJPanel,TJPopPanel,TJRegion", imagePanel, TouchSelf | ReSelect, 279},
    {"applyImage", "TJDialog,TJExtPanel,TJExtForm", imageDialog, TouchPanel | ReSelect, 279},
    {"applyImage", "TJImageButton", imageImageButton, ReSelect, 279},
    {"applyImage", "TJButton", imageButton, ReSelect, 279},
    {"applyTitleBackground", "TJExtPanel", titleBackground, 0, 351},
    {"applyPanelRepeat", "TJPanel,TJPopPanel,TJRegion", panelRepeat, TouchSelf | ReSelect, 280},
    {"applyPanelRepeat", "TJDialog,TJExtPanel,TJExtForm", panelRepeatDialog, TouchPanel | ReSelect, 280},
    {"applyFontColor", "TJLabel,TJMutiText", fontColourLabel, ReSelect, 350},
    {"applyFontColor", "TJTag", fontColourTag, ReSelect, 350},
    {"applyFontColor", "TJExtPanel", fontColourExtPanel, ReSelect, 350},
    {"applyFontColor", "TJNavigation", fontColourNavigation, ReSelect, 350},
    {"applyFontColor", "TJWebview", fontColourWebview, ReSelect, 350},
    {"applyFontColor2", "TJNavigation", fontColour2Navigation, ReSelect, 350},
    {"applyFontIconColor", "TJNavigation", fontIconColour, ReSelect, 350},
    {"applyFontIconColor2", "TJNavigation", fontIconColour2, ReSelect, 350},
    {"applyBackgroundColor", "TJPanel,TJPopPanel,TJContainer,TJRowContainer,TJColContainer,TJRegion", backgroundPanel,
     TouchSelf | ReSelect, 349},
    {"applyBackgroundColor", "TJSideSlip", backgroundSideSlip, TouchSelf | ReSelect, 349},
    {"applyBackgroundColor", "TJList", backgroundList, ReSelect, 349},
    {"applyBackgroundColor", "TJListTable", backgroundListTable, ReSelect, 349},
    {"applyBackgroundColor", "TJLinkAarrow", backgroundLinkAarrow, ReSelect, 349},
    {"applyBackgroundColor", "TJDialog,TJExtPanel,TJExtForm", backgroundDialog, TouchPanel | ReSelect, 349},
    {"applyBackgroundColor", "TJWebview", backgroundWebview, TouchTop | ReSelect, 349},
    {"applyBackgroundColor", "TJNavigation", backgroundNavigation, ReSelect, 349},
    {"applyBackgroundColor2", "TJNavigation", background2Navigation, ReSelect, 349},
    {"applyBoderColor", "TJPanel,TJPopPanel,TJRegion", boderColourPanel, ReSelect, 349},
    {"applyBoderColor", "TJDialog,TJExtPanel,TJExtForm", boderColourDialog, ReSelect, 349},
    {"applyList", "TJTextLi", listTextLi, 0, 289},
    {"applyList", "TJListBox", listListBox, 0, 289},
    {"applyList", "TJComboBox", listComboBox, 0, 289},
    {"applyList", "TJPathNavigation", listPath, 0, 289},
    {"applyList", "TJPaging", listPaging, 0, 289},
    {"applyTabType", "TJTabControl", tabTypeTabControl, 0, 303},
    {"applyTabType", "TJNavigation", navigationRebuild, 0, 303},
    {"applyLableAlign", "TJLabel", lableAlign, 0, 303},
    {"applyTabIconPosition", "TJTabControl,TJModelPage", tabIconTabControl, 0, 303},
    {"applyTabIconPosition", "TJButton", tabIconButton, 0, 303},
    {"applyTabIconPosition", "TJNavigation", tabIconNavigation, 0, 303},
    {"applyTabShowText", "TJTabControl,TJModelPage", tabShowTextTabControl, 0, 303},
    {"applyTabShowText", "TJNavigation", tabShowTextNavigation, 0, 303},
    {"applyTabShowText", "TJSwitch", tabShowTextSwitch, 0, 303},
    {"applyMediaType", "TJMedia", mediaType, 0, 303},
    {"applyColNumber", "TJTextLi", colNumber, 0, 291},
    {"applySelected", "TJRadioButton", selectedRadio, 0, 292},
    {"applySelected", "TJCheckBox", selectedCheckBox, 0, 292},
    {"applySelected", "TJSwitch", selectedSwitch, 0, 292},
    {"applyHideLabels", LABELLED ",TJSwitch,TJMemo", hideLabels, 0, 293},
    {"applyPanelBorder", "TJPanel,TJPopPanel,TJRegion", panelBorder, Relayout, 360},
    {"applyBorder", "TJTreeView,TJToolbar", borderLines, Relayout, 295},
    {"applyBorder", "TJExtPanel,TJExtForm", borderDialog, Relayout, 295},
    {"applyBorder", FRAMESETS, borderFrameset, 0, 295},
    {"applyScrollBar", "TJIframe", scrollIframe, 0, 296},
    {"applyScrollBar", FRAMESETS, scrollFrameset, 0, 296},
    {"applyStyleFontSize", "TJLabel", styleFontSize, 0, 297},
    {"applyColNum", "TJNavigation", colNum, 0, 297},
    {"applyFontSize", "TJLabel", fontSizeLabel, 0, 297},
    {"applyFontSize", "TJTag", fontSizeTag, 0, 297},
    {"applyFontSize", "TJMutiText", fontSizeMutiText, 0, 297},
    {"applyFontSize", "TJIconfont", fontSizeIconfont, 0, 297},
    {"applyRowHieght", "TJIconfont", rowHieght, 0, 297},
    {"applyFont", "TJLabel,TJTag,TJMutiText", font, 0, 298},
    {"applyBold", "TJLabel,TJTag,TJMutiText", bold, 0, 299},
    {"applyItalic", "TJLabel,TJTag,TJMutiText", italic, 0, 300},
    {"applyTextSize", "TJButton", textSize, 0, 301},
    {"applyTextSize", "TJImageButton", textSizeImageButton, 0, 301},
    {"applyButtonColor", "TJButton", colourButton, 0, 301},
    {"applyButtonColor", "TJLabel", colourLabelStyle, 0, 301},
    {"applyButtonColor", "TJAccordion", colourAccordion, 0, 301},
    {"applyButtonColor", "TJIconfont", colourIconfont, 0, 301},
    {"applyButtonColor", "TJProgressBar", colourProgress, 0, 301},
    {"applyButtonColor", "TJSlider", colourSlider, 0, 301},
    {"applyButtonColor", "TJFormGroup", colourFormGroup, 0, 301},
    {"applyButtonColor", "TJCallout", colourCallout, 0, 301},
    {"applyButtonColor", "TJExtPanel", colourExtPanel, 0, 301},
    {"applyButtonColor", "TJInfobox", colourInfobox, 0, 301},
    {"applyButtonColor", "TJMedia", colourMedia, 0, 301},
    {"applyButtonColor", "TJDialog", colourDialog, 0, 301},
    {"applyButtonColor", "TJTag", colourTag, 0, 301},
    {"applyButtonColor", "TJBadge", colourBadge, 0, 301},
    {"applyButtonColor", "TJSwitch", colourSwitch, 0, 301},
    {"applyButtonColor", "TJTabControl", colourTabControl, 0, 301},
    {"applyButtonColor", "TJNavigation", nothing, 0, 301},
    {"applyButtonColor", "TJImageButton", colourImageButton, 0, 301},
    {"applyBackcolorType", "TJPanel", backcolorPanel, 0, 301},
    {"applyBackcolorType", "TJIconfont", backcolorIconfont, 0, 301},
    {"applyBackcolorType", "TJExtPanel", backcolorExtPanel, 0, 301},
    {"applyImagePosition", "TJImageButton", imagePosition, 0, 302},
    {"applyTextPosition", "TJImageButton", textPosition, 0, 303},
    {"applyMarginsH", "TJImageButton", marginsH, 0, 347},
    {"applyMarginsV", "TJImageButton", marginsV, 0, 348},
    {"applyExpandLevel", "TJTreeView", expandLevel, 0, 304},
    {"applyTextColor", "TJImageButton", textColour, 0, 304},
    {"applyChartType", "TJChart", chartType, 0, 305},
    {"applyChartTitle", "TJChart", chartTitle, 0, 305},
    {"applyExtEditType", "TJEdit", extEditType, 0, 305},
    {"applyTitle", "TJDialog,TJExtPanel,TJExtForm", titleDialog, 0, 306},
    {"applyTitle", "TJWrapper", titleWrapper, 0, 306},
    {"applyShowfooter", "TJDialog,TJExtPanel", footerDialog, 0, 306},
    {"applyShowfooter", "TJWrapper", footerWrapper, 0, 306},
    {"applyShowLeftNav", "TJWrapper", leftNav, 0, 306},
    {"applyShowLogo", "TJWrapper", logo, 0, 306},
    {"applyCloseButton", "TJDialog,TJExtPanel,TJExtForm", closeButton, 0, 307},
    {"applyMaxButton", "TJDialog,TJExtPanel", maxButton, 0, 308},
    {"applyCollapseButton", "TJDialog,TJExtPanel,TJExtForm", collapseDialog, 0, 309},
    {"applyCollapseButton", "TJWrapper", collapseWrapper, 0, 309},
    {"applyCollapseAlign", "TJExtPanel,TJExtForm", collapseAlign, 0, 310},
    {"applyCheckboxModel", "TJTreeView", checkboxModel, 0, 307},
    {"applyNavigateAarrow", "TJList", arrowList, 0, 308},
    {"applyNavigateAarrow", "TJLinkAarrow", arrowLink, 0, 308},
    {"applyBoderLine", "TJTable", boderLineTable, 0, 314},
    {"applyBoderLine", FRAMESETS, boderLineFrameset, 0, 314},
    {"applyLabelsWidth", LABELLED ",TJMemo", labelsWidth, 0, 315},
    {"applyTabsWidth", "TJAccordion", tabsWidth, 0, 315},
    {"applyBullet", "TJTextLi", bulletTextLi, 0, 311},
    {"applyBullet", "TJDialog,TJExtPanel,TJExtForm", bulletDialog, 0, 311},
    {"applyBullet", "TJWebview", bulletWebview, 0, 311},
    {"applyBullet", "TJIconfont", bulletIconfont, 0, 311},
    {"applyBullet", "TJButton", bulletButton, 0, 311},
    {"applyMenu", "TJTreeView", menuTreeView, 0, 312},
    {"applyMenu", "TJExtMenuH,TJMenuH,TJMenuV", menuList, 0, 312},
    {"applyMenu", "TJMenuPop", menuPop, 0, 312},
    {"applyMenu", "TJListSelect", menuListSelect, 0, 312},
    {"applyBright", "TJTextLi", brightTextLi, 0, 313},
    {"applyBright", "TJComboBox", brightComboBox, 0, 313},
    {"applyBright", "TJListBox", brightListBox, 0, 313},
    {"applyBright", "TJExtMenuH,TJMenuH,TJMenuV", brightMenu, 0, 313},
    {"applyBright", "TJTabControl,TJTurns,TJModelPage", brightTabControl, 0, 313},
    {"applyBright", "TJNavigation", brightNavigation, 0, 313},
    {"applyBright", "TJPaging", brightPaging, 0, 313},
    {"applyBright", "TJAccordion", brightAccordion, 0, 313},
    {"applyPanelLink", "TJIframe,TJPageComponents", panelLink, 0, 316},
    {"applyPanelLink1", FRAMESETS, panelLinkN<1>, 0, 317},
    {"applyPanelLink2", FRAMESETS, panelLinkN<2>, 0, 318},
    {"applyPanelLink3", "TJFramesetLeftCenterRight,TJFramesetTopCenterBottom,TJFramesetOther1,TJFramesetOther2,"
                        "TJFramesetOther3,TJFramesetOther4,TJFramesetOther5,TJFramesetOther6,TJFramesetOther7,"
                        "TJFramesetOther8,TJFramesetOther9",
     panelLinkN<3>, 0, 319},
    {"applyPanelLink4", "TJFramesetOther1,TJFramesetOther2,TJFramesetOther3,TJFramesetOther4,TJFramesetOther5,"
                        "TJFramesetOther6,TJFramesetOther8,TJFramesetOther9",
     panelLinkN<4>, 0, 320},
    {"applyPanelLink5", "TJFramesetOther2,TJFramesetOther4,TJFramesetOther8,TJFramesetOther9", panelLinkN<5>, 0, 321},
    {"applyPanelLink6", "TJFramesetOther9", panelLinkN<6>, 0, 322},
};

// Holds pointers into kSetters, which lives as long as the program, so they stay valid.
struct SetterIndex {
    // setter -> its rows in table order, each with its kinds as a set
    QHash<QString, QList<QPair<const SetterRow*, QSet<QString>>>> rows;
    SetterIndex()
    {
        for (const SetterRow& r : kSetters) {
            // "TJLabel,TJTag,TJLink" becomes a set of three names, so a kind is matched whole;
            // searching the raw text would find "TJMenu" inside "TJMenuV".
            const QStringList kinds = QString::fromLatin1(r.kinds).split(QLatin1Char(','), Qt::SkipEmptyParts);
            // The first append creates the setter's list, so a list found in the index holds at
            // least one row. Appending also keeps the table's order.
            rows[QString::fromLatin1(r.setter)].append({&r, QSet<QString>(kinds.begin(), kinds.end())});
        }
    }
};

const SetterIndex& setterIndex()
{
    // Built on the first setter call and not changed afterwards, so iterators into it stay good
    // even when one setter runs another.
    static const SetterIndex idx;
    return idx;
}

// Carries out the row's bits in a fixed order: size, overlays, children, selection and finally the
// page layout. For 36 (TouchSelf | ReSelect) the children are redrawn and then the component is
// selected again.
void followUps(unsigned then, QWidget* c, const QString& name)
{
    // The sheet's edits are filled first because the writer reads the size from them.
    if (then & ShowSize) {
        Selection->showSize(c);
        FormMainFuFu->writeXml(QStringLiteral("writeXmlSize"));
    }
    if (then & Overlays)
        Selection->updateOverlays(c);
    if (then & TouchSelf)
        OpenPage->touchChildren(name);
    // Children placed in a part are registered under the component's name plus the part's suffix,
    // for example "Dialog1_panel", so the plain name would not reach them.
    if (then & TouchPanel)
        OpenPage->touchChildren(name + QStringLiteral("_panel"));
    if (then & TouchTop)
        OpenPage->touchChildren(name + QStringLiteral("_panelTop"));
    if (then & ReSelect)
        Selection->selectComponent(c);
    // Comes last so that the page is laid out with the results of the earlier steps; it is left
    // out while there is no layout form.
    if ((then & Relayout) && FormLayout)
        FormLayout->relayoutPage();
}

// The frame of every setter: the primary component, the first row whose kinds hold
// its class, the applier, then the row's follow-ups; a failure logs the row's number.
void runSetter(const char* setter, bool logged = true)
{
    const auto it = setterIndex().rows.constFind(QString::fromLatin1(setter));
    // An unknown setter name, an empty selection or a sheet that does not exist is no error:
    // nothing happens and nothing is logged.
    if (it == setterIndex().rows.constEnd() || !Selection || Selection->selectedNames.isEmpty() || !FormProperty)
        return;
    // Taken before the search, so that a failure while finding the component can be logged as
    // well.
    const int log = it->first().first->log;
    try {
        // With several components selected only the first one changes.
        const QString name = Selection->selectedNames.first();
        QWidget* c = Selection->getComponent(name);
        const QString kind = platform::classNameOf(c);
        for (const auto& row : *it) {
            if (!row.second.contains(kind))
                continue;
            // Applier and follow-ups share one try block: if the applier throws, the follow-ups
            // are skipped, but what it had already changed is not undone.
            row.first->apply(c, name);
            followUps(row.first->then, c, name);
            return;
        }
    } catch (...) {
        if (logged)
            logCurrentFailure(log);
    }
}

} // namespace setters_detail

using setters_detail::runSetter;

// SETTER(applyText) becomes a method applyText that calls runSetter("applyText"), so the method
// and the text looked up in the table cannot drift apart.
#define SETTER(name)                                                                                                   \
    void TFormMainFuFu::name() { runSetter(#name); }

// A name listed here without a row in kSetters would still compile and would do nothing when
// called.
SETTER(applyText)
SETTER(applyPlaceholder)
SETTER(applyLabels)
SETTER(applyMemo)
SETTER(applyTitleRightText)
SETTER(applyMutiText)
SETTER(applyProgress)
SETTER(applySliderPosition)
SETTER(applySliderPosition2)
SETTER(applySliderType)
SETTER(applyMaxValue)
SETTER(applyMinValue)
SETTER(applyToolbarType)
SETTER(applyFlash)
SETTER(applyImage)
SETTER(applyTitleBackground)
SETTER(applyPanelRepeat)
SETTER(applyFontColor)
SETTER(applyFontColor2)
SETTER(applyFontIconColor)
SETTER(applyFontIconColor2)
SETTER(applyBackgroundColor)
SETTER(applyBackgroundColor2)
SETTER(applyBoderColor)
SETTER(applyList)
SETTER(applyTabType)
SETTER(applyLableAlign)
SETTER(applyTabIconPosition)
SETTER(applyTabShowText)
SETTER(applyMediaType)
SETTER(applyColNumber)
SETTER(applySelected)
SETTER(applyHideLabels)
SETTER(applyPanelBorder)
SETTER(applyBorder)
SETTER(applyScrollBar)
SETTER(applyStyleFontSize)
SETTER(applyColNum)
SETTER(applyFontSize)
SETTER(applyRowHieght)
SETTER(applyFont)
SETTER(applyBold)
SETTER(applyItalic)
SETTER(applyTextSize)
SETTER(applyButtonColor)
SETTER(applyBackcolorType)
SETTER(applyImagePosition)
SETTER(applyTextPosition)
SETTER(applyMarginsH)
SETTER(applyMarginsV)
SETTER(applyExpandLevel)
SETTER(applyTextColor)
SETTER(applyChartType)
SETTER(applyChartTitle)
SETTER(applyExtEditType)
SETTER(applyTitle)
SETTER(applyShowfooter)
SETTER(applyShowLeftNav)
SETTER(applyShowLogo)
SETTER(applyCloseButton)
SETTER(applyMaxButton)
SETTER(applyCollapseButton)
SETTER(applyCollapseAlign)
SETTER(applyCheckboxModel)
SETTER(applyNavigateAarrow)
SETTER(applyBoderLine)
SETTER(applyLabelsWidth)
SETTER(applyTabsWidth)
SETTER(applyBullet)
SETTER(applyMenu)
SETTER(applyBright)
SETTER(applyPanelLink)
SETTER(applyPanelLink1)
SETTER(applyPanelLink2)
SETTER(applyPanelLink3)
SETTER(applyPanelLink4)
SETTER(applyPanelLink5)
SETTER(applyPanelLink6)

// A count that is no number is no error: the picker keeps its columns.
void TFormMainFuFu::applyShowColNumber()
{
    // Kept out of the table because runSetter would log the exception that toInteger throws for a
    // bad count. The checks repeat those of runSetter.
    silently(0, [&] {
        if (!Selection || Selection->selectedNames.isEmpty() || !FormProperty)
            return 0;
        auto* picker = qobject_cast<TJListSelect*>(Selection->getComponent(Selection->selectedNames.first()));
        // The class name is compared as well, so a class derived from the picker is not accepted,
        // just as in the table.
        if (!picker || platform::classNameOf(picker) != QLatin1String("TJListSelect"))
            return 0;
        // The conversion comes first: when it throws, neither the count nor the picture has
        // changed.
        picker->columnCount = setters_detail::toInteger(setters_detail::sheetText("ComboBoxShowColNumber"));
        picker->paintItems();
        return 0;
    });
}

// Unticks the other radio buttons of the group, on canvas and in the page; only radio
// buttons are touched, whatever else carries the same group id.
void TFormMainFuFu::uncheckRadioGroup(const QString& name, const QString& groupId)
{
    guarded(294, [&] {
        // Works only with a single selected component. An empty group id means the button belongs
        // to no group; without this test, buttons with an empty id would count as one group.
        if (Selection->selectedNames.size() != 1 || groupId.isEmpty())
            return;
        platform::XmlNode componet = OpenPage->pageDocument().documentElement().child(QStringLiteral("componet"));
        for (platform::XmlNode entry : componet.children()) {
            // Components without a group id (every kind but the radio button) are passed over.
            if (entry.findChild(QStringLiteral("groupId")).isNull() || entry.findChild(QStringLiteral("name")).isNull())
                continue;
            const QString other = entry.findChild(QStringLiteral("name")).text();
            // The button named by the caller is left out; its own tick is set by the caller
            // afterwards.
            if (entry.findChild(QStringLiteral("groupId")).text() != groupId || other == name)
                continue;
            // The live component decides: an entry is changed only if its name leads to a radio
            // button on the canvas, so document and canvas stay in step.
            auto* radio = qobject_cast<TJRadioButton*>(Selection->getComponent(other));
            if (!radio)
                continue;
            // The stored value is the position in the sheet's list, where 0 is ticked, so "1"
            // means not ticked.
            entry.child(QStringLiteral("selected")).setText(QStringLiteral("1"));
            radio->setChecked(false);
        }
    });
}

namespace bindingservices {
// Lets code that does not know the binding class start the image setter; before the binding exists
// the call does nothing.
void applyImage()
{
    if (FormMainFuFu)
        FormMainFuFu->applyImage();
}
} // namespace bindingservices

// The sheet's tables name setters as text.
namespace bindingdispatch {
void apply(const QString& setterName)
{
    // This setter has no row in kSetters, so runSetter would find nothing under its name and
    // return silently.
    if (setterName == QLatin1String("applyShowColNumber"))
        FormMainFuFu->applyShowColNumber();
    else
        runSetter(setterName.toLatin1().constData());
}

// Passes straight on without a test, so the binding object must exist before the sheet uses this.
void readXmlList(const QString& componentName) { FormMainFuFu->readXmlList(componentName); }
} // namespace bindingdispatch
