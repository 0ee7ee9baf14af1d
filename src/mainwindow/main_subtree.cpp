#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

using docread::subText;

namespace {

// Names hanging below each owner, newest entry first, once per test that holds:
// by "pareant", as a hot spot on a picture, or in a part of the owner ("pareant"
// is the owner's name, "_" and more).
QHash<QString, QStringList> childrenIndex(TFormMain& m)
{
    QHash<QString, QStringList> below;
    const platform::XmlNode componet = docread::sub(m.pageDocument().documentElement(), "componet");
    const QList<platform::XmlNode> entries = componet.isNull() ? QList<platform::XmlNode>() : componet.children();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString name = subText(*it, "name");
        const QString pareant = subText(*it, "pareant");
        below[pareant] << name;
        const QObject* live = m.findComponent(name);
        if (live && kinds::hasCanvasFlag(platform::classNameOf(live), kinds::canvas::HotSpot)) {
            const QString image = subText(*it, "ParentImageName");
            below[image] << name;
        }
        for (qsizetype at = pareant.indexOf(QLatin1Char('_')); at >= 0; at = pareant.indexOf(QLatin1Char('_'), at + 1))
            below[pareant.left(at)] << name;
    }
    return below;
}

// Depth first, each name after its own descendants; a name already on the path is
// not entered again, so a circular "pareant" cannot loop.
void walk(const QHash<QString, QStringList>& below, const QString& root, QStringList& out, QSet<QString>& path)
{
    const auto it = below.constFind(root);
    if (it == below.constEnd())
        return;
    path.insert(root);
    for (const QString& child : *it) {
        if (path.contains(child))
            continue;
        walk(below, child, out, path);
        out << child;
    }
    path.remove(root);
}

void dropRepeats(QStringList& list)
{
    QSet<QString> seen;
    QStringList kept;
    kept.reserve(list.size());
    for (const QString& name : list)
        if (!seen.contains(name)) {
            seen.insert(name);
            kept << name;
        }
    list = kept;
}

} // namespace

void TFormMain::addCopyDescendants(const QString& name)
{
    guarded(142, [&] {
        QSet<QString> path;
        walk(childrenIndex(*this), name, copyList, path);
    });
}

void TFormMain::addCopyRoot(const QString& name)
{
    guarded(141, [&] {
        copyList << name;
        addCopyDescendants(name);
    });
}

void TFormMain::collectCopyList()
{
    copyList.clear();
    guarded(140, [&] {
        const QHash<QString, QStringList> below = childrenIndex(*this);
        for (qsizetype i = selectedNames.size() - 1; i >= 0; --i) {
            if (!isExist(selectedNames[i]))
                continue;
            copyList << selectedNames[i];
            QSet<QString> path;
            walk(below, selectedNames[i], copyList, path);
        }
        dropRepeats(copyList);
        // A hot spot goes only together with its picture.
        QHash<QString, platform::XmlNode> entries;
        const platform::XmlNode componet = docread::sub(pageDocument().documentElement(), "componet");
        for (const platform::XmlNode& e : componet.isNull() ? QList<platform::XmlNode>() : componet.children()) {
            const QString n = subText(e, "name");
            if (!entries.contains(n))
                entries.insert(n, e);
        }
        const QSet<QString> listed(copyList.cbegin(), copyList.cend());
        for (qsizetype i = copyList.size() - 1; i >= 0; --i) {
            const platform::XmlNode e = entries.value(copyList[i]);
            if (e.isNull() || !kinds::hasCanvasFlag(subText(e, "type"), kinds::canvas::HotSpot))
                continue;
            if (!listed.contains(subText(e, "ParentImageName")))
                copyList.removeAt(i);
        }
    });
}
