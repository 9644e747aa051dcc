/*
 * Builds the built-in cleanup rules from a fixed table of templates. templates() lists each rule's
 * name, description, trigger, action and starting enabled flag. defaultRules turns each row, in
 * table order, into a CleanupRule marked built-in, with a new random id and a creation time read
 * from the given clock. The table and the rules are rebuilt on every call, so no rule objects are
 * shared between calls.
 */
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

namespace {

// 1024 × 1024 × 1024 bytes, the size threshold passed to the large-file rule's trigger.
constexpr qint64 oneGibibyte = Q_INT64_C(1073741824);

// One row of the table. Its texts stay C string literals until defaultRules converts them.
// isEnabled is the state the rule starts in.
struct Template
{
    const char *name;
    const char *description;
    RuleTrigger trigger;
    RuleAction action;
    bool isEnabled;
};

// Turns literal words, for example the extensions "dmg", "pkg" and "iso", into the QStringList a
// trigger takes.
QStringList texts(std::initializer_list<const char *> words)
{
    QStringList list;
    for (const char *word : words)
        list.append(QString::fromLatin1(word));
    return list;
}

QList<Template> templates()
{
    // folder wraps a literal into the optional folder argument of RuleTrigger, and none leaves an
    // argument unset. Rows that give fewer arguments, such as the PDF and Office rows, leave the
    // rest to RuleTrigger's defaults.
    const auto folder = [](const char *path) { return std::optional(QString::fromLatin1(path)); };
    const auto none = std::nullopt;
    // Row order is the order of the returned list. Eight rows start enabled. The four that start
    // disabled are the two sorting rules and the Xcode and creative-app cache rules. Only "Large
    // Inactive Files" uses reviewOnly, so it flags items without moving them.
    return {
        {"Old Screenshots to Trash", "Moves screenshots older than 30 days from Desktop and Pictures to Trash.",
         RuleTrigger(none, none, QList{ScanCategory::screenshots}, 30), RuleAction::moveToTrash(), true},
        {"Stale Installers in Downloads",
         "Moves disk images (.dmg, .pkg, .iso) older than 7 days in Downloads to Trash.",
         RuleTrigger(folder("~/Downloads"), texts({"dmg", "pkg", "iso"}), none, 7), RuleAction::moveToTrash(),
         true},
        {"Old Download Archives", "Trashes zip, tar, and gz archives older than 14 days in Downloads.",
         RuleTrigger(folder("~/Downloads"), texts({"zip", "tar", "gz", "tgz", "7z"}), none, 14),
         RuleAction::moveToTrash(), true},
        {"Large Inactive Files", "Reviews large files exceeding 1 GB not modified in 90 days.",
         RuleTrigger(none, none, none, 90, oneGibibyte), RuleAction::reviewOnly(), true},
        {"User Cache Cleanup",
         "Purges temporary application cache directories older than 14 days in ~/Library/Caches.",
         RuleTrigger(folder("~/Library/Caches"), none, QList{ScanCategory::caches}, 14), RuleAction::moveToTrash(),
         true},
        {"Old Log Files Purge", "Trashes diagnostic log files (.log) older than 7 days in ~/Library/Logs.",
         RuleTrigger(folder("~/Library/Logs"), none, QList{ScanCategory::logs}, 7), RuleAction::moveToTrash(), true},
        {"Sort PDFs from Downloads", "Moves PDF documents in Downloads to Documents/PDFs.",
         RuleTrigger(folder("~/Downloads"), texts({"pdf"})), RuleAction::moveToFolder(QStringLiteral("~/Documents/PDFs")),
         false},
        {"Organize Office Documents", "Moves docx, xlsx, and pptx files from Downloads to Documents/Work.",
         RuleTrigger(folder("~/Downloads"), texts({"docx", "doc", "xlsx", "pptx", "key", "pages"})),
         RuleAction::moveToFolder(QStringLiteral("~/Documents/Work")), false},
        {"Screen Recordings Cleanup",
         "Trashes video recordings (.mov, .mp4) matching 'Screen Recording' older than 14 days.",
         RuleTrigger(none, texts({"mov", "mp4"}), none, 14, none, QStringLiteral("Screen Recording")),
         RuleAction::moveToTrash(), true},
        {"Temporary Artifacts & 0-Byte Files",
         "Cleans empty 0-byte files and temporary .tmp artifacts older than 3 days.",
         RuleTrigger(none, texts({"tmp", "bak", "part"}), none, 3), RuleAction::moveToTrash(), true},
        {"Xcode Derived Data Purge",
         "Cleans old Xcode build caches older than 30 days in ~/Library/Developer/Xcode/DerivedData.",
         RuleTrigger(folder("~/Library/Developer/Xcode/DerivedData"), none, none, 30), RuleAction::moveToTrash(),
         false},
        {"Creative App Scratch Caches", "Purges old Adobe and Figma autosaves and media caches older than 30 days.",
         RuleTrigger(folder("~/Library/Application Support/Adobe"), none, none, 30), RuleAction::moveToTrash(),
         false},
    };
}

} // namespace

// clock.now() is read once per rule, so createdAt values in one list can differ slightly. Each
// call also makes new ids, so lists from two calls do not share rule identities.
QList<CleanupRule> BuiltInRuleTemplates::defaultRules(const Clock &clock)
{
    QList<CleanupRule> rules;
    for (const Template &entry : templates()) {
        // isBuiltIn is passed as true for every row, and names and descriptions are read as UTF-8.
        rules.append(CleanupRule(Identifiers::makeRandom(), QString::fromUtf8(entry.name),
                                 QString::fromUtf8(entry.description), entry.trigger, entry.action, entry.isEnabled,
                                 true, clock.now()));
    }
    return rules;
}

QList<CleanupRule> BuiltInRuleTemplates::defaultRules()
{
    return defaultRules(Clock::system());
}

} // namespace halvane
