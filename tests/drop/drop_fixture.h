#pragma once
#include "components/UnitPropertyTabelRowColCount.h"
#include "drop/palettedrag.h"
#include "mainwindow/projects_fixture.h"
#include "pageload/mainFuLoadPage.h"
#include <QApplication>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <QSpinBox>

// The designer started headless with the project "drop" open in a framework: one page,
// page12.xml (html file index.html, terminal "PC中屏"), open in its tab.
class DropTest : public ProjectTest {
protected:
    void openProject(const QString& framework)
    {
        const QString native = copyFixture(QStringLiteral("drop/project"));
        QString main = QString::fromUtf8(testsupport::readBytes(native + QStringLiteral("main.xml")));
        main.replace(QStringLiteral("<frame>html5</frame>"), QStringLiteral("<frame>%1</frame>").arg(framework));
        testsupport::writeBytes(native + QStringLiteral("main.xml"), main.toUtf8());
        dir = platform::fs::designer(native);
        w->show();
        w->loadProject(dir, QStringLiteral("main.xml"));
        ASSERT_TRUE(w->projectOpen);
        select(12);
        w->openSelectedPage();
        ASSERT_EQ(w->currentTab, 0);
        ASSERT_NE(w->currentPageForm, nullptr);
        platform::ui::clearRecords();
    }

    // Selects the palette entry with this caption, in the palette mode that lists it.
    void pick(const QString& caption)
    {
        for (const char* mode : {"normal", "frame"}) {
            w->setPaletteMode(QLatin1String(mode));
            const QList<QListWidgetItem*> items = w->ListViewComponent->findItems(caption, Qt::MatchExactly);
            if (!items.isEmpty()) {
                w->ListViewComponent->clearSelection();
                w->ListViewComponent->setCurrentItem(items.first());
                items.first()->setSelected(true);
                return;
            }
        }
        FAIL() << "no palette entry " << caption.toStdString();
    }

    // Drags the selected palette entry onto the target as the windowing system does:
    // enter, move, drop; true when the target accepted it.
    bool drag(QWidget* target, QPoint at)
    {
        QMimeData data;
        data.setData(QLatin1String(palettedrag::kMimeType), QByteArray());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCoreApplication::sendPostedEvents(); // the rows-and-columns dialog opens after the drop
        return drop.isAccepted();
    }

    // Answers the next rows-and-columns dialog.
    void answerGridDialog(int rows, int cols, bool ok = true)
    {
        platform::ui::queueModal([=, this](QDialog* d) {
            auto* dialog = qobject_cast<TFormPropertyTabelRowColCount*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            lastDialogTitle = dialog->windowTitle();
            lastColumnsEnabled = dialog->SpinEditCol->isEnabled();
            if (rows > 0)
                dialog->SpinEditRow->setValue(rows);
            if (cols > 0)
                dialog->SpinEditCol->setValue(cols);
            if (ok) {
                dialog->ButtonOkClick();
                return int(QDialog::Accepted);
            }
            dialog->ButtonCancelClick();
            return int(QDialog::Rejected);
        });
    }

    // Drops the palette entry with this caption; the name of the new component, or
    // empty when none was made.
    QString dropNew(const QString& caption, QWidget* target, QPoint at)
    {
        pick(caption);
        const QStringList before = names();
        if (!drag(target, at))
            return QStringLiteral("<refused>");
        // The reading-order step may move the new name anywhere in the list.
        QStringList added = names();
        for (const QString& n : before)
            added.removeOne(n);
        return added.size() == 1 ? added.first() : QString();
    }

    QWidget* page() const { return w->currentPageForm; }
    QWidget* control(const QString& name) const { return w->getComponent(name); }
    QStringList names() const
    {
        QStringList out;
        for (const platform::XmlNode& n : w->pageDocument().documentElement().child(QStringLiteral("nameList")).children())
            out << n.text();
        return out;
    }
    platform::XmlNode entry(const QString& name) const
    {
        return w->pageDocument().documentElement().child(QStringLiteral("componet")).findChild(name);
    }
    QString value(const QString& name, const QString& element) const
    {
        const platform::XmlNode e = entry(name);
        return e.isNull() ? QStringLiteral("<no entry>") : docread::childText(e, element);
    }
    QStringList elementNames(const QString& name) const
    {
        QStringList out;
        for (const platform::XmlNode& c : entry(name).children())
            out << c.nodeName();
        return out;
    }
    QString pageFile() const { return native(QStringLiteral("pages/page12.xml")); }
    QByteArray pageBytes() const { return testsupport::readBytes(pageFile()); }
    QString undoDir() const { return nativeDir() + QStringLiteral("temp/redo/") + w->undoSession + QLatin1Char('/'); }
    int snapshotCount() const
    {
        QStringList out = QDir(undoDir()).entryList({QStringLiteral("page12.*")}, QDir::Files);
        out.removeAll(QStringLiteral("page12.saved"));
        return int(out.size());
    }

    QString lastDialogTitle;
    bool lastColumnsEnabled = true;
};
