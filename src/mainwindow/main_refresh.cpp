/*
 * Rereads the current page document from its file and brings the canvas back in line with it, by
 * nudging component widths and by painting the page background. The touches take names from the
 * page document and look up the live components, so the document has to be loaded before they run.
 * Loading a background fills a stored file name, repeat mode and picture and raises a rebuild
 * flag; painting works from that shared state and keeps a composed image until the flag or the
 * painted size changes.
 */
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>

// Keeping the canvas true to the page document: the refresh command, the touches that
// make containers arrange their parts again, and the page background.

namespace {

// Two size changes that end at the old width: the component lays itself out again.
void touchWidget(QWidget* w)
{
    // Names from the page document may have no live widget; those are skipped.
    if (!w)
        return;
    // Qt sends no resize event for an unchanged size, so the width must really differ for a
    // moment: 200 becomes 201, then the second call reads 201 and returns to 200.
    w->resize(w->width() + 1, w->height());
    w->resize(w->width() - 1, w->height());
}

void focusCanvasKeys(TFormMain& m)
{
    if (m.EditPageKeyDown)
        m.EditPageKeyDown->setFocus();
}

// Least height of the painted area in pixels; a picture 2000 high raises it to 2000.
constexpr int kBackgroundHeight = 1600;

} // namespace

void TFormMain::refreshPage()
{
    if (currentTab < 0 || currentTab >= tabPageFiles.size())
        return;
    // The repair works on the file, so it has to come before the load that reads it.
    if (FormMain2)
        FormMain2->repairPageFile(tabPageFiles[currentTab]);
    pageDocument().loadFromFile(pageFilePath(currentTab));
    if (FormLayout)
        FormLayout->relayoutPage();
    touchAllComponents();
}

void TFormMain::touchAllComponents()
{
    guarded(168, [&] {
        focusCanvasKeys(*this);
        if (pageDocument().isEmpty())
            return;
        const platform::XmlNode names = docread::sub(pageDocument().documentElement(), "nameList");
        if (names.isNull())
            return;
        for (const platform::XmlNode& n : names.children())
            touchWidget(getComponent(n.text()));
    });
}

void TFormMain::touchSelected()
{
    guarded(168, [&] {
        if (selectedNames.isEmpty())
            return;
        // With several components selected, the first one alone is touched.
        touchWidget(getComponent(selectedNames.first()));
        focusCanvasKeys(*this);
    });
}

void TFormMain::touchChildren(const QString& parentName)
{
    guarded(353, [&] {
        if (!pageDocument().isEmpty()) {
            // The element names "componet" and "pareant" are matched literally; respelling them
            // here would make the lookups find nothing.
            const platform::XmlNode componet = docread::sub(pageDocument().documentElement(), "componet");
            if (!componet.isNull())
                for (const platform::XmlNode& e : componet.children())
                    if (docread::subText(e, "pareant") == parentName)
                        // An entry whose component was never built ends nothing: the
                        // siblings after it still need their touch.
                        touchWidget(getComponent(docread::subText(e, "name")));
        }
        focusCanvasKeys(*this);
    });
}

void TFormMain::loadPageBackground()
{
    guarded(354, [&] {
        // Raised before the early returns, so the next composed paint starts afresh even when no
        // new picture is loaded.
        backgroundRebuild = true;
        if (!XMLDocumentPage || XMLDocumentPage->isEmpty())
            return;
        const platform::XmlNode page = XMLDocumentPage->documentElement();
        // The name comes from the page document: it must stay inside "files".
        backgroundFile = TFormFunction::confinedFile(projectDir + QStringLiteral("files"), docread::subText(page, "background"),
                                                     tabPageFiles.value(currentTab) + QStringLiteral("/background"));
        backgroundRepeat = docread::subText(page, "backgroundRepeat");
        if (backgroundFile.isEmpty() || !platform::fs::fileExists(backgroundFile)) {
            // An empty name makes painting fall back to the plain form colour and ignore the size
            // of the old picture.
            backgroundFile.clear();
            return;
        }
        const QString extension = QFileInfo(platform::fs::native(backgroundFile)).suffix().toLower();
        static const QStringList readable = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                             QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("ico")};
        if (!readable.contains(extension))
            return; // the previous picture stays current
        // Loaded into a local image first: a failed read throws before the stored picture is
        // replaced.
        QImage picture;
        if (!picture.load(platform::fs::native(backgroundFile)))
            throw platform::EFileError(QStringLiteral("cannot read the picture '%1'").arg(backgroundFile));
        backgroundPicture = picture;
    });
}

void TFormMain::pageFormPaint(QWidget* form, QPainter& painter)
{
    guarded(169, [&] { paintPageBackground(form, painter, backgroundFile, backgroundRepeat); });
}

// The path decides whether a picture is painted, but the pixels come from backgroundPicture, so
// loadPageBackground must have run for that path.
void TFormMain::paintPageBackground(QWidget* form, QPainter& painter, const QString& path, const QString& mode)
{
    guarded(72, [&] {
        if (!form)
            return;
        // The marker gives the width and a larger picture widens the area: marker at 1000 and
        // picture 1200 by 900 give 1200 by 1600.
        int w = pageWidthMarker ? pageWidthMarker->x() : 0;
        int h = kBackgroundHeight;
        if (!backgroundFile.isEmpty()) {
            if (backgroundPicture.height() > kBackgroundHeight)
                h = backgroundPicture.height();
            if (backgroundPicture.width() > w)
                w = backgroundPicture.width();
        }
        const QRect area(0, 0, w, h);
        const auto* control = qobject_cast<const platform::TControl*>(form);
        const QColor formColour = control ? platform::toQColor(control->Color()) : form->palette().color(QPalette::Window);
        if (path.trimmed().isEmpty() || !platform::fs::fileExists(path)) {
            painter.fillRect(area, formColour);
            return;
        }
        const QImage& pic = backgroundPicture;
        const bool tiles = !pic.isNull() && pic.width() > 0 && pic.height() > 0;
        const bool across = mode == QLatin1String("repeat") || mode == QLatin1String("repeat-x");
        const bool down = mode == QLatin1String("repeat") || mode == QLatin1String("repeat-y");
        if (mode == QLatin1String("no-repeat")) {
            painter.fillRect(area, formColour);
            if (tiles)
                painter.drawImage(0, 0, pic);
            return;
        }
        if (!across && !down)
            return; // a mode outside the four paints nothing
        // A new QImage has uninitialised pixels, so a size change must also force the refill
        // below.
        if (backgroundComposed.size() != area.size()) {
            backgroundComposed = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            backgroundRebuild = true;
        }
        if (backgroundRebuild) {
            backgroundComposed.fill(formColour);
            if (tiles) {
                QPainter composer(&backgroundComposed);
                // The tiles check keeps both steps above zero, without which the loops would not
                // end. A width of 1000 with a picture 300 wide draws at 0, 300, 600 and 900; a
                // direction that does not repeat stops after one pass.
                for (int y = 0; y < (down ? h : 1); y += pic.height())
                    for (int x = 0; x < (across ? w : 1); x += pic.width())
                        composer.drawImage(x, y, pic);
            }
            backgroundRebuild = false;
        }
        painter.drawImage(0, 0, backgroundComposed);
    });
}
