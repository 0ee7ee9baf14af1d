#include "generator/bootstrap/UnitCreate2_render.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "components/partcap.h"
#include "mainwindow/kinds.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>
#include <utility>

using namespace sitegen;
using F = TFormFunction;

namespace {
const QString kNoSlipsNoMenus = QStringLiteral("TJSideSlip, TJMenuPop");
// Every hole that a step after the children of a plain container (step 21) fills in it:
// a step added there adds its holes here.
const sitegen::HoleName kLaterHoles[] = {u"$dropdownSign$", u"$dropButton$", u"$dropdown$", u"$#9$",   u"$#13$",
                                       u"$backcolorType$", u"$isRow$",      u"$content$"};

// Turns the "$#9$" and "$#13$" escapes of the markup, and tells whether it then holds a
// hole of kLaterHoles and whether it holds "$id$"; one scan for all.
struct Turned {
    bool later = false;
    bool id = false;
};
Turned turnEscapes(QString& markup)
{
    bs2::Holes holes(markup);
    holes.put(u"$#9$", QStringLiteral("\t"));
    holes.put(u"$#13$", QStringLiteral("\r"));
    Turned out;
    out.id = holes.has(u"$id$");
    for (const sitegen::HoleName& hole : kLaterHoles)
        if (holes.has(hole)) {
            out.later = true;
            break;
        }
    return out;
}

// Which of two signs the text holds: bit 0 the first, bit 1 the second; eight signs at a time.
int signsIn(QStringView text, char16_t a, char16_t b)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    int found = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b));
    for (; end - p >= 8 && found != 3; p += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        found |= (_mm_movemask_epi8(_mm_cmpeq_epi16(v, va)) ? 1 : 0) | (_mm_movemask_epi8(_mm_cmpeq_epi16(v, vb)) ? 2 : 0);
    }
#endif
    for (; p < end && found != 3; ++p)
        found |= (*p == a ? 1 : 0) | (*p == b ? 2 : 0);
    return found;
}

// TFormCreate2::nameInList without building a text per field: fields split at "," and
// trimmed of codes 0 to 32, asked once per component written.
bool inKindList(QStringView name, QStringView list)
{
    qsizetype start = 0;
    while (true) {
        const qsizetype end = list.indexOf(QLatin1Char(','), start);
        const QStringView field = F::trimmed(list.mid(start, end < 0 ? list.size() - start : end - start));
        if (field == name)
            return true;
        if (end < 0)
            return false;
        start = end + 1;
    }
}

// The kinds the component writer treats apart.
enum class K : quint8 {
    Other, Absolutediv, Anchor, Button, ButtonGroup, CheckBox, ComboBox, Edit, ExtPanel, HtmlEditor, Html, Iconfont,
    Iframe, Images, Infobox, Label, List, ListTable, Memo, MenuH, MenuPop, MenuV, MutiText, PageComponents, Panel, PopPanel,
    ProgressBar, RadioButton, Script, SideSlip, Slider, Switch, TabControl, Table, UpDownEdit,
};

// What the writer needs to know of a kind, looked up once per component.
struct KindClass {
    K id = K::Other;
    bool plain = false;     // a plain container: its children are written in its "$children$"
    bool body = false;      // ... the children of its body part, name + "_panel"
    bool addon = false;     // an input group's addon
    bool container = false; // a container in the kinds table
    Create2Renderer::Writer writer[2] = {nullptr, nullptr}; // Bootstrap, MUI
};

const KindClass& classOf(const QString& kind); // after the writers table

// Takes a name off the writer's path when its markup is done.
struct PathGuard {
    QVarLengthArray<const QString*, 16>& path;
    bool on = true;
    ~PathGuard()
    {
        if (on)
            path.pop_back();
    }
};

// Values the component writer fills in and its prepared form (Create2Renderer::writePrepared)
// both write: one text for each.
QString additionalStyleOf(const bs2::Fields& get)
{
    const QString& additional = get("additionalStyle");
    return QStringView(additional).trimmed().isEmpty() ? QString() : QLatin1Char(' ') + escAttr(additional);
}

QString hintOf(const bs2::Fields& get)
{
    const QString &hint = get("hint"), &title = get("hintTitle");
    QString value;
    if (!QStringView(hint).trimmed().isEmpty() || !QStringView(title).trimmed().isEmpty()) {
        const QString dir = get("hintDirection");
        const QString place = QStringLiteral(" data-placement=\"") +
                              (dir == QLatin1String("left") || dir == QLatin1String("right") || dir == QLatin1String("bottom")
                                   ? dir
                                   : QStringLiteral("top")) +
                              QLatin1Char('"');
        if (get("hintType") == QLatin1String("click"))
            value = QStringLiteral(" data-toggle=\"popover\"") + place +
                    (title.isEmpty() ? QString() : QStringLiteral(" title=\"") + escHtml(title) + QLatin1Char('"')) +
                    QStringLiteral(" data-content=\"") + escHtml(hint) + QLatin1Char('"');
        else
            value = QStringLiteral(" data-toggle=\"tooltip\"") + place + QStringLiteral(" title=\"") + escHtml(title) + QLatin1Char('"');
    }
    return value;
}

QString lableAlignOf(bool bootstrap, const bs2::Fields& get)
{
    const QString la = get("lableAlign");
    QString v;
    if (bootstrap) {
        static const char* const rows[][2] = {{"center", " text-center"}, {"right", " text-right"},
                                              {"justify", " text-justify"}, {"nowrap", " text-nowrap"}};
        for (const auto& row : rows)
            if (la == QLatin1String(row[0]))
                v = QString::fromLatin1(row[1]);
    } else {
        v = escAttr(la);
    }
    return v;
}

QString htmlTagOf(const bs2::Fields& get)
{
    // The tag name comes from a fixed choice; anything else would open arbitrary markup.
    QString tag = get("htmlTag");
    if (tag.isEmpty() || !platform::XmlNode::isValidName(tag))
        tag = QStringLiteral("div");
    return tag;
}

QString gridWidthOf(const Comp& c)
{
    // Most components set none of the grid's elements: one look at their element list says
    // so, and finds those they set.
    static const Comp::Names grid(bs2::kGridElements, bs2::kGridElementCount);
    int at[bs2::kGridElementCount];
    const quint64 held = c.holdsAt(grid, at);
    if (!held)
        return QString();
    return escAttr(bs2::gridClassesAt([&](int i) { return held >> i & 1 ? c.textAt(at[i]) : QString(); }));
}

