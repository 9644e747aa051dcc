/*
 * Lists every entry under root, hidden and system entries included, descending into subfolders,
 * and sorts the lines so the walk's order never affects a comparison.
 */
#include "support/FolderTree.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace halvane::testing {

QStringList folderTree(const QString &root)
{
    QStringList lines;
    QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QFileInfo info = walk.fileInfo();
        // Drops root and its separator, so root "/h" and path "/h/a/b" give "a/b"; root is assumed
        // to have no trailing slash.
        const QString relative = path.mid(root.size() + 1);
        // Links are checked before folders, so a link to a folder is listed as a link with its
        // target.
        if (info.isSymLink()) {
            lines.append(relative + QStringLiteral(" -> ") + info.symLinkTarget());
        } else if (info.isDir()) {
            lines.append(relative + QLatin1Char('/'));
        } else {
            QFile file(path);
            const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
            lines.append(relative + QStringLiteral(" = ") + QString::fromUtf8(content));
        }
    }
    lines.sort();
    return lines;
}

} // namespace halvane::testing
