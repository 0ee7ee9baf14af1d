/*
 * Edits the script of the property sheet, either as text typed here or as the name of a script
 * file. showModal loads the sheet's fields into the controls, and OK writes them back, then has
 * the XML written and the page saved. Undo and redo do not use the text control's own history but
 * a bounded list of whole-text snapshots, taken before certain keys and replacements and walked by
 * an index. The key filter, the tool bar and the context menu lead to the same undo, redo and
 * search methods. Find and replace run in small non-modal boxes that call back into the editor.
 */
#include "properties/UnitPropertyScript.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "platform/ini.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/UnitScript.h"
#include "properties/UnitScriptCodeModel.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>

namespace propertyscript_detail {

const QString kSystem = QStringLiteral("System");
const QString kFontSizeKey = QStringLiteral("ScriptFontSize");
// The spelling is part of the stored settings: with another key, readSettings would no longer find
// saved choices and would fall back to wrapping.
const QString kWordWrapKey = QStringLiteral("ScriptWordWarp");

// The last entry is empty on purpose of applyFontSize, which returns on an empty size and so keeps
// both the font and the stored setting.
const char* const kFontSizes[] = {"9", "10", "12", "14", "16", "18", ""};
const char* const kScriptTypes[] = {"text/javascript",          "text/ecmascript",          "text/jscript",
                                    "text/vbscript",            "text/livescript",          "text/x-javascript",
                                    "text/x-ecmascript",        "application/x-javascript", "application/x-ecmascript",
                                    "application/javascript",   "application/ecmascript",   "text/tcl"};
const char* const kLanguages[] = {"javascript",    "javascript1.1", "javascript1.2", "javascript1.3",
                                  "javascript1.4", "javascript1.5", "c#",            "jscript",
                                  "php",           "vb",            "vbscript",      "none"};

// A settings file that cannot be written leaves the setting as it was; the editor goes on.
void writeSetting(const QString& key, const QString& value)
{
    // Without a Program there is no settings file to name, so the call does nothing.
    if (Program)
        silently(false, [&] {
            platform::TIniFile(Program->configFile).WriteString(kSystem, key, value);
            return true;
        });
}


// The editor's lines as the old text control gave them: a final line break makes no empty line.
QStringList editorLines(const QPlainTextEdit* editor)
{
    QStringList lines;
    for (QTextBlock b = editor->document()->firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    // The two checks work in sequence. "a" plus a line break has the blocks "a" and "", giving one
    // line; with two breaks just the last empty block goes, leaving "a" and "". An untouched empty
    // editor still has one empty block, which the second check turns into no lines at all.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

} // namespace propertyscript_detail


// The order matters: setUiTexts fills PopupMenuEdit and labels controls from both build methods,
// so these have to exist first. The script itself is not loaded here but in showModal.
TFormPropertyScript::TFormPropertyScript(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyScript"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    buildToolBar();
    buildOptions();

    RichEditScript = new QPlainTextEdit(this);
    RichEditScript->setObjectName(QStringLiteral("RichEditScript"));
    RichEditScript->setFont(QFont(QStringLiteral("Tahoma"), 10));
    RichEditScript->setUndoRedoEnabled(false); // the dialog's own history answers Ctrl+Z and Ctrl+Y
    RichEditScript->setTabChangesFocus(false);
    RichEditScript->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEditScript->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sees key presses before the text control does, which lets eventFilter take a
    // snapshot of the text as it was before the key changed it.
    RichEditScript->installEventFilter(this);

    PopupMenuEdit = new QMenu(this);
    PopupMenuEdit->setObjectName(QStringLiteral("PopupMenuEdit"));
    RichEditScript->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEditScript, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuEdit->popup(RichEditScript->mapToGlobal(at)); });

    // All slots are allocated up front, because the history methods write by index and never
    // append.
    m_history.resize(kHistory);
    resize(867, 595);
    setUiTexts();
    readSettings();
}

