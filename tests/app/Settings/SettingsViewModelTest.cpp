#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThreadPool>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneApp/Settings/SettingsViewModel.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

const QString anthropic = QStringLiteral("anthropic_api_key");
const QString openAI = QStringLiteral("openai_api_key");

class SettingsViewModelTest : public ::testing::Test
{
protected:
    ~SettingsViewModelTest() override { QThreadPool::globalInstance()->waitForDone(); }

    void load()
    {
        QSignalSpy loaded(&viewModel, &SettingsViewModel::keysChanged);
        viewModel.loadData();
        ASSERT_TRUE(testing::processEventsUntil([&] { return loaded.count() == 1; }));
    }

    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    SettingsViewModel viewModel{fakes.services()};
};

TEST_F(SettingsViewModelTest, LoadsFoldersKeysAndScheduleInOrderAndShowsThemInOneStep)
{
    fakes.managedFolders = {QStringLiteral("/home/ada/Downloads"), QStringLiteral("/home/ada/Documents")};
    fakes.keys.insert(anthropic, QStringLiteral("sk-ant-1"));
    fakes.storedSchedule = ScheduleSettings(true, ScheduleFrequency::daily());
    // Typed before the load answers: replaced by the stored key, or emptied.
    viewModel.setKey(AIProvider::anthropic, QStringLiteral("typed"));
    viewModel.setKey(AIProvider::openAI, QStringLiteral("typed too"));

    int folderSignals = 0;
    bool wholeOnFolders = false;
    QObject::connect(&viewModel, &SettingsViewModel::managedFoldersChanged, &viewModel, [&] {
        ++folderSignals;
        wholeOnFolders = viewModel.key(AIProvider::anthropic) == QStringLiteral("sk-ant-1")
                         && viewModel.schedule().settings() == fakes.storedSchedule;
    });
    fakes.takeCalls();
    load();

    EXPECT_EQ(fakes.takeCalls(), (QStringList{QStringLiteral("serviceKey ") + anthropic,
                                              QStringLiteral("serviceKey ") + openAI,
                                              QStringLiteral("scheduleSettings")}));
    EXPECT_EQ(folderSignals, 1);
    EXPECT_TRUE(wholeOnFolders);
    EXPECT_EQ(viewModel.managedFolders(), fakes.managedFolders);
    EXPECT_EQ(viewModel.key(AIProvider::anthropic), QStringLiteral("sk-ant-1"));
    EXPECT_EQ(viewModel.key(AIProvider::openAI), QString());
}

// The save stores the text exactly as typed and says whether the keyring took it; a refused
// save keeps the key stored before.
TEST_F(SettingsViewModelTest, ASaveSaysWhetherTheKeyringTookTheKey)
{
    fakes.keys.insert(openAI, QStringLiteral("sk-old"));
    load();
    EXPECT_EQ(viewModel.keySaveText(AIProvider::openAI), QString());

    viewModel.setKey(AIProvider::openAI, QStringLiteral(" sk-new "));
    viewModel.saveKey(AIProvider::openAI);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return viewModel.keySave(AIProvider::openAI) != SettingsViewModel::KeySave::none; }));
    EXPECT_EQ(viewModel.keySave(AIProvider::openAI), SettingsViewModel::KeySave::saved);
    EXPECT_EQ(viewModel.keySaveText(AIProvider::openAI), QStringLiteral("Saved to the keyring."));
    EXPECT_EQ(fakes.keys.value(openAI), QStringLiteral(" sk-new "));
    EXPECT_EQ(viewModel.keySave(AIProvider::anthropic), SettingsViewModel::KeySave::none);

    fakes.keyringTakesKeys = false;
    viewModel.setKey(AIProvider::openAI, QStringLiteral("sk-newer"));
    viewModel.saveKey(AIProvider::openAI);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return viewModel.keySave(AIProvider::openAI) == SettingsViewModel::KeySave::refused; }));
    EXPECT_TRUE(viewModel.keySaveText(AIProvider::openAI).startsWith(QStringLiteral("Not saved")));
    EXPECT_EQ(fakes.keys.value(openAI), QStringLiteral(" sk-new "));
    // The field keeps what was typed.
    EXPECT_EQ(viewModel.key(AIProvider::openAI), QStringLiteral("sk-newer"));
}

