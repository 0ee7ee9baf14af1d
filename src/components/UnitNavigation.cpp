/*
 * Builds a bar of tabs from lines of text and lays out the icon, caption, swatch and badge of each
 * tab. buildNavigationTabs deletes the tabs of the last build, found by name through Selection,
 * then splits each line at "|" and makes one button from it. Texts and colours are set first, then
 * picture and sizes, and arrangeParts comes after them because it measures what it places. A
 * resize rebuilds the bar; other changes reach the tabs only at the next build. Clicks on an icon
 * or caption arrive through an event filter and end in OnClick.
 */
#include "components/UnitNavigation.h"
#include "components/UnitColorStyles.h"
#include "components/UnitTextShape.h"
#include "components/componentsupport.h"
#include "faces/openproject.h"
#include "faces/selection.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QMouseEvent>

namespace {

using componentsupport::half;

// An empty colour text means the given default, not black.
platform::TColor colourOr(const QString& text, platform::TColor fallback)
{
    return text.isEmpty() ? fallback : TFormFunction::htmlColorToColor(text);
}

} // namespace

TImageButtonBase2::TImageButtonBase2(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    image = new platform::TImage(owner, this);
    image->setStretch(true);
    image->setBounds(0, 0, 24, 24);
    labels = new platform::TLabel(owner, this);
    labels->setTransparent(true);
    labels->setAutoSize(true);
    labels->adjustBounds();
    shape = new platform::TShape(owner, this);
    shape->setBounds(0, 0, 8, 8);
    // Swatch and badge stay hidden until arrangeParts finds a colour or a badge text for them.
    shape->setVisible(false);
    textShape = new TTextShape(owner, this);
    textShape->setBounds(0, 0, 16, 16);
    textShape->setVisible(false);
    // Icon and caption are widgets of their own, so they are watched to make a mouse release over
    // them count as a click on the button.
    image->installEventFilter(this);
    labels->installEventFilter(this);
}

void TImageButtonBase2::setFileName(const QString& path)
{
    // Kept even when no picture loads: arrangeParts goes by this path, not by the picture, when it
    // reserves room for the icon.
    m_FileName = path;
    if (!path.isEmpty() && platform::fs::fileExists(path)) {
        try {
            image->loadFromFile(path);
        } catch (const platform::ETarvik&) {
            image->clear(); // a file that is no picture shows as none
        }
    } else {
        image->clear();
    }
}

void TImageButtonBase2::setText(const QString& text)
{
    m_Text = text;
    labels->setCaption(text);
}

// Works from the present sizes of button, image and label, so these must be set before the call.
// The setters for icon colour, badge and button type only store their values, which show after the
// next call.
void TImageButtonBase2::arrangeParts()
{
    if (!m_IconColor.isEmpty()) {
        const platform::TColor c = TFormFunction::htmlColorToColor(m_IconColor);
        shape->setBrushColor(c);
        shape->setPenColor(c);
        shape->setVisible(true);
    } else {
        shape->setVisible(false);
    }

    const int W = Width(), H = Height();
    if (!m_Badge.isEmpty()) {
        textShape->setCaption(m_Badge);
        // The badge keeps 2 pixels from the top and right edges: in a button 100 wide it runs from
        // 82 to 98.
        textShape->setBounds(W - 16 - 2, 2, 16, 16);
        if (!m_BadgeColor.isEmpty()) {
            textShape->setColor(TFormFunction::htmlColorToColor(m_BadgeColor));
            textShape->setFontColor(platform::clWhite);
        } else {
            textShape->setColor(0x808080);
            textShape->setFontColor(platform::clBlack);
        }
        textShape->setVisible(true);
    } else {
        textShape->setVisible(false);
    }

    const int pw = image->Width(), ph = image->Height();
    const int cw = labels->Width(), ch = labels->Height();
    if (m_ButtonType == QLatin1String("leftright")) {
        int pl = 0, cl = 0;
        if (m_Text.isEmpty()) {
            // With no caption the icon is centred alone and the label is moved to W, just past the
            // right edge.
            pl = half(W - pw);
            cl = W;
        } else if (!m_FileName.isEmpty()) {
            // Icon, a gap of 5 and caption are centred as one block: with W 100, icon 24 and
            // caption 41, 30 pixels remain, so the icon starts at 15 and the caption at 44.
            pl = half(W - pw - cw - 5);
            cl = pl + pw + 5;
        } else {
            pl = W;
            cl = half(W - cw);
        }
        image->setBounds(pl, half(H - ph), pw, ph);
        labels->setBounds(cl, half(H - ch), cw, ch);
        shape->setBounds(image->Left(), image->Top(), shape->Width(), shape->Height());
    } else if (m_ButtonType == QLatin1String("updown")) {
        const int pt = half(H - ph - ch - 5);
        image->setBounds(half(W - pw), pt, pw, ph);
        labels->setBounds(half(W - cw), pt + ph + 5, cw, ch);
        shape->setBounds(image->Left(), image->Top(), shape->Width(), shape->Height());
    } else {
        // Every other type centres the caption over a picture filling the button. The image then
        // keeps the button's size, so give it its own size again before changing to "leftright" or
        // "updown".
        labels->setBounds(half(W - cw), half(H - ch), cw, ch);
        image->setBounds(0, 0, W, H);
    }
}

