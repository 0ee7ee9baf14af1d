/*
 * Builds a check box, an HTML preview, a slider, a number box and a progress bar out of picture
 * boxes, labels and panels. The constructors create the parts; the setters store a value and hand
 * it to the part that shows it. Slider positions and the progress share are kept as given and
 * turned into pixels by layout routines, which run again from the resize handlers because the
 * pixel values depend on the current size. The project's framework, asked through inFrames,
 * selects pictures and measurements and decides whether a colour style name takes effect.
 */
#include "components/componentsupport.h"
#include "components/UnitCheckBoxes.h"
#include "platform/rounding.h"
#include "platform/webview.h"
#include "utilities/UnitFunction.h"
#include <QEvent>
#include <QHash>
#include <algorithm>

using platform::TAlign;

namespace {

using componentsupport::programPicture;
using componentsupport::inFrames;
using componentsupport::half;

// Resizes a picture box to the picture it holds.
void fitToPicture(platform::TImage* image)
{
    // Left and top stay as they are. The slider centres its thumbs by the size of their boxes, so
    // the box has to match the picture exactly.
    const QImage& p = image->Picture();
    image->setBounds(image->Left(), image->Top(), p.width(), p.height());
}

} // namespace

// ---- TJCheckBox ----

TJCheckBox::TJCheckBox(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, false)
{
    CheckBoxPanel = makeValuePart();
    CheckBoxPanel->setLineVisible(false);
    CheckBoxImage = new platform::TImage(owner, CheckBoxPanel);
    CheckBoxImage->setBounds(0, 0, 16, 16);
    CheckBoxImage->loadFromFile(programPicture(QStringLiteral("checkNo.png")));
    CheckBoxLabel = new platform::TLabel(owner, CheckBoxPanel);
    // The label starts 4 pixels after the 16 pixel picture; autoSizeWidth counts on this offset of
    // 20.
    CheckBoxLabel->setBounds(20, 0, CheckBoxLabel->Width(), CheckBoxLabel->Height());
}

void TJCheckBox::setChecked(bool checked)
{
    m_Checked = checked;
    CheckBoxImage->loadFromFile(programPicture(checked ? QStringLiteral("check.png") : QStringLiteral("checkNo.png")));
}

void TJCheckBox::setText(const QString& text)
{
    m_Text = text;
    CheckBoxLabel->setCaption(text);
}

int TJCheckBox::autoSizeWidth() const
{
    // The 26 extra pixels are the label's offset of 20 and 6 to spare: a caption estimated at 50
    // pixels asks for 76. Change this together with the offset set in the constructor.
    return TFormFunction::estimateTextWidth(CheckBoxLabel->Caption(), CheckBoxLabel->Font().pointSize()) + 26;
}

// ---- TJHtmlEditor ----

TJHtmlEditor::TJHtmlEditor(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, false)
{
    Panel = makeValuePart();
    Panel->setLineVisibleTop(false);
    Image = new platform::TImage(owner, Panel);
    Image->setBounds(0, 0, Panel->Width(), 28);
    Image->setAlign(TAlign::alTop);
    Image->loadFromFile(programPicture(QStringLiteral("htmlEditorTools.bmp")));
    // The browser is no control of ours: an unowned docked area carries it.
    browserArea = new platform::TPanel(nullptr, Panel);
    browserArea->setAlign(TAlign::alClient);
    // The area must exist first, since it is the browser's parent and its rectangle gives the
    // browser its first size.
    browser = TWebBrowser::create(browserArea);
    browser->setGeometry(browserArea->rect());
    // The area is docked but the browser inside it is not, so eventFilter copies the area's size
    // to the browser at each resize.
    browserArea->installEventFilter(this);
    browser->whenLoaded(this, [this](bool) { TFormFunction::setBrowserScroll(browser, false); });
    // A new view already shows the blank page; navigating there again would race the first Text.
}

