#include "generator/UnitCheck.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/designer.h"
#include "support/harness.h"
#include "utilities/UnitCheckTreeview.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The Bootstrap/MUI generate dialog driven headless on the designer with a fixture project open.
class Create2Dialog : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
        testsupport::startDesigner(appPath());
        w = FormMain;
        dir = platform::fs::designer(copyFixture(QStringLiteral("generator/site_mui")));
        target = m_dir->path() + QStringLiteral("/out");
        QDir().mkpath(target);
        QByteArray main = testsupport::readBytes(platform::fs::native(dir + QStringLiteral("main.xml")));
        main.replace("<createMore></createMore>", "<createMore>|2|</createMore><android>1</android>");
        main.replace("<createHtmlFolder></createHtmlFolder>", ("<createHtmlFolder>" + target + "</createHtmlFolder>").toUtf8());
        testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("main.xml")), main);
        w->loadProject(dir, QStringLiteral("main.xml"));
        platform::ui::clearRecords();
    }
    void TearDown() override
    {
        platform::ui::clearQueue();
        testsupport::closeDesigner();
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    QString mainXml() { return QString::fromUtf8(testsupport::readBytes(platform::fs::native(dir + QStringLiteral("main.xml")))); }
    TFormMain* w = nullptr;
    QString dir, target;
};

TEST_F(Create2Dialog, FlagsAreWrittenBackAndMoreIsRestoredAndStored)
{
    bool checked2 = false, android = false, isCreate2 = false;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreate2*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        isCreate2 = true;
        dialog->show();
        QTreeWidgetItem* root = dialog->pageTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toInt() == 2)
                checked2 = dialog->pageTree->isNodeChecked(root->child(i));
        android = dialog->CheckBoxAndroid->isChecked() && !dialog->CheckBoxAndroid->isVisible();
        dialog->ButtonOkClick();
        return dialog->result();
    });
    w->openGenerator(QStringLiteral("more"));
    EXPECT_TRUE(isCreate2);
    EXPECT_TRUE(checked2);
    EXPECT_TRUE(android);
    const QString main = mainXml();
    EXPECT_TRUE(main.contains(QStringLiteral("<iphone>0</iphone>"))) << qPrintable(main); // written back on open
    EXPECT_TRUE(main.contains(QStringLiteral("<android>1</android>")));
    EXPECT_TRUE(main.contains(QStringLiteral("<createMore>|2|</createMore>")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page2.html")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/page5.html"))); // shown in page 2's frame
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/index.html")));
}

TEST_F(Create2Dialog, CheckAnswerBreakStopsWithOkEnabledAndContinueGoesOn)
{
    QByteArray page2 = testsupport::readBytes(platform::fs::native(dir + QStringLiteral("pages/page2.xml")));
    page2.replace("<htmlId>jLabel1</htmlId>", "<htmlId>jButton1</htmlId>");
    testsupport::writeBytes(platform::fs::native(dir + QStringLiteral("pages/page2.xml")), page2);
    for (const char* answer : {"break", "continue"}) {
        SCOPED_TRACE(answer);
        bool okEnabled = false;
        QString memo;
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormCreate2*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            platform::ui::queueModal([&](QDialog* c) {
                auto* check = qobject_cast<TFormCheck*>(c);
                if (!check)
                    return int(QDialog::Rejected);
                memo = check->Memo->toPlainText();
                if (QLatin1String(answer) == QLatin1String("break"))
                    check->ButtonCancelClick();
                else
                    check->ButtonOkClick();
                return int(QDialog::Rejected);
            });
            dialog->ButtonOkClick();
            okEnabled = dialog->ButtonOk->isEnabled();
            return dialog->result();
        });
        w->openGenerator(QStringLiteral("all"));
        EXPECT_TRUE(memo.startsWith(QStringLiteral("页面Id有重复："))) << qPrintable(memo);
        const bool written = QFile::exists(target + QStringLiteral("/index_AllHtmlFile.htm"));
        EXPECT_EQ(written, QLatin1String(answer) == QLatin1String("continue"));
        if (QLatin1String(answer) == QLatin1String("break"))
            EXPECT_TRUE(okEnabled);
    }
}

TEST_F(Create2Dialog, MissingTargetOpensTheChooserAndEnablesOk)
{
    QDir(target).removeRecursively();
    bool okEnabled = false;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCreate2*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        platform::ui::queueText(QString()); // the folder chooser is cancelled
        dialog->ButtonOkClick();
        okEnabled = dialog->ButtonOk->isEnabled();
        return int(QDialog::Rejected);
    });
    w->openGenerator(QStringLiteral("all"));
    EXPECT_TRUE(okEnabled);
    bool asked = false;
    for (const platform::ui::Record& r : platform::ui::records())
        asked = asked || r.text == QStringLiteral("请选择目标文件夹！");
    EXPECT_TRUE(asked);
}

} // namespace
