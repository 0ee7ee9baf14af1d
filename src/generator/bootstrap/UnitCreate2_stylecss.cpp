#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "generator/sitegen_formula.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

using namespace sitegen;
using F = TFormFunction;

namespace {

// Holes filled for some kinds only: (hole, kinds). Every other hole is filled for all kinds.
struct HoleKinds {
    const char* hole;
    const char* kinds;
};
const HoleKinds kHoleKinds[] = {
    {"$panelAlign$", "TJPanel"},
    {"$rWidth$", "TJPanel,TJPopPanel"},
    {"$panelWidth$", "TJPanel"},
    {"$panelBorder$", "TJRegion"},
    {"$minHeight$", "TJPanel,TJPopPanel"},
    {"$lableAlign$", "TJLabel,TJPanel"},
    {"$toolsrepeat$", "TJToolbar"},
    {"$boderTop$", "TJPanel,TJExtPanel,TJRegion,TJToolbar"},
    {"$boderBottom$", "TJPanel,TJExtPanel,TJRegion,TJToolbar"},
    {"$boderLeft$", "TJPanel,TJExtPanel,TJRegion,TJToolbar"},
    {"$boderRight$", "TJPanel,TJExtPanel,TJRegion,TJToolbar"},
    {"$boderColor$", "TJPanel,TJExtPanel,TJRegion,TJToolbar"},
    {"$panelScrollBar$", "TJPanel,TJExtPanel"},
    {"$regionScrollBar$", "TJRegion"},
    {"$border$", "TJExtPanel,TJToolbar"},
    {"$treeBoder$", "TJTreeView,TJChart"},
    {"$dataGridBoder$", "TJDataGrid"},
    {"$tabsWidth$", "TJTabControl"},
    {"$titleBackground$", "TJExtPanel"},
    {"$panelBackground$", "TJPanel,TJPopPanel,TJSideSlip,TJRegion,TJListTable,TJList,TJIconfont,TJContainer,TJRowContainer,TJColContainer"},
    {"$extPanelFontColor$", "TJExtPanel"},
    {"$extPanelBackgroundColor$", "TJExtPanel"},
    {"$extPanelBackgroundImage$", "TJExtPanel"},
    {"$backgroundLevel1$", "TJMenuH,TJTabControl"},
    {"$hover1$", "TJMenuH,TJTabControl"},
    {"$backgroundLevel2$", "TJMenuH"},
    {"$hover2$", "TJMenuH"},
};
// The holes a style rule may hold, numbered for a mask of those a rule holds.
namespace ch {
enum Hole : int {
    backgroundImage,
    backgroundLevel1,
    backgroundLevel2,
    boderBottom,
    boderColor,
    boderLeft,
    boderRight,
    boderTop,
    bold,
    border,
    dataGridBoder,
    extPanelBackgroundColor,
    extPanelBackgroundImage,
    extPanelFontColor,
    font,
    fontSize,
    fontcolor,
    height,
    hover1,
    hover2,
    hoverBackgroundImage,
    icon,
    imageButtoBackgroundImage,
    imageButtonBackgroundPosition,
    imageButtonHeight,
    imageButtonPadding,
    imageButtonWidth,
    italic,
    lableAlign,
    left,
    leftright,
    lineHeight,
    minHeight,
    panelAlign,
    panelBackground,
    panelBorder,
    panelScrollBar,
    panelWidth,
    rWidth,
    regionScrollBar,
    repeat,
    tabsWidth,
    titleBackground,
    toolsrepeat,
    top,
    topbottom,
    treeBoder,
    verticalAlign,
    width,
    count
};
} // namespace ch
constexpr HoleName kCssHoles[] = {
    u"$backgroundImage$",
    u"$backgroundLevel1$",
    u"$backgroundLevel2$",
    u"$boderBottom$",
    u"$boderColor$",
    u"$boderLeft$",
    u"$boderRight$",
    u"$boderTop$",
    u"$bold$",
    u"$border$",
    u"$dataGridBoder$",
    u"$extPanelBackgroundColor$",
    u"$extPanelBackgroundImage$",
    u"$extPanelFontColor$",
    u"$font$",
    u"$fontSize$",
    u"$fontcolor$",
    u"$height$",
    u"$hover1$",
    u"$hover2$",
    u"$hoverBackgroundImage$",
    u"$icon$",
    u"$imageButtoBackgroundImage$",
    u"$imageButtonBackgroundPosition$",
    u"$imageButtonHeight$",
    u"$imageButtonPadding$",
    u"$imageButtonWidth$",
    u"$italic$",
    u"$lableAlign$",
    u"$left$",
    u"$leftright$",
    u"$lineHeight$",
    u"$minHeight$",
    u"$panelAlign$",
    u"$panelBackground$",
    u"$panelBorder$",
    u"$panelScrollBar$",
    u"$panelWidth$",
    u"$rWidth$",
    u"$regionScrollBar$",
    u"$repeat$",
    u"$tabsWidth$",
    u"$titleBackground$",
    u"$toolsrepeat$",
    u"$top$",
    u"$topbottom$",
    u"$treeBoder$",
    u"$verticalAlign$",
    u"$width$",
};
static_assert(std::size(kCssHoles) == ch::count && ch::count <= 64);
// No filter slot holds more than four of them (holeNamed keeps four to a slot).
constexpr bool fewToASlot()
{
    for (const HoleName& h : kCssHoles) {
        int same = 0;
        for (const HoleName& other : kCssHoles)
            same += other.slot == h.slot;
        if (same > 4)
            return false;
    }
    return true;
}
static_assert(fewToASlot());

constexpr quint64 bitOf(ch::Hole h)
{
    return quint64(1) << h;
}

// Which hole a text names, ch::count for none.
ch::Hole holeNamed(QStringView name)
{
    // The holes by their filter slot, a few to a slot: a name is compared with those of
    // its slot only. Built once, before any use.
    struct BySlot {
        qint8 holes[128][4];
    };
    static const BySlot bySlot = [] {
        BySlot out;
        for (auto& slot : out.holes)
            std::fill(std::begin(slot), std::end(slot), qint8(-1));
        for (int i = 0; i < ch::count; ++i) {
            qint8* slot = out.holes[kCssHoles[i].slot];
            int k = 0;
            while (slot[k] >= 0)
                ++k; // at most four, as checked when compiled
            slot[k] = qint8(i);
        }
        return out;
    }();
    if (name.size() < 2)
        return ch::count;
    const int slot = HoleName::slotOf(name.size(), name[1].unicode(), name[name.size() - 2].unicode());
    for (const qint8 i : bySlot.holes[slot])
        if (i >= 0 && kCssHoles[i].text == name)
            return ch::Hole(i);
    return ch::count;
}

// The holes a kind leaves unfilled: those filled for some kinds only, less the kind's own.
quint64 holesNotFor(const QString& kind)
{
    struct Kind {
        QString name;
        quint64 notFor;
    };
    struct Table {
        quint64 others = 0; // a kind no hole names
        QList<Kind> kinds;
    };
    static const Table table = [] {
        Table out;
        QStringList named;
        for (const HoleKinds& h : kHoleKinds) {
            out.others |= bitOf(holeNamed(QString::fromLatin1(h.hole)));
            for (const QString& k : QString::fromLatin1(h.kinds).split(QLatin1Char(',')))
                if (!named.contains(k))
                    named << k;
        }
        for (const QString& k : named) {
            quint64 notFor = 0;
            for (const HoleKinds& h : kHoleKinds)
                if (!QString::fromLatin1(h.kinds).split(QLatin1Char(',')).contains(k))
                    notFor |= bitOf(holeNamed(QString::fromLatin1(h.hole)));
            out.kinds.append({k, notFor});
        }
        return out;
    }();
    for (const Kind& k : table.kinds)
        if (k.name.size() == kind.size() && QStringView(k.name) == QStringView(kind))
            return k.notFor;
    return table.others;
}

// The elements the style rules read, by number: a component's are read once each.
constexpr const char* kCssElements[] = {
    "Border",        "backgroundColor", "backgroundLevel1", "backgroundLevel2", "bold",         "boderBottom",
    "boderColor",    "boderLeft",       "boderRight",       "boderTop",         "bottom",       "bullet",
    "extScrollBar",  "font",            "fontColor",        "fontIconType",     "fontSize",     "height",
    "hover",         "hover1",          "hover2",           "image",            "imagePosition", "imageSize",
    "italic",        "lableAlign",      "left",             "marginsH",         "marginsV",     "minHeight",
    "panelBorder",   "panelRepeat",     "panelWidth",       "positionH",        "rHeight",      "rWidth",
    "right",         "rowHieght",       "sliderType",       "tabType",          "tabsWidth",    "textPosition",
    "titleBackground", "toolbarType",   "top",              "width",
};
constexpr int kCssElementCount = int(std::size(kCssElements));
static_assert(kCssElementCount <= 64);

// An element the rules read, named by a literal: a name not in the list does not compile.
struct CssElement {
    int index;
    template <size_t N>
    consteval CssElement(const char (&name)[N]) : index(-1)
    {
        for (int i = 0; i < kCssElementCount; ++i)
            if (std::string_view(kCssElements[i]) == std::string_view(name, N - 1))
                index = i;
        if (index < 0)
            throw "not an element the style rules read";
    }
};

// A component's element texts, each taken from it when first asked for and kept for the
// component's rules; a text is handed out by reference, never copied. Which of the elements
// the component holds at all is found in one walk over its elements, when first needed: an
// element it does not hold reads as empty without a look-up.
class CssFields {
public:
    explicit CssFields(const Comp& c) : m_c(c) {}
    CssFields(const CssFields&) = delete;
    CssFields& operator=(const CssFields&) = delete;
    ~CssFields()
    {
        for (quint64 read = m_read; read; read &= read - 1)
            slot(qCountTrailingZeroBits(read))->~QString();
    }
    const QString& operator()(CssElement e) const { return text(e.index); }
    const QString& text(int i) const
    {
        const quint64 bit = quint64(1) << i;
        m_touched |= bit;
        QString* t = slot(i);
        if (!(m_read & bit)) {
            if (held() & bit)
                new (t) QString(m_c.node.isNull() ? m_c.get(QLatin1String(kCssElements[i])) : m_c.textAt(m_at[i]));
            else
                new (t) QString();
            m_read |= bit;
        }
        return *t;
    }
    // Whether an element reads as the text, without taking it when the component does not hold it.
    bool reads(int i, const QString& t) const { return held() & quint64(1) << i ? text(i) == t : t.isEmpty(); }
    // The elements asked for since the last call, a bit each.
    quint64 takeTouched() const { return std::exchange(m_touched, 0); }
    // Whether each element of the mask reads as empty.
    bool allEmpty(quint64 elements) const
    {
        for (elements &= held(); elements; elements &= elements - 1)
            if (!text(qCountTrailingZeroBits(elements)).isEmpty())
                return false;
        return true;
    }

private:
    quint64 held() const
    {
        if (!m_heldKnown) {
            static const Comp::Names names(kCssElements, kCssElementCount);
            // A component without its element (a page summary's) is asked each time.
            m_held = m_c.node.isNull() ? ~quint64(0) : m_c.holdsAt(names, m_at);
            m_heldKnown = true;
        }
        return m_held;
    }
    QString* slot(int i) const { return std::launder(reinterpret_cast<QString*>(m_texts + i * sizeof(QString))); }
    const Comp& m_c;
    mutable quint64 m_read = 0;
    mutable quint64 m_touched = 0;
    mutable quint64 m_held = 0;
    mutable bool m_heldKnown = false;
    mutable int m_at[kCssElementCount]; // where each held element lies in the component's list
    alignas(QString) mutable unsigned char m_texts[kCssElementCount * sizeof(QString)];
};

// The rule kept for a component whose elements read as those of one written before, null when none.
const TFormCreate2Run::WrittenRule* writtenBefore(const TFormCreate2Run::WrittenRules& rules, const CssFields& get, bool plainId)
{
    for (int k = 0; k < rules.count; ++k) {
        const TFormCreate2Run::WrittenRule& w = rules.kept[k];
        if (w.plainId != plainId)
            continue;
        bool same = true;
        qsizetype at = 0;
        for (quint64 read = w.read; same && read; read &= read - 1)
            same = get.reads(qCountTrailingZeroBits(read), w.texts[at++]);
        if (same)
            return &w;
    }
    return nullptr;
}

// Keeps a rule as written for a component, in place of the oldest kept when all are taken.
void keepWritten(TFormCreate2Run::WrittenRules& rules, const CssFields& get, bool plainId, QStringView lines)
{
    TFormCreate2Run::WrittenRule& w = rules.kept[rules.next];
    rules.next = (rules.next + 1) % int(std::size(rules.kept));
    rules.count = qMax(rules.count, rules.next == 0 ? int(std::size(rules.kept)) : rules.next);
    w.read = get.takeTouched();
    w.texts.clear();
    for (quint64 read = w.read; read; read &= read - 1)
        w.texts.append(get.text(qCountTrailingZeroBits(read)));
    w.plainId = plainId;
    w.lines = lines.toString();
}

// Whether a declaration names "top:" but not "-top:", and the same for bottom: one look
// at each ":" it holds.
struct Sides {
    bool top = false, bottom = false;
};
Sides sidesOf(QStringView declaration)
{
    bool top = false, minusTop = false, bottom = false, minusBottom = false;
    const char16_t* const s = declaration.utf16();
    for (qsizetype i = 0; i < declaration.size(); ++i) {
        if (s[i] != u':')
            continue;
        if (i >= 3 && s[i - 3] == u't' && s[i - 2] == u'o' && s[i - 1] == u'p')
            (i >= 4 && s[i - 4] == u'-' ? minusTop : top) = true;
        if (i >= 6 && QStringView(s + i - 6, 6) == u"bottom")
            (i >= 7 && s[i - 7] == u'-' ? minusBottom : bottom) = true;
    }
    return {top && !minusTop, bottom && !minusBottom};
}

// Appends the parts (none a view of `out`) with one look at the text's room.
template <class... Parts>
void appendParts(QString& out, const Parts&... parts)
{
    const qsizetype at = out.size();
    out.resize(at + (QStringView(parts).size() + ...));
    char16_t* w = reinterpret_cast<char16_t*>(out.data()) + at;
    ((w = std::copy_n(QStringView(parts).utf16(), QStringView(parts).size(), w)), ...);
}

// The parts joined, made at its size.
template <class... Parts>
QString joined(const Parts&... parts)
{
    QString out;
    appendParts(out, parts...);
    return out;
}

// Whether a value (or the text between two holes) can be written where its hole was without
// the text around it reading otherwise to a later fill: no "$", and empty or holding a sign
// that no hole's name holds, so that it never joins with its neighbours into a name.
bool directValue(QStringView v)
{
    bool other = v.isEmpty();
    for (const QChar ch : v) {
        if (ch == QLatin1Char('$'))
            return false;
        other = other || !HoleName::isNameSign(ch.unicode());
    }
    return other;
}

// The rule split into text and holes, once per run; not direct when a "$" does not open
// one of the sheet's own holes, or text a fill could take for a name lies between two.
const TFormCreate2Run::RulePlan& rulePlanOf(TFormCreate2Run& r, const QString& body)
{
    auto it = r.rulePlans.constFind(body.constData());
    if (it != r.rulePlans.constEnd())
        return *it;
    TFormCreate2Run::RulePlan plan;
    plan.body = body; // holds the data its address stands for
    const QStringView text(body);
    qsizetype from = 0;
    bool direct = true;
    for (qsizetype open = text.indexOf(QLatin1Char('$')); open >= 0; open = text.indexOf(QLatin1Char('$'), from)) {
        const qsizetype close = text.indexOf(QLatin1Char('$'), open + 1);
        const ch::Hole hole = close < 0 ? ch::count : holeNamed(text.mid(open, close - open + 1));
        if (hole == ch::count) {
            direct = false;
            break;
        }
        // Text between two holes that a fill could take for a name would join into a hole.
        const QStringView gap = text.mid(from, open - from);
        if (!plan.pieces.isEmpty() && plan.pieces.last().hole >= 0 && !gap.isEmpty() && !directValue(gap)) {
            direct = false;
            break;
        }
        if (!gap.isEmpty())
            plan.pieces.append({from, gap.size(), -1});
        plan.pieces.append({open, close - open + 1, int(hole)});
        if (!(plan.holes & bitOf(hole)))
            plan.slot[hole] = qint8(plan.held++);
        plan.holes |= bitOf(hole);
        from = close + 1;
    }
    if (direct && from < text.size())
        plan.pieces.append({from, text.size() - from, -1});
    if (direct) {
        // Only where the fills would be deferred: the rule then reads as its fills one after another write it.
        QString copy = body;
        Holes check(copy);
        check.defer();
        direct = check.deferring();
    }
    plan.direct = direct;
    if (!direct) {
        plan.pieces.clear();
        plan.holes = 0;
        plan.held = 0;
    }
    return *r.rulePlans.insert(body.constData(), plan);
}

// The Holes of a rule filled the slow way, made only there: the room of a std::optional
// would be cleared for every rule, and a Holes is large.
class RuleHoles {
public:
    RuleHoles() = default;
    RuleHoles(const RuleHoles&) = delete;
    RuleHoles& operator=(const RuleHoles&) = delete;
    ~RuleHoles()
    {
        if (m_made)
            get()->~Holes();
    }
    void emplace(QString& text)
    {
        new (m_room) bs2::Holes(text);
        m_made = true;
    }
    bs2::Holes* operator->() { return get(); }

private:
    bs2::Holes* get() { return std::launder(reinterpret_cast<bs2::Holes*>(m_room)); }
    alignas(bs2::Holes) unsigned char m_room[sizeof(bs2::Holes)];
    bool m_made = false;
};

} // namespace

