/*
 * Lets the user choose a picture through a file dialog or from the clipboard and leaves its path
 * in Program->pickedImage, where an empty string means no choice. The constructor clears that
 * path, so closing the window without a pick reports nothing. A button press hides the window,
 * does the work and then closes it: the folder buttons close inside openFromFolder, the clipboard
 * button in its own handler.
 */
#include "properties/UnitOpenImage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QSet>

TFormOpenImage::TFormOpenImage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOpenImage"));
    setWindowTitle(QStringLiteral("打开图片"));
    setFixedSize(365, 89);
    const auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 30, 80, 28);
        return b;
    };
    ButtonDefault = button("ButtonDefault", QStringLiteral("默认路径"), 8);
    ButtonProject = button("ButtonProject", QStringLiteral("当前项目"), 96);
    ButtonLocal = button("ButtonLocal", QStringLiteral("本地图库"), 184);
    ButtonClipboard = button("ButtonClipboard", QStringLiteral("剪贴板"), 272);
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { openFromFolder(QStringLiteral("default")); });
    connect(ButtonProject, &QPushButton::clicked, this, [this] { openFromFolder(QStringLiteral("project")); });
    connect(ButtonLocal, &QPushButton::clicked, this, [this] { openFromFolder(QStringLiteral("local")); });
    // The close stands here because pasteFromClipboard returns from several places and does not
    // close the window itself.
    connect(ButtonClipboard, &QPushButton::clicked, this, [this] {
        pasteFromClipboard();
        close();
    });
    if (Program)
        Program->pickedImage.clear();
}

QString TFormOpenImage::imageFilter()
{
    static const char* const kinds[] = {"jpg", "jpeg", "bmp", "gif", "png", "ico", "emf", "tiff", "wmf"};
    QStringList all, each;
    for (const char* k : kinds) {
        all << QStringLiteral("*.") + QLatin1String(k);
        // For "png" this gives "*.png (*.png)". The first filter entry holds the patterns joined
        // by spaces, and ";;" is what Qt expects between entries.
        each << QStringLiteral("*.%1 (*.%1)").arg(QLatin1String(k));
    }
    return QStringLiteral("all(%1) (%1)").arg(all.join(QLatin1Char(' '))) + QStringLiteral(";;") + each.join(QStringLiteral(";;"));
}

void TFormOpenImage::openFromFolder(const QString& source)
{
    if (!Program)
        return;
    hide();
    QString start;
    if (source == QLatin1String("default"))
        start = Program->lastImageFile;
    else if (source == QLatin1String("project"))
        start = OpenProject->projectDir + QStringLiteral("files");
    else
        start = Program->appPath + QStringLiteral("Pictures");
    // An empty start, as when no file was picked before, is passed on as empty without going
    // through the path conversion.
    const QString chosen = platform::ui::openFile(QString(), start.isEmpty() ? QString() : platform::fs::native(start), imageFilter());
    if (chosen.isEmpty()) {
        Program->pickedImage.clear();
    } else {
        const QString path = platform::fs::designer(chosen);
        // A pick through the project or local button leaves the remembered file alone; the default
        // one also writes it to the configuration.
        if (source == QLatin1String("default")) {
            Program->lastImageFile = path;
            platform::TIniFile ini(Program->configFile);
            ini.WriteString(QStringLiteral("System"), QStringLiteral("defaultOpenFileName"), path);
        }
        Program->pickedImage = path;
    }
    close();
}

void TFormOpenImage::pasteFromClipboard()
{
    if (!Program)
        return;
    hide();
    // Cleared before the checks, so every early return below leaves "nothing chosen".
    Program->pickedImage.clear();
    const QString unsupported = getLangText(QStringLiteral("剪贴板中格式不支持！"), 10793);
    const QImage image = QGuiApplication::clipboard()->image();
    const QString folder = OpenProject->projectDir + QStringLiteral("files\\");
    const QDir dir(platform::fs::native(folder));
    // A clipboard without a picture and a missing files folder end in the same message; the folder
    // is not created here.
    if (image.isNull() || !dir.exists()) {
        platform::ui::message(unsupported);
        return;
    }
    // Names are compared without case: the file system would not tell clb_image2 from clb_Image2.
    QSet<QString> taken;
    // Folders, hidden and system entries count as taken too, since a picture could not use their
    // names either.
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        taken.insert(entry.trimmed().toLower());
    QString name;
    // Takes the lowest free number: with clb_Image1.jpg and clb_image3.jpg present the result is
    // clb_Image2.jpg. After 9999 the name stays empty.
    for (int n = 1; n <= 9999 && name.isEmpty(); ++n) {
        const QString candidate = QStringLiteral("clb_Image%1.jpg").arg(n);
        if (!taken.contains(candidate.toLower()))
            name = candidate;
    }
    // Every name taken: nothing is overwritten.
    if (name.isEmpty() || !image.save(dir.filePath(name), "JPG")) {
        platform::ui::message(unsupported);
        return;
    }
    // Set after the save has succeeded, so the path refers to a file that was written.
    Program->pickedImage = folder + name;
}
