#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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
};

struct Response {
    bool sent = false;         // a reply with a status line arrived
    long status = 0;
    QByteArray body;
    QList<Header> headers;     // in the order received; names as sent
    bool success() const { return sent && status >= 200 && status <= 299; }
};

// One attempt; a transport failure gives sent = false. https always verifies the peer.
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
