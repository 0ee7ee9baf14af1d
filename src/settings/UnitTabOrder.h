#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

// "tab顺序": the keyboard order of the open page's focusable components, listed by
// their HTML ids; OK numbers them 1, 2, 3 ... in list order.
class TFormTabOrder : public QDialog {
    Q_OBJECT
public:
    explicit TFormTabOrder(QWidget* parent = nullptr);

    QListWidget* ListBox = nullptr;
    QPushButton* ButtonFirst = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonDown = nullptr;
    QPushButton* ButtonLast = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void initLanguage();
    void fillList();
    void FormShow();
    void moveFirst();
    void moveUp();
    void moveDown();
    void moveLast();
    void writeTabOrder();
    QStringList items() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void moveTo(int from, int to);
};
