#include "layout/mainLayout.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// Least forms of the canvas-editing services that the page tabs and the page saving
// call. Canvas editing replaces them: the grips and overlays of the selection, the
// property rows, the command states, the background painting.

void TFormMain::updateEditCommands() {}

void TFormMain::updateSaveButtons() {}

void TFormMain::touchAllComponents() {}

void TFormMain::touchChildren(const QString& parentName)
{
    Q_UNUSED(parentName);
}

void TFormMain::loadPageBackground()
{
    guarded(354, [&] {
        if (!XMLDocumentPage || XMLDocumentPage->isEmpty())
            return;
        const platform::XmlNode page = XMLDocumentPage->documentElement();
        const auto text = [&](const char* name) {
            const platform::XmlNode child = page.findChild(QLatin1String(name));
            return child.isNull() ? QString() : child.text();
        };
        // The name comes from the page document: it must stay inside "files".
        backgroundFile = TFormFunction::confinedFile(projectDir + QStringLiteral("files"), text("background"),
                                                     tabPageFiles.value(currentTab) + QStringLiteral("/background"));
        backgroundRepeat = text("backgroundRepeat");
        if (backgroundFile.isEmpty() || !platform::fs::fileExists(backgroundFile)) {
            backgroundFile.clear();
            return;
        }
        const QString extension = QFileInfo(platform::fs::native(backgroundFile)).suffix().toLower();
        static const QStringList readable = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                             QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("ico")};
        if (!readable.contains(extension))
            return;
        QImage picture;
        if (!picture.load(platform::fs::native(backgroundFile)))
            throw platform::EFileError(QStringLiteral("cannot read the picture '%1'").arg(backgroundFile));
        backgroundPicture = picture;
    });
}
