// Layout flags of the component styles and the kind rules of the flow frameworks:
// one table of flag effects, one table of kind rules per variant.
#include "components/UnitCheckBoxes.h"
#include "components/UnitComposite.h"
#include "components/UnitDialogBase.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitPager.h"
#include "components/UnitSwitchTag.h"
#include "components/UnitTexts.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/selection.h"
#include "layout/flowVariant.h"
#include "layout/layoutPass.h"
#include "layout/mainLayout.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include <QStringTokenizer>
#include <unordered_map>

using platform::TControl;
using platform::XmlNode;

namespace layout {

// Keeps a pointer to the form's index, so the form must be non-null and must outlive the context.
// A page width that is missing or no number becomes 0.
PassContext::PassContext(const FlowVariant& v, TFormLayout* f) : variant(v), form(f), indexPtr(&f->index())
{
    pageWidth = intOf(val(OpenPage->pageDocument().documentElement(), "pageWidth")).value_or(0);
    passNumber = currentPassNumber();
}

namespace {

bool is(const ChildWork& w, const char* type)
{
    return w.type == QLatin1String(type);
}

// Used when neither the component nor its flags give a font size; a project setting that is no
// number falls back to 12.
int defaultFont()
{
    return intOf(OpenProject->defaultFontSize).value_or(12);
}

// The file of a picture named by a component: inside the project's "files" only.
QString pictureFile(const QString& image)
{
    const QString root = platform::fs::native(OpenProject->projectDir + QStringLiteral("files"));
    return platform::fs::confined(root, image);
}

// Width a kind measures for its caption; -1 for kinds that do not measure.
int measuredWidth(const ChildWork& w)
{
    if (auto* x = qobject_cast<TJSwitch*>(w.c))
        return x->autoSizeWidth();
    if (auto* x = qobject_cast<TJLabel*>(w.c))
        return x->autoSizeWidth();
    if (auto* x = qobject_cast<TJTag*>(w.c))
        return x->autoSizeWidth();
    if (auto* x = qobject_cast<TJLink*>(w.c))
        return x->autoSizeWidth();
    if (auto* x = qobject_cast<TJRadioButton*>(w.c))
        return x->autoSizeWidth();
    if (auto* x = qobject_cast<TJCheckBox*>(w.c))
        return x->autoSizeWidth();
    if (auto* x = qobject_cast<TJButton*>(w.c))
        return x->autoSizeWidth();
    return -1;
}

// Variants with labelSmallFixedHeight give fonts up to 20 a fixed line of 21; otherwise the line
// is one and a half times the font, so 24 gives 36.
int lineHeight(const FlowVariant& v, int font)
{
    return v.labelSmallFixedHeight && font <= 20 ? 21 : near(1.5 * font);
}

// A text that measures its caption; labels and tags wrap in narrow containers.
void autosizeText(PassContext& ctx, ChildWork& w, Carried& carried, bool label)
{
    const int natural = measuredWidth(w);
    if (natural < 0)
        return;
    w.width = natural;
    // The component's own fontSize comes first, then for labels of some variants the "fontsize"
    // value in the flag list, then the project default.
    int font = defaultFont();
    if (const auto v = intOf(val(w.e, "fontSize")))
        font = *v;
    else if (label && ctx.variant.labelFontKey) {
        if (const auto k = intOf(TFormFunction::getStyleValue(w.flags, QStringLiteral("fontsize"))))
            font = *k;
    }
    std::optional<int> row;
    // An explicit row height beats the one worked out from the font, for labels only. The key has
    // to be spelled exactly like this, as in the other places that read it.
    if (label)
        row = optInt(w.e, "rowHieght", ctx.passNumber);
    w.height = row ? *row : lineHeight(ctx.variant, font);
    const int room = w.W - 2 * w.M;
    // A caption wider than its room is cut to the room and made as many lines high as it needs,
    // with 2 added per line: a natural width of 300 in a room of 100 with lines of 21 gives 23 * 3
    // = 69. Without any room the natural size stays.
    if (room < w.width && room > 0) {
        w.width = room;
        w.height = (w.height + 2) * static_cast<int>(TFormFunction::ceilFloat(double(natural) / room));
    }
    // Kept for rewrapLabel, which compares the final width with the first value and counts lines
    // from the second, the width before any wrapping.
    carried.measuredWidth = w.width;
    carried.naturalWidth = natural;
}

void flagAutosize(PassContext& ctx, ChildWork& w, Carried& carried)
{
    if (!kindTraits(ctx.variant, w.type).autosize)
        return;
    if (is(w, "TJLabel"))
        autosizeText(ctx, w, carried, true);
    else if (is(w, "TJTag"))
        autosizeText(ctx, w, carried, false);
    else {
        // There is no check for -1 here, so each kind in a variant's autosizeKinds needs its own
        // case in measuredWidth.
        w.width = measuredWidth(w);
        if (is(w, "TJLink"))
            w.height = 14;
    }
}

// Derives a height from the content sizes held in the child, adding an allowance per kind. Without
// a positive w.P nothing is changed, so the child keeps the height it had.
void flagAutoheight(PassContext& ctx, ChildWork& w, Carried& carried)
{
    if (w.P <= 0)
        return;
    if (is(w, "TJTabControl")) {
        const QString tabType = val(w.e, "tabType");
        if (tabType == QLatin1String("top"))
            w.height = w.P + 65;
        else if (tabType == QLatin1String("top_drop"))
            w.height = w.P + 45;
        else if (tabType == QLatin1String("bottom"))
            w.height = std::max(w.P + 55, w.H);
        else
            w.height = std::max(w.P + 5, w.H);
    } else if (is(w, "TJAccordion")) {
        const XmlNode list = w.e.findChild(QStringLiteral("list"));
        // Each entry of the list adds 44, and a missing list counts as none: three entries and a
        // w.P of 100 give 132 + 100 + 5 = 237.
        w.height = 44 * (list.isNull() ? 0 : list.childCount()) + w.P + 5;
    } else if (is(w, "TJList") || is(w, "TJListTable")) {
        w.height = w.P;
    } else if (ctx.variant.compoundAutoheight && (is(w, "TJExtPanel") || is(w, "TJDialog"))) {
        // The value "0" means that the part is shown; anything else gives it no height. With w.T
        // 40, w.F 30 and w.B 200, the title is 45, the footer 41 and the body 205, in all 291.
        // Title and footer heights are also carried on, because kindRefresh hands them to the
        // control.
        carried.titleHeight = val(w.e, "title") == QLatin1String("0") ? (w.T <= 38 ? 38 : w.T + 5) : 0;
        carried.footerHeight = val(w.e, "showfooter") == QLatin1String("0") ? (w.F <= 41 ? 41 : w.F + 5) : 0;
        const int body = w.B <= 0 ? 144 : w.B + 5;
        w.height = body + carried.titleHeight + carried.footerHeight;
    } else if (ctx.variant.compoundAutoheight && is(w, "TJInfobox") &&
               val(w.e, "toolbarType") == QLatin1String("vertical")) {
        carried.footerHeight = w.F <= 26 ? 26 : w.F + 5;
        const int body = w.B <= 0 ? 64 : w.B + 5;
        w.height = body + carried.footerHeight;
    } else if (ctx.variant.compoundAutoheight && is(w, "TJWrapper")) {
        carried.titleHeight = val(w.e, "title") == QLatin1String("0") ? (w.T <= 50 ? 50 : w.T + 5) : 0;
        carried.footerHeight = val(w.e, "showfooter") == QLatin1String("0") ? (w.F <= 51 ? 51 : w.F + 5) : 0;
        const int body = w.B <= 420 ? 420 : w.B + 5;
        w.height = body + carried.titleHeight + carried.footerHeight;
    } else {
        // Also reached by dialogs, info boxes and wrappers when the variant has no
        // compoundAutoheight, and by an info box that isn't vertical.
        w.height = w.P + 5;
    }
}

// Puts back the position and size held in the doc fields, overriding what earlier flags in the
// list have set, and marks the child as absolute for the flow.
void flagAbsolute(PassContext&, ChildWork& w, Carried&)
{
    w.x = w.docLeft;
    w.y = w.docTop;
    w.width = w.docWidth;
    w.height = w.docHeight;
    w.flow.absolute = true;
}

// Unlike flagAbsolute, this restores only the position, so a size set by earlier flags stays.
void flagAbsolutePosition(PassContext&, ChildWork& w, Carried&)
{
    w.x = w.docLeft;
    w.y = w.docTop;
    w.flow.absolute = true;
}

void flagImageAllWidth(PassContext&, ChildWork& w, Carried&)
{
    const QString owner = TSelection::baseComponentName(val(w.e, "pareant"));
    // In list cells and inside a TJLinkAarrow a picture is a fixed square of 42, and its file is
    // not looked at.
    if (w.parentClass == QLatin1String("TJListCell") ||
        Selection->getComponentValue(owner, QStringLiteral("type")) == QLatin1String("TJLinkAarrow")) {
        w.width = w.height = 42;
        return;
    }
    // The width is set before the file is looked up, so it holds even when there is no picture.
    // The height changes only when scaledImageHeight returns a positive number for that width.
    w.width = w.W - 2 * w.M;
    const QString image = val(w.e, "image");
    if (image.isEmpty())
        return;
    const QString file = pictureFile(image);
    if (file.isEmpty())
        return; // outside the project's files: unreadable, no scaled height
    const int h = TFormFunction::scaledImageHeight(platform::fs::designer(file), w.width);
    if (h > 0)
        w.height = h;
}

// Gives the child the picture's own size. With no picture named nothing changes; a name that
// pictureFile turns down still goes through the lookup, with 50 by 50 as starting values.
void flagImageSize(PassContext&, ChildWork& w, Carried&)
{
    const QString image = val(w.e, "image");
    if (image.isEmpty())
        return;
    const QString file = pictureFile(image);
    uint16_t iw = 50, ih = 50;
    TFormFunction::getImageSizeOrDefault(file.isEmpty() ? QString() : platform::fs::designer(file), iw, ih);
    w.width = iw;
    w.height = ih;
}

void flagWholeRow(PassContext&, ChildWork& w, Carried&) { w.flow.wholerow = true; }
void flagWrap(PassContext&, ChildWork& w, Carried&) { w.flow.wrap = true; }
void flagAlignCenter(PassContext&, ChildWork& w, Carried&) { w.flow.aligncenter = true; }
void flagWrapAlignCenter(PassContext&, ChildWork& w, Carried&) { w.flow.wrapaligncenter = true; }

// A size that is a number of pixels or a percentage ("50%") of a length.
std::optional<int> sizeValue(PassContext& ctx, ChildWork& w, const QString& key, const QString& v, int length)
{
    // A plain number is taken as it is. Otherwise the last character is dropped and the rest read
    // as a percentage: "50%" of 320 is 160. Text that fits neither is logged, and the empty result
    // makes the callers keep the size they had.
    if (const auto n = intOf(v))
        return n;
    if (const auto p = intOf(v.left(v.size() - 1)))
        return near(*p * length / 100.0);
    logBadValue(ctx.passNumber, QStringLiteral("'%1' is not a valid size (%2 of %3)").arg(v, key, w.name));
    return std::nullopt;
}

using KeyFn = void (*)(PassContext&, ChildWork&, const QString& key, const QString& value);

void keyWidth(PassContext& ctx, ChildWork& w, const QString& k, const QString& v)
{
    if (const auto s = sizeValue(ctx, w, k, v, w.W - 2 * w.M))
        w.width = *s;
}

void keyHeight(PassContext& ctx, ChildWork& w, const QString& k, const QString& v)
{
    if (const auto s = sizeValue(ctx, w, k, v, w.H - 2 * w.M))
        w.height = *s;
}

// Only notes the minimum; minimumHeight applies it later, once the height is settled. A value that
// is no number asks for the full inside height.
void keyPanelMinHeight(PassContext&, ChildWork& w, const QString&, const QString& v)
{
    w.panelMinimum = intOf(v).value_or(w.H - 2 * w.M);
}

void keyLeft(PassContext&, ChildWork& w, const QString&, const QString& v)
{
    if (const auto n = intOf(v))
        w.x = *n + w.M;
}

// Counts back from the right using the width as it is now, so a "width" flag must stand before
// "right" in the list: with w.W 400, w.M 5 and a width of 100, "right:10" gives 285.
void keyRight(PassContext&, ChildWork& w, const QString&, const QString& v)
{
    if (const auto n = intOf(v))
        w.x = w.W - w.width - w.M - *n;
}

// Top and bottom undo each other through bottomAnchored, so the later of the two in the list wins.
void keyTop(PassContext&, ChildWork& w, const QString&, const QString& v)
{
    if (const auto n = intOf(v)) {
        w.y = *n + w.M;
        w.bottomAnchored = false;
    }
}

// Uses the height as it is now, so flags that set the height must come earlier in the list.
void keyBottom(PassContext&, ChildWork& w, const QString&, const QString& v)
{
    if (const auto n = intOf(v)) {
        w.y = w.H - w.height - w.M - *n;
        w.bottomAnchored = true;
    }
}

// The value is a list such as "large=46,small=30", and the pair whose name equals the component's
// buttonHeight sets the height. There is no early exit, so of two pairs with the same name the
// later one counts.
void keyButtonHeight(PassContext& ctx, ChildWork& w, const QString&, const QString& v)
{
    QString size = val(w.e, "buttonHeight");
    // Only the component's value is lowered, not the names in the list, so with this setting the
    // list must use lower case.
    if (ctx.variant.buttonHeightLowerCase)
        size = size.toLower();
    for (const QStringView pair : QStringTokenizer(v, u',')) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0 || pair.left(eq).trimmed() != size)
            continue;
        const QString h = pair.mid(eq + 1).trimmed().toString();
        if (const auto n = intOf(h))
            w.height = *n;
        else
            logBadValue(ctx.passNumber, QStringLiteral("'%1' is not a valid height (buttonheight of %2)").arg(h, w.name));
    }
}

