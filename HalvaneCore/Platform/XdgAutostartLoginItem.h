#pragma once

#include <mutex>
#include <optional>

#include <QLatin1StringView>
#include <QString>

#include "HalvaneCore/Platform/LoginItem.h"

namespace halvane {

// The login item as the freedesktop autostart specification has it: a desktop entry
// "halvane.desktop" in the autostart folder of $XDG_CONFIG_HOME (~/.config when unset),
// whose Exec line starts the given executable. The folder is worked out on every call.
// Calls are serialized.
class XdgAutostartLoginItem final : public LoginItem
{
public:
    static constexpr QLatin1StringView entryFileName{"halvane.desktop"};

    // executablePath: what the entry starts; the running program's own executable when
    // absent (read at each registration).
    explicit XdgAutostartLoginItem(std::optional<QString> executablePath = std::nullopt);

    static QString entryPath();
    // The entry for the executable, lines joined by line feeds with one at the end.
    static QString entryContent(const QString &executablePath);
    // The Exec value that starts the executable with no arguments: the path quoted, so that
    // spaces and reserved characters stay part of it, and escaped for the quoting, the field
    // codes ("%") and the string value the line is.
    static QString execValue(const QString &executablePath);

    // An entry is there, and neither hidden nor switched off by the desktop's settings.
    bool isEnabled() const override;
    // Writes the entry atomically, with its folder where missing. Throws PlatformError.
    void registerItem() override;
    // Removes the entry; nothing to do when there is none. Throws PlatformError.
    void unregisterItem() override;

private:
    std::optional<QString> m_executablePath;
    mutable std::mutex m_mutex;
};

} // namespace halvane
