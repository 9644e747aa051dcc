#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A scheduled run that refused to run its rules.
class ScheduleError final : public Error
{
public:
    enum class Kind {
        // The stored rule list could not be read, so the rules in memory are the built-in
        // templates, not the user's.
        storedRulesUnreadable,
    };

    explicit ScheduleError(Kind kind);

    Kind kind() const { return m_kind; }
    QString description() const override;

    friend bool operator==(const ScheduleError &a, const ScheduleError &b) { return a.m_kind == b.m_kind; }

private:
    Kind m_kind;
};

} // namespace halvane
