/*
 * Two dialogs that together reset a forgotten password. The first requests an SMS code for a user
 * name and phone number, checks what was typed, then hides itself and runs the second modally. The
 * second sends the new password with the user name, phone and SMS token, which it reads from the
 * first through m_reset. The first must therefore stay alive while the second is open, and
 * accepting the second also accepts the first.
 */
#include "cloud/UnitForgetPassword.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitPassword.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString resetText(const char* text, int id) { return getLangText(QString::fromUtf8(text), id); }

QLineEdit* resetEdit(QWidget* parent, const char* name, int y, bool password = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(112, y, 140, 22);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Labels span x 16 to 110 and edits 112 to 252, so a label and an edit given the same y form one
// row.
QLabel* resetLabel(QWidget* parent, int y)
{
    auto* label = new QLabel(parent);
    label->setGeometry(16, y, 94, 22);
    return label;
}

QPushButton* resetButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 80, 28);
    return button;
}

} // namespace

TFormForgetPassword::TFormForgetPassword(const QString& user, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormForgetPassword"));
    setFixedSize(374, 165);
    LabelUser = resetLabel(this, 14);
    EditUser = resetEdit(this, "EditUser", 14);
    EditUser->setText(user);
    LabelPhone = resetLabel(this, 44);
    EditPhone = resetEdit(this, "EditPhone", 44);
    ButtonMessenge = resetButton(this, "ButtonMessenge", 258, 42);
    // Overrides the 80 pixels set by resetButton; 258 + 108 = 366 still fits the fixed width of
    // 374.
    ButtonMessenge->setFixedWidth(108);
    LabelCheck = resetLabel(this, 74);
    EditlCheck = resetEdit(this, "EditlCheck", 74);
    ButtonForget = resetButton(this, "ButtonForget", 198, 124);
    ButtonForget->setDefault(true);
    ButtonCancel = resetButton(this, "ButtonCancel", 286, 124);
    // Only the period is set here. The timer is handed to sms.startCountdown after a code request
    // succeeds, and each timeout then passes the button to sms.tick.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    setWindowTitle(resetText("忘记密码", 10702));
    ButtonForget->setText(resetText("找回", 10703));
    LabelUser->setText(QStringLiteral("*") + resetText("用户名：", 10611));
    LabelPhone->setText(QStringLiteral("*") + resetText("手机号：", 10628));
    LabelCheck->setText(QStringLiteral("*") + resetText("验证码：", 10629));
    ButtonCancel->setText(resetText("取消", 10171));
    ButtonMessenge->setText(resetText("获取验证码", 10551));
    connect(ButtonMessenge, &QPushButton::clicked, this, [this] { ButtonMessengeClick(); });
    connect(ButtonForget, &QPushButton::clicked, this, [this] { verifyCode(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer, &QTimer::timeout, this, [this] { sms.tick(ButtonMessenge); });
}

void TFormForgetPassword::ButtonMessengeClick()
{
    if (!SmsState::validPhone(EditPhone->text())) {
        platform::ui::message(resetText("请输入正确的手机号！", 10632));
        EditPhone->setFocus();
        return;
    }
    // The reply is a code: empty is reported as a network error, "1" as an unknown user and "2" as
    // a phone that does not belong to the user. These three leave the countdown unstarted.
    const QString code = sms.request(EditPhone->text(), QStringLiteral("2"), EditUser->text());
    if (code.isEmpty()) {
        platform::ui::message(resetText("网络连接错误！", 10552));
    } else if (code == QLatin1String("1")) {
        platform::ui::message(resetText("用户名不存在！", 10616));
        EditUser->setFocus();
    } else if (code == QLatin1String("2")) {
        platform::ui::message(resetText("用户名与手机号不一致！", 10644));
    } else {
        sms.startCountdown(ButtonMessenge, Timer);
        EditlCheck->setFocus();
    }
}

void TFormForgetPassword::verifyCode()
{
    // checkTyped receives only the phone and the code, so a blank user name has to be caught here.
    if (TFormFunction::trimmed(EditUser->text()).isEmpty()) {
        platform::ui::message(resetText("请输入正确的用户名！", 10633));
        EditUser->setFocus();
        return;
    }
    // An empty problem means both fields passed; otherwise field 0 puts the focus on the phone and
    // any other value on the code.
    const auto [problem, field] = sms.checkTyped(EditPhone->text(), EditlCheck->text());
    if (!problem.isEmpty()) {
        platform::ui::message(problem);
        (field == 0 ? EditPhone : EditlCheck)->setFocus();
        return;
    }
    hide();
    // A stack object with a parent: it is destroyed on return and leaves the parent's child list,
    // so it is not deleted twice.
    TFormForgetPasswoedModify modify(this);
    if (platform::ui::execModal(&modify) == QDialog::Accepted)
        accept();
    else
        show();
}

// reset is both the Qt parent and the source of the account data; it is not owned through m_reset
// and must not be null.
TFormForgetPasswoedModify::TFormForgetPasswoedModify(TFormForgetPassword* reset) : QDialog(reset), m_reset(reset)
{
    setObjectName(QStringLiteral("FormForgetPasswoedModify"));
    setFixedSize(378, 154);
    LabelPassword = resetLabel(this, 20);
    EditPassword = resetEdit(this, "EditPassword", 20, true);
    LabelPassword2 = resetLabel(this, 54);
    EditPassword2 = resetEdit(this, "EditPassword2", 54, true);
    ButtonOk = resetButton(this, "ButtonOk", 202, 112);
    ButtonOk->setDefault(true);
    ButtonCancel = resetButton(this, "ButtonCancel", 290, 112);
    setWindowTitle(resetText("修改密码", 10637));
    LabelPassword->setText(resetText("新密码：", 10639));
    LabelPassword2->setText(resetText("确认新密码：", 10640));
    ButtonOk->setText(resetText("确定", 10170));
    ButtonCancel->setText(resetText("取消", 10171));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormForgetPasswoedModify::ButtonOkClick()
{
    const QString problem = newPasswordProblem(EditPassword->text(), EditPassword2->text());
    if (!problem.isEmpty()) {
        platform::ui::message(problem);
        EditPassword->setFocus();
        return;
    }
    // Without a service client the code stays empty and takes the failure branch. Only "0" closes
    // the dialog; after any other reply it stays open with the typed passwords, so the user can
    // press the button again.
    const QString code = FormHttp ? FormHttp->resetPassword(m_reset->EditUser->text(), EditPassword->text(),
                                                            m_reset->EditPhone->text(), m_reset->sms.smsToken)
                                  : QString();
    if (code == QLatin1String("0")) {
        platform::ui::message(resetText("修改密码成功！", 10642));
        accept();
    } else {
        platform::ui::message(resetText("网络连接错误！", 10552));
    }
}
