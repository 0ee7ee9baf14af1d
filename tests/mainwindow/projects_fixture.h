/*
 * Runs project commands on a headless main window in a temporary program folder and reads back
 * what they left behind. SetUp starts the designer and sets w; newProject or openFixture then
 * opens a project and sets dir, which the file readers build their paths on, so one of the two has
 * to run before them. The XML readers load the file from disk on each call and so see what was
 * saved, not what the window holds in memory. Dialogs are answered from a queue that has to be
 * filled before the command that opens them.
 */
#pragma once
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/NewPage.h"
#include "settings/UnitNewProject.h"
#include "support/designer.h"
#include "support/harness.h"
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// "main.xml" as a new Jquery project named 演示 writes it.
namespace projectfiles {
// Compared as a whole text, so the tabs, the CRLF line ends and the order of the elements are part
// of the expectation. The treeView counter starts at 0, which makes 1 the id of the first page.
inline constexpr const char* kNewJquery =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<project>\r\n"
    "\t<name>演示</name>\r\n"
    "\t<id></id>\r\n"
    "\t<frame>Jquery</frame>\r\n"
    "\t<frameVersion></frameVersion>\r\n"
    "\t<version>4.2.1.3</version>\r\n"
    "\t<browser></browser>\r\n"
    "\t<colorstyle>默认</colorstyle>\r\n"
    "\t<createHtmlFolder></createHtmlFolder>\r\n"
    "\t<configCss>config.css</configCss>\r\n"
    "\t<TarvikCss>Tarvik.css</TarvikCss>\r\n"
    "\t<indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile>\r\n"
    "\t<createMore></createMore>\r\n"
    "\t<createHtmlOpen>1</createHtmlOpen>\r\n"
    "\t<createComment>1</createComment>\r\n"
    "\t<newPageidBegin>1</newPageidBegin>\r\n"
    "\t<lastMaxid>0</lastMaxid>\r\n"
    "\t<owner>0</owner>\r\n"
    "\t<android>1</android>\r\n"
    "\t<iphone>1</iphone>\r\n"
    "\t<defaultTerminal>PC</defaultTerminal>\r\n"
    "\t<defaultSizeType>1024*768</defaultSizeType>\r\n"
    "\t<defaultPageWidth>1024</defaultPageWidth>\r\n"
    "\t<defaultPageHeight>768</defaultPageHeight>\r\n"
    "\t<crossScreen></crossScreen>\r\n"
    "\t<treeView maxid=\"0\"></treeView>\r\n"
    "</project>\r\n";
} // namespace projectfiles

