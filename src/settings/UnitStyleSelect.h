#pragma once
#include <QDialog>

// Component style chooser; created once at start-up, reached through FormStyleSelect.
class TFormStyleSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleSelect(QWidget* parent = nullptr);
};

extern TFormStyleSelect* FormStyleSelect;
