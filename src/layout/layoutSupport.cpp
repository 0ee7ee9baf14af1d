#include "layout/layoutSupport.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/layoutPass.h"
#include "layout/mainLayout.h"
#include "mainwindow/kinds.h"
#include "platform/errors.h"
#include "platform/xmlchanges.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

using platform::XmlNode;

namespace layout {

namespace {

// The values the passes read, per entry: one record per entry node holding the elements
// read from it so far, kept from pass to pass. A field's node is used only while no node
// of any document was added or removed since it was looked up, and its text only while
// no text was set but by setVal, which gives the fields it wrote their new texts;
// otherwise the text is checked against the tree. Reads of one entry come in runs, so
// the last record is remembered.
struct ValueField { // one cache line on 64-bit: a pass reads many entries' fields
    QString value;
    quint64 structure = 0; // platform::xmlStructureChanges() when looked up
    quint64 texts = 0;     // foreignTexts() when `value` was last known good
    int integer = 0;
    quint16 id = 0;        // of its element name
    bool known = false;    // `value` is the tree's while both stamps hold
    qint8 number = -1;     // -1 not parsed yet, 0 no integer, 1 `integer` holds it
    pugi::xml_node child;  // the element, or empty when the entry had none
    pugi::xml_node text;   // its single plain text node when it had exactly one
};

constexpr int kIndexedIds = 128;

struct EntryRecord {
    const void* entry = nullptr;
    quint64 pass = 0; // the last pass that read it
    std::vector<ValueField> fields;
    // Elements with ids in the array found missing, while no node was added or removed
    // since `absentStructure`: most elements a pass asks of an entry are not there, and a
    // bit each holds that as well as a field would.
    quint64 absentStructure = 0;
    quint64 absent[kIndexedIds / 64] = {};
    bool knownAbsent(quint16 id, quint64 structure) const
    {
        return id < kIndexedIds && absentStructure == structure && (absent[id >> 6] >> (id & 63)) & 1;
    }
    void noteAbsent(quint16 id, quint64 structure)
    {
        if (absentStructure != structure) {
            absentStructure = structure;
            std::fill(std::begin(absent), std::end(absent), 0);
        }
        absent[id >> 6] |= quint64(1) << (id & 63);
    }
    // The element ids of the first fields, in the fields' order: a short scan of one
    // cache line finds a field, where a table by id would make each of a page's
    // thousands of records over twice as large. Later fields are searched for.
    static constexpr size_t kKeyed = 12;
    quint16 keys[kKeyed] = {};
    ValueField* find(quint16 id)
    {
        const size_t n = fields.size(), keyed = std::min(n, kKeyed);
        for (size_t i = 0; i < keyed; ++i)
            if (keys[i] == id)
                return &fields[i];
        for (size_t i = keyed; i < n; ++i)
            if (fields[i].id == id)
                return &fields[i];
        return nullptr;
    }
    ValueField& add(quint16 id)
    {
        // Grown a few at a time: an entry is read for a dozen or so elements, and a page's
        // thousands of records would otherwise hold up to twice the room they use.
        if (fields.size() == fields.capacity())
            fields.reserve(fields.size() + 4);
        if (fields.size() < kKeyed)
            keys[fields.size()] = id;
        ValueField& f = fields.emplace_back();
        f.id = id;
        return f;
    }
};
static_assert(sizeof(EntryRecord) <= 96, "a page holds one record per entry");

// Element names get small ids, so a record finds a field without comparing names: the
// literals are looked up by address, and literals of the same text share their id.
struct ElementIds {
    std::vector<const char*> keys;
    std::vector<quint16> ids;
    QHash<QByteArray, int> byText;
};
ElementIds g_elementIds;

quint16 elementId(const char* element)
{
    ElementIds& t = g_elementIds;
    if (t.keys.empty()) {
        t.keys.assign(256, nullptr);
        t.ids.assign(256, 0);
    }
    const auto hashOf = [](const char* p) {
        const auto a = reinterpret_cast<quintptr>(p);
        return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) >> 20);
    };
    size_t mask = t.keys.size() - 1;
    size_t i = hashOf(element) & mask;
    for (; t.keys[i]; i = (i + 1) & mask)
        if (t.keys[i] == element)
            return t.ids[i];
    const QByteArray text(element);
    auto known = t.byText.constFind(text);
    if (known == t.byText.constEnd())
        known = t.byText.insert(text, static_cast<int>(t.byText.size()));
    const auto id = static_cast<quint16>(*known);
    t.keys[i] = element;
    t.ids[i] = id;
    // Kept at most a quarter full; the literals are few.
    size_t used = 0;
    for (const char* k : t.keys)
        used += k != nullptr;
    if (used * 4 > t.keys.size()) {
        std::vector<const char*> keys(t.keys.size() * 2, nullptr);
        std::vector<quint16> ids(keys.size(), 0);
        mask = keys.size() - 1;
        for (size_t k = 0; k < t.keys.size(); ++k) {
            if (!t.keys[k])
                continue;
            size_t j = hashOf(t.keys[k]) & mask;
            while (keys[j])
                j = (j + 1) & mask;
            keys[j] = t.keys[k];
            ids[j] = t.ids[k];
        }
        t.keys.swap(keys);
        t.ids.swap(ids);
    }
    return id;
}

