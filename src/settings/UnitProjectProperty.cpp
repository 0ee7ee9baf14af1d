/*
 * Shows the open project's settings in a fixed-size dialog and writes the edits back to the places
 * that keep them. The constructor builds the form and fills it from the root element of
 * OpenProject's XML document. OK then runs through the name check, the program's info.xml, the
 * service when someone is logged in, and finally the project file. OpenProject is shared with the
 * rest of the program, so its fields and its document are updated together. oldName, taken while
 * the form is filled, is what OK uses to see whether the name was changed.
 */
#include "settings/UnitProjectProperty.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/UnitNewProject.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using platform::XmlNode;

namespace {

using settingsui::loggedIn;

using settingsui::flatButton;
using settingsui::readOnly;

} // namespace

TFormProjectProperty::TFormProjectProperty(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProjectProperty"));
    setFixedSize(375, 315);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    column->addLayout(grid);

    EditProjectId = readOnly(this);
    EditProjectName = new QLineEdit(this);
    EditColorStyle = readOnly(this);
    SpeedButtonColorStyle = flatButton(QStringLiteral("..."), this);
    EditFrame = readOnly(this);
    ComboBoxFrameVersion = new QComboBox(this);
    ComboBoxFrameVersion->addItems({QStringLiteral("4.1"), QStringLiteral("4.2"), QStringLiteral("5.0")});
    EditPageNum = readOnly(this);
    Button1 = new QPushButton(QStringLiteral("统计非空页面数"), this);
    EditConfigCss = new QLineEdit(this);
    SpeedButton1 = flatButton(QStringLiteral("X"), this);
    EditIndexAllFileName = new QLineEdit(this);
    SpeedButton3 = flatButton(QStringLiteral("X"), this);
    EditCache = readOnly(this);
    ButtonOpen = new QPushButton(this);
    EditTarvikCss = new QLineEdit(this);
    SpeedButton2 = flatButton(QStringLiteral("X"), this);

    struct Row {
        const char* caption;
        int id;
        QWidget* field;
        QWidget* button;
    };
    // The place in this table gives the grid row. The table copies the widget pointers, so the
    // widgets must have been created above it.
    const Row rows[] = {
        {"项目编号：", 10789, EditProjectId, nullptr},
        {"项目名称：", 10178, EditProjectName, nullptr},
        {"主题风格：", 10209, EditColorStyle, SpeedButtonColorStyle},
        {"框架：", 10179, EditFrame, nullptr},
        {"框架版本：", 0, ComboBoxFrameVersion, nullptr},
        {"页面数量：", 10496, EditPageNum, Button1},
        {"config文件名：", 10534, EditConfigCss, SpeedButton1},
        {"索引文件名：", 10535, EditIndexAllFileName, SpeedButton3},
        {"本地缓冲目录：", 10709, EditCache, ButtonOpen},
    };
    int r = 0;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(getLangText(QString::fromUtf8(row.caption), row.id), this), r, 0);
        // A field without a button spans columns 1 and 2, so its right edge lines up with the
        // buttons of the other rows.
        grid->addWidget(row.field, r, 1, 1, row.button ? 1 : 2);
        if (row.button)
            grid->addWidget(row.button, r, 2);
        ++r;
    }
    // Kept in step with the project file although the dialog never shows it.
    auto* tarvikLabel = new QLabel(QStringLiteral("TarvikCss："), this);
    // These widgets belong to the dialog but to no layout. Unless hidden explicitly they would
    // appear with the dialog, at its top left corner.
    for (QWidget* hidden : {static_cast<QWidget*>(tarvikLabel), static_cast<QWidget*>(EditTarvikCss),
                            static_cast<QWidget*>(SpeedButton2)})
        hidden->setVisible(false);
    grid->setColumnStretch(1, 1);
    column->addStretch();
    // Fills in ButtonOk and ButtonCancel, so it has to run before the connects below and before
    // initLanguage, which sets their captions.
    settingsui::addOkCancelRow(this, column, ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonColorStyle, &QToolButton::clicked, this, [this] { SpeedButtonColorStyleClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditConfigCss->setText(QStringLiteral("config.css")); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { EditTarvikCss->setText(QStringLiteral("Tarvik.css")); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { EditIndexAllFileName->setText(QStringLiteral("index_AllHtmlFile")); });
    connect(ButtonOpen, &QPushButton::clicked, this, [this] { ButtonOpenClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    initLanguage();

    // Without a loaded project the fields stay empty and oldName stays blank.
    if (!OpenProject || OpenProject->XMLDocument.isEmpty())
        return;
    XmlNode root = OpenProject->XMLDocument.documentElement();
    const auto value = [&](const char* name) { return root.child(QLatin1String(name)).text(); };
    EditCache->setText(OpenProject->projectDir);
    EditProjectName->setText(value("name"));
    EditProjectId->setText(value("id"));
    oldName = EditProjectName->text();
    EditColorStyle->setText(value("colorstyle"));
    EditConfigCss->setText(value("configCss"));
    EditTarvikCss->setText(value("TarvikCss"));
    EditIndexAllFileName->setText(value("indexAllHtmlFile"));
    // A stored frame of exactly "Ext4.1" is shown as plain "Ext", and the version box carries the
    // number. Any other frame is shown as stored, with the version box disabled and empty.
    const bool ext = value("frame") == QLatin1String("Ext4.1");
    EditFrame->setText(ext ? QStringLiteral("Ext") : value("frame"));
    EditPageNum->setText(QString::number(root.child(QStringLiteral("treeView")).childCount()));
    ComboBoxFrameVersion->setEnabled(ext);
    if (ext) {
        // A stored version "4.2" selects index 1; a blank or unlisted one falls back to index 0,
        // "4.1".
        const int i = ComboBoxFrameVersion->findText(value("frameVersion"), Qt::MatchExactly | Qt::MatchCaseSensitive);
        ComboBoxFrameVersion->setCurrentIndex(i >= 0 ? i : 0);
    } else {
        ComboBoxFrameVersion->setCurrentIndex(-1);
    }
    // The document is written here already, before any editing, so the project file is rewritten
    // even when the dialog is then cancelled.
    OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + OpenProject->projectFileName);
}

void TFormProjectProperty::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("项目属性"), 10065));
    ButtonOpen->setText(getLangText(QStringLiteral("打开"), 10604));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormProjectProperty::SpeedButtonColorStyleClick()
{
    QString style = EditColorStyle->text();
    if (pickProjectColorStyle(this, style))
        EditColorStyle->setText(style);
}