void TFormCreate2Run::createPageCss()
{
    Create2Renderer(*this).createPageCss();
}

namespace {

// A rule's opening line: its declarations follow.
void openRule(QString& out, const QString& selector)
{
    appendParts(out, u"#", selector, u"{\r\n");
}

} // namespace

qsizetype Create2Renderer::writeRule(const QString& selector, const QString& body, const QString& rWidth, const QString& rHeight)
{
    // Nearly every component writes a rule: its declarations are looked at in place and its
    // lines go straight into the sheet's pending text.
    struct Declaration {
        QStringView text;
        Sides sides;
    };
    QVarLengthArray<Declaration, 16> decls;
    int tops = 0, bottoms = 0;
    const QStringView text(body);
    for (qsizetype from = 0;;) {
        const qsizetype end = text.indexOf(QLatin1Char(';'), from);
        const QStringView d = F::trimmed(text.mid(from, end < 0 ? text.size() - from : end - from)).trimmed();
        const Sides sides = sidesOf(d);
        decls.append({d, sides});
        tops += sides.top ? 1 : 0;
        bottoms += sides.bottom ? 1 : 0;
        if (end < 0)
            break;
        from = end + 1;
    }
    QString& out = r.cssLines();
    openRule(out, selector);
    const qsizetype declarations = out.size();
    bool widthDone = false, heightDone = false;
    const bool plainId = !selector.contains(QLatin1Char('.'));
    for (const Declaration& decl : decls) {
        const QStringView d = decl.text;
        if (d.isEmpty())
            continue;
        if (!rWidth.isEmpty() && setsProperty(d, QLatin1String("width")) && !widthDone && plainId) {
            appendParts(out, u"  width: ", rWidth, u"%;\r\n");
            widthDone = true;
        } else if (!rHeight.isEmpty() && setsProperty(d, QLatin1String("height")) && !heightDone && plainId) {
            appendParts(out, u"  height: ", rHeight, u"%;\r\n");
            heightDone = true;
        } else if (decl.sides.top && (tops == 2 || bottoms > 0)) {
            if (tops == 2)
                tops = 1;
        } else {
            appendParts(out, u"  ", d, u";\r\n");
        }
    }
    appendParts(out, u"}\r\n\r\n");
    return declarations;
}

