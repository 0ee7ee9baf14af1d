#include "../../tools/datagen/model_templates.h"
#include "drop/drop_fixture.h"
#include "layout/mainLayout.h"
#include <string_view>

// A new page from a template of a flowing framework stands on the canvas as the template's
// tile shows it: the tile is drawn from the same table the template page is written from, so
// every component the layout places must land on its box of that table. The site's boxes are
// held to the canvas's by the canvas check.

namespace {

class TemplateTiles : public DropTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplateTiles, EveryTemplatePageLaysOutWhereItsTileDrawsIt)
{
    const QString framework = QString::fromUtf8(GetParam());
    openProject(framework);
    if (HasFatalFailure())
        return;
    const modeldata::Framework* fw = nullptr;
    for (const modeldata::Framework& f : modeldata::frameworks())
        if (framework == QLatin1String(f.name))
            fw = &f;
    ASSERT_NE(fw, nullptr);
    const int width = fw->phone ? 375 : 1024;
    const QString height = fw->phone ? QStringLiteral("667") : QStringLiteral("768");
    platform::XmlNode root = w->XMLDocument.documentElement();
    root.child(QStringLiteral("defaultPageWidth")).setText(QString::number(width));
    root.child(QStringLiteral("defaultPageHeight")).setText(height);
    root.child(QStringLiteral("defaultTerminal")).setText(fw->phone ? QStringLiteral("Phone") : QStringLiteral("PC中屏"));
    QDir().mkpath(platform::fs::native(dir) + QStringLiteral("files"));
    int pages = 0;
    for (const modeldata::Template& t : modeldata::templates()) {
        const std::vector<modeldata::Item>& items = modeldata::itemsOf(*fw, t);
        if (items.empty())
            continue;
        SCOPED_TRACE(t.key);
        // The template's pictures, as the new-page dialog copies them into the project.
        for (const QString& picture : QString::fromUtf8(t.images).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QFile::copy(nativeDir() + QStringLiteral("model/images/") + picture, platform::fs::native(dir) + QStringLiteral("files/") + picture);
        w->createPage(QStringLiteral("self"),
                      appPath() + QStringLiteral("model\\xml\\") + QLatin1String(fw->key) + QLatin1Char('_') + QLatin1String(t.key) +
                          QStringLiteral(".xml"),
                      height, width);
        w->applyPageDefaults();
        FormLayout->relayoutPage();
        const auto entries = w->pageDocument().documentElement().child(QStringLiteral("componet")).children();
        ASSERT_EQ(size_t(entries.size()), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const modeldata::Item& item = items[i];
            QWidget* c = control(docread::childText(entries[qsizetype(i)], QStringLiteral("name")));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(QRect(c->mapTo(page(), QPoint(0, 0)), c->size()), QRect(item.x, item.y, item.w, item.h))
                << i << ": " << item.kind << " " << item.text;
        }
        ++pages;
    }
    EXPECT_EQ(pages, 5);
}

INSTANTIATE_TEST_SUITE_P(Flowing, TemplateTiles, ::testing::Values("Bootstrap", "Mobile_Html5_MUI"));

} // namespace