QString hrefTargetOf(const QString& href, const QString& tgt)
{
    return href != QLatin1String("#") && !href.isEmpty()
               ? QStringLiteral(" href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QLatin1Char('"')
               : QString();
}

// A value worked out when first asked, then kept.
template <class Make>
struct Lazy {
    Make make;
    std::optional<QString> value{};
    const QString& operator()()
    {
        if (!value)
            value = make();
        return *value;
    }
};

QString linkedText(const QString& text, const QString& href, const QString& tgt)
{
    return QStringLiteral("<a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

QString htmlNameOf(const bs2::Fields& get, const QString& htmlId)
{
    const QString htmlName = get("htmlName");
    return escAttr(htmlName.isEmpty() ? htmlId : htmlName);
}

QString imageUrlOf(const bs2::Fields& get)
{
    return QStringLiteral("images/") + escAttr(get("image"));
}

// Bootstrap's " hidden" / " disabled" class where the element says "True".
QString classWhenTrue(const bs2::Fields& get, const char* element, const QString& cls)
{
    return get(element) == QLatin1String("True") ? cls : QString();
}

// Whether a button's icon follows its text: as the canvas places it, after the text where
// asked, else before it.
bool iconAfterText(const bs2::Fields& get)
{
    return get("tabIconPosition") == QLatin1String("right");
}

QString containerTypeOf(const bs2::Fields& get)
{
    return get("containerType") == QLatin1String("default") ? QStringLiteral("container") : QStringLiteral("container-fluid");
}

QString readOnlyOf(const bs2::Fields& get)
{
    return get("readOnly") == QLatin1String("1") ? QString() : QStringLiteral(" readonly");
}

QString flatOf(const bs2::Fields& get)
{
    return get("fillet") == QLatin1String("no") ? QStringLiteral(" btn-flat") : QString();
}

// The row a shown label opens before the control, and closes after it.
QString labelRowStartOf(const bs2::Fields& get, bool show)
{
    return show ? QStringLiteral("<div class=\"mui-input-row\"><label>") + F::escapeTags(get("labels")) + QStringLiteral("</label>\r")
                : QString();
}

QString labelRowEnd(bool show)
{
    return show ? QStringLiteral("\r</div>") : QString();
}

// The component's text, as a link where `asLink`.
template <class Href, class Target>
QString contentOf(const bs2::Fields& get, bool asLink, Href& href, Target& tgt)
{
    const QString text = F::escapeTags(get("text"));
    return asLink ? linkedText(text, href(), tgt()) : text;
}

QString labelInputOf(const bs2::Fields& get)
{
    return get("hideLabels") == QLatin1String("1") ? QStringLiteral("<label>") + F::escapeTags(get("labels")) + QStringLiteral("</label>\r\t")
                                                   : QString();
}
} // namespace

namespace bs2 {

QStringList entries(const platform::XmlNode& list)
{
    QStringList out;
    if (list.isNull())
        return out;
    for (const platform::XmlNode& n : list.children())
        out << n.text();
    return out;
}

bool hasClassToClean(QStringView v)
{
    // A nested component's markup is looked at again at every level: the scan looks at
    // each "=" (markup has one per attribute), eight signs at a time, and around each for
    // ` class="` followed by a blank or a quote.
    const char16_t* const s = v.utf16();
    const qsizetype n = v.size();
    static constexpr char16_t before[] = u" class";
    auto cleans = [&](qsizetype at) {
        return at + 2 < n && s[at + 1] == u'"' && (s[at + 2] == u' ' || s[at + 2] == u'"') && std::equal(before, before + 6, s + at - 6);
    };
    qsizetype i = 6;
#if defined(__SSE2__)
    const __m128i eq = _mm_set1_epi16(u'=');
    for (; n - i >= 8; i += 8) {
        // Two bits for each "=" of the eight.
        uint m = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), eq)));
        for (; m; m &= m - 1, m &= m - 1)
            if (cleans(i + (qCountTrailingZeroBits(m) >> 1)))
                return true;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == u'=' && cleans(i))
            return true;
    return false;
}

void cleanClasses(QString& t)
{
    // Most texts hold no empty or blank-led class attribute: one scan says so.
    if (!hasClassToClean(t))
        return;
    t.remove(QStringLiteral(" class=\" \""));
    t.remove(QStringLiteral(" class=\"\""));
    t.replace(QStringLiteral(" class=\" "), QStringLiteral(" class=\""));
}

} // namespace bs2

const Create2Renderer::Dispatch Create2Renderer::kDispatch[] = {
    {u"TJTabControl", 'M', &Create2Renderer::createMuiTabControlHtml},
    {u"TJTabControl", 'B', &Create2Renderer::createBootstrapTabControlHtml},
    {u"TJNavigation", 'M', &Create2Renderer::createMuiNavigationHtml},
    {u"TJNavigation", 'B', &Create2Renderer::createBootstrapNavigationHtml},
    {u"TJImages", '*', &Create2Renderer::createImageMap},
    {u"TJList", '*', &Create2Renderer::createListHtml},
    {u"TJLinkAarrow", '*', &Create2Renderer::createLinkAarrowHtml},
    {u"TJTextLi", '*', &Create2Renderer::createTextLiHtml},
    {u"TJExtPanel", '*', &Create2Renderer::createExtPanelHtml},
    {u"TJInfobox", '*', &Create2Renderer::createInfoboxHtml},
    {u"TJMedia", '*', &Create2Renderer::createMediaHtml},
    {u"TJDialog", '*', &Create2Renderer::createDialogHtml},
    {u"TJWrapper", '*', &Create2Renderer::createWrapperHtml},
    {u"TJListTable", '*', &Create2Renderer::createListTableHtml},
    {u"TJTable", '*', &Create2Renderer::createTableHtml}, // createDataTableHtml for "datetable" styles
    {u"TJComboBox", '*', &Create2Renderer::createComboBoxHtml},
    {u"TJListBox", '*', &Create2Renderer::createListBoxHtml},
    {u"TJPathNavigation", '*', &Create2Renderer::createPathNavigationHtml},
    {u"TJPaging", '*', &Create2Renderer::createPagingHtml},
    {u"TJAccordion", 'M', &Create2Renderer::createMuiAccordionHtml},
    {u"TJAccordion", 'B', &Create2Renderer::createBootstrapAccordionHtml},
    {u"TJTurns", 'M', &Create2Renderer::createMuiTurnsHtml},
    {u"TJTurns", 'B', &Create2Renderer::createBootstrapTurnsHtml},
    {u"TJModelPage", 'M', &Create2Renderer::createModelPageHtml},
};

namespace {
const KindClass& classOf(const QString& kind)
{
    static const QHash<QString, KindClass> table = [] {
        QHash<QString, KindClass> t;
        for (const kinds::KindInfo& info : kinds::all())
            t[QString::fromUtf8(info.className)].container = info.container;
        static const std::pair<const char*, K> ids[] = {
            {"TJAbsolutediv", K::Absolutediv}, {"TJAnchor", K::Anchor}, {"TJButton", K::Button},
            {"TJButtonGroup", K::ButtonGroup}, {"TJCheckBox", K::CheckBox}, {"TJComboBox", K::ComboBox},
            {"TJEdit", K::Edit}, {"TJExtPanel", K::ExtPanel}, {"TJHtmlEditor", K::HtmlEditor},
            {"TJHtml", K::Html}, {"TJIconfont", K::Iconfont}, {"TJIframe", K::Iframe},
            {"TJImages", K::Images}, {"TJInfobox", K::Infobox}, {"TJLabel", K::Label}, {"TJList", K::List}, {"TJListTable", K::ListTable},
            {"TJMemo", K::Memo}, {"TJMenuH", K::MenuH}, {"TJMenuPop", K::MenuPop}, {"TJMenuV", K::MenuV},
            {"TJMutiText", K::MutiText}, {"TJPageComponents", K::PageComponents}, {"TJPanel", K::Panel},
            {"TJPopPanel", K::PopPanel}, {"TJProgressBar", K::ProgressBar}, {"TJRadioButton", K::RadioButton},
            {"TJScript", K::Script}, {"TJSideSlip", K::SideSlip}, {"TJSlider", K::Slider},
            {"TJSwitch", K::Switch}, {"TJTabControl", K::TabControl}, {"TJTable", K::Table},
            {"TJUpDownEdit", K::UpDownEdit},
        };
        for (const auto& [name, id] : ids)
            t[QLatin1String(name)].id = id;
        for (const char* name : {"TJPanel", "TJToolbar", "TJSideSlip", "TJHtmlForm", "TJFormGroup", "TJAbsolutediv", "TJPopPanel",
                                 "TJCallout", "TJInputGroup", "TJButtonGroup", "TJContainer", "TJRowContainer", "TJColContainer"})
            t[QLatin1String(name)].plain = true;
        // Containers whose canvas takes the children in a body part below a caption or a title bar.
        for (const char* name : {"TJGroupBox", "TJWebview"}) {
            t[QLatin1String(name)].plain = true;
            t[QLatin1String(name)].body = true;
        }
        for (const char* name : {"TJLabel", "TJIconfont", "TJCheckBox", "TJRadioButton"})
            t[QLatin1String(name)].addon = true;
        // The first row of a kind that applies to the framework is its writer.
        for (const Create2Renderer::Dispatch& d : Create2Renderer::kDispatch) {
            KindClass& k = t[d.kind.toString()];
            for (int fw = 0; fw < 2; ++fw)
                if (!k.writer[fw] && (d.framework == '*' || d.framework == "BM"[fw]))
                    k.writer[fw] = d.writer;
        }
        return t;
    }();
    static const KindClass other;
    const auto it = table.constFind(kind);
    return it == table.constEnd() ? other : *it;
}

} // namespace

