#pragma once
#include "faces/program.h"
#include <QDialog>

class QPushButton;

// Image picker ("打开图片"), created per pick: three folders to browse from and the
// clipboard. The chosen picture's full path goes to TProgram::pickedImage (empty:
// nothing chosen).
class TFormOpenImage : public QDialog {
    Q_OBJECT
public:
    explicit TFormOpenImage(QWidget* parent = nullptr);

    // source: "default" (the last file picked here), "project" (its files folder) or
    // "local" (the program's Pictures folder).
    void openFromFolder(const QString& source);
    void pasteFromClipboard();

    QPushButton* ButtonDefault = nullptr;
    QPushButton* ButtonProject = nullptr;
    QPushButton* ButtonLocal = nullptr;
    QPushButton* ButtonClipboard = nullptr;

    static QString imageFilter();
};
