/*
 * Builds page documents as text and sets up a project folder with one page open in the main
 * window. pageXml turns a list of Entry values into the bytes of a page, and childTexts and
 * childNames read a section back as plain string lists to compare. OpenPageTest writes such bytes
 * into the pages folder and points the main window at its own m_page. The main window's state
 * outlives a single test, so TearDown resets what SetUp and openPage have set.
 */
#pragma once
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

// Page documents written the way the designer writes them (CR LF, tab indentation),
// and a fixture with one project and one open tab.
namespace testpage {

// Tests fill this by position, so the order of the fields matters. A null left or top leaves the
// element out, whereas an empty string writes an empty element.
struct Entry {
    QString name;
    QString type;
    QString pareant = QStringLiteral("jFormRoot");
    // Further elements in order; a value starting with "<" is written as markup.
    QList<std::pair<QString, QString>> elements = {};
    QString left = QStringLiteral("0");
    QString top = QStringLiteral("0");
};

// Names and values go in without escaping. That lets a value carry markup, but a plain "&" or "<"
// in one would make the page malformed.
inline QString entryXml(const Entry& e)
{
    QString s = QStringLiteral("\t\t<%1>\r\n").arg(e.name);
    // Passing both arguments in one arg call replaces them in a single pass, so a "%1" inside a
    // value is left as it is.
    auto element = [&](const QString& n, const QString& v) { s += QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(n, v); };
    element(QStringLiteral("name"), e.name);
    element(QStringLiteral("type"), e.type);
    element(QStringLiteral("pareant"), e.pareant);
    if (!e.left.isNull())
        element(QStringLiteral("left"), e.left);
    if (!e.top.isNull())
        element(QStringLiteral("top"), e.top);
    for (const auto& [n, v] : e.elements)
        element(n, v);
    s += QStringLiteral("\t\t</%1>\r\n").arg(e.name);
    return s;
}

// nameList lists `listed` when given, else the entries' names in order.
inline QByteArray pageXml(const QList<Entry>& entries, const QStringList& listed = {},
                          const QString& pageElements = QString())
{
    QStringList names = listed;
    // An empty `listed` means "same as the entries", so a page with entries but an empty nameList
    // cannot be made this way.
    if (names.isEmpty())
        for (const Entry& e : entries)
            names << e.name;
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n");
    for (const QString& n : names)
        s += QStringLiteral("\t\t<name>%1</name>\r\n").arg(n);
    s += QStringLiteral("\t</nameList>\r\n\t<componet>\r\n");
    for (const Entry& e : entries)
        s += entryXml(e);
    s += QStringLiteral("\t</componet>\r\n") + pageElements + QStringLiteral("</page>\r\n");
    return s.toUtf8();
}

inline QStringList childTexts(const platform::XmlNode& node)
{
    QStringList out;
    for (const platform::XmlNode& c : node.children())
        out << c.text();
    return out;
}

inline QStringList childNames(const platform::XmlNode& node)
{
    QStringList out;
    for (const platform::XmlNode& c : node.children())
        out << c.nodeName();
    return out;
}

} // namespace testpage

// A project folder "proj" with its pages; page 2 opened as the current tab.
class OpenPageTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // Has to come first, as the project path below is built from m_dir.
        ProgramFolderTest::SetUp();
        m_project = m_dir->path() + QStringLiteral("/proj/");
        QDir().mkpath(m_project + QStringLiteral("pages"));
        // FormMain2 is made once and kept for later tests; TearDown does not delete it.
        if (!FormMain2)
            FormMain2 = new TFormMain2(FormMain);
        // The main window gets the path in the designer's form, while m_project stays native for
        // the tests' own file access.
        FormMain->projectDir = platform::fs::designer(m_project);
        FormMain->projectFrame = QStringLiteral("html5");
    }

    void TearDown() override
    {
        // The main window points into m_page, which goes away with this fixture, so the pointer
        // must be dropped here.
        FormMain->XMLDocumentPage = nullptr;
        for (QStringList* list : {&FormMain->tabPageIds, &FormMain->tabPageFiles, &FormMain->tabWritten,
                                  &FormMain->tabSaved, &FormMain->selectedNames, &FormMain->workList})
            list->clear();
        FormMain->currentTab = -1;
        FormMain->projectDir.clear();
        FormMain->projectFrame = QStringLiteral("html5");
        FormMain->XMLDocument.clear();
        FormMain->pickedColor.clear();
        FormMain->pickedImage.clear();
        ProgramFolderTest::TearDown();
    }

    QString pagePath(const QString& file) const { return m_project + QStringLiteral("pages/") + file; }
    void writePage(const QString& file, const QByteArray& xml) { testsupport::writeBytes(pagePath(file), xml); }
    QByteArray readPage(const QString& file) const { return testsupport::readBytes(pagePath(file)); }

    // Opens the page as the only tab, as the tab opening leaves it.
    void openPage(const QString& id, const QByteArray& xml = QByteArray())
    {
        const QString file = QStringLiteral("page") + id + QStringLiteral(".xml");
        // Null bytes mean that the file is already on disk and is only loaded.
        if (!xml.isNull())
            writePage(file, xml);
        // The tab lists run in parallel: index 0 in each describes the one tab that currentTab
        // selects.
        FormMain->tabPageIds = QStringList{id};
        FormMain->tabPageFiles = QStringList{file};
        FormMain->tabWritten = QStringList{QStringLiteral("true")};
        FormMain->tabSaved = QStringList{QStringLiteral("true")};
        FormMain->currentTab = 0;
        m_page.loadFromFile(pagePath(file));
        FormMain->XMLDocumentPage = &m_page;
    }

    // Looks at the page in memory, not at the file; readPage gives the file.
    platform::XmlNode section(const QString& name) { return m_page.documentElement().child(name); }
    QStringList listed() { return testpage::childTexts(section(QStringLiteral("nameList"))); }
    QStringList entries() { return testpage::childNames(section(QStringLiteral("componet"))); }

    // A file's time set into the past: a later write shows as a newer time.
    void ageFile(const QString& file)
    {
        QFile f(pagePath(file));
        // ReadWrite keeps the content, and the file has to be open for its time to be set. A
        // failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    bool rewritten(const QString& file) const
    {
        // Tells something only after ageFile, and the date has to be the same in both. The
        // comparison is strict, so an untouched aged file gives false.
        return QFileInfo(pagePath(file)).lastModified() > QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    }

    QString logText() const
    {
        return platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("log/log.txt")));
    }

    QString m_project; // native, trailing "/"
    platform::XmlDocument m_page;
};
