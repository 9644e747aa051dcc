#pragma once

#include <QObject>
#include <QString>

#include "HalvaneCore/Localization/AppLanguage.h"

namespace halvane {

class ThreadSafeLanguageStore;

// The observable holder of the interface language. Screens watch currentLanguageChanged
// and redraw; the language changes only through setLanguage, on the main thread.
class LocalizationManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalizationManager)

public:
    explicit LocalizationManager(ThreadSafeLanguageStore &store, QObject *parent = nullptr);

    static LocalizationManager &shared();

    AppLanguage currentLanguage() const { return m_currentLanguage; }

    // Writes the store first (so localized() already answers in the new language while
    // observers redraw), then publishes; observers are told also when nothing changed.
    void setLanguage(AppLanguage language);

    // The key's text in this manager's current language.
    QString string(const QString &key) const;

Q_SIGNALS:
    void currentLanguageChanged(halvane::AppLanguage language);

private:
    ThreadSafeLanguageStore &m_store;
    AppLanguage m_currentLanguage;
};

} // namespace halvane
