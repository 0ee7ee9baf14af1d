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
#include <QSaveFile>

// The info object "<project id>\info": deleted-by, lock holder, name, a kept line,
// page count; CR LF after each line.

namespace {

QString lockNetError(int site) { return getLangText(QStringLiteral("网络连接错误！"), 10552) + QString::number(site); }

QStringList readInfoLines(const QString& file)
{
    QFile in(platform::fs::native(file));
    QStringList lines;
    if (in.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (lines.size() < 5)
        lines << QString();
    return lines.mid(0, 5);
}

void writeInfoLines(const QString& file, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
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

QString TFormCloudSync::fetchInfo()
{
    const QString file = scratchDir + QStringLiteral("info");
    ++objectRequests;
    if (FormHttp->ossGetObject(infoKey(), file) != QLatin1String("0")) {
        platform::ui::message(lockNetError(5014));
        return QStringLiteral("-1");
    }
    const QStringList lines = readInfoLines(file);
    infoDeletedBy = lines[0];
    infoLockUser = lines[1];
    infoProjectName = lines[2];
    infoLine4 = lines[3];
    infoPageCount = lines[4];
    if (!infoDeletedBy.isEmpty()) {
        const QString text = getLangText(QStringLiteral("项目已由\""), 10695) + infoDeletedBy +
                             getLangText(QStringLiteral("\"删除！是否清除本地缓冲？"), 10696);
        if (platform::ui::confirm(text)) {
            const QString folder = OpenProject->projectDir, id = OpenProject->cloudProjectId;
            for (int i = static_cast<int>(OpenPage->tabPageIds.size()) - 1; i >= 0; --i)
                OpenPage->closePageTab(i, QStringLiteral("noprompt"));
            allowProjectChange = true;
            OpenProject->closeProject();
            allowProjectChange = false;
            m_projectLock.reset();
            TFormFunction::deleteDir(folder);
            Program->XMLDocumentInfo.loadFromFile(Program->appPath + QStringLiteral("info.xml"));
            platform::XmlNode projects = Program->XMLDocumentInfo.documentElement().child(QStringLiteral("projects"));
            for (const platform::XmlNode& entry : projects.children())
                if (platform::childTextOf(entry, QStringLiteral("id")) == id) {
                    projects.removeChild(entry);
                    break;
                }
            Program->XMLDocumentInfo.saveToFile(Program->appPath + QStringLiteral("info.xml"));
        }
        return QStringLiteral("-1");
    }
    platform::XmlNode name = OpenProject->XMLDocument.documentElement().child(QStringLiteral("name"));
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
    if (!infoLockUser.isEmpty() && infoLockUser != Program->loginUser)
        return refuse(infoLockUser);
    const QString file = scratchDir + QStringLiteral("info");
    writeInfoLines(file, {QString(), Program->loginUser, infoProjectName, infoLine4, pageCount()});
    ++objectRequests;
    if (FormHttp->ossPutObject(file, infoKey()) != QLatin1String("0"))
        return QStringLiteral("-1");
    // Read back: of two members writing at once, the one whose name stands goes on.
    ++objectRequests;
    if (FormHttp->ossGetObject(infoKey(), file) != QLatin1String("0")) {
        platform::ui::message(lockNetError(5014));
        return QStringLiteral("-1");
    }
    const QStringList back = readInfoLines(file);
    if (back[1] != Program->loginUser)
        return refuse(back[1]);
    lockHeld = true;
    return QStringLiteral("0");
}

QString TFormCloudSync::unlockProject()
{
    const QString file = scratchDir + QStringLiteral("info");
    writeInfoLines(file, {infoDeletedBy, QString(), infoProjectName, infoLine4, pageCount()});
    ++objectRequests;
    return FormHttp->ossPutObject(file, OpenProject->cloudProjectId + QStringLiteral("\\info")) == QLatin1String("0")
        ? QStringLiteral("0")
        : QStringLiteral("-1");
}

void TFormCloudSync::manualUnlock()
{
    if (!OpenProject || !syncfiles::isProjectId(OpenProject->cloudProjectId))
        return;
    if (getTempCredentials(QString()) != QLatin1String("0")) {
        platform::ui::message(lockNetError(5017));
        return;
    }
    const QString file = Program->appPath + QStringLiteral("cloud\\info");
    platform::fs::makePath(Program->appPath + QStringLiteral("cloud"));
    if (FormHttp->ossGetObject(infoKey(), file) != QLatin1String("0")) {
        platform::ui::message(lockNetError(5016));
        platform::fs::removeFile(file);
        return;
    }
    const QStringList lines = readInfoLines(file);
    if (lines[1].isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("当前项目未锁定！"), 10708));
    } else if (lines[1] != Program->loginUser) {
        platform::ui::message(getLangText(QStringLiteral("只能由锁定用户解锁！当前锁定用户为："), 10707) + lines[1]);
    } else {
        writeInfoLines(file, {lines[0], QString(), lines[2], lines[3], lines[4]});
        platform::ui::message(FormHttp->ossPutObject(file, infoKey()) == QLatin1String("0")
                                  ? getLangText(QStringLiteral("解锁成功！"), 10706)
                                  : lockNetError(5015));
    }
    platform::fs::removeFile(file);
}
