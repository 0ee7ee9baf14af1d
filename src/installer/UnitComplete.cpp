/*
 * Builds the last page of the installer and handles what happens when the user leaves it. Button
 * and checkbox pictures come from the first page, which must therefore outlive this one. Hover
 * signals swap pictures and colours, while clicks either toggle openQuickStart or reach
 * finishInstall, which may open a web page before closing the window and ending the program.
 */
#include "installer/installer.h"
#include "platform/shell.h"

namespace installer {

TFormComplete::TFormComplete() : TBorderlessPage(nullptr, 654, 454)
{
    setObjectName(QStringLiteral("FormComplete"));
    setAttribute(Qt::WA_DeleteOnClose);
    TFormMain* first = firstPage();
    Image1 = new TImage(this, QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 650, 319);
    Image1->setPicture(TFormFunction::picture(QStringLiteral("complete")));
    ImageComplete = new TImage(this, QStringLiteral("ImageComplete"));
    ImageComplete->setGeometry(257, 368, 170, 51);
    ImageComplete->setPicture(first->ImageOk);
    LabelComplete = new TClickLabel(this, QStringLiteral("LabelComplete"), QStringLiteral("完成安装"), 16, QStringLiteral("#5576BD"));
    // Centres the label on the 170 by 51 button picture; a label 64 pixels wide would start at 257
    // + 53 = 310. The label must already have its final size here.
    LabelComplete->move(257 + (170 - LabelComplete->width()) / 2, 368 + (51 - LabelComplete->height()) / 2);
    ImageProtocal = new TImage(this, QStringLiteral("ImageProtocal"));
    ImageProtocal->setGeometry(52, 344, 16, 16);
    ImageProtocal->setPicture(first->ImageCheck);
    Label4 = new TClickLabel(this, QStringLiteral("Label4"), QStringLiteral("打开快速入门"), 12, QStringLiteral("#A5B6DA"));
    Label4->move(72, 343);
    ImageClose = new TImage(this, QStringLiteral("ImageClose"));
    ImageClose->setGeometry(610, 3, 40, 40);
    ImageClose->setPicture(first->ImageClose1);

    auto hover = [this, first] {
        ImageComplete->setPicture(first->ImageHover);
        LabelComplete->setColour(QStringLiteral("#1C2894"));
    };
    // The label lies on top of the image, so moving onto it makes the image emit left. Connecting
    // the label's hovered signal to the same handler restores the highlight at once.
    connect(ImageComplete, &TImage::hovered, this, hover);
    connect(LabelComplete, &TClickLabel::hovered, this, hover);
    connect(ImageComplete, &TImage::left, this, [this, first] {
        ImageComplete->setPicture(first->ImageOk);
        LabelComplete->setColour(QStringLiteral("#5576BD"));
    });
    connect(ImageClose, &TImage::hovered, this, [this, first] { ImageClose->setPicture(first->ImageCloseHover); });
    connect(ImageClose, &TImage::left, this, [this, first] { ImageClose->setPicture(first->ImageClose1); });
    connect(ImageProtocal, &TImage::clicked, this, &TFormComplete::toggleQuickStart);
    connect(Label4, &TClickLabel::clicked, this, &TFormComplete::toggleQuickStart);
    // The close image shares the handler of the main button, so closing the page also honours the
    // quick start choice.
    for (QObject* o : {static_cast<QObject*>(ImageComplete), static_cast<QObject*>(ImageClose)})
        connect(static_cast<TImage*>(o), &TImage::clicked, this, &TFormComplete::finishInstall);
    connect(LabelComplete, &TClickLabel::clicked, this, &TFormComplete::finishInstall);
}

void TFormComplete::toggleQuickStart()
{
    TFormMain* first = firstPage();
    openQuickStart = !openQuickStart;
    // The constructor shows the checked picture, so openQuickStart has to start as true for box
    // and flag to agree.
    ImageProtocal->setPicture(openQuickStart ? first->ImageCheck : first->ImageNoCheck);
}

void TFormComplete::finishInstall()
{
    // Reading settings or opening the browser is optional; an exception here is swallowed so that
    // the page still closes and the program still ends.
    try {
        if (openQuickStart) {
            const Settings s = Settings::load(firstPage()->installerFolder);
            if (!s.quickStartSite.isEmpty()) {
                QString site = s.quickStartSite;
                // Strips every trailing slash so the join yields exactly one: "site//" becomes
                // "site/jump/quick_start.html".
                while (site.endsWith(QLatin1Char('/')))
                    site.chop(1);
                platform::shell::openUrl(site + QStringLiteral("/jump/quick_start.html"));
            }
        }
    } catch (...) {
    }
    close();
    endProgram();
}

} // namespace installer
