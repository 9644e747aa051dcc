#pragma once

#include <QObject>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Dashboard/DashboardViewModel.h"

namespace halvane::testing {

// The shared state with a count of every scan start, and system services that count what
// the dashboard asks of them.
struct FakeDashboardServices
{
    FakeDashboardServices()
    {
        QObject::connect(&appState, &AppState::scanningChanged, &appState, [this](bool) { ++scanningChanges; });
    }

    DashboardViewModel::Services services()
    {
        return DashboardViewModel::Services{
            [this] {
                ++checks;
                return hasAccess;
            },
            [this] { ++settingsOpened; },
        };
    }

    std::function<void()> presentOnboarding()
    {
        return [this] { ++onboardingPresented; };
    }

    AppState appState;
    bool hasAccess = false;
    int checks = 0;
    int settingsOpened = 0;
    int onboardingPresented = 0;
    int scanningChanges = 0;
};

} // namespace halvane::testing
