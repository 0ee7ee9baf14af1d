/*
 * Lets a test write page files into a copied project, open one in the designer and inspect the log
 * and the live widgets. openProject() has to come first, because it sets the dir from which page()
 * and save() build their paths. A Page is edited in memory and reaches the designer only through
 * its file, so save() must precede open().
 */
#pragma once
#include "canvas/UnitMarks.h"
#include "mainwindow/kinds.h"
#include "mainwindow/pagedoc_elements.h"
#include "mainwindow/projects_fixture.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/controls.h"
#include <QFile>
#include <QHash>
#include <functional>

// The designer headless on the "tabs" project (pages 1 to 3) switched to one
// framework, with helpers that write page documents and read back the canvas.
class LoaderTest : public ProjectTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because w is used right after it. No project is opened here,
        // which leaves the framework to each test.
        ProjectTest::SetUp();
        w->show();
    }

    void openProject(const QString& framework = QStringLiteral("Jquery"))
    {
        const QString native = copyFixture(QStringLiteral("projects/tabs"));
        dir = platform::fs::designer(native);
        platform::XmlDocument project;
        project.loadFromFile(dir + QStringLiteral("main.xml"));
        // The framework must be in main.xml before loadProject() reads it; only the copy is
        // changed.
        project.documentElement().child(QStringLiteral("frame")).setText(framework);
        project.saveToFile(dir + QStringLiteral("main.xml"));
        w->loadProject(dir, QStringLiteral("main.xml"));
        // A failed ASSERT leaves only this helper. Called from SetUp, it makes GoogleTest skip the
        // test body; called from a body, the body runs on.
        ASSERT_TRUE(w->projectOpen);
    }

public:
    // A page document to fill: the fixture's page file, emptied of components.
    struct Page {
        platform::XmlDocument doc;
        int id = 0;
        platform::XmlNode root() const { return doc.documentElement(); }
        // Appends an entry; `values` beyond geometry default to what a new component gets.
        platform::XmlNode add(const QString& name, const QString& kind, const QString& pareant,
                              QHash<QString, QString> values = {})
        {
            static const QHash<QString, QString> integers = {
                {"left", "10"},     {"top", "10"},        {"width", "120"},       {"height", "60"},
                {"bright", "0"},    {"rowCount", "2"},    {"colCount", "2"},      {"boderLine", "1"},
                {"ScrollBar", "1"}, {"colNum", "4"},      {"tabsWidth", "30"},    {"colNumber", "1"},
                {"showColNumber", "1"}, {"maxValue", "100"}, {"minValue", "0"},  {"sliderPosition", "50"},
                {"width1", "60"},   {"width2", "60"},     {"width3", "60"},       {"width4", "60"},
                {"width5", "60"},   {"height1", "40"},    {"height2", "40"},      {"height3", "40"},
                {"height4", "40"},  {"height5", "40"},    {"height6", "40"},
            };
            // Values from the caller win, as defaults fill only missing keys. The loop after
            // appendEntry() then adds what that call left out, so even a button ends up with a
            // rowCount.
            for (auto it = integers.begin(); it != integers.end(); ++it)
                if (!values.contains(it.key()))
                    values.insert(it.key(), it.value());
            platform::XmlNode entry = pagedoc::appendEntry(root(), name, kind, pareant, values);
            // Elements a kind's later write commands add, present as they would be.
            for (auto it = values.begin(); it != values.end(); ++it)
                if (!entry.hasChild(it.key()))
                    entry.child(it.key()).setText(it.value());
            return entry;
        }
        void set(const QString& name, const QString& element, const QString& text)
        {
            root().child(QStringLiteral("componet")).child(name).child(element).setText(text);
        }
    };

protected:
    std::unique_ptr<Page> page(int id)
    {
        auto p = std::make_unique<Page>();
        p->id = id;
        p->doc.loadFromFile(dir + QStringLiteral("pages\\page%1.xml").arg(id));
        // Entries and the name list are emptied together so that no name outlives its component;
        // the page's other elements stay as the fixture has them.
        p->root().child(QStringLiteral("componet")).removeAllChildren();
        p->root().child(QStringLiteral("nameList")).removeAllChildren();
        return p;
    }
    void save(const Page& p) { p.doc.saveToFile(dir + QStringLiteral("pages\\page%1.xml").arg(p.id)); }

    void open(int id)
    {
        select(id);
        w->openSelectedPage();
    }

    QString log() const
    {
        // Reads the whole file afresh on each call and gives an empty string if it cannot be
        // opened.
        QFile f(nativeDir() + QStringLiteral("log/log.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    // Counts occurrences, not lines: a text that appears twice in one line counts twice.
    int logged(const QString& what) const { return int(log().count(what)); }

    QWidget* control(const QString& name) const { return w->getComponent(name); }

    // Named controls below a widget, depth first in child order: name, class,
    // parent, geometry, visibility, one per line.
    static QString listing(QWidget* root)
    {
        QStringList lines;
        std::function<void(QWidget*)> walk = [&](QWidget* parent) {
            // Qt keeps children in stacking order, and raise() or lower() moves a widget within
            // it, so the listing also records which sibling lies on top.
            for (QObject* o : parent->children()) {
                auto* child = qobject_cast<QWidget*>(o);
                if (!child)
                    continue;
                // Unnamed widgets and those that are not a TControl get no line but are still
                // walked below, so named controls inside them appear. Positions are relative to
                // the direct parent, and visibility is judged up to root, whether or not root
                // itself is shown.
                if (!child->objectName().isEmpty() && qobject_cast<platform::TControl*>(child))
                    lines << QStringLiteral("%1 %2 %3 %4,%5,%6,%7 %8")
                                 .arg(child->objectName(), platform::classNameOf(child), parent->objectName())
                                 .arg(child->x())
                                 .arg(child->y())
                                 .arg(child->width())
                                 .arg(child->height())
                                 .arg(child->isVisibleTo(root) ? QStringLiteral("shown") : QStringLiteral("hidden"));
                walk(child);
            }
        };
        walk(root);
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
};
