#pragma once
#include <QDialog>

// Style form that nothing opens; created once at start-up, reached through FormStyleEdit.
class TFormStyleEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleEdit(QWidget* parent = nullptr);
};

extern TFormStyleEdit* FormStyleEdit;