// Flags without a value, looked up by exact and case-sensitive text. These functions also get the
// carried state, which the key flags below do not.
const QHash<QString, void (*)(PassContext&, ChildWork&, Carried&)>& wordFlags()
{
    static const QHash<QString, void (*)(PassContext&, ChildWork&, Carried&)> t{
        {QStringLiteral("autosize"), flagAutosize},
        {QStringLiteral("autoheight"), flagAutoheight},
        {QStringLiteral("absolute"), flagAbsolute},
        {QStringLiteral("absoluteposition"), flagAbsolutePosition},
        {QStringLiteral("imageallwidth"), flagImageAllWidth},
        {QStringLiteral("imagesize"), flagImageSize},
        {QStringLiteral("wholerow"), flagWholeRow},
        {QStringLiteral("wrap"), flagWrap},
        {QStringLiteral("aligncenter"), flagAlignCenter},
        {QStringLiteral("wrapaligncenter"), flagWrapAlignCenter},
    };
    return t;
}

// Flags written as name:value. A new key needs only a function and a row here, as parsedFlags
// drops names it does not find.
const QHash<QString, KeyFn>& keyFlags()
{
    static const QHash<QString, KeyFn> t{
        {QStringLiteral("width"), keyWidth},
        {QStringLiteral("height"), keyHeight},
        {QStringLiteral("panelminheight"), keyPanelMinHeight},
        {QStringLiteral("left"), keyLeft},
        {QStringLiteral("right"), keyRight},
        {QStringLiteral("top"), keyTop},
        {QStringLiteral("bottom"), keyBottom},
        {QStringLiteral("buttonheight"), keyButtonHeight},
    };
    return t;
}

