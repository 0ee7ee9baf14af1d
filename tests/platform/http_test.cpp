#include "platform/http.h"
#include "support/loopback.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <climits>
#include <stdexcept>

// Requests against answers that never end, announce too much, come too slowly or meet
// a failing callback: each ends on its own terms and nothing escapes.
namespace http_test {

using platform::http::Request;
using platform::http::Response;
using Hostile = testsupport::LoopbackStore::Hostile;

// The pace for the length of one test.
class PaceFor {
public:
    explicit PaceFor(const platform::http::Pace& p) : m_before(platform::http::pace()) { platform::http::setPace(p); }
    ~PaceFor() { platform::http::setPace(m_before); }

private:
    platform::http::Pace m_before;
};

class HttpLimits : public ::testing::Test {
protected:
    HttpLimits() : store(QStringLiteral("AKID"), QStringLiteral("secret"), QStringLiteral("token")) {}
    Request get(const QString& key) const
    {
        Request r;
        r.url = QStringLiteral("http://127.0.0.1:%1/%2").arg(store.port()).arg(key).toUtf8();
        return r;
    }
    testsupport::LoopbackStore store;
};

// Without a cap a store streaming without end grew the designer until it failed.
TEST_F(HttpLimits, ABodyPastItsCapEndsTheRequestInMemoryAndInASink)
{
    store.hostile(QStringLiteral("endless"), Hostile::Endless);
    store.hostile(QStringLiteral("huge"), Hostile::Huge);
    constexpr qint64 cap = qint64(1) << 20;
    for (const char* key : {"endless", "huge"})
        for (const bool sink : {false, true}) {
            SCOPED_TRACE(std::string(key) + (sink ? " sink" : " memory"));
            Request r = get(QString::fromLatin1(key));
            r.maxBodyBytes = cap;
            qint64 sunk = 0;
            if (sink)
                r.sink = [&](const char*, qsizetype n) {
                    sunk += n;
                    return true;
                };
            const Response answer = platform::http::send(r);
            EXPECT_FALSE(answer.success());
            EXPECT_EQ(answer.failure, Response::Failure::TooLarge);
            EXPECT_TRUE(answer.body.isEmpty());
            EXPECT_LE(sunk, cap);
        }
}

TEST_F(HttpLimits, AnAnsweredBodyUpToItsCapArrivesWhole)
{
    testsupport::LoopbackService service;
    service.reply(QStringLiteral("op"), QStringLiteral("0123456789"));
    Request r;
    r.url = QStringLiteral("http://127.0.0.1:%1/op").arg(service.port()).toUtf8();
    for (const auto& [cap, whole] : {std::pair{qint64(10), true}, std::pair{qint64(9), false}}) {
        SCOPED_TRACE(cap);
        r.maxBodyBytes = cap;
        const Response answer = platform::http::send(r);
        EXPECT_EQ(answer.success(), whole);
        EXPECT_EQ(answer.body, whole ? QByteArray("0123456789") : QByteArray());
        EXPECT_EQ(answer.failure, whole ? Response::Failure::None : Response::Failure::TooLarge);
    }
}

// An exception unwinding through libcurl's C frames left the connection behind and
// could end the program.
TEST_F(HttpLimits, AFailureInsideACallbackEndsOnlyTheRequest)
{
    store.hostile(QStringLiteral("slow"), Hostile::Trickle);
    store.hostile(QStringLiteral("endless"), Hostile::Endless);
    Request cancel = get(QStringLiteral("slow"));
    cancel.cancelled = []() -> bool { throw std::runtime_error("cancel check failed"); };
    Request sink = get(QStringLiteral("endless"));
    sink.maxBodyBytes = qint64(1) << 30;
    sink.sink = [](const char*, qsizetype) -> bool { throw std::bad_alloc(); };
    for (const Request* r : {&cancel, &sink}) {
        Response answer;
        EXPECT_NO_THROW(answer = platform::http::send(*r));
        EXPECT_FALSE(answer.success());
        EXPECT_EQ(answer.failure, Response::Failure::Transport);
    }
}

// A store answering a few bytes a second held a request for minutes: its read time-out
// never came, since a byte came before it.
TEST_F(HttpLimits, ASlowAnswerEndsAtTheDeadlineOfItsSize)
{
    const PaceFor short_({400, 16 * 1024});
    store.hostile(QStringLiteral("slow"), Hostile::Trickle);
    QElapsedTimer clock;
    clock.start();
    const Response answer = platform::http::send(get(QStringLiteral("slow")));
    EXPECT_EQ(answer.failure, Response::Failure::TimedOut);
    EXPECT_LT(clock.elapsed(), testsupport::LoopbackStore::kTrickleBytes * testsupport::LoopbackStore::kTrickleMs / 2);
}

TEST(HttpPace, TheDeadlineIsTheBaseAndTheBytesAtTheSlowestRate)
{
    const platform::http::Pace p{20000, 16 * 1024};
    EXPECT_EQ(platform::http::deadlineMs(p, 0), 20000);
    EXPECT_EQ(platform::http::deadlineMs(p, 16 * 1024 * 10), 30000);
    EXPECT_EQ(platform::http::deadlineMs(p, 8 * 1024), 20500);
    EXPECT_EQ(platform::http::deadlineMs(p, -5), 20000);
    EXPECT_EQ(platform::http::deadlineMs({20000, 1}, LLONG_MAX), LLONG_MAX);
}

// Cancel was looked at only between requests: a hanging request kept the run.
TEST_F(HttpLimits, ACancelEndsARequestThatIsStillWaiting)
{
    store.hostile(QStringLiteral("slow"), Hostile::Trickle);
    Request r = get(QStringLiteral("slow"));
    int asked = 0;
    r.cancelled = [&] { return ++asked >= 3; };
    const Response answer = platform::http::send(r);
    EXPECT_EQ(answer.failure, Response::Failure::Cancelled);
    EXPECT_EQ(asked, 3);
}

} // namespace http_test
