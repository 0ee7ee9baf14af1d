#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_copy.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

// The steps shared by the paste and the group insertion: new names, the target as
// parent, positions, references between the inserted components, and their place in
// the page document's order.

using platform::XmlNode;

namespace {

const QChar kPasteBar = QLatin1Char('|');

bool isPasteHotSpot(const QString& kind)
{
    return kind == QLatin1String("TJHotRectangle") || kind == QLatin1String("TJHotOval");
}

QList<XmlNode> pageEntries(TFormMain& m)
{
    const XmlNode componet = docread::sub(m.pageDocument().documentElement(), "componet");
    return componet.isNull() ? QList<XmlNode>() : componet.children();
}

// Integer text of an entry's element; an element that is no integer stops the step.
int entryInteger(const XmlNode& entry, const char* element)
{
    return TFormFunction::toInteger(docread::subText(entry, element));
}

// Adds dx, dy to left and top of the inserted entries directly below `target`.
void shiftInserted(TFormMain& m, const QString& target, const QStringList& newNames, int dx, int dy)
{
    const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
    for (XmlNode e : pageEntries(m)) {
        const QString name = docread::subText(e, "name");
        if (!inserted.contains(name) || docread::subText(e, "pareant") != target
            || isPasteHotSpot(docread::subText(e, "type")))
            continue;
        const int left = entryInteger(e, "left") + dx;
        const int top = entryInteger(e, "top") + dy;
        e.child(QStringLiteral("left")).setText(QString::number(left));
        e.child(QStringLiteral("top")).setText(QString::number(top));
    }
}

QString pasteField(const QString& text, QChar separator, int n) { return TFormFunction::nthField(text, separator, n); }
int pasteFields(const QString& text, QChar separator) { return TFormFunction::fieldCount(text, separator); }

// Replaces the first occurrence (case-sensitive) of `what` by `with`.
QString replacedOnce(QString text, const QString& what, const QString& with)
{
    docread::replaceFirst(text, what, with);
    return text;
}

} // namespace

QString TFormMain::newNamesForPaste(const QStringList& chosen, const QString& kind)
{
    return guarded(134, QString(), [&] {
        const QString base = TFormFunction::nthField(tabPageFiles.value(currentTab), QLatin1Char('.'), 1) + QLatin1Char('_');
        const QSet<QString> given(chosen.cbegin(), chosen.cend());
        // Empty when every number is taken: the caller stops instead of merging two
        // components under one name.
        return pagecopy::firstFreeName(
            base + classNamePrefix(kind),
            [&](const QString& n) { return given.contains(n) || findComponent(n) != nullptr; },
            pagecopy::copyNameLimit);
    });
}

void TFormMain::renameParentsForPaste(const QString& target, const QStringList& newNames)
{
    guarded(135, [&] {
        const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
        for (XmlNode e : pageEntries(*this)) {
            if (!inserted.contains(docread::subText(e, "name")))
                continue;
            XmlNode pareant = e.child(QStringLiteral("pareant"));
            if (!pareant.text().contains(QLatin1Char('_')))
                pareant.setText(target);
        }
    });
}

void TFormMain::offsetPastedPositions(const QString& target, const QString& copyParentName, const QStringList& newNames)
{
    guarded(136, [&] {
        const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
        int minLeft = 9999, minTop = 9999;
        for (const XmlNode& e : pageEntries(*this))
            if (inserted.contains(docread::subText(e, "name")) && docread::subText(e, "pareant") == target) {
                minLeft = qMin(minLeft, entryInteger(e, "left"));
                minTop = qMin(minTop, entryInteger(e, "top"));
            }
        const bool sameParent = target == copyParentName
                                || (target == QLatin1String("jFormRoot") && copyParentName.startsWith(QLatin1String("jForm")));
        if (sameParent)
            shiftInserted(*this, target, newNames, 4, 4);
        else
            shiftInserted(*this, target, newNames, 4 - minLeft, 4 - minTop);
    });
}

void TFormMain::addComponentGroupChangeXY(const QString& target, const QStringList& newNames, int x, int y)
{
    guarded(155, [&] { shiftInserted(*this, target, newNames, x, y); });
}

