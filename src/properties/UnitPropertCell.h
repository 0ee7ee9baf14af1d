#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Row title dialog of a list ("设置行标题"), created per use by the main window's setRowTitle.
class TFormPropertCell : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertCell(QWidget* parent = nullptr);

    QString initialTitle; // the row's title when opened ("" for a row without one)
    void FormShow();
    int showModal();

    QLabel* LabelTitle = nullptr;
    QLineEdit* EditTitle = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};
