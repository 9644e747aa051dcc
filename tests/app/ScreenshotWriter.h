#pragma once

#include <string>

#include <gtest/gtest.h>

#include <QString>

#include "HalvaneCore/Localization/AppLanguage.h"

class QWidget;

namespace halvane::testing {

// A language a screen is grabbed in, and the name its file and test carry ("en", "ja").
struct ScreenshotLanguage
{
    AppLanguage language;
    const char *name;
};

// English, and Japanese for the CJK texts.
inline auto screenshotLanguages()
{
    return ::testing::Values(ScreenshotLanguage{AppLanguage::en, "en"}, ScreenshotLanguage{AppLanguage::ja, "ja"});
}

inline std::string screenshotLanguageName(const ::testing::TestParamInfo<ScreenshotLanguage> &language)
{
    return language.param.name;
}

// Grabs a widget to <screenshot folder>/<name>.png so that a person can look at the screen.
// The folder is $HALVANE_SCREENSHOT_DIR (set by the test build); returns the file written.
QString writeScreenshot(QWidget &widget, const QString &name);

} // namespace halvane::testing
