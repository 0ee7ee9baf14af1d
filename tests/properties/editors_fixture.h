/*
 * Replaces the components of page 3 in its XML file with the ones a test lists, reopens the page
 * in the running designer and drives the modal item editors on it. A test calls openPage, then
 * selectOnly, then run, because the editor opens for the selected component. run queues the test's
 * lambda, which does its clicking while the dialog is up. The remaining helpers turn widgets and
 * recorded messages into string lists that can be compared whole.
 */
#pragma once
#include "mainwindow/pagedoc_elements.h"
#include "mainwindow/tabs_fixture.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include <QLabel>
#include <QToolButton>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>

// Page 3 of the "tabs" project rebuilt from a page file the test writes, then opened in the
// started designer, with one component selected: the set-up the sheet's "..." buttons
// open the item editors from.
class EditorsTest : public TabsTest {
protected:
    // The name needs a page prefix with an underscore, since openPage takes the htmlId from what
    // follows the first one.
    struct Part {
        QString name, kind, pareant;
        QStringList rows; // `list`/`name` texts
    };
    // Writes page 3 with these components (each appended as the drop appends it) and opens it.
    void openPage(const QList<Part>& parts)
    {
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("pages\\page3.xml"));
        platform::XmlNode root = doc.documentElement();
        // Emptying the three containers leaves only the listed parts, so what page 3 held before
        // can't affect a test.
        root.child(QStringLiteral("nameList")).removeAllChildren();
        root.child(QStringLiteral("componet")).removeAllChildren();
        root.child(QStringLiteral("comments")).removeAllChildren();
        int top = 10;
        for (const Part& p : parts) {
            // Numbers start at 0, as the loader needs them to be numbers.
            QHash<QString, QString> values;
            for (const QString& element : pagedoc::creationElements(p.kind))
                if (const pagedoc::ElementInfo* info = pagedoc::element(element))
                    if (info->form == pagedoc::Form::Integer || info->form == pagedoc::Form::IndexOf
                        || info->form == pagedoc::Form::IntegerOrEmpty)
                        values.insert(element, QStringLiteral("0"));
            for (const char* number : {"bright", "colNumber", "colNum"})
                values.insert(QLatin1String(number), QStringLiteral("0"));
            // Set after the zero defaults on purpose: insert replaces a value already stored under
            // the same key.
            values.insert(QStringLiteral("left"), QStringLiteral("10"));
            values.insert(QStringLiteral("top"), QString::number(top));
            values.insert(QStringLiteral("width"), QStringLiteral("300"));
            values.insert(QStringLiteral("height"), QStringLiteral("200"));
            // Everything after the first underscore, so page3_jListBox1 gives jListBox1.
            values.insert(QStringLiteral("htmlId"), p.name.section(QLatin1Char('_'), 1));
            platform::XmlNode e = pagedoc::appendEntry(root, p.name, p.kind, p.pareant, values);
            top += 10;
            platform::XmlNode list = e.child(QStringLiteral("list"));
            for (const QString& r : p.rows)
                list.addChild(QStringLiteral("name")).setText(r);
            if (p.rows.isEmpty())
                e.removeChild(list);
        }
        doc.saveToFile(dir + QStringLiteral("pages\\page3.xml"));
        open(3);
        // A failed ASSERT leaves only this helper; a test that must stop too wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(w->currentPageForm, nullptr);
        // Drops what opening the page recorded, so messageTexts gives only later messages.
        platform::ui::clearRecords();
    }
    void selectOnly(const QString& name)
    {
        w->clearSelection();
        QWidget* c = w->getComponent(name);
        ASSERT_NE(c, nullptr) << name.toStdString() << "\n" << log().toStdString();
        w->selectComponent(c);
        ASSERT_EQ(w->selectedNames.value(0), name);
    }
    // Runs the dialog the opener shows: `drive` gets it and gives the result code.
    template <class Dialog>
    void run(void (*opener)(), const std::function<int(Dialog*)>& drive, const std::function<void()>& open = {})
    {
        bool driven = false;
        // Queued before the opener runs, since a modal dialog would otherwise hold up the test
        // there. The lambda captures locals by reference, so it must run before this function
        // returns.
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<Dialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            driven = true;
            return drive(dialog);
        });
        if (open)
            open();
        else
            opener();
        // Still false when no dialog came up or it was of another class, so checks in a lambda
        // that never ran can't pass unnoticed.
        ASSERT_TRUE(driven);
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QStringList rows(QTreeWidget* view)
    {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << TFormFunction::getListRow(view, i);
        return out;
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("message"))
                out << r.text;
        return out;
    }
};
