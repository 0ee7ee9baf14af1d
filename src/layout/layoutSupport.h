#pragma once
#include "platform/controls.h"
#include "platform/rounding.h"
#include "platform/xml.h"
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// What every layout pass shares: one index of the page's entries built per pass,
// value reading that never adds elements, and the one way geometry is applied.
namespace layout {

// Text of an entry's element; a missing element reads as empty and is not created.
QString val(const platform::XmlNode& entry, const QString& element);
// Fixed element names (string literals, looked up by address) are read through a cache
// while a pass runs: a pass reads the same few elements of every entry many times.
QString val(const platform::XmlNode& entry, const char* element);
// The integer of such an element's text, parsed once while the text holds; anything
// else (empty or missing included) is no value.
std::optional<int> intVal(const platform::XmlNode& entry, const char* element);
// The integer such an element must hold: EConvertError naming `what` otherwise.
int needInt(const platform::XmlNode& entry, const char* element, const QString& what);
// The entry's left, top, width and height, each as needInt gives it (named by its element).
struct Bounds {
    int left, top, width, height;
};
Bounds needBounds(const platform::XmlNode& entry);
// The cache is used from the outermost pass's start to its end and kept between passes;
// its nodes are looked up again whenever any node was added or removed, and its texts are
// checked against the tree whenever a text was set other than geometry (left, top, width,
// height) through setVal or setIntVal in a pass.
void beginValueCache();
void endValueCache();
void setVal(platform::XmlNode entry, const QString& element, const QString& text);
// The same for a fixed element name; during a pass it writes through the node the cache holds.
void setVal(platform::XmlNode entry, const char* element, const QString& text);
// Writes the decimal text of a number unless the element already holds exactly that text.
void setIntVal(platform::XmlNode entry, const char* element, int value);

// The integer of an integer text; anything else (empty included) is no value.
std::optional<int> intOf(const QString& text);
// The integer of a text that must hold one: EConvertError otherwise.
int needInt(const QString& text, const QString& what);
// A value of one child that should be an integer when given: a blank text is no
// value; any other non-integer is logged under the pass's number and counts as absent,
// so one broken child never stops the others.
std::optional<int> optInt(const platform::XmlNode& entry, const QString& element, int passNumber);
std::optional<int> optInt(const platform::XmlNode& entry, const char* element, int passNumber);
// Logs a failure under a number without leaving the caller.
void logBadValue(int passNumber, const QString& message);

inline int near(double v) { return static_cast<int>(platform::roundHalfEven(v)); }

class StyleFlags;

// Entries of the page in document order, with lookups built once.
class PageIndex {
public:
    explicit PageIndex(platform::XmlDocument& doc) { rebuild(doc); }
    void rebuild(platform::XmlDocument& doc);
    // Rebuilds only when the entries, their order, names or parents are not those of the
    // last build, or the document is another; a pass keeps the index of the one before.
    void refresh(platform::XmlDocument& doc);

    int count() const { return static_cast<int>(m_entries.size()); }
    const platform::XmlNode& at(int i) const { return m_entries[i]; }
    // First entry of that name, or a null node.
    platform::XmlNode entry(const QString& name) const;
    int indexOf(const QString& name) const { return m_byName.value(name, -1); }
    // What the passes read of an entry besides its geometry, read again after any tree
    // change but the layout's own writes of geometry; kept side by side for the passes
    // that go through every entry, with the entry's live control and move overlay.
    // What the flow passes read besides: held apart and made when first asked for, as
    // most passes over most pages never ask.
    struct Flow {
        // Read with the first flowFacts call after the name and kind.
        bool read = false;
        QString style, alignment, lableAlign, hideLabels;
        // The grid and offset elements of one screen band, read when first asked for.
        const char* bandGrid = nullptr;
        QString grid, offset;
    };
    struct Facts {
        quint64 structure = ~quint64(0), texts = ~quint64(0);
        QString name, type;
        std::unique_ptr<Flow> flow;
        // The layout flags of the kind and style, taken once per pass.
        quint64 flagsPass = 0;
        QString flags;
        qint8 pin = -1; // what the flags pin the entry to, worked out by the pinning pass
        QPointer<platform::TControl> control, moveOverlay;
    };
    Facts& facts(int i) const;
    // The elements the flow passes read (style, alignments, hidden labels).
    Flow& flowFacts(int i) const;
    // The entry's `type` (its facts' type).
    const QString& type(int i) const { return facts(i).type; }
    // The live control of the entry's name, or null; looked up by name only when the tree
    // changed or the one found before has gone or left the main window's registry.
    platform::TControl* control(int i) const;
    // The grid and offset texts of the entry for a screen band's elements.
    void bandTexts(int i, const char* grid, const char* offset, QString& gridText, QString& offsetText) const;
    // The layout flags of the entry's kind and style for the running pass.
    const QString& flags(int i, StyleFlags& cache) const;
    // Entries whose `pareant` equals the name, in document order.
    const QList<int>& exact(const QString& pareant) const;
    // Entries whose `pareant` equals the name or begins with it and "_", in document order.
    QList<int> members(const QString& container) const;

private:
    bool stillHolds(const platform::XmlDocument& doc) const;

