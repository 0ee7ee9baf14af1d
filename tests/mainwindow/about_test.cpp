/*
 * Checks the About box as a dialog of its own and as opened from the help menu. Esc and the button
 * both hide it but leave different results, and each menu click must build a new box that is gone
 * once closed.
 */
#include "mainwindow/UnitAbout.h"
#include "mainwindow/projects_fixture.h"
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using AboutTest = ProjectTest;

TEST_F(AboutTest, ShowsProductVersionAndCaption)
{
    TFormAbout about(w);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于Tarvik")); // no space between the two
    EXPECT_EQ(about.LabelVersion->text(), QStringLiteral("版本：4.2.1.3"));
    EXPECT_EQ(about.LabelName->text(), QStringLiteral("塔维"));
    EXPECT_EQ(about.ButtonOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(about.size(), QSize(413, 273));
}

TEST_F(AboutTest, EscapeClosesTheBoxLikeOk)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "确定");
        TFormAbout about(w);
        about.show();
        if (escape) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the dialog, so the outcome does not depend on which widget has the
            // focus.
            QCoreApplication::sendEvent(&about, &press);
        }
        else
            about.ButtonOK->click();
        EXPECT_TRUE(about.isHidden());
        EXPECT_EQ(about.result(), escape ? QDialog::Rejected : QDialog::Accepted);
    }
}

TEST_F(AboutTest, HelpMenuShowsANewBoxModallyEachTime)
{
    w->createMainMenu();
    QList<QString> titles;
    // One handler is queued for each of the two clicks below; a dialog other than TFormAbout would
    // put "<other>" in the list.
    for (int i = 0; i < 2; ++i)
        platform::ui::queueModal([&](QDialog* d) {
            titles << (qobject_cast<TFormAbout*>(d) ? d->windowTitle() : QStringLiteral("<other>"));
            return int(QDialog::Accepted);
        });
    w->menuItem(QStringLiteral("NAbout"))->trigger();
    w->menuItem(QStringLiteral("NAbout"))->trigger();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("关于Tarvik"), QStringLiteral("关于Tarvik")}));
    EXPECT_TRUE(w->findChildren<TFormAbout*>().isEmpty()); // freed on close
}

} // namespace
