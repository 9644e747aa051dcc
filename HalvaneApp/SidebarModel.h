#pragma once

#include <QAbstractListModel>

#include "HalvaneApp/AppNavigationItem.h"

namespace halvane {

class LocalizationManager;

// The sidebar's rows: the ten destinations in sidebar order, titled in the interface
// language and retitled when it changes.
class SidebarModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidebarModel)

public:
    enum Role {
        ItemRole = Qt::UserRole + 1, // the AppNavigationItem, as an int
        SymbolRole,                  // the symbol name
    };

    explicit SidebarModel(LocalizationManager &localization, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    static AppNavigationItem itemAt(const QModelIndex &index);
    QModelIndex indexOf(AppNavigationItem item) const;
};

} // namespace halvane
