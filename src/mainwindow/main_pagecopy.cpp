/*
 * Builds a page file from another one, with the component names changed to the new file's base
 * name. buildPageCopy fills XMLDocumentCopyTarget from XMLDocumentCopySource, first the
 * components, then the page settings, events and comments, and rewriteCopiedReferences then
 * adjusts what still uses the old names. The two documents are shared members, so a call replaces
 * what the previous one left in them. copyPageXml and copyPageXmlToScratch differ in how the
 * result is written out and in the options they accept.
 */
#include "mainwindow/main.h"
#include "mainwindow/copy_references.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/guarded.h"

using platform::XmlNode;

void TFormMain::copyPageXml(const QString& sourceFile, const QString& targetFile, const QString& mode,
                            const QString& referenceMode, const QString& commentMode, const QString& pageBase)
{
    guarded(114, [&] {
        buildPageCopy(sourceFile, targetFile, mode, referenceMode, commentMode, pageBase);
        XMLDocumentCopyTarget.saveToFile(targetFile);
    });
}

void TFormMain::copyPageXmlToScratch(const QString& sourceFile, const QString& scratchFile, const QString& pageBase)
{
    guarded(114, [&] {
        buildPageCopy(sourceFile, scratchFile, QString(), QString(), QString(), pageBase);
        XMLDocumentCopyTarget.writeScratchFile(scratchFile);
    });
}

void TFormMain::buildPageCopy(const QString& sourceFile, const QString& targetFile, const QString& mode,
                              const QString& referenceMode, const QString& commentMode, const QString& pageBase)
{
    // The blank page gives the target its skeleton to fill. It is written before the source is
    // loaded, so source and target must be different files.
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
        // The prefix length comes from the first name and is cut from all of them, so the names
        // need prefixes of equal length. Going to page12.xml, "page3_Button1" loses 5 characters
        // and becomes "page12_Button1".
        const qsizetype cut = oldNames.first().section(QLatin1Char('_'), 0, 0).size();
        for (const QString& old : oldNames)
            newNames << targetBase + old.mid(cut);
        copyRenamedComponents(oldNames, newNames);
    }

    // With "onlyComponent" the page's own settings, events and comments stay as the blank page has
    // them.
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

    // Has to come last: it works on the components, comments and scripts already placed in the
    // target.
    rewriteCopiedReferences(oldNames, newNames, referenceMode, commentMode, pageBase);
}

void TFormMain::rewriteCopiedReferences(const QStringList& oldNames, const QStringList& newNames,
                                        const QString& referenceMode, const QString& commentMode,
                                        const QString& pageBase)
{
    guarded(139, [&] {
        const copyrefs::NameMap names(oldNames, newNames);
        XmlNode target = XMLDocumentCopyTarget.documentElement();
        XmlNode componet = target.child(QStringLiteral("componet"));
        QString oldPrefix;
        for (XmlNode entry : componet.children())
            if (names.isNew(docread::subText(entry, "name"))) {
                // Read before the loop below rewrites the entries: htmlId "page3_Button1" gives
                // "page3", the prefix that rebasing replaces. It stays empty when no entry bears
                // one of the new names.
                oldPrefix = entry.child(QStringLiteral("htmlId")).text().section(QLatin1Char('_'), 0, 0);
                break;
            }

        unsigned rows = copyrefs::MapActions | copyrefs::CreateMissing;
        if (referenceMode == QLatin1String("clear"))
            rows |= copyrefs::ClearResultShow | copyrefs::ClearPageItems | copyrefs::ClearActions;
        // Rebasing is asked for only when there is a new base; an empty pageBase also skips the
        // script pass at the end.
        if (!pageBase.isEmpty())
            rows |= copyrefs::Rebase;
        const copyrefs::Rewrite rewrite{names, rows, oldPrefix, pageBase, QString()};
        // A single table of html ids is built before the first change and passed to each rewrite
        // in turn, not rebuilt per entry.
        QHash<QString, int> htmlIds = copyrefs::htmlIdCounts(componet);
        for (XmlNode entry : componet.children())
            copyrefs::rewriteCopied(entry, rewrite, htmlIds);

        XmlNode comments = target.child(QStringLiteral("comments"));
        if (commentMode == QLatin1String("clear")) {
            comments.removeAllChildren();
        } else {
            for (XmlNode comment : comments.children()) {
                XmlNode name = comment.child(QStringLiteral("commentName"));
                // A comment refers to its component by name, so the name goes through the same
                // old-to-new map as the components.
                if (!name.text().isEmpty())
                    name.setText(names(name.text()));
            }
        }

        if (pageBase.isEmpty())
            return;
        // A copy of the components alone has no page script and no page events.
        QList<XmlNode> scripts{target.findChild(QStringLiteral("scriptText"))};
        if (const XmlNode events = target.findChild(QStringLiteral("bodyEvents")); !events.isNull())
            for (const XmlNode& event : events.children())
                scripts << event.findChild(QStringLiteral("eventText"));
        for (XmlNode script : scripts) {
            // findChild yields a null node where the page has no scriptText or an event has no
            // eventText.
            if (script.isNull())
                continue;
            const QString text = script.text();
            const QString rebased = copyrefs::rebasedScript(text, oldPrefix, pageBase);
            if (rebased != text)
                script.setText(rebased);
        }
    });
}
