#pragma once

#include <optional>

#include <QString>

namespace halvane {

// The user's standard folders from the XDG user dirs. A folder that is not set, or set to
// the home folder itself, is absent: callers then apply their own fallback.
class StandardFolders final
{
public:
    StandardFolders() = delete;

    static std::optional<QString> downloads();
    static std::optional<QString> documents();
    static std::optional<QString> desktop();
    static std::optional<QString> pictures();
    // The XDG cache folder ($XDG_CACHE_HOME, else ~/.cache).
    static std::optional<QString> caches();
};

} // namespace halvane
