// The property sheet's data: the colour picker's palettes and the property help page.
#include "platform/xml.h"
#include "properties/propertyrows.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

// Creates missing parent folders and replaces an existing file. A failed open or a short write
// ends in qFatal, which aborts the process, so callers need no error path.
void writeSheetFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// One palette element. Adjacent literals join before the split, so a piece that continues the list
// must end in ";" and the last one must not, or an empty row would follow.
struct Palette {
    const char* name;
    const char* rows; // row texts separated by ";": without a comma a title, else a swatch group
};

// The first palette's second row is the favourites row the picker appends to.
constexpr Palette kPalettes[] = {
    {"常用", "收藏;FF0000,FF8000,FFFF00,00FF00,00FFFF,0000FF,800080,;"
             "网页常用;333333,666666,999999,CCCCCC,EEEEEE,;3C8DBC,00A65A,F39C12,DD4B39,605CA8,;"
             "00C0EF,D81B60,001F3F,39CCCC,3D9970,/,01FF70,FF851B,F012BE,111111,"},
    {"网页安全色", "红色系;FF0000,FF3333,FF6666,FF9999,FFCCCC,;CC0000,CC3333,CC6666,CC9999,CCCCCC,;"
                   "990000,993333,996666,999999,;"
                   "绿色系;00FF00,33FF33,66FF66,99FF99,CCFFCC,;00CC00,33CC33,66CC66,99CC99,;009900,339933,669966,;"
                   "蓝色系;0000FF,3333FF,6666FF,9999FF,CCCCFF,;0000CC,3333CC,6666CC,9999CC,;000099,333399,666699,"},
};

} // namespace

void writeSheetData(const QString& dataDir)
{
    platform::XmlDocument doc;
    platform::XmlNode root = doc.createRoot(QStringLiteral("colors"));
    for (const Palette& p : kPalettes) {
        platform::XmlNode palette = root.addChild(QStringLiteral("palette"));
        palette.addChild(QStringLiteral("name")).setText(QString::fromUtf8(p.name));
        platform::XmlNode values = palette.addChild(QStringLiteral("values"));
        // Row texts are stored unparsed, trailing commas included. The first palette gives six
        // value elements: title, favourites, title, then three swatch rows.
        for (const QString& row : QString::fromUtf8(p.rows).split(QLatin1Char(';')))
            values.addChild(QStringLiteral("value")).setText(row);
    }
    writeSheetFile(dataDir + QStringLiteral("/ConfColor.xml"), doc.toText().toUtf8());

    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>属性说明</title>\n"
                                  "<style>body{font:13px sans-serif;margin:12px}h3{margin:18px 0 4px}</style>\n</head>\n<body>\n"
                                  "<h1>属性说明</h1>\n");
    for (const propertyrows::PropertyRow& row : propertyrows::all()) {
        // The caption loses its full-width colon because it serves as a heading and inside a
        // sentence, not as a label before a field.
        const QString caption = QString::fromUtf8(row.caption).remove(QStringLiteral("："));
        // The label name becomes both the id and the anchor name, so a link can jump to the row's
        // entry. The three-argument arg() substitutes in one pass, so a "%1" inside a caption
        // would stay as it is.
        html += QStringLiteral("<h3 id=\"%1\"><a name=\"%1\"></a>%2</h3>\n<p>属性行“%3”：%2。</p>\n")
                    .arg(propertyrows::labelName(row), caption, QString::fromUtf8(row.name));
        // Rows with a percent label get a second entry under that label's name; an empty name
        // means there is none. The "%" before "</h3>" has no digit after it, so arg() leaves it as
        // a plain percent sign.
        if (const QString percent = propertyrows::percentLabelName(row); !percent.isEmpty())
            html += QStringLiteral("<h3 id=\"%1\"><a name=\"%1\"></a>%</h3>\n<p>%2以百分比表示。</p>\n").arg(percent, caption);
    }
    html += QStringLiteral("</body>\n</html>\n");
    writeSheetFile(dataDir + QStringLiteral("/help/index_propert.html"), html.toUtf8());
}
