#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Whether `signature` is a SHA-256 signature of `data` by the private key matching the
// PEM public key in `publicKeyFile` (native path). False for a missing or unreadable key.
bool verifySignature(const QByteArray& data, const QByteArray& signature, const QString& publicKeyFile);

} // namespace platform
