#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

// Shared pieces of the picture generator.
namespace imagegen {

// Colours of the drawings.
inline const QColor kInk{0x33, 0x33, 0x33};
inline const QColor kGrey{0x99, 0x99, 0x99};
inline const QColor kLight{0xF0, 0xF0, 0xF0};
inline const QColor kLine{0x9B, 0xCD, 0xFF};  // the designer's default edge-line colour
inline const QColor kBlue{0x3C, 0x8D, 0xBC};
inline const QColor kExt{0x99, 0xBC, 0xE8};
inline const QColor kExtLight{0xDF, 0xE8, 0xF6};
inline const QColor kGreen{0x00, 0xA6, 0x5A};
inline const QColor kOrange{0xF3, 0x9C, 0x12};
inline const QColor kRed{0xDD, 0x4B, 0x39};
inline const QColor kKey{0xFF, 0x00, 0x00}; // pure red: transparent in the sheet's picture lists

// An image of the given size filled with `bg` (transparent when bg is invalid).
QImage blank(int w, int h, const QColor& bg = QColor());
// Writes by the file's extension (bmp, jpg, png, gif), creating the folder.
void save(const QImage& img, const QString& path);
// GIF writer (Qt reads GIF but cannot write it): 256-colour palette, LZW.
bool writeGif(const QImage& img, const QString& path);

void text(QPainter& p, const QRectF& r, const QString& s, const QColor& c, qreal px, bool bold = false,
          int flags = Qt::AlignCenter);

// A palette icon of a component class, drawn into the square `r` (16 units wide
// at scale 1; the previews draw the same at a larger scale).
void paintKindIcon(QPainter& p, const QString& cls);

// Writers of the three picture groups; `dataDir` is the repository's data folder.
void writeImages(const QString& dataDir);
void writeIcons(const QString& dataDir);
void writeToolbar(const QString& dataDir);
void writeSheetPictures(const QString& dataDir); // gen_sheet.cpp
void writePreviews(const QString& dataDir);
void writeSitePictures(const QString& dataDir);

} // namespace imagegen
