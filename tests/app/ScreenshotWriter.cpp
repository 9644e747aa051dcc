#include "ScreenshotWriter.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace halvane::testing {

QString writeScreenshot(QWidget &widget, const QString &name)
{
    QString folder = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("halvane-screenshots"));
    QDir().mkpath(folder);
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    return widget.grab().save(file) ? file : QString();
}

} // namespace halvane::testing
