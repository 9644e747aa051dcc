/*
 * Builds the whole main window over FakeAppServices in a temporary home and checks navigation,
 * localization, onboarding, keyboard focus and screenshots. ProgramRun stands for one launch: a
 * language store, a localization manager on that store, fakes on that manager, and a window on the
 * fakes' services. Tests move between screens through the sidebar or the shared AppState selection
 * and read the shown screen back with qobject_cast on currentDetail(). Languages change through
 * the window's language menu or the manager. The screenshot tests fill the fakes with scan
 * results, duplicate groups, apps, journal runs and organizer groups, then visit every destination
 * in English and Japanese.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListView>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneApp/Dashboard/CategoryCard.h"
#include "HalvaneApp/Duplicates/DuplicateFinderView.h"
#include "HalvaneApp/Onboarding/OnboardingViewModel.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Models/JournalEntry.h"

#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QComboBox>
#include <QTreeView>
#include "HalvaneApp/Dashboard/MetricCard.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "support/EventLoopWait.h"
#include "HalvaneApp/Cleanup/CleanupView.h"
#include "HalvaneApp/Dashboard/DashboardView.h"
#include "HalvaneApp/History/HistoryRunsModel.h"
#include "HalvaneApp/History/HistoryView.h"
#include "HalvaneApp/Onboarding/OnboardingView.h"
#include "HalvaneApp/Privacy/PrivacySecurityView.h"
#include "HalvaneApp/Rules/RulesManagementView.h"
#include "HalvaneApp/Settings/SettingsView.h"
#include "HalvaneApp/Uninstaller/AppUninstallerView.h"
#include "HalvaneApp/LanguageMenu.h"
#include "HalvaneApp/MainContentView.h"
#include "HalvaneApp/MainWindow.h"
#include "HalvaneApp/Agent/AgentChatView.h"
#include "HalvaneApp/Organizer/FolderOrganizerView.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/ThreadSafeLanguageStore.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "FakeAppServices.h"
#include "Organizer/OrganizerTestFixture.h"
#include "ScreenshotWriter.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// One run of the program: its localization manager, the shared state and a window. The texts come from
// the process's language store; a restarted run gets a store read afresh from disk.
struct ProgramRun
{
    // Uses the process's shared store unless a test passes one, as the restart test does to read
    // preferences afresh.
    explicit ProgramRun(ThreadSafeLanguageStore &languageStore = ThreadSafeLanguageStore::shared())
        : store(languageStore)
    {
    }

    // Members are built in declaration order: the manager needs the store, the fakes need the
    // manager, and the window needs the fakes' services. Reordering them would use a member before
    // it exists.
    ThreadSafeLanguageStore &store;
    LocalizationManager localization{store};
    testing::FakeAppServices fakes{localization};
    // An alias of the fakes' state, the same object the window's services use.
    AppState &appState = fakes.appState;
    MainWindow window{fakes.services()};
};

QStringList sidebarTitles(const MainWindow &window)
{
    // Reads the display text of each sidebar row in order, so the comparisons also check the order
    // of the rows.
    const QAbstractItemModel *model = window.contentView()->sidebar()->model();
    QStringList titles;
    for (int row = 0; row < model->rowCount(); ++row)
        titles.append(model->index(row, 0).data(Qt::DisplayRole).toString());
    return titles;
}

QList<AppLanguage> checkedLanguages(const LanguageMenu &menu)
{
    QList<AppLanguage> checked;
    // Languages are collected in allCases order, so one checked language gives a one-element list.
    for (AppLanguage language : AppLanguages::allCases()) {
        if (menu.actionFor(language)->isChecked())
            checked.append(language);
    }
    return checked;
}

// The ten sidebar titles in row order. Row 1 is Cleanup and row 3 is Apps, which the sidebar test
// relies on.
const QStringList englishTitles{
    QStringLiteral("Overview"), QStringLiteral("Cleanup"), QStringLiteral("Duplicates"), QStringLiteral("Apps"),
    QStringLiteral("Organize"), QStringLiteral("Rules"), QStringLiteral("AI Agent"), QStringLiteral("History"),
    QStringLiteral("Privacy"), QStringLiteral("Settings")};

// Two of the titles are the same as in English.
const QStringList germanTitles{
    QStringLiteral("Übersicht"), QStringLiteral("Bereinigung"), QStringLiteral("Duplikate"),
    QStringLiteral("Programme"), QStringLiteral("Organisieren"), QStringLiteral("Regeln"),
    QStringLiteral("AI Agent"), QStringLiteral("Verlauf"), QStringLiteral("Privacy"),
    QStringLiteral("Einstellungen")};

TEST(MainWindowTest, OpensOnTheOverviewWithTenLocalizedRowsAndTheMinimumSize)
{
    testing::TemporaryHome home;
    ProgramRun run;
    run.window.show();

    // Both the minimum size and the opening size are at least 960 × 640.
    EXPECT_GE(run.window.minimumWidth(), 960);
    EXPECT_GE(run.window.minimumHeight(), 640);
    EXPECT_GE(run.window.width(), 960);
    EXPECT_GE(run.window.height(), 640);
    EXPECT_EQ(sidebarTitles(run.window), englishTitles);
    EXPECT_EQ(run.appState.selectedNavigation(), AppNavigationItem::overview);
    EXPECT_NE(qobject_cast<DashboardView *>(run.window.contentView()->currentDetail()), nullptr);
    EXPECT_EQ(run.window.contentView()->navigationTitle(), QStringLiteral("Sorrelby Mac"));
    EXPECT_EQ(run.window.languageMenu()->title(), QStringLiteral("Language"));
    EXPECT_EQ(checkedLanguages(*run.window.languageMenu()), QList{AppLanguage::en});
}

TEST(MainWindowTest, ChoosingDeutschRetitlesMovesTheCheckMarkAndSurvivesARestart)
{
    testing::TemporaryHome home;
    {
        ProgramRun run;
        // History is selected before the switch, to show that changing language keeps the
        // selection and its screen.
        run.appState.setSelectedNavigation(AppNavigationItem::history);

        run.window.languageMenu()->actionFor(AppLanguage::de)->trigger();

        EXPECT_EQ(sidebarTitles(run.window), germanTitles);
        EXPECT_EQ(checkedLanguages(*run.window.languageMenu()), QList{AppLanguage::de});
        EXPECT_EQ(run.appState.selectedNavigation(), AppNavigationItem::history);
        EXPECT_NE(qobject_cast<HistoryView *>(run.window.contentView()->currentDetail()), nullptr);

        // Choosing the current language again keeps it and its check mark.
        run.window.languageMenu()->actionFor(AppLanguage::de)->trigger();
        EXPECT_EQ(checkedLanguages(*run.window.languageMenu()), QList{AppLanguage::de});
    }
    // Read after the first run's scope has closed: the choice is stored under this key as the raw
    // value "de".
    EXPECT_EQ(PreferencesStore::shared().string(QStringLiteral("HalvaneSelectedLanguage")), QStringLiteral("de"));

    // A store built from the preferences instead of the shared in-memory one, so the restarted run
    // sees only what was saved.
    ThreadSafeLanguageStore storeOfTheNextRun(PreferencesStore::shared());
    ProgramRun restarted(storeOfTheNextRun);
    EXPECT_EQ(restarted.localization.currentLanguage(), AppLanguage::de);
    EXPECT_EQ(sidebarTitles(restarted.window), germanTitles);
    EXPECT_EQ(checkedLanguages(*restarted.window.languageMenu()), QList{AppLanguage::de});
}

TEST(MainWindowTest, SidebarAndSharedSelectionMoveTogether)
{
    testing::TemporaryHome home;
    ProgramRun run;
    QListView *sidebar = run.window.contentView()->sidebar();

    // Row 3 is Apps; choosing it in the sidebar updates the shared selection and the shown screen.
    sidebar->setCurrentIndex(sidebar->model()->index(3, 0));
    EXPECT_EQ(run.appState.selectedNavigation(), AppNavigationItem::apps);
    EXPECT_NE(qobject_cast<AppUninstallerView *>(run.window.contentView()->currentDetail()), nullptr);

    run.appState.setSelectedNavigation(AppNavigationItem::cleanup);
    // The other way round: setting the selection moves the sidebar to Cleanup's row 1.
    EXPECT_EQ(sidebar->currentIndex().row(), 1);
    EXPECT_NE(qobject_cast<CleanupView *>(run.window.contentView()->currentDetail()), nullptr);
}

TEST(MainWindowTest, BuildsTheScreenOfEverySidebarEntry)
{
    testing::TemporaryHome home;
    ProgramRun run;
    run.appState.setSelectedNavigation(AppNavigationItem::privacy);
    EXPECT_NE(qobject_cast<PrivacySecurityView *>(run.window.contentView()->currentDetail()), nullptr);
    run.appState.setSelectedNavigation(AppNavigationItem::organize);
    EXPECT_NE(qobject_cast<FolderOrganizerView *>(run.window.contentView()->currentDetail()), nullptr);
    run.appState.setSelectedNavigation(AppNavigationItem::rules);
    EXPECT_NE(qobject_cast<RulesManagementView *>(run.window.contentView()->currentDetail()), nullptr);
    run.appState.setSelectedNavigation(AppNavigationItem::settings);
    EXPECT_NE(qobject_cast<SettingsView *>(run.window.contentView()->currentDetail()), nullptr);
    run.appState.setSelectedNavigation(AppNavigationItem::agent);
    EXPECT_NE(qobject_cast<AgentChatView *>(run.window.contentView()->currentDetail()), nullptr);
}

TEST(MainWindowTest, OnboardingIsPresentedUntilItHasBeenCompletedOnce)
{
    testing::TemporaryHome home;
    {
        ProgramRun firstLaunch;
        firstLaunch.window.show();
        // On a first launch, with no preference set, showing the window opens the onboarding
        // sheet.
        ASSERT_NE(firstLaunch.window.contentView()->onboardingSheet(), nullptr);
        EXPECT_TRUE(firstLaunch.window.contentView()->onboardingSheet()->isVisible());
        EXPECT_EQ(firstLaunch.appState.selectedNavigation(), AppNavigationItem::overview);
    }
    ProgramRun laterLaunch;
    // Set before show(), which is when the window decides whether to present onboarding.
    laterLaunch.fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    laterLaunch.window.show();
    EXPECT_EQ(laterLaunch.window.contentView()->onboardingSheet(), nullptr);
}

TEST(MainWindowTest, ScreenshotsInEnglishAndJapanese)
{
    testing::TemporaryHome home;
    ProgramRun run;
    run.fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    run.window.show();

    const QString english = testing::writeScreenshot(run.window, QStringLiteral("main-window-en"));
    run.localization.setLanguage(AppLanguage::ja);
    // The same window is grabbed again after the language changes, so the two images differ only
    // by the language.
    const QString japanese = testing::writeScreenshot(run.window, QStringLiteral("main-window-ja"));

    ASSERT_FALSE(english.isEmpty());
    ASSERT_FALSE(japanese.isEmpty());
    const QImage englishImage(english);
    const QImage japaneseImage(japanese);
    EXPECT_GE(englishImage.width(), 960);
    EXPECT_GE(englishImage.height(), 640);
    EXPECT_NE(englishImage, japaneseImage);
    // The first sidebar row is retitled in Japanese.
    EXPECT_EQ(sidebarTitles(run.window).first(), QString::fromUtf8("概要"));
}

// The overview's figures are the scan's, before and after the interface language changes.
TEST(MainWindowTest, TheOverviewKeepsTheScansFiguresAcrossALanguageSwitch)
{
    testing::TemporaryHome home;
    ProgramRun run;
    run.fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4), QTimeZone::utc());
    const QList<FileItem> found{
        FileItem(QUuid::createUuid(), QStringLiteral("/home/ada/.cache/a"), QStringLiteral("a"), 1'500'000, when, when,
                 std::nullopt, ScanCategory::caches, std::nullopt, std::nullopt, false),
        FileItem(QUuid::createUuid(), QStringLiteral("/home/ada/Downloads/b.log"), QStringLiteral("b.log"), 2'000, when,
                 when, std::nullopt, ScanCategory::logs, std::nullopt, std::nullopt, false),
    };
    run.fakes.scan = [found](const QStringList &, bool) {
        return std::make_unique<ScanEventStream>([found](std::stop_token, const ScanEventStream::Sink &sink) {
            for (const FileItem &item : found)
                sink(ScanEvent::itemDiscovered(item));
            // The completed total is 1,500,000 + 2,000 = 1,502,000 bytes over two items.
            sink(ScanEvent::completed(2, 1'502'000));
        });
    };
    run.window.show();
    run.appState.setSelectedNavigation(AppNavigationItem::cleanup);
    run.window.contentView()->cleanupController().startScan();
    // The scan runs through the cleanup controller; the overview reads its figures from the shared
    // state afterwards.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !run.appState.isScanning(); }));
    run.appState.setSelectedNavigation(AppNavigationItem::overview);
    auto *overview = qobject_cast<DashboardView *>(run.window.contentView()->currentDetail());
    ASSERT_NE(overview, nullptr);

    for (AppLanguage language : {AppLanguage::en, AppLanguage::ja, AppLanguage::de}) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        run.window.languageMenu()->actionFor(language)->trigger();
        QApplication::processEvents();
        // Looked up again after each switch, so the screen read is the one shown after the
        // language change.
        overview = qobject_cast<DashboardView *>(run.window.contentView()->currentDetail());
        ASSERT_NE(overview, nullptr);
        EXPECT_EQ(overview->categoryCard(ScanCategory::caches)->bytesText(), QStringLiteral("1.5 MB"));
        EXPECT_EQ(overview->categoryCard(ScanCategory::logs)->bytesText(), QStringLiteral("2 KB"));
        // No item is in the trash category, so that card shows the zero text.
        EXPECT_EQ(overview->categoryCard(ScanCategory::trash)->bytesText(), QStringLiteral("Zero KB"));
        // 1,502,000 bytes round to 1.5 MB; the figures stay the same text in every language.
        EXPECT_EQ(overview->reclaimableCard()->value(), QStringLiteral("1.5 MB"));
    }
}

// Every screen of the window with something to show, in English and in Japanese, for a
// person to look at.
TEST(MainWindowTest, ScreenshotsOfEveryScreenInEnglishAndJapanese)
{
    testing::TemporaryHome home;
    ProgramRun run;
    testing::FakeAppServices &fakes = run.fakes;
    fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    const QDateTime when(QDate(2026, 2, 1), QTime(10, 14), QTimeZone::utc());
    // The name is the path from its fourth slash-separated section on. For example,
    // "/home/ada/Downloads/Installer-4.2.dmg" gets the name "Downloads/Installer-4.2.dmg".
    const auto item = [&when](const QString &path, qint64 size, ScanCategory category, bool selected = true) {
        return FileItem(QUuid::createUuid(), path, path.section(QLatin1Char('/'), 3), size, when, when, std::nullopt,
                        category, std::nullopt, selected, false);
    };
    const QList<FileItem> found{
        item(QStringLiteral("/home/ada/.cache/thumbnails"), 412'000'000, ScanCategory::caches),
        item(QStringLiteral("/home/ada/.cache/pip"), 96'000'000, ScanCategory::developerCaches, false),
        item(QStringLiteral("/home/ada/Downloads/Installer-4.2.dmg"), 2'400'000'000, ScanCategory::oldDownloads),
        item(QStringLiteral("/home/ada/Pictures/Screenshot 2026-02-01 at 10.14.22.png"), 1'800'000,
             ScanCategory::screenshots, false),
        item(QStringLiteral("/home/ada/Documents/Private/keys.plist"), 4'000, ScanCategory::manualReview, false),
    };
    fakes.scan = [found](const QStringList &, bool) {
        return std::make_unique<ScanEventStream>([found](std::stop_token, const ScanEventStream::Sink &sink) {
            for (const FileItem &each : found)
                sink(ScanEvent::itemDiscovered(each));
            // 412,000,000 + 96,000,000 + 2,400,000,000 + 1,800,000 + 4,000 = 2,909,804,000 bytes
            // over five items.
            sink(ScanEvent::completed(5, 2'909'804'000));
        });
    };
    QList<DuplicateGroup> groups;
    // Group g has 2 + g copies: 2, 3 and 4. Copy 0 sits in Originals and is left unselected; the
    // others are preselected.
    for (int group = 0; group < 3; ++group) {
        QList<FileItem> copies;
        for (int copy = 0; copy < 2 + group; ++copy)
            copies.append(item(QStringLiteral("/home/ada/Pictures/Trip/%1/IMG_20%2.jpg").arg(copy == 0 ? QStringLiteral("Originals") : QStringLiteral("Backup %1").arg(copy)).arg(group),
                               3'200'000, ScanCategory::duplicates, copy > 0));
        // Each group gets a different 64-character hash value, so the three groups do not share
        // one.
        groups.append(DuplicateGroup(QUuid::createUuid(), 3'200'000, QString(64, QLatin1Char('a' + group)), copies));
    }
    fakes.findDuplicates = [groups](const QStringList &, DuplicateKeepStrategy) { return groups; };
    fakes.listInstalledApps = [] {
        return QList<InstalledApp>{
            InstalledApp(QUuid::createUuid(), QStringLiteral("Editor"), QStringLiteral("com.example.Editor"),
                         QStringLiteral("2.1"), QStringLiteral("/home/ada/Applications/Editor.app"), 182'000'000,
                         QDateTime(QDate(2026, 1, 12), QTime(9, 0), QTimeZone::utc()), false),
            InstalledApp(QUuid::createUuid(), QStringLiteral("Terminal"), QStringLiteral("org.example.Terminal"),
                         QStringLiteral("2.14"), QStringLiteral("/home/ada/Applications/Terminal.app"), 9'400'000,
                         std::nullopt, true),
        };
    };
    // Run i gets i + 1 entries, one hour apart, of 860,000 × (entry + 1) bytes. For example, run 2
    // holds 860,000, 1,720,000 and 2,580,000 bytes.
    for (int runIndex = 0; runIndex < 3; ++runIndex) {
        const QUuid runId = QUuid::createUuid();
        for (int entryIndex = 0; entryIndex <= runIndex; ++entryIndex) {
            fakes.clock.advance(3600);
            const QString path = QStringLiteral("/home/ada/Downloads/archive-%1-%2.zip").arg(runIndex).arg(entryIndex);
            fakes.journal.record(JournalEntry(QUuid::createUuid(), runId, fakes.clock.now(), path, path,
                                              860'000 * (entryIndex + 1), std::nullopt, JournalAction::trashed));
        }
    }
    // The recorded entries are flushed before the window's history screen loads them.
    fakes.journal.flush();
    fakes.managedFolders = {QStringLiteral("/home/ada/Downloads")};
    fakes.analyzeFolder = [](const QString &folder, bool, OrganizationStrategy) {
        return QList<OrganizationCategoryGroup>{
            testing::categoryGroup(QStringLiteral("Documents/PDFs"),
                                   {testing::proposedMove(folder + QStringLiteral("/Invoice March.pdf"), 182'000)}, folder),
            testing::categoryGroup(QStringLiteral("Media/Images"),
                                   {testing::proposedMove(folder + QStringLiteral("/holiday.jpg"), 3'100'000),
                                    testing::proposedMove(folder + QStringLiteral("/Trip/day 1.jpg"), 2'700'000,
                                                          QStringLiteral("Trip/day 1.jpg"))},
                                   folder),
        };
    };

    run.window.show();
    run.window.contentView()->cleanupController().startScan();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !run.appState.isScanning(); }));
    for (AppLanguage language : {AppLanguage::en, AppLanguage::ja}) {
        run.localization.setLanguage(language);
        // Every destination is visited in each language, and the trace names the screenshot so a
        // failure points at its screen.
        for (AppNavigationItem destination : AppNavigationItems::allCases()) {
            const QString name = AppNavigationItems::rawValue(destination) + QLatin1Char('-')
                                 + AppLanguages::rawValue(language);
            SCOPED_TRACE(name.toStdString());
            run.appState.setSelectedNavigation(destination);
            QWidget *screen = run.window.contentView()->currentDetail();
            // Some screens load only after an action or asynchronously. Each such screen is waited
            // for until it has content to show.
            if (auto *duplicates = qobject_cast<DuplicateFinderView *>(screen)) {
                duplicates->scanButton()->click();
                ASSERT_TRUE(testing::processEventsUntil([&] { return !duplicates->viewModel().duplicateGroups().isEmpty(); }));
            }
            if (auto *history = qobject_cast<HistoryView *>(screen)) {
                ASSERT_TRUE(testing::processEventsUntil([&] { return history->viewModel().runs().size() == 3; }));
                // The newest run is opened so the screenshot shows entries as well as rows.
                history->list()->setExpanded(history->runsModel()->index(0, 0), true);
            }
            if (auto *organizer = qobject_cast<FolderOrganizerView *>(screen)) {
                ASSERT_TRUE(testing::processEventsUntil([&] { return !organizer->viewModel().categoryGroups().isEmpty(); }));
            }
            if (auto *apps = qobject_cast<AppUninstallerView *>(screen)) {
                ASSERT_TRUE(testing::processEventsUntil([&] { return apps->content() == AppUninstallerView::Content::list; }));
            }
            (void)testing::processEventsUntil([] { return false; }, 150);
            EXPECT_FALSE(testing::writeScreenshot(run.window, QStringLiteral("window-") + name).isEmpty());
        }
        // The onboarding sheet over the dimmed overview.
        run.appState.setSelectedNavigation(AppNavigationItem::overview);
        auto *overview = qobject_cast<DashboardView *>(run.window.contentView()->currentDetail());
        ASSERT_NE(overview, nullptr);
        (void)testing::processEventsUntil([] { return false; }, 150);
        // The overview's button opens the onboarding sheet over the dimmed window.
        overview->learnMoreButton()->click();
        (void)testing::processEventsUntil([] { return false; }, 150);
        QPointer<OnboardingView> sheet = run.window.contentView()->onboardingSheet();
        ASSERT_FALSE(sheet.isNull());
        const QString suffix = AppLanguages::rawValue(language);
        EXPECT_FALSE(testing::writeScreenshot(run.window, QStringLiteral("window-onboarding-behind-") + suffix).isEmpty());
        // Each step is grabbed before next() moves on, so step n's image shows step n.
        for (int step = 0; step < OnboardingViewModel::stepCount; ++step) {
            EXPECT_FALSE(testing::writeScreenshot(*sheet, QStringLiteral("window-onboarding-step%1-").arg(step + 1) + suffix)
                             .isEmpty());
            sheet->model().next();
        }
        sheet->model().finish();
        ASSERT_TRUE(testing::processEventsUntil([&] {
            // Deferred deletions are sent on each poll, so the QPointer turns null once the sheet
            // has really been destroyed after finish().
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sheet.isNull();
        }));
    }
}

// From the sidebar, Tab goes through a screen's header in reading order and into its list,
// and every control it reaches looks different while it has the keyboard.
TEST(MainWindowTest, TabGoesThroughAScreenInReadingOrderAndShowsWhereItIs)
{
    testing::TemporaryHome home;
    ProgramRun run;
    run.fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    const QDateTime when(QDate(2026, 2, 1), QTime(10, 14), QTimeZone::utc());
    QList<FileItem> copies;
    for (int copy = 0; copy < 2; ++copy)
        copies.append(FileItem(QUuid::createUuid(), QStringLiteral("/home/ada/Pictures/%1/a.jpg").arg(copy),
                               QStringLiteral("a.jpg"), 3000, when.addSecs(copy), when, std::nullopt,
                               ScanCategory::duplicates, std::nullopt, copy > 0, false));
    run.fakes.findDuplicates = [copies](const QStringList &, DuplicateKeepStrategy) {
        return QList<DuplicateGroup>{DuplicateGroup(QUuid::createUuid(), 3000, QString(64, QLatin1Char('f')), copies)};
    };
    run.window.show();
    // Keyboard focus and Tab only reach widgets in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&run.window));
    run.appState.setSelectedNavigation(AppNavigationItem::duplicates);
    auto *screen = qobject_cast<DuplicateFinderView *>(run.window.contentView()->currentDetail());
    ASSERT_NE(screen, nullptr);
    screen->scanButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !screen->viewModel().duplicateGroups().isEmpty(); }));

    QListView *sidebar = run.window.contentView()->sidebar();
    // Focus starts at the sidebar, so the first Tab goes into the screen's header.
    sidebar->setFocus(Qt::TabFocusReason);
    // The expected order is the three header controls left to right, then the list, then back
    // around to the sidebar.
    const QList<QWidget *> expected{static_cast<QWidget *>(screen->scanButton()), screen->strategyPicker(),
                                    screen->cleanButton(), screen->list(), sidebar};
    QList<QWidget *> reached;
    QList<QImage> focused;
    for (qsizetype press = 0; press < expected.size(); ++press) {
        // Each press goes to whatever holds focus now, as a real keyboard would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
        // Each control is grabbed while it holds the keyboard, to compare against later.
        focused.append(QApplication::focusWidget()->grab().toImage());
    }
    EXPECT_EQ(reached, expected);
    // The same controls without the keyboard.
    for (qsizetype index = 0; index + 1 < expected.size(); ++index) {
        SCOPED_TRACE(expected.at(index)->metaObject()->className());
        EXPECT_NE(expected.at(index)->grab().toImage(), focused.at(index));
    }
}

} // namespace
} // namespace halvane
