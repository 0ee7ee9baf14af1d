#pragma once
#include "platform/controls.h"
#include "utilities/UnitFunction.h"
#include <QApplication>
#include <QByteArray>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Little helpers several test files share.
namespace testutil {

inline QString u(const char* s) { return QString::fromUtf8(s); }

inline platform::TColor html(const char* text) { return TFormFunction::htmlColorToColor(QString::fromLatin1(text)); }

// A press of the button at a point of the widget, as the mouse gives it.
inline void press(QWidget* target, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, mods);
    QApplication::sendEvent(target, &e);
}

// Held while a test makes an event handler fail on purpose. Qt's event delivery is built
// without exception cleanups: what it made for the widget and the event is not freed as the
// failure passes through it, and the leak check is not to count that against the test.
struct FailureThroughQt {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler leaksLeftByQt;
#endif
};

// CRC-32 as zip and PNG files carry it.
inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace testutil