void TFormPropertyScript::buildToolBar()
{
    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    int x = 4;
    // Places buttons from left to right, moving the shared x by 23 each time: undo is at 4, redo
    // at 27, and after a gap of 8 cut is at 58. A null run leaves the click unconnected, for the
    // lambdas further down.
    const auto button = [&](QToolButton*& b, const char* name, const char* glyph, void (TFormPropertyScript::*run)()) {
        b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(name));
        b->setAutoRaise(true);
        b->setGeometry(x, 3, 23, 21);
        b->setText(QString::fromUtf8(glyph));
        if (run)
            connect(b, &QToolButton::clicked, this, run);
        x += 23;
    };
    const auto gap = [&] { x += 8; };
    button(SpeedButtonUndo, "SpeedButtonUndo", "↶", &TFormPropertyScript::undoStep);
    button(SpeedButtonRedo, "SpeedButtonRedo", "↷", &TFormPropertyScript::redoStep);
    gap();
    button(SpeedButtonCut, "SpeedButtonCut", "✂", nullptr);
    button(SpeedButtonCopy, "SpeedButtonCopy", "⎘", nullptr);
    button(SpeedButtonPaste, "SpeedButtonPaste", "▤", nullptr);
    gap();
    button(SpeedButtonSelectAll, "SpeedButtonSelectAll", "▣", nullptr);
    gap();
    button(SpeedButtonSearch, "SpeedButtonSearch", "⌕", nullptr);
    button(SpeedButtonReplace, "SpeedButtonReplace", "⇄", nullptr);
    gap();
    button(SpeedButtonExample, "SpeedButtonExample", "{}", &TFormPropertyScript::insertSnippet);
    // RichEditScript is created after the tool bar, so these clicks go through lambdas that read
    // the member when clicked. Passing the pointer to connect here would be too early.
    connect(SpeedButtonCut, &QToolButton::clicked, this, [this] { RichEditScript->cut(); });
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { RichEditScript->copy(); });
    connect(SpeedButtonPaste, &QToolButton::clicked, this, [this] { RichEditScript->paste(); });
    connect(SpeedButtonSelectAll, &QToolButton::clicked, this, [this] { RichEditScript->selectAll(); });
    connect(SpeedButtonSearch, &QToolButton::clicked, this, [this] { openFind(false); });
    connect(SpeedButtonReplace, &QToolButton::clicked, this, [this] { openFind(true); });
    SpeedButtonUndo->setEnabled(false);
    SpeedButtonRedo->setEnabled(false);

    const auto list = [&](QComboBox*& box, const char* name, int width) {
        box = new QComboBox(ToolBar);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(x, 3, width, 21);
        x += width + 4;
    };
    list(ComboBoxFontSize, "ComboBoxFontSize", 50);
    for (const char* size : propertyscript_detail::kFontSizes)
        ComboBoxFontSize->addItem(QLatin1String(size));
    ComboBoxFontSize->setCurrentIndex(1);
    list(ComboBoxWordWrap, "ComboBoxWordWrap", 80);
    // Two empty items hold the places that setUiTexts labels by index. The index is also the
    // stored setting: 0 wraps, 1 does not.
    ComboBoxWordWrap->addItems({QString(), QString()});
    list(ComboBoxScriptType, "ComboBoxScriptType", 170);
    for (const char* type : propertyscript_detail::kScriptTypes)
        ComboBoxScriptType->addItem(QLatin1String(type));
    // Built without the list helper so that x does not advance: this box shares its rectangle with
    // ComboBoxScriptType, and applyMode shows one of the two at a time.
    ComboBoxScriptLanguage = new QComboBox(ToolBar);
    ComboBoxScriptLanguage->setObjectName(QStringLiteral("ComboBoxScriptLanguage"));
    ComboBoxScriptLanguage->setGeometry(ComboBoxScriptType->geometry());
    for (const char* language : propertyscript_detail::kLanguages)
        ComboBoxScriptLanguage->addItem(QLatin1String(language));
    // activated fires for a choice by the user, not for setCurrentIndex, so restoring the saved
    // settings does not come back through these handlers.
    connect(ComboBoxFontSize, &QComboBox::activated, this, &TFormPropertyScript::applyFontSize);
    connect(ComboBoxWordWrap, &QComboBox::activated, this, [this] {
        propertyscript_detail::writeSetting(propertyscript_detail::kWordWrapKey, QString::number(ComboBoxWordWrap->currentIndex()));
        applyWordWrap();
    });
}

