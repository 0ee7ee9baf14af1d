#pragma once
#include <QByteArray>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>
#include <functional>
#include <memory>

class QTemporaryFile;
class QWebEngineUrlRequestInterceptor;

// The embedded web-browser view. HTML that comes from a project is shown with
// scripts off and with nothing fetched from the network; the program's own pages
// (the home page) may run scripts and load remote content.
//
// Qt WebEngine is linked into a module of its own (libtarvikweb.so beside the program),
// loaded the first time a view is made: linked into the program it cost every start tens
// of milliseconds and megabytes before anything was shown. The program therefore makes a
// view with create() and uses it through the virtual functions below and QWidget's own;
// code linked with the module (the tests) may use it as the QWebEngineView it is.
class TWebBrowser : public QWebEngineView {
    Q_OBJECT
public:
    enum class Content { Project, Program };

    explicit TWebBrowser(QWidget* parent = nullptr, Content content = Content::Project);
    ~TWebBrowser() override;

    // A new view from the module, loaded on first use. Throws EAccessError when the module
    // cannot be loaded.
    static TWebBrowser* create(QWidget* parent = nullptr, Content content = Content::Project);

    Content content() const { return m_content; }

    // Shows UTF-8 HTML and waits, running the event loop, until it has loaded or
    // `timeoutMs` has passed. False when it failed or gave up.
    virtual bool loadHtml(const QByteArray& html, int timeoutMs = 10000);

    // Hides the scroll bars; the body gets no border unless `defaultBorder`.
    virtual void setBodyBorder(bool defaultBorder);

    // Runs a script of the program (never the page's own) in the application world and
    // waits for its result; an invalid value when it gives none within `timeoutMs`.
    virtual QVariant evaluate(const QString& script, int timeoutMs = 10000);

    // The same without waiting for a result.
    virtual void runScript(const QString& script);
    // Navigates to an address, or shows HTML text, without waiting.
    virtual void showAddress(const QUrl& address);
    virtual void showText(const QString& html);
    virtual QUrl address() const;
    // Runs an editing action of the page (a QWebEnginePage::WebAction).
    virtual void triggerEdit(int action);
    // Calls `done` with the outcome each time a page has loaded, while `context` lives.
    virtual QMetaObject::Connection whenLoaded(QObject* context, std::function<void(bool)> done);

private:
    Content m_content;
    std::unique_ptr<QWebEngineUrlRequestInterceptor> m_blocker;
    std::unique_ptr<QTemporaryFile> m_largePage;
};
