#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class TFormScript;

// Add-event dialog ("增加事件") of the page code editor: offers the events of the framework for
// the page ("body") or the component selected in the editor's event tree, and adds the chosen
// one to the page document, saving the page file without an undo snapshot.
class TFormScriptAddEvent : public QDialog {
    Q_OBJECT
public:
    TFormScriptAddEvent(TFormScript* script, QWidget* parent = nullptr);
    int showModal();

    void setUiTexts();
    void fillEventTypes();
    void addEvent(); // "确定"

    // The events offered for a node ("body" or a component's HTML id) of the kind, by framework.
    static QStringList eventTypes(const QString& framework, const QString& node, const QString& kind);

    QLabel* LabelType = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    TFormScript* m_script;
};
