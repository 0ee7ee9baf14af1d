#include "cloud/UnitWelcom.h"
#include "cloud/UnitForgetPassword.h"
#include "cloud/UnitLogin.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace {

QLabel* picture(QWidget* parent, const QString& file, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setScaledContents(true);
    if (Program)
        label->setPixmap(QPixmap(platform::fs::native(Program->appPath + QStringLiteral("images\\") + file)));
    return label;
}

QLabel* welcomText(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x + 22, y - 2, 280, 22);
    label->setStyleSheet(QStringLiteral("color:#E3FAFD;font:bold 16px \"微软雅黑\";background:transparent"));
    return label;
}

} // namespace

TFormWelcom::TFormWelcom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWelcom"));
    setFixedSize(544, 483);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("塔维原型工具 Tarvik"));
    setStyleSheet(QStringLiteral("TFormWelcom{background:#00CCED}"));
    setAttribute(Qt::WA_StyledBackground);
    ImageWelcomName = picture(this, QStringLiteral("welcomName.gif"), QRect(12, 15, 81, 41));
    Image = picture(this, QStringLiteral("welcom.gif"), QRect(2, 54, 534, 203));
    ImageWelcomClose = picture(this, QStringLiteral("welcomClose.gif"), QRect(521, 9, 17, 17));
    ImageWelcomClose->setCursor(Qt::PointingHandCursor);
    const QPoint bullets[] = {{15, 311}, {15, 343}, {231, 311}, {231, 343}};
    const QString texts[] = {QStringLiteral("拖拽设计PC、移动界面"), QStringLiteral("生成完整的前端代码"),
                             QStringLiteral("支持bootstrap、MUI、jQuery、Ext"), QStringLiteral("多人协作、云存储、永久免费")};
    for (int i = 0; i < 4; ++i) {
        picture(this, QStringLiteral("welcomListicon.gif"), QRect(bullets[i], QSize(17, 17)));
        welcomText(this, texts[i], bullets[i].x(), bullets[i].y());
    }
    // The one-pixel white frame inset by one pixel.
    for (const QRect& line : {QRect(1, 1, width() - 2, 1), QRect(1, height() - 2, width() - 2, 1),
                              QRect(1, 1, 1, height() - 2), QRect(width() - 2, 1, 1, height() - 2)}) {
        auto* edge = new QWidget(this);
        edge->setGeometry(line);
        edge->setStyleSheet(QStringLiteral("background:white"));
    }
    PanelLogin = new QWidget(this);
    PanelLogin->setObjectName(QStringLiteral("PanelLogin"));
    PanelLogin->setGeometry(2, height() - 2 - 101, width() - 4, 101);
    PanelLogin->setStyleSheet(QStringLiteral("#PanelLogin{background:white}"));
    PanelLogin->setAttribute(Qt::WA_StyledBackground);
    auto* label1 = new QLabel(QStringLiteral("用户名："), PanelLogin);
    label1->setGeometry(24, 18, 64, 22);
    auto* label2 = new QLabel(QStringLiteral("密    码："), PanelLogin);
    label2->setGeometry(24, 56, 64, 22);
    EditUser = new QLineEdit(PanelLogin);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setGeometry(90, 18, 170, 24);
    EditPassword = new QLineEdit(PanelLogin);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setGeometry(90, 56, 170, 24);
    ButtonLogin = new QPushButton(QStringLiteral("登录"), PanelLogin);
    ButtonLogin->setObjectName(QStringLiteral("ButtonLogin"));
    ButtonLogin->setGeometry(284, 16, 90, 28);
    ButtonLogin->setDefault(true);
    ButtonRegist = new QPushButton(QStringLiteral("注册"), PanelLogin);
    ButtonRegist->setObjectName(QStringLiteral("ButtonRegist"));
    ButtonRegist->setGeometry(384, 16, 90, 28);
    ButtonRegist->setAutoDefault(false);
    LabelForgetPassword = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:blue\">忘记密码</a>"), PanelLogin);
    LabelForgetPassword->setObjectName(QStringLiteral("LabelForgetPassword"));
    LabelForgetPassword->setGeometry(284, 58, 90, 22);
    LabelForgetPassword->setStyleSheet(QStringLiteral("font:13px \"宋体\""));
    LabelForgetPassword->setCursor(Qt::PointingHandCursor);

    connect(ButtonLogin, &QPushButton::clicked, this, [this] { login(); });
    connect(ButtonRegist, &QPushButton::clicked, this, [this] { ButtonRegistClick(); });
    connect(LabelForgetPassword, &QLabel::linkActivated, this, [this] { LabelForgetPasswordClick(); });
    ImageWelcomClose->installEventFilter(this);
}

void TFormWelcom::login()
{
    if (runLogin(EditUser, EditPassword))
        accept();
}

void TFormWelcom::ButtonRegistClick()
{
    hide();
    if (Program)
        Program->showRegisterDialog();
    reject();
}

void TFormWelcom::LabelForgetPasswordClick()
{
    TFormForgetPassword reset(EditUser->text(), this);
    platform::ui::execModal(&reset);
}

void TFormWelcom::closeProgram()
{
    reject();
    if (Program)
        Program->closeWindow();
}

bool TFormWelcom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageWelcomClose && event->type() == QEvent::MouseButtonRelease) {
        closeProgram();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormWelcom::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}
