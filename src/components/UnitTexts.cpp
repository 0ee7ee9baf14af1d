/*
 * Implements the text components of the designer: labels, links, an HTML panel, two item lists and
 * two buttons. The label classes pass their string properties on to the font, alignment and colour
 * of the base label. Both lists draw into an offscreen bitmap: setters raise needsRepaint,
 * paintItems() asks for a paint, and paintEvent() lets renderItems() redraw the bitmap if it is
 * stale or has the wrong size before copying it to the screen. The setters do not ask for a paint
 * themselves, so a change shows with the next one.
 */
#include "components/UnitTexts.h"
#include "components/UnitColorStyles.h"
#include "components/componentsupport.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QPainter>
#include <QResizeEvent>

using platform::TAlign;
using platform::TColor;

namespace {

using componentsupport::half;

// FontSize of labels: a pixel size in a text; empty means the project's default size.
void applyFontSize(platform::TLabel* label, const QString& px)
{
    const std::optional<int> points = fontSizePoints(px);
    // Without a usable size the label keeps the font it has.
    if (!points)
        return;
    QFont f = label->Font();
    f.setPointSize(*points);
    label->setFont(f);
}

// Shared by both lists. TJTextLi also measures with it, so widths taken while drawing match the
// drawn text.
QFont itemFont()
{
    return QFont(QStringLiteral("Tahoma"), 8);
}

} // namespace

// ---- TJLabel, TJLink, TJMutiText ----

TJLabel::TJLabel(platform::Owner* owner, QWidget* parent) : TLabel(owner, parent)
{
    // The width is fixed from outside and long captions wrap, so the label must not resize itself
    // to its text.
    setAutoSize(false);
    setLayout(platform::TTextLayout::tlCenter);
    setWordWrap(true);
    setTransparent(true);
}

void TJLabel::setLableAlign(const QString& align)
{
    m_LableAlign = align;
    // Values other than "center" and "right", the empty one included, align left. The string
    // itself is kept unchanged in m_LableAlign.
    setAlignment(align == QLatin1String("center")  ? platform::TAlignment::taCenter
                 : align == QLatin1String("right") ? platform::TAlignment::taRightJustify
                                                   : platform::TAlignment::taLeftJustify);
}

void TJLabel::setFontSize(const QString& px)
{
    m_FontSize = px;
    applyFontSize(this, px);
}

void TJLabel::setColorStyle(const QString& name)
{
    // The name is stored even if it has no effect; an empty or unknown name, or a project without
    // Bootstrap, leaves the present colour in place.
    m_ColorStyle = name;
    if (name.isEmpty() || !colorstyles::projectUsesBootstrap())
        return;
    if (const auto c = colorstyles::bootstrapColour(name))
        setColor(*c);
}

int TJLabel::autoSizeWidth() const
{
    return TFormFunction::estimateTextWidth(Caption(), Font().pointSize());
}

TJLink::TJLink(platform::Owner* owner, QWidget* parent) : TLabel(owner, parent)
{
    setFontColor(0xFF0000); // #0000FF
    QFont f = Font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    setTransparent(true);
    setAutoSize(false);
}

int TJLink::autoSizeWidth() const
{
    // Adds half the caption's byte length to the estimate that TJLabel uses: a caption of 10 bytes
    // gets 5 more.
    return TFormFunction::estimateTextWidth(Caption(), Font().pointSize()) +
           half(platform::gbkByteLength(Caption()));
}

TJMutiText::TJMutiText(platform::Owner* owner, QWidget* parent) : TLabel(owner, parent)
{
    setAutoSize(false);
    setWordWrap(true);
    setTransparent(true);
}

void TJMutiText::setFontSize(const QString& px)
{
    m_FontSize = px;
    applyFontSize(this, px);
}

int TJMutiText::autoSizeWidth() const
{
    return TFormFunction::estimateTextWidth(Caption(), Font().pointSize());
}

// ---- TJHtml ----

TJHtml::TJHtml(platform::Owner* owner, QWidget* parent) : TPanel(owner, parent)
{
    setColor(platform::clWhite);
    browser = TWebBrowser::create(this);
    browser->setGeometry(rect());
    // Runs after every load, successful or not, because each setText() brings in a new page.
    browser->whenLoaded(this, [this](bool) { TFormFunction::setBrowserScroll(browser, false); });
    // A new view is already the blank page; loading "about:blank" here would race the first Text.
}

// Wraps the fragment in a complete page. The fragment is inserted as markup, not as plain text,
// and the charset in the head has to agree with the toUtf8() below.
QByteArray TJHtml::pageFor(const QString& fragment)
{
    return QByteArrayLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"
                             "<html><head>"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                             "<title></title></head><body>") +
           fragment.toUtf8() + QByteArrayLiteral("</body></html>");
}

void TJHtml::setText(const QString& text)
{
    m_Text = text;
    TFormFunction::showHtml(browser, pageFor(text));
}

void TJHtml::resizeEvent(QResizeEvent* event)
{
    TPanel::resizeEvent(event);
    // The browser is placed by hand, so it has to follow each change of the panel's size.
    browser->setGeometry(rect());
}

