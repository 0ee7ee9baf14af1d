#pragma once
#include "faces/program.h"
#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTabBar;
class QToolButton;
class QWheelEvent;

// Colour picker ("选择颜色"), created fresh for every pick by TProgram::pickColor. The
// palettes are painted once into one picture; a press picks the pixel under it. On OK
// the chosen colour text goes to TProgram::pickedColor.
class TFormColorWin : public QDialog {
    Q_OBJECT
public:
    explicit TFormColorWin(QWidget* parent = nullptr);

    QString initialColor; // colour text the pick starts from
    int showModal();      // FormShow, then modal

    void FormShow();
    void buildPalettes();
    void drawBuiltInPalette();
    void drawPaletteTab(int index);
    void drawSwatch(const QString& colorText, int x, int y);
    void redrawTab();
    void pickFromPalette(int x, int y);
    void setRgbFields(uint32_t color);
    void applyRgbFields();
    void chooseSystemColorRgba();
    void chooseSystemColorHex();
    void addFavourite();
    void acceptColor();
    void TrackBarChange(int position);
    void EditRgbKeyUp(QLineEdit* field);
    void EditAKeyUp();
    void EditHexKeyDown();

    // Drawing settings.
    int leftMargin = 5, swatchGap = 1, lineGap = 1, sectionGap = 6;
    static constexpr QRgb paperColor = 0xFFFEFFFF;
    static constexpr QRgb titleColor = 0xFFC9C8C8;
    int builtInBottom = 0, drawBottom = 0;
    bool shown = false;
    QImage paletteImage; // what the palette picture shows

    QTabBar* TabControl = nullptr;
    QFrame* PanelColor = nullptr;
    QScrollArea* scrollForm = nullptr;
    QLabel* paletteLabel = nullptr;
    QRadioButton* RadioButtonRgba = nullptr;
    QRadioButton* RadioButtonHex = nullptr;
    QLineEdit* EditR = nullptr;
    QLineEdit* EditG = nullptr;
    QLineEdit* EditB = nullptr;
    QLineEdit* EditA = nullptr;
    QLineEdit* EditHex = nullptr;
    QFrame* PanelRgba = nullptr;
    QFrame* PanelHex = nullptr;
    QSlider* TrackBar = nullptr;
    QLabel* LabeltransYes = nullptr;
    QLabel* LabeltransNo = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // The 28 built-in row texts, 14 lines of a ramp and an accent group.
    static QStringList builtInRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString confFile() const;
    void setSwatches(uint32_t color);
    void showPicture();
};

extern TFormColorWin* FormColorWin;
