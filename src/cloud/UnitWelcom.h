#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The borderless start-up window of a new installation, with its own login.
class TFormWelcom : public QDialog {
    Q_OBJECT
public:
    explicit TFormWelcom(QWidget* parent = nullptr);

    QLabel *ImageWelcomName = nullptr, *Image = nullptr, *ImageWelcomClose = nullptr;
    QLabel* Label[4] = {}; // Label3 to Label6, the four lines beside the bullets
    QWidget* PanelLogin = nullptr;
    QLineEdit *EditUser = nullptr, *EditPassword = nullptr;
    QPushButton *ButtonLogin = nullptr, *ButtonRegist = nullptr;
    QLabel* LabelForgetPassword = nullptr;

    void login();
    void ButtonRegistClick();
    void LabelForgetPasswordClick();
    void closeProgram();

protected:
    // The window has no frame: it is dragged by its background.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
