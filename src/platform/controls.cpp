#include "platform/controls.h"
#include "platform/canvasextent.h"
#include "platform/controls_docking.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QChildEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace platform {

QColor toQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void onWhiteGround(QWidget* widget)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, Qt::white);
    widget->setPalette(p);
}

TColor fromQColor(const QColor& color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

// ---- Owner ----

Owner::~Owner()
{
    destroyComponents();
}

void Owner::destroyComponents()
{
    // Freeing a component frees its Qt children, some of them owned too: they leave
    // the registry themselves, so take the newest that is still there each time.
    while (!m_entries.isEmpty()) {
        while (!m_order.back())
            m_order.pop_back();
        QObject* component = m_order.back();
        removeComponent(component);
        delete component;
    }
    m_order.clear();
    m_holes = 0;
}

void Owner::insertComponent(QObject* component)
{
    if (!component || m_entries.contains(component))
        return;
    const QString name = component->objectName();
    if (!name.isEmpty() && m_byName.contains(name))
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
    Entry& entry = m_entries[component];
    entry.seq = m_order.size();
    m_order.push_back(component);
    index(component, entry, name);
    // Objects that are no TControl of ours leave when Qt destroys them and are watched
    // for renames; a TControl leaves earlier, in its own destructor, and tells of a
    // rename itself (setObjectName): no connection for each of a page's thousands of controls.
    const auto* control = qobject_cast<const TControl*>(component);
    if (!control || control->m_owner != this) {
        Watch& watch = m_watched[component];
        watch.destroyed =
            QObject::connect(component, &QObject::destroyed, [this, component] { removeComponent(component); });
        watch.renamed = QObject::connect(component, &QObject::objectNameChanged,
                                         [this, component] { renamedBehindOurBack(component); });
    }
}

void Owner::removeComponent(QObject* component)
{
    const auto it = m_entries.find(component);
    if (it == m_entries.end())
        return;
    if (const auto watch = m_watched.constFind(component); watch != m_watched.constEnd()) {
        QObject::disconnect(watch->destroyed);
        QObject::disconnect(watch->renamed);
        m_watched.erase(watch);
    }
    unindex(*it);
    m_order[it->seq] = nullptr;
    ++m_holes;
    m_entries.erase(it);
    if (m_holes > 64 && m_holes * 2 > m_order.size() && !m_walking)
        closeUpOrder();
    // A control given up must not call back into this owner when it goes later.
    if (auto* control = qobject_cast<TControl*>(component); control && control->m_owner == this)
        control->m_owner = nullptr;
}

void Owner::closeUpOrder()
{
    size_t kept = 0;
    for (QObject* component : m_order)
        if (component) {
            m_entries.find(component)->seq = kept;
            m_order[kept++] = component;
        }
    m_order.resize(kept);
    m_order.shrink_to_fit();
    m_holes = 0;
}

void Owner::renameComponent(QObject* component, const QString& newName)
{
    const auto it = m_entries.find(component);
    if (it == m_entries.end()) {
        component->setObjectName(newName);
        return;
    }
    if (it->name == newName && component->objectName() == newName)
        return;
    if (!newName.isEmpty()) {
        QObject* holder = m_byName.value(newName, nullptr);
        if (holder && holder != component)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(newName));
    }
    unindex(*it);
    index(component, *it, newName);
    component->setObjectName(newName); // the index already agrees, so the rename signal changes nothing
}

void Owner::renamedBehindOurBack(QObject* component)
{
    const auto it = m_entries.find(component);
    if (it == m_entries.end() || it->name == component->objectName())
        return;
    unindex(*it);
    // A name another component holds stays with it; this one is then found by no name.
    if (!m_byName.contains(component->objectName()))
        index(component, *it, component->objectName());
}

void Owner::index(QObject* component, Entry& entry, const QString& name)
{
    entry.name = name;
    if (!name.isEmpty())
        m_byName.insert(name, component);
}

