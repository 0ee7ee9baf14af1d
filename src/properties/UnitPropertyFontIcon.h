#pragma once
#include "properties/picker_grid.h"

class QGroupBox;

// Font-icon picker "选择图标": an icon of the project framework's icon fonts from a grid
// of previews, or a picture file instead. Kept between uses while the framework stays.
class TFormPropertyFontIcon : public TPickerIconGrid {
    Q_OBJECT
public:
    explicit TFormPropertyFontIcon(QWidget* parent = nullptr);

    // The sheet's opener: the kept picker (a new one when the framework changed since the
    // last use, or when `fresh` asks for one), told whether it is new, given the caller and
    // shown modally.
    static int openFor(const QString& callerName, QWidget* callerForm = nullptr, bool fresh = false);
    // Frees the kept picker; the next use builds a new one.
    static void release();
    // The kept picker, or nullptr before the first use.
    static TFormPropertyFontIcon* kept();

    QString callerName;
    QWidget* callerForm = nullptr;
    bool iconDialogFresh = false; // set by the opener: the grid is still to be built

    QRadioButton* RadioButtonIcon = nullptr;
    QRadioButton* RadioButtonImage = nullptr;

    void loadIconList();
    void buildIconGrid();
    void FormShow();
    void confirmIcon();
    void choosePictureFile();
    void writeIconValue(const QString& value);
    void ButtonOKClick();
    void RadioButtonIconClick();
};
