/*
 * Checks the template library end to end by driving the main window's commands and reading the
 * folders they leave. Modal dialogs are answered by handlers queued before the command that opens
 * them, and library() then reads model/model.xml from disk, so what is compared is what was
 * written. The single test is one chain: the export holds what saving, renaming and deleting left
 * behind, and both imports read that package. The program folder in use is set by w->appPath,
 * which importInto() switches and the test puts back at the end.
 */
#include "libraries/UnitModelPackage.h"
#include "libraries/UnitSaveModel.h"
#include "libraries/library_manager.h"
#include "mainwindow/tabs_fixture.h"
#include "settings/NewPage.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace template_flow_test {

using platform::XmlNode;
using platform::ui::Answer;

// One template's life: saved from a page, offered by the new-page dialog of its
// framework, renamed and moved in the manager, exported, and imported into a fresh
// installation with each kind of answer.
class TemplateFlowTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        open(3);
    }
    // "category: name/file ..." per category of one framework of a program folder's library.
    static QStringList library(const QString& program, const char* frame)
    {
        // Parses the file anew on each call, so it sees what the window has saved. A category A
        // holding model m in m.xml gives "A: m/m.xml" and an empty one gives "A:", which lets the
        // test look for lines extended at their end.
        platform::XmlDocument doc;
        doc.loadFromFile(program + QStringLiteral("model/model.xml"));
        QStringList out;
        for (const XmlNode& c : doc.documentElement().findChild(QLatin1String(frame)).children()) {
            QString line = docread::childText(c, QStringLiteral("name")) + QLatin1Char(':');
            for (const XmlNode& m : c.findChild(QStringLiteral("models")).children())
                line += QLatin1Char(' ') + docread::childText(m, QStringLiteral("name")) + QLatin1Char('/')
                        + docread::childText(m, QStringLiteral("file"));
            out << line;
        }
        return out;
    }
    void saveTemplate(const char* name)
    {
        // The handler has to be queued first, because showSaveModelDialog() opens the dialog
        // modally. Index 0 files the template under the first category, where the test later looks
        // for it.
        platform::ui::queueModal([name](QDialog* d) {
            auto* dialog = qobject_cast<TFormSaveModel*>(d);
            dialog->EditName->setText(QString::fromUtf8(name));
            dialog->ComboBoxType->setCurrentIndex(0);
            dialog->Button1->click();
            return dialog->result();
        });
        w->showSaveModelDialog();
    }
    bool offeredByNewPage(const QString& name)
    {
        // A new dialog for each question, so it is built from the current library and from
        // w->projectFrame at that moment.
        TFormNewPage dialog(w);
        for (const XmlNode& c : dialog.frameworkNode().children())
            for (const XmlNode& m : c.findChild(QStringLiteral("models")).children())
                if (docread::childText(m, QStringLiteral("name")) == name)
                    return true;
        return false;
    }
    // Imports the package into `program` (a fresh installation) with these answers.
    QStringList importInto(const QString& program, const QString& mdl, const QList<Answer>& answers)
    {
        // The window stays on this folder after the call; the caller has to set appPath back.
        w->appPath = platform::fs::designer(program);
        platform::ui::clearRecords();
        platform::ui::queueText(platform::fs::designer(mdl));
        platform::ui::queueModal([answers](QDialog* d) {
            auto* dialog = qobject_cast<TFormImportModel*>(d);
            // Queued in the order in which the collisions will be met; the click then starts the
            // import that asks.
            for (Answer a : answers)
                platform::ui::queueAnswer(a);
            dialog->ButtonOk->click();
            return dialog->result();
        });
        w->importModelPackage();
        QStringList asked;
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("questionToAll"))
                asked << r.text;
        return asked;
    }
};