QByteArray TJHtmlEditor::pageFor(const QString& html)
{
    // The document type goes only into the bytes for the preview. m_Text keeps the HTML as it was
    // set, so Text() returns it unchanged.
    return QByteArrayLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + html.toUtf8();
}

void TJHtmlEditor::setText(const QString& html)
{
    m_Text = html;
    TFormFunction::showHtml(browser, pageFor(html));
}

bool TJHtmlEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is observed, not consumed: the event still goes on to the base filter, whose
    // result is returned.
    if (watched == browserArea && event->type() == QEvent::Resize)
        browser->setGeometry(browserArea->rect());
    return TCaptionLabelPanel::eventFilter(watched, event);
}

// ---- colour styles of the slider and the progress bar ----

namespace {

struct StyleColours {
    const char* slider;
    const char* progress;
};

const QHash<QString, StyleColours>& styleColours()
{
    // Built on the first call and shared from then on. "default" is the one name with two
    // different colours: a grey slider bar but a blue progress bar. Names are matched with case,
    // so "Blue" is not found.
    static const QHash<QString, StyleColours> table = {
        {QStringLiteral("default"), {"#e0e0e0", "#3c8dbc"}}, {QStringLiteral("blue"), {"#3c8dbc", "#3c8dbc"}},
        {QStringLiteral("green"), {"#00a65a", "#00a65a"}},   {QStringLiteral("aqua"), {"#00c0ef", "#00c0ef"}},
        {QStringLiteral("yellow"), {"#f39c12", "#f39c12"}},  {QStringLiteral("red"), {"#dd4b39", "#dd4b39"}},
        {QStringLiteral("maroon"), {"#d81b60", "#d81b60"}},  {QStringLiteral("purple"), {"#605ca8", "#605ca8"}},
        {QStringLiteral("navy"), {"#001f3f", "#001f3f"}},    {QStringLiteral("orange"), {"#ff851b", "#ff851b"}},
        {QStringLiteral("olive"), {"#3d9970", "#3d9970"}},
    };
    return table;
}

} // namespace

QString sliderColorText(const QString& name)
{
    const auto it = styleColours().constFind(name);
    // An unknown name gives an empty string, which setColorStyle takes as a reason to keep the
    // present colour.
    return it == styleColours().cend() ? QString() : QLatin1String(it->slider);
}

QString progressColorText(const QString& name)
{
    const auto it = styleColours().constFind(name);
    return it == styleColours().cend() ? QString() : QLatin1String(it->progress);
}

// ---- TJSlider ----

namespace {

// The pictures of one framework: H and V mark the horizontal and vertical track and thumb. The
// thickness is the track's short side in pixels; the long side comes from the panel in
// layoutParts.
struct SliderPictures {
    int thickness;
    const char *trackH, *thumbH, *trackV, *thumbV;
};

SliderPictures sliderPictures()
{
    if (inFrames("Mobile_Html5_MUI"))
        return {2, "slider_Hh5.jpg", "slider_H_ph5.png", "slider_Vh5.jpg", "slider_V_ph5.png"};
    if (inFrames("Bootstrap"))
        return {10, "slider_Hbs.jpg", "slider_H_pbs.png", "slider_Vbs.jpg", "slider_V_pbs.png"};
    // Projects of neither framework get the plain set with a track 6 pixels thick.
    return {6, "slider_H.jpg", "slider_H_p.png", "slider_V.jpg", "slider_V_p.png"};
}

} // namespace

