/*
 * Supplies the data a drop works with: which kind a palette caption stands for, which entries the
 * property rows offer, what sample contents a component starts with and how large the page is. Its
 * centre is elementValue, which turns the source text of an element into the stored value, either
 * as a literal, as a list entry, as an entry's number or through a function reading the live
 * control. The choice lists depend partly on the framework in use, so the same source can give
 * different values. tableFaults goes through the kind table with the same parser and lists, and
 * reports sources that cannot be resolved.
 */
#include "components/UnitAccordion.h"
#include "components/UnitChart.h"
#include "components/UnitCheckBoxes.h"
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "components/UnitFramesets.h"
#include "components/UnitGroupBox.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitMenus.h"
#include "components/UnitSwitchTag.h"
#include "components/UnitTable.h"
#include "components/componentsupport.h"
#include "drop/drop_kinds.h"
#include "drop/pagedrop.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "mainwindow/pagedoc_elements.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"

namespace pagedrop {

// ---- palette captions ----

namespace {

// Each row holds the built-in caption, the id of its translated text and the kind. An id of 0
// means the caption is used as it stands, as for HTML. Captions must differ from one another after
// translation too, because the index below keeps one kind per caption.
constexpr PaletteRow kPalette[] = {
    {"按钮", 10079, "TJButton"},
    {"标签", 10854, "TJTag"},
    {"选择文件", 10890, "TJSelectFile"},
    {"数字角标", 10570, "TJBadge"},
    {"开关", 10590, "TJSwitch"},
    {"图片按钮", 10318, "TJImageButton"},
    {"文本", 10078, "TJLabel"},
    {"字体图标", 10587, "TJIconfont"},
    {"多行文本", 10430, "TJMutiText"},
    {"HTML", 0, "TJHtml"},
    {"Html编辑器", 10406, "TJHtmlEditor"},
    {"编辑框", 10080, "TJEdit"},
    {"多行编辑框", 10428, "TJMemo"},
    {"图表", 10419, "TJChart"},
    {"日历", 10491, "TJDatemenu"},
    {"单选框", 10082, "TJRadioButton"},
    {"复选框", 10083, "TJCheckBox"},
    {"文字列表", 10084, "TJTextLi"},
    {"下拉框", 10085, "TJComboBox"},
    {"列表框", 10427, "TJListBox"},
    {"路径导航", 10850, "TJPathNavigation"},
    {"分页", 10852, "TJPaging"},
    {"树", 10086, "TJTreeView"},
    {"图片", 10089, "TJImages"},
    {"Ext菜单", 10386, "TJExtMenuH"},
    {"工具栏", 10374, "TJToolbar"},
    {"工具栏分隔条", 10485, "TJSeparator"},
    {"横向菜单", 10087, "TJMenuH"},
    {"纵向菜单", 10088, "TJMenuV"},
    {"弹出菜单", 10580, "TJMenuPop"},
    {"块", 10093, "TJPanel"},
    {"弹窗", 10791, "TJPopPanel"},
    {"侧滑导航", 10746, "TJSideSlip"},
    {"绝对定位容器", 10589, "TJAbsolutediv"},
    {"输入框组", 10844, "TJInputGroup"},
    {"按钮组", 10849, "TJButtonGroup"},
    {"布局容器", 10519, "TJContainer"},
    {"行容器", 10841, "TJRowContainer"},
    {"列容器", 10842, "TJColContainer"},
    {"标注", 10855, "TJCallout"},
    {"布局区域", 10520, "TJRegion"},
    {"分组框", 10319, "TJGroupBox"},
    {"窗口", 10321, "TJDialog"},
    {"面板", 10369, "TJExtPanel"},
    {"信息面板", 10864, "TJInfobox"},
    {"媒体对象", 10891, "TJMedia"},
    {"整体布局", 10858, "TJWrapper"},
    {"标题栏页面", 10585, "TJWebview"},
    {"Ext表单", 10367, "TJExtForm"},
    {"body区域", 10385, "TJViewport"},
    {"选项卡", 10314, "TJTabControl"},
    {"轮播组件", 10594, "TJTurns"},
    {"模板页面", 10592, "TJModelPage"},
    {"导航菜单", 10583, "TJNavigation"},
    {"折叠菜单", 10525, "TJAccordion"},
    {"表单", 10288, "TJHtmlForm"},
    {"表单分组", 10866, "TJFormGroup"},
    {"状态栏", 10432, "TJStatusbar"},
    {"iframe", 10098, "TJIframe"},
    {"母版", 10099, "TJPageComponents"},
    {"表格", 10090, "TJTable"},
    {"列表", 10596, "TJList"},
    {"链接容器", 10758, "TJLinkAarrow"},
    {"图文表格", 10597, "TJListTable"},
    {"数据表格", 10363, "TJDataGrid"},
    {"链接", 10091, "TJLink"},
    {"flash", 10092, "TJFlash"},
    {"锚点", 10095, "TJAnchor"},
    {"脚本", 10331, "TJScript"},
    {"日期编辑框", 10317, "TJDateTimePicker"},
    {"日期选择器", 10747, "TJTimeSelect"},
    {"列表选择器", 10749, "TJListSelect"},
    {"进度条", 10407, "TJProgressBar"},
    {"滑块", 10409, "TJSlider"},
    {"数字编辑框", 10418, "TJUpDownEdit"},
    {"左右框架", 10100, "TJFramesetLeftRight"},
    {"上下框架", 10101, "TJFramesetTopBottom"},
    {"左中右框架", 10103, "TJFramesetLeftCenterRight"},
    {"上中下框架", 10102, "TJFramesetTopCenterBottom"},
    {"其它框架1", 10104, "TJFramesetOther1"},
    {"其它框架2", 10105, "TJFramesetOther2"},
    {"其它框架3", 10106, "TJFramesetOther3"},
    {"其它框架4", 10107, "TJFramesetOther4"},
    {"其它框架5", 10108, "TJFramesetOther5"},
    {"其它框架6", 10109, "TJFramesetOther6"},
    {"其它框架7", 10110, "TJFramesetOther7"},
    {"其它框架8", 10111, "TJFramesetOther8"},
    {"其它框架9", 10112, "TJFramesetOther9"},
};
// Adding or removing a row requires changing this number as well, so a row lost by accident stops
// the build.
static_assert(sizeof(kPalette) / sizeof(kPalette[0]) == 88);

// Built at the first call and kept for the rest of the run, so the captions are those of the
// language in force at that moment.
const QHash<QString, QString>& captionIndex()
{
    static const QHash<QString, QString> idx = [] {
        QHash<QString, QString> out;
        for (const PaletteRow& row : kPalette) {
            const QString text = QString::fromUtf8(row.caption);
            // A row with a text id is indexed under its translated caption only; the built-in text
            // finds it just where the translation is the same.
            out.insert(row.textId ? getLangText(text, row.textId) : text, QString::fromLatin1(row.kind));
        }
        return out;
    }();
    return idx;
}

using componentsupport::inFrames;

QStringList split(const char* items) { return QString::fromUtf8(items).split(QLatin1Char('|')); }

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const PaletteRow> paletteRows() { return kPalette; }

// An unknown caption gives an empty string rather than an error.
QString kindOfCaption(const QString& caption) { return captionIndex().value(caption); }

// ---- sheet rows as a new component sees them ----

QStringList rowItems(const QString& row, const QString& kind)
{
    // Positions in these lists matter: "@Row:n" stores the text at position n, counted from 0, and
    // "#Row:n" stores n itself. Reordering a list or inserting an entry in the middle changes what
    // new components get. The table is built once, so only rows that depend on neither framework
    // nor kind may be put in it.
    static const QHash<QString, QStringList> fixed = [] {
        QHash<QString, QStringList> out;
        const char* trueFalse[] = {"Hidden",       "Disabled",      "Bold",          "Italic",       "HideLabels",
                                   "Selected",     "ReadOnly",      "TabShowText",   "ShowValue",    "Border",
                                   "CheckboxModel", "RowNumberer",  "IsHover",       "IsCondensed",  "HideHeaders",
                                   "Sort",         "StripeRow",     "ColumnLines",   "Paging",       "NavigateAarrow",
                                   "Circle",       "Open",          "Modal",         "Resize",       "Title",
                                   "CloseButton",  "MaxButton",     "CollapseButton", "Collapse",    "Splits",
                                   "SplitsButton", "ExtScrollBar",  "BackgroundTrans", "Splitline",  "ContentPadding",
                                   "FooterPadding", "AllScroll"};
        for (const char* r : trueFalse)
            out.insert(QLatin1String(r), split("True|False"));
        // These rows use lower-case words. The text is written to the entry exactly as spelled
        // here, so the two groups must not be merged.
        for (const char* r : {"IsRow", "Showfooter", "ShowLeftNav", "ShowLogo", "MutiTabs", "IsBottom"})
            out.insert(QLatin1String(r), split("true|false"));
        // The third choice keeps this row out of the True|False group; the first two positions
        // mean the same as there.
        out.insert(QStringLiteral("ScrollBar"), split("True|False|Auto"));
        out.insert(QStringLiteral("Fillet"), split("no|small|medium|large|circle"));
        out.insert(QStringLiteral("Shadow"), split("no|large|medium|small"));
        out.insert(QStringLiteral("ShadowType"), split("outerShadow|InnerShadow|outerGlow|InnerGlow"));
        out.insert(QStringLiteral("TextSize"), split("small|medium|more|large"));
        out.insert(QStringLiteral("PressDown"), split("normal|selected|disable"));
        out.insert(QStringLiteral("TabIconPosition"), split("left|top"));
        out.insert(QStringLiteral("Region"), split("north|east|center|south|west"));
        // Positions run row by row, three to a row: 0 is top-left, 4 is center-center and 8 is
        // bottom-right.
        const QStringList nine = split("top-left|top-center|top-right|center-left|center-center|center-right|"
                                       "bottom-left|bottom-center|bottom-right");
        out.insert(QStringLiteral("ImagePosition"), nine);
        out.insert(QStringLiteral("TextPosition"), nine);
        out.insert(QStringLiteral("TextColor"), split("dark|light_colour"));
        out.insert(QStringLiteral("ImageButtonBoder"), split("no|mousemove_border|light_colour_border|dark_border"));
        out.insert(QStringLiteral("ButtonColor"),
                   split("default|blue|green|yellow|red|purple|gray_NoBgColor|blue_NoBgColor|green_NoBgColor|"
                         "yellow_NoBgColor|red_NoBgColor|purple_NoBgColor"));
        // A list with one entry: position 0 gives "default", any higher one selects nothing.
        out.insert(QStringLiteral("BackcolorType"), QStringList{QStringLiteral("default")});
        out.insert(QStringLiteral("HintDirection"), split("top|bottom|left|right"));
        out.insert(QStringLiteral("HintType"), split("hover|click"));
        out.insert(QStringLiteral("ColNumber"), split("1|2"));
        out.insert(QStringLiteral("ShowColNumber"), split("1|2|3"));
        out.insert(QStringLiteral("ExpandLevel"), split("no|2|3|4|all"));
        for (const char* r : {"ToolbarType", "LegendLayout", "SliderType"})
            out.insert(QLatin1String(r), split("horizontal|vertical"));
        out.insert(QStringLiteral("ToolsBorder"), split("top_bottom|top|bottom|left_right|left|right|no"));
        for (const char* r : {"BoderTop", "BoderBottom", "BoderLeft", "BoderRight"})
            out.insert(QLatin1String(r), split("default|false"));
        // Position and value differ here: "@LabelRotate:3" stores the text 0, while
        // "#LabelRotate:3" stores 3.
        out.insert(QStringLiteral("LabelRotate"), split("90|60|30|0|-30|-60|-90"));
        out.insert(QStringLiteral("ChartType"),
                   split("column|bar|line|pie|area|point|doughnut|gauge|radar|column_line"));
        out.insert(QStringLiteral("Legend"), split("no|left|right|top|bottom"));
        out.insert(QStringLiteral("Pack"), split("start|center|end"));
        out.insert(QStringLiteral("AlignHbox"), split("top|middle|stretch|stretchmax"));
        out.insert(QStringLiteral("RegionBoder"), split("auto|false"));
        out.insert(QStringLiteral("Dock"), split("none|top|bottom|left|right"));
        out.insert(QStringLiteral("CollapseAlign"), split("top|bottom|left|right"));
        out.insert(QStringLiteral("Popup"),
                   split("center|left|right|top|bottom|left-top|left-bottom|right-top|right-bottom|design"));
        out.insert(QStringLiteral("PositionH"), split("left|center|right"));
        out.insert(QStringLiteral("PanelRepeat"), split("repeat|repeat-x|repeat-y|no-repeat"));
        out.insert(QStringLiteral("PanelBorder"), split("no|solid|dashed"));
        out.insert(QStringLiteral("HtmlTag"),
                   split("div|a|b|big|dl|dt|em|h1|h2|h3|h4|h5|h6|header|i|label|li|ol|p|q|small|span|strong|sub|"
                         "sup|title|tt|ul"));
        out.insert(QStringLiteral("ContainerType"), split("default|100% width"));
        out.insert(QStringLiteral("ContainerPosition"), split("fixed|center_horizontal|auto_left|auto_right"));
        out.insert(QStringLiteral("Layer"), split("top|bottom"));
        out.insert(QStringLiteral("Sideslip"), split("from left|from right"));
        out.insert(QStringLiteral("CloseMode"), split("anywhere|event"));
        out.insert(QStringLiteral("MediaType"), split("only left|only right|both"));
        out.insert(QStringLiteral("AlignVLeft"), split("top|center|bottom"));
        out.insert(QStringLiteral("AlignVRight"), split("top|center|bottom"));
        out.insert(QStringLiteral("TabType"), split("top|top_drop|bottom|left"));
        out.insert(QStringLiteral("FontIconType"), split("entity|line|line in circle"));
        out.insert(QStringLiteral("DateFormat"),
                   split("mm/dd/yyyy|mm/dd/yy|yyyy-mm-dd|yy-mm-dd|yyyy/mm/dd|yyyy/mm|yyyy-mm|mm/dd|mm-dd"));
        out.insert(QStringLiteral("ValueType"), split("all|last"));
        // Positions go in steps of ten, so position 5 is 50%. The first entry is written without a
        // percent sign.
        out.insert(QStringLiteral("Progress"), split("0|10%|20%|30%|40%|50%|60%|70%|80%|90%|100%"));
        return out;
    }();
    // The fixed lists win; a row found there never reaches the tests below.
    const auto it = fixed.constFind(row);
    if (it != fixed.constEnd())
        return *it;
    // Lists that depend on the framework or the kind; each is the kind's own, never
    // what the sheet showed for the component selected before.
    const bool bootstrap = inFrames("Bootstrap");
    // The extra "center" moves "right" from position 2 to position 3. Positions 0 and 1 mean the
    // same in both lists, and the title alignment source relies on just these two.
    if (row == QLatin1String("Alignment"))
        return bootstrap && (kind == QLatin1String("TJButton") || kind == QLatin1String("TJPanel")
                             || kind == QLatin1String("TJImages"))
                   ? split("no|left|center|right")
                   : split("no|left|right");
    if (row == QLatin1String("ButtonHeight")) {
        // The progress bar's list has no "large", so its positions are shifted: 0 is medium here,
        // while it is large for the other kinds. The button lists share their first three entries
        // with the general one.
        if (bootstrap && kind == QLatin1String("TJProgressBar"))
            return split("medium|small|extraSmall|minimum");
        if (bootstrap && (kind == QLatin1String("TJButton") || kind == QLatin1String("TJButtonGroup")))
            return split("large|medium|small|extraSmall");
        return split("large|medium|small");
    }
    // Bootstrap only appends entries, so positions 0 to 2 keep their meaning in each framework.
    if (row == QLatin1String("LableAlign"))
        return bootstrap ? split("left|center|right|justify|nowrap") : split("left|center|right");
    // Only position 1, "border", is common to both lists; position 0 is "absolute" under Ext4.1
    // and "normal" elsewhere.
    if (row == QLatin1String("Layout"))
        return inFrames("Ext4.1") ? split("absolute|border|fit|anchor|accordion|hbox|vbox") : split("normal|border");
    // Outside the two frameworks named, a single entry remains, and a source with a position above
    // 0 selects nothing.
    if (row == QLatin1String("Theme"))
        return inFrames("Ext4.1,html5") ? split("Base|Green|Sky|Red|Purple|Blue|Yellow|Category1|Category6")
                                        : QStringList{QStringLiteral("default")};
    if (row == QLatin1String("ExtEditType"))
        return inFrames("Mobile_Html5_MUI") ? QStringList{QStringLiteral("normal")}
                                            : split("text|password");
    // The two lists have no entry in common, so a position says nothing without the framework.
    if (row == QLatin1String("DateTimeSelectType"))
        return inFrames("Mobile_Html5_MUI") ? split("yyyy-MM-dd|yyyy-MM|yyyy-MM-dd-hh-mm|yyyy-MM-dd-hh|hh-mm")
                                            : split("date|date-date|datetime-datetime|quick date");
    // "iframe" is at position 1 for TJPageComponents and at position 0 for the other kinds.
    if (row == QLatin1String("CreateCode"))
        return kind == QLatin1String("TJPageComponents") ? split("in page|iframe") : split("iframe|tabs");
    // An empty list means the row is unknown. entryText then yields an empty text, and tableFaults
    // reports the source that named the row.
    return {};
}

// ---- sample contents ----

QStringList sampleEntries(const QString& kind)
{
    // The texts are translated at each call, unlike the palette captions, which are looked up
    // once.
    if (kind == QLatin1String("TJPathNavigation"))
        return {getLangText(QStringLiteral("系统管理"), 10851), getLangText(QStringLiteral("用户管理"), 10863),
                getLangText(QStringLiteral("新建用户"), 10865)};
    if (kind == QLatin1String("TJPaging"))
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    // A horizontal menu starts with the items its palette entry gives ("|"-separated), so
    // the bar it draws reaches the site with something in it.
    if (kind == QLatin1String("TJMenuH") && FormMainFuLoadPage) {
        // Blank pieces are dropped after trimming, so " A | | B" gives A and B. An empty default
        // text splits into one empty piece, which goes too, and the result is an empty list.
        QStringList items = FormMainFuLoadPage->getDefaultText(QStringLiteral("menu"), kind).split(QLatin1Char('|'));
        for (QString& item : items)
            item = item.trimmed();
        items.removeAll(QString());
        return items;
    }
    // Kinds without samples end here, and so does TJMenuH while the loader form does not exist.
    return {};
}

QStringList tabCaptions(const QString& kind)
{
    // This kind starts with a single tab, without a number; the others get three numbered ones.
    if (kind == QLatin1String("TJModelPage"))
        return {getLangText(QStringLiteral("菜单"), 10593)};
    const QString stem = kind == QLatin1String("TJTurns") ? getLangText(QStringLiteral("标题"), 10420)
                                                          : getLangText(QStringLiteral("选项"), 10315);
    return {stem + QLatin1Char('1'), stem + QLatin1Char('2'), stem + QLatin1Char('3')};
}

QStringList tabRows(const QString& kind)
{
    // With the caption in front this makes 11 fields, counting the empty ones: absolute is the
    // second, start the fifth and default the eleventh. The number of bars must be kept, because
    // fields are told apart by position alone.
    static const QString fields = QStringLiteral("|absolute|||start|top|false||||default");
    QStringList out;
    // TJNavigation takes its own word for the captions instead of those of tabCaptions, and its
    // rows have two more empty fields, 13 in all.
    if (kind == QLatin1String("TJNavigation")) {
        const QString stem = getLangText(QStringLiteral("菜单"), 10593);
        for (int n = 1; n <= 3; ++n)
            out << stem + QString::number(n) + fields + QStringLiteral("||");
        return out;
    }
    // Accordion rows stop after the seventh field; fullTabRow adds the missing ones when the entry
    // is written.
    for (const QString& caption : tabCaptions(kind))
        out << caption
                   + (kind == QLatin1String("TJAccordion") ? QStringLiteral("|absolute|||start|top|false") : fields);
    return out;
}

// Brings a row to exactly 16 fields by trimming each, padding with empty ones and cutting off any
// beyond. An accordion row of 7 fields gets 9 empty ones.
QString fullTabRow(const QString& row)
{
    QStringList fields;
    for (const QString& f : row.split(QLatin1Char('|')))
        fields << f.trimmed();
    while (fields.size() < 16)
        fields << QString();
    return fields.mid(0, 16).join(QLatin1Char('|'));
}

// ---- page size ----

namespace {
// Reads a whole number from a direct setting of the page document. The fallback covers a page that
// is not open or is empty, a missing element and a text that is no number.
int pageIntegerOr(const char* element, int fallback)
{
    if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
        return fallback;
    const platform::XmlNode n = OpenPage->XMLDocumentPage->documentElement().findChild(QLatin1String(element));
    const QString text = n.isNull() ? QString() : n.text();
    bool ok = false;
    const int v = text.toInt(&ok);
    // Both tests must accept the text. toInt also turns down numbers too large for an int, so such
    // a text gives the fallback and not a truncated value.
    return ok && TFormFunction::isInteger(text) ? v : fallback;
}
} // namespace

// A marker on the open page wins over the stored setting, so a drop follows the width the canvas
// currently shows.
int pageWidth()
{
    if (OpenPage && OpenPage->pageWidthMarker)
        return OpenPage->pageWidthMarker->x();
    const int w = pageIntegerOr("pageWidth", 0);
    // A missing, zero or negative width ends up as 1024.
    return w < 1 ? 1024 : w;
}

// The marker's position comes first here as well; without it the page's height is its inner
// height.
int pageHeight()
{
    if (OpenPage && OpenPage->pageHeightMarker)
        return OpenPage->pageHeightMarker->y();
    return pageInnerHeight();
}

// Three sources in order: the layout form if it exists, then the stored pageHeight, then the
// height of the screen's work area.
int pageInnerHeight()
{
    return FormLayout ? FormLayout->getInnerHeight(QStringLiteral("jFormRoot"))
                      : pageIntegerOr("pageHeight", TProgram::workArea().height());
}

// ---- one drop ----

bool DropContext::titlePart() const
{
    // Both the class and the object name have to match, so a "_title" in the name of another
    // kind's target does not count. The null test comes before the name is read, since the target
    // can vanish during a drop.
    return targetClass == QLatin1String("TJWrapper") && target
           && target->objectName().contains(QLatin1String("_title"));
}

// The cast is unchecked: whatever a kind's factory returns must be a platform::TControl. Before
// the control is created the result is null.
platform::TControl* DropContext::ctl() const { return static_cast<platform::TControl*>(control.data()); }

namespace {

// Turns a position into its text: for row "Pack", 1 gives "center" and 3 gives an empty string. A
// negative position is treated like one past the end.
QString entryText(const QString& row, const QString& kind, int n)
{
    const QStringList items = rowItems(row, kind);
    return n >= 0 && n < items.size() ? items[n] : QString(); // beyond the list selects nothing
}

using Computed = QString (*)(const DropContext& ctx, const QString& element);

// The component's own text read back after its set-up: caption, title, type or
// size setting, whichever the kind keeps its value in.
QString readBack(const DropContext& ctx)
{
    // Several sources, among them %text, %title, %cellpadding and %boderLine, end here. The
    // control's class decides what is read, not the name of the source, and the first cast that
    // fits wins. A class without a branch yields an empty string, so a new kind using one of these
    // sources needs a branch of its own.
    QObject* c = ctx.control.data();
    if (auto* b = qobject_cast<TJBadge*>(c))
        return b->Text();
    if (auto* g = qobject_cast<TJGroupBox*>(c))
        return g->Text();
    if (auto* d = qobject_cast<TDialogBase*>(c))
        return d->Title();
    if (auto* v = qobject_cast<TJWebview*>(c))
        return v->Title();
    if (auto* m = qobject_cast<TJMenuV*>(c))
        return m->Title();
    if (auto* t = qobject_cast<TJToolbar*>(c))
        return t->ToolbarType();
    if (auto* s = qobject_cast<TJSeparator*>(c))
        return s->SeparatorType();
    if (auto* t = qobject_cast<TJTable*>(c))
        return QString::number(t->Cellpadding);
    if (auto* f = qobject_cast<TJFramesetBase*>(c))
        return QString::number(f->BoderLine());
    if (auto* u = qobject_cast<TJUpDownEdit*>(c))
        return u->Text();
    return {};
}

// Caption label of the labelled inputs: text, hide-labels text, width.
QString readCaptionLabel(const DropContext& ctx, int what)
{
    // The argument what chooses the value: 0 the caption, 1 the hide-labels text, anything else
    // the width. TJSwitch has a branch of its own because it is read through its Labels member
    // instead of the panel's caption.
    QObject* c = ctx.control.data();
    if (auto* p = qobject_cast<TCaptionLabelPanel*>(c))
        return what == 0 ? p->LabelsCaption() : what == 1 ? p->HideLabels() : QString::number(p->LabelsWidth());
    if (auto* s = qobject_cast<TJSwitch*>(c))
        return what == 0 ? s->Labels->Caption() : what == 1 ? s->HideLabels() : QString::number(s->LabelsWidth());
    return {};
}

// The keys are the source names without their '%'. The functions capture nothing, so what they
// return depends on the context, the element name and the global forms at the time of the call.
// For most of them the control must exist already.
const QHash<QString, Computed>& computedSources()
{
    static const QHash<QString, Computed> table = {
        {QStringLiteral("left"), [](const DropContext& c, const QString&) { return QString::number(c.control->x()); }},
        {QStringLiteral("top"), [](const DropContext& c, const QString&) { return QString::number(c.control->y()); }},
        {QStringLiteral("width"),
         [](const DropContext& c, const QString&) { return QString::number(c.control->width()); }},
        {QStringLiteral("height"),
         [](const DropContext& c, const QString&) { return QString::number(c.control->height()); }},
        {QStringLiteral("grid"),
         [](const DropContext& c, const QString& element) {
             // A default that yields 6 columns becomes "6/12"; 0 columns leaves the text empty.
             // The element's name then chooses the terminal for which the value is stored.
             const int n = TFormMainFuLoadPage::getGridCols(
                 FormMainFuLoadPage->getDefaultText(QStringLiteral("gridWidth"), c.kind));
             const QString text = n ? QString::number(n) + QStringLiteral("/12") : QString();
             static const QHash<QString, QString> terminals = {{QStringLiteral("gridWidthPc"), QStringLiteral("PC中屏")},
                                                               {QStringLiteral("gridWidthPcBig"), QStringLiteral("PC大屏")},
                                                               {QStringLiteral("gridWidthPad"), QStringLiteral("Pad")},
                                                               {QStringLiteral("gridWidthPhone"), QStringLiteral("Phone")}};
             return OpenPage->valueForTerminal(terminals.value(element), text);
         }},
        {QStringLiteral("htmlId"),
         [](const DropContext& c, const QString&) { return Selection->rebaseComponentName(c.name); }},
        {QStringLiteral("titleAlign"),
         [](const DropContext& c, const QString&) {
             // In a wrapper's title part position 1, "left", is taken, otherwise position 0, "no".
             return entryText(QStringLiteral("Alignment"), c.kind, c.titlePart() ? 1 : 0);
         }},
        {QStringLiteral("caption"), [](const DropContext& c, const QString&) { return c.ctl()->Caption(); }},
        {QStringLiteral("text"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("title"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("menuTitle"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("labels"), [](const DropContext& c, const QString&) { return readCaptionLabel(c, 0); }},
        {QStringLiteral("hideLabels"),
         [](const DropContext& c, const QString&) {
             // The hide-labels text read as a number chooses the entry; its number is stored.
             return QString::number(readCaptionLabel(c, 1).toInt());
         }},
        {QStringLiteral("labelsWidth"), [](const DropContext& c, const QString&) { return readCaptionLabel(c, 2); }},
        {QStringLiteral("labelFontSize"),
         [](const DropContext&, const QString&) {
             return inFrames("Mobile_Html5_MUI") ? QStringLiteral("14") : QString();
         }},
        {QStringLiteral("popWidth"),
         [](const DropContext&, const QString&) {
             return inFrames("Mobile_Html5_MUI") ? QStringLiteral("70") : QString();
         }},
        {QStringLiteral("navigationStyle"),
         [](const DropContext& c, const QString&) {
             return c.titlePart() ? getLangText(QStringLiteral("顶部导航区菜单"), 10888)
                                  : getLangText(QStringLiteral("默认"), 10123);
         }},
        {QStringLiteral("colNum"),
         [](const DropContext&, const QString&) {
             // These are finished values, not positions, so no choice list has to agree with them.
             return inFrames("Bootstrap") ? QStringLiteral("100") : QStringLiteral("3");
         }},
        {QStringLiteral("tabsWidth"),
         [](const DropContext& c, const QString&) {
             // The cast is unchecked, so this source may be named only by kinds whose control is a
             // TJAccordion.
             return QString::number(static_cast<TJAccordion*>(c.control.data())->TabButtonHeight());
         }},
        {QStringLiteral("toolbarType"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("separatorType"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("rows"), [](const DropContext& c, const QString&) { return QString::number(c.rows); }},
        {QStringLiteral("cols"), [](const DropContext& c, const QString&) { return QString::number(c.cols); }},
        {QStringLiteral("cellpadding"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("gridBorder"),
         [](const DropContext&, const QString&) {
             return inFrames("Bootstrap") ? QStringLiteral("0") : QStringLiteral("1");
         }},
        {QStringLiteral("gridPaging"),
         [](const DropContext&, const QString&) {
             return inFrames("Bootstrap") ? QStringLiteral("0") : QStringLiteral("1");
         }},
        {QStringLiteral("gridRowNum"),
         [](const DropContext&, const QString&) {
             return inFrames("Bootstrap") ? QStringLiteral("10") : QStringLiteral("20");
         }},
        {QStringLiteral("boderLine"), [](const DropContext& c, const QString&) { return readBack(c); }},
        {QStringLiteral("frameSize"),
         [](const DropContext& c, const QString& element) {
             // The last character of the element name is the frame number, and the beginning
             // decides the dimension: "width3" gives the width of frame 3. Names not starting with
             // "width" give the height. One digit is read, so the scheme reaches frame 9 at most.
             auto* f = qobject_cast<TJFramesetBase*>(c.control.data());
             TPanelBase* frame = f ? f->frame(element.right(1).toInt()) : nullptr;
             // A number without a frame leaves the element empty instead of writing 0.
             if (!frame)
                 return QString();
             return QString::number(element.startsWith(QLatin1String("width")) ? frame->Width() : frame->Height());
         }},
        // Structured elements: their children are written with the entry.
        {QStringLiteral("none"), [](const DropContext&, const QString&) { return QString(); }},
        {QStringLiteral("emptyList"), [](const DropContext&, const QString&) { return QString(); }},
        {QStringLiteral("sampleList"), [](const DropContext&, const QString&) { return QString(); }},
        {QStringLiteral("sampleMenu"), [](const DropContext&, const QString&) { return QString(); }},
        {QStringLiteral("tabList"), [](const DropContext&, const QString&) { return QString(); }},
        {QStringLiteral("chartData"), [](const DropContext&, const QString&) { return QString(); }},
        {QStringLiteral("tableRows"), [](const DropContext&, const QString&) { return QString(); }},
    };
    return table;
}

// Splits a source into row and position: in "@Alignment:1" the colon is at 10, so the row is the
// nine characters after the tag and n is 1. The tag itself is not looked at.
bool parseEntry(const QString& source, QString& row, int& n)
{
    const qsizetype colon = source.indexOf(QLatin1Char(':'));
    // A colon before position 2 leaves no room for a row name, as in "@:1"; a missing colon gives
    // -1 and fails the same way.
    if (colon < 2)
        return false;
    row = source.mid(1, colon - 1);
    bool ok = false;
    n = source.mid(colon + 1).toInt(&ok);
    return ok;
}

} // namespace

// The first character of the source decides how it is read: a quote for a literal, '@' for an
// entry's text, '#' for its number, '%' for a computed value.
QString elementValue(const DropContext& ctx, const QString& element)
{
    const QString source = kindSources(ctx.kind).value(element);
    // No source gives an empty value without an error; tableFaults is where such an element is
    // reported. An element meant to be empty has a source too, either '' or %none.
    if (source.isEmpty())
        return {};
    const QChar tag = source.front();
    // The first and last characters are cut off as the quotes, so '' becomes an empty string. The
    // last one is not compared, so the closing quote must be there.
    if (tag == QLatin1Char('\''))
        return source.mid(1, source.size() - 2);
    QString row;
    int n = 0;
    if (tag == QLatin1Char('@') && parseEntry(source, row, n))
        return entryText(row, ctx.kind, n);
    // The number is stored only if the list reaches that far: "#Alignment:3" gives 3 for a
    // TJButton under Bootstrap, and -1 under another framework, where the list has three entries.
    if (tag == QLatin1Char('#') && parseEntry(source, row, n))
        return n < rowItems(row, ctx.kind).size() ? QString::number(n) : QStringLiteral("-1");
    if (tag == QLatin1Char('%')) {
        // An unknown name yields a null pointer from the hash, and control goes on to the
        // exception below.
        const Computed f = computedSources().value(source.mid(1));
        if (f)
            return f(ctx, element);
    }
    // Reached by an unknown first character, a malformed row source or an unknown computed name.
    // The message names source, element and kind, which is enough to find the row in the table.
    throw platform::EConvertError(QStringLiteral("no source '%1' for %2 of %3").arg(source, element, ctx.kind));
}

// Checks the kind table without creating components and returns one message per finding; an empty
// list means nothing was found. Computed sources are only looked up, not called, since there is no
// control to read. Rows are resolved for the framework in force at the time of the call.
QStringList tableFaults()
{
    QStringList faults;
    for (const QString& kind : tableKinds()) {
        if (!pagedoc::isKnownKind(kind)) {
            faults << kind + QStringLiteral(": not a kind of the page document");
            // For such a kind there is no element list to compare with, so the remaining checks
            // are left out.
            continue;
        }
        const QStringList& elements = pagedoc::creationElements(kind);
        const QHash<QString, QString>& sources = kindSources(kind);
        const KindRow* row = kindRow(kind);
        for (const QString& element : elements) {
            if (element == QLatin1String("name") || element == QLatin1String("type") || element == QLatin1String("pareant")
                || element == QLatin1String("events"))
                continue;
            const QString source = sources.value(element);
            if (source.isEmpty()) {
                faults << kind + QStringLiteral(": no source for ") + element;
                // The checks below look at the first character of the source, so an empty one must
                // not reach them.
                continue;
            }
            QString r;
            int n = 0;
            // A position beyond the list is no fault here, because elementValue has a defined
            // result for it; only the form of the source and the row name are tested.
            if ((source.front() == QLatin1Char('@') || source.front() == QLatin1Char('#'))
                && (!parseEntry(source, r, n) || rowItems(r, kind).isEmpty()))
                faults << kind + QStringLiteral(": unknown row in ") + source;
            if (source.front() == QLatin1Char('%') && !computedSources().contains(source.mid(1)))
                faults << kind + QStringLiteral(": unknown computed source ") + source;
        }
        // Sources a kind names for elements its entry does not have are mistakes.
        for (const QString& own : QString::fromUtf8(row->values).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The name is what stands before the first '='; trimming removes the blank after "; ".
            // A final ';' leaves no piece, but one followed by a blank does, and its empty name is
            // reported. A ';' inside a literal would split here as well.
            const QString element = own.section(QLatin1Char('='), 0, 0).trimmed();
            if (!elements.contains(element))
                faults << kind + QStringLiteral(": ") + element + QStringLiteral(" is not an element of its entry");
        }
    }
    return faults;
}

} // namespace pagedrop
