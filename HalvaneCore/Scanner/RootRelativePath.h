#pragma once

#include <functional>
#include <string_view>

#include <QString>

namespace halvane {

// The path of a found item as the scan shows it below the folder it scanned: the path with
// every occurrence of that folder's path taken out and no slashes at either end, or the
// item's name when nothing is left. Made once per scanned folder: every item of the folder
// is measured against the same text, nearly always found only at the front.
class RootRelativePath final
{
public:
    explicit RootRelativePath(QString root);

    const QString &root() const { return m_root; }
    QString of(const QString &path, const QString &name) const;

private:
    bool occursAfterFront(const QString &path) const;

    QString m_root;
    std::boyer_moore_horspool_searcher<std::u16string_view::const_iterator> m_search;
};

} // namespace halvane
