#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// Script editor ("脚本编辑") of the selected TJScript; created per use by the sheet. It reads the
// sheet's script fields on showing and writes them back on OK ("writeXmlScript"). The editor keeps
// its own undo history of whole-text snapshots.
class TFormPropertyScript : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyScript(QWidget* parent = nullptr);

    // Opens the editor as the sheet's "..." does.
    static int openEditor();
    int showModal();

    void setUiTexts();
    void readSettings();
    void loadScript();
    void applyMode();
    void applyFontSize();
    void applyWordWrap();
    void chooseScriptFile();
    void applyScript(); // "确定"
    void insertSnippet(); // "插入代码"

    // Undo history.
    static constexpr int kHistory = 10000;
    struct Snapshot {
        QString text;
        int caret = 0;
    };
    void restartHistory();
    void takeSnapshot();
    void undoStep();
    void redoStep();
    int current = 0;
    int newest = 0;
    bool recordBeforeUndo = true;
    const std::vector<Snapshot>& history() const { return m_history; }

    // Find and replace; options are TFormScript's find option bits.
    void openFind(bool replace);
    void findNext(const QString& what, int options);
    void replaceOne(const QString& what, const QString& with, int options);
    void replaceAll(const QString& what, const QString& with, int options);

    bool scriptModeChosen() const;

    QWidget* ToolBar = nullptr;
    QToolButton* SpeedButtonUndo = nullptr;
    QToolButton* SpeedButtonRedo = nullptr;
    QToolButton* SpeedButtonCut = nullptr;
    QToolButton* SpeedButtonCopy = nullptr;
    QToolButton* SpeedButtonPaste = nullptr;
    QToolButton* SpeedButtonSelectAll = nullptr;
    QToolButton* SpeedButtonSearch = nullptr;
    QToolButton* SpeedButtonReplace = nullptr;
    QToolButton* SpeedButtonExample = nullptr;
    QComboBox* ComboBoxFontSize = nullptr;
    QComboBox* ComboBoxWordWrap = nullptr;
    QComboBox* ComboBoxScriptType = nullptr;
    QComboBox* ComboBoxScriptLanguage = nullptr;
    QWidget* PanelOptions = nullptr;
    QRadioButton* RadioButtonScript = nullptr;
    QRadioButton* RadioButtonFile = nullptr;
    QLineEdit* EditFileName = nullptr;
    QToolButton* SpeedButtonFile = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPlainTextEdit* RichEditScript = nullptr;
    QMenu* PopupMenuEdit = nullptr;
    class TFormScriptFind* FindDialog = nullptr;    // made on first use
    class TFormScriptFind* ReplaceDialog = nullptr; // made on first use

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void buildOptions();
    void showSnapshot(int index);
    void updateUndoButtons();
    std::vector<Snapshot> m_history;
};

// The find and the replace dialog of the script editors: shown beside the editor, not modal.
class TFormScriptFind : public QDialog {
    Q_OBJECT
public:
    TFormScriptFind(TFormPropertyScript* editor, bool replace);
    int options() const;

    QLineEdit* EditFind = nullptr;
    QLineEdit* EditReplace = nullptr; // replace dialog only
    QCheckBox* CheckBoxMatchCase = nullptr;
    QRadioButton* RadioButtonUp = nullptr;
    QRadioButton* RadioButtonDown = nullptr;
    QPushButton* ButtonFindNext = nullptr;
    QPushButton* ButtonReplace = nullptr;    // replace dialog only
    QPushButton* ButtonReplaceAll = nullptr; // replace dialog only
    QPushButton* ButtonCancel = nullptr;
};
