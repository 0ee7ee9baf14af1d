/*
 * Tests the style manager dialog against the project's style file, from listing to editing,
 * ordering and deleting. openStyles() queues a callback and opens the dialog, so each test acts on
 * the live controls inside the callback and reads the file or the settings after the dialog has
 * closed. Questions the dialog asks are answered from a queue that has to be filled before the
 * action that raises them. New, move and delete reach the file without the save button, whereas
 * edits to the fields wait for it or for a Yes when leaving the entry.
 */
#include "platform/ini.h"
#include "settings/UnitStyle.h"
#include "settings/UnitStyleEdit.h"
#include "settings_fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace styles_test {

using platform::XmlNode;
using platform::ui::Answer;

class StylesTest : public SettingsTest {
protected:
    QString styleFile() const { return nativeDir() + QStringLiteral("componentstyle/componentstyle.xml"); }
    QByteArray fileBytes() const { return testsupport::readBytes(styleFile()); }
    QStringList items(const QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QStringList types(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Setting the text from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is sent by hand. The index is read after the text has been set and
    // therefore belongs to the new type.
    static void chooseType(TFormStyles* d, const QString& type)
    {
        d->ComboBoxType->setCurrentText(type);
        emit d->ComboBoxType->activated(d->ComboBoxType->currentIndex());
    }
    static void typeInto(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, Qt::Key(key), mods);
    }
    // The callback runs while showStylesDialog() is still on the stack, so it may capture the
    // test's locals by reference. A failing ASSERT inside it leaves just the callback; the dialog
    // is still closed with Rejected and the test goes on.
    void openStyles(const std::function<void(TFormStyles*)>& drive)
    {
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormStyles*>(d);
            EXPECT_NE(dialog, nullptr);
            if (dialog)
                drive(dialog);
            return int(QDialog::Rejected);
        });
        w->showStylesDialog();
    }
    // Counts since the last clearRecords(), so tests clear the records before the steps they want
    // to count.
    int questions() const
    {
        int n = 0;
        for (const auto& r : platform::ui::records())
            n += r.kind == QLatin1String("question");
        return n;
    }
};

TEST_F(StylesTest, OpensOnTheProjectsFrameworkWithoutPublicAndAnEmptyListUntilATypeIsChosen)
{
    newProject(QStringLiteral("Jquery"));
    EXPECT_EQ(FormStyleEdit->windowTitle(), QStringLiteral("编辑样式"));
    openStyles([&](TFormStyles* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("样式管理"));
        EXPECT_EQ(d->ComboBoxFrame->currentText(), QStringLiteral("Jquery"));
        EXPECT_FALSE(types(d->ComboBoxType).contains(QStringLiteral("public")));
        // The box already shows its first type, yet the list is empty: entries load on activated,
        // not on the index alone.
        EXPECT_EQ(d->ComboBoxType->currentIndex(), 0);
        EXPECT_EQ(d->ListViewType->count(), 0);
        EXPECT_FALSE(d->BitBtnNewType->isEnabled()); // nothing selected: the commands rest
        EXPECT_FALSE(d->BitBtnDeleteType->isEnabled());
        chooseType(d, QStringLiteral("TJButton"));
        EXPECT_GT(d->ListViewType->count(), 0);
        EXPECT_EQ(d->ListViewType->currentRow(), 0);
        EXPECT_TRUE(d->EditName->isVisibleTo(d));
        // Every field of the entry has its row; config shows its name attribute.
        const XmlNode entry = d->selectedEntry();
        // Rows are numbered by the field's position in the entry, so an entry with five fields has
        // jjjLabel0 to jjjLabel4.
        for (int n = 0; n < entry.childCount(); ++n)
            EXPECT_TRUE(d->hasControl(QStringLiteral("jjjLabel%1").arg(n))) << n;
        // The config element is the entry's last child, hence childCount() - 1.
        const auto* config = d->findChild<QLabel*>(QStringLiteral("jjjLabel%1").arg(entry.childCount() - 1));
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->text(), QStringLiteral("config:$id$"));
        EXPECT_FALSE(d->ButtonSave->isEnabled());
        // Another framework empties the list again.
        d->ComboBoxFrame->setCurrentText(QStringLiteral("html5"));
        emit d->ComboBoxFrame->activated(d->ComboBoxFrame->currentIndex());
        EXPECT_EQ(d->ListViewType->count(), 0);
        EXPECT_FALSE(d->EditName->isVisibleTo(d));
    });
}