void TFormPropertyScript::buildOptions()
{
    PanelOptions = new QWidget(this);
    PanelOptions->setObjectName(QStringLiteral("PanelOptions"));
    RadioButtonScript = new QRadioButton(PanelOptions);
    RadioButtonScript->setObjectName(QStringLiteral("RadioButtonScript"));
    RadioButtonScript->setGeometry(32, 5, 80, 19);
    RadioButtonScript->setChecked(true);
    RadioButtonFile = new QRadioButton(PanelOptions);
    RadioButtonFile->setObjectName(QStringLiteral("RadioButtonFile"));
    RadioButtonFile->setGeometry(124, 5, 50, 19);
    EditFileName = new QLineEdit(PanelOptions);
    EditFileName->setObjectName(QStringLiteral("EditFileName"));
    EditFileName->setGeometry(176, 4, 177, 21);
    SpeedButtonFile = new QToolButton(PanelOptions);
    SpeedButtonFile->setObjectName(QStringLiteral("SpeedButtonFile"));
    SpeedButtonFile->setText(QStringLiteral("..."));
    SpeedButtonFile->setGeometry(356, 4, 23, 21);
    ButtonOk = new QPushButton(PanelOptions);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->resize(75, 23);
    ButtonCancel = new QPushButton(PanelOptions);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->resize(75, 23);
    // clicked is not sent by setChecked, so code that switches the mode itself has to call
    // applyMode afterwards, as loadScript does.
    connect(RadioButtonScript, &QRadioButton::clicked, this, &TFormPropertyScript::applyMode);
    connect(RadioButtonFile, &QRadioButton::clicked, this, &TFormPropertyScript::applyMode);
    connect(SpeedButtonFile, &QToolButton::clicked, this, &TFormPropertyScript::chooseScriptFile);
    // The sheet is updated before the dialog closes, so the new values are in place when
    // openEditor returns.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        applyScript();
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPropertyScript::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("脚本编辑"), 10334));
    struct Hint {
        QToolButton* button;
        const char* text;
        int id;
    };
    const Hint hints[] = {{SpeedButtonUndo, "撤销", 10187},     {SpeedButtonRedo, "重复", 10188},
                          {SpeedButtonCut, "剪切", 10189},      {SpeedButtonCopy, "复制", 10190},
                          {SpeedButtonPaste, "粘贴", 10191},    {SpeedButtonSelectAll, "全选", 10020},
                          {SpeedButtonSearch, "查找", 10348},   {SpeedButtonReplace, "替换", 10349},
                          {SpeedButtonExample, "插入代码", 10347}};
    for (const Hint& h : hints)
        h.button->setToolTip(getLangText(QString::fromUtf8(h.text), h.id));
    ComboBoxFontSize->setToolTip(getLangText(QStringLiteral("字体大小"), 10205));
    ComboBoxWordWrap->setToolTip(getLangText(QStringLiteral("是否折行"), 10350));
    ComboBoxWordWrap->setItemText(0, getLangText(QStringLiteral("自动折行"), 10249));
    ComboBoxWordWrap->setItemText(1, getLangText(QStringLiteral("不折行"), 10353));
    RadioButtonScript->setText(getLangText(QStringLiteral("脚本"), 10336));
    RadioButtonFile->setText(getLangText(QStringLiteral("文件"), 10335));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));

    // Context menu of the editor, in its order; a null entry is a separator.
    struct Entry {
        QToolButton* like;
        const char* text;
        int id;
    };
    const Entry entries[] = {{SpeedButtonUndo, "撤销", 10187},   {SpeedButtonRedo, "重复", 10188},
                             {nullptr, nullptr, 0},              {SpeedButtonCut, "剪切", 10189},
                             {SpeedButtonCopy, "复制", 10190},   {SpeedButtonPaste, "粘贴", 10191},
                             {nullptr, nullptr, 0},              {SpeedButtonSelectAll, "全选", 10020},
                             {nullptr, nullptr, 0},              {SpeedButtonSearch, "查找", 10348},
                             {SpeedButtonReplace, "替换", 10349}};
    // Emptying the menu first lets this method run again, for instance after a language change,
    // without doubling the entries.
    PopupMenuEdit->clear();
    for (const Entry& e : entries) {
        if (!e.like) {
            PopupMenuEdit->addSeparator();
            continue;
        }
        QToolButton* like = e.like;
        // Menu entries press the matching tool button, so both share one handler. click() does
        // nothing on a disabled button, which makes the menu's undo and redo follow the button
        // state too.
        connect(PopupMenuEdit->addAction(getLangText(QString::fromUtf8(e.text), e.id)), &QAction::triggered, like,
                &QToolButton::click);
    }
}

