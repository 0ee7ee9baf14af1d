/*
 * Runs the commands that import, delete and save reusable components and pages, and checks what
 * they leave in the library folders under nativeDir(). The tests build their own zip packages and
 * index entries, queue the text or answer a command will ask for, and only then call the command.
 * Results are read back from the index XML, the files on disk, the messages and the palette. The
 * palette mode has to be set before an import, since a package is judged against it.
 */
#include "mainwindow/tabs_fixture.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QToolButton>
#include <zip.h>

namespace {

class LibraryCommandTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        // The save commands work on the open page, so a test can start from page 3 without opening
        // it itself.
        open(3);
    }
    struct ZipEntry {
        QByteArray name, content;
    };
    // A package written entry by entry, as any tool could write it.
    QString libraryPackage(const QString& file, const QByteArray& comment, const QList<ZipEntry>& entries)
    {
        // The names passed in end in .cst or .pag, and the archive lands directly in the native
        // folder, apart from the folder it is unpacked to.
        const QString archive = nativeDir() + file;
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_TRUE(z);
        for (const ZipEntry& e : entries) {
            // libzip neither copies this buffer nor, with the last argument 0, frees it. The bytes
            // are read when the archive is closed, so entries must stay alive until then.
            zip_source_t* s = zip_source_buffer(z, e.content.constData(), e.content.size(), 0);
            EXPECT_GE(zip_file_add(z, e.name.constData(), s, ZIP_FL_ENC_UTF_8), 0) << e.name.constData();
        }
        // The tests put the library's name here, "componentcustom" for a component package and
        // nothing for a page package.
        zip_set_archive_comment(z, comment.constData(), zip_uint16_t(comment.size()));
        // The archive is written to disk only by this call, so a failure here would leave the
        // import without a package.
        EXPECT_EQ(zip_close(z), 0);
        return archive;
    }
    QString unpackDir() const
    {
        // The process id is part of the folder name: process 4711 unpacks to temp/component4711.
        // Test processes running side by side therefore look at different folders.
        return nativeDir() + QStringLiteral("temp/component") + QString::number(QCoreApplication::applicationPid());
    }
    platform::XmlNode customFrame(platform::XmlDocument& doc)
    {
        // The document is read afresh from disk, so the checks see what a command saved and not
        // what the window holds in memory. The caller supplies it so that it lives on beside the
        // returned node.
        doc.loadFromFile(nativeDir() + QStringLiteral("componentcustom/componentcustom.xml"));
        return doc.documentElement().findChild(QStringLiteral("Jquery"));
    }
    // Writes an entry straight into the index on disk. The image text may name several pictures
    // separated by semicolons, and neither the pictures nor the component file are created here.
    // The palette shows the entry only after the list is loaded again.
    void addCustom(const QString& name, const QString& file, const QString& image)
    {
        const QString path = nativeDir() + QStringLiteral("componentcustom/componentcustom.xml");
        platform::XmlDocument doc;
        doc.loadFromFile(path);
        platform::XmlNode style = doc.documentElement().child(QStringLiteral("Jquery")).addChild(QStringLiteral("style"));
        style.addChild(QStringLiteral("name")).setText(name);
        style.addChild(QStringLiteral("file")).setText(file);
        style.addChild(QStringLiteral("image")).setText(image);
        doc.saveToFile(path);
    }
    void showCustomPalette()
    {
        // The button selects the custom library and the load then fills the list from the index,
        // so entries have to be added before this is called.
        w->SpeedButtonCustom->setChecked(true);
        w->loadCustomList();
    }
};

