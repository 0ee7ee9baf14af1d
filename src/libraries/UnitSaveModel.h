#pragma once
#include "faces/openproject.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "另存为模板": saves the current page into the page-template library under a name,
// a preview picture and a category of the open project's framework.
class TFormSaveModel : public QDialog {
    Q_OBJECT
public:
    explicit TFormSaveModel(TOpenProject& main, QWidget* parent = nullptr);

    QLineEdit* EditName = nullptr;
    QLineEdit* EditBackground = nullptr;
    QToolButton* SpeedButtonImage = nullptr;
    QToolButton* SpeedButtonClearImage = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void fillCategories();
    void choosePreview();
    void saveTemplate();
    void addCategory();

private:
    TOpenProject& m;
};

// "增加类别": appends a category, named exactly as typed, to the framework's part of a
// library index; `added` then refreshes the dialog underneath.
class TAddCategoryDialog : public QDialog {
    Q_OBJECT
public:
    TAddCategoryDialog(TOpenProject& main, QWidget* owner, const QString& indexFile, const QString& listElement,
                       std::function<void()> added);

    QLineEdit* EditName = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void addCategory();

private:
    TOpenProject& m;
    QString indexFile;
    QString listElement; // "models" or "styles"
    std::function<void()> added;
};

class TFormSaveModelAddType : public TAddCategoryDialog {
    Q_OBJECT
public:
    TFormSaveModelAddType(TOpenProject& main, TFormSaveModel& owner);
};

// The preview picture chosen for a library entry, as it is to be stored in `previewDir`
// (designer form, trailing "\"): a picture already in that folder (any letter case) is
// referenced, any other is copied under a free name (a.png, a1.png, a2.png ...).
// Returns the bare file name.
QString takeLibraryPreview(const QString& chosen, const QString& previewDir);

// The picture picker's filter of the library dialogs.
QString libraryPictureFilter();