QString TFormMain::mapReference(const QString& text, QChar separator, const QStringList& oldNames,
                                const QStringList& newNames)
{
    const QString mapped = pairedValue(pasteField(text, separator, 2), oldNames, newNames);
    return mapped.isEmpty() ? QString() : pasteField(text, separator, 1) + separator + mapped;
}

bool TFormMain::pageHasHtmlId(const QString& htmlId)
{
    for (const XmlNode& e : pageEntries(*this))
        if (docread::subText(e, "htmlId") == htmlId)
            return true;
    return false;
}

QString TFormMain::pageHtmlBase(const QString& pageId)
{
    const XmlNode tree = docread::sub(XMLDocument.documentElement(), "treeView");
    if (tree.isNull())
        return QString();
    for (const XmlNode& entry : tree.children())
        if (docread::subText(entry, "id") == pageId)
            return TFormFunction::nthField(docread::subText(entry, "htmlfile"), QLatin1Char('.'), 1);
    return QString();
}

void TFormMain::rewritePastedReferences(const QStringList& oldNames, const QStringList& newNames)
{
    guarded(139, [&] {
        const QSet<QString> inserted(newNames.cbegin(), newNames.cend());
        const QString newBase = pageHtmlBase(tabPageIds.value(currentTab));
        const QList<XmlNode> entries = pageEntries(*this);
        QString oldBase;
        for (const XmlNode& e : entries)
            if (inserted.contains(docread::subText(e, "name"))) {
                oldBase = TFormFunction::nthField(docread::subText(e, "htmlId"), QLatin1Char('_'), 1);
                break;
            }
        const auto map = [&](const QString& name) { return pairedValue(name, oldNames, newNames); };
        const bool fromElsewhere = !pasteSamePage;
        // Rewrites an element's text when it is not empty.
        const auto rewrite = [](const XmlNode& node, const auto& rule) {
            if (node.isNull())
                return;
            XmlNode n = node;
            const QString text = n.text();
            if (text.isEmpty())
                return;
            const QString changed = rule(text);
            if (changed != text)
                n.setText(changed);
        };
        const auto eachChild = [&](const XmlNode& list, const auto& rule) {
            if (!list.isNull())
                for (const XmlNode& item : list.children())
                    rewrite(item, rule);
        };
        const auto action = [&](const QString& text) {
            const int count = pasteFields(text, kPasteBar);
            if (count == 3)
                return QString();
            if (count == 2)
                return mapReference(text, kPasteBar, oldNames, newNames);
            return text;
        };

        for (const XmlNode& e : entries) {
            const QString name = docread::subText(e, "name");
            if (!inserted.contains(name))
                continue;
            const QString kind = docread::subText(e, "type");
            if (kind == QLatin1String("TJListSelect") || kind == QLatin1String("TJTimeSelect"))
                rewrite(docread::sub(e, "resultShow"), [&](const QString& t) {
                    return pasteFields(t, kPasteBar) == 1 ? map(t) : QString();
                });
            const bool tabKind = kind == QLatin1String("TJTabControl") || kind == QLatin1String("TJNavigation");
            if (tabKind)
                eachChild(docread::sub(e, "list"), [&](const QString& item) {
                    const QString f9 = pasteField(item, kPasteBar, 9);
                    if (f9.isEmpty() || f9.contains(QLatin1Char('-')))
                        return item;
                    return replacedOnce(item, f9, map(f9));
                });
            if (isPasteHotSpot(kind))
                rewrite(docread::sub(e, "ParentImageName"), map);
            if (kind == QLatin1String("TJImages"))
                eachChild(docread::sub(e, "hots"), map);
            if (fromElsewhere) {
                rewrite(docread::sub(e, "action"), action);
                if (tabKind)
                    eachChild(docread::sub(e, "list"), [&](const QString& item) {
                        const QString f16 = pasteField(item, kPasteBar, 16);
                        if (f16.isEmpty())
                            return item;
                        const int bangs = pasteFields(item, QLatin1Char('!'));
                        if (bangs == 3)
                            return replacedOnce(item, f16, QString());
                        if (bangs == 2)
                            return replacedOnce(item, f16, mapReference(f16, QLatin1Char('!'), oldNames, newNames));
                        return item;
                    });
                static const QStringList listKinds{QStringLiteral("TJTextLi"), QStringLiteral("TJComboBox"),
                                                   QStringLiteral("TJListBox"), QStringLiteral("TJPathNavigation"),
                                                   QStringLiteral("TJPaging")};
                static const QStringList treeKinds{QStringLiteral("TJMenuH"), QStringLiteral("TJMenuV"),
                                                   QStringLiteral("TJMenuPop"), QStringLiteral("TJTreeView"),
                                                   QStringLiteral("TJExtMenuH")};
                if (listKinds.contains(kind))
                    eachChild(docread::sub(docread::sub(e, "list"), "actionId"), action);
                if (treeKinds.contains(kind))
                    eachChild(docread::sub(docread::sub(e, "tree"), "treeActionId"), action);
            }
            rewrite(docread::sub(e, "link"), [&](const QString& t) {
                if (pasteFields(t, kPasteBar) != 1 || TFormFunction::isInteger(t) || t == QLatin1String("goback"))
                    return t;
                return map(t);
            });
            rewrite(docread::sub(e, "target"), [&](const QString& t) {
                static const QStringList frames{QStringLiteral("_self"), QStringLiteral("_blank"),
                                                QStringLiteral("_parent"), QStringLiteral("_top")};
                if (pasteFields(t, kPasteBar) != 1 || frames.contains(t))
                    return t;
                return map(t);
            });
            rewrite(docread::sub(e, "htmlId"), [&](const QString& id) {
                const QString old = pairedKey(name, oldNames, newNames);
                const QString rebased = replacedOnce(name, TFormFunction::nthField(name, QLatin1Char('_'), 1) + QLatin1Char('_'),
                                                     newBase + QLatin1Char('_'));
                if (!nameSuffixDiffers(id, old))
                    return rebased;
                const QString candidate = oldBase.isEmpty()
                                              ? id
                                              : replacedOnce(id, oldBase + QLatin1Char('_'), newBase + QLatin1Char('_'));
                return pageHasHtmlId(candidate) ? rebased : candidate;
            });
            if (!oldBase.isEmpty()) {
                const XmlNode events = docread::sub(e, "events");
                if (!events.isNull())
                    for (const XmlNode& ev : events.children())
                        rewrite(docread::sub(ev, "eventText"), [&](QString t) {
                            return t.replace(oldBase + QLatin1Char('_'), newBase + QLatin1Char('_'), Qt::CaseInsensitive);
                        });
            }
        }
    });
}

