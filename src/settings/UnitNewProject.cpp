#include "settings/UnitNewProject.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitSetup.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

TFormNewProject::TFormNewProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewProject"));
    setWindowTitle(getLangText(QStringLiteral("新建项目"), 10002));
    auto* form = new QFormLayout(this);
    EditProjectFile = new QLineEdit(this);
    ComboBox = new QComboBox(this);
    ComboBox->addItems({QStringLiteral("Mobile_Html5_MUI"), QStringLiteral("Bootstrap"), QStringLiteral("Jquery"),
                        QStringLiteral("Ext4.1"), QStringLiteral("Ext4.2"), QStringLiteral("Ext5.0")});
    form->addRow(getLangText(QStringLiteral("项目名称："), 10178), EditProjectFile);
    form->addRow(getLangText(QStringLiteral("框架版本："), 10799), ComboBox);
}

QString TFormNewProject::newProjectFolderName()
{
    const QString root = FormMain ? FormMain->cachePath : QString();
    for (int n = 1; n <= 9999; ++n) {
        const QString name = QStringLiteral("project") + QString::number(n);
        if (!platform::fs::exists(root + name))
            return name;
    }
    return QString();
}

QString TFormNewProject::nameProblem(const QString& name)
{
    if (name.isEmpty())
        return getLangText(QStringLiteral("请输入项目名称！"), 10181);
    if (name.contains(QLatin1Char('\\')))
        return getLangText(QStringLiteral("项目名称中不允许包含字符：\\"), 10600);
    if (name.contains(QLatin1Char('?')))
        return getLangText(QStringLiteral("项目名称中不允许包含字符：?"), 10619);
    if (TFormFunction::countLocalProjects(name) >= 1)
        return getLangText(QStringLiteral("项目名称重复！"), 10647);
    return QString();
}

QString TFormNewProject::projectFileText(const QString& name, const QString& framework, const QString& id)
{
    const bool ext = framework.contains(QLatin1String("Ext"));
    const QString preset = framework == QLatin1String("Mobile_Html5_MUI") ? QStringLiteral("Phone,iPhone6|375*667,375,667,")
                                                                         : QStringLiteral("PC,1024*768,1024,768,");
    const QString version = FormMain ? FormMain->version : QString();
    const QList<QPair<const char*, QString>> elements{
        {"name", name},
        {"id", id},
        {"frame", ext ? QStringLiteral("Ext4.1") : framework},
        {"frameVersion", ext ? framework.mid(3) : QString()},
        {"version", version},
        {"browser", QString()},
        {"colorstyle", getLangText(QStringLiteral("默认"), 10123)},
        {"createHtmlFolder", QString()},
        {"configCss", QStringLiteral("config.css")},
        {"TarvikCss", QStringLiteral("Tarvik.css")},
        {"indexAllHtmlFile", QStringLiteral("index_AllHtmlFile")},
        {"createMore", QString()},
        {"createHtmlOpen", QStringLiteral("1")},
        {"createComment", QStringLiteral("1")},
        {"newPageidBegin", QStringLiteral("1")},
        {"lastMaxid", QStringLiteral("0")},
        {"owner", QStringLiteral("0")},
        {"android", QStringLiteral("1")},
        {"iphone", QStringLiteral("1")},
        {"defaultTerminal", TFormFunction::nthField(preset, QLatin1Char(','), 1)},
        {"defaultSizeType", TFormFunction::nthField(preset, QLatin1Char(','), 2)},
        {"defaultPageWidth", TFormFunction::nthField(preset, QLatin1Char(','), 3)},
        {"defaultPageHeight", TFormFunction::nthField(preset, QLatin1Char(','), 4)},
        {"crossScreen", TFormFunction::nthField(preset, QLatin1Char(','), 5)},
    };
    platform::XmlDocument doc;
    platform::XmlNode root = doc.createRoot(QStringLiteral("project"));
    for (const auto& [element, value] : elements)
        root.addChild(QString::fromLatin1(element)).setText(value);
    root.addChild(QStringLiteral("treeView")).setAttribute(QStringLiteral("maxid"), QStringLiteral("0"));
    return doc.toText();
}

QString TFormNewProject::createProject(const QString& name, const QString& framework, const QString& id)
{
    TFormMain* m = FormMain;
    const QString folder = newProjectFolderName();
    if (folder.isEmpty())
        throw platform::EFileError(QStringLiteral("no free project folder under '%1'").arg(m->cachePath));
    const QString dir = m->cachePath + folder + QLatin1Char('\\');
    platform::fs::makePath(dir + QStringLiteral("pages"));
    platform::fs::makePath(dir + QStringLiteral("files"));

    m->XMLDocument.loadFromText(projectFileText(name, framework, id));
    m->XMLDocument.saveToFile(dir + QStringLiteral("main.xml"));
    TFormCloudSync::newProcessFile(dir);

    m->XMLDocumentInfo.loadFromFile(m->appPath + QStringLiteral("info.xml"));
    platform::XmlNode entry =
        m->XMLDocumentInfo.documentElement().child(QStringLiteral("projects")).addChild(QStringLiteral("project"));
    entry.addChild(QStringLiteral("id")).setText(id);
    entry.addChild(QStringLiteral("name")).setText(name);
    entry.addChild(QStringLiteral("user")).setText(m->loginUser);
    m->XMLDocumentInfo.saveToFile(m->appPath + QStringLiteral("info.xml"));
    return dir;
}

void TFormNewProject::ButtonOkClick()
{
    TFormMain* m = FormMain;
    const QString name = TFormFunction::trimmed(EditProjectFile->text());
    const QString problem = nameProblem(name);
    if (!problem.isEmpty()) {
        platform::ui::message(problem);
        EditProjectFile->setFocus();
        return;
    }
    if (m->cachePath.isEmpty() || !platform::fs::dirExists(m->cachePath)) {
        platform::ui::message(getLangText(QStringLiteral("请设置本地离线项目路径！"), 10599));
        TFormSetup setup(this);
        platform::ui::execModal(&setup);
        if (m->cachePath.isEmpty() || !platform::fs::dirExists(m->cachePath))
            return;
    }
    // Registering the project with the service comes with the cloud dialogs; until
    // then every new project is a local one.
    m->cloudProjectId.clear();
    const QString dir = createProject(name, ComboBox->currentText());
    m->loadProject(dir, QStringLiteral("main.xml"));
    m->projectCreated = true;
    accept();
}
