#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace halvane::testing {

// Runs a trash-cli command with this process's environment (the temporary home) and
// returns what it printed; a command that does not run fails the test.
QString runTrashCli(const QString &program, const QStringList &arguments, const QByteArray &input = {});

// trash-list's lines ("YYYY-MM-DD hh:mm:ss /original/path") for items under folder, sorted by path:
// it reads the trash of every mounted file system, which may hold other items.
QStringList trashListLines(const QString &folder);

} // namespace halvane::testing