struct Create2Renderer::CssKinds {
    // A slot is taken for this page when it holds the page's number: nothing is cleared
    // between pages.
    quint64 page = 0;
    std::array<CssKind, 256> table;
    // What a rule's selector holds, by the rule's address (the run's style entries stay
    // while a page is written): read once a page, not once a component.
    struct Selector {
        quint64 page;
        const StyleRule* rule;
        bool own; // a selector other than the component's id
        bool dot; // a "." in it, as written
        bool id;  // "$id$" in it
    };
    std::array<Selector, 256> selectors;
    const Selector& selectorOf(const StyleRule& rule)
    {
        Selector& known = selectors[(quint64(quintptr(&rule)) * 0x9E3779B97F4A7C15ull) >> 56];
        if (known.page != page || known.rule != &rule)
            known = {page, &rule, rule.hasSelector && rule.selector != QLatin1String("$id$"), rule.selector.contains(QLatin1Char('.')),
                     rule.selector.contains(QLatin1String("$id$"))};
        return known;
    }
};

void Create2Renderer::createPageCss()
{
    // One a thread, kept from page to page.
    static thread_local CssKinds kinds;
    ++kinds.page;
    m_cssKinds = &kinds;
    const auto done = qScopeGuard([&] { m_cssKinds = nullptr; });
    try {
        for (const Comp& c : r.page.comps)
            createComponentCss(c);
    } catch (...) {
        r.flushCss(false); // the rules before the failure reach the sheet
        throw;
    }
    r.flushCss();
}

