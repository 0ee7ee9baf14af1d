// Pictures of the generated sites: the colour-style previews of the generate dialog,
// the index page's tree pictures and the colour styles' tool-bar and menu pictures.
#include "draw.h"
#include <QLinearGradient>
#include <QStringList>

namespace imagegen {

namespace {
struct Preview {
    const char* title;
    QColor head, body;
};
} // namespace

void writeSitePictures(const QString& dataDir)
{
    // Nine previews, in the order of the imageindex values of colorstyle.xml.
    const Preview previews[] = {
        {"html5", kBlue, kLight},          {"Jquery", kGreen, kLight},          {"Ext default", kExt, kExtLight},
        {"Ext access", kInk, QColor(0x55, 0x55, 0x55)}, {"Ext crisp", kBlue, Qt::white}, {"crisp touch", kBlue, kLight},
        {"neptune touch", kOrange, kLight}, {"Bootstrap", QColor(0x33, 0x7A, 0xB7), Qt::white}, {"MUI", kRed, kLight},
    };
    // The same page at scale k: the generate dialog's tile (1) and the picker's picture (3).
    const auto drawPreview = [](const Preview& pv, int k) {
        QImage img = blank(175 * k, 165 * k, pv.body);
        QPainter p(&img);
        p.fillRect(QRect(0, 0, 175 * k, 28 * k), pv.head);
        p.fillRect(QRect(10 * k, 40 * k, 60 * k, 110 * k), pv.head.lighter(160));
        p.fillRect(QRect(80 * k, 40 * k, 85 * k, 50 * k), Qt::white);
        p.setPen(kGrey);
        p.drawRect(QRect(0, 0, 175 * k - 1, 165 * k - 1));
        text(p, QRectF(0, 0, 175 * k, 28 * k), QString::fromUtf8(pv.title), Qt::white, 12 * k, true);
        p.end();
        return img;
    };
    int n = 0;
    for (const Preview& pv : previews) {
        save(drawPreview(pv, 1), dataDir + QStringLiteral("/colorstyle/preview") + QString::number(n) + QStringLiteral(".png"));
        save(drawPreview(pv, 3), dataDir + QStringLiteral("/colorstyle/preview/style") + QString::number(n) + QStringLiteral(".png"));
        ++n;
    }
    // Index page tree pictures.
    auto folder = [](bool open) {
        QImage img = blank(16, 16, QColor());
        QPainter p(&img);
        p.setPen(QColor(0xC0, 0x90, 0x20));
        p.setBrush(QColor(0xF5, 0xD0, 0x60));
        p.drawRect(QRect(1, open ? 5 : 4, 13, 9));
        p.drawRect(QRect(1, 2, 5, 2));
        p.end();
        return img;
    };
    writeGif(folder(false), dataDir + QStringLiteral("/componentstyle/indexUses/tree/JTree_folderclose.gif"));
    writeGif(folder(true), dataDir + QStringLiteral("/componentstyle/indexUses/tree/JTree_imgfolder.gif"));
    QImage page = blank(16, 16, QColor());
    {
        QPainter p(&page);
        p.setPen(kGrey);
        p.setBrush(Qt::white);
        p.drawRect(QRect(3, 1, 10, 13));
    }
    writeGif(page, dataDir + QStringLiteral("/componentstyle/indexUses/tree/JTree_page.gif"));
    // The tree views' gif pictures come with the site libraries (zTree); every colour style
    // keeps one picture so that its css/images folder, which every site copies, exists.
    for (const char* s : {"html5/default", "Jquery/default", "Ext4.1/default", "Ext4.1/access", "Ext4.1/crisp",
                          "Ext4.1/crisp-touch", "Ext4.1/neptune-touch"}) {
        QImage sheet = blank(128, 144, QColor());
        {
            QPainter p(&sheet);
            p.setPen(kInk);
            for (int i = 0; i < 8; ++i)
                p.drawRect(QRect(i * 16 + 4, 4, 8, 8));
        }
        save(sheet, dataDir + QStringLiteral("/componentstyle/") + QLatin1String(s) +
                        QStringLiteral("/public/css/images/zTreeStandard.png"));
    }
    // Default pictures of tool bars, separators and menus, which pages fetch from the colour style.
    for (const QString& s : {QStringLiteral("html5/default"), QStringLiteral("Jquery/default"), QStringLiteral("Ext4.1/default"),
                             QStringLiteral("Ext4.1/access"), QStringLiteral("Ext4.1/crisp"), QStringLiteral("Ext4.1/crisp-touch"),
                             QStringLiteral("Ext4.1/neptune-touch")}) {
        const QString dir = dataDir + QStringLiteral("/componentstyle/") + s + QStringLiteral("/colorImages/");
        const struct {
            const char* name;
            int w, h;
            QColor fill;
        } pictures[] = {
            {"jToolsbarH.png", 4, 28, kLight},       {"jToolsbarV.png", 28, 4, kLight},
            {"jToolsSeparator.png", 2, 20, kGrey},   {"jToolsSeparatorV.png", 20, 2, kGrey},
            {"jmenuicon01_l2.png", 4, 28, kLight},   {"jmenuicon01_l2hover.png", 4, 28, kBlue.lighter(160)},
        };
        for (const auto& pic : pictures)
            save(blank(pic.w, pic.h, pic.fill), dir + QLatin1String(pic.name));
        // The menu items' grounds, grey and (highlighted) blue, shaded as the canvas's menu buttons.
        const auto shaded = [&](const char* name, const QColor& top, const QColor& middle, const QColor& bottom) {
            QImage img = blank(4, 32, middle);
            QPainter p(&img);
            QLinearGradient g(0, 0, 0, 32);
            g.setColorAt(0, top);
            g.setColorAt(0.5, middle);
            g.setColorAt(1, bottom);
            p.fillRect(img.rect(), g);
            p.end();
            save(img, dir + QLatin1String(name));
        };
        shaded("jmenuicon01.png", QColor(0xF6, 0xF6, 0xF6), QColor(0xED, 0xED, 0xED), QColor(0xE4, 0xE4, 0xE4));
        shaded("jmenuicon01hover.png", QColor(0x56, 0x9B, 0xD6), QColor(0x41, 0x85, 0xC4), QColor(0x2D, 0x6E, 0xB2));
    }
}

} // namespace imagegen