int g_valueCacheDepth = 0;
quint64 g_valuePass = 1;
// Open addressing from entry node to record; a slot holds the record's index + 1.
std::vector<quint32> g_recordSlots;
std::vector<EntryRecord> g_records;
size_t g_lastRecord = SIZE_MAX;
size_t g_readThisPass = 0, g_mostRead = 0;

// Texts set since start other than those setVal set during a pass: setVal gives the
// fields it wrote their new values, so its writes leave the other fields good.
quint64 g_ownTextWrites = 0;
quint64 foreignTexts()
{
    return platform::xmlTextChanges() - g_ownTextWrites;
}

size_t entryHash(const void* entry)
{
    const auto a = reinterpret_cast<quintptr>(entry);
    return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) ^ (a >> 29));
}

quint32& slotOf(const void* entry)
{
    const size_t mask = g_recordSlots.size() - 1;
    for (size_t i = entryHash(entry) & mask;; i = (i + 1) & mask) {
        quint32& s = g_recordSlots[i];
        if (s == 0 || g_records[s - 1].entry == entry)
            return s;
    }
}

EntryRecord& recordOf(const void* entry)
{
    if (g_lastRecord < g_records.size() && g_records[g_lastRecord].entry == entry)
        return g_records[g_lastRecord];
    if ((g_records.size() + 1) * 2 > g_recordSlots.size()) {
        g_recordSlots.assign(std::max<size_t>(4096, g_recordSlots.size() * 2), 0);
        for (size_t r = 0; r < g_records.size(); ++r)
            slotOf(g_records[r].entry) = static_cast<quint32>(r + 1);
    }
    quint32& s = slotOf(entry);
    if (s == 0) {
        g_records.emplace_back().entry = entry;
        s = static_cast<quint32>(g_records.size());
    }
    g_lastRecord = s - 1;
    EntryRecord& r = g_records[g_lastRecord];
    if (r.pass != g_valuePass) {
        r.pass = g_valuePass;
        ++g_readThisPass;
    }
    return r;
}

// Records of entries no pass reads any more (a page closed, entries deleted) are let go
// once they outnumber those a pass reads.
void dropStaleRecords()
{
    g_mostRead = std::max(g_mostRead, g_readThisPass);
    g_readThisPass = 0;
    if (g_records.size() <= 2 * g_mostRead + 4096)
        return;
    g_records.clear();
    std::fill(g_recordSlots.begin(), g_recordSlots.end(), 0);
    g_lastRecord = SIZE_MAX;
    g_mostRead = 0;
}

// Short texts read from the tree share one copy per text: kinds, styles and alignments
// repeat across the page, and a pass then touches few distinct strings.
QString shared(const QString& text)
{
    static QSet<QString> texts;
    if (text.size() > 32)
        return text;
    const auto it = texts.constFind(text);
    if (it != texts.constEnd())
        return *it;
    if (texts.size() > 4096)
        texts.clear();
    texts.insert(text);
    return text;
}

