#include "drop/drop_fixture.h"
#include "drop/pagedrop.h"
#include <QDirIterator>

// Every component of every page template is what a drop of its kind writes in the
// template's framework, apart from what the template designs: place (the holder and,
// in the flowing layouts, grid columns), size, id, texts, picture, colours, password
// boxes and, where the layout flows, the styles and text lines that place components. A template written with less left the login page's edit boxes read-only (an
// empty readOnly) and sheet rows blank.

namespace {

const QSet<QString> kDesigned{"name",   "pareant",     "left", "top",   "width",           "height",    "gridWidthPc",
                              "offsetPc", "htmlId",    "text", "placeholder", "memo",    "image",     "backgroundColor",
                              "fontColor", "extEditType", "buttonColor", "style", "lableAlign", "rowHieght"};

QString paletteCaption(const QString& kind)
{
    for (const pagedrop::PaletteRow& row : pagedrop::paletteRows())
        if (QLatin1String(row.kind) == kind)
            return QString::fromUtf8(row.caption);
    return {};
}

} // namespace

class TemplateDefaultsTest : public DropTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(TemplateDefaultsTest, EveryTemplateEntryIsWhatADropWrites)
{
    const QString framework = QLatin1String(GetParam().first);
    const QString key = QLatin1String(GetParam().second);
    openProject(framework);
    QStringList files;
    QDirIterator it(nativeDir() + QStringLiteral("model/xml"), {key + QStringLiteral("_*.xml")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    ASSERT_GE(files.size(), 4);
    QHash<QString, QString> dropped; // kind -> name of a fresh drop
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        platform::XmlDocument doc;
        doc.loadFromFile(platform::fs::designer(file));
        for (const platform::XmlNode& entry : doc.documentElement().child(QStringLiteral("componet")).children()) {
            const QString kind = docread::childText(entry, QStringLiteral("type"));
            if (!dropped.contains(kind)) {
                const QString made = dropNew(paletteCaption(kind), page(), QPoint(10, 20));
                ASSERT_FALSE(made.isEmpty()) << kind.toStdString();
                dropped.insert(kind, made);
            }
            const QString name = dropped.value(kind);
            QStringList templateElements;
            for (const platform::XmlNode& e : entry.children())
                templateElements << e.nodeName();
            EXPECT_EQ(templateElements, elementNames(name)) << kind.toStdString();
            for (const platform::XmlNode& e : entry.children())
                if (!kDesigned.contains(e.nodeName())) {
                    EXPECT_EQ(e.text(), value(name, e.nodeName())) << kind.toStdString() << " " << e.nodeName().toStdString();
                }
        }
    }
    EXPECT_FALSE(dropped.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Frameworks, TemplateDefaultsTest,
                         ::testing::Values(std::pair{"html5", "html5"}, std::pair{"Jquery", "jquery"},
                                           std::pair{"Ext4.1", "ext"}, std::pair{"Bootstrap", "bootstrap"},
                                           std::pair{"Mobile_Html5_MUI", "mui"}),
                         [](const auto& info) { return std::string(info.param.second); });