// ---- kind rules ----

void iconFont(ChildWork& w, int fallback, int passNumber)
{
    const int size = intOf(val(w.e, "fontSize")).value_or(fallback);
    w.width = size;
    w.height = size;
    if (const auto row = optInt(w.e, "rowHieght", passNumber))
        w.height = *row;
}

// The two variants differ only in the size used when the component gives none: 16 here, 24 in the
// next one.
void ruleIconfont(PassContext& ctx, ChildWork& w, Carried&) { iconFont(w, 16, ctx.passNumber); }
void ruleIconfontMui(PassContext& ctx, ChildWork& w, Carried&) { iconFont(w, 24, ctx.passNumber); }

// Sizes other than "large" and "small" leave the measurements as the flags made them.
void ruleImages(PassContext&, ChildWork& w, Carried&)
{
    const QString size = val(w.e, "buttonHeight");
    if (size == QLatin1String("large"))
        w.width = w.height = 100;
    else if (size == QLatin1String("small"))
        w.width = w.height = 30;
}

void ruleHtml(PassContext&, ChildWork& w, Carried&) { w.width = w.W - 2 * w.M; }

void ruleSlider(PassContext&, ChildWork& w, Carried&)
{
    if (val(w.e, "sliderType") == QLatin1String("horizontal")) {
        w.height = 20;
        w.width = w.W - 2 * w.M;
    } else {
        w.height = 230;
        w.width = 20;
    }
}

