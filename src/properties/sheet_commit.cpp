/*
 * Carries an edit in the property form over to the selected component. Combo boxes commit through
 * their signals and other controls through key and focus events, and both paths end in
 * commitControl. A constant table says when a control commits, which values it takes and which
 * steps follow; commitIndex makes it a lookup by control name. The selection and the text are
 * checked before anything is written; then come the XML, the component, position, size and layout
 * as the row asks. editingFor_ ties a commit on leaving a field to the selection present when the
 * field was entered.
 */
#include "binding/mainFu.h"
#include "components/UnitComposite.h"
#include "components/UnitContainers.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/sheet_binding.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolTip>

namespace sheetcommit_detail {

// When a control commits.
enum class Trigger {
    Pick,       // a choice list: each pick by the user
    TextKeys,   // every key release, and leaving the field
    Enter,      // Enter, and leaving the field
    KeyRelease, // every key release, and leaving the field
    KeyPress,   // every key press, before the key acts, and leaving the field
    ColourEnter // Enter only
};

// Which values a number field takes.
enum class Accept {
    Any,
    Integer,
    IntegerAbove0,
    IntegerNotNegative,
    Percent,         // 0 to 100, or empty
    IntegerOrEmpty,
    IntegerOrBlank,
    ZeroWhenEmpty,   // an empty field becomes "0" first; then an integer
};

// The steps, always run in this order.
enum Step : unsigned {
    Write = 1,
    Apply = 2,
    Position = 4,
    Size = 8,
    Relayout = 16,
    Save = 32,
    Mark = 64,
    // Takes the place of Apply, straight after Write, though its bit is the highest.
    ApplyImageButton = 128, // apply only when the primary selection is a TJImageButton
};

// Rows with a sequence of their own.
enum class Special { None, ColNumber, FontSize, Layout, SliderType, ToolbarType, Text, HtmlId };

struct CommitRow {
    const char* controls; // comma-separated
    Trigger trigger;
    Accept accept;
    unsigned steps;
    const char* command = nullptr; // "writeXml" + key when null
    const char* setter = nullptr;  // "apply" + key when null
    // With a value other than None or FontSize, commitControl runs a case of its own and returns,
    // so steps is not read for the row.
    Special special = Special::None;
};

// A control should stand in one row, as the index keeps the last one it meets. The names have to
// match the controls' object names exactly, with no blanks around the commas. Fields left out take
// the defaults of CommitRow.
constexpr CommitRow kCommitRows[] = {
    // Number fields.
    {"EditLeft,EditTop,EditRight,EditBottom", Trigger::Enter, Accept::Integer, Write | Position | Relayout | Mark, "writeXmlXY"},
    {"EditWidth,EditHeight,EditWidth1,EditWidth2,EditWidth3,EditWidth4,EditWidth5,EditHeight1,EditHeight2,EditHeight3,"
     "EditHeight4,EditHeight5,EditHeight6",
     Trigger::Enter, Accept::Integer, Write | Size | Relayout | Mark, "writeXmlSize"},
    {"EditBright,EditTabsWidth,EditLabelsWidth,EditSliderPosition", Trigger::Enter, Accept::Integer, Write | Apply | Mark},
    {"EditColNum", Trigger::Enter, Accept::IntegerAbove0, Write | Apply | Relayout | Mark},
    {"EditBoderLine", Trigger::KeyRelease, Accept::IntegerNotNegative, Write | Apply | Mark},
    {"EditRWidth,EditRHeight", Trigger::Enter, Accept::Percent, Write | Relayout | Mark},
    {"EditBright2", Trigger::Enter, Accept::IntegerOrEmpty, Write | Mark},
    {"EditMaxValue,EditMinValue,EditSliderPosition2", Trigger::Enter, Accept::IntegerOrEmpty, Write | Apply | Mark},
    {"EditRowNum", Trigger::KeyRelease, Accept::IntegerOrEmpty, Write | Mark},
    {"EditStep", Trigger::KeyPress, Accept::IntegerOrEmpty, Write | Mark},
    {"EditInterval", Trigger::KeyPress, Accept::IntegerOrEmpty, Write | Relayout | Save | Mark},
    {"EditMinHeight,EditPanelWidth", Trigger::Enter, Accept::IntegerOrBlank, Write | Relayout | Save | Mark},
    {"EditRowHieght", Trigger::Enter, Accept::IntegerOrBlank, Write | Apply | Relayout | Save | Mark},
    {"EditBodyPadding,EditSpacing", Trigger::Enter, Accept::ZeroWhenEmpty, Write | Relayout | Mark},
    {"EditMarginsH,EditMarginsV", Trigger::Enter, Accept::ZeroWhenEmpty, Write | ApplyImageButton | Relayout | Mark},
    // Colour fields.
    {"EditBackgroundColor,EditBackgroundColor2,EditBoderColor,EditFontColor,EditFontColor2", Trigger::ColourEnter,
     Accept::Any, Write | Apply | Relayout | Mark},
    {"EditFontIconColor,EditFontIconColor2", Trigger::ColourEnter, Accept::Any, Write | Apply | Mark},
    // Text fields.
    {"EditAdditionalStyle,EditAnchorName,EditGroupId,EditHint,EditHintTitle,EditHtmlName,EditParameter", Trigger::TextKeys,
     Accept::Any, Write | Mark},
    {"EditLabels,EditPlaceholder,EditTitleRightText", Trigger::TextKeys, Accept::Any, Write | Apply | Mark},
    {"MemoMemo", Trigger::TextKeys, Accept::Any, Write | Apply | Relayout | Mark, "writeXmlMemo", "applyMemo"},
    {"EditText", Trigger::TextKeys, Accept::Any, Write | Apply | Relayout | Mark, nullptr, nullptr, Special::Text},
    {"EditHtmlId", Trigger::TextKeys, Accept::Any, Write | Mark, nullptr, nullptr, Special::HtmlId},
    // Choice lists.
    {"ComboBoxAlignH,ComboBoxAlignV,ComboBoxAlignVLeft,ComboBoxAlignVRight,ComboBoxAllScroll,ComboBoxBackgroundTrans,"
     "ComboBoxBoderBottom,ComboBoxBoderLeft,ComboBoxBoderRight,ComboBoxBoderTop,ComboBoxCircle,ComboBoxCollapse,"
     "ComboBoxColumnLines,ComboBoxContentPadding,ComboBoxCreateCode,ComboBoxDateFormat,ComboBoxDateTimeSelectType,"
     "ComboBoxDisabled,ComboBoxDock,ComboBoxExtScrollBar,ComboBoxFillet,ComboBoxFooterPadding,ComboBoxHidden,"
     "ComboBoxHideHeaders,ComboBoxHintDirection,ComboBoxHintType,ComboBoxImageButtonBoder,ComboBoxIsCondensed,"
     "ComboBoxIsHover,ComboBoxLabelRotate,ComboBoxLegend,ComboBoxLegendLayout,ComboBoxModal,ComboBoxMutiTabs,"
     "ComboBoxOpen,ComboBoxPaging,ComboBoxPopup,ComboBoxPressDown,ComboBoxReadOnly,ComboBoxResize,ComboBoxRowNumberer,"
     "ComboBoxShadow,ComboBoxShadowType,ComboBoxShowValue,ComboBoxSideslip,ComboBoxSort,ComboBoxSplitline,"
     "ComboBoxSplits,ComboBoxSplitsButton,ComboBoxStripeRow,ComboBoxTheme,ComboBoxToolsBorder",
     Trigger::Pick, Accept::Any, Write | Mark},
    {"ComboBoxAlignHbox,ComboBoxAlignment,ComboBoxButtonHeight,ComboBoxCloseMode,ComboBoxContainerPosition,"
     "ComboBoxContainerType,ComboBoxFit,ComboBoxFontIconType,ComboBoxFontIconType2,ComboBoxGridWidth,ComboBoxHtmlTag,"
     "ComboBoxIsBottom,ComboBoxIsRow,ComboBoxLayer,ComboBoxOffset,ComboBoxPack,ComboBoxPositionH,ComboBoxPositionV,"
     "ComboBoxRegion,ComboBoxRegionBoder,ComboBoxValueType",
     Trigger::Pick, Accept::Any, Write | Relayout | Mark},
    {"ComboBoxBackcolorType,ComboBoxBold,ComboBoxBorder,ComboBoxButtonColor,ComboBoxChartType,ComboBoxCheckboxModel,"
     "ComboBoxCollapseAlign,ComboBoxExpandLevel,ComboBoxExtEditType,ComboBoxFont,ComboBoxImagePosition,ComboBoxItalic,"
     "ComboBoxMaxButton,ComboBoxMediaType,ComboBoxNavigateAarrow,ComboBoxPanelBorder,ComboBoxPanelRepeat,"
     "ComboBoxProgress,ComboBoxScrollBar,ComboBoxShowColNumber,ComboBoxTabIconPosition,ComboBoxTextColor,"
     "ComboBoxTextPosition,ComboBoxTextSize,ComboBoxTitle",
     Trigger::Pick, Accept::Any, Write | Apply | Mark},
    {"ComboBoxSelected", Trigger::Pick, Accept::Any, Write | Apply | Mark, "writeXmlSelect", "applySelected"},
    {"ComboBoxCloseButton,ComboBoxCollapseButton,ComboBoxHideLabels,ComboBoxLableAlign,ComboBoxShowfooter,"
     "ComboBoxShowLeftNav,ComboBoxShowLogo,ComboBoxTabShowText,ComboBoxTabType",
     Trigger::Pick, Accept::Any, Write | Apply | Relayout | Mark},
    {"ComboBoxColNumber", Trigger::Pick, Accept::Any, Write | Mark, nullptr, nullptr, Special::ColNumber},
    {"ComboBoxFontSize", Trigger::Pick, Accept::IntegerOrEmpty, Write | Apply | Relayout | Mark, nullptr, nullptr,
     Special::FontSize},
    {"ComboBoxLayout", Trigger::Pick, Accept::Any, Write | Relayout | Mark, nullptr, nullptr, Special::Layout},
    {"ComboBoxSliderType", Trigger::Pick, Accept::Any, Write | Apply | Size | Relayout | Mark, nullptr, nullptr,
     Special::SliderType},
    {"ComboBoxToolbarType", Trigger::Pick, Accept::Any, Write | Apply | Relayout | Mark, nullptr, nullptr,
     Special::ToolbarType},
};

struct Bound {
    const CommitRow* row;
    QString key;
};

// Maps a control name to its row and key, built at the first call and kept. The key is the name
// without its prefix: ComboBoxLayout gives Layout, EditWidth1 gives Width1, MemoMemo gives Memo.
const QHash<QString, Bound>& commitIndex()
{
    static const QHash<QString, Bound> index = [] {
        QHash<QString, Bound> h;
        for (const CommitRow& row : kCommitRows)
            for (const QString& name : QString::fromLatin1(row.controls).split(QLatin1Char(','))) {
                QString key = name;
                if (key.startsWith(QLatin1String("ComboBox")))
                    key = key.mid(8);
                else if (key.startsWith(QLatin1String("Edit")))
                    key = key.mid(4);
                else if (key == QLatin1String("MemoMemo"))
                    key = QStringLiteral("Memo");
                h.insert(name, Bound{&row, key});
            }
        return h;
    }();
    return index;
}

// A value that fits in 32 bits; longer digit runs are refused like letters.
bool int32Of(const QString& text, int& value)
{
    if (!TFormFunction::isInteger(text))
        return false;
    bool ok = false;
    // toInt reports failure beyond the 32-bit range: 2147483647 passes, 2147483648 does not.
    value = text.toInt(&ok);
    return ok;
}

bool accepted(Accept rule, const QString& text)
{
    int v = 0;
    switch (rule) {
    case Accept::Any:
        return true;
    case Accept::Integer:
    // commitControl has put "0" into an empty field before asking, so this rule needs no case for
    // empty text.
    case Accept::ZeroWhenEmpty:
        return int32Of(text, v);
    case Accept::IntegerAbove0:
        return int32Of(text, v) && v > 0;
    case Accept::IntegerNotNegative:
        return int32Of(text, v) && v >= 0;
    case Accept::Percent:
        // Empty, 0 and 100 pass; -1 and 101 do not.
        return text.isEmpty() || (int32Of(text, v) && v >= 0 && v <= 100);
    case Accept::IntegerOrEmpty:
        return text.isEmpty() || int32Of(text, v);
    case Accept::IntegerOrBlank:
        return text.trimmed().isEmpty() || int32Of(text, v);
    }
    return false;
}

QString acceptedText(Accept rule)
{
    switch (rule) {
    case Accept::IntegerAbove0:
        return QStringLiteral("请输入大于0的整数");
    case Accept::IntegerNotNegative:
        return QStringLiteral("请输入0或更大的整数");
    case Accept::Percent:
        return QStringLiteral("请输入0到100的整数，或留空");
    case Accept::IntegerOrEmpty:
    case Accept::IntegerOrBlank:
        return QStringLiteral("请输入整数，或留空");
    default:
        return QStringLiteral("请输入整数");
    }
}

// Gives the text to check, by control type. Another kind of widget gives an empty string, which
// the rules that allow empty would accept.
QString commitTextOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return QString();
}

