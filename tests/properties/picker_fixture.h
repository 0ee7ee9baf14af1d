#pragma once
#include "mainwindow/projects_fixture.h"
#include "properties/UnitProperty.h"
#include "support/testutil.h"
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

// The designer with the project "pickers" open on page 1 "首页":
//   1 首页: button btn, anchor top, iframe frm, holder showing page 3, label msg, dialog dlg
//   2 列表 (child of 1): anchor mid, left-right frame set fs, iframe side
//   3 嵌入: label inner, dialog dlg3
//   4 六区: six-frame set six
//   5 越界: its file name leaves the pages folder
class PickerTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        w->show();
        openFixture(QStringLiteral("pickers"));
        ASSERT_TRUE(w->projectOpen);
        select(1);
        w->openSelectedPage();
        ASSERT_EQ(w->tabPageIds.value(w->currentTab), QStringLiteral("1"));
        platform::ui::clearRecords();
    }

    // Runs `drive` on the picker `open` shows (cast to P); the picker must have been shown.
    template <class P> void drive(const std::function<void()>& open, const std::function<void(P*)>& drive)
    {
        bool shown = false;
        platform::ui::queueModal([&](QDialog* d) {
            auto* picker = qobject_cast<P*>(d);
            if (!picker)
                return int(QDialog::Rejected);
            shown = true;
            drive(picker);
            return d->result();
        });
        open();
        ASSERT_TRUE(shown);
    }

    // The tree as "text(tag)" lines, two blanks per level.
    static QStringList lines(QTreeWidget* tree)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0) + QLatin1Char('(')
                       + QString::number((*it)->data(0, Qt::UserRole).toInt()) + QLatin1Char(')');
        }
        return out;
    }
    // The node reached by texts from the top level.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QStringList& path)
    {
        QTreeWidgetItem* at = nullptr;
        for (const QString& text : path) {
            QTreeWidgetItem* next = nullptr;
            const int n = at ? at->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < n && !next; ++i) {
                QTreeWidgetItem* c = at ? at->child(i) : tree->topLevelItem(i);
                if (c->text(0) == text)
                    next = c;
            }
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }
    // A click on a node as the user makes it.
    static void click(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
    }
    QString sheet(const char* name) const { return FormProperty->edit(QLatin1String(name))->text(); }
    void setSheet(const char* name, const QString& text) { FormProperty->edit(QLatin1String(name))->setText(text); }
};

// An editor window as the list, menu and tabs editors present themselves to the pickers:
// a dialog of that name with its named controls.
struct EditorStandIn {
    QDialog form;
    QTreeWidget* ListBox = nullptr;  // list and tabs editors
    QTreeWidget* TreeView = nullptr; // menu editor
    QHash<QString, QListWidget*> lists;
    QHash<QString, QLineEdit*> edits;

    explicit EditorStandIn(const QString& name, int columns)
    {
        form.setObjectName(name);
        ListBox = new QTreeWidget(&form);
        ListBox->setObjectName(QStringLiteral("ListBox"));
        ListBox->setColumnCount(columns);
        TreeView = new QTreeWidget(&form);
        TreeView->setObjectName(QStringLiteral("TreeView"));
        for (const char* e : {"EditLink", "EditTarget", "EditAction", "EditIcon", "EditImage"}) {
            auto* edit = new QLineEdit(&form);
            edit->setObjectName(QLatin1String(e));
            edits.insert(QLatin1String(e), edit);
        }
        for (const char* l : {"ListBoxLink", "ListBoxTarget", "ListBoxAction", "ListBoxTreeId", "ListBoxTreeLinkId",
                              "ListBoxTreeTargetId", "ListBoxTreeActionId", "ListBoxTreeIcon", "ListBoxTreeBadge",
                              "ListBoxTreeButtonColor", "ListBoxTreeIsTitle"}) {
            auto* list = new QListWidget(&form);
            list->setObjectName(QLatin1String(l));
            lists.insert(QLatin1String(l), list);
        }
    }
    QStringList entries(const char* list) const
    {
        QStringList out;
        QListWidget* l = lists.value(QLatin1String(list));
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    QString edit(const char* name) const { return edits.value(QLatin1String(name))->text(); }
};
