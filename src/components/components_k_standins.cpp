#include "components/components_k_standins.h"
#include "components/UnitDialogBase.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"

// Least forms of the canvas-editing services that the containers' mouse handlers
// call. Canvas editing replaces them with the cell editor, the grips, the frames of
// the multiple selection and the canvas popup menu.

namespace canvasservices {

void endCellEditing() {}

QStringList& openedPopupKinds()
{
    static QStringList kinds;
    return kinds;
}

void openPopupMenuPageEdit(const QString& kind)
{
    openedPopupKinds().append(kind);
}

void clearMultiSelection() {}

void freeSelectGrips() {}

void addMultiSelectFrame(const QString& name)
{
    Q_UNUSED(name);
}

void panelMultiSelect(const QPoint& start, QWidget* pressed, const QPoint& end)
{
    const QRect band = QRect(start, end).normalized();
    bool first = true;
    for (QObject* child : pressed->children()) {
        auto* control = qobject_cast<platform::TControl*>(child);
        if (!control || control->Name().isEmpty() || !FormMain->isExist(control->Name()))
            continue;
        if (!band.contains(control->geometry()))
            continue;
        if (first) {
            FormMain->selectComponent(control);
            first = false;
        } else {
            containermouse::addToSelection(control);
        }
    }
}

} // namespace canvasservices

// ---- least picture-and-caption button ----

namespace kstandin {

TImageButtonBase::TImageButtonBase(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    image = new platform::TImage(owner, this);
    image->setStretch(true);
    image->setAlign(platform::TAlign::alClient);
    labels = new platform::TLabel(owner, this);
    labels->setTransparent(true);
    labels->setAutoSize(true);
    image->lower();
    labels->raise();
    OnResize = [this] { arrangeImageAndText(); };
}

void TImageButtonBase::setFileName(const QString& path)
{
    m_FileName = path;
    bool loaded = false;
    if (!path.trimmed().isEmpty() && platform::fs::fileExists(path))
        loaded = silently(false, [&] {
            image->loadFromFile(path);
            return true;
        });
    if (!loaded)
        image->clear();
    arrangeImageAndText();
}

void TImageButtonBase::setText(const QString& text)
{
    m_Text = text;
    labels->setCaption(text);
    arrangeImageAndText();
}

void TImageButtonBase::setIconPosition(const QString& v)
{
    m_IconPosition = v;
    if (m_FileName.isEmpty()) {
        m_TextPosition = QStringLiteral("center-center");
    } else if (v == QLatin1String("right")) {
        m_ImagePosition = QStringLiteral("center-right");
        m_TextPosition = QStringLiteral("center-left");
    } else {
        m_ImagePosition = QStringLiteral("center-left");
        m_TextPosition = QStringLiteral("center-right");
    }
    arrangeImageAndText();
}

void TImageButtonBase::arrangeImageAndText()
{
    const auto half = [](int v) { return static_cast<int>(platform::roundHalfEven(v / 2.0)); };
    const auto number = [](const QString& t) { return TFormFunction::isInteger(t) ? t.toInt() : 0; };
    const int w = Width(), h = Height();
    const int pw = image->Width(), ph = image->Height();
    const int cw = labels->Width(), ch = labels->Height();
    const bool docked = image->Align() == platform::TAlign::alClient;
    const auto placeImage = [&](int left, int top) {
        if (!docked)
            image->setBounds(left, top, pw, ph);
    };
    if (layoutMode == QLatin1String("leftright")) {
        const int left = half(w - pw - cw - 5);
        placeImage(left, half(h - ph));
        labels->setBounds(left + pw + 5, half(h - ch), cw, ch);
        return;
    }
    if (layoutMode == QLatin1String("updown")) {
        const int top = half(h - ph - ch - 5);
        placeImage(half(w - pw), top);
        labels->setBounds(half(w - cw), top + ph + 5, cw, ch);
        return;
    }
    const int mh = number(m_MarginsH), mv = number(m_MarginsV);
    // One piece by its "vertical-horizontal" words; an unknown word keeps that coordinate.
    const auto place = [&](const QString& position, int x, int y, int pieceW, int pieceH, int margin) {
        const QString vertical = TFormFunction::nthField(position, QLatin1Char('-'), 1);
        const QString horizontal = TFormFunction::nthField(position, QLatin1Char('-'), 2);
        if (horizontal == QLatin1String("left"))
            x = margin;
        else if (horizontal == QLatin1String("center"))
            x = half(w - pieceW);
        else if (horizontal == QLatin1String("right"))
            x = w - pieceW - margin;
        if (vertical == QLatin1String("top"))
            y = margin;
        else if (vertical == QLatin1String("center"))
            y = half(h - pieceH);
        else if (vertical == QLatin1String("bottom"))
            y = h - pieceH - margin;
        return QPoint(x, y);
    };
    const QPoint p = place(m_ImagePosition, image->Left(), image->Top(), pw, ph, mh);
    placeImage(p.x(), p.y());
    const QPoint c = place(m_TextPosition, labels->Left(), labels->Top(), cw, ch, mv);
    labels->setBounds(c.x(), c.y(), cw, ch);
}

} // namespace kstandin
