#pragma once
#include "components/UnitPanelBase.h"
#include "platform/stdctrls.h"

// Least form of the picture-and-caption button that menus, tab controls and
// accordions build their entries from, until the button family exists. It lives in
// its own namespace so that the full class can come beside it; it answers the
// original class name.
namespace kstandin {

class TImageButtonBase : public TPanelBase {
    Q_OBJECT
public:
    explicit TImageButtonBase(platform::Owner* owner, QWidget* parent = nullptr);

    platform::TImage* image = nullptr; // the picture; fills the button until an owner undocks it
    platform::TLabel* labels = nullptr; // the caption

    QString FileName() const { return m_FileName; }
    void setFileName(const QString& path);
    QString Text() const { return m_Text; }
    void setText(const QString& text);
    QString ImagePosition() const { return m_ImagePosition; }
    void setImagePosition(const QString& v) { m_ImagePosition = v; }
    QString TextPosition() const { return m_TextPosition; }
    void setTextPosition(const QString& v) { m_TextPosition = v; }
    QString MarginsH() const { return m_MarginsH; }
    void setMarginsH(const QString& v) { m_MarginsH = v; }
    QString MarginsV() const { return m_MarginsV; }
    void setMarginsV(const QString& v) { m_MarginsV = v; }
    QString IconPosition() const { return m_IconPosition; }
    void setIconPosition(const QString& v);
    // "leftright", "updown", or anything else for per-piece positions.
    QString layoutMode;

    void arrangeImageAndText();

private:
    QString m_FileName, m_Text, m_MarginsH, m_MarginsV, m_IconPosition;
    QString m_ImagePosition = QStringLiteral("center-center");
    QString m_TextPosition = QStringLiteral("center-center");
};

} // namespace kstandin