void Owner::unindex(Entry& entry)
{
    if (entry.name.isEmpty())
        return;
    m_byName.remove(entry.name);
    // A freed name may be a free number below where a stem's search has got to: try
    // every split of the trailing digits ("jFramesetOther31" is stem ...Other3 and 1, or ...Other and 31).
    if (!m_numbering.isEmpty()) {
        const QString& name = entry.name;
        qsizetype digitsFrom = name.size();
        while (digitsFrom > 0 && name[digitsFrom - 1] >= QLatin1Char('0') && name[digitsFrom - 1] <= QLatin1Char('9'))
            --digitsFrom;
        for (qsizetype split = std::max(digitsFrom, name.size() - 9); split < name.size(); ++split) {
            if (name[split] == QLatin1Char('0'))
                continue; // candidates carry no leading zeros
            const auto stem = m_numbering.find(name.left(split));
            if (stem == m_numbering.end())
                continue;
            const int number = QStringView(name).mid(split).toInt();
            if (number >= 1 && number < stem->next)
                stem->holes.insert(number);
        }
    }
    entry.name.clear();
}

QObject* Owner::findComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return m_byName.value(name, nullptr);
}

QList<QObject*> Owner::components() const
{
    QList<QObject*> list;
    list.reserve(m_entries.size());
    for (QObject* component : m_order)
        if (component)
            list.append(component);
    return list;
}

int Owner::firstFreeNumber(const QString& stem, int limit) const
{
    Numbering& numbering = m_numbering[stem];
    // A hole may have been taken again by a name made elsewhere (a loaded page, a rename).
    while (!numbering.holes.empty()) {
        const int hole = *numbering.holes.begin();
        if (hole > limit)
            return 0;
        if (!m_byName.contains(stem + QString::number(hole)))
            return hole;
        numbering.holes.erase(numbering.holes.begin());
    }
    int n = numbering.next;
    while (n <= limit && m_byName.contains(stem + QString::number(n)))
        ++n;
    numbering.next = n;
    return n <= limit ? n : 0;
}

// ---- docking ----

QEvent::Type aboutToDockEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

namespace {

const char* const kWatchedProperty = "_tarvik_align_watch";

// Docks the TControl children of a parent that is no TControl when it changes.
class AlignWatcher : public QObject {
public:
    explicit AlignWatcher(QWidget* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildRemoved))
            realign(static_cast<QWidget*>(watched));
        return false;
    }
};

void watchParent(QWidget* parent)
{
    if (!parent || qobject_cast<TControl*>(parent) || parent->property(kWatchedProperty).toBool())
        return;
    parent->setProperty(kWatchedProperty, true);
    parent->installEventFilter(new AlignWatcher(parent));
}

struct Area {
    int left, top, right, bottom;
};

// Parents being docked right now; placing a child never docks its parent again.
QSet<const QWidget*>& busyParents()
{
    static QSet<const QWidget*> busy;
    return busy;
}

bool goesBefore(const TControl* a, const TControl* b, TAlign align)
{
    switch (align) {
    case TAlign::alTop:
        return a->Top() < b->Top();
    case TAlign::alBottom:
        return a->Top() + a->Height() >= b->Top() + b->Height();
    case TAlign::alLeft:
        return a->Left() < b->Left();
    case TAlign::alRight:
        return a->Left() + a->Width() >= b->Left() + b->Width();
    default:
        return false;
    }
}

void place(TControl* c, TAlign align, Area& area)
{
    int width = area.right - area.left;
    if (width < 0 || align == TAlign::alLeft || align == TAlign::alRight)
        width = c->Width();
    int height = area.bottom - area.top;
    if (height < 0 || align == TAlign::alTop || align == TAlign::alBottom)
        height = c->Height();
    int left = area.left, top = area.top;
    switch (align) {
    case TAlign::alTop:
        area.top += height;
        break;
    case TAlign::alBottom:
        area.bottom -= height;
        top = area.bottom;
        break;
    case TAlign::alLeft:
        area.left += width;
        break;
    case TAlign::alRight:
        area.right -= width;
        left = area.right;
        break;
    default:
        break;
    }
    const QRect target(left, top, width, height);
    if (c->geometry() != target)
        c->setGeometry(target);
    // A hidden widget gets no resize event until shown: dock its children now.
    c->Realign();
    // Minimum or maximum sizes may have refused the size: the rest of the area follows what it took.
    switch (align) {
    case TAlign::alTop:
        area.top -= height - c->Height();
        break;
    case TAlign::alBottom:
        area.bottom += height - c->Height();
        break;
    case TAlign::alLeft:
        area.left -= width - c->Width();
        break;
    case TAlign::alRight:
        area.right += width - c->Width();
        break;
    default:
        break;
    }
}

} // namespace

