/*
 * Shows lists of "|" separated lines in three ways: as a row of page buttons, as one path caption,
 * and as columns of values under a bar with two buttons. The pager and the path take the first
 * field of each line and must be rebuilt by a call after the list changes. The pickers read their
 * list anew at each paint: paintEvent calls paintItems, which draws what drawnItems places, and
 * the subclass says through shownColumns how many columns there are.
 */
#include "components/UnitPager.h"
#include "components/UnitImageButtonBase.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QPainter>

namespace {
constexpr platform::TColor grey = 0x808080;
constexpr platform::TColor pureBlue = 0xFF0000; // #0000FF
} // namespace

TJPaging::TJPaging(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent) {}

TJPaging::~TJPaging()
{
    destroyComponents(); // before the panel's own children go
}

// Takes x as the left edge of the new button and moves it to that button's right edge, ready for
// the next call. The pager is both owner and parent, which is how buildButtons recognises its
// buttons.
TImageButtonBase* TJPaging::addButton(const QString& caption, int& x, int side)
{
    auto* button = new TImageButtonBase(this, this);
    button->setLineVisible(false);
    button->setBounds(x, 1, side, side);
    button->setText(caption);
    button->labels->setFontColor(grey);
    x = button->Left() + button->Width();
    return button;
}

void TJPaging::buildButtons()
{
    // A copy of the list, so deleting buttons in the loop does not disturb the iteration.
    const QList<QObject*> owned = components();
    for (auto it = owned.crbegin(); it != owned.crend(); ++it) {
        auto* button = qobject_cast<TImageButtonBase*>(*it);
        if (button && button->parentWidget() == this)
            delete button;
    }
    // Buttons are squares inside a one pixel edge: at height 32 the side is 30, so "<<" stands at
    // 1 and the first page at 31.
    const int side = Height() - 2;
    int x = 1;
    addButton(QStringLiteral("<<"), x, side);
    for (int i = 0; i < itemList.Count(); ++i) {
        TImageButtonBase* button = addButton(TFormFunction::nthField(itemList[i], QLatin1Char('|'), 1), x, side);
        // The index counts list entries from 0, without "<<"; -1 marks no page.
        if (i == m_ItemIndex) {
            button->labels->setFontColor(platform::clWhite);
            button->setColor(pureBlue);
        }
    }
    addButton(QStringLiteral(">>"), x, side);
}

TJPathNavigation::TJPathNavigation(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    Labels = new platform::TLabel(owner, this);
    Labels->setAutoSize(true);
    Labels->setFontColor(grey);
    Labels->adjustBounds();
    Labels->setLeft(10);
    // The caption stays centred on a new height, as a rebuilt path places it.
    OnResize = [this] {
        // The base constructor's handler is replaced here, so its work must be called explicitly.
        onResizeSelf();
        centreCaption();
    };
}

void TJPathNavigation::centreCaption()
{
    // Dividing by 2.0 keeps the half for the rounding, which goes to the even number: 41 - 16
    // gives 12.5 and so 12, 43 - 16 gives 13.5 and so 14.
    Labels->setTop(int(platform::roundHalfEven((Height() - Labels->Height()) / 2.0)));
}

void TJPathNavigation::buildPathText()
{
    QStringList steps;
    steps.reserve(itemList.Count());
    for (int i = 0; i < itemList.Count(); ++i)
        steps << TFormFunction::nthField(itemList[i], QLatin1Char('|'), 1);
    Labels->setCaption(steps.join(QStringLiteral(" / ")));
    // The label takes its new size first, since centring reads its height.
    Labels->adjustBounds();
    centreCaption();
}

TPickerBase::TPickerBase(platform::Owner* owner, QWidget* parent, std::array<int, 3> columnX)
    : TPanelBase(owner, parent), m_columnX(columnX)
{
    setLineType(QStringLiteral("no"));
    setColor(0xCCCCCC);
    panelTitle = new TPanelBase(owner, this);
    panelTitle->setLineVisible(false);
    panelTitle->setColor(0xF7F7F7);
    panelTitle->setBounds(1, 1, Width() - 2, 48);
    // Both buttons are children of the title bar, so their positions count from its corner, not
    // the picker's.
    buttonCancel = new TImageButtonBase(owner, panelTitle);
    buttonCancel->setBounds(16, 10, 46, 30);
    buttonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
    buttonCancel->setColorStyle(QStringLiteral("default"));
    buttonOk = new TImageButtonBase(owner, panelTitle);
    buttonOk->setBounds(Width() - 62, 10, 46, 30);
    buttonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    buttonOk->setColorStyle(QStringLiteral("blue"));
    // Repeats the width formulas used above; change both together. At width 185 the OK button
    // starts at 123, while cancel keeps its place.
    OnResize = [this] {
        onResizeSelf();
        panelTitle->setWidth(Width() - 2);
        buttonOk->setLeft(Width() - 62);
    };
}

QList<TPickerBase::DrawnItem> TPickerBase::drawnItems() const
{
    QList<DrawnItem> drawn;
    const int shown = shownColumns();
    for (int column = 1; column <= 3; ++column) {
        // Column 1 is drawn whatever shownColumns says, even 0; columns 2 and 3 need a count of at
        // least 2 and 3.
        if (column > 1 && shown < column)
            break;
        const int x = m_columnX[column - 1];
        int k = 0;
        bool inRun = false;
        for (int i = 0; i < itemList.Count(); ++i) {
            const QString& line = itemList[i];
            bool ok = false;
            // An item whose column is no number belongs to no column.
            const int itemColumn = TFormFunction::nthField(line, QLatin1Char('|'), 1).toInt(&ok);
            if (ok && itemColumn == column) {
                inRun = true;
                const int bar = line.indexOf(QLatin1Char('|'));
                // Only the first bar splits, so "2|a|b" shows "a|b". Rows count the drawn items of
                // this column, not list lines: they stand at 55, 83, 111.
                drawn.append({bar < 0 ? QString() : line.mid(bar + 1), x, 50 + 5 + 28 * k++});
            } else if (inRun && column > 1) {
                break; // columns 2 and 3 show only their first run
            }
        }
    }
    return drawn;
}

void TPickerBase::paintItems()
{
    // At least one pixel each way, because a picker lower than 51 would otherwise ask for an empty
    // image.
    offscreenBitmap = QImage(std::max(1, Width()), std::max(1, Height() - 50), QImage::Format_RGB32);
    offscreenBitmap.fill(platform::toQColor(Color()));
    QPainter p(&offscreenBitmap);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics metrics(f);
    for (const DrawnItem& item : drawnItems())
        p.drawText(item.x, item.y - 50 + metrics.ascent(), item.text);
}

void TPickerBase::paintEvent(QPaintEvent*)
{
    paintItems();
    QPainter p(this);
    p.drawImage(0, 50, offscreenBitmap);
}

TJTimeSelect::TJTimeSelect(platform::Owner* owner, QWidget* parent) : TPickerBase(owner, parent, {20, 125, 225})
{
    // Lines of one column must stay together, or drawnItems would cut columns 2 and 3 short.
    itemList.setText(QStringLiteral("1|年\n1|2013\n1|2014\n1|2015\n1|2016\n1|2017\n1|2018\n"
                                    "2|月\n2|1\n2|2\n2|3\n2|4\n2|5\n2|6\n"
                                    "3|日\n3|12\n3|13\n3|14\n3|15\n3|16\n3|17"));
}

// Starts with an empty list and a column count of 0, so the creator fills in both.
TJListSelect::TJListSelect(platform::Owner* owner, QWidget* parent) : TPickerBase(owner, parent, {5, 105, 205}) {}