void TFormPropertyScript::readSettings()
{
    // Without a Program the path is empty and the defaults passed below apply.
    const platform::TIniFile ini(Program ? Program->configFile : QString());
    texteditors::chooseEqual(ComboBoxFontSize, ini.ReadString(propertyscript_detail::kSystem, propertyscript_detail::kFontSizeKey, QStringLiteral("8")));
    const int wrap = ini.ReadInteger(propertyscript_detail::kSystem, propertyscript_detail::kWordWrapKey, 0);
    // Any stored number other than 1 counts as wrapping, which keeps the index inside the two
    // items.
    ComboBoxWordWrap->setCurrentIndex(wrap == 1 ? 1 : 0);
}

int TFormPropertyScript::openEditor()
{
    // The dialog lives for this one call. Its find and replace boxes are its children and are
    // destroyed with it, so search texts do not carry over to the next opening.
    TFormPropertyScript editor(Program->mainForm());
    return editor.showModal();
}

int TFormPropertyScript::showModal()
{
    // Loading comes before showing, so the user never sees empty controls and the undo history
    // starts from the loaded text.
    loadScript();
    return texteditors::showCentred(this);
}

void TFormPropertyScript::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ToolBar->setGeometry(0, 0, width(), 28);
    PanelOptions->setGeometry(0, 28, width(), 29);
    RichEditScript->setGeometry(0, 57, width(), std::max(10, height() - 57));
    // The buttons are placed from the panel's width, so the panel has to be resized first. At 867
    // wide OK starts at 703 and Cancel at 783, ending 9 short of the edge.
    ButtonOk->move(PanelOptions->width() - 164, 3);
    ButtonCancel->move(PanelOptions->width() - 84, 3);
}

bool TFormPropertyScript::scriptModeChosen() const { return !RadioButtonFile->isChecked(); }

void TFormPropertyScript::loadScript()
{
    const QString script = FormProperty && FormProperty->EditScript ? FormProperty->EditScript->text() : QString();
    // The check box decides what the sheet's script text means: checked, it is a file name and
    // goes to EditFileName; otherwise it is the script itself. In file mode the text editor is
    // left empty.
    if (FormProperty && FormProperty->CheckBoxScriptUses && FormProperty->CheckBoxScriptUses->isChecked()) {
        RadioButtonFile->setChecked(true);
        EditFileName->setText(script);
    } else {
        RadioButtonScript->setChecked(true);
        QString text = script;
        // The sheet holds CR LF line ends while the editor's text uses LF; applyScript joins the
        // lines with CR LF again on the way back.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        RichEditScript->setPlainText(text);
    }
    if (FormProperty) {
        texteditors::chooseEqual(ComboBoxScriptType, FormProperty->EditScriptType ? FormProperty->EditScriptType->text() : QString());
        texteditors::chooseEqual(ComboBoxScriptLanguage,
                    FormProperty->EditScriptLanguage ? FormProperty->EditScriptLanguage->text() : QString());
    }
    // The font and wrap choices were restored in the constructor as combo box indexes alone; these
    // calls bring the editor in line with them. restartHistory comes last so that the loaded text
    // is the oldest state undo can reach.
    applyMode();
    applyFontSize();
    applyWordWrap();
    restartHistory();
}

// Switches between typed script and script file: exactly one of the text editor and the file name
// can be edited. The disabled file name gets a grey base colour, the enabled one the dialog's
// window colour.
void TFormPropertyScript::applyMode()
{
    const bool script = scriptModeChosen();
    RichEditScript->setEnabled(script);
    EditFileName->setEnabled(!script);
    QPalette palette = EditFileName->palette();
    palette.setColor(QPalette::Base, script ? QColor(0xC0, 0xC0, 0xC0) : this->palette().color(QPalette::Window));
    EditFileName->setPalette(palette);
    SpeedButtonFile->setEnabled(!script);
    ComboBoxScriptLanguage->setVisible(script);
    ComboBoxScriptType->setVisible(!script);
    // The language belongs to a typed script and the type to a file, so one box is shown in the
    // common place, directly right of the word wrap box. The hidden box keeps its selection, and
    // applyScript writes both.
    QComboBox* shown = script ? ComboBoxScriptLanguage : ComboBoxScriptType;
    shown->move(ComboBoxWordWrap->x() + ComboBoxWordWrap->width(), shown->y());
}

