/*
 * Sends single HTTP requests through libcurl, blocking until each ends, and prepares the text
 * around them: escaped values, form bodies and reply lines. send() keeps a Transfer on its stack
 * and gives libcurl its address; collectHeader, collectBody and watchTransfer fill or check it
 * while curl_easy_perform runs. When a size limit, the deadline or a cancel stops the request, the
 * callback notes the reason in the Transfer, and send() prefers that to libcurl's own code.
 * Requests share just the loaded library and the pace.
 */
#include "platform/http.h"
#include "platform/dynload.h"
#include "platform/text.h"
#include <curl/curl.h>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <climits>

namespace platform::http {

namespace {

// libcurl, loaded with the first request: linked into the program, it and the libraries it
// needs cost every start about ten milliseconds, and most sessions send nothing.
#define LIBCURL_FUNCTIONS(X) \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform) X(curl_easy_getinfo) \
    X(curl_easy_cleanup) X(curl_slist_append) X(curl_slist_free_all)

struct Curl {
    // A function added to the list gets both its pointer here and its lookup in curl(); one that
    // cannot be found leaves `loaded` false.
    LIBCURL_FUNCTIONS(TARVIK_DL_MEMBER)
    bool loaded = false;
};

// Null when libcurl cannot be loaded: every request then fails as unsent.
const Curl* curl()
{
    // The static initialiser runs once even when threads race here, so the global init comes
    // before any handle is made. A failed load is kept too and not tried again.
    static const Curl api = [] {
        Curl c = dynload::load<Curl>("libcurl.so.4", [](Curl& api, void* library) { LIBCURL_FUNCTIONS(TARVIK_DL_RESOLVE) });
        if (c.loaded)
            c.curl_global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return api.loaded ? &api : nullptr;
}

// Atomic, so the pace can be set while other threads send; a running request keeps the copy it
// took at its start.
std::atomic<int> g_baseMs{Pace{}.baseMs};
std::atomic<qint64> g_minRate{Pace{}.minBytesPerSecond};

// What the callbacks of one request share. Each callback catches everything: an
// exception must never unwind through libcurl's C frames.
struct Transfer {
    const Request* request = nullptr;
    Response* response = nullptr;
    CURL* curl = nullptr;
    const Curl* api = nullptr;
    qint64 received = 0;
    Pace pace;
    bool head = false;
    QElapsedTimer clock;
    // Milliseconds on `clock`; -1 until the caller has been asked once.
    qint64 lastCancelCheck = -1;
    Response::Failure failure = Response::Failure::None;
};

constexpr qint64 kCancelCheckMs = 100;

size_t collectBody(char* data, size_t size, size_t count, void* target)
{
    auto* t = static_cast<Transfer*>(target);
    const size_t n = size * count;
    try {
        // Checked before the chunk is taken, so the body never grows past the limit. Returning 0
        // for a chunk with bytes makes libcurl abort.
        if (qint64(n) > t->request->maxBodyBytes - t->received) {
            t->failure = Response::Failure::TooLarge;
            return 0;
        }
        t->received += qint64(n);
        long status = 0;
        // The sink gets the body of a 2xx reply alone; the text of an error reply goes to
        // response->body. A sink that returns false stops the request, which send() reports as
        // Transport because no other reason is noted.
        if (t->request->sink && t->api->curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200 &&
            status <= 299)
            return t->request->sink(data, qsizetype(n)) ? n : 0;
        t->response->body.append(data, qsizetype(n));
        return n;
    } catch (...) {
        t->failure = Response::Failure::Transport;
        return 0;
    }
}

size_t collectHeader(char* data, size_t size, size_t count, void* target)
{
    auto* t = static_cast<Transfer*>(target);
    try {
        QList<Header>& headers = t->response->headers;
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.startsWith("HTTP/"))
            headers.clear(); // a new status line (redirect or 100 Continue) starts over
        // Splits at the first colon, so a value may hold colons itself. The blank line that ends
        // the headers has none and adds nothing.
        const int colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        return size * count;
    } catch (...) {
        t->failure = Response::Failure::Transport;
        return 0;
    }
}

// Called while the request runs, also when no byte moves: the deadline, the announced
// size and the caller's cancel are looked at here.
int watchTransfer(void* target, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t)
{
    auto* t = static_cast<Transfer*>(target);
    try {
        // A HEAD reply may announce the length of a body that never comes, so its total counts
        // neither here nor towards the deadline.
        if (!t->head && downTotal > t->request->maxBodyBytes) {
            t->failure = Response::Failure::TooLarge;
            return 1;
        }
        // The largest size known so far sets the deadline. Without an announced total it grows
        // with the bytes that arrive.
        const qint64 bytes = std::max({qint64(t->request->body.size()), qint64(upTotal), t->head ? 0 : qint64(downTotal),
                                       qint64(downNow)});
        const qint64 elapsed = t->clock.elapsed();
        if (elapsed > deadlineMs(t->pace, bytes)) {
            t->failure = Response::Failure::TimedOut;
            return 1;
        }
        // Asks at the first call and then at most every 100 ms: with calls at 0, 40 and 100 ms,
        // those at 0 and 100 ask.
        if (t->request->cancelled && (t->lastCancelCheck < 0 || elapsed - t->lastCancelCheck >= kCancelCheckMs)) {
            t->lastCancelCheck = elapsed;
            if (t->request->cancelled()) {
                t->failure = Response::Failure::Cancelled;
                return 1;
            }
        }
        return 0;
    } catch (...) {
        t->failure = Response::Failure::Transport;
        return 1;
    }
}

bool keptInField(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!$'()*-.@_").contains(c);
}

} // namespace

Pace pace() { return Pace{g_baseMs.load(), g_minRate.load()}; }

void setPace(const Pace& p)
{
    // At least 1 each, so a stored rate can be divided by.
    g_baseMs = std::max(1, p.baseMs);
    g_minRate = std::max<qint64>(1, p.minBytesPerSecond);
}

qint64 deadlineMs(const Pace& p, qint64 bytes)
{
    const qint64 rate = std::max<qint64>(1, p.minBytesPerSecond), n = std::max<qint64>(0, bytes);
    const qint64 seconds = n / rate;
    // Leaves room for the base time and the last part of a second, so the sum below cannot pass
    // LLONG_MAX.
    if (seconds > (LLONG_MAX - INT_MAX) / 1000 - 1)
        return LLONG_MAX;
    // With a base of 5000 ms and 1000 bytes per second, 2500 bytes give 5000 + 2000 + 500 = 7500
    // ms.
    return qint64(std::max(0, p.baseMs)) + seconds * 1000 + n % rate * 1000 / rate;
}

Response send(const Request& request)
{
    Response response;
    const Curl* api = platform::http::curl();
    CURL* curl = api ? api->curl_easy_init() : nullptr;
    if (!curl) {
        response.failure = Response::Failure::Transport;
        return response;
    }
    Transfer transfer;
    transfer.request = &request;
    transfer.response = &response;
    transfer.curl = curl;
    transfer.api = api;
    transfer.pace = pace();
    transfer.head = request.method == "HEAD";
    curl_slist* headers = nullptr;
    for (const Header& h : request.headers)
        headers = api->curl_slist_append(headers, (h.first + ": " + h.second).constData());
    // curl adds these unasked; the requests name their own or none.
    headers = api->curl_slist_append(headers, "Expect:");

    api->curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    api->curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for its time-outs, which threads could not bear.
    api->curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect comes back to the caller as its 3xx status and headers.
    api->curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A read time-out: the request ends when no byte has arrived for that long.
    const long seconds = std::max(1L, long((request.readTimeoutMs + 999) / 1000));
    // The limit is counted in whole seconds, so the time-out is rounded up: 1500 ms becomes 2, and
    // 0 becomes 1.
    api->curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    api->curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.readTimeoutMs));
    // The watch below ends a request by its real size; this bounds the largest one allowed.
    const qint64 longest = deadlineMs(transfer.pace, request.body.size() + (transfer.head ? 0 : request.maxBodyBytes));
    api->curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::min<qint64>(longest + 1000, LONG_MAX)));
    if (!transfer.head)
        api->curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::max<qint64>(0, request.maxBodyBytes)));
    api->curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    api->curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    api->curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    api->curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    api->curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    api->curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Without this libcurl would not call watchTransfer, and neither the deadline nor a cancel
    // would be noticed.
    api->curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    if (transfer.head) {
        api->curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" || request.method == "PUT") {
        api->curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
        // libcurl keeps the pointer and does not copy the bytes, so the request must stay
        // unchanged until perform returns. The explicit size lets a body contain zero bytes.
        api->curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        api->curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else if (request.method != "GET") {
        api->curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }

    transfer.clock.start();
    const CURLcode code = api->curl_easy_perform(curl);
    // Any complete reply counts as sent, a 404 too; the caller has to look at the status.
    if (code == CURLE_OK) {
        response.sent = true;
        api->curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        // Drops a partial body; bytes already handed to a sink cannot be taken back. libcurl's
        // time-out code also covers a slow connect and a stalled read.
        response.body.clear();
        response.failure = transfer.failure != Response::Failure::None ? transfer.failure
                           : code == CURLE_FILESIZE_EXCEEDED         ? Response::Failure::TooLarge
                           : code == CURLE_OPERATION_TIMEDOUT        ? Response::Failure::TimedOut
                                                                     : Response::Failure::Transport;
    }
    // libcurl uses the list without copying it, so it is freed only after the transfer.
    api->curl_slist_free_all(headers);
    api->curl_easy_cleanup(curl);
    return response;
}

