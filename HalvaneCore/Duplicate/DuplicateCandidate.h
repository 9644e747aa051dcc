#pragma once

#include <optional>

#include <QDateTime>

#include "HalvaneCore/Duplicate/CandidatePaths.h"
#include "HalvaneCore/Duplicate/HashUtility.h"
#include "HalvaneCore/Platform/ReadOnlyFile.h"

namespace halvane {

// A file a duplicate search's walk took: where it is, what it was then, and the key of its
// samples once the sample stage has read them.
struct DuplicateCandidate
{
    CandidatePaths::Path path;
    ReadOnlyFile::Identity identity;
    QDateTime created;
    QDateTime modified;
    std::optional<quint64> sample; // set by the sample stage

    HashUtility::SeenFile seenFile() const { return {CandidatePaths::encoded(path), identity}; }
};

} // namespace halvane
