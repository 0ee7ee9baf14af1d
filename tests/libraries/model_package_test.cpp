/*
 * Runs whole import and export round trips for three kinds of library package: page templates,
 * composite components and custom components. Each test writes an index and its files into a
 * temporary library, queues what the user would do, then calls a command on the main window. The
 * order matters: a modal callback must be queued before the command that opens the dialog, and the
 * callback queues its own answers before it clicks OK. Results are read back from the index on
 * disk, from the copied files and from the recorded messages and questions.
 */
#include "libraries/UnitModelPackage.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/tabs_fixture.h"
#include "platform/zip.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include <QPushButton>

namespace model_package_test {

using platform::XmlNode;
using platform::ui::Answer;

class ModelPackageTest : public TabsTest {
protected:
    QString package; // an unpacked package, native
    void SetUp() override
    {
        // Has to run first, since the lines after it build on the temporary folder and the library
        // that the base fixture provides.
        TabsTest::SetUp();
        package = m_dir->path() + QStringLiteral("/unpacked/");
        writeLibrary(QStringLiteral("<type><name>C</name><models>%1</models></type>")
                         .arg(model("t1", "customModel1.xml", "old.png") + model("t2", "customModel2.xml", "old.png")
                              + model("t3", "customModel3.xml", "old.png") + model("t4", "customModel4.xml", "old.png")));
        // The page files must exist as well as the index entries, so that numbers 1 to 4 are taken
        // and the first freshly numbered import becomes customModel5.xml.
        for (int i = 1; i <= 4; ++i)
            testsupport::writeBytes(nativeDir() + QStringLiteral("model/xml/customModel%1.xml").arg(i), "<page/>");
    }
    // Builds one template entry with an empty image list. The three values go through a single
    // arg() call, so a percent sign in one value is not substituted again by the next. They are
    // read as Latin-1, so a non-ASCII literal would be garbled.
    static QString model(const char* name, const char* file, const char* preview)
    {
        return QStringLiteral("<model><name>%1</name><file>%2</file><preview>%3</preview><image></image></model>")
            .arg(QLatin1String(name), QLatin1String(file), QLatin1String(preview));
    }
    // Replaces the whole index, so entries from an earlier call are gone. The argument is the
    // markup below Jquery, that is, a run of type elements.
    void writeLibrary(const QString& jquery)
    {
        testsupport::writeBytes(nativeDir() + QStringLiteral("model/model.xml"),
                                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<model><Jquery>%1</Jquery></model>\r\n")
                                    .arg(jquery)
                                    .toUtf8());
    }
    // Takes the same type markup as writeLibrary but wraps it one level deeper: here Jquery sits
    // under modelRoot, in the library it sits directly under the root.
    void writePackage(const QString& jquery)
    {
        testsupport::writeBytes(package + QStringLiteral("model.xml"),
                                QStringLiteral("<modelAll><language>Chinese</language><version>4.2.1.3</version>"
                                               "<modelRoot><Jquery>%1</Jquery></modelRoot></modelAll>")
                                    .arg(jquery)
                                    .toUtf8());
    }
    // The library's Jquery templates as "category/name file preview".
    QStringList library() const
    {
        platform::XmlDocument doc;
        // Read from disk on each call, so a test sees what the import saved and not what the
        // window holds in memory.
        doc.loadFromFile(nativeDir() + QStringLiteral("model/model.xml"));
        QStringList out;
        for (const XmlNode& c : doc.documentElement().findChild(QStringLiteral("Jquery")).children())
            for (const XmlNode& mdl : c.findChild(QStringLiteral("models")).children())
                out << docread::childText(c, QStringLiteral("name")) + QLatin1Char('/') + docread::childText(mdl, QStringLiteral("name"))
                           + QLatin1Char(' ') + docread::childText(mdl, QStringLiteral("file")) + QLatin1Char(' ')
                           + docread::childText(mdl, QStringLiteral("preview"));
        // Empty fields keep their separators: a template t5 in C without file and preview gives
        // "C/t5" followed by two blanks.
        return out;
    }
    // Keeps only the questions that offer an answer for all, in the order they were recorded.
    // Plain messages and modal records are left out, so the size of the list is the number of
    // collisions the user was asked about.
    QStringList questions() const
    {
        QStringList out;
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("questionToAll"))
                out << r.text;
        return out;
    }
    // Presses OK in the import dialog with the given answers waiting. Each collision question uses
    // up one answer in order, so the list must be as long as the number of questions expected.
    void runImport(const QList<Answer>& answers)
    {
        platform::ui::queueModal([answers](QDialog* d) {
            auto* dialog = qobject_cast<TFormImportModel*>(d);
            // A different dialog is turned down here instead of being used through a null pointer,
            // and the test then fails on its expectations.
            if (!dialog)
                return int(QDialog::Rejected);
            for (Answer a : answers)
                platform::ui::queueAnswer(a);
            dialog->ButtonOk->click();
            return dialog->result();
        });
        w->importModelFrom(platform::fs::designer(package));
    }
};

