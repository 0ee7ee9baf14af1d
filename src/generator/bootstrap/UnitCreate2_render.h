#pragma once
#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "generator/sitegen_page.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

class TFormCreate2Run;
namespace sitegen {
struct StyleEntry;
}

// Markup of the components of one Bootstrap or MUI page, its body and its style rules. A
// renderer lives for one page write; it reads the run's page, styles and per-page state
// and changes only the state the writers share (writingPopPanel, linkActions, tabs).
class Create2Renderer {
public:
    explicit Create2Renderer(TFormCreate2Run& run);

    // The page body, the filled body template followed by "\r", in pieces that follow
    // each other: the page is written from its pieces.
    using BodyPieces = QVarLengthArray<QString, 8>;
    void createBodyPieces(const QString& htmlFile, BodyPieces& pieces);
    void createPageCss();

    // mode "all" with a list of the only kinds to write, or a list of kinds to leave out.
    QString createComponentHtml(const sitegen::Comp& c, const QString& mode, const QString& list);
    QString getPropertyStyleField(const QString& kind, const QString& group, const QString& item, const QString& field) const;

    using Writer = QString (Create2Renderer::*)(const sitegen::Comp&, const QString&, const QString&, const QString&);
    struct Dispatch {
        QStringView kind;
        char framework; // 'B' Bootstrap, 'M' MUI, '*' both
        Writer writer;
    };
    static const Dispatch kDispatch[];

    // ---- tabs, navigation, menus ----
    QString createMuiTabControlHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createBootstrapTabControlHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createMuiNavigationHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createBootstrapNavigationHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createMuiMenuPopHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createMenuVHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createModelPageHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);

    // ---- actions, drop-downs, image maps, lists ----
    struct Action {
        QString content, cls, dropButton, toggle;
    };
    Action resolveAction(const QString& action);
    QString applyComponentAction(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    // The same on a text being filled through `holes`.
    void applyComponentAction(const sitegen::Comp& c, sitegen::Holes& holes, QString& t);
    QString createDropdownMenu(const QString& action);
    QString createPopPanelContent(const QString& action);
    QString menuTypeOf(const QString& action) const;
    QString addTabAttributes(const QString& url, const QString& title, const QString& icon);
    QString createImageMap(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createListHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    bool isListCell(const QString& cell) const;

    // ---- panels and part composites ----
    QString createLinkAarrowHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createTextLiHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createExtPanelHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createInfoboxHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createMediaHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createDialogHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createListTableHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createWrapperHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);

    // ---- tables ----
    QString createTableHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createDataTableHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);

    // ---- option lists, accordions, breadcrumbs, pagers, carousels ----
    QString createComboBoxHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createListBoxHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createMuiAccordionHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createBootstrapAccordionHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createPathNavigationHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createPagingHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createMuiTurnsHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);
    QString createBootstrapTurnsHtml(const sitegen::Comp& c, const QString& t, const QString& kind, const QString& style);

    // The components whose pareant is `part`, written in document order without side slips
    // and pop menus, joined without separator.
    QString partChildren(const QString& part);

    // A component's markup as written inside the page: a plain container's children may
    // wait aside behind one mark sign (at `mark`) until the outermost writer that takes the
    // markup copies it out, with the tabs of every level on the way, in one pass.
    struct Piece {
        QString text;
        qsizetype mark = -1; // where the mark stands in the text, -1 for none
        int aside = -1;      // the children it stands for, in m_aside
        // Known to hold no class attribute that bs2::cleanClasses would change (its writer
        // looked): a text changed after must not keep it unless the change cannot make one.
        bool tidy = false;
    };
    using Pieces = QVarLengthArray<Piece, 16>;
    // Stands for a container's children while its own markup is finished and, after, until
    // they are copied in. A caption may bring the sign along (a document can hold it, though
    // no well-formed one does): a piece's mark is known by its place. Only a set-aside
    // container's own markup, which the writer saw holding one sign, is searched for it.
    static constexpr QChar kAsideMark{0xFFFF};
    // What the wrapper marks where its content's children go.
    static constexpr char16_t kWrapperMark = 0xFFFE;

