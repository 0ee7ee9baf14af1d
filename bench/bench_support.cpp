#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace bench {

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

DesignerSession::DesignerSession()
{
    ensureApplication();
    platform::ui::setTestMode(true);
    std::error_code ec;
    std::filesystem::copy(TARVIK_DATA_DIR, program().toStdString(), std::filesystem::copy_options::recursive, ec);
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    const QString appPath = platform::fs::designer(program());
    FormMain = nullptr; // another benchmark's window is not ours to free
    startup::joinInstances(appPath);
    startup::createForms(appPath);
    w = FormMain;
    w->resize(1280, 800);
    w->show();
}

DesignerSession::~DesignerSession()
{
    startup::destroyForms();
    startup::leaveInstances();
}

void DesignerSession::openProject(const char* frame, const QList<QByteArray>& pages)
{
    QByteArray tree;
    for (int n = 1; n <= pages.size(); ++n)
        tree += "\t\t<tree><id>" + QByteArray::number(n) + "</id><name>page " + QByteArray::number(n) +
                "</name><pareantId>0</pareantId><fliename>page" + QByteArray::number(n) + ".xml</fliename>" +
                (n == 1 ? "<htmlfile>index.html</htmlfile>" : "") + "</tree>\r\n";
    writeFile(project() + QStringLiteral("main.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project>\r\n\t<name>bench</name>\r\n\t<frame>" +
                  QByteArray(frame) + "</frame>\r\n\t<treeView maxid=\"" + QByteArray::number(pages.size()) + "\">\r\n" +
                  tree + "\t</treeView>\r\n</project>\r\n");
    for (int n = 1; n <= pages.size(); ++n)
        writeFile(pageFile(n), pages[n - 1]);
    w->loadProject(platform::fs::designer(project()), QStringLiteral("main.xml"));
    for (int n = 1; n <= pages.size(); ++n)
        w->openPageTab(n, QStringLiteral("page%1.xml").arg(n), QStringLiteral("page %1").arg(n));
}

} // namespace bench
