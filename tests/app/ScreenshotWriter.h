#pragma once

#include <QString>

class QWidget;

namespace halvane::testing {

// Grabs a widget to <screenshot folder>/<name>.png so that a person can look at the screen.
// The folder is $HALVANE_SCREENSHOT_DIR (set by the test build); returns the file written.
QString writeScreenshot(QWidget &widget, const QString &name);

} // namespace halvane::testing
