/*
 * Turns absolute paths into scan-relative ones: a quick slice when the root sits only at the
 * front, otherwise every occurrence is removed and the slashes are trimmed.
 */
#include "HalvaneCore/Scanner/RootRelativePath.h"

#include <algorithm>

namespace halvane {

namespace {

std::u16string_view textOf(QStringView view)
{
    // A non-owning UTF-16 view, valid only while the string it reads lives.
    return {reinterpret_cast<const char16_t *>(view.utf16()), static_cast<std::size_t>(view.size())};
}

} // namespace

// The searcher is built after m_root is moved in, because m_root is declared first; it keeps
// iterators into m_root.
RootRelativePath::RootRelativePath(QString root)
    : m_root(std::move(root))
    , m_search(textOf(m_root).begin(), textOf(m_root).end())
{
}

bool RootRelativePath::occursAfterFront(const QString &path) const
{
    // What follows the front is often too short to hold the folder's path again.
    if (path.size() < 2 * m_root.size() || m_root.isEmpty())
        return false;
    const std::u16string_view rest = textOf(path).substr(static_cast<std::size_t>(m_root.size()));
    return std::search(rest.begin(), rest.end(), m_search) != rest.end();
}

QString RootRelativePath::of(const QString &path, const QString &name) const
{
    // With root "/a", the path "/a/b/c" passes every test and gives "b/c".
    if (path.startsWith(m_root) && path.size() > m_root.size() + 1 && path.at(m_root.size()) == QLatin1Char('/')
        && !path.endsWith(QLatin1Char('/')) && !occursAfterFront(path))
        return path.mid(m_root.size() + 1);
    QString relative = path;
    // Root "/a" with "/a/x/a/y" comes here: both "/a" are removed, leaving "/x/y", which is
    // trimmed to "x/y".
    relative.remove(m_root);
    qsizetype start = 0;
    qsizetype end = relative.size();
    while (start < end && relative.at(start) == QLatin1Char('/'))
        ++start;
    while (end > start && relative.at(end - 1) == QLatin1Char('/'))
        --end;
    // The root itself, or the root followed by slashes, leaves nothing, so the name is returned.
    return start == end ? name : relative.mid(start, end - start);
}

} // namespace halvane
