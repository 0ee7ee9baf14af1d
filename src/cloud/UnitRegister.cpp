/*
 * Signs up a new user with a code sent by SMS and shows the licence text. ButtonMessenge has
 * SmsState ask the service for a code, keeps the reply in the dialog's sms member and starts a
 * one-second countdown that holds the button back. signUp() compares the typed phone and code with
 * that stored reply, checks the other fields and sends the account with the stored token, so no
 * sign-up passes before a code was requested. On success the dialog closes and a new project is
 * started.
 */
#include "cloud/UnitRegister.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitPassword.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/http.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

QString registerText(const char* text, int id) { return getLangText(QString::fromUtf8(text), id); }

QLabel* formLabel(QWidget* parent, int x, int y, int w)
{
    auto* label = new QLabel(parent);
    label->setGeometry(x, y, w, 22);
    return label;
}

// Password echo is off unless asked for; the two password fields of the sign-up pass true.
QLineEdit* formEdit(QWidget* parent, const char* name, int x, int y, int w, bool password = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, w, 22);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// TFormProtocol decodes these bytes with fromUtf8, so the literal has to stay UTF-8.
const char kAgreement[] =
    "Tarvik 许可协议\n\n"
    "1. 本软件免费提供给个人与团队用于设计网页原型和生成前端代码。\n"
    "2. 您对使用本软件创建的项目、页面和生成的代码拥有全部权利。\n"
    "3. 云端项目保存在您登录的账户下，仅您和您添加的项目成员可以访问。\n"
    "4. 请妥善保管您的用户名和密码；因账户信息泄露造成的损失由您自行承担。\n"
    "5. 本软件按现状提供，不对适用于特定用途作任何保证。\n";

} // namespace

// ---- SMS code ----

bool SmsState::validPhone(const QString& phone)
{
    return TFormFunction::isInteger(phone) && phone.size() >= 9;
}

QString SmsState::request(const QString& phone, const QString& stype, const QString& user)
{
    // Remembers the number the code was asked for, so that checkTyped() can refuse a phone edited
    // afterwards.
    smsPhone = phone;
    const QStringList lines = platform::http::replyLines(FormHttp ? FormHttp->requestSmsCode(phone, stype, user).toUtf8() : QByteArray());
    if (lines.isEmpty())
        return {};
    smsCode = lines.value(1);
    smsToken = lines.value(2);
    return lines.first();
}

// The caption keeps its old text for the first second, until the first tick() writes the remaining
// time.
void SmsState::startCountdown(QPushButton* button, QTimer* timer)
{
    button->setEnabled(false);
    timer->start();
    countdown = 60;
}

// Runs once a second while the timer is active. From 60 the first tick shows 59, the 59th shows 1,
// and the 60th finds 1 and gives the button back. The count then stays at 1, so later ticks repeat
// that branch until startCountdown() sets 60 again.
void SmsState::tick(QPushButton* button)
{
    if (countdown == 1) {
        button->setEnabled(true);
        button->setText(registerText("重新发送验证码", 10631));
        return;
    }
    --countdown;
    button->setText(QString::number(countdown) + registerText("秒后点击重发", 10630));
}

// The order decides which message the user sees: a malformed phone first, then a phone other than
// the one the code was requested for, then the code itself. The number in the pair tells signUp()
// which field to focus; it has a meaning only beside a non-empty message, since success also
// carries 0.
QPair<QString, int> SmsState::checkTyped(const QString& phone, const QString& code) const
{
    if (!validPhone(phone))
        return {registerText("请输入正确的手机号！", 10632), 0};
    if (phone != smsPhone)
        return {registerText("手机号与验证码不一致！请重新获取验证码！", 10701), 0};
    if (code != smsCode)
        return {registerText("验证码不正确，请重新输入！", 10645), 1};
    return {};
}

// ---- sign-up ----

