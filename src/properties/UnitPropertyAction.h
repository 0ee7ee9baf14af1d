#pragma once
#include "properties/picker_pagetree.h"
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;

// Action picker "动作": open or close a component of the current page or of a page it
// shows, or (Bootstrap) an action that needs no component. Created per use.
class TFormPropertAction : public TPickerPageTree {
    Q_OBJECT
public:
    explicit TFormPropertAction(QWidget* parent = nullptr);

    static int openPicker(const QString& callerName, QWidget* callerForm = nullptr);

    QLabel* LabelType = nullptr;
    QComboBox* ComboBoxActionType = nullptr;
    QLabel* LabelDesc = nullptr;
    QGroupBox* GroupBox = nullptr;

    void FormShow();
    void fillActionChoices();
    void preselectAction();
    void updateActionState();
    void confirmAction();
    void ButtonOKClick() { confirmAction(); }

private:
    QStringList descriptions_; // beside the types, same order
};