void realign(QWidget* parent, TControl* trigger)
{
    if (!parent || busyParents().contains(parent))
        return;
    TControl* self = qobject_cast<TControl*>(parent);
    if (self)
        self->m_alignedFor = self->size();
    QVarLengthArray<TControl*, 16> docked;
    const auto collect = [&] {
        docked.clear();
        for (QObject* child : parent->children()) {
            TControl* c = qobject_cast<TControl*>(child);
            if (c && c->m_align != TAlign::alNone && c->m_visible)
                docked.append(c);
        }
    };
    collect();
    if (docked.isEmpty())
        return;
    if (self) {
        // The parent may make docked parts of its own now; they dock in this pass.
        const qsizetype before = parent->children().size();
        QEvent notice(aboutToDockEvent());
        QCoreApplication::sendEvent(self, &notice);
        if (parent->children().size() != before)
            collect();
    }
    if (trigger && !docked.contains(trigger))
        trigger = nullptr;

    busyParents().insert(parent);
    const QRect r = self ? self->alignRect() : parent->rect();
    Area area{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    for (TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        // The class library's order: the control that asked goes first, every other
        // one before the first it lies before, in child order.
        QVarLengthArray<TControl*, 16> list;
        if (trigger && trigger->m_align == align)
            list.append(trigger);
        for (TControl* c : docked) {
            if (c->m_align != align || c == trigger)
                continue;
            qsizetype j = 0;
            while (j < list.size() && !goesBefore(c, list[j], align))
                ++j;
            list.insert(j, c);
        }
        for (TControl* c : list)
            place(c, align, area);
    }
    busyParents().remove(parent);
}

QString classNameOf(const QObject* object)
{
    if (!object)
        return QString();
    if (const TControl* c = qobject_cast<const TControl*>(object))
        return c->className();
    const QString name = QString::fromLatin1(object->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// ---- TControl ----

namespace {

// What assistive technology is told of a control, asked for by Qt whenever one is
// shown. Every class between a control and QWidget is a control class, for which Qt
// has no interface of its own, so Qt's answer is always the plain widget interface of
// the QWidget base; given here at the first class asked about, it spares Qt from
// trying each class of the chain against every factory and plugin. (While the QWidget
// part is being destroyed the object is no control any more, and Qt answers alone.)
QAccessibleInterface* controlAccessible(const QString&, QObject* object)
{
    if (auto* control = qobject_cast<TControl*>(object))
        return new QAccessibleWidget(control);
    return nullptr;
}

} // namespace

TControl::TControl(Owner* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    static const bool accessibleFactory = (QAccessible::installFactory(&controlAccessible), true);
    (void)accessibleFactory;
    if (parent)
        QWidget::setVisible(true);
    if (m_owner)
        m_owner->insertComponent(this);
}

TControl::~TControl()
{
    // Leave the registry before the QWidget part goes, so no lookup finds a half-destroyed control.
    if (m_owner)
        m_owner->removeComponent(this);
    // Only the loss of a docked child makes a page of hundreds of components dock again.
    if (m_align != TAlign::alNone && m_visible)
        if (TControl* parent = qobject_cast<TControl*>(parentWidget()))
            parent->m_dockedChildGone = true;
}

QString TControl::className() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

bool TControl::isClass(const QString& name) const
{
    if (className() == name)
        return true;
    for (const QMetaObject* m = metaObject(); m; m = m->superClass()) {
        const QString n = QString::fromLatin1(m->className());
        if (n.mid(n.lastIndexOf(QLatin1Char(':')) + 1) == name)
            return true;
    }
    return false;
}

void TControl::setName(const QString& name)
{
    if (m_owner)
        m_owner->renameComponent(this, name);
    else
        setObjectName(name);
}

void TControl::setObjectName(const QString& name)
{
    QWidget::setObjectName(name);
    if (m_owner)
        m_owner->renamedBehindOurBack(this);
}

void TControl::setParent(QWidget* parent)
{
    QWidget* old = parentWidget();
    if (old == parent)
        return;
    const bool visible = m_visible;
    QWidget::setParent(parent); // hides the widget
    m_visible = visible;
    if (parent && visible)
        QWidget::setVisible(true);
    if (m_align != TAlign::alNone) {
        realign(old);
        watchParent(parent);
        realign(parent, this);
    }
}

void TControl::setBounds(int left, int top, int width, int height)
{
    const QRect target(canvasPosition(left), canvasPosition(top), canvasSize(width), canvasSize(height));
    if (geometry() == target)
        return;
    setGeometry(target);
    Realign();
    if (m_align != TAlign::alNone && m_visible)
        realign(parentWidget(), this);
}

void TControl::setAlign(TAlign align)
{
    if (m_align == align)
        return;
    m_align = align;
    if (!parentWidget())
        return;
    watchParent(parentWidget());
    realign(parentWidget(), align == TAlign::alNone ? nullptr : this);
}

void TControl::setVisible(bool visible)
{
    const bool was = m_visible;
    m_visible = visible;
    // Without a parent a visible control waits for one, except a form, which is a window.
    if (!visible || parentWidget() || qobject_cast<TForm*>(this))
        QWidget::setVisible(visible);
    if (was != visible && m_align != TAlign::alNone)
        realign(parentWidget(), visible ? this : nullptr);
}

void TControl::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    captionChanged();
}

void TControl::setColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    colorChanged();
}

void TControl::setFontColor(TColor color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    update();
}

void TControl::BringToFront()
{
    raise();
    if (m_align != TAlign::alNone && m_visible)
        realign(parentWidget(), this);
}

void TControl::SendToBack()
{
    lower();
    if (m_align != TAlign::alNone && m_visible)
        realign(parentWidget(), this);
}

void TControl::Realign()
{
    if (size() != m_alignedFor)
        realign(this);
}

void TControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Realign();
}

