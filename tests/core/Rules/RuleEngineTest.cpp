/*
 * Tests RuleEngine in three parts. The storage tests keep the rule list as JSON bytes under
 * RuleEngine::storageKey in a preferences store. No stored value gives the templates without
 * writing them, an empty array gives no rules, and anything that does not decode as a whole marks
 * the list unreadable until a change is saved over it. The matching tests run RuleEngine::matches
 * on single items, one trigger condition at a time. The run tests execute rules on real files with
 * the real freedesktop Trash, a TrashMover and an UndoJournal, then check what moved, the summary
 * and the journal's restore.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTimeZone>

#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/JsonRoundTrip.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// The preferences key under which the engine reads and writes its whole list.
const QString key = QString(RuleEngine::storageKey);

// A user-made rule with a fresh id and a fixed creation time, so the same rule compares equal
// after a save and a reload.
CleanupRule userRule(const char *name)
{
    return CleanupRule(QUuid::createUuid(), QString::fromLatin1(name), QStringLiteral("Mine."),
                       RuleTrigger(QStringLiteral("~/Desktop")), RuleAction::reviewOnly(), true, false,
                       QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
}

// Stores rules as the engine expects to find them: a JSON array of each rule's toJson(), held as
// bytes.
QByteArray encoded(const QList<CleanupRule> &rules)
{
    QJsonArray array;
    for (const CleanupRule &rule : rules)
        array.append(rule.toJson());
    return json::toBytes(array);
}

// The names only, so that lists built by separate calls can be compared without their ids.
QList<QString> names(const QList<CleanupRule> &rules)
{
    QList<QString> list;
    for (const CleanupRule &rule : rules)
        list.append(rule.name());
    return list;
}

class RuleEngineTest : public ::testing::Test
{
protected:
    testing::InMemoryPreferencesStore preferences;
    testing::ManualClock clock;
};

TEST_F(RuleEngineTest, AbsentStoredListGivesTheTemplatesWithoutWriting)
{
    RuleEngine engine(preferences, clock);
    EXPECT_EQ(names(engine.getRules()), names(BuiltInRuleTemplates::defaultRules(clock)));
    EXPECT_FALSE(engine.storedRulesAreUnreadable());
    // Showing the templates for a missing key must not store them. A later template or storage
    // change then still applies to users who never edited a rule.
    EXPECT_EQ(preferences.writeCount(), 0);
}

TEST_F(RuleEngineTest, StoredEmptyListIsNoRulesButOneBadRuleIsUnreadable)
{
    // A stored empty array is the user's own choice of no rules; it is not treated as missing.
    preferences.setValue(key, QByteArray("[]"));
    RuleEngine empty(preferences, clock);
    EXPECT_TRUE(empty.getRules().isEmpty());
    EXPECT_FALSE(empty.storedRulesAreUnreadable());

    // The second rule lacks createdAt, which makes it invalid. One bad rule makes the whole list
    // unreadable; it is not simply left out.
    QJsonArray oneBad{userRule("Good").toJson(), testing::without(userRule("Bad").toJson(), QStringLiteral("createdAt"))};
    const QByteArray stored = json::toBytes(oneBad);
    preferences.setValue(key, stored);
    RuleEngine unreadable(preferences, clock);
    // The screen is offered the templates, but the list is known not to be the user's.
    EXPECT_EQ(unreadable.getRules().size(), 12);
    EXPECT_TRUE(unreadable.storedRulesAreUnreadable());
    // Loading leaves the unreadable bytes as they were, so nothing the user stored is overwritten
    // until they change something.
    EXPECT_EQ(preferences.data(key), stored);
}

TEST_F(RuleEngineTest, AnythingStoredThatIsNotARuleListIsUnreadable)
{
    // An object where an array belongs, bytes that are not JSON, a string (not bytes) that holds a
    // valid empty array, and a boolean: each is unreadable.
    for (const QVariant &value : {QVariant(QByteArray("{\"rules\": []}")), QVariant(QByteArray("not json")),
                                  QVariant(QStringLiteral("[]")), QVariant(true)}) {
        preferences.setValue(key, value);
        RuleEngine engine(preferences, clock);
        EXPECT_TRUE(engine.storedRulesAreUnreadable()) << value.toString().toStdString();
        EXPECT_EQ(engine.getRules().size(), 12);
    }
}

TEST_F(RuleEngineTest, AChangeSavedOverAnUnreadableListMakesItTheUsersAgain)
{
    // [{}] holds a single empty object, which cannot decode as a rule.
    preferences.setValue(key, QByteArray("[{}]"));
    RuleEngine engine(preferences, clock);
    const QList<CleanupRule> shown = engine.getRules();

    // Toggling the first template saves the whole list that was shown, replacing the unreadable
    // bytes.
    engine.toggleRule(shown.at(0).id(), false);

    EXPECT_FALSE(engine.storedRulesAreUnreadable());
    RuleEngine reloaded(preferences, clock);
    EXPECT_FALSE(reloaded.storedRulesAreUnreadable());
    // The reloaded list equals the saved one field for field, ids and times included.
    EXPECT_EQ(reloaded.getRules(), engine.getRules());
    EXPECT_FALSE(reloaded.getRules().at(0).isEnabled());
}

TEST_F(RuleEngineTest, ChangesAreSavedWholeAndInOrder)
{
    const CleanupRule first = userRule("First");
    const CleanupRule second = userRule("Second");
    preferences.setValue(key, encoded({first, second}));
    RuleEngine engine(preferences, clock);

    CleanupRule edited = second;
    edited.setName(QStringLiteral("Second, edited"));
    // A rule whose id is already present replaces the old one in place; a new id is added at the
    // end.
    engine.addOrUpdateRule(edited);
    engine.addOrUpdateRule(userRule("Third"));
    EXPECT_EQ(names(engine.getRules()),
              (QList<QString>{QStringLiteral("First"), QStringLiteral("Second, edited"), QStringLiteral("Third")}));

    engine.deleteRule(first.id());
    // A fresh engine over the same store sees the same list, so each change was written when it
    // was made.
    EXPECT_EQ(RuleEngine(preferences, clock).getRules(), engine.getRules());
    EXPECT_EQ(names(engine.getRules()), (QList<QString>{QStringLiteral("Second, edited"), QStringLiteral("Third")}));
}

TEST_F(RuleEngineTest, UnknownIdsAndBuiltInRules)
{
    RuleEngine engine(preferences, clock);
    const QList<CleanupRule> templates = engine.getRules();

    // Switching an unknown rule writes nothing, not even the templates.
    engine.toggleRule(QUuid::createUuid(), false);
    EXPECT_FALSE(preferences.contains(key));

    // A built-in rule is never deleted, but the list is written all the same.
    engine.deleteRule(templates.at(0).id());
    EXPECT_EQ(engine.getRules(), templates);
    EXPECT_EQ(RuleEngine(preferences, clock).getRules(), templates);
}

TEST_F(RuleEngineTest, ResetBringsFreshTemplatesAndDropsTheUsersRules)
{
    preferences.setValue(key, encoded({userRule("Mine")}));
    RuleEngine engine(preferences, clock);

    // The first reset replaces the user's rule with the templates.
    engine.resetToDefaults();
    const QList<CleanupRule> before = engine.getRules();
    EXPECT_EQ(names(before), names(BuiltInRuleTemplates::defaultRules(clock)));

    // The clock moves 60 seconds on, so a second reset can be told apart. Its rules must carry the
    // new time and ids that are all new.
    clock.advance(60);
    engine.resetToDefaults();
    const QList<CleanupRule> after = engine.getRules();
    EXPECT_EQ(names(after), names(before));
    for (const CleanupRule &rule : after) {
        EXPECT_EQ(rule.createdAt(), clock.now());
        EXPECT_FALSE(std::any_of(before.begin(), before.end(),
                                 [&](const CleanupRule &old) { return old.id() == rule.id(); }));
    }
    // The reset is saved, and a new engine reads back exactly the new rules.
    EXPECT_EQ(RuleEngine(preferences, clock).getRules(), after);
}

// Runs the engine on SettingsPreferencesStore in a temporary home, so the list goes through the
// real preferences file and a second store object.
TEST(RuleEngineStorageTest, TheListLivesInTheUsersPreferencesFile)
{
    testing::TemporaryHome home;
    const testing::ManualClock clock;
    SettingsPreferencesStore preferences;
    {
        RuleEngine engine(preferences, clock);
        engine.addOrUpdateRule(userRule("Kept"));
    }
    SettingsPreferencesStore another;
    RuleEngine reloaded(another, clock);
    EXPECT_FALSE(reloaded.storedRulesAreUnreadable());
    EXPECT_EQ(names(reloaded.getRules()).last(), QStringLiteral("Kept"));
    // Twelve templates plus the added rule: adding to a missing list starts from the templates.
    EXPECT_EQ(reloaded.getRules().size(), 13);
}

// --- Matching ----------------------------------------------------------------------------

constexpr qint64 hour = 3600;
// MatchCase ages are in seconds; a day here is 86400.
constexpr qint64 day = 24 * hour;
// 1024³ bytes, the same 1 GB used by the templates.
constexpr qint64 gigabyte = Q_INT64_C(1073741824);

// One check of matches: a trigger, a path under the temporary home, and the item's category, risk,
// size and age. The defaults give a reviewable, 100-byte, 400-day-old large file, old enough for
// every age in the cases.
struct MatchCase
{
    const char *label;
    RuleTrigger trigger;
    const char *path; // relative to the home
    bool expected;
    ScanCategory category = ScanCategory::largeFiles;
    RiskLabel risk = RiskLabel::review;
    qint64 size = 100;
    qint64 ageSeconds = 400 * day;
};

// Each helper sets one condition and leaves the others as std::nullopt, so a case tests that
// condition alone.
RuleTrigger inFolder(const char *folder)
{
    return RuleTrigger(QString::fromUtf8(folder));
}

RuleTrigger withExtensions(QStringList extensions)
{
    return RuleTrigger(std::nullopt, std::move(extensions));
}

RuleTrigger withCategories(QList<ScanCategory> categories)
{
    return RuleTrigger(std::nullopt, std::nullopt, std::move(categories));
}

RuleTrigger olderThan(qint64 days)
{
    return RuleTrigger(std::nullopt, std::nullopt, std::nullopt, days);
}

RuleTrigger atLeast(qint64 bytes)
{
    return RuleTrigger(std::nullopt, std::nullopt, std::nullopt, std::nullopt, bytes);
}

RuleTrigger named(const char *pattern)
{
    return RuleTrigger(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QString::fromUtf8(pattern));
}

// Every condition at once, met by Downloads/Screen Recording 1.mov of 2 GB, 40 days old.
RuleTrigger everyCondition()
{
    // The 2 GB, 40-day item of the cases meets every part: in Downloads, a .mov file, in large
    // files, older than 30 days, at least 1 GB, and a name that holds the pattern in another
    // letter case.
    return RuleTrigger(QStringLiteral("~/Downloads"), QStringList{QStringLiteral("mov")},
                       QList<ScanCategory>{ScanCategory::largeFiles}, 30, gigabyte,
                       QStringLiteral("screen recording"));
}

// Each condition in the order the engine tests them, the first that fails deciding.
TEST(RuleEngineMatchTest, EachConditionInTurn)
{
    testing::TemporaryHome home;
    for (const char *folder : {"Downloads", "Downloads Old", "Documents", ".cache/fontconfig"})
        home.makeFolder(QString::fromUtf8(folder));
    // Inbox is a symbolic link to Downloads, for the case of a folder reached through a link.
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("Downloads")), home.filePath(QStringLiteral("Inbox"))));

    // Outcomes to note: an item with RiskLabel::manual never matches, even with no conditions. A
    // folder matches only items strictly below it, after ~, a trailing slash and links are
    // resolved, so Downloads Old and Downloads itself do not match. A relative folder matches
    // nothing. ~/Library/Caches is expected to resolve to .cache in the home. An empty folder,
    // list or pattern sets no condition.
    const std::vector<MatchCase> cases{
        {"no conditions", RuleTrigger(), "Documents/a.txt", true},
        {"no conditions, a safe item", RuleTrigger(), "Documents/a.txt", true, ScanCategory::caches, RiskLabel::safe},
        {"a manual item matches no trigger", RuleTrigger(), "Documents/a.txt", false, ScanCategory::manualReview,
         RiskLabel::manual},
        {"a manual item meeting every condition", everyCondition(), "Downloads/Screen Recording 1.mov", false,
         ScanCategory::largeFiles, RiskLabel::manual, 2 * gigabyte, 40 * day},
        {"every condition met", everyCondition(), "Downloads/Screen Recording 1.mov", true, ScanCategory::largeFiles,
         RiskLabel::review, 2 * gigabyte, 40 * day},

        {"in the folder", inFolder("~/Downloads"), "Downloads/a.dmg", true},
        {"deeper in the folder", inFolder("~/Downloads"), "Downloads/x/y/a.dmg", true},
        {"the folder written with a trailing slash", inFolder("~/Downloads/"), "Downloads/a.dmg", true},
        {"a sibling whose name begins like the folder", inFolder("~/Downloads"), "Downloads Old/a.dmg", false},
        {"the folder itself", inFolder("~/Downloads"), "Downloads", false},
        {"another folder", inFolder("~/Downloads"), "Documents/a.dmg", false},
        {"a designed place kept where Linux keeps it", inFolder("~/Library/Caches"), ".cache/fontconfig/f.cache",
         true},
        {"a folder reached through a link", inFolder("~/Inbox"), "Downloads/a.dmg", true},
        {"a relative folder names no fixed place", inFolder("Downloads"), "Downloads/a.dmg", false},
        {"an empty folder sets no condition", inFolder(""), "Documents/a.txt", true},

        {"a listed category", withCategories({ScanCategory::screenshots, ScanCategory::largeFiles}), "Desktop/s.png",
         true},
        {"another category", withCategories({ScanCategory::screenshots}), "Desktop/s.png", false},
        {"an empty category list sets no condition", withCategories({}), "Desktop/s.png", true},

        {"an extension listed in capitals", withExtensions({QStringLiteral("PDF")}), "Documents/report.pdf", true},
        {"a file's extension in capitals", withExtensions({QStringLiteral("pdf")}), "Documents/REPORT.PDF", true},
        {"an extension listed with its dot", withExtensions({QStringLiteral(".pdf")}), "Documents/report.pdf", false},
        {"the last extension counts", withExtensions({QStringLiteral("gz")}), "Downloads/archive.tar.gz", true},
        {"a name without extension", withExtensions({QStringLiteral("pdf")}), "Documents/README", false},
        {"a leading dot is no extension", withExtensions({QStringLiteral("profile")}), "Documents/.profile", false},

        {"29 days 23 hours is not 30 days", olderThan(30), "Documents/a.txt", false, ScanCategory::largeFiles,
         RiskLabel::review, 100, 30 * day - hour},
        {"30 days", olderThan(30), "Documents/a.txt", true, ScanCategory::largeFiles, RiskLabel::review, 100, 30 * day},
        {"modified after the reference time", olderThan(0), "Documents/a.txt", false, ScanCategory::largeFiles,
         RiskLabel::review, 100, -day},

        {"exactly the minimum size", atLeast(gigabyte), "Documents/big.iso", true, ScanCategory::largeFiles,
         RiskLabel::review, gigabyte},
        {"one byte less", atLeast(gigabyte), "Documents/big.iso", false, ScanCategory::largeFiles, RiskLabel::review,
         gigabyte - 1},

        {"a part of the name, letter case aside", named("Screen Recording"), "Desktop/screen recording 1.mov", true},
        {"the pattern is not in the name", named("Screen Recording"), "Desktop/Recording.mov", false},
        {"the folder does not count for the name", named("Desktop"), "Desktop/a.mov", false},
        {"an empty pattern sets no condition", named(""), "Desktop/a.mov", true},
    };
    // A fixed UTC reference time. Each item's second date is now minus its age in seconds, so an
    // age of -day gives a file modified a day after now.
    const QDateTime now(QDate(2026, 3, 14), QTime(9, 0), QTimeZone::utc());
    for (const MatchCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Extensions compare without regard to case and without a dot, and only the last one
        // counts. Age counts from the second date: 30 days needs a full 30 × 86400 seconds, so one
        // hour less fails. The size minimum includes the exact size, and the name pattern ignores
        // case and the folders on the path.
        const FileItem item(QUuid::createUuid(), home.filePath(QString::fromUtf8(testCase.path)), std::nullopt,
                            testCase.size, now, now.addSecs(-testCase.ageSeconds), std::nullopt, testCase.category,
                            testCase.risk, std::nullopt, false);
        EXPECT_EQ(RuleEngine::matches(item, testCase.trigger, now), testCase.expected);
    }
}

// --- Running rules -----------------------------------------------------------------------

CleanupRule makeRule(const char *name, RuleTrigger trigger, RuleAction action, bool isEnabled = true)
{
    return CleanupRule(QUuid::createUuid(), QString::fromLatin1(name), QString(), std::move(trigger),
                       std::move(action), isEnabled, false, QDateTime(QDate(2025, 1, 1), QTime(), QTimeZone::utc()));
}

// A home with Desktop, Downloads and Documents as the managed folders, the real Trash of
// that home, and a journal in it; the engine asks for the journal only when it moves
// something, and the fixture counts how often.
class RuleEngineRunTest : public ::testing::Test
{
protected:
    // A file of size bytes, last modified ageDays before the clock's time, as a candidate.
    FileItem candidate(const QString &relativePath, qint64 size, qint64 ageDays,
                       ScanCategory category = ScanCategory::largeFiles, RiskLabel risk = RiskLabel::review)
    {
        // Writes as many bytes as size, so the file on disk agrees with the size the item reports.
        const QString path = home.makeFile(relativePath, QByteArray(size, 'x'));
        return FileItem(QUuid::createUuid(), path, std::nullopt, size, clock.now(), clock.now().addDays(-ageDays),
                        std::nullopt, category, risk, std::nullopt, false);
    }

    FileItem folderCandidate(const QString &relativePath, qint64 ageDays)
    {
        // Folder candidates report size 0, so trashing one adds no bytes to the summary.
        return FileItem(QUuid::createUuid(), home.makeFolder(relativePath), std::nullopt, 0, clock.now(),
                        clock.now().addDays(-ageDays), std::nullopt, ScanCategory::largeFiles, RiskLabel::review,
                        std::nullopt, false);
    }

    // Runs the rules against the three managed folders made below, which limit where items may be
    // trashed or moved.
    PlanExecutionSummary run(const QList<CleanupRule> &rules, const QList<FileItem> &candidates)
    {
        return engine.executeRules(rules, candidates, managedFolders);
    }

    QStringList trashedFiles() const
    {
        // Lists what the home Trash holds, hidden names included, sorted so results can be
        // compared.
        QStringList names = QDir(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files"))
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    // home is declared first, so the temporary home exists before the members after it are
    // constructed.
    testing::TemporaryHome home;
    testing::ManualClock clock;
    testing::InMemoryPreferencesStore preferences;
    FreedesktopTrash trash{clock};
    TrashMover mover{trash};
    UndoJournal journal{trash, clock};
    // Counts the journal callback's calls, so a test can check that a run which moves nothing
    // never asks for the journal.
    int journalRequests = 0;
    // The engine trashes through a callback that forwards to the mover with the allowed roots. It
    // reaches the journal through a second callback that counts each request.
    RuleEngine engine{preferences, clock,
                      [this](const QString &path, const std::optional<QStringList> &roots) {
                          return mover.moveToTrash(path, roots);
                      },
                      [this]() -> UndoJournal & {
                          ++journalRequests;
                          return journal;
                      }};
    QStringList managedFolders{home.makeFolder(QStringLiteral("Desktop")), home.makeFolder(QStringLiteral("Downloads")),
                               home.makeFolder(QStringLiteral("Documents"))};
};

TEST_F(RuleEngineRunTest, TrashAndMoveRulesActUnderOneRunThatRestoresWhole)
{
    const FileItem oldShot = candidate(QStringLiteral("Desktop/Screenshot 2026-01-02 at 10.00.00.png"), 300, 40,
                                       ScanCategory::screenshots);
    const FileItem newShot = candidate(QStringLiteral("Desktop/Screenshot 2026-03-13 at 10.00.00.png"), 200, 1,
                                       ScanCategory::screenshots);
    const FileItem installer = candidate(QStringLiteral("Downloads/setup.dmg"), 100, 10);
    const FileItem report = candidate(QStringLiteral("Downloads/report.pdf"), 1000, 0);
    const FileItem notes = candidate(QStringLiteral("Downloads/notes.txt"), 50, 90);
    const QList<CleanupRule> rules{
        // Flags everything; a review rule never keeps a later rule from acting.
        makeRule("Review all", RuleTrigger(), RuleAction::reviewOnly()),
        makeRule("Old screenshots", RuleTrigger(std::nullopt, std::nullopt, QList<ScanCategory>{ScanCategory::screenshots}, 30),
                 RuleAction::moveToTrash()),
        makeRule("Installers", RuleTrigger(QStringLiteral("~/Downloads"), QStringList{QStringLiteral("dmg")}, std::nullopt, 7),
                 RuleAction::moveToTrash()),
        makeRule("PDFs", RuleTrigger(QStringLiteral("~/Downloads"), QStringList{QStringLiteral("pdf")}),
                 RuleAction::moveToFolder(QStringLiteral("~/Documents/PDFs"))),
        makeRule("Switched off", RuleTrigger(), RuleAction::moveToTrash(), false),
    };

    // The 40-day screenshot meets 30 days, setup.dmg meets dmg and 7 days, and report.pdf is
    // moved. The 1-day screenshot is too new, notes.txt matches only the review rule, and the
    // switched-off rule acts on nothing.
    const PlanExecutionSummary summary = run(rules, {oldShot, newShot, installer, report, notes});

    // Two trashed (300 and 100 bytes) and one moved, whose size is not reclaimed.
    EXPECT_EQ(summary.itemsProcessed(), 3);
    // 300 + 100 bytes from the two trashed files.
    EXPECT_EQ(summary.bytesReclaimed(), 400);
    EXPECT_EQ(summary.timestamp(), clock.now());
    const QString movedReport = home.filePath(QStringLiteral("Documents/PDFs/report.pdf"));
    EXPECT_TRUE(QFileInfo::exists(movedReport));
    EXPECT_FALSE(QFileInfo::exists(oldShot.url()));
    EXPECT_FALSE(QFileInfo::exists(installer.url()));
    EXPECT_TRUE(QFileInfo::exists(newShot.url()));
    EXPECT_TRUE(QFileInfo::exists(notes.url()));
    // Each trashed file gets one line in the trash listing; the moved report adds none.
    EXPECT_EQ(testing::trashListLines(home.path()).size(), 2);

    // All three actions share one run in the journal, named by the summary's batch id.
    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first().runId(), summary.batchId());
    const QList<JournalEntry> entries = journal.getEntries(summary.batchId());
    // Entries follow the order in which items were handled. For a moved item, trashedURL holds its
    // new place.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).originalURL(), oldShot.url());
    EXPECT_EQ(entries.at(0).action(), JournalAction::trashed);
    EXPECT_EQ(entries.at(1).originalURL(), installer.url());
    EXPECT_EQ(entries.at(1).action(), JournalAction::trashed);
    EXPECT_EQ(entries.at(2).originalURL(), report.url());
    EXPECT_EQ(entries.at(2).trashedURL(), movedReport);
    EXPECT_EQ(entries.at(2).action(), JournalAction::moved);

    // Restoring the run brings both trashed files back out of the Trash and moves the report back
    // out of Documents/PDFs.
    const UndoJournal::RestoreResult restored = journal.restoreRun(summary.batchId());
    EXPECT_EQ(restored.restoredCount, 3);
    EXPECT_TRUE(restored.warnings.isEmpty()) << restored.warnings.join(u'\n').toStdString();
    for (const FileItem &item : {oldShot, installer, report})
        EXPECT_TRUE(QFileInfo::exists(item.url())) << item.url().toStdString();
    EXPECT_FALSE(QFileInfo::exists(movedReport));
    // Restoring empties the Trash of this run's files.
    EXPECT_TRUE(trashedFiles().isEmpty());
}

TEST_F(RuleEngineRunTest, AnItemIsActedOnOnceAndWhatLiesInATrashedFolderGoesWithIt)
{
    // All four items are 60 days old, so the first rule matches each one. The folder comes first
    // in the list, and the two files inside it go to the Trash with it.
    const FileItem project = folderCandidate(QStringLiteral("Downloads/Old project"), 60);
    const FileItem inside = candidate(QStringLiteral("Downloads/Old project/build.log"), 70, 60);
    const FileItem deeper = candidate(QStringLiteral("Downloads/Old project/src/main.c"), 30, 60);
    const FileItem archive = candidate(QStringLiteral("Downloads/backup.zip"), 500, 60);
    const QList<CleanupRule> rules{
        makeRule("Old things", olderThan(30), RuleAction::moveToTrash()),
        // Matches the archive again, which the first rule has already trashed.
        makeRule("Archives", withExtensions({QStringLiteral("zip")}),
                 RuleAction::moveToFolder(QStringLiteral("~/Documents/Archives"))),
    };

    ::testing::internal::CaptureStdout();
    const PlanExecutionSummary summary = run(rules, {project, inside, deeper, archive});
    const std::string printed = ::testing::internal::GetCapturedStdout();

    // The folder and the archive count as processed. The files inside count neither as items nor
    // as bytes, and the folder reports size 0, so the total is 500 bytes.
    EXPECT_EQ(summary.itemsProcessed(), 2);
    EXPECT_EQ(summary.bytesReclaimed(), 500);
    EXPECT_EQ(trashedFiles(), (QStringList{QStringLiteral("Old project"), QStringLiteral("backup.zip")}));
    EXPECT_TRUE(QFileInfo::exists(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files/Old project/src/main.c")));
    // The archive was already in the Trash when the second rule came to it, so its destination
    // folder was never created.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Documents/Archives"))));
    // Nothing was tried that was already gone, so no item failed.
    EXPECT_EQ(printed, "");
    EXPECT_EQ(journal.getEntries(summary.batchId()).size(), 2);
}

TEST_F(RuleEngineRunTest, AnItemLeftBehindByItsFolderIsStillTried)
{
    // The folder is refused (it is the managed folder's version-control folder); what lies
    // in it that the rule also matches is tried on its own, and refused the same way, while
    // an item beside it goes.
    const FileItem repository = folderCandidate(QStringLiteral("Documents/.git"), 60);
    const FileItem inside = candidate(QStringLiteral("Documents/.git/config"), 10, 60);
    const FileItem beside = candidate(QStringLiteral("Documents/old.txt"), 20, 60);

    ::testing::internal::CaptureStdout();
    const PlanExecutionSummary summary =
        run({makeRule("Old things", olderThan(30), RuleAction::moveToTrash())}, {repository, inside, beside});
    const std::string printed = ::testing::internal::GetCapturedStdout();

    // Only old.txt is trashed; the version-control folder and its config file both stay.
    EXPECT_EQ(summary.itemsProcessed(), 1);
    EXPECT_EQ(trashedFiles(), QStringList{QStringLiteral("old.txt")});
    EXPECT_TRUE(QFileInfo::exists(inside.url()));
    // One line for each refused item, the folder first and then the file inside it.
    const QString lines = QString::fromStdString(printed);
    EXPECT_EQ(lines.count(QLatin1Char('\n')), 2) << printed;
    // Each refusal is printed as the item's path followed by a colon, and the folder's line comes
    // before its file's.
    EXPECT_LT(lines.indexOf(repository.url() + QLatin1Char(':')), lines.indexOf(inside.url()));
}

struct DestinationCase
{
    const char *label;
    const char *destination;
};

TEST_F(RuleEngineRunTest, DestinationsThatMoveNothing)
{
    // Each destination must leave photo.jpg where it is: outside the managed folders, outside the
    // home, its own folder however it is spelled, a relative path, or an empty one.
    const std::vector<DestinationCase> cases{
        {"outside the managed folders", "~/Elsewhere"},
        {"outside the home", "/tmp/halvane-rule-destination"},
        {"the item's own folder", "~/Downloads"},
        {"the item's own folder, spelled with a trailing slash and a dot", "~/Downloads/./"},
        {"a relative folder", "Downloads/Sorted"},
        {"an empty path", ""},
    };
    const FileItem photo = candidate(QStringLiteral("Downloads/photo.jpg"), 10, 5);
    for (const DestinationCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        ::testing::internal::CaptureStdout();
        const PlanExecutionSummary summary =
            run({makeRule("Move", RuleTrigger(), RuleAction::moveToFolder(QString::fromUtf8(testCase.destination)))},
                {photo});
        ::testing::internal::GetCapturedStdout();

        // Whatever the destination, nothing is processed and Downloads still holds only the photo.
        EXPECT_EQ(summary.itemsProcessed(), 0);
        EXPECT_EQ(QDir(home.filePath(QStringLiteral("Downloads"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("photo.jpg")});
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Elsewhere"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/halvane-rule-destination")));
        // A run that moves nothing records no journal run.
        EXPECT_TRUE(journal.getRuns().isEmpty());
    }
}

TEST_F(RuleEngineRunTest, ARunWithNothingToDoTouchesNothing)
{
    const FileItem fresh = candidate(QStringLiteral("Downloads/fresh.dmg"), 10, 1);
    const FileItem manual = candidate(QStringLiteral("Documents/keys.plist"), 10, 400, ScanCategory::manualReview,
                                      RiskLabel::manual);
    const QList<CleanupRule> rules{
        makeRule("Old installers", olderThan(7), RuleAction::moveToTrash()),
        makeRule("Everything, switched off", RuleTrigger(), RuleAction::moveToTrash(), false),
        makeRule("Only review", RuleTrigger(), RuleAction::reviewOnly()),
    };

    // Three runs: rules that match nothing (too new, switched off, review only, or a manual item),
    // no rules at all, and no candidates at all.
    for (const auto &[rulesToRun, candidates] :
         std::vector<std::pair<QList<CleanupRule>, QList<FileItem>>>{{rules, {fresh, manual}}, {{}, {fresh}}, {rules, {}}}) {
        const PlanExecutionSummary summary = run(rulesToRun, candidates);
        EXPECT_EQ(summary.itemsProcessed(), 0);
        EXPECT_EQ(summary.bytesReclaimed(), 0);
        // Even a run that does nothing gets a batch id.
        EXPECT_FALSE(summary.batchId().isNull());
    }
    // No run asked for the journal, because nothing was moved.
    EXPECT_EQ(journalRequests, 0);
    EXPECT_TRUE(QFileInfo::exists(fresh.url()));
    EXPECT_TRUE(QFileInfo::exists(manual.url()));
    EXPECT_TRUE(trashedFiles().isEmpty());
}

} // namespace
} // namespace halvane