TEST_F(StylesTest, SortSettingSortsTheTypes)
{
    newProject(QStringLiteral("Jquery"));
    // Written before the dialog opens, which is when the setting is read: 0 means sorted and shows
    // as a ticked box.
    platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), QStringLiteral("styleSort"), QStringLiteral("0"));
    openStyles([&](TFormStyles* d) {
        const QStringList listed = types(d->ComboBoxType);
        QStringList sorted = listed;
        sorted.sort();
        EXPECT_EQ(listed, sorted);
        EXPECT_TRUE(d->CheckBoxSort->isChecked());
        d->CheckBoxSort->click(); // cleared: stored empty
    });
    // The default x would come back if the key were missing, so an empty result proves that an
    // empty value was stored.
    EXPECT_EQ(platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), QStringLiteral("styleSort"), QStringLiteral("x")),
              QString());
    openStyles([&](TFormStyles* d) {
        const QStringList listed = types(d->ComboBoxType);
        QStringList sorted = listed;
        sorted.sort();
        EXPECT_NE(listed, sorted); // document order
    });
}

TEST_F(StylesTest, NewAppendsACopyAtOnceAndLeavesTheRestOfTheFileAsItWas)
{
    newProject(QStringLiteral("Jquery"));
    // The whole file is kept as bytes, since comparing parsed XML would hide changes in whitespace
    // or formatting.
    const QByteArray before = fileBytes();
    int count = 0;
    openStyles([&](TFormStyles* d) {
        chooseType(d, QStringLiteral("TJButton"));
        count = d->ListViewType->count();
        d->BitBtnNewType->click();
        EXPECT_EQ(d->ListViewType->count(), count + 1);
        EXPECT_EQ(d->ListViewType->currentRow(), count);
        EXPECT_EQ(d->ListViewType->currentItem()->text(), QStringLiteral("新样式"));
        EXPECT_EQ(d->EditName->text(), QStringLiteral("新样式"));
        EXPECT_TRUE(d->ButtonSave->isEnabled());
    });
    const QByteArray after = fileBytes();
    // Finds the first byte at which the two files differ, which is where the new entry went in.
    qsizetype p = 0;
    while (p < before.size() && before[p] == after[p])
        ++p;
    // The new entry and the text it pushed back may both begin with an angle bracket, which then
    // counts as shared. If that bracket is at index 2, the loop stops at 3, and stepping back to 2
    // makes the inserted part start with its own bracket.
    if (p > 0 && before[p - 1] == '<') // both go on with a tag
        --p;
    // The growth in size is the length of the insertion, provided nothing else changed. The last
    // check confirms this by matching everything after it with the old remainder.
    const QByteArray inserted = after.mid(p, after.size() - before.size());
    EXPECT_TRUE(inserted.contains("<name>新样式</name>")) << inserted.left(60).toStdString();
    EXPECT_TRUE(inserted.contains("<config name=\"$id$\">"));
    EXPECT_EQ(after.mid(p + inserted.size()), before.mid(p));
}

