/*
 * Emulates a registry on top of INI text, one file per hive. An object holds only which key is
 * open and whether it may be written; no values are kept between calls. OpenKey() must succeed
 * before values can be read or written, since they are looked up in the section named by
 * m_current. Changes load the whole hive, edit it in memory and write it all back, with values
 * escaped on the way in and unescaped on the way out.
 */
#include "platform/registry.h"
#include "platform/ini.h"
#include <QDir>

namespace platform {

namespace {

// Brings spellings of one key to a single form: " SOFTWARE \\Morvu\" becomes "SOFTWARE\Morvu".
// Letter case is left alone, so callers compare case-insensitively.
QString normalizedKey(const QString& key)
{
    QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = p.trimmed();
    // Segments made only of blanks are empty after trimming, which SkipEmptyParts could not see.
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\\'));
}

bool isEdgeSensitive(QChar c) { return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Registry strings may hold anything; the file line may not. "%" and line breaks are
// always escaped, and blanks or quotes at either end so that trimming keeps them.
QString encodeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Inner blanks and quotes stay readable: "a b" with its quotes is stored as %22a b%22.
        const bool edge = (i == 0 || i == value.size() - 1) && isEdgeSensitive(c);
        if (edge || c == QLatin1Char('%') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

// Undoes encodeValue(). A "%" without two hex digits after it is kept as it stands.
QString decodeValue(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Steps over both digits so that they are not read again: "%2541" gives "%41", not
                // "A".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Names are not escaped as values are, so one that could not stand before "=" on its own line is
// refused, as are blanks at either end.
bool validValueName(const QString& name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && t == name && !name.contains(QLatin1Char('=')) && !name.contains(QLatin1Char('\n'))
           && !name.contains(QLatin1Char('\r')) && !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('['));
}

IniText readHive(TRegistry::Hive hive)
{
    IniText text;
    readIniText(TRegistry::hiveFile(hive), false, text);
    return text;
}

bool writeHive(TRegistry::Hive hive, const IniText& text)
{
    if (!QDir().mkpath(TRegistry::storeFolder()))
        return false;
    return writeIniText(TRegistry::hiveFile(hive), false, text);
}

} // namespace

QString TRegistry::storeFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Morvu");
}

QString TRegistry::hiveFile(Hive hive)
{
    return storeFolder() + (hive == Hive::CurrentUser ? QStringLiteral("/HKEY_CURRENT_USER.ini")
                                                      : QStringLiteral("/HKEY_LOCAL_MACHINE.ini"));
}

bool TRegistry::KeyExists(const QString& key) const
{
    const QString k = normalizedKey(key);
    if (k.isEmpty())
        return true;
    // The trailing separator keeps "SOFT" from matching "SOFTWARE", while "SOFTWARE" exists as
    // soon as "SOFTWARE\Morvu" has a section.
    const QString below = k + QLatin1Char('\\');
    for (const QString& s : readHive(RootKey).sections()) {
        const QString n = normalizedKey(s);
        if (n.compare(k, Qt::CaseInsensitive) == 0 || n.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    // A key without a leading "\" is taken below the open one. The full path is built before
    // CloseKey() clears m_current; a failure after that leaves no key open.
    QString full = key;
    if (m_open && !key.startsWith(QLatin1Char('\\')))
        full = m_current + QLatin1Char('\\') + key;
    full = normalizedKey(full);
    CloseKey();
    if (full.isEmpty())
        return false;
    if (!KeyExists(full)) {
        if (!canCreate)
            return false;
        IniText text = readHive(RootKey);
        text.addSection(full);
        if (!writeHive(RootKey, text))
            return false;
    }
    m_current = full;
    m_open = true;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    // Set last, because OpenKey() resets the flag.
    m_readOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_readOnly = false;
    m_current.clear();
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!m_open)
        return {};
    QString v;
    if (!readHive(RootKey).find(m_current, name, v))
        return {};
    return decodeValue(v);
}

// Tells a missing value from an empty one, which ReadString() returns alike.
bool TRegistry::ValueExists(const QString& name) const
{
    QString v;
    return m_open && readHive(RootKey).find(m_current, name, v);
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    if (!m_open || m_readOnly)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    if (!validValueName(name))
        throw ERegistryException(QStringLiteral("Invalid value name '%1'").arg(name));
    IniText text = readHive(RootKey);
    text.set(m_current, name, encodeValue(value));
    if (!writeHive(RootKey, text))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

bool TRegistry::DeleteValue(const QString& name)
{
    // A missing value returns false here, without the hive being rewritten.
    if (!m_open || m_readOnly || !ValueExists(name))
        return false;
    IniText text = readHive(RootKey);
    text.deleteKey(m_current, name);
    return writeHive(RootKey, text);
}

} // namespace platform