// Fits a panel docked left or right to the content width left in carried.lastNested, plus 5. That
// value must be filled before the kind rules run; at 0 or below the panel keeps its width.
void ruleSidePanel(PassContext&, ChildWork& w, Carried& carried)
{
    const QString a = val(w.e, "alignment");
    if ((a == QLatin1String("right") || a == QLatin1String("left")) && carried.lastNested.contentWidth > 0)
        w.width = carried.lastNested.contentWidth + 5;
}

// Listed after ruleSidePanel in the bootstrap table, so an explicit panelWidth overrides the width
// taken from the content.
void rulePanelWidth(PassContext& ctx, ChildWork& w, Carried&)
{
    if (const auto v = optInt(w.e, "panelWidth", ctx.passNumber))
        w.width = *v;
}

// Takes percentages of the inside: rWidth 50 with w.W 400 and w.M 10 gives 190. The child also
// wraps when rWidth is exactly "100", or when it is blank, the alignment is "no" and, if
// gridMatters is set, there is no grid text.
void shareOfInside(PassContext& ctx, ChildWork& w, bool gridMatters)
{
    const QString rWidth = val(w.e, "rWidth");
    if (const auto v = optInt(w.e, "rWidth", ctx.passNumber))
        w.width = near(*v * (w.W - 2 * w.M) / 100.0);
    if (const auto v = optInt(w.e, "rHeight", ctx.passNumber))
        w.height = near(*v * (w.H - 2 * w.M) / 100.0);
    if (rWidth == QLatin1String("100") ||
        (rWidth.trimmed().isEmpty() && val(w.e, "alignment") == QLatin1String("no") &&
         (!gridMatters || w.gridText.isEmpty())))
        w.flow.wrap = true;
}

