#pragma once

#include <optional>

#include <QString>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

// Turns a request typed in plain English words into a one-step cleaning plan by fixed
// keyword rules, without any service and without looking at any file. It is the offline
// planner and the fallback whenever no key is stored or a service fails, so it always
// returns a plan, also one that validation will reject; its callers decide what then
// happens. Keeps no state; safe on any thread.
//
// Folder words name the places of the designed layout ("~/Library/Caches"); they are
// resolved through the home layout table, so on a Linux home "caches" is the XDG cache
// folder. The plan's folders are absolute paths.
class OfflineHeuristicParser final
{
public:
    // The clock gives the plans' creation time.
    explicit OfflineHeuristicParser(const Clock &clock = Clock::system());

    // defaultManagedFolder, taken unchanged, replaces Downloads as the folder when the
    // request names none.
    CleaningPlan parse(const QString &prompt, const std::optional<QString> &defaultManagedFolder = std::nullopt) const;

private:
    const Clock &m_clock;
};

} // namespace halvane
