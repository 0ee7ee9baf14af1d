#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;

// Page code editor: the events, script and script files of the open page.
class TFormScript : public QDialog {
    Q_OBJECT
public:
    explicit TFormScript(QWidget* parent = nullptr);

    // Option bits of the find and replace dialogs.
    enum FindOption { FindDown = 1, FindMatchCase = 4 };
    // Position of the next match of `what` in the editor's text, counted in its lines joined with CR LF after
    // every line: downwards after the selection or upwards before it; -1 when there is none.
    static int findText(const QPlainTextEdit* editor, const QString& what, int options);
    // Editor position <-> offset in the CR LF-joined text.
    static int textOffset(const QPlainTextEdit* editor, int position);
    static int editorPosition(const QPlainTextEdit* editor, int offset);

    // Stores the uses list as the page's "scriptUses" and writes the page file.
    void saveUses();

    QTabWidget* PageControl = nullptr;
    QTreeWidget* TreeViewEvent = nullptr; // node kinds (Qt::UserRole): 0 body, 1 component, 3 event
    QPlainTextEdit* RichEditEvent = nullptr;
    QPlainTextEdit* RichEditScript = nullptr;
    QTreeWidget* ListViewUses = nullptr; // columns: file name, type
    QToolButton* SpeedButtonAddEvent = nullptr;
    QToolButton* SpeedButtonDeleteEvent = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonUndo = nullptr;
    QToolButton* SpeedButtonRedo = nullptr;
    QToolButton* SpeedButtonCut = nullptr;
    QToolButton* SpeedButtonCopy = nullptr;
    QToolButton* SpeedButtonPaste = nullptr;
    QToolButton* SpeedButtonSelectAll = nullptr;
    QToolButton* SpeedButtonSearch = nullptr;
    QToolButton* SpeedButtonReplace = nullptr;
    QToolButton* SpeedButtonExample = nullptr;
    QToolButton* SpeedButtonAddFileName = nullptr;
    QToolButton* SpeedButtonDeleteFileName = nullptr;
    QToolButton* SpeedButtonMoveUp = nullptr;
    QToolButton* SpeedButtonMoveDown = nullptr;
    QComboBox* ComboBoxFontSize = nullptr;
    QComboBox* ComboBoxWordWrap = nullptr;
    QComboBox* ComboBoxInOut = nullptr;
    QComboBox* ComboBoxBodyBefore = nullptr;
    QComboBox* ComboBoxScriptLanguage = nullptr;

private:
    void writePageFile();
};
