/*
 * Runs a button made of a picture and a caption: it loads the picture, styles the caption and
 * works out where both stand. Setters that change the file, text, text size, text width or icon
 * position end in arrangeImageAndText, as does a resize. That method reads the current sizes of
 * both parts, so a part must be changed before it is called. The picture may not exist yet; its
 * rectangle is then kept in m_pictureOnNeed and takes part in the layout just the same. The inline
 * setters for positions and margins only store their value, which shows at the next arrangement.
 */
#include "components/componentsupport.h"
#include "components/UnitImageButtonBase.h"
#include "components/UnitColorStyles.h"
#include "platform/canvasextent.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QHash>
#include <QMouseEvent>

using platform::TAlign;

namespace {

using componentsupport::half;

int marginOf(const QString& text)
{
    return TFormFunction::isInteger(text) ? platform::canvasPosition(text.toInt()) : 0;
}

} // namespace

// The picture or the caption of a button, which tells the button of a left-button release:
// a click on either is the button's. (An event filter each would cost every button of a
// page the filter lists of two objects.)
template <class Part>
class ButtonClickPart : public Part {
public:
    ButtonClickPart(platform::Owner* owner, TImageButtonBase* button) : Part(owner, button), m_button(button) {}

protected:
    // Only a left release counts as a click; every release still reaches the part's own handling
    // afterwards.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_button->onClickSelf();
        Part::mouseReleaseEvent(event);
    }

private:
    TImageButtonBase* m_button;
};

// QSize() is invalid and so counts as empty, which makes the delegated constructor create the
// picture at once.
TImageButtonBase::TImageButtonBase(platform::Owner* owner, QWidget* parent) : TImageButtonBase(owner, parent, QSize()) {}

TImageButtonBase::TImageButtonBase(platform::Owner* owner, QWidget* parent, QSize pictureOnNeed) : TPanelBase(owner, parent)
{
    if (pictureOnNeed.isEmpty()) {
        makePicture();
        image.m_part->setAlign(TAlign::alClient); // filling the button
    } else {
        // Where a picture filling the button and then undocked at that size would stand.
        m_pictureOnNeed = QRect(alignRect().topLeft(), pictureOnNeed);
    }
    labels = new ButtonClickPart<platform::TLabel>(owner, this);
    labels->setAutoSize(true);
    labels->setTransparent(true);
    labels->adjustBounds();
    // Set once the caption exists, because arrangeImageAndText reads labels without a null check.
    OnResize = [this] {
        onResizeSelf();
        arrangeImageAndText();
    };
}

void TImageButtonBase::makePicture()
{
    // A second call keeps the existing picture, so the part is created once at most.
    if (image.m_part)
        return;
    auto* picture = new ButtonClickPart<platform::TImage>(ComponentOwner(), this);
    image.m_part = picture;
    picture->setStretch(true);
    // Taking over the stored rectangle keeps the picture where the caption was already arranged
    // around it.
    picture->setBounds(m_pictureOnNeed.x(), m_pictureOnNeed.y(), m_pictureOnNeed.width(), m_pictureOnNeed.height());
    // A new child widget stacks above its older siblings, so a picture made late would otherwise
    // cover the caption.
    picture->lower(); // behind the caption
}

QRect TImageButtonBase::pictureBounds() const
{
    return image.made() ? image.m_part->geometry() : m_pictureOnNeed;
}

