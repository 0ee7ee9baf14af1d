#include "utilities/guarded.h"
#include "mainwindow/main.h"
#include "platform/errors.h"

void logCurrentFailure(int number)
{
    const platform::FailureText f = platform::describeCurrentException();
    const QString text = QStringLiteral("error: %1\r\n%2\r\n%3").arg(number).arg(f.typeName, f.message);
    if (FormMain)
        FormMain->errorLog(text);
}
