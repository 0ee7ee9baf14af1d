/*
 * Shows the login dialog and carries out the login. doLogin hands the two boxes to runLogin, which
 * sends the name and the password's MD5 to the service and turns the reply code into a message and
 * a focus change. Only the code "0" closes the dialog as accepted. Registering takes the place of
 * this dialog, resetting a password opens on top of it, and cancelling also closes the program's
 * window.
 */
#include "cloud/UnitLogin.h"
#include "cloud/UnitForgetPassword.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitRegister.h"
#include "faces/program.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A label that reads as a link and acts on a click.
QLabel* linkLabel(QWidget* parent, const QString& name, const QString& text)
{
    // The text is escaped so that characters such as "<" are shown and not read as markup. The "#"
    // target leads nowhere; it only makes the label emit linkActivated.
    auto* label = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:blue\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}
} // namespace

TFormLogin::TFormLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLogin"));
    setFixedSize(368, 186);
    // With CustomizeWindowHint only the named parts of the frame are asked for, so the title bar
    // comes without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LabelUser = new QLabel(this);
    LabelUser->setGeometry(40, 24, 70, 24);
    EditUser = new QLineEdit(this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setGeometry(112, 24, 160, 24);
    LabelPassword = new QLabel(this);
    LabelPassword->setGeometry(40, 64, 70, 24);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setGeometry(112, 64, 160, 24);
    LabelRegist = linkLabel(this, QStringLiteral("LabelRegist"), QStringLiteral("注册"));
    LabelRegist->setGeometry(284, 24, 70, 24);
    LabelForgetPassword = linkLabel(this, QStringLiteral("LabelForgetPassword"), QStringLiteral("忘记密码"));
    LabelForgetPassword->setGeometry(284, 64, 70, 24);
    Panel6 = new QFrame(this);
    Panel6->setFrameShape(QFrame::HLine);
    Panel6->setFrameShadow(QFrame::Sunken);
    Panel6->setGeometry(8, 128, 352, 2);
    ButtonLogin = new QPushButton(this);
    ButtonLogin->setObjectName(QStringLiteral("ButtonLogin"));
    ButtonLogin->setGeometry(180, 144, 80, 28);
    // Enter in either box presses this button. The cancel button gives up autoDefault below, so
    // that it does not become the default when it has the focus.
    ButtonLogin->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(272, 144, 80, 28);
    ButtonCancel->setAutoDefault(false);
    connect(ButtonLogin, &QPushButton::clicked, this, [this] { doLogin(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(LabelRegist, &QLabel::linkActivated, this, [this] { LabelRegistClick(); });
    connect(LabelForgetPassword, &QLabel::linkActivated, this, [this] { LabelForgetPasswordClick(); });
    // Must come after the widgets are created, since it sets their texts.
    initLanguage();
}

void TFormLogin::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("登录"), 10610));
    LabelUser->setText(getLangText(QStringLiteral("用户名："), 10611));
    LabelPassword->setText(getLangText(QStringLiteral("密码："), 10612));
    // setText replaces the whole content, so the link markup has to be written again around the
    // translated word.
    LabelRegist->setText(QStringLiteral("<a href=\"#\" style=\"color:blue\">%1</a>")
                             .arg(getLangText(QStringLiteral("注册"), 10466).toHtmlEscaped()));
    ButtonLogin->setText(getLangText(QStringLiteral("登录"), 10610));
    ButtonCancel->setText(getLangText(QStringLiteral("退出"), 10014));
}

void TFormLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With a name known from before, only the password is left to type, so the focus goes there.
    if (Program && !Program->loginUser.isEmpty()) {
        EditUser->setText(Program->loginUser);
        EditPassword->setFocus();
    } else {
        EditUser->setFocus();
    }
}

bool runLogin(QLineEdit* user, QLineEdit* password)
{
    // Trimming serves only this test; the name is sent as typed, with any outer spaces.
    if (TFormFunction::trimmed(user->text()).isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("用户名不能为空！"), 10626));
        user->setFocus();
        return false;
    }
    // Without FormHttp the code stays empty and ends in the last branch, as a network error.
    const QString code = FormHttp ? FormHttp->serviceLogin(user->text(), getMd5(password->text())) : QString();
    if (code == QLatin1String("0")) {
        // The name shown comes from Program, not from the box, so Program must exist and hold the
        // user by now.
        Program->setLoginCommandText(getLangText(QStringLiteral("注销"), 10621) + Program->loginUser);
        Program->setStatusText(0, getLangText(QStringLiteral("当前用户："), 10617) + Program->loginUser);
        return true;
    }
    if (code == QLatin1String("1")) {
        platform::ui::message(getLangText(QStringLiteral("密码错误！"), 10615));
        password->setFocus();
    } else if (code == QLatin1String("2")) {
        platform::ui::message(getLangText(QStringLiteral("用户名不存在！"), 10616));
        user->setFocus();
    } else if (code == QLatin1String("6")) {
        platform::ui::message(getLangText(QStringLiteral("当前用户已被禁用！"), 10713));
        user->setFocus();
    } else {
        platform::ui::message(getLangText(QStringLiteral("网络连接错误！"), 10552));
    }
    return false;
}

void TFormLogin::doLogin()
{
    if (!runLogin(EditUser, EditPassword))
        return;
    // FormHttp needs no test here: runLogin returns true only for a code that came from it. The
    // token is refreshed before accept(), so it is done when the dialog's caller goes on.
    FormHttp->refreshHomeToken();
    accept();
}

void TFormLogin::LabelRegistClick()
{
    hide();
    if (Program)
        Program->registerMode.clear();
    // The parent is this dialog's own parent, because this dialog is already hidden.
    TFormRegister dialog(parentWidget());
    platform::ui::execModal(&dialog);
    // The login ends as rejected however the registration went, so the caller must not read the
    // result as a failed registration.
    reject();
}

void TFormLogin::LabelForgetPasswordClick()
{
    // The login dialog stays open beneath, and the name typed so far is passed along.
    TFormForgetPassword reset(EditUser->text(), this);
    platform::ui::execModal(&reset);
}

void TFormLogin::ButtonCancelClick()
{
    // The dialog is ended first, so that it is no longer showing when the main window is asked to
    // close.
    reject();
    if (Program)
        Program->closeWindow();
}
