#pragma once
#include <QDialog>

// Image picker ("打开图片"), created per pick; on confirmation it stores the chosen
// picture's file name in TFormMain::pickedImage. The dialog comes with the property editors.
class TFormOpenImage : public QDialog {
    Q_OBJECT
public:
    explicit TFormOpenImage(QWidget* parent = nullptr);
};
