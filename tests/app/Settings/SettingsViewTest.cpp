#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneApp/Onboarding/OnboardingView.h"
#include "HalvaneApp/Rules/ScheduleSectionView.h"
#include "HalvaneApp/Settings/SettingsView.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "app/FakeAppServices.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The settings screen over fake services, shown at the detail pane's size and loaded.
class SettingsViewTest : public ::testing::Test
{
protected:
    SettingsViewTest()
    {
        fakes.managedFolders = {home.makeFolder(QStringLiteral("Downloads")), home.makeFolder(QStringLiteral("Desktop"))};
        fakes.keys.insert(QStringLiteral("anthropic_api_key"), QStringLiteral("sk-ant-stored"));
        view = std::make_unique<SettingsView>(fakes.services());
        view->resize(876, 701);
        view->show();
        EXPECT_TRUE(testing::processEventsUntil([&] { return view->managedFolderRows().size() == 2; }));
    }
    ~SettingsViewTest() override
    {
        view.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    // Which of the three blocks under the provider picker shows.
    QList<AIProvider> shownBlocks() const
    {
        QList<AIProvider> shown;
        for (const AIProvider provider : AIProviders::allCases()) {
            if (!view->providerBlock(provider)->isHidden())
                shown.append(provider);
        }
        return shown;
    }

    void chooseProvider(AIProvider provider)
    {
        QComboBox *picker = view->providerPicker();
        const int index = int(AIProviders::allCases().indexOf(provider));
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
    }

    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    std::unique_ptr<SettingsView> view;
};

TEST_F(SettingsViewTest, TheKeyBlockSwapsWithTheProviderAndKeepsWhatWasTyped)
{
    EXPECT_EQ(view->title(), QStringLiteral("Settings"));
    EXPECT_EQ(view->providerPicker()->currentText(), QStringLiteral("Offline Heuristic (Local)"));
    EXPECT_EQ(shownBlocks(), QList<AIProvider>{AIProvider::heuristic});

    chooseProvider(AIProvider::anthropic);
    EXPECT_EQ(shownBlocks(), QList<AIProvider>{AIProvider::anthropic});
    QLineEdit *anthropic = view->keyField(AIProvider::anthropic);
    EXPECT_EQ(anthropic->echoMode(), QLineEdit::Password);
    EXPECT_EQ(anthropic->text(), QStringLiteral("sk-ant-stored"));

    chooseProvider(AIProvider::openAI);
    EXPECT_EQ(shownBlocks(), QList<AIProvider>{AIProvider::openAI});
    QLineEdit *openAI = view->keyField(AIProvider::openAI);
    EXPECT_EQ(openAI->text(), QString());
    QTest::keyClicks(openAI, QStringLiteral("sk-typed "));
    // Return saves nothing.
    QTest::keyClick(openAI, Qt::Key_Return);
    chooseProvider(AIProvider::anthropic);
    chooseProvider(AIProvider::openAI);
    EXPECT_EQ(openAI->text(), QStringLiteral("sk-typed "));
    EXPECT_FALSE(fakes.keys.contains(QStringLiteral("openai_api_key")));

    view->saveKeyButton(AIProvider::openAI)->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view->keySaveLabel(AIProvider::openAI)->isHidden(); }));
    EXPECT_EQ(fakes.keys.value(QStringLiteral("openai_api_key")), QStringLiteral("sk-typed "));
    EXPECT_EQ(view->keySaveLabel(AIProvider::openAI)->text(), QStringLiteral("Saved to the keyring."));

    chooseProvider(AIProvider::heuristic);
    EXPECT_EQ(shownBlocks(), QList<AIProvider>{AIProvider::heuristic});
}

TEST_F(SettingsViewTest, TheAutoOrganizeControlsEditTheControllerAndFollowIt)
{
    AutoOrganizeController &controller = fakes.autoOrganize;
    const QString documents = home.path() + QStringLiteral("/Documents");
    const QString desktop = home.path() + QStringLiteral("/Desktop");
    EXPECT_TRUE(view->folderCheckbox(desktop)->isChecked());
    EXPECT_FALSE(view->folderCheckbox(documents)->isChecked());
    EXPECT_EQ(view->recentsDaysStepper()->value(), 3);
    EXPECT_EQ(view->recentsDaysStepper()->minimum(), 1);
    EXPECT_EQ(view->recentsDaysStepper()->maximum(), 30);
    EXPECT_TRUE(view->topicSwitch()->isChecked());
    EXPECT_TRUE(view->topicExplanation()->text().startsWith(QStringLiteral("Needs macOS 26")));
    EXPECT_EQ(view->lastCheckedLabel()->text(), QStringLiteral("Last checked: Never"));
    EXPECT_EQ(view->organizeNowButton()->text(), QStringLiteral("Organize Now"));
    EXPECT_TRUE(view->autoOrganizeStatus()->isHidden());

    view->folderCheckbox(documents)->click();
    view->recentsDaysStepper()->stepUp();
    EXPECT_EQ(controller.settings().folderPaths().last(), documents);
    EXPECT_EQ(controller.settings().recentsDays(), 4);
    EXPECT_EQ(view->recentsDaysLabel()->text(), QStringLiteral("Keep new files in Recents for 4 days"));

    // Switching auto-organize on runs a pass at once; its summary shows at the card's foot.
    view->autoOrganizeSwitch()->click();
    EXPECT_TRUE(controller.settings().isEnabled());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view->autoOrganizeStatus()->isHidden(); }));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !controller.isRunning(); }));
    EXPECT_EQ(view->autoOrganizeStatus()->text(), QStringLiteral("Everything is tidy."));
    EXPECT_NE(view->lastCheckedLabel()->text(), QStringLiteral("Last checked: Never"));
    controller.update([](AutoOrganizeSettings &settings) { settings.setEnabled(false); });

    // A change made elsewhere (the panel item) shows here too.
    controller.update([](AutoOrganizeSettings &settings) { settings.setFolderPaths({}); });
    EXPECT_FALSE(view->organizeNowButton()->isEnabled());
    for (const SettingsViewModel::FolderChoice &choice : SettingsViewModel::autoOrganizeFolderChoices())
        EXPECT_FALSE(view->folderCheckbox(choice.path)->isChecked());
}

