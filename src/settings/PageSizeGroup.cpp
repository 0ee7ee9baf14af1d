/*
 * Provides the terminal, size type, width, height and landscape controls as one unit that a host
 * window lays out. Choosing a terminal fills the size types from the program's screen list, and
 * choosing a size type fills width and height; Bootstrap projects use fixed presets instead. A
 * host calls fillTerminals first and then fillFromStored, or fillBootstrap alone, which builds its
 * own list. The widgets hold the state, so the order in which they are set matters.
 */
#include "settings/PageSizeGroup.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Fields count from 1. A line of the screen list holds terminal, size name, width and height, in
// that order.
QString sizeField(const QString& line, int n) { return TFormFunction::nthField(line, QLatin1Char(','), n); }

const QStringList& screenSizes()
{
    // The function returns a reference, so the empty list used when there is no Program must
    // outlive the call.
    static const QStringList none;
    return Program ? Program->screenSizes : none;
}

// Selects the entry with exactly this text; false (selection kept) when there is none.
bool selectText(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

} // namespace

// The widgets become children of the given parent, not of this object, so the host can place them
// in its own layouts.
TPageSizeGroup::TPageSizeGroup(QWidget* parent, Host host) : QObject(parent), m_host(host)
{
    LabelTerminal = new QLabel(getLangText(QStringLiteral("终端类型："), 10771), parent);
    ComboBoxTerminal = new QComboBox(parent);
    LabelSizeType = new QLabel(getLangText(QStringLiteral("页面尺寸："), 10772), parent);
    ComboBoxSizeType = new QComboBox(parent);
    LabelPageWidth = new QLabel(getLangText(QStringLiteral("页面宽度："), 10176), parent);
    EditPageWidth = new QLineEdit(parent);
    LabelPageHeight = new QLabel(getLangText(QStringLiteral("页面高度："), 10542), parent);
    EditPageHeight = new QLineEdit(parent);
    CheckBoxSrossScreen = new QCheckBox(getLangText(QStringLiteral("横屏"), 10773), parent);
    ComboBoxTerminal->setObjectName(QStringLiteral("ComboBoxTerminal"));
    ComboBoxSizeType->setObjectName(QStringLiteral("ComboBoxSizeType"));
    EditPageWidth->setObjectName(QStringLiteral("EditPageWidth"));
    EditPageHeight->setObjectName(QStringLiteral("EditPageHeight"));
    CheckBoxSrossScreen->setObjectName(QStringLiteral("CheckBoxSrossScreen"));

    // activated and textEdited report only what the user does, so filling the boxes and fields
    // from code does not run these handlers. toggled is different: it also fires when setChecked
    // changes the state, and fillSizeTypes and fillFromStored therefore reach
    // CheckBoxSrossScreenClick.
    connect(ComboBoxTerminal, &QComboBox::activated, this, [this] { ComboBoxTerminalChange(); });
    connect(ComboBoxSizeType, &QComboBox::activated, this, [this] { ComboBoxSizeTypeChange(); });
    connect(CheckBoxSrossScreen, &QCheckBox::toggled, this, [this] { CheckBoxSrossScreenClick(); });
    connect(EditPageWidth, &QLineEdit::textEdited, this, [this] { EditPageWidthKeyUp(); });
    connect(EditPageHeight, &QLineEdit::textEdited, this, [this] { EditPageHeightKeyUp(); });
    for (QWidget* w : {static_cast<QWidget*>(LabelTerminal), static_cast<QWidget*>(ComboBoxTerminal),
                       static_cast<QWidget*>(LabelSizeType), static_cast<QWidget*>(ComboBoxSizeType),
                       static_cast<QWidget*>(LabelPageWidth), static_cast<QWidget*>(EditPageWidth),
                       static_cast<QWidget*>(LabelPageHeight), static_cast<QWidget*>(EditPageHeight)})
        w->installEventFilter(this);
}