void commitRelayout()
{
    if (FormLayout)
        FormLayout->relayoutPage();
}

QWidget* commitPrimary()
{
    return Selection && !Selection->selectedNames.isEmpty() ? Selection->getComponent(Selection->selectedNames.first())
                                                            : nullptr;
}

// Exchanges the two fields and nothing else: 100 by 20 reads 20 by 100. The caller has to write
// the size and call applySizeEdit for the component to follow.
void swapSize(TFormProperty& sheet)
{
    const QString w = sheet.EditWidth->text();
    sheet.EditWidth->setText(sheet.EditHeight->text());
    sheet.EditHeight->setText(w);
}

// The swatch colour of an empty colour field.
uint32_t emptyColour(const QString& field)
{
    if (field == QLatin1String("EditBackgroundColor") || field == QLatin1String("EditBackgroundColor2"))
        return 0xFFFFFF;
    // Colours here hold blue in the high byte and red in the low one. 0xFFCD9B is therefore red
    // 155, green 205, blue 255, a light blue.
    if (field == QLatin1String("EditBoderColor"))
        return Program ? Program->defaultLineColor : 0xFFCD9B;
    return 0;
}

// Expects a name that starts with Edit, whose four letters are cut off. The first letter differs
// between the panels: EditBackgroundColor leads to panelBackgroundColor, EditFontColor to
// PanelFontColor.
QString swatchOf(const QString& field)
{
    const QString key = field.mid(4);
    return (key.startsWith(QLatin1String("BackgroundColor")) ? QStringLiteral("panel") : QStringLiteral("Panel")) + key;
}