void TFormPropertyScript::applyFontSize()
{
    const QString size = ComboBoxFontSize->currentText();
    if (size.isEmpty())
        return;
    QFont font = RichEditScript->font();
    font.setPointSize(size.toInt());
    RichEditScript->setFont(font);
    // loadScript calls this method as well, so opening the editor stores the selected size even
    // when the user does not change it.
    propertyscript_detail::writeSetting(propertyscript_detail::kFontSizeKey, size);
}

void TFormPropertyScript::applyWordWrap()
{
    RichEditScript->setLineWrapMode(ComboBoxWordWrap->currentIndex() == 0 ? QPlainTextEdit::WidgetWidth
                                                                          : QPlainTextEdit::NoWrap);
}

void TFormPropertyScript::chooseScriptFile()
{
    // Cancelling the file dialog, or getting no name back from takeIntoProjectFiles, leaves the
    // file name as it was.
    const QString chosen = platform::ui::openFile(QString(), QString(), QStringLiteral("all (*)"));
    if (chosen.isEmpty())
        return;
    const QString name = texteditors::takeIntoProjectFiles(chosen);
    if (!name.isEmpty())
        EditFileName->setText(name);
}

// Writes the choices to the sheet. The fields and the check box are set before writeXml and
// savePage run, so these work with the new state. Without a property sheet nothing is written or
// saved, though OK still closes the dialog.
void TFormPropertyScript::applyScript()
{
    if (!FormProperty)
        return;
    FormProperty->EditScriptType->setText(ComboBoxScriptType->currentText());
    FormProperty->EditScriptLanguage->setText(ComboBoxScriptLanguage->currentText());
    if (scriptModeChosen()) {
        // Two editor lines "a();" and "b();" become "a();", CR LF, "b();", and a single final line
        // break is dropped by editorLines. The check box is set along with the text, because
        // loadScript uses it to tell a script from a file name.
        FormProperty->EditScript->setText(propertyscript_detail::editorLines(RichEditScript).join(QStringLiteral("\r\n")));
        FormProperty->CheckBoxScriptUses->setChecked(false);
    } else {
        FormProperty->EditScript->setText(EditFileName->text());
        FormProperty->CheckBoxScriptUses->setChecked(true);
    }
    if (FormMainFuFu)
        FormMainFuFu->writeXml(QStringLiteral("writeXmlScript"));
    if (OpenPage) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
}

void TFormPropertyScript::insertSnippet()
{
    // The mode is set before the snippet dialog opens, so it is in place for as long as that
    // dialog runs.
    if (OpenPage)
        OpenPage->scriptMode = QStringLiteral("propertScript");
    TFormScriptCodeModel snippets(this);
    snippets.showModal();
}

// ---- undo history ----

void TFormPropertyScript::restartHistory()
{
    // Slot 0 holds the starting text. current is the slot last recorded or shown and newest the
    // highest one redo may reach, so 0 <= current <= newest < kHistory. Older slots above newest
    // need no clearing, since they cannot be reached.
    m_history[0] = {RichEditScript->toPlainText(), RichEditScript->textCursor().position()};
    current = 0;
    newest = 0;
    recordBeforeUndo = true;
    updateUndoButtons();
}

void TFormPropertyScript::takeSnapshot()
{
    // kHistory - 1 is the last slot. Once current stands there a call changes nothing, neither the
    // slots nor the redo range, until an undo steps back.
    if (current >= kHistory - 1)
        return;
    ++current;
    m_history[size_t(current)] = {RichEditScript->toPlainText(), RichEditScript->textCursor().position()};
    newest = current; // what lay above is out of reach from now on
    SpeedButtonUndo->setEnabled(true);
    SpeedButtonRedo->setEnabled(false);
}

