#include "libraries/UnitImportPage.h"
#include "mainwindow/library_dialogs.h"
#include "mainwindow/projects_fixture.h"
#include <QPushButton>
#include <array>

namespace import_page_test {

using platform::XmlNode;

class ImportPageTest : public ProjectTest {
protected:
    QString package; // designer form, trailing "\"

    void SetUp() override
    {
        ProjectTest::SetUp();
        newProject();
        // The target project has handed out ids up to 11.
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        doc.documentElement().child(QStringLiteral("treeView")).setAttribute(QStringLiteral("maxid"), QStringLiteral("11"));
        doc.saveToFile(dir + QStringLiteral("main.xml"));
        w->loadProject(dir, QStringLiteral("main.xml"));
        package = platform::fs::designer(m_dir->path() + QStringLiteral("/package/"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/package/pages"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/package/files"));
    }
    void write(const QString& relative, const QString& text)
    {
        testsupport::writeBytes(m_dir->path() + QStringLiteral("/package/") + relative, text.toUtf8());
    }
    static QString entry(const char* id, const char* name, const char* parent, const char* html)
    {
        return QStringLiteral("<tree><id>%1</id><name>%2</name><pareantId>%3</pareantId><fliename>page%1.xml</fliename>"
                              "<htmlfile>%4</htmlfile></tree>")
            .arg(QLatin1String(id), QLatin1String(name), QLatin1String(parent), QLatin1String(html));
    }
    // A page of one button per (link, target, action) triple.
    void writePage(const char* id, const QList<std::array<const char*, 3>>& buttons)
    {
        QString names, components;
        int n = 0;
        for (const auto& [link, target, action] : buttons) {
            const QString name = QStringLiteral("page%1_jButton%2").arg(QLatin1String(id)).arg(++n);
            names += QStringLiteral("<name>%1</name>").arg(name);
            components += QStringLiteral("<%1><name>%1</name><type>TJButton</type><htmlId>%1</htmlId><link>%2</link>"
                                         "<target>%3</target><action>%4</action></%1>")
                              .arg(name, QLatin1String(link), QLatin1String(target), QLatin1String(action));
        }
        write(QStringLiteral("pages/page%1.xml").arg(QLatin1String(id)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page><nameList>%1</nameList><componet>%2</componet>"
                             "<pageType>p%3</pageType></page>\r\n")
                  .arg(names, components, QLatin1String(id)));
    }
    // Runs the dialog, optionally unchecking the named nodes first.
    void runImport(const QStringList& uncheck = {})
    {
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormImportPage*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            for (QTreeWidgetItemIterator it(dialog->tree); *it; ++it)
                if (uncheck.contains((*it)->text(0)))
                    dialog->tree->setNodeChecked(*it, false);
            dialog->ButtonOk->click();
            return dialog->result();
        });
        librarydialogs::importPages(*w, package);
    }
    // Each button's link, target and action of a page of the project.
    QStringList buttons(const QString& file) const
    {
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
    writePage("3", {{"url|http://x", "_blank", ""}});
    writePage("5", {{"3", "3|page3_jButton1", "show|7|page7_jButton1"},
                    {"goback", "3|page3_jButton1|a|b", ""},
                    {"8", "_self", "k|8|page8_x"}});
    writePage("7", {{"9|page9_jButton1", "5|page5_jButton2|main", ""}});
    writePage("9", {{"7", "", ""}});
    writePage("11", {{"3", "", ""}});
    runImport();
    EXPECT_EQ(entries(), (QStringList{"12 A 0 page12.xml page12.htm", "13 B 12 page13.xml page13.html",
                                      "14 C 0 page14.xml about.htm", "15 D 0 page15.xml page15.htm"}));
    EXPECT_EQ(buttons(QStringLiteral("page12.xml")), (QStringList{"page12_jButton1 url|http://x _blank "}));
    EXPECT_EQ(buttons(QStringLiteral("page13.xml")),
              (QStringList{"page13_jButton1 12 12|page12_jButton1 show|14|page14_jButton1",
                           "page13_jButton2 goback 3|page3_jButton1|a|b ", "page13_jButton3 8 _self k|8|page8_x"}));
    EXPECT_EQ(buttons(QStringLiteral("page14.xml")), (QStringList{"page14_jButton1 15|page15_jButton1 13|page13_jButton2|main "}));
    EXPECT_EQ(buttons(QStringLiteral("page15.xml")), (QStringList{"page15_jButton1 14  "}));
    EXPECT_EQ(journal("new"), (QStringList{"12", "13", "14", "15"}));
    EXPECT_EQ(treeLines(), (QStringList{"A(12)", "  B(13)", "C(14)", "D(15)"}));
    EXPECT_EQ(messages(), (QStringList{"导入完成！"}));
    platform::XmlDocument doc;
    doc.loadFromFile(dir + QStringLiteral("main.xml"));
    EXPECT_EQ(docread::childText(entryOf(doc, 13), QStringLiteral("user")), QStringLiteral("alice"));
    EXPECT_FALSE(docread::childText(entryOf(doc, 13), QStringLiteral("update")).isEmpty());
}

// The ids are counted in memory and the project file is written once: a page file left
// without an entry must still keep its id, and the stored counter ends at the last id.
TEST_F(ImportPageTest, IdsSkipAStrayPageFileAndTheStoredCounterEndsAtTheLastId)
{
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
    runImport({QStringLiteral("页面"), QStringLiteral("A")});
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(messages(), (QStringList{"导入完成！"}));
}

// A failure half-way left the pages already added with references to the package's ids.
TEST_F(ImportPageTest, AFailingPageIsNamedAndEarlierPagesAreRewritten)
{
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
    EXPECT_EQ(buttons(QStringLiteral("page12.xml")), (QStringList{"page12_jButton1 5 12|page12_jButton1 "}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("Bad")));
}

} // namespace import_page_test
