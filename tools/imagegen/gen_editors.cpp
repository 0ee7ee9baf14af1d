#include "draw.h"
#include <QStringList>

// The ten 78 x 78 numbering-style pictures of the bullet dialog, in the order of its
// list: each shows three numbered lines in that style.
namespace imagegen {

namespace {

struct Numbering {
    const char* first;
    const char* second;
    const char* third;
};

constexpr Numbering kStyles[] = {
    {"1.", "2.", "3."},       {"1)", "2)", "3)"},       {"1、", "2、", "3、"}, {"一、", "二、", "三、"},
    {"(一)", "(二)", "(三)"}, {"A.", "B.", "C."},       {"a.", "b.", "c."},    {"a)", "b)", "c)"},
    {"I.", "II.", "III."},    {"(I)", "(II)", "(III)"},
};

} // namespace

void writeNumberingPictures(const QString& dataDir)
{
    for (int i = 0; i < int(std::size(kStyles)); ++i) {
        QImage img = blank(78, 78, Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(kGrey);
        p.drawRect(0, 0, 77, 77);
        const QStringList marks{QString::fromUtf8(kStyles[i].first), QString::fromUtf8(kStyles[i].second),
                                QString::fromUtf8(kStyles[i].third)};
        for (int row = 0; row < 3; ++row) {
            const int top = 10 + row * 22;
            text(p, QRectF(4, top, 30, 16), marks[row], kInk, 11, false, Qt::AlignRight | Qt::AlignVCenter);
            p.fillRect(QRect(38, top + 6, 32, 4), kLine);
        }
        p.end();
        save(img, dataDir + QStringLiteral("/images/order%1.png").arg(i));
    }
}

} // namespace imagegen
