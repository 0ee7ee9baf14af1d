/*
 * Gives a few simple components their canvas look, mostly by setting colours, edge lines and child
 * parts in the constructor. Child parts are placed by alignment, so there is no layout code here.
 * The two setColorStyle() methods store the name and then recolour at once, if the name has a
 * colour.
 */
#include "components/UnitCallout.h"
#include "components/UnitColorStyles.h"
#include "faces/openproject.h"
#include "utilities/UnitFunction.h"
#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>

using platform::TAlign;

// ---- TPushButton ----

TPushButton::TPushButton(platform::Owner* owner, QWidget* parent) : platform::TControl(owner, parent)
{
    // The style shades the button's rim from the ground it stands on.
    platform::onWhiteGround(this);
    setBounds(0, 0, 75, 25);
}

// initFrom() takes over the widget's state, rectangle and palette, but knows nothing of the
// caption, which is set separately. The current style then draws face and text in one go.
void TPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = Caption();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

// ---- TJCallout ----

TJCallout::TJCallout(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    // The stripe panel takes the place of the left edge line.
    setLineVisibleLeft(false);
    panelLeft = new platform::TPanel(owner, this);
    panelLeft->setAlign(TAlign::alLeft);
    panelLeft->setWidth(3);
    panelLeft->setColor(TFormFunction::htmlColorToColor(QStringLiteral("#0097bc")));
    setColor(TFormFunction::htmlColorToColor(QStringLiteral("#00a65a")));
}

// A name not in the table is still stored and returned by ColorStyle(), but stripe and body keep
// their colours. "default" and "aqua" look the same.
void TJCallout::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    struct Pair {
        const char* stripe;
        const char* body;
    };
    static const QHash<QString, Pair> styles = {
        {QStringLiteral("default"), {"#0097bc", "#00c0ef"}}, {QStringLiteral("aqua"), {"#0097bc", "#00c0ef"}},
        {QStringLiteral("green"), {"#00733e", "#00a65a"}},   {QStringLiteral("yellow"), {"#c87f0a", "#f39c12"}},
        {QStringLiteral("red"), {"#c23321", "#dd4b39"}},
    };
    const auto it = styles.constFind(name);
    if (it == styles.cend())
        return;
    panelLeft->setColor(TFormFunction::htmlColorToColor(QLatin1String(it->stripe)));
    setColor(TFormFunction::htmlColorToColor(QLatin1String(it->body)));
}

// ---- TJFormGroup ----

TJFormGroup::TJFormGroup(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineType(QStringLiteral("no"));
}

void TJFormGroup::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    // Outside Bootstrap, without a project or with an empty name, the line colour is left as it
    // was; only the name is stored.
    if (name.isEmpty() || !OpenProject || !OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        return;
    if (const auto c = colorstyles::bootstrapColour(name))
        setLineColor(*c);
}

// ---- TJSelectFile ----

TJSelectFile::TJSelectFile(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineVisible(false);
    button = new TPushButton(owner, this);
    button->setAlign(TAlign::alLeft);
    button->setCaption(QStringLiteral("选择文件"));
    Labels = new platform::TLabel(owner, this);
    // With automatic sizing off, the label can fill the space beside the button, and tlCenter
    // centres its text vertically in that space.
    Labels->setAutoSize(false);
    Labels->setAlign(TAlign::alClient);
    Labels->setLayout(platform::TTextLayout::tlCenter);
    Labels->setCaption(QStringLiteral("未选择任何文件"));
}

// ---- TJPanelView ----

TJPanelView::TJPanelView(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    setLineVisible(false);
    setHeight(22);
    setColor(TFormFunction::htmlColorToColor(QStringLiteral("#F9F9F9")));
}
