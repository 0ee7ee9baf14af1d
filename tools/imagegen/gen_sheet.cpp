/*
 * Draws four small images, each a flat background with a circle outlined in its centre, and saves
 * them in the Pictures folder below the given data directory.
 */
#include "draw.h"

// The image chooser's local gallery ("Pictures"): a few plain pictures to start from.
namespace imagegen {

void writeSheetPictures(const QString& dataDir)
{
    struct Picture {
        const char* file;
        QColor back, front;
    };
    const Picture pictures[] = {
        {"banner.jpg", kBlue, Qt::white},
        {"button.png", kGreen, Qt::white},
        {"photo.jpg", kLight, kGrey},
        {"icon.png", kOrange, Qt::white},
    };
    for (const Picture& pic : pictures) {
        const bool wide = QString::fromLatin1(pic.file).startsWith(QLatin1String("banner"));
        QImage img = blank(wide ? 400 : 120, wide ? 120 : 120, pic.back);
        QPainter p(&img);
        p.setPen(QPen(pic.front, 4));
        // Centres a 60 x 60 circle: on the 400 x 120 banner its top left corner is (170, 30).
        p.drawEllipse(QRect(img.width() / 2 - 30, img.height() / 2 - 30, 60, 60));
        p.end();
        save(img, dataDir + QStringLiteral("/Pictures/") + QLatin1String(pic.file));
    }
}

} // namespace imagegen
