/*
 * Holds the uninstaller's state: the installed applications, the search text, the loading and
 * uninstalling flags, the bundle under review and the alert message, each setter emitting its
 * change signal only when the value changes. The listing, the leftover search and the uninstall
 * run through BackgroundWork with their own copies of the services they need, and their answers
 * feed the same setters. An uninstall trashes the app bundle first and, only if it moved, the
 * leftovers. Finishing an uninstall closes the review, sets the alert and reloads the list.
 */
#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"

#include <cstdio>
#include <exception>

#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

AppUninstallerViewModel::AppUninstallerViewModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_listInstalledApps(services.listInstalledApps)
    , m_findLeftovers(services.findLeftovers)
    , m_moveToTrash(services.moveToTrash)
    , m_journal(services.journal)
    , m_clock(services.clock)
{
}

void AppUninstallerViewModel::setSearchText(const QString &text)
{
    // Only searchTextChanged is emitted; filteredApps recomputes the matches from the text on each
    // call.
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

QList<InstalledApp> AppUninstallerViewModel::filteredApps() const
{
    // An empty search returns every app; otherwise an app matches on a case-insensitive substring
    // of its name or, when present, its bundle identifier, so "note" matches a name "Notes".
    if (m_searchText.isEmpty())
        return m_apps;
    QList<InstalledApp> found;
    for (const InstalledApp &app : m_apps) {
        const std::optional<QString> &identifier = app.bundleIdentifier();
        if (app.name().contains(m_searchText, Qt::CaseInsensitive)
            || (identifier && identifier->contains(m_searchText, Qt::CaseInsensitive)))
            found.append(app);
    }
    return found;
}

void AppUninstallerViewModel::loadApps()
{
    // This is a counter rather than a flag, so loading ends only when the last pending load
    // answers: two Refresh clicks count 2, then 1 after one answer, then 0 and setLoading(false).
    ++m_pendingLoads;
    setLoading(true);
    const auto answered = [this] {
        --m_pendingLoads;
        if (m_pendingLoads == 0)
            setLoading(false);
    };
    // The work lambda captures a copy of the listing service rather than this object.
    BackgroundWork::run(
        this, [list = m_listInstalledApps] { return list(); },
        [this, answered](const QList<InstalledApp> &apps) {
            // The list is replaced whole, and appsChanged is emitted before answered, so listeners
            // see the new apps before loading turns off.
            m_apps = apps;
            Q_EMIT appsChanged();
            answered();
        },
        // The engine skips what it cannot read; nothing else can fail here.
        [answered](const std::exception_ptr &) { answered(); });
}

void AppUninstallerViewModel::prepareUninstall(const InstalledApp &app)
{
    // System-protected apps never get a review; the call returns without any signal.
    if (app.isSystemProtected())
        return;
    // A failed leftover search opens no review and sets no alert.
    BackgroundWork::run(
        this, [findLeftovers = m_findLeftovers, app] { return findLeftovers(app); },
        // The search that answers last decides what is reviewed.
        [this](const AppUninstallBundle &bundle) { setActiveBundle(bundle); },
        [](const std::exception_ptr &) {});
}

void AppUninstallerViewModel::dismissReview()
{
    // Clearing a review that is already empty emits nothing, because setActiveBundle returns
    // early.
    setActiveBundle(std::nullopt);
}

void AppUninstallerViewModel::executeUninstall(const AppUninstallBundle &bundle)
{
    // A second confirm while an uninstall runs is ignored, and a protected app's bundle is refused
    // even if it reached a sheet.
    if (m_isUninstalling || bundle.app().isSystemProtected())
        return;
    setUninstalling(true);
    const RemovalRun removal(m_moveToTrash, m_journal, m_clock);
    // The run works on its own copies, so a sheet closed or replaced meanwhile changes nothing.
    BackgroundWork::run(
        this, [bundle, removal] { return runUninstall(bundle, removal); },
        [this](const Outcome &outcome) { finishUninstall(outcome); },
        [this, name = bundle.app().name()](const std::exception_ptr &failure) {
            // A thrown failure becomes an outcome with the bundle not moved, so the alert reports
            // a bundle failure and finishUninstall still reloads the list.
            Outcome outcome;
            outcome.appName = name;
            outcome.bundleError = FailureReport::describe(failure);
            finishUninstall(outcome);
        });
}

AppUninstallerViewModel::Outcome AppUninstallerViewModel::runUninstall(const AppUninstallBundle &bundle,
                                                                       const RemovalRun &removal)
{
    const InstalledApp &app = bundle.app();
    Outcome outcome;
    outcome.appName = app.name();
    // Each phase gets its own prefix for failure messages; the path argument is ignored and only
    // the sentence is kept.
    const RemovalRun bundleRemoval = removal.withFailureLine([](const QString &, const QString &sentence) {
        return QStringLiteral("Failed to trash app bundle: ") + sentence;
    });
    // The bundle is trashed as a single item with the app's recorded size; if nothing moved and no
    // failure was listed, the error text is left empty.
    const RemovalRun::Result appResult = bundleRemoval.trash({{app.url(), app.appSize()}}, std::nullopt);
    if (appResult.moved.isEmpty()) {
        // The leftovers of an application still in place are its live data: they stay.
        outcome.bundleError = appResult.failures.isEmpty() ? QString() : appResult.failures.first().message;
        return outcome;
    }
    outcome.bundleMoved = true;
    outcome.reclaimedBytes = appResult.movedBytes;

    QList<RemovalRun::Item> leftovers;
    for (const FileItem &leftover : bundle.leftovers())
        leftovers.append({leftover.url(), leftover.fileSize()});
    const RemovalRun leftoverRemoval = removal.withFailureLine([](const QString &, const QString &sentence) {
        return QStringLiteral("Failed to trash leftover: ") + sentence;
    });
    // Leftovers go in one trash call that is given the bundle run's runId; failures here leave the
    // bundle move as it is.
    const RemovalRun::Result leftoverResult = leftoverRemoval.trash(leftovers, std::nullopt, {}, appResult.runId);
    outcome.movedLeftovers = static_cast<int>(leftoverResult.moved.size());
    outcome.failedLeftovers = static_cast<int>(leftoverResult.failures.size());
    if (!leftoverResult.failures.isEmpty())
        outcome.firstLeftoverError = leftoverResult.failures.first().message;
    // reclaimedBytes counts only what moved: the bundle's moved bytes plus the moved leftover
    // bytes.
    outcome.reclaimedBytes += leftoverResult.movedBytes;
    return outcome;
}

void AppUninstallerViewModel::finishUninstall(const Outcome &outcome)
{
    // Uninstalling is switched off, the review closed, the alert set and the list reloaded, in
    // that order, so the removed app drops out of the list.
    setUninstalling(false);
    // Closes whatever review is open, also one opened for another application meanwhile.
    setActiveBundle(std::nullopt);
    setAlertMessage(resultMessage(outcome));
    loadApps();
}

QString AppUninstallerViewModel::resultMessage(const Outcome &outcome)
{
    // There are three message shapes: the bundle not moved, everything moved, or the bundle moved
    // with some leftovers left behind.
    if (!outcome.bundleMoved) {
        return QStringLiteral("%1 could not be moved to the Trash: %2\nNothing else was moved.")
            .arg(outcome.appName, outcome.bundleError);
    }
    const QString reclaimed = formattedByteCount(outcome.reclaimedBytes);
    if (outcome.failedLeftovers == 0) {
        return QStringLiteral("Successfully uninstalled ") + outcome.appName
            + QStringLiteral(" and its leftovers, reclaiming ") + reclaimed + QStringLiteral(".");
    }
    // Not every leftover went: the sentence does not claim they did.
    QString message = QStringLiteral("Uninstalled %1, reclaiming %2.\n").arg(outcome.appName, reclaimed);
    if (outcome.failedLeftovers == 1)
        return message + QStringLiteral("1 leftover could not be moved: ") + outcome.firstLeftoverError;
    // The first arg fills %1 with the count of failed leftovers, then the second fills %2 with the
    // first failure's message.
    return message + QStringLiteral("%1 leftovers could not be moved. The first failed with: %2")
                         .arg(outcome.failedLeftovers)
                         .arg(outcome.firstLeftoverError);
}

void AppUninstallerViewModel::dismissAlert()
{
    setAlertMessage(std::nullopt);
}

void AppUninstallerViewModel::setLoading(bool loading)
{
    // Each setter returns early on an unchanged value, so its signal fires only on a real change.
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged(loading);
}

void AppUninstallerViewModel::setUninstalling(bool uninstalling)
{
    if (m_isUninstalling == uninstalling)
        return;
    m_isUninstalling = uninstalling;
    Q_EMIT uninstallingChanged(uninstalling);
}

void AppUninstallerViewModel::setActiveBundle(std::optional<AppUninstallBundle> bundle)
{
    // Only two empty values count as equal; any new bundle, even one with the same id, is stored
    // and signalled.
    if (!bundle && !m_activeBundle)
        return;
    m_activeBundle = std::move(bundle);
    Q_EMIT activeUninstallBundleChanged();
}

void AppUninstallerViewModel::setAlertMessage(std::optional<QString> message)
{
    // std::optional comparison treats nullopt and an empty string as different, so switching
    // between them emits a change.
    if (m_alertMessage == message)
        return;
    m_alertMessage = std::move(message);
    Q_EMIT alertMessageChanged();
}

} // namespace halvane
