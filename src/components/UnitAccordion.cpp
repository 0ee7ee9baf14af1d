/*
 * Builds the canvas picture of an accordion menu and switches its open tab on a mouse press.
 * Buttons up to m_ItemIndex are stacked in panelTop and the rest in panelBottom, and one sheet is
 * shown while the others are hidden. The setters only store their values, so a change shows once
 * buildSheets() and buildTabButtons() have run. Both read m_TabList and m_ItemIndex, so
 * eventFilter() stores the new index before it calls them. Buttons and sheets are found again by
 * names that start with the accordion's own name.
 */
#include "components/UnitAccordion.h"
#include "components/UnitDialogBase.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QMouseEvent>

using platform::TAlign;
using platform::TColor;

namespace {

bool roundedLook()
{
    return OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap"));
}

} // namespace

TJAccordion::TJAccordion(platform::Owner* owner, QWidget* parent)
    : TPanelBase(owner, parent), tabAOwner(owner),
      selectedColor(TFormFunction::htmlColorToColor(QStringLiteral("#EEEEEE")))
{
    setLineVisibleTop(false);
    const QString images = Program->appPath + QStringLiteral("images\\");
    // Pictures and button height are chosen once, here, while buildTabButtons() asks roundedLook()
    // again on each build.
    if (roundedLook()) {
        tabPicture = images + QStringLiteral("Accordionh5.png");
        tabPictureSelect = images + QStringLiteral("AccordionBrighth5.png");
        m_TabButtonHeight = 44;
    } else {
        tabPicture = images + QStringLiteral("Accordion.JPG");
        tabPictureSelect = images + QStringLiteral("AccordionBright.JPG");
        m_TabButtonHeight = 31;
    }

    panelTop = new TPanelBase(owner, this);
    panelTop->setBounds(0, 0, Width(), 28);
    panelTop->setAlign(TAlign::alTop);
    panelBottom = new TPanelBase(owner, this);
    panelBottom->setBounds(0, Height() - 50, Width(), 50);
    panelBottom->setAlign(TAlign::alBottom);
    panelBottom->setLineVisibleTop(false);
    panelClient = new TPanelBase(owner, this);
    panelClient->setLineVisible(false);
    panelClient->setAlign(TAlign::alClient);
    panelTop->installEventFilter(this);
    panelBottom->installEventFilter(this);
    OnResize = [this] { fitTabButtons(); };
}

// Counts from 0, as m_ItemIndex does, whereas sheetName() is called with numbers from 1.
QString TJAccordion::tabButtonName(int i) const
{
    return Name() + QStringLiteral("_TabButton_") + QString::number(i);
}

QString TJAccordion::sheetName(int k) const
{
    return Name() + QStringLiteral("_sheet") + QString::number(k);
}

// The name is kept even when no colour follows from it: outside Bootstrap, or for a name not in
// the table, the former colours stay. New colours reach the buttons at the next buildTabButtons().
void TJAccordion::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    if (!OpenProject->isJsFrame(QStringLiteral("Bootstrap")))
        return;
    static const QHash<QString, QString> grounds = {
        {"default", "#e0e0e0"}, {"blue", "#3c8dbc"},   {"green", "#00a65a"},
        {"aqua", "#00c0ef"},    {"yellow", "#f39c12"}, {"red", "#dd4b39"},
    };
    const auto it = grounds.constFind(name);
    if (it == grounds.constEnd())
        return;
    selectedColor = TFormFunction::htmlColorToColor(*it);
    selectedTextColor = name == QLatin1String("default") ? platform::clBlack : platform::clWhite;
}