private:
    // Whether a list, picture grid or table keeps to the part limit; one that does not is
    // reported and left out.
    bool partsFit(const sitegen::Comp& c);
    // A leaf written from its template split once a page into literal runs and holes, each
    // value worked out as writeComponent works it out; false, with nothing written or
    // registered, where the result could differ from what filling one hole after another gives.
    struct PreparedTemplate {
        QString text; // keeps the template's data, by which it is found
        struct Hole {
            qsizetype at, size;
            quint8 id;
            quint8 slot; // where its value is kept while a component is written
            bool emptyBefore, emptyAfter; // another hole right before it, after it
        };
        QVarLengthArray<Hole, 24> holes;
        quint64 present = 0; // the holes it holds, a bit each
        qint8 slot[64];      // by hole, where its value is kept; -1 for a hole it does not hold
        qint8 valueCount = 0;
        PreparedTemplate() { std::fill(std::begin(slot), std::end(slot), qint8(-1)); }
        bool usable = false;
    };
    static void prepare(PreparedTemplate& p, const QString& t);
    // The template split once for every page its thread writes (the style entries are the
    // run's): found by the template's data, which the split keeps.
    static std::shared_ptr<const PreparedTemplate> preparedOf(const QString& t);
    struct EntryTemplate;
    // `e` is the component's entry's: its template is the component's.
    bool writePrepared(const sitegen::Comp& c, quint8 kind, EntryTemplate& e, Piece& out);
    // A combo box's option list as createComboBoxHtml writes it, where no option links
    // anywhere and no name holds a "$"; false, with nothing worked out, elsewhere.
    bool plainComboOptions(const sitegen::Comp& c, QString& options);
    // createComponentHtml, children set aside where they can be.
    Piece writeComponent(const sitegen::Comp& c, const QString& mode, const QString& list);
    // partChildren, children set aside where they can be.
    void partPieces(const QString& part, Pieces& written);
    // A piece's markup with what it set aside in place, appended to `out`.
    void appendPiece(QString& out, const Piece& piece);
    // Appends what sitegen::indentLines gives for the pieces joined, each as appendPiece
    // would write it (see bs2::IndentPass): what is set aside goes in, indented by its own
    // tabs and those of every level it was set aside at.
    void appendPieces(QString& out, const Piece* pieces, qsizetype count, int n, int first = -1);
    void addPiece(bs2::IndentOut& out, bs2::IndentPass& pass, const Piece& piece);
    qsizetype sizeOf(const Piece& piece) const;
    // Whether what the piece set aside, at any depth, holds the hole or the sign.
    bool asideHolds(const Piece& piece, QStringView hole, QChar sign) const;
    // The children of a plain container set aside, with the tabs they are indented by there.
    struct Aside {
        std::vector<Piece> children;
        int depth = 1;
        qsizetype size = 0; // their signs, and those they set aside, before indenting
        bool idOrMark = true; // they, at any depth, may hold "$id$" or kWrapperMark
    };
    std::vector<Aside> m_aside;

    QString styleField(const sitegen::Comp& c, const QString& field) const;
    // The style entry of a component's kind and style. A page's components share their
    // kind and style texts (the index reads each once): the same two texts find the entry
    // found for them before without a compare of their letters. A slot keeps the texts it
    // was found for, so their data stays theirs while the slot holds them.
    const sitegen::StyleEntry* entryOf(const sitegen::Comp& c) const;
    struct KnownEntry {
        QString kind, style;
        const sitegen::StyleEntry* entry = nullptr;
        bool known = false;
    };
    static constexpr size_t kKnownEntries = 64;
    mutable std::array<KnownEntry, kKnownEntries> m_knownEntries;
    // What the writer knows of a kind, by the kind's text as the index shares it (see
    // entryOf); the class lives as long as the program.
    struct KnownKind {
        QString kind;
        const void* kindClass = nullptr;
    };
    std::array<KnownKind, 16> m_knownKinds;
    // The fields of a style entry that every component of it asks for (empty without an
    // entry), read once a page: a page meets few entries.
    struct EntryTemplate {
        const sitegen::StyleEntry* entry = nullptr;
        QString html, colourSign, heightSign; // "html", "buttonColorSign", "buttonHeightSign"
        std::shared_ptr<const PreparedTemplate> prepared; // its template split for writePrepared, once asked for
        // The colour and size classes the prepared writer last gave for a value: the
        // components of an entry mostly share theirs.
        QString colourOf, colour, heightOf, height;
        bool colourKnown = false, heightKnown = false;
    };
    EntryTemplate& templateOf(const sitegen::StyleEntry* entry);
    QString link(const QString& value) const;   // resolveLink with "herf"
    QString target(const QString& value) const; // resolveTarget
    int intOf(const sitegen::Comp& c, const QString& element) const;
    int intText(const sitegen::Comp& c, const QString& element, const QString& text) const;
    // An item's link in tabs mode: tab attributes, href "#" and no target; else its toggle.
    QString itemAttributes(QString& href, QString& tgt, const QString& action);
    QString tabControl(const sitegen::Comp& c, const QString& t, bool bootstrap);
    struct MenuTree; // a tree menu's style fields and item columns, read once a menu
    QString createMenuTree(const sitegen::Comp& c, const QString& parentId, int level, const MenuTree& menu, QSet<QString>& expanded);
    QString toolGroups(const QList<const sitegen::Comp*>& side, bool right, const QString& field, const QString& ulField,
                       const QString& liField);
    QString sheetChildren(const QString& sheet);
    // Returns where in the sheet's pending text the rule's declarations start.
    qsizetype writeRule(const QString& selector, const QString& body, const QString& rWidth, const QString& rHeight);
    void createPropertyStyleCss(const sitegen::Comp& c, const QString& kind, const QString& property, const QString& value);
    void createComponentCss(const sitegen::Comp& c);
    // What the style rules ask of a kind, worked out once a page for each kind text the
    // index shares (see entryOf): the rules of every component ask it.
    struct CssKind {
        quint64 page; // the page it was taken for
        const QChar* kind; // the text's data, which the page's components keep while the sheet is written
        qsizetype size;
        quint32 facts;
        quint64 notFor;
    };
    struct CssKinds; // held by createPageCss while it runs
    CssKinds* m_cssKinds = nullptr;
    const CssKind& cssKindOf(const QString& kind);

    TFormCreate2Run& r;
    // The style entry of the component being written, looked up once as its writing
    // begins: its writers ask for many fields of it. Others' are looked up in the run's table.
    const sitegen::Comp* m_entryComp = nullptr;
    const sitegen::StyleEntry* m_entry = nullptr;
    bool m_bootstrap = false;
    bool m_mui = false;
    bool m_inputGroups = false; // the page holds an input group
    bool m_partsLeftAlone = false; // the page holds a kind of kPartsLeftAlone
    static const QString kPartsLeftAlone[3];
    // Whether the component stands, at any depth, in a part of a kind of kPartsLeftAlone.
    bool placedByUser(const sitegen::Comp& c) const;
    // Whether the component's style places it by its own rule ("absolute" or "noalign" layout).
    bool placesItself(const sitegen::Comp& c) const;
    // Names of the components being written, outermost first: a repeat is a cycle.
    QVarLengthArray<const QString*, 16> m_path;
    bool m_deferOff = false; // the next component written keeps its children in place
    // The wrapper's content children may wait aside like a plain container's (see
    // createWrapperHtml): whether the wrapper being written may leave them so, and whether
    // it did, with them here.
    bool m_wrapperMayAside = false;
    bool m_wrapperAside = false;
    Pieces m_wrapperLines;
    // Whether the last of the children ends in ">" (or in its mark), behind the line break
    // that ends it: nothing written after them makes a hole or a class attribute across it.
    static bool endInTag(const Pieces& children);
    static bool anyClassToClean(const Pieces& children);
    // Whether the children, written after their container's markup is finished, give what
    // they give written in it: none holds a hole that a step after the kind writers fills,
    // none a class attribute to tidy, and the last ends in a tag.
    static bool mayStayAside(const Pieces& children);
    // What the templates met on this page hold, by their data: a template is scanned once
    // a page, not once a component. Style rules keep the holes they hold too.
    QHash<const QChar*, sitegen::Holes::Layout> m_layouts;
    struct RuleLayout {
        sitegen::Holes::Layout layout;
        quint64 unfilled = 0;
    };
    QHash<const QChar*, RuleLayout> m_ruleLayouts;
    // Style rules (address | width taken) that came out blank, with the elements they read.
    QHash<quintptr, quint64> m_blankRules;
    QVarLengthArray<EntryTemplate, 16> m_templates;
};

