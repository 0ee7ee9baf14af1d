#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"

// Service requests of the project dialogs; the cloud client replaces each of them.
// Without it no request can be sent: the answers are those of a missing login.

// Replaced by the cloud client's "newproject" request.
QString TFormHttp::requestNewProject(const QString& /*name*/, const QString& /*framework*/)
{
    return QStringLiteral("-1");
}

// Replaced by the cloud client's "updateFrame" request.
QString TFormHttp::requestUpdateFrame(const QString& /*projectId*/, const QString& /*framework*/)
{
    return QString();
}

// Replaced by the cloud client's "updateProject" request.
QString TFormHttp::requestUpdateProject(const QString& /*projectId*/, const QString& /*name*/)
{
    return QString();
}

// Replaced by the cloud client's handling of the reply "9" (message, offline, login dialog).
void TFormHttp::reloginRequired() {}

// Replaced by the cloud client's "projectlist" request.
QString TFormHttp::requestProjectList() { return QString(); }

// Replaced by the cloud client's "projectinfo" request.
QString TFormHttp::requestProjectInfo(const QString& /*projectId*/) { return QString(); }

// Replaced by the cloud client's "deleteproject" request.
QString TFormHttp::requestDeleteProject(const QString& /*projectId*/) { return QString(); }

// Replaced by the object-store client.
QString TFormHttp::ossGetObject(const QString& /*key*/, const QString& /*file*/) { return QString(); }

// Replaced by the sync window's credential request.
QString TFormCloudSync::getTempCredentials(const QString& /*kind*/) { return QString(); }
