#pragma once

#include "HalvaneCore/Localization/LocalizedStrings.h"

namespace halvane {

// The fixed translation data behind LocalizedStrings, one table per language.
class TranslationTables final
{
public:
    TranslationTables() = delete;

    static LocalizedStrings::Table table(AppLanguage language);
};

} // namespace halvane
