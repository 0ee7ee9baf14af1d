/*
 * Draws menus as rows or columns of picture buttons. Setting the list or the title frees the old
 * buttons and has the concrete menu's rebuild create new ones, with the picture or line chosen by
 * position and highlighted index. The pop-up menu keeps its own items and is built on request. The
 * rebuild methods only add buttons, so freeing has to come first.
 */
#include "components/UnitMenus.h"
#include "faces/program.h"
#include "platform/text.h"
#include "utilities/UnitFunction.h"

using platform::TAlign;

namespace {
// Colour values hold blue in the high byte; this grey and the green below read the same in either
// order, the caption colour does not.
constexpr platform::TColor menuGrey = 0xF3F3F3;
constexpr platform::TColor moneyGreen = 0xC0DCC0;
constexpr platform::TColor entryCaption = 0x7B3E00; // #003E7B

// Allows 6 pixels per GBK byte, so a Chinese character counts as two Latin letters: "Home" with a
// padding of 64 gives 6 * 4 + 64 = 88.
int entryWidth(const QString& text, int padding)
{
    return 6 * platform::gbkByteLength(text) + padding;
}
} // namespace

// ---- shared ----

TJMenuBase::TJMenuBase(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent) {}

QList<TMenuButton*> TJMenuBase::entryButtons() const
{
    QList<TMenuButton*> buttons;
    // Qt lists children in the order they were added, which is the order in which the buttons were
    // built.
    for (QObject* child : children())
        if (auto* b = qobject_cast<TMenuButton*>(child))
            buttons.append(b);
    return buttons;
}

void TJMenuBase::freeEntryButtons()
{
    const QObjectList kids = children(); // deleting changes the list
    for (QObject* child : kids)
        if (platform::classNameOf(child) == QLatin1String("TImageButtonBase"))
            delete child;
}

TMenuButton* TJMenuBase::addEntryButton(const QString& text, const QString& pictureFile)
{
    // Without an owner, the button lives until freeEntryButtons or the menu's own destruction
    // deletes it. The caller still has to place it.
    auto* b = new TMenuButton(nullptr, this);
    b->setLineVisible(false);
    b->labels->setFontColor(entryCaption);
    b->setText(text);
    b->setFileName(pictureFile);
    return b;
}

QString TJMenuBase::picture(const char* name) const
{
    // appPath is joined directly, so it must end with a separator.
    return Program->appPath + QStringLiteral("images\\") + QLatin1String(name);
}

TJMenuListBase::TJMenuListBase(platform::Owner* owner, QWidget* parent) : TJMenuBase(owner, parent) {}

void TJMenuListBase::setMenuList(const TStringList& list)
{
    freeEntryButtons();
    m_MenuList = TStringList(list.items());
    rebuild();
}

// ---- horizontal ----

TJMenuH::TJMenuH(platform::Owner* owner, QWidget* parent) : TJMenuListBase(owner, parent)
{
    setColor(menuGrey);
}

void TJMenuH::rebuild()
{
    const int count = m_MenuList.Count();
    int x = 0;
    for (int i = 0; i < count; ++i) {
        // The default index of -1 matches no entry. A changed index shows only after the next
        // rebuild.
        const bool bright = i == m_BrightIndex;
        const char* name = bright ? "menuHButtonBright.JPG" : "menuHButton.JPG";
        // Tested before the last position, so a single entry gets the picture for the first one.
        if (i == 0)
            name = bright ? "menuHButtonFirstBright.JPG" : "menuHButtonFirst.JPG";
        else if (i == count - 1)
            name = bright ? "menuHButtonLastBright.JPG" : "menuHButtonLast.JPG";
        TMenuButton* b = addEntryButton(m_MenuList[i], picture(name));
        const int w = entryWidth(m_MenuList[i], 64);
        b->setBounds(x, 0, w, Height());
        b->setAlign(TAlign::alLeft);
        x += w;
    }
}

// ---- vertical ----

TJMenuV::TJMenuV(platform::Owner* owner, QWidget* parent) : TJMenuListBase(owner, parent)
{
    setColor(menuGrey);
}

void TJMenuV::setTitle(const QString& title)
{
    m_Title = title;
    // The title is a button too, so a new title means building all of them again.
    freeEntryButtons();
    rebuild();
}

// A title of blanks counts as none. With a title, two entries start at 41 and 84, and the first
// entry uses the plain picture because the title has the top one.
void TJMenuV::rebuild()
{
    const bool titled = !m_Title.trimmed().isEmpty();
    int y = 0;
    const auto stack = [&](TMenuButton* b, int h) {
        b->setBounds(0, y, Width(), h);
        b->setAlign(TAlign::alTop);
        y += h;
    };
    if (titled)
        stack(addEntryButton(m_Title, picture("menuVButtonFirst.JPG")), 41);
    for (int i = 0; i < m_MenuList.Count(); ++i) {
        const bool bright = i == m_BrightIndex;
        const bool first = i == 0 && !titled;
        const char* name = first ? (bright ? "menuVButtonFirstBright.JPG" : "menuVButtonFirst.JPG")
                                 : (bright ? "menuVButtonBright.JPG" : "menuVButton.JPG");
        stack(addEntryButton(m_MenuList[i], picture(name)), 43);
    }
}

// ---- Ext menu bar ----

TJExtMenuH::TJExtMenuH(platform::Owner* owner, QWidget* parent) : TJMenuListBase(owner, parent)
{
    setColor(moneyGreen);
}

void TJExtMenuH::rebuild()
{
    setColor(moneyGreen);
    int x = 0;
    for (int i = 0; i < m_MenuList.Count(); ++i) {
        TMenuButton* b = addEntryButton(m_MenuList[i], picture("extMenu.JPG"));
        // Replaces the caption colour that addEntryButton sets; here the highlight is the button's
        // line, not another picture.
        b->labels->setFontColor(platform::clBlack);
        b->setLineVisible(i == m_BrightIndex);
        const int w = entryWidth(m_MenuList[i], 16);
        b->setBounds(x, 0, w, Height());
        b->setAlign(TAlign::alLeft);
        x += w;
    }
}

// ---- pop-up ----

TJMenuPop::TJMenuPop(platform::Owner* owner, QWidget* parent) : TJMenuBase(owner, parent)
{
    setColor(TFormFunction::htmlColorToColor(QStringLiteral("#F7F7F7")));
}

// Can be called again after items change. Buttons take the menu's width at the time of the call;
// three items start at 0, 43 and 86.
void TJMenuPop::buildMenuItems()
{
    freeEntryButtons();
    int y = 0;
    for (const QString& line : items) {
        TMenuButton* b = addEntryButton(line, picture("menuPop.JPG"));
        b->setBounds(0, y, Width(), 43);
        b->setAlign(TAlign::alTop);
        y += 43;
    }
}
