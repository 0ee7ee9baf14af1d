#pragma once
#include "mainwindow/projects_fixture.h"
#include "platform/controls.h"
#include <QComboBox>
#include <QDirIterator>
#include <QFile>

// The designer started headless and shown on a 1200 x 800 work area, with the
// project "tabs" open: pages 1 "首页", 2 "列表" (child of 1) and 3 "详情".
class TabsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        w->show();
        openFixture(QStringLiteral("tabs"));
        ASSERT_TRUE(w->projectOpen);
        platform::ui::clearRecords();
    }

    // Opens a page the way the page tree does.
    void open(int id)
    {
        select(id);
        w->openSelectedPage();
    }
    platform::TControl* strip(const QString& name) const { return dynamic_cast<platform::TControl*>(w->findComponent(name)); }
    static int rightOf(const QWidget* c) { return c->x() + c->width(); }
    // Labels and close images follow each other without gaps from the strip start;
    // each bevel lies under its label.
    void expectPackedStrip() const
    {
        int x = rightOf(w->tabStripBegin);
        for (int i = 0; i < w->tabPageIds.size(); ++i) {
            const auto* label = strip(w->tabLabelNames[i]);
            const auto* bevel = strip(w->tabBevelNames[i]);
            const auto* image = strip(w->tabCloseImageNames[i]);
            ASSERT_TRUE(label && bevel && image);
            EXPECT_EQ(label->x(), x) << i;
            EXPECT_EQ(bevel->x(), x) << i;
            EXPECT_EQ(bevel->width(), label->width()) << i;
            EXPECT_EQ(image->x(), rightOf(label)) << i;
            x = rightOf(image);
        }
        EXPECT_EQ(w->tabStripEnd, x);
    }
    QString pageFile(int id) const { return native(QStringLiteral("pages/page%1.xml").arg(id)); }
    QByteArray pageBytes(int id) const { return testsupport::readBytes(pageFile(id)); }
    // The native undo folder of the open project.
    QString undoDir() const { return nativeDir() + QStringLiteral("temp/redo/") + w->undoSession + QLatin1Char('/'); }
    QStringList snapshots(const QString& base) const
    {
        QStringList out = QDir(undoDir()).entryList({base + QStringLiteral(".*")}, QDir::Files, QDir::Name);
        out.removeAll(base + QStringLiteral(".saved"));
        return out;
    }
    QByteArray snapshot(const QString& base, int k) const
    {
        return testsupport::readBytes(undoDir() + base + QLatin1Char('.') + QString::number(k));
    }
    // A change of the current page as the property sheet makes one.
    void change(const QString& width)
    {
        w->pageDocument().documentElement().child(QStringLiteral("pageWidth")).setText(width);
        w->markModified();
    }
    QString widthInFile(int id) const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(pageFile(id));
        return doc.documentElement().findChild(QStringLiteral("pageWidth")).text();
    }
    // One undo command; it must land on snapshot k.
    void undoTo(int k)
    {
        w->undoPage();
        ASSERT_EQ(w->tabUndoPos[w->currentTab], QString::number(k));
    }
    void saveCommand()
    {
        w->savePage(QStringLiteral("redo"));
        w->markSaved(w->currentTab);
    }
    QStringList confirms() const
    {
        QStringList out;
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("confirm"))
                out << r.text;
        return out;
    }
    QWidget* control(const QString& name) const { return w->getComponent(name); }
    QString picture(const QString& name) const
    {
        QObject* o = w->findComponent(name);
        return o ? o->property("picture").toString() : QStringLiteral("<none>");
    }
};
