#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TFormStyleSet;

// "新建配色方案": the scheme a new one starts from. Created once at start-up, reached
// through FormStyleSetNew; the manager shows it and sets `manager` first.
class TFormStyleSetNew : public QDialog {
    Q_OBJECT
public:
    explicit TFormStyleSetNew(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonNext = nullptr;
    TFormStyleSet* manager = nullptr;

    void FormShow();
    // Opens the editor for a new scheme; this chooser closes as it opens.
    void ButtonNextClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFormStyleSetNew* FormStyleSetNew;
