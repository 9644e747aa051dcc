#pragma once

#include <optional>

#include <QString>

#include "HalvaneCore/FileAccess/CloudProvider.h"

namespace halvane {

// Whether a file's content lives only in the cloud, and which sync service keeps a folder
// in sync. Rules without state; safe on any thread. Paths are plain absolute paths;
// trailing separators are ignored.
class CloudFolderDetector final
{
public:
    CloudFolderDetector() = delete;

    // True for the stub a cloud drive leaves for an evicted file (".Name.ext.icloud"): such
    // a file frees nothing locally and must not be read or hashed. Decided by the name alone.
    static bool isDatalessCloudPlaceholder(const QString &path);

    // The service that syncs the path, judged from well-known folder names in it and
    // below the current user's home folder; absent when none does.
    static std::optional<CloudProvider> detectProvider(const QString &path);

    // The sentence to show before removing a synced item; absent when nothing syncs it.
    static std::optional<QString> syncWarning(const QString &path);
};

} // namespace halvane