void setSwatchColour(QWidget* swatch, uint32_t bgr)
{
    if (!swatch)
        return;
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    swatch->setPalette(p);
}

} // namespace sheetcommit_detail

using namespace sheetcommit_detail;

// Hooks up the controls in fresh_. Running over older ones again would connect their signals twice
// and commit each pick twice, so fresh_ must hold just the new controls.
void TFormProperty::connectCommits()
{
    for (auto made = fresh_.cbegin(); made != fresh_.cend(); ++made) {
        const auto it = commitIndex().constFind(made.key());
        if (it == commitIndex().cend())
            continue;
        QWidget* w = made.value();
        const QString name = it.key();
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            // Connected before the commit below, since Qt calls slots in the order of connection:
            // the flag is reset by the time commitControl runs.
            if (name == QLatin1String("ComboBoxToolbarType"))
                connect(box, &QComboBox::activated, this, [this] { separatorSwapFlag = QStringLiteral("0"); });
            // activated comes from a choice by the user, not from setCurrentIndex, so showing a
            // component's values does not write them back.
            connect(box, &QComboBox::activated, this, [this, name] { commitControl(name); });
            // Typing in an editable box commits at each change, without waiting for Enter;
            // textEdited stays silent when the text is set by code.
            if (box->isEditable() && box->lineEdit())
                connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, name] { commitControl(name); });
            continue;
        }
        w->installEventFilter(this);
    }
}

