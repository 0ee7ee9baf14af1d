#pragma once
#include "platform/xml.h"
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;
class TWebBrowser;

// The running designer: its program folder and settings, the error log, the login
// state, the window's caption and status line. The main window is the one
// implementation; other folders reach it through `Program`.
class TProgram {
public:
    QString appPath;    // folder of the executable, with a trailing "\"
    QString configFile; // appPath + "Config.ini"
    QString cachePath;  // root of the local project folders, with a trailing backslash
    QString version = QStringLiteral("4.2.1.3");
    QString offline = QStringLiteral("1"); // "0" while logged in
    int keptVersions = 3;
    QString language;
    QString serverUrl;
    QString productName;
    QString productTitle;
    QString relayoutOnSelect;
    uint32_t defaultLineColor = 0xFFCD9B; // #9BCDFF, red in the lowest byte
    QString loginUser, passwordDigest, loginToken, firstStartDate, homeToken, registerMode;
    platform::XmlDocument XMLDocumentInfo; // the program folder's "info.xml"
    struct ScreenPreset {
        QString name;
        int width;
        int height;
    };
    QList<ScreenPreset> screenPresets;
    QStringList screenSizes; // "terminal,size type,width,height", one line per ConfSize.xml value
    QString lastImageFile;
    // The last picture and colour the pickers returned.
    QString pickedImage;
    QString pickedColor;
    // The home page under the page forms; made when there is a home page to show.
    TWebBrowser* WebBrowserHome = nullptr;

    virtual void errorLog(const QString& text) = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;
    // The main window: parent of dialogs and context of connections.
    virtual QWidget* mainForm() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void closeWindow() = 0;
    // The login command's menu text ("登录", or "注销" + the user).
    virtual void setLoginCommandText(const QString& text) = 0;
    // Width of the text in the window's font, as a label sized to it shows it.
    virtual int measureTextWidth(const QString& text) = 0;
    virtual int showLoginDialog() = 0;
    virtual int showRegisterDialog() = 0;
    virtual void syncRegistryPaths() = 0;
    virtual void WebBrowserHomeDocumentComplete() = 0;
    virtual QString pickImage() = 0;
    virtual QString pickColor(const QString& colorText) = 0;
    virtual void saveAll() = 0;

    // The screen's work area; a test may put its own in place.
    static QRect workArea();
    static void setWorkAreaOverride(std::optional<QRect> area);

protected:
    ~TProgram() = default;
};

extern TProgram* Program;
