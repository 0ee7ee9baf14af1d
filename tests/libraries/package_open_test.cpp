#include "mainwindow/tabs_fixture.h"
#include "platform/zip.h"
#include <QCoreApplication>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace package_open_test {

class PackageOpenTest : public TabsTest {
protected:
    QString unpackDir() const
    {
        return nativeDir() + QStringLiteral("temp/component") + QString::number(QCoreApplication::applicationPid());
    }
    // A package of one file, or of bytes that are no zip at all when `file` is empty.
    QString package(const char* name, const char* comment, const char* file, const QByteArray& content)
    {
        const QString target = nativeDir() + QStringLiteral("in/") + QLatin1String(name);
        QDir().mkpath(nativeDir() + QStringLiteral("in"));
        if (!*file) {
            testsupport::writeBytes(target, content);
            return target;
        }
        const QString source = nativeDir() + QStringLiteral("src/") + QLatin1String(name) + QLatin1Char('/');
        testsupport::writeBytes(source + QLatin1String(file), content);
        platform::zip::writeFolder(target, source, QLatin1String(comment));
        return target;
    }
};

// A package whose index is not well formed was refused with a log line only and left
// its unpack folder behind; a template package that could not be unpacked was dropped
// without a word.
TEST_F(PackageOpenTest, AnUnreadablePackageIsRefusedAndItsUnpackFolderGoes)
{
    const QString wrong = QStringLiteral("不是对应的文件包！");
    const QString unpackable = QStringLiteral("文件包无法解压，未导入任何内容！");
    const std::function<void()> group = [this] {
        w->SpeedButtonGroup->setChecked(true);
        w->importComponentPackage();
    };
    const std::function<void()> custom = [this] {
        w->SpeedButtonCustom->setChecked(true);
        w->importComponentPackage();
    };
    const std::function<void()> pages = [this] { w->importPage(); };
    const std::function<void()> models = [this] { w->importModelPackage(); };
    const struct {
        const char* name;
        const char* comment;
        const char* file; // empty: the package is no zip
        QByteArray content;
        const std::function<void()>& command;
        const QString& message;
    } cases[] = {
        {"a.cmp", "componentgroup", "componentgroup.xml", "<componentstyle><styleRoot>", group, wrong},
        {"b.cst", "componentcustom", "componentcustom.xml", "<componentstyle><frame>Jquery</frame>", custom, wrong},
        {"c.pag", "page", "pageAll.xml", "<pageAll><frame>Jquery</frame><treeView>", pages, wrong},
        {"d.pag", "page", "other.xml", "<pageAll/>", pages, wrong},
        {"e.mdl", "model", "model.xml", "<modelAll><modelRoot>", models, wrong},
        {"f.mdl", "", "", "no zip at all", models, unpackable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ui::clearRecords();
        platform::ui::queueText(package(c.name, c.comment, c.file, c.content));
        c.command();
        EXPECT_EQ(messages(), QStringList{c.message});
        const auto& shown = platform::ui::records();
        EXPECT_TRUE(std::none_of(shown.cbegin(), shown.cend(), [](const auto& r) { return r.kind == QLatin1String("modal"); }));
        EXPECT_FALSE(QFileInfo::exists(unpackDir()));
    }
}

} // namespace package_open_test
