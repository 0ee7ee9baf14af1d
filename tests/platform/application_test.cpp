#include "platform/application.h"
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage imageOf(const QIcon& icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The application's style gives an extension button's icon only when it is drawn, and then
// the very pictures its base style gives, in either direction, as plain and greyed; every
// other icon comes from the base style at once.
TEST(LaterIconsStyle, ExtensionIconsAreTheBaseStylesWhenDrawn)
{
    ASSERT_TRUE(qobject_cast<platform::LaterIconsStyle*>(QApplication::style()));
    auto* later = new platform::LaterIconsStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> owner(later);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                                               QStyle::SP_DialogOkButton, QStyle::SP_ArrowRight})
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "icon " << int(which) << ", direction " << int(direction));
            QStyleOption option;
            option.direction = direction;
            const QIcon got = later->standardIcon(which, &option);
            const QIcon want = base->standardIcon(which, &option);
            EXPECT_FALSE(got.isNull());
            for (const int size : {8, 16, 32})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                    EXPECT_EQ(imageOf(got, size, mode), imageOf(want, size, mode)) << size << " " << int(mode);
            EXPECT_EQ(got.availableSizes(), want.availableSizes());
        }
    // A menu bar made under the application's style shows its base style's picture on its
    // extension button.
    QMenuBar bar;
    const QList<QToolButton*> buttons = bar.findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    const QStyle* appBase = qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle();
    EXPECT_EQ(imageOf(buttons.first()->icon(), 16, QIcon::Normal),
              imageOf(appBase->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar), 16, QIcon::Normal));
}

} // namespace
