/*
 * Draws simple canvas controls from stored values and reads the pictures they show. Setters store
 * a value, then resize the control or ask for a repaint; the paint handlers work out the layout
 * from those values each time. A picture request goes first to the memo of the current batch, then
 * to a store of decoded files checked by size, time and bytes, and only then to QImageReader. Memo
 * and store are kept per thread, so they need no lock, but one thread does not see what another
 * has read. The scroll bar differs in that it wraps a real QScrollBar.
 */
#include "platform/stdctrls.h"
#include "platform/paths.h"
#include "platform/paths_runcache.h"
#include "platform/stdctrls_pictures.h"
#include <QApplication>
#include <QHash>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace platform {

// ---- TLabel ----

TLabel::TLabel(Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    setBounds(0, 0, 65, 17);
}

// Turning this off leaves the label at its present size; turning it on measures the caption at
// once.
void TLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    adjustBounds();
}

void TLabel::setTransparent(bool on)
{
    m_transparent = on;
    update();
}

void TLabel::setAlignment(TAlignment a)
{
    m_alignment = a;
    update();
}

void TLabel::setLayout(TTextLayout l)
{
    m_layout = l;
    update();
}

void TLabel::setWordWrap(bool on)
{
    m_wordWrap = on;
    adjustBounds();
    update();
}

// QWidget::setFont is not virtual, so a call through a QWidget pointer bypasses this one and the
// label is not measured again.
void TLabel::setFont(const QFont& font)
{
    QWidget::setFont(font);
    adjustBounds();
    update();
}

void TLabel::captionChanged()
{
    adjustBounds();
    update();
}

void TLabel::colorChanged()
{
    m_parentColor = false;
    update();
}

// The side that the alignment stretches is left alone: a label aligned to the top keeps its width
// and takes only its height from the font. Wrapped and client-aligned labels keep both.
void TLabel::adjustBounds()
{
    if (!m_autoSize || m_wordWrap || Align() == TAlign::alClient)
        return;
    const QFontMetrics fm(font());
    const int w = Caption().isEmpty() ? 0 : fm.horizontalAdvance(Caption()); // no caption: no width to measure
    const int h = fm.height();
    const bool fixedWidth = Align() == TAlign::alTop || Align() == TAlign::alBottom;
    const bool fixedHeight = Align() == TAlign::alLeft || Align() == TAlign::alRight;
    setBounds(Left(), Top(), fixedWidth ? Width() : w, fixedHeight ? Height() : h);
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_transparent) {
        // The parent's colour is read at paint time, not copied, so the next paint shows whatever
        // it is by then. A parent that is no TControl gives the palette's window colour instead.
        if (!m_parentColor)
            p.fillRect(rect(), toQColor(Color()));
        else if (auto* parent = qobject_cast<TControl*>(parentWidget()))
            p.fillRect(rect(), toQColor(parent->Color()));
        else
            p.fillRect(rect(), palette().window());
    }
    if (Caption().isEmpty())
        return;
    int flags = m_alignment == TAlignment::taCenter         ? Qt::AlignHCenter
                : m_alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                            : Qt::AlignLeft;
    flags |= m_layout == TTextLayout::tlCenter ? Qt::AlignVCenter
             : m_layout == TTextLayout::tlBottom ? Qt::AlignBottom
                                                 : Qt::AlignTop;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    p.setPen(toQColor(FontColor()));
    p.drawText(rect(), flags, Caption());
}

// ---- pictures ----

namespace {

// The pictures read within the current batch, by name and format as asked.
struct BatchMemo {
    // Number of PictureBatch objects now alive on this thread; the memo is used only while it is
    // above 0.
    int depth = 0;
    QHash<QString, QImage> read;
};

BatchMemo& batchMemo()
{
    thread_local BatchMemo memo;
    return memo;
}

QImage readPictureChecked(const QString& path, const char* format);

} // namespace

PictureBatch::PictureBatch() { ++batchMemo().depth; }

// With two nested batches the inner end takes depth from 2 to 1 and keeps the memo; the outer end
// takes it to 0 and empties it.
PictureBatch::~PictureBatch()
{
    BatchMemo& memo = batchMemo();
    if (--memo.depth == 0)
        memo.read.clear();
}

QImage readPicture(const QString& path, const char* format)
{
    BatchMemo& memo = batchMemo();
    if (memo.depth == 0)
        return readPictureChecked(path, format);
    // The memo is keyed by the path as asked, before any search for the file, so two spellings of
    // one file are two entries here. The decoded store below uses the name that was found.
    const QString key = path + QLatin1Char('\n') + QLatin1String(format ? format : "");
    const auto hit = memo.read.constFind(key);
    if (hit != memo.read.constEnd())
        return *hit;
    QImage image = readPictureChecked(path, format); // a failure is not kept: the next ask looks again
    memo.read.insert(key, image);
    return image;
}