// Decides whether a key or focus event commits the watched control. True means the event is used
// up; that happens for Enter alone, in Enter and ColourEnter rows, and everything else goes on to
// the control.
bool TFormProperty::commitEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusOut && type != QEvent::FocusIn)
        return false;
    const QString name = watched->objectName();
    const auto it = commitIndex().constFind(name);
    if (it == commitIndex().cend())
        return false;
    const Trigger trigger = it->row->trigger;
    if (type == QEvent::FocusIn) {
        // The names in their order identify the selection. On leaving, a different string means
        // the form has moved to another selection, and the commit is dropped.
        editingFor_ = Selection ? Selection->selectedNames.join(QLatin1Char('\n')) : QString();
        return false;
    }
    if (type == QEvent::FocusOut) {
        // Switching windows or opening a popup is no leaving of the field; neither is a row
        // being hidden, nor a new selection taking the focus: the value belongs to the old one.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* w = static_cast<QWidget*>(watched);
        if (trigger == Trigger::ColourEnter || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            !w->isVisible() || !Selection || Selection->selectedNames.join(QLatin1Char('\n')) != editingFor_)
            return false;
        // -1 stands for leaving the field. commitControl uses it to tell this from typing: it can
        // then show a refusal, and it lays the page out for the text row.
        commitControl(name, -1);
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Holding a key down sends repeated releases; skipping them leaves one commit when the key is
    // let go. Repeated presses still count for KeyPress rows.
    if (key->isAutoRepeat() && type == QEvent::KeyRelease)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    switch (trigger) {
    case Trigger::TextKeys:
    case Trigger::KeyRelease:
        if (type == QEvent::KeyRelease)
            commitControl(name, key->key());
        break;
    case Trigger::KeyPress:
        // The field still holds the text from before this key: typing 5 after 1 commits "1", and
        // "15" follows with the next key or on leaving.
        if (type == QEvent::KeyPress)
            commitControl(name, key->key()); // before the key acts
        break;
    case Trigger::Enter:
    case Trigger::ColourEnter:
        if (type == QEvent::KeyPress && enter) {
            commitControl(name, key->key());
            return true;
        }
        break;
    case Trigger::Pick:
        break;
    }
    return false;
}

