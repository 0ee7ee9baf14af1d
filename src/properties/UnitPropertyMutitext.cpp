/*
 * Edits HTML in a web view whose body holds one editable div. The mode is fixed at construction:
 * with the page's editMode at "editText" the text comes from the property sheet and returns there,
 * otherwise a note file named after the current page is edited. openEditor therefore sets editMode
 * before it builds the dialog. showModal loads the content through FormShow, the tool bar sends
 * commands into the view, and ButtonOkClick reads the div back and stores it by mode.
 * editablePage, unwrapBody and runCommand depend on the same page structure and must change
 * together.
 */
#include "properties/UnitPropertyMutitext.h"
#include "binding/mainFu.h"
#include "cloud/UnitHttp.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/webview.h"
#include "properties/UnitProperty.h"
#include "properties/UnitPropertyMutitextHtml.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QWebEnginePage>

namespace mutitext_detail {

// Tells toolClicked where a command's value comes from: a fixed 2, a picked colour or a typed
// address. Action rows bypass runCommand and trigger a web view action.
enum class ValueKind { Two, Colour, Link, Action };

// The tool bar, left to right; a null control is a separator between groups. Clipboard and
// undo go through the view's own edit actions, which the host may run without a user gesture.
struct ToolCommand {
    // Object name of the button and the key by which setUiTexts finds it again. Null marks a gap
    // and an empty string marks the place of the two combo boxes.
    const char* control;
    // UTF-8 text of the tool tip; its first character also serves as the button's face.
    const char* hint;
    int id;
    // Name passed to document.execCommand; toolClicked does not use it for Action rows.
    const char* command;
    ValueKind kind;
    // Read for Action rows alone; the others hold NoWebAction.
    QWebEnginePage::WebAction action;
};

// Row order is the layout, and click handlers keep the row index. Exactly one row must have the
// empty name: without it the combo boxes would stay null, and setUiTexts uses them unchecked.
constexpr ToolCommand kTools[] = {
    {"SpeedButtonUndo", "撤销", 10187, "Undo", ValueKind::Action, QWebEnginePage::Undo},
    {"SpeedButtonRedo", "重复", 10188, "Redo", ValueKind::Action, QWebEnginePage::Redo},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonCut", "剪切", 10189, "Cut", ValueKind::Action, QWebEnginePage::Cut},
    {"SpeedButtonCopy", "复制", 10190, "Copy", ValueKind::Action, QWebEnginePage::Copy},
    {"SpeedButtonPaste", "粘贴", 10191, "Paste", ValueKind::Action, QWebEnginePage::Paste},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"", nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction}, // the font and size lists
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonBold", "加粗", 10192, "BOLD", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonItalic", "斜体", 10193, "ITALIC", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonUnderlined", "下划线", 10194, "Underline", ValueKind::Two, QWebEnginePage::NoWebAction},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonFontColor", "字体颜色", 10195, "ForeColor", ValueKind::Colour, QWebEnginePage::NoWebAction},
    {"SpeedButtonBackgroundColor", "字体背景色", 10196, "BackColor", ValueKind::Colour, QWebEnginePage::NoWebAction},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonSerialNumber", "编号", 10197, "InsertOrderedList", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonBullets", "项目符号", 10198, "InsertUnorderedList", ValueKind::Two, QWebEnginePage::NoWebAction},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonDecreaseIndent", "减少缩进量", 10199, "Outdent", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonIncreaseIndent", "增加缩进量", 10200, "Indent", ValueKind::Two, QWebEnginePage::NoWebAction},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonAlignLeft", "左对齐", 10051, "JustifyLeft", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonAlignCenter", "居中对齐", 10053, "JustifyCenter", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonAlignRight", "右对齐", 10052, "JustifyRight", ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonJustified", "两端对齐", 10201, "JustifyFull", ValueKind::Two, QWebEnginePage::NoWebAction},
    {nullptr, nullptr, 0, nullptr, ValueKind::Two, QWebEnginePage::NoWebAction},
    {"SpeedButtonLink", "超链接", 10202, "CreateLink", ValueKind::Link, QWebEnginePage::NoWebAction},
    {"SpeedButtonUnLink", "取消超链接", 10203, "UnLink", ValueKind::Two, QWebEnginePage::NoWebAction},
};

// The labels shown to the user; the command gets the position in this list plus one, so inserting
// a size shifts the value of those behind it.
const char* const kFontSizes[] = {"8", "9", "10", "12", "14", "16", "18", "24", "36"};