// The field of an element of the entry `e` whose record is `r`, given the change counts.
ValueField& fieldIn(EntryRecord& r, const pugi::xml_node e, quint16 id, const char* element, quint64 structure,
                    quint64 texts)
{
    // What a missing element reads as; only ever read, and given the same number by all.
    static ValueField missing = [] {
        ValueField m;
        m.known = true;
        return m;
    }();
    if (r.knownAbsent(id, structure))
        return missing;
    ValueField* f = r.find(id);
    if (!f) {
        if (id < kIndexedIds && !e.child(element)) {
            r.noteAbsent(id, structure);
            return missing;
        }
        f = &r.add(id);
        f->structure = structure - 1; // looked up below
    }
    // No node added or removed and no text set but by setVal since the value was read:
    // it is still the tree's.
    if (f->known && f->structure == structure && f->texts == texts)
        return *f;
    if (f->structure != structure) {
        f->structure = structure;
        f->child = e.child(element);
        f->text = pugi::xml_node();
    }
    f->texts = texts;
    if (!f->child) {
        f->known = true;
        if (!f->value.isNull()) {
            f->value = QString();
            f->number = -1;
        }
        return *f;
    }
    // The common shape, an element holding one plain text node, is checked against the
    // tree; any other shape is read afresh on every read.
    const pugi::xml_node first = f->child.first_child();
    const bool plain = first && !first.next_sibling() && first.type() == pugi::node_pcdata;
    f->known = plain;
    if (plain && first == f->text && QAnyStringView::equal(f->value, QUtf8StringView(first.value())))
        return *f;
    f->value = shared(XmlNode(f->child).text());
    f->number = -1;
    f->text = plain ? first : pugi::xml_node();
    return *f;
}

ValueField& fieldOf(const XmlNode& entry, const char* element)
{
    const pugi::xml_node e = entry.raw();
    const quint16 id = elementId(element);
    EntryRecord& r = recordOf(e.internal_object());
    return fieldIn(r, e, id, element, platform::xmlStructureChanges(), foreignTexts());
}

int fieldInteger(ValueField& f)
{
    if (f.number < 0) {
        const std::optional<int> v = intOf(f.value);
        f.number = v ? 1 : 0;
        f.integer = v.value_or(0);
    }
    return f.number;
}

const char* const kBoundsElements[4] = {"left", "top", "width", "height"};

} // namespace

void beginValueCache()
{
    ++g_valueCacheDepth;
}

void endValueCache()
{
    if (g_valueCacheDepth > 0 && --g_valueCacheDepth == 0) {
        ++g_valuePass;
        dropStaleRecords();
    }
}

QString val(const XmlNode& entry, const char* element)
{
    if (entry.isNull())
        return QString();
    if (g_valueCacheDepth == 0) {
        const pugi::xml_node n = entry.raw().child(element);
        return n ? XmlNode(n).text() : QString();
    }
    return fieldOf(entry, element).value;
}

std::optional<int> intVal(const XmlNode& entry, const char* element)
{
    if (entry.isNull())
        return std::nullopt;
    if (g_valueCacheDepth == 0)
        return intOf(val(entry, element));
    ValueField& f = fieldOf(entry, element);
    return fieldInteger(f) ? std::optional<int>(f.integer) : std::nullopt;
}

Bounds needBounds(const XmlNode& entry)
{
    int v[4];
    if (g_valueCacheDepth == 0 || entry.isNull()) {
        for (int k = 0; k < 4; ++k)
            v[k] = needInt(entry, kBoundsElements[k], QString::fromLatin1(kBoundsElements[k]));
        return {v[0], v[1], v[2], v[3]};
    }
    // One record and one reading of the change counts for the four.
    static const quint16 ids[4] = {elementId(kBoundsElements[0]), elementId(kBoundsElements[1]),
                                   elementId(kBoundsElements[2]), elementId(kBoundsElements[3])};
    const pugi::xml_node e = entry.raw();
    EntryRecord& r = recordOf(e.internal_object());
    const quint64 structure = platform::xmlStructureChanges(), texts = foreignTexts();
    for (int k = 0; k < 4; ++k) {
        ValueField& f = fieldIn(r, e, ids[k], kBoundsElements[k], structure, texts);
        if (!fieldInteger(f))
            needInt(f.value, QString::fromLatin1(kBoundsElements[k])); // raises the error of the text
        v[k] = f.integer;
    }
    return {v[0], v[1], v[2], v[3]};
}

