// The template library: model/model.xml and the template pages in model/xml/.
// The previews and pictures the index names are drawn by imagegen from the same table.
#include "mainwindow/kinds.h"
#include "mainwindow/pagedoc_elements.h"
#include "model_templates.h"
#include "platform/xml.h"
#include <QDir>
#include <QHash>
#include <QString>

namespace {

using platform::XmlNode;

QString s(const char* text) { return QString::fromUtf8(text); }

QString fontSizeOf(const modeldata::Framework& fw)
{
    if (QLatin1String(fw.name) == QLatin1String("Mobile_Html5_MUI"))
        return QStringLiteral("17");
    if (QLatin1String(fw.name) == QLatin1String("Bootstrap"))
        return QStringLiteral("14");
    return QStringLiteral("12");
}

// A page document as the designer writes a new page, with the template's components
// on the page itself, named after the base "model".
void writePage(const QString& path, const modeldata::Framework& fw, const std::vector<modeldata::Item>& items)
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
        QHash<QString, QString> values{
            {QStringLiteral("left"), QString::number(item.x)},
            {QStringLiteral("top"), QString::number(item.y)},
            {QStringLiteral("width"), QString::number(item.w)},
            {QStringLiteral("height"), QString::number(item.h)},
            {QStringLiteral("htmlId"), name},
            {QStringLiteral("style"), QStringLiteral("默认")},
            {QStringLiteral("fontSize"), fontSizeOf(fw)},
        };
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
                writePage(root + QStringLiteral("xml/") + stem + QStringLiteral(".xml"), fw, items);
        }
    }
    index.saveToFile(root + QStringLiteral("model.xml"));
}
