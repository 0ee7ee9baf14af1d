#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform {
class XmlNode;
}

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

    int showModal();
    void FormShow();
    void setLanguageTexts();
    void buildEventTree();
    void loadScript();
    void loadUses();
    void selectComponentNode();
    void showEvent(QTreeWidgetItem* node);
    void setEditTools(bool on);
    // Saves what the given tab shows (0 events, 1 script); nothing for the uses tab.
    void save(int tab);
    void saveEvent(QTreeWidgetItem* node);
    void saveScript();
    void deleteEvent();
    void deleteUse();
    void moveUseUp();
    void moveUseDown();
    void openAddEvent();
    void openAddFile();
    void openCodeModel();
    // Find from the active editor's selection; false (after the "找不到" message) when none.
    bool findNext(const QString& what, int options);
    void replace(const QString& what, const QString& with, int options, bool all);

    // The editor history: its own, not the page's undo.
    void resetHistory();
    void startHistory();
    void recordHistory();
    void undo();
    void redo();
    static constexpr int historySize = 10000;
    QVector<QString> historyTexts;
    QVector<int> historyCarets;
    int historyPosition = -1, historyTop = -1;
    bool historyPending = false;
    QPlainTextEdit* activeEditor() const;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void writePageFile();
    void tabChanged(int tab);
    void askSave(int tab, QTreeWidgetItem* node);
    // The list of `event` elements a tree node's caption stands for; null when none matches.
    platform::XmlNode eventListOf(const QString& caption) const;
    platform::XmlNode eventOf(QTreeWidgetItem* node) const;
    void applyFontSize();
    void applyWordWrap();
    int lastTab_ = 0;
    bool loading_ = false;
};
