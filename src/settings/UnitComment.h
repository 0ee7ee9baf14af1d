#pragma once
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormComment;

// How a search runs: down from the selection or up from the caret, with or without case.
struct CommentFindOptions {
    bool down = true;
    bool matchCase = false;
};

// "查找": the search text, match case and direction; "查找下一个" searches the owner's editor.
class TCommentFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCommentFindDialog(TFormComment* owner);
    QLineEdit* EditFind = nullptr;
    QCheckBox* CheckMatchCase = nullptr;
    QRadioButton* RadioUp = nullptr;
    QRadioButton* RadioDown = nullptr;
    QPushButton* ButtonFindNext = nullptr;
    CommentFindOptions options() const;
};

// "替换": search and replace texts and match case; it always searches down.
class TCommentReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCommentReplaceDialog(TFormComment* owner);
    QLineEdit* EditFind = nullptr;
    QLineEdit* EditReplace = nullptr;
    QCheckBox* CheckMatchCase = nullptr;
    QPushButton* ButtonFindNext = nullptr;
    QPushButton* ButtonReplace = nullptr;
    QPushButton* ButtonReplaceAll = nullptr;
    CommentFindOptions options() const;
};

// "批注": the open page's components as a tree, one plain-text comment per component,
// kept in the page document's "comments" section and written to the page file on save.
class TFormComment : public QDialog {
    Q_OBJECT
public:
    explicit TFormComment(QWidget* parent = nullptr);

    static constexpr int kSnapshots = 10000;

    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonUndo = nullptr;
    QToolButton* SpeedButtonRedo = nullptr;
    QToolButton* SpeedButtonCut = nullptr;
    QToolButton* SpeedButtonCopy = nullptr;
    QToolButton* SpeedButtonPaste = nullptr;
    QToolButton* SpeedButtonClear = nullptr;
    QToolButton* SpeedButtonClearAll = nullptr;
    QToolButton* SpeedButtonSelectAll = nullptr;
    QToolButton* SpeedButtonSearch = nullptr;
    QToolButton* SpeedButtonReplace = nullptr;
    QTreeWidget* TreeView = nullptr;
    QSplitter* Splitter = nullptr;
    QPlainTextEdit* RichEdit = nullptr;
    QMenu* PopupMenu = nullptr;
    TCommentFindDialog* FindDialog = nullptr;
    TCommentReplaceDialog* ReplaceDialog = nullptr;

    // Snapshot undo of the editor: text and caret of each snapshot.
    std::vector<QString> undoTexts;
    std::vector<int> undoCarets;
    int undoIndex = -1;
    int undoTop = 0;
    bool snapshotPending = false;
    bool treeReady = false;

    void setLanguageTexts();
    void fillTree();
    void addTreeChildren(const QString& parentName, const QString& parentType);
    void addTreeNode(const QString& name, const QString& parentName);
    bool hasComment(const QString& name) const;
    void FormShow();
    void syncWithCanvas();
    void loadComment();
    void showSelectedComment();
    void enableEditButtons();
    void resetUndo();
    void takeSnapshot();
    void undo();
    void redo();
    void saveComment();
    void clearAllComments();
    void showFindDialog();
    void showReplaceDialog();

    // The search of both dialogs: selects the next occurrence or reports "找不到".
    bool findNext(const QString& text, const CommentFindOptions& options);
    // Position of the next occurrence from the caret and selection, -1 for none.
    int findText(const QString& text, const CommentFindOptions& options) const;
    // The replace dialog's buttons.
    void replaceNext(const QString& text, const QString& replacement, const CommentFindOptions& options);
    void replaceAll(const QString& text, const QString& replacement, const CommentFindOptions& options);

    // The component a node stands for, and the node's image: 1 with a comment, else 0.
    static QString nodeName(const QTreeWidgetItem* node);
    static int nodeImage(const QTreeWidgetItem* node);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    struct Entry {
        QString name, type, pareant, parentImage, htmlId;
    };
    void saveCommentOf(QTreeWidgetItem* node);
    void treeViewChanging(QTreeWidgetItem* previous);
    void setNodeImage(QTreeWidgetItem* node, bool commented);
    void showSnapshot(int index);
    void editorChanged(); // an edit the save button must offer to keep
    bool keyDown(int key, Qt::KeyboardModifiers mods);
    void keyUp(int key);
    void writePageBack();

    std::vector<Entry> m_entries;               // the page's components while the tree is built
    QHash<QString, QTreeWidgetItem*> m_nodeByName;
    QSet<QString> m_path; // the containers whose children are being added
    bool m_shown = false;
};

extern TFormComment* FormComment;
