// Style previews: for every style of componentstyle.xml the picture its `preview`
// names, under componentstyle\<framework>\default\<class>\preview\.
#include "draw.h"
#include "mainwindow/kinds.h"
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>

namespace imagegen {

namespace {

// Matching is exact and case-sensitive, so a framework missing from the table, or spelled
// otherwise, gets kBlue instead of failing.
QColor bandColour(const QString& framework)
{
    static const QHash<QString, QColor> colours = {
        {"html5", QColor(0xE4, 0x4D, 0x26)},   {"Jquery", QColor(0x07, 0x69, 0xAD)},
        {"Ext4.1", QColor(0x5F, 0x8A, 0x2E)},  {"Bootstrap", QColor(0x56, 0x3D, 0x7C)},
        {"Mobile_Html5_MUI", QColor(0x00, 0x7A, 0xFF)},
    };
    return colours.value(framework, kBlue);
}

QImage preview(const QString& framework, const QString& cls, const QString& styleName)
{
    QImage img = blank(120, 80, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 120, 14), bandColour(framework));
    text(p, QRectF(4, 0, 112, 14), framework, Qt::white, 9, true, Qt::AlignLeft | Qt::AlignVCenter);
    // The scale makes the icon three times its size with its origin at (6, 20). The restore brings
    // back plain pixels, which the texts and the border below are measured in.
    p.save();
    p.translate(6, 20);
    p.scale(3, 3);
    paintKindIcon(p, cls);
    p.restore();
    const kinds::KindInfo* kind = kinds::byClass(cls);
    // Names of more than four characters drop from size 12 to 10 and may wrap, to fit the 60 pixel
    // column.
    text(p, QRectF(58, 18, 60, 28), styleName, kInk, styleName.size() > 4 ? 10 : 12, true,
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    text(p, QRectF(58, 44, 60, 24), kind ? QString::fromUtf8(kind->caption) : cls, kGrey, 11, false,
         Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QColor(0xD0, 0xD0, 0xD0));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one pixel wide line on the centres of the outermost pixels,
    // 0.5 to 119.5 across, so antialiasing does not smear it over two rows.
    p.drawRect(QRectF(0.5, 0.5, 119, 79));
    p.end();
    return img;
}

} // namespace

// Walks framework, class and style elements in turn and saves one picture per style with a preview
// name. An unreadable file ends the whole program with status 1.
void writePreviews(const QString& dataDir)
{
    const QString stylePath = dataDir + QStringLiteral("/componentstyle/componentstyle.xml");
    pugi::xml_document doc;
    if (!doc.load_file(stylePath.toLocal8Bit().constData())) {
        std::fprintf(stderr, "imagegen: cannot read %s (run datagen first)\n", qPrintable(stylePath));
        std::exit(1);
    }
    int count = 0;
    for (pugi::xml_node fw : doc.document_element().children()) {
        const QString framework = QString::fromUtf8(fw.name());
        for (pugi::xml_node kind : fw.children()) {
            const QString cls = QString::fromUtf8(kind.name());
            if (!kinds::byClass(cls))
                continue; // the shared settings and the page styles have no previews
            for (pugi::xml_node style : kind.children()) {
                // pugixml gives an empty string for a missing child, so a style without a preview
                // element is skipped just like one with an empty element.
                const QString file = QString::fromUtf8(style.child("preview").text().get());
                if (file.isEmpty())
                    continue;
                save(preview(framework, cls, QString::fromUtf8(style.child("name").text().get())),
                     dataDir + QStringLiteral("/componentstyle/") + framework + QStringLiteral("/default/") + cls +
                         QStringLiteral("/preview/") + file);
                ++count;
            }
        }
    }
    std::printf("imagegen: %d style previews\n", count);
}

} // namespace imagegen