int needInt(const XmlNode& entry, const char* element, const QString& what)
{
    if (const auto v = intVal(entry, element))
        return *v;
    return needInt(val(entry, element), what); // raises the error of the text
}

QString val(const XmlNode& entry, const QString& element)
{
    if (entry.isNull())
        return QString();
    const XmlNode n = entry.findChild(element);
    return n.isNull() ? QString() : n.text();
}

namespace {

bool isGeometry(const char* element)
{
    return std::strcmp(element, "left") == 0 || std::strcmp(element, "top") == 0 ||
           std::strcmp(element, "width") == 0 || std::strcmp(element, "height") == 0;
}

// After a pass wrote an element's text: its field takes the new text, so the write leaves
// the values read of every other element good. Only the geometry counts so: every other
// element is what the page index's facts and the component list hold, and its write is
// left to the foreign count. So are an empty text, which has no node to check later, and
// a write that added or removed nodes.
// `field` is the written element's field when the caller holds it; otherwise it is found
// by `id`. True when the field took the text as written.
bool noteOwnWrite(const XmlNode& entry, int id, const pugi::xml_node written, const QString& text,
                  quint64 structure, quint64 textsBefore, ValueField* field = nullptr)
{
    if (g_valueCacheDepth == 0 || platform::xmlStructureChanges() != structure)
        return false;
    const pugi::xml_node first = written.first_child();
    const bool plain = first && !first.next_sibling() && first.type() == pugi::node_pcdata;
    if (!plain || !isGeometry(written.name()))
        return false;
    g_ownTextWrites += platform::xmlTextChanges() - textsBefore;
    if (!field && id >= 0) // id < 0: no pass read that element yet
        field = recordOf(entry.raw().internal_object()).find(static_cast<quint16>(id));
    if (!field)
        return false;
    ValueField& f = *field;
    f.structure = structure;
    f.child = written;
    f.text = first;
    const bool asWritten = QAnyStringView::equal(text, QUtf8StringView(first.value()));
    if (asWritten)
        f.value = text;
    else
        f.value = XmlNode(written).text();
    f.number = -1;
    f.known = true;
    f.texts = foreignTexts();
    return asWritten;
}

} // namespace

void setVal(XmlNode entry, const QString& element, const QString& text)
{
    XmlNode n = entry.child(element);
    if (n.text() == text)
        return;
    const quint64 structure = platform::xmlStructureChanges();
    const quint64 texts = platform::xmlTextChanges();
    n.setText(text);
    if (g_valueCacheDepth == 0)
        return;
    noteOwnWrite(entry, g_elementIds.byText.value(element.toUtf8(), -1), n.raw(), text, structure, texts);
}

void setVal(XmlNode entry, const char* element, const QString& text)
{
    if (g_valueCacheDepth == 0 || entry.isNull()) {
        setVal(entry, QString::fromLatin1(element), text);
        return;
    }
    const quint16 id = elementId(element);
    const ValueField& f = fieldOf(entry, element);
    // A missing element is added by the general form, even for an empty text.
    if (!f.child) {
        setVal(entry, QString::fromLatin1(element), text);
        return;
    }
    if (f.value == text)
        return;
    const quint64 structure = platform::xmlStructureChanges();
    const quint64 texts = platform::xmlTextChanges();
    XmlNode n(f.child);
    n.setText(text);
    noteOwnWrite(entry, id, n.raw(), text, structure, texts);
}

