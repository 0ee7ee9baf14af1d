/*
 * Shows the notice stored as a GBK-encoded HTML file in a small window of fixed size. The
 * constructor builds the browser, and the text is read on each show event, so a changed file
 * appears the next time the window is shown.
 */
#include "cloud/UnitUserMessage.h"
#include "faces/program.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "utilities/UnitLanguage.h"
#include <QScreen>
#include <QVBoxLayout>

TFormUserMessage::TFormUserMessage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUserMessage"));
    setFixedSize(403, 205);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    WebBrowser = TWebBrowser::create(this, TWebBrowser::Content::Project);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser);
    initLanguage();
}

void TFormUserMessage::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("消息"), 10716));
}

void TFormUserMessage::showEvent(QShowEvent* event)
{
    // Goes first because QDialog places itself relative to its parent here, which would undo the
    // move below.
    QDialog::showEvent(event);
    // Centred on the desktop, whatever window it was opened from.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QString html;
    // If the file can't be read, the browser is left as it is.
    if (Program && platform::readGbkFile(Program->appPath + QStringLiteral("message\\message.html"), html))
        WebBrowser->showText(html);
}
