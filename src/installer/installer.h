#pragma once
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QProgressBar;
class QPlainTextEdit;

// The installer is its own program: it shares only the platform layer with the
// designer, so its forms live in a namespace of their own.
namespace installer {

// Settings the installer reads from "install.ini" beside its executable. Both
// addresses are unset by default, and nothing is sent or opened then.
struct Settings {
    QString reportServer;   // host of the install report (scheme and port optional)
    QString quickStartSite; // base address of the quick-start page
    static Settings load(const QString& installerFolder);
};

// The install report's address for a report-server setting.
QByteArray reportAddress(const QString& server);

class TFormFunction {
public:
    // "#RRGGBB" or "#RGB"; anything else is black.
    static QColor htmlColorToColor(const QString& text);
    static QString selectFolderDialog(const QString& caption, const QString& dir);
    // The pictures of the pages, drawn here rather than shipped.
    static QPixmap picture(const QString& name);
    // A plain text of the pages, in "微软雅黑" of that pixel size and colour.
    static QLabel* label(QWidget* parent, const QString& text, int x, int y, int pixelSize, const QString& colour);
};

// A label that reports clicks, hovers and leaves: the pages' buttons are pictures and
// texts that act on them.
class TClickable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
    void hovered();
    void left();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// A picture control: shows a pixmap and also reports every move over it.
class TImage : public TClickable {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent, const QString& name = QString());
    void setPicture(const QPixmap& p);
    const QPixmap& picture() const { return m_picture; }
protected:
    void mouseMoveEvent(QMouseEvent* e) override;
private:
    QPixmap m_picture;
};

// A coloured text that acts as the picture controls do.
class TClickLabel : public TClickable {
    Q_OBJECT
public:
    TClickLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize, const QString& colour);
    void setColour(const QString& colour);
    QString colour() const { return m_colour; }
private:
    QString m_colour;
};

// Borderless white page with a 2-pixel frame, dragged by its background.
class TBorderlessPage : public QWidget {
    Q_OBJECT
public:
    TBorderlessPage(QWidget* parent, int width, int height);
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void centreOnDesktop();
private:
    QWidget* m_frame[4] = {};
};

class TFormMain;

// The program's end: closes every page; tests only see the flag.
bool programEnded();
void endProgram();
void resetProgramState();
TFormMain* firstPage();

class TFormMain : public TBorderlessPage {
    Q_OBJECT
public:
    explicit TFormMain(const QString& installerFolder);
    ~TFormMain() override;

    bool customOpen = false;
    bool agreementAccepted = true;
    QString installerFolder; // native, with a final "/"

    TImage* ImageMin = nullptr;
    TImage* ImageClose = nullptr;
    TImage* Image4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TImage* ImageInstall = nullptr;
    TClickLabel* LabelInstall = nullptr;
    QWidget* PanelSelect = nullptr;
    QLineEdit* EditInstallPath = nullptr;
    QLabel* LabelSpace = nullptr;
    QLineEdit* EditProjectPath = nullptr;
    TImage* ImageSelect1 = nullptr;
    TClickLabel* LabelSelect1 = nullptr;
    TImage* ImageSelect2 = nullptr;
    TClickLabel* LabelSelect2 = nullptr;
    QWidget* PanelBottom = nullptr;
    TImage* ImageProtocal = nullptr;
    TClickLabel* Label4 = nullptr;
    TClickLabel* LabelProtocal = nullptr;
    TImage* ImageCustom = nullptr;
    TClickLabel* LabelCustom = nullptr;

    // Hidden pictures the visible controls copy from.
    QPixmap ImageOk, ImageNo, ImageHover, ImageButton, ImageButtonHover, ImageMinHover, ImageMin1,
        ImageCloseHover, ImageClose1, ImageUp, ImageDown, ImageUpHover, ImageDownHover, ImageCheck,
        ImageNoCheck;

    QString findDefaultDrive() const;
    void showFreeSpace(const QString& path);
    void saveInstallPaths();
    QString sendInstallReport();
    void toggleCustomPanel();
    void toggleAgreement();
    void placeBottomPanel();
    void showAgreement();
    void browseFolder(const QString& kind);
    void startInstall();

    static QString freeSpaceText(double gigabytes);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

class TFormProtocol : public TBorderlessPage {
    Q_OBJECT
public:
    explicit TFormProtocol(QWidget* parent);
    QPlainTextEdit* Memo1 = nullptr;
    TImage* Image8 = nullptr;
    QLabel* Label10 = nullptr;
    static QString agreementText();
};

class TFormInstall : public TBorderlessPage {
    Q_OBJECT
public:
    TFormInstall();
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TImage* ImageProcess = nullptr;
    QProgressBar* ProgressBar = nullptr;

    void installPackage();
    bool unzipPackage(const QString& archive, const QString& destination);
    void createShortcuts();
    void showCompletePage();
protected:
    void showEvent(QShowEvent* e) override;
};

class TFormComplete : public TBorderlessPage {
    Q_OBJECT
public:
    TFormComplete();
    bool openQuickStart = true;
    TImage* Image1 = nullptr;
    TImage* ImageComplete = nullptr;
    TClickLabel* LabelComplete = nullptr;
    TImage* ImageProtocal = nullptr;
    TClickLabel* Label4 = nullptr;
    TImage* ImageClose = nullptr;

    void toggleQuickStart();
    void finishInstall();
};

// What the installer leaves behind, as plain routines the pages call.
namespace setup {
// Folders, as written to the registry and Config.ini: the designer's "\" form with a
// final "\".
QString designerFolder(const QString& nativeFolder);
// Trims a folder text and gives it a final "/".
QString normalisedFolder(const QString& text);
// Unpacks the package into `destination` (native, final "/"), keeping what an
// earlier installation there holds of the user's: the libraries, "info.xml", "code",
// "log" and every key of "Config.ini". `progress` gets 0..100. Throws on failure,
// leaving every file of the earlier installation in place.
void unpackPackage(const QString& archive, const QString& destination, const std::function<void(int)>& progress);
// The text of a .desktop entry starting `program` in `workingFolder`.
QString desktopEntry(const QString& name, const QString& program, const QString& workingFolder);
// Writes the menu folder "Tarvik" (Tarvik, 卸载Tarvik) and the desktop entry.
// Throws when one cannot be written.
void writeDesktopEntries(const QString& installFolder);
QString menuFolder();
QString desktopFolder();
} // namespace setup

} // namespace installer
