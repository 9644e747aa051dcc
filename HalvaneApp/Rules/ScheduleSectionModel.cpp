#include "HalvaneApp/Rules/ScheduleSectionModel.h"

#include <exception>

#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Foundation/DateFormatter.h"
#include "HalvaneCore/Foundation/FailureReport.h"

namespace halvane {

namespace {

// What a change left behind: the settings stored, and the failure that switched them off.
struct Outcome
{
    ScheduleSettings stored;
    std::optional<QString> failure;
};

} // namespace

ScheduleSectionModel::ScheduleSectionModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

const QList<ScheduleSectionModel::Choice> &ScheduleSectionModel::choices()
{
    static const QList<Choice> entries = [] {
        QList<Choice> list;
        for (const ScheduleFrequency &frequency : {ScheduleFrequency::daily(), ScheduleFrequency::weekly(),
                                                   ScheduleFrequency::monthly(), ScheduleFrequency::onLowDiskSpace(15)})
            list.append({frequency.displayName(), frequency});
        return list;
    }();
    return entries;
}

int ScheduleSectionModel::choiceIndex(const ScheduleFrequency &frequency)
{
    const QList<Choice> &entries = choices();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries.at(index).frequency == frequency)
            return int(index);
    }
    return -1;
}

QString ScheduleSectionModel::lastRunText(const QString &neverRun) const
{
    if (!m_settings.lastRunDate())
        return neverRun;
    return QStringLiteral("Last run: ") + DateFormatter::shortDateShortTime(*m_settings.lastRunDate());
}

void ScheduleSectionModel::setLoaded(const ScheduleSettings &settings, std::optional<quint64> readAtChange)
{
    if (readAtChange && (*readAtChange != m_changeCount || m_isCarryingOut || m_hasPendingChange))
        return;
    m_settings = settings;
    Q_EMIT settingsChanged();
}

void ScheduleSectionModel::setEnabled(bool isEnabled)
{
    m_settings.setEnabled(isEnabled);
    Q_EMIT settingsChanged();
    request();
}

void ScheduleSectionModel::setFrequency(const ScheduleFrequency &frequency)
{
    m_settings.setFrequency(frequency);
    Q_EMIT settingsChanged();
    request();
}

void ScheduleSectionModel::request()
{
    if (m_errorMessage) {
        m_errorMessage.reset();
        Q_EMIT errorMessageChanged();
    }
    ++m_changeCount;
    m_hasPendingChange = true;
    if (!m_isCarryingOut)
        carryOut();
}

void ScheduleSectionModel::carryOut()
{
    m_hasPendingChange = false;
    m_isCarryingOut = true;
    const AppServices services = m_services;
    const ScheduleSettings wanted = m_settings;
    BackgroundWork::run(
        this,
        [services, wanted]() -> Outcome {
            // The settings are stored before the agent changes.
            const ScheduleSettings stored = services.updateScheduleSettings(wanted);
            if (!wanted.isEnabled()) {
                services.uninstallScheduleAgent();
                return {stored, std::nullopt};
            }
            try {
                services.installScheduleAgent(wanted.frequency());
                return {stored, std::nullopt};
            } catch (...) {
                // No schedule runs: the settings must not say it does, and a half-made agent goes.
                const QString failure = FailureReport::describe(std::current_exception());
                ScheduleSettings off = stored;
                off.setEnabled(false);
                const ScheduleSettings storedOff = services.updateScheduleSettings(off);
                services.uninstallScheduleAgent();
                return {storedOff, failure};
            }
        },
        [this](const Outcome &outcome) {
            m_isCarryingOut = false;
            // The stored run time may be newer than the one this screen loaded.
            m_settings.setLastRunDate(outcome.stored.lastRunDate());
            if (outcome.failure) {
                m_settings.setEnabled(false);
                m_errorMessage = QStringLiteral("The schedule could not be set up and is off. %1")
                                     .arg(*outcome.failure);
                Q_EMIT errorMessageChanged();
            }
            Q_EMIT settingsChanged();
            if (m_hasPendingChange)
                carryOut();
        },
        [this](const std::exception_ptr &) {
            // The settings write and the removal report nothing; nothing else can throw.
            m_isCarryingOut = false;
            if (m_hasPendingChange)
                carryOut();
        });
}

} // namespace halvane
