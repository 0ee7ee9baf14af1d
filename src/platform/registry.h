#pragma once
#include "platform/errors.h"
#include <QString>
#include <QStringList>

namespace platform {

TARVIK_ERROR_TYPE(ERegistryException) // a value that cannot be written

// A TRegistry over plain files: one UTF-8 file per hive in $XDG_CONFIG_HOME/Morvu/
// (~/.config/Morvu/ when unset). A key is a section named by its path as written
// ("SOFTWARE\Morvu\Tarvik"); keys and value names compare case-insensitively.
// Values are strings. Each access reads the hive file afresh and each write replaces
// it, as two designers and the installer share the hives.
class TRegistry {
public:
    enum class Hive { CurrentUser, LocalMachine };

    explicit TRegistry(Hive root = Hive::CurrentUser) : RootKey(root) {}
    Hive RootKey;

    // False when the key does not exist and may not be created (or cannot be).
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    bool KeyExists(const QString& key) const;
    const QString& CurrentPath() const { return m_current; }

    // The value of the open key; empty when the key or the value is missing.
    QString ReadString(const QString& name) const;
    bool ValueExists(const QString& name) const;
    // Throws ERegistryException without an open writable key or when the hive file
    // cannot be written.
    void WriteString(const QString& name, const QString& value);
    bool DeleteValue(const QString& name);

    // The hive's file (native path) and its folder; the folder follows XDG_CONFIG_HOME.
    static QString hiveFile(Hive hive);
    static QString storeFolder();

private:
    QString m_current;
    bool m_open = false;
    bool m_readOnly = false;
};

} // namespace platform
