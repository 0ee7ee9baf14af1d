#pragma once
#include <QString>
#include <QStringView>
#include <span>

// The 182 write commands of the binding: one row each, sorted by suffix. A row names
// the page-document element(s), the sheet control(s) the value travels through, the
// routine family that moves it and the numbers its writer and reader log under.
namespace binding {

enum class Family {
    XY,               // left, top, right, bottom
    Size,             // height, width, then the frameset zones
    Plain,            // one edit's text
    Grid,             // per-screen grid element chosen by the page's terminal
    Ident,            // htmlName without ":" and blanks
    HtmlId,           // htmlId: ASCII letters, digits and "_" only
    Script,           // the four script elements of a TJScript
    Menu,             // tree: treenodes and eight parallel lists
    List,             // item list: four parallel sections
    Tabs,             // tab rows of sixteen fields
    Link,             // reference rows: id edit stored, display edit worked out
    TitleRightLink,
    Target,
    TitleRightTarget,
    Action,
    ResultShow,
    FrameLink,
    Index,            // choice stored as its position
    Choice,           // choice stored as its text
    Memo,             // lines joined by CR LF
    MutiText,
    ColNumber,        // "1" selects "1", anything else "2"
    ShowColNumber,    // "1", "2", anything else "3"
    FontSize,         // free text of a combo box
    Colour,           // edit plus swatch
    AlignIndex,       // position, an empty text keeps the selection
};

struct Command {
    const char* suffix;   // "Size" for "writeXmlSize"
    Family family;
    const char* elements; // comma-separated for the multi-element families
    const char* controls; // comma-separated likewise
    const char* partner;  // display edit of a reference row, swatch of a colour row
    int writeLog;         // 0: the dispatcher's 242
    int readLog;          // 0: the dispatcher's 251
    const char* fallback; // swatch colour of an empty colour row; "line" for the default line colour
};

std::span<const Command> commands();
// The row of a suffix, nullptr for none (exact, case-sensitive).
const Command* command(QStringView suffix);
// The row of a full command text "writeXml..." (exact), nullptr for none.
const Command* writeCommand(QStringView text);

// The readers a kind runs on selection, in order: its accepted commands, plus the
// two extra readers (TJHtml's Style, TJPanel's ButtonColor).
QStringList readerSuffixes(const QString& className);

} // namespace binding
