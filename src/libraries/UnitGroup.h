#pragma once
#include <QWidget>

// Component-group gallery; created once at start-up, reached through FormGroup.
class TFormGroup : public QWidget {
    Q_OBJECT
public:
    explicit TFormGroup(QWidget* parent = nullptr);

    // One step of the hovered tile's preview, every 500 ms while the gallery runs the timer.
    void showPreview() {}
};

extern TFormGroup* FormGroup;
