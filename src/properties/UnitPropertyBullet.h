#pragma once
#include "properties/picker_grid.h"

class QGroupBox;

// Bullet picker "项目符号" ("标题图标" for dialogs): a picture of the program's bullet
// library, to which pictures can be added, or a numbering style. Serves the sheet in
// html5, Jquery and Ext4.1 projects; created per use.
class TFormPropertyBullet : public TPickerIconGrid {
    Q_OBJECT
public:
    explicit TFormPropertyBullet(QWidget* parent = nullptr);

    static int openPicker();

    QRadioButton* RadioButtonIcon = nullptr;
    QRadioButton* RadioButtonOrder = nullptr;
    QGroupBox* GroupBoxOrder = nullptr;
    QListWidget* ListViewOrder = nullptr;
    QPushButton* ButtonAdd = nullptr;

    void loadBulletList();
    void buildBulletGrid();
    void preselectBullet();
    void FormShow();
    void addBulletPicture();
    void confirmBullet();
    void ButtonOKClick();
    void choiceClicked();
    // "jIcon" + the smallest free number from 901 + "." + ext; empty when all are taken.
    static QString newBulletName(const QString& folder, const QString& ext);

private:
    QString libraryFolder() const;
};