void ruleShare(PassContext& ctx, ChildWork& w, Carried&) { shareOfInside(ctx, w, true); }
void ruleShareMui(PassContext& ctx, ChildWork& w, Carried&) { shareOfInside(ctx, w, false); }

// Absolute children take their percentage of the full w.W and w.H, with nothing taken off.
void ruleAbsoluteShare(PassContext& ctx, ChildWork& w, Carried&)
{
    if (const auto v = optInt(w.e, "rWidth", ctx.passNumber))
        w.width = near(*v * w.W / 100.0);
    if (const auto v = optInt(w.e, "rHeight", ctx.passNumber))
        w.height = near(*v * w.H / 100.0);
}

// Counts back from the far edges with the current width and height, so both variant tables list it
// after ruleAbsoluteShare, which may still change them.
void ruleAbsoluteEdges(PassContext& ctx, ChildWork& w, Carried&)
{
    if (const auto v = optInt(w.e, "right", ctx.passNumber))
        w.x = w.W - w.width - w.M - *v;
    if (const auto v = optInt(w.e, "bottom", ctx.passNumber))
        w.y = w.H - w.height - *v;
}

QStringList kindsOf(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

QSet<QString> setOf(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* n : names)
        out.insert(QString::fromLatin1(n));
    return out;
}

// The variants store the addresses of these objects, so they have to live as long as the program
// does.
const NestedRule kSelf{NestedKind::Self}, kTitled{NestedKind::TitledBody}, kInfobox{NestedKind::Infobox},
    kMedia{NestedKind::Media}, kWrapper{NestedKind::Wrapper}, kSheets{NestedKind::Sheets},
    kRows{NestedKind::ListRows}, kCells{NestedKind::ListCells}, kTableCells{NestedKind::TableCells};

