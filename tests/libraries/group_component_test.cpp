/*
 * Checks saving page components as a composite or a custom component, and renaming a custom one,
 * through the real dialogs. A dialog blocks its caller, so what the user would do in it is queued
 * first and runs once it opens; a dialog opened from within another is queued the same way.
 * Results are then read from the messages shown, the palette lists, the library's XML files and
 * the settings file. A refused save leaves the dialog open, which shows as a Rejected result.
 */
#include "libraries/UnitGroupComponent.h"
#include "libraries/folder_digest.h"
#include "mainwindow/tabs_fixture.h"
#include "platform/ini.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace group_component_test {

using platform::XmlNode;

class GroupComponentTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        open(3);
    }
    // Returns the dialog's result after OK was clicked, or -1 if no save dialog came up. When OK
    // is refused the dialog has not been accepted, so its result is still Rejected. Capturing by
    // reference is sound because the handler runs inside showGroupComponentDialog, while the
    // locals are alive.
    int save(const std::function<void(TFormGroupComponent&)>& drive)
    {
        int result = -1;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormGroupComponent*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            drive(*dialog);
            dialog->ButtonOk->click();
            return result = dialog->result();
        });
        w->showGroupComponentDialog();
        return result;
    }
    void addCategory(TFormGroupComponent& d, const char* typed)
    {
        // Queued before the click, since the click opens the nested dialog and returns when that
        // has been dealt with. The text is passed on untrimmed, so blanks reach the dialog as
        // typed.
        platform::ui::queueModal([typed](QDialog* c) {
            auto* add = qobject_cast<TFormGroupComponentAdd*>(c);
            add->EditName->setText(QString::fromUtf8(typed));
            add->ButtonOk->click();
            return add->result();
        });
        d.SpeedButtonNewType->click();
    }
    // "category: name file desc" for the Jquery composite components.
    QStringList groups() const
    {
        // Loads the file afresh on each call, so it shows what was saved and not what the window
        // holds in memory. Carriage returns are dropped from the description to compare line
        // breaks as plain \n.
        platform::XmlDocument doc;
        doc.loadFromFile(nativeDir() + QStringLiteral("componentgroup/componentgroup.xml"));
        QStringList out;
        for (const XmlNode& c : doc.documentElement().findChild(QStringLiteral("Jquery")).children()) {
            out << docread::childText(c, QStringLiteral("name")) + QLatin1Char(':');
            for (const XmlNode& s : c.findChild(QStringLiteral("styles")).children())
                out.last() += QLatin1Char(' ') + docread::childText(s, QStringLiteral("name")) + QLatin1Char('/')
                              + docread::childText(s, QStringLiteral("file")) + QLatin1Char('/')
                              + docread::childText(s, QStringLiteral("desc")).remove(QLatin1Char('\r'));
        }
        return out;
    }
    QString setting(const char* key) const
    {
        return platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), QLatin1String(key), QStringLiteral("<none>"));
    }
};

TEST_F(GroupComponentTest, SavesACompositeComponentIntoANewCategory)
{
    EXPECT_EQ(save([&](TFormGroupComponent& d) {
                  // Nothing stored yet: custom, categories off.
                  EXPECT_TRUE(d.RadioButtonCustom->isChecked());
                  EXPECT_FALSE(d.ComboBoxType->isEnabled());
                  d.RadioButtonGroup->click();
                  EXPECT_TRUE(d.ComboBoxType->isEnabled());
                  // Blanks alone count as no name: this one adds no category and gives the one
                  // message expected below.
                  addCategory(d, "  ");
                  addCategory(d, " 卡片 ");
                  addCategory(d, "表单");
                  // Picks " 卡片 ", the first one added; the component must land there and "表单" stay
                  // empty.
                  d.ComboBoxType->setCurrentIndex(0);
                  d.EditName->setText(QStringLiteral(" 登录框 "));
                  d.MemoDesc->setPlainText(QStringLiteral("一\n二\n三"));
              }),
              int(QDialog::Accepted));
    EXPECT_EQ(messages(), (QStringList{"请输入类别！"}));
    // The component's name is trimmed, while the category keeps the blanks it was typed with. The
    // description gains a final line break.
    EXPECT_EQ(groups(), (QStringList{" 卡片 : 登录框/componentgroup1.xml/一\n二\n三\n", "表单:"}));
    EXPECT_TRUE(QFileInfo::exists(nativeDir() + QStringLiteral("componentgroup/xml/componentgroup1.xml")));
    // The copy of the components alone has no page script: nothing to log.
    EXPECT_FALSE(log().contains(QStringLiteral("error:"))) << log().toStdString();
    EXPECT_TRUE(w->SpeedButtonGroup->isChecked());
    EXPECT_EQ(w->paletteGroupTypes, (QStringList{" 卡片 ", "表单"}));
    // "1" is stored for a composite component; a custom one stores "0".
    EXPECT_EQ(setting("componentPosition"), QStringLiteral("1"));
    EXPECT_EQ(setting("componentType").trimmed(), QStringLiteral("卡片"));

    // Reopened: group kind and the category come back; a category's name is taken.
    platform::ui::clearRecords();
    EXPECT_EQ(save([&](TFormGroupComponent& d) {
                  EXPECT_TRUE(d.RadioButtonGroup->isChecked());
                  EXPECT_EQ(d.ComboBoxType->currentText(), QStringLiteral(" 卡片 "));
                  // The name belongs to a category and not to a component, and is refused all the
                  // same.
                  d.EditName->setText(QStringLiteral("表单"));
              }),
              int(QDialog::Rejected));
    EXPECT_EQ(messages(), (QStringList{"名称重复！"}));
}

