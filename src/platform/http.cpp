#include "platform/http.h"
#include "platform/text.h"
#include <curl/curl.h>
#include <algorithm>
#include <dlfcn.h>
#include <mutex>

namespace platform::http {

namespace {

// libcurl, loaded with the first request: linked into the program, it and the libraries it
// needs cost every start about ten milliseconds, and most sessions send nothing.
struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*init)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    bool loaded = false;
};

template <class F>
bool resolve(void* library, const char* name, F& f)
{
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}

// Null when libcurl cannot be loaded: every request then fails as unsent.
const Curl* curl()
{
    static const Curl api = [] {
        Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return c;
        c.loaded = resolve(library, "curl_global_init", c.globalInit) && resolve(library, "curl_easy_init", c.init)
                   && resolve(library, "curl_easy_setopt", c.setopt) && resolve(library, "curl_easy_perform", c.perform)
                   && resolve(library, "curl_easy_getinfo", c.getinfo) && resolve(library, "curl_easy_cleanup", c.cleanup)
                   && resolve(library, "curl_slist_append", c.slistAppend)
                   && resolve(library, "curl_slist_free_all", c.slistFreeAll);
        if (c.loaded)
            c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return api.loaded ? &api : nullptr;
}

size_t collectBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

size_t collectHeader(char* data, size_t size, size_t count, void* target)
{
    auto* headers = static_cast<QList<Header>*>(target);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/"))
        headers->clear(); // a new status line (redirect or 100 Continue) starts over
    const int colon = line.indexOf(':');
    if (colon > 0)
        headers->append({line.left(colon), line.mid(colon + 1).trimmed()});
    return size * count;
}

bool keptInField(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!$'()*-.@_").contains(c);
}

} // namespace

Response send(const Request& request)
{
    Response response;
    const Curl* api = platform::http::curl();
    if (!api)
        return response;
    CURL* curl = api->init();
    if (!curl)
        return response;
    curl_slist* headers = nullptr;
    for (const Header& h : request.headers)
        headers = api->slistAppend(headers, (h.first + ": " + h.second).constData());
    // curl adds these unasked; the requests name their own or none.
    headers = api->slistAppend(headers, "Expect:");

    api->setopt(curl, CURLOPT_URL, request.url.constData());
    api->setopt(curl, CURLOPT_HTTPHEADER, headers);
    api->setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api->setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A read time-out: the request ends when no byte has arrived for that long.
    const long seconds = std::max(1L, long((request.readTimeoutMs + 999) / 1000));
    api->setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    api->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.readTimeoutMs));
    api->setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    api->setopt(curl, CURLOPT_WRITEDATA, &response.body);
    api->setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    api->setopt(curl, CURLOPT_HEADERDATA, &response.headers);

    if (request.method == "HEAD") {
        api->setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" || request.method == "PUT") {
        api->setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
        api->setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        api->setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else if (request.method != "GET") {
        api->setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }

    if (api->perform(curl) == CURLE_OK) {
        response.sent = true;
        api->getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    api->slistFreeAll(headers);
    api->cleanup(curl);
    return response;
}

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
        out += name.toUtf8() + '=' + encodeField(value);
    }
    return out;
}

QStringList replyLines(const QByteArray& body)
{
    QString text = QString::fromUtf8(body);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace platform::http
