/*
 * Checks the import of pages from an unpacked package into a project by driving the import dialog
 * and reading back what it wrote. The fixture makes a project whose ids are used up to 11 and an
 * empty package folder; a test then writes pageAll.xml, which holds the tree of pages, and the
 * page files. offered() reads the dialog's tree and rejects the dialog, while runImport() presses
 * OK. Both queue their callback before importPages opens the dialog, so the package must be
 * complete by then. Results are read from the project's files, the window's tree, the journal and
 * the recorded messages.
 */
#include "libraries/UnitImportPage.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/projects_fixture.h"
#include <QElapsedTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <array>

namespace import_page_test {

using platform::XmlNode;

class ImportPageTest : public ProjectTest {
protected:
    QString package; // designer form, trailing "\"

    // The base fixture has to be set up and a project created before main.xml can be changed. With
    // the counter at 11 new ids begin at 12, so a package id such as 3 or 9 left in an imported
    // page can't be mistaken for a new one.
    void SetUp() override
    {
        ProjectTest::SetUp();
        newProject();
        // The target project has handed out ids up to 11.
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        doc.documentElement().child(QStringLiteral("treeView")).setAttribute(QStringLiteral("maxid"), QStringLiteral("11"));
        doc.saveToFile(dir + QStringLiteral("main.xml"));
        // The counter was changed on disk through a separate document, so the project is loaded
        // again for the window to work with it.
        w->loadProject(dir, QStringLiteral("main.xml"));
        package = platform::fs::designer(m_dir->path() + QStringLiteral("/package/"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/package/pages"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/package/files"));
    }
    void write(const QString& relative, const QString& text)
    {
        testsupport::writeBytes(m_dir->path() + QStringLiteral("/package/") + relative, text.toUtf8());
    }
    // The id is used twice: "3" also gives the file name page3.xml. Nothing is escaped and the
    // arguments are read as Latin-1, so callers pass plain ASCII; a test that needs markup or
    // another file name writes its element by hand.
    static QString entry(const char* id, const char* name, const char* parent, const char* html)
    {
        return QStringLiteral("<tree><id>%1</id><name>%2</name><pareantId>%3</pareantId><fliename>page%1.xml</fliename>"
                              "<htmlfile>%4</htmlfile></tree>")
            .arg(QLatin1String(id), QLatin1String(name), QLatin1String(parent), QLatin1String(html));
    }
    // A page of one button per (link, target, action) triple.
    void writePage(const char* id, const QList<std::array<const char*, 3>>& buttons)
    {
        // Buttons are numbered from 1 within the page, so id 3 with two triples gives
        // page3_jButton1 and page3_jButton2. An empty list writes a page without components.
        QString names, components;
        int n = 0;
        for (const auto& [link, target, action] : buttons) {
            const QString name = QStringLiteral("page%1_jButton%2").arg(QLatin1String(id)).arg(++n);
            names += QStringLiteral("<name>%1</name>").arg(name);
            // One name serves as element tag, name and html id. All values go into a single arg()
            // call, which fills the placeholders in one pass, so a % inside a link would not be
            // taken for a placeholder. Links are not escaped and must hold no markup characters.
            components += QStringLiteral("<%1><name>%1</name><type>TJButton</type><htmlId>%1</htmlId><link>%2</link>"
                                         "<target>%3</target><action>%4</action></%1>")
                              .arg(name, QLatin1String(link), QLatin1String(target), QLatin1String(action));
        }
        write(QStringLiteral("pages/page%1.xml").arg(QLatin1String(id)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page><nameList>%1</nameList><componet>%2</componet>"
                             "<pageType>p%3</pageType></page>\r\n")
                  .arg(names, components, QLatin1String(id)));
    }
    // Some tests write pageAll.xml themselves with a project root or without the frame element;
    // the import is expected to accept those as well.
    void writePackage(const QString& entries)
    {
        write(QStringLiteral("pageAll.xml"), QStringLiteral("<pageAll><frame>Jquery</frame><treeView>%1</treeView></pageAll>").arg(entries));
    }
    // The dialog's tree as one line per node, two blanks per level, without importing;
    // `opened` gets the milliseconds the dialog took to be ready.
    QStringList offered(qint64* opened = nullptr)
    {
        QStringList lines;
        QElapsedTimer clock;
        // The callback holds references to locals of this method, which works because importPages
        // runs the dialog to its end before it returns.
        platform::ui::queueModal([&](QDialog* d) {
            // The time is taken before the tree is walked, so the walk itself doesn't count.
            if (opened)
                *opened = clock.elapsed();
            auto* dialog = qobject_cast<TFormImportPage*>(d);
            for (QTreeWidgetItemIterator it(dialog->tree); *it; ++it) {
                int depth = 0;
                // Depth is the number of ancestors: the root node "页面" gets no blanks, a top-level
                // page two, its child four.
                for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                    ++depth;
                lines << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
            }
            // Rejecting closes the dialog without importing, so a test can call runImport() on the
            // same package afterwards.
            return int(QDialog::Rejected);
        });
        // Started after the callback is queued and just before the call, so that what is measured
        // is reading the package and building the dialog.
        clock.start();
        librarydialogs::importPages(*w, package);
        return lines;
    }
    // Runs the dialog, optionally unchecking the named nodes first.
    void runImport(const QStringList& uncheck = {})
    {
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormImportPage*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            // Nodes are matched by their text, so two pages of the same name would both be
            // unchecked.
            for (QTreeWidgetItemIterator it(dialog->tree); *it; ++it)
                if (uncheck.contains((*it)->text(0)))
                    dialog->tree->setNodeChecked(*it, false);
            // click() runs the OK handler before it returns, so the result read next is the one
            // the handler left.
            dialog->ButtonOk->click();
            return dialog->result();
        });
        librarydialogs::importPages(*w, package);
    }
    // Each button's link, target and action of a page of the project.
    QStringList buttons(const QString& file) const
    {
        // The page is read from disk, not from the window, so the test sees what was really saved.
        // Empty values still leave their separators: a button with link 14 and nothing else reads
        // "page15_jButton1 14" followed by two blanks.
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("pages\\") + file);
        QStringList out;
        for (const XmlNode& c : doc.documentElement().findChild(QStringLiteral("componet")).children())
            out << c.nodeName() + QLatin1Char(' ') + docread::childText(c, QStringLiteral("link")) + QLatin1Char(' ')
                       + docread::childText(c, QStringLiteral("target")) + QLatin1Char(' ')
                       + docread::childText(c, QStringLiteral("action"));
        return out;
    }
};