// Used for the page in the view. Without the DTD address browsers render in quirks mode; the long
// form below goes into the note files.
const QString kShortDoctype = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
const QString kLongDoctype = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">");
const QString kMeta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
const QString kCrLf = QStringLiteral("\r\n");

// The editable block is the body's first div; the user's text is its content.
const QString kBlock = QStringLiteral("document.querySelector('body > div[contenteditable]')");

// Ends each line with CRLF, the last one too: "a" and "b" become "a\r\nb\r\n".
QString withCrLf(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += line + kCrLf;
    return out;
}

} // namespace mutitext_detail


TFormPropertyMutitext::TFormPropertyMutitext(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyMutitext"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Without an open page this is note mode as well. It must be known before setUiTexts picks the
    // title and before the note file is prepared.
    m_noteMode = !(OpenPage && OpenPage->editMode == QLatin1String("editText"));
    // Has to come before setUiTexts, which looks the buttons up by name and uses them without a
    // null test.
    buildToolBar();
    WebBrowser = TWebBrowser::create(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->resize(75, 25);
        return b;
    };
    ButtonSource = button("ButtonSource");
    ButtonOk = button("ButtonOk");
    ButtonCancel = button("ButtonCancel");
    connect(ButtonSource, &QPushButton::clicked, this, &TFormPropertyMutitext::ButtonSourceClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyMutitext::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after all children are created, because resizeEvent places them without null tests.
    resize(794, 507);

    setUiTexts();
    // The file path is settled here, so FormShow has something to read in note mode.
    if (m_noteMode)
        prepareNoteFile();
}

// Lays the controls out from left to right by walking kTools once.
void TFormPropertyMutitext::buildToolBar()
{
    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    // Undo sits at 4 and Redo at 27; the gap row then moves 50 to 58, where Cut starts.
    int x = 4;
    for (int row = 0; row < int(std::size(mutitext_detail::kTools)); ++row) {
        const mutitext_detail::ToolCommand& t = mutitext_detail::kTools[row];
        // The null test must come before the test for an empty name, which reads through the
        // pointer.
        if (!t.control) {
            x += 8;
            continue;
        }
        if (!*t.control) {
            ComboBoxFont = new QComboBox(ToolBar);
            ComboBoxFont->setObjectName(QStringLiteral("ComboBoxFont"));
            ComboBoxFont->addItems(QFontDatabase::families());
            ComboBoxFont->setCurrentIndex(0);
            // Looks for the font under its translated name; when it is not installed, the first
            // family stays selected.
            const int song = ComboBoxFont->findText(getLangText(QStringLiteral("宋体"), 10186));
            if (song >= 0)
                ComboBoxFont->setCurrentIndex(song);
            ComboBoxFont->setGeometry(x, 3, 145, 21);
            x += 149;
            ComboBoxSize = new QComboBox(ToolBar);
            ComboBoxSize->setObjectName(QStringLiteral("ComboBoxSize"));
            for (const char* size : mutitext_detail::kFontSizes)
                ComboBoxSize->addItem(QLatin1String(size));
            // Index 2 is "10".
            ComboBoxSize->setCurrentIndex(2);
            ComboBoxSize->setGeometry(x, 3, 50, 21);
            x += 50;
            // Only the user's choice sends a command, never the initial one.
            connect(ComboBoxFont, &QComboBox::activated, this,
                    [this](int) { runCommand(QStringLiteral("FontName"), ComboBoxFont->currentText()); });
            // Sends the position and not the label: "10" at index 2 sends 3.
            connect(ComboBoxSize, &QComboBox::activated, this,
                    [this](int index) { runCommand(QStringLiteral("FontSize"), index + 1); });
            continue;
        }
        auto* b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(t.control));
        b->setAutoRaise(true);
        b->setGeometry(x, 3, 23, 21);
        // Converted from UTF-8 first, so that left(1) takes one character and not one byte.
        b->setText(QString::fromUtf8(t.hint).left(1));
        // row is captured by value, since the loop variable is gone by the time of a click.
        connect(b, &QToolButton::clicked, this, [this, row] { toolClicked(row); });
        x += 23;
    }
    ToolBar->setGeometry(0, 0, width(), 28);
}

// Gives null when the tool bar has no button of that name.
QToolButton* TFormPropertyMutitext::toolButton(const QString& name) const
{
    return ToolBar->findChild<QToolButton*>(name, Qt::FindDirectChildrenOnly);
}

