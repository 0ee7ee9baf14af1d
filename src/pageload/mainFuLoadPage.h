#pragma once
#include <QObject>
#include <QString>
#include <QWidget>

namespace platform {
class XmlDocument;
}

// Page loader; created once at start-up, reached through FormMainFuLoadPage.
class TFormMainFuLoadPage : public QObject {
    Q_OBJECT
public:
    explicit TFormMainFuLoadPage(QObject* parent = nullptr);

    // ---- page loading (stand-in until the loader exists) ----
    // Builds on the page form every component of XMLDocumentPage not built yet;
    // mode "redo" then takes the tab's first undo snapshot, "No Redo" none.
    void loadPage(const QString& formName, const QString& mode);
    // Shows the linked page (a PanelLink value) read-only inside the holder; the frame
    // pass comes with the loader.
    void loadFrame(const QString& link, QWidget* holder)
    {
        Q_UNUSED(link);
        Q_UNUSED(holder);
    }
    // Document of the linked page the frame pass is building, or null.
    platform::XmlDocument* frameDocument = nullptr;

    // ---- component creation on drop (src/drop) ----
    void pageDragDrop(QWidget* sender, QObject* source, int X, int Y);
    int getDefaultInt(const QString& propertyName, const QString& className, int fallback);
    QString getDefaultText(const QString& propertyName, const QString& className);
    static int getGridCols(const QString& gridText);
};

extern TFormMainFuLoadPage* FormMainFuLoadPage;