namespace bs2 {
// A component's element texts by literal name. The component's entry keeps each text it
// took from the document, and most names a writer asks for are not there (its filter says
// so at once): a look-up there costs less than keeping a list of the texts read here.
class Fields {
public:
    explicit Fields(const sitegen::Comp& c) : m_c(c) {}
    // A literal's length and letters are known here: its tag is worked out once, by the
    // compiler, and the text is not copied.
    template <qsizetype N>
    const QString& operator()(const char (&element)[N]) const
    {
        return m_c.field(QLatin1String(element, N - 1), sitegen::Comp::nameTag(element, N - 1));
    }
    template <class P, std::enable_if_t<std::is_same_v<std::decay_t<P>, const char*> || std::is_same_v<std::decay_t<P>, char*>, int> = 0>
    QString operator()(P element) const
    {
        return m_c.get(QLatin1String(element, qsizetype(std::strlen(element))));
    }

private:
    const sitegen::Comp& m_c;
};

using sitegen::Holes;

// Child element texts of a list element ("list"/"name" and the like), missing entries empty.
QStringList entries(const platform::XmlNode& list);
// Class clean-up: empty class attributes go, a leading blank in one goes.
void cleanClasses(QString& t);
// Whether the text holds a class attribute that cleanClasses would change.
bool hasClassToClean(QStringView t);
} // namespace bs2
