#pragma once
#include "mainwindow/pagedoc_elements.h"
#include "mainwindow/tabs_fixture.h"
#include "platform/ini.h"
#include "properties/UnitProperty.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

// Page 3 of the "tabs" project open in the started designer; helpers to put entries on it and
// to drive the editors through their widgets.
class TextEditorsTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        // The window's first activation (queued when it was shown) opens the welcome or
        // login window; run inside an editor's web view loop, it took the answer queued
        // for the editor. Here it has run already.
        w->activated = QStringLiteral("1");
        open(3);
        ASSERT_EQ(w->currentTab, 0);
        platform::ui::clearRecords();
    }

    // A component entry on page 3, selected alone.
    platform::XmlNode addEntry(const QString& name, const QString& kind, const QString& htmlId,
                               const QHash<QString, QString>& values = {})
    {
        QHash<QString, QString> all = values;
        all.insert(QStringLiteral("htmlId"), htmlId);
        platform::XmlNode entry = pagedoc::appendEntry(w->pageDocument().documentElement(), name, kind,
                                                       QStringLiteral("jFormRoot"), all);
        w->selectedNames = {name};
        return entry;
    }
    // Writes the page as it stands: the baseline of file text and snapshots.
    void commit()
    {
        w->markModified();
        w->savePage(QStringLiteral("No Redo"));
        baseline = pageBytes(3);
        baseSnapshots = int(snapshots(QStringLiteral("page3")).size());
        platform::ui::clearRecords();
    }
    bool pageUnchanged() const
    {
        return pageBytes(3) == baseline && int(snapshots(QStringLiteral("page3")).size()) == baseSnapshots;
    }
    int newSnapshots() const { return int(snapshots(QStringLiteral("page3")).size()) - baseSnapshots; }
    QString setting(const QString& key) const
    {
        return platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), key, QStringLiteral("<none>"));
    }

    // Keys as the keyboard delivers them to a widget.
    static void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(target, &release);
    }
    static void type(QWidget* target, const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                key(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else if (c == QLatin1Char(' '))
                key(target, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            else
                key(target, Qt::Key_unknown, Qt::NoModifier, QString(c));
        }
    }

    QByteArray baseline;
    int baseSnapshots = 0;
};
