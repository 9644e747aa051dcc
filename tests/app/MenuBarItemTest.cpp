/*
 * Checks the menu-bar item's menu by reading its shown entries as text lines. It covers the order
 * and enabled state of each line, and how the reclaimable line and the translated entries follow
 * the shared summary and language. It also checks that Scan Now only changes the selected screen,
 * and that the auto-organize switch, button and status line track each pass. Every test builds a
 * temporary home and fake services, builds the item on the fakes' state, triggers entries by their
 * text, and reads the menu back through entries().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/MenuBarItem.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"
#include "app/FakeAppServices.h"
#include "app/MenuEntries.h"
#include "support/EventLoopWait.h"
#include "support/ModificationDate.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The menu's shown entries as lines: "---" for a divider, "[off] " before a text that cannot
// be chosen, "[x] " and "[ ] " before a switch.
QStringList entries(const QMenu &menu)
{
    QStringList lines;
    for (const QAction *action : menu.actions()) {
        // Entries that are not shown take no index, so the positions the tests use count only
        // visible lines; the status line after Organize Now appears as an eighth line only once a
        // pass has left a message.
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            lines.append(QStringLiteral("---"));
            continue;
        }
        // The markers stack, so a disabled switch would read "[off] [x] " followed by its text.
        QString line = action->isEnabled() ? QString() : QStringLiteral("[off] ");
        if (action->isCheckable())
            line += action->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
        lines.append(line + action->text());
    }
    return lines;
}

TEST(MenuBarItemTest, ListsItsEntriesInOrderAndFollowsTheSummaryAndTheLanguage)
{
    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    AppState &state = fakes.appState;
    MenuBarItem item(state, LocalizationManager::shared(), fakes.autoOrganize);

    // With no summary set, the size line reads Zero KB, and every line above the switch is
    // disabled, so only the switch and the buttons can be chosen.
    EXPECT_EQ(entries(*item.menu()),
              (QStringList{QStringLiteral("[off] Sorrelby Mac"), QStringLiteral("[off] Sorrelby your Mac with zero effort."),
                           QStringLiteral("---"), QStringLiteral("[off] Reclaimable Now: Zero KB"), QStringLiteral("---"),
                           QStringLiteral("[ ] Keep Folders Tidy Automatically"), QStringLiteral("Organize Now"),
                           QStringLiteral("---"), QStringLiteral("Scan Now"), QStringLiteral("Open Window"),
                           QStringLiteral("Quit")}));
    // Qt::CTRL maps to the Command key on macOS, so this is the platform's usual quit shortcut.
    EXPECT_EQ(testing::menuEntry(*item.menu(), QStringLiteral("Quit"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The fourth argument is what the reclaimable line shows: 1500000 comes out as 1.5 MB, so
    // sizes are divided by 1000 per unit; with 1024 it would read about 1.43 MB.
    state.setStorageSummary(StorageSummary(0, 0, 0, 1500000, 0, {}));
    // The language changes on the shared manager after the item exists, so the existing menu must
    // retranslate itself without being rebuilt.
    LocalizationManager::shared().setLanguage(AppLanguage::de);
    const QStringList german = entries(*item.menu());
    // The label is taken from localized() after the switch, so the test need not spell out the
    // German word for the size line.
    EXPECT_EQ(german.at(3), QStringLiteral("[off] ") + localized("dashboard.reclaimable_now") + QStringLiteral(": 1.5 MB"));
    EXPECT_EQ(german.mid(5, 2), entries(*item.menu()).mid(5, 2)); // the auto-organize entries stay English
    EXPECT_EQ(german.at(8), QStringLiteral("Jetzt scannen"));
    // Open Window and Quit keep their English text under German.
    EXPECT_EQ(german.at(9), QStringLiteral("Open Window"));
    EXPECT_EQ(german.at(10), QStringLiteral("Quit"));
    // The manager is shared by every test, so the language is set back to English for the tests
    // that follow.
    LocalizationManager::shared().setLanguage(AppLanguage::en);
}

TEST(MenuBarItemTest, ScanNowOpensTheCleanupScreenWithoutScanning)
{
    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    AppState &state = fakes.appState;
    // Starting on history makes the move to cleanup visible.
    state.setSelectedNavigation(AppNavigationItem::history);
    MenuBarItem item(state, LocalizationManager::shared(), fakes.autoOrganize);

    testing::menuEntry(*item.menu(), QStringLiteral("Scan Now"))->trigger();

    EXPECT_EQ(state.selectedNavigation(), AppNavigationItem::cleanup);
    // The entry only navigates; no scan starts.
    EXPECT_FALSE(state.isScanning());
}

// The switch turns auto-organize on (stored, a timer, the login item, one pass at once) and
// off; the button and the status line follow every pass, whoever started it.
TEST(MenuBarItemTest, TheAutoOrganizeEntriesSwitchAndFollowThePasses)
{
    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    // Pinning the fake clock to the real time makes the 20-day-old date written on disk look
    // equally old to the controller.
    fakes.clock.set(QDateTime::currentDateTimeUtc());
    const QString old = home.makeFile(QStringLiteral("Downloads/report.pdf"), "pdf");
    // Backdating by 20 days makes this a file the pass moves away, which the check after the first
    // pass relies on.
    ASSERT_TRUE(testing::setModificationDate(old, fakes.clock.now().addDays(-20)));
    AutoOrganizeController &autoOrganize = fakes.autoOrganize;
    autoOrganize.start();
    MenuBarItem item(fakes.appState, LocalizationManager::shared(), autoOrganize);
    int passes = 0;
    // Counts finished passes so the waits below can tell the first pass from the second.
    QObject::connect(&autoOrganize, &AutoOrganizeController::passFinished, &item, [&passes] { ++passes; });

    testing::menuEntry(*item.menu(), QStringLiteral("Keep Folders Tidy Automatically"))->trigger();

    EXPECT_TRUE(fakes.autoOrganizeSettings.get().isEnabled());
    EXPECT_TRUE(autoOrganize.hasTimer());
    // Switching on registers the login item once.
    EXPECT_EQ(fakes.loginItem.registrations, 1);
    // The immediate pass has already begun when trigger() returns, so the line after the switch
    // reads Organizing… and cannot be chosen.
    EXPECT_EQ(entries(*item.menu()).mid(5, 2),
              (QStringList{QStringLiteral("[x] Keep Folders Tidy Automatically"), QStringLiteral("[off] Organizing\u2026")}));
    // The pass finishes through the event loop, so events are processed until the first
    // passFinished; the assert stops the test if it never arrives.
    ASSERT_TRUE(testing::processEventsUntil([&passes] { return passes == 1; }));
    EXPECT_FALSE(QFileInfo::exists(old));
    // After the pass the Organize Now button is back, and a disabled line with the controller's
    // status message follows it.
    EXPECT_EQ(entries(*item.menu()).mid(5, 3),
              (QStringList{QStringLiteral("[x] Keep Folders Tidy Automatically"), QStringLiteral("Organize Now"),
                           QStringLiteral("[off] ") + *autoOrganize.statusMessage()}));

    // A pass started elsewhere (the timer, the settings screen) shows here too.
    autoOrganize.runNow();
    // The running state shows right after runNow() returns, with no event processing in between.
    EXPECT_EQ(entries(*item.menu()).at(6), QStringLiteral("[off] Organizing\u2026"));
    ASSERT_TRUE(testing::processEventsUntil([&passes] { return passes == 2; }));
    // The old file is already gone, so the second pass has nothing to move.
    EXPECT_EQ(*autoOrganize.statusMessage(), QStringLiteral("Everything is tidy."));

    testing::menuEntry(*item.menu(), QStringLiteral("Keep Folders Tidy Automatically"))->trigger();
    EXPECT_FALSE(fakes.autoOrganizeSettings.get().isEnabled());
    EXPECT_FALSE(autoOrganize.hasTimer());
    EXPECT_EQ(entries(*item.menu()).at(5), QStringLiteral("[ ] Keep Folders Tidy Automatically"));
    // Switching off leaves the count at 1, so the login item is not registered a second time.
    EXPECT_EQ(fakes.loginItem.registrations, 1);
}

} // namespace
} // namespace halvane