TEST_F(StylesTest, EverySwitchAwayFromUnsavedEditsAsksAndYesSavesTrimmed)
{
    newProject(QStringLiteral("Jquery"));
    openStyles([&](TFormStyles* d) {
        chooseType(d, QStringLiteral("TJButton"));
        d->BitBtnNewType->click(); // a copy to change, at the end
        const int copy = d->ListViewType->currentRow();
        // Saving first gives a clean state, so each change of the button below comes from the step
        // just before it.
        d->ButtonSave->click();
        // Ctrl+C changes nothing; any other key counts, an arrow key too.
        typeInto(d->EditName, Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(d->ButtonSave->isEnabled());
        typeInto(d->EditName, Qt::Key_Left);
        EXPECT_TRUE(d->ButtonSave->isEnabled());
        d->ButtonSave->click();
        // A text change without a key (a mouse paste) counts as well.
        d->EditName->insert(QStringLiteral("  "));
        EXPECT_TRUE(d->ButtonSave->isEnabled());
        // The blanks here and the line break in the description are there to be trimmed: they must
        // survive in the fields after No and be gone once saved.
        d->EditName->setText(QStringLiteral("  改名  "));
        auto* memo = d->findChild<QPlainTextEdit*>(QStringLiteral("jjjMemo2"));
        ASSERT_NE(memo, nullptr); // desc
        memo->setPlainText(QStringLiteral("说明\n"));
        platform::ui::clearRecords();
        // The question is raised inside setCurrentRow(), so its answer has to be waiting. No puts
        // the selection back on the copy and keeps the edits.
        platform::ui::queueAnswer(Answer::No);
        d->ListViewType->setCurrentRow(0);
        EXPECT_EQ(d->ListViewType->currentRow(), copy);
        EXPECT_EQ(d->EditName->text(), QStringLiteral("  改名  "));
        EXPECT_TRUE(d->ButtonSave->isEnabled());
        // The same step again shows that No does not silence the question: the count reaches 2.
        platform::ui::queueAnswer(Answer::No);
        d->ListViewType->setCurrentRow(0);
        EXPECT_EQ(questions(), 2);
        EXPECT_EQ(d->ListViewType->currentRow(), copy);
        platform::ui::queueAnswer(Answer::Yes);
        d->ListViewType->setCurrentRow(0);
        EXPECT_EQ(d->ListViewType->currentRow(), 0);
        EXPECT_EQ(d->ListViewType->item(copy)->text(), QStringLiteral("改名"));
        EXPECT_FALSE(d->ButtonSave->isEnabled());
    });
    platform::XmlDocument doc;
    doc.loadFromFile(styleFile());
    // New entries are appended, so the edited copy is the type's last child.
    const XmlNode saved = doc.documentElement().findChild(QStringLiteral("Jquery")).findChild(QStringLiteral("TJButton")).children().last();
    EXPECT_EQ(docread::subText(saved, "name"), QStringLiteral("改名"));
    EXPECT_EQ(docread::subText(saved, "desc"), QStringLiteral("说明"));
}

TEST_F(StylesTest, OrderAndDeleteWriteAtOnceAndExitAsksOnce)
{
    newProject(QStringLiteral("Jquery"));
    openStyles([&](TFormStyles* d) {
        chooseType(d, QStringLiteral("TJButton"));
        d->BitBtnNewType->click();
        d->EditName->setText(QStringLiteral("乙"));
        d->ButtonSave->click();
        // Row index of the new style, so the list holds last + 1 entries. With last at 4 there are
        // five; deleting one leaves a count of 4 and selects row 3.
        const int last = d->ListViewType->currentRow();
        EXPECT_FALSE(d->BitBtnMoveDownType->isEnabled()); // the last style cannot go down
        d->BitBtnMoveUpType->click();
        EXPECT_EQ(d->ListViewType->currentRow(), last - 1);
        EXPECT_EQ(d->ListViewType->item(last - 1)->text(), QStringLiteral("乙"));
        d->BitBtnMoveDownType->click();
        EXPECT_EQ(d->ListViewType->currentRow(), last);
        platform::ui::queueAnswer(Answer::Yes);
        d->BitBtnDeleteType->click(); // the last one: the one before it is selected
        EXPECT_EQ(d->ListViewType->count(), last);
        EXPECT_EQ(d->ListViewType->currentRow(), last - 1);
        typeInto(d->EditName, Qt::Key_X);
        // Drops what was recorded earlier, so the count below covers the exit alone.
        platform::ui::clearRecords();
        platform::ui::queueAnswer(Answer::No);
        d->ButtonCancel->click();
        EXPECT_EQ(questions(), 1);
    });
    platform::XmlDocument doc;
    doc.loadFromFile(styleFile());
    const XmlNode type = doc.documentElement().findChild(QStringLiteral("Jquery")).findChild(QStringLiteral("TJButton"));
    // The style was saved under this name before the delete, so its absence shows that deleting
    // reached the file without another save.
    EXPECT_NE(docread::subText(type.children().last(), "name"), QStringLiteral("乙"));
    EXPECT_FALSE(docread::subText(type.children().last(), "name").contains(QLatin1Char('X')));
}

} // namespace styles_test