TEST_F(SettingsViewTest, GeneralSectionAndTheScheduleCopyOfTheSettingsScreen)
{
    EXPECT_EQ(view->languagePicker()->count(), 8);
    EXPECT_EQ(view->languagePicker()->itemText(3), QStringLiteral("日本語"));
    EXPECT_EQ(view->languagePicker()->currentText(), QStringLiteral("English"));
    fakes.localization.setLanguage(AppLanguage::de);
    EXPECT_EQ(view->languagePicker()->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(view->title(), QStringLiteral("Einstellungen"));
    view->languagePicker()->setCurrentIndex(0);
    Q_EMIT view->languagePicker()->activated(0);
    EXPECT_EQ(fakes.localization.currentLanguage(), AppLanguage::en);

    EXPECT_TRUE(view->menuBarSwitch()->isChecked());
    view->menuBarSwitch()->click();
    EXPECT_FALSE(fakes.appState.showsMenuBarItem());

    ScheduleSectionView *schedule = view->scheduleSection();
    schedule->scheduleSwitch()->click();
    ASSERT_NE(schedule->configureRulesButton(), nullptr);
    EXPECT_EQ(schedule->lastRunLabel()->text(), QStringLiteral("Last run: Never"));
    // A stored threshold the picker has no entry for selects none.
    view->viewModel().schedule().setLoaded(ScheduleSettings(true, ScheduleFrequency::onLowDiskSpace(20)));
    EXPECT_EQ(schedule->frequencyPicker()->currentIndex(), -1);
    schedule->configureRulesButton()->click();
    EXPECT_EQ(fakes.appState.selectedNavigation(), AppNavigationItem::rules);

    view->reviewPermissionsButton()->click();
    ASSERT_NE(view->onboardingSheet(), nullptr);
    view->onboardingSheet()->close();
}

TEST_F(SettingsViewTest, FoldersAreAddedAndRemovedAndTheLastOneStays)
{
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    view->setFolderChooser([&](QWidget *) { return std::optional(projects); });
    view->addFolderButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->managedFolderRows().size() == 3; }));
    EXPECT_EQ(view->managedFolderRows().last(), (std::pair{QStringLiteral("Projects"), projects}));

    for (const QString &folder : {fakes.managedFolders.at(0), fakes.managedFolders.at(1)})
        view->removeFolderButton(folder)->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->managedFolderRows().size() == 1; }));
    EXPECT_FALSE(view->removeFolderButton(projects)->isEnabled());

    view->setFolderChooser([](QWidget *) { return std::nullopt; });
    fakes.takeCalls();
    view->addFolderButton()->click();
    EXPECT_FALSE(fakes.takeCalls().contains(QStringLiteral("addManagedFolder")));
}

class SettingsScreenshotTest : public ::testing::TestWithParam<testing::ScreenshotLanguage>
{
};

TEST_P(SettingsScreenshotTest, WritesTheWholeScreen)
{
    testing::TemporaryHome home;
    LocalizationManager::shared().setLanguage(GetParam().language);
    testing::FakeAppServices fakes;
    const bool japanese = GetParam().language == AppLanguage::ja;
    // A Japanese desktop names its folders in Japanese.
    fakes.managedFolders = {home.makeFolder(japanese ? QStringLiteral("ダウンロード") : QStringLiteral("Downloads")),
                            home.makeFolder(japanese ? QStringLiteral("ドキュメント") : QStringLiteral("Documents")),
                            home.makeFolder(QStringLiteral("Projects/Clients/Northwind Traders/Quarterly Reports/2026"))};
    fakes.storedSchedule = ScheduleSettings(true, ScheduleFrequency::monthly(), true,
                                            QDateTime(QDate(2026, 3, 12), QTime(4, 15), QTimeZone::utc()));
    fakes.keys.insert(QStringLiteral("anthropic_api_key"), QStringLiteral("sk-ant-stored"));
    SettingsView view(fakes.services());
    view.resize(876, 2000);
    view.show();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.managedFolderRows().size() == 3; }));
    view.viewModel().setSelectedAIProvider(AIProvider::anthropic);
    fakes.keyringTakesKeys = false;
    view.viewModel().saveKey(AIProvider::anthropic);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view.keySaveLabel(AIProvider::anthropic)->isHidden(); }));

    const QString name = QStringLiteral("settings-") + QString::fromLatin1(GetParam().name);
    ASSERT_FALSE(testing::writeScreenshot(view, name).isEmpty());
    view.resize(876, 701);
    ASSERT_FALSE(testing::writeScreenshot(view, name + QStringLiteral("-window")).isEmpty());
    LocalizationManager::shared().setLanguage(AppLanguage::en);
    QThreadPool::globalInstance()->waitForDone();
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreenshotTest, testing::screenshotLanguages(),
                         testing::screenshotLanguageName);

} // namespace
} // namespace halvane
