/*
 * Runs trash-cli programs for tests and reports their failures through GoogleTest without stopping
 * the test. trashListLines() keeps only the trash-list lines for items under one folder, sorted so
 * that results do not depend on deletion times.
 */
#include "support/TrashCli.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QProcess>

namespace halvane::testing {

QString runTrashCli(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Closing the write channel lets a program that reads standard input see its end instead of
    // waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        // Returns empty output after recording the failure, so callers see no lines rather than
        // stopping.
        ADD_FAILURE() << program.toStdString() << " (from trash-cli) did not run: " << process.errorString().toStdString();
        return {};
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList trashListLines(const QString &folder)
{
    QStringList lines;
    for (const QString &line : runTrashCli(QStringLiteral("trash-list"), {}).split(QLatin1Char('\n'))) {
        // The leading space and trailing '/' make folder /tmp/x match "... /tmp/x/a" but not "...
        // /tmp/xy/a".
        if (line.contains(QLatin1Char(' ') + folder + QLatin1Char('/')))
            lines.append(line);
    }
    // By path: each line starts with its deletion time, which may fall in different seconds.
    const auto pathOf = [](const QString &line) { return line.section(QLatin1Char(' '), 2); };
    std::sort(lines.begin(), lines.end(),
              [&pathOf](const QString &a, const QString &b) { return pathOf(a) < pathOf(b); });
    return lines;
}

} // namespace halvane::testing
