#include "properties/UnitScript.h"
#include "mainwindow/main.h"
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFormScript::TFormScript(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormScript"));
    auto* layout = new QVBoxLayout(this);
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    const auto button = [&](QToolButton*& b, const char* name) { b = static_cast<QToolButton*>(named(new QToolButton(this), name)); };
    button(SpeedButtonAddEvent, "SpeedButtonAddEvent");
    button(SpeedButtonDeleteEvent, "SpeedButtonDeleteEvent");
    button(SpeedButtonSave, "SpeedButtonSave");
    button(SpeedButtonUndo, "SpeedButtonUndo");
    button(SpeedButtonRedo, "SpeedButtonRedo");
    button(SpeedButtonCut, "SpeedButtonCut");
    button(SpeedButtonCopy, "SpeedButtonCopy");
    button(SpeedButtonPaste, "SpeedButtonPaste");
    button(SpeedButtonSelectAll, "SpeedButtonSelectAll");
    button(SpeedButtonSearch, "SpeedButtonSearch");
    button(SpeedButtonReplace, "SpeedButtonReplace");
    button(SpeedButtonExample, "SpeedButtonExample");
    button(SpeedButtonAddFileName, "SpeedButtonAddFileName");
    button(SpeedButtonDeleteFileName, "SpeedButtonDeleteFileName");
    button(SpeedButtonMoveUp, "SpeedButtonMoveUp");
    button(SpeedButtonMoveDown, "SpeedButtonMoveDown");
    const auto box = [&](QComboBox*& c, const char* name) { c = static_cast<QComboBox*>(named(new QComboBox(this), name)); };
    box(ComboBoxFontSize, "ComboBoxFontSize");
    box(ComboBoxWordWrap, "ComboBoxWordWrap");
    box(ComboBoxInOut, "ComboBoxInOut");
    box(ComboBoxBodyBefore, "ComboBoxBodyBefore");
    box(ComboBoxScriptLanguage, "ComboBoxScriptLanguage");
    SpeedButtonSave->setEnabled(false);

    PageControl = static_cast<QTabWidget*>(named(new QTabWidget(this), "PageControl"));
    TreeViewEvent = static_cast<QTreeWidget*>(named(new QTreeWidget, "TreeViewEvent"));
    TreeViewEvent->setHeaderHidden(true);
    RichEditEvent = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, "RichEditEvent"));
    RichEditScript = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, "RichEditScript"));
    ListViewUses = static_cast<QTreeWidget*>(named(new QTreeWidget, "ListViewUses"));
    ListViewUses->setColumnCount(2);
    ListViewUses->setRootIsDecorated(false);
    auto* events = new QWidget;
    auto* eventsLayout = new QHBoxLayout(events);
    eventsLayout->addWidget(TreeViewEvent);
    eventsLayout->addWidget(RichEditEvent, 1);
    PageControl->addTab(events, QStringLiteral("事件"));
    PageControl->addTab(RichEditScript, QStringLiteral("脚本"));
    PageControl->addTab(ListViewUses, QStringLiteral("引用"));
    layout->addWidget(PageControl);
}

int TFormScript::textOffset(const QPlainTextEdit* editor, int position)
{
    // Each block break is one character in the editor and two (CR LF) in the text.
    return position + editor->document()->findBlock(position).blockNumber();
}

int TFormScript::editorPosition(const QPlainTextEdit* editor, int offset)
{
    QTextBlock block = editor->document()->firstBlock();
    int consumed = 0;
    while (block.isValid()) {
        const int len = block.length() - 1; // without the break
        if (offset <= consumed + len || !block.next().isValid())
            return block.position() + std::min(offset - consumed, len);
        consumed += len + 2;
        block = block.next();
    }
    return 0;
}

int TFormScript::findText(const QPlainTextEdit* editor, const QString& what, int options)
{
    QString text = editor->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    const QTextCursor cursor = editor->textCursor();
    const int start = textOffset(editor, cursor.selectionStart());
    const int end = textOffset(editor, cursor.selectionEnd());
    const Qt::CaseSensitivity cs = (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (what.isEmpty())
        return -1;
    if (options & FindDown)
        return text.indexOf(what, end, cs);
    // Upwards: the last non-overlapping occurrence that lies wholly before the selection.
    const QString before = text.left(std::max(0, start));
    int found = -1;
    for (int at = before.indexOf(what, 0, cs); at >= 0; at = before.indexOf(what, at + what.size(), cs))
        found = at;
    return found;
}

void TFormScript::saveUses()
{
    QStringList rows;
    for (int i = 0; i < ListViewUses->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListViewUses->topLevelItem(i);
        rows << item->text(0) + QLatin1Char('|') + item->text(1);
    }
    FormMain->pageDocument().documentElement().child(QStringLiteral("scriptUses")).setText(rows.join(QLatin1Char(';')));
    writePageFile();
}

void TFormScript::writePageFile()
{
    // No undo snapshot: the page stays marked, so the main window's next save takes one.
    const QString file = FormMain->pageFilePath(FormMain->currentTab);
    FormMain->pageDocument().saveToFile(file);
    FormMain->pageDocument().loadFromFile(file);
}