namespace {

// Writes a number into the element of a field that has one, unless it holds that text.
void writeInt(const XmlNode& entry, ValueField& f, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const QLatin1StringView text(digits, end - digits);
    if (QAnyStringView::equal(f.value, text))
        return;
    const quint64 structure = platform::xmlStructureChanges();
    const quint64 texts = platform::xmlTextChanges();
    const QString written(text);
    XmlNode(f.child).setText(written);
    // The number written is the number the text reads as.
    if (noteOwnWrite(entry, f.id, f.child, written, structure, texts, &f)) {
        f.number = 1;
        f.integer = value;
    }
}

} // namespace

void setIntVal(XmlNode entry, const char* element, int value)
{
    if (g_valueCacheDepth > 0 && !entry.isNull()) {
        ValueField& f = fieldOf(entry, element);
        if (f.child) {
            writeInt(entry, f, value);
            return;
        }
    }
    setVal(entry, element, QString::number(value));
}

std::optional<int> intOf(const QString& text)
{
    if (!TFormFunction::isInteger(text))
        return std::nullopt;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

int needInt(const QString& text, const QString& what)
{
    if (const auto v = intOf(text))
        return *v;
    throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value (%2)").arg(text, what));
}

void logBadValue(int passNumber, const QString& message)
{
    try {
        throw platform::EConvertError(message);
    } catch (...) {
        logCurrentFailure(passNumber);
    }
}

std::optional<int> optInt(const XmlNode& entry, const char* element, int passNumber)
{
    if (const auto v = intVal(entry, element))
        return v;
    const QString text = val(entry, element);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    logBadValue(passNumber, QStringLiteral("'%1' is not a valid integer value (%2 of %3)")
                                .arg(text, QString::fromLatin1(element), val(entry, "name")));
    return std::nullopt;
}

std::optional<int> optInt(const XmlNode& entry, const QString& element, int passNumber)
{
    const QString text = val(entry, element);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (const auto v = intOf(text))
        return v;
    logBadValue(passNumber, QStringLiteral("'%1' is not a valid integer value (%2 of %3)")
                                .arg(text, element, val(entry, "name")));
    return std::nullopt;
}

// ---- PageIndex ----

void PageIndex::refresh(platform::XmlDocument& doc)
{
    if (m_doc == &doc && m_structure == platform::xmlStructureChanges() && m_texts == foreignTexts())
        return;
    if (m_doc == &doc && stillHolds(doc)) {
        m_structure = platform::xmlStructureChanges();
        m_texts = foreignTexts();
        return;
    }
    rebuild(doc);
}

bool PageIndex::stillHolds(const platform::XmlDocument& doc) const
{
    const XmlNode root = doc.documentElement();
    const pugi::xml_node componet = root.isNull() ? pugi::xml_node() : root.raw().child("componet");
    int i = 0;
    for (pugi::xml_node c = componet.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (i >= m_entries.size() || m_entries[i].raw() != c || val(m_entries[i], "name") != m_names[i] ||
            val(m_entries[i], "pareant") != m_pareants[i])
            return false;
        ++i;
    }
    return i == m_entries.size();
}

void PageIndex::rebuild(platform::XmlDocument& doc)
{
    m_doc = &doc;
    m_structure = platform::xmlStructureChanges();
    m_texts = foreignTexts();
    m_facts.clear();
    m_entries.clear();
    m_names.clear();
    m_pareants.clear();
    m_byName.clear();
    m_exact.clear();
    m_underPrefix.clear();
    const XmlNode root = doc.documentElement();
    const XmlNode componet = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("componet"));
    if (componet.isNull())
        return;
    m_entries = componet.children();
    m_byName.reserve(m_entries.size());
    m_names.reserve(m_entries.size());
    m_pareants.reserve(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString name = val(m_entries[i], "name");
        m_names << name;
        if (!m_byName.contains(name))
            m_byName.insert(name, i);
        const QString pareant = val(m_entries[i], "pareant");
        m_pareants << pareant;
        m_exact[pareant].append(i);
        for (qsizetype at = pareant.indexOf(QLatin1Char('_')); at > 0; at = pareant.indexOf(QLatin1Char('_'), at + 1))
            m_underPrefix[pareant.left(at)].append(i);
    }
}