TEST_F(ImportPageTest, PagesGetNewIdsAndTheirReferencesFollow)
{
    write(QStringLiteral("pageAll.xml"),
          QStringLiteral("<project><frame>Jquery</frame><treeView>%1</treeView></project>")
              .arg(entry("3", "A", "0", "page3.htm") + entry("5", "B", "3", "page5.html") + entry("7", "C", "9", "about.htm")
                   + entry("9", "D", "0", "page9.htm") + entry("11", "E", "99", "page11.htm")));
    // The new ids follow the order of the list: 3 becomes 12, 5 becomes 13, 7 becomes 14 and 9
    // becomes 15. A link to an outside address holds no page id and has to come through unchanged.
    writePage("3", {{"url|http://x", "_blank", ""}});
    // These three buttons cover what is rewritten and what is not. In the first, link, target and
    // action all name package pages and follow them. The second keeps its four-part target even
    // though it begins with 3. The third names page 8, which the package doesn't have, so it stays
    // as it is.
    writePage("5", {{"3", "3|page3_jButton1", "show|7|page7_jButton1"},
                    {"goback", "3|page3_jButton1|a|b", ""},
                    {"8", "_self", "k|8|page8_x"}});
    // A third part after the component, here "main", is kept while the two parts before it are
    // rewritten: 5|page5_jButton2|main becomes 13|page13_jButton2|main.
    writePage("7", {{"9|page9_jButton1", "5|page5_jButton2|main", ""}});
    writePage("9", {{"7", "", ""}});
    // Page 11 has a file, but its parent 99 is missing, so it is not offered and uses up no id.
    writePage("11", {{"3", "", ""}});
    runImport();
    // C is listed before its parent D and still lands under it; B's "page5.html" is no
    // default name of the package's page 5 and stays.
    EXPECT_EQ(entries(), (QStringList{"12 A 0 page12.xml page12.htm", "13 B 12 page13.xml page5.html",
                                      "14 C 15 page14.xml about.htm", "15 D 0 page15.xml page15.htm"}));
    EXPECT_EQ(buttons(QStringLiteral("page12.xml")), (QStringList{"page12_jButton1 url|http://x _blank "}));
    EXPECT_EQ(buttons(QStringLiteral("page13.xml")),
              (QStringList{"page13_jButton1 12 12|page12_jButton1 show|14|page14_jButton1",
                           "page13_jButton2 goback 3|page3_jButton1|a|b ", "page13_jButton3 8 _self k|8|page8_x"}));
    EXPECT_EQ(buttons(QStringLiteral("page14.xml")), (QStringList{"page14_jButton1 15|page15_jButton1 13|page13_jButton2|main "}));
    EXPECT_EQ(buttons(QStringLiteral("page15.xml")), (QStringList{"page15_jButton1 14  "}));
    EXPECT_EQ(journal("new"), (QStringList{"12", "13", "14", "15"}));
    EXPECT_EQ(treeLines(), (QStringList{"A(12)", "  B(13)", "D(15)", "  C(14)"}));
    // The report on the tree comes first, before the dialog is answered, and the completion
    // message last.
    EXPECT_EQ(messages(), (QStringList{"文件包中的页面树有误，已作如下处理：\n页面“E”的上级页面99不在文件包中，未列出", "导入完成！"}));
    platform::XmlDocument doc;
    doc.loadFromFile(dir + QStringLiteral("main.xml"));
    // The package entry has no user or update element, so both values must be filled in by the
    // import.
    EXPECT_EQ(docread::childText(entryOf(doc, 13), QStringLiteral("user")), QStringLiteral("alice"));
    EXPECT_FALSE(docread::childText(entryOf(doc, 13), QStringLiteral("update")).isEmpty());
}