// Works on UTF-8 bytes with lowercase hex: "a b+é" becomes "a+b%2b%c3%a9". A literal plus is
// escaped because '+' stands for a space.
QByteArray encodeField(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (keptInField(c))
            out += c;
        else if (c == ' ')
            out += '+';
        else
            out += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return out;
}

// Escapes GBK bytes with uppercase hex and leaves separators such as '&' and '=' alone: "a b&c"
// becomes "a%20b&c". Text already escaped is escaped again, "%20" to "%2520".
QByteArray rawField(const QString& text)
{
    QByteArray out;
    for (const char c : toGbk(text)) {
        const uchar b = uchar(c);
        if (b <= 0x20 || b >= 0x7F || c == '%' || c == '#')
            out += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

QByteArray formBody(const QList<QPair<QString, QString>>& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        // Only the value is encoded, so a name must need no escaping. The pairs (a, "1 2") and (b,
        // "") give "a=1+2&b=".
        out += name.toUtf8() + '=' + encodeField(value);
    }
    return out;
}

QStringList replyLines(const QByteArray& body)
{
    QString text = QString::fromUtf8(body);
    // The pairs go first, or each would turn into two line breaks. One final break is dropped and
    // blank lines stay: "a\r\n\r\nb\r\n" gives "a", "", "b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace platform::http
