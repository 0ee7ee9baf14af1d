/*
 * Runs the scheme command with a queued handler that records the manager's list and rejects the
 * dialog, then checks that it opened with just the default scheme.
 */
#include "settings/UnitStyleSet.h"
#include "settings_fixture.h"
#include <QListWidget>

namespace schemecommand_test {

// The scheme manager's command, which no menu item calls.
TEST_F(SettingsTest, SchemeCommandOpensTheManagerOnTheSchemes)
{
    newProject();
    bool opened = false;
    QStringList listed;
    platform::ui::queueModal([&](QDialog* d) {
        auto* manager = qobject_cast<TFormStyleSet*>(d);
        if (!manager)
            return int(QDialog::Rejected);
        opened = true;
        for (int i = 0; i < manager->ListBox->count(); ++i)
            listed << manager->ListBox->item(i)->text();
        return int(QDialog::Rejected);
    });
    w->N66Click();
    // Nothing left in the queue means the command did open a modal dialog.
    EXPECT_EQ(platform::ui::pendingAnswers(), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(listed, QStringList{QStringLiteral("默认")});
}

} // namespace schemecommand_test
