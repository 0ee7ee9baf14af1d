#pragma once
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitLanguage.h"
#include <QRect>
#include <QString>
#include <exception>
#include <functional>

class QDialog;

// Runs a library dialog's action; a failure (an unreadable index, a file that cannot be
// written) is shown to the user and the dialog stays. False when it failed.
template <class F>
bool reportingFailure(F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        platform::ui::warning(QString::fromUtf8(e.what()));
    } catch (...) {
        platform::ui::warning(QStringLiteral("unknown failure"));
    }
    return false;
}

// Told when a template or composite component is saved while the project's framework
// has no category in that library yet.
inline QString noLibraryCategoryText()
{
    return getLangText(QStringLiteral("当前框架还没有分类，请先增加分类！"), 0);
}

// A name from an index or package used as one segment of a path; anything else is
// logged and left out.
inline bool libraryName(const QString& name, const char* what)
{
    if (platform::fs::isBareName(name))
        return true;
    Program->errorLog(QStringLiteral("error: 154\r\nEPathError\r\n%1 '%2' is not a bare file name; skipped")
                          .arg(QLatin1String(what), name));
    return false;
}

// The package file the user picks for an export: the chosen name with `extension`
// (".mdl", ".pag" ...) in place of its own; empty when cancelled or when an existing
// file is not to be replaced. The old file stays until the new one is complete.
QString askPackageTarget(const QString& extension);

// Stages a package in this instance's own export folder (created empty, trailing "\"),
// lets `fill` write into it, zips it into `target` with the kind label `comment`
// through a temporary file, and removes the folder on every way out. Raises on failure.
void writeStagedPackage(TOpenProject& m, const QString& target, const QString& comment,
                        const std::function<void(const QString& stage)>& fill);

class QProgressBar;
class QPushButton;
class QWidget;
class TCheckTreeview;

// The frame every package dialog shares (532 x 530): the selection control filling
// the window, a hidden progress bar, and the bottom panel with the two buttons.
struct PackageFrame {
    QProgressBar* progress = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
PackageFrame buildPackageFrame(QDialog* dialog, QWidget* selection, const QString& okText);
// A read-only check tree for the selection.
TCheckTreeview* packageTree(QDialog* dialog);
// Keeps the buttons 165 and 84 pixels left of the bottom panel's right edge.
void placePackageButtons(const PackageFrame& frame);

// The first and the last child whose `name` is `name`; null when none.
inline platform::XmlNode firstNamed(const platform::XmlNode& parent, const QString& name)
{
    if (!parent.isNull())
        for (const platform::XmlNode& child : parent.children())
            if (docread::subText(child, "name") == name)
                return child;
    return {};
}
inline platform::XmlNode lastNamed(const platform::XmlNode& parent, const QString& name)
{
    platform::XmlNode found;
    if (!parent.isNull())
        for (const platform::XmlNode& child : parent.children())
            if (docread::subText(child, "name") == name)
                found = child;
    return found;
}

// a.b.png -> a_big.b: the first "."-field, "_big.", the second field.
QString bigPreviewName(const QString& preview);

// Where a picture of natural size w x h goes in a panel of W x H: natural size centred
// when it fits, else scaled to the panel's height or width, whichever is tighter,
// centred; halves round to even.
QRect fitPicture(int w, int h, int W, int H);

class QLabel;
// The preview pictures of the managers and the preview window: `image` stretches its
// picture over the rectangle fitPicture gives it in its panel. Loading clears it first
// and gives the natural size (0 x 0 when nothing was loaded); false when the file
// exists but is no picture. Placing logs a failure under `errorNumber`.
bool loadPreviewPicture(QLabel* image, const QString& path, int& width, int& height);
void placePreviewPicture(QLabel* image, int width, int height, int errorNumber);
