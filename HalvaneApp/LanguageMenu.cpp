/*
 * Builds one checkable action per entry of AppLanguages::allCases(), all in one exclusive group,
 * and stores each language as the action's int data. Triggering an action calls setLanguage.
 * currentLanguageChanged checks the action that matches the new language. actionFor finds actions
 * by position, so it depends on the group holding them in allCases() order.
 */
#include "HalvaneApp/LanguageMenu.h"

#include <QActionGroup>

#include "HalvaneCore/Localization/LocalizationManager.h"

namespace halvane {

LanguageMenu::LanguageMenu(LocalizationManager &localization, QWidget *parent)
    : QMenu(QStringLiteral("Language"), parent)
    , m_localization(localization)
    , m_group(new QActionGroup(this))
{
    m_group->setExclusive(true);
    for (AppLanguage language : AppLanguages::allCases()) {
        QAction *action = addAction(AppLanguages::displayName(language));
        action->setCheckable(true);
        action->setData(static_cast<int>(language));
        m_group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { m_localization.setLanguage(language); });
    }
    checkCurrentLanguage();
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &LanguageMenu::checkCurrentLanguage);
}

QAction *LanguageMenu::actionFor(AppLanguage language) const
{
    // The language's position in allCases() is its action's position, because the actions were
    // added in that order.
    return m_group->actions().at(static_cast<int>(AppLanguages::allCases().indexOf(language)));
}

void LanguageMenu::checkCurrentLanguage()
{
    actionFor(m_localization.currentLanguage())->setChecked(true);
}

} // namespace halvane
