// The page templates of the library as the new-page dialog copies them into a project.
#include "support/harness.h"
#include <QDirIterator>
#include <QFile>
#include <pugixml.hpp>

namespace {

class TemplatePages : public ProgramFolderTest {};

// The login and register templates wrote their password boxes as text boxes in every
// framework: what a visitor typed showed in clear. A box that asks for a password (its
// placeholder says so, or the label before it) stores the list's "password" entry.
TEST_F(TemplatePages, PasswordBoxesArePasswordInputs)
{
    int boxes = 0;
    QDirIterator it(nativeDir() + QStringLiteral("model/xml"), {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        SCOPED_TRACE(file.toStdString());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(QFile::encodeName(file).constData()));
        QString previousLabel;
        for (const pugi::xml_node& c : doc.document_element().child("componet").children()) {
            const QString type = QString::fromUtf8(c.child("type").text().get());
            if (type == QLatin1String("TJLabel")) {
                previousLabel = QString::fromUtf8(c.child("text").text().get());
                continue;
            }
            if (type != QLatin1String("TJEdit"))
                continue;
            const bool asks = previousLabel.contains(QStringLiteral("密码")) ||
                              QString::fromUtf8(c.child("placeholder").text().get()).contains(QStringLiteral("密码"));
            previousLabel.clear();
            const QString stored = QString::fromUtf8(c.child("extEditType").text().get());
            EXPECT_EQ(stored, asks ? QStringLiteral("1") : QStringLiteral("0")) << c.name();
            boxes += asks;
        }
    }
    // Login and register pages of five frameworks: one box and two.
    EXPECT_EQ(boxes, 15);
}

// The header labels of the templates ("示例系统", "用户登录", "新用户注册") were pure white:
// the canvas draws pure white text on a grey ground, a box that neither the tile nor the
// site shows. Their near white stands on the header itself.
TEST_F(TemplatePages, HeaderLabelsAreNotThePureWhiteTheCanvasGreysOut)
{
    int labels = 0;
    QDirIterator it(nativeDir() + QStringLiteral("model/xml"), {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(QFile::encodeName(file).constData()));
        for (const pugi::xml_node& c : doc.document_element().child("componet").children()) {
            if (QString::fromUtf8(c.child("type").text().get()) != QLatin1String("TJLabel"))
                continue;
            const QString colour = QString::fromUtf8(c.child("fontColor").text().get()).trimmed().toUpper();
            EXPECT_NE(colour, QStringLiteral("#FFFFFF")) << file.toStdString() << " " << c.name();
            EXPECT_NE(colour, QStringLiteral("#FFF")) << file.toStdString() << " " << c.name();
            labels += !colour.isEmpty();
        }
    }
    EXPECT_GT(labels, 10); // the header labels keep a light colour of their own
}

} // namespace