namespace {

// An element's text as val gives it, read straight from the tree.
QString factText(const XmlNode& entry, const char* element)
{
    const pugi::xml_node n = entry.raw().child(element);
    return n ? shared(XmlNode(n).text()) : QString();
}

bool ownedByMain(const platform::TControl* c)
{
    return c && Selection && c->ComponentOwner() == static_cast<const platform::Owner*>(Selection);
}

} // namespace

PageIndex::Facts& PageIndex::facts(int i) const
{
    if (m_facts.size() != static_cast<size_t>(m_entries.size())) {
        m_facts.clear();
        m_facts.resize(m_entries.size());
    }
    Facts& f = m_facts[i];
    const quint64 structure = platform::xmlStructureChanges(), texts = foreignTexts();
    if (f.structure != structure || f.texts != texts) {
        const XmlNode& e = m_entries[i];
        f.name = factText(e, "name");
        f.type = factText(e, "type");
        if (f.flow) {
            f.flow->read = false;
            f.flow->bandGrid = nullptr;
        }
        f.flagsPass = 0;
        // Components are renamed only with their entries: the control and overlay found
        // under the name before serve until the tree changes, or they go.
        f.control.clear();
        f.moveOverlay.clear();
        f.structure = structure;
        f.texts = texts;
    }
    return f;
}

namespace {

PageIndex::Flow& flowOf(PageIndex::Facts& f)
{
    if (!f.flow)
        f.flow = std::make_unique<PageIndex::Flow>();
    return *f.flow;
}

} // namespace

PageIndex::Flow& PageIndex::flowFacts(int i) const
{
    Flow& f = flowOf(facts(i));
    if (!f.read) {
        const XmlNode& e = m_entries[i];
        f.style = factText(e, "style");
        f.alignment = factText(e, "alignment");
        f.lableAlign = factText(e, "lableAlign");
        f.hideLabels = factText(e, "hideLabels");
        f.read = true;
    }
    return f;
}

platform::TControl* PageIndex::control(int i) const
{
    Facts& f = facts(i);
    if (platform::TControl* c = f.control.data(); ownedByMain(c))
        return c;
    platform::TControl* c = controlOrNull(f.name);
    f.control = c;
    return c;
}

void PageIndex::bandTexts(int i, const char* grid, const char* offset, QString& gridText, QString& offsetText) const
{
    Flow& f = flowOf(facts(i));
    if (f.bandGrid != grid) {
        f.grid = factText(m_entries[i], grid);
        f.offset = factText(m_entries[i], offset);
        f.bandGrid = grid;
    }
    gridText = f.grid;
    offsetText = f.offset;
}

const QString& PageIndex::flags(int i, StyleFlags& cache) const
{
    const QString& style = flowFacts(i).style;
    Facts& f = facts(i);
    const quint64 pass = passSerial();
    if (f.flagsPass != pass) {
        f.flags = cache.of(f.type, style);
        f.flagsPass = pass;
        f.pin = -1;
    }
    return f.flags;
}

XmlNode PageIndex::entry(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? XmlNode() : m_entries[i];
}

const QList<int>& PageIndex::exact(const QString& pareant) const
{
    static const QList<int> none;
    const auto it = m_exact.constFind(pareant);
    return it == m_exact.constEnd() ? none : *it;
}