void TFormProjectProperty::ButtonOpenClick() { platform::shell::openPath(EditCache->text()); }

// Reads the page files from disk, not from the open editors, so the count reflects what was last
// saved.
void TFormProjectProperty::Button1Click()
{
    if (!OpenProject)
        return;
    const QList<XmlNode> entries =
        OpenProject->XMLDocument.documentElement().child(QStringLiteral("treeView")).children();
    int filled = 0;
    for (const XmlNode& entry : entries) {
        const QString file = docread::subText(entry, "fliename");
        // The name comes from the project file and is appended to a path, so an entry whose name
        // is not a bare file name is skipped and nothing outside "pages" is read through it.
        if (!platform::fs::isBareName(file))
            continue;
        platform::XmlDocument page;
        try {
            page.loadFromFile(OpenProject->projectDir + QStringLiteral("pages\\") + file);
        } catch (const std::exception&) {
            continue; // a page without its file holds nothing
        }
        // One child under "componet" is enough for a page to count. The element name is spelled as
        // the page files have it.
        if (XmlNode(page.documentElement().raw().child("componet")).childCount() > 0)
            ++filled;
    }
    // The first number covers the skipped entries too: with five entries, one lacking its file and
    // one without components, the message says 5 and 3.
    platform::ui::message(QStringLiteral("共：") + QString::number(entries.size()) + QStringLiteral("，其中非空页面数：")
                          + QString::number(filled));
}