namespace {
// The kinds the style rules tell apart, a bit each.
enum CssFact : quint32 {
    kTabControl = 1u << 0,
    kNavigation = 1u << 1,
    kMenuPop = 1u << 2,
    kIframe = 1u << 3,
    kPageComponents = 1u << 4,
    kDataGrid = 1u << 5,
    kExtPanel = 1u << 6,
    kSlider = 1u << 7,
    kImageButton = 1u << 8,
    kTextLi = 1u << 9,
    kBlankKind = 1u << 10,
};
} // namespace

const Create2Renderer::CssKind& Create2Renderer::cssKindOf(const QString& kind)
{
    static_assert(std::tuple_size_v<decltype(m_cssKinds->table)> == 256, "a slot is eight bits");
    // The texts of a page's kinds lie close together: their addresses are mixed before a slot is taken.
    CssKind& known = m_cssKinds->table[(quint64(quintptr(kind.constData())) * 0x9E3779B97F4A7C15ull) >> 56];
    // Two texts on the same data of the same size are the same text, as in entryOf: the
    // page's components keep that data while the sheet is written.
    if (known.page == m_cssKinds->page && known.kind == kind.constData() && known.size == kind.size())
        return known;
    static const struct {
        const char* name;
        CssFact fact;
    } named[] = {{"TJTabControl", kTabControl}, {"TJNavigation", kNavigation}, {"TJMenuPop", kMenuPop},
                 {"TJIframe", kIframe},         {"TJPageComponents", kPageComponents}, {"TJDataGrid", kDataGrid},
                 {"TJExtPanel", kExtPanel},     {"TJSlider", kSlider},           {"TJImageButton", kImageButton},
                 {"TJTextLi", kTextLi}};
    known.facts = isBlank(kind) ? quint32(kBlankKind) : 0u;
    for (const auto& n : named)
        if (kind == QLatin1String(n.name))
            known.facts |= n.fact;
    known.notFor = holesNotFor(kind);
    known.page = m_cssKinds->page;
    known.kind = kind.constData();
    known.size = kind.size();
    return known;
}