TEST_F(TemplateFlowTest, SavedManagedExportedAndImported)
{
    const QString program = nativeDir();
    const QStringList shipped = library(program, "Jquery");
    // Two categories are needed for the move from the first to the last to show.
    ASSERT_GE(shipped.size(), 2);
    saveTemplate("我的模板");
    saveTemplate("草稿");
    EXPECT_TRUE(offeredByNewPage(QStringLiteral("我的模板")));
    w->projectFrame = QStringLiteral("html5");
    EXPECT_FALSE(offeredByNewPage(QStringLiteral("我的模板")));
    w->projectFrame = QStringLiteral("Jquery");

    // Cuts the category name off its line: "A: m/m.xml" gives "A".
    const QString first = shipped.first().section(QLatin1Char(':'), 0, 0);
    const QString last = shipped.last().section(QLatin1Char(':'), 0, 0);
    {
        TFormModelManage manager(*w);
        QTreeWidgetItem* frame = manager.TreeView->findItems(QStringLiteral("Jquery"), Qt::MatchExactly).first();
        QTreeWidgetItem* category = frame->child(0);
        ASSERT_EQ(category->text(0), first);
        // Both saved templates stand at the end of the category in the order they were saved, so
        // the first is second from last.
        QTreeWidgetItem* mine = category->child(category->childCount() - 2);
        ASSERT_EQ(mine->text(0), QStringLiteral("我的模板"));
        manager.TreeView->setCurrentItem(mine);
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormModelManageAdd*>(d);
            dialog->EditName->setText(QStringLiteral("新模板"));
            dialog->ComboBoxType->setCurrentText(last);
            dialog->ButtonOk->click();
            return dialog->result();
        });
        manager.BitBtnEditModel->click();
        // The renamed template has moved to the last category by now, so the draft is still the
        // last child here; childCount() is read again for that reason.
        manager.TreeView->setCurrentItem(category->child(category->childCount() - 1));
        ASSERT_EQ(manager.TreeView->currentItem()->text(0), QStringLiteral("草稿"));
        platform::ui::queueAnswer(Answer::Yes);
        manager.BitBtnDeleteModel->click();
    }
    const QStringList managed = library(program, "Jquery");
    // With one template moved and the other deleted, the first category is back to its shipped
    // line.
    EXPECT_EQ(managed.first(), shipped.first());
    EXPECT_TRUE(managed.last().startsWith(shipped.last() + QStringLiteral(" 新模板/customModel")));
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("model/xml/customModel2.xml"))); // 草稿's page went

    // Export everything as a.zip: written as a.mdl.
    const QString out = m_dir->path() + QStringLiteral("/out/");
    QDir().mkpath(out);
    platform::ui::queueModal([&](QDialog* d) {
        platform::ui::queueText(out + QStringLiteral("a.zip"));
        qobject_cast<TFormExportModel*>(d)->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    w->showExportModelDialog();
    const QString mdl = out + QStringLiteral("a.mdl");
    ASSERT_TRUE(QFileInfo::exists(mdl));

    // A fresh installation: every shipped template collides, the new one does not.
    const QString fresh = m_dir->path() + QStringLiteral("/fresh/");
    testsupport::makeProgramFolder(fresh);
    // Yes and No settle one collision each, and YesToAll ends the asking however many remain, so
    // three questions are expected.
    const QStringList asked = importInto(fresh, mdl, {Answer::Yes, Answer::No, Answer::YesToAll});
    EXPECT_EQ(asked.size(), 3);
    const QStringList imported = library(fresh, "Jquery");
    EXPECT_TRUE(imported.last().contains(QStringLiteral(" 新模板/customModel"))) << imported.last().toStdString();
    EXPECT_EQ(messages().last(), QStringLiteral("导入完成！"));

    // No to all at the first collision: no later collision is asked or overwritten, and
    // the new template still comes in.
    const QString other = m_dir->path() + QStringLiteral("/other/");
    testsupport::makeProgramFolder(other);
    const QStringList before = library(other, "Jquery");
    EXPECT_EQ(importInto(other, mdl, {Answer::NoToAll}).size(), 1);
    const QStringList after = library(other, "Jquery");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(0, after.size() - 1), before.mid(0, before.size() - 1));
    EXPECT_TRUE(after.last().startsWith(before.last() + QStringLiteral(" 新模板/customModel"))) << after.last().toStdString();
    // Back to the fixture's own folder before teardown, as importInto() left the window on the
    // other one.
    w->appPath = platform::fs::designer(program);
}

} // namespace template_flow_test
