#pragma once

#include <optional>

#include <QString>
#include <QStringView>

namespace halvane {

// A category name is a relative path of folder names joined by "/" ("Documents/PDFs",
// "Invoices/2024"), placed below the folder being organized.
class CategoryPath final
{
public:
    CategoryPath() = delete;

    // Whether the name stays below the folder it is placed in: not empty, and no piece
    // empty, "." or "..". A name typed for a group is learned and reused for every file of
    // its extensions, so "../x", "/x" or "a//b" must never become a destination.
    static bool isSafe(QStringView name);
    // The first non-empty piece; absent for a name made only of "/" characters, or empty.
    static std::optional<QString> root(QStringView name);
};

} // namespace halvane