    QList<platform::XmlNode> m_entries;
    QStringList m_names, m_pareants; // per entry, as built
    QHash<QString, int> m_byName;
    QHash<QString, QList<int>> m_exact;
    QHash<QString, QList<int>> m_underPrefix; // pareant begins with key + "_"
    mutable std::vector<Facts> m_facts;
    const platform::XmlDocument* m_doc = nullptr;
    // Node and foreign text counts when last found to hold: unchanged, nothing moved.
    quint64 m_structure = 0, m_texts = 0;
};

// TFormLayout::getInnerWidth (width) or getInnerHeight of a container whose control and
// its className() the caller has already looked up (null when there is none).
int innerExtent(const QString& container, platform::TControl* c, const QString& className, bool width);

// The live control of a component; EAccessError when there is none.
platform::TControl* control(const QString& name);
platform::TControl* controlOrNull(const QString& name);

// Sets a control's bounds when they differ; writes them into the entry as the control
// then holds them and gives the move overlay and the multi-selection frame the same
// bounds. `tableType` asks for a table to keep its proportions. True when it changed.
bool applyBounds(platform::XmlNode entry, platform::TControl* c, const QRect& r, const QString& tableType = {});
// Writes a control's current bounds into its entry, only the elements that differ.
void writeBounds(platform::XmlNode entry, const platform::TControl* c);
// Gives the overlays of a component the bounds of its control when they exist.
void followOverlays(const QString& name, const platform::TControl* c);
// The same with the move overlay found before: `moveOverlay` keeps it for the next call
// while it lives in the main window's registry; the caller forgets it when the tree changes.
void followOverlays(const QString& name, const platform::TControl* c, QPointer<platform::TControl>& moveOverlay);
// The texts set in any document since start, less the geometry the layout passes wrote
// through setVal and setIntVal: a reader of any other element holding what it read knows
// it still holds while this and platform::xmlStructureChanges() are unchanged.
quint64 foreignTextChanges();
// The number of the running outermost pass (or of the next one between passes).
quint64 passSerial();

// After a pass moved something: the single selection is selected again, several are
// framed again, none shows an empty sheet. `quietReselect` keeps the re-selection
// from opening a collapsed accordion panel.
void refreshSelection(bool quietReselect);

// The page document of the current tab written straight to its file and read back;
// the open document is kept when either fails (EFileError is raised).
void writePageFile();

// Moves the `nameList` and `componet` children at `from` so that they stand before
// the children that held index `to` (last when `to` is the count). False when the
// order stays as it was.
bool moveEntryBefore(platform::XmlDocument& doc, int from, int to);

// What was worked out from texts met lately, found again by where the texts lie instead of
// by hashing them: a page's children of a kind share their kind's, style's and flags'
// texts (see `shared`), so a pass meets the same few texts again and again. A slot holds
// its texts' data, so no data met is let go and reused for another text while it is kept.
template <typename Value, size_t Keys = 1>
class TextMemo {
public:
    // Looked up by views, so a look-up copies no text.
    using Key = std::array<QStringView, Keys>;
    Value* find(const Key& key)
    {
        Slot& s = slotOf(key);
        if (!s.held)
            return nullptr;
        for (size_t k = 0; k < Keys; ++k)
            if (s.texts[k].constData() != key[k].data() || s.texts[k].size() != key[k].size())
                return nullptr;
        return &s.value;
    }
    Value& keep(const std::array<QString, Keys>& texts, Value value)
    {
        Key key;
        for (size_t k = 0; k < Keys; ++k)
            key[k] = texts[k];
        Slot& s = slotOf(key);
        s.texts = texts;
        s.value = std::move(value);
        s.held = true;
        return s.value;
    }

private:
    struct Slot {
        std::array<QString, Keys> texts;
        Value value{};
        bool held = false;
    };
    // A page's few dozen kinds and styles, spread by a multiplicative hash of where they lie.
    static constexpr int kSlotBits = 6;
    Slot& slotOf(const Key& key)
    {
        quint64 h = 0;
        for (const QStringView k : key)
            h = (h ^ quint64(reinterpret_cast<quintptr>(k.data()))) * 0x9E3779B97F4A7C15ull;
        return m_slots[h >> (64 - kSlotBits)];
    }
    Slot m_slots[size_t(1) << kSlotBits];
};

// Layout flag text of a kind and style, cached for one pass.
class StyleFlags {
public:
    QString of(const QString& type, const QString& style);

private:
    QHash<QString, QHash<QString, QString>> m_cache; // by kind, then style
    TextMemo<QString, 2> m_recent;
};
// True when a ";"-list holds the word (case-insensitive, trimmed).
bool hasFlag(const QString& flags, const QString& word);

} // namespace layout