void TFormMain::addComponentGroupChangeIndex(const QString& target, const QStringList& newNames, int x, int y,
                                             const QString& mode, int index)
{
    int position = index;
    if (position < 0) {
        if (x == -1 || y == -1)
            return;
        QPoint local(x, y);
        if (mode == QLatin1String("abslute")) {
            QWidget* holder = target == QLatin1String("jFormRoot") ? static_cast<QWidget*>(currentPageForm)
                                                                    : getComponent(target);
            if (!holder)
                throw platform::EAccessError(QStringLiteral("paste target '%1' does not exist").arg(target));
            local = holder->mapFromGlobal(local);
        }
        position = FormLayout ? FormLayout->getFlowInsertIndex(target, local.x(), local.y()) : -1;
    }
    XmlNode root = pageDocument().documentElement();
    XmlNode nameList = root.child(QStringLiteral("nameList"));
    XmlNode componet = root.child(QStringLiteral("componet"));
    if (position >= 0 && componet.childCount() > 0) {
        for (int i = 0; i < newNames.size(); ++i) {
            const int last = componet.childCount() - 1;
            if (position >= last)
                break; // already there
            for (XmlNode list : {nameList, componet}) {
                const XmlNode moving = list.childAt(qMin(last, list.childCount() - 1));
                const XmlNode before = list.childAt(position);
                list.raw().insert_move_before(moving.raw(), before.raw());
            }
        }
    }
    pageDocument().saveToFile(pageFilePath(currentTab));
    pageDocument().loadFromFile(pageFilePath(currentTab));
}