// A collision means the same name in the same category, so D/t1 does not collide with C/t1. Of the
// six packaged templates four collide, and three answers are enough because the third covers the
// fourth.
TEST_F(ModelPackageTest, CollisionsAskUntilAnAnswerForAll)
{
    // t1 names the very file its library entry already owns, while the other five share p.xml.
    // That separates overwriting a page in place from storing it under a new number.
    writePackage(QStringLiteral("<type><name>C</name><models>%1</models></type><type><name>D</name><models>%2</models></type>")
                     .arg(model("t1", "customModel1.xml", "new.png") + model("t2", "p.xml", "new.png")
                              + model("t3", "p.xml", "new.png") + model("t4", "p.xml", "new.png") + model("t5", "p.xml", "new.png"),
                          model("t1", "p.xml", "new.png")));
    testsupport::writeBytes(package + QStringLiteral("xml/p.xml"), "<page><componet/></page>");
    testsupport::writeBytes(package + QStringLiteral("xml/customModel1.xml"), "<page>same name</page>");
    testsupport::writeBytes(package + QStringLiteral("preview/new.png"), "png");
    runImport({Answer::Yes, Answer::No, Answer::YesToAll});
    EXPECT_EQ(questions(), (QStringList{"\"Jquery-C-t1\"已存在，是否覆盖？", "\"Jquery-C-t2\"已存在，是否覆盖？",
                                        "\"Jquery-C-t3\"已存在，是否覆盖？"}));
    // Yes replaces t1 and keeps customModel1.xml. No leaves t2 alone. Yes to all replaces t3 and
    // t4, whose pages become numbers 5 and 6. The new entries t5 and D/t1 follow with 7 and 8, so
    // p.xml is copied once for each entry taken.
    EXPECT_EQ(library(), (QStringList{"C/t1 customModel1.xml new.png", "C/t2 customModel2.xml old.png",
                                      "C/t3 customModel5.xml new.png", "C/t4 customModel6.xml new.png",
                                      "C/t5 customModel7.xml new.png", "D/t1 customModel8.xml new.png"}));
    // The entry's file name did not change, so only the content shows that the set-up's empty page
    // was overwritten.
    EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("model/xml/customModel1.xml")), "<page>same name</page>");
    EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("model/preview/new.png")), "png");
    EXPECT_EQ(messages(), (QStringList{"导入完成！"}));
}

// "No to all" used to end the import: entries that collided with nothing were dropped
// too, and "导入完成！" was shown all the same.
TEST_F(ModelPackageTest, NoToAllRefusesLaterCollisionsAndImportsTheRest)
{
    // New and colliding entries alternate: t5 is new, t1 collides, t6 is new, t2 collides, and t7
    // comes in a new category. Entries after the refusal therefore have to be reached, both within
    // C and beyond it.
    writePackage(QStringLiteral("<type><name>C</name><models>%1</models></type><type><name>E</name><models>%2</models></type>")
                     .arg(model("t5", "", "") + model("t1", "", "new.png") + model("t6", "", "") + model("t2", "", "new.png"),
                          model("t7", "", "")));
    const QStringList before = library();
    runImport({Answer::NoToAll});
    // The single answer is spent on t1; t2 is then refused without a second question.
    EXPECT_EQ(questions().size(), 1);
    // The four old entries are unchanged, previews included. The new ones land behind them, as C
    // is the only old category and E is added after it.
    EXPECT_EQ(library(), before + (QStringList{"C/t5  ", "C/t6  ", "E/t7  "}));
    EXPECT_EQ(messages(), (QStringList{"导入完成！"}));
}

