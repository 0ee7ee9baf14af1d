#pragma once
#include <QWidget>

// Palette preview window; created once at start-up, reached through FormComponentPreview.
class TFormComponentPreview : public QWidget {
    Q_OBJECT
public:
    explicit TFormComponentPreview(QWidget* parent = nullptr);
};

extern TFormComponentPreview* FormComponentPreview;
