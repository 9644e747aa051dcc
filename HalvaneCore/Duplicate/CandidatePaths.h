#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

namespace halvane {

// The names of the files a duplicate search's walk takes, encoded for the file system, each
// folder's path once. What it hands out stays where it is while more is added (other
// threads read it).
class CandidatePaths final
{
public:
    struct Path
    {
        const QByteArray *folder = nullptr;
        const char *name = nullptr;
        std::size_t nameLength = 0;
    };

    // entryPath is folderPath, a slash and name.
    Path add(const QString &entryPath, const QString &name);

    static QByteArray encoded(const Path &path);
    static QString text(const Path &path);

private:
    static constexpr std::size_t blockSize = 64 * 1024;

    std::deque<QByteArray> m_folders;
    QString m_lastFolder;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockUsed = 0;
};

} // namespace halvane
