#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Servers of ours on 127.0.0.1 with a free port, each on its own thread, standing in
// for the maker's service and the object store in tests.
namespace testsupport {

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // as sent: path and query, undecoded
    QString operation;  // the service operation, or the store's object key
    QByteArray body;
    QHash<QByteArray, QByteArray> headers; // names lowercased
};

class LoopbackServer {
public:
    LoopbackServer();
    virtual ~LoopbackServer();
    int port() const { return m_port; }
    QList<RecordedRequest> requests() const;
    void clearRequests();

protected:
    void start(); // after the routes are set
    void record(const RecordedRequest& r);
    struct Impl;
    std::unique_ptr<Impl> d;
    mutable QMutex m_lock;

    int m_port = 0;

private:
    QList<RecordedRequest> m_requests;
};

// The maker's service: per operation a table of reply bodies, served in turn (the last
// repeats); an operation without replies answers 404. Every request is recorded.
class LoopbackService : public LoopbackServer {
public:
    LoopbackService();
    ~LoopbackService() override;
    void reply(const QString& operation, const QString& body, int status = 200);
    void replies(const QString& operation, const QStringList& bodies);
    // The operations asked for, in order.
    QStringList operations() const;
    // Config.ini [System] ip and port of this server, and the main window's address.
    void configure(const QString& configFile);
    // Called on the server's thread with each request once it is recorded and before its
    // reply is taken, so a hook may set the replies this very request gets.
    void onRequest(std::function<void(const RecordedRequest&)> hook);

private:
    struct Reply {
        QByteArray body;
        int status;
    };
    // Positional requests put several "?" in the target, which httplib refuses: this
    // server reads the request line itself.
    void serve();
    void answer(int client);
    QHash<QString, QList<Reply>> m_replies;
    std::function<void(const RecordedRequest&)> m_hook;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The object store: objects in memory; every request's signature is recomputed with
// the known secret (403 on mismatch) and its Date checked against the store's clock.
class LoopbackStore : public LoopbackServer {
public:
    LoopbackStore(const QString& accessKeyId, const QString& secret, const QString& securityToken,
                  const QString& bucket = QStringLiteral("Ruzevuvur"));
    void put(const QString& key, const QByteArray& data, const QByteArray& meta = QByteArray());
    bool has(const QString& key) const;
    QByteArray object(const QString& key) const;
    QByteArray meta(const QString& key) const;
    // The store's own clock (UTC); requests more than 15 minutes off are refused.
    void setNow(const QDateTime& utc);
    // The next k requests answer 500.
    void failNext(int k);
    // Keys held, sorted.
    QStringList keys() const;
    // Called with the running count of requests (from 1) before each is served; a
    // true result answers 500 without serving it.
    void onRequest(std::function<bool(int)> hook);
    // Config.ini [System] ossEndpoint of this server.
    void configure(const QString& configFile);

    // A store that misbehaves on one key: every request of it is answered so, whatever
    // its signature. Endless streams bytes without a length; Huge announces 3 GiB and
    // streams; Trickle announces kTrickleBytes and sends one byte every kTrickleMs.
    // Each stops by itself after a bounded time or amount, so a client without limits
    // still ends.
    enum class Hostile { None, Endless, Huge, Trickle };
    static constexpr int kTrickleBytes = 250;
    static constexpr int kTrickleMs = 20;
    void hostile(const QString& key, Hostile mode);
    // Hostile answers the client hung up on before their end, counted once every hostile
    // answer begun has ended (each ends by itself).
    int abandoned() const;
    struct HostileAnswers;

private:
    struct Object {
        QByteArray data, meta;
    };
    QString m_id, m_secret, m_token, m_bucket;
    QHash<QString, Object> m_objects;
    QHash<QString, Hostile> m_hostile;
    std::shared_ptr<HostileAnswers> m_answers;
    QDateTime m_now;
    int m_failures = 0;
    int m_served = 0;
    std::function<bool(int)> m_hook;
};

} // namespace testsupport
