/*
 * Shows the licence text in a read-only box with a button that closes the page. The button is a
 * picture with a label on top, and both lead to the same close. The constructor fetches the text
 * from agreementText, which needs no instance.
 */
#include "installer/installer.h"

#include <QPlainTextEdit>

namespace installer {

TFormProtocol::TFormProtocol(QWidget* parent) : TBorderlessPage(parent, 469, 462)
{
    setObjectName(QStringLiteral("FormProtocol"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TFormFunction::htmlColorToColor(QStringLiteral("#7FBDFF")));
    setPalette(pal);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 453, 369);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(agreementText());
    Image8 = new TImage(this, QStringLiteral("Image8"));
    Image8->setGeometry(192, 395, 107, 38);
    Image8->setPicture(TFormFunction::picture(QStringLiteral("back")));
    auto* back = new TClickLabel(this, QStringLiteral("Label10"), QStringLiteral("返  回"), 14, QStringLiteral("#FFFFFF"));
    // Centres the text on the picture, whose corner is at 192, 395. A label 57 wide lands at x 192
    // + 50 / 2 = 217. The integer division may leave it off centre by half a pixel.
    back->move(192 + (107 - back->width()) / 2, 395 + (38 - back->height()) / 2);
    // The member is a plain QLabel pointer, so the clicked signal is connected through the local
    // variable, which keeps the TClickLabel type.
    Label10 = back;
    connect(Image8, &TImage::clicked, this, &QWidget::close);
    connect(back, &TClickLabel::clicked, this, &QWidget::close);
}

// Adjacent literals join into one string; a double line break separates the sections and a single
// one sets a heading apart from its text.
QString TFormProtocol::agreementText()
{
    return QStringLiteral(
        "Tarvik工具许可协议\n\n"
        "请在安装和使用本软件之前仔细阅读本协议。安装、复制或使用本软件，即表示您同意本协议的各项条款。\n\n"
        "一、许可范围\n"
        "您可以在自己的计算机上安装和使用本软件，用它设计页面并生成前端代码。用本软件生成的代码归您所有，您可以自由使用、修改和发布。\n\n"
        "二、限制\n"
        "您不得对本软件进行反向工程、反编译或反汇编，不得出租、出借或以其他方式将本软件作为独立产品转让。\n\n"
        "三、数据\n"
        "本软件在本地保存您的项目。您选择使用云项目时，项目文件会上传到您账户的云存储中；您的登录信息只保存在本机。\n\n"
        "四、免责声明\n"
        "本软件按“现状”提供，不附带任何明示或暗示的担保。对于因使用或无法使用本软件而造成的任何损失，开发者不承担责任。\n\n"
        "五、终止\n"
        "如您违反本协议的任何条款，本许可自动终止，您应删除本软件的全部副本。\n");
}

} // namespace installer