// Without a category the save must write nothing: the page copy used to land in
// componentgroup/xml before the category was looked for, and stayed there unnamed.
TEST_F(GroupComponentTest, WithoutACategoryNothingIsWrittenAndTheUserIsTold)
{
    const QString library = nativeDir() + QStringLiteral("componentgroup");
    // Covers names and contents of the whole library folder, so a stray page copy or a touched
    // index shows up. The check that it is not empty keeps a wrong path from passing as two equal
    // empty lists.
    const auto before = testsupport::folderDigest(library);
    ASSERT_FALSE(before.isEmpty());
    // The dialog stays open, so that a category can be added there.
    EXPECT_EQ(save([](TFormGroupComponent& d) {
                  d.RadioButtonGroup->click();
                  EXPECT_EQ(d.ComboBoxType->count(), 0);
                  d.EditName->setText(QStringLiteral("登录框"));
              }),
              int(QDialog::Rejected));
    // The main window's save, reached without the dialog.
    w->saveAsComponentGroup(QStringLiteral("登录框"), QString(), QStringLiteral("group"), QStringLiteral("说明"),
                            QStringLiteral("无此类"));
    // Two equal messages: one from the dialog's OK, one from the direct call with a category that
    // does not exist.
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("当前框架还没有分类，请先增加分类！")));
    EXPECT_EQ(testsupport::folderDigest(library), before);
    // The choice of kind is not remembered either when the save is refused.
    EXPECT_EQ(setting("componentPosition"), QStringLiteral("<none>"));
    EXPECT_TRUE(w->paletteGroupTypes.isEmpty());
}

TEST_F(GroupComponentTest, SavesAndRenamesACustomComponent)
{
    // With nothing stored yet the dialog starts on the custom kind, so a name is all it needs.
    EXPECT_EQ(save([](TFormGroupComponent& d) { d.EditName->setText(QStringLiteral("页脚")); }), int(QDialog::Accepted));
    EXPECT_TRUE(w->SpeedButtonCustom->isChecked());
    ASSERT_EQ(w->paletteCustomNames, (QStringList{"页脚"}));
    EXPECT_EQ(setting("componentPosition"), QStringLiteral("0"));
    // The same name again is refused; an empty one asks for a name.
    platform::ui::clearRecords();
    EXPECT_EQ(save([](TFormGroupComponent& d) { d.EditName->setText(QStringLiteral("页脚")); }), int(QDialog::Rejected));
    // A single blank is treated like an empty name, so the message asks for one instead of
    // reporting a duplicate.
    EXPECT_EQ(save([](TFormGroupComponent& d) { d.EditName->setText(QStringLiteral(" ")); }), int(QDialog::Rejected));
    EXPECT_EQ(messages(), (QStringList{"名称重复！", "请输入组件名称！"}));

    w->ListViewComponent->setCurrentRow(0);
    ASSERT_EQ(w->ListViewComponent->currentItem()->text(), QStringLiteral("页脚"));
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormComponentRename*>(d);
        EXPECT_EQ(dialog->EditName->text(), QStringLiteral("页脚"));
        // The outer blanks must be gone in the palette and in the file, as the checks below
        // expect.
        dialog->EditName->setText(QStringLiteral(" 底部 "));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    w->showComponentRenameDialog();
    EXPECT_EQ(w->paletteCustomNames, (QStringList{"底部"}));
    // The renamed entry has to be the current one still, even if the list was filled again.
    EXPECT_EQ(w->ListViewComponent->currentItem()->text(), QStringLiteral("底部"));
    platform::XmlDocument doc;
    doc.loadFromFile(nativeDir() + QStringLiteral("componentcustom/componentcustom.xml"));
    const XmlNode entry = doc.documentElement().findChild(QStringLiteral("Jquery")).childAt(0);
    EXPECT_EQ(docread::childText(entry, QStringLiteral("name")), QStringLiteral("底部"));
    // A rename changes the entry's name and leaves its file name alone, so the stored component is
    // still found.
    EXPECT_EQ(docread::childText(entry, QStringLiteral("file")), QStringLiteral("componentcustom1.xml"));
}

} // namespace group_component_test
