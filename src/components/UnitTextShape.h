#pragma once
#include "platform/controls.h"

// A shape without outline that draws its caption; other components use it as a badge.
class TTextShape : public platform::TControl {
    Q_OBJECT
public:
    explicit TTextShape(platform::Owner* owner, QWidget* parent = nullptr);

    struct Placement {
        int x;
        int pointSize;
    };
    // Where and how large the caption is drawn on a shape of that width.
    static Placement placeCaption(int width, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};
