#pragma once
#include <QByteArray>
#include <QVariant>
#include <QWebEngineView>
#include <memory>

class QTemporaryFile;
class QWebEngineUrlRequestInterceptor;

// The embedded web-browser view. HTML that comes from a project is shown with
// scripts off and with nothing fetched from the network; the program's own pages
// (the home page) may run scripts and load remote content.
class TWebBrowser : public QWebEngineView {
    Q_OBJECT
public:
    enum class Content { Project, Program };

    explicit TWebBrowser(QWidget* parent = nullptr, Content content = Content::Project);
    ~TWebBrowser() override;

    Content content() const { return m_content; }

    // Shows UTF-8 HTML and waits, running the event loop, until it has loaded or
    // `timeoutMs` has passed. False when it failed or gave up.
    bool loadHtml(const QByteArray& html, int timeoutMs = 10000);

    // Hides the scroll bars; the body gets no border unless `defaultBorder`.
    void setBodyBorder(bool defaultBorder);

    // Runs a script of the program (never the page's own) in the application world and
    // waits for its result; an invalid value when it gives none within `timeoutMs`.
    QVariant evaluate(const QString& script, int timeoutMs = 10000);

private:
    Content m_content;
    std::unique_ptr<QWebEngineUrlRequestInterceptor> m_blocker;
    std::unique_ptr<QTemporaryFile> m_largePage;
};
