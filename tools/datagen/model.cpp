// The template library: model/model.xml and the template pages in model/xml/.
// The previews and pictures the index names are drawn by imagegen from the same table.
#include "mainwindow/kinds.h"
#include "model_templates.h"
#include "platform/xml.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using platform::XmlNode;

QString s(const char* text) { return QString::fromUtf8(text); }

// What a drop of each kind onto a page writes in a framework: the first entry of the
// kind on the page in the drop's golden file, which the drop tests keep equal to real
// drops. Templates copy these whole, in their order, so a template component is a
// dropped one, elements a drop adds after the creation list (buttonColor) included.
struct Prototypes {
    platform::XmlDocument doc;
    QHash<QString, XmlNode> byKind;
};

void loadDropPrototypes(const modeldata::Framework& fw, Prototypes& out)
{
    const QString file = QStringLiteral(TARVIK_DROP_GOLDEN_DIR "/") + s(fw.name) + QStringLiteral(".xml");
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("datagen: cannot read " + file.toStdString());
    // The golden file holds the page's nameList and componet sections only.
    out.doc.loadFromText(QStringLiteral("<page>") + QString::fromUtf8(in.readAll()) + QStringLiteral("</page>"));
    out.byKind.clear();
    for (const XmlNode& entry : out.doc.documentElement().child(QStringLiteral("componet")).children()) {
        const QString kind = platform::childTextOf(entry, QStringLiteral("type"));
        if (!out.byKind.contains(kind) && platform::childTextOf(entry, QStringLiteral("pareant")) == QLatin1String("jFormRoot"))
            out.byKind.insert(kind, entry);
    }
}

// Sets an element the prototype has; a kind without it keeps its entry as dropped.
void setIfPresent(XmlNode entry, const char* element, const QString& value)
{
    XmlNode e = entry.findChild(QLatin1String(element));
    if (!e.isNull())
        e.setText(value);
}

// The panel of the template whose area holds an item, or -1: the innermost one, as
// panels come before what they hold.
int holderOf(const std::vector<modeldata::Item>& items, size_t index)
{
    const modeldata::Item& item = items[index];
    int holder = -1;
    for (size_t i = 0; i < index; ++i) {
        const modeldata::Item& p = items[i];
        if (std::string_view(p.kind) == "TJPanel" && item.x >= p.x && item.y >= p.y && item.x + item.w <= p.x + p.w
            && item.y + item.h <= p.y + p.h)
            holder = int(i);
    }
    return holder;
}

// A page document as the designer writes a new page, with the template's components
// named after the base "model". Where the layout flows, what lies on a panel is put
// into it, and a narrower panel takes the grid columns of its width and place, so the
// page keeps the look of its preview; elsewhere everything lies on the page itself.
void writePage(const QString& path, const modeldata::Framework& fw, const std::vector<modeldata::Item>& items,
               const Prototypes& prototypes)
{
    platform::XmlDocument doc;
    XmlNode page = doc.createRoot(QStringLiteral("page"));
    XmlNode nameList = page.addChild(QStringLiteral("nameList"));
    XmlNode componet = page.addChild(QStringLiteral("componet"));
    const int headerHeight = fw.phone ? 48 : 60;
    QHash<QString, int> numbers;
    std::vector<QString> names;
    const int pageWidth = fw.phone ? 375 : 1024;
    for (size_t index = 0; index < items.size(); ++index) {
        const modeldata::Item& item = items[index];
        const QString kind = s(item.kind);
        const QString name = QStringLiteral("model_") + s(kinds::byClass(kind)->prefix)
                             + QString::number(++numbers[kind]);
        if (!prototypes.byKind.contains(kind))
            throw std::runtime_error("datagen: no dropped " + kind.toStdString() + " for " + fw.name);
        names.push_back(name);
        nameList.addChild(QStringLiteral("name")).setText(name);
        XmlNode entry = componet.appendCopy(prototypes.byKind.value(kind));
        entry.raw().set_name(name.toUtf8().constData());
        setIfPresent(entry, "name", name);
        const int holder = fw.flow ? holderOf(items, index) : -1;
        const int left = holder < 0 ? item.x : item.x - items[size_t(holder)].x;
        const int top = holder < 0 ? item.y : item.y - items[size_t(holder)].y;
        if (holder >= 0)
            setIfPresent(entry, "pareant", names[size_t(holder)]);
        setIfPresent(entry, "left", QString::number(left));
        setIfPresent(entry, "top", QString::number(top));
        setIfPresent(entry, "width", QString::number(item.w));
        setIfPresent(entry, "height", QString::number(item.h));
        setIfPresent(entry, "htmlId", name);
        if (kind == QLatin1String("TJEdit"))
            setIfPresent(entry, "placeholder", s(item.text));
        else if (kind == QLatin1String("TJMutiText"))
            setIfPresent(entry, "memo", s(item.text));
        else
            setIfPresent(entry, "text", s(item.text));
        if (kind == QLatin1String("TJImages"))
            setIfPresent(entry, "image", s(item.extra));
        if (kind == QLatin1String("TJPanel"))
            setIfPresent(entry, "backgroundColor", s(item.extra));
        if (fw.flow && kind == QLatin1String("TJPanel") && item.w < pageWidth) {
            const int columns = std::max(1, (item.w * 12 + pageWidth / 2) / pageWidth);
            const int offset = (item.x * 12 + pageWidth / 2) / pageWidth;
            setIfPresent(entry, "gridWidthPc", QStringLiteral("%1/12").arg(columns));
            if (offset > 0)
                setIfPresent(entry, "offsetPc", QStringLiteral("%1/12").arg(offset));
        }
        if (kind == QLatin1String("TJLabel") && item.y + item.h <= headerHeight)
            setIfPresent(entry, "fontColor", s(modeldata::kHeaderText));
        if (kind == QLatin1String("TJEdit") && std::string_view(item.extra) == modeldata::kPassword)
            setIfPresent(entry, "extEditType", QStringLiteral("1")); // "password" in every framework's list
        if (kind == QLatin1String("TJButton") && fw.buttonColor)
            setIfPresent(entry, "buttonColor", s(fw.buttonColor));
        for (const QString& prop : s(item.props).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = prop.indexOf(QLatin1Char('='));
            const QString element = prop.left(eq);
            XmlNode e = entry.findChild(element);
            if (e.isNull())
                e = entry.addChild(element);
            e.setText(prop.mid(eq + 1));
        }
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
        Prototypes prototypes;
        loadDropPrototypes(fw, prototypes);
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
            const auto& items = modeldata::itemsOf(fw, t);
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