// Spreads each row's kinds into single entries. A kind named twice keeps the rule of the later
// row, since insert replaces.
QHash<QString, const NestedRule*> nestedOf(std::initializer_list<std::pair<std::initializer_list<const char*>, const NestedRule*>> rows)
{
    QHash<QString, const NestedRule*> out;
    for (const auto& [names, rule] : rows)
        for (const char* n : names)
            out.insert(QString::fromLatin1(n), rule);
    return out;
}

} // namespace

// The values fill FlowVariant by position, so the row of booleans must follow the order in which
// its members are declared. Kind rules run in the order listed and a kind may appear in several
// rows: TJPanel gets the side width, then panelWidth, then its share.
const FlowVariant& bootstrapVariant()
{
    static const FlowVariant v{
        true,
        setOf({"TJPanel", "TJToolbar", "TJButtonGroup", "TJContainer", "TJCallout", "TJRowContainer", "TJAbsolutediv",
               "TJInputGroup", "TJHtmlForm", "TJFormGroup", "TJLinkAarrow", "TJExtPanel", "TJInfobox", "TJMedia",
               "TJWrapper", "TJTabControl", "TJAccordion", "TJTurns", "TJList", "TJListTable"}),
        nestedOf({{{"TJPanel", "TJToolbar", "TJButtonGroup", "TJContainer", "TJCallout", "TJRowContainer",
                    "TJAbsolutediv", "TJInputGroup", "TJHtmlForm", "TJFormGroup", "TJLinkAarrow", "TJColContainer",
                    "TJSideSlip", "TJPopPanel"},
                   &kSelf},
                  {{"TJExtPanel", "TJDialog"}, &kTitled},
                  {{"TJInfobox"}, &kInfobox},
                  {{"TJMedia"}, &kMedia},
                  {{"TJWrapper"}, &kWrapper},
                  {{"TJTabControl", "TJAccordion", "TJTurns"}, &kSheets},
                  {{"TJList"}, &kRows},
                  {{"TJListTable"}, &kCells},
                  {{"TJTable"}, &kTableCells}}),
        setOf({"TJSwitch", "TJLabel", "TJTag", "TJLink", "TJRadioButton", "TJCheckBox", "TJButton"}),
        true,
        true,
        true,
        true,
        true,
        false,
        {{kindsOf({"TJIconfont"}), ruleIconfont},
         {kindsOf({"TJImages"}), ruleImages},
         {kindsOf({"TJHtml"}), ruleHtml},
         {kindsOf({"TJSlider"}), ruleSlider},
         {kindsOf({"TJPanel"}), ruleSidePanel},
         {kindsOf({"TJPanel"}), rulePanelWidth},
         {kindsOf({"TJPanel", "TJIframe", "TJTable"}), ruleShare},
         {kindsOf({"TJAbsolutediv", "TJPopPanel"}), ruleAbsoluteShare},
         {kindsOf({"TJAbsolutediv"}), ruleAbsoluteEdges}},
        setOf({"TJList", "TJListTable", "TJPaging", "TJExtPanel", "TJDialog", "TJInfobox", "TJWrapper", "TJSlider"}),
    };
    return v;
}

const KindTraits& kindTraits(const FlowVariant& v, const QString& type)
{
    static TextMemo<KindTraits> recent;
    // The memo is keyed by kind alone, while both variants use many of the same kinds, so a hit
    // counts only if it was built for this variant. The comparison is by address, which works
    // because each variant is a single static object.
    if (const KindTraits* known = recent.find({type}); known && known->variant == &v)
        return *known;
    KindTraits t;
    t.variant = &v;
    t.preset = v.presetKinds.contains(type);
    t.autosize = v.autosizeKinds.contains(type);
    t.refresh = v.refreshKinds.contains(type);
    t.nested = v.nested.value(type, nullptr);
    // Rules are collected in table order, the order in which applyKindRules runs them.
    for (const KindRule& row : v.kindRules)
        if (row.kinds.contains(type))
            t.rules.append(row.rule);
    return recent.keep({type}, std::move(t));
}