bool TPageSizeGroup::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only observed and still reaches the widget. The check box is not filtered,
    // because its own handler calls onGroupClick.
    if (event->type() == QEvent::MouseButtonPress && onGroupClick)
        onGroupClick();
    return QObject::eventFilter(watched, event);
}

bool TPageSizeGroup::bootstrap() const { return OpenProject && OpenProject->isJsFrame(QStringLiteral("Bootstrap")); }
QString TPageSizeGroup::terminal() const { return ComboBoxTerminal->currentText(); }
QString TPageSizeGroup::sizeType() const { return ComboBoxSizeType->currentText(); }
QString TPageSizeGroup::widthText() const { return EditPageWidth->text(); }
QString TPageSizeGroup::heightText() const { return EditPageHeight->text(); }
bool TPageSizeGroup::landscape() const { return CheckBoxSrossScreen->isChecked(); }

void TPageSizeGroup::fillTerminals()
{
    ComboBoxSizeType->clear();
    ComboBoxTerminal->clear();
    if (!(OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI"))))
        ComboBoxTerminal->addItem(QStringLiteral("PC"));
    ComboBoxTerminal->addItem(QStringLiteral("Pad"));
    ComboBoxTerminal->addItem(QStringLiteral("Phone"));
    // Adding the first item selects it, so the selection is cleared again; the stored terminal is
    // chosen later, in fillFromStored.
    ComboBoxTerminal->setCurrentIndex(-1);
}

void TPageSizeGroup::fillSizeTypes()
{
    const QString t = terminal();
    ComboBoxSizeType->clear();
    for (const QString& line : screenSizes())
        if (sizeField(line, 1) == t)
            ComboBoxSizeType->addItem(sizeField(line, 2));
    // An index set from code does not emit activated, which is why applySizeType is called
    // directly below.
    if (ComboBoxSizeType->count() > 0)
        ComboBoxSizeType->setCurrentIndex(0);
    applySizeType();
    // PC screens have no landscape option, so the box is hidden and also unticked; otherwise a
    // tick left from a Pad or Phone would be kept out of sight.
    if (t == QLatin1String("PC")) {
        CheckBoxSrossScreen->setVisible(false);
        CheckBoxSrossScreen->setChecked(false);
    } else {
        CheckBoxSrossScreen->setVisible(true);
    }
}

// Copies the size of the chosen entry into the fields, swapped when landscape is ticked: a line
// with 360 and 640 gives 640 by 360. If no line matches, the fields keep their text. For the
// custom entry the cursor goes to the width so the user can type.
void TPageSizeGroup::applySizeType()
{
    const QString t = terminal();
    const QString s = sizeType();
    for (const QString& line : screenSizes()) {
        if (sizeField(line, 1) != t || sizeField(line, 2) != s)
            continue;
        const bool crossed = CheckBoxSrossScreen->isChecked();
        EditPageWidth->setText(sizeField(line, crossed ? 4 : 3));
        EditPageHeight->setText(sizeField(line, crossed ? 3 : 4));
    }
    if (s == getLangText(QStringLiteral("自定义"), 10774))
        EditPageWidth->setFocus();
}

void TPageSizeGroup::matchSizeType()
{
    const QString t = terminal();
    // The custom entry is the fallback when no line has this terminal and size. Selecting it from
    // code does not run applySizeType, so typed numbers are not overwritten.
    QString name = getLangText(QStringLiteral("自定义"), 10774);
    for (const QString& line : screenSizes()) {
        if (sizeField(line, 1) == t && sizeField(line, 3) == widthText() && sizeField(line, 4) == heightText()) {
            name = sizeField(line, 2);
            break;
        }
    }
    selectText(ComboBoxSizeType, name);
}

void TPageSizeGroup::CheckBoxSrossScreenClick()
{
    if (onGroupClick)
        onGroupClick();
    const QString t = terminal();
    if (t != QLatin1String("Pad") && t != QLatin1String("Phone"))
        return;
    // Empty fields or text that is not a whole number cannot be compared, so they are left as they
    // are.
    if (!TFormFunction::isInteger(widthText()) || !TFormFunction::isInteger(heightText()))
        return;
    const long long w = widthText().toLongLong();
    const long long h = heightText().toLongLong();
    const bool ticked = CheckBoxSrossScreen->isChecked();
    // Swaps only when the shape contradicts the tick: ticked with 768 by 1024 gives 1024 by 768,
    // while 1024 by 768 stays. Equal sides are not touched. This makes the call harmless for
    // values that are already in landscape.
    if ((ticked && w < h) || (!ticked && h < w)) {
        const QString width = widthText();
        EditPageWidth->setText(heightText());
        EditPageHeight->setText(width);
    }
}

void TPageSizeGroup::applyBootstrapPreset()
{
    // The size 1024 by 768 belongs to "PC中屏" and also serves when no preset has the chosen name.
    int w = 1024, h = 768;
    const QString t = terminal();
    if (Program && t != QLatin1String("PC中屏"))
        for (const TProgram::ScreenPreset& p : Program->screenPresets)
            if (p.name == t) {
                w = p.width;
                h = p.height;
            }
    EditPageWidth->setText(QString::number(w));
    EditPageHeight->setText(QString::number(h));
}

void TPageSizeGroup::ComboBoxTerminalChange()
{
    if (bootstrap())
        applyBootstrapPreset();
    else
        fillSizeTypes();
}

void TPageSizeGroup::ComboBoxSizeTypeChange() { applySizeType(); }

void TPageSizeGroup::fillFromStored(const QString& terminalText, const QString& sizeTypeText, const QString& width,
                                    const QString& height, const QString& crossScreen)
{
    if (!selectText(ComboBoxTerminal, terminalText) && ComboBoxTerminal->count() > 0)
        ComboBoxTerminal->setCurrentIndex(0);
    // This puts the default size of the terminal into the fields, so the stored width and height
    // must be written after it.
    fillSizeTypes();
    if (!selectText(ComboBoxSizeType, sizeTypeText) && ComboBoxSizeType->count() > 0)
        ComboBoxSizeType->setCurrentIndex(0);
    EditPageWidth->setText(width);
    EditPageHeight->setText(height);
    // Ticked last, because the handler compares the stored numbers and must find them in the
    // fields. Any text that is not empty means landscape.
    CheckBoxSrossScreen->setChecked(!crossScreen.isEmpty());
}

void TPageSizeGroup::fillBootstrap(const QString& terminalText, const QString& width, const QString& height)
{
    LabelTerminal->setText(getLangText(QStringLiteral("屏幕尺寸："), 10843));
    ComboBoxTerminal->clear();
    ComboBoxTerminal->addItems({QStringLiteral("PC大屏"), QStringLiteral("PC中屏"), QStringLiteral("Pad"),
                                QStringLiteral("Phone")});
    // An unknown or empty stored terminal falls back to "PC中屏".
    if (!selectText(ComboBoxTerminal, terminalText))
        selectText(ComboBoxTerminal, QStringLiteral("PC中屏"));
    // The size follows from the preset and is not typed, so the fields are locked, though they
    // first show the stored values.
    EditPageWidth->setEnabled(false);
    EditPageHeight->setEnabled(false);
    EditPageWidth->setText(width);
    EditPageHeight->setText(height);
    ComboBoxSizeType->clear();
    // The new page window keeps the unused controls in place but disabled; other hosts hide them.
    if (m_host == Host::NewPage) {
        LabelSizeType->setEnabled(false);
        ComboBoxSizeType->setEnabled(false);
        CheckBoxSrossScreen->setEnabled(false);
    } else {
        LabelSizeType->setVisible(false);
        ComboBoxSizeType->setVisible(false);
        CheckBoxSrossScreen->setVisible(false);
    }
}
