#pragma once
#include <QWidget>

// Property sheet, docked into the main window; created once at start-up, reached through FormProperty.
class TFormProperty : public QWidget {
    Q_OBJECT
public:
    explicit TFormProperty(QWidget* parent = nullptr);
};

extern TFormProperty* FormProperty;
