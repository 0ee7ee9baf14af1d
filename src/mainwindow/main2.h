#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Page checks, repair, generation order and page copy; created once at start-up, reached through FormMain2.
class TFormMain2 : public QObject {
    Q_OBJECT
public:
    explicit TFormMain2(QObject* parent = nullptr);

    // ---- page checks and repair (main2_checks.cpp) ----
    // Shows duplicate htmlId/htmlName values and incomplete border layouts of the
    // current page; changes nothing.
    void checkPage();
    // The findings checkPage would show, one line each.
    QStringList pageFindings();
    // Brings nameList back in step with componet, drops broken entries and adds the
    // per-item lists older pages lack; writes the file only when it changed.
    // No handler of its own: an unreadable file raises to the caller, untouched.
    void repairPageFile(const QString& file);

    // ---- generation order (main2_order.cpp) ----
    void changeGenerationOrder();
    void moveToEndOfOrder();

    // ---- page copy for the generators (main2_copy.cpp) ----
    void copyPageInto(const QString& sourceFile, const QString& targetFile, const QString& nameBase,
                      const QString& shownPageId, const QString& shownHtmlName, const QString& hostHtmlName,
                      const QString& holderParent, int holderLeft, int holderTop, const QString& holderBright2);
    // The first free base + "_" + prefix + n; empty when every candidate is taken.
    QString newCopyName(const QStringList& givenNames, const QString& kind, const QString& nameBase);
    void reparentCopiedComponents(const QString& holderParent, const QStringList& newNames);
    void offsetCopiedComponents(const QString& holderParent, const QStringList& newNames, int holderTop,
                                int holderLeft);
    void rewriteCopiedReferences(const QString& shownHtmlName, const QString& hostHtmlName,
                                 const QString& shownPageId, const QString& holderBright2,
                                 const QStringList& oldNames, const QStringList& newNames);
};

extern TFormMain2* FormMain2;
