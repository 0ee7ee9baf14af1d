/*
 * Gives each plain container its starting look: the TPanelBase constructor runs first, then the
 * body overrides the line type, line colour, ground colour or line visibility. Colours written as
 * numbers hold blue in the high byte and red in the low one, the reverse of HTML notation. Two
 * classes do more than set a look: TJAbsolutediv registers itself with the top layers, and
 * TJToolbar can turn its own bounds.
 */
#include "components/UnitContainers.h"
#include "platform/toplayers.h"
#include "utilities/UnitFunction.h"

TJButtonGroup::TJButtonGroup(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
}

TJInputGroup::TJInputGroup(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
}

TJColContainer::TJColContainer(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    // Blue comes first in the number: 0x7DBEFF is #FFBE7D in HTML notation, an orange.
    setLineColor(0x7DBEFF);
}

TJRowContainer::TJRowContainer(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    // 0x006AD5 is #D56A00 in HTML notation, a darker orange than that of the column container.
    setLineColor(0x006AD5);
}

TJPopPanel::TJPopPanel(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
}

TJSideSlip::TJSideSlip(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
    setColor(0x808080);
}

TJAbsolutediv::TJAbsolutediv(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
    // Done in the constructor, so every instance is registered in the Blocks layer without its
    // creator having to do it.
    platform::toplayers::add(this, platform::toplayers::Blocks);
}

TJRegion::TJRegion(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineColor(defaultLineColor);
}

TJContainer::TJContainer(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineColor(defaultLineColor);
}

TJPanel::TJPanel(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
}

TJViewport::TJViewport(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineColor(0x008000);
}

TJStatusbar::TJStatusbar(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setColor(clGradientInactiveCaption);
    // Reads as #A6CAF0 in HTML notation; the toolbar below takes the same pair of colours.
    setLineColor(0xF0CAA6);
}

TJToolbar::TJToolbar(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setColor(clGradientInactiveCaption);
    setLineColor(0xF0CAA6);
}

void TJToolbar::setToolbarType(const QString& type)
{
    // The stored type starts empty, so the first call with "horizontal" still goes on to the size
    // check. A repeated type returns here and leaves a size set by hand alone.
    if (type == m_ToolbarType)
        return;
    m_ToolbarType = type;
    const bool vertical = type == QLatin1String("vertical");
    // Swaps the sides only when the shape contradicts the type. A bar 300 wide and 26 high set to
    // "vertical" becomes 26 wide and 300 high with its top left corner in place; a square one
    // stays as it is.
    if ((vertical && Height() < Width()) || (!vertical && Width() < Height()))
        setBounds(Left(), Top(), Height(), Width());
}

TJTabSheet::TJTabSheet(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    // Switches the line off by its visibility and leaves the line type as the base set it.
    setLineVisible(false);
}

TJHtmlForm::TJHtmlForm(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    // Given in HTML notation and converted, because the byte order differs: written directly as a
    // number, #FF9999 would be 0x9999FF.
    setLineColor(TFormFunction::htmlColorToColor(QStringLiteral("#FF9999")));
}
