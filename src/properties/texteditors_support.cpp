/*
 * Shared helpers that run an editor dialog, select a combo item and bring a picked file into the
 * project, so that callers need to keep just a bare file name.
 */
#include "properties/texteditors_support.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>

namespace texteditors {

int showCentred(QDialog* dialog)
{
    if (Program) {
        const QRect frame = Program->mainForm()->geometry();
        dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    return platform::ui::execModal(dialog);
}

void chooseEqual(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}

QString takeIntoProjectFiles(const QString& chosenFile)
{
    const QFileInfo chosen(platform::fs::native(chosenFile));
    const QString name = chosen.fileName();
    const auto failed = [&] {
        platform::ui::message(getLangText(QStringLiteral("文件复制失败："), 0) + name);
        return QString();
    };
    // projectDir is joined to "files" without a separator, so it must end in one.
    if (!OpenProject || OpenProject->projectDir.isEmpty() || !platform::fs::isBareName(name))
        return failed();
    const QString files = OpenProject->projectDir + QStringLiteral("files");
    const QFileInfo folder(platform::fs::native(files));
    // Canonical paths resolve links, and lower case makes the comparison ignore case. A file
    // already in the folder is then not copied onto itself. A missing folder is ruled out first.
    const QString here = chosen.absoluteDir().canonicalPath().toLower();
    if (folder.exists() && here == folder.canonicalFilePath().toLower())
        return name;
    if (!platform::fs::makePath(files) || !platform::fs::copyFile(chosen.absoluteFilePath(), files + QLatin1Char('\\') + name))
        return failed();
    return name;
}

} // namespace texteditors