QList<int> PageIndex::members(const QString& container) const
{
    const QList<int>& a = exact(container);
    const auto it = m_underPrefix.constFind(container);
    if (it == m_underPrefix.constEnd())
        return a;
    const QList<int>& b = *it;
    QList<int> out;
    out.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// ---- controls and geometry ----

platform::TControl* controlOrNull(const QString& name)
{
    return Selection ? qobject_cast<platform::TControl*>(Selection->getComponent(name)) : nullptr;
}

platform::TControl* control(const QString& name)
{
    if (auto* c = controlOrNull(name))
        return c;
    throw platform::EAccessError(QStringLiteral("Component %1 not found").arg(name));
}

namespace {

void giveBounds(QWidget* o, const platform::TControl* c)
{
    if (auto* t = qobject_cast<platform::TControl*>(o))
        t->setBounds(c->Left(), c->Top(), c->Width(), c->Height());
    else
        o->setGeometry(c->geometry());
}

} // namespace

void followOverlays(const QString& name, const platform::TControl* c, QPointer<platform::TControl>& moveOverlay)
{
    static QString move, multi;
    QWidget* mo = moveOverlay.data();
    if (!ownedByMain(moveOverlay.data())) {
        move.resize(0);
        move.append(QLatin1String("mo_")).append(name);
        mo = Selection->getComponent(move);
        auto* t = qobject_cast<platform::TControl*>(mo);
        moveOverlay = ownedByMain(t) ? t : nullptr;
    }
    multi.resize(0);
    multi.append(name).append(QLatin1String("_MoMulti"));
    QWidget* frame = Selection->getComponent(multi);
    if (!frame) {
        if (mo)
            giveBounds(mo, c);
        return;
    }
    const QPointer<QWidget> overlays[] = {mo, frame};
    for (QWidget* o : overlays)
        if (o)
            giveBounds(o, c);
}

quint64 foreignTextChanges()
{
    return foreignTexts();
}

quint64 passSerial()
{
    return g_valuePass;
}

void followOverlays(const QString& name, const platform::TControl* c)
{
    // The two overlay names are built in buffers kept from call to call.
    static QString move, multi;
    move.resize(0);
    move.append(QLatin1String("mo_")).append(name);
    multi.resize(0);
    multi.append(name).append(QLatin1String("_MoMulti"));
    const QPointer<QWidget> overlays[] = {Selection->getComponent(move), Selection->getComponent(multi)};
    for (QWidget* o : overlays)
        if (o) {
            if (auto* t = qobject_cast<platform::TControl*>(o))
                t->setBounds(c->Left(), c->Top(), c->Width(), c->Height());
            else
                o->setGeometry(c->geometry());
        }
}

void writeBounds(XmlNode entry, const platform::TControl* c)
{
    const int v[4] = {c->Left(), c->Top(), c->Width(), c->Height()};
    if (g_valueCacheDepth == 0 || entry.isNull()) {
        for (int k = 0; k < 4; ++k)
            setIntVal(entry, kBoundsElements[k], v[k]);
        return;
    }
    // One record for the four; the counts are read again after each write.
    static const quint16 ids[4] = {elementId(kBoundsElements[0]), elementId(kBoundsElements[1]),
                                   elementId(kBoundsElements[2]), elementId(kBoundsElements[3])};
    const pugi::xml_node e = entry.raw();
    EntryRecord& r = recordOf(e.internal_object());
    for (int k = 0; k < 4; ++k) {
        ValueField& f = fieldIn(r, e, ids[k], kBoundsElements[k], platform::xmlStructureChanges(), foreignTexts());
        if (f.child)
            writeInt(entry, f, v[k]);
        else
            setIntVal(entry, kBoundsElements[k], v[k]); // adds the element
    }
}

bool applyBounds(XmlNode entry, platform::TControl* c, const QRect& r, const QString& tableType);

} // namespace layout

// The table rescale lives with the shared routines of the layout form.

