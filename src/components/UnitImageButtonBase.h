#pragma once
#include "components/UnitPanelBase.h"
#include "components/partonneed.h"
#include "platform/stdctrls.h"
#include <functional>

// A web button on the canvas: a picture, a caption or both, placed by three modes
// and per-piece positions with margins.
class TImageButtonBase : public TPanelBase {
    Q_OBJECT
public:
    explicit TImageButtonBase(platform::Owner* owner, QWidget* parent = nullptr);

    QString FileName() const { return m_FileName; }
    void setFileName(const QString& path);
    QString Text() const { return m_Text; }
    void setText(const QString& text);
    QString TextSize() const { return m_TextSize; }
    void setTextSize(const QString& size);
    QString ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(const QString& name);
    int TextWidth() const { return m_TextWidth; }
    void setTextWidth(int width);
    QString ImagePosition() const { return m_ImagePosition; }
    void setImagePosition(const QString& p) { m_ImagePosition = p; }
    QString TextPosition() const { return m_TextPosition; }
    void setTextPosition(const QString& p) { m_TextPosition = p; }
    QString MarginsH() const { return m_MarginsH; }
    void setMarginsH(const QString& m) { m_MarginsH = m; }
    QString MarginsV() const { return m_MarginsV; }
    void setMarginsV(const QString& m) { m_MarginsV = m; }
    QString IconPosition() const { return m_IconPosition; }
    void setIconPosition(const QString& p);

    void arrangeImageAndText();

private:
    void makePicture();

public:
    // The picture part. A button made with its picture on need has none until it is given a
    // picture or the part is first used: an empty picture shows nothing and takes no click of
    // its own, and most buttons of a page never get one. Until then the button keeps where
    // the picture stands, as the caption is placed beside it.
    using PicturePart = PartOnNeed<TImageButtonBase, platform::TImage, &TImageButtonBase::makePicture>;
    // Where the picture stands, made or not.
    QRect pictureBounds() const;

    // "leftright", "updown" or anything else for per-piece positions; owners set it directly.
    QString layoutMode;
    PicturePart image{this};
    platform::TLabel* labels = nullptr;
    // The button's click handler; clicks on the picture and the caption come here too.
    std::function<void(QObject* sender)> OnClick;

protected:
    // A button whose picture, undocked and stretched to the size given, is made on need.
    TImageButtonBase(platform::Owner* owner, QWidget* parent, QSize pictureOnNeed);

private:
    template <class Part>
    friend class ButtonClickPart;
    void onClickSelf();
    void placePicture(const QRect& bounds);

    QRect m_pictureOnNeed; // where the unmade picture stands

    QString m_FileName, m_Text, m_TextSize, m_ColorStyle, m_MarginsH, m_MarginsV, m_IconPosition;
    QString m_ImagePosition = QStringLiteral("center-center");
    QString m_TextPosition = QStringLiteral("center-center");
    int m_TextWidth = 0;
};
