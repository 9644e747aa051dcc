#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/Storage/RemovalRun.h"
#include "HalvaneCore/Uninstaller/AppUninstallBundle.h"
#include "HalvaneCore/Uninstaller/InstalledApp.h"

namespace halvane {

class Clock;
class UndoJournal;

// The application uninstaller screen's state and actions: the installed applications, the
// search over them, the review of one application with its leftovers, and the uninstall
// that moves them to the Trash as one journal run.
//
// Engine, Trash and journal calls run on the thread pool; answers come back on the main
// thread and are dropped when the view-model is gone by then. State is read and written on
// the main thread only.
class AppUninstallerViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppUninstallerViewModel)

public:
    using MoveToTrash = RemovalRun::MoveToTrash;

    // What one uninstall run did.
    struct Outcome
    {
        QString appName;
        bool bundleMoved = false;
        // The bundle's failure; empty when it moved.
        QString bundleError;
        int movedLeftovers = 0;
        int failedLeftovers = 0;
        QString firstLeftoverError;
        qint64 reclaimedBytes = 0;
    };

    // Of the services: the application listing and leftover search, the Trash, the journal
    // and the clock.
    explicit AppUninstallerViewModel(const AppServices &services, QObject *parent = nullptr);

    // As the engine last listed them.
    const QList<InstalledApp> &apps() const { return m_apps; }
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // The listed applications whose name, or else bundle identifier, contains the search
    // text, letter case ignored; all of them for an empty search.
    QList<InstalledApp> filteredApps() const;

    bool isLoading() const { return m_isLoading; }
    bool isUninstalling() const { return m_isUninstalling; }
    // The application under review with its leftovers; the review sheet shows while present.
    const std::optional<AppUninstallBundle> &activeUninstallBundle() const { return m_activeBundle; }
    // The result of the last uninstall, present until dismissed.
    const std::optional<QString> &alertMessage() const { return m_alertMessage; }

    // Lists the applications again; listings overlap and each sets the list when it answers.
    void loadApps();
    // Looks for the application's leftovers, then opens the review. A protected application
    // is never reviewed.
    void prepareUninstall(const InstalledApp &app);
    // Closes the review without touching a file.
    void dismissReview();
    // Moves the bundle, then every leftover, to the Trash under one run. Does nothing while a
    // run is going on.
    void executeUninstall(const AppUninstallBundle &bundle);
    void dismissAlert();

    // The alert's wording for a finished run.
    static QString resultMessage(const Outcome &outcome);

Q_SIGNALS:
    void appsChanged();
    void searchTextChanged();
    void loadingChanged(bool loading);
    void activeUninstallBundleChanged();
    void uninstallingChanged(bool uninstalling);
    void alertMessageChanged();

private:
    static Outcome runUninstall(const AppUninstallBundle &bundle, const RemovalRun &removal);
    void finishUninstall(const Outcome &outcome);
    void setLoading(bool loading);
    void setUninstalling(bool uninstalling);
    void setActiveBundle(std::optional<AppUninstallBundle> bundle);
    void setAlertMessage(std::optional<QString> message);

    std::function<QList<InstalledApp>()> m_listInstalledApps;
    std::function<AppUninstallBundle(const InstalledApp &)> m_findLeftovers;
    MoveToTrash m_moveToTrash;
    UndoJournal &m_journal;
    Clock &m_clock;
    QList<InstalledApp> m_apps;
    QString m_searchText;
    // Listings under way; the list shows again when the last one answers.
    int m_pendingLoads = 0;
    bool m_isLoading = false;
    std::optional<AppUninstallBundle> m_activeBundle;
    bool m_isUninstalling = false;
    std::optional<QString> m_alertMessage;
};

} // namespace halvane
