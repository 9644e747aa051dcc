#pragma once

#include <QList>

#include "HalvaneCore/Rules/CleanupRule.h"

namespace halvane {

class Clock;

// The built-in cleanup rules: the list the user has until they change it, and the list a
// reset brings back. Their folders are written as the rules were designed ("~/Downloads",
// "~/Library/Caches"); whoever acts on a folder resolves it through HomeLayout.
class BuiltInRuleTemplates final
{
public:
    BuiltInRuleTemplates() = delete;

    // The twelve rules, fresh on every call: each gets a new random id and its createdAt
    // from the clock as it is built. All are built in; eight are enabled.
    static QList<CleanupRule> defaultRules(const Clock &clock);
    // From the system clock.
    static QList<CleanupRule> defaultRules();
};

} // namespace halvane
