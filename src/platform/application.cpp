/*
 * Sets up the application object: allocator settings, a style that defers two costly icons, Qt's
 * translations, and a catch-all around event delivery. The style answers a request for an
 * extension button icon with an icon engine that holds no picture yet; its first drawing or
 * measuring calls back into standardIconNow and keeps the result. Exceptions caught in notify go
 * to the one reporter that setReporter stored.
 */
#include "platform/application.h"
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>
#include <malloc.h>

namespace platform {

namespace {
// Created on first use and empty until setReporter is called, which is why notify tests it before
// the call.
Application::Reporter& reporter()
{
    static Application::Reporter r;
    return r;
}

// The icon of an extension button, read from the style when it is first drawn or measured.
class StyleIconLater : public QIconEngine {
public:
    StyleIconLater(const LaterIconsStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }
    QIconEngine* clone() const override { return new StyleIconLater(*this); }
    QString key() const override { return QStringLiteral("StyleIconLater"); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().pixmap(size, mode, state); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // QIcon::pixmap multiplies the size by the ratio it is given, so the scale is divided out
        // first: 32 by 32 at scale 2 becomes 16 by 16 at ratio 2.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().actualSize(size, mode, state); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
    QString iconName() override { return icon().name(); }
    // Asked while buttons are made: the styles' own icons of these are never empty.
    bool isNull() override { return m_loaded && m_icon.isNull(); }

private:
    const QIcon& icon()
    {
        if (!m_loaded) {
            QStyleOption option;
            option.direction = m_direction;
            // Calls standardIconNow because standardIcon would hand back another deferred icon. If
            // the style has been destroyed meanwhile, the application's current style is asked
            // instead.
            m_icon = m_style ? m_style->standardIconNow(m_which, &option) : QApplication::style()->standardIcon(m_which, &option);
            m_loaded = true;
        }
        return m_icon;
    }
    QPointer<const LaterIconsStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_loaded = false;
    QIcon m_icon;
};
} // namespace

QIcon LaterIconsStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The direction is settled now, as the option and widget may be gone by the time the icon is
    // drawn.
    const Qt::LayoutDirection direction = option ? option->direction : widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    return QIcon(new StyleIconLater(this, which, direction));
}

QIcon LaterIconsStyle::standardIconNow(StandardPixmap which, const QStyleOption* option) const
{
    return QProxyStyle::standardIcon(which, option, nullptr);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The constructor sets this ahead of the style, so allocations from there on already follow
    // the new limits.
    keepFreedMemory();
    setStyle(new LaterIconsStyle);
}

void Application::keepFreedMemory()
{
    // Setting these values by hand also stops glibc from adjusting its mmap threshold as the
    // program runs.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
}

void Application::setReporter(Reporter r)
{
    reporter() = std::move(r);
}

bool Application::loadQtTranslations(const QLocale& locale)
{
    // installTranslator takes no ownership; the application object as parent keeps the translator
    // alive and frees it at the end.
    auto* translator = new QTranslator(qApp);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

// Events sent from within a handler pass through here too, so an exception stops at the innermost
// delivery and the sender sees false instead of the exception.
bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            if (reporter())
                reporter()();
        } catch (...) {
            // A failing report must not end the program either.
        }
        return false;
    }
}

} // namespace platform
