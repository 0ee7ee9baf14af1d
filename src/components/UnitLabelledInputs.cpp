/*
 * Builds form fields that share one layout: a caption label and a narrow gap docked at the left,
 * and a value part that fills the rest. The base panel keeps the caption's text, width and
 * visibility in its own members, so the two labels can be created later and still start with the
 * right values. Each field type fills the value part in its constructor, and its setters update
 * the parts at once. Where docking is not enough, a resize handler on the value part places the
 * contents, and it is also run once at the start.
 */
#include "components/UnitLabelledInputs.h"
#include "components/componentsupport.h"
#include "faces/openproject.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <algorithm>

using platform::TAlign;

namespace {

using componentsupport::programPicture;

} // namespace

// Without an open project the answer is false. The fields ask once, in their constructors, so an
// existing field keeps its alignment.
bool captionCentredInProject()
{
    return OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap"));
}

// ---- the caption-label family ----

TCaptionLabelPanel::TCaptionLabelPanel(platform::Owner* owner, QWidget* parent, bool centreCaption)
    : TPanel(owner, parent), m_centreCaption(centreCaption)
{
    setBounds(0, 0, 185, 41);
    setColor(TFormFunction::htmlColorToColor(QStringLiteral("#F5F5F5")));
    // While the counter is not zero a new field starts without its caption parts; showEvent then
    // makes them if they are to be visible.
    if (t_following == 0)
        makeLabels();
}

thread_local int TCaptionLabelPanel::t_following = 0;

// May be called repeatedly, since the test on the first part makes later calls do nothing.
void TCaptionLabelPanel::makeLabels()
{
    if (Labels.m_part)
        return;
    auto* label = new platform::TLabel(ComponentOwner(), this);
    // Stored before the label is configured, so a nested call would already find it made.
    Labels.m_part = label;
    label->setAutoSize(false);
    label->setBounds(0, 0, m_LabelsWidth, Height());
    if (m_centreCaption)
        label->setLayout(platform::TTextLayout::tlCenter);
    label->setCaption(m_labelsCaption);
    if (!m_labelsShown)
        label->setVisible(false);
    label->setAlign(TAlign::alLeft);

    auto* gap = new platform::TLabel(ComponentOwner(), this);
    SeparatePanel.m_part = gap;
    gap->setAutoSize(false);
    // The gap starts where the label ends, which keeps them in order when docked: a label width of
    // 60 puts the gap at 60 to 67 and the value part from 68.
    gap->setBounds(m_LabelsWidth, 0, 8, Height());
    if (!m_labelsShown)
        gap->setVisible(false);
    gap->setAlign(TAlign::alLeft);
}

// A field made for a page that shows its caption parts without being told to hide them
// makes them now, as one made outside a page has them.
void TCaptionLabelPanel::showEvent(QShowEvent* event)
{
    // The parts are made before the base class handles the event, so they belong to the first
    // display.
    if (m_labelsShown)
        makeLabels();
    TPanel::showEvent(event);
}

TPanelBase* TCaptionLabelPanel::makeValuePart()
{
    auto* part = new TPanelBase(ComponentOwner(), this);
    part->setAlign(TAlign::alClient);
    return part;
}

// Despite the name, "1" shows the caption parts and any other text hides them.
void TCaptionLabelPanel::setHideLabels(const QString& text)
{
    m_HideLabels = text;
    const bool show = text == QLatin1String("1");
    m_labelsShown = show;
    if (!show && !Labels.made())
        return; // nothing to hide
    Labels->setVisible(show);
    SeparatePanel->setVisible(show);
    // Dock again by position, so the label stays in front of the gap whichever came back last.
    Labels->move(0, Labels->y());
    SeparatePanel->move(Labels->width(), SeparatePanel->y());
    platform::realign(this);
}

// The width is remembered even without a label, because makeLabels applies it later.
void TCaptionLabelPanel::setLabelsWidth(int width)
{
    m_LabelsWidth = width;
    if (Labels.made())
        Labels->setWidth(width);
}

// Once the label exists its own caption counts, so a text set directly on the label is reported
// too.
QString TCaptionLabelPanel::LabelsCaption() const
{
    return Labels.made() ? Labels->Caption() : m_labelsCaption;
}

void TCaptionLabelPanel::setLabelsCaption(const QString& text)
{
    m_labelsCaption = text;
    if (Labels.made())
        Labels->setCaption(text);
}

// ---- TJEdit ----

TJEdit::TJEdit(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, captionCentredInProject())
{
    EditPanel = makeValuePart();
    edit = new platform::TLabel(owner, EditPanel);
    edit->setAutoSize(false);
    edit->setColor(platform::clWhite);
    edit->setTransparent(false);
    edit->setLayout(platform::TTextLayout::tlCenter);
    // The search picture is made when a search box first asks for it: an empty one shows nothing.
    EditPanel->OnResize = [this] { layoutParts(); };
    layoutParts();
}

void TJEdit::setText(const QString& text)
{
    m_Text = text;
    showText();
}

// A password box shows dots, as the browser does for what is typed into it.
void TJEdit::showText()
{
    // Only the display is masked and m_Text keeps the real text: "abc" shows three dots.
    edit->setCaption(m_Types == QLatin1String("1") ? QString(m_Text.size(), QChar(0x2022)) : m_Text);
}

