#pragma once

#include <QProcess>
#include <QString>

namespace halvane::testing {

// What a desktop tool said about a desktop entry: its exit status and everything it wrote.
struct ToolAnswer
{
    int exitCode = -1;
    QString output;
};

inline ToolAnswer runTool(const QString &program, const QStringList &arguments,
                          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {-1, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString())};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// desktop-file-validate (desktop-file-utils): exit 0 and no output for an entry without
// errors or warnings.
inline ToolAnswer validateDesktopEntry(const QString &path)
{
    return runTool(QStringLiteral("desktop-file-validate"), {path});
}

// Starts the entry's program as the desktop does (GLib's launcher, through gio).
inline ToolAnswer launchDesktopEntry(const QString &path, const QProcessEnvironment &environment)
{
    return runTool(QStringLiteral("gio"), {QStringLiteral("launch"), path}, environment);
}

} // namespace halvane::testing
