/*
 * Stores walk paths compactly. add copies each encoded name into large char blocks, and stores a
 * folder once for each run of entries from the same folder. The returned Path points into that
 * storage, and encoded and text rebuild the full path from it. Folders live in a deque and names
 * in separately allocated blocks, so earlier pointers are not moved by later adds.
 */
#include "HalvaneCore/Duplicate/CandidatePaths.h"

#include <algorithm>
#include <cstring>

#include <QFile>

namespace halvane {

CandidatePaths::Path CandidatePaths::add(const QString &entryPath, const QString &name)
{
    // Cuts "/name" off the end, which relies on entryPath being the folder, a slash and the name.
    const QStringView folder = QStringView(entryPath).first(entryPath.size() - name.size() - 1);
    // Only consecutive entries share a stored folder; a folder that returns later is stored again.
    if (m_folders.empty() || folder != m_lastFolder) {
        m_lastFolder = folder.toString();
        m_folders.push_back(QFile::encodeName(m_lastFolder));
    }
    const QByteArray encoded = QFile::encodeName(name);
    const auto length = static_cast<std::size_t>(encoded.size());
    if (m_blocks.empty() || m_blockUsed + length > blockSize) {
        // A name longer than blockSize gets a block of its own length, and whatever remained in
        // the previous block goes unused.
        m_blocks.push_back(std::make_unique<char[]>(std::max(blockSize, length)));
        m_blockUsed = 0;
    }
    char *stored = m_blocks.back().get() + m_blockUsed;
    std::memcpy(stored, encoded.constData(), length);
    m_blockUsed += length;
    return Path{&m_folders.back(), stored, length};
}

QByteArray CandidatePaths::encoded(const Path &path)
{
    QByteArray whole;
    whole.reserve(path.folder->size() + 1 + static_cast<qsizetype>(path.nameLength));
    whole.append(*path.folder).append('/').append(path.name, static_cast<qsizetype>(path.nameLength));
    return whole;
}

QString CandidatePaths::text(const Path &path)
{
    return QFile::decodeName(encoded(path));
}

} // namespace halvane
