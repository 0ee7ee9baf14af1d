/*
 * Gives layout tests an open page without loading a project: FormMain's project and tab fields are
 * filled in by hand, a small XML document serves as the page, and add() creates a control together
 * with its entry. Layout code works on this state through the global FormMain, so a page must be
 * open before pageSize() or add() is called, and parents must be added before their children.
 * geo() reads the control and stored() reads the document, which lets a test tell whether a pass
 * changed one or both.
 */
#pragma once
#include "layout/layoutPass.h"
#include "layout/mainLayout.h"
#include "layout/mainLayoutBootstrap.h"
#include "layout/mainLayoutMui.h"
#include "mainwindow/main.h"
#include "mainwindow/pagedoc_elements.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRect>
#include <QWidget>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads sit in the global
// namespace beside the Qt types; a rectangle prints as 10,105 580x20.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

using V = QHash<QString, QString>;
inline const QString kRoot = QStringLiteral("jFormRoot");

// An open page of one framework, built straight from component classes and page
// entries: a page form "jForm1" with page1's document, a project folder on disk.
class LayoutTest : public ProgramFolderTest {
public:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The layout forms are globals, created once and kept for later tests, so TearDown leaves
        // them alone.
        if (!FormLayout)
            FormLayout = new TFormLayout(FormMain);
        if (!FormMainLayoutBootstrap)
            FormMainLayoutBootstrap = new TFormMainLayoutBootstrap(FormMain);
        if (!FormMainLayoutMui)
            FormMainLayoutMui = new TFormMainLayoutMui(FormMain);
        FormMain->loadComponentStyles();
        // A fixed work area keeps results independent of the screen; TearDown lifts it again.
        TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
        openPage();
    }
    void TearDown() override
    {
        closePage();
        // FormMain outlives the test, so what framework() changed is put back to html5 and 12.
        FormMain->projectFrame = QStringLiteral("html5");
        FormMain->defaultFontSize = QStringLiteral("12");
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    // A fresh empty page in the open tab (the framework stays).
    void openPage()
    {
        // projectDir keeps the native form for the tests' own file access, while FormMain gets the
        // path converted by designer().
        projectDir = m_dir->path() + QStringLiteral("/proj/");
        QDir().mkpath(projectDir + QStringLiteral("pages"));
        QDir().mkpath(projectDir + QStringLiteral("files"));
        FormMain->projectDir = platform::fs::designer(projectDir);
        // The three tab lists run in parallel, one element per tab, and currentTab is the index
        // into them.
        FormMain->tabPageFiles = QStringList{QStringLiteral("page1.xml")};
        FormMain->tabPageIds = QStringList{QStringLiteral("1")};
        FormMain->tabSelections = QStringList{QString()};
        FormMain->currentTab = 0;
        FormMain->selectedNames.clear();
        FormMain->relayoutOnSelect = QStringLiteral("1");
        doc = std::make_unique<platform::XmlDocument>();
        doc->loadFromText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page>\n\t<nameList>\n\t</nameList>\n"
                                         "\t<componet>\n\t</componet>\n\t<pageWidth>1024</pageWidth>\n"
                                         "\t<pageHeight>768</pageHeight>\n\t<terminal></terminal>\n</page>\n"));
        FormMain->XMLDocumentPage = doc.get();
        host = std::make_unique<QWidget>();
        host->resize(1400, 1000);
        page = new platform::TForm(FormMain, host.get());
        page->setName(QStringLiteral("jForm1"));
        // The form is larger than the page; a right edge is reckoned from pageWidth in the
        // document, not from these 1300 pixels.
        page->setBounds(0, 0, 1300, 900);
        page->show();
        host->show();
        FormMain->currentPageForm = page;
    }
    void closePage()
    {
        // FormMain's pointers are cleared before the form and document are destroyed below, so it
        // is not left pointing at dead objects.
        FormMain->XMLDocumentPage = nullptr;
        FormMain->currentPageForm = nullptr;
        FormMain->selectedNames.clear();
        FormMain->currentTab = -1;
        FormMain->tabPageFiles.clear();
        FormMain->tabPageIds.clear();
        FormMain->tabSelections.clear();
        host.reset();
        doc.reset();
    }
    void reopenPage()
    {
        closePage();
        openPage();
    }

    void framework(const QString& name)
    {
        FormMain->projectFrame = name;
        // The default size goes with the framework; a label whose fontSize is unusable falls back
        // on it.
        FormMain->defaultFontSize = name == QLatin1String("Mobile_Html5_MUI") ? QStringLiteral("17")
                                    : name == QLatin1String("Bootstrap")      ? QStringLiteral("14")
                                                                              : QStringLiteral("12");
    }
    void pageSize(int w, int h)
    {
        root().child(QStringLiteral("pageWidth")).setText(QString::number(w));
        root().child(QStringLiteral("pageHeight")).setText(QString::number(h));
    }
    platform::XmlNode root() const { return doc->documentElement(); }

    // A component of class T named `name` on `pareant` ("jFormRoot" for the page), with
    // its control and its entry at the same bounds.
    template <class T>
    T* add(const QString& name, const QString& pareant, const QRect& r, QHash<QString, QString> values = {})
    {
        // A parent other than the page is looked up by name, so it must have been added already.
        QWidget* parent = pareant == QLatin1String("jFormRoot") ? static_cast<QWidget*>(page)
                                                                : FormMain->getComponent(pareant);
        auto* c = new T(FormMain, parent);
        c->setName(name);
        c->setBounds(r.x(), r.y(), r.width(), r.height());
        c->show();
        // insert() replaces, so bounds passed in values lose to r; pareant and type are written
        // last and win in the same way.
        values.insert(QStringLiteral("left"), QString::number(r.x()));
        values.insert(QStringLiteral("top"), QString::number(r.y()));
        values.insert(QStringLiteral("width"), QString::number(r.width()));
        values.insert(QStringLiteral("height"), QString::number(r.height()));
        const QString cls = c->className();
        pagedoc::appendEntry(root(), name, cls, pareant, {});
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            set(name, it.key(), it.value());
        set(name, QStringLiteral("pareant"), pareant);
        set(name, QStringLiteral("type"), cls);
        return c;
    }
    // Names a part of a composite as the loader does.
    void namePart(QWidget* part, const QString& name) { static_cast<platform::TControl*>(part)->setName(name); }

    platform::XmlNode entry(const QString& name) const
    {
        return root().child(QStringLiteral("componet")).findChild(name);
    }
    void set(const QString& name, const QString& element, const QString& value)
    {
        entry(name).child(element).setText(value);
    }
    QString get(const QString& name, const QString& element) const
    {
        // findChild() and the null test make an absent element read as an empty string.
        const platform::XmlNode n = entry(name).findChild(element);
        return n.isNull() ? QString() : n.text();
    }
    QRect geo(const QString& name) const { return FormMain->getComponent(name)->geometry(); }
    QRect stored(const QString& name) const
    {
        // toInt() yields 0 for missing or non-integer text, so a 0 here can also mean that no
        // number was stored.
        return QRect(get(name, QStringLiteral("left")).toInt(), get(name, QStringLiteral("top")).toInt(),
                     get(name, QStringLiteral("width")).toInt(), get(name, QStringLiteral("height")).toInt());
    }
    QStringList order() const
    {
        // This is document order, the thing reordering changes; nameListOrder() reads the second
        // list, which must stay in step with it.
        QStringList out;
        for (const platform::XmlNode& e : root().child(QStringLiteral("componet")).children())
            out << e.findChild(QStringLiteral("name")).text();
        return out;
    }
    QStringList nameListOrder() const
    {
        QStringList out;
        for (const platform::XmlNode& e : root().child(QStringLiteral("nameList")).children())
            out << e.text();
        return out;
    }
    // openPage() creates the folder but not this file, so its presence shows that a pass wrote the
    // page. reopenPage() does not delete it.
    QString pageFileNative() const { return projectDir + QStringLiteral("pages/page1.xml"); }
    QString logText() const
    {
        QFile f(nativeDir() + QStringLiteral("log/log.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    std::unique_ptr<platform::XmlDocument> doc;
    std::unique_ptr<QWidget> host;
    // Assigned by openPage() and not cleared by closePage(), so it is usable only while a page is
    // open.
    platform::TForm* page = nullptr;
    QString projectDir;
};