void Create2Renderer::createComponentCss(const Comp& c)
{
    const QString& kind = c.type;
    const QString& h = c.htmlId;
    const CssFields get(c);
    const CssKind& facts = cssKindOf(kind);
    auto is = [&](CssFact f) { return (facts.facts & f) != 0; };
    const StyleEntry* entry = nullptr; // the entry of the component's kind and style

    // 1. text declarations
    auto colour = [&] { return QString(get("fontColor").isEmpty() ? QString() : QStringLiteral("color: ") + get("fontColor") + QLatin1Char(';')); };
    auto repeat = [&] { return QString(get("panelRepeat") == QLatin1String("repeat") ? QString() : QStringLiteral("background-repeat: ") + get("panelRepeat")); };
    auto lineHeight = [&] {
        QString lineHeight;
        if (!get("rowHieght").isEmpty())
            lineHeight = QStringLiteral("line-height: ") + get("rowHieght") + QStringLiteral("px;");
        else if (kind != QLatin1String("TJIconfont") && !get("fontSize").isEmpty() && F::isInteger(get("fontSize")) && get("fontSize").toInt() > 20)
            lineHeight = QStringLiteral("line-height: ") + QString::number(platform::roundHalfEven(get("fontSize").toInt() * 1.5)) + QStringLiteral("px;");
        return lineHeight;
    };
    auto fontSize = [&] {
        QString fontSize;
        if (!get("fontSize").isEmpty()) {
            // The entry of the component's style (found below, before any rule), or of the default style.
            const StyleEntry* own = QStringView(c.style).trimmed().isEmpty() ? r.styleEntry(kind, QStringLiteral("默认")) : entry;
            const QString d = F::getStyleValue(own ? own->fields.value(QStringLiteral("layout")).toLower() : QString(), QStringLiteral("fontsize"));
            const bool keep = m_mui && get("fontSize") == d && d == QLatin1String("14") && !c.style.left(1).toLower().startsWith(QLatin1Char('h'));
            if (keep || get("fontSize") != d)
                fontSize = QStringLiteral("font-size: ") + get("fontSize") + QStringLiteral("px;");
        }
        return fontSize;
    };
    auto font = [&] { return QString(get("font").isEmpty() ? QString() : QStringLiteral("font-family: \"") + get("font") + QStringLiteral("\";")); };
    auto bold = [&] { return QString(get("bold") == QLatin1String("0") ? QStringLiteral("font-weight: bold;") : QString()); };
    auto italic = [&] { return QString(get("italic") == QLatin1String("0") ? QStringLiteral("font-style: italic;") : QString()); };

    // 2. tab rows
    if (is(kTabControl) && !get("minHeight").isEmpty() &&
        (get("tabType") == QLatin1String("top") || get("tabType") == QLatin1String("top_drop"))) {
        const platform::XmlNode list = c.node.findChild(QStringLiteral("list"));
        const int n = list.isNull() ? 0 : list.childCount();
        QString selector = h + QStringLiteral("_tab1");
        for (int k = 2; k <= n; ++k)
            selector += QStringLiteral(",#") + h + QStringLiteral("_tab") + QString::number(k);
        writeRule(selector, QStringLiteral("min-height: ") + get("minHeight") + QStringLiteral("px"), QString(), QString());
    }
    // 3. property rules
    if (is(kNavigation))
        createPropertyStyleCss(c, kind, QStringLiteral("FontIconType"), get("fontIconType"));
    // 4. pop menus
    if (is(kMenuPop)) {
        if (r.isTabContent(c.name)) {
            writeRule(h, QStringLiteral("width: ") + get("width") + QStringLiteral("px"), QString(), QString());
        } else {
            const int n = r.treeNodeCount(c.name);
            writeRule(h, QStringLiteral("height: ") + QString::number(n > 10 ? 437 : 43 * n + 7) + QStringLiteral("px"), QString(), QString());
        }
    }
    // 5. style entry
    if (is(kBlankKind))
        return;
    entry = entryOf(c);
    if (!entry) {
        if (is(kIframe))
            writeRule(h, QStringLiteral("position: absolute;") +
                             (!get("rWidth").isEmpty() ? QStringLiteral("width: ") + get("rWidth") + QStringLiteral("%;")
                                                       : QStringLiteral("width: ") + get("width") + QStringLiteral("px;")) +
                             (!get("rHeight").isEmpty() ? QStringLiteral("height: ") + get("rHeight") + QStringLiteral("%")
                                                        : QStringLiteral("height: ") + get("height") + QStringLiteral("px")),
                      QString(), QString());
        else if (is(kPageComponents))
            writeRule(h, QStringLiteral("position: absolute;width: 100%;height: 100%"), QString(), QString());
        return;
    }
    if (entry->configs.isEmpty() || QStringView(entry->configs.first().body).trimmed().isEmpty())
        return;

    // A blank reads as 0.
    auto number = [&](const QString& name, const QString& text) { return text.isEmpty() ? 0 : r.intOf(c, name, text, true); };
    const int left = number(QStringLiteral("left"), get("left")), top = number(QStringLiteral("top"), get("top"));
    const int width = number(QStringLiteral("width"), get("width")), height = number(QStringLiteral("height"), get("height"));
    // The width in percent goes into the first rule that takes it (a panel's); the rules after it go without.
    bool rWidthTaken = false;
    const QString none;
    auto rWidth = [&]() -> const QString& { return rWidthTaken ? none : get("rWidth"); };
    auto rHeight = [&]() -> const QString& { return get("rHeight"); };
    const quint64 notFor = facts.notFor;
    const bool dataGrid = is(kDataGrid), extPanel = is(kExtPanel);
    const bool slider = is(kSlider), imageButton = is(kImageButton);
    const bool idDot = h.contains(QLatin1Char('.'));
    for (const StyleRule& rule : entry->configs) {
        // The component's id, or the rule's selector with the id put in.
        const CssKinds::Selector& sel = m_cssKinds->selectorOf(rule);
        QString ownSelector;
        if (sel.own) {
            ownSelector = rule.selector;
            replaceAll(ownSelector, u"$id$", h);
        }
        const QString& selector = sel.own ? ownSelector : h;
        auto inSelector = [&](const char* s) { return selector.indexOf(QLatin1String(s), 1) >= 1; };
        if ((dataGrid && get("Border") == QLatin1String("0") && inSelector(".ui-widget-content")) ||
            (extPanel && get("fontColor").isEmpty() &&
             (inSelector(".PanelBarCaptionbox span") || inSelector(".j_morelink a"))) ||
            (slider && get("sliderType") == QLatin1String("horizontal") && inSelector("_body")))
            continue;
        // A rule whose "$" pair up into the sheet's own holes is filled straight from its
        // pieces when no value could be taken for part of a hole (see directValue); any other
        // goes through Holes, as does a rule whose values fail that test, from the start.
        // A rule that came out blank for an earlier component of the page, whose every
        // element read was empty, comes out blank again for one whose same elements are
        // empty: nothing else it reads differs between components of one kind and style.
        const quintptr blankKey = quintptr(&rule) | quintptr(rWidthTaken);
        if (const auto known = m_blankRules.constFind(blankKey); known != m_blankRules.constEnd() && get.allEmpty(*known)) {
            if (!(notFor & bitOf(ch::rWidth)))
                rWidthTaken = true;
            continue;
        }
        // Nothing but the elements it reads goes into a rule's declarations (the rule is one of
        // a kind and style), bar an image button's, whose fills report bad sizes. The id put
        // in for "$id$" brings its "." along.
        const bool plainId = !(sel.own ? sel.dot || (sel.id && idDot) : idDot);
        TFormCreate2Run::WrittenRules* written = !imageButton ? &r.writtenRules[blankKey] : nullptr;
        if (written && !written->worthKeeping())
            written = nullptr;
        if (const TFormCreate2Run::WrittenRule* before = written ? writtenBefore(*written, get, plainId) : nullptr) {
            ++written->found;
            appendParts(r.cssLines(), u"#", selector, u"{\r\n", before->lines);
            if (!(notFor & bitOf(ch::rWidth)))
                rWidthTaken = true;
            continue;
        }
        get.takeTouched();
        const TFormCreate2Run::RulePlan& plan = rulePlanOf(r, rule.body);
        const bool rWidthTakenBefore = rWidthTaken;
        QVarLengthArray<QString, 16> values(plan.held); // by the hole's slot in the plan
        for (bool direct = plan.direct;; direct = false) {
            // Values are worked out only for holes the rule holds, and written in one pass.
            // While the fills are deferred, the holes still unfilled are a mask read once.
            QString t;
            RuleHoles holes;
            quint64 unfilled = plan.holes;
            if (!direct) {
                t = rule.body;
                holes.emplace(t);
                // False when a hole holds a formula sign or the holes cannot be told apart.
                auto readHoles = [&] {
                    holes->defer();
                    unfilled = 0;
                    if (!holes->deferring())
                        return false;
                    bool plain = true;
                    for (const QStringView hole : holes->unfilled()) {
                        if (const ch::Hole n = holeNamed(hole); n != ch::count)
                            unfilled |= bitOf(n);
                        else if (isFormula(hole.mid(1, hole.size() - 2).toString()))
                            plain = false;
                    }
                    return plain;
                };
                // Formulas are worked out where a text's "$" pair up: in one whose pairs are holes
                // without a formula sign there is none. A rule without formulas is read once a page.
                const auto kept = m_ruleLayouts.constFind(rule.body.constData());
                if (kept != m_ruleLayouts.constEnd() && holes->resume(kept->layout)) {
                    unfilled = kept->unfilled;
                } else if (readHoles()) {
                    RuleLayout& keep = m_ruleLayouts[rule.body.constData()];
                    holes->keep(keep.layout);
                    keep.unfilled = unfilled;
                } else {
                    holes->apply(); // nothing is filled yet
                    t = replaceFormulas(rule.body, left, top, width, height);
                    holes->changed();
                    readHoles();
                }
            }
            auto there = [&](ch::Hole hole) {
                return direct || holes->deferring() ? (unfilled & bitOf(hole)) != 0 : holes->has(kCssHoles[hole]);
            };
            auto put = [&](ch::Hole hole, QString value) {
                if (there(hole)) {
                    unfilled &= ~bitOf(hole);
                    if (direct)
                        values[plan.slot[hole]] = std::move(value);
                    else
                        holes->put(kCssHoles[hole], value);
                }
            };
            auto fill = [&](ch::Hole hole, auto&& value) {
                if (!(notFor & bitOf(hole)) && there(hole))
                    put(hole, value());
            };
            fill(ch::panelAlign, [&] { return QString(get("positionH") == QLatin1String("center")
                                     ? QStringLiteral("position: relative;margin-left: auto;margin-right: auto;")
                                     : QString()); });
            fill(ch::rWidth, [&] { return QString(rWidth().isEmpty() ? QString() : QStringLiteral(" width: ") + rWidth() + QStringLiteral("%;")); });
            if (!(notFor & bitOf(ch::rWidth)))
                rWidthTaken = true;
            fill(ch::panelWidth, [&] { return QString(get("panelWidth").isEmpty() ? QString() : QStringLiteral(" width: ") + get("panelWidth") + QStringLiteral("px;")); });
            fill(ch::left, [&] { return joined(u" ", get("left"), u"px"); });
            fill(ch::top, [&] { return joined(u" ", get("top"), u"px"); });
            fill(ch::leftright, [&] { return QString(!get("right").isEmpty() ? QStringLiteral(" right: ") + get("right") + QStringLiteral("px")
                                : kind == QLatin1String("TJPanel") && get("positionH") == QLatin1String("right")
                                    ? QStringLiteral(" right: 0px")
                                    : QStringLiteral(" left: ") + get("left") + QStringLiteral("px")); });
            fill(ch::topbottom, [&] { return QString(!get("bottom").isEmpty() ? QStringLiteral(" bottom: ") + get("bottom") + QStringLiteral("px")
                                                         : QStringLiteral(" top: ") + get("top") + QStringLiteral("px")); });
            fill(ch::width, [&] { return !rWidth().isEmpty() ? joined(u" ", rWidth(), u"%") : joined(u" ", get("width"), u"px"); });
            fill(ch::height, [&] { return !rHeight().isEmpty() ? joined(u" ", rHeight(), u"%") : joined(u" ", get("height"), u"px"); });
            fill(ch::panelBorder, [&] { return QString(get("panelBorder") == QLatin1String("no")       ? QStringLiteral(" border:none;")
                                  : get("panelBorder") == QLatin1String("dashed") ? QStringLiteral(" border:1px dashed;")
                                                                                  : QString()); });
            fill(ch::backgroundImage, [&] { return QString(F::stripSpaces(get("image")).isEmpty() ? QString()
                                                                              : QStringLiteral("background-image: url(../images/") + get("image") + QLatin1Char(')')); });
            fill(ch::repeat, repeat);
            fill(ch::fontcolor, colour);
            fill(ch::fontSize, fontSize);
            fill(ch::font, font);
            fill(ch::bold, bold);
            fill(ch::italic, italic);
            fill(ch::lineHeight, lineHeight);
            fill(ch::minHeight, [&] { return QString(get("minHeight").isEmpty() ? QString() : QStringLiteral(" min-height: ") + get("minHeight") + QStringLiteral("px;")); });
            fill(ch::lableAlign, [&] { return QString(get("lableAlign") == QLatin1String("center")  ? QStringLiteral("text-align: center;")
                                 : get("lableAlign") == QLatin1String("right") ? QStringLiteral("text-align: right;")
                                                                               : QString()); });
            if (is(kTextLi) && styleField(c, QStringLiteral("bullet")) == QLatin1String("bullet"))
                put(ch::icon, QStringLiteral("../images/") + get("bullet"));
            fill(ch::toolsrepeat, [&] { return QString(get("toolbarType") == QLatin1String("vertical") ? QStringLiteral("background: url(../images/jToolsbarV.png) repeat-y;")
                                                                                  : QStringLiteral("background: url(../images/jToolsbarH.png) repeat-x;")); });
            if (imageButton) {
                const QString m = F::stripSpaces(get("marginsH")).isEmpty() ? QStringLiteral("10") : get("marginsH");
                const QString v = get("marginsV");
                const bool hasV = !F::stripSpaces(v).isEmpty();
                const int vi = hasV ? intText(c, QStringLiteral("marginsV"), v) : 0;
                const QString pos = F::nthField(get("textPosition"), QLatin1Char('-'), 1);
                put(ch::verticalAlign, pos == QLatin1String("top")      ? QStringLiteral(" vertical-align: top;")
                                                             : pos == QLatin1String("center") ? QStringLiteral(" vertical-align: middle;")
                                                             : pos == QLatin1String("bottom") ? QStringLiteral(" vertical-align: bottom;")
                                                                                              : pos);
                const QString image = get("image"), hover = get("hover");
                put(ch::imageButtoBackgroundImage,
                          image.trimmed().isEmpty() ? QString() : QStringLiteral("background-image: url(../images/") + image + QStringLiteral(");"));
                put(ch::hoverBackgroundImage,
                          !hover.trimmed().isEmpty()   ? QStringLiteral("background-image: url(../images/") + hover + QStringLiteral(");")
                          : !image.trimmed().isEmpty() ? QStringLiteral("background-image: url(../images/") + image + QStringLiteral(");")
                                                       : QString());
                put(ch::imageButtonWidth, QString::number(hasV ? width - 2 * vi : width - 20));
                put(ch::imageButtonHeight, QString::number(hasV ? height - 2 * vi : height - 20));
                put(ch::imageButtonPadding, hasV ? QStringLiteral("padding: ") + v + QStringLiteral("px;") : QStringLiteral("padding: 10px;"));
                const QString ip = get("imagePosition");
                if (there(ch::imageButtonBackgroundPosition)) {
                    QString value;
                    const QString vertical = F::nthField(ip, QLatin1Char('-'), 1), horizontal = F::nthField(ip, QLatin1Char('-'), 2);
                    const bool needW = horizontal == QLatin1String("right"), needH = vertical == QLatin1String("bottom");
                    const int mi = intText(c, QStringLiteral("marginsH"), m);
                    const QString size = get("imageSize");
                    const int W = needW ? intText(c, QStringLiteral("imageSize"), F::nthField(size, QLatin1Char('|'), 1)) : 0;
                    const int H = needH ? intText(c, QStringLiteral("imageSize"), F::nthField(size, QLatin1Char('|'), 2)) : 0;
                    const QString x = QString::number(width - mi - W) + QStringLiteral("px"), y = QString::number(height - mi - H) + QStringLiteral("px");
                    const QString mm = m + QStringLiteral("px");
                    const QString h1 = horizontal == QLatin1String("left") ? mm : horizontal == QLatin1String("right") ? x : QStringLiteral("center");
                    const QString v1 = vertical == QLatin1String("top") ? mm : vertical == QLatin1String("bottom") ? y : QStringLiteral("center");
                    static const QStringList known = {"top", "center", "bottom"};
                    static const QStringList knownH = {"left", "center", "right"};
                    if (known.contains(vertical) && knownH.contains(horizontal))
                        value = QStringLiteral("background-position: ") + h1 + QLatin1Char(' ') + v1 + QLatin1Char(';');
                    put(ch::imageButtonBackgroundPosition, value);
                }
            }
            struct Side {
                ch::Hole hole;
                CssElement element;
                const char* property;
            };
            static const Side sides[] = {{ch::boderTop, "boderTop", "border-top"}, {ch::boderBottom, "boderBottom", "border-bottom"},
                                         {ch::boderLeft, "boderLeft", "border-left"}, {ch::boderRight, "boderRight", "border-right"}};
            for (const Side& s : sides)
                fill(s.hole, [&] {
                    const QString v = get(s.element);
                    return QString(v == QLatin1String("true")    ? QString::fromLatin1(s.property) + QStringLiteral(":solid 1px;")
                                   : v == QLatin1String("false") ? QString::fromLatin1(s.property) + QStringLiteral(":none;")
                                                                 : QString());
                });
            fill(ch::boderColor, [&] { return QString(get("boderColor").trimmed().isEmpty() ? QString() : QStringLiteral("border-color: ") + get("boderColor") + QLatin1Char(';')); });
            fill(ch::panelScrollBar, [&] { return QString(get("extScrollBar") == QLatin1String("0") ? QStringLiteral("overflow:auto;") : QString()); });
            fill(ch::regionScrollBar, [&] { return QString(get("extScrollBar") == QLatin1String("1") ? QStringLiteral("overflow:hidden;") : QString()); });
            fill(ch::border, [&] { return QString(get("Border") == QLatin1String("0") ? QString() : QStringLiteral(" border:none;")); });
            fill(ch::treeBoder, [&] { return QString(get("Border") == QLatin1String("0") ? QStringLiteral("border-style:solid; border-width:1pt;") : QString()); });
            fill(ch::dataGridBoder, [&] { return QString(get("Border") == QLatin1String("1") ? QStringLiteral("border: none;") : QString()); });
            {
                fill(ch::tabsWidth, [&] {
                    const QString tw = get("tabsWidth").trimmed();
                    return QString(!tw.isEmpty() && tw != QLatin1String("0") && F::isInteger(tw) ? QStringLiteral("width: ") + tw + QStringLiteral("px;") : QString()); });
            }
            fill(ch::titleBackground, [&] { return QString(get("titleBackground").trimmed().isEmpty() ? QString()
                                                                                  : QStringLiteral("background: url(../images/") + get("titleBackground") + QStringLiteral(");")); });
            fill(ch::panelBackground, [&] {
                QString bg;
                if (!get("backgroundColor").trimmed().isEmpty())
                    bg += QLatin1Char(' ') + get("backgroundColor");
                if (!get("image").trimmed().isEmpty())
                    bg += QStringLiteral(" url(../images/") + get("image") + QStringLiteral(") ") + get("panelRepeat");
                return QString(bg.trimmed().isEmpty() ? QString() : QStringLiteral("background:") + bg + QLatin1Char(';'));
            });
            if (extPanel)
                put(ch::icon, QStringLiteral("../images/") + get("bullet"));
            fill(ch::extPanelFontColor, [&] { return QString(get("fontColor").trimmed().isEmpty() ? QString() : QStringLiteral("color:") + get("fontColor") + QLatin1Char(';')); });
            fill(ch::extPanelBackgroundColor, [&] { return QString(get("backgroundColor").trimmed().isEmpty() ? QString() : QStringLiteral("background:") + get("backgroundColor") + QLatin1Char(';')); });
            fill(ch::extPanelBackgroundImage, [&] { return QString(get("image").trimmed().isEmpty()
                                                  ? QString()
                                                  : QStringLiteral("background:url(../images/") + get("image") + QStringLiteral(") ") + get("panelRepeat") + QLatin1Char(';')); });
            struct Level {
                ch::Hole hole;
                CssElement element;
                const char* picture;
            };
            static const Level levels[] = {{ch::backgroundLevel1, "backgroundLevel1", "jmenuicon01.png"},
                                           {ch::hover1, "hover1", "jmenuicon01hover.png"},
                                           {ch::backgroundLevel2, "backgroundLevel2", "jmenuicon01_l2.png"},
                                           {ch::hover2, "hover2", "jmenuicon01_l2hover.png"}};
            for (const Level& l : levels)
                fill(l.hole, [&] {
                    const QString v = get(l.element).trimmed().isEmpty() ? QString::fromLatin1(l.picture) : get(l.element);
                    return QString(QStringLiteral("background:url(../images/") + v + QLatin1Char(')'));
                });
            if (direct) {
                const quint64 filled = plan.holes & ~unfilled;
                bool safe = true;
                for (qsizetype k = 0; safe && k < values.size(); ++k)
                    safe = directValue(values[k]); // a hole not filled keeps an empty value
                if (!safe) {
                    rWidthTaken = rWidthTakenBefore; // the fills again, through Holes
                    continue;
                }
                bool blank = true;
                for (const TFormCreate2Run::RulePlan::Piece& piece : plan.pieces) {
                    const bool value = piece.hole >= 0 && (filled & bitOf(ch::Hole(piece.hole)));
                    blank = blank && isBlank(value ? QStringView(values[plan.slot[piece.hole]]) : QStringView(rule.body).mid(piece.at, piece.size));
                }
                if (blank) {
                    // The image button's fills read its sizes and report bad ones: never kept.
                    const quint64 read = get.takeTouched();
                    if (!imageButton && get.allEmpty(read))
                        m_blankRules.insert(blankKey, read);
                    break;
                }
                t.reserve(rule.body.size());
                for (const TFormCreate2Run::RulePlan::Piece& piece : plan.pieces) {
                    if (piece.hole >= 0 && (filled & bitOf(ch::Hole(piece.hole))))
                        t += values[plan.slot[piece.hole]];
                    else
                        t += QStringView(rule.body).mid(piece.at, piece.size);
                }
            } else {
                holes->apply();
            }
            if (!isBlank(t)) {
                const qsizetype declarations = writeRule(selector, t, rWidth(), rHeight());
                if (written)
                    ++written->missed;
                if (direct && written)
                    keepWritten(*written, get, plainId, QStringView(r.cssLines()).mid(declarations));
            }
            break;
        }
    }
}