// "1" is a password box, "2" a search box and anything else a plain one. The text is shown again
// because the masking depends on the type.
void TJEdit::setTypes(const QString& types)
{
    m_Types = types;
    showText();
    if (types == QLatin1String("2")) {
        if (!image) {
            image = new platform::TImage(ComponentOwner(), EditPanel);
            image->setBounds(0, 0, 16, 16);
            image->setStretch(true);
        }
        // Loaded on every change to "2", since leaving that type clears the picture but keeps the
        // image object.
        image->loadFromFile(programPicture(QStringLiteral("editSearch.png")));
        EditPanel->setColor(TFormFunction::htmlColorToColor(QStringLiteral("#D6D6DB")));
    } else {
        if (image)
            image->clear();
        EditPanel->setColor(platform::clWhite);
    }
    layoutParts();
}

void TJEdit::layoutParts()
{
    const int w = EditPanel->Width(), h = EditPanel->Height();
    // One pixel is left free on each side, so the text box does not cover the panel's edge lines.
    edit->setBounds(1, 1, w - 2, h - 2);
    // Centres the picture, with halves going to the even number: a panel of 117 by 33 gives 50.5
    // and 8.5, so it sits at 50, 8.
    if (image && m_Types == QLatin1String("2"))
        image->setBounds(int(platform::roundHalfEven((w - 16) / 2.0)), int(platform::roundHalfEven((h - 16) / 2.0)),
                         16, 16);
}

// ---- TJRadioButton ----

TJRadioButton::TJRadioButton(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, false)
{
    RadioButtonPanel = makeValuePart();
    RadioButtonPanel->setLineVisible(false);
    RadioButtonImage = new platform::TImage(owner, RadioButtonPanel);
    RadioButtonImage->setBounds(0, 0, 16, 16);
    RadioButtonImage->loadFromFile(programPicture(QStringLiteral("radioCheckNo.png")));
    RadioButtonLabel = new platform::TLabel(owner, RadioButtonPanel);
    // The picture is 16 wide, so a start at 20 leaves four pixels between it and the text.
    RadioButtonLabel->setBounds(20, 0, RadioButtonLabel->Width(), RadioButtonLabel->Height());
}

void TJRadioButton::setChecked(bool checked)
{
    m_Checked = checked;
    RadioButtonImage->loadFromFile(
        programPicture(checked ? QStringLiteral("radioCheck.png") : QStringLiteral("radioCheckNo.png")));
}

void TJRadioButton::setText(const QString& text)
{
    m_Text = text;
    RadioButtonLabel->setCaption(text);
}

int TJRadioButton::autoSizeWidth() const
{
    // The 26 added to the estimated text width includes the 20 pixels in front of the label.
    return TFormFunction::estimateTextWidth(RadioButtonLabel->Caption(), RadioButtonLabel->Font().pointSize()) + 26;
}

// ---- TJComboBox, TJDateTimePicker ----

namespace {

// The drop-down look: a flat edit box over a button picture whose last pixels stay visible.
void buildDropDown(platform::Owner* owner, TPanelBase* panel, const QString& picture, int buttonWidth,
                   platform::TImage*& image, platform::TEdit*& edit)
{
    image = new platform::TImage(owner, panel);
    image->setStretch(true);
    image->loadFromFile(picture);
    image->setAlign(TAlign::alClient);
    edit = new platform::TEdit(owner, panel);
    edit->setAlign(TAlign::alLeft);
    // The handler outlives this call, so it holds its own copy of the pointer rather than relying
    // on the reference parameter.
    platform::TEdit* e = edit;
    panel->OnResize = [panel, e, buttonWidth] {
        // Placed past the left edge line and docked by position, so that line stays in front of the box.
        e->setGeometry(panel->lineLeft()->x() + panel->lineLeft()->width(), e->y(),
                       std::max(0, panel->Width() - buttonWidth), e->height());
        platform::realign(panel);
    };
    // Run once by hand so the box is placed before any resize happens.
    panel->OnResize();
}

} // namespace

TJComboBox::TJComboBox(platform::Owner* owner, QWidget* parent)
    : TCaptionLabelPanel(owner, parent, captionCentredInProject()), m_Items(std::make_unique<TStringList>())
{
    panel = makeValuePart();
    buildDropDown(owner, panel, programPicture(QStringLiteral("comboBoxButton.bmp")), 16, Image, Edit);
}

void TJComboBox::setText(const QString& text)
{
    m_Text = text;
    Edit->setText(text);
}

// The index is stored even when it is out of range, but the shown text then stays. Items should be
// filled first, as adding them later does not refresh the box.
void TJComboBox::setItemIndex(int index)
{
    m_ItemIndex = index;
    if (index >= 0 && index < m_Items->Count())
        Edit->setText(m_Items->Strings(index));
}

TJDateTimePicker::TJDateTimePicker(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, false)
{
    panel = makeValuePart();
    buildDropDown(owner, panel, programPicture(QStringLiteral("dateTimeEdit.jpg")), 18, Image, Edit);
    // Replaces the height of 41 given by the base constructor.
    setHeight(21);
}

void TJDateTimePicker::setText(const QString& text)
{
    m_Text = text;
    Edit->setText(text);
}

// ---- TJMemo ----

TJMemo::TJMemo(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, false)
{
    MemoPanel = makeValuePart();
    Memo = new platform::TMemo(owner, MemoPanel);
    // Docking alone keeps the memo at the size of its panel, so no resize handler is needed.
    Memo->setAlign(TAlign::alClient);
}
