#include "support/loopback.h"
#include "mainwindow/main.h"
#include "platform/ini.h"
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QTimeZone>
#include <httplib.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
};

LoopbackServer::LoopbackServer() : d(std::make_unique<Impl>()) {}

// Stopping makes the listen call return, which lets the join finish. LoopbackService does not call
// start(), so there the httplib thread is not joinable and the join is skipped.
LoopbackServer::~LoopbackServer()
{
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

void LoopbackServer::start()
{
    m_port = d->server.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // Binding has already fixed the port, but start() returns only when the listen loop reports
    // itself running.
    while (!d->server.is_running())
        std::this_thread::yield();
}

void LoopbackServer::record(const RecordedRequest& r)
{
    const QMutexLocker locker(&m_lock);
    m_requests.append(r);
}

// Returns a copy, so the caller can walk it while further requests arrive.
QList<RecordedRequest> LoopbackServer::requests() const
{
    const QMutexLocker locker(&m_lock);
    return m_requests;
}

void LoopbackServer::clearRequests()
{
    const QMutexLocker locker(&m_lock);
    m_requests.clear();
}

namespace {

RecordedRequest recorded(const httplib::Request& req, const QString& operation)
{
    RecordedRequest r;
    r.method = QByteArray::fromStdString(req.method);
    r.target = QByteArray::fromStdString(req.target);
    r.operation = operation;
    r.body = QByteArray::fromStdString(req.body);
    // The hash holds one value per name: if a header is repeated, the last one visited wins.
    for (const auto& [name, value] : req.headers)
        r.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
    return r;
}

void writeSystemKey(const QString& configFile, const QString& key, const QString& value)
{
    platform::TIniFile(configFile).WriteString(QStringLiteral("System"), key, value);
}

// The code goes into the XML unescaped, so it must be a plain word.
QByteArray errorBody(const char* code)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>") + code + "</Code></Error>";
}

} // namespace

// Counters shared by the store and the release callbacks of its hostile answers. The callbacks
// hold them through a shared_ptr, so the counters live as long as the last holder. Both numbers
// change only under the lock.
struct LoopbackStore::HostileAnswers {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    int abandoned = 0;
};

namespace {

// Answers that misbehave; each stops by itself so that a test against a client
// without limits still ends. The releaser learns whether the client stayed to the end.
void answerHostile(httplib::Response& res, LoopbackStore::Hostile mode, std::shared_ptr<LoopbackStore::HostileAnswers> answers)
{
    constexpr size_t kBlock = 64 * 1024;
    // 256 MiB, that is 4096 blocks of 64 KiB.
    constexpr size_t kStreamed = size_t(256) << 20;
    {
        const std::lock_guard<std::mutex> locker(answers->lock);
        // Counted before a provider is installed, so before a byte of the body goes out: a test
        // that has seen part of the answer finds it in abandoned()'s wait.
        ++answers->running;
    }
    // Takes the answer off the running count and wakes abandoned(). It captures the shared_ptr by
    // value, which keeps the counters alive until httplib drops the callback.
    const auto released = [answers](bool success) {
        const std::lock_guard<std::mutex> locker(answers->lock);
        --answers->running;
        answers->abandoned += success ? 0 : 1;
        answers->ended.notify_all();
    };
    // Static because the providers run after this function has returned; it also lets them use the
    // block without capturing it.
    static const std::string block(kBlock, 'x');
    switch (mode) {
    case LoopbackStore::Hostile::Endless:
        res.set_chunked_content_provider(
            "application/octet-stream",
            [](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes sent so far. At 256 MiB done() closes the chunked
                // stream properly, so a patient client sees a complete answer.
                if (offset >= kStreamed) {
                    sink.done();
                    return true;
                }
                return sink.write(block.data(), block.size());
            },
            released);
        break;
    case LoopbackStore::Hostile::Huge:
        // Announces 3221225472 bytes, more than a signed 32-bit length can hold.
        res.set_content_provider(
            size_t(3) << 30, "application/octet-stream",
            [](size_t offset, size_t length, httplib::DataSink& sink) {
                // Past what it streams the store hangs up: the client sees a cut answer.
                return offset < kStreamed && sink.write(block.data(), std::min(length, block.size()));
            },
            released);
        break;
    case LoopbackStore::Hostile::Trickle:
        // 250 bytes with 20 ms before each one make the answer last at least 5 seconds.
        res.set_content_provider(
            size_t(LoopbackStore::kTrickleBytes), "application/octet-stream",
            [](size_t, size_t, httplib::DataSink& sink) {
                // The pace of a store that is slow on purpose.
                std::this_thread::sleep_for(std::chrono::milliseconds(LoopbackStore::kTrickleMs));
                return sink.write("x", 1);
            },
            released);
        break;
    // Callers filter None out beforehand: it would be counted as running with no release callback
    // to take it back.
    case LoopbackStore::Hostile::None:
        break;
    }
}

} // namespace