void TImageButtonBase2::onClickSelf()
{
    if (OnClick)
        OnClick(this);
}

bool TImageButtonBase2::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == image || watched == labels) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        onClickSelf();
    return TPanelBase::eventFilter(watched, event);
}

TJNavigation::TJNavigation(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent), tabAOwner(owner)
{
    setLineType(QStringLiteral("no"));
    // This replaces the handler the base constructor set, so onResizeSelf has to be called from
    // here.
    OnResize = [this] {
        onResizeSelf();
        buildNavigationTabs();
    };
}

void TJNavigation::setBgColor(const QString& c)
{
    m_BgColor = c;
    setColor(colourOr(c, platform::clWhite));
}

QString TJNavigation::tabButtonName(int n) const
{
    // The next build finds the old tabs by this name, so the bar's name must not change between
    // two builds.
    return Name() + QStringLiteral("_TabButton_") + QString::number(n);
}

void TJNavigation::buildNavigationTabs()
{
    if (Selection) {
        for (int n = 0; n <= 100; ++n) {
            const QString name = tabButtonName(n);
            // Tabs are numbered from 0 without gaps, so the first missing name ends the search.
            // Clearing comes before the test for an empty list, which therefore empties the bar.
            if (!Selection->isExist(name))
                break;
            delete Selection->getComponent(name);
        }
    }

    const bool bootstrap = colorstyles::projectUsesBootstrap();
    const int rh = bootstrap ? 40 : 50;
    const int count = m_TabList.Count();
    if (count == 0)
        return;
    // A column count below one would divide by zero: such a bar keeps all tabs in one row.
    // More columns than tabs is one row as well, and keeps cols * row within int.
    const int cols = m_ColNum >= 1 ? std::min(m_ColNum, count) : count;
    const int W = Width();
    const QString projectDir = OpenProject ? OpenProject->projectDir : QString();
    int x = 1, y = 1, row = 1;
    for (int i = 0; i < count; ++i) {
        const QString& entry = m_TabList[i];
        auto field = [&](int n) { return TFormFunction::nthField(entry, QLatin1Char('|'), n); };
        // The last row may be shorter and its tabs wider: 5 tabs in 3 columns give 3 in row 1 (5 -
        // 3 = 2 remain) and, as 5 - 6 is below 1, 5 - 3 = 2 in row 2.
        const int inRow = count - cols * row < 1 ? count - cols * (row - 1) : cols;

        auto* tab = new TImageButtonBase2(tabAOwner, this);
        tab->setName(tabButtonName(i));
        tab->setLineVisible(false);
        tab->setText(m_TabShowText == QLatin1String("False") ? QString() : field(1));
        tab->setBadge(field(10));
        tab->setBadgeColor(colorstyles::projectColorText(field(11)));

        const bool selected = i == m_ItemIndex;
        tab->setColor(colourOr(selected ? m_BgColor2 : m_BgColor, platform::clWhite));
        tab->labels->setFontColor(colourOr(selected ? m_FontColor2 : m_FontColor, platform::clBlack));
        tab->setIconColor(selected ? m_FontIconColor2 : m_FontIconColor);
        // Fields 14 and 15 hold the tab's own colours and win over the bar's, selected or not. A
        // Bootstrap project clears the icon colour after that, so no swatch shows.
        if (const QString c = field(14); !c.isEmpty())
            tab->labels->setFontColor(TFormFunction::htmlColorToColor(c));
        if (const QString c = field(15); !c.isEmpty())
            tab->setIconColor(c);
        if (bootstrap)
            tab->setIconColor(QString());

        const QString icon = field(8);
        // The name comes from the page document: it must stay inside the project's files folder.
        tab->setFileName(TFormFunction::confinedFile(projectDir + QStringLiteral("files\\"), icon,
                                                     Name() + QStringLiteral("/list")));
        // Sets a square icon size before arrangeParts reads it.
        tab->image->setBounds(tab->image->Left(), tab->image->Top(), m_ImageWidth, m_ImageWidth);
        // A bar 302 wide shares out 300 pixels: three tabs in a row get 99 each, two get 149.
        // Halves round to even, so 50.5 becomes 50.
        const int width = int(platform::roundHalfEven(double(W - 2) / inRow)) - 1;
        tab->setBounds(tab->Left(), y, width, rh - 2);
        tab->setButtonType(m_TabIconPosition == QLatin1String("top") ? QStringLiteral("updown")
                                                                      : QStringLiteral("leftright"));
        tab->arrangeParts();
        tab->setLeft(x);
        x = tab->Left() + tab->Width();
        // With 3 columns, row 1 ends at index 2; the last tab ends its row even when that is not
        // full.
        if (i == cols * row - 1 || i == count - 1) {
            x = 1;
            y += rh;
            ++row;
        }
    }
}
