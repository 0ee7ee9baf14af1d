/*
 * Lets the user pick a script or style file and its MIME type and appends the pair to the page
 * code editor's uses list. chooseUsesFile brings the file into the project and shows the resulting
 * name; addUsesFile checks that name against the list, adds a row and has the editor save the
 * list. The list widget is the shared state: the row has to be in it before saveUses is called.
 */
#include "properties/UnitScriptAddFile.h"
#include "faces/openpage.h"
#include "platform/ui.h"
#include "properties/UnitScript.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace addfile_detail {

// Offered in this order, so text/javascript is the default. The box is not editable, which limits
// the stored type to these values.
const char* const kUsesTypes[] = {"text/javascript",          "text/css",
                                  "text/ecmascript",          "text/jscript",
                                  "text/vbscript",            "text/livescript",
                                  "text/x-javascript",        "text/x-ecmascript",
                                  "application/x-javascript", "application/x-ecmascript",
                                  "application/javascript",   "application/ecmascript",
                                  "text/tcl"};

} // namespace addfile_detail

TFormScriptAddFile::TFormScriptAddFile(TFormScript* script, QWidget* parent)
    : QDialog(parent ? parent : script), m_script(script)
{
    setObjectName(QStringLiteral("FormScriptAddFile"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(346, 185);
    LabelFile = new QLabel(this);
    LabelFile->setGeometry(24, 30, 60, 20);
    EditImage = new QLineEdit(this);
    EditImage->setObjectName(QStringLiteral("EditImage"));
    // Read-only, so the name can only come from chooseUsesFile, or be emptied with the X button,
    // and never be typed as a path outside the project.
    EditImage->setReadOnly(true);
    QPalette silver = EditImage->palette();
    silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    EditImage->setPalette(silver);
    EditImage->setGeometry(88, 28, 180, 22);
    SpeedButtonFile = new QToolButton(this);
    SpeedButtonFile->setObjectName(QStringLiteral("SpeedButtonFile"));
    SpeedButtonFile->setText(QStringLiteral("..."));
    SpeedButtonFile->setGeometry(270, 28, 23, 22);
    SpeedButtonFree = new QToolButton(this);
    SpeedButtonFree->setObjectName(QStringLiteral("SpeedButtonFree"));
    SpeedButtonFree->setText(QStringLiteral("X"));
    SpeedButtonFree->setGeometry(295, 28, 23, 22);
    LabelType = new QLabel(this);
    LabelType->setGeometry(24, 70, 60, 20);
    ComboBoxType = new QComboBox(this);
    ComboBoxType->setObjectName(QStringLiteral("ComboBoxType"));
    for (const char* type : addfile_detail::kUsesTypes)
        ComboBoxType->addItem(QLatin1String(type));
    ComboBoxType->setGeometry(88, 68, 230, 22);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(160, 140, 75, 25);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(243, 140, 75, 25);
    connect(SpeedButtonFile, &QToolButton::clicked, this, &TFormScriptAddFile::chooseUsesFile);
    connect(SpeedButtonFree, &QToolButton::clicked, EditImage, &QLineEdit::clear);
    // addUsesFile accepts the dialog itself, so a refused file leaves it open for another choice.
    connect(ButtonOk, &QPushButton::clicked, this, &TFormScriptAddFile::addUsesFile);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setUiTexts();
}

void TFormScriptAddFile::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("增加文件"), 10339));
    LabelFile->setText(getLangText(QStringLiteral("文件："), 10340));
    LabelType->setText(getLangText(QStringLiteral("类型："), 10126));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

int TFormScriptAddFile::showModal() { return texteditors::showCentred(this); }

void TFormScriptAddFile::chooseUsesFile()
{
    // A cancelled file dialog returns an empty string and leaves the earlier choice in place.
    const QString chosen = platform::ui::openFile(QString(), QString(), QStringLiteral("all (*)"));
    if (chosen.isEmpty())
        return;
    // The field takes the name returned here, not the chosen path; an empty result keeps the
    // previous name.
    const QString name = texteditors::takeIntoProjectFiles(chosen);
    if (!name.isEmpty())
        EditImage->setText(name);
}

void TFormScriptAddFile::addUsesFile()
{
    const QString file = EditImage->text();
    if (file.trimmed().isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("请选择文件!"), 10337));
        return;
    }
    if (!m_script)
        return;
    QTreeWidget* uses = m_script->ListViewUses;
    // Only the file name column is compared, exactly and with case. A file listed as
    // text/javascript is therefore refused a second time even if text/ecmascript is now selected.
    for (int i = 0; i < uses->topLevelItemCount(); ++i) {
        if (uses->topLevelItem(i)->text(0) == file) {
            platform::ui::message(getLangText(QStringLiteral("文件已经存在!"), 10338));
            return;
        }
    }
    // Constructing the item with the list as its parent appends it at the end and hands its
    // ownership to the list.
    new QTreeWidgetItem(uses, {file, ComboBoxType->currentText()});
    // If saving fails, the user is told and the row stays in the list, so the page is still marked
    // as modified below and the dialog closes. The path in the message is asked for only when a
    // page tab is open; otherwise the message ends without one.
    if (!silently(false, [&] {
            m_script->saveUses();
            return true;
        }))
        platform::ui::message(
            getLangText(QStringLiteral("页面文件无法保存："), 0)
            + (OpenPage && OpenPage->currentTab >= 0 ? OpenPage->pageFilePath(OpenPage->currentTab) : QString()));
    if (OpenPage)
        OpenPage->markModified();
    accept();
}
