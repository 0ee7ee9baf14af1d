/*
 * Shows the snippets of a code file as a tree of categories and pastes the chosen one into the
 * editor the dialog was opened for. The tree holds only names: selecting a snippet reads the file
 * again, looks its body up by category and name, and shows it in the read-only RichEdit. Both
 * insert buttons take their text from RichEdit, not from the file, and hand it to insertSnippet,
 * which picks the target by the main window's scriptMode and the opener's class. That mode must
 * therefore be set before a button is pressed.
 */
#include "properties/UnitScriptCodeModel.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "properties/UnitPropertyScript.h"
#include "properties/UnitScript.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>

namespace codemodel_detail {

// The first character alone decides, so an indented "[x]" or "*x" counts as body text.
bool opensCategory(const QString& line) { return line.startsWith(QLatin1Char('[')); }
bool opensSnippet(const QString& line) { return line.startsWith(QLatin1Char('*')); }

// A selection's text with plain line breaks.
QString plainSelection(const QTextCursor& cursor)
{
    // In the text QTextCursor returns, blocks are separated by U+2029 and soft breaks by U+2028
    // instead of '\n'.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace codemodel_detail


TFormScriptCodeModel::TFormScriptCodeModel(QWidget* opener) : QDialog(opener), m_opener(opener)
{
    setObjectName(QStringLiteral("FormScriptCodeModel"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("插入代码"));
    PanelTop = new QWidget(this);
    Splitter = new QSplitter(Qt::Horizontal, PanelTop);
    TreeView = new QTreeWidget;
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    RichEdit = new QPlainTextEdit;
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setReadOnly(true);
    RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    Splitter->addWidget(TreeView);
    Splitter->addWidget(RichEdit);
    Splitter->setSizes({281, 477});
    const auto button = [this](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        b->resize(82, 25);
    };
    button(ButtonInsertAll, "ButtonInsertAll", "插入全部");
    button(ButtonInsertSelected, "ButtonInsertSelected", "插入选中部分");
    button(ButtonCancel, "ButtonCancel", "取消");
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TFormScriptCodeModel::showSnippet);
    connect(ButtonInsertAll, &QPushButton::clicked, this, &TFormScriptCodeModel::ButtonInsertAllClick);
    connect(ButtonInsertSelected, &QPushButton::clicked, this, &TFormScriptCodeModel::ButtonInsertSelectedClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(758, 549);

    // The path has to be set before loadSnippetTree and stays in use afterwards, because
    // showSnippet reads the same file.
    snippetFile = (Program ? Program->appPath : QString()) + QStringLiteral("code\\codeModel.cod");
    loadSnippetTree();
}

void TFormScriptCodeModel::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At the initial 758 x 549 the panel is 477 high and the buttons stand at y 480 with left
    // edges 467, 560 and 653; being 82 wide, they keep gaps of 11.
    PanelTop->setGeometry(0, 0, width(), std::max(10, height() - 72));
    Splitter->setGeometry(0, 0, PanelTop->width(), PanelTop->height());
    const int top = height() - 69;
    ButtonInsertAll->move(width() - 291, top);
    ButtonInsertSelected->move(width() - 198, top);
    ButtonCancel->move(width() - 105, top);
}

int TFormScriptCodeModel::showModal()
{
    TreeView->expandAll();
    return texteditors::showCentred(this);
}

QStringList TFormScriptCodeModel::snippetLines(const QString& file)
{
    QString text;
    if (!platform::readGbkFile(file, text))
        return {};
    // "\r\n" comes first in the pattern so that a Windows line end counts as one break and adds no
    // empty line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break ends the last line, it opens none
    return lines;
}

QStringList TFormScriptCodeModel::snippetBody(const QStringList& lines, const QString& category, const QString& name)
{
    const qsizetype from = lines.indexOf(QLatin1Char('[') + category + QLatin1Char(']'));
    if (from < 0)
        return {};
    // Searching from the category's line skips snippets of the same name in earlier categories; of
    // two equal names after it, the first wins.
    const qsizetype open = lines.indexOf(QLatin1Char('*') + name, from);
    if (open < 0)
        return {};
    QStringList body;
    // A body runs to the next line that starts with '*' or '[', or to the end of the file, so no
    // body line can begin with either character.
    for (qsizetype i = open + 1; i < lines.size() && !codemodel_detail::opensSnippet(lines[i]) && !codemodel_detail::opensCategory(lines[i]); ++i)
        body << lines[i];
    return body;
}

void TFormScriptCodeModel::loadSnippetTree()
{
    TreeView->clear();
    QTreeWidgetItem* category = nullptr;
    for (const QString& line : snippetLines(snippetFile)) {
        if (codemodel_detail::opensCategory(line)) {
            // Drops the first and last character: "[Dates]" has 7, and mid(1, 5) leaves "Dates".
            category = new QTreeWidgetItem(TreeView, {line.mid(1, line.size() - 2)});
            category->setData(0, Qt::UserRole, CategoryNode);
        } else if (codemodel_detail::opensSnippet(line)) {
            // A snippet ahead of the first category becomes a top-level node, for which
            // showSnippet leaves the text empty.
            auto* snippet = category ? new QTreeWidgetItem(category, {line.mid(1)})
                                     : new QTreeWidgetItem(TreeView, {line.mid(1)});
            snippet->setData(0, Qt::UserRole, SnippetNode);
        }
    }
}

void TFormScriptCodeModel::showSnippet()
{
    RichEdit->clear();
    const QTreeWidgetItem* node = TreeView->currentItem();
    if (!node || node->data(0, Qt::UserRole).toInt() != SnippetNode || !node->parent())
        return;
    RichEdit->setPlainText(snippetBody(snippetLines(snippetFile), node->parent()->text(0), node->text(0)).join(QLatin1Char('\n')));
}

void TFormScriptCodeModel::ButtonInsertAllClick()
{
    QString text;
    // An empty document still has one block, which would otherwise insert a lone line break. Each
    // block, the last included, gets a '\n': lines a and b become "a\nb\n".
    if (!RichEdit->document()->isEmpty())
        for (QTextBlock b = RichEdit->document()->firstBlock(); b.isValid(); b = b.next())
            text += b.text() + QLatin1Char('\n');
    insertSnippet(text);
    accept();
}

void TFormScriptCodeModel::ButtonInsertSelectedClick()
{
    const QTextCursor cursor = RichEdit->textCursor();
    if (!cursor.hasSelection()) {
        platform::ui::message(getLangText(QStringLiteral("没有选择文本！"), 10362));
        RichEdit->setFocus();
        return;
    }
    insertSnippet(codemodel_detail::plainSelection(cursor));
    accept();
}

void TFormScriptCodeModel::insertSnippet(const QString& text)
{
    const QString mode = OpenPage ? OpenPage->scriptMode : QString();
    QPlainTextEdit* target = nullptr;
    // Mode and opener class must agree; on a mismatch target stays null and nothing is inserted.
    if (mode == QLatin1String("propertScript")) {
        if (auto* editor = qobject_cast<TFormPropertyScript*>(m_opener))
            target = editor->RichEditScript;
    } else if (auto* page = qobject_cast<TFormScript*>(m_opener)) {
        if (mode == QLatin1String("pageCodeEvent"))
            target = page->RichEditEvent;
        else if (mode == QLatin1String("pageCodeScript"))
            target = page->RichEditScript;
        if (target)
            page->SpeedButtonSave->setEnabled(true);
    }
    // textCursor() returns a copy of the cursor, but inserting through it changes the editor's
    // document itself.
    if (target)
        target->textCursor().insertText(text);
}
