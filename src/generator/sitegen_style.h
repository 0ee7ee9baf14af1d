#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// componentstyle.xml read once per run and indexed by framework, kind and style name.
namespace sitegen {

// Whether a style declaration sets exactly this property, its name compared without case:
// "max-width", "line-height" and "border-width" are no sizes.
bool setsProperty(QStringView declaration, QLatin1String property);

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
    StyleIndex();
    StyleIndex(const StyleIndex&) = delete;
    StyleIndex& operator=(const StyleIndex&) = delete;

    // Throws platform::EXmlError when the file cannot be read.
    void load(const QString& path);
    void clear();
    // The lists `other` loaded, shared and only read from then on: runs on other threads
    // look them up side by side. A later load or clear of either leaves the other as it was.
    void shareFrom(const StyleIndex& other) { m_d = other.m_d; }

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
    struct Data {
        QHash<QString, QList<StyleEntry>> kinds; // framework + "/" + kind
        // framework -> kind -> its entries: looked up per component without building a key;
        // the addresses are those of `kinds`, which is not changed once loaded.
        QHash<QString, QHash<QString, const QList<StyleEntry>*>> byFramework;
        QHash<QString, QString> publicLists;     // framework + "/" + list
        QHash<QString, QStringList> order;       // framework -> its kinds in document order
    };
    const QList<StyleEntry>* kindEntries(const QString& framework, const QString& kind) const;
    std::shared_ptr<const Data> m_d;
};

} // namespace sitegen
