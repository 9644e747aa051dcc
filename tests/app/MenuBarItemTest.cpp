#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/MenuBarItem.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "app/MenuEntries.h"

namespace halvane {
namespace {

// The menu as lines: "---" for a divider, "[off] " before a text that cannot be chosen.
QStringList entries(const QMenu &menu)
{
    QStringList lines;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            lines.append(QStringLiteral("---"));
        else
            lines.append((action->isEnabled() ? QString() : QStringLiteral("[off] ")) + action->text());
    }
    return lines;
}

TEST(MenuBarItemTest, ListsItsEntriesInOrderAndFollowsTheSummaryAndTheLanguage)
{
    testing::TemporaryHome home;
    AppState state;
    MenuBarItem item(state, LocalizationManager::shared());

    EXPECT_EQ(entries(*item.menu()),
              (QStringList{QStringLiteral("[off] Sorrelby Mac"), QStringLiteral("[off] Sorrelby your Mac with zero effort."),
                           QStringLiteral("---"), QStringLiteral("[off] Reclaimable Now: Zero KB"), QStringLiteral("---"),
                           QStringLiteral("Scan Now"), QStringLiteral("Open Window"), QStringLiteral("Quit")}));
    EXPECT_EQ(testing::menuEntry(*item.menu(), QStringLiteral("Quit"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    state.setStorageSummary(StorageSummary(0, 0, 0, 1500000, 0, {}));
    LocalizationManager::shared().setLanguage(AppLanguage::de);
    const QStringList german = entries(*item.menu());
    EXPECT_EQ(german.at(3), QStringLiteral("[off] ") + localized("dashboard.reclaimable_now") + QStringLiteral(": 1.5 MB"));
    EXPECT_EQ(german.at(5), QStringLiteral("Jetzt scannen"));
    EXPECT_EQ(german.at(6), QStringLiteral("Open Window"));
    EXPECT_EQ(german.at(7), QStringLiteral("Quit"));
}

TEST(MenuBarItemTest, ScanNowOpensTheCleanupScreenWithoutScanning)
{
    testing::TemporaryHome home;
    AppState state;
    state.setSelectedNavigation(AppNavigationItem::history);
    MenuBarItem item(state, LocalizationManager::shared());

    testing::menuEntry(*item.menu(), QStringLiteral("Scan Now"))->trigger();

    EXPECT_EQ(state.selectedNavigation(), AppNavigationItem::cleanup);
    EXPECT_FALSE(state.isScanning());
}

} // namespace
} // namespace halvane