// Without the refusal an entry "../x" or "/abs" would be written outside the unpack
// folder; a half-unpacked package must import nothing.
TEST_F(LibraryCommandTest, APackageWithEntriesOutsideItsFolderWritesNothingAndIsReported)
{
    showCustomPalette();
    // An absolute path in the temp folder, where a write would normally succeed, so an entry that
    // got through would really leave a file behind.
    const QString outside = QDir::tempPath() + QStringLiteral("/tarvik-abs-") + QString::number(QCoreApplication::applicationPid());
    const QString package = libraryPackage(QStringLiteral("bad.cst"), "componentcustom",
                                           {{"componentcustom.xml", "<c><frame>Jquery</frame></c>"},
                                            {"../x", "escaped"},
                                            {outside.toUtf8(), "absolute"}});
    platform::ui::queueText(package);
    w->importComponentPackage();
    // From temp/component4711 the entry "../x" would resolve to temp/x.
    EXPECT_FALSE(QFileInfo::exists(nativeDir() + QStringLiteral("temp/x")));
    EXPECT_FALSE(QFileInfo::exists(outside));
    // The first entry is a proper one, yet it must not remain unpacked either.
    EXPECT_FALSE(QFileInfo::exists(unpackDir()));
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(LibraryCommandTest, PackagesOfTheWrongLibraryOrFrameworkAreRefused)
{
    w->SpeedButtonGroup->setChecked(true);
    w->loadGroupList();
    // In group mode this package is wrong twice, by library and by framework. Only the library
    // message appears, so that check comes first; the same package in custom mode then reaches the
    // framework check.
    const QString custom = libraryPackage(QStringLiteral("a.cst"), "componentcustom",
                                          {{"componentcustom.xml", "<c><frame>Bootstrap</frame></c>"}});
    platform::ui::queueText(custom);
    w->importComponentPackage();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("不是对应的文件包！")});
    EXPECT_EQ(w->paletteMode, "group");

    // Drops the earlier message, so the exact comparison below sees only those of the next import.
    platform::ui::clearRecords();
    showCustomPalette();
    platform::ui::queueText(custom);
    w->importComponentPackage();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("类型不一致，导入失败。当前项目为Jquery，导入文件类型为Bootstrap")});
    EXPECT_FALSE(QFileInfo::exists(unpackDir()));

    platform::ui::clearRecords();
    const QString pages = libraryPackage(QStringLiteral("p.pag"), "", {{"pageAll.xml", "<p><frame>Bootstrap</frame></p>"}});
    platform::ui::queueText(pages);
    w->importPage();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("类型不一致，导入失败。当前项目为Jquery，导入文件类型为Bootstrap")});
    EXPECT_FALSE(QFileInfo::exists(unpackDir()));
}

TEST_F(LibraryCommandTest, DeletingACustomComponentKeepsPicturesOthersStillUse)
{
    const QString root = nativeDir() + QStringLiteral("componentcustom/");
    QDir().mkpath(root + QStringLiteral("images"));
    QDir().mkpath(root + QStringLiteral("xml"));
    // keep.png lies beside the images folder and not in it, exactly where "../keep.png" would lead
    // from there.
    for (const char* f : {"images/shared.png", "images/own.png", "images/html5.png", "xml/componentcustom1.xml", "keep.png"})
        testsupport::writeBytes(root + QLatin1String(f), "x");
    // The space before own.png is deliberate: the picture is deleted below only if the name is
    // trimmed after splitting at the semicolons.
    addCustom(QStringLiteral("甲"), QStringLiteral("componentcustom1.xml"),
              QStringLiteral("shared.png; own.png;../keep.png;html5.png"));
    addCustom(QStringLiteral("乙"), QStringLiteral("componentcustom2.xml"), QStringLiteral("shared.png"));
    {
        // One images folder serves every framework.
        const QString path = root + QStringLiteral("componentcustom.xml");
        platform::XmlDocument doc;
        doc.loadFromFile(path);
        // This entry has neither name nor file; its picture reference alone must keep html5.png in
        // place.
        doc.documentElement().child(QStringLiteral("html5")).addChild(QStringLiteral("style")).addChild(QStringLiteral("image")).setText(QStringLiteral("html5.png"));
        doc.saveToFile(path);
    }
    showCustomPalette();
    ASSERT_EQ(w->paletteCustomNames, QStringList({"甲", "乙"}));
    w->ListViewComponent->item(0)->setSelected(true);
    // The deletion asks for confirmation, so the answer has to be queued before the call.
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deleteCustomComponent();

    EXPECT_EQ(w->paletteCustomNames, QStringList{"乙"});
    EXPECT_EQ(w->ListViewComponent->count(), 1);
    platform::XmlDocument doc;
    EXPECT_EQ(customFrame(doc).childCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("xml/componentcustom1.xml")));
    // shared.png is still named by 乙 and html5.png by the html5 entry, while own.png has no other
    // user and goes.
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("images/shared.png")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("images/own.png")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("images/html5.png")));
    // A name that is no bare file name never reaches a path.
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("keep.png")));
    EXPECT_TRUE(log().contains(QStringLiteral("../keep.png"))) << log().toStdString();
}

