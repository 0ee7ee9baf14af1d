/*
 * Builds the report address from the setting and posts a form saying that an installation has
 * begun. The caller gets the first line of the reply, or an empty string when nothing was sent or
 * something failed, so a report never stops the installation.
 */
#include "installer/installer.h"
#include "platform/http.h"

namespace installer {

// The report server of install.ini: a host, with scheme and port when they differ
// from http and 8024. Unset, nothing is sent.
QByteArray reportAddress(const QString& server)
{
    QString base = server;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("http://"));
    const QString host = base.mid(base.indexOf(QStringLiteral("://")) + 3);
    // The scheme has been cut off first, as its own colon would pass for a port. A plain "host"
    // gets ":8024", while "host:9000" keeps its port.
    if (!host.contains(QLatin1Char(':')))
        base += QStringLiteral(":8024");
    return (base + QStringLiteral("/Tarvikserver/Logsishei")).toUtf8();
}

QString TFormMain::sendInstallReport()
{
    try {
        const Settings s = Settings::load(installerFolder);
        if (s.reportServer.isEmpty())
            return QString();
        platform::http::Request r;
        r.method = "POST";
        r.url = reportAddress(s.reportServer);
        r.headers.append(platform::http::Header("Content-Type", "application/x-www-form-urlencoded"));
        r.body = platform::http::formBody({{QStringLiteral("optionType"), QStringLiteral("install")},
                                           {QStringLiteral("projectId"), QString()},
                                           {QStringLiteral("user"), QString()},
                                           {QStringLiteral("macNo"), QString()}});
        // startInstall waits for this call with its page already hidden, so the wait for a reply
        // is limited to five seconds.
        r.readTimeoutMs = 5000;
        const platform::http::Response reply = platform::http::send(r);
        if (!reply.sent)
            return QString();
        return platform::http::replyLines(reply.body).value(0);
    } catch (...) {
        return QString();
    }
}

} // namespace installer
