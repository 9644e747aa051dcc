#include "HalvaneApp/HeadlessScheduledRun.h"

#include <exception>
#include <iostream>

#include <QCoreApplication>
#include <QString>

#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Scheduling/ScheduleCoordinator.h"

namespace halvane {

bool HeadlessScheduledRun::isRequested(int argc, const char *const *argv)
{
    for (int index = 0; index < argc; ++index) {
        if (argv[index] && QLatin1StringView(argv[index]) == option)
            return true;
    }
    return false;
}

int HeadlessScheduledRun::exec(int &argc, char **argv)
{
    // The notification goes over the session bus, which wants an application object; a core
    // one needs no display.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Halvane"));
    HeadlessScheduledRun(ScheduleCoordinator::shared(), RuleEngine::shared()).run();
    return 0;
}

HeadlessScheduledRun::HeadlessScheduledRun(ScheduleCoordinator &coordinator, RuleRunner &ruleRunner)
    : m_coordinator(coordinator)
    , m_ruleRunner(ruleRunner)
{
}

void HeadlessScheduledRun::run()
{
    runScheduledCleanup();
    runAutoOrganizePass();
}

void HeadlessScheduledRun::runScheduledCleanup()
{
    try {
        // The summary is the notification's business; nobody is there to read it here.
        m_coordinator.executeScheduledRun(m_ruleRunner);
    } catch (...) {
        // Into the agent's error log: the only trace of a run that did nothing.
        std::cerr << "Scheduled run failed: " << FailureReport::describe(std::current_exception()).toStdString()
                  << std::endl;
    }
}

void HeadlessScheduledRun::runAutoOrganizePass()
{
    try {
        const AutoOrganizeSettings settings = AutoOrganizeSettingsStore::shared().get();
        if (settings.isEnabled())
            AutoOrganizer::shared().run(settings.folderURLs(), settings.recentsDays(), settings.useAITopics(),
                                        Clock::system().now());
    } catch (...) {
        std::cerr << "Auto-organize pass failed: " << FailureReport::describe(std::current_exception()).toStdString()
                  << std::endl;
    }
}

} // namespace halvane
