/*
 * Lets the logged-in user change the password. ButtonOkClick first has newPasswordProblem judge
 * the two new entries locally, and only if it has no objection does the request go out through
 * FormHttp. The answer code decides the rest: success updates the main window texts and closes the
 * dialog, while any other code shows a message and leaves it open for another try.
 */
#include "cloud/UnitPassword.h"
#include "cloud/UnitHttp.h"
#include "faces/program.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Needs no dialog: it returns the message to show, or empty text when both entries are acceptable.
// The mismatch is tested first, so two different entries that are also too long give just that
// message.
QString newPasswordProblem(const QString& password, const QString& confirmation)
{
    if (password != confirmation)
        return getLangText(QStringLiteral("确认密码不一致！"), 10635);
    // The limit counts GBK bytes, not characters, and a Chinese character takes two: 15 of them
    // make 30 and pass, 16 make 32 and are refused.
    if (platform::gbkByteLength(password) > 30)
        return getLangText(QStringLiteral("密码长度不能超过30位！"), 10731);
    return {};
}

namespace {
QLineEdit* passwordEdit(QWidget* parent, const QString& name, int top)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(130, top, 200, 24);
    return edit;
}
QLabel* rowLabel(QWidget* parent, int top)
{
    auto* label = new QLabel(parent);
    label->setGeometry(24, top, 104, 24);
    return label;
}
} // namespace

TFormPassword::TFormPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPassword"));
    setFixedSize(372, 175);
    // Each label and its field get the same top, so moving a row means changing both numbers.
    LabelOldPassword = rowLabel(this, 20);
    EditOldPassword = passwordEdit(this, QStringLiteral("EditOldPassword"), 20);
    LabelPassword = rowLabel(this, 54);
    EditPassword = passwordEdit(this, QStringLiteral("EditPassword"), 54);
    LabelPassword2 = rowLabel(this, 88);
    EditPassword2 = passwordEdit(this, QStringLiteral("EditPassword2"), 88);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(190, 134, 80, 28);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(278, 134, 80, 28);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(getLangText(QStringLiteral("修改密码"), 10637));
    LabelOldPassword->setText(getLangText(QStringLiteral("旧密码："), 10638));
    LabelPassword->setText(getLangText(QStringLiteral("新密码："), 10639));
    LabelPassword2->setText(getLangText(QStringLiteral("确认新密码："), 10640));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormPassword::ButtonOkClick()
{
    const QString problem = newPasswordProblem(EditPassword->text(), EditPassword2->text());
    if (!problem.isEmpty()) {
        platform::ui::message(problem);
        EditPassword->setFocus();
        return;
    }
    // Without FormHttp the code is empty and ends in the network error message below.
    const QString code = FormHttp ? FormHttp->changePassword(getMd5(EditOldPassword->text()), EditPassword->text()) : QString();
    if (code == QLatin1String("0")) {
        Program->setLoginCommandText(getLangText(QStringLiteral("注销"), 10621) + Program->loginUser);
        Program->setStatusText(0, getLangText(QStringLiteral("当前用户："), 10617) + Program->loginUser);
        platform::ui::message(getLangText(QStringLiteral("修改密码成功！"), 10642));
        accept();
    } else if (code == QLatin1String("1")) {
        platform::ui::message(getLangText(QStringLiteral("旧密码错误！"), 10641));
        EditPassword->setFocus();
    } else {
        platform::ui::message(getLangText(QStringLiteral("网络连接错误！"), 10552));
    }
}
