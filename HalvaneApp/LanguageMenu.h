#pragma once

#include <QMenu>

#include "HalvaneCore/Localization/AppLanguage.h"

class QActionGroup;

namespace halvane {

class LocalizationManager;

// The "Language" menu: one entry per interface language in its own name, the current one
// checked. Choosing an entry sets the language, also when it is the current one.
class LanguageMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageMenu)

public:
    explicit LanguageMenu(LocalizationManager &localization, QWidget *parent = nullptr);

    QAction *actionFor(AppLanguage language) const;

private:
    void checkCurrentLanguage();

    LocalizationManager &m_localization;
    QActionGroup *m_group = nullptr;
};

} // namespace halvane
