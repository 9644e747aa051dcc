#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/Scheduling/ScheduleSettings.h"

namespace halvane {

// The schedule section's state and actions, one per screen that shows it (the rules and the
// settings screen each keep their own copy of the settings and see the other's changes at
// their next load).
//
// A change shows at once and is then stored and carried out on the thread pool: the whole
// copy is written first, then the launch agent is installed for the frequency (switched on,
// or a new frequency) or removed (switched off). Changes are carried out one after another;
// changes made while one is under way are carried out together, from the copy as it is then.
// When the agent cannot be installed the schedule is stored as off, the switch goes off and
// the section says why. Main thread only.
class ScheduleSectionModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScheduleSectionModel)

public:
    struct Choice
    {
        QString label;
        ScheduleFrequency frequency;
    };

    // Of the services, the schedule settings and the launch agent.
    explicit ScheduleSectionModel(const AppServices &services, QObject *parent = nullptr);

    // The picker's entries: "Daily", "Weekly", "Monthly", "When Free Space < 15 GB".
    static const QList<Choice> &choices();
    // The entry showing the frequency; -1 when none does (another low-space threshold).
    static int choiceIndex(const ScheduleFrequency &frequency);

    // Off, weekly, approved rules only, never run, until the screen's load sets it.
    const ScheduleSettings &settings() const { return m_settings; }
    // Why the schedule could not be switched on; absent when nothing went wrong.
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    // "Last run: " and the short date and time, else the screen's never-run text.
    QString lastRunText(const QString &neverRun) const;

    // How many changes the user has asked for so far; a load notes it when it starts.
    quint64 changeCount() const { return m_changeCount; }
    // The screen's load: replaces the copy, unless the user has changed the schedule since
    // the load started (at readAtChange) or a change is on its way: then the screen's copy
    // is newer than what was read.
    void setLoaded(const ScheduleSettings &settings, std::optional<quint64> readAtChange = std::nullopt);
    void setEnabled(bool isEnabled);
    void setFrequency(const ScheduleFrequency &frequency);

Q_SIGNALS:
    void settingsChanged();
    void errorMessageChanged();

private:
    void request();
    void carryOut();

    AppServices m_services;
    ScheduleSettings m_settings;
    std::optional<QString> m_errorMessage;
    bool m_isCarryingOut = false;
    bool m_hasPendingChange = false;
    quint64 m_changeCount = 0;
};

} // namespace halvane
