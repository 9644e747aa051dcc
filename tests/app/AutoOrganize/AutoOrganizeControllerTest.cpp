/*
 * Drives AutoOrganizeController against a real organizer stack (folder engine, undo journal,
 * recording trash, fake categorizer) in a temporary home, with a manual clock and a timer factory
 * that returns FakeTimer objects the test fires by hand. Each test stores settings first, makes
 * aged items in Downloads, and then builds the controller. start() loads the stored settings, arms
 * a timer only when auto organize is enabled, and runs one pass at once. A gate inside the
 * categorizer can hold a pass mid-run, so a test can act on the controller while it is busy.
 * Launch at login is checked through the autostart entry written under the temporary home.
 */
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimeZone>

#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "HalvaneCore/Platform/XdgAutostartLoginItem.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/DesktopEntryTools.h"
#include "support/EventLoopWait.h"
#include "support/FakeTopicCategorizer.h"
#include "support/FileContent.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/ManualClock.h"
#include "support/ModificationDate.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Seconds in a day, since item ages are given in seconds.
constexpr qint64 day = 86400;

// A timer the test fires by hand.
class FakeTimer final : public QObject
{
public:
    // Keeps the interval the controller asked for so tests can check it, and keeps the callback so
    // fire() runs it at once on the test thread.
    FakeTimer(std::chrono::milliseconds interval, std::function<void()> onFire)
        : m_interval(interval)
        , m_onFire(std::move(onFire))
    {
    }

    std::chrono::milliseconds interval() const { return m_interval; }
    void fire() { m_onFire(); }

private:
    std::chrono::milliseconds m_interval;
    std::function<void()> m_onFire;
};