// ---- TJListBox ----

TJListBox::TJListBox(platform::Owner* owner, QWidget* parent)
    : TPanelBase(owner, parent), m_items(std::make_unique<TStringList>())
{
    // Starts hidden; renderItems() shows it after the first drawing.
    ScrollBar = new platform::TScrollBar(owner, this, Qt::Vertical);
    ScrollBar->setVisible(false);
    ScrollBar->setAlign(TAlign::alRight);
}

void TJListBox::setItemIndex(int index)
{
    m_ItemIndex = index;
    needsRepaint = true;
}

void TJListBox::setCheckStyle(bool on)
{
    m_CheckStyle = on;
    if (on) {
        needsRepaint = true;
        loadCheckPicture();
    }
}

void TJListBox::loadCheckPicture()
{
    guarded(356, [&] {
        const QString file = (Program ? Program->appPath : QString()) + QStringLiteral("images\\checkNo.png");
        // Without the file backgroundGraphic is not set here, and renderItems() then leaves out
        // the picture but keeps the indent.
        if (!platform::fs::fileExists(file))
            return;
        PictureHolder& png = pictureHolder(3);
        png.picture = platform::readPicture(file, png.format);
        // Points into the holder and owns nothing, so the picture has to stay there as long as it
        // is drawn.
        backgroundGraphic = &png.picture;
    });
}

void TJListBox::paintItems()
{
    update();
}

