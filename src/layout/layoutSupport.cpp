#include "layout/layoutSupport.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/xmlchanges.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <algorithm>
#include <cstring>
#include <vector>

using platform::XmlNode;

namespace layout {

namespace {

// The values a pass read, per entry: one record per entry holding the elements read
// from it so far. Records and their field lists are kept from pass to pass, so a pass
// allocates almost nothing; reads of one entry come in runs, so the last record is
// remembered. A field's node is used only while no node of any document was added or
// removed since it was looked up, and its text only while the tree still holds it.
struct ValueField {
    const char* element = nullptr; // compared by address: the callers pass literals
    quint64 structure = 0;         // platform::xmlStructureChanges() when looked up
    quint64 texts = 0;             // foreignTexts() when `value` was last known good
    bool known = false;            // `value` is the tree's while both stamps hold
    quint64 generation = 0;        // the pass `known` was found in: a record met again in a
                                   // later pass may have missed that pass's own writes
    pugi::xml_node child;          // the element, or empty when the entry had none
    pugi::xml_node text;           // its single plain text node when it had exactly one
    QString value;
};

struct EntryRecord {
    const void* entry = nullptr;
    std::vector<ValueField> fields;
};

struct RecordSlot {
    quint64 generation = 0;
    const void* entry = nullptr;
    size_t record = 0;
};

int g_valueCacheDepth = 0;
quint64 g_valueGeneration = 1;
std::vector<RecordSlot> g_recordSlots;
std::vector<EntryRecord> g_records;
size_t g_recordsLive = 0;
EntryRecord* g_lastRecord = nullptr;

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

RecordSlot& slotOf(const void* entry)
{
    const size_t mask = g_recordSlots.size() - 1;
    for (size_t i = entryHash(entry) & mask;; i = (i + 1) & mask) {
        RecordSlot& s = g_recordSlots[i];
        if (s.generation != g_valueGeneration || s.entry == entry)
            return s;
    }
}

EntryRecord& recordOf(const void* entry)
{
    if (g_lastRecord && g_lastRecord->entry == entry)
        return *g_lastRecord;
    if ((g_recordsLive + 1) * 2 > g_recordSlots.size()) {
        g_recordSlots.assign(std::max<size_t>(2048, g_recordSlots.size() * 2), RecordSlot());
        for (size_t r = 0; r < g_recordsLive; ++r) {
            RecordSlot& s = slotOf(g_records[r].entry);
            s = RecordSlot{g_valueGeneration, g_records[r].entry, r};
        }
    }
    RecordSlot& s = slotOf(entry);
    if (s.generation != g_valueGeneration) {
        if (g_recordsLive == g_records.size())
            g_records.emplace_back();
        EntryRecord& fresh = g_records[g_recordsLive];
        // Passes read the entries in much the same order, so a record usually meets its
        // entry of the last pass again and keeps its fields: their structure stamps say
        // whether their nodes may still be used.
        if (fresh.entry != entry) {
            fresh.entry = entry;
            fresh.fields.clear();
        }
        s = RecordSlot{g_valueGeneration, entry, g_recordsLive++};
    }
    g_lastRecord = &g_records[s.record];
    return *g_lastRecord;
}

} // namespace

void beginValueCache()
{
    ++g_valueCacheDepth;
}

void endValueCache()
{
    if (g_valueCacheDepth > 0 && --g_valueCacheDepth == 0) {
        ++g_valueGeneration;
        g_recordsLive = 0;
        g_lastRecord = nullptr;
    }
}

QString val(const XmlNode& entry, const char* element)
{
    if (entry.isNull())
        return QString();
    const pugi::xml_node e = entry.raw();
    if (g_valueCacheDepth == 0) {
        const pugi::xml_node n = e.child(element);
        return n ? XmlNode(n).text() : QString();
    }
    EntryRecord& r = recordOf(e.internal_object());
    ValueField* f = nullptr;
    for (ValueField& candidate : r.fields)
        if (candidate.element == element) {
            f = &candidate;
            break;
        }
    const quint64 structure = platform::xmlStructureChanges();
    const quint64 texts = foreignTexts();
    if (!f) {
        f = &r.fields.emplace_back();
        f->element = element;
        f->structure = structure - 1; // looked up below
    }
    // No node added or removed and no text set but by setVal since the value was read:
    // it is still the tree's.
    if (f->known && f->generation == g_valueGeneration && f->structure == structure && f->texts == texts)
        return f->value;
    if (f->structure != structure) {
        f->structure = structure;
        f->child = e.child(element);
        f->text = pugi::xml_node();
    }
    f->texts = texts;
    f->generation = g_valueGeneration;
    if (!f->child) {
        f->known = true;
        f->value.clear();
        return QString();
    }
    // The common shape, an element holding one plain text node, is checked against the
    // tree; any other shape is read afresh on every read.
    const pugi::xml_node first = f->child.first_child();
    const bool plain = first && !first.next_sibling() && first.type() == pugi::node_pcdata;
    f->known = plain;
    if (plain && first == f->text && QAnyStringView::equal(f->value, QUtf8StringView(first.value())))
        return f->value;
    f->value = XmlNode(f->child).text();
    f->text = plain ? first : pugi::xml_node();
    return f->value;
}

QString val(const XmlNode& entry, const QString& element)
{
    if (entry.isNull())
        return QString();
    const XmlNode n = entry.findChild(element);
    return n.isNull() ? QString() : n.text();
}

void setVal(XmlNode entry, const QString& element, const QString& text)
{
    XmlNode n = entry.child(element);
    if (n.text() == text)
        return;
    const quint64 structure = platform::xmlStructureChanges();
    const quint64 texts = platform::xmlTextChanges();
    n.setText(text);
    // During a pass the fields of this element take the new text, so the write leaves
    // the values read of every other element good.
    if (g_valueCacheDepth == 0 || platform::xmlStructureChanges() != structure)
        return;
    const QByteArray name = element.toUtf8();
    const pugi::xml_node written = n.raw();
    const pugi::xml_node first = written.first_child();
    const bool plain = first && !first.next_sibling() && first.type() == pugi::node_pcdata;
    // An empty text has no node to check later, and names and parents are what the page
    // index is built of: both are left to the foreign count.
    if (!plain || element == QLatin1String("name") || element == QLatin1String("pareant"))
        return;
    g_ownTextWrites += platform::xmlTextChanges() - texts;
    const quint64 foreign = foreignTexts();
    for (ValueField& f : recordOf(entry.raw().internal_object()).fields) {
        if (std::strcmp(f.element, name.constData()) != 0)
            continue;
        f.structure = structure;
        f.child = written;
        f.text = first;
        f.value = n.text();
        f.known = true;
        f.texts = foreign;
        f.generation = g_valueGeneration;
    }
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
    return FormMain ? qobject_cast<platform::TControl*>(FormMain->getComponent(name)) : nullptr;
}

platform::TControl* control(const QString& name)
{
    if (auto* c = controlOrNull(name))
        return c;
    throw platform::EAccessError(QStringLiteral("Component %1 not found").arg(name));
}

void followOverlays(const QString& name, const platform::TControl* c)
{
    for (const QString& overlay : {QStringLiteral("mo_") + name, name + QStringLiteral("_MoMulti")})
        if (QWidget* o = FormMain->getComponent(overlay)) {
            if (auto* t = qobject_cast<platform::TControl*>(o))
                t->setBounds(c->Left(), c->Top(), c->Width(), c->Height());
            else
                o->setGeometry(c->geometry());
        }
}

void writeBounds(XmlNode entry, const platform::TControl* c)
{
    setVal(entry, QStringLiteral("left"), QString::number(c->Left()));
    setVal(entry, QStringLiteral("top"), QString::number(c->Top()));
    setVal(entry, QStringLiteral("width"), QString::number(c->Width()));
    setVal(entry, QStringLiteral("height"), QString::number(c->Height()));
}

bool applyBounds(XmlNode entry, platform::TControl* c, const QRect& r, const QString& tableType);

} // namespace layout