bool TControl::event(QEvent* event)
{
    // A control draws itself whole, so the application's style has nothing to set on it;
    // asking costs a type test for every kind of widget the style knows, on each of a
    // page's thousands of widgets. A control under a style sheet or a style of its own,
    // or one that the application gives a font or palette of its class, is polished as
    // Qt polishes it.
    if (event->type() == QEvent::Polish && style() == QApplication::style() && qApp->styleSheet().isEmpty() &&
        QApplication::font(this).isCopyOf(QApplication::font()) &&
        QApplication::palette(this).isCopyOf(QGuiApplication::palette())) {
        setAttribute(Qt::WA_WState_Polished);
        return true;
    }
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ZOrderChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (auto* parent = qobject_cast<TControl*>(parentWidget()))
            parent->childControlChanged(this, event->type());
        break;
    default:
        break;
    }
    if (event->type() == QEvent::ChildRemoved && m_dockedChildGone) {
        m_dockedChildGone = false;
        realign(this);
    }
    return result;
}

// ---- TPanel, TForm ----

TPanel::TPanel(Owner* owner, QWidget* parent) : TControl(owner, parent) {}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(Color()));
    if (!Caption().isEmpty()) {
        p.setPen(toQColor(FontColor()));
        p.drawText(rect(), Qt::AlignCenter, Caption());
    }
}

TForm::TForm(Owner* owner, QWidget* parent) : TControl(owner, parent)
{
    m_visible = false;
    QWidget::setVisible(false);
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(Color()));
    if (OnPaint)
        OnPaint(p);
}

void TForm::captionChanged()
{
    setWindowTitle(Caption());
}

} // namespace platform