void TFormPropertyScript::showSnapshot(int index)
{
    const Snapshot& s = m_history[size_t(index)];
    RichEditScript->setPlainText(s.text);
    QTextCursor cursor = RichEditScript->textCursor();
    // setPlainText puts the caret at the start, so the recorded position is set again, held within
    // the text because a cursor cannot be placed beyond its end.
    cursor.setPosition(std::clamp(s.caret, 0, int(s.text.size())));
    RichEditScript->setTextCursor(cursor);
}

void TFormPropertyScript::undoStep()
{
    // Typing since the last snapshot is recorded first, so redo can bring it back.
    if (recordBeforeUndo || RichEditScript->toPlainText() != m_history[size_t(current)].text) {
        takeSnapshot();
        recordBeforeUndo = false;
    }
    if (current >= 1) {
        --current;
        showSnapshot(current);
    }
    updateUndoButtons();
}

void TFormPropertyScript::redoStep()
{
    // Unlike undo, redo records nothing. It moves up to newest and shows what is stored there, so
    // text typed since the last snapshot is replaced by that slot's text.
    if (current < newest) {
        ++current;
        showSnapshot(current);
    }
    updateUndoButtons();
}

void TFormPropertyScript::updateUndoButtons()
{
    SpeedButtonUndo->setEnabled(current >= 1);
    SpeedButtonRedo->setEnabled(current < newest);
}

