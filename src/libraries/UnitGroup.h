#pragma once
#include <QWidget>

// Component-group gallery; created once at start-up, reached through FormGroup.
class TFormGroup : public QWidget {
    Q_OBJECT
public:
    explicit TFormGroup(QWidget* parent = nullptr);
};

extern TFormGroup* FormGroup;
