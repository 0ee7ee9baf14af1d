#pragma once
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// The component palette and the libraries behind it: the palette's lists and modes,
// the gallery's previews, and saving into and loading from the template, composite
// and custom component libraries. The main window is the one implementation; other
// folders reach it through `Palette`.
class TPalette {
public:
    QStringList paletteFrameNames, paletteGroupTypes, paletteCustomNames;
    QString draggedGroupName; // composite component whose gallery tile started the drag
    // The hovered gallery tile's preview, large preview and description.
    QString previewPath, bigPreviewPath, previewDesc;
    bool previewShown = false; // the palette preview window is up

    // The palette modes "group" and "custom" are shown while their buttons are down.
    virtual bool groupPaletteShown() const = 0;
    virtual bool customPaletteShown() const = 0;
    // Puts the mode's button down without its click (the caller fills the list).
    virtual void pressPaletteButton(const QString& mode) = 0;
    // The caption of the first selected entry, and of the current one; empty for none.
    virtual QString selectedPaletteCaption() const = 0;
    virtual QString currentPaletteCaption() const = 0;
    virtual void setCurrentPaletteCaption(const QString& caption) = 0;
    // The palette list, where palette drags come from.
    virtual QObject* paletteDragSource() const = 0;
    virtual void startPaletteDrag(const QString& caption) = 0;
    virtual int paletteListHeight() const = 0;
    // The pane beside the palette where the gallery's previews lie.
    virtual QWidget* previewArea() const = 0;
    // The gallery preview shows after a pause over a tile.
    virtual void startPreviewTimer() = 0;
    virtual void stopPreviewTimer() = 0;

    virtual void loadGroupList() = 0;
    virtual void loadCustomList() = 0;
    // Inserts a saved composite ("group") or custom ("custom") component into the target.
    virtual void addComponentGroup(const QString& parentName, const QString& caption, int x, int y,
                                   const QString& mode) = 0;
    virtual void savePageAsModel(const QString& name, const QString& preview, const QString& category) = 0;
    virtual void saveAsComponentGroup(const QString& name, const QString& preview, const QString& library,
                                      const QString& description, const QString& category) = 0;

protected:
    ~TPalette() = default;
};

extern TPalette* Palette;