void TFormPropertyMutitext::setUiTexts()
{
    setWindowTitle(m_noteMode ? getLangText(QStringLiteral("需求文档"), 10030) : QStringLiteral("Html"));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
    ButtonSource->setText(getLangText(QStringLiteral("源码"), 10206));
    // Skips the gaps and the combo box row, for which no tool button exists.
    for (const mutitext_detail::ToolCommand& t : mutitext_detail::kTools)
        if (t.control && *t.control)
            toolButton(QLatin1String(t.control))->setToolTip(getLangText(QString::fromUtf8(t.hint), t.id));
    ComboBoxFont->setToolTip(getLangText(QStringLiteral("字体"), 10204));
    ComboBoxSize->setToolTip(getLangText(QStringLiteral("大小"), 10205));
}

void TFormPropertyMutitext::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ToolBar->setGeometry(0, 0, width(), 28);
    // At 794 by 507 the view is 407 high and the buttons sit at 28 + 407 + 7 = 442. The minimum of
    // 10 keeps the height positive in a very low window.
    WebBrowser->setGeometry(0, 28, width(), std::max(10, height() - 100));
    const int y = WebBrowser->y() + WebBrowser->height() + 7;
    ButtonSource->move(32, y);
    ButtonCancel->move(width() - 106, y);
    ButtonOk->move(width() - 184, y);
}

// Returns the dialog's result. The editor lives on the stack and is gone when this returns, so no
// pointer to it may be kept.
int TFormPropertyMutitext::openEditor(const QString& mode)
{
    // Must precede the constructor, which reads editMode just once.
    if (OpenPage)
        OpenPage->editMode = mode;
    TFormPropertyMutitext editor(Program->mainForm());
    return editor.showModal();
}

int TFormPropertyMutitext::showModal()
{
    // Loads the content before the window is shown.
    FormShow();
    const int result = texteditors::showCentred(this);
    // Runs after OK and after Cancel alike.
    if (OpenPage)
        OpenPage->updatePageMarkers();
    return result;
}

// Sets noteFile and creates the file if it does not exist yet. This happens on opening, so a new
// file stays even when the user cancels.
void TFormPropertyMutitext::prepareNoteFile()
{
    // With no valid tab noteFile stays empty; FormShow then shows an empty block and ButtonOkClick
    // writes no file.
    if (!OpenPage || OpenPage->currentTab < 0 || OpenPage->currentTab >= OpenPage->tabPageFiles.size())
        return;
    const QString base = TFormFunction::nthField(OpenPage->tabPageFiles[OpenPage->currentTab], QLatin1Char('.'), 1);
    if (!platform::fs::isBareName(base))
        return;
    noteFile = OpenProject->projectDir + QStringLiteral("pages\\") + base + QStringLiteral(".htm");
    // An existing note is left untouched.
    if (platform::fs::fileExists(noteFile))
        return;
    // Without the template the note starts from the heading lines alone.
    QByteArray bytes;
    QFile blank(platform::fs::native(Program->appPath + QStringLiteral("componentstyle\\blank.html")));
    if (blank.open(QIODevice::ReadOnly))
        bytes = blank.readAll();
    // Makes the lines that follow start on a line of their own when the template does not end with
    // a line break.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += newNoteLines();
    QFile note(platform::fs::native(noteFile));
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(bytes);
}

// A complete HTML document with three translated headings, each followed by an empty paragraph to
// type in.
QByteArray TFormPropertyMutitext::newNoteLines()
{
    const auto heading = [](const char* text, int id) {
        return QStringLiteral("<UL><LI>") + getLangText(QString::fromUtf8(text), id) + QStringLiteral("</LI></UL>");
    };
    const QString paragraph = QStringLiteral("<P>&nbsp;</P>");
    return mutitext_detail::withCrLf({mutitext_detail::kLongDoctype, QStringLiteral("<html>"), QStringLiteral("<head>"), mutitext_detail::kMeta,
                     QStringLiteral("<title></title>"), QStringLiteral("</head>"), QStringLiteral("<body>"),
                     heading("功能描述", 10327), paragraph, heading("业务规则", 10328), paragraph,
                     heading("数据字典", 10329), paragraph, QStringLiteral("</body>"), QStringLiteral("</html>")})
        .toUtf8();
}

