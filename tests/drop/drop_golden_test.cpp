/*
 * Drops go in the order of the framework's own kind list, first onto the page and then into one
 * block, so that names and entry order come out the same on each run. From the saved page only the
 * stretch between the name list and the end of the component entries is compared, as text, with
 * one stored file per framework.
 */
#include "drop/drop_fixture.h"
#include "drop/pagedrop.h"
#include <QFile>
#include <cctype>

// Every kind a framework offers, dropped onto a fresh page and into a block, gives the
// entries of the expected file. TARVIK_UPDATE_GOLDEN=1 writes the files instead.

namespace {

QString componetSection(const QByteArray& file)
{
    const QString text = QString::fromUtf8(file);
    const qsizetype from = text.indexOf(QStringLiteral("<nameList>"));
    const qsizetype to = text.indexOf(QStringLiteral("</componet>"));
    // The 11 is the length of "</componet>", which keeps the closing tag in the cut. With either
    // marker missing the whole text is returned, so the diff shows what was saved instead.
    return from < 0 || to < 0 ? text : text.mid(from, to - from + 11);
}

} // namespace

class DropGoldenTest : public DropTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DropGoldenTest, EveryOfferedKindOnThePageAndInABlock)
{
    const QString framework = QLatin1String(GetParam());
    openProject(framework);
    QStringList captions;
    for (const platform::XmlNode& kind : w->XMLDocumentProperty.documentElement().children()) {
        const QString caption = docread::childText(kind, QStringLiteral("name"));
        if (!pagedrop::kindOfCaption(caption).isEmpty())
            captions << caption;
    }
    // Guards the loops below: with an empty caption list they would drop nothing and pass.
    ASSERT_GT(captions.size(), 40);
    // Kinds the framework's nesting rules keep out of the target are refused at drag-over.
    const auto dropAll = [&](QWidget* target, const QString& targetClass) {
        for (const QString& caption : captions) {
            const bool allowed = w->canDrop(pagedrop::kindOfCaption(caption), targetClass, QStringLiteral("drop"),
                                            target->objectName());
            // These kinds ask for a grid size while being dropped, so the answer has to be in
            // place first.
            if (allowed && QStringList{QStringLiteral("表格"), QStringLiteral("列表"), QStringLiteral("图文表格"),
                                       QStringLiteral("数据表格")}
                               .contains(caption))
                answerGridDialog(0, 0);
            const QString made = dropNew(caption, target, QPoint(10, 20));
            // A refused drop returns "<refused>", so an empty name means an accepted drop that
            // created nothing.
            EXPECT_FALSE(made.isEmpty()) << caption.toStdString();
            // Checked both ways: the drag must be refused exactly when canDrop says no.
            EXPECT_EQ(made == QLatin1String("<refused>"), !allowed) << caption.toStdString();
        }
    };
    dropAll(page(), QStringLiteral("jFormRoot"));
    const QString block = dropNew(QStringLiteral("块"), page(), QPoint(300, 300));
    ASSERT_FALSE(block.isEmpty());
    dropAll(control(block), w->getComponentType(block));

    const QString actual = componetSection(pageBytes());
    const QString golden = QStringLiteral(TARVIK_FIXTURES_DIR "/drop/golden/") + framework + QStringLiteral(".xml");
    if (qEnvironmentVariableIsSet("TARVIK_UPDATE_GOLDEN")) {
        testsupport::writeBytes(golden, actual.toUtf8());
        return;
    }
    const QString expected = QString::fromUtf8(testsupport::readBytes(golden));
    EXPECT_TRUE(actual == expected) << testsupport::lineDiff(expected, actual).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Frameworks, DropGoldenTest,
                         ::testing::Values("html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names: "Ext4.1" becomes "Ext4_1".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
