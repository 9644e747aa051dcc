#pragma once

#include <QWidget>

#include "HalvaneApp/AppNavigationItem.h"

class QLabel;

namespace halvane {

class LocalizationManager;

// The page of a destination whose screen is not there yet: its title and a plain note.
class PlaceholderPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderPage)

public:
    static constexpr const char *notAvailableText = "Not available yet";

    PlaceholderPage(AppNavigationItem item, LocalizationManager &localization, QWidget *parent = nullptr);

    QString title() const;

private:
    void retitle();

    AppNavigationItem m_item;
    QLabel *m_title = nullptr;
};

} // namespace halvane
