#include "mainwindow/tabs_fixture.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "support/testutil.h"
#include "support/windowmouse.h"
#include <QLibraryInfo>
#include <QTranslator>

// The application's one boundary: a failure escaping any event handler is logged and
// shown, and the window stays with its pages.

namespace {

using BoundaryTest = TabsTest;

class FailingButton : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        throw platform::EFileError(QStringLiteral("cannot write the page file"));
    }
};

// Without the boundary the exception left the event loop and ended the process with
// every unsaved page.
TEST_F(BoundaryTest, AFailingHandlerIsLoggedAndShownAndThePagesStay)
{
    ASSERT_NE(dynamic_cast<platform::Application*>(qApp), nullptr);
    open(3);
    change(QStringLiteral("1000")); // an unsaved change
    FailingButton* failing = nullptr;
    {
        [[maybe_unused]] const testutil::FailureThroughQt failure;
        failing = new FailingButton(w);
        failing->setGeometry(0, 0, 40, 40);
        failing->show();
        failing->raise();
        testsupport::windowmouse::press(failing, {5, 5});
        testsupport::windowmouse::release(failing, {5, 5});
    }
    QCoreApplication::processEvents(); // the message follows the failed event
    EXPECT_TRUE(log().contains(QStringLiteral("error: 500"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("cannot write the page file")));
    bool shown = false;
    for (const platform::ui::Record& r : platform::ui::records())
        shown = shown || r.text.contains(QStringLiteral("cannot write the page file"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->tabPageIds.size(), 1);
    EXPECT_EQ(w->pageDocument().documentElement().child(QStringLiteral("pageWidth")).text(), QStringLiteral("1000"));
    delete failing;
}

// Qt's own buttons and dialogs speak the program's language.
TEST(QtTranslationTest, QtTextsAreChinese)
{
    ASSERT_TRUE(platform::Application::loadQtTranslations(QLocale(QLocale::Chinese, QLocale::China)))
        << "no Qt translations in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(t);
}

} // namespace
