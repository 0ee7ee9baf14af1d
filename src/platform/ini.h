#pragma once
#include "platform/errors.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

TARVIK_ERROR_TYPE(EIniFileException) // a value that cannot be stored, a file that cannot be written

// The text of an INI file as lines, edited in place so that whatever a writer does
// not touch (comments, unknown keys and sections, line order) stays as it was.
// Sections and keys compare case-insensitively; the first occurrence counts.
class IniText {
public:
    void parse(const QString& text);
    QString toText() const;

    bool find(const QString& section, const QString& key, QString& value) const;
    void set(const QString& section, const QString& key, const QString& value);
    bool sectionExists(const QString& section) const;
    void addSection(const QString& section); // no-op when present
    QStringList keys(const QString& section) const;
    QStringList sections() const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);
    bool isEmpty() const { return m_lines.empty(); }

private:
    struct Line {
        QString text;
        enum Kind { Other, Section, Key } kind = Other;
        QString name; // section or key name, trimmed
    };
    static Line classify(const QString& text);
    // [first, end) line range of the first section of that name; first = header line.
    bool sectionRange(const QString& section, int& first, int& end) const;
    int keyLine(int first, int end, const QString& key) const;

    std::vector<Line> m_lines;
    QString m_eol = QStringLiteral("\r\n");
    bool m_finalEol = true;
};

// A TIniFile over a file in the system code page (GBK). Every write reads the file
// afresh, changes the one value and replaces the file, so two designers sharing one
// settings file do not undo each other's keys. A missing or unreadable file reads as
// all defaults; a write creates it (its folder must exist).
class TIniFile {
public:
    explicit TIniFile(const QString& fileName); // designer "\" path or native
    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSection(const QString& section) const;       // key names
    QStringList ReadSectionValues(const QString& section) const; // "key=value" lines
    QStringList ReadSections() const;

    // Throw EIniFileException when the file cannot be written or the value would
    // break the line structure (line breaks, NUL).
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

private:
    void reload();
    void store();
    QString m_fileName;
    IniText m_text;
};

// Reads and writes an INI text file whole; false when it cannot be read or written.
bool readIniText(const QString& nativePath, bool gbk, IniText& out);
bool writeIniText(const QString& nativePath, bool gbk, const IniText& text);

} // namespace platform
