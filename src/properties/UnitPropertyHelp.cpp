/*
 * Shows the program's local help page in a browser control, scrolled to the anchor of one
 * property. openEditor sets the anchor before showModal, which loads the page and then runs the
 * dialog centred.
 */
#include "properties/UnitPropertyHelp.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "platform/webview.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include <QPushButton>
#include <QUrl>

TFormPropertHelp::TFormPropertHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertHelp"));
    setWindowTitle(getLangText(QStringLiteral("属性说明"), 0));
    WebBrowser = TWebBrowser::create(this, TWebBrowser::Content::Program);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    PanelBottom = new QWidget(this);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), PanelBottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->resize(75, 25);
    ButtonCancel->setDefault(true);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(600, 480);
}

int TFormPropertHelp::openEditor(const QString& anchor)
{
    // The dialog lives on the stack: the modal call returns before it is destroyed, although it
    // has a parent.
    TFormPropertHelp help(Program->mainForm());
    help.anchor = anchor;
    return help.showModal();
}

int TFormPropertHelp::showModal()
{
    showHelpPage();
    return texteditors::showCentred(this);
}

void TFormPropertHelp::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A 41 pixel strip at the bottom holds the button and the browser gets the rest: at height 480
    // that is 439. The minimum of 10 keeps the browser's height positive in a very low window.
    PanelBottom->setGeometry(0, height() - 41, width(), 41);
    WebBrowser->setGeometry(0, 0, width(), std::max(10, height() - 41));
    ButtonCancel->move(PanelBottom->width() - ButtonCancel->width() - 20, 8);
}

void TFormPropertHelp::showHelpPage()
{
    QUrl page = QUrl::fromLocalFile(platform::fs::native((Program ? Program->appPath : QString()) +
                                                         QStringLiteral("help\\index_propert.html")));
    // The anchor is set as a fragment because fromLocalFile would take a "#" in the path as part
    // of the file name.
    page.setFragment(anchor);
    WebBrowser->showAddress(page);
}
