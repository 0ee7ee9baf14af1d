/*
 * Moves the selected component to the front or back of its page, or moves the selection to its
 * parent or children. A z-order move restacks the live widgets, then rewrites the page document,
 * where sections() pairs each nameList entry with the componet entry at the same index, and ends
 * in writeAndReread, which saves the page and loads it again. The selection commands look up
 * parents and children in that document. The four commands start from single(), so they do nothing
 * unless exactly one component is selected; they run inside guarded, and when it returns false the
 * two move commands call resetAndReloadPage.
 */
#include "mainwindow/main_canvasedit.h"
#include "components/UnitAccordion.h"
#include "components/UnitComposite.h"
#include "components/UnitDialogBase.h"
#include "components/UnitJTabControl.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main2_nodes.h"
#include "utilities/guarded.h"
#include <QSet>

// Z-order lives in the page document as the order of "componet" and "nameList",
// which stay parallel; the selection commands only read.

using namespace canvasedit;
using platform::XmlNode;

namespace {

void toFront(QWidget* w)
{
    if (auto* c = control(w))
        c->BringToFront();
    else
        w->raise();
}

void toBack(QWidget* w)
{
    if (auto* c = control(w))
        c->SendToBack();
    else
        w->lower();
}

// The lists are taken once, so nodes added to the document later do not shift their indexes;
// names[k] and entries[k] describe the same component.
struct Sections {
    XmlNode nameList, componet;
    QList<XmlNode> names, entries;
};

Sections sections(TFormMain& m)
{
    Sections s;
    XmlNode root = m.pageDocument().documentElement();
    s.nameList = root.child(QStringLiteral("nameList"));
    s.componet = root.child(QStringLiteral("componet"));
    s.names = s.nameList.children();
    s.entries = s.componet.children();
    // Callers loop over names and use the same index in entries, so a shorter entries list would
    // be read past its end. Surplus entries are let through.
    if (s.entries.size() < s.names.size())
        throw platform::EListError(QStringLiteral("nameList and componet are out of step"));
    return s;
}

// The document is loaded again from the file just saved, so callers do this last, after their
// final use of the nodes in Sections.
void writeAndReread(TFormMain& m, QWidget* c)
{
    m.selectComponent(c);
    m.markModified();
    m.savePage(QStringLiteral("redo"));
    m.pageDocument().loadFromFile(m.pageFilePath(m.currentTab));
    relayout();
}

// Null means that nothing or more than one name is selected; a selected name that has no component
// throws instead.
QWidget* single(TFormMain& m)
{
    if (m.selectedNames.size() != 1)
        return nullptr;
    QWidget* c = m.getComponent(m.selectedNames.first());
    if (!c)
        throw platform::EAccessError(QStringLiteral("no component '%1'").arg(m.selectedNames.first()));
    return c;
}

// Where a component's children are stored: its own name or the part shown or pressed last.
QString childPart(QWidget* c)
{
    const QString name = c->objectName();
    const kinds::CanvasInfo* info = kinds::canvasOf(platform::classNameOf(c));
    const auto byRole = [&](const QString& role, std::initializer_list<const char*> roles) {
        for (const char* r : roles)
            if (role == QLatin1String(r))
                return name + QLatin1Char('_') + role;
        return name + QStringLiteral("_panel");
    };
    QString role;
    if (auto* d = qobject_cast<TDialogBase*>(c))
        role = d->pressedPart;
    else if (auto* k = qobject_cast<TCompositeBase*>(c))
        role = k->lastPartRole;
    // A class without canvas info counts as Self, so its children are stored under the plain
    // object name.
    switch (info ? info->childPart : kinds::canvas::ChildPart::Self) {
    case kinds::canvas::ChildPart::Panel:
        return name + QStringLiteral("_panel");
    case kinds::canvas::ChildPart::Titled:
        return byRole(role, {"title", "footer"});
    case kinds::canvas::ChildPart::Wrapper:
        return byRole(role, {"title", "logo", "left", "footer"});
    case kinds::canvas::ChildPart::Sheet: {
        int index = 0;
        if (auto* t = qobject_cast<TJTabControl*>(c))
            index = t->ItemIndex();
        else if (auto* a = qobject_cast<TJAccordion*>(c))
            index = a->ItemIndex();
        // ItemIndex counts from 0 and the stored sheet names from 1: index 2 gives "_sheet3". A
        // widget that is neither of the two classes keeps index 0 and gets "_sheet1".
        return name + QStringLiteral("_sheet") + QString::number(index + 1);
    }
    case kinds::canvas::ChildPart::Self:
        break;
    }
    return name;
}

} // namespace

void TFormMain::bringComponentToFront()
{
    if (guarded(126, [&] {
            QWidget* c = single(*this);
            if (!c)
                return;
            // The component is raised before its "mo_" companion, so the companion ends up above
            // it; sendComponentToBack lowers them in the opposite order for the same result.
            toFront(c);
            if (QWidget* mo = getComponent(QStringLiteral("mo_") + c->objectName()))
                toFront(mo);
            collectDescendants(c->objectName());
            const QSet<QString> moving(workList.cbegin(), workList.cend());
            Sections s = sections(*this);
            // Copies first, deletions after: a failing copy leaves every original in place.
            QList<qsizetype> moved;
            // Walking upwards keeps the moved entries in their relative order. With names a, b, c,
            // d and b and d moving, the copies give a, b, c, d, b, d, and dropping the originals
            // leaves a, c, b, d.
            for (qsizetype k = 0; k < s.names.size(); ++k) {
                const QString name = s.names[k].text();
                if (!moving.contains(name))
                    continue;
                XmlNode copy = s.componet.addChild(name);
                s.nameList.addChild(QStringLiteral("name")).setText(name);
                docread::copyChildren(s.entries[k], copy);
                moved << k;
            }
            for (qsizetype i = moved.size() - 1; i >= 0; --i) {
                s.componet.removeChild(s.entries[moved[i]]);
                s.nameList.removeChild(s.names[moved[i]]);
            }
            writeAndReread(*this, c);
        }))
        return;
    resetAndReloadPage();
}

