#pragma once
#include <QPixmap>
#include <QStyledItemDelegate>

class QComboBox;

// Choice lists that show a small picture in front of each item's text.
namespace sheetpictures {

// Pure red is the pictures' transparent colour.
QPixmap maskedPicture(const QImage& image);
// A picture of the program folder ("images\\x.bmp"), loaded once and kept; a null
// pixmap (logged) when it cannot be read, so the item shows its text alone.
QPixmap picture(const QString& designerPath);
// Makes the list draw its items through the picture delegate, 17 pixels high each.
void makePictureList(QComboBox* box);

class PictureItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace sheetpictures
