#pragma once
#include "canvas/UnitMarks.h"
#include "mainwindow/pagedoc_elements.h"
#include "mainwindow/tabs_fixture.h"
#include "properties/UnitProperty.h"
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// Page 3 of the "tabs" project open in the started designer, emptied, and filled with
// components made from their classes, each with its page-document entry; the page
// file is then written once, so every test starts from a known text and snapshot count.
class CanvasEditTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        open(3);
        ASSERT_NE(w->currentPageForm, nullptr);
        form = w->currentPageForm;
        SetUpPage();
    }
    // An empty page: no components, no marks, nothing selected.
    void SetUpPage()
    {
        w->clearMultiSelection();
        w->clearSelection();
        platform::XmlNode root = w->pageDocument().documentElement();
        root.child(QStringLiteral("nameList")).removeAllChildren();
        root.child(QStringLiteral("componet")).removeAllChildren();
        QList<QPointer<QObject>> doomed;
        for (QObject* o : w->components())
            if (w->isDesignComponent(o) || qobject_cast<TMo*>(o) || qobject_cast<TFormMo*>(o)) // the loader's overlays too
                doomed << o;
        for (const QPointer<QObject>& o : doomed)
            if (o) // parts go with their component
                w->freeObject(o);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A component on `parent` (the page form when null) stored under `pareant`.
    template <class T>
    T* add(const QString& name, const QRect& r, QWidget* parent = nullptr,
           const QString& pareant = QStringLiteral("jFormRoot"))
    {
        auto* c = new T(w, parent ? parent : form);
        c->setName(name);
        c->setBounds(r.x(), r.y(), r.width(), r.height());
        c->show();
        const QString kind = platform::classNameOf(c);
        canvas::setHandlerSet(c, w->isContainer(kind) ? canvas::HandlerSet::container : canvas::HandlerSet::mouse);
        pagedoc::appendEntry(w->pageDocument().documentElement(), name, kind, pareant,
                             {{QStringLiteral("left"), QString::number(r.x())},
                              {QStringLiteral("top"), QString::number(r.y())},
                              {QStringLiteral("width"), QString::number(r.width())},
                              {QStringLiteral("height"), QString::number(r.height())}});
        return c;
    }
    // Writes the page as built: the baseline of file text and snapshots.
    void commit()
    {
        w->markModified();
        w->savePage(QStringLiteral("No Redo"));
        baseline = pageBytes(3);
        baseSnapshots = snapshotCount();
        platform::ui::clearRecords();
    }
    int snapshotCount() const { return int(snapshots(QStringLiteral("page3")).size()); }
    bool unchanged() const { return pageBytes(3) == baseline && snapshotCount() == baseSnapshots; }
    // An element of a component's entry as the page file holds it.
    QString inFile(const QString& name, const QString& element) const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(pageFile(3));
        const platform::XmlNode e = doc.documentElement().findChild(QStringLiteral("componet")).findChild(name);
        const platform::XmlNode v = e.isNull() ? e : e.findChild(element);
        return v.isNull() ? QStringLiteral("<none>") : v.text();
    }
    QString inDoc(const QString& name, const QString& element) const
    {
        const platform::XmlNode e = w->pageDocument().documentElement().findChild(QStringLiteral("componet")).findChild(name);
        const platform::XmlNode v = e.isNull() ? e : e.findChild(element);
        return v.isNull() ? QStringLiteral("<none>") : v.text();
    }
    QStringList section(const char* which, bool fromFile = true) const
    {
        platform::XmlDocument doc;
        platform::XmlNode root;
        if (fromFile) {
            doc.loadFromFile(pageFile(3));
            root = doc.documentElement();
        } else {
            root = w->pageDocument().documentElement();
        }
        QStringList out;
        for (const platform::XmlNode& n : root.findChild(QLatin1String(which)).children())
            out << (QLatin1String(which) == QLatin1String("nameList") ? n.text() : n.nodeName());
        return out;
    }
    QWidget* grip(const char* name) const { return w->getComponent(QLatin1String(name)); }
    QRect bounds(const QString& name) const
    {
        QWidget* c = w->getComponent(name);
        return c ? c->geometry() : QRect();
    }
    QString errors() const { return log(); }

    // Real mouse events through the application, as the window system delivers them.
    static void press(QWidget* on, const QPoint& at, Qt::MouseButton b = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(on, b, mods, at);
    }
    static void moveTo(QWidget* on, const QPoint& at) { QTest::mouseMove(on, at); }
    static void release(QWidget* on, const QPoint& at, Qt::MouseButton b = Qt::LeftButton,
                        Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseRelease(on, b, mods, at);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w->EditPageKeyDown, Qt::Key(k), mods);
    }

    QWidget* form = nullptr;
    QByteArray baseline;
    int baseSnapshots = 0;
};