bool TFormPropertyScript::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects and other events go to the base class. Returning true below swallows the key,
    // so the text control does not act on it as well.
    if (watched != RichEditScript || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Z:
        if (ctrl) {
            undoStep();
            return true;
        }
        break;
    case Qt::Key_Y:
        if (ctrl) {
            redoStep();
            return true;
        }
        break;
    case Qt::Key_F:
    case Qt::Key_H:
        if (ctrl) {
            openFind(key->key() == Qt::Key_H);
            return true;
        }
        break;
    case Qt::Key_V:
        // The paste itself is still done by the text control, since the key is passed on; the
        // snapshot keeps the text from before it.
        if (ctrl)
            takeSnapshot();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Recorded before the space or line break is inserted, so undo goes back about a word at a
        // time. Typing "ab", a space and "c" leaves "ab" in a slot; the first undo records "ab c"
        // and returns to "ab".
        takeSnapshot();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- find and replace ----

void TFormPropertyScript::openFind(bool replace)
{
    // The reference picks the member to fill, so either box is created once and then reused.
    // Closing merely hides it, and the last search text is still there when it is shown again.
    TFormScriptFind*& box = replace ? ReplaceDialog : FindDialog;
    if (!box)
        box = new TFormScriptFind(this, replace);
    box->show();
    box->raise();
    box->EditFind->setFocus();
}

void TFormPropertyScript::findNext(const QString& what, int options)
{
    QTextCursor cursor = RichEditScript->textCursor();
    // characterCount includes the closing paragraph mark, so one less is the end of the text: for
    // "abc" it is 4 and the end is 3. A search that starts with the caret there is moved to the
    // beginning, otherwise searching down would find nothing more.
    if (cursor.selectionStart() == RichEditScript->document()->characterCount() - 1) {
        cursor.setPosition(0);
        RichEditScript->setTextCursor(cursor);
    }
    const int at = TFormScript::findText(RichEditScript, what, options);
    if (at < 0) {
        platform::ui::message(getLangText(QStringLiteral("找不到"), 10344) + QLatin1Char('"') + what + QLatin1Char('"'));
        return;
    }
    // findText gives an index that still has to be turned into a document position. Both ends are
    // converted separately, then selected from start to end, so the match is highlighted and ready
    // for replaceOne.
    const int from = TFormScript::editorPosition(RichEditScript, at);
    const int to = TFormScript::editorPosition(RichEditScript, at + int(what.size()));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    RichEditScript->setTextCursor(cursor);
}

void TFormPropertyScript::replaceOne(const QString& what, const QString& with, int options)
{
    takeSnapshot();
    // insertText replaces the selection, or inserts at the caret when nothing is selected, so the
    // match has to be selected by findNext beforehand. The search afterwards selects the next
    // match for the following click.
    RichEditScript->textCursor().insertText(with);
    findNext(what, options);
}

void TFormPropertyScript::replaceAll(const QString& what, const QString& with, int options)
{
    takeSnapshot();
    // An empty search text would match between all characters, so it ends here.
    if (what.isEmpty())
        return;
    QString text = RichEditScript->toPlainText();
    text.replace(what, with, (options & TFormScript::FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const int caret = RichEditScript->textCursor().position();
    RichEditScript->setPlainText(text);
    QTextCursor cursor = RichEditScript->textCursor();
    // The caret is read before setPlainText resets it and is then limited to the new length.
    // Replacing "aa" by "b" in "aaaa" with the caret at 4 gives "bb" and puts the caret at 2.
    cursor.setPosition(std::min(caret, int(text.size())));
    RichEditScript->setTextCursor(cursor);
}

TFormScriptFind::TFormScriptFind(TFormPropertyScript* editor, bool replace) : QDialog(editor)
{
    setObjectName(replace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(replace ? getLangText(QStringLiteral("替换"), 10349) : getLangText(QStringLiteral("查找"), 10348));
    // Non-modal, so the script can be edited while the box is open. As a child of the modal editor
    // it still receives input.
    setModal(false);
    auto* findLabel = new QLabel(getLangText(QStringLiteral("查找内容："), 0), this);
    findLabel->setGeometry(8, 12, 80, 20);
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setGeometry(90, 10, 200, 22);
    int y = 40;
    if (replace) {
        auto* withLabel = new QLabel(getLangText(QStringLiteral("替换为："), 0), this);
        withLabel->setGeometry(8, 42, 80, 20);
        EditReplace = new QLineEdit(this);
        EditReplace->setObjectName(QStringLiteral("EditReplace"));
        EditReplace->setGeometry(90, 40, 200, 22);
        y = 70;
    }
    CheckBoxMatchCase = new QCheckBox(getLangText(QStringLiteral("区分大小写"), 0), this);
    CheckBoxMatchCase->setObjectName(QStringLiteral("CheckBoxMatchCase"));
    CheckBoxMatchCase->setGeometry(8, y, 110, 20);
    RadioButtonUp = new QRadioButton(getLangText(QStringLiteral("向上"), 0), this);
    RadioButtonUp->setGeometry(130, y, 60, 20);
    RadioButtonDown = new QRadioButton(getLangText(QStringLiteral("向下"), 0), this);
    RadioButtonDown->setGeometry(195, y, 60, 20);
    RadioButtonDown->setChecked(true);
    const auto button = [this](QPushButton*& b, const char* name, const QString& text, int top) {
        b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(300, top, 90, 24);
    };
    button(ButtonFindNext, "ButtonFindNext", getLangText(QStringLiteral("查找下一个"), 0), 9);
    connect(ButtonFindNext, &QPushButton::clicked, editor, [this, editor] { editor->findNext(EditFind->text(), options()); });
    int top = 37;
    if (replace) {
        button(ButtonReplace, "ButtonReplace", getLangText(QStringLiteral("替换"), 10349), top);
        button(ButtonReplaceAll, "ButtonReplaceAll", getLangText(QStringLiteral("全部替换"), 0), top + 28);
        top += 56;
        // EditReplace exists in the replace box alone, which is why these connections are made
        // inside this branch.
        connect(ButtonReplace, &QPushButton::clicked, editor,
                [this, editor] { editor->replaceOne(EditFind->text(), EditReplace->text(), options()); });
        connect(ButtonReplaceAll, &QPushButton::clicked, editor,
                [this, editor] { editor->replaceAll(EditFind->text(), EditReplace->text(), options()); });
    }
    button(ButtonCancel, "ButtonCancel", getLangText(QStringLiteral("取消"), 10171), top);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::hide);
    // The taller column sets the height. For find, Cancel is at 37 and the height is max(71, 70) =
    // 71; for replace, Cancel is at 93 and the height is max(127, 100) = 127.
    setFixedSize(400, std::max(top + 34, y + 30));
}

int TFormScriptFind::options() const
{
    // Two independent flags: 0 means upwards and ignoring case. replaceAll looks at the case flag
    // alone, so the direction does not matter there.
    return (RadioButtonDown->isChecked() ? TFormScript::FindDown : 0) |
           (CheckBoxMatchCase->isChecked() ? TFormScript::FindMatchCase : 0);
}
