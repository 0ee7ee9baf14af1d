#pragma once
#include <QDialog>
#include <QString>
#include <QVariant>
#include <optional>

class QComboBox;
class QPushButton;
class QToolButton;
class QWidget;
class TWebBrowser;

// Rich-text editor ("格式文本"), created per use and shown modally. With the main window's
// editMode "editText" it edits the sheet's HTML text (EditMutiText) of the selected TJHtml or
// TJHtmlEditor; with any other mode ("pageNote") the current page's requirement note file.
// The text is shown in an editable block of a project web view: the page's own scripts and
// handlers never run, and what the user edited is read back from the block's DOM.
class TFormPropertyMutitext : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyMutitext(QWidget* parent = nullptr);

    // Sets the main window's editMode, creates the editor and shows it modally.
    static int openEditor(const QString& mode);
    // Shows the text, runs the dialog, then refreshes the page's marks.
    int showModal();

    void setUiTexts();
    void FormShow();
    void ButtonOkClick();
    void ButtonSourceClick();

    bool noteMode() const { return m_noteMode; }
    QString noteFile; // page-note mode: the note file (designer path)

    // Runs one formatting command on the browser's document, as the tool bar does.
    void runCommand(const QString& command, const QVariant& value);
    // Loads the editable page around `content`; false when the view did not load it.
    bool showContent(const QString& content);
    // The editable block's HTML as the browser holds it; nothing when it cannot be read.
    std::optional<QString> unwrapBody();

    // The page given to the browser around the content (UTF-8).
    static QByteArray editablePage(const QString& content);
    // The note file's body as read for editing: lines joined without breaks, then the text
    // between the body start tag and its end tag; empty without an end tag.
    static QString readNoteBody(const QString& noteFile);
    // The lines a new note starts with, and the whole note as OK writes it; lines end in CR LF.
    static QByteArray newNoteLines();
    static QByteArray noteText(const QString& content);

    TWebBrowser* WebBrowser = nullptr;
    QWidget* ToolBar = nullptr;
    QComboBox* ComboBoxFont = nullptr;
    QComboBox* ComboBoxSize = nullptr;
    QPushButton* ButtonSource = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QToolButton* toolButton(const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void prepareNoteFile();
    void toolClicked(int row);
    bool m_noteMode = false;
};
