#pragma once
#include <QWidget>

// Component-group gallery; created once at start-up, reached through FormGroup.
class TFormGroup : public QWidget {
    Q_OBJECT
public:
    explicit TFormGroup(QWidget* parent = nullptr);

    // One step of the hovered tile's preview, every 500 ms while the gallery runs the timer.
    void showPreview() {}
    // "0": sections expanded, tiles with pictures; other values: names only.
    QString namesOnly = QStringLiteral("0");
    // Rebuilds the gallery for the palette's group entry; the gallery comes with the
    // libraries, until then it only counts the builds.
    void fillGallery(int paletteIndex)
    {
        shownIndex = paletteIndex;
        ++builds;
    }
    int shownIndex = -1;
    int builds = 0;
};

extern TFormGroup* FormGroup;
