#include "support/TrashCli.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace halvane::testing {

QString runTrashCli(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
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
        if (line.contains(QLatin1Char(' ') + folder + QLatin1Char('/')))
            lines.append(line);
    }
    lines.sort();
    return lines;
}

} // namespace halvane::testing