TJSlider::TJSlider(platform::Owner* owner, QWidget* parent) : TCaptionLabelPanel(owner, parent, false)
{
    panel = makeValuePart();
    panel->setLineVisible(false);
    panel->setColor(platform::clWhite);

    const SliderPictures pics = sliderPictures();
    imageBg = new platform::TImage(owner, panel);
    // The track picture has to stretch, because its box follows the panel's length and not the
    // picture's size.
    imageBg->setStretch(true);
    imageBg->loadFromFile(programPicture(QLatin1String(pics.trackH)));
    imageBg->setBounds(0, half(panel->Height() - pics.thickness), panel->Width(), pics.thickness);

    Shape = new platform::TPanel(owner, panel);
    Shape->setColor(platform::clWhite);
    Shape->setVisible(false);

    // The loop runs over the addresses of the two members so that each new box can be stored in
    // its field. Both thumbs begin with the horizontal picture, as m_SliderType is still empty and
    // counts as horizontal.
    for (platform::TImage** thumb : {&image1, &image2}) {
        auto* t = new platform::TImage(owner, panel);
        t->loadFromFile(programPicture(QLatin1String(pics.thumbH)));
        fitToPicture(t);
        t->setTop(half(panel->Height() - t->Height()));
        t->BringToFront();
        *thumb = t;
    }
    // The second thumb and the range bar stay hidden until layoutParts finds a numeric second
    // position.
    image2->setVisible(false);
    panel->OnResize = [this] {
        panel->onResizeSelf();
        layoutParts();
    };
}

bool TJSlider::vertical() const
{
    // Only this exact text means vertical; an empty or different type gives a horizontal slider.
    return m_SliderType == QLatin1String("vertical");
}

void TJSlider::setSliderType(const QString& type)
{
    m_SliderType = type;
    const SliderPictures pics = sliderPictures();
    // Only the short side is set here. layoutParts keeps that side and stretches the other one
    // over the panel, so it has to run afterwards.
    if (vertical()) {
        imageBg->setWidth(pics.thickness);
        imageBg->loadFromFile(programPicture(QLatin1String(pics.trackV)));
    } else {
        imageBg->setHeight(pics.thickness);
        imageBg->loadFromFile(programPicture(QLatin1String(pics.trackH)));
    }
    // Both thumbs turn with the track: a sideways second thumb would sit off the track.
    const QImage thumb = platform::readPicture(programPicture(QLatin1String(vertical() ? pics.thumbV : pics.thumbH)));
    for (platform::TImage* t : {image1, image2}) {
        t->setPicture(thumb);
        fitToPicture(t);
    }
    layoutParts();
}

void TJSlider::setSliderPosition(int v)
{
    m_SliderPosition = v;
    // setMinValue and setMaxValue only store their values, so a new range shows at the next
    // layoutParts, for instance when a position is set after it.
    layoutParts();
}

void TJSlider::setSliderPosition2(const QString& v)
{
    m_SliderPosition2 = v;
    layoutParts();
}

void TJSlider::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    // The name is stored in any case, but colours the range bar only in Bootstrap projects.
    if (name.isEmpty() || !inFrames("Bootstrap"))
        return;
    const QString colour = sliderColorText(name);
    if (!colour.isEmpty())
        Shape->setColor(TFormFunction::htmlColorToColor(colour));
}

// The two ends are handled apart so that the thumb lies fully inside the track there; between them
// the thumb's centre sits at the value's share of the length. With a range of 0 to 100, a track of
// 200 and a thumb of 16, the value 0 gives 0, 100 gives 184 and 50 gives 100 - 8 = 92.
int TJSlider::place(int value, int length, int thumb) const
{
    if (value == m_MinValue)
        return 0;
    if (value == m_MaxValue)
        return length - thumb;
    // An empty range has no place for other values: they stay at the start.
    if (m_MaxValue == m_MinValue)
        return 0;
    // The conversion to double keeps the fraction until the rounding, where a tie goes to the even
    // number: 12.5 becomes 12.
    return int(platform::roundHalfEven(double(value - m_MinValue) * length / (m_MaxValue - m_MinValue))) - half(thumb);
}

