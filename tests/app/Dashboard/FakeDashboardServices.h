#pragma once

#include <QObject>

#include "HalvaneApp/AppState.h"
#include "app/FakeAppServices.h"

namespace halvane::testing {

// The window's fake services with a count of every scan start and of each time the
// onboarding sheet was asked for.
struct FakeDashboardServices : FakeAppServices
{
    FakeDashboardServices()
    {
        QObject::connect(&appState, &AppState::scanningChanged, &appState, [this](bool) { ++scanningChanges; });
    }

    std::function<void()> presentOnboarding()
    {
        return [this] { ++onboardingPresented; };
    }


    int onboardingPresented = 0;
    int scanningChanges = 0;
};

} // namespace halvane::testing