// A refused name returns before anything has been changed, with the dialog still open and the
// focus back in the name field.
void TFormProjectProperty::ButtonOkClick()
{
    const QString name = TFormFunction::trimmed(EditProjectName->text());
    QString problem = TFormNewProject::nameProblem(name);
    // The duplicate check also finds the project itself. It is recognised by the message text, so
    // the text and number used here must stay the same as those in nameProblem.
    if (problem == getLangText(QStringLiteral("项目名称重复！"), 10647) && name == OpenProject->projectName)
        problem.clear(); // the project's own name
    if (!problem.isEmpty()) {
        platform::ui::message(problem);
        EditProjectName->setFocus();
        return;
    }
    // Set only after the check above, which still needs the previous projectName for its
    // comparison.
    OpenProject->projectName = name;

    const QString infoFile = Program->appPath + QStringLiteral("info.xml");
    if (platform::fs::fileExists(infoFile)) {
        Program->XMLDocumentInfo.loadFromFile(infoFile);
        // An entry with an id is matched by id alone; the old name serves just for entries without
        // one. So a project of the same name but with id "57" is not renamed along with a project
        // whose id is "58".
        for (XmlNode entry : Program->XMLDocumentInfo.documentElement().child(QStringLiteral("projects")).children()) {
            const QString id = docread::subText(entry, "id");
            if ((!id.isEmpty() && id == OpenProject->cloudProjectId)
                || (id.isEmpty() && docread::subText(entry, "name") == oldName))
                entry.child(QStringLiteral("name")).setText(name);
        }
        Program->XMLDocumentInfo.saveToFile(infoFile);
    }

    if (EditProjectName->text() != oldName && loggedIn() && FormHttp) {
        const QString reply = FormHttp->requestUpdateProject(OpenProject->cloudProjectId, name);
        const QString journalFile = OpenProject->projectDir + QStringLiteral("process.xml");
        // The journal must exist before it can be loaded and flagged below.
        if (!platform::fs::fileExists(journalFile))
            TFormCloudSync::newProcessFile(OpenProject->projectDir);
        platform::XmlDocument journal;
        journal.loadFromFile(journalFile);
        XmlNode flag = journal.documentElement().child(QStringLiteral("updateProjectName"));
        // The reply "0" means the service took the new name and clears the flag. Anything else
        // sets it to "1", which records the rename as still owed to the service; the local rename
        // goes ahead in both cases.
        if (reply == QLatin1String("0")) {
            flag.setText(QString());
        } else {
            flag.setText(QStringLiteral("1"));
            platform::ui::message(getLangText(QStringLiteral("项目名称更新服务器失败！将在同步时自动更新！"), 10648));
        }
        journal.saveToFile(journalFile);
    }

    XmlNode root = OpenProject->XMLDocument.documentElement();
    root.child(QStringLiteral("name")).setText(name);
    root.child(QStringLiteral("colorstyle")).setText(EditColorStyle->text());
    // For a project that is not Ext the box has index -1, so its text, and with it the stored
    // version, is empty.
    root.child(QStringLiteral("frameVersion")).setText(ComboBoxFrameVersion->currentText());
    // A field left blank or holding just spaces gets its default, so none of the three names is
    // ever stored empty.
    const auto orDefault = [](const QLineEdit* edit, const char* fallback) {
        const QString t = TFormFunction::trimmed(edit->text());
        return t.isEmpty() ? QString::fromLatin1(fallback) : t;
    };
    OpenProject->configCssName = orDefault(EditConfigCss, "config.css");
    OpenProject->productCssName = orDefault(EditTarvikCss, "Tarvik.css");
    OpenProject->indexFileName = orDefault(EditIndexAllFileName, "index_AllHtmlFile");
    root.child(QStringLiteral("configCss")).setText(OpenProject->configCssName);
    root.child(QStringLiteral("TarvikCss")).setText(OpenProject->productCssName);
    root.child(QStringLiteral("indexAllHtmlFile")).setText(OpenProject->indexFileName);
    OpenProject->frameVersion = ComboBoxFrameVersion->currentText();
    // Comes last, when the document and OpenProject's own fields both hold the new values.
    OpenProject->saveProjectFile();
    Program->setCaption(Program->productName + QLatin1Char(' ') + name);
    accept();
}
