#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// Blocking HTTP requests over libcurl, one client per request, usable from any thread.
// The URL is sent exactly as given: callers build and escape it themselves.
namespace platform::http {

using Header = QPair<QByteArray, QByteArray>;

struct Request {
    QByteArray method = "GET"; // GET, POST, PUT, HEAD, DELETE
    QByteArray url;
    QList<Header> headers;
    QByteArray body;           // sent for POST and PUT
    int readTimeoutMs = 5000;  // no reply byte for this long ends the request
    // The longest reply body taken; a longer one (announced or arriving) ends the request.
    qint64 maxBodyBytes = qint64(1) << 20;
    // Asked while the request waits or moves bytes; true ends it at once.
    std::function<bool()> cancelled;
    // When set, the body of a success reply goes here as it arrives instead of into
    // Response::body (false from it ends the request); maxBodyBytes bounds it all the same.
    std::function<bool(const char* data, qsizetype size)> sink;
};

struct Response {
    enum class Failure { None, Transport, TooLarge, TimedOut, Cancelled };
    bool sent = false;         // a reply with a status line arrived
    long status = 0;
    QByteArray body;
    QList<Header> headers;     // in the order received; names as sent
    Failure failure = Failure::None;
    bool success() const { return sent && status >= 200 && status <= 299; }
};

// The whole time one request may take: a base for connecting and round trips, and its
// bytes (sent, announced or arrived) at the slowest rate still counted as working.
struct Pace {
    int baseMs = 20000;
    qint64 minBytesPerSecond = 16 * 1024;
};
Pace pace();
void setPace(const Pace& p); // tests shorten it
qint64 deadlineMs(const Pace& p, qint64 bytes);

// One attempt; a transport failure gives sent = false and says why. https always
// verifies the peer. Nothing thrown inside libcurl's callbacks leaves them.
Response send(const Request& request);

// UTF-8, then letters, digits and !$'()*-.@_ kept, space "+", any other byte "%xx"
// with lowercase hex digits.
QByteArray encodeField(const QString& text);
// A URL-safe form of a positional field sent as typed: bytes of the system code page,
// with controls, blanks, "%", "#" and bytes above 127 escaped (curl refuses them raw).
QByteArray rawField(const QString& text);
// "application/x-www-form-urlencoded" body: name=value joined by "&", values encoded.
QByteArray formBody(const QList<QPair<QString, QString>>& fields);
// The reply body split at CR, LF or CR LF; no trailing empty line for a final break.
QStringList replyLines(const QByteArray& body);

} // namespace platform::http
