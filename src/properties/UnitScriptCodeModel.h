#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Snippet dialog ("插入代码") of the two script editors; created per use by its opener, which
// first sets the main window's scriptMode: "propertScript" (the component script editor),
// "pageCodeScript" or "pageCodeEvent" (the page code editor). Snippets come from the program's
// "code\codeModel.cod" (GBK): "[category]" lines, "*name" lines, then the body lines.
class TFormScriptCodeModel : public QDialog {
    Q_OBJECT
public:
    // Node kinds in Qt::UserRole.
    enum NodeKind { CategoryNode = 0, SnippetNode = 1 };

    explicit TFormScriptCodeModel(QWidget* opener);
    int showModal();

    void loadSnippetTree();
    void showSnippet();
    void ButtonInsertAllClick();
    void ButtonInsertSelectedClick();
    // Replaces the selection of the opener's editor chosen by scriptMode.
    void insertSnippet(const QString& text);

    // The file's lines, or none when it cannot be read.
    static QStringList snippetLines(const QString& file);
    // The body of snippet `name` of category `category` in those lines.
    static QStringList snippetBody(const QStringList& lines, const QString& category, const QString& name);

    QString snippetFile;
    QWidget* PanelTop = nullptr;
    QSplitter* Splitter = nullptr;
    QTreeWidget* TreeView = nullptr;
    QPlainTextEdit* RichEdit = nullptr;
    QPushButton* ButtonInsertAll = nullptr;
    QPushButton* ButtonInsertSelected = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_opener;
};