void TJAccordion::buildTabButtons()
{
    freeTabButtons(Name());
    const bool rounded = roundedLook();
    const int count = m_TabList.Count();
    // y restarts at 0 after the selected button, because the next one is the first in panelBottom.
    // With three tabs, index 1 and height 31 the tops are 1, 32 and 0, panelTop gets 2 * 31 + 1 =
    // 63 and panelBottom 31.
    int y = 1;
    for (int i = 0; i < count; ++i) {
        auto* b = new TTabButton(tabAOwner, nullptr);
        b->setText(m_TabList[i]);
        if (rounded) {
            b->image->setAlign(TAlign::alNone);
            b->image->setAutoSize(true);
            b->setLineVisible(false);
            b->setLineVisibleBottom(true);
            b->setMarginsV(QStringLiteral("16"));
            b->setMarginsH(QStringLiteral("16"));
            b->setTextPosition(QStringLiteral("center-left"));
            b->setImagePosition(QStringLiteral("center-right"));
        } else {
            b->setLineVisible(false);
        }
        if (i == m_ItemIndex) {
            b->setFileName(tabPictureSelect);
            b->labels->setFontColor(selectedTextColor);
            b->setColor(selectedColor);
        } else {
            b->setFileName(tabPicture);
            b->labels->setFontColor(platform::clBlack);
        }
        if (rounded && !b->image->Picture().isNull()) // the picture box takes its picture's size
            b->image->setBounds(0, 0, b->image->Picture().width(), b->image->Picture().height());
        // Qt hides a widget that is given a new parent, so show() has to come after this.
        b->setParent(i <= m_ItemIndex ? panelTop : panelBottom);
        b->show();
        if (!Name().isEmpty())
            b->setName(tabButtonName(i));
        b->setBounds(1, y, Width() - 2, m_TabButtonHeight);
        b->arrangeImageAndText();
        // The label and the picture cover parts of the button and get their own mouse events, so
        // all three are watched.
        b->installEventFilter(this);
        b->labels->installEventFilter(this);
        b->image->installEventFilter(this);
        y = i == m_ItemIndex ? 0 : b->Top() + b->Height();
    }
    panelTop->setHeight((m_ItemIndex + 1) * m_TabButtonHeight + 1);
    panelBottom->setHeight(qMax(0, (count - m_ItemIndex - 1) * m_TabButtonHeight));
}

void TJAccordion::buildSheets()
{
    if (Name().isEmpty())
        return; // sheets are found by the accordion's name
    const int count = m_TabList.Count();
    // A sheet that already exists is reused, so its contents survive a rebuild. All are hidden
    // first, and then only the selected one is shown.
    for (int k = 1; k <= count; ++k) {
        QWidget* existing = Selection->getComponent(sheetName(k));
        if (!existing) {
            auto* sheet = new TJAccordionSheet(tabAOwner, this);
            sheet->setName(sheetName(k));
            sheet->setColor(platform::clWhite);
            sheet->setCaption(QString());
            sheet->setAlign(TAlign::alClient);
            sheet->installEventFilter(this);
            existing = sheet;
        }
        existing->setVisible(false);
    }
    // Sheets count from 1 and the index from 0, so index 0 opens sheet 1. A negative index leaves
    // them all hidden.
    if (m_ItemIndex >= 0)
        if (QWidget* sheet = Selection->getComponent(sheetName(m_ItemIndex + 1)))
            sheet->setVisible(true);
    freeSheetsFrom(Name(), count + 1);
}

void TJAccordion::fitTabButtons()
{
    for (int i = 0; i < m_TabList.Count(); ++i) {
        auto* b = qobject_cast<platform::TControl*>(Selection->getComponent(tabButtonName(i)));
        // Buttons are named without gaps, so the first name not found ends the list.
        if (!b)
            break;
        b->setWidth(Width() - 2);
    }
}

// Presses, moves and releases of watched widgets stop here; other events go to the base class. The
// bars react only to a press and sheets get all three kinds. Whatever else is watched is a button
// or one of its parts, where a negative result from buttonMouseDown() means that no tab is
// switched.
bool TJAccordion::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TPanelBase::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == panelTop || watched == panelBottom) {
        if (type == QEvent::MouseButtonPress)
            tabpress::barMouseDown(this, mouse);
        return true;
    }
    if (auto* sheet = qobject_cast<TJAccordionSheet*>(watched)) {
        tabpress::sheetMouse(this, sheet, type, mouse);
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        const int i = tabpress::buttonMouseDown(this, watched, mouse);
        if (i >= 0) {
            m_ItemIndex = i;
            buildSheets();
            buildTabButtons();
            tabpress::focusCanvasAfterSwitch();
        }
    }
    return true;
}