// The ids are counted in memory and the project file is written once: a page file left
// without an entry must still keep its id, and the stored counter ends at the last id.
TEST_F(ImportPageTest, IdsSkipAStrayPageFileAndTheStoredCounterEndsAtTheLastId)
{
    // The counter stands at 11, so 12 would be next. Because page12.xml is already there, A gets
    // 13 and B gets 14, and the references between the two pages must use these numbers.
    testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("pages\\page12.xml")), "<page/>");
    write(QStringLiteral("pageAll.xml"),
          QStringLiteral("<project><treeView>%1</treeView></project>")
              .arg(entry("3", "A", "0", "page3.htm") + entry("5", "B", "3", "page5.htm")));
    writePage("3", {{"5", "", ""}});
    writePage("5", {{"3", "", ""}});
    runImport();
    EXPECT_EQ(entries(), (QStringList{"13 A 0 page13.xml page13.htm", "14 B 13 page14.xml page14.htm"}));
    EXPECT_EQ(buttons(QStringLiteral("page13.xml")), (QStringList{"page13_jButton1 14  "}));
    EXPECT_EQ(testsupport::readBytes(platform::fs::native(dir + QStringLiteral("pages\\page12.xml"))), "<page/>");
    platform::XmlDocument doc;
    doc.loadFromFile(dir + QStringLiteral("main.xml"));
    EXPECT_EQ(doc.documentElement().findChild(QStringLiteral("treeView")).attribute(QStringLiteral("maxid")), QStringLiteral("14"));
    EXPECT_EQ(journal("new"), (QStringList{"13", "14"}));
}