TEST_F(SettingsViewModelTest, AFolderCheckboxRemovesEveryCopyAndAppendsWhenChecked)
{
    struct Case
    {
        const char *name;
        QStringList before;
        QString path;
        bool watched;
        QStringList after;
    };
    const QString desktop = QStringLiteral("/home/ada/Desktop");
    const QString downloads = QStringLiteral("/home/ada/Downloads");
    const QString documents = QStringLiteral("/home/ada/Documents");
    const QString other = QStringLiteral("/srv/share");
    const Case cases[] = {
        {"checking appends", {desktop, downloads}, documents, true, {desktop, downloads, documents}},
        {"checking again moves it to the end", {desktop, downloads}, desktop, true, {downloads, desktop}},
        {"unchecking keeps the others' order", {desktop, other, downloads}, desktop, false, {other, downloads}},
        {"every copy goes", {desktop, downloads, desktop}, desktop, false, {downloads}},
        {"the last one may go", {downloads}, downloads, false, {}},
        {"a folder not offered is never touched", {other}, documents, false, {other}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        AutoOrganizeSettings settings = AutoOrganizeSettings::builtIn();
        settings.setFolderPaths(testCase.before);
        SettingsViewModel::applyWatched(settings, testCase.path, testCase.watched);
        EXPECT_EQ(settings.folderPaths(), testCase.after);
    }
}

// Each control hands the controller an edit of its one field; the controller shows it at
// once and stores it.
TEST_F(SettingsViewModelTest, AutoOrganizeEditsGoToTheControllerOneFieldEach)
{
    AutoOrganizeController &controller = fakes.autoOrganize;
    const QList<SettingsViewModel::FolderChoice> choices = SettingsViewModel::autoOrganizeFolderChoices();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices.at(0).path, home.path() + QStringLiteral("/Desktop"));
    EXPECT_EQ(choices.at(2).name, QStringLiteral("Documents"));
    // The built-in settings watch Desktop and Downloads.
    EXPECT_TRUE(viewModel.isWatched(choices.at(0).path));
    EXPECT_TRUE(viewModel.isWatched(choices.at(1).path));
    EXPECT_FALSE(viewModel.isWatched(choices.at(2).path));
    EXPECT_EQ(viewModel.recentsDaysText(), QStringLiteral("Keep new files in Recents for 3 days"));
    EXPECT_EQ(viewModel.lastCheckedText(), QStringLiteral("Last checked: Never"));

    viewModel.setWatched(choices.at(2).path, true);
    viewModel.setRecentsDays(1);
    viewModel.setUseAITopics(false);
    EXPECT_EQ(controller.settings().folderPaths(),
              (QStringList{choices.at(0).path, choices.at(1).path, choices.at(2).path}));
    EXPECT_EQ(viewModel.recentsDaysText(), QStringLiteral("Keep new files in Recents for 1 day"));
    EXPECT_FALSE(controller.settings().useAITopics());
    EXPECT_FALSE(controller.settings().isEnabled());
    ASSERT_TRUE(testing::processEventsUntil([&] {
        const AutoOrganizeSettings stored = fakes.autoOrganizeSettings.get();
        return stored.recentsDays() == 1 && !stored.useAITopics() && stored.folderPaths().size() == 3;
    }));

    viewModel.setWatched(choices.at(0).path, false);
    viewModel.setWatched(choices.at(1).path, false);
    viewModel.setWatched(choices.at(2).path, false);
    EXPECT_FALSE(viewModel.canOrganizeNow());
    viewModel.setWatched(choices.at(1).path, true);
    EXPECT_TRUE(viewModel.canOrganizeNow());
}

TEST_F(SettingsViewModelTest, GeneralSettingsGoToTheirOwners)
{
    viewModel.setShowsMenuBarItem(false);
    EXPECT_FALSE(fakes.appState.showsMenuBarItem());
    EXPECT_FALSE(viewModel.showsMenuBarItem());

    viewModel.setLaunchAtLogin(true);
    EXPECT_TRUE(fakes.loginItem.enabled);
    EXPECT_TRUE(viewModel.launchAtLoginEnabled());
    fakes.loginItem.refuses = true;
    viewModel.setLaunchAtLogin(false);
    fakes.loginItem.enabled = false;
    viewModel.setLaunchAtLogin(true);
    // The switch shows what the login item service reports.
    EXPECT_FALSE(viewModel.launchAtLoginEnabled());
    ASSERT_TRUE(fakes.autoOrganize.statusMessage());
    EXPECT_TRUE(fakes.autoOrganize.statusMessage()->startsWith(QStringLiteral("Couldn't change Launch at Login: ")));
}

TEST_F(SettingsViewModelTest, AFolderThatCannotBeAddedIsReportedAndTheListReloads)
{
    fakes.managedFolders = {QStringLiteral("/home/ada/Downloads")};
    load();
    viewModel.addManagedFolder(QStringLiteral("/home/ada/Projects"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return viewModel.managedFolders().size() == 2; }));
    EXPECT_FALSE(viewModel.folderError());

    fakes.folderAdder = [](const QString &) { throw PlatformError(QStringLiteral("Nothing is at /gone.")); };
    viewModel.addManagedFolder(QStringLiteral("/gone"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return viewModel.folderError().has_value(); }));
    EXPECT_EQ(viewModel.folderError(), QStringLiteral("The folder could not be added. Nothing is at /gone."));

    viewModel.removeManagedFolder(QStringLiteral("/home/ada/Downloads"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return viewModel.managedFolders().size() == 1; }));
    EXPECT_FALSE(viewModel.folderError());
    EXPECT_EQ(viewModel.managedFolders(), QStringList{QStringLiteral("/home/ada/Projects")});
}

// An add that takes a while and a remove of the same folder asked right after it land in
// the order asked, and the list shown is the one read after the last change.
TEST_F(SettingsViewModelTest, FolderChangesLandOneAfterTheOtherInTheOrderAsked)
{
    const QString downloads = QStringLiteral("/home/ada/Downloads");
    const QString projects = QStringLiteral("/home/ada/Projects");
    fakes.managedFolders = {downloads};
    load();
    fakes.folderAdder = [this](const QString &folder) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::lock_guard lock(fakes.mutex);
        fakes.managedFolders.append(folder);
    };
    fakes.takeCalls();
    QSignalSpy shown(&viewModel, &SettingsViewModel::managedFoldersChanged);

    viewModel.addManagedFolder(projects);
    viewModel.removeManagedFolder(projects);
    QStringList calls;
    ASSERT_TRUE(testing::processEventsUntil([&] {
        calls += fakes.takeCalls();
        return calls.contains(QStringLiteral("removeManagedFolder"));
    }));
    QThreadPool::globalInstance()->waitForDone();

    EXPECT_EQ(calls, (QStringList{QStringLiteral("addManagedFolder"), QStringLiteral("removeManagedFolder")}));
    {
        const std::lock_guard lock(fakes.mutex);
        EXPECT_EQ(fakes.managedFolders, QStringList{downloads});
    }
    EXPECT_TRUE(testing::processEventsUntil(
        [&] { return shown.count() > 0 && viewModel.managedFolders() == QStringList{downloads}; }));
}

} // namespace
} // namespace halvane