// ---- service ----

LoopbackService::LoopbackService()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads the choice back, in network byte
    // order.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, so the listener and the port are set before serve() runs.
    m_thread = std::thread([this] { serve(); });
}

// The flag is set before the shutdown, so the loop ends once accept wakes up. The join has to
// happen here and not in the base destructor, because serve() uses this class's members.
LoopbackService::~LoopbackService()
{
    m_stop = true;
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    if (m_thread.joinable())
        m_thread.join();
}

// Handles one client at a time, so replies are taken in the order of connection. Others wait in
// the listen queue, and a slow hook delays them.
void LoopbackService::serve()
{
    while (!m_stop) {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        answer(client);
        ::close(client);
    }
}

// Reads one request, records it, runs the hook and sends one reply. A client that hangs up before
// the end of its headers is neither recorded nor answered.
void LoopbackService::answer(int client)
{
    QByteArray data;
    char buffer[4096];
    int headEnd = -1;
    while (headEnd < 0) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        data.append(buffer, n);
        // Searches everything received so far, since the blank line may be split between two
        // reads. Body bytes may already follow it.
        headEnd = data.indexOf("\r\n\r\n");
    }
    RecordedRequest r;
    const QList<QByteArray> head = data.left(headEnd).split('\n');
    const QList<QByteArray> line = head.first().trimmed().split(' ');
    r.method = line.value(0);
    r.target = line.value(1);
    qsizetype contentLength = 0;
    for (int i = 1; i < head.size(); ++i) {
        const int colon = head[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(head[i].left(colon).trimmed().toLower(), head[i].mid(colon + 1).trimmed());
    }
    // Without the header the value is empty and converts to 0, so no body is waited for.
    contentLength = r.headers.value("content-length").toLongLong();
    r.body = data.mid(headEnd + 4);
    // If the client hangs up early, the short body is still recorded.
    while (r.body.size() < contentLength) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        r.body.append(buffer, n);
    }
    // Cuts at the first "?"; later ones stay in the query. "/a/Login?x?y" gives the path
    // "/a/Login" and the operation "Login". "/ip/" is named separately because nothing follows its
    // last slash.
    const QByteArray path = r.target.left(r.target.indexOf('?') < 0 ? r.target.size() : r.target.indexOf('?'));
    r.operation = path == "/ip/" ? QStringLiteral("ip") : QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
    // Before the hook, so the hook finds this request in requests(), and outside m_lock, which
    // record() takes itself and which is not recursive.
    record(r);
    std::function<void(const RecordedRequest&)> hook;
    {
        const QMutexLocker locker(&m_lock);
        hook = m_hook;
    }
    // Outside the lock: a hook sets replies.
    if (hook)
        hook(r);
    Reply reply{QByteArray(), 404};
    {
        const QMutexLocker locker(&m_lock);
        // Takes replies from the front but keeps the last: with A and B queued, three requests get
        // A, B, B. An unknown operation gets an empty list here and keeps the 404.
        QList<Reply>& list = m_replies[r.operation];
        if (!list.isEmpty())
            reply = list.size() > 1 ? list.takeFirst() : list.first();
    }
    const QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: text/plain; charset=utf-8\r\n"
                                "Connection: close\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body;
    ::send(client, response.constData(), size_t(response.size()), MSG_NOSIGNAL);
}

// Drops whatever was queued for the operation; this single reply then repeats until it is
// replaced.
void LoopbackService::reply(const QString& operation, const QString& body, int status)
{
    const QMutexLocker locker(&m_lock);
    m_replies[operation] = {Reply{body.toUtf8(), status}};
}