// The custom-component import has its own walk over a flat list: the same rule.
TEST_F(ModelPackageTest, NoToAllInACustomPackageRefusesOnlyCollisions)
{
    const QString root = nativeDir() + QStringLiteral("componentcustom/");
    const auto style = [](const char* name, const char* preview) {
        return QStringLiteral("<style><name>%1</name><file></file><preview>%2</preview><image></image><desc></desc></style>")
            .arg(QLatin1String(name), QLatin1String(preview));
    };
    // This index is flat: style elements sit directly under the framework, with no categories
    // between.
    testsupport::writeBytes(root + QStringLiteral("componentcustom.xml"),
                            QStringLiteral("<componentstyle><Jquery>%1</Jquery></componentstyle>")
                                .arg(style("c1", "old.png") + style("c2", "old.png"))
                                .toUtf8());
    // The package names its framework in a frame element and keeps the entries under styleRoot,
    // unlike the library index, where the framework is itself the parent element.
    testsupport::writeBytes(package + QStringLiteral("componentcustom.xml"),
                            QStringLiteral("<componentstyle><frame>Jquery</frame><styleRoot>%1</styleRoot></componentstyle>")
                                .arg(style("c1", "new.png") + style("n1", "") + style("c2", "new.png") + style("n2", ""))
                                .toUtf8());
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormImportCustom*>(d);
        platform::ui::queueAnswer(Answer::NoToAll);
        dialog->ButtonOk->click();
        return dialog->result();
    });
    librarydialogs::importCustom(*w, platform::fs::designer(package));
    // Without categories the question shows the bare name, not a path such as Jquery-C-t1.
    EXPECT_EQ(questions(), (QStringList{"\"c1\"已存在，是否覆盖？"}));
    platform::XmlDocument doc;
    doc.loadFromFile(root + QStringLiteral("componentcustom.xml"));
    QStringList entries;
    for (const XmlNode& e : doc.documentElement().findChild(QStringLiteral("Jquery")).children())
        entries << docread::childText(e, QStringLiteral("name")) + QLatin1Char(' ') + docread::childText(e, QStringLiteral("preview"));
    // c1 is refused by the answer and c2 by its carry-over, so both keep old.png. n1 and n2 are
    // appended in package order, each with an empty preview after the blank.
    EXPECT_EQ(entries, (QStringList{"c1 old.png", "c2 old.png", "n1 ", "n2 "}));
}

// Names from the package reach paths only as bare names.
TEST_F(ModelPackageTest, HostileNamesWriteNothingOutside)
{
    // The names cover a climb with forward slashes, one with a backslash, an absolute path and a
    // drive prefix, the last two in one semicolon-separated image list.
    writePackage(QStringLiteral("<type><name>C</name><models>%1%2</models></type>")
                     .arg(model("h1", "../../escaped.xml", ""),
                          QStringLiteral("<model><name>h2</name><file></file><preview>..\\x.png</preview>"
                                         "<image>/tmp/y.png;C:z.png</image></model>")));
    // Seen from the package's xml folder, the two steps up lead to exactly this file. The source
    // therefore exists, and a copy that followed the name would succeed and show up in the library
    // root.
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/escaped.xml"), "<page/>");
    runImport({});
    // From model/xml, two steps up end in the library root, which is where the page would have
    // landed.
    EXPECT_FALSE(QFileInfo::exists(nativeDir() + QStringLiteral("escaped.xml")));
    EXPECT_FALSE(QFileInfo::exists(nativeDir() + QStringLiteral("model/x.png")));
    // The entry itself is still imported and its preview text is kept as written; the check on
    // names concerns the file copies, not the index.
    EXPECT_EQ(library().last(), QStringLiteral("C/h2  ..\\x.png"));
    EXPECT_TRUE(log().contains(QStringLiteral("not a bare file name")));
}

