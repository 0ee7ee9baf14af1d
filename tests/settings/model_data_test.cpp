/*
 * Checks the page templates shipped with the program rather than program logic: the index
 * model.xml, the preview pictures, the page files and the images they name. The first test walks
 * the index from framework to category to model and follows each file name to disk. The second
 * opens four login templates directly and checks which container each component belongs to. Both
 * only read the data, so they can run in either order.
 */
#include "platform/paths.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QFileInfo>
#include <QHash>
#include <QImage>

namespace {

using platform::XmlNode;
using ModelDataTest = ProgramFolderTest;

// A missing child and an empty one both give an empty string, so optional fields such as file and
// image need no separate test by the caller.
QString textOf(const XmlNode& node, const char* name)
{
    const XmlNode c = node.findChild(QString::fromLatin1(name));
    return c.isNull() ? QString() : c.text();
}

// Every framework offers templates, the blank page first, and every name the index
// gives is a plain file name that exists.
TEST_F(ModelDataTest, EveryFrameworkHasTemplatesWithTheirFiles)
{
    platform::XmlDocument index;
    index.loadFromFile(nativeDir() + QStringLiteral("model/model.xml"));
    // The order counts, since the names collected in seen are compared with this list as a whole;
    // a missing, extra or moved framework fails.
    const QStringList frameworks{"html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"};
    QStringList seen;
    for (const XmlNode& fw : index.documentElement().children()) {
        seen << fw.nodeName();
        // The mobile framework has its own measures: previews 160 pixels wide instead of 200, and
        // pages 375 wide instead of 1024.
        const bool mui = fw.nodeName() == QLatin1String("Mobile_Html5_MUI");
        // The next line takes the first category, so there has to be one.
        ASSERT_GE(fw.childCount(), 1) << fw.nodeName().toStdString();
        const XmlNode first = fw.childAt(0).findChild(QStringLiteral("models")).childAt(0);
        EXPECT_EQ(textOf(first, "name"), QStringLiteral("空白页面"));
        EXPECT_TRUE(textOf(first, "file").isEmpty());
        // Counts the models that have a page file; blank pages name none and are left out.
        int designed = 0;
        for (const XmlNode& category : fw.children()) {
            EXPECT_FALSE(textOf(category, "name").isEmpty());
            for (const XmlNode& model : category.findChild(QStringLiteral("models")).children()) {
                SCOPED_TRACE((fw.nodeName() + QLatin1Char('/') + textOf(model, "name")).toStdString());
                const QString preview = textOf(model, "preview");
                // Checked before the name is joined to the preview folder, so a name containing a
                // path is not followed.
                ASSERT_TRUE(platform::fs::isBareName(preview));
                const QImage small(nativeDir() + QStringLiteral("model/preview/") + preview);
                // QImage is null both when the file is missing and when it cannot be decoded, so
                // this covers the two cases.
                ASSERT_FALSE(small.isNull());
                EXPECT_EQ(small.width(), mui ? 160 : 200);
                // Takes the text before the first dot, so a preview called login.png needs a
                // login_big.png beside it.
                const QString big = preview.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_big.png");
                EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("model/preview/") + big));
                const QString file = textOf(model, "file");
                if (!file.isEmpty()) {
                    ++designed;
                    ASSERT_TRUE(platform::fs::isBareName(file));
                    platform::XmlDocument page;
                    page.loadFromFile(nativeDir() + QStringLiteral("model/xml/") + file);
                    EXPECT_GT(page.documentElement().findChild(QStringLiteral("componet")).childCount(), 0);
                    EXPECT_EQ(textOf(page.documentElement(), "pageWidth"), mui ? QStringLiteral("375") : QStringLiteral("1024"));
                }
                // The field holds names separated by semicolons. Skipping empty parts means that
                // an empty field, or a semicolon at the end, gives no name to check.
                for (const QString& picture : textOf(model, "image").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    EXPECT_TRUE(platform::fs::isBareName(picture));
                    EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("model/images/") + picture)) << picture.toStdString();
                }
            }
        }
        EXPECT_GE(designed, 3);
    }
    EXPECT_EQ(seen, frameworks);
    // A picture that cannot be loaded has size 0 x 0, so comparing the size also proves that the
    // file exists.
    for (const char* card : {"MUI.png", "Bootstrap.png", "jquery.png", "EXT.png"})
        EXPECT_EQ(QImage(nativeDir() + QStringLiteral("images/") + QLatin1String(card)).size(), QSize(203, 185)) << card;
}

// In the flowing layouts a template's header and card hold what lies on them, and a
// card narrower than the page keeps its place through grid columns; the positioned
// layouts keep every component on the page itself.
TEST_F(ModelDataTest, LoginTemplatesNestWhereTheLayoutFlows)
{
    // A null cardColumns skips the checks on the card altogether. An empty string still checks
    // where the button lies, but the column values are compared only when nested is true.
    struct Case {
        const char* file;
        bool nested;
        const char* cardColumns;
        const char* cardOffset;
    };
    // In the Bootstrap case the card is 4 of 12 columns wide after an offset of 4, which leaves 4
    // on the right and centres it.
    const Case cases[] = {
        {"bootstrap_login.xml", true, "4/12", "4/12"},
        {"mui_login.xml", true, nullptr, nullptr},
        {"jquery_login.xml", false, "", ""},
        {"html5_login.xml", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::XmlDocument page;
        page.loadFromFile(nativeDir() + QStringLiteral("model/xml/") + QLatin1String(c.file));
        // Each component is an element named after itself, so the node name serves as the key; its
        // pareant field names the container.
        QHash<QString, QString> parentOf, typeOf;
        for (const XmlNode& entry : page.documentElement().findChild(QStringLiteral("componet")).children()) {
            parentOf.insert(entry.nodeName(), textOf(entry, "pareant"));
            typeOf.insert(entry.nodeName(), textOf(entry, "type"));
        }
        ASSERT_EQ(typeOf.value(QStringLiteral("model_jPanel1")), QStringLiteral("TJPanel"));
        // The label belongs to the header panel in a nested template and to the page root
        // otherwise. The panel itself lies on the root in both.
        const QString header = c.nested ? QStringLiteral("model_jPanel1") : QStringLiteral("jFormRoot");
        EXPECT_EQ(parentOf.value(QStringLiteral("model_jLabel1")), header);
        EXPECT_EQ(parentOf.value(QStringLiteral("model_jPanel1")), QStringLiteral("jFormRoot"));
        if (c.cardColumns == nullptr)
            continue;
        const XmlNode card = page.documentElement().findChild(QStringLiteral("componet")).findChild(QStringLiteral("model_jPanel2"));
        EXPECT_EQ(parentOf.value(QStringLiteral("model_jButton1")), c.nested ? QStringLiteral("model_jPanel2") : QStringLiteral("jFormRoot"));
        if (c.nested) {
            EXPECT_EQ(textOf(card, "gridWidthPc"), QLatin1String(c.cardColumns));
            EXPECT_EQ(textOf(card, "offsetPc"), QLatin1String(c.cardOffset));
        }
    }
}

} // namespace