namespace {

QImage readPictureChecked(const QString& path, const char* format)
{
    // A picture of the program or the project is nearly always found under the name as
    // written: one look at it answers where it is, whether it is a file, and whether it
    // changed. Only a name that is not there goes through the case-blind search.
    QString file = fs::slashed(path);
    fs::FileStamp stamp = path.isEmpty() ? fs::FileStamp{} : fs::stampOf(file);
    if (!stamp.isFile) {
        file = fs::native(path);
        stamp = fs::stampOf(file);
    }
    if (!stamp.isFile)
        throw EFileError(QStringLiteral("Cannot open file \"%1\"").arg(path));
    // A page shows the same few pictures hundreds of times: decoding is what costs, so
    // each file is decoded once per process. A file whose size and time are as they
    // were is taken as unchanged; otherwise its bytes decide.
    struct Decoded {
        // The file's raw bytes, kept beside the image to tell a real change from a mere new time
        // stamp.
        QByteArray bytes;
        QImage image;
        qint64 size = -1;
        qint64 modifiedNs = 0;
    };
    thread_local QHash<QString, Decoded> decoded;
    thread_local qint64 held = 0; // bytes kept, bounded so large pictures cannot pile up
    const QString key = file + QLatin1Char('\n') + QLatin1String(format ? format : "");
    const qint64 fileSize = stamp.size;
    const qint64 modified = stamp.modifiedNs;
    auto hit = decoded.find(key);
    if (hit != decoded.end() && hit->size == fileSize && hit->modifiedNs == modified)
        return hit->image;
    QByteArray bytes;
    {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    // Same content under a new time, as after a touch or a fresh copy: the stamp is brought up to
    // date so the next request needs no read. Empty bytes may mean the file could not be opened,
    // so they never count as a match.
    if (hit != decoded.end() && !bytes.isEmpty() && hit->bytes == bytes) {
        hit->size = fileSize;
        hit->modifiedNs = modified;
        return hit->image;
    }
    QImageReader reader(file, format);
    if (format)
        reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Invalid picture \"%1\": %2").arg(path, reader.errorString()));
    // Without the bytes a later change of stamp could not be compared, so such an image is
    // returned but not kept.
    if (!bytes.isEmpty()) {
        // The insert below replaces this entry, so its share is taken off first; otherwise held
        // would count it twice.
        if (hit != decoded.end())
            held -= hit->bytes.size() + hit->image.sizeInBytes();
        const qint64 size = bytes.size() + image.sizeInBytes();
        // The limit is 64 MiB per thread, file bytes and pixels together. With 60 MiB held, a 5
        // MiB picture makes 65, so the whole store is dropped and held restarts at 5 MiB. A single
        // picture above the limit is still kept, until the next insert clears it. The clear makes
        // hit invalid, so it must not be used after this point.
        if (held + size > (qint64(64) << 20)) {
            decoded.clear();
            held = 0;
        }
        held += size;
        decoded.insert(key, {bytes, image, fileSize, modified});
    }
    return image;
}

} // namespace

TImage::TImage(Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    setBounds(0, 0, 105, 105);
}

void TImage::loadFromFile(const QString& path)
{
    // Reading comes first, so when it throws the control still shows its old picture.
    setPicture(readPicture(path));
}

void TImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    // A null picture has no size to take, so the bounds stay as they were.
    if (m_autoSize && !m_picture.isNull())
        setBounds(Left(), Top(), m_picture.width(), m_picture.height());
    update();
}

void TImage::clear()
{
    m_picture = QImage();
    update();
}

void TImage::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void TImage::setCenter(bool on)
{
    m_center = on;
    update();
}

void TImage::setProportional(bool on)
{
    m_proportional = on;
    update();
}

void TImage::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isNull())
        setBounds(Left(), Top(), m_picture.width(), m_picture.height());
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    QSize size = m_picture.size();
    // Stretch fills the control, or with Proportional the largest size of the same shape: a 200 by
    // 100 picture in a 105 by 105 control becomes 105 by 52. Without Stretch, Proportional only
    // shrinks, so a 50 by 50 picture stays as it is.
    if (m_stretch) {
        size = this->size();
        if (m_proportional)
            size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    } else if (m_proportional && (size.width() > width() || size.height() > height())) {
        size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    }
    QPoint at(0, 0);
    // A picture larger than the control gets a negative offset and is cut evenly on both sides:
    // 205 wide in 105 starts at -50.
    if (m_center)
        at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    p.drawImage(QRect(at, size), m_picture);
}

// ---- TEdit, TMemo ----

TEdit::TEdit(Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    setBounds(0, 0, 121, 21);
}

void TEdit::setText(const QString& text)
{
    m_text = text;
    update();
}

void TEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(Color()));
    p.setPen(toQColor(FontColor()));
    p.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

TMemo::TMemo(Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    setBounds(0, 0, 185, 89);
}

void TMemo::setText(const QString& text)
{
    m_text = text;
    update();
}

void TMemo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(Color()));
    p.setPen(toQColor(FontColor()));
    p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

// ---- TScrollBar ----

TScrollBar::TScrollBar(Owner* owner, QWidget* parent, Qt::Orientation orientation)
    : TControl(owner, parent), m_orientation(orientation)
{
    const int t = standardThickness();
    if (orientation == Qt::Vertical)
        setBounds(0, 0, t, 121);
    else
        setBounds(0, 0, 121, t);
}

// The bar is a child of this widget, which deletes it. It needs its own show(), since Qt does not
// show a child added to a parent that is already visible.
QScrollBar* TScrollBar::bar()
{
    if (!m_bar) {
        m_bar = new QScrollBar(m_orientation, this);
        m_bar->setGeometry(rect());
        m_bar->show();
    }
    return m_bar;
}

int TScrollBar::standardThickness()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Before the bar exists there is nothing to resize; bar() takes the current rect when it makes it.
void TScrollBar::resizeEvent(QResizeEvent* event)
{
    TControl::resizeEvent(event);
    if (m_bar)
        m_bar->setGeometry(rect());
}

// Showing the control is what creates the bar if no caller has asked for it yet.
void TScrollBar::showEvent(QShowEvent* event)
{
    TControl::showEvent(event);
    bar();
}

} // namespace platform
