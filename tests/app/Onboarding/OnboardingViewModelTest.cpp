/*
 * Tests the onboarding view model against fake services and a temporary home holding the five
 * standard folders plus two extra ones. Each model gets a folder chooser that hands out queued
 * answers, a bookmark saver that writes through a real FileAccessService on the fakes'
 * preferences, and a counter of finished() signals. The tests cover the access check, the step
 * bounds, adding and removing folders, and a fresh model after an earlier run. A parameterised
 * case checks that finish saves the bookmarks through the event loop before it marks onboarding
 * complete.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Onboarding/OnboardingViewModel.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "app/FakeAppServices.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Read from the model itself, so the tests check the same preference key the model writes.
const QString completedKey = OnboardingViewModel::completedOnboardingKey;

class OnboardingViewModelTest : public ::testing::Test
{
protected:
    OnboardingViewModelTest()
    {
        // The standard folders at their fallback places, and two folders of the user's own.
        for (const char *folder : {"Downloads", "Documents", "Desktop", "Pictures", ".cache", "Projects", "Archive"})
            m_home.makeFolder(QString::fromLatin1(folder));
    }

    std::unique_ptr<OnboardingViewModel> makeModel()
    {
        // Set before each model is built, so bookmarks the model saves land in the preferences
        // that storedFolders() reads back.
        m_services.bookmarkSaver = [this](const QString &folder) { m_fileAccess.saveBookmark(folder); };
        auto model = std::make_unique<OnboardingViewModel>(
            m_services.services(), [this]() -> std::optional<QString> {
                // Each pick takes the front answer; nullopt stands for a cancelled chooser, and an
                // empty queue cancels too.
                return m_chooserAnswers.isEmpty() ? std::nullopt : m_chooserAnswers.takeFirst();
            });
        // The counter lives in the fixture rather than the model, so it keeps counting across
        // several models in one test.
        QObject::connect(model.get(), &OnboardingViewModel::finished, model.get(), [this] { ++m_finishedCount; });
        return model;
    }

    // Waits, boundedly, until finished() has been emitted at least count times in all.
    bool waitForFinished(int count = 1, int timeoutMs = 10'000)
    {
        QElapsedTimer timer;
        timer.start();
        // Processes events in slices of at most 20 ms so a finished save can deliver its signal;
        // the loop stops at the count or at the timeout, whichever comes first.
        while (m_finishedCount < count && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_finishedCount >= count;
    }

    QString path(const QString &relativePath) const { return m_home.filePath(relativePath); }
    // The stored bookmark keys are compared against canonical paths, so a home reached through a
    // symlink still matches.
    QString canonical(const QString &relativePath) const { return QFileInfo(path(relativePath)).canonicalFilePath(); }

    QStringList storedFolders() const
    {
        // Bookmarks sit in one dictionary keyed by folder path; a missing dictionary gives an
        // empty list, and sorting makes the comparison independent of order.
        QStringList folders = m_services.preferences.dictionary(FileAccessService::bookmarkStorageKey).value_or(QVariantMap{}).keys();
        folders.sort();
        return folders;
    }

    testing::TemporaryHome m_home;
    testing::FakeAppServices m_services;
    FileAccessService m_fileAccess{m_services.preferences};
    QList<std::optional<QString>> m_chooserAnswers;
    int m_finishedCount = 0;
};

TEST_F(OnboardingViewModelTest, AccessCheckKeepsEachAnswerHereAndInTheSharedState)
{
    auto model = makeModel();
    EXPECT_FALSE(model->hasFullDiskAccess());

    // The sequence true, false, true shows that a later answer overwrites an earlier one in both
    // directions.
    for (const bool answer : {true, false, true}) {
        m_services.hasAccess = answer;
        model->checkAccess();
        EXPECT_EQ(model->hasFullDiskAccess(), answer);
        EXPECT_EQ(m_services.appState.hasFullDiskAccess(), answer);
    }

    model->openSettings();
    EXPECT_EQ(m_services.settingsOpened, 1);
}

TEST_F(OnboardingViewModelTest, StepsMoveOneAtATimeAndStopAtBothEnds)
{
    auto model = makeModel();
    // Each press is paired with the step it must leave behind: back at 0 stays at 0 and a third
    // next stays at 2, so steps run from 0 to 2.
    const QList<std::pair<void (OnboardingViewModel::*)(), int>> presses{
        {&OnboardingViewModel::back, 0}, {&OnboardingViewModel::next, 1}, {&OnboardingViewModel::next, 2},
        {&OnboardingViewModel::next, 2}, {&OnboardingViewModel::back, 1}, {&OnboardingViewModel::back, 0},
    };
    for (const auto &[press, expectedStep] : presses) {
        (model.get()->*press)();
        EXPECT_EQ(model->currentStep(), expectedStep);
    }
}

TEST_F(OnboardingViewModelTest, AddedFoldersKeepPickOrderWithoutDuplicates)
{
    auto model = makeModel();
    int changes = 0;
    QObject::connect(model.get(), &OnboardingViewModel::customFolderPathsChanged, model.get(), [&] { ++changes; });

    // Picked twice, once with a trailing slash; a cancel; a standard folder, which counts
    // as an added folder all the same.
    m_chooserAnswers = {path("Projects"), path("Projects") + QLatin1Char('/'), std::nullopt, path("Archive"),
                        path("Downloads")};
    // Five picks for five answers: Projects; Projects with a slash, which is dropped as the same
    // folder; a cancel, which adds nothing; Archive; and Downloads. That gives three entries and
    // three change signals.
    for (int pick = 0; pick < 5; ++pick)
        model->pickCustomFolder();
    EXPECT_EQ(model->customFolderPaths(), (QStringList{path("Projects"), path("Archive"), path("Downloads")}));
    EXPECT_EQ(changes, 3);

    model->removeCustomFolder(path("Projects"));
    // A path not in the list is ignored and emits nothing, so the count rises by one only, from 3
    // to 4.
    model->removeCustomFolder(path("Elsewhere"));
    EXPECT_EQ(model->customFolderPaths(), (QStringList{path("Archive"), path("Downloads")}));
    EXPECT_EQ(changes, 4);
    // Only the added list changes: every standard folder stays ticked.
    EXPECT_EQ(model->selectedFolders().size(), 5);
}

TEST_F(OnboardingViewModelTest, ACancelledChooserChangesNothing)
{
    auto model = makeModel();
    m_chooserAnswers = {path("Projects")};
    model->pickCustomFolder();
    // The counter is connected only after the first pick, so it sees only the cancelled one.
    int changes = 0;
    QObject::connect(model.get(), &OnboardingViewModel::customFolderPathsChanged, model.get(), [&] { ++changes; });

    m_chooserAnswers = {std::nullopt};
    model->pickCustomFolder();

    EXPECT_EQ(model->customFolderPaths(), QStringList{path("Projects")});
    EXPECT_EQ(changes, 0);
}

TEST_F(OnboardingViewModelTest, ANewSheetStartsFromTheDefaultsAfterAnEarlierOnboarding)
{
    {
        // The earlier model lives in its own block and is destroyed before the next is built, so
        // only what it stored in preferences carries over.
        auto earlier = makeModel();
        earlier->toggleFolder(ManagedFolderType::pictures, false);
        m_chooserAnswers = {path("Projects")};
        earlier->pickCustomFolder();
        earlier->finish();
        ASSERT_TRUE(waitForFinished());
    }

    auto model = makeModel();
    EXPECT_EQ(model->currentStep(), 0);
    EXPECT_FALSE(model->hasFullDiskAccess());
    // Every standard folder is ticked again, although the earlier run unticked pictures.
    EXPECT_EQ(model->selectedFolders(), QSet<ManagedFolderType>(ManagedFolderTypes::allCases().cbegin(),
                                                                ManagedFolderTypes::allCases().cend()));
    EXPECT_TRUE(model->customFolderPaths().isEmpty());
    EXPECT_FALSE(model->isSaving());
}

// One finish scenario: the standard folders to untick, the folders to pick in order, and the
// folders under the home expected as bookmarks afterwards.
struct FinishCase
{
    const char *name;
    QList<ManagedFolderType> unticked;
    // Under the home folder; "Vanished" does not exist, so its bookmark cannot be made.
    QStringList added;
    QStringList expectedStored;
};

// Lets gtest print a failing case by its name.
void PrintTo(const FinishCase &testCase, std::ostream *stream)
{
    *stream << testCase.name;
}

class OnboardingFinishTest : public OnboardingViewModelTest, public ::testing::WithParamInterface<FinishCase>
{
};

TEST_P(OnboardingFinishTest, SavesTheChosenFoldersThenMarksOnboardingDone)
{
    const FinishCase &testCase = GetParam();
    auto model = makeModel();
    for (const ManagedFolderType type : testCase.unticked)
        model->toggleFolder(type, false);
    for (const QString &folder : testCase.added)
        m_chooserAnswers.append(path(folder));
    for (qsizetype pick = 0; pick < testCase.added.size(); ++pick)
        model->pickCustomFolder();

    model->finish();
    EXPECT_TRUE(model->isSaving());
    // The completed flag is still absent while saving, so it is written only after the bookmarks.
    EXPECT_FALSE(m_services.preferences.contains(completedKey));
    // A second press while saving starts no second save.
    model->finish();
    ASSERT_TRUE(waitForFinished());
    // A short 300 ms wait for a second finished() must time out, showing the second press started
    // nothing.
    EXPECT_FALSE(waitForFinished(2, 300));

    EXPECT_FALSE(model->isSaving());
    EXPECT_EQ(m_services.preferences.boolean(completedKey), true);
    QStringList expected;
    for (const QString &folder : testCase.expectedStored)
        expected.append(canonical(folder));
    expected.sort();
    EXPECT_EQ(storedFolders(), expected);
    // With nothing chosen, the bookmark key is never written at all, rather than stored as an
    // empty dictionary.
    if (expected.isEmpty()) {
        EXPECT_FALSE(m_services.preferences.contains(FileAccessService::bookmarkStorageKey));
    } else {
        // Otherwise the same folders must also come back through FileAccessService's own reader.
        QStringList managed = m_fileAccess.getManagedFolderURLs();
        managed.sort();
        EXPECT_EQ(managed, expected);
    }
}

// The five standard folders, at the places the fixture made them.
const QStringList allStandard{QStringLiteral("Downloads"), QStringLiteral("Documents"), QStringLiteral("Desktop"),
                              QStringLiteral("Pictures"), QStringLiteral(".cache")};

// TickedAndAddedFolders unticks pictures and caches, so Pictures and .cache are not stored.
// NothingChosen unticks every case and adds nothing. AFailedSaveIsSkipped picks a missing folder
// first and still expects the rest saved. The last case picks Downloads, which is already ticked,
// and expects one bookmark for it. The final lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnboardingFinishTest,
    ::testing::Values(
        FinishCase{"TickedAndAddedFolders",
                   {ManagedFolderType::pictures, ManagedFolderType::caches},
                   {QStringLiteral("Projects"), QStringLiteral("Archive")},
                   {QStringLiteral("Downloads"), QStringLiteral("Documents"), QStringLiteral("Desktop"),
                    QStringLiteral("Projects"), QStringLiteral("Archive")}},
        FinishCase{"NothingChosen", ManagedFolderTypes::allCases(), {}, {}},
        FinishCase{"AFailedSaveIsSkipped",
                   {},
                   {QStringLiteral("Vanished"), QStringLiteral("Projects")},
                   allStandard + QStringList{QStringLiteral("Projects")}},
        FinishCase{"AnAddedStandardFolderIsStoredOnce", {}, {QStringLiteral("Downloads")}, allStandard}),
    [](const ::testing::TestParamInfo<FinishCase> &testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace halvane
