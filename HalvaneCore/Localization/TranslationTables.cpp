#include "HalvaneCore/Localization/TranslationTables.h"

namespace halvane {

namespace {

struct Row
{
    const char *key;
    const char *text; // UTF-8
};

LocalizedStrings::Table tableFrom(std::initializer_list<Row> rows)
{
    LocalizedStrings::Table table;
    table.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row &row : rows)
        table.insert(QString::fromUtf8(row.key), QString::fromUtf8(row.text));
    return table;
}

LocalizedStrings::Table english()
{
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "Sorrelby your Mac with zero effort."},
        {"nav.overview", "Overview"},
        {"nav.cleanup", "Cleanup"},
        {"nav.duplicates", "Duplicates"},
        {"nav.apps", "Apps"},
        {"nav.organize", "Organize"},
        {"nav.rules", "Rules"},
        {"nav.agent", "AI Agent"},
        {"nav.history", "History"},
        {"nav.privacy", "Privacy"},
        {"nav.settings", "Settings"},
        {"action.scan", "Scan Now"},
        {"action.scanning", "Scanning..."},
        {"action.clean", "Clean Selected"},
        {"action.cleaning", "Cleaning..."},
        {"action.select_recommended", "Select Recommended"},
        {"action.deselect_all", "Deselect All"},
        {"action.reveal_in_finder", "Reveal in Finder"},
        {"action.undo", "Undo Clean"},
        {"action.restoring", "Restoring..."},
        {"action.cancel", "Cancel"},
        {"action.dry_run", "Run Dry Run"},
        {"action.confirm", "Confirm & Apply"},
        {"action.grant_permissions", "Grant Full Disk Access"},
        {"risk.safe", "Safe"},
        {"risk.review", "Review"},
        {"risk.manual", "Manual"},
        {"risk.safe.desc", "Safe to remove. Temporary caches, logs, or redundant installers."},
        {"risk.review.desc", "Review recommended. May contain personal documents, archives, or screenshots."},
        {"risk.manual.desc", "Information only. Protected or sensitive item that Sorrelby Mac will never remove."},
        {"preview.current_free", "Current Free Space"},
        {"preview.selected_size", "Selected for Cleanup"},
        {"preview.projected_free", "Projected Free Space"},
        {"dashboard.reclaimable_now", "Reclaimable Now"},
        {"dashboard.lifetime_reclaimed", "Lifetime Space Reclaimed"},
        {"dashboard.disk_usage", "Disk Storage Usage"},
        {"privacy.title", "Privacy & Security Guarantee"},
        {"privacy.statement", "All file scanning and duplicate detection happens 100% locally on your Mac. When using the AI cleanup agent, only file metadata (file names, sizes, dates) is evaluated. File contents are never opened, read, or transmitted to any server."},
        {"permission.fda_title", "Full Disk Access Required"},
        {"permission.fda_desc", "To discover system caches and unused application leftovers, Sorrelby Mac needs Full Disk Access. Your files never leave your Mac."},
        {"permission.open_settings", "Open System Settings"},
        {"agent.placeholder", "e.g., 'Delete screenshots older than 30 days' or 'Sort Downloads'"},
        {"agent.dry_run_title", "Dry Run Preview (No files changed)"},
        {"agent.offline_badge", "Offline Heuristic Engine Active"},
    });
}

} // namespace

LocalizedStrings::Table TranslationTables::table(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
        return english();
    default:
        return {};
    }
    return {};
}

} // namespace halvane
