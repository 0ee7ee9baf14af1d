/*
 * Declares the dialogs for saving components to a library, adding a category and renaming a custom
 * component. Each gets the open project from its caller, and the category dialog also gets the
 * save dialog whose list it refreshes.
 */
#pragma once
#include "faces/openproject.h"
#include "libraries/UnitSaveModel.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "保存为组合组件": saves every component of the current page as a composite component
// (in a category) or a custom component.
class TFormGroupComponent : public QDialog {
    Q_OBJECT
public:
    explicit TFormGroupComponent(TOpenProject& main, QWidget* parent = nullptr);

    // The widgets are created in the constructor with this dialog as parent, so Qt deletes them
    // with it.
    QLineEdit* EditName = nullptr;
    QLineEdit* EditBackground = nullptr;
    QToolButton* SpeedButtonImage = nullptr;
    QToolButton* SpeedButtonClearImage = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QToolButton* SpeedButtonNewType = nullptr;
    QPlainTextEdit* MemoDesc = nullptr;
    QRadioButton* RadioButtonGroup = nullptr;
    QRadioButton* RadioButtonCustom = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void fillCategories();
    void updateCategoryState();
    void choosePreview();
    void saveComponent();
    void addCategory();

private:
    // Held by reference: the project must outlive the dialog.
    TOpenProject& m;
};

class TFormGroupComponentAdd : public TAddCategoryDialog {
    Q_OBJECT
public:
    TFormGroupComponentAdd(TOpenProject& main, TFormGroupComponent& owner);
};

// "自定义组件重命名": renames the custom component selected in the palette.
class TFormComponentRename : public QDialog {
    Q_OBJECT
public:
    explicit TFormComponentRename(TOpenProject& main, QWidget* parent = nullptr);

    QLineEdit* EditName = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void renameCustomComponent();

private:
    TOpenProject& m;
    // The name at opening, by which renameCustomComponent finds the entry; later typing does not
    // change it.
    QString oldName;
};