TEST_F(ImportPageTest, NothingCheckedAddsNothing)
{
    write(QStringLiteral("pageAll.xml"),
          QStringLiteral("<project><treeView>%1</treeView></project>").arg(entry("3", "A", "0", "page3.htm")));
    writePage("3", {{"3", "", ""}});
    // With the root and its one page unchecked the import still runs to its end and reports
    // completion, but adds no entry.
    runImport({QStringLiteral("页面"), QStringLiteral("A")});
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(messages(), (QStringList{"导入完成！"}));
}

// A failure half-way left the pages already added with references to the package's ids.
TEST_F(ImportPageTest, AFailingPageIsNamedAndEarlierPagesAreRewritten)
{
    // Bad sits between two good pages and names a file outside the package's pages folder. The
    // import stops there: A is already added, B is not reached.
    write(QStringLiteral("pageAll.xml"),
          QStringLiteral("<project><treeView>%1%2</treeView></project>")
              .arg(entry("3", "A", "0", "page3.htm"),
                   QStringLiteral("<tree><id>4</id><name>Bad</name><pareantId>0</pareantId><fliename>../../x.xml</fliename>"
                                  "<htmlfile>page4.htm</htmlfile></tree>")
                       + entry("5", "B", "0", "page5.htm")));
    writePage("3", {{"5", "3|page3_jButton1", ""}});
    writePage("5", {{"3", "", ""}});
    runImport();
    EXPECT_EQ(entries(), (QStringList{"12 A 0 page12.xml page12.htm"}));
    // The target followed A from 3 to 12. The link to 5 stays, since B was given no new id. The
    // single message is the failure; no completion message follows it.
    EXPECT_EQ(buttons(QStringLiteral("page12.xml")), (QStringList{"page12_jButton1 5 12|page12_jButton1 "}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("Bad")));
}

// The tree was grown from each top-level entry by scanning the whole package for
// children: repeated ids were offered again under every copy of their parent, a page
// listed before its parent was imported at the top level, and pages on a circle of
// parents were neither offered nor reported.
TEST_F(ImportPageTest, EveryPageIsOfferedOnceUnderItsParentAndWhatIsNotIsReported)
{
    // R repeats P's id, and N has no numeric id. X and Y are each other's parent with Z below
    // them, S is its own parent, and O has an unknown parent, which takes its child Q out as well.
    writePackage(entry("4", "C", "3", "page4.htm") + entry("3", "P", "0", "page3.htm") + entry("3", "R", "0", "page3.htm")
                 + entry("6", "X", "7", "page6.htm") + entry("7", "Y", "6", "page7.htm") + entry("8", "Z", "7", "page8.htm")
                 + entry("9", "S", "9", "page9.htm") + entry("10", "O", "99", "page10.htm") + entry("11", "Q", "10", "page11.htm")
                 + entry("x", "N", "0", "pagex.htm"));
    for (const char* id : {"3", "4", "6", "7", "8", "9", "10", "11"})
        writePage(id, {{"3", "", ""}});
    EXPECT_EQ(offered(), (QStringList{"页面", "  P", "    C", "  X", "    Y", "      Z", "  S"}));
    // The report is grouped by kind of fault and not by place in the list: bad ids first, then
    // circles, then missing parents. A circle is cut at its first listed page, so X moves to the
    // top level and Y stays below it.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("文件包中的页面树有误，已作如下处理：\n"
                                                     "页面“R”的编号3与前面的页面重复，未列出\n"
                                                     "页面“N”的编号“x”不是页面编号，未列出\n"
                                                     "页面“X”的上级页面形成循环，已放在顶层\n"
                                                     "页面“S”的上级页面形成循环，已放在顶层\n"
                                                     "页面“O”的上级页面99不在文件包中，未列出\n"
                                                     "页面“Q”的上级页面“O”未列出，本页也未列出")});
    platform::ui::clearRecords();
    runImport();
    // Ids are given in list order, whatever the depth: C comes first and gets 12, while its parent
    // P gets 13. C's entry must therefore name a parent that is numbered after it.
    EXPECT_EQ(entries(), (QStringList{"12 C 13 page12.xml page12.htm", "13 P 0 page13.xml page13.htm",
                                      "14 X 0 page14.xml page14.htm", "15 Y 14 page15.xml page15.htm",
                                      "16 Z 15 page16.xml page16.htm", "17 S 0 page17.xml page17.htm"}));
    EXPECT_EQ(treeLines(), (QStringList{"P(13)", "  C(12)", "X(14)", "  Y(15)", "    Z(16)", "S(17)"}));
    EXPECT_EQ(buttons(QStringLiteral("page12.xml")), (QStringList{"page12_jButton1 13  "}));
    EXPECT_EQ(messages().last(), QStringLiteral("导入完成！"));
    // The project reads back with the same tree.
    w->loadProject(dir, QStringLiteral("main.xml"));
    EXPECT_EQ(treeLines(), (QStringList{"P(13)", "  C(12)", "X(14)", "  Y(15)", "    Z(16)", "S(17)"}));
}

