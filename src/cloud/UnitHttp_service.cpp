/*
 * Turns service operations into requests and reduces their replies to a short code or text. A
 * table row supplies the name, timeout, reply rule and failure values; getRequest or postRequest
 * builds the request, exchange sends it and resultOf interprets what came back. Project operations
 * go through projectRequest, which takes user and credential from the stored login, while login,
 * sign-up and password calls use what they are given. A successful login changes Program first and
 * the files after it, and reloginRequired takes that login back.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitThreads.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/http.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QMutex>
#include <optional>

// The service's operations: one table row each, two request routines, and the
// account effects of a successful reply. Secrets travel only in the requests: nothing
// here writes a field, a body or an address to the log.

namespace {

enum class Shape { Get, Post };
enum class Credential { Given, Stored };
// What an operation returns from its reply lines.
enum class Result {
    Line0,      // line 0; empty when the reply is empty
    Whole,      // the whole reply; empty when the reply is empty
    ListOrNine, // the whole reply when line 0 is "0", "9" when it is "9", else empty
    NewId,      // line 1 when line 0 is "0", "2" or "9" as they come, else "-1"
};

// The two failure values can differ within a row: updateProject gives "-1" when the request
// failed, but an empty string when there was no usable stored login and nothing was sent.
struct Operation {
    const char* name;
    Shape shape;
    Credential credential;
    int timeoutMs;
    Result result;
    const char* failed;     // a failed request (transport, status, short reply)
    const char* notSent;    // the stored-login rule failed
};

// Each value is the index of its row in kOperations, from OpLogin at 0 to OpAutoLogin at 18. A new
// operation must be inserted at the same place in both lists, or the operations after it use the
// wrong rows.
enum Op {
    OpLogin, OpRegister, OpSms, OpChangePassword, OpResetPassword, OpFirstOpen,
    OpNewProject, OpUpdateFrame, OpUpdateProject, OpDeleteProject, OpAddUser, OpDeleteUser,
    OpProjectList, OpProjectInfo, OpProjectLog, OpProjectUsers, OpTempToken, OpHomeToken, OpAutoLogin,
};

// The names go into the address exactly as written, so their spelling is part of the protocol.
constexpr Operation kOperations[] = {
    {"login", Shape::Get, Credential::Given, 5000, Result::Line0, "", ""},
    {"registtvp", Shape::Post, Credential::Given, 8000, Result::Line0, "", ""},
    {"phoneMessage", Shape::Post, Credential::Given, 8000, Result::Whole, "", ""},
    {"tvpdure", Shape::Post, Credential::Given, 8000, Result::Line0, "", ""},
    {"tvpseched", Shape::Post, Credential::Given, 8000, Result::Line0, "", ""},
    {"Logsishei", Shape::Post, Credential::Given, 5000, Result::Line0, "", ""},
    {"newproject", Shape::Get, Credential::Stored, 5000, Result::NewId, "-1", "-1"},
    {"updateFrame", Shape::Get, Credential::Stored, 5000, Result::Line0, "-1", ""},
    {"updateProject", Shape::Get, Credential::Stored, 5000, Result::Line0, "-1", ""},
    {"deleteProject", Shape::Get, Credential::Stored, 5000, Result::Line0, "-1", ""},
    {"addProjectUser", Shape::Get, Credential::Stored, 5000, Result::Line0, "", ""},
    {"deleteProjectUser", Shape::Get, Credential::Stored, 5000, Result::Whole, "", ""},
    {"projectList", Shape::Get, Credential::Stored, 5000, Result::ListOrNine, "", ""},
    {"getProjectInfo", Shape::Get, Credential::Stored, 5000, Result::Whole, "", ""},
    {"projectLog", Shape::Get, Credential::Stored, 5000, Result::Line0, "", ""},
    {"getProjectUsersList", Shape::Get, Credential::Stored, 5000, Result::Whole, "", ""},
    {"getTempToken", Shape::Get, Credential::Stored, 5000, Result::Whole, "", ""},
    {"getHomeToken", Shape::Get, Credential::Stored, 8000, Result::Whole, "", ""},
    {"autoLogin", Shape::Get, Credential::Given, 5000, Result::Whole, "", ""},
};

// Guards the settings file, which the automatic-login thread and the user-interface thread both
// read and write through setting and writeSetting.
QMutex& settingsLock()
{
    static QMutex lock;
    return lock;
}

QString serviceAddress(const Operation& op)
{
    // The address probe may change it on the user-interface thread.
    QString base;
    cloudthreads::onUiThread([&] { base = Program ? Program->serverUrl : QString(); });
    return base.isEmpty() ? QString() : base + QStringLiteral("Tarvikserver/") + QLatin1String(op.name);
}

// The reply lines, or nothing when the request failed or could not be made.
std::optional<QStringList> exchange(const Operation& op, platform::http::Request request)
{
    if (request.url.isEmpty())
        return std::nullopt;
    request.readTimeoutMs = op.timeoutMs;
    cancelWithTheSync(request);
    const platform::http::Response response = platform::http::send(request);
    if (!response.success())
        return std::nullopt;
    // A successful request with an empty body still returns a value, so resultOf can tell it from
    // a failed request, which returns none.
    return platform::http::replyLines(response.body);
}

// Positional GET: the fields joined by "?" after the address, as built.
std::optional<QStringList> getRequest(const Operation& op, const QList<QByteArray>& fields)
{
    const QString address = serviceAddress(op);
    platform::http::Request request;
    // Without an address the url must stay empty; adding fields would make it look usable to
    // exchange.
    if (!address.isEmpty()) {
        request.url = address.toUtf8();
        // Fields a and b give "address?a?b". An empty field still adds its "?", so the later ones
        // keep their positions. The fields must arrive already encoded.
        for (const QByteArray& f : fields)
            request.url += '?' + f;
    }
    return exchange(op, request);
}

std::optional<QStringList> postRequest(const Operation& op, const QList<QPair<QString, QString>>& form)
{
    platform::http::Request request;
    request.method = "POST";
    request.url = serviceAddress(op).toUtf8();
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // formBody does the encoding here, so callers pass plain text, unlike the fields of
    // getRequest.
    request.body = platform::http::formBody(form);
    return exchange(op, request);
}

// Each line gets a line end, the last one included: "0" and "abc" become "0\r\nabc\r\n". A caller
// has to split such a result before comparing its code, as refreshHomeToken does.
QString wholeReply(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The row's failure text is used only when there is no reply at all. A reply that arrived but is
// empty follows the rule of its Result value instead.
QString resultOf(const Operation& op, const std::optional<QStringList>& reply)
{
    if (!reply)
        return QLatin1String(op.failed);
    const QStringList& lines = *reply;
    switch (op.result) {
    case Result::Line0:
        return lines.isEmpty() ? QString() : lines.first();
    case Result::Whole:
        return wholeReply(lines);
    case Result::ListOrNine:
        if (!lines.isEmpty() && lines.first() == QLatin1String("0"))
            return wholeReply(lines);
        return !lines.isEmpty() && lines.first() == QLatin1String("9") ? QStringLiteral("9") : QString();
    case Result::NewId:
        if (lines.isEmpty())
            return QStringLiteral("-1");
        // "0" followed by "57" returns "57"; a lone "0" carries no id and returns "-1", as does a
        // code such as "5".
        if (lines.first() == QLatin1String("0"))
            return lines.size() > 1 ? lines[1] : QStringLiteral("-1");
        if (lines.first() == QLatin1String("2") || lines.first() == QLatin1String("9"))
            return lines.first();
        return QStringLiteral("-1");
    }
    return {};
}

// User and credential of a project request, from the stored login: only when it was
// made on this installation and names a user. The in-memory login plays no part.
bool storedCredential(QByteArray& user, QByteArray& credential)
{
    // A file that cannot be read gives an empty login, which the test below rejects like a missing
    // one.
    const TFormHttp::StoredLogin login = silently(TFormHttp::StoredLogin{}, [] { return TFormHttp::readCredentialFile(); });
    const QString storedId = TFormHttp::credentialClientId(login.credential);
    // The id woven into the stored credential must equal this installation's, so a login file
    // copied from another installation is not used.
    if (login.user.isEmpty() || storedId.isEmpty() || storedId != TFormFunction::getClientId())
        return false;
    user = platform::http::rawField(login.user);
    // A non-empty id proves that the credential had its full length, so the digest has the 32
    // characters that makeLoginToken requires.
    credential = makeLoginToken(storedId, login.passwordDigest).toLatin1();
    return true;
}

// A project operation: stored user and credential, then the fields.
QString projectRequest(Op which, const QList<QByteArray>& fields)
{
    const Operation& op = kOperations[which];
    QByteArray user, credential;
    // Decided before any address is built: without a usable stored login no request goes out and
    // the row's notSent value is returned.
    if (!storedCredential(user, credential))
        return QLatin1String(op.notSent);
    // User and credential come first in a project request, followed by the operation's own fields
    // in the order given.
    return resultOf(op, getRequest(op, QList<QByteArray>{user, credential} + fields));
}

QByteArray raw(const QString& text) { return platform::http::rawField(text); }

QString networkErrorText() { return getLangText(QStringLiteral("网络连接错误！"), 10552); }

// The local steps of a successful login or sign-up.
void storeLogin(const QString& user, const QString& credential)
{
    Program->offline = QStringLiteral("0");
    Program->loginUser = user;
    Program->loginToken = credential;
    Program->passwordDigest = TFormHttp::credentialDigest(credential);
    // readCredentialFile splits this value at the "?", so the separator and the order must match
    // there.
    TFormHttp::writeCredentialFile(user + QLatin1Char('?') + credential);
    TFormHttp::writeFirstStartDate(QString());
    Program->firstStartDate.clear();
    TFormHttp::saveClientIdToInfo();
}

} // namespace

// A missing key and a missing Program both give an empty string, so callers cannot tell them
// apart. Surrounding blanks are dropped.
QString TFormHttp::setting(const QString& key)
{
    if (!Program)
        return {};
    const QMutexLocker locker(&settingsLock());
    return TFormFunction::trimmed(
        platform::TIniFile(Program->configFile).ReadString(QStringLiteral("System"), key, QString()));
}

// Needs Program to exist. Each call writes one key under the lock, so a group of settings is not
// written as a single step.
void TFormHttp::writeSetting(const QString& key, const QString& value)
{
    const QMutexLocker locker(&settingsLock());
    platform::TIniFile(Program->configFile).WriteString(QStringLiteral("System"), key, value);
}

// The caller supplies the user and token. A failed request and an empty reply both give an empty
// list, and serviceAutoLogin stops on either.
QStringList TFormHttp::autoLoginReply(const QList<QByteArray>& fields)
{
    const Operation& op = kOperations[OpAutoLogin];
    return getRequest(op, fields).value_or(QStringList());
}

// Returns the service's code, "0" for success. An empty result means a failed request or an empty
// reply and leaves the offline flag alone; any other code is a refusal and sets it to "1".
QString TFormHttp::serviceLogin(const QString& user, const QString& passwordDigest)
{
    const Operation& op = kOperations[OpLogin];
    // The credential carries this installation's client id, which storedCredential later compares
    // before a project request.
    const QString credential = makeLoginToken(TFormFunction::getClientId(), passwordDigest);
    const std::optional<QStringList> reply = getRequest(op, {raw(user), credential.toLatin1()});
    const QString code = resultOf(op, reply);
    if (code == QLatin1String("0")) {
        try {
            storeLogin(user, credential);
        } catch (const std::exception&) {
            // Logged in all the same; the next start will not remember it.
            platform::ui::message(QStringLiteral("登录成功，但无法保存登录信息。"));
        }
    } else if (!code.isEmpty() && Program) {
        Program->offline = QStringLiteral("1");
    }
    return code;
}

// Returns "0" only when the account was created and the login was also stored. Otherwise the
// result is empty, and the user has been told why unless the reply itself was empty.
QString TFormHttp::registerUser(const QString& user, const QString& password, const QString& service,
                                const QString& smsToken, const QString& referee, const QString& phone,
                                const QString& email)
{
    const Operation& op = kOperations[OpRegister];
    const std::optional<QStringList> reply = postRequest(
        op, {{QStringLiteral("user"), user}, {QStringLiteral("token"), smsToken}, {QStringLiteral("password"), getMd5(password)},
             {QStringLiteral("email"), email}, {QStringLiteral("phone"), phone}, {QStringLiteral("referee"), referee},
             {QStringLiteral("service"), service}});
    // Tested before resultOf, which would turn a failed request and an empty reply into the same
    // empty string; only the failed request is reported as a network error.
    if (!reply) {
        platform::ui::message(networkErrorText() + QStringLiteral("5031"));
        return {};
    }
    const QString code = resultOf(op, reply);
    if (code == QLatin1String("0")) {
        try {
            // Uses the same digest as the password field of the form, so the stored credential
            // matches what the service received.
            storeLogin(user, makeLoginToken(TFormFunction::getClientId(), getMd5(password)));
        } catch (const std::exception&) {
            // The account exists; only this installation failed to remember it.
            platform::ui::message(getLangText(QStringLiteral("注册成功！"), 10562) +
                                  QStringLiteral("但无法保存登录信息，请重新登录。"));
            return {};
        }
        // Reached only after storeLogin succeeded, so the menu and status line do not show a user
        // whose login could not be saved.
        Program->setLoginCommandText(getLangText(QStringLiteral("注销"), 10621) + user);
        Program->setStatusText(0, getLangText(QStringLiteral("当前用户："), 10617) + user);
        platform::ui::message(getLangText(QStringLiteral("注册成功！"), 10562));
        return code;
    }
    if (code == QLatin1String("1"))
        platform::ui::message(getLangText(QStringLiteral("用户已经存在！"), 10636));
    else if (!code.isEmpty())
        platform::ui::message(getLangText(QStringLiteral("注册异常，请重试！"), 10732));
    return {};
}

QString TFormHttp::requestSmsCode(const QString& phone, const QString& stype, const QString& user)
{
    const Operation& op = kOperations[OpSms];
    return resultOf(op, postRequest(op, {{QStringLiteral("sign"), setting(QStringLiteral("smsSign"))},
                                         {QStringLiteral("phone"), phone},
                                         {QStringLiteral("stype"), stype},
                                         {QStringLiteral("user"), user}}));
}

// The old password arrives as a digest and the new one as plain text, which is hashed here.
QString TFormHttp::changePassword(const QString& oldPasswordDigest, const QString& newPassword)
{
    const Operation& op = kOperations[OpChangePassword];
    const QString code = resultOf(op, postRequest(op, {{QStringLiteral("user"), Program->loginUser},
                                                       {QStringLiteral("passwordold"), oldPasswordDigest},
                                                       {QStringLiteral("password"), getMd5(newPassword)}}));
    if (code == QLatin1String("0")) {
        Program->offline = QStringLiteral("0");
        // The new credential has to reach the file as well as Program: project requests read the
        // stored login and would otherwise go on sending the old digest.
        Program->loginToken = makeLoginToken(TFormFunction::getClientId(), getMd5(newPassword));
        Program->passwordDigest = credentialDigest(Program->loginToken);
        writeCredentialFile(Program->loginUser + QLatin1Char('?') + Program->loginToken);
    }
    return code;
}

// Changes neither Program nor the stored login, whatever the service answers; a login with the new
// password has to follow separately.
QString TFormHttp::resetPassword(const QString& user, const QString& newPassword, const QString& phone,
                                 const QString& smsToken)
{
    const Operation& op = kOperations[OpResetPassword];
    return resultOf(op, postRequest(op, {{QStringLiteral("user"), user},
                                         {QStringLiteral("phone"), phone},
                                         {QStringLiteral("password"), getMd5(newPassword)},
                                         {QStringLiteral("token"), smsToken}}));
}

// Sent without a login: the project, user and macNo fields stay in the form but are empty.
QString TFormHttp::sendFirstOpenLog()
{
    const Operation& op = kOperations[OpFirstOpen];
    return resultOf(op, postRequest(op, {{QStringLiteral("optionType"), QStringLiteral("firstopen")},
                                         {QStringLiteral("projectId"), QString()},
                                         {QStringLiteral("user"), QString()},
                                         {QStringLiteral("macNo"), QString()}}));
}

QString TFormHttp::requestNewProject(const QString& name, const QString& framework)
{
    // The name goes through encodeField, the framework through rawField. requestUpdateProject
    // encodes the name the same way, and the two should stay alike. The result is the new
    // project's id, or "2", "9" or "-1".
    return projectRequest(OpNewProject, {platform::http::encodeField(name), raw(framework)});
}

QString TFormHttp::requestUpdateFrame(const QString& projectId, const QString& framework)
{
    return projectRequest(OpUpdateFrame, {raw(projectId), raw(framework)});
}

QString TFormHttp::requestUpdateProject(const QString& projectId, const QString& name)
{
    return projectRequest(OpUpdateProject, {raw(projectId), platform::http::encodeField(name)});
}

QString TFormHttp::requestDeleteProject(const QString& projectId)
{
    return projectRequest(OpDeleteProject, {raw(projectId)});
}

QString TFormHttp::requestAddProjectUser(const QString& member, const QString& projectId)
{
    return projectRequest(OpAddUser, {raw(member), raw(projectId)});
}

QString TFormHttp::requestDeleteProjectUser(const QString& member, const QString& projectId)
{
    return projectRequest(OpDeleteUser, {raw(member), raw(projectId)});
}

QString TFormHttp::requestProjectList() { return projectRequest(OpProjectList, {}); }

QString TFormHttp::requestProjectInfo(const QString& projectId)
{
    return projectRequest(OpProjectInfo, {raw(projectId)});
}

// Needs an open project: its cloud id and the number of children under the treeView node are what
// is sent.
QString TFormHttp::sendProjectLog()
{
    const int pages = OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView")).children().size();
    return projectRequest(OpProjectLog, {raw(OpenProject->cloudProjectId), QByteArray::number(pages)});
}

QString TFormHttp::requestProjectUsers()
{
    return projectRequest(OpProjectUsers, {raw(OpenProject->cloudProjectId)});
}

QString TFormHttp::requestTempToken(const QString& scope)
{
    // Any scope but "projectid" sends an empty field instead of leaving it out, so the request has
    // three fields in both cases.
    return projectRequest(OpTempToken,
                          {scope == QLatin1String("projectid") ? raw(OpenProject->cloudProjectId) : QByteArray()});
}

QString TFormHttp::requestHomeToken() { return projectRequest(OpHomeToken, {}); }

// Sends a project name change that is still marked in process.xml. "0" means that nothing was
// pending or that the service accepted it; each refusal or failure is first handled with the user
// and then returned as "-1".
QString TFormHttp::pushProjectRename()
{
    const QString file = OpenProject->projectDir + QStringLiteral("process.xml");
    platform::XmlDocument journal;
    journal.loadFromFile(file);
    platform::XmlNode flag = journal.documentElement().child(QStringLiteral("updateProjectName"));
    if (flag.text() != QLatin1String("1"))
        return QStringLiteral("0");
    const QString code = requestUpdateProject(OpenProject->cloudProjectId, OpenProject->projectName);
    if (code == QLatin1String("0")) {
        // The mark is removed only after the service accepted the name, so a failed attempt is
        // repeated by the next call.
        flag.setText(QString());
        journal.saveToFile(file);
        return code;
    }
    // "9" asks for a new login and the shared codes have their own texts. What remains, including
    // the empty result for a missing stored login, is shown as a network error.
    if (code == QLatin1String("9"))
        reloginRequired();
    else if (!showSharedRefusal(code))
        platform::ui::message(networkErrorText() + QStringLiteral("5032"));
    return QStringLiteral("-1");
}

// False means that the code is not one of "5" to "8" and nothing was shown, so the caller has to
// deal with it. The table is built once, while getLangText looks up the text at each call.
bool TFormHttp::showSharedRefusal(const QString& code)
{
    static const QHash<QString, QPair<QString, int>> messages = {
        {QStringLiteral("5"), {QStringLiteral("用户验证异常！"), 10712}},
        {QStringLiteral("6"), {QStringLiteral("当前用户已被禁用！"), 10713}},
        {QStringLiteral("7"), {QStringLiteral("服务器端本项目已被删除！您可通过项目管理删除本地缓冲；或者将项目另存为一个新项目。"), 10711}},
        {QStringLiteral("8"), {QStringLiteral("您已被移出本项目！"), 10710}},
    };
    const auto it = messages.constFind(code);
    if (it == messages.constEnd())
        return false;
    platform::ui::message(getLangText(it->first, it->second));
    return true;
}

// Has to run on the user-interface thread, which is why serviceAutoLogin hands it over. The login
// is taken back in memory and on disk before the dialog opens, so this cleanup cannot overwrite
// what a new login stores.
void TFormHttp::reloginRequired()
{
    platform::ui::message(QStringLiteral("密码错误，需要重新登录！"));
    Program->offline = QStringLiteral("1");
    // The credential is gone in memory too, and with it every cached store credential.
    Program->loginToken.clear();
    Program->passwordDigest.clear();
    if (FormCloudSync)
        FormCloudSync->clearCredentials();
    silently(false, [&] {
        // Keeps the user name and empties the credential, so storedCredential rejects it and
        // project requests stop until the next login. A failed write is ignored so that the dialog
        // still appears.
        writeCredentialFile(Program->loginUser + QLatin1Char('?'));
        return true;
    });
    Program->setStatusText(0, getLangText(QStringLiteral("未登录"), 10618));
    Program->setLoginCommandText(getLangText(QStringLiteral("登录"), 10610));
    Program->showLoginDialog();
}

void TFormHttp::openMakerSite()
{
    const QString site = setting(QStringLiteral("makerSite"));
    if (!site.isEmpty())
        platform::shell::openUrl(site);
}