// The designer started headless on a fresh program folder, with a local projects
// folder, and helpers to read back what the project commands wrote.
class ProjectTest : public ProgramFolderTest {
protected:
    // The window as its creation leaves it: menus, texts, project commands greyed, shown.
    void showAsCreated()
    {
        w->createMainMenu();
        w->initLanguageMain();
        w->disableProjectCommands();
        w->show();
    }
    TFormMain* w = nullptr;
    QString dir; // the open project's folder, designer form

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // A fixed work area keeps window sizes independent of the screen the tests run on. It is
        // set before the designer starts so that it already holds while the window is created.
        TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
        testsupport::startDesigner(appPath());
        w = FormMain;
        QDir().mkpath(m_dir->path() + QStringLiteral("/projects"));
        // Designer form with the separator at the end: a project folder is this text plus a name
        // such as "project1\".
        w->cachePath = platform::fs::designer(m_dir->path() + QStringLiteral("/projects/"));
        w->loginUser = QStringLiteral("alice");
        // Drops what the start itself recorded, so messages() holds just what the test caused.
        platform::ui::clearRecords();
    }
    void TearDown() override
    {
        // Undoes SetUp from the inside out. An unused dialog answer must not reach the next test,
        // the tabs need the window that closeDesigner ends, and the work area override is static
        // and would outlive this test.
        platform::ui::clearQueue();
        closeTabs();
        testsupport::closeDesigner();
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }

    void newProject(const QString& framework = QStringLiteral("Jquery"))
    {
        // createProject writes the files and returns the folder, and loadProject then opens it as
        // the user would. The name has to stay the one in kNewJquery, which is compared with the
        // result.
        dir = TFormNewProject::createProject(QStringLiteral("演示"), framework);
        w->loadProject(dir, QStringLiteral("main.xml"));
    }
    // Opens a project copied from tests/fixtures/projects/<name>.
    void openFixture(const QString& name)
    {
        // The test works on a copy, so commands that save do not change the fixture for later
        // tests.
        dir = platform::fs::designer(copyFixture(QStringLiteral("projects/") + name));
        w->loadProject(dir, QStringLiteral("main.xml"));
    }
    // Turns a path inside the project into the form that Qt file classes take. The relative part
    // may use forward slashes, as in "pages/page1.xml".
    QString native(const QString& relative) const { return platform::fs::native(dir + relative); }

    // Runs the new-page dialog of `opener` with the given size and presses "创建".
    void newPageThrough(void (TFormMain::*opener)(), const QString& width = QStringLiteral("1024"),
                        const QString& height = QStringLiteral("768"))
    {
        // The answer is queued before the opener is called, because a modal dialog does not return
        // until it is answered. A dialog of another type is rejected instead of being filled in.
        platform::ui::queueModal([=](QDialog* d) {
            auto* dialog = qobject_cast<TFormNewPage*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->EditPageWidth->setText(width);
            dialog->EditPageHeight->setText(height);
            dialog->ButtonOkClick();
            return int(QDialog::Accepted);
        });
        (w->*opener)();
        closeTabs();
    }
    void select(int id) { w->TreeView->setCurrentItem(w->findPageNode(id)); }
    void closeTabs()
    {
        if (!FormMain)
            return;
        // Goes from the last tab to the first, as closing a tab shortens the list: with three tabs
        // the indexes are 2, 1, 0, and none of them has moved when its turn comes.
        for (int i = static_cast<int>(FormMain->tabPageIds.size()) - 1; i >= 0; --i)
            FormMain->closePageTab(i, QStringLiteral("noprompt"));
    }

    // main.xml as text with the time stamps replaced by "STAMP".
    QString mainXml() const
    {
        QString text = QString::fromUtf8(testsupport::readBytes(native(QStringLiteral("main.xml"))));
        // The pattern needs at least one character, so an empty update element stays empty and
        // still shows up as a difference.
        text.replace(QRegularExpression(QStringLiteral("<update>[^<]+</update>")), QStringLiteral("<update>STAMP</update>"));
        return text;
    }
    // One line per tree entry: "id name pareantId fliename htmlfile".
    QStringList entries() const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        QStringList out;
        for (const platform::XmlNode& e : doc.documentElement().findChild(QStringLiteral("treeView")).children()) {
            QStringList fields;
            for (const char* name : {"id", "name", "pareantId", "fliename", "htmlfile"})
                fields << docread::childText(e, QString::fromLatin1(name));
            // An empty field still takes its place, so an entry without pareantId has two blanks
            // in a row after its name.
            out << fields.join(QLatin1Char(' '));
        }
        return out;
    }
    // The caller supplies the document so that it is still there while the returned node is used.
    // Ids are compared as text, and an id that is not listed gives an empty node.
    platform::XmlNode entryOf(platform::XmlDocument& doc, int id) const
    {
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        for (const platform::XmlNode& e : doc.documentElement().findChild(QStringLiteral("treeView")).children())
            if (docread::childText(e, QStringLiteral("id")) == QString::number(id))
                return e;
        return {};
    }
    // The tree as "name(id)" lines, two blanks per level.
    QStringList treeLines() const
    {
        QStringList out;
        // The iterator visits a parent before its children, and the depth is counted by climbing
        // the parents. Page 2 below page 1 has depth 1 and becomes "  子页(2)".
        for (QTreeWidgetItemIterator it(w->TreeView); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0) + QStringLiteral("(")
                       + QString::number(TFormMain::pageIdOf(*it)) + QLatin1Char(')');
        }
        return out;
    }
    QStringList pageFiles() const
    {
        // Sorted by name as text, so "page10.xml" comes before "page2.xml".
        return QDir(native(QStringLiteral("pages"))).entryList(QDir::Files, QDir::Name);
    }
    // The ids listed under "delete" or "new" of process.xml.
    QStringList journal(const char* section) const
    {
        QStringList out;
        // A missing journal and an empty section both give an empty list; a test that must tell
        // them apart has to check for the file itself.
        if (!QFileInfo::exists(native(QStringLiteral("process.xml"))))
            return out;
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("process.xml"));
        for (const platform::XmlNode& p : doc.documentElement().findChild(QString::fromLatin1(section)).children())
            out << p.text();
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        // Records of other kinds are skipped, and the order of the rest is kept. The list grows
        // until clearRecords is called.
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("message") || r.kind == QLatin1String("warning"))
                out << r.text;
        return out;
    }
    QString log() const
    {
        return QString::fromLocal8Bit(testsupport::readBytes(nativeDir() + QStringLiteral("log/log.txt")));
    }
};
