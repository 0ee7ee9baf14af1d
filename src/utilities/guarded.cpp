/*
 * Logs the exception being handled and, for one that escaped an event, also warns the user. Call
 * both functions while the exception is still being handled, as they ask for the current one.
 */
#include "utilities/guarded.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QApplication>
#include <QTimer>

void logCurrentFailure(int number)
{
    const platform::FailureText f = platform::describeCurrentException();
    const QString text = QStringLiteral("error: %1\r\n%2\r\n%3").arg(number).arg(f.typeName, f.message);
    if (Program)
        Program->errorLog(text);
}

void reportEscapedFailure()
{
    logCurrentFailure(500);
    // Read out now, because the exception is gone when the timer fires.
    const QString message = platform::describeCurrentException().message;
    // Shown after the failed event, not inside it: the handler left things half done.
    QTimer::singleShot(0, qApp, [message] {
        platform::ui::warning(getLangText(QStringLiteral("操作失败："), 0) + message);
    });
}
