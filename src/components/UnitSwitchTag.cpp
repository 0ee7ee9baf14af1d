/*
 * Builds a switch, a coloured tag and a picture separator out of platform controls. The switch is
 * a set of shapes and labels on a right-aligned panel: its setters store state, and layoutParts
 * turns that state into widths, caption, colours and knob position. Styles and types arrive as
 * strings, and an unknown one has its own fallback in each control: white for the switch, the
 * parent's colour for the tag, the horizontal picture for the separator.
 */
#include "components/UnitSwitchTag.h"
#include "components/UnitColorStyles.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "utilities/UnitFunction.h"

using platform::TAlign;
using platform::TShape;

namespace {

platform::TColor htmlColor(const char* text)
{
    return TFormFunction::htmlColorToColor(QLatin1String(text));
}

TShape* circle(platform::Owner* owner, QWidget* parent, int left, int top, int width, int height)
{
    auto* s = new TShape(owner, parent);
    s->setShape(TShape::Kind::stCircle);
    s->setBounds(left, top, width, height);
    return s;
}

} // namespace

// ---- TJSwitch ----

TJSwitch::TJSwitch(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(htmlColor("#F5F5F5"));

    Labels = new platform::TLabel(owner, this);
    Labels->setAlign(TAlign::alClient);
    Labels->setAutoSize(false);
    // The framework is asked once, at construction; without an open project the caption keeps its
    // default vertical layout.
    if (OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap")))
        Labels->setLayout(platform::TTextLayout::tlCenter);
    Labels->setWidth(40);

    SeparatePanel = new platform::TLabel(owner, this);
    SeparatePanel->setAutoSize(false);
    SeparatePanel->setAlign(TAlign::alRight);
    // Takes no room until something gives it a width.
    SeparatePanel->setWidth(0);

    switchPanel = new TPanelBase(owner, this);
    switchPanel->setAlign(TAlign::alRight);
    switchPanel->setWidth(74);
    switchPanel->setLineVisible(false);
    switchPanel->setColor(platform::clWhite);

    const int k = knobSize;
    ShapeLeft = circle(owner, switchPanel, 0, 0, k, k);
    ShapeRight = circle(owner, switchPanel, switchPanel->Width() - k, 0, k, k);
    ShapeMiddle = new TShape(owner, switchPanel);
    // The middle piece starts near the centre of the left circle and ends near that of the right
    // one, which makes a rounded track: with width 74 and knob 30 it runs from 16 to 60, and the
    // right circle is centred at 59.
    ShapeMiddle->setBounds(k / 2 + 1, 0, switchPanel->Width() - k, k);

    switchLabel = new platform::TLabel(owner, switchPanel);
    switchLabel->setAutoSize(true);
    QFont f = switchLabel->Font();
    f.setPointSize(12);
    switchLabel->setFont(f);
    switchLabel->BringToFront();
    switchLabel->setBounds(7, 5, switchLabel->Width(), switchLabel->Height());

    ShapeUp = circle(owner, switchPanel, 2, 1, k, 28);
    ShapeUp->setBrushColor(platform::clWhite);

    layoutParts();
}

void TJSwitch::resizeEvent(QResizeEvent* event)
{
    platform::TPanel::resizeEvent(event);
    // ShapeUp is the last part the constructor makes, so once it is set layoutParts can use the
    // other parts too.
    if (ShapeUp)
        layoutParts();
}

void TJSwitch::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    // An empty name is remembered but leaves the colours as they are.
    if (name.isEmpty())
        return;
    switchLabel->setFontColor(platform::clWhite);
    // A name other than "default" or "blue" leaves the track white with white label text.
    platform::TColor c = platform::clWhite;
    if (name == QLatin1String("default")) {
        c = htmlColor("#4CD964");
        switchLabel->setFontColor(platform::clBlack);
    } else if (name == QLatin1String("blue")) {
        c = htmlColor("#007AFF");
    }
    switchLabel->setColor(c);
    for (TShape* s : {ShapeLeft, ShapeRight, ShapeMiddle}) {
        s->setBrushColor(c);
        s->setPenColor(c);
    }
}