// Before the picture exists the bounds are only remembered for makePicture; afterwards the
// widget's own geometry is what pictureBounds reports.
void TImageButtonBase::placePicture(const QRect& bounds)
{
    if (!image.made())
        m_pictureOnNeed = bounds;
    else if (image.m_part->Align() == TAlign::alNone) // one still docked to fill the button keeps filling it
        image.m_part->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

void TImageButtonBase::setFileName(const QString& path)
{
    // The path is kept even if no picture can be read from it, and setIconPosition goes by the
    // path, not by the loaded picture.
    m_FileName = path;
    QImage picture;
    if (!path.isEmpty() && platform::fs::fileExists(path)) {
        try {
            picture = platform::readPicture(path);
        } catch (const platform::ETarvik&) {
            // a file that is no picture shows as none
        }
    }
    // Using the arrow creates a picture part on need. The clearing branch asks made() first, so
    // that a button without a picture does not get a part just to empty it.
    if (!picture.isNull())
        image->setPicture(picture);
    else if (image.made())
        image.m_part->clear();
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
    // Any unlisted size word, including an empty one, gives 8 points.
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
    // An empty or unknown name is stored but leaves the present colours as they are.
    if (name.isEmpty())
        return;
    if (colorstyles::projectUsesBootstrap()) {
        const auto c = colorstyles::bootstrapColour(name);
        if (!c)
            return;
        // The Bootstrap case has one colour for both ground and line; the standard styles bring
        // separate ground, line and text colours.
        setColor(*c);
        setLineColor(*c);
        labels->setFontColor(name == QLatin1String("default") ? platform::clBlack : platform::clWhite);
        return;
    }
    const auto style = colorstyles::standardColours(name);
    if (!style)
        return;
    setColor(style->ground);
    setLineColor(style->line);
    labels->setFontColor(style->text);
}

void TImageButtonBase::setTextWidth(int width)
{
    m_TextWidth = width;
    labels->setWordWrap(true);
    // The new width has to be on the label before arranging, since the layout takes the caption's
    // size from the label.
    labels->setWidth(width);
    arrangeImageAndText();
}

void TImageButtonBase::setIconPosition(const QString& p)
{
    m_IconPosition = p;
    // The choice depends on the file name at the moment of the call, so a file name set later does
    // not revise the positions. Any word but "right" puts the picture on the left.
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
    const QRect picture = pictureBounds();
    const int pw = picture.width(), ph = picture.height();
    const int cw = labels->Width(), ch = labels->Height();
    // Starting from the current positions means that a coordinate no rule below sets stays where
    // it was.
    int pl = picture.left(), pt = picture.top(), cl = labels->Left(), ct = labels->Top();

    if (layoutMode == QLatin1String("leftright")) {
        pt = half(H - ph);
        ct = half(H - ch);
        // Picture, gap of 5 and caption are centred as one block. With W 200, pw 32 and cw 63, 100
        // is left over, so pl is 50 and cl is 87, with 50 free on the right.
        pl = half(W - pw - cw - 5);
        cl = pl + pw + 5;
    } else if (layoutMode == QLatin1String("updown")) {
        pl = half(W - pw);
        cl = half(W - cw);
        // The same block stacked: with H 60, ph 24 and ch 13, 18 is left over, so pt is 9 and ct
        // is 38.
        pt = half(H - ph - ch - 5);
        ct = pt + ph + 5;
    } else {
        // Each margin belongs to a piece, not to a direction: mh serves the picture and mv the
        // caption, both across and down.
        const int mh = marginOf(m_MarginsH), mv = marginOf(m_MarginsV);
        // A position word is vertical first, then horizontal: "center-right" is centred in height
        // and at the right edge.
        const QString iv = TFormFunction::nthField(m_ImagePosition, QLatin1Char('-'), 1);
        const QString ih = TFormFunction::nthField(m_ImagePosition, QLatin1Char('-'), 2);
        const QString tv = TFormFunction::nthField(m_TextPosition, QLatin1Char('-'), 1);
        const QString th = TFormFunction::nthField(m_TextPosition, QLatin1Char('-'), 2);
        // The margin counts only at an edge, not when centred. "right" with extent 200, size 32
        // and margin 10 gives 158; an unknown word leaves the coordinate unchanged.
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
    placePicture(QRect(pl, pt, pw, ph));
    labels->setBounds(cl, ct, cw, ch);
}

void TImageButtonBase::onClickSelf()
{
    // With no handler set a click does nothing; the sender passed on is the button, not the part
    // that was clicked.
    if (OnClick)
        OnClick(this);
}