class AutoOrganizeControllerTest : public ::testing::Test
{
protected:
    AutoOrganizeControllerTest()
    {
        // Items get modification dates after the moment they were made, so that their age
        // is the one the test sets, whatever creation date the file system keeps.
        clock.set(QDateTime(QDate::currentDate().addDays(30), QTime(12, 0), QTimeZone::utc()));
        // A pass that reaches the categorizer waits there while the gate is shut.
        categorizer->onAsk = [this] {
            // The pass asks the categorizer away from the test thread, so it spins on the atomic
            // flag; a test closes the gate to park a pass here.
            while (!gateOpen)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }

    // Opening the gate and waiting until isRunning() turns false means no pass is still working
    // when the fixture's members are destroyed after this body.
    ~AutoOrganizeControllerTest() override
    {
        gateOpen = true;
        if (controller) {
            EXPECT_TRUE(testing::processEventsUntil([this] { return !controller->isRunning(); }));
        }
    }

    // Writes through a separate store over the same in-memory defaults, as an earlier run would
    // have, before any controller exists.
    void storeSettings(bool enabled)
    {
        AutoOrganizeSettingsStore(defaults).update(
            AutoOrganizeSettings(enabled, 3, {kept}, true, std::nullopt, 0));
    }

    // Creates a one-byte file in Downloads and backdates its modification time by ageSeconds from
    // the manual clock. In these tests a one-day-old item goes to Recents and a ten-day-old one is
    // sorted through the categorizer.
    QString makeItem(const QString &name, qint64 ageSeconds)
    {
        const QString path = home.makeFile(QStringLiteral("Downloads/") + name, "x");
        // ASSERT_* cannot be used in a function that returns a value, so a failure is recorded
        // here and the path is still returned.
        EXPECT_TRUE(testing::setModificationDate(path, clock.now().addSecs(-ageSeconds)));
        return path;
    }

    // Each call replaces the settings store and the controller. The timer factory counts the
    // timers made and remembers the last one.
    AutoOrganizeController &makeController()
    {
        settingsStore = std::make_unique<AutoOrganizeSettingsStore>(defaults);
        controller = std::make_unique<AutoOrganizeController>(
            *settingsStore, organizer, loginItem, clock, false,
            [this](std::chrono::milliseconds interval, std::function<void()> onFire) {
                auto timer = std::make_unique<FakeTimer>(interval, std::move(onFire));
                ++timersMade;
                lastTimer = timer.get();
                // The controller owns the timer as a plain QObject; lastTimer only watches it.
                return std::unique_ptr<QObject>(std::move(timer));
            });
        // The controller is the context object, so the counter stops with the controller;
        // passesFinished counts every pass in the test.
        QObject::connect(controller.get(), &AutoOrganizeController::passFinished, controller.get(),
                         [this] { ++passesFinished; });
        return *controller;
    }

    // Spins the event loop so queued passFinished signals arrive; returns false if the helper
    // gives up first.
    [[nodiscard]] bool waitForPasses(int count)
    {
        return testing::processEventsUntil([this, count] { return passesFinished >= count; });
    }

    QString entry() const { return home.filePath(QStringLiteral(".config/autostart/halvane.desktop")); }

    testing::TemporaryHome home;
    // Default member initializers run in declaration order, so home already exists when the
    // Downloads folder is made here.
    QString kept = home.makeFolder(QStringLiteral("Downloads"));
    testing::ManualClock clock;
    testing::InMemoryPreferencesStore defaults;
    CategoryPreferencesStore preferences{defaults};
    FolderOrganizerEngine engine{preferences, clock};
    testing::RecordingTrash trash;
    UndoJournal journal{trash, clock, home.makeFolder(QStringLiteral("journal"))};
    std::shared_ptr<testing::FakeTopicCategorizer> categorizer = std::make_shared<testing::FakeTopicCategorizer>();
    AutoOrganizer organizer{engine, categorizer, journal};
    // Starts the test program itself.
    XdgAutostartLoginItem loginItem;
    // Starts open; a test that needs a held pass closes it before start().
    std::atomic<bool> gateOpen = true;
    int timersMade = 0;
    // A QPointer, so a timer the controller deleted reads as null, as checked after the period
    // restarts.
    QPointer<FakeTimer> lastTimer;
    int passesFinished = 0;
    std::unique_ptr<AutoOrganizeSettingsStore> settingsStore;
    std::unique_ptr<AutoOrganizeController> controller;
};

TEST_F(AutoOrganizeControllerTest, ALaunchWithAutoOrganizeOffArmsNoTimerAndRunsNoPass)
{
    storeSettings(false);
    makeItem(QStringLiteral("new.pdf"), day);
    AutoOrganizeController &autoOrganize = makeController();
    // The built-in settings until the stored ones are loaded.
    EXPECT_EQ(autoOrganize.settings(), AutoOrganizeSettings::builtIn());

    // Before start() the controller reports the built-in settings; start() swaps in the stored
    // ones.
    autoOrganize.start();

    EXPECT_EQ(autoOrganize.settings().folderPaths(), QStringList{kept});
    EXPECT_FALSE(autoOrganize.hasTimer());
    EXPECT_EQ(timersMade, 0);
    EXPECT_FALSE(autoOrganize.isRunning());
    // Letting queued events run and still finding no status message shows that no pass started.
    QCoreApplication::processEvents();
    EXPECT_EQ(autoOrganize.statusMessage(), std::nullopt);
    EXPECT_TRUE(QFile::exists(PathText::joined(kept, u"new.pdf")));
}

TEST_F(AutoOrganizeControllerTest, ALaunchWithAutoOrganizeOnRunsOnePassAtOnceAndThenOneAtEveryTick)
{
    storeSettings(true);
    makeItem(QStringLiteral("new.pdf"), day);
    AutoOrganizeController &autoOrganize = makeController();

    autoOrganize.start();

    ASSERT_TRUE(autoOrganize.hasTimer());
    ASSERT_TRUE(lastTimer);
    EXPECT_EQ(lastTimer->interval(), std::chrono::milliseconds(120'000));
    // The first pass is already under way when start() returns, before any event is processed.
    EXPECT_TRUE(autoOrganize.isRunning());
    ASSERT_TRUE(waitForPasses(1));
    EXPECT_FALSE(autoOrganize.isRunning());
    EXPECT_EQ(autoOrganize.statusMessage(),
              QStringLiteral("Moved 1 new item to Recents and sorted 0. Undo anytime in History."));
    EXPECT_TRUE(QFile::exists(PathText::joined(kept, u"Recents/new.pdf")));
    EXPECT_EQ(autoOrganize.settings().lastRunDate(), clock.now());
    EXPECT_EQ(autoOrganize.settings().lastRunMovedCount(), 1);
    // The settings written at the end of the pass are saved, so a fresh store over the same
    // defaults reads them back equal.
    EXPECT_EQ(AutoOrganizeSettingsStore(defaults).get(), autoOrganize.settings());

    // Advancing the clock before firing gives the second pass a lastRunDate distinct from the
    // first pass's.
    clock.advance(120);
    lastTimer->fire();
    ASSERT_TRUE(waitForPasses(2));
    // Nothing new: the count of the last pass that moved something stays.
    EXPECT_EQ(autoOrganize.statusMessage(), QStringLiteral("Everything is tidy."));
    EXPECT_EQ(autoOrganize.settings().lastRunDate(), clock.now());
    EXPECT_EQ(autoOrganize.settings().lastRunMovedCount(), 1);
    // A tick reuses the armed timer; no second one is made.
    EXPECT_EQ(timersMade, 1);
}

TEST_F(AutoOrganizeControllerTest, ATickOrAButtonDuringAPassStartsNoOtherAndAChangeMadeMeanwhileStays)
{
    storeSettings(true);
    makeItem(QStringLiteral("old.pdf"), 10 * day);
    // Closed before start(), so the pass blocks in the categorizer on old.pdf, which is old enough
    // to be sorted rather than moved to Recents.
    gateOpen = false;
    AutoOrganizeController &autoOrganize = makeController();
    autoOrganize.start();
    // Exactly one categorizer request shows the pass is parked at the gate.
    ASSERT_TRUE(testing::processEventsUntil([this] { return categorizer->requests().size() == 1; }));
    EXPECT_EQ(autoOrganize.organizeButtonTitle(), QStringLiteral("Organizing\u2026"));

    // A tick, the button and a settings change all arrive while the pass is held.
    lastTimer->fire();
    autoOrganize.runNow();
    autoOrganize.update([](AutoOrganizeSettings &settings) { settings.setRecentsDays(7); });
    EXPECT_EQ(autoOrganize.statusMessage(), std::nullopt);
    gateOpen = true;
    ASSERT_TRUE(waitForPasses(1));
    // One more round of events gives any pass queued by the tick or the button a chance to appear
    // before the counts are checked.
    QCoreApplication::processEvents();

    EXPECT_EQ(passesFinished, 1);
    EXPECT_EQ(categorizer->requests().size(), 1);
    EXPECT_EQ(autoOrganize.organizeButtonTitle(), QStringLiteral("Organize Now"));
    EXPECT_EQ(autoOrganize.statusMessage(),
              QStringLiteral("Moved 0 new items to Recents and sorted 1. Undo anytime in History."));
    // The change made during the pass survives the pass's own save of its run date.
    EXPECT_EQ(autoOrganize.settings().recentsDays(), 7);
    EXPECT_EQ(autoOrganize.settings().lastRunDate(), clock.now());
}

TEST_F(AutoOrganizeControllerTest, SwitchingOnRegistersTheLoginItemArmsTheTimerAndRunsOnePass)
{
    storeSettings(false);
    makeItem(QStringLiteral("new.pdf"), day);
    AutoOrganizeController &autoOrganize = makeController();
    autoOrganize.start();
    EXPECT_FALSE(autoOrganize.launchAtLoginEnabled());

    // Enabling through update() does everything at once: it saves the settings, arms the timer,
    // registers the login item and starts a pass.
    autoOrganize.update([](AutoOrganizeSettings &settings) { settings.setEnabled(true); });

    EXPECT_TRUE(autoOrganize.settings().isEnabled());
    EXPECT_TRUE(AutoOrganizeSettingsStore(defaults).get().isEnabled());
    EXPECT_TRUE(autoOrganize.hasTimer());
    EXPECT_TRUE(autoOrganize.launchAtLoginEnabled());
    const testing::ToolAnswer validation = testing::validateDesktopEntry(entry());
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // The entry's Exec line is the quoted path of the running test program, because the login item
    // starts the current executable.
    EXPECT_TRUE(testing::contentOf(entry()).contains(
        (QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() + QStringLiteral("\"\n")).toUtf8()));
    ASSERT_TRUE(waitForPasses(1));
    EXPECT_TRUE(QFile::exists(PathText::joined(kept, u"Recents/new.pdf")));

    // Off: the timer goes, the login item stays.
    autoOrganize.update([](AutoOrganizeSettings &settings) { settings.setEnabled(false); });
    EXPECT_FALSE(autoOrganize.hasTimer());
    EXPECT_TRUE(QFile::exists(entry()));
    // Turning auto organize off removes the timer but keeps launch at login on.
    EXPECT_TRUE(autoOrganize.launchAtLoginEnabled());
    EXPECT_FALSE(autoOrganize.isRunning());
}

TEST_F(AutoOrganizeControllerTest, SwitchingOnWhileAlreadyALoginItemLeavesTheEntryAlone)
{
    // An entry that already exists and points elsewhere.
    const QByteArray own = "[Desktop Entry]\nType=Application\nName=Halvane\nExec=/opt/elsewhere/halvane\n";
    home.makeFile(QStringLiteral(".config/autostart/halvane.desktop"), own);
    storeSettings(false);
    AutoOrganizeController &autoOrganize = makeController();
    autoOrganize.start();
    EXPECT_TRUE(autoOrganize.launchAtLoginEnabled());

    autoOrganize.update([](AutoOrganizeSettings &settings) { settings.setEnabled(true); });
    ASSERT_TRUE(waitForPasses(1));

    // The entry was already found in place, so enabling rewrote nothing and the bytes are
    // unchanged.
    EXPECT_EQ(testing::contentOf(entry()), own);
    // No items were made, so the pass reports the tidy message.
    EXPECT_EQ(autoOrganize.statusMessage(), QStringLiteral("Everything is tidy."));
}

TEST_F(AutoOrganizeControllerTest, ChangingTheDaysWhileOnSavesThemInRangeRestartsThePeriodAndRunsNoPass)
{
    storeSettings(true);
    AutoOrganizeController &autoOrganize = makeController();
    autoOrganize.start();
    ASSERT_TRUE(waitForPasses(1));
    const QPointer<FakeTimer> first = lastTimer;

    // 45 is above the accepted range; the next lines show it saved as 30.
    autoOrganize.update([](AutoOrganizeSettings &settings) { settings.setRecentsDays(45); });

    EXPECT_EQ(autoOrganize.settings().recentsDays(), 30);
    EXPECT_EQ(AutoOrganizeSettingsStore(defaults).get().recentsDays(), 30);
    // A second timer replaces the first, which is deleted, so the period restarts from the change.
    EXPECT_EQ(timersMade, 2);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(autoOrganize.hasTimer());
    EXPECT_FALSE(autoOrganize.isRunning());
    QCoreApplication::processEvents();
    // A change of days alone starts no extra pass.
    EXPECT_EQ(passesFinished, 1);
}

TEST_F(AutoOrganizeControllerTest, AFailedLoginItemChangeIsReportedAndTheSwitchShowsTheRealState)
{
    // A file stands where the autostart folder belongs.
    home.makeFile(QStringLiteral(".config/autostart"), "not a folder");
    // No settings are stored here, so the controller works from the built-in ones.
    AutoOrganizeController &autoOrganize = makeController();

    // The failure reaches statusMessage with the folder path, instead of being thrown.
    autoOrganize.setLaunchAtLogin(true);

    EXPECT_EQ(autoOrganize.statusMessage(),
              QStringLiteral("Couldn't change Launch at Login: The folder %1 cannot be created. You can add Sorrelby "
                             "Mac in System Settings \u2192 General \u2192 Login Items.")
                  .arg(home.filePath(QStringLiteral(".config/autostart"))));
    // The switch reports the real state, not the value that was requested.
    EXPECT_FALSE(autoOrganize.launchAtLoginEnabled());

    // With the blocking file removed, switching on succeeds, and switching off deletes the entry.
    QFile::remove(home.filePath(QStringLiteral(".config/autostart")));
    autoOrganize.setLaunchAtLogin(true);
    EXPECT_TRUE(autoOrganize.launchAtLoginEnabled());
    autoOrganize.setLaunchAtLogin(false);
    EXPECT_FALSE(autoOrganize.launchAtLoginEnabled());
    EXPECT_FALSE(QFile::exists(entry()));
}

// The status is "Everything is tidy." only when both counts are 0; "item" is singular only when
// the moved count is 1, and the sorted count carries no noun.
TEST(AutoOrganizeControllerStatusTest, SaysWhatAPassMovedInTheSingularOrThePlural)
{
    const struct
    {
        qint64 movedToRecents;
        qint64 sorted;
        const char *message;
    } cases[] = {
        {0, 0, "Everything is tidy."},
        {1, 0, "Moved 1 new item to Recents and sorted 0. Undo anytime in History."},
        {2, 0, "Moved 2 new items to Recents and sorted 0. Undo anytime in History."},
        {0, 1, "Moved 0 new items to Recents and sorted 1. Undo anytime in History."},
        {1, 12345, "Moved 1 new item to Recents and sorted 12345. Undo anytime in History."},
    };
    for (const auto &testCase : cases) {
        // Each result carries a fresh UUID; the message depends only on the two counts.
        EXPECT_EQ(AutoOrganizeController::statusMessageFor(AutoOrganizeResult(testCase.movedToRecents, testCase.sorted,
                                                                              {QUuid::createUuid()})),
                  QString::fromUtf8(testCase.message));
    }
}

} // namespace
} // namespace halvane
