/*
 * Guards a cloud project with a lock that is a user name in a small info object in the store. A
 * sync run reads the object with fetchInfo, which also handles a project deleted or renamed by
 * others, then takes the lock with lockProject and gives it back with unlockProject. The info
 * fields filled by the first step are written back by the other two, so the order must hold.
 * manualUnlock works outside a run and uses none of these fields.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/sync_files.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <optional>

// The info object "<project id>\info": deleted-by, lock holder, name, a kept line,
// page count; CR LF after each line.

namespace {

bool plainUserName(const QString& name)
{
    // Letters and digits of any script are allowed, but no spaces or quotes, and at most 64
    // characters.
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N}_.@-]{1,64}$"));
    return plain.match(name).hasMatch();
}

// The five lines of an info object, or nothing when the answer is no info object: more
// than five lines, text that is not UTF-8, a control character, a name in line 1 or 2
// that is no plain user name, a page count that is no number. Such an answer (an error
// page, garbage) is a failed request, never a reason to offer deleting local work.
std::optional<QStringList> readInfoLines(const QString& file)
{
    QFile in(platform::fs::native(file));
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    if (!platform::isUtf8Text(bytes))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Five lines that each end in CR LF split into six pieces, the last one empty; only that sixth
    // piece is accepted.
    if (lines.size() > 5 && (lines.size() > 6 || !lines[5].isEmpty()))
        return std::nullopt;
    // A shorter object is filled up with empty lines, so callers can index 0 to 4 without a check.
    while (lines.size() < 5)
        lines << QString();
    lines = lines.mid(0, 5);
    for (const QString& l : lines)
        for (const QChar c : l)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return std::nullopt;
    for (const QString& user : {lines[0], lines[1]})
        if (!user.isEmpty() && !plainUserName(user))
            return std::nullopt;
    // An empty count is accepted, which also covers an object that was filled up above.
    static const QRegularExpression count(QStringLiteral("^\\d{0,9}$"));
    if (!count.match(lines[4]).hasMatch())
        return std::nullopt;
    return lines;
}

// A damaged info object is logged once per reading, for whoever looks into a failed run.
std::optional<QStringList> infoOrLog(const QString& file)
{
    std::optional<QStringList> lines = readInfoLines(file);
    if (!lines && Program)
        Program->errorLog(
            QStringLiteral("error: 5025\r\nEInfoObject\r\nthe info object of project %1 is no info object")
                .arg(OpenProject->cloudProjectId));
    return lines;
}

void writeInfoLines(const QString& file, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves no half info file to upload. Failure throws instead of returning a code.
    QSaveFile out(platform::fs::native(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw platform::EFileError(QStringLiteral("cannot write %1").arg(file));
}

QString pageCount()
{
    return QString::number(syncfiles::pageEntries(OpenProject->XMLDocument).size());
}

QString infoKey() { return OpenProject->cloudProjectId + QStringLiteral("\\info"); }

} // namespace

// Returns "0" only when the object could be read and names nobody as deleter. lockProject counts
// on that when it writes the first line empty.
QString TFormCloudSync::fetchInfo()
{
    const QString file = scratchDir + QStringLiteral("info");
    ++objectRequests;
    if (FormHttp->ossGetObject(infoKey(), file) != QLatin1String("0")) {
        showNetworkError(5014);
        return QStringLiteral("-1");
    }
    const std::optional<QStringList> read = infoOrLog(file);
    // An unreadable object ends like a failed download, before any field is changed.
    if (!read) {
        showNetworkError(5014);
        return QStringLiteral("-1");
    }
    const QStringList& lines = *read;
    infoDeletedBy = lines[0];
    infoLockUser = lines[1];
    infoProjectName = lines[2];
    infoLine4 = lines[3];
    infoPageCount = lines[4];
    if (!infoDeletedBy.isEmpty()) {
        const QString text = getLangText(QStringLiteral("项目已由\""), 10695) + infoDeletedBy +
                             getLangText(QStringLiteral("\"删除！是否清除本地缓冲？"), 10696);
        if (platform::ui::confirm(text)) {
            // Copied now, because both are needed after closeProject, when OpenProject no longer
            // stands for this project.
            const QString folder = OpenProject->projectDir, id = OpenProject->cloudProjectId;
            for (int i = static_cast<int>(OpenPage->tabPageIds.size()) - 1; i >= 0; --i)
                OpenPage->closePageTab(i, QStringLiteral("noprompt"));
            // The permission to change projects is open only for this one call.
            allowProjectChange = true;
            OpenProject->closeProject();
            allowProjectChange = false;
            // The lock on the local project is dropped before its folder is deleted.
            m_projectLock.reset();
            TFormFunction::deleteDir(folder);
            Program->XMLDocumentInfo.loadFromFile(Program->appPath + QStringLiteral("info.xml"));
            platform::XmlNode projects = Program->XMLDocumentInfo.documentElement().child(QStringLiteral("projects"));
            for (const platform::XmlNode& entry : projects.children())
                if (platform::childTextOf(entry, QStringLiteral("id")) == id) {
                    // The loop ends right after the removal and does not go on over a changed
                    // list.
                    projects.removeChild(entry);
                    break;
                }
            Program->XMLDocumentInfo.saveToFile(Program->appPath + QStringLiteral("info.xml"));
        }
        // The run stops whichever way the user answers: the project is gone from the store, and
        // perhaps from this machine too.
        return QStringLiteral("-1");
    }
    platform::XmlNode name = OpenProject->XMLDocument.documentElement().child(QStringLiteral("name"));
    // The name in the store wins over the local one, so a rename by another member arrives here
    // and is saved to main.xml before the sync goes on.
    if (name.text() != infoProjectName) {
        OpenProject->projectName = infoProjectName;
        name.setText(infoProjectName);
        OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
        OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
        Program->setCaption(Program->productName + QLatin1Char(' ') + OpenProject->projectName);
    }
    return QStringLiteral("0");
}

QString TFormCloudSync::lockProject()
{
    const auto refuse = [&](const QString& holder) {
        platform::ui::message(holder + getLangText(QStringLiteral("正在同步中，项目已被锁定！请稍后重试！如果长时间锁定，可能是锁定异常，需锁定人手工解锁！"), 10697));
        return QStringLiteral("-1");
    };
    // The user's own name does not refuse, so a lock left behind by an earlier run of the same
    // user can be taken over.
    if (!infoLockUser.isEmpty() && infoLockUser != Program->loginUser)
        return refuse(infoLockUser);
    const QString file = scratchDir + QStringLiteral("info");
    // Name and fourth line go back as fetchInfo read them; the page count is taken from the local
    // tree.
    writeInfoLines(file, {QString(), Program->loginUser, infoProjectName, infoLine4, pageCount()});
    ++objectRequests;
    if (FormHttp->ossPutObject(file, infoKey()) != QLatin1String("0"))
        return QStringLiteral("-1");
    // Read back: of two members writing at once, the one whose name stands goes on.
    ++objectRequests;
    if (FormHttp->ossGetObject(infoKey(), file) != QLatin1String("0")) {
        showNetworkError(5014);
        return QStringLiteral("-1");
    }
    const std::optional<QStringList> back = infoOrLog(file);
    if (!back) {
        showNetworkError(5014);
        return QStringLiteral("-1");
    }
    // Another name means that member wrote later and holds the lock, so the message names them and
    // not the holder read earlier.
    if ((*back)[1] != Program->loginUser)
        return refuse((*back)[1]);
    // Set only after the store has shown this user as holder, not after the upload alone.
    lockHeld = true;
    return QStringLiteral("0");
}

QString TFormCloudSync::unlockProject()
{
    const QString file = scratchDir + QStringLiteral("info");
    // Only the holder line is emptied. The page count is taken again, as the sync may have added
    // or removed pages.
    writeInfoLines(file, {infoDeletedBy, QString(), infoProjectName, infoLine4, pageCount()});
    ++objectRequests;
    return FormHttp->ossPutObject(file, OpenProject->cloudProjectId + QStringLiteral("\\info")) == QLatin1String("0")
        ? QStringLiteral("0")
        : QStringLiteral("-1");
}

void TFormCloudSync::manualUnlock()
{
    // The id becomes part of the object key, so its form is checked before any request.
    if (!OpenProject || !syncfiles::isProjectId(OpenProject->cloudProjectId))
        return;
    if (getTempCredentials(QString()) != QLatin1String("0")) {
        showNetworkError(5017);
        return;
    }
    // A file of its own under the program folder, since no scratch folder of a run is used here.
    // Each path after the download attempt removes it again.
    const QString file = Program->appPath + QStringLiteral("cloud\\info");
    platform::fs::makePath(Program->appPath + QStringLiteral("cloud"));
    if (FormHttp->ossGetObject(infoKey(), file) != QLatin1String("0")) {
        showNetworkError(5016);
        platform::fs::removeFile(file);
        return;
    }
    const std::optional<QStringList> read = infoOrLog(file);
    if (!read) {
        showNetworkError(5016);
        platform::fs::removeFile(file);
        return;
    }
    const QStringList& lines = *read;
    if (lines[1].isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("当前项目未锁定！"), 10708));
    } else if (lines[1] != Program->loginUser) {
        // The lock stays when another user holds it; the message only names the holder.
        platform::ui::message(getLangText(QStringLiteral("只能由锁定用户解锁！当前锁定用户为："), 10707) + lines[1]);
    } else {
        // The other four lines go back just as they were read, the page count included: no sync
        // has taken place, so the local tree has no say in it.
        writeInfoLines(file, {lines[0], QString(), lines[2], lines[3], lines[4]});
        if (FormHttp->ossPutObject(file, infoKey()) == QLatin1String("0"))
            platform::ui::message(getLangText(QStringLiteral("解锁成功！"), 10706));
        else
            showNetworkError(5015);
    }
    platform::fs::removeFile(file);
}
