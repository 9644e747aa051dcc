/*
 * Shows a destination's localized title above a fixed note, and re-reads the title from the
 * navigation item whenever the language changes.
 */
#include "HalvaneApp/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"

namespace halvane {

PlaceholderPage::PlaceholderPage(AppNavigationItem item, LocalizationManager &localization, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_title(new QLabel(this))
{
    m_title->setFont(TextStyles::largeTitle());
    // The note is not passed through localization, so it stays the same in every language.
    auto *note = new QLabel(QString::fromLatin1(notAvailableText), this);
    note->setFont(TextStyles::body());
    note->setStyleSheet(QStringLiteral("color: %1").arg(Palette::secondaryText().name()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(note);
    layout->addStretch();

    // Called once here, since the signal fires only on later changes.
    retitle();
    connect(&localization, &LocalizationManager::currentLanguageChanged, this, &PlaceholderPage::retitle);
}

// Reads the label, so it gives the title in the current language.
QString PlaceholderPage::title() const
{
    return m_title->text();
}

void PlaceholderPage::retitle()
{
    m_title->setText(AppNavigationItems::localizedTitle(m_item));
}

} // namespace halvane
