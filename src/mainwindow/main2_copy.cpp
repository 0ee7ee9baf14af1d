/*
 * Copies the components of one page document into another under new names, and finds a free name
 * for a single new component. copyPageInto loads both documents, pairs old and new names by
 * position, has the components copied and then runs three passes over the target: re-parenting,
 * shifting and reference rewriting. The passes work on the shared FormMain->XMLDocumentCopyTarget,
 * so it must be loaded first. Shifting has to follow re-parenting, because it picks out the
 * components whose parent is the holder.
 */
#include "mainwindow/main2.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_copy.h"
#include "mainwindow/copy_references.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

using platform::XmlNode;

QString pagecopy::firstFreeName(const QString& stem, const std::function<bool(const QString&)>& taken, int limit,
                                int from)
{
    // A `from` of 0 still starts at 1. With stem "p_b" and p_b1 and p_b2 taken, the third try
    // returns p_b3. A `from` above `limit` skips the loop and gives the empty name.
    for (int n = qMax(from, 1); n <= limit; ++n) {
        QString candidate = stem + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
    return QString();
}

namespace {

const QSet<QString> kMergedTabKinds{QStringLiteral("TJTabControl"), QStringLiteral("TJNavigation")};
// Copied components of these types keep their own left and top even when they sit directly in the
// holder.
const QSet<QString> kMergedHotKinds{QStringLiteral("TJHotRectangle"), QStringLiteral("TJHotOval")};

// Names handed out during one copy: the target's names and those given so far are
// taken; per stem, every number below `nextFrom` is known to be taken.
struct CopyNaming {
    QSet<QString> taken;
    QHash<QString, int> nextFrom;

    QString next(const QString& stem)
    {
        // A stem not seen before is inserted with 0. The reference stays valid during the search
        // because the lambda only reads `taken`.
        int& from = nextFrom[stem];
        const QString name = pagecopy::firstFreeName(
            stem, [this](const QString& n) { return taken.contains(n); }, pagecopy::copyNameLimit, from);
        if (name.isEmpty()) {
            // Later calls for the same stem then fail at once instead of trying the whole range
            // again.
            from = pagecopy::copyNameLimit + 1;
            return name;
        }
        // The number is read back from the text after the stem: p_b4 gives 4, so the next search
        // for p_b starts at 5.
        from = QStringView(name).mid(stem.size()).toInt() + 1;
        taken.insert(name);
        return name;
    }
};

} // namespace

// The set of taken names is built anew on each call, so a caller that needs several names must
// pass the ones it already received in givenNames. With a null target root only givenNames count
// as taken.
QString TFormMain2::newCopyName(const QStringList& givenNames, const QString& kind, const QString& nameBase)
{
    return silently(QString(), [&] {
        CopyNaming naming;
        const XmlNode root = FormMain->XMLDocumentCopyTarget.documentElement();
        if (!root.isNull())
            for (const XmlNode& n : root.findChild(QStringLiteral("nameList")).children())
                naming.taken.insert(n.text());
        for (const QString& g : givenNames)
            naming.taken.insert(g);
        return naming.next(nameBase + QLatin1Char('_') + FormMain->classNamePrefix(kind));
    });
}

void TFormMain2::copyPageInto(const QString& sourceFile, const QString& targetFile, const QString& nameBase,
                              const QString& shownPageId, const QString& shownHtmlName,
                              const QString& hostHtmlName, const QString& holderParent, int holderLeft,
                              int holderTop, const QString& holderBright2)
{
    TFormMain& m = *FormMain;
    m.XMLDocumentCopySource.loadFromFile(sourceFile);
    m.XMLDocumentCopyTarget.loadFromFile(targetFile);
    XmlNode source = m.XMLDocumentCopySource.documentElement();
    XmlNode target = m.XMLDocumentCopyTarget.documentElement();

    QStringList oldNames;
    for (const XmlNode& n : source.child(QStringLiteral("nameList")).children())
        oldNames << n.text();

    // Index by element name, so that finding each component's type does not scan the whole section
    // again. Of several entries with the same element name the first one counts.
    QHash<QString, XmlNode> entries;
    for (const XmlNode& e : source.child(QStringLiteral("componet")).children()) {
        const QString name = e.nodeName();
        if (!entries.contains(name))
            entries.insert(name, e);
    }

    QStringList newNames;
    silently(false, [&] {
        CopyNaming naming;
        for (const XmlNode& n : target.child(QStringLiteral("nameList")).children())
            naming.taken.insert(n.text());
        for (const QString& old : oldNames) {
            QString kind;
            const auto it = entries.constFind(old);
            // The type is trusted only if the entry's own name element agrees with its element
            // name. Otherwise kind stays empty and the prefix is asked for an empty type.
            if (it != entries.constEnd() && docread::subText(*it, "name") == old)
                kind = docread::subText(*it, "type");
            const QString stem = nameBase + QLatin1Char('_') + m.classNamePrefix(kind);
            const QString name = naming.next(stem);
            if (name.isEmpty())
                m.errorLog(QStringLiteral("page copy: no free name left for %1 (%2*); it is left out").arg(old, stem));
            // An empty name is appended too: oldNames[i] and newNames[i] must keep describing the
            // same component.
            newNames << name;
        }
        return true;
    });
    // A naming failure leaves the rest of the shown page out rather than half-named.
    while (newNames.size() < oldNames.size())
        newNames << QString();

    m.copyRenamedComponents(oldNames, newNames);
    // The file already holds the copied components while the three passes below run; the second
    // save adds their changes.
    m.XMLDocumentCopyTarget.saveToFile(targetFile);

    reparentCopiedComponents(holderParent, newNames);
    offsetCopiedComponents(holderParent, newNames, holderTop, holderLeft);
    rewriteCopiedReferences(shownHtmlName, hostHtmlName, shownPageId, holderBright2, oldNames, newNames);
    m.XMLDocumentCopyTarget.saveToFile(targetFile);
}

void TFormMain2::reparentCopiedComponents(const QString& holderParent, const QStringList& newNames)
{
    silently(false, [&] {
        // The list may contain empty strings for components left out, which is why the loop also
        // tests for an empty name.
        const QSet<QString> fresh(newNames.begin(), newNames.end());
        XmlNode componet = FormMain->XMLDocumentCopyTarget.documentElement().child(QStringLiteral("componet"));
        for (XmlNode entry : componet.children()) {
            const QString name = docread::subText(entry, "name");
            if (name.isEmpty() || !fresh.contains(name))
                continue;
            XmlNode pareant = entry.child(QStringLiteral("pareant"));
            // Names made by this copy contain an underscore after nameBase, so a parent with one
            // is taken as an already renamed component and kept. A parent without one, such as a
            // form root, is replaced by the holder's parent.
            if (!pareant.text().contains(QLatin1Char('_')))
                pareant.setText(holderParent);
        }
        return true;
    });
}

void TFormMain2::offsetCopiedComponents(const QString& holderParent, const QStringList& newNames, int holderTop,
                                        int holderLeft)
{
    silently(false, [&] {
        const QSet<QString> fresh(newNames.begin(), newNames.end());
        XmlNode componet = FormMain->XMLDocumentCopyTarget.documentElement().child(QStringLiteral("componet"));
        auto shift = [](XmlNode node, int by) {
            // The sum is formed in 64 bits, so a large stored position plus the offset cannot
            // overflow an int. A left of 20 with holderLeft 100 becomes 120.
            node.setText(QString::number(qint64(TFormFunction::toInteger(node.text())) + by));
        };
        for (XmlNode entry : componet.children()) {
            const QString name = docread::subText(entry, "name");
            if (name.isEmpty() || !fresh.contains(name))
                continue;
            // Only direct children of the holder's parent are shifted. Components nested deeper
            // are placed relative to their own parent and move along with it, so shifting them as
            // well would count the offset twice.
            if (docread::subText(entry, "pareant") != holderParent
                || kMergedHotKinds.contains(docread::subText(entry, "type")))
                continue;
            shift(entry.child(QStringLiteral("left")), holderLeft);
            shift(entry.child(QStringLiteral("top")), holderTop);
        }
        return true;
    });
}

void TFormMain2::rewriteCopiedReferences(const QString& shownHtmlName, const QString& hostHtmlName,
                                         const QString& shownPageId, const QString& holderBright2,
                                         const QStringList& oldNames, const QStringList& newNames)
{
    guarded(139, [&] {
        const copyrefs::NameMap names(oldNames, newNames);
        // The shown page merges into the host: nothing it points to outside itself survives.
        const copyrefs::Rewrite rewrite{names,
                                        copyrefs::ClearResultShow | copyrefs::ClearPageItems | copyrefs::ClearActions
                                            | copyrefs::MapActions | copyrefs::DropPageAnchors | copyrefs::Rebase,
                                        shownHtmlName, hostHtmlName, shownPageId};
        const XmlNode componet = FormMain->XMLDocumentCopyTarget.documentElement().child(QStringLiteral("componet"));
        // Counted over the host's and the copied entries together, before the loop rewrites the
        // first of them.
        QHash<QString, int> htmlIds = copyrefs::htmlIdCounts(componet);
        for (XmlNode entry : componet.children()) {
            // Entries that are not among the new names belong to the host page and take the other
            // rewrite.
            if (!names.isNew(docread::subText(entry, "name"))) {
                copyrefs::rewriteHost(entry, rewrite);
                continue;
            }
            if (!holderBright2.isEmpty() && kMergedTabKinds.contains(docread::subText(entry, "type")))
                entry.child(QStringLiteral("bright")).setText(holderBright2);
            copyrefs::rewriteCopied(entry, rewrite, htmlIds);
        }
    });
}
