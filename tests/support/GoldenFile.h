#pragma once

#include <cstdlib>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace halvane::testing {

// A file of expected bytes kept under tests/, with "@HOME@" standing for the test's home.
inline QByteArray goldenFile(const QString &relativePath, const QString &home)
{
    QFile file(QStringLiteral(HALVANE_TESTS_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll().replace("@HOME@", QFile::encodeName(home));
}

} // namespace halvane::testing
