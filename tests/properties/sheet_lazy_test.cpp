#include "properties/sheet_fixture.h"
#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using SheetLazyTest = SheetTest;

// Whether anything listens to the signal (Qt asks this of the sender only).
struct SignalWatch : QObject {
    using QObject::isSignalConnected;
};

template <class Signal>
bool connected(const QObject* o, Signal signal)
{
    bool (QObject::*listened)(const QMetaMethod&) const = &SignalWatch::isSignalConnected;
    return (o->*listened)(QMetaMethod::fromSignal(signal));
}

// What can be seen of a control and of what it is wired to.
QString describe(QWidget* w)
{
    if (!w)
        return QStringLiteral("none");
    QStringList d{QLatin1String(w->metaObject()->className()), w->objectName(),
                  QString::number(w->isHidden()), QString::number(w->isEnabled()),
                  QStringLiteral("%1x%2").arg(w->width()).arg(w->height()), w->toolTip(),
                  QString::number(w->cursor().shape()), QString::number(w->focusPolicy()),
                  w->palette().color(QPalette::Base).name(), QString::number(w->autoFillBackground())};
    if (auto* l = qobject_cast<QLabel*>(w))
        d << l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        d << e->text() << QString::number(e->isReadOnly());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        d << b->text() << QString::number(connected(b, &QAbstractButton::clicked));
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        d << QString::number(c->isEditable()) << QString::number(c->currentIndex())
          << QStringLiteral("%1x%2").arg(c->iconSize().width()).arg(c->iconSize().height())
          << QLatin1String(c->itemDelegate()->metaObject()->className())
          << QString::number(connected(c, &QComboBox::activated))
          << QString::number(c->lineEdit() && connected(c->lineEdit(), &QLineEdit::textEdited));
        for (int i = 0; i < c->count(); ++i)
            d << c->itemText(i) + (c->itemIcon(i).isNull() ? QString() : QStringLiteral("+picture"));
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        d << QString::number(p->isReadOnly()) << QString::number(p->horizontalScrollBarPolicy())
          << QString::number(p->verticalScrollBarPolicy());
    if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        d << QString::number(t->columnCount()) << QString::number(t->isHeaderHidden())
          << QString::number(t->rootIsDecorated()) << QString::number(t->editTriggers())
          << QString::number(t->selectionBehavior());
        for (int c = 0; c < t->columnCount(); ++c)
            d << QString::number(t->columnWidth(c));
    }
    if (auto* f = qobject_cast<QFrame*>(w); f && !qobject_cast<QLabel*>(w))
        d << QString::number(f->frameShape());
    return d.join(QLatin1Char('|'));
}

// The focusable controls of a sheet in the order Tab walks them.
QStringList tabOrder(QWidget& window, const QStringList& names)
{
    QStringList order;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && names.contains(w->objectName()))
            order << w->objectName();
    return order;
}

// A sheet makes no control at start; each, with its row, the first time it is asked for,
// which saves most of the window's start.
TEST_F(SheetLazyTest, TheSheetMakesARowOnlyWhenOneOfItsControlsIsAskedFor)
{
    TFormProperty fresh(nullptr);
    EXPECT_EQ(fresh.findChild<QWidget*>(QStringLiteral("EditLeft")), nullptr);
    EXPECT_EQ(fresh.findChild<QWidget*>(QStringLiteral("LabelLeft")), nullptr);
    EXPECT_EQ(fresh.findChild<QWidget*>(QStringLiteral("LabelMenu")), nullptr);
    EXPECT_EQ(fresh.findChild<QTreeWidget*>(QStringLiteral("TreeViewMenu")), nullptr);
    QTreeWidget* menuTree = fresh.TreeViewMenu;
    ASSERT_NE(menuTree, nullptr);
    EXPECT_EQ(fresh.findChild<QTreeWidget*>(QStringLiteral("TreeViewMenu")), menuTree);
    EXPECT_NE(fresh.findChild<QWidget*>(QStringLiteral("LabelMenu")), nullptr);
    fresh.EditLeft->setText(QStringLiteral("12"));
    EXPECT_EQ(fresh.findChild<QLineEdit*>(QStringLiteral("EditLeft")), fresh.control(QStringLiteral("EditLeft")));
    EXPECT_NE(fresh.findChild<QLabel*>(QStringLiteral("LabelLeft")), nullptr);
    EXPECT_EQ(fresh.findChild<QWidget*>(QStringLiteral("EditTop")), nullptr);
    EXPECT_EQ(fresh.control(QStringLiteral("NoSuchControl")), nullptr);
}

// A control made late is made as the form made every control at start, and ends as that
// one would stand now: the same texts, lists and pictures, flags and sizes, the same
// wiring, the framework lists each framework set, and its place in the Tab order.
TEST_F(SheetLazyTest, AControlMadeLateMatchesOneMadeAtStart)
{
    const QStringList names = TFormProperty::controlNames();
    // Each in a window of its own after a field of the window, as the docked sheet stands.
    QWidget earlyWindow, lateWindow;
    new QLineEdit(&earlyWindow);
    new QLineEdit(&lateWindow);
    auto* early = new TFormProperty(&earlyWindow);
    auto* late = new TFormProperty(&lateWindow);
    for (const QString& n : names)
        ASSERT_NE(early->control(n), nullptr) << n.toStdString();
    for (const char* frame : {"Ext4.1", "Jquery", "html5"}) {
        w->projectFrame = QLatin1String(frame);
        early->initPropertyCombos();
        late->initPropertyCombos();
    }
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        late->control(names[i]);
    for (const QString& n : names)
        EXPECT_EQ(describe(late->control(n)), describe(early->control(n))) << n.toStdString();
    EXPECT_EQ(tabOrder(lateWindow, names), tabOrder(earlyWindow, names));
}

} // namespace
