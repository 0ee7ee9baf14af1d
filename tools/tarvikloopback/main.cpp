// A loopback service and object store for trying cloud projects by hand: two designers
// whose Config.ini point here can sign in, create, share and synchronise projects.
//
//   tarvikloopback [--endless=KEY | --huge=KEY | --trickle=KEY ...] [Config.ini ...]
//
// Prints the service's and the store's addresses, writes them into each Config.ini
// named, and serves until it is interrupted or terminated. Every sign-in succeeds;
// every signed-in user is a member of every project. The options make the store
// misbehave on one object key (such as 101\info): a body without end, a 3 GiB length,
// or a trickle of one byte at a time.
#include "support/loopback.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QUrl>
#include <csignal>
#include <cstdio>

namespace {

const QString kKeyId = QStringLiteral("LOOPBACKKEY");
const QString kSecret = QStringLiteral("loopback-secret");
const QString kToken = QStringLiteral("loopback-token");

// The state the fixed reply tables cannot hold: projects and the users seen.
class Accounts {
public:
    Accounts(testsupport::LoopbackService& service, testsupport::LoopbackStore& store)
        : m_service(service), m_store(store)
    {
        m_service.reply(QStringLiteral("login"), QStringLiteral("0\r\n"));
        for (const char* op : {"updateProject", "updateFrame", "projectLog", "addProjectUser", "deleteProjectUser", "tvpdure"})
            m_service.reply(QLatin1String(op), QStringLiteral("0\r\n"));
        m_service.reply(QStringLiteral("newproject"), QStringLiteral("0\r\n%1\r\n").arg(m_nextId));
        publish();
        m_service.onRequest([this](const testsupport::RecordedRequest& r) { served(r); });
        // The store's clock is the real one: a walk may last longer than the skew allowed.
        m_store.onRequest([this](int) {
            m_store.setNow(QDateTime::currentDateTimeUtc());
            return false;
        });
    }

private:
    struct Project {
        QByteArray name; // as the client encoded it
        QByteArray owner;
    };

    // Fields of a positional request: user, credential, then the operation's own.
    static QList<QByteArray> fields(const testsupport::RecordedRequest& r)
    {
        QList<QByteArray> parts = r.target.split('?');
        parts.removeFirst();
        return parts;
    }
    static QString decoded(const QByteArray& field)
    {
        QByteArray text = field;
        text.replace('+', ' ');
        return QUrl::fromPercentEncoding(text);
    }

    void served(const testsupport::RecordedRequest& r)
    {
        const QMutexLocker locker(&m_lock);
        const QList<QByteArray> f = fields(r);
        const QByteArray user = f.value(0);
        if (!user.isEmpty() && !m_users.contains(user)) {
            m_users.append(user);
            std::printf("user %s\n", decoded(user).toLocal8Bit().constData());
            std::fflush(stdout);
        }
        if (r.operation == QLatin1String("getTempToken")) {
            // The credentials' expiry, an hour on: the designer takes the store's clock from it.
            m_service.reply(r.operation, QStringLiteral("0\r\n%1\r\n%2\r\n%3\r\n%4\r\n")
                                             .arg(QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate), kKeyId,
                                                  kSecret, kToken));
        } else if (r.operation == QLatin1String("newproject")) {
            const int id = m_nextId++;
            m_projects.insert(id, Project{f.value(2), user});
            m_store.put(QStringLiteral("%1\\info").arg(id), QStringLiteral("\r\n\r\n%1\r\n\r\n0\r\n").arg(decoded(f.value(2))).toUtf8());
            std::printf("project %d %s by %s\n", id, decoded(f.value(2)).toLocal8Bit().constData(),
                        decoded(user).toLocal8Bit().constData());
            std::fflush(stdout);
            m_service.reply(QStringLiteral("newproject"), QStringLiteral("0\r\n%1\r\n").arg(id));
            publish();
        } else if (r.operation == QLatin1String("deleteProject")) {
            m_projects.remove(f.value(2).toInt());
            m_service.reply(r.operation, QStringLiteral("0\r\n"));
            publish();
        } else if (r.operation == QLatin1String("getProjectInfo")) {
            const auto it = m_projects.constFind(f.value(2).toInt());
            if (it == m_projects.constEnd()) {
                m_service.reply(r.operation, QStringLiteral("7\r\n"));
            } else {
                // Each member numbers new pages from a range of their own; "1" marks a member who is not the owner.
                const int begin = 10001 + 10000 * int(m_users.indexOf(user));
                m_service.reply(r.operation, QStringLiteral("0\r\n%1\r\n%2\r\n%3\r\n")
                                                 .arg(decoded(it->name))
                                                 .arg(begin)
                                                 .arg(it->owner == user ? 0 : 1));
            }
        } else if (r.operation == QLatin1String("getProjectUsersList")) {
            QString body = QStringLiteral("0\r\n");
            for (const QByteArray& u : m_users)
                body += decoded(u) + QStringLiteral("\r\n");
            m_service.reply(r.operation, body);
        }
    }

    // The project list every user gets.
    void publish()
    {
        QString body = QStringLiteral("0\r\n");
        for (auto it = m_projects.constBegin(); it != m_projects.constEnd(); ++it)
            body += QString::number(it.key()) + QStringLiteral("\r\n") + QString::fromLatin1(it->name) + QStringLiteral("\r\n");
        m_service.reply(QStringLiteral("projectList"), body);
    }

    testsupport::LoopbackService& m_service;
    testsupport::LoopbackStore& m_store;
    QMutex m_lock;
    QMap<int, Project> m_projects;
    QList<QByteArray> m_users;
    int m_nextId = 101;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before the servers' threads start, so they inherit the mask and only sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    testsupport::LoopbackService service;
    testsupport::LoopbackStore store(kKeyId, kSecret, kToken);
    Accounts accounts(service, store);
    const QList<QPair<QString, testsupport::LoopbackStore::Hostile>> modes = {
        {QStringLiteral("--endless="), testsupport::LoopbackStore::Hostile::Endless},
        {QStringLiteral("--huge="), testsupport::LoopbackStore::Hostile::Huge},
        {QStringLiteral("--trickle="), testsupport::LoopbackStore::Hostile::Trickle}};
    for (const QString& argument : app.arguments().mid(1)) {
        bool option = false;
        for (const auto& [prefix, mode] : modes)
            if (argument.startsWith(prefix)) {
                store.hostile(argument.mid(prefix.size()), mode);
                option = true;
            }
        if (!option) {
            service.configure(argument);
            store.configure(argument);
        }
    }
    std::printf("service 127.0.0.1:%d\nstore 127.0.0.1:%d\n", service.port(), store.port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
