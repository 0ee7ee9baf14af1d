/*
 * Builds, signs and sends the object store's PUT, GET, HEAD and DELETE requests. storeRequest
 * joins the held credentials, the store's clock and the key into one signed request, and leaves
 * its URL empty when it cannot be made; the object methods test for that before sending. Put, get
 * and delete answer with text codes: "0" for done, "-1" when nothing was sent, and "1" or "2" for
 * a request that failed at the store. The head request gives the stamp that an earlier put
 * attached to the object, or an empty string.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitThreads.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

// Object-store requests signed with the temporary credentials of the sync window.

namespace {

// The store's protocol names, in one place.
const QByteArray kHeaderPrefix = "x-oss-";
const QByteArray kAuthScheme = "OSS";
const QString kDefaultBucket = QStringLiteral("Ruzevuvur");
const QString kStoreContentType = QStringLiteral("application/octet-stream");
constexpr int kStoreTimeoutMs = 5000;

// The update runs these from the automatic-login thread: messages go to the window's thread.
void storeMessage(const QString& text)
{
    // The text is captured by reference, so this relies on onUiThread returning only after the
    // message has been shown.
    cloudthreads::onUiThread([&] { platform::ui::message(text); });
}

QByteArray metaHeader() { return kHeaderPrefix + "meta-last-modified"; }
QByteArray tokenHeader() { return kHeaderPrefix + "security-token"; }

// The largest object each kind of key may bring: the info object is five short lines,
// project files and page zips are documents, user files and packages may be large.
qint64 objectCap(const QString& key)
{
    // The first match wins: "12\info" may bring 64 KiB, "12\main" or "12\pages\3" 64 MiB, and any
    // other key 1 GiB.
    if (key.endsWith(QLatin1String("\\info")))
        return qint64(64) << 10;
    if (key.contains(QLatin1String("\\pages\\")) || key.contains(QLatin1String("\\main")))
        return qint64(64) << 20;
    return qint64(1) << 30;
}

TFormCloudSync::StoreCredentials heldCredentials()
{
    // Without the sync window the credentials are empty, which storeRequest takes as a reason to
    // make no request.
    return FormCloudSync ? FormCloudSync->credentials() : TFormCloudSync::StoreCredentials{};
}

// Keys start with a project id (or name the program's own objects): an id from the
// service reaches an address only when it is a plain name.
bool plainKey(const QString& key)
{
    // Only the part before the first backslash is tested: "12\pages\3" is judged by "12". A key
    // that starts with a backslash has an empty first part and fails.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return !key.isEmpty() && plain.match(key.section(QLatin1Char('\\'), 0, 0)).hasMatch();
}

// A signed request of the store; an empty URL when it cannot be made.
platform::http::Request storeRequest(const QByteArray& verb, const QString& key, const QString& contentType,
                                     bool withMeta)
{
    platform::http::Request request;
    request.method = verb;
    request.readTimeoutMs = kStoreTimeoutMs;
    const TFormCloudSync::StoreCredentials c = heldCredentials();
    // This test must stay ahead of ossDateHeader, which throws when there is no server time to
    // read.
    if (!plainKey(key) || c.accessKeyId.isEmpty())
        return request;
    // Taken once and used for both the Date header and the signature; two readings could fall in
    // different seconds, and the store would refuse the request.
    const QString date = TFormHttp::ossDateHeader();
    const QString meta = withMeta && FormCloudSync ? FormCloudSync->runStamp + FormCloudSync->runMillis : QString();
    // The line carries its own line feed because ossSignature joins it directly to the token line;
    // without metadata it is empty and leaves no blank line in the signed text.
    const QString metaLine = withMeta ? QString::fromLatin1(metaHeader()) + QLatin1Char(':') + meta + QLatin1Char('\n') : QString();
    if (!contentType.isEmpty())
        request.headers.append({"Content-Type", contentType.toLatin1()});
    request.headers.append({"Date", date.toLatin1()});
    if (withMeta)
        request.headers.append({metaHeader(), meta.toUtf8()});
    request.headers.append({tokenHeader(), c.securityToken.toUtf8()});
    request.headers.append({"Authorization", kAuthScheme + ' ' + c.accessKeyId.toUtf8() + ':' +
                                                 TFormHttp::ossSignature(QString::fromLatin1(verb), contentType, key, metaLine, date).toLatin1()});
    // Still empty when no endpoint is set, so the callers' test of the URL covers that case too.
    request.url = TFormHttp::ossObjectUrl(key);
    request.maxBodyBytes = objectCap(key);
    cancelWithTheSync(request);
    return request;
}

// "1" for an error status whose body names NoSuchKey, "2" for any other.
QString missingOrError(const platform::http::Response& r)
{
    // A body without a readable code also counts as "2", so "1" is given only when the store
    // itself says that the object is missing.
    return TFormHttp::ossErrorCode(r.body) == QLatin1String("NoSuchKey") ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

void cancelWithTheSync(platform::http::Request& request)
{
    // Only requests made on the application's main thread can be stopped by the user; those of
    // other threads get no cancel test. The window is looked up again at each call, as it may be
    // gone by then.
    if (FormCloudSync && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        request.cancelled = [] { return FormCloudSync && FormCloudSync->cancelledMidRequest(); };
}

QByteArray TFormHttp::ossObjectUrl(const QString& key)
{
    const QString endpoint = setting(QStringLiteral("ossEndpoint"));
    if (endpoint.isEmpty())
        return {};
    QString scheme = setting(QStringLiteral("ossScheme"));
    if (scheme.isEmpty())
        scheme = QStringLiteral("http");
    return scheme.toLatin1() + "://" + endpoint.toUtf8() + '/' + platform::http::encodeField(key);
}

QString TFormHttp::hmacSha1Base64(const QString& key, const QString& text)
{
    // The 20 bytes of the SHA-1 digest become 28 characters of Base64.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

QString TFormHttp::ossSignature(const QString& verb, const QString& contentType, const QString& key,
                                const QString& metaLine, const QString& date)
{
    QString bucket = setting(QStringLiteral("ossBucket"));
    if (bucket.isEmpty())
        bucket = kDefaultBucket;
    // The order and the line feeds are fixed by the store. A HEAD request, with no content type or
    // metadata, signs "HEAD", two empty lines, the date, the token line and "/bucket/key". The
    // metadata line stands before the token line because the x-oss- headers are signed in
    // alphabetical order. The key goes in as it is, not encoded as in the URL.
    const QString text = verb + QLatin1Char('\n') + QLatin1Char('\n') + contentType + QLatin1Char('\n') + date +
                         QLatin1Char('\n') + metaLine + QString::fromLatin1(tokenHeader()) + QLatin1Char(':') +
                         heldCredentials().securityToken + QLatin1Char('\n') + QLatin1Char('/') + bucket +
                         QLatin1Char('/') + key;
    // Secret and token are read from the window here, and must belong to the same credentials
    // whose id and token storeRequest puts in the headers.
    return hmacSha1Base64(heldCredentials().accessKeySecret, text);
}

QString TFormHttp::ossErrorCode(const QByteArray& errorBody)
{
    platform::XmlDocument doc;
    try {
        doc.loadFromText(QString::fromUtf8(errorBody));
        return doc.documentElement().findChild(QStringLiteral("Code")).text();
    } catch (const std::exception&) {
        return {};
    }
}

QString TFormHttp::ossPutObject(const QString& localFile, const QString& key)
{
    // The metadata asked for here stamps the object with the time of the sync run; ossHeadObject
    // reads it back.
    platform::http::Request request = storeRequest("PUT", key, kStoreContentType, true);
    QFile in(platform::fs::native(localFile));
    const bool readable = in.open(QIODevice::ReadOnly);
    request.body = readable ? in.readAll() : QByteArray();
    const platform::http::Response r = readable && !request.url.isEmpty() ? platform::http::send(request) : platform::http::Response{};
    if (r.success())
        return QStringLiteral("0");
    if (r.failure == platform::http::Response::Failure::Cancelled)
        return QStringLiteral("-1"); // the user stopped it: nothing to tell
    storeMessage(getLangText(QStringLiteral("上传文件出错："), 10838) + localFile);
    // Here "1" means any failure after sending, unlike in get and delete, where it means a missing
    // object.
    return r.sent ? QStringLiteral("1") : QStringLiteral("-1");
}

QString TFormHttp::ossGetObject(const QString& key, const QString& file, Absence absence)
{
    platform::http::Request request = storeRequest("GET", key, kStoreContentType, false);
    // The body goes straight into the file: a large object never sits in memory.
    QSaveFile out(platform::fs::native(file));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or stopped download leaves an existing file as it was.
    const bool writable = out.open(QIODevice::WriteOnly);
    request.sink = [&out](const char* data, qsizetype size) { return out.write(data, size) == size; };
    const platform::http::Response r =
        request.url.isEmpty() || !writable ? platform::http::Response{} : platform::http::send(request);
    QString result;
    if (r.success()) {
        if (out.commit())
            return QStringLiteral("0");
        result = QStringLiteral("-1");
    } else {
        out.cancelWriting();
        if (r.failure == platform::http::Response::Failure::Cancelled)
            return QStringLiteral("-1"); // the user stopped it: nothing to tell
        result = r.sent ? missingOrError(r) : QStringLiteral("-1");
    }
    // The message is left out for a missing object the caller was prepared for, and for keys
    // containing "mainsrv"; the code is returned either way.
    const bool expected = absence == Absence::Expected && result == QLatin1String("1");
    if (!expected && !key.contains(QLatin1String("mainsrv")))
        storeMessage(getLangText(QStringLiteral("下载文件出错："), 10837) + key);
    return result;
}

QString TFormHttp::ossHeadObject(const QString& key)
{
    const platform::http::Request request = storeRequest("HEAD", key, QString(), false);
    if (request.url.isEmpty())
        return {};
    const platform::http::Response r = platform::http::send(request);
    if (!r.success())
        return {};
    // Header names may arrive in any case, so they are lowered before the comparison with the
    // lower-case metaHeader().
    for (const platform::http::Header& h : r.headers)
        if (h.first.toLower() == metaHeader())
            return QString::fromUtf8(h.second).trimmed();
    return {};
}

// Shows no message itself: the caller has only the code to tell a missing object, "1", from
// another error, "2".
QString TFormHttp::ossDeleteObject(const QString& key)
{
    const platform::http::Request request = storeRequest("DELETE", key, QString(), false);
    if (request.url.isEmpty())
        return QStringLiteral("-1");
    const platform::http::Response r = platform::http::send(request);
    if (r.success())
        return QStringLiteral("0");
    return r.sent ? missingOrError(r) : QStringLiteral("-1");
}
