/*
 * Builds, for each binding test, a small page that can be edited without the program's real pages.
 * SetUp makes a fresh XML document, host widget and form and points the FormMain globals at them,
 * while the property sheet and the binding form are created once and shared by later tests. A test
 * calls add() to get a component with its entry, select() to load the entry into the sheet, and
 * write() to store the sheet back. TearDown unhooks the globals before the objects behind them are
 * destroyed.
 */
#pragma once
#include "binding/acceptance.h"
#include "binding/commands.h"
#include "binding/mainFu.h"
#include "components/UnitImages.h"
#include "drop/drop_kinds.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "mainwindow/pagedoc_elements.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "properties/UnitProperty.h"
#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <memory>
#include <ostream>

// googletest finds this overload by argument lookup and uses it for failure messages, so a
// mismatch shows readable text. It is inline because several test sources include the header.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// An open page "page1" whose components are built from their classes with their
// entries appended through the page-document layer, the property sheet and the binding.
class BindingTest : public ProgramFolderTest {
public:
    void SetUp() override
    {
        // Comes first because the lines below already use m_dir and FormMain.
        ProgramFolderTest::SetUp();
        // logText() reads log/log.txt in this folder.
        QDir().mkpath(nativeDir() + QStringLiteral("log"));
        if (!FormMain->TreeView)
            FormMain->TreeView = new QTreeWidget(FormMain);
        FormMain->TreeView->clear();
        if (!FormProperty)
            FormProperty = new TFormProperty(FormMain);
        if (!FormMainFuFu)
            FormMainFuFu = new TFormMainFuFu(FormMain);
        // The trailing slash lets sub-folder names be appended directly, as the next two lines do.
        projectDir = m_dir->path() + QStringLiteral("/proj/");
        QDir().mkpath(projectDir + QStringLiteral("pages"));
        QDir().mkpath(projectDir + QStringLiteral("files"));
        FormMain->projectDir = platform::fs::designer(projectDir);
        FormMain->selectedNames.clear();
        doc = std::make_unique<platform::XmlDocument>();
        doc->loadFromText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page>\n\t<nameList>\n\t</nameList>\n"
                                         "\t<componet>\n\t</componet>\n\t<terminal></terminal>\n</page>\n"));
        // A borrowed pointer: doc keeps ownership, so TearDown has to null this before it resets
        // doc.
        FormMain->XMLDocumentPage = doc.get();
        host = std::make_unique<QWidget>();
        page = new platform::TForm(FormMain, host.get());
        page->setName(QStringLiteral("jForm1"));
        FormMain->currentPageForm = page;
        binding::writeProbe = nullptr;
    }
    void TearDown() override
    {
        // The probe is global; one left set by a test that stopped early would throw inside a
        // later test's writes.
        binding::writeProbe = nullptr;
        FormMain->XMLDocumentPage = nullptr;
        FormMain->currentPageForm = nullptr;
        FormMain->selectedNames.clear();
        FormMain->TreeView->clear();
        host.reset();
        doc.reset();
        ProgramFolderTest::TearDown();
    }

    platform::XmlNode root() const { return doc->documentElement(); }
    // Looked up afresh on each call, so a test gets the current node even after a writer has
    // changed the entry.
    platform::XmlNode entry(const QString& name) const { return root().child(QStringLiteral("componet")).findChild(name); }
    QString get(const QString& name, const QString& element) const { return platform::childTextOf(entry(name), element); }
    void set(const QString& name, const QString& element, const QString& value)
    {
        entry(name).child(element).setText(value);
    }

    // A live component of the kind with its page entry, made as the drop makes it.
    QWidget* add(const QString& kind, const QString& name)
    {
        const pagedrop::KindRow* row = pagedrop::kindRow(kind);
        QWidget* c = nullptr;
        if (row)
            c = row->create(FormMain, page);
        else if (kind == QLatin1String("TJHotRectangle")) // hot spots are made on their picture
            c = new TJHotRectangle(FormMain, page);
        else if (kind == QLatin1String("TJHotOval"))
            c = new TJHotOval(FormMain, page);
        EXPECT_NE(c, nullptr) << kind.toStdString();
        // The live component and its page entry are tied by this name alone: select() finds the
        // one by it, entry() the other.
        static_cast<platform::TControl*>(c)->setName(name);
        pagedoc::appendEntry(root(), name, kind, QStringLiteral("jFormRoot"), {});
        return c;
    }
    void select(const QString& name)
    {
        // The class name comes from the live component, so add() must have run for this name
        // first.
        FormMain->selectedNames = QStringList{name};
        FormMainFuFu->readXml(platform::classNameOf(FormMain->getComponent(name)));
    }
    void write(const QString& suffix) { FormMainFuFu->writeXml(QStringLiteral("writeXml") + suffix); }

    QLineEdit* edit(const QString& name) const { return FormProperty->control<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return FormProperty->control<QComboBox>(name); }
    // A choice list holding exactly these items (the sheet is shared by the tests).
    QComboBox* filled(const QString& name, const QStringList& items)
    {
        QComboBox* c = combo(name);
        QStringList now;
        for (int i = 0; i < c->count(); ++i)
            now << c->itemText(i);
        // A list that already matches is left alone, including its current index, so callers set
        // the index they need afterwards. Refilling may emit change signals.
        if (now != items) {
            c->clear();
            c->addItems(items);
        }
        return c;
    }

    QString logText() const
    {
        QFile f(nativeDir() + QStringLiteral("log/log.txt"));
        // A log file that can't be opened reads as empty text, which is how tests see that nothing
        // was logged.
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    void addPageNode(const QString& caption, int id)
    {
        FormMain->TreeView->addTopLevelItem(TFormMain::newPageNode(caption, id));
    }

    std::unique_ptr<platform::XmlDocument> doc;
    std::unique_ptr<QWidget> host;
    platform::TForm* page = nullptr;
    QString projectDir;
};
