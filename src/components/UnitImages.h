#pragma once
#include "platform/TStringList.h"
#include "platform/controls.h"
#include "platform/shape.h"
#include "platform/stdctrls.h"
#include <QString>

// Pictures, hot spots on pictures, and the components that stand for what the
// canvas cannot show: anchors, scripts, Flash movies, and the frame holders that
// show a linked page (the page loader fills those).

// A picture stretched to its bounds; Hots names the hot spots placed on it.
class TJImages : public platform::TImage {
    Q_OBJECT
public:
    explicit TJImages(platform::Owner* owner, QWidget* parent = nullptr);

    QString FileName() const { return m_FileName; }
    // Stores the path; an existing, readable file becomes the picture, anything else
    // keeps the picture shown before.
    void setFileName(const QString& path);
    TStringList Hots;

private:
    QString m_FileName;
};

// A hot spot: drawn in mask mode over its picture. XTop and YLeft are its offsets
// from the picture's top left corner (vertical and horizontal).
class THotSpotBase : public platform::TShape {
    Q_OBJECT
public:
    QString ParentImageName;
    int XTop = 0;
    int YLeft = 0;

protected:
    THotSpotBase(platform::Owner* owner, QWidget* parent, Kind kind);
    void paintEvent(QPaintEvent* event) override;
};

class TJHotOval : public THotSpotBase {
    Q_OBJECT
public:
    explicit TJHotOval(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJHotRectangle : public THotSpotBase {
    Q_OBJECT
public:
    explicit TJHotRectangle(platform::Owner* owner, QWidget* parent = nullptr);
};

// Anchor point and script marker: a program picture at its own size. A missing
// picture throws to the creator.
class TJAnchor : public platform::TImage {
    Q_OBJECT
public:
    explicit TJAnchor(platform::Owner* owner, QWidget* parent = nullptr);
};

class TJScript : public platform::TImage {
    Q_OBJECT
public:
    explicit TJScript(platform::Owner* owner, QWidget* parent = nullptr);
};

// A Flash movie is never played: the control shows a placeholder with the movie's
// file name.
class TJFlash : public platform::TControl {
    Q_OBJECT
public:
    explicit TJFlash(platform::Owner* owner, QWidget* parent = nullptr);

    QString Movie() const { return m_Movie; }
    platform::TColor BackgroundColor = 0xA0A0A4;
    // An existing file becomes the movie (shown stopped); otherwise, or on any
    // failure, the control has no movie. Never throws.
    void loadFormFile(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_Movie;
};

// Inline frame: shows a linked page (built into it by the page loader).
class TJIframe : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJIframe(platform::Owner* owner, QWidget* parent = nullptr);

    int Page = 0;
    QString Boder;
    // 0 shows both scroll bars, any other number hides them.
    void setScrollBars(int choice);
    platform::TScrollBar* verticalScrollBar = nullptr;
    platform::TScrollBar* horizontalScrollBar = nullptr;
};

// Master-page placeholder: shows the linked master page.
class TJPageComponents : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJPageComponents(platform::Owner* owner, QWidget* parent = nullptr);

    int Page = 0;
};