// Has fewer kinds than the bootstrap table. Tags are not among its autosize kinds, for instance,
// so the "autosize" flag does nothing for them here, and tables get no share rule.
const FlowVariant& muiVariant()
{
    static const FlowVariant v{
        false,
        setOf({"TJPanel", "TJAbsolutediv", "TJPopPanel", "TJHtmlForm", "TJLinkAarrow", "TJTabControl", "TJAccordion",
               "TJTurns", "TJList", "TJListTable"}),
        nestedOf({{{"TJPanel", "TJSideSlip", "TJAbsolutediv", "TJPopPanel", "TJHtmlForm", "TJLinkAarrow"}, &kSelf},
                  {{"TJTabControl", "TJAccordion", "TJTurns"}, &kSheets},
                  {{"TJList"}, &kRows},
                  {{"TJListTable"}, &kCells}}),
        setOf({"TJSwitch", "TJLabel", "TJLink", "TJRadioButton", "TJCheckBox", "TJButton"}),
        false,
        false,
        false,
        false,
        false,
        true,
        {{kindsOf({"TJIconfont"}), ruleIconfontMui},
         {kindsOf({"TJPanel"}), ruleSidePanel},
         {kindsOf({"TJPanel", "TJIframe"}), ruleShareMui},
         {kindsOf({"TJAbsolutediv", "TJPopPanel"}), ruleAbsoluteShare},
         {kindsOf({"TJAbsolutediv"}), ruleAbsoluteEdges},
         {kindsOf({"TJHtml"}), ruleHtml}},
        setOf({"TJList", "TJListTable"}),
    };
    return v;
}

namespace {

// One flag of a style's list with its effect found: a word, or a key with its value.
struct ParsedFlag {
    void (*word)(PassContext&, ChildWork&, Carried&) = nullptr;
    KeyFn key = nullptr;
    QString name, value;
};

// A flag list split and looked up once: styles share a few lists, read for every child.
// Lists are never let go and stay where they are (a node each), so the list of a child
// stays whole while its flags' effects look up the lists of others.
const QList<ParsedFlag>& parsedFlags(const QString& flags)
{
    static TextMemo<const QList<ParsedFlag>*> recent;
    // Two levels: a small memo of recent lists in front of the full map. Both lead to the same
    // stored list, so the returned reference stays good whichever one answers.
    if (const QList<ParsedFlag>* const* known = recent.find({flags}))
        return **known;
    static std::unordered_map<QString, QList<ParsedFlag>> memo;
    if (const auto found = memo.find(flags); found != memo.end())
        return *recent.keep({flags}, &found->second);
    QList<ParsedFlag> out;
    for (const QString& raw : flags.split(QLatin1Char(';'))) {
        const QString flag = raw.trimmed();
        const qsizetype colon = flag.indexOf(QLatin1Char(':'));
        // The first colon splits name from value, and spaces around both are trimmed. Unknown
        // names and words are dropped without a log entry. Order and repeats are kept, because
        // later flags build on what earlier ones set.
        if (colon > 0) {
            const QString name = flag.left(colon).trimmed();
            const auto it = keyFlags().constFind(name);
            if (it != keyFlags().constEnd())
                out.append({nullptr, *it, name, flag.mid(colon + 1).trimmed()});
            continue;
        }
        const auto it = wordFlags().constFind(flag);
        if (it != wordFlags().constEnd())
            out.append({*it, nullptr, QString(), QString()});
    }
    // The list is moved into the map first, and the memo then gets the address of the stored copy,
    // not of the local one.
    return *recent.keep({flags}, &memo.emplace(flags, std::move(out)).first->second);
}

} // namespace

// Runs the effects strictly in list order on the same child, so "width:100;right:10" positions
// with the new width while the reverse order would use the old one.
void applyFlags(PassContext& ctx, ChildWork& w, Carried& carried)
{
    if (w.flags.isEmpty())
        return;
    for (const ParsedFlag& f : parsedFlags(w.flags)) {
        if (f.key)
            f.key(ctx, w, f.name, f.value);
        else
            f.word(ctx, w, carried);
    }
}

void applyKindRules(PassContext& ctx, ChildWork& w, Carried& carried)
{
    // A copy: a rule may lay out other children, whose kinds take the slots.
    const QVarLengthArray<KindRuleFn, 4> rules = kindTraits(ctx.variant, w.type).rules;
    for (const KindRuleFn rule : rules)
        rule(ctx, w, carried);
}