// The table rescale lives with the shared routines of the layout form.
#include "layout/mainLayout.h"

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
    TFormMain* m = FormMain;
    if (m->selectedNames.size() >= 2) {
        m->showMultiSelection();
        m->showPropertyPanel(QString());
    } else if (m->selectedNames.size() == 1) {
        if (quietReselect)
            m->relayoutOnSelect = QStringLiteral("0");
        m->selectComponent(m->getComponent(m->selectedNames.first()));
    } else {
        m->showPropertyPanel(QString());
    }
}

void writePageFile()
{
    TFormMain* m = FormMain;
    platform::XmlDocument& doc = m->pageDocument();
    const QString path = m->pageFilePath(m->currentTab);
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
    const QString key = type + QLatin1Char('\x1f') + style;
    const auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    const QString flags = FormMain->getStyleValue(type, style, QStringLiteral("layout")).toLower();
    m_cache.insert(key, flags);
    return flags;
}

bool hasFlag(const QString& flags, const QString& word)
{
    return TFormMain::isInList(word, flags, QLatin1Char(';'));
}

} // namespace layout

// ---- pass numbers and kind tests ----

#include "layout/layoutPass.h"
#include "mainwindow/kinds.h"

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

bool kindsIsFrameSet(const QString& type)
{
    const kinds::KindInfo* k = kinds::byClass(type);
    return k && k->frames > 0;
}

bool kindsIsExtLayout(const QString& type)
{
    const kinds::KindInfo* k = kinds::byClass(type);
    return k && (k->extLists & kinds::ExtLayout);
}

bool kindsIsExtComponent(const QString& type)
{
    const kinds::KindInfo* k = kinds::byClass(type);
    return k && (k->extLists & kinds::ExtComponent);
}
