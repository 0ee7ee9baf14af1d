#pragma once
#include "platform/errors.h"
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QWidget>
class QPainter;
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

// What the designer's code uses of its old class library's controls: bounds that
// apply at once, docking, a few visual properties, z-order, original class names,
// and ownership by name that is separate from Qt parenthood.
namespace platform {

TARVIK_ERROR_TYPE(EComponentError) // a name that another owned component already has

// Red in the lowest byte, green in the second, blue in the third.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);
// Gives a widget standing on the canvas the white ground under the page in its palette,
// for the parts Qt's style shades from it. The canvas itself paints that white, so the
// pages and their components keep the application's palette.
void onWhiteGround(QWidget* widget);

// Keeps the components it owns in creation order, each found by its exact,
// case-sensitive name in constant time. Names are unique among one owner's
// components; any number of components may be unnamed. A component's name is its
// objectName. The owner frees what it still owns when it is destroyed.
class Owner {
public:
    Owner() = default;
    virtual ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    // Takes the object into the registry under its objectName. Throws
    // EComponentError when another owned component has that name.
    void insertComponent(QObject* component);
    // Gives the object up without freeing it.
    void removeComponent(QObject* component);
    // Renames an owned component; throws EComponentError when the name is taken.
    void renameComponent(QObject* component, const QString& newName);

    QObject* findComponent(const QString& name) const;
    bool ownsComponent(const QObject* component) const { return m_entries.contains(component); }
    int componentCount() const { return static_cast<int>(m_entries.size()); }
    QList<QObject*> components() const; // creation order
    // Components made or freed by f are seen or skipped as they come.
    template <class F>
    void forEachComponent(F&& f) const
    {
        const Walk walk(*this);
        for (size_t i = 0; i < m_order.size(); ++i)
            if (QObject* obj = m_order[i])
                f(obj);
    }

    // Smallest n in 1..limit for which stem + n names no owned component; 0 when
    // every candidate is taken.
    int firstFreeNumber(const QString& stem, int limit) const;

    // Frees every owned component, newest first.
    void destroyComponents();

private:
    struct Entry {
        size_t seq = 0; // index in m_order
        QString name; // the name it is indexed under; empty when not indexed
    };
    // The connections of an owned object that is no control of the owner's: it leaves
    // when destroyed and is followed when renamed.
    struct Watch {
        QMetaObject::Connection destroyed, renamed;
    };
    void index(QObject* component, Entry& entry, const QString& name);
    void unindex(Entry& entry);
    void renamedBehindOurBack(QObject* component);
    friend class TControl;

    QHash<const QObject*, Entry> m_entries;
    QHash<const QObject*, Watch> m_watched;
    // Creation order: an entry's `seq` is its index; a freed one leaves a null until the
    // list is closed up, which waits while the list is walked.
    std::vector<QObject*> m_order;
    size_t m_holes = 0;
    mutable int m_walking = 0;
    struct Walk {
        const Owner& owner;
        explicit Walk(const Owner& o) : owner(o) { ++owner.m_walking; }
        ~Walk() { --owner.m_walking; }
    };
    void closeUpOrder();
    QHash<QString, QObject*> m_byName;
    // Per stem of firstFreeNumber: every number below `next` was taken when last
    // looked at, except the freed ones in `holes` (checked again when used).
    struct Numbering {
        int next = 1;
        std::set<int> holes;
    };
    mutable QHash<QString, Numbering> m_numbering;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Base of forms and canvas components. Each subclass declares Q_OBJECT: its class
// name is what className() and the kind tests see.
class TControl : public QWidget {
    Q_OBJECT
public:
    // The owner may be null (an unowned control); the parent may be set later.
    explicit TControl(Owner* owner, QWidget* parent = nullptr);
    ~TControl() override;

    // The original class name ("TPanel", "TForm", "TJButton"); without namespace.
    virtual QString className() const;
    // True when this control's class or one of its bases has that class name.
    bool isClass(const QString& name) const;

    Owner* ComponentOwner() const { return m_owner; }
    QString Name() const { return objectName(); }
    void setName(const QString& name); // throws EComponentError when the owner has it
    // Renames as QObject does, and the owner's index follows: the owner watches no name
    // of its own controls, which would cost a connection each.
    void setObjectName(const QString& name);

    QWidget* Parent() const { return parentWidget(); }
    // Keeps the control shown when it was (QWidget::setParent would hide it).
    using QWidget::setParent;
    void setParent(QWidget* parent);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int v) { setBounds(v, Top(), Width(), Height()); }
    void setTop(int v) { setBounds(Left(), v, Width(), Height()); }
    void setWidth(int v) { setBounds(Left(), Top(), v, Height()); }
    void setHeight(int v) { setBounds(Left(), Top(), Width(), v); }
    // Applies at once, visible or not; docked children and docked siblings follow.
    void setBounds(int left, int top, int width, int height);

    TAlign Align() const { return m_align; }
    void setAlign(TAlign align);

    // The control's own flag: a control without parent may be Visible yet not on screen.
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    QFont Font() const { return font(); }
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    QString Hint() const { return m_hint; }
    void setHint(const QString& hint) { m_hint = hint; }
    intptr_t Tag() const { return m_tag; }
    void setTag(intptr_t tag) { m_tag = tag; }
    // A small number the canvas files with the control (its mouse handlers), -1 for none:
    // a field, not a dynamic property, as a page holds thousands of controls.
    int canvasRole() const { return m_canvasRole; }
    void setCanvasRole(int role) { m_canvasRole = static_cast<qint8>(role); }

    void BringToFront();
    void SendToBack();

    // The area the docked children share; subclasses with a frame or title shrink it.
    virtual QRect alignRect() const { return rect(); }
    // Docks the children again (normally automatic).
    void Realign();

protected:
    virtual void captionChanged() { update(); }
    virtual void colorChanged() { update(); }
    // A child control moved in the stacking order, moved, was resized or was shown (`type`);
    // for a control that paints over its children. Told from the child's own event, which
    // costs nothing per child, where an event filter would.
    virtual void childControlChanged(TControl* child, QEvent::Type type) {}
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend void realign(QWidget* parent, TControl* trigger);
    friend class TForm;
    friend class Owner;
    Owner* m_owner = nullptr;
    TAlign m_align = TAlign::alNone;
    bool m_visible = true;
    QString m_caption;
    QString m_hint;
    TColor m_color = clWhite;
    TColor m_fontColor = clBlack;
    intptr_t m_tag = 0;
    QSize m_alignedFor{-1, -1}; // size the children were last docked for
    bool m_dockedChildGone = false;
    qint8 m_canvasRole = -1;
};

// Docks the TControl children of any widget; `trigger`, when given, is the child
// whose change asked for it and goes first among equals.
void realign(QWidget* parent, TControl* trigger = nullptr);

// className() of a control; for other objects the Qt class name without namespace.
QString classNameOf(const QObject* object);

// The class library's plain panel: fills itself with its colour, caption centred.
class TPanel : public TControl {
    Q_OBJECT
public:
    explicit TPanel(Owner* owner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A form; page forms are TForm. Hidden until shown, like the class library's forms.
class TForm : public TControl {
    Q_OBJECT
public:
    explicit TForm(Owner* owner, QWidget* parent = nullptr);
    // Paints over the colour fill (the page background); none by default.
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void captionChanged() override;
};

} // namespace platform
