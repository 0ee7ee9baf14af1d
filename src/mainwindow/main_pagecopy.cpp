#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>

// The page copy in the form new pages and pasted pages need: components renamed for
// the target page, the page's own elements, events and comments, html ids and script
// prefixes rebased. The rewrite of references into other pages (links, actions, item
// lists) comes with the canvas editing's copy routines.

using platform::XmlNode;

namespace {

QString afterFirstUnderscore(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('_'));
    return at < 0 ? text : text.mid(at + 1);
}

QString fromFirstUnderscore(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('_'));
    return at < 0 ? QString() : text.mid(at);
}

void replacePrefix(XmlNode node, const QString& oldPrefix, const QString& base)
{
    if (node.isNull() || oldPrefix.isEmpty())
        return;
    QString text = node.text();
    text.replace(QRegularExpression(QRegularExpression::escape(oldPrefix + QLatin1Char('_')),
                                    QRegularExpression::CaseInsensitiveOption),
                 base + QLatin1Char('_'));
    node.setText(text);
}

} // namespace

void TFormMain::copyPageXml(const QString& sourceFile, const QString& targetFile, const QString& mode,
                            const QString& referenceMode, const QString& commentMode, const QString& pageBase)
{
    Q_UNUSED(referenceMode);
    guarded(114, [&] {
        writeBlankPage(targetFile, QString(), 0, mode);
        XMLDocumentCopyTarget.loadFromFile(targetFile);
        XMLDocumentCopySource.loadFromFile(sourceFile);

        XmlNode source = XMLDocumentCopySource.documentElement();
        XmlNode target = XMLDocumentCopyTarget.documentElement();
        QStringList oldNames, newNames;
        for (const XmlNode& entry : source.child(QStringLiteral("componet")).children())
            oldNames << docread::childText(entry, QStringLiteral("name"));
        const QString fileName = targetFile.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
        const QString targetBase = fileName.section(QLatin1Char('.'), 0, 0);
        if (!oldNames.isEmpty()) {
            const qsizetype cut = oldNames.first().section(QLatin1Char('_'), 0, 0).size();
            for (const QString& old : oldNames)
                newNames << targetBase + old.mid(cut);
            copyRenamedComponents(oldNames, newNames);
        }

        if (mode != QLatin1String("onlyComponent")) {
            for (const char* element : {"pageType", "pageWidth", "pageHeight", "terminal", "sizeType", "crossScreen",
                                        "pageAlign", "backgroundColor", "background", "backgroundPosition",
                                        "backgroundSize", "backgroundRepeat", "scriptPageIn", "scriptPosition",
                                        "scriptLanguage", "scriptfilename", "scriptType", "scriptText", "scriptUses"}) {
                const QString name = QString::fromLatin1(element);
                target.child(name).setText(source.child(name).text());
            }
            XmlNode events = target.child(QStringLiteral("bodyEvents"));
            for (XmlNode event : source.child(QStringLiteral("bodyEvents")).children()) {
                XmlNode copy = events.addChild(QStringLiteral("event"));
                copy.addChild(QStringLiteral("eventType")).setText(event.child(QStringLiteral("eventType")).text());
                copy.addChild(QStringLiteral("eventText")).setText(event.child(QStringLiteral("eventText")).text());
            }
            XmlNode comments = target.child(QStringLiteral("comments"));
            for (XmlNode comment : source.child(QStringLiteral("comments")).children()) {
                XmlNode copy = comments.addChild(QStringLiteral("comment"));
                copy.addChild(QStringLiteral("commentName")).setText(comment.child(QStringLiteral("commentName")).text());
                copy.addChild(QStringLiteral("commentText")).setText(comment.child(QStringLiteral("commentText")).text());
            }
        }

        QHash<QString, QString> newToOld;
        for (int i = 0; i < newNames.size(); ++i)
            newToOld.insert(newNames[i], oldNames[i]);
        XmlNode componet = target.child(QStringLiteral("componet"));
        QString oldPrefix;
        for (const XmlNode& entry : componet.children())
            if (newToOld.contains(docread::childText(entry, QStringLiteral("name")))) {
                oldPrefix = docread::childText(entry, QStringLiteral("htmlId")).section(QLatin1Char('_'), 0, 0);
                break;
            }

        XmlNode comments = target.child(QStringLiteral("comments"));
        if (commentMode == QLatin1String("clear")) {
            comments.removeAllChildren();
        } else {
            for (XmlNode comment : comments.children()) {
                XmlNode name = comment.child(QStringLiteral("commentName"));
                if (!name.text().isEmpty())
                    name.setText(pairedValue(name.text(), oldNames, newNames));
            }
        }

        if (pageBase.isEmpty())
            return XMLDocumentCopyTarget.saveToFile(targetFile);
        QSet<QString> htmlIds;
        for (const XmlNode& entry : componet.children())
            htmlIds.insert(docread::childText(entry, QStringLiteral("htmlId")));
        for (XmlNode entry : componet.children()) {
            const QString name = docread::childText(entry, QStringLiteral("name"));
            XmlNode htmlId = entry.child(QStringLiteral("htmlId"));
            const QString old = htmlId.text();
            if (!old.isEmpty()) {
                QString next = pageBase + fromFirstUnderscore(name);
                if (afterFirstUnderscore(old) != afterFirstUnderscore(newToOld.value(name))) {
                    QString candidate = old;
                    docread::replaceFirst(candidate, oldPrefix + QLatin1Char('_'), pageBase + QLatin1Char('_'));
                    if (!htmlIds.contains(candidate))
                        next = candidate;
                }
                htmlIds.remove(old);
                htmlIds.insert(next);
                htmlId.setText(next);
            }
            for (XmlNode event : entry.child(QStringLiteral("events")).children())
                replacePrefix(event.child(QStringLiteral("eventText")), oldPrefix, pageBase);
        }
        replacePrefix(target.child(QStringLiteral("scriptText")), oldPrefix, pageBase);
        for (XmlNode event : target.child(QStringLiteral("bodyEvents")).children())
            replacePrefix(event.child(QStringLiteral("eventText")), oldPrefix, pageBase);
        XMLDocumentCopyTarget.saveToFile(targetFile);
    });
}
