/*
 * Shows HTML and addresses in a Qt WebEngine view and runs the program's scripts in it. Project
 * content gets a page with scripts, plugins and remote requests turned off before anything is
 * loaded. Loading HTML and evaluating a script look synchronous to the caller, but each runs a
 * nested event loop until the engine answers or a timer ends the wait. User input is held back
 * meanwhile, yet timers and other events still run, so callers can be re-entered.
 */
#include "platform/webview.h"
#include <QDir>
#include <QEventLoop>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// Blocks by scheme alone: the five network schemes are refused, while file: and data: addresses,
// which loadHtml() relies on, pass.
class RemoteBlocker : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        static const QStringList remote = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                           QStringLiteral("ws"), QStringLiteral("wss")};
        if (remote.contains(info.requestUrl().scheme(), Qt::CaseInsensitive))
            info.block(true);
    }
};

// A data: address (what setContent navigates to) holds at most 2 MB.
constexpr qsizetype kLargestInline = 2 * 1000 * 1000 - 4096;

} // namespace

TWebBrowser::TWebBrowser(QWidget* parent, Content content) : QWebEngineView(parent), m_content(content)
{
    if (m_content == Content::Project) {
        QWebEngineSettings* s = page()->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_blocker = std::make_unique<RemoteBlocker>();
        // The page does not take ownership of the interceptor, so m_blocker has to keep it alive
        // while it is set.
        page()->setUrlRequestInterceptor(m_blocker.get());
    }
}

TWebBrowser::~TWebBrowser()
{
    // The page may outlive this object's members while it is torn down.
    if (m_blocker)
        page()->setUrlRequestInterceptor(nullptr);
}

bool TWebBrowser::loadHtml(const QByteArray& html, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    bool ok = false;
    const auto conn = connect(this, &QWebEngineView::loadFinished, &loop, [&](bool success) {
        finished = true;
        ok = success;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    // The limit works out at 1,995,904 bytes; HTML one byte longer goes through a temporary file.
    if (html.size() <= kLargestInline) {
        m_largePage.reset();
        setContent(html, QStringLiteral("text/html;charset=UTF-8"));
    } else {
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tarvik-XXXXXX.html"));
        if (!file->open() || file->write(html) != html.size()) {
            disconnect(conn);
            return false;
        }
        // The engine opens the file by name, so bytes still in the write buffer must reach it
        // first.
        file->flush();
        const QUrl url = QUrl::fromLocalFile(file->fileName());
        // The temporary file is deleted with its object, so it is kept as a member until a later
        // loadHtml() replaces or drops it.
        m_largePage = std::move(file);
        load(url);
    }
    limit.start(timeoutMs);
    // A quit() sent before exec() is lost, so the loop is entered only while the load is still
    // outstanding.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(conn);
    if (!finished)
        stop();
    return finished && ok;
}

// The scroll bar setting stays with the page, but the script changes only the document shown now;
// after another load the border must be set again. The application world lets it run although
// project pages have scripts off.
void TWebBrowser::setBodyBorder(bool defaultBorder)
{
    page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    const QString style = defaultBorder ? QString() : QStringLiteral("none");
    page()->runJavaScript(QStringLiteral("if (document.body) { document.body.style.borderStyle = '%1';"
                                         " document.body.setAttribute('scroll', 'no'); }")
                              .arg(style),
                          QWebEngineScript::ApplicationWorld);
}

void TWebBrowser::runScript(const QString& script)
{
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void TWebBrowser::showAddress(const QUrl& address)
{
    load(address);
}

void TWebBrowser::showText(const QString& html)
{
    setHtml(html);
}

QUrl TWebBrowser::address() const
{
    return url();
}

void TWebBrowser::triggerEdit(int action)
{
    page()->triggerAction(QWebEnginePage::WebAction(action));
}

QMetaObject::Connection TWebBrowser::whenLoaded(QObject* context, std::function<void(bool)> done)
{
    return connect(this, &QWebEngineView::loadFinished, context, std::move(done));
}

// The module's one entry point: TWebBrowser::create finds it by this name.
extern "C" Q_DECL_EXPORT TWebBrowser* tarvikNewWebBrowser(QWidget* parent, int content)
{
    // The content kind arrives as a plain int. create() finds this function by name, so the
    // compiler cannot check that the signature still matches its Make type.
    return new TWebBrowser(parent, TWebBrowser::Content(content));
}

QVariant TWebBrowser::evaluate(const QString& script, int timeoutMs)
{
    QEventLoop loop;
    bool done = false;
    QVariant result;
    // The page may answer after we gave up: the guard keeps it from touching our stack.
    auto alive = std::make_shared<bool>(true);
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&, alive](const QVariant& value) {
        if (!*alive)
            return;
        result = value;
        done = true;
        loop.quit();
    });
    // Skips the wait if the result has already arrived, since a loop started after its quit()
    // would run until the timeout.
    if (!done) {
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    *alive = false;
    return done ? result : QVariant();
}