// Repeated ids under a parent that repeats too grew the tree exponentially: the
// designer hung before the dialog showed.
TEST_F(ImportPageTest, RepeatedIdsInALoopAreShownOnce)
{
    // All 41 entries share id 1, and the 40 named B also give 1 as their parent. A, listed first,
    // wins; C hangs below it once, and the report ends with the total of 40.
    QString list = entry("1", "A", "0", "page1.htm");
    for (int i = 0; i < 40; ++i)
        list += entry("1", "B", "1", "page1.htm");
    writePackage(list + entry("2", "C", "1", "page2.htm"));
    EXPECT_EQ(offered(), (QStringList{"页面", "  A", "    C"}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().endsWith(QStringLiteral("\n……共40处"))) << messages().first().toStdString();
}

// Pages nested deeper than 1,000 levels were left out without a word.
TEST_F(ImportPageTest, ADeepPackageOffersEveryPageAtMostAHundredLevelsDeep)
{
    // Builds a chain in which page n lies below page n - 1 and page 1, with parent 0, is at the
    // top. The html name is left empty, so an imported page gets its default.
    const auto chain = [&](int pages) {
        QString list;
        for (int id = 1; id <= pages; ++id) {
            const QByteArray text = QByteArray::number(id);
            list += entry(text.constData(), ("p" + text).constData(), QByteArray::number(id - 1).constData(), "");
        }
        writePackage(list);
    };
    chain(1200);
    const QStringList shown = offered();
    // One line more than there are pages, for the root node. Pages 1 to 100 keep their level; the
    // 1100 from p101 to p1200 are all put on level 100, which is the total in the report.
    EXPECT_EQ(shown.size(), 1201);
    EXPECT_EQ(shown.last(), QString(2 * TFormImportPage::kMaxDepth, QLatin1Char(' ')) + QStringLiteral("p1200"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("\n页面“p101”超过100层，已放在第100层\n")));
    EXPECT_TRUE(messages().first().endsWith(QStringLiteral("\n……共1100处")));

    // Imported as offered.
    chain(103);
    for (int id = 1; id <= 103; ++id)
        writePage(QByteArray::number(id).constData(), {});
    platform::ui::clearRecords();
    runImport();
    const QStringList tree = treeLines();
    ASSERT_EQ(tree.size(), 103);
    // treeLines() has no root node, so level 100 is indented by 99 steps. p103 hangs below 110,
    // the new id of p99, which makes it a sibling of p100.
    EXPECT_EQ(tree[99], QString(2 * 99, QLatin1Char(' ')) + QStringLiteral("p100(111)"));
    EXPECT_EQ(tree.last(), QString(2 * 99, QLatin1Char(' ')) + QStringLiteral("p103(114)"));
    EXPECT_EQ(entries().last(), QStringLiteral("114 p103 110 page114.xml page114.html"));
}

TEST_F(ImportPageTest, AFlatPackageOfTenThousandPagesOpensWithinASecond)
{
    QString list;
    list.reserve(10000 * 110);
    for (int id = 1; id <= 10000; ++id) {
        const QByteArray text = QByteArray::number(id);
        list += entry(text.constData(), ("p" + text).constData(), "0", "");
    }
    writePackage(list);
    // Stays -1 if the dialog doesn't come up; the number of lines shown would then be wrong too,
    // so the time limit can't pass unnoticed on its own.
    qint64 opened = -1;
    const QStringList shown = offered(&opened);
    EXPECT_EQ(shown.size(), 10001);
    // AddressSanitizer makes every allocation several times dearer.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(opened, 1000);
#else
    EXPECT_LT(opened, 4000);
#endif
    EXPECT_TRUE(messages().isEmpty());
}

// The package's html name was taken as it stood and became the prefix of the page's
// html ids, so markup in it reached the generated pages; and a "page<old id>.html"
// was renamed as if it were the default name.
TEST_F(ImportPageTest, HtmlNamesAreBareIdentifiersOrTheNewPagesDefault)
{
    // The old id is 3 and the new one 12. page3.htm is the default name and becomes page12.htm,
    // while page3.html is kept. A name is also kept if it starts with a letter or underscore, goes
    // on with ASCII letters, digits or underscores and ends in .htm, .html or nothing. The others
    // fall back to page12.html.
    const struct {
        const char* html;
        const char* expected; // %1: the new id
    } cases[] = {
        {"page3.htm", "page%1.htm"},
        {"page3.html", "page3.html"},
        {"about.htm", "about.htm"},
        {"_login_2.html", "_login_2.html"},
        {"contact", "contact"},
        {"\"><img src=x onerror=alert(2)>.html", "page%1.html"},
        {"", "page%1.html"},
        {"a b.html", "page%1.html"},
        {"../up.html", "page%1.html"},
        {"3d.html", "page%1.html"},
        {"首页.html", "page%1.html"},
        {"a.b.html", "page%1.html"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(TFormImportPage::importedHtmlName(QString::fromUtf8(c.html), QStringLiteral("3"), QStringLiteral("12")),
                  QString::fromUtf8(c.expected).arg(12));
        ++n;
    }
    // Through the dialog: the name and the html ids it gives the page.
    write(QStringLiteral("pageAll.xml"),
          QStringLiteral("<pageAll><treeView><tree><id>3</id><name>A</name><pareantId>0</pareantId><fliename>page3.xml</fliename>"
                         "<htmlfile>&quot;&gt;&lt;img src=x onerror=alert(2)&gt;.html</htmlfile></tree></treeView></pageAll>"));
    // The html name in the package is escaped, so after parsing it holds real markup. The button
    // is written as page3_jButton1; its html id must take its prefix from the replaced name
    // page12.html.
    writePage("3", {{"", "", ""}});
    runImport();
    EXPECT_EQ(entries(), (QStringList{"12 A 0 page12.xml page12.html"}));
    platform::XmlDocument doc;
    doc.loadFromFile(dir + QStringLiteral("pages\\page12.xml"));
    const QString id = doc.documentElement().findChild(QStringLiteral("componet")).childAt(0).findChild(QStringLiteral("htmlId")).text();
    EXPECT_EQ(id, QStringLiteral("page12_jButton1"));
}

} // namespace import_page_test
