#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace halvane {

// Secrets in the user's keyring through the Secret Service (GNOME Keyring, KWallet, …),
// each item named by two attributes, "service" and "account", and nothing else. Only the
// Secret Service is ever asked: with no keyring running, lookups find nothing and stores
// fail; a secret is never written anywhere in the clear. Blocking D-Bus calls; safe on any
// thread.
class Keyring final
{
public:
    Keyring() = delete;

    // Adds an item to the default collection, replacing one with the same attributes; false
    // when the keyring did not store it.
    static bool store(const QString &service, const QString &account, const QString &label, const QByteArray &secret);
    // The secret of the item, or absent when there is none or the keyring cannot be asked.
    static std::optional<QByteArray> lookup(const QString &service, const QString &account);
    // Deletes every item with these attributes; true when none is left (also when there was
    // none), false when the keyring could not be asked.
    static bool remove(const QString &service, const QString &account);
};

} // namespace halvane