void TJListBox::renderItems()
{
    if (offscreenBitmap.size() != size()) {
        // A QImage with a side of 0 is null and cannot be painted on, hence at least 1 by 1. The
        // new bitmap has no content yet, so a redraw is forced.
        offscreenBitmap = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        needsRepaint = true;
    }
    if (!needsRepaint)
        return;
    offscreenBitmap.fill(platform::toQColor(Color()));
    QPainter p(&offscreenBitmap);
    p.setFont(itemFont());
    p.setPen(Qt::black);
    const bool check = m_CheckStyle && backgroundGraphic && !backgroundGraphic->isNull();
    // Rows follow each other from y = 2, so row i starts at 2 + i * rowHeight.
    int y = 2;
    for (int i = 0; i < m_items->Count(); ++i) {
        // The bar is painted before the picture and the text, which would otherwise be covered.
        if (i == m_ItemIndex)
            p.fillRect(0, y, width(), rowHeight, QColor(0xDF, 0xDF, 0xDF));
        int textLeft = 4;
        if (m_CheckStyle) {
            if (check)
                p.drawImage(checkLeft, y + half(rowHeight - backgroundGraphic->height()), *backgroundGraphic);
            // Follows the style and not the picture, so the texts keep their place when the
            // picture could not be loaded.
            textLeft = 22;
        }
        // Items may hold several fields parted by '|'; only field 1 is drawn.
        const QString text = TFormFunction::nthField(m_items->Strings(i), QLatin1Char('|'), 1);
        p.drawText(QRect(textLeft, y + half(rowHeight - 15), width() - textLeft, 15),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        y += rowHeight;
    }
    needsRepaint = false;
    // Shown once the list is drawn, as the web list box scrolls; queued so no paint docks children.
    if (!ScrollBar->Visible())
        QMetaObject::invokeMethod(ScrollBar, [bar = ScrollBar] { bar->setVisible(true); }, Qt::QueuedConnection);
}

void TJListBox::paintEvent(QPaintEvent*)
{
    // Has to run first: its painter on the bitmap is finished by the time the bitmap is drawn
    // here.
    renderItems();
    QPainter p(this);
    p.drawImage(0, 0, offscreenBitmap);
}

// ---- TJTextLi ----

TJTextLi::TJTextLi(platform::Owner* owner, QWidget* parent)
    : TPanelBase(owner, parent), m_items(std::make_unique<TStringList>()),
      m_columnWidths(std::make_unique<TStringList>())
{
    // Chosen once, at construction: 25 for the listed frameworks, 32 for others or when no project
    // is open.
    rowHeight = OpenProject && OpenProject->isJsFrame(QStringLiteral("html5,Jquery,Ext4.1")) ? 25 : 32;
}

void TJTextLi::setItemIndex(int index)
{
    m_ItemIndex = index;
    needsRepaint = true;
}

void TJTextLi::setColNumber(int n)
{
    m_ColNumber = n;
    needsRepaint = true;
}

void TJTextLi::setBullet(const QString& bullet)
{
    m_Bullet = bullet;
    needsRepaint = true;
    loadBullet();
}

// Refreshes the widths of the second column and tries to load the bullet as a picture. Both depend
// on the current items, column number and bullet, so it has to run after these are set.
void TJTextLi::loadBullet()
{
    guarded(355, [&] {
        if (m_ColNumber == 2) {
            // The list is rebuilt from scratch, so that entry i belongs to item i.
            m_columnWidths->Clear();
            for (int i = 0; i < m_items->Count(); ++i)
                m_columnWidths->Add(QString::number(
                    TFormFunction::getTextWidth(TFormFunction::nthField(m_items->Strings(i), QLatin1Char('|'), 2))));
        }
        // Reset before the checks, so each early return leaves the list without a picture and
        // renderItems() writes a numbering prefix instead.
        bulletLoaded = false;
        if (m_Bullet.trimmed().isEmpty() || !OpenProject)
            return;
        // The name comes from the page document: it must stay inside the project's files folder.
        const QString file = TFormFunction::confinedFile(OpenProject->projectDir + QStringLiteral("files"), m_Bullet,
                                                         Name() + QStringLiteral("/bullet"));
        if (file.isEmpty() || !platform::fs::fileExists(file))
            return;
        if (!loadPictureHolder(m_Bullet, file))
            return;
        bulletLoaded = true;
    });
}

void TJTextLi::paintItems()
{
    update();
}

void TJTextLi::renderItems()
{
    if (offscreenBitmap.size() != size()) {
        offscreenBitmap = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        needsRepaint = true;
    }
    if (!needsRepaint)
        return;
    offscreenBitmap.fill(platform::toQColor(Color()));
    QPainter p(&offscreenBitmap);
    const QFont font = itemFont();
    p.setFont(font);
    p.setPen(Qt::black);
    const int h = rowHeight;
    const bool classic = OpenProject && OpenProject->isJsFrame(QStringLiteral("html5,Jquery,Ext4.1"));
    const bool picture = bulletLoaded && backgroundGraphic && !backgroundGraphic->isNull();
    auto text = [&](int x, int y, const QString& s) {
        p.drawText(QRect(x, y, std::max(0, width() - x), 15), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    };
    int y = 0;
    for (int i = 0; i < m_items->Count(); ++i) {
        // Counts from 1, for the numbering and for the shading, which falls on the second, fourth
        // and later even rows.
        const int n = i + 1;
        if (n % 2 == 0)
            p.fillRect(0, y, width(), h, QColor(0xF0, 0xFB, 0xFA));
        int textLeft = 7;
        if (!m_Bullet.isEmpty()) {
            // A picture is centred by its own height, text by a line height of 15: in a row of 25
            // the text starts 5 below the top.
            if (picture)
                p.drawImage(bulletLeft, y + half(h - backgroundGraphic->height()), *backgroundGraphic);
            else
                text(bulletLeft, y + half(h - 15), TFormFunction::numberingPrefix(n, m_Bullet));
            // Room is made for the bullet only if one is set; otherwise the text starts at 7.
            textLeft = classic ? 28 : 38;
        }
        const QString item = m_items->Strings(i);
        text(textLeft, y + half(h - 15), TFormFunction::nthField(item, QLatin1Char('|'), 1));
        if (m_ColNumber == 2) {
            const QString second = TFormFunction::nthField(item, QLatin1Char('|'), 2);
            // Widths measured before the items changed are out of step: measure this one now.
            const int w = i < m_columnWidths->Count() ? m_columnWidths->Strings(i).toInt()
                                                      : QFontMetrics(font).horizontalAdvance(second);
            // Right-aligned with a gap of 5: at a list width of 200 and a text width of 40 it
            // starts at 155.
            text(width() - w - 5, y + half(h - 15), second);
        }
        y += h;
    }
    needsRepaint = false;
}

void TJTextLi::paintEvent(QPaintEvent*)
{
    renderItems();
    QPainter p(this);
    p.drawImage(0, 0, offscreenBitmap);
}

// ---- TJButton, TJImageButton ----

TJButton::TJButton(platform::Owner* owner, QWidget* parent) : TImageButtonBase(owner, parent, QSize(16, 16))
{
    setMarginsV(QStringLiteral("5"));
    setMarginsH(QStringLiteral("5"));
    setIconPosition(QStringLiteral("left"));
}

int TJButton::autoSizeWidth() const
{
    // The extra room depends on the icon: an estimate of 60 gives 85 without a file name and 99
    // with one.
    return TFormFunction::estimateTextWidth(labels->Caption(), labels->Font().pointSize()) +
           (FileName().isEmpty() ? 25 : 39);
}

TJImageButton::TJImageButton(platform::Owner* owner, QWidget* parent) : TImageButtonBase(owner, parent)
{
    setMarginsH(QStringLiteral("10"));
    setMarginsV(QStringLiteral("10"));
    // The picture keeps its natural size and is not docked; arrangeImageAndText() places it
    // together with the text.
    image->setAlign(TAlign::alNone);
    image->setStretch(false);
    image->setAutoSize(true);
    setColor(0xF9E3D7); // #D7E3F9
}

void TJImageButton::setTextColor(const QString& text)
{
    m_TextColor = text;
    // Only "dark" gives black; other values, the empty one included, give grey.
    labels->setFontColor(text == QLatin1String("dark") ? platform::clBlack : TColor(0x808080));
}

void TJImageButton::setText2(const QString& text)
{
    m_Text2 = text;
    // The text is set before arranging, so the layout works with the new caption.
    setText(text);
    arrangeImageAndText();
}
