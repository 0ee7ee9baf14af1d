#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// The About box: product name, program version and the maker's site. Created per
// showing by Help > 关于; holds nothing between showings.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* ButtonOK = nullptr;

    void FormCreate();
    void initLanguage();
    void ButtonOKClick();
    void Label4Click();
};
