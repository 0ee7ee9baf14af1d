/*
 * Turns INI text into a list of classified lines and back, and puts file-backed settings on top of
 * it. Parsing keeps each line's text and records its kind and trimmed name; lookups then walk the
 * lines, first to a section's range, then to a key inside it. Reads through TIniFile are answered
 * from the lines held in memory, loaded at construction and again at the start of each change. A
 * change runs in a fixed order: reload, edit the lines, write the whole text back. Text edits
 * never touch the disk themselves.
 */
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include <QFile>
#include <QSaveFile>

namespace platform {

// ---- IniText ----

IniText::Line IniText::classify(const QString& text)
{
    // The kind starts as Other and stays so for blank lines, ";" comments and lines without a
    // usable "="; these keep their text but no lookup finds them.
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        // Text after the bracket is ignored, and a header without "]" takes the rest of the line:
        // both "[ Main ] x" and "[Main" are named "Main".
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';'))) {
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // A line starting with "=" has no key name and stays Other.
        if (eq > 0) {
            line.kind = Line::Key;
            line.name = t.left(eq).trimmed();
        }
    }
    return line;
}

void IniText::parse(const QString& text)
{
    m_lines.clear();
    m_eol = QStringLiteral("\r\n");
    m_finalEol = true;
    if (text.isEmpty())
        return;
    // One CR LF anywhere makes the whole text use CR LF when written; bare LF is kept only where
    // no CR LF occurs.
    if (!text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n')))
        m_eol = QStringLiteral("\n");
    QStringList parts = text.split(QLatin1Char('\n'));
    // A closing break makes split() yield an extra empty part. It is dropped and remembered as a
    // flag, so "a\n" is one line and toText() gives the break back.
    m_finalEol = text.endsWith(QLatin1Char('\n'));
    if (m_finalEol)
        parts.removeLast();
    m_lines.reserve(parts.size());
    for (QString& p : parts) {
        if (p.endsWith(QLatin1Char('\r')))
            p.chop(1);
        m_lines.push_back(classify(p));
    }
}

QString IniText::toText() const
{
    QString out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i)
            out += m_eol;
        out += m_lines[i].text;
    }
    if (m_finalEol && !m_lines.empty())
        out += m_eol;
    return out;
}