TEST_F(LibraryCommandTest, SavedPagesGetNumberedFilesTheirPicturesAndAnEntryNamingThem)
{
    QDir().mkpath(native(QStringLiteral("files")));
    testsupport::writeBytes(native(QStringLiteral("files/bg.png")), "png");
    // This changes the page only in memory; the picture file itself was put into the project's
    // files folder above, where the save can find it to copy.
    w->pageDocument().documentElement().child("background").setText(QStringLiteral("bg.png"));
    w->markModified(); // not yet written: the save writes it first, without a snapshot
    const int snapshotsBefore = snapshots("page3").size();

    // The component-group index holds no category for the framework yet: one is added.
    {
        const QString path = nativeDir() + QStringLiteral("componentgroup/componentgroup.xml");
        platform::XmlDocument doc;
        doc.loadFromFile(path);
        platform::XmlNode category = doc.documentElement().child(QStringLiteral("Jquery")).addChild(QStringLiteral("category"));
        category.addChild(QStringLiteral("name")).setText(QStringLiteral("表单"));
        category.addChild(QStringLiteral("styles"));
        doc.saveToFile(path);
    }
    w->saveAsComponentGroup(QStringLiteral("登录框"), QStringLiteral("p.png"), QStringLiteral("group"),
                            QStringLiteral("一\n二"), QStringLiteral("没有这类")); // unknown category: the first
    w->saveAsComponentGroup(QStringLiteral("登录框2"), QString(), QStringLiteral("custom"), QString(), QStringLiteral("表单"));

    EXPECT_EQ(snapshots("page3").size(), snapshotsBefore);
    platform::XmlDocument group;
    group.loadFromFile(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"));
    // The category asked for does not exist, so the entry is looked for in the first one, at its
    // first place.
    const platform::XmlNode style =
        group.documentElement().findChild("Jquery").childAt(0).findChild("styles").childAt(0);
    EXPECT_EQ(docread::childText(style, "name"), "登录框");
    EXPECT_EQ(docread::childText(style, "file"), "componentgroup1.xml");
    // The entry names the picture the page uses, not the p.png passed to the save.
    EXPECT_EQ(docread::childText(style, "image"), "bg.png");
    // Line feeds become CR LF and the last line gets an ending too, so two lines come back with
    // two endings.
    EXPECT_EQ(docread::childText(style, "desc"), "一\r\n二\r\n");
    EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("componentgroup/xml/componentgroup1.xml")));
    EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("componentgroup/images/bg.png")));

    platform::XmlDocument custom;
    const platform::XmlNode entry = customFrame(custom).childAt(0);
    EXPECT_EQ(entry.nodeName(), "style"); // straight under the framework, no category
    // Each library numbers its own files: this is 1 although the group library already has a
    // componentgroup1.xml.
    EXPECT_EQ(docread::childText(entry, "file"), "componentcustom1.xml");
    platform::XmlDocument copy;
    copy.loadFromFile(nativeDir() + QStringLiteral("componentcustom/xml/componentcustom1.xml"));
    // In the saved copy the control's name starts with the new file's base name, componentcustom1.
    EXPECT_TRUE(copy.documentElement().findChild("componet").hasChild("componentcustom1_jButton1"));

    // Saving twice under the same name must not overwrite the first model; the second gets the
    // next number.
    w->savePageAsModel(QStringLiteral("模板"), QString(), QStringLiteral("x"));
    w->savePageAsModel(QStringLiteral("模板"), QString(), QStringLiteral("x"));
    EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("model/xml/customModel1.xml")));
    EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("model/xml/customModel2.xml")));
}

} // namespace