// Replaces the queue, with status 200 throughout. An empty list of bodies brings back the 404.
void LoopbackService::replies(const QString& operation, const QStringList& bodies)
{
    const QMutexLocker locker(&m_lock);
    QList<Reply>& list = m_replies[operation];
    list.clear();
    for (const QString& b : bodies)
        list.append(Reply{b.toUtf8(), 200});
}

void LoopbackService::onRequest(std::function<void(const RecordedRequest&)> hook)
{
    const QMutexLocker locker(&m_lock);
    m_hook = std::move(hook);
}

QStringList LoopbackService::operations() const
{
    QStringList ops;
    for (const RecordedRequest& r : requests())
        ops << r.operation;
    return ops;
}

// The main window is optional: without it only the file receives the address.
void LoopbackService::configure(const QString& configFile)
{
    writeSystemKey(configFile, QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    writeSystemKey(configFile, QStringLiteral("port"), QString::number(port()));
    if (FormMain)
        FormMain->serverUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

// ---- store ----

LoopbackStore::LoopbackStore(const QString& accessKeyId, const QString& secret, const QString& securityToken,
                             const QString& bucket)
    : m_id(accessKeyId), m_secret(secret), m_token(securityToken), m_bucket(bucket),
      m_answers(std::make_shared<HostileAnswers>()), m_now(QDateTime::currentDateTimeUtc())
{
    // The order of the checks matters: hook, hostile key, forced failure, date, signature, and
    // only then the object. A request stopped by an earlier check leaves the later ones untouched,
    // so a hostile answer does not use up a failure set by failNext().
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        // httplib has decoded the path: the key as the client meant it.
        const QString key = QString::fromStdString(req.path).mid(1);
        record(recorded(req, key));
        std::function<bool(int)> hook;
        int served = 0;
        {
            const QMutexLocker locker(&m_lock);
            hook = m_hook;
            // Numbered under the lock, so simultaneous requests get different counts.
            served = ++m_served;
        }
        // Outside the lock: a hook may change the store.
        if (hook && hook(served)) {
            res.status = 500;
            res.set_content(errorBody("InternalError").toStdString(), "application/xml");
            return;
        }
        // Held to the end of the handler, which keeps the iterator into m_objects valid while the
        // answer is built.
        const QMutexLocker locker(&m_lock);
        if (const Hostile mode = m_hostile.value(key, Hostile::None); mode != Hostile::None) {
            if (req.method != "HEAD") // a head has no body to misbehave with
                answerHostile(res, mode, m_answers);
            return;
        }
        if (m_failures > 0) {
            --m_failures;
            res.status = 500;
            res.set_content(errorBody("InternalError").toStdString(), "application/xml");
            return;
        }
        const auto header = [&](const char* name) { return QString::fromStdString(req.get_header_value(name)); };
        const QString date = header("Date");
        const QDateTime sent = QLocale::c().toDateTime(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
        QDateTime sentUtc = sent;
        // The quoted GMT is matched as mere text, so the parsed time counts as local. This
        // relabels it as UTC without moving the clock: 10:00 stays 10:00.
        sentUtc.setTimeSpec(Qt::UTC);
        // Applies to clocks ahead and behind alike; exactly 900 seconds off still passes.
        if (!sent.isValid() || qAbs(sentUtc.secsTo(m_now)) > 15 * 60) {
            res.status = 403;
            res.set_content(errorBody("RequestTimeTooSkewed").toStdString(), "application/xml");
            return;
        }
        const QString method = QString::fromStdString(req.method);
        // Rebuilds the text the client must have signed. A GET of a/b.txt without a content type,
        // in bucket B with token T, gives the lines "GET", empty, empty, the date,
        // "x-oss-security-token:T" and "/B/a/b.txt". The key is the decoded one.
        QString toSign = method + QLatin1Char('\n') + QLatin1Char('\n') + header("Content-Type") + QLatin1Char('\n') +
                         date + QLatin1Char('\n');
        if (method == QLatin1String("PUT"))
            toSign += QStringLiteral("x-oss-meta-last-modified:") + header("x-oss-meta-last-modified") + QLatin1Char('\n');
        toSign += QStringLiteral("x-oss-security-token:") + header("x-oss-security-token") + QLatin1Char('\n') +
                  QLatin1Char('/') + m_bucket + QLatin1Char('/') + key;
        const QString expected = QStringLiteral("OSS ") + m_id + QLatin1Char(':') +
                                 QString::fromLatin1(QMessageAuthenticationCode::hash(toSign.toUtf8(), m_secret.toUtf8(),
                                                                                      QCryptographicHash::Sha1)
                                                         .toBase64());
        // The signature was computed over the token the request sent, so a wrong token could still
        // match it; hence the separate comparison.
        if (header("Authorization") != expected || header("x-oss-security-token") != m_token) {
            res.status = 403;
            res.set_content(errorBody("SignatureDoesNotMatch").toStdString(), "application/xml");
            return;
        }
        if (method == QLatin1String("PUT")) {
            m_objects.insert(key, Object{QByteArray::fromStdString(req.body),
                                         QByteArray::fromStdString(req.get_header_value("x-oss-meta-last-modified"))});
            return;
        }
        const auto it = m_objects.constFind(key);
        if (it == m_objects.constEnd()) {
            res.status = 404;
            res.set_content(errorBody("NoSuchKey").toStdString(), "application/xml");
            return;
        }
        if (method == QLatin1String("DELETE")) {
            m_objects.remove(key);
            res.status = 204;
            return;
        }
        res.set_header("x-oss-meta-last-modified", it->meta.toStdString());
        res.set_content(it->data.toStdString(), "application/octet-stream");
    };
    d->server.Get(R"(/(.*))", handler); // HEAD comes here too
    d->server.Put(R"(/(.*))", handler);
    d->server.Delete(R"(/(.*))", handler);
    start();
}

// Places an object directly, without a signature, a date or a recorded request.
void LoopbackStore::put(const QString& key, const QByteArray& data, const QByteArray& meta)
{
    const QMutexLocker locker(&m_lock);
    m_objects.insert(key, Object{data, meta});
}

bool LoopbackStore::has(const QString& key) const
{
    const QMutexLocker locker(&m_lock);
    return m_objects.contains(key);
}

// A missing key gives an empty array, just like an empty object; has() tells them apart.
QByteArray LoopbackStore::object(const QString& key) const
{
    const QMutexLocker locker(&m_lock);
    return m_objects.value(key).data;
}

QByteArray LoopbackStore::meta(const QString& key) const
{
    const QMutexLocker locker(&m_lock);
    return m_objects.value(key).meta;
}

// The clock stands still between calls; it starts at the time of construction.
void LoopbackStore::setNow(const QDateTime& utc)
{
    const QMutexLocker locker(&m_lock);
    m_now = utc;
}

// Sets the count and does not add to it, so 0 cancels pending failures.
void LoopbackStore::failNext(int k)
{
    const QMutexLocker locker(&m_lock);
    m_failures = k;
}

QStringList LoopbackStore::keys() const
{
    const QMutexLocker locker(&m_lock);
    QStringList out = m_objects.keys();
    out.sort();
    return out;
}

// Restarts the count, so the new hook sees 1 for the next request.
void LoopbackStore::onRequest(std::function<bool(int)> hook)
{
    const QMutexLocker locker(&m_lock);
    m_served = 0;
    m_hook = std::move(hook);
}

// Setting None returns the key to normal service.
void LoopbackStore::hostile(const QString& key, Hostile mode)
{
    const QMutexLocker locker(&m_lock);
    m_hostile.insert(key, mode);
}

int LoopbackStore::abandoned() const
{
    // The wait gives up this lock while it sleeps, which lets the release callbacks take it and
    // update the counts.
    std::unique_lock<std::mutex> locker(m_answers->lock);
    // Every hostile answer ends by itself; the bound only keeps a broken one from hanging the test.
    m_answers->ended.wait_for(locker, std::chrono::seconds(30), [this] { return m_answers->running == 0; });
    return m_answers->abandoned;
}

void LoopbackStore::configure(const QString& configFile)
{
    writeSystemKey(configFile, QStringLiteral("ossEndpoint"), QStringLiteral("127.0.0.1:%1").arg(port()));
}

} // namespace testsupport