QByteArray TFormPropertyMutitext::noteText(const QString& content)
{
    QString body = content;
    // Pairs first, then single CRs: the other order would turn one CRLF into two breaks.
    // "a\r\nb\rc" becomes "a\nb\nc", and the join below makes each break a CRLF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return mutitext_detail::withCrLf({mutitext_detail::kLongDoctype, QStringLiteral("<html>"), QStringLiteral("<head>"), mutitext_detail::kMeta,
                     QStringLiteral("<title></title>"), QStringLiteral("</head>"), QStringLiteral("<body>"),
                     body.split(QLatin1Char('\n')).join(mutitext_detail::kCrLf), QStringLiteral("</body>"), QStringLiteral("</html>")})
        .toUtf8();
}

// Returns the content between the body tags, or an empty string when the file cannot be opened or
// the tags are not found.
QString TFormPropertyMutitext::readNoteBody(const QString& file)
{
    QFile in(platform::fs::native(file));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    // noteText puts line breaks around the content. Dropping them here keeps them from piling up
    // with each load and save.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // Finds the tag in all upper or all lower case; a mixed spelling counts as missing.
    qsizetype open = text.indexOf(QStringLiteral("<BODY"));
    if (open < 0)
        open = text.indexOf(QStringLiteral("<body"));
    qsizetype end = text.indexOf(QStringLiteral("</BODY>"));
    if (end < 0)
        end = text.indexOf(QStringLiteral("</body>"));
    // The search starts at the tag, so attributes in it are skipped. A missing '>' gives -1 + 1 =
    // 0, which the next test rejects along with a missing tag. In "<body>Hi</body>" start is 6 and
    // end is 8, so two characters are taken.
    const qsizetype start = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open) + 1;
    if (start <= 0 || end < start)
        return QString();
    return text.mid(start, end - start);
}

// The content goes in unescaped because it is markup itself. The div must stay a direct child of
// the body and keep contentEditable, or kBlock no longer matches it.
QByteArray TFormPropertyMutitext::editablePage(const QString& content)
{
    const QString body =
        QStringLiteral("<BODY style=\"PADDING-BOTTOM: 0px; PADDING-TOP: 0px; PADDING-LEFT: 0px; MARGIN: 0px; "
                       "PADDING-RIGHT: 0px\"><DIV contentEditable=true style=\"HEIGHT: 100%; POSITION: absolute; "
                       "WIDTH: 100%;\">")
        + content + QStringLiteral("</DIV></BODY>");
    return (mutitext_detail::kShortDoctype + QStringLiteral("<html><head>") + mutitext_detail::kMeta + QStringLiteral("<title></title></head>") + body +
            QStringLiteral("</html>"))
        .toUtf8();
}

bool TFormPropertyMutitext::showContent(const QString& content)
{
    return TFormFunction::showHtml(WebBrowser, editablePage(content));
}

// An empty optional means that the block was not found, while an empty string is a text the user
// has cleared. ButtonOkClick depends on this difference.
std::optional<QString> TFormPropertyMutitext::unwrapBody()
{
    const QVariant html = WebBrowser->evaluate(QStringLiteral("(function () { var d = %1; return d ? d.innerHTML : null; })()").arg(mutitext_detail::kBlock));
    if (html.isNull() || !html.isValid())
        return std::nullopt;
    return html.toString();
}

void TFormPropertyMutitext::FormShow()
{
    QString content;
    // The sheet's field holds HTML source as plain text, so it is read with toPlainText.
    if (!m_noteMode)
        content = FormProperty && FormProperty->EditMutiText ? FormProperty->EditMutiText->toPlainText() : QString();
    else if (!noteFile.isEmpty())
        content = readNoteBody(noteFile);
    showContent(content);
    WebBrowser->setFocus();
}

void TFormPropertyMutitext::runCommand(const QString& command, const QVariant& value)
{
    WebBrowser->setFocus();
    // The JSON array doubles as a script literal and escapes quotes in a font name or an address.
    // A number becomes text here, so 3 is sent as "3". Both placeholders are filled in a single
    // arg call, so a "%1" inside the value is not replaced.
    const QString args = QString::fromUtf8(QJsonDocument(QJsonArray{command, value.toString()}).toJson(QJsonDocument::Compact));
    // The selection stays in the block while the tool bar has the focus; without one the
    // command goes to the block's start.
    WebBrowser->evaluate(QStringLiteral("(function (a) { var d = %1; if (!d) return false;"
                                        " var s = window.getSelection();"
                                        " if (!s.rangeCount || !d.contains(s.anchorNode)) d.focus();"
                                        " return document.execCommand(a[0], false, a[1]); })(%2)")
                             .arg(mutitext_detail::kBlock, args));
}