// Runs one commit from the checks to the mark. The key tells what led to it: a Qt key code, or -1
// on leaving a field. A control without a row does nothing.
void TFormProperty::commitControl(const QString& name, int key)
{
    const auto it = commitIndex().constFind(name);
    if (it == commitIndex().cend())
        return;
    const CommitRow& row = *it->row;
    const QString& rowKey = it->key;
    QWidget* w = control(name);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!isSingleSelection() || !w)
        return;

    // The names are built from the key unless the row gives its own: EditRowNum uses
    // writeXmlRowNum, while EditLeft, EditTop, EditRight and EditBottom share writeXmlXY.
    const QString command = row.command ? QLatin1String(row.command) : QStringLiteral("writeXml") + rowKey;
    const QString setter = row.setter ? QLatin1String(row.setter) : QStringLiteral("apply") + rowKey;
    const auto write = [&](const QString& c) {
        if (FormMainFuFu)
            FormMainFuFu->writeXml(c);
    };
    const auto mark = [] { OpenPage->markModified(); };

    if (row.trigger == Trigger::ColourEnter) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        // A wrong colour ends the commit before the swatch or the XML changes, and the text stays
        // for the user to correct.
        if (TFormFunction::isColorTextWrong(edit->text()))
            return;
        // The swatch follows the trimmed text, and the field is set to it too, ahead of the write.
        // An empty field takes its swatch colour from emptyColour.
        const QString trimmed = edit->text().trimmed();
        setSwatchColour(control(swatchOf(name)), trimmed.isEmpty() ? emptyColour(name) : TFormFunction::htmlColorToColor(trimmed));
        edit->setText(trimmed);
    }

    // Has to come before the check, which refuses empty text for this rule.
    if (row.accept == Accept::ZeroWhenEmpty)
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    if (!accepted(row.accept, commitTextOf(w))) {
        // Enter rows explain each refusal. Rows that commit while typing do so just on leaving the
        // field, so a lone "-" on the way to "-5" brings up no hint. A refused Pick stays silent.
        if (row.trigger == Trigger::Enter || (row.trigger != Trigger::Pick && key == -1)) {
            // Silence looked like success: say what the field takes, without a dialog.
            QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), acceptedText(row.accept), w);
        }
        if (enter)
            focusEditEnd(w);
        return;
    }

    switch (row.special) {
    case Special::ColNumber:
        write(command);
        mark();
        bindingdispatch::readXmlList(Selection->selectedNames.first());
        bindingdispatch::apply(setter);
        return;
    case Special::Layout:
        write(command);
        // updateLayoutRows can swap the align list, turning "top" into "left" at the same index,
        // so the align value is written again afterwards.
        updateLayoutRows();
        write(QStringLiteral("writeXmlAlignHbox"));
        commitRelayout();
        mark();
        return;
    case Special::SliderType:
        write(command);
        bindingdispatch::apply(setter);
        // Width and height trade places along with the slider's direction. The fields are
        // exchanged before the size is written and applied; the other way round the old size would
        // be carried over.
        swapSize(*this);
        write(QStringLiteral("writeXmlSize"));
        OpenPage->applySizeEdit();
        commitRelayout();
        mark();
        return;
    case Special::ToolbarType: {
        const bool jsFrame = OpenProject->isJsFrame(QStringLiteral("html5,Jquery,Ext4.1"));
        QString before;
        // The old type is read before the write and the setter can change it. Other component
        // classes leave it empty.
        if (jsFrame) {
            QWidget* c = commitPrimary();
            if (auto* t = qobject_cast<TJToolbar*>(c))
                before = t->ToolbarType();
            else if (auto* i = qobject_cast<TJInfobox*>(c))
                before = i->ToolbarType();
        }
        write(command);
        bindingdispatch::apply(setter);
        // Picking the type already set keeps the size: without this test, choosing "vertical"
        // twice would turn 30 by 200 back into 200 by 30.
        if (jsFrame && before != commitTextOf(w)) {
            swapSize(*this);
            write(QStringLiteral("writeXmlSize"));
            OpenPage->applySizeEdit();
        }
        commitRelayout();
        mark();
        return;
    }
    case Special::Text:
        write(command);
        bindingdispatch::apply(setter);
        // Text is written and applied at each key release, but the layout waits for Enter or for
        // leaving the field.
        if (key == -1 || enter)
            commitRelayout();
        if (enter)
            focusEditEnd(w);
        mark();
        return;
    case Special::HtmlId:
        write(command);
        mark();
        checkHtmlIdPrefix();
        return;
    // FontSize takes the common steps and differs at the end, where the focus goes back to the box
    // even without Enter.
    case Special::FontSize:
    case Special::None:
        break;
    }

    if (row.steps & Write)
        write(command);
    // The class is tested on the primary component, so the margin rows call their setter for a
    // TJImageButton and otherwise rely on the write and the layout.
    if ((row.steps & Apply) || ((row.steps & ApplyImageButton) && platform::classNameOf(commitPrimary()) == QLatin1String("TJImageButton")))
        bindingdispatch::apply(setter);
    if (row.steps & Position)
        OpenPage->applyPositionEdit();
    if (row.steps & Size)
        OpenPage->applySizeEdit();
    if (row.steps & Relayout)
        commitRelayout();
    if (row.steps & Save)
        OpenPage->savePage(QStringLiteral("redo"));
    if (row.steps & Mark)
        mark();
    if (enter || row.special == Special::FontSize)
        focusEditEnd(w);
}