TFormRegister::TFormRegister(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRegister"));
    setFixedSize(376, 315);
    // CustomizeWindowHint switches off the default title bar buttons, which leaves a bar with just
    // the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LabelUser = formLabel(this, 16, 16, 96);
    EditUser = formEdit(this, "EditUser", 112, 16, 150);
    LabelComment = formLabel(this, 112, 38, 260);
    // The hint may wrap to two lines, so it gets 30 pixels instead of formLabel's 22. It then ends
    // at 38 + 30 = 68, just above the password row at 72.
    LabelComment->setWordWrap(true);
    LabelComment->setFixedHeight(30);
    LabelPassword = formLabel(this, 16, 72, 96);
    EditPassword = formEdit(this, "EditPassword", 112, 72, 150, true);
    LabelPassword2 = formLabel(this, 16, 102, 96);
    EditPassword2 = formEdit(this, "EditPassword2", 112, 102, 150, true);
    LabelPhone = formLabel(this, 16, 132, 96);
    EditPhone = formEdit(this, "EditPhone", 112, 132, 150);
    ButtonMessenge = new QPushButton(this);
    ButtonMessenge->setObjectName(QStringLiteral("ButtonMessenge"));
    ButtonMessenge->setGeometry(266, 131, 104, 24);
    LabelCheck = formLabel(this, 16, 162, 96);
    EditlCheck = formEdit(this, "EditlCheck", 112, 162, 150);
    LabelReferee = formLabel(this, 16, 192, 96);
    EditReferee = formEdit(this, "EditReferee", 112, 192, 150);
    CheckBoxProtocol = new QCheckBox(this);
    CheckBoxProtocol->setObjectName(QStringLiteral("CheckBoxProtocol"));
    CheckBoxProtocol->setGeometry(16, 222, 110, 22);
    CheckBoxProtocol->setChecked(true);
    LabelProtocol = formLabel(this, 128, 222, 80);
    Label3 = formLabel(this, 16, 248, 350);
    Label3->setText(QStringLiteral("现在推荐1人注册即可获赠三年VIP会员>>"));
    Label3->setStyleSheet(QStringLiteral("color:red;font-weight:bold"));
    LabelLogin = formLabel(this, 16, 280, 100);
    ButtonRegister = new QPushButton(this);
    ButtonRegister->setObjectName(QStringLiteral("ButtonRegister"));
    ButtonRegister->setGeometry(200, 278, 80, 28);
    ButtonRegister->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(288, 278, 80, 28);
    Timer = new QTimer(this);
    Timer->setInterval(1000);

    // A QLabel emits linkActivated only for an anchor in its text, hence the dummy "#" target. The
    // caption is escaped because it becomes HTML, and one of them contains ">>".
    const auto link = [](QLabel* label, const QString& text) {
        label->setText(QStringLiteral("<a href=\"#\" style=\"color:blue\">%1</a>").arg(text.toHtmlEscaped()));
        label->setCursor(Qt::PointingHandCursor);
    };
    setWindowTitle(Program ? Program->productName + QLatin1Char(' ') + Program->productTitle : QString());
    ButtonRegister->setText(registerText("注册", 10466));
    LabelUser->setText(QStringLiteral("*") + registerText("用户名：", 10611));
    LabelPassword->setText(QStringLiteral("*") + registerText("密码：", 10612));
    LabelPassword2->setText(QStringLiteral("*") + registerText("确认密码：", 10627));
    LabelPhone->setText(QStringLiteral("*") + registerText("手机号：", 10628));
    LabelCheck->setText(QStringLiteral("*") + registerText("验证码：", 10629));
    LabelReferee->setText(registerText("推荐人手机：", 10825));
    link(LabelLogin, registerText("立即登录>>", 10723));
    LabelComment->setText(registerText("只限字母、数字、下划线，第一个必须是字母，6~25个字符", 10634));
    CheckBoxProtocol->setText(registerText("同意Tarvik", 10720));
    link(LabelProtocol, registerText("许可协议", 10721));
    ButtonMessenge->setText(registerText("获取验证码", 10551));
    // The caption follows the same registerMode test as ButtonCancelClick(): in "cancel" mode the
    // button just leaves the dialog, otherwise it also closes the program's window.
    ButtonCancel->setText(Program && Program->registerMode == QLatin1String("cancel") ? registerText("取消", 10171)
                                                                          : registerText("退出", 10014));

    connect(ButtonMessenge, &QPushButton::clicked, this, [this] { ButtonMessengeClick(); });
    connect(ButtonRegister, &QPushButton::clicked, this, [this] { signUp(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(Timer, &QTimer::timeout, this, [this] { sms.tick(ButtonMessenge); });
    connect(LabelProtocol, &QLabel::linkActivated, this, [this] {
        TFormProtocol protocol(this);
        platform::ui::execModal(&protocol);
    });
    connect(LabelLogin, &QLabel::linkActivated, this, [this] { LabelLoginClick(); });
}

void TFormRegister::ButtonMessengeClick()
{
    if (!SmsState::validPhone(EditPhone->text())) {
        platform::ui::message(registerText("请输入正确的手机号！", 10632));
        EditPhone->setFocus();
        return;
    }
    // An empty result is the sign of failure here. The countdown has not started by then, so the
    // button stays enabled for another try.
    if (sms.request(EditPhone->text(), QStringLiteral("1"), QString()).isEmpty()) {
        platform::ui::message(registerText("网络连接错误！", 10552));
        return;
    }
    sms.startCountdown(ButtonMessenge, Timer);
    EditlCheck->setFocus();
}

// All the checks are evaluated while the table is built, and the loop reports the first that
// failed. "1abcdef" stops at the first letter, "abc12" at the length (5 characters) and "abc-def"
// at the allowed characters. Since later rows are computed even when an earlier one fails, each
// condition has to cope with any input, an empty name included.
void TFormRegister::signUp()
{
    static const QRegularExpression allowed(QStringLiteral("^[0-9A-Za-z_]+$"));
    const QString user = EditUser->text();
    const auto [phoneProblem, phoneField] = sms.checkTyped(EditPhone->text(), EditlCheck->text());
    // The checks in their order: failing test, message, field to focus.
    const struct {
        bool failed;
        QString message;
        QLineEdit* field;
    } checks[] = {
        {user.isEmpty() || !(user[0].isLetter() && user[0].unicode() < 128), registerText("第一个字符必须是字母！", 10730), EditUser},
        {user.size() < 6 || user.size() > 25, registerText("用户名长度必须在6~25之间！", 10715), EditUser},
        {TFormFunction::trimmed(user).isEmpty() || !allowed.match(user).hasMatch(), registerText("请输入正确的用户名！", 10633), EditUser},
        {!newPasswordProblem(EditPassword->text(), EditPassword2->text()).isEmpty(),
         newPasswordProblem(EditPassword->text(), EditPassword2->text()), EditPassword},
        {!phoneProblem.isEmpty(), phoneProblem, phoneField == 0 ? EditPhone : EditlCheck},
    };
    for (const auto& c : checks) {
        if (c.failed) {
            platform::ui::message(c.message);
            c.field->setFocus();
            return;
        }
    }
    // The token from the SMS reply goes along with the account data.
    const QString code = FormHttp->registerUser(TFormFunction::trimmed(user), EditPassword->text(),
                                                TFormHttp::setting(QStringLiteral("Source")), sms.smsToken,
                                                EditReferee->text(), EditPhone->text(), QString());
    // Any answer but "0" leaves the dialog open with its fields as typed.
    if (code != QLatin1String("0"))
        return;
    FormHttp->refreshHomeToken();
    // Hides the dialog before the new project is begun, so that it does not stand in front of it.
    accept();
    if (OpenProject)
        OpenProject->newProject();
}

void TFormRegister::ButtonCancelClick()
{
    reject();
    if (Program && Program->registerMode != QLatin1String("cancel"))
        Program->closeWindow();
}

void TFormRegister::LabelLoginClick()
{
    // Leaves the screen before the login dialog is shown; reject() follows once that call has
    // returned.
    hide();
    if (Program)
        Program->showLoginDialog();
    reject();
}

TFormProtocol::TFormProtocol(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProtocol"));
    setFixedSize(596, 406);
    setWindowTitle(QStringLiteral("许可协议"));
    // The memo and the layout are children of the dialog, which deletes them.
    auto* memo = new QPlainTextEdit(QString::fromUtf8(kAgreement), this);
    memo->setReadOnly(true);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(16);
    memo->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
}
