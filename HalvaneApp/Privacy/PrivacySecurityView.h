#pragma once

#include <functional>

#include <QWidget>

#include "HalvaneApp/AppServices.h"

class QLabel;
class QPushButton;

namespace halvane {

class LocalizationManager;

// The privacy and safety screen: four fixed guarantee cards and the Full Disk Access
// section with the way to the settings page. It reads no shared state, so it looks the
// same whether or not access was granted. Only the title and the Full Disk Access section
// follow the interface language; the statements stay English.
class PrivacySecurityView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrivacySecurityView)

public:
    // Of the services, the interface language and the settings page.
    explicit PrivacySecurityView(const AppServices &services, QWidget *parent = nullptr);

    QPushButton *openSettingsButton() const { return m_openSettingsButton; }

private:
    QWidget *makeHeader(QWidget *parent);
    QWidget *makeFullDiskAccessCard(QWidget *parent);
    void retranslate();

    LocalizationManager &m_localization;
    std::function<void()> m_openSystemSettings;
    QLabel *m_title = nullptr;
    QLabel *m_fullDiskAccessTitle = nullptr;
    QLabel *m_fullDiskAccessDescription = nullptr;
    QPushButton *m_openSettingsButton = nullptr;
};

} // namespace halvane