void TFormMain::sendComponentToBack()
{
    if (guarded(127, [&] {
            QWidget* c = single(*this);
            if (!c)
                return;
            if (QWidget* mo = getComponent(QStringLiteral("mo_") + c->objectName()))
                toBack(mo);
            toBack(c);
            QWidget* parent = c->parentWidget();
            Sections s = sections(*this);
            // The target index: 0 for a component directly on the form, otherwise one past the
            // entry that owns the parent widget.
            qsizetype p = 0;
            if (platform::classNameOf(parent) != QLatin1String("TForm")) {
                const QString parentName = parent ? parent->objectName() : QString();
                for (qsizetype k = 0; k < s.names.size(); ++k) {
                    const QString text = s.names[k].text();
                    // The parent widget may be an inner part of a component: "x1_panel" belongs to
                    // the entry "x1".
                    if (text == parentName || parentName.startsWith(text + QLatin1Char('_'))) {
                        p = k + 1;
                        break;
                    }
                }
            }
            qsizetype i = -1;
            for (qsizetype k = 0; k < s.names.size() && i < 0; ++k)
                if (s.names[k].text() == c->objectName())
                    i = k;
            // A component that is missing from nameList or already at its target needs no move,
            // but the page is still saved and reread.
            if (i < 0 || i == p)
                return writeAndReread(*this, c);
            // Copy in front of the entry now at p (the one after it when moving down), then drop the original.
            const qsizetype before = p < i ? p : p + 1;
            const auto move = [&](XmlNode section, const QList<XmlNode>& list) {
                // The reference entry is never the one being moved, because before differs from i
                // in both cases. With i = 4 and p = 1 the copy goes in front of entry 1, and
                // removing the original leaves it at index 1.
                const XmlNode at = before < list.size() ? list[before] : XmlNode();
                XmlNode copy = section.insertChildBefore(list[i].nodeName(), at);
                if (list[i].childCount() > 0)
                    docread::copyChildren(list[i], copy);
                else
                    copy.setText(list[i].text());
                section.removeChild(list[i]);
            };
            move(s.nameList, s.names);
            move(s.componet, s.entries);
            writeAndReread(*this, c);
        }))
        return;
    resetAndReloadPage();
}

void TFormMain::selectParent()
{
    guarded(128, [&] {
        QWidget* c = single(*this);
        if (!c || c->parentWidget() == currentPageForm)
            return;
        // Widgets whose names are not in nameList, such as inner parts, are passed over until a
        // real component is found. The selection is cleared only then, so a walk without a match
        // leaves it alone.
        for (QWidget* w = c->parentWidget(); w; w = w->parentWidget())
            if (isCurrentPageComponent(w->objectName())) {
                selectedNames.clear();
                selectComponent(w);
                return;
            }
    });
}

void TFormMain::selectChildren()
{
    guarded(341, [&] {
        QWidget* c = single(*this);
        if (!c)
            return;
        const QString part = childPart(c);
        freeSelectGrips();
        freeMoveLogo();
        freeMultiSelectOverlays();
        selectedNames.clear();
        selectedTops.clear();
        selectedLefts.clear();
        const XmlNode componet = docread::sub(pageDocument().documentElement(), "componet");
        const QList<XmlNode> entries = componet.isNull() ? QList<XmlNode>() : componet.children();
        // Read backwards, so the children stored last, which are those in front, come first. The
        // three lists are filled together and must stay parallel.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            if (docread::subText(*it, "pareant") == part) {
                selectedNames << docread::subText(*it, "name");
                selectedTops << docread::subText(*it, "top");
                selectedLefts << docread::subText(*it, "left");
            }
        // A single child goes through the normal selection path, which starts here from empty
        // lists. With no children the selection simply stays empty.
        if (selectedNames.size() == 1) {
            QWidget* only = getComponent(selectedNames.first());
            selectedNames.clear();
            selectedTops.clear();
            selectedLefts.clear();
            selectComponent(only);
        } else if (selectedNames.size() > 1) {
            showMultiSelection();
            showPropertyPanel(QString());
        }
        storeSelection();
        updateEditCommands();
    });
}

bool TFormMain::isCurrentPageComponent(const QString& name)
{
    // The false passed to guarded is its fallback result, so a failing lookup counts as not being
    // a component.
    return guarded(129, false, [&] {
        const XmlNode nameList = docread::sub(pageDocument().documentElement(), "nameList");
        if (nameList.isNull())
            return false;
        const QList<XmlNode> names = nameList.children();
        for (auto it = names.crbegin(); it != names.crend(); ++it)
            if (it->text() == name)
                return true;
        return false;
    });
}
