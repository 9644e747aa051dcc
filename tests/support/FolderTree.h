#pragma once

#include <QString>
#include <QStringList>

namespace halvane::testing {

// Everything below a folder, hidden entries included, as sorted lines relative to it:
// "a/" for a folder, "a/b.txt = <content>" for a file, "a/l -> <target>" for a link. Two
// listings are equal exactly when the trees hold the same items with the same contents.
QStringList folderTree(const QString &root);

} // namespace halvane::testing
