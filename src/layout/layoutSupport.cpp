#include "layout/layoutSupport.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"

using platform::XmlNode;

namespace layout {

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
    if (n.text() != text)
        n.setText(text);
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

namespace {
quint64 g_entryMoves = 0; // entries moved by moveEntryBefore, for PageIndex::refresh
}

void PageIndex::refresh(platform::XmlDocument& doc)
{
    if (m_doc != &doc || m_builtAtMove != g_entryMoves)
        rebuild(doc);
}

void PageIndex::rebuild(platform::XmlDocument& doc)
{
    m_doc = &doc;
    m_builtAtMove = g_entryMoves;
    m_entries.clear();
    m_byName.clear();
    m_exact.clear();
    m_underPrefix.clear();
    const XmlNode root = doc.documentElement();
    const XmlNode componet = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("componet"));
    if (componet.isNull())
        return;
    m_entries = componet.children();
    m_byName.reserve(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString name = val(m_entries[i], "name");
        if (!m_byName.contains(name))
            m_byName.insert(name, i);
        const QString pareant = val(m_entries[i], "pareant");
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
    ++g_entryMoves;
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