// Exports a single template, unpacks the result to inspect it, then exports again from a damaged
// index.
TEST_F(ModelPackageTest, ExportWritesAModelPackageAndKeepsTheOldOneOnFailure)
{
    testsupport::writeBytes(nativeDir() + QStringLiteral("model/preview/old.png"), "png");
    // No index entry names this picture. It is there to show that the export takes the _big
    // companion along with old.png.
    testsupport::writeBytes(nativeDir() + QStringLiteral("model/preview/old_big.png"), "big");
    const QString chosen = m_dir->path() + QStringLiteral("/out/a.zip");
    QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
    // Captures by reference are fine at both levels, because the modal callback runs inside
    // showExportModelDialog, before this lambda returns.
    const auto runExport = [&](const QStringList& uncheck) {
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormExportModel*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            // Nodes are matched by their text at every level of the tree, so a category with a
            // listed name would be unchecked as well.
            for (QTreeWidgetItemIterator it(dialog->checkTree); *it; ++it)
                if (uncheck.contains((*it)->text(0)))
                    dialog->checkTree->setNodeChecked(*it, false);
            // The target path and the answer have to be waiting before the click, which starts the
            // export.
            platform::ui::queueText(chosen);
            platform::ui::queueAnswer(Answer::Yes);
            dialog->ButtonOk->click();
            return dialog->result();
        });
        w->showExportModelDialog();
    };
    runExport({QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4")});
    // The chosen name ends in .zip, but the package is written as a.mdl: the extension is
    // replaced, not appended, and no a.zip appears.
    const QString mdl = m_dir->path() + QStringLiteral("/out/a.mdl");
    ASSERT_TRUE(QFileInfo::exists(mdl));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    // The zip comment carries the package kind; the component packages below use other words in
    // the same place.
    EXPECT_EQ(TFormFunction::getZipComment(platform::fs::designer(mdl)), QStringLiteral("model"));
    const QString out = m_dir->path() + QStringLiteral("/check/");
    ASSERT_TRUE(TFormFunction::unzipTo(platform::fs::designer(mdl), platform::fs::designer(out)));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("xml/customModel1.xml")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("preview/old_big.png")));
    platform::XmlDocument doc;
    doc.loadFromFile(platform::fs::designer(out + QStringLiteral("model.xml")));
    EXPECT_EQ(docread::childText(doc.documentElement(), QStringLiteral("version")), QStringLiteral("4.2.1.3"));
    const XmlNode models = doc.documentElement().findChild(QStringLiteral("modelRoot")).findChild(QStringLiteral("Jquery")).childAt(0).findChild(QStringLiteral("models"));
    // Only t1 stayed checked, so one of the four templates is in the packaged index.
    EXPECT_EQ(models.childCount(), 1);
    EXPECT_EQ(messages(), (QStringList{"导出完成！"}));

    // An index that cannot be read: an error, and the earlier package stays byte for byte.
    const QByteArray earlier = testsupport::readBytes(mdl);
    // Drops the first run's success message; otherwise the last check would find it.
    platform::ui::clearRecords();
    testsupport::writeBytes(nativeDir() + QStringLiteral("model/model.xml"), "<model><Jquery>");
    runExport({});
    EXPECT_EQ(testsupport::readBytes(mdl), earlier);
    EXPECT_FALSE(messages().isEmpty());
    EXPECT_FALSE(messages().contains(QStringLiteral("导出完成！")));
}

