#pragma once
#include <QWidget>

class QLabel;

// Palette preview window ("预览"): while shown, the picture of the selected palette
// entry. Created once at start-up, reached through FormComponentPreview; closing
// only hides it.
class TFormComponentPreview : public QWidget {
    Q_OBJECT
public:
    explicit TFormComponentPreview(QWidget* parent = nullptr);

    QWidget* Panel = nullptr;
    QLabel* Image = nullptr;
    int imageWidth = 0, imageHeight = 0;

    void showPalettePreview();
    void fitImage();
    // The picture file of a palette caption in the palette's present mode; empty when
    // the entry has none.
    QString previewFileOf(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFormComponentPreview* FormComponentPreview;
