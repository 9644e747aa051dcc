#pragma once

#include <QAbstractListModel>
#include <QList>

#include "HalvaneCore/Uninstaller/InstalledApp.h"

namespace halvane {

class AppUninstallerViewModel;

// The applications the search lets through, one row each, in the view-model's order. A new
// listing or a new search text is one reset.
class InstalledAppsModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstalledAppsModel)

public:
    enum Role {
        ButtonRole = Qt::UserRole + 1, // the row's button: "Uninstall", or "Protected" (disabled)
    };

    explicit InstalledAppsModel(AppUninstallerViewModel &viewModel, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the name; the delegate paints the button from ButtonRole.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Null outside the list.
    const InstalledApp *app(const QModelIndex &index) const;
    static QString buttonText(const InstalledApp &app);
    // Opens the review of the row's application, unless it is protected.
    void uninstall(const QModelIndex &index) const;

private:
    AppUninstallerViewModel &m_viewModel;
    QList<InstalledApp> m_shown;
};

} // namespace halvane