// The composite-component package is the same tree package with its own row.
TEST_F(ModelPackageTest, CompositeComponentsRoundTripThroughACmpPackage)
{
    const QString root = nativeDir() + QStringLiteral("componentgroup/");
    // Only the file of s2 varies, so the library can be changed between export and import while
    // names and descriptions stay equal.
    const auto writeGroups = [&](const char* secondFile) {
        testsupport::writeBytes(root + QStringLiteral("componentgroup.xml"),
                                QStringLiteral("<componentstyle><Jquery><type><name>C</name><styles>"
                                               "<style><name>s1</name><file>componentgroup1.xml</file><preview></preview><image></image><desc>d1</desc></style>"
                                               "<style><name>s2</name><file>%1</file><preview></preview><image></image><desc>d2</desc></style>"
                                               "</styles></type></Jquery></componentstyle>")
                                    .arg(QLatin1String(secondFile))
                                    .toUtf8());
    };
    writeGroups("componentgroup2.xml");
    testsupport::writeBytes(root + QStringLiteral("xml/componentgroup1.xml"), "<page><componet/></page>");
    testsupport::writeBytes(root + QStringLiteral("xml/componentgroup2.xml"), "<page><componet/></page>");
    // The checked button decides which component library the shared import command works on; the
    // custom test checks the other one.
    w->SpeedButtonGroup->setChecked(true);
    w->loadGroupList();
    // Given without an extension, so the export has to append .cmp itself.
    const QString chosen = m_dir->path() + QStringLiteral("/out/g");
    QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormExportComponent*>(d);
        platform::ui::queueText(chosen);
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->showExportComponentDialog();
    const QString cmp = chosen + QStringLiteral(".cmp");
    ASSERT_TRUE(QFileInfo::exists(cmp));
    EXPECT_EQ(TFormFunction::getZipComment(platform::fs::designer(cmp)), QStringLiteral("componentgroup"));

    // The library's s2 now points to mine.xml while the package still says componentgroup2.xml. On
    // import s1 matches in name and file, s2 in name only.
    writeGroups("mine.xml");
    platform::ui::clearRecords();
    platform::ui::queueText(platform::fs::designer(cmp));
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormImportComponent*>(d);
        platform::ui::queueAnswer(Answer::YesToAll);
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->importComponentPackage();
    // Both entries collide, but the answer for all is given at the first.
    EXPECT_EQ(questions().size(), 1);
    platform::XmlDocument doc;
    doc.loadFromFile(root + QStringLiteral("componentgroup.xml"));
    QStringList entries;
    for (const XmlNode& e : doc.documentElement().findChild(QStringLiteral("Jquery")).childAt(0).findChild(QStringLiteral("styles")).children())
        entries << docread::childText(e, QStringLiteral("name")) + QLatin1Char(' ') + docread::childText(e, QStringLiteral("file"))
                       + QLatin1Char(' ') + docread::childText(e, QStringLiteral("desc"));
    // s1 keeps its file. For s2 numbers 1 and 2 are already on disk, so its page is stored as
    // componentgroup3.xml and the entry is redirected there.
    EXPECT_EQ(entries, (QStringList{"s1 componentgroup1.xml d1", "s2 componentgroup3.xml d2"}));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("xml/componentgroup3.xml")));
}

TEST_F(ModelPackageTest, CustomComponentsRoundTripThroughACstPackage)
{
    const QString root = nativeDir() + QStringLiteral("componentcustom/");
    testsupport::writeBytes(root + QStringLiteral("componentcustom.xml"),
                            "<componentstyle><Jquery>"
                            "<style><name>c1</name><file>componentcustom1.xml</file><preview></preview><image>a.png</image><desc>d</desc></style>"
                            "<style><name>c2</name><file>componentcustom2.xml</file><preview></preview><image></image><desc></desc></style>"
                            "</Jquery></componentstyle>");
    testsupport::writeBytes(root + QStringLiteral("xml/componentcustom1.xml"), "<page><componet/></page>");
    testsupport::writeBytes(root + QStringLiteral("images/a.png"), "png");
    w->SpeedButtonCustom->setChecked(true);
    w->loadCustomList();
    const QString chosen = m_dir->path() + QStringLiteral("/out/c.cst");
    QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormExportCustom*>(d);
        // Unchecks c2, the second row, so that the package holds c1 only; the import dialog's row
        // count confirms this later.
        dialog->ListView->item(1)->setCheckState(Qt::Unchecked);
        platform::ui::queueText(chosen);
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->showExportCustomDialog();
    ASSERT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(TFormFunction::getZipComment(platform::fs::designer(chosen)), QStringLiteral("componentcustom"));

    // Back into a library that lost the picture: same name and file, replaced in place.
    QFile::remove(root + QStringLiteral("images/a.png"));
    platform::ui::clearRecords();
    platform::ui::queueText(platform::fs::designer(chosen));
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormImportCustom*>(d);
        EXPECT_EQ(dialog->ListView->count(), 1);
        platform::ui::queueAnswer(Answer::Yes);
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->importComponentPackage();
    EXPECT_EQ(questions(), (QStringList{"\"c1\"已存在，是否覆盖？"}));
    EXPECT_EQ(testsupport::readBytes(root + QStringLiteral("images/a.png")), "png");
    // Replacing c1 neither duplicates nor moves it, and c2, which was not in the package, stays.
    EXPECT_EQ(w->paletteCustomNames, (QStringList{"c1", "c2"}));
}

} // namespace model_package_test
