#pragma once
#include "platform/controls.h"

// The class library's shape control: a rectangle or a circle filled with its brush
// colour and outlined with its pen colour; a clear pen or brush draws nothing.
namespace platform {

class TShape : public TControl {
    Q_OBJECT
public:
    enum class Kind { stRectangle, stCircle };

    explicit TShape(Owner* owner, QWidget* parent = nullptr);

    Kind Shape() const { return m_kind; }
    void setShape(Kind kind);
    TColor BrushColor() const { return m_brush; }
    void setBrushColor(TColor c);
    TColor PenColor() const { return m_pen; }
    void setPenColor(TColor c);
    bool PenClear() const { return m_penClear; }
    void setPenClear(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind = Kind::stRectangle;
    TColor m_brush = clWhite;
    TColor m_pen = clBlack;
    bool m_penClear = false;
};

} // namespace platform