bool IniText::sectionRange(const QString& section, int& first, int& end) const
{
    const int n = static_cast<int>(m_lines.size());
    for (int i = 0; i < n; ++i) {
        if (m_lines[i].kind == Line::Section && m_lines[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            first = i;
            // The range runs to the next header of whatever name, or to the end of the text, so a
            // later section with the same name is not part of it.
            end = i + 1;
            while (end < n && m_lines[end].kind != Line::Section)
                ++end;
            return true;
        }
    }
    return false;
}

int IniText::keyLine(int first, int end, const QString& key) const
{
    for (int i = first + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Key && m_lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IniText::find(const QString& section, const QString& key, QString& value) const
{
    int first, end;
    if (!sectionRange(section, first, end))
        return false;
    const int i = keyLine(first, end, key);
    if (i < 0)
        return false;
    const QString& t = m_lines[i].text;
    // The cut is at the first "=", the same one classify() used, so "url=a=b" gives "a=b".
    QString v = t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in matching quotes reads without them, as the system's reader did.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    value = v;
    return true;
}

void IniText::set(const QString& section, const QString& key, const QString& value)
{
    // The text may have ended without a break; from here on the last line gets one.
    m_finalEol = true;
    int first, end;
    if (!sectionRange(section, first, end)) {
        m_lines.push_back(classify(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.push_back(classify(key + QLatin1Char('=') + value));
        return;
    }
    const int i = keyLine(first, end, key);
    if (i >= 0) {
        // Keep the key as the file spells it.
        m_lines[i] = classify(m_lines[i].name + QLatin1Char('=') + value);
        return;
    }
    // A new key goes above the blank lines that close the section, so the gap before the next
    // header stays. With "[A]", "x=1", "", "[B]" the range is 0 to 3, and the key is inserted at
    // 2. The stop at first + 1 keeps it below its own header.
    int at = end;
    while (at > first + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    m_lines.insert(m_lines.begin() + at, classify(key + QLatin1Char('=') + value));
}

bool IniText::sectionExists(const QString& section) const
{
    int first, end;
    return sectionRange(section, first, end);
}

void IniText::addSection(const QString& section)
{
    if (sectionExists(section))
        return;
    m_finalEol = true;
    m_lines.push_back(classify(QLatin1Char('[') + section + QLatin1Char(']')));
}

QStringList IniText::keys(const QString& section) const
{
    QStringList out;
    int first, end;
    if (!sectionRange(section, first, end))
        return out;
    for (int i = first + 1; i < end; ++i) {
        if (m_lines[i].kind != Line::Key)
            continue;
        bool seen = false;
        // Repeated names are listed once, in the first spelling, matching find(), which also takes
        // the first.
        for (const QString& k : out)
            seen = seen || k.compare(m_lines[i].name, Qt::CaseInsensitive) == 0;
        if (!seen)
            out.append(m_lines[i].name);
    }
    return out;
}

QStringList IniText::sections() const
{
    QStringList out;
    for (const Line& l : m_lines) {
        if (l.kind != Line::Section)
            continue;
        bool seen = false;
        for (const QString& s : out)
            seen = seen || s.compare(l.name, Qt::CaseInsensitive) == 0;
        if (!seen)
            out.append(l.name);
    }
    return out;
}

void IniText::eraseSection(const QString& section)
{
    int first, end;
    // Each pass removes the first match, header included; the search starts over because the
    // indexes have shifted, until no section of that name is left.
    while (sectionRange(section, first, end))
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + end);
}

void IniText::deleteKey(const QString& section, const QString& key)
{
    int first, end;
    if (!sectionRange(section, first, end))
        return;
    const int i = keyLine(first, end, key);
    if (i >= 0)
        m_lines.erase(m_lines.begin() + i);
}

// ---- file access ----

bool readIniText(const QString& nativePath, bool gbk, IniText& out)
{
    // Emptied before the open, so a failed read leaves no lines from an earlier file.
    out.parse(QString());
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = f.readAll();
    // The byte order mark is not remembered; writeIniText() writes the text without one.
    if (!gbk && data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    out.parse(gbk ? fromGbk(data) : QString::fromUtf8(data));
    return true;
}

bool writeIniText(const QString& nativePath, bool gbk, const IniText& text)
{
    const QString s = text.toText();
    const QByteArray data = gbk ? toGbk(s) : s.toUtf8();
    // Written aside and renamed, so a crash never leaves half a settings file.
    QSaveFile f(nativePath);
    // Where no temporary file can be created in the folder, QSaveFile writes into the target
    // directly, without the protection of the rename.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    // The target is replaced only here, and a failure to do so is reported as false.
    return f.commit();
}

// ---- TIniFile ----

namespace {

bool breaksLine(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) || s.contains(QChar(0));
}

void checkWritable(const QString& section, const QString& ident, const QString& value)
{
    // A "]" would end the header early: section "a]b" would read back as "a".
    if (breaksLine(section) || breaksLine(ident) || breaksLine(value) || section.contains(QLatin1Char(']')))
        throw EIniFileException(QStringLiteral("Value cannot be stored in an INI file: [%1] %2").arg(section, ident));
    // These names would be classified differently when read back: key "a=b" with value "c" would
    // become key "a" with value "b=c".
    if (ident.trimmed().isEmpty() || ident.contains(QLatin1Char('=')) || ident.trimmed().startsWith(QLatin1Char(';'))
        || ident.trimmed().startsWith(QLatin1Char('[')))
        throw EIniFileException(QStringLiteral("Invalid INI key name: %1").arg(ident));
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName)
{
    reload();
}

void TIniFile::reload()
{
    readIniText(fs::native(m_fileName), true, m_text);
}

void TIniFile::store()
{
    if (!writeIniText(fs::native(m_fileName), true, m_text))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName));
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    QString v;
    // A key that is present but empty returns the empty string, not the default.
    return m_text.find(section, ident, v) ? v : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    bool ok = false;
    // A missing key, an empty value and text that is not a whole decimal number, such as "12a",
    // all fail the conversion and give the default.
    const int v = ReadString(section, ident, QString()).toInt(&ok);
    return ok ? v : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    // Any number but 0 is true; a word such as "true" is not a number and gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString& section) const { return m_text.sectionExists(section); }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    QString v;
    return m_text.find(section, ident, v);
}

QStringList TIniFile::ReadSection(const QString& section) const { return m_text.keys(section); }

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    // Values come through ReadString(), so enclosing quotes are gone: k="a b" is listed as k=a b.
    for (const QString& k : m_text.keys(section))
        out.append(k + QLatin1Char('=') + ReadString(section, k, QString()));
    return out;
}

QStringList TIniFile::ReadSections() const { return m_text.sections(); }

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    // Checked before the reload, so a refused value changes neither the file nor the lines in
    // memory.
    checkWritable(section, ident, value);
    reload();
    m_text.set(section, ident, value);
    store();
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString& section)
{
    reload();
    // Nothing to erase means no write, so a missing file is not created.
    if (!m_text.sectionExists(section))
        return;
    m_text.eraseSection(section);
    store();
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    reload();
    // Looks in the lines just reloaded, so a key another program has added since counts too.
    if (!ValueExists(section, ident))
        return;
    m_text.deleteKey(section, ident);
    store();
}

} // namespace platform
