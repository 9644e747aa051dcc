/*
 * A Clock whose now() returns a stored time that tests set or move forward by seconds. It starts
 * at a fixed UTC moment, so results do not depend on the real time.
 */
#pragma once

#include <QTimeZone>

#include "HalvaneCore/Platform/Clock.h"

namespace halvane::testing {

// A clock that says what the test sets.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc()))
        : m_now(std::move(now))
    {
    }

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

} // namespace halvane::testing
