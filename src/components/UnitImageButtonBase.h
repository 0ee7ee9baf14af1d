#pragma once
#include "components/UnitPanelBase.h"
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

    // "leftright", "updown" or anything else for per-piece positions; owners set it directly.
    QString layoutMode;
    platform::TImage* image = nullptr;
    platform::TLabel* labels = nullptr;
    // The button's click handler; clicks on the picture and the caption come here too.
    std::function<void(QObject* sender)> OnClick;

private:
    template <class Part>
    friend class ButtonClickPart;
    void onClickSelf();

    QString m_FileName, m_Text, m_TextSize, m_ColorStyle, m_MarginsH, m_MarginsV, m_IconPosition;
    QString m_ImagePosition = QStringLiteral("center-center");
    QString m_TextPosition = QStringLiteral("center-center");
    int m_TextWidth = 0;
};