void TJSwitch::setChecked(bool checked)
{
    m_Checked = checked;
    layoutParts();
}

void TJSwitch::setShowText(const QString& text)
{
    m_ShowText = text;
    // Records the width without applying it; the track changes at the next layoutParts call. The
    // narrower 47 leaves no room for ON or OFF, which layoutParts then omits.
    switchWidth = text == QLatin1String("True") ? 74 : 47;
}

void TJSwitch::setHideLabels(const QString& text)
{
    m_HideLabels = text;
    // The value "1" shows the caption and the separator, and other values hide both.
    const bool show = text == QLatin1String("1");
    Labels->setVisible(show);
    SeparatePanel->setVisible(show);
}

void TJSwitch::setLabelsWidth(int width)
{
    m_LabelsWidth = width;
    Labels->setWidth(width);
}

// Reapplies the style and then places the parts from switchWidth and knobSize. With 74 and 30, ON
// starts at 17 and OFF at 34, the knob sits at 42 when checked and at 2 when not, and the right
// circle starts at 44.
void TJSwitch::layoutParts()
{
    const int w = switchWidth;
    const int k = knobSize;
    setColorStyle(m_ColorStyle);
    switchPanel->setWidth(w);
    if (m_ShowText != QLatin1String("True")) {
        switchLabel->setCaption(QString());
    } else if (m_Checked) {
        switchLabel->setCaption(QStringLiteral("ON"));
        switchLabel->setBounds(k / 2 + 2, 5, switchLabel->Width(), switchLabel->Height());
    } else {
        switchLabel->setCaption(QStringLiteral("OFF"));
        switchLabel->setBounds(w - k / 2 - 25, 5, switchLabel->Width(), switchLabel->Height());
    }
    ShapeUp->setLeft(m_Checked ? w - k - 2 : 2);
    ShapeRight->setLeft(w - k);
    ShapeMiddle->setWidth(w - k);
}

int TJSwitch::autoSizeWidth() const
{
    return m_ShowText == QLatin1String("True") ? 74 : 47;
}

// ---- TJTag ----

TJTag::TJTag(platform::Owner* owner, QWidget* parent) : platform::TLabel(owner, parent)
{
    setAutoSize(false);
    setAlignment(platform::TAlignment::taCenter);
    setLayout(platform::TTextLayout::tlCenter);
    setWordWrap(false);
    setTransparent(false);
}

void TJTag::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    // A name outside the palette gives no colour: the tag shows its parent's, as a tag
    // rebuilt from the page does.
    if (const auto c = colorstyles::bootstrapColour(name))
        setColor(*c);
    else
        useParentColor();
}

void TJTag::setFontSize(const QString& px)
{
    m_FontSize = px;
    const std::optional<int> points = fontSizePoints(px);
    // A size that cannot be converted keeps the current font, though FontSize() still returns the
    // given text.
    if (!points)
        return;
    QFont f = Font();
    f.setPointSize(*points);
    setFont(f);
}

int TJTag::autoSizeWidth() const
{
    return TFormFunction::estimateTextWidth(Caption(), Font().pointSize());
}

// ---- TJSeparator ----

TJSeparator::TJSeparator(platform::Owner* owner, QWidget* parent) : platform::TImage(owner, parent)
{
    setStretch(true);
    setSeparatorType(QStringLiteral("horizontal"));
}

void TJSeparator::setSeparatorType(const QString& type)
{
    // Stored before the load, so SeparatorType() already gives the new type if the load throws.
    m_SeparatorType = type;
    const QString base = Program ? Program->appPath : QString();
    loadFromFile(base + QStringLiteral("images\\") +
                 (type == QLatin1String("vertical") ? QStringLiteral("separatorV.jpg") : QStringLiteral("separatorH.jpg")));
}
