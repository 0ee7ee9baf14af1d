#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// componentstyle.xml read once per run and indexed by framework, kind and style name.
namespace sitegen {

struct StyleRule {
    bool hasSelector = false; // the config element carries an attribute
    QString selector;         // its name attribute
    QString body;
};

struct StyleEntry {
    QString name;
    QHash<QString, QString> fields; // first child of each name
    QList<StyleRule> configs;
};

class StyleIndex {
public:
    StyleIndex() = default;
    StyleIndex(const StyleIndex&) = delete; // its lookup holds addresses into its own lists
    StyleIndex& operator=(const StyleIndex&) = delete;

    // Throws platform::EXmlError when the file cannot be read.
    void load(const QString& path);
    void clear() { m_kinds.clear(); m_public.clear(); m_order.clear(); m_byFramework.clear(); }

    // First entry of the kind whose name equals the style name exactly; null when none.
    const StyleEntry* entry(const QString& framework, const QString& kind, const QString& style) const;
    // Every entry of that name (the head includes take all of them).
    QList<const StyleEntry*> entries(const QString& framework, const QString& kind, const QString& style) const;
    QString field(const QString& framework, const QString& kind, const QString& style, const QString& field) const;
    // The kinds of a framework in document order ("public" left out), and the styles of one.
    QStringList kinds(const QString& framework) const;
    const QList<StyleEntry>& styles(const QString& framework, const QString& kind) const;
    // <framework>/public/<list> ("css", "js", "file", "jsBack", "noMerge", "csspath", "fonts").
    QString publicList(const QString& framework, const QString& list) const;

private:
    QHash<QString, QList<StyleEntry>> m_kinds; // framework + "/" + kind
    // framework -> kind -> its entries: looked up per component without building a key
    QHash<QString, QHash<QString, const QList<StyleEntry>*>> m_byFramework;
    const QList<StyleEntry>* kindEntries(const QString& framework, const QString& kind) const;
    QHash<QString, QString> m_public;          // framework + "/" + list
    QHash<QString, QStringList> m_order;       // framework -> its kinds in document order
};

} // namespace sitegen