// Places everything from the stored fields and the panel's present size, so it can be called at
// any time and repeatedly. The track and first thumb come first, because the range bar is measured
// from them.
void TJSlider::layoutParts()
{
    const int w = panel->Width(), h = panel->Height();
    const bool v = vertical();
    if (v) {
        imageBg->setBounds(half(w - imageBg->Width()), 0, imageBg->Width(), h);
        image1->setBounds(half(w - image1->Width()), place(m_SliderPosition, h, image1->Height()), image1->Width(),
                          image1->Height());
    } else {
        imageBg->setBounds(0, half(h - imageBg->Height()), w, imageBg->Height());
        image1->setBounds(place(m_SliderPosition, w, image1->Width()), half(h - image1->Height()), image1->Width(),
                          image1->Height());
    }
    bool ok = false;
    // Spaces around the number are accepted; a text such as "30.5" is not a whole number and
    // counts as no second position.
    const int second = m_SliderPosition2.trimmed().toInt(&ok);
    // A second position that is no number shows one thumb, as an empty one does.
    if (m_SliderPosition2.isEmpty() || !ok) {
        image2->setVisible(false);
        Shape->setVisible(false);
        return;
    }
    image2->setVisible(true);
    Shape->setVisible(true);
    if (v) {
        image2->setBounds(half(w - image2->Width()), place(second, h, image2->Height()), image2->Width(),
                          image2->Height());
        Shape->setBounds(imageBg->Left(), image1->Top() + half(image1->Height()), imageBg->Width() + 1,
                         std::max(0, image2->Top() - image1->Top()));
    } else {
        image2->setBounds(place(second, w, image2->Width()), half(h - image2->Height()), image2->Width(),
                          image2->Height());
        // The bar runs from the centre of the first thumb to the centre of the second. Both thumbs
        // have the same size, so the difference of their left edges is that distance: with lefts
        // 32 and 92 and a width of 16, the bar starts at 40 and is 60 wide. A second thumb before
        // the first gives width 0.
        Shape->setBounds(image1->Left() + half(image1->Width()), imageBg->Top(),
                         std::max(0, image2->Left() - image1->Left()), imageBg->Height() + 1);
    }
    // The thumbs are raised last so that the range bar, which reaches their centres, lies beneath
    // them.
    image1->BringToFront();
    image2->BringToFront();
}

// ---- TJUpDownEdit ----

TJUpDownEdit::TJUpDownEdit(platform::Owner* owner, QWidget* parent)
    : TCaptionLabelPanel(owner, parent, inFrames("Mobile_Html5_MUI,Bootstrap")),
      m_buttons(inFrames("Mobile_Html5_MUI,Bootstrap"))
{
    // The parts exist in both variants, and the unused ones are hidden. This lets setText and
    // layoutParts choose by m_buttons alone, without null checks.
    panel = new TPanelBase(owner, this);
    Image = new platform::TImage(owner, panel);
    Image->setStretch(true);
    ImageLeft = new platform::TImage(owner, panel);
    ImageLeft->setStretch(true);
    Edit = new platform::TEdit(owner, panel);
    Labels2 = new platform::TLabel(owner, panel);
    Labels2->setTransparent(true);

    if (m_buttons) {
        SeparatePanel->setAlign(TAlign::alRight);
        // The separator gets no width, leaving the caption all the room beside the 120 pixel
        // button panel.
        SeparatePanel->setWidth(0);
        panel->setBounds(Width() - 120, 0, 120, Height());
        panel->setAlign(TAlign::alRight);
        panel->setLineColor(TFormFunction::htmlColorToColor(QStringLiteral("#BBBBBB")));
        Labels->setAlign(TAlign::alClient);
        ImageLeft->setBounds(1, 1, 41, 33);
        ImageLeft->loadFromFile(programPicture(QStringLiteral("upDownEditLeft.png")));
        // With the panel 120 wide this is 78, so the 41 pixel button ends one pixel before the
        // right edge, as the left one starts one pixel after the left edge.
        Image->setBounds(panel->Width() - 42, 1, 41, 33);
        Image->loadFromFile(programPicture(QStringLiteral("upDownEditRight.png")));
        Edit->setVisible(false);
        Labels2->setTop(11);
        layoutParts();
    } else {
        panel->setAlign(TAlign::alClient);
        Image->loadFromFile(programPicture(QStringLiteral("updownEdit.jpg")));
        // The spinner picture fills whatever the left-docked edit box leaves free, so layoutParts
        // needs to set only the edit's width.
        Image->setAlign(TAlign::alClient);
        Edit->setAlign(TAlign::alLeft);
        ImageLeft->setVisible(false);
        Labels2->setVisible(false);
        panel->OnResize = [this] {
            panel->onResizeSelf();
            layoutParts();
        };
        setHeight(21);
        layoutParts();
    }
}

