#pragma once

#include <QString>

namespace halvane {

// The scope of an organizer analysis: the chosen folder with everything below it, only its
// own direct contents, or the direct contents of one sub-folder of it. A plain value; two
// are equal when they are the same kind and, for a sub-folder, name the same folder.
class SubfolderOption final
{
public:
    enum class Kind { deepScan, topLevelOnly, specific };

    static SubfolderOption deepScan() { return SubfolderOption(Kind::deepScan, {}); }
    static SubfolderOption topLevelOnly() { return SubfolderOption(Kind::topLevelOnly, {}); }
    static SubfolderOption specific(QString folder) { return SubfolderOption(Kind::specific, std::move(folder)); }

    Kind kind() const { return m_kind; }
    // The sub-folder of a specific scope; empty for the other two.
    const QString &folder() const { return m_folder; }

    friend bool operator==(const SubfolderOption &, const SubfolderOption &) = default;

private:
    SubfolderOption(Kind kind, QString folder)
        : m_kind(kind)
        , m_folder(std::move(folder))
    {
    }

    Kind m_kind;
    QString m_folder;
};

} // namespace halvane