void Create2Renderer::createPropertyStyleCss(const Comp& c, const QString& kind, const QString& property, const QString& value)
{
    const platform::XmlNode root = r.propertyStyle.documentElement();
    if (root.isNull())
        return;
    const platform::XmlNode fw = root.findChild(r.frame);
    const platform::XmlNode k = fw.isNull() ? fw : fw.findChild(kind);
    const platform::XmlNode p = k.isNull() ? k : k.findChild(property);
    if (p.isNull())
        return;
    platform::XmlNode item;
    for (const platform::XmlNode& i : p.children())
        if (childTextOf(i, QStringLiteral("name")) == value) {
            item = i;
            break;
        }
    if (item.isNull())
        return;
    const QString h = c.htmlId;
    static const QStringList holes = {"$fontColor$", "$fontColor2$", "$fontIconColor$", "$fontIconColor2$", "$backgroundColor$", "$backgroundColor2$"};
    auto writeDecls = [&](const QString& selector, const QStringList& decls) {
        if (isBlank(decls.join(QString())))
            return;
        r.writeCss(selector + QLatin1Char('{'));
        for (const QString& d : decls)
            if (!d.isEmpty())
                r.writeCss(QStringLiteral("  ") + d + QLatin1Char(';'));
        r.writeCss(QStringLiteral("}"));
        r.writeCss(QString());
    };
    const QList<platform::XmlNode> children = item.children();
    for (int i = 1; i < children.size(); ++i) {
        const platform::XmlNode& e = children[i];
        const bool hasName = e.hasAttribute(QStringLiteral("name"));
        if (e.nodeName() == QLatin1String("config")) {
            const QString selector = hasName ? e.attribute(QStringLiteral("name")).replace(QStringLiteral("$id$"), h) : h;
            QStringList decls;
            if (kind == QLatin1String("TJNavigation"))
                for (const platform::XmlNode& d : e.children()) {
                    const QString prop = d.attribute(QStringLiteral("name")), v = d.text();
                    if (holes.contains(v)) {
                        const QString own = c.get(v.mid(1, v.size() - 2));
                        if (!own.trimmed().isEmpty())
                            decls << prop + QStringLiteral(": ") + own;
                    } else if (!v.trimmed().isEmpty() && !v.contains(QLatin1Char('$'))) {
                        decls << prop + QStringLiteral(": ") + v;
                    }
                }
            writeDecls(selector, decls);
        } else if (e.nodeName() == QLatin1String("configloop") && kind == QLatin1String("TJNavigation")) {
            const QString pattern = hasName ? e.attribute(QStringLiteral("name")) : h;
            const QStringList list = bs2::entries(c.node.findChild(QStringLiteral("list")));
            for (const platform::XmlNode& d : e.children()) {
                const QString prop = d.attribute(QStringLiteral("name")), v = d.text();
                const int field = v == QLatin1String("$fontColor$") ? 14 : v == QLatin1String("$fontIconColor$") ? 15 : 0;
                if (!field)
                    continue;
                for (int k2 = 0; k2 < list.size(); ++k2) {
                    const QString value2 = F::nthField(list[k2], QLatin1Char('|'), field).trimmed();
                    if (value2.isEmpty())
                        continue;
                    QString selector = pattern;
                    replaceAll(selector, u"$listId$", h + QStringLiteral("_item") + QString::number(k2 + 1));
                    writeDecls(selector, {prop + QStringLiteral(": ") + value2});
                }
            }
        }
    }
}
