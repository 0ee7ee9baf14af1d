// The template library: model/model.xml and the template pages in model/xml/.
// The previews and pictures the index names are drawn by imagegen from the same table.
#include "mainwindow/kinds.h"
#include "mainwindow/pagedoc_elements.h"
#include "model_templates.h"
#include "platform/xml.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <stdexcept>

namespace {

using platform::XmlNode;

QString s(const char* text) { return QString::fromUtf8(text); }

// What a drop of each kind onto a page writes in a framework: the first entry of the
// kind on the page in the drop's golden file, which the drop tests keep equal to real
// drops. Templates start from these so a template component is a dropped one.
using Prototypes = QHash<QString, QHash<QString, QString>>;

Prototypes dropPrototypes(const modeldata::Framework& fw)
{
    const QString file = QStringLiteral(TARVIK_DROP_GOLDEN_DIR "/") + s(fw.name) + QStringLiteral(".xml");
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("datagen: cannot read " + file.toStdString());
    // The golden file holds the page's nameList and componet sections only.
    platform::XmlDocument doc;
    doc.loadFromText(QStringLiteral("<page>") + QString::fromUtf8(in.readAll()) + QStringLiteral("</page>"));
    Prototypes out;
    for (const XmlNode& entry : doc.documentElement().child(QStringLiteral("componet")).children()) {
        const QString kind = platform::childTextOf(entry, QStringLiteral("type"));
        if (out.contains(kind) || platform::childTextOf(entry, QStringLiteral("pareant")) != QLatin1String("jFormRoot"))
            continue;
        QHash<QString, QString> values;
        for (const XmlNode& element : entry.children())
            values.insert(element.nodeName(), element.text());
        out.insert(kind, values);
    }
    return out;
}

// A page document as the designer writes a new page, with the template's components
// on the page itself, named after the base "model".
void writePage(const QString& path, const modeldata::Framework& fw, const std::vector<modeldata::Item>& items,
               const Prototypes& prototypes)
{
    platform::XmlDocument doc;
    XmlNode page = doc.createRoot(QStringLiteral("page"));
    page.addChild(QStringLiteral("nameList"));
    page.addChild(QStringLiteral("componet"));
    const int headerHeight = fw.phone ? 48 : 60;
    QHash<QString, int> numbers;
    for (const modeldata::Item& item : items) {
        const QString kind = s(item.kind);
        const QString name = QStringLiteral("model_") + s(kinds::byClass(kind)->prefix)
                             + QString::number(++numbers[kind]);
        if (!prototypes.contains(kind))
            throw std::runtime_error("datagen: no dropped " + kind.toStdString() + " for " + fw.name);
        QHash<QString, QString> values = prototypes.value(kind);
        values.insert(QStringLiteral("left"), QString::number(item.x));
        values.insert(QStringLiteral("top"), QString::number(item.y));
        values.insert(QStringLiteral("width"), QString::number(item.w));
        values.insert(QStringLiteral("height"), QString::number(item.h));
        values.insert(QStringLiteral("htmlId"), name);
        if (kind == QLatin1String("TJEdit"))
            values.insert(QStringLiteral("placeholder"), s(item.text));
        else if (kind == QLatin1String("TJMutiText"))
            values.insert(QStringLiteral("memo"), s(item.text));
        else
            values.insert(QStringLiteral("text"), s(item.text));
        if (kind == QLatin1String("TJImages"))
            values.insert(QStringLiteral("image"), s(item.extra));
        if (kind == QLatin1String("TJPanel"))
            values.insert(QStringLiteral("backgroundColor"), s(item.extra));
        if (kind == QLatin1String("TJLabel") && item.y + item.h <= headerHeight)
            values.insert(QStringLiteral("fontColor"), QStringLiteral("#FFFFFF"));
        pagedoc::appendEntry(page, name, kind, QStringLiteral("jFormRoot"), values);
    }
    const std::pair<const char*, QString> elements[] = {
        {"pageType", QStringLiteral("默认")},
        {"pageWidth", fw.phone ? QStringLiteral("375") : QStringLiteral("1024")},
        {"pageHeight", fw.phone ? QStringLiteral("667") : QStringLiteral("768")},
        {"terminal", fw.phone ? QStringLiteral("Phone") : QStringLiteral("PC")},
        {"sizeType", fw.phone ? QStringLiteral("375*667") : QStringLiteral("1024*768")},
        {"crossScreen", QString()},
        {"pageAlign", QStringLiteral("0")},
        {"background", QString()},
        {"backgroundRepeat", QString()},
        {"scriptPageIn", QString()},
        {"scriptPosition", QString()},
        {"scriptLanguage", QString()},
        {"scriptfilename", QString()},
        {"scriptType", QString()},
        {"scriptText", QString()},
        {"scriptUses", QString()},
        {"bodyEvents", QString()},
        {"comments", QString()},
    };
    for (const auto& [element, value] : elements)
        page.addChild(QLatin1String(element)).setText(value);
    doc.saveToFile(path);
}

} // namespace

void writeModels(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/model/");
    QDir().mkpath(root + QStringLiteral("xml"));
    platform::XmlDocument index;
    XmlNode model = index.createRoot(QStringLiteral("model"));
    for (const modeldata::Framework& fw : modeldata::frameworks()) {
        XmlNode frame = model.addChild(s(fw.name));
        const Prototypes prototypes = dropPrototypes(fw);
        QHash<QString, XmlNode> categories;
        for (const modeldata::Template& t : modeldata::templates()) {
            const QString category = s(t.category);
            if (!categories.contains(category)) {
                XmlNode c = frame.addChild(QStringLiteral("category"));
                c.addChild(QStringLiteral("name")).setText(category);
                c.addChild(QStringLiteral("models"));
                categories.insert(category, c);
            }
            const QString stem = s(fw.key) + QLatin1Char('_') + s(t.key);
            const auto& items = fw.phone ? t.phone : t.wide;
            XmlNode entry = categories[category].child(QStringLiteral("models")).addChild(QStringLiteral("model"));
            entry.addChild(QStringLiteral("name")).setText(s(t.name));
            entry.addChild(QStringLiteral("preview")).setText(stem + QStringLiteral(".png"));
            entry.addChild(QStringLiteral("file")).setText(items.empty() ? QString() : stem + QStringLiteral(".xml"));
            entry.addChild(QStringLiteral("image")).setText(s(t.images));
            if (!items.empty())
                writePage(root + QStringLiteral("xml/") + stem + QStringLiteral(".xml"), fw, items, prototypes);
        }
    }
    index.saveToFile(root + QStringLiteral("model.xml"));
}