void TJUpDownEdit::setText(const QString& text)
{
    m_Text = text;
    if (m_buttons)
        Labels2->setCaption(text);
    else
        Edit->setText(text);
}

void TJUpDownEdit::layoutParts()
{
    const int w = panel->Width();
    if (!m_buttons) {
        // This leaves 18 pixels for the spinner picture; a panel narrower than that gives the edit
        // width 0 instead of a negative one.
        Edit->setWidth(std::max(0, w - 18));
        return;
    }
    ImageLeft->setBounds(1, 1, ImageLeft->Width(), ImageLeft->Height());
    Image->setBounds(w - Image->Width() - 1, 1, Image->Width(), Image->Height());
    // The label must take its caption's size before it is centred: a label 20 wide in a panel of
    // 120 then starts at 50.
    Labels2->adjustBounds();
    Labels2->setBounds(half(w - Labels2->Width()), 11, Labels2->Width(), Labels2->Height());
}

// ---- TJProgressBar ----

TJProgressBar::TJProgressBar(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent)
{
    if (inFrames("Mobile_Html5_MUI,Bootstrap")) {
        setLineVisible(false);
        setColor(TFormFunction::htmlColorToColor(QStringLiteral("#B6B6B6")));
    } else {
        setLineColor(0xF0CAA6); // the class library's sky blue
    }
    panel = new TPanelBase(owner, this);
    panel->setLineVisible(false);
    panel->setColor(TFormFunction::htmlColorToColor(QStringLiteral("#3c8dbc")));
    // The bar starts with width 0, matching the empty progress text; later only updateBar changes
    // its width.
    panel->setBounds(0, 0, 0, 41);
    labels = new platform::TLabel(owner, this);
    labels->setTransparent(true);
    labels->BringToFront();
    centerLabel();
    // The bar's width is in pixels, not a docked share, so it has to be worked out again whenever
    // the control's size changes.
    OnResize = [this] {
        onResizeSelf();
        centerLabel();
        updateBar();
    };
}

void TJProgressBar::setText(const QString& text)
{
    m_Text = text;
    labels->setCaption(text);
}

void TJProgressBar::setProgress(const QString& percent)
{
    // The text is kept as given, with or without its unit; percent() reads it anew at every
    // update.
    m_Progress = percent;
    updateBar();
}

void TJProgressBar::setColorStyle(const QString& name)
{
    m_ColorStyle = name;
    if (name.isEmpty() || !inFrames("Bootstrap"))
        return;
    const QString colour = progressColorText(name);
    // An unknown name leaves the bar in the colour it had before.
    if (!colour.isEmpty())
        panel->setColor(TFormFunction::htmlColorToColor(colour));
}

void TJProgressBar::centerLabel()
{
    labels->setBounds(half(Width() - labels->Width()), half(Height() - labels->Height()), labels->Width(),
                      labels->Height());
}

int TJProgressBar::percent() const
{
    // One trailing "%" is the unit; a bare "40" is 40 %, not 4 %.
    QString number = m_Progress.trimmed();
    // Trimming again after the cut lets "40 %" give 40. Just one sign is removed, so "40%%" is no
    // number and gives 0, as an empty text or "12.5" does.
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TJProgressBar::updateBar()
{
    // A negative share would give the bar a negative width.
    const int n = std::max(0, percent());
    // A progress of "40%" in a control 250 wide gives a bar of 100 pixels.
    panel->setWidth(int(platform::roundHalfEven(double(n) * Width() / 100)));
}