namespace layout {

bool applyBounds(XmlNode entry, platform::TControl* c, const QRect& r, const QString& tableType)
{
    if (c->Left() == r.x() && c->Top() == r.y() && c->Width() == r.width() && c->Height() == r.height())
        return false;
    const int oldW = c->Width(), oldH = c->Height();
    c->setBounds(r.x(), r.y(), r.width(), r.height());
    if (!tableType.isEmpty())
        TFormLayout::resizeTable(tableType, c, oldW, oldH, r.width(), r.height());
    writeBounds(entry, c);
    followOverlays(c->Name(), c);
    return true;
}

void refreshSelection(bool quietReselect)
{
    if (Selection->selectedNames.size() >= 2) {
        Selection->showMultiSelection();
        OpenPage->showPropertyPanel(QString());
    } else if (Selection->selectedNames.size() == 1) {
        if (quietReselect)
            Program->relayoutOnSelect = QStringLiteral("0");
        Selection->selectComponent(Selection->getComponent(Selection->selectedNames.first()));
    } else {
        OpenPage->showPropertyPanel(QString());
    }
}

void writePageFile()
{
    platform::XmlDocument& doc = OpenPage->pageDocument();
    const QString path = OpenPage->pageFilePath(OpenPage->currentTab);
    doc.saveToFile(path); // through a temporary file: a failed write leaves the old file
    // Read back into a scratch document: the open one is never emptied by a bad read.
    platform::XmlDocument check;
    check.loadFromFile(path);
}

bool moveEntryBefore(platform::XmlDocument& doc, int from, int to)
{
    const XmlNode root = doc.documentElement();
    XmlNode componet = root.findChild(QStringLiteral("componet"));
    XmlNode nameList = root.findChild(QStringLiteral("nameList"));
    const int n = componet.childCount();
    if (from < 0 || from >= n || to < 0 || to > n || to == from || to == from + 1)
        return false;
    platform::noteXmlStructureChange(); // the entries change places: indexes are built again
    for (XmlNode list : {componet, nameList}) {
        if (list.isNull() || from >= list.childCount())
            continue;
        // The element travels with the blank before it, so the file keeps its indentation.
        pugi::xml_node parent = list.raw();
        pugi::xml_node moving = list.childAt(from).raw();
        pugi::xml_node blank = moving.previous_sibling();
        if (blank && blank.type() != pugi::node_pcdata)
            blank = pugi::xml_node();
        if (to < list.childCount()) {
            pugi::xml_node target = list.childAt(to).raw();
            pugi::xml_node before = target.previous_sibling();
            parent.insert_move_before(moving, before && before.type() == pugi::node_pcdata ? before : target);
        } else {
            pugi::xml_node tail = parent.last_child();
            if (tail && tail.type() == pugi::node_pcdata && tail != moving)
                parent.insert_move_before(moving, tail);
            else
                parent.append_move(moving);
        }
        if (blank)
            parent.insert_move_before(blank, moving);
    }
    return true;
}

QString StyleFlags::of(const QString& type, const QString& style)
{
    if (const QString* known = m_recent.find({type, style}))
        return *known;
    QHash<QString, QString>& ofType = m_cache[type];
    auto it = ofType.constFind(style);
    if (it == ofType.constEnd())
        it = ofType.insert(style, OpenProject->getStyleValue(type, style, QStringLiteral("layout")).toLower());
    return m_recent.keep({type, style}, *it);
}

bool hasFlag(const QString& flags, const QString& word)
{
    return TSelection::isInList(word, flags, QLatin1Char(';'));
}

} // namespace layout

// ---- pass numbers and kind tests ----


namespace {
int g_passNumber = 226;
}

int currentPassNumber()
{
    return g_passNumber;
}

PassNumber::PassNumber(int number) : saved(g_passNumber)
{
    g_passNumber = number;
}

PassNumber::~PassNumber()
{
    g_passNumber = saved;
}

namespace {
// The kind table never changes: the kinds a pass asks about are remembered by their text.
const kinds::KindInfo* kindOf(const QString& type)
{
    static layout::TextMemo<const kinds::KindInfo*> recent;
    if (const kinds::KindInfo* const* known = recent.find({type}))
        return *known;
    static QHash<QString, const kinds::KindInfo*> seen;
    auto it = seen.constFind(type);
    if (it == seen.constEnd()) {
        if (seen.size() > 1024)
            seen.clear(); // a page of made-up kinds keeps no more than this
        it = seen.insert(type, kinds::byClass(type));
    }
    return recent.keep({type}, *it);
}
} // namespace

bool kindsIsFrameSet(const QString& type)
{
    const kinds::KindInfo* k = kindOf(type);
    return k && k->frames > 0;
}

bool kindsIsExtLayout(const QString& type)
{
    const kinds::KindInfo* k = kindOf(type);
    return k && (k->extLists & kinds::ExtLayout);
}

bool kindsIsExtComponent(const QString& type)
{
    const kinds::KindInfo* k = kindOf(type);
    return k && (k->extLists & kinds::ExtComponent);
}
