#pragma once
#include <QDialog>
#include <QString>

class QPushButton;
class QWidget;
class TWebBrowser;

// Property help ("属性说明"): the program's help page at the clicked row's anchor.
class TFormPropertHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertHelp(QWidget* parent = nullptr);
    // Shows the help of the sheet row whose label has this name (for example "LabelWidth").
    static int openEditor(const QString& anchor);
    int showModal();
    void showHelpPage();

    QString anchor;
    TWebBrowser* WebBrowser = nullptr;
    QWidget* PanelBottom = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
