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
        root.child(QStringLiteral("nameList")).removeAllChildren();
        root.child(QStringLiteral("componet")).removeAllChildren();
        root.child(QStringLiteral("comments")).removeAllChildren();
        int top = 10;
        for (const Part& p : parts) {
            platform::XmlNode e = pagedoc::appendEntry(root, p.name, p.kind, p.pareant,
                                                       {{QStringLiteral("left"), QStringLiteral("10")},
                                                        {QStringLiteral("top"), QString::number(top)},
                                                        {QStringLiteral("width"), QStringLiteral("300")},
                                                        {QStringLiteral("height"), QStringLiteral("200")},
                                                        {QStringLiteral("htmlId"), p.name.section(QLatin1Char('_'), 1)}});
            top += 10;
            platform::XmlNode list = e.child(QStringLiteral("list"));
            for (const QString& r : p.rows)
                list.addChild(QStringLiteral("name")).setText(r);
            if (p.rows.isEmpty())
                e.removeChild(list);
        }
        doc.saveToFile(dir + QStringLiteral("pages\\page3.xml"));
        open(3);
        ASSERT_NE(w->currentPageForm, nullptr);
        platform::ui::clearRecords();
    }
    void selectOnly(const QString& name)
    {
        w->clearSelection();
        QWidget* c = w->getComponent(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        w->selectComponent(c);
        ASSERT_EQ(w->selectedNames.value(0), name);
    }
    // Runs the dialog the opener shows: `drive` gets it and gives the result code.
    template <class Dialog>
    void run(void (*opener)(), const std::function<int(Dialog*)>& drive)
    {
        bool driven = false;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<Dialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            driven = true;
            return drive(dialog);
        });
        opener();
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
