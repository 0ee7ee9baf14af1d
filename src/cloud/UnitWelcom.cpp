/*
 * Builds the frameless start-up window, with pictures and four feature lines above a login panel,
 * and handles its input. A login that succeeds accepts the dialog, while registering or closing
 * rejects it and passes control to Program. Since there is no title bar, the window itself takes
 * over closing, through an event filter on a picture, and dragging, through its mouse presses.
 */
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
    // Stretches the picture to the given rectangle, whatever size the image file has.
    label->setScaledContents(true);
    if (Program)
        label->setPixmap(QPixmap(platform::fs::native(Program->appPath + QStringLiteral("images\\") + file)));
    return label;
}

void setTextSize(QLabel* label, int pixels)
{
    // setStyleSheet() alone may leave the old font in place until the label is shown; sizeHint()
    // would then measure the wrong size.
    label->setStyleSheet(QStringLiteral("color:#E3FAFD;font:bold %1px \"微软雅黑\";background:transparent").arg(pixels));
    label->ensurePolished(); // the style sheet's font, for measuring
}

// Bullets and their texts in two columns at their design places, each text as wide as
// it needs; where the fonts at hand make a column too wide for the window, the right
// column moves left, and only when the two would meet does the text shrink.
void layOutBullets(QWidget* window, QLabel* const (&bullets)[4], QLabel* const (&texts)[4])
{
    constexpr int kGap = 5, kMargin = 8; // bullet to text; text to the window's edge
    const QPoint places[] = {{15, 311}, {15, 343}, {231, 311}, {231, 343}};
    // Takes the index of a column's upper text: 0 covers texts 0 and 1, 2 covers texts 2 and 3.
    const auto columnWidth = [&](int first) {
        return std::max(texts[first]->sizeHint().width(), texts[first + 1]->sizeHint().width());
    };
    for (int pixels = 16;; --pixels) {
        for (QLabel* text : texts)
            setTextSize(text, pixels);
        const int leftEnd = places[0].x() + 17 + kGap + columnWidth(0);
        // In the 544-pixel window this is min(231, 514 - right width). A right column 300 wide
        // starts at 214. With a left column of 160, leftEnd is 197 and 214 > 202 fits at once;
        // with 180 it is 217, so the font shrinks by a pixel and both columns are measured again.
        const int rightStart = std::min(places[2].x(), window->width() - kMargin - columnWidth(2) - kGap - 17);
        // At 9 pixels the layout is accepted even if the columns meet, which also guarantees that
        // the loop ends.
        if (rightStart > leftEnd + kGap || pixels <= 9) {
            for (int i = 0; i < 4; ++i) {
                const int x = i < 2 ? places[i].x() : rightStart;
                bullets[i]->setGeometry(x, places[i].y(), 17, 17);
                // The text box is 22 high against the bullet's 17, so starting 2 pixels higher
                // keeps the two centred on each other.
                texts[i]->setGeometry(x + 17 + kGap, places[i].y() - 2, columnWidth(i < 2 ? 0 : 2), 22);
            }
            return;
        }
    }
}

} // namespace

TFormWelcom::TFormWelcom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWelcom"));
    setFixedSize(544, 483);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("塔维原型工具 Tarvik"));
    // The class selector confines the colour to the window; a bare background rule would reach its
    // children too. It must match the class name.
    setStyleSheet(QStringLiteral("TFormWelcom{background:#00CCED}"));
    setAttribute(Qt::WA_StyledBackground);
    ImageWelcomName = picture(this, QStringLiteral("welcomName.gif"), QRect(12, 15, 81, 41));
    Image = picture(this, QStringLiteral("welcom.gif"), QRect(2, 54, 534, 203));
    ImageWelcomClose = picture(this, QStringLiteral("welcomClose.gif"), QRect(521, 9, 17, 17));
    ImageWelcomClose->setCursor(Qt::PointingHandCursor);
    const char* texts[] = {"拖拽设计PC、移动界面", "生成完整的前端代码", "支持bootstrap、MUI、jQuery、Ext",
                           "多人协作、云存储、永久免费"};
    QLabel* bullets[4];
    for (int i = 0; i < 4; ++i) {
        bullets[i] = picture(this, QStringLiteral("welcomListicon.gif"), QRect(0, 0, 17, 17));
        Label[i] = new QLabel(QString::fromUtf8(texts[i]), this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 3));
    }
    // Needs the window's final width, set above, and all four pairs of labels.
    layOutBullets(this, bullets, Label);
    // The one-pixel white frame inset by one pixel.
    for (const QRect& line : {QRect(1, 1, width() - 2, 1), QRect(1, height() - 2, width() - 2, 1),
                              QRect(1, 1, 1, height() - 2), QRect(width() - 2, 1, 1, height() - 2)}) {
        auto* edge = new QWidget(this);
        edge->setGeometry(line);
        edge->setStyleSheet(QStringLiteral("background:white"));
    }
    PanelLogin = new QWidget(this);
    PanelLogin->setObjectName(QStringLiteral("PanelLogin"));
    // Sits just inside the frame: with a height of 483 it covers rows 380 to 480, and the lower
    // white line is row 481.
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
    // Buttons in a QDialog are auto-default, so this one would otherwise take over the Enter key
    // from ButtonLogin when focused.
    ButtonRegist->setAutoDefault(false);
    LabelForgetPassword = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:blue\">忘记密码</a>"), PanelLogin);
    LabelForgetPassword->setObjectName(QStringLiteral("LabelForgetPassword"));
    LabelForgetPassword->setGeometry(284, 58, 90, 22);
    LabelForgetPassword->setStyleSheet(QStringLiteral("font:13px \"宋体\""));
    LabelForgetPassword->setCursor(Qt::PointingHandCursor);

    connect(ButtonLogin, &QPushButton::clicked, this, [this] { login(); });
    connect(ButtonRegist, &QPushButton::clicked, this, [this] { ButtonRegistClick(); });
    connect(LabelForgetPassword, &QLabel::linkActivated, this, [this] { LabelForgetPasswordClick(); });
    // A QLabel has no clicked signal, so eventFilter() watches the picture for the mouse release.
    ImageWelcomClose->installEventFilter(this);
}

void TFormWelcom::login()
{
    // On failure the window stays open for another try.
    if (runLogin(EditUser, EditPassword))
        accept();
}

void TFormWelcom::ButtonRegistClick()
{
    // The window disappears before the sign-up dialog is shown, and is rejected after that call
    // returns.
    hide();
    if (Program)
        Program->showRegisterDialog();
    reject();
}

void TFormWelcom::LabelForgetPasswordClick()
{
    // Hands over the name typed so far. The dialog lives on the stack, so it is gone when
    // execModal() returns.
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
        // Returning true consumes the release; the label itself does not receive it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormWelcom::mousePressEvent(QMouseEvent* event)
{
    // windowHandle() is null until the native window exists. The window system carries out the
    // drag itself, so no mouse moves need tracking here.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}
