/*
 * Loads small pictures with one colour keyed out and gives a combo box a delegate that draws them
 * beside its item texts. Pixmaps are kept in a cache shared by all callers, and the delegate takes
 * each icon from the model's decoration role.
 */
#include "properties/sheet_pictures.h"
#include "faces/program.h"
#include "platform/paths.h"
#include <QAbstractItemView>
#include <QBitmap>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QPainter>

namespace sheetpictures {

QPixmap maskedPicture(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 0, 0), Qt::MaskInColor)));
    return pixmap;
}

QPixmap picture(const QString& designerPath)
{
    static QHash<QString, QPixmap> cache;
    const QString path = (Program ? Program->appPath : QString()) + designerPath;
    if (const auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    const QImage image(platform::fs::native(path));
    if (image.isNull()) {
        if (Program)
            Program->errorLog(QStringLiteral("picture not loaded: ") + path);
        // A failure is not cached, so the next request for the same path reads the disk and logs
        // again.
        return QPixmap();
    }
    // In RGB32 each pixel has full alpha, so pure red equals qRgb(255, 0, 0) exactly; a near red
    // such as 254,0,0 stays visible.
    const QPixmap pixmap = maskedPicture(image.convertToFormat(QImage::Format_RGB32));
    cache.insert(path, pixmap);
    return pixmap;
}

void makePictureList(QComboBox* box)
{
    if (dynamic_cast<PictureItemDelegate*>(box->itemDelegate()))
        return;
    box->setItemDelegate(new PictureItemDelegate(box));
    box->setIconSize(QSize(16, 13));
}

void PictureItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool highlighted = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, highlighted ? pal.highlight() : pal.base());
    int textLeft = option.rect.left();
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        // Takes the icon's first own size; 16 by 13 serves icons that report none.
        const QPixmap pixmap = icon.pixmap(icon.availableSizes().value(0, QSize(16, 13)));
        painter->drawPixmap(option.rect.left() + 2, option.rect.top() + 2, pixmap);
        // A 16-pixel picture starts at 2 and the text at 24, leaving a gap of 6.
        textLeft += pixmap.width() + 8;
    }
    painter->setPen(highlighted ? pal.highlightedText().color() : pal.text().color());
    painter->setFont(option.font);
    const QRect textRect(textLeft, option.rect.top(), option.rect.right() - textLeft, option.rect.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize PictureItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // 17 leaves a 13-pixel picture two pixels above and below.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 17);
}

} // namespace sheetpictures
