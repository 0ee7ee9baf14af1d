/*
 * Answers which write commands a component class accepts. Two constant tables describe the classes
 * in text: named sets of commands, and for each class the sets it takes plus commands of its own.
 * On the first query they are parsed once into an index, to which the frameset kinds are added
 * from the kinds list, and later queries only read that index. Class names and commands are
 * matched exactly, including upper and lower case and the spelling used in the tables.
 */
#include "binding/acceptance.h"
#include "mainwindow/kinds.h"
#include <QHash>

// Which write commands each kind accepts. The palette's row lists are made from this
// table too (tools/datagen), so a kind's rows and its commands cannot drift apart.
namespace binding {

namespace {

// A group of commands that several classes share. The name is the key that the class table refers
// to, and the suffixes are split at commas, so neither may contain a comma.
struct CommandSet {
    const char* name;
    const char* suffixes;
};
// Names may hold a space, as "relative size" does, because the lists that refer to them are cut at
// commas only. A command added to a set here reaches each class that names the set; "base" and
// "frame lines" are also looked up by name for the frameset kinds, so renaming either means
// changing the index too.
constexpr CommandSet kCommandSets[] = {
    {"base", "XY, Size, HtmlId"},
    {"styling", "Style, AdditionalStyle, Hint, HintTitle, HintDirection, HintType"},
    {"visibility", "Hidden, Disabled"},
    {"grid", "GridWidth, Offset, Alignment"},
    {"relative size", "RWidth, RHeight"},
    {"linking", "Link, Target, Action"},
    {"labelling", "Labels, HideLabels, LabelsWidth"},
    {"lettering", "FontSize, Font, Bold, Italic"},
    {"backdrop", "Image, PanelRepeat, BackgroundColor"},
    {"border sides", "BoderTop, BoderBottom, BoderLeft, BoderRight"},
    {"box", "Layout, Pack, AlignHbox, Spacing"},
    {"frame lines", "Border, BoderLine, ScrollBar"},
};

// One class: its name, the sets it takes, and the commands it has beyond them. Either list may be
// empty: TJScript names no set and lists XY, Script and HtmlId itself, so it does not get Size as
// it would from "base".
struct Acceptance {
    const char* cls;
    const char* sets;
    const char* further;
};
// The frameset kinds are not listed: they take base, frame lines and one frame link per zone.
constexpr Acceptance kAcceptance[] = {
    {"TJButton", "base, styling, visibility, grid, relative size, linking", "Text, Bullet, TabIconPosition, TextSize, ButtonColor, Fillet, Shadow, ShadowType, PressDown, ButtonHeight, Region"},
    {"TJTag", "base, styling, visibility, grid, linking, lettering", "Text, RowHieght, Region, ButtonColor, LableAlign, FontColor"},
    {"TJSelectFile", "base, styling, visibility, grid, linking", ""},
    {"TJBadge", "base, styling, visibility, grid, relative size, linking", "Text, ButtonColor"},
    {"TJSwitch", "base, styling, visibility, grid, linking, labelling", "ButtonColor, Select, TabShowText"},
    {"TJImageButton", "base, styling, relative size, linking", "Text, Image, Hover, ImagePosition, TextPosition, MarginsH, MarginsV, ImageSize, TextSize, ButtonColor, TextColor, ImageButtonBoder, Fillet, PressDown"},
    {"TJLabel", "base, styling, visibility, grid, linking, lettering", "Text, RowHieght, Region, LableAlign, FontColor, ButtonColor"},
    {"TJIconfont", "base, styling, visibility, grid, linking", "Bullet, FontColor, RowHieght, BackgroundColor, FontSize, ButtonColor, Text, BackcolorType"},
    {"TJMutiText", "base, styling, relative size, linking, lettering", "Memo, FontColor"},
    {"TJHtml", "base, visibility, grid, relative size", "MutiText"},
    {"TJHtmlEditor", "base, styling, visibility, grid, relative size, labelling", "Region, Placeholder, MutiText"},
    {"TJExtMenuH", "base, styling", "Bright, Menu"},
    {"TJToolbar", "base, styling, visibility, grid, relative size, border sides", "IsRow, ToolbarType, Region, Border, ToolsBorder"},
    {"TJSeparator", "base, styling", ""},
    {"TJMenuH", "base, styling, visibility, grid", "Bright, Menu, BackgroundLevel1, Hover1, BackgroundLevel2, Hover2"},
    {"TJMenuV", "base, styling, visibility, grid, relative size", "Bright, Text, Menu, BackgroundLevel1, Hover1, BackgroundLevel2, Hover2"},
    {"TJMenuPop", "base, styling, visibility", "Menu"},
    {"TJPanel", "base, styling, visibility, grid, relative size, linking, lettering, backdrop, border sides", "PositionH, MinHeight, PanelWidth, IsRow, Layout, BoderColor, PanelBorder, ExtScrollBar, Fillet, Shadow, ShadowType, BackcolorType, HtmlTag, LableAlign"},
    {"TJPopPanel", "base, styling, visibility, relative size, backdrop", "MinHeight, BoderColor, PanelBorder, Fillet, Open, CloseMode"},
    {"TJSideSlip", "base, styling, visibility, relative size, linking", "BackgroundColor, Sideslip"},
    {"TJAbsolutediv", "base, styling, visibility, relative size", "Layer"},
    {"TJInputGroup", "base, styling, visibility, grid, linking", "IsRow, ButtonHeight"},
    {"TJButtonGroup", "base, styling, visibility, grid, linking", "ToolbarType, IsRow, ButtonHeight"},
    {"TJContainer", "base, styling, visibility, relative size", "ContainerPosition, Layout, ContainerType, BackgroundColor, BodyPadding, RegionBoder"},
    {"TJRowContainer", "base, styling, visibility, backdrop", ""},
    {"TJColContainer", "base, styling, visibility, grid, backdrop", ""},
    {"TJCallout", "base, styling, visibility, grid", "IsRow, ButtonColor"},
    {"TJRegion", "base, styling, relative size, backdrop, border sides", "Layout, Region, Splits, SplitsButton, BoderColor, PanelBorder, ExtScrollBar, RegionBoder"},
    {"TJGroupBox", "base, styling, relative size, linking, box", "Text, Region"},
    {"TJDialog", "base, styling, visibility, linking, backdrop, box", "BodyPadding, BoderColor, Open, Modal, Resize, Text, Title, CloseButton, MaxButton, Popup, Bullet, ExtScrollBar, ButtonColor, CollapseButton, Showfooter, ButtonHeight"},
    {"TJExtPanel", "base, styling, visibility, grid, relative size, backdrop, border sides, box", "IsRow, Region, Title, Dock, Text, ButtonColor, BackcolorType, BodyPadding, TitleBackground, FontColor, BoderColor, BackgroundTrans, TitleRightText, TitleRightLink, TitleRightTarget, Bullet, CloseButton, MaxButton, CollapseButton, CollapseAlign, Collapse, Splits, ExtScrollBar, Showfooter, Splitline, ContentPadding, FooterPadding, Border"},
    {"TJInfobox", "base, styling, visibility, grid, relative size", "IsRow, ButtonColor, ToolbarType"},
    {"TJMedia", "base, styling, visibility, grid, relative size", "IsRow, ButtonColor, AlignVLeft, AlignVRight, MediaType"},
    {"TJWrapper", "base, styling, visibility, grid, relative size", "Title, ContainerType, ButtonColor, TitleBackground, CollapseButton, Collapse, ShowLeftNav, ShowLogo, Showfooter, MutiTabs, AllScroll, CreateCode"},
    {"TJWebview", "base, styling, relative size", "Text, BackgroundColor, FontColor, TitleRightLink, TitleRightTarget, Bullet"},
    {"TJExtForm", "base, styling, relative size, backdrop, box", "Region, Title, Dock, Text, BodyPadding, BoderColor, BackgroundTrans, Bullet, CloseButton, CollapseButton, CollapseAlign, Collapse, Splits, ExtScrollBar, Border"},
    {"TJViewport", "base, box", ""},
    {"TJTabControl", "base, styling, visibility, grid, relative size", "MinHeight, IsRow, Region, TabType, TabIconPosition, TabShowText, ButtonColor, Tabs, Bright, CloseButton, BackgroundLevel1, Hover1, TabsWidth"},
    {"TJTurns", "base, styling, visibility, grid, relative size", "IsRow, Tabs, Bright, Interval"},
    {"TJModelPage", "base, styling, relative size", "Region, TabIconPosition, TabShowText, Tabs, Bright, CloseButton, BackgroundLevel1, Hover1, TabsWidth"},
    {"TJNavigation", "base, styling, visibility, grid, relative size", "TabIconPosition, TabShowText, Tabs, Bright, ColNum, IsBottom, FontIconType, FontIconType2, FontColor, FontColor2, FontIconColor, FontIconColor2, BackgroundColor, BackgroundColor2"},
    {"TJAccordion", "base, styling, visibility, grid, relative size", "IsRow, Region, Tabs, Bright, CloseButton, BackgroundLevel1, Hover1, TabsWidth, ButtonColor"},
    {"TJHtmlForm", "base, styling, visibility, grid, relative size", "IsRow"},
    {"TJFormGroup", "base, styling, visibility, grid, relative size, linking", "IsRow, ButtonHeight, ButtonColor"},
    {"TJStatusbar", "base, styling, relative size", "Region, ToolbarType"},
    {"TJIframe", "base, visibility, grid, relative size", "Style, Border, ScrollBar, PanelLink, CreateCode"},
    {"TJPageComponents", "base", "PanelLink, CreateCode, Bright2"},
    {"TJEdit", "base, styling, visibility, grid, relative size, linking, labelling", "Text, Placeholder, ReadOnly, ExtEditType, ButtonHeight, Region, HtmlName"},
    {"TJMemo", "base, styling, visibility, grid, relative size, linking, labelling", "Memo, Placeholder, ReadOnly, Region, HtmlName"},
    {"TJChart", "base, styling, visibility, grid, relative size, linking", "ChartType, Theme, Legend, LegendLayout, LabelRotate, ShowValue, Region, Border"},
    {"TJDatemenu", "base, styling, visibility, grid, relative size, linking", "Region"},
    {"TJRadioButton", "base, styling, visibility, grid, relative size, linking, labelling", "Text, Region, Select, GroupId, HtmlName"},
    {"TJCheckBox", "base, styling, visibility, grid, relative size, linking, labelling", "Text, Region, Select, HtmlName"},
    {"TJTextLi", "base, styling, visibility, grid, relative size", "Bright, Bullet, ColNumber, RowNumberer, IsHover, List"},
    {"TJComboBox", "base, styling, visibility, grid, relative size, linking, labelling", "Region, ButtonHeight, Bright, List, HtmlName"},
    {"TJListBox", "base, styling, visibility, grid, relative size, linking", "Region, Bright, List, HtmlName"},
    {"TJPathNavigation", "base, styling, visibility, grid, relative size, linking", "List"},
    {"TJPaging", "base, styling, visibility, grid, relative size, linking", "ButtonHeight, Bright, List"},
    {"TJTreeView", "base, styling, relative size", "Region, Border, ExpandLevel, Menu, CheckboxModel"},
    {"TJImages", "base, styling, visibility, grid, relative size, linking", "ButtonHeight, Region, Image, Circle"},
    {"TJTable", "base, styling, visibility, grid, relative size", "Border, IsHover, IsCondensed, HideHeaders, BoderLine"},
    {"TJList", "base, styling, visibility, grid, relative size", "BackgroundColor, NavigateAarrow"},
    {"TJLinkAarrow", "base, styling, linking", "BackgroundColor, NavigateAarrow"},
    {"TJListTable", "base, styling, relative size", "BackgroundColor"},
    {"TJDataGrid", "base, styling, visibility, grid, relative size", "Region, Border, HideHeaders, Sort, StripeRow, ColumnLines, RowNumberer, Paging, RowNum, CheckboxModel"},
    {"TJLink", "base, styling, visibility, grid, linking", "Text"},
    {"TJFlash", "base, styling, relative size, linking", "Region, Flash, Parameter"},
    {"TJAnchor", "base", "AnchorName"},
    {"TJScript", "", "XY, Script, HtmlId"},
    {"TJDateTimePicker", "base, styling, visibility, grid, relative size, linking, labelling", "Region, DateFormat, HtmlName"},
    {"TJTimeSelect", "base, styling, relative size, linking", "DateTimeSelectType, ResultShow"},
    {"TJListSelect", "base, styling, relative size, linking", "ShowColNumber, ResultShow, ValueType, Menu"},
    {"TJProgressBar", "base, styling, visibility, grid, relative size", "ButtonColor, ButtonHeight, Region, Text, Progress"},
    {"TJSlider", "base, styling, visibility, grid, relative size, labelling", "Region, SliderType, SliderPosition, SliderPosition2, MaxValue, MinValue, ButtonColor, HtmlName"},
    {"TJUpDownEdit", "base, styling, visibility, grid, relative size, linking, labelling", "ButtonHeight, Region, SliderPosition, MaxValue, MinValue, Step, HtmlName"},
    {"TJHotRectangle", "base, linking", ""},
    {"TJHotOval", "base, linking", ""},
};

// Turns "XY, Size, HtmlId" into three names without spaces, in the order written. An empty text
// gives an empty list, which is how a class with no further commands adds nothing.
QStringList splitSuffixes(const char* text)
{
    QStringList out;
    for (const QString& part : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        // SkipEmptyParts drops only parts with no characters at all. A part made of spaces gets
        // past it and is empty only after trimming, so it is tested again here.
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

// The parsed tables, filled by the constructor and then only read. Each class is held twice: as a
// list that keeps the order of the tables, and as a set for quick membership tests. Both are
// written by add, which keeps them in step.
struct AcceptanceIndex {
    QHash<QString, QStringList> ordered;
    QHash<QString, QSet<QString>> sets;
    // The sum over the classes of their distinct commands.
    int pairs = 0;
    // Set names that a class refers to but no command set defines. A name appears once for each
    // reference, so it can occur more than once.
    QStringList unknownSets;

    // The command sets must be parsed first, since both later steps look them up: the class table,
    // and then the kinds that have frames. The lookup table itself is needed only here and goes
    // away when the constructor ends.
    AcceptanceIndex()
    {
        QHash<QString, QStringList> named;
        for (const CommandSet& s : kCommandSets)
            named.insert(QString::fromLatin1(s.name), splitSuffixes(s.suffixes));
        for (const Acceptance& a : kAcceptance) {
            QStringList commands;
            for (const QString& set : QString::fromLatin1(a.sets).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // Cutting "base, styling" at the comma leaves " styling" with a leading space,
                // which would not match the key without trimming.
                const QString s = set.trimmed();
                if (!named.contains(s))
                    unknownSets << s;
                // An undefined set yields an empty list here, so the class is still indexed, just
                // without those commands. The name noted above is the only trace of it.
                commands << named.value(s);
            }
            // A class's own commands come after those of its sets. TJLink, for example, begins
            // with XY, Size and HtmlId from "base" and ends with Text.
            commands << splitSuffixes(a.further);
            add(QString::fromLatin1(a.cls), commands);
        }
        for (const kinds::KindInfo& kind : kinds::all()) {
            // Kinds without frames get their commands from the class table alone; one that is not
            // listed there stays out of the index and accepts nothing.
            if (kind.frames <= 0)
                continue;
            QStringList commands = named.value(QStringLiteral("base")) + named.value(QStringLiteral("frame lines"));
            // Frame links count from 1. A kind with three frames gets PanelLink1 to PanelLink3
            // after the three base and three frame line commands, nine in all. The plain PanelLink
            // of TJIframe is a different command.
            for (int i = 1; i <= kind.frames; ++i)
                commands << QStringLiteral("PanelLink%1").arg(i);
            add(QString::fromLatin1(kind.className), commands);
        }
    }
    // Expects each class once. A second call for the same class would replace its list and set,
    // while pairs would keep the sum of both.
    void add(const QString& cls, const QStringList& commands)
    {
        ordered.insert(cls, commands);
        // A command that reached a class twice, through a set and its own list, would stay twice
        // in the ordered list but count once here and in pairs.
        const QSet<QString> set(commands.begin(), commands.end());
        sets.insert(cls, set);
        pairs += int(set.size());
    }
};

// Built at the first call rather than at program start, and the language makes that first
// construction happen once even if threads race for it. The index then lives until the program
// ends, so references into it stay valid.
const AcceptanceIndex& acceptanceIndex()
{
    static const AcceptanceIndex idx;
    return idx;
}

} // namespace

// Gives the commands in table order: for TJViewport these are XY, Size, HtmlId, Layout, Pack,
// AlignHbox and Spacing. An unknown class gives an empty list, which is static so that the
// returned reference outlives the call.
const QStringList& acceptedCommands(const QString& className)
{
    static const QStringList none;
    const auto it = acceptanceIndex().ordered.constFind(className);
    return it == acceptanceIndex().ordered.constEnd() ? none : *it;
}

// Takes the bare command, without the class name: TJViewport accepts "Pack" through its "box" set
// but not "Style", as it does not take "styling". An unknown class accepts nothing.
bool accepts(const QString& className, const QString& suffix)
{
    const auto it = acceptanceIndex().sets.constFind(className);
    return it != acceptanceIndex().sets.constEnd() && it->contains(suffix);
}

int acceptedPairCount() { return acceptanceIndex().pairs; }

// Empty when each set named in the class table is defined, which makes it a check on the spelling
// of the tables.
QStringList unknownCommandSets() { return acceptanceIndex().unknownSets; }

} // namespace binding
