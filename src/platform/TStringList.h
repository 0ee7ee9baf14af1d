#pragma once
#include <QString>
#include <QStringList>

// The ordered text list the designer's code is written against: CR LF text,
// comma text, delimited text, name=value items, sorting and duplicates.
class TStringList {
public:
    enum class Duplicates { Ignore, Accept, Error };

    TStringList() = default;
    explicit TStringList(const QStringList& items) : m_items(items) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString& operator[](int i) const;
    QString& operator[](int i);
    QString Strings(int i) const { return (*this)[i]; }
    void setStrings(int i, const QString& s) { (*this)[i] = s; }

    int Add(const QString& s);
    void Insert(int index, const QString& s);
    void Delete(int index);
    void Clear() { m_items.clear(); }
    void Exchange(int a, int b);
    void Move(int from, int to);
    void AddStrings(const TStringList& other);

    int IndexOf(const QString& s) const;
    bool contains(const QString& s) const { return IndexOf(s) >= 0; }

    // Items of the form name=value.
    QString Names(int i) const;
    QString ValueFromIndex(int i) const;
    QString Values(const QString& name) const;
    void setValue(const QString& name, const QString& value); // empty value removes the item
    int IndexOfName(const QString& name) const;

    // Lines joined by CR LF with a final CR LF; setting splits at CR LF, CR or LF.
    QString Text() const;
    void setText(const QString& text);

    QString CommaText() const;
    void setCommaText(const QString& text);

    QChar Delimiter = QLatin1Char(',');
    QChar QuoteChar = QLatin1Char('"');
    bool StrictDelimiter = false;
    QString DelimitedText() const;
    void setDelimitedText(const QString& text);

    bool CaseSensitive = false;
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on);
    Duplicates duplicates = Duplicates::Ignore;
    void Sort();

    const QStringList& items() const { return m_items; }
    QStringList::const_iterator begin() const { return m_items.cbegin(); }
    QStringList::const_iterator end() const { return m_items.cend(); }

private:
    int compare(const QString& a, const QString& b) const;
    bool find(const QString& s, int& index) const; // binary search on a sorted list
    QString delimited(QChar delimiter, bool strict) const;
    void parseDelimited(const QString& text, QChar delimiter, bool strict);

    QStringList m_items;
    bool m_sorted = false;
};
