#pragma once
#include <QString>

class QWidget;
namespace platform {
class Owner;
}

// The picture, link-holder and player kinds whose classes come with the page loader;
// until then the drop creates plain stand-ins that carry the kind's class name.
namespace pagedrop {

QWidget* makeImages(platform::Owner* owner, QWidget* parent);
QWidget* makeFlash(platform::Owner* owner, QWidget* parent);
QWidget* makeAnchor(platform::Owner* owner, QWidget* parent);
QWidget* makeScript(platform::Owner* owner, QWidget* parent);
QWidget* makeIframe(platform::Owner* owner, QWidget* parent);
QWidget* makePageComponents(platform::Owner* owner, QWidget* parent);
// The image's placeholder picture (loaded only when the file exists).
void setImagesPicture(QWidget* images, const QString& file);
// An inline frame without border and scroll bars.
void setIframeLook(QWidget* iframe);

} // namespace pagedrop