// Puts the focus into a field with the cursor behind the last character, so typing goes on from
// there. A hidden or disabled control is left alone, as it cannot take the focus.
void TFormProperty::focusEditEnd(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setCursorPosition(int(e->text().size()));
    else if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit())
        c->lineEdit()->setCursorPosition(int(c->currentText().size()));
}

// Asks for an id that begins with the page's own prefix, which is found by matching the open tab's
// page id in the treeView of the project's XML.
void TFormProperty::checkHtmlIdPrefix()
{
    if (!OpenPage || OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabPageIds.size())
        return;
    const QString pageId = OpenPage->tabPageIds[OpenPage->currentTab];
    QString htmlFile;
    bool found = false;
    for (const platform::XmlNode& n :
         OpenProject->XMLDocument.documentElement().findChild(QStringLiteral("treeView")).children()) {
        const platform::XmlNode id = n.findChild(QStringLiteral("id"));
        if (!id.isNull() && id.text() == pageId) {
            const platform::XmlNode file = n.findChild(QStringLiteral("htmlfile"));
            htmlFile = file.isNull() ? QString() : file.text();
            found = true;
            break;
        }
    }
    // Without a page entry there is no prefix to demand (it would be a bare "_").
    if (!found || htmlFile.isEmpty())
        return;
    // The prefix is one dot-separated field of the html file name plus an underscore.
    const QString prefix = TFormFunction::nthField(htmlFile, QLatin1Char('.'), 1) + QLatin1Char('_');
    if (EditHtmlId->text().startsWith(prefix))
        return;
    platform::ui::message(getLangText(QStringLiteral("前缀必须是"), 10304) + prefix);
    // The text is kept behind the prefix: with "p_" required, "a" becomes "p_a". An empty id
    // becomes the bare prefix.
    EditHtmlId->setText(prefix + EditHtmlId->text());
}
