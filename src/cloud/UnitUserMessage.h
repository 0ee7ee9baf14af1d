#pragma once
#include <QDialog>

class TWebBrowser;

// "消息": the service's notice, "message\message.html" of the program folder, shown
// without scripts or remote loads.
class TFormUserMessage : public QDialog {
    Q_OBJECT
public:
    explicit TFormUserMessage(QWidget* parent = nullptr);
    TWebBrowser* WebBrowser = nullptr;
    void initLanguage();

protected:
    void showEvent(QShowEvent* event) override;
};