// Corrects a label's height when something changed its width after the measuring. It starts again
// from one line's height: a natural width of 300 squeezed to 150 with lines of 21 gives 23 * 2 =
// 46. A width of 0 or less skips the division.
void rewrapLabel(PassContext& ctx, ChildWork& w, Carried& carried)
{
    if (!is(w, "TJLabel") || w.width == carried.measuredWidth)
        return;
    const int font = intOf(val(w.e, "fontSize")).value_or(defaultFont());
    const auto row = optInt(w.e, "rowHieght", ctx.passNumber);
    w.height = row ? *row : lineHeight(ctx.variant, font);
    if (w.width > 0 && w.width < carried.naturalWidth)
        w.height = (w.height + 2) * static_cast<int>(TFormFunction::ceilFloat(double(carried.naturalWidth) / w.width));
}

// Gives a navigation bar the full width and 50 per row of items: 8 items in 4 columns make 2 rows,
// so 100. It overwrites position and size, so it has to come after the steps that set them.
void afterRewrap(PassContext& ctx, ChildWork& w, const FlowState& flow)
{
    if (!ctx.variant.navigationBar || !is(w, "TJNavigation"))
        return;
    const XmlNode list = w.e.findChild(QStringLiteral("list"));
    const int items = list.isNull() ? 0 : list.childCount();
    // A column count below 1 or no number at all counts as one column.
    int columns = intOf(val(w.e, "colNum")).value_or(1);
    if (columns < 1)
        columns = 1;
    w.height = 50 * static_cast<int>(TFormFunction::ceilFloat(double(items) / columns));
    w.x = 0;
    w.width = w.W;
    // Here too "0" stands for yes: the bar sits at the bottom edge. Otherwise it goes 5 below the
    // last row of the flow, or at 5 when there is no row yet.
    if (val(w.e, "isBottom") == QLatin1String("0")) {
        w.y = w.H - w.height;
        w.bottomAnchored = true;
    } else {
        w.y = flow.rowBottom != 0 ? flow.rowBottom + 5 : 5;
    }
}

void minimumHeight(PassContext& ctx, ChildWork& w)
{
    if (!is(w, "TJPanel") && !is(w, "TJTabControl") && !is(w, "TJPopPanel"))
        return;
    int minimum = optInt(w.e, "minHeight", ctx.passNumber).value_or(0);
    // The component's own minHeight comes first; the minimum noted by the "panelminheight" flag is
    // used only when that is missing or 0.
    if (minimum == 0 && w.panelMinimum > 0)
        minimum = w.panelMinimum;
    if (minimum <= 0)
        return;
    if (w.height <= minimum)
        w.height = minimum;
    else if (!ctx.form->hasChildren(w.name))
        w.height = minimum;
}

// Lets compound controls arrange their inner parts. Title and footer heights must be set before
// layoutParts, and they are the ones flagAutoheight put into the carried state.
void kindRefresh(PassContext& ctx, ChildWork& w, Carried& carried)
{
    if (!kindTraits(ctx.variant, w.type).refresh)
        return;
    if (auto* x = qobject_cast<TJList*>(w.c))
        x->layoutRows();
    else if (auto* x = qobject_cast<TJListTable*>(w.c))
        x->layoutCells();
    else if (auto* x = qobject_cast<TJPaging*>(w.c))
        x->buildButtons();
    else if (auto* x = qobject_cast<TDialogBase*>(w.c)) {
        x->setTitleHeight(carried.titleHeight);
        x->setFooterHeight(carried.footerHeight);
        x->layoutParts();
    } else if (auto* x = qobject_cast<TJInfobox*>(w.c)) {
        // flagAutoheight works out a footer for vertical info boxes only, so the others keep the
        // footer height they have.
        if (val(w.e, "toolbarType") == QLatin1String("vertical"))
            x->setFooterHeight(carried.footerHeight);
        x->layoutParts();
    } else if (auto* x = qobject_cast<TJWrapper*>(w.c)) {
        x->setTitleHeight(carried.titleHeight);
        x->setFooterHeight(carried.footerHeight);
        x->layoutParts();
    } else if (auto* x = qobject_cast<TJSlider*>(w.c)) {
        x->layoutParts();
    }
}

} // namespace layout
