#include "components/UnitImageButtonBase.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QHash>
#include <QMouseEvent>

using platform::TAlign;
using platform::TColor;

namespace {

int half(int v)
{
    return int(platform::roundHalfEven(v / 2.0));
}

struct StandardStyle {
    const char* ground;
    const char* line;
    const char* text; // "black": the window-text colour
};

// Colour texts of the button colour styles: one palette for Bootstrap projects, one for the rest.
const QHash<QString, QString>& bootstrapStyles()
{
    static const QHash<QString, QString> styles = {
        {QStringLiteral("default"), QStringLiteral("#e0e0e0")}, {QStringLiteral("blue"), QStringLiteral("#3c8dbc")},
        {QStringLiteral("green"), QStringLiteral("#00a65a")},   {QStringLiteral("aqua"), QStringLiteral("#00c0ef")},
        {QStringLiteral("yellow"), QStringLiteral("#f39c12")},  {QStringLiteral("red"), QStringLiteral("#dd4b39")},
        {QStringLiteral("maroon"), QStringLiteral("#d81b60")},  {QStringLiteral("purple"), QStringLiteral("#605ca8")},
        {QStringLiteral("navy"), QStringLiteral("#001f3f")},    {QStringLiteral("orange"), QStringLiteral("#ff851b")},
        {QStringLiteral("olive"), QStringLiteral("#3d9970")},
    };
    return styles;
}

const QHash<QString, StandardStyle>& standardStyles()
{
    static const QHash<QString, StandardStyle> styles = {
        {QStringLiteral("default"), {"white", "#CCCCCC", "black"}},
        {QStringLiteral("blue"), {"#007AFF", "#007AFF", "white"}},
        {QStringLiteral("green"), {"#4CD964", "#4CD964", "white"}},
        {QStringLiteral("yellow"), {"#F0AD4E", "#F0AD4E", "white"}},
        {QStringLiteral("red"), {"#DD524D", "#DD524D", "white"}},
        {QStringLiteral("purple"), {"#8A6DE9", "#8A6DE9", "white"}},
        {QStringLiteral("gray_NoBgColor"), {"white", "#CCCCCC", "black"}},
        {QStringLiteral("blue_NoBgColor"), {"white", "#007AFF", "#007AFF"}},
        {QStringLiteral("green_NoBgColor"), {"white", "#4CD964", "#4CD964"}},
        {QStringLiteral("yellow_NoBgColor"), {"white", "#F0AD4E", "#F0AD4E"}},
        {QStringLiteral("red_NoBgColor"), {"white", "#DD524D", "#DD524D"}},
        {QStringLiteral("purple_NoBgColor"), {"white", "#8A6DE9", "#8A6DE9"}},
    };
    return styles;
}

TColor styleColour(const char* text)
{
    const QLatin1String t(text);
    if (t == QLatin1String("white"))
        return platform::clWhite;
    if (t == QLatin1String("black"))
        return platform::clBlack;
    return TFormFunction::htmlColorToColor(QString::fromLatin1(text));
}

int marginOf(const QString& text)
{
    return TFormFunction::isInteger(text) ? text.toInt() : 0;
}

} // namespace

TImageButtonBase::TImageButtonBase(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    image = new platform::TImage(owner, this);
    image->setStretch(true);
    image->setAlign(TAlign::alClient);
    labels = new platform::TLabel(owner, this);
    labels->setAutoSize(true);
    labels->setTransparent(true);
    labels->adjustBounds();
    image->lower(); // behind the caption
    image->installEventFilter(this);
    labels->installEventFilter(this);
    OnResize = [this] {
        onResizeSelf();
        arrangeImageAndText();
    };
}

void TImageButtonBase::setFileName(const QString& path)
{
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
    arrangeImageAndText();
}

void TImageButtonBase::setText(const QString& text)
{
    m_Text = text;
    labels->setCaption(text);
    arrangeImageAndText();
}

void TImageButtonBase::setTextSize(const QString& size)
{
    m_TextSize = size;
    const int points = size == QLatin1String("large")    ? 16
                       : size == QLatin1String("more")   ? 14
                       : size == QLatin1String("medium") ? 10
                                                         : 8;
    QFont f = labels->Font();
    f.setPointSize(points);
    labels->setFont(f);
    arrangeImageAndText();
}

void TImageButtonBase::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    if (name.isEmpty())
        return;
    if (FormMain && FormMain->isJsFrame(QStringLiteral("Bootstrap"))) {
        const auto it = bootstrapStyles().constFind(name);
        if (it == bootstrapStyles().constEnd())
            return;
        const TColor c = TFormFunction::htmlColorToColor(*it);
        setColor(c);
        setLineColor(c);
        labels->setFontColor(name == QLatin1String("default") ? platform::clBlack : platform::clWhite);
        return;
    }
    const auto it = standardStyles().constFind(name);
    if (it == standardStyles().constEnd())
        return;
    setColor(styleColour(it->ground));
    setLineColor(styleColour(it->line));
    labels->setFontColor(styleColour(it->text));
}

void TImageButtonBase::setTextWidth(int width)
{
    m_TextWidth = width;
    labels->setWordWrap(true);
    labels->setWidth(width);
    arrangeImageAndText();
}

void TImageButtonBase::setIconPosition(const QString& p)
{
    m_IconPosition = p;
    if (m_FileName.isEmpty()) {
        m_TextPosition = QStringLiteral("center-center");
    } else if (p == QLatin1String("right")) {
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
    const int W = Width(), H = Height();
    const int pw = image->Width(), ph = image->Height();
    const int cw = labels->Width(), ch = labels->Height();
    int pl = image->Left(), pt = image->Top(), cl = labels->Left(), ct = labels->Top();

    if (layoutMode == QLatin1String("leftright")) {
        pt = half(H - ph);
        ct = half(H - ch);
        pl = half(W - pw - cw - 5);
        cl = pl + pw + 5;
    } else if (layoutMode == QLatin1String("updown")) {
        pl = half(W - pw);
        cl = half(W - cw);
        pt = half(H - ph - ch - 5);
        ct = pt + ph + 5;
    } else {
        const int mh = marginOf(m_MarginsH), mv = marginOf(m_MarginsV);
        const QString iv = TFormFunction::nthField(m_ImagePosition, QLatin1Char('-'), 1);
        const QString ih = TFormFunction::nthField(m_ImagePosition, QLatin1Char('-'), 2);
        const QString tv = TFormFunction::nthField(m_TextPosition, QLatin1Char('-'), 1);
        const QString th = TFormFunction::nthField(m_TextPosition, QLatin1Char('-'), 2);
        auto place = [](const QString& word, int extent, int size, int margin, int& at, const char* nearWord,
                        const char* farWord) {
            if (word == QLatin1String(nearWord))
                at = margin;
            else if (word == QLatin1String("center"))
                at = half(extent - size);
            else if (word == QLatin1String(farWord))
                at = extent - size - margin;
        };
        place(ih, W, pw, mh, pl, "left", "right");
        place(iv, H, ph, mh, pt, "top", "bottom");
        place(th, W, cw, mv, cl, "left", "right");
        place(tv, H, ch, mv, ct, "top", "bottom");
    }
    // A picture still docked to fill the button keeps filling it.
    if (image->Align() == TAlign::alNone)
        image->setBounds(pl, pt, pw, ph);
    labels->setBounds(cl, ct, cw, ch);
}

void TImageButtonBase::onClickSelf()
{
    if (OnClick)
        OnClick(this);
}

bool TImageButtonBase::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == image || watched == labels) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        onClickSelf();
    return TPanelBase::eventFilter(watched, event);
}