void TFormPropertyMutitext::toolClicked(int row)
{
    const mutitext_detail::ToolCommand& t = mutitext_detail::kTools[row];
    switch (t.kind) {
    case mutitext_detail::ValueKind::Action:
        // Focus goes back to the view first, because the click was on the tool bar.
        WebBrowser->setFocus();
        WebBrowser->triggerEdit(t.action);
        return;
    case mutitext_detail::ValueKind::Two:
        // Commands such as bold or indent take no value in execCommand, so the 2 is a filler.
        runCommand(QLatin1String(t.command), 2);
        return;
    case mutitext_detail::ValueKind::Colour: {
        const QString picked = Program ? Program->pickColor(QString()) : QString();
        // An empty string means that no colour was picked, and the text keeps its colour.
        if (!picked.isEmpty())
            runCommand(QLatin1String(t.command), TFormFunction::colorToHex(TFormFunction::htmlColorToColor(picked)));
        return;
    }
    case mutitext_detail::ValueKind::Link: {
        // The view asks nothing itself: the address is asked for here.
        QString address;
        // A cancelled prompt or an address of blanks changes nothing; otherwise the address is
        // passed without outer blanks.
        if (platform::ui::inputText(getLangText(QStringLiteral("超链接"), 10202), QStringLiteral("URL:"), address) &&
            !address.trimmed().isEmpty())
            runCommand(QLatin1String(t.command), address.trimmed());
        return;
    }
    }
}

void TFormPropertyMutitext::ButtonSourceClick()
{
    WebBrowser->setFocus();
    if (!FormPropertyMutitextHtml)
        return;
    // The source window is told which editor it works for and forgets it after closing. This
    // dialog is destroyed soon after, and a pointer left there would dangle.
    FormPropertyMutitextHtml->richText = this;
    FormPropertyMutitextHtml->showModal();
    FormPropertyMutitextHtml->richText = nullptr;
}

void TFormPropertyMutitext::ButtonOkClick()
{
    const std::optional<QString> content = unwrapBody();
    if (!content) {
        // Nothing is stored rather than an empty text in place of the user's.
        platform::ui::message(getLangText(QStringLiteral("无法读取编辑的内容，没有保存。"), 0));
        return;
    }
    // Without a page there is nowhere to store the text, so the dialog just closes as accepted.
    if (!OpenPage) {
        accept();
        return;
    }
    if (!m_noteMode) {
        if (FormProperty && FormProperty->EditMutiText)
            FormProperty->EditMutiText->setPlainText(*content);
        if (FormMainFuFu) {
            FormMainFuFu->applyMutiText();
            FormMainFuFu->writeXml(QStringLiteral("writeXmlMutiText"));
        }
    } else if (!noteFile.isEmpty()) {
        // Built before the file is opened, so the number of bytes written can be compared with the
        // full size; a short write counts as a failure.
        const QByteArray bytes = noteText(*content);
        QFile note(platform::fs::native(noteFile));
        if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate) || note.write(bytes) != bytes.size()) {
            // The dialog stays open with the text still in the view, so the user can try again or
            // copy it.
            platform::ui::message(getLangText(QStringLiteral("需求文档无法保存："), 0) + noteFile);
            return;
        }
        // Closing flushes the file before the project records the update.
        note.close();
        // Stays false when the tab is out of range or its id is not a number. The entry is then a
        // null node and no time stamp is written.
        bool known = false;
        const int id = OpenPage->currentTab >= 0 && OpenPage->currentTab < OpenPage->tabPageIds.size()
                           ? OpenPage->tabPageIds[OpenPage->currentTab].toInt(&known)
                           : 0;
        platform::XmlNode entry = known ? OpenProject->pageEntry(id) : platform::XmlNode();
        if (!entry.isNull()) {
            // The time goes into the page's project entry, so the project file has to be saved as
            // well.
            entry.child(QStringLiteral("updateNote")).setText(TFormHttp::utcStamp());
            OpenProject->saveProjectFile();
        }
    }
    // Reached in both modes, once storing has not failed.
    OpenPage->markModified();
    OpenPage->savePage(QStringLiteral("redo"));
    accept();
}
