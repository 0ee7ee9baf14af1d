#pragma once
#include <QDialog>

// Check results before generating; created once at start-up, reached through FormCheck.
class TFormCheck : public QDialog {
    Q_OBJECT
public:
    explicit TFormCheck(QWidget* parent = nullptr);
};

extern TFormCheck* FormCheck;
