#pragma once

#include <QHash>
#include <QString>

#include "HalvaneCore/Localization/AppLanguage.h"

namespace halvane {

// The texts looked up by key, one fixed table per interface language.
class LocalizedStrings final
{
public:
    using Table = QHash<QString, QString>;

    LocalizedStrings() = delete;

    // Built once, on first use (also when several threads ask at once), and never changed.
    static const QHash<AppLanguage, Table> &translations();

    // The key's text in language, else its English text, else the key itself.
    static QString lookup(const QString &key, AppLanguage language);
};

} // namespace halvane