Create2Renderer::Create2Renderer(TFormCreate2Run& run) : r(run)
{
    m_bootstrap = r.frame == QLatin1String("Bootstrap");
    m_mui = r.frame == QLatin1String("Mobile_Html5_MUI");
    m_inputGroups = r.page.hasKind(QStringLiteral("TJInputGroup"));
    for (const QString& kind : kPartsLeftAlone)
        m_partsLeftAlone = m_partsLeftAlone || r.page.hasKind(kind);
}

// The kinds whose parts the flow layouts leave as the user arranged them: what stands there
// keeps the place it was put in on the canvas.
const QString Create2Renderer::kPartsLeftAlone[3] = {QStringLiteral("TJGroupBox"), QStringLiteral("TJWebview"),
                                                      QStringLiteral("TJModelPage")};

bool Create2Renderer::placesItself(const Comp& c) const
{
    for (const QStringView flag : QStringView(styleField(c, QStringLiteral("layout"))).split(QLatin1Char(';'))) {
        const QStringView f = flag.trimmed();
        if (f.compare(u"absolute", Qt::CaseInsensitive) == 0 || f.compare(u"noalign", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Create2Renderer::placedByUser(const Comp& c) const
{
    // What stands in a part left alone is not laid out, nor is anything inside it. A
    // pareant cycle goes no further than the deepest nesting written.
    const Comp* at = &c;
    for (int depth = 0; depth <= TFormCreate2Run::kMaxNesting; ++depth) {
        const Comp* owner = r.page.ownerOf(at->pareant);
        if (!owner || owner == at)
            return false;
        if (at->pareant != owner->name && std::find(std::begin(kPartsLeftAlone), std::end(kPartsLeftAlone), owner->type) != std::end(kPartsLeftAlone))
            return true;
        at = owner;
    }
    return false;
}

QString Create2Renderer::styleField(const Comp& c, const QString& field) const
{
    const StyleEntry* e = &c == m_entryComp ? m_entry : entryOf(c);
    return e ? e->fields.value(field) : QString();
}

const StyleEntry* Create2Renderer::entryOf(const Comp& c) const
{
    const QChar* const kind = c.type.constData();
    const QChar* const style = c.style.constData();
    KnownEntry& known = m_knownEntries[((quintptr(kind) * 31) ^ quintptr(style)) >> 4 & (kKnownEntries - 1)];
    // Two texts on the same data of the same size are the same text: data kept alive by
    // the slot's copies cannot be written over while they hold it.
    if (known.known && known.kind.constData() == kind && known.style.constData() == style && known.kind.size() == c.type.size() &&
        known.style.size() == c.style.size())
        return known.entry;
    known.entry = r.styleEntry(c.type, c.style);
    known.kind = c.type;
    known.style = c.style;
    known.known = true;
    return known.entry;
}

Create2Renderer::EntryTemplate& Create2Renderer::templateOf(const StyleEntry* entry)
{
    for (EntryTemplate& e : m_templates)
        if (e.entry == entry)
            return e;
    EntryTemplate e;
    e.entry = entry;
    if (entry) {
        e.html = entry->fields.value(QStringLiteral("html"));
        e.colourSign = entry->fields.value(QStringLiteral("buttonColorSign"));
        e.heightSign = entry->fields.value(QStringLiteral("buttonHeightSign"));
    }
    m_templates.append(std::move(e));
    return m_templates.last();
}

QString Create2Renderer::link(const QString& value) const
{
    return r.resolveLink(value, QStringLiteral("herf"));
}

QString Create2Renderer::target(const QString& value) const
{
    return r.resolveTarget(value);
}

int Create2Renderer::intOf(const Comp& c, const QString& element) const
{
    return r.intOf(c, element);
}

int Create2Renderer::intText(const Comp& c, const QString& element, const QString& text) const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || !F::isInteger(text.trimmed()))
        r.badValue(c, element, text);
    return v;
}

QString Create2Renderer::getPropertyStyleField(const QString& kind, const QString& group, const QString& item,
                                               const QString& field) const
{
    const platform::XmlNode root = r.propertyStyle.documentElement();
    if (root.isNull())
        return {};
    const platform::XmlNode g = root.findChild(r.frame).isNull() ? platform::XmlNode()
                                                                  : root.findChild(r.frame).findChild(kind);
    const platform::XmlNode items = g.isNull() ? platform::XmlNode() : g.findChild(group);
    if (items.isNull())
        return {};
    for (const platform::XmlNode& i : items.children())
        if (childTextOf(i, QStringLiteral("name")) == item)
            return childTextOf(i, field);
    return {};
}

void Create2Renderer::partPieces(const QString& part, Pieces& written)
{
    for (const Comp* child : r.page.childrenOf(part)) {
        Piece w = writeComponent(*child, kNoSlipsNoMenus, QString());
        if (!w.text.isEmpty())
            written.append(std::move(w));
    }
}

qsizetype Create2Renderer::sizeOf(const Piece& piece) const
{
    return piece.mark < 0 ? piece.text.size() : piece.text.size() - 1 + m_aside[size_t(piece.aside)].size;
}

bool Create2Renderer::asideHolds(const Piece& piece, QStringView hole, QChar sign) const
{
    if (piece.mark < 0)
        return false;
    if (!m_aside[size_t(piece.aside)].idOrMark && hole == u"$id$" && sign == QChar(kWrapperMark))
        return false;
    for (const Piece& child : m_aside[size_t(piece.aside)].children)
        if (holeAt(child.text, hole) >= 0 || child.text.contains(sign) || asideHolds(child, hole, sign))
            return true;
    return false;
}

void Create2Renderer::addPiece(bs2::IndentOut& out, bs2::IndentPass& pass, const Piece& piece)
{
    const char16_t* const s = reinterpret_cast<const char16_t*>(piece.text.utf16());
    const char16_t* const end = s + piece.text.size();
    if (piece.mark < 0) {
        pass.add(s, end);
        return;
    }
    // The mark follows the line break that ends the text before it: the children start a
    // line, with the tabs of this pass and their own.
    pass.add(s, s + piece.mark);
    pass.newLine();
    {
        const Aside& aside = m_aside[size_t(piece.aside)];
        bs2::IndentPass inner(out, pass.tabs() + aside.depth, aside.depth);
        for (const Piece& child : aside.children)
            addPiece(out, inner, child);
    }
    pass.add(s + piece.mark + 1, end);
}

void Create2Renderer::appendPieces(QString& out, const Piece* pieces, qsizetype count, int n, int first)
{
    qsizetype total = 0;
    for (qsizetype k = 0; k < count; ++k)
        total += sizeOf(pieces[k]);
    bs2::IndentOut o(out, bs2::IndentOut::expected(total, n));
    bs2::IndentPass pass(o, n, first);
    for (qsizetype k = 0; k < count; ++k)
        addPiece(o, pass, pieces[k]);
}

void Create2Renderer::appendPiece(QString& out, const Piece& piece)
{
    if (piece.mark < 0) {
        out += piece.text;
        return;
    }
    const Aside& aside = m_aside[size_t(piece.aside)];
    const qsizetype expected = bs2::IndentOut::expected(aside.size, aside.depth);
    out.reserve(out.size() + piece.text.size() + expected);
    out += QStringView(piece.text).left(piece.mark);
    {
        bs2::IndentOut o(out, expected);
        bs2::IndentPass pass(o, aside.depth);
        for (const Piece& child : aside.children)
            addPiece(o, pass, child);
    }
    out += QStringView(piece.text).mid(piece.mark + 1);
}

QString Create2Renderer::partChildren(const QString& part)
{
    // Joined once their sizes are known: a container's children are most of its markup.
    Pieces written;
    partPieces(part, written);
    if (written.isEmpty())
        return {};
    if (written.size() == 1 && written.first().mark < 0)
        return std::move(written.first().text);
    qsizetype size = 0;
    for (const Piece& w : written)
        size += sizeOf(w);
    QString out;
    out.reserve(size + size / 8);
    for (const Piece& w : written)
        appendPiece(out, w);
    return out;
}

bool Create2Renderer::partsFit(const Comp& c)
{
    const bool table = c.type == QLatin1String("TJTable");
    if (!table && c.type != QLatin1String("TJList") && c.type != QLatin1String("TJListTable"))
        return true;
    // Counts below zero write no part, as ever.
    qint64 rows = qMax(0, intOf(c, QStringLiteral("rowCount")));
    qint64 cols = c.type == QLatin1String("TJList") ? 1 : qMax(0, intOf(c, QStringLiteral("colCount")));
    if (table) {
        // A table's grid is as large as its counts or its cell elements, whichever is larger.
        const platform::XmlNode cells = c.node.findChild(QStringLiteral("table"));
        qint64 elementRows = 0;
        if (!cells.isNull())
            for (pugi::xml_node row = cells.raw().first_child(); row; row = row.next_sibling()) {
                if (row.type() != pugi::node_element)
                    continue;
                ++elementRows;
                qint64 inRow = 0;
                for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling())
                    inRow += cell.type() == pugi::node_element ? 1 : 0;
                cols = qMax(cols, inRow);
            }
        rows = qMax(rows, elementRows);
    }
    // Each part is written (and a table's grid sized) from the counts: past the limit the
    // designer itself keeps to, the component is left out rather than the run exhausted.
    if (partcap::fits(rows, cols))
        return true;
    const QString size = QStringLiteral("%1 x %2").arg(rows).arg(cols);
    r.message(getLangText(QStringLiteral("页面"), 0) + QStringLiteral(" \"") + r.pageName + QStringLiteral("\", ") +
                  getLangText(QStringLiteral("组件"), 0) + QStringLiteral(" \"") + c.name + QStringLiteral("\": ") + size +
                  getLangText(QStringLiteral("个部分，超过上限%1，未生成").arg(partcap::kMaxParts), 0),
              QStringLiteral("generator: ") + r.pageName + QStringLiteral(": component ") + c.name + QStringLiteral(" of ") + size +
                  QStringLiteral(" parts left out, the limit is %1").arg(partcap::kMaxParts));
    return false;
}

QString Create2Renderer::createComponentHtml(const Comp& c, const QString& mode, const QString& list)
{
    Piece written = writeComponent(c, mode, list);
    if (written.mark < 0)
        return std::move(written.text);
    QString out;
    appendPiece(out, written);
    return out;
}

namespace {
// The holes the prepared writer knows, by their place in kPreparedHoles.
enum class PH : quint8 {
    HtmlName, Id, Tab, Cr, ImageUrl, AdditionalStyle, Hint, Alignment, AlignmentClass, Hidden, Disabled, IconBadge, HtmlText,
    LableAlign, HtmlTag, ContainerType, MainIframe, GridWidth, ButtonColour, ButtonHeight, DateFormat, Bullet, LBullet, RBullet,
    BulletClass, InputType, LabelInput, Placeholder, ReadOnly, Href, Target, HrefTarget, Checked, GroupId, Flat, DropdownSign,
    DropButton, Dropdown, BackcolorType, Content, Option, LabelInputLeft, LabelInputRight, Count
};
constexpr QStringView kPreparedHoles[] = {
    u"$htmlName$", u"$id$", u"$#9$", u"$#13$", u"$imageurl$", u"$additionalStyle$", u"$hint$", u"$alignment$", u"$alignmentClass$",
    u"$hidden$", u"$disabled$", u"$iconBadge$", u"$htmlText$", u"$lableAlign$", u"$htmlTag$", u"$containerType$", u"$mainIframe$",
    u"$gridWidth$", u"$buttoncolor$", u"$buttonHeight$", u"$dateFormat$", u"$bullet$", u"$lbullet$", u"$rbullet$", u"$bulletClass$",
    u"$inputType$", u"$labelInput$", u"$placeholder$", u"$readOnly$", u"$href$", u"$target$", u"$hrefTarget$", u"$checked$",
    u"$groupId$", u"$flat$", u"$dropdownSign$", u"$dropButton$", u"$dropdown$", u"$backcolorType$", u"$content$",
    u"$option$", u"$labelInputLeft$", u"$labelInputRight$",
};
static_assert(std::size(kPreparedHoles) == size_t(PH::Count) && size_t(PH::Count) <= 64);
} // namespace

void Create2Renderer::prepare(PreparedTemplate& p, const QString& t)
{
    p = PreparedTemplate{};
    p.text = t;
    QVarLengthArray<qsizetype, 64> dollars;
    for (qsizetype at = t.indexOf(QLatin1Char('$')); at >= 0; at = t.indexOf(QLatin1Char('$'), at + 1))
        dollars.append(at);
    if (dollars.size() % 2)
        return;
    const QStringView text(p.text);
    for (qsizetype i = 0; i < dollars.size(); i += 2) {
        const QStringView hole = text.mid(dollars[i], dollars[i + 1] - dollars[i] + 1);
        const auto known = std::find(std::begin(kPreparedHoles), std::end(kPreparedHoles), hole);
        if (hole.size() < 3 || known == std::end(kPreparedHoles))
            return;
        // A gap of name signs only could be taken for a hole once the holes around it are filled.
        const bool emptyBefore = i > 0 && dollars[i] == dollars[i - 1] + 1;
        if (i > 0 && !emptyBefore && HoleName::allNameSigns(text.mid(dollars[i - 1] + 1, dollars[i] - dollars[i - 1] - 1)))
            return;
        const quint8 id = quint8(known - std::begin(kPreparedHoles));
        if (!p.holes.isEmpty())
            p.holes.last().emptyAfter = emptyBefore;
        if (p.slot[id] < 0)
            p.slot[id] = p.valueCount++;
        p.holes.append({dollars[i], hole.size(), id, quint8(p.slot[id]), emptyBefore, false});
        p.present |= quint64(1) << id;
    }
    p.usable = true;
}

std::shared_ptr<const Create2Renderer::PreparedTemplate> Create2Renderer::preparedOf(const QString& t)
{
    // A run meets a few templates on every page. Two texts on the same data of the same
    // size are the same text: data a kept split holds cannot be written over.
    thread_local std::vector<std::shared_ptr<const PreparedTemplate>> known;
    for (const auto& p : known)
        if (p->text.constData() == t.constData() && p->text.size() == t.size())
            return p;
    if (known.size() >= 64) // a bound for threads that live through many runs
        known.clear();
    auto made = std::make_shared<PreparedTemplate>();
    prepare(*made, t);
    known.push_back(made);
    return made;
}

bool Create2Renderer::writePrepared(const Comp& c, quint8 kind, EntryTemplate& e, Piece& out)
{
    if (!e.prepared)
        e.prepared = preparedOf(e.html);
    const PreparedTemplate& p = *e.prepared;
    if (!p.usable)
        return false;
    const K k = K(kind);
    const bs2::Fields get(c);
    const QString& htmlId = c.htmlId;
    // Each value as the component writer works it out, where the template holds its hole,
    // in the writer's order; the others stay as they are, as they do there.
    QVarLengthArray<QString, 16> v(p.valueCount);
    auto has = [&](PH h) { return (p.present >> int(h)) & 1; };
    auto fill = [&](PH h, auto&& make) {
        if (has(h))
            v[p.slot[int(h)]] = make();
    };
    auto put = [&](PH h, const QString& value) {
        if (has(h))
            v[p.slot[int(h)]] = value;
    };
    quint64 filled = p.present;
    auto leave = [&](PH h) { filled &= ~(quint64(1) << int(h)); };
    fill(PH::HtmlName, [&] { return htmlNameOf(get, htmlId); });
    fill(PH::Id, [&] { return escAttr(htmlId); });
    put(PH::Tab, QStringLiteral("\t"));
    put(PH::Cr, QStringLiteral("\r"));
    fill(PH::ImageUrl, [&] { return imageUrlOf(get); });
    fill(PH::AdditionalStyle, [&] { return additionalStyleOf(get); });
    fill(PH::Hint, [&] { return hintOf(get); });
    if (has(PH::Alignment) || has(PH::AlignmentClass)) {
        const bs2::Alignment align = bs2::alignmentOf(true, get("alignment"));
        put(PH::Alignment, align.alignment);
        put(PH::AlignmentClass, align.alignmentClass);
    }
    fill(PH::Hidden, [&] { return classWhenTrue(get, "hidden", QStringLiteral(" hidden")); });
    fill(PH::Disabled, [&] { return classWhenTrue(get, "disabled", QStringLiteral(" disabled")); });
    fill(PH::LableAlign, [&] { return lableAlignOf(true, get); });
    if (k == K::Label)
        fill(PH::HtmlTag, [&] { return htmlTagOf(get); });
    else
        leave(PH::HtmlTag);
    fill(PH::ContainerType, [&] { return containerTypeOf(get); });
    fill(PH::GridWidth, [&] { return gridWidthOf(c); });
    // The entry fixes the kind and the sign: a value met last time gives the class it gave.
    auto classOf = [&e](const QString& value, QString& lastValue, QString& last, bool& known, auto&& make) {
        if (!known || value != lastValue || !e.entry) {
            last = make();
            lastValue = value;
            known = true;
        }
        return last;
    };
    fill(PH::ButtonColour, [&] {
        const QString& colour = get("buttonColor");
        return classOf(colour, e.colourOf, e.colour, e.colourKnown,
                       [&] { return escAttr(bs2::colourClass(true, c.type, colour, e.colourSign)); });
    });
    fill(PH::ButtonHeight, [&] {
        const QString& height = get("buttonHeight");
        return classOf(height, e.heightOf, e.height, e.heightKnown,
                       [&] { return escAttr(bs2::sizeClass(true, c.type, height, e.heightSign)); });
    });
    fill(PH::DateFormat, [&] { return escAttr(get("dateFormat")); });
    if (has(PH::Bullet) || has(PH::LBullet) || has(PH::RBullet)) {
        const QString icon = r.createIconHtml(get("bullet"), QString(), QString(), QString());
        put(PH::Bullet, icon);
        if (k == K::Button) {
            const bool after = iconAfterText(get);
            put(PH::LBullet, after ? QString() : icon);
            put(PH::RBullet, after ? icon : QString());
        } else {
            leave(PH::LBullet);
            leave(PH::RBullet);
        }
    }
    fill(PH::BulletClass, [&] { return escAttr(r.iconClassOf(get("bullet"))); });
    if (k == K::Edit) {
        fill(PH::InputType, [&] { return bs2::bootstrapInputType(get("extEditType")); });
        fill(PH::LabelInput, [&] { return labelInputOf(get); });
        fill(PH::Placeholder, [&] { return F::escapeHtml(get("placeholder")); });
        fill(PH::ReadOnly, [&] { return readOnlyOf(get); });
    } else {
        for (const PH h : {PH::InputType, PH::LabelInput, PH::Placeholder, PH::ReadOnly})
            leave(h);
    }
    Lazy href{[&] { return link(get("link")); }};
    Lazy tgt{[&] { return target(get("target")); }};
    fill(PH::Href, [&] { return escAttr(href()); });
    fill(PH::Target, [&] { return escAttr(tgt()); });
    fill(PH::HrefTarget, [&] { return hrefTargetOf(href(), tgt()); });
    fill(PH::Checked, [&] { return r.checkedAttribute(get("selected")); });
    fill(PH::GroupId, [&] { return escAttr(get("groupId")); });
    if (k == K::Button)
        fill(PH::Flat, [&] { return flatOf(get); });
    else
        leave(PH::Flat);
    // A combo box's option list comes after these, its labels after that (below).
    leave(PH::Option);
    if (k == K::ComboBox) {
        const bool show = get("hideLabels") == QLatin1String("1");
        fill(PH::LabelInputLeft, [&] { return labelRowStartOf(get, show); });
        put(PH::LabelInputRight, labelRowEnd(show));
    } else {
        leave(PH::LabelInputLeft);
        leave(PH::LabelInputRight);
    }
    // No action: the drop-down holes are emptied; the kinds here have no badge, rich text,
    // frame or background type.
    fill(PH::Content, [&] {
        return contentOf(get, k == K::Label && href().trimmed() != QLatin1String("#") && !r.titleLogoNames.contains(c.name), href, tgt);
    });

    // Filled one after another, a value with a "$", or a value of name signs only between
    // two holes with nothing between, could make a hole a later fill would take: such a
    // component is left to the component writer (nothing here changed anything).
    qsizetype size = p.text.size();
    for (qsizetype i = 0; i < p.holes.size(); ++i) {
        const PreparedTemplate::Hole& h = p.holes[i];
        if (!((filled >> h.id) & 1))
            continue;
        const QString& value = v[h.slot];
        const char16_t* const begin = reinterpret_cast<const char16_t*>(value.constData());
        if (std::find(begin, begin + value.size(), u'$') != begin + value.size() ||
            (h.emptyBefore && h.emptyAfter && !value.isEmpty() && HoleName::allNameSigns(value)))
            return false;
        size += value.size() - h.size;
    }
    // The option list is worked out last, as it may report a bad number: nothing after
    // it sends the component back. It holds no "$" and starts with a line break, and the
    // component's own name, in each option's id, holds no "$" either.
    if (k == K::ComboBox) {
        QString options;
        if (c.htmlId.contains(QLatin1Char('$')) || !plainComboOptions(c, options))
            return false;
        if (has(PH::Option)) {
            filled |= quint64(1) << int(PH::Option);
            for (const PreparedTemplate::Hole& h : p.holes)
                if (h.id == quint8(PH::Option))
                    size += options.size() - h.size;
            v[p.slot[int(PH::Option)]] = std::move(options);
        }
    }
    // Written straight at its size, with the line break that ends a component's markup.
    QString s(size + 1, Qt::Uninitialized);
    QChar* w = s.data();
    auto copy = [&w](const QChar* from, qsizetype count) {
        std::copy(from, from + count, w);
        w += count;
    };
    qsizetype from = 0;
    for (const PreparedTemplate::Hole& h : p.holes) {
        if (!((filled >> h.id) & 1))
            continue;
        copy(p.text.constData() + from, h.at - from);
        copy(v[h.slot].constData(), v[h.slot].size());
        from = h.at + h.size;
    }
    copy(p.text.constData() + from, p.text.size() - from);
    *w = QLatin1Char('\r');
    // No class attribute to tidy holds a line break.
    const bool tidy = !bs2::hasClassToClean(QStringView(s).chopped(1));
    if (!tidy)
        bs2::cleanClasses(s);
    out = isBlank(s) ? Piece{} : Piece{std::move(s), -1, -1, tidy};
    return true;
}

bool Create2Renderer::endInTag(const Pieces& children)
{
    if (children.isEmpty())
        return false;
    QStringView last(children.last().text);
    if (last.endsWith(u"\r\n"))
        last.chop(2);
    else if (last.endsWith(QLatin1Char('\r')) || last.endsWith(QLatin1Char('\n')))
        last.chop(1);
    return last.endsWith(QLatin1Char('>')) || (!last.isEmpty() && children.last().mark == last.size() - 1);
}

bool Create2Renderer::anyClassToClean(const Pieces& children)
{
    for (const Piece& child : children)
        if (!child.tidy && bs2::hasClassToClean(child.text))
            return true;
    return false;
}

bool Create2Renderer::mayStayAside(const Pieces& children)
{
    for (const Piece& child : children)
        if (signsIn(child.text, u'$', u'$'))
            for (const sitegen::HoleName& hole : kLaterHoles)
                if (holeAt(child.text, hole.text) >= 0)
                    return false;
    return endInTag(children) && !anyClassToClean(children);
}

Create2Renderer::Piece Create2Renderer::writeComponent(const Comp& c, const QString& mode, const QString& list)
{
    // Set only for the second writing of a container whose children could not be kept
    // aside (see step 21); never passed on to the children.
    const bool mayDefer = !std::exchange(m_deferOff, false);
    const QString& kind = c.type;
    KnownKind& known = m_knownKinds[(quintptr(kind.constData()) >> 4) & (m_knownKinds.size() - 1)];
    if (!known.kindClass || known.kind.constData() != kind.constData() || known.kind.size() != kind.size()) {
        known.kind = kind;
        known.kindClass = &classOf(kind);
    }
    const KindClass& kc = *static_cast<const KindClass*>(known.kindClass);
    const K k = kc.id;
    if (&mode == &kNoSlipsNoMenus) { // the children of a part
        if (k == K::SideSlip || k == K::MenuPop)
            return {};
    } else if (mode != QLatin1String("all")) {
        if (inKindList(kind, mode))
            return {};
    } else if (!inKindList(kind, list)) {
        return {};
    }
    if (m_bootstrap && k == K::PopPanel && !r.writingPopPanel)
        return {};
    // A component met again on its own path (a pareant cycle, a pop panel that holds its
    // opener) would recurse for ever: it is written once. The path is a few levels deep,
    // and no deeper than the nesting bound.
    for (const QString* on : m_path)
        if (*on == c.name)
            return {};
    // Only lists, list tables and tables have parts to count (see partsFit).
    if (!r.nestingAllowed(c, m_path.size() + 1) || ((k == K::Table || k == K::List || k == K::ListTable) && !partsFit(c)))
        return {};
    m_path.append(&c.name);
    PathGuard guard{m_path};
    // Its children take the entry over while they are written; it is given back after.
    struct EntryScope {
        Create2Renderer& w;
        const Comp* comp;
        const StyleEntry* entry;
        ~EntryScope()
        {
            w.m_entryComp = comp;
            w.m_entry = entry;
        }
    } entryScope{*this, std::exchange(m_entryComp, &c), std::exchange(m_entry, entryOf(c))};

    const QString& htmlId = c.htmlId;
    const QString& style = c.style;
    const bs2::Fields get(c);
    r.showComponent(htmlId);
    const bool linkActionsAtStart = r.linkActions, popPanelAtStart = r.writingPopPanel;

    // 4. template
    QString t;
    EntryTemplate& entryTemplate = templateOf(m_entry); // until another entry's is asked for
    if (m_mui && k == K::TabControl)
        t = getPropertyStyleField(kind, QStringLiteral("TabType"), get("tabType"), QStringLiteral("html"));
    else
        t = entryTemplate.html;
    if (m_mui && (k == K::Button || k == K::Iconfont)) {
        const QString action = get("action");
        // The action names the menu by its component name, as the page script reads it.
        const QString opened = F::nthField(action, QLatin1Char('|'), 2);
        if (F::nthField(action, QLatin1Char('|'), 1) == QLatin1String("open") && !opened.isEmpty() &&
            r.typeOf(opened) == QLatin1String("TJMenuPop")) {
            t = styleField(c, QStringLiteral("ahtml"));
            replaceAll(t, u"$popMenu$", QLatin1Char('#') + escAttr(r.htmlIdOf(opened)));
        }
    }
    if (m_bootstrap && k == K::Infobox)
        t = styleField(c, get("toolbarType") != QLatin1String("horizontal") ? QStringLiteral("html2") : QStringLiteral("html"));
    // The leaves most pages are made of, where no later step wraps or rewrites their markup.
    if (m_bootstrap && (k == K::Label || k == K::Button || k == K::Edit || k == K::CheckBox || k == K::ComboBox) && !kc.plain &&
        !kc.container && (!kc.writer[0] || k == K::ComboBox) && !m_partsLeftAlone && !r.tabsMode && !(m_inputGroups && r.isInputGroup(c.pareant)) && get("action").isEmpty()) {
        // Its template is its entry's: the kinds here take no other in Bootstrap.
        Piece piece;
        if (writePrepared(c, quint8(k), entryTemplate, piece))
            return piece;
    }

    // Each value below is worked out only when its hole is in the text; those that can end
    // the run (bad numbers) or register something are worked out whatever the text holds.
    // Up to the children the fills are kept and written in one pass.
    bs2::Holes holes(t);
    holes.deferKept(m_layouts[t.constData()]);
    // 5. names, escapes, picture
    holes.fill(u"$htmlName$", [&] { return htmlNameOf(get, htmlId); });
    holes.put(u"$id$", escAttr(htmlId));
    holes.put(u"$#9$", QStringLiteral("\t"));
    holes.put(u"$#13$", QStringLiteral("\r"));
    holes.fill(u"$imageurl$", [&] { return imageUrlOf(get); });

    // 6. rich text
    if (k == K::MutiText)
        holes.fill(u"$memocontent$", [&] {
            QString memo = F::escapeTags(get("memo"));
            memo.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            memo.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
            return memo;
        });
    // 7.
    holes.fill(u"$additionalStyle$", [&] { return additionalStyleOf(get); });
    // 8. hint
    holes.fill(u"$hint$", [&] { return hintOf(get); });
    // 9.
    if (holes.has(u"$alignment$") || holes.has(u"$alignmentClass$")) {
        const bs2::Alignment align = bs2::alignmentOf(m_bootstrap, get("alignment"));
        holes.put(u"$alignment$", align.alignment);
        holes.put(u"$alignmentClass$", align.alignmentClass);
    }
    // 10.
    if (m_bootstrap) {
        holes.fill(u"$hidden$", [&] { return classWhenTrue(get, "hidden", QStringLiteral(" hidden")); });
        holes.fill(u"$disabled$", [&] { return classWhenTrue(get, "disabled", QStringLiteral(" disabled")); });
    } else {
        holes.fill(u"$hidden$", [&] { return escAttr(get("hidden")); });
        holes.fill(u"$disabled$", [&] { return escAttr(get("disabled")); });
    }
    // 11. - 13.
    holes.fill(u"$iconBadge$", [&] {
        return k == K::Iconfont ? bs2::tagLabelHtml(F::escapeTags(get("text")), get("backcolorType"), htmlId) : QString();
    });
    holes.fill(u"$htmlText$", [&] { return k == K::HtmlEditor ? get("mutiText") : QString(); });
    holes.fill(u"$lableAlign$", [&] { return lableAlignOf(m_bootstrap, get); });
    // 14. kind classes
    if (k == K::Slider)
        holes.fill(u"$sliderType$", [&] {
            return get("sliderType") == QLatin1String("horizontal") ? QStringLiteral("horizontal") : QStringLiteral("vertical");
        });
    if (k == K::ButtonGroup)
        holes.fill(u"$toolbarType$", [&] {
            return get("toolbarType") == QLatin1String("vertical") ? QStringLiteral(" btn-group-vertical") : QString();
        });
    if (k == K::Panel || k == K::Label)
        holes.fill(u"$htmlTag$", [&] { return htmlTagOf(get); });
    holes.fill(u"$containerType$", [&] { return containerTypeOf(get); });
    if (m_bootstrap && k == K::ProgressBar)
        holes.fill(u"$progress$", [&] { return escAttr(F::nthField(get("progress"), QLatin1Char('%'), 1)); });
    holes.fill(u"$mainIframe$", [&] {
        return m_bootstrap && k == K::Iframe && r.tabsMode && c.name == r.contentFrameName
                   ? QStringLiteral(" class=\"main_iframe\" data-id=\"001\"")
                   : QString();
    });
    // 15. grid
    holes.fill(u"$gridWidth$", [&] { return gridWidthOf(c); });
    // 16.
    if (m_bootstrap && k == K::Images)
        holes.fill(u"$circle$", [&] { return get("circle") == QLatin1String("True") ? QStringLiteral(" img-circle") : QString(); });
    // 17. colours, sizes, icons
    holes.fill(u"$buttoncolor$", [&] {
        return escAttr(bs2::colourClass(m_bootstrap, kind, get("buttonColor"), templateOf(m_entry).colourSign));
    });
    holes.fill(u"$buttonHeight$", [&] {
        return escAttr(bs2::sizeClass(m_bootstrap, kind, get("buttonHeight"), templateOf(m_entry).heightSign));
    });
    holes.fill(u"$dateFormat$", [&] { return escAttr(get("dateFormat")); });
    {
        std::optional<QString> icon;
        auto bulletIcon = [&] {
            if (!icon)
                icon = r.createIconHtml(get("bullet"), QString(), QString(), QString());
            return *icon;
        };
        holes.fill(u"$bullet$", bulletIcon);
        if (k == K::Button) {
            if (iconAfterText(get)) {
                holes.put(u"$lbullet$", QString());
                holes.fill(u"$rbullet$", bulletIcon);
            } else {
                holes.fill(u"$lbullet$", bulletIcon);
                holes.put(u"$rbullet$", QString());
            }
        }
        holes.fill(u"$bulletClass$", [&] { return escAttr(r.iconClassOf(get("bullet"))); });
    }
    // 18. value controls
    if (k == K::UpDownEdit || k == K::Slider) {
        holes.fill(u"$minValue$", [&] { return escAttr(get("minValue")); });
        holes.fill(u"$maxValue$", [&] { return escAttr(get("maxValue")); });
        holes.fill(u"$step$", [&] { return escAttr(get("step")); });
        const QString p1 = get("sliderPosition"), p2 = get("sliderPosition2");
        if (k == K::UpDownEdit) {
            holes.fill(u"$sliderPosition$", [&] { return escAttr(p1); });
            holes.fill(u"$sliderPosition2$", [&] { return escAttr(p2); });
        } else {
            holes.fill(u"$sliderPosition$", [&] {
                return escAttr(!p1.isEmpty() && !p2.isEmpty() ? QLatin1Char('[') + p1 + QLatin1Char(',') + p2 + QLatin1Char(']') : p1);
            });
        }
    }
    if (k == K::Switch) {
        holes.fill(u"$buttonColor$", [&] { return get("buttonColor") == QLatin1String("default") ? QString() : QStringLiteral(" mui-switch-blue"); });
        holes.fill(u"$tabShowText$", [&] { return get("tabShowText") == QLatin1String("True") ? QString() : QStringLiteral(" mui-switch-mini"); });
        holes.fill(u"$selected$", [&] { return get("selected") == QLatin1String("0") ? QStringLiteral(" mui-active") : QString(); });
    }
    if (k == K::Edit) {
        if (m_mui) {
            const bs2::MuiEditType e = bs2::muiEditType(get("extEditType"));
            holes.put(u"$extEditType$", escAttr(e.extEditType));
            holes.put(u"$inputType$", e.inputType);
            holes.put(u"$editClassType$", e.editClassType);
        } else {
            holes.fill(u"$inputType$", [&] { return bs2::bootstrapInputType(get("extEditType")); });
        }
    }
    if (k == K::Edit || k == K::Memo || k == K::HtmlEditor) {
        holes.fill(u"$labelInput$", [&] { return labelInputOf(get); });
        holes.fill(u"$placeholder$", [&] { return F::escapeHtml(get("placeholder")); });
    }
    if (k == K::Edit || k == K::Memo)
        holes.fill(u"$readOnly$", [&] { return readOnlyOf(get); });
    if (k == K::Memo) {
        const int height = intOf(c, QStringLiteral("height"));
        holes.put(u"$rowNum$", QString::number(platform::roundHalfEven(height / 25.0)));
        holes.fill(u"$memocontent$", [&] { return F::escapeTags(get("memo")); });
    }
    if (k == K::SideSlip)
        holes.fill(u"$sideslip$", [&] {
            return get("sideslip") == QLatin1String("from left") ? QStringLiteral("mui-off-canvas-left") : QStringLiteral("mui-off-canvas-right");
        });
    if (k == K::Absolutediv)
        holes.fill(u"$showLayer$", [&] { return get("layer") == QLatin1String("bottom") ? QString() : QStringLiteral(" style=\"z-index: 800\""); });
    // 19. links, check state, group
    Lazy href{[&] { return link(get("link")); }};
    Lazy tgt{[&] { return target(get("target")); }};
    holes.fill(u"$href$", [&] { return escAttr(href()); });
    holes.fill(u"$target$", [&] { return escAttr(tgt()); });
    holes.fill(u"$hrefTarget$", [&] { return hrefTargetOf(href(), tgt()); });
    holes.fill(u"$checked$", [&] { return r.checkedAttribute(get("selected")); });
    holes.fill(u"$groupId$", [&] { return escAttr(get("groupId")); });
    // 20. corners
    if (k == K::Panel || k == K::PopPanel)
        holes.fill(u"$fillet$", [&] {
            static const char* const rows[][2] = {{"large", " tvradius_l"}, {"medium", " tvradius_m"}, {"small", " tvradius_s"}, {"circle", " tvradius_c"}};
            QString v = k == K::PopPanel ? QStringLiteral(" tvradius_no") : QString();
            for (const auto& row : rows)
                if (get("fillet") == QLatin1String(row[0]))
                    v = QString::fromLatin1(row[1]);
            return v;
        });
    if (k == K::Button)
        holes.fill(u"$flat$", [&] { return flatOf(get); });
    // 21. children of plain containers
    // The children's markup is often most of the text: when no later step can touch it,
    // it waits aside behind one mark and the steps below go over the component's own
    // markup only. Later steps fill the holes of kLaterHoles and tidy class attributes;
    // markup holding none of those holes, no class attribute to tidy and ending in ">",
    // behind the line break that leads it, gives them nothing to find in it or across its
    // ends. The mark is a character that no document can hold. A writer that wraps the
    // whole text (an action's drop-down) sees it all.
    //
    // The fills stay kept as long as nothing reads or writes the text but them: where a
    // step does, the kept fills are written first (Holes::apply), so that a component
    // without children or a writer of its own is written in one pass at the end.
    // The children's markup, each child's apart: indented as one text straight into the
    // value, or, set aside, into the component's markup at the end.
    Pieces children;
    int depth = 1;
    bool aside = false;
    bool idOrMark = false;
    if (kc.plain) {
        partPieces(kc.body ? c.name + QStringLiteral("_panel") : c.name, children);
        // One scan of each child's "$" serves both the escapes turned before they are
        // indented (as bs2::indent turns them) and the holes a later step would fill:
        // indenting adds tabs after line breaks, which no hole spans, so it moves no hole
        // and makes none. Each child's markup ends in a line break, which no hole spans
        // either, so a child's holes are those of the joined text.
        bool later = false;
        // What a child set aside was looked at where it was set aside, and passed the same
        // tests as below: it holds none of these holes nor a class to tidy, and ends in ">".
        // Turning an escape puts a tab or a line break in its place, neither of which a
        // class attribute to tidy holds: a tidy child stays tidy.
        // Whether a child, at any depth, holds "$id$" or kWrapperMark is kept too: the
        // wrapper looks for them in what is set aside (see asideHolds).
        for (Piece& child : children) {
            const int found = signsIn(child.text, u'$', kWrapperMark);
            if (found & 1) {
                const Turned turned = turnEscapes(child.text);
                later = later || turned.later;
                idOrMark = idOrMark || turned.id;
                if (child.mark >= 0) // the child's own markup holds only its mark
                    child.mark = child.text.indexOf(kAsideMark);
            }
            if ((found & 2) || (child.mark >= 0 && m_aside[size_t(child.aside)].idOrMark))
                idOrMark = true;
        }
        // Two tabs where the template nests the children a level down.
        depth = kind == QLatin1String("TJInputGroup") || kind == QLatin1String("TJWebview") ? 2 : 1;
        // Indented, the children end where the last one's last line does (indenting drops
        // the break that ends a text); a class attribute to tidy spans no line break.
        if (mayDefer && holes.has(u"$children$") && !later && endInTag(children) && !anyClassToClean(children) && !holes.mayContain(kAsideMark) &&
            (!m_bootstrap || get("action").isEmpty())) {
            aside = true;
            holes.put(u"$children$", QStringLiteral("\r") + kAsideMark);
        } else {
            holes.fill(u"$children$", [&] {
                QString value;
                if (children.isEmpty()) {
                    value = QStringLiteral("\r");
                } else {
                    value += QLatin1Char('\r');
                    appendPieces(value, children.data(), children.size(), depth);
                }
                return value;
            });
        }
    }
    // 22. kinds written here; the holes are looked for again only in a text changed here
    // or by a writer (the scan is most of what a small component's fills cost).
    const bool writtenHere = k == K::Anchor || k == K::Html || k == K::Script || k == K::Iframe || k == K::PageComponents;
    if (writtenHere)
        holes.apply();
    if (k == K::Anchor)
        t = QStringLiteral("\t<div id=\"") + escAttr(htmlId) + QStringLiteral("\"><a name=\"") + escAttr(get("anchorName")) + QStringLiteral("\"></a></div>");
    else if (k == K::Html) { // in a box of its own, so that the block keeps its place and height in the flow
        const QString height = get("height").trimmed();
        const QString box = F::isInteger(height) ? QStringLiteral(" style=\"height:") + height + QStringLiteral("px\"") : QString();
        t = QStringLiteral("\t<div id=\"") + escAttr(htmlId) + QStringLiteral("\" class=\"tv_html tv_full\"") + box + QLatin1Char('>') +
            get("mutiText") + QStringLiteral("</div>");
    }
    else if (k == K::Script)
        t = r.createScriptHtml(c, t, kind, style);
    else if (k == K::Iframe || k == K::PageComponents) {
        const QString src = escAttr(r.resolveLink(get("PanelLink"), QStringLiteral("src")));
        const QString border = get("Border") == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        const QString scroll = k == K::PageComponents ? QStringLiteral("no")
                               : get("ScrollBar") == QLatin1String("1") ? QStringLiteral("no")
                               : get("ScrollBar") == QLatin1String("0") ? QStringLiteral("yes")
                                                                        : QStringLiteral("auto");
        if (!style.isEmpty()) {
            replaceAll(t, u"$iframeSrc$", src);
            replaceAll(t, u"$iframeBorder$", border);
            replaceAll(t, u"$iframeScroll$", scroll);
        } else {
            t += QStringLiteral("<iframe id=\"") + escAttr(htmlId) + QStringLiteral("\" name=\"") + escAttr(htmlId) + QStringLiteral("\" src=\"") + src +
                 QStringLiteral("\" frameborder=\"") + border + QStringLiteral("\" scrolling=\"") + scroll + QStringLiteral("\"></iframe>\r");
        }
    }
    if (writtenHere)
        holes.changed();
    // 23. kind writers
    if (Writer w = kc.writer[m_bootstrap ? 0 : 1]) {
        if (k == K::Table && styleField(c, QStringLiteral("dataGridSign")) == QLatin1String("datetable"))
            w = &Create2Renderer::createDataTableHtml;
        holes.apply();
        // Nothing after this wraps the whole text where there is no action.
        m_wrapperMayAside = mayDefer && k == K::Other && (!m_bootstrap || get("action").isEmpty());
        m_wrapperAside = false;
        t = (this->*w)(c, t, kind, style);
        holes.changed();
        if (std::exchange(m_wrapperAside, false)) {
            // The content's children wait behind the mark, indented by two tabs there.
            aside = true;
            depth = 2;
            idOrMark = true;
            children = std::move(m_wrapperLines);
            m_wrapperLines.clear();
        }
    }
    // 24.
    if (k == K::Switch || k == K::UpDownEdit || k == K::ComboBox) {
        const bool show = get("hideLabels") == QLatin1String("1");
        holes.fill(u"$labelInputLeft$", [&] { return labelRowStartOf(get, show); });
        holes.put(u"$labelInputRight$", labelRowEnd(show));
    }
    // 25. menus and actions
    if (m_mui && k == K::MenuPop) {
        holes.apply();
        t = createMuiMenuPopHtml(c, t, kind, style);
        holes.changed();
    }
    // A horizontal menu's items are a tree like the vertical menu's; its style's fields lay
    // them out as a bar.
    if (m_bootstrap && (k == K::MenuV || k == K::MenuH)) {
        holes.apply();
        t = createMenuVHtml(c, t, kind, style);
        holes.changed();
    }
    if (m_bootstrap)
        applyComponentAction(c, holes, t);
    // 26.
    holes.fill(u"$backcolorType$", [&] {
        return m_bootstrap && (k == K::Panel || k == K::ExtPanel) &&
                       get("backcolorType") != QLatin1String("default")
                   ? escAttr(QStringLiteral(" bg-") + get("backcolorType"))
                   : QString();
    });
    if (m_bootstrap && kc.container)
        holes.fill(u"$isRow$", [&] { return get("isRow") == QLatin1String("1") ? QString() : QStringLiteral(" row"); });
    // 27. content
    holes.fill(u"$content$", [&] {
        return contentOf(get, k == K::Label && href().trimmed() != QLatin1String("#") && !r.titleLogoNames.contains(c.name), href, tgt);
    });
    // 28. input groups
    if (m_bootstrap && m_inputGroups && (kc.addon || k == K::Button) && r.isInputGroup(c.pareant)) {
        holes.apply();
        if (kc.addon)
            t = QStringLiteral("<span class=\"input-group-addon\">\r") + bs2::indent(t, 1) + QStringLiteral("\r</span>");
        else
            t = QStringLiteral("<div class=\"input-group-btn\">\r") + bs2::indent(t, 1) + QStringLiteral("\r</div>");
    }
    // Where the canvas leaves it as the user put it, it stands there: its markup in a box
    // at its place, of its size, in the part that holds it. A style that places the
    // component itself (by its own rule, from its position) needs no box.
    if (m_partsLeftAlone)
        holes.apply();
    if (m_partsLeftAlone && !isBlank(t) && !placesItself(c) && placedByUser(c)) {
        const int left = r.intOf(c, QStringLiteral("left"), true), top = r.intOf(c, QStringLiteral("top"), true);
        const int width = r.intOf(c, QStringLiteral("width"), true), height = r.intOf(c, QStringLiteral("height"), true);
        t = QStringLiteral("<div class=\"tv_at\" style=\"left:%1px;top:%2px;width:%3px;height:%4px\">").arg(left).arg(top).arg(width).arg(height) + t +
            QStringLiteral("</div>");
    }
    // 29. - 30.
    holes.apply();
    const bool tidy = !bs2::hasClassToClean(t);
    if (!tidy)
        bs2::cleanClasses(t);
    if (aside) {
        const qsizetype at = t.indexOf(kAsideMark);
        if (at < 0 || t.indexOf(kAsideMark, at + 1) >= 0) {
            // A value written after the children brought the mark in too: write the
            // component again with its children in place.
            r.linkActions = linkActionsAtStart;
            r.writingPopPanel = popPanelAtStart;
            m_path.pop_back();
            guard.on = false;
            m_deferOff = true;
            return writeComponent(c, mode, list);
        }
        // The children stay aside: the writer that takes this markup copies them in for
        // the mark, at its level, with the tabs of the levels between.
        Aside kept;
        kept.depth = depth;
        kept.idOrMark = idOrMark;
        kept.children.reserve(size_t(children.size()));
        for (Piece& child : children) {
            kept.size += sizeOf(child);
            kept.children.push_back(std::move(child));
        }
        m_aside.push_back(std::move(kept));
        // A line break added at the end completes no class attribute to tidy.
        t += QLatin1Char('\r');
        return {std::move(t), at, int(m_aside.size() - 1), tidy};
    }
    t += QLatin1Char('\r');
    if (isBlank(t))
        return {};
    return {std::move(t), -1, -1, tidy};
}
