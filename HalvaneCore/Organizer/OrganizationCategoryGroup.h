#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Organizer/ProposedMove.h"

namespace halvane {

// One destination category of an organizer proposal. Lives in memory only; not serialized.
class OrganizationCategoryGroup final
{
public:
    explicit OrganizationCategoryGroup(QUuid id, QString name, QString destinationFolder, QList<ProposedMove> moves);

    const QUuid &id() const { return m_id; }
    // Possibly a path of categories joined by "/", such as "Documents/PDFs".
    const QString &name() const { return m_name; }
    // Plain absolute path of the folder the group's moves go to.
    const QString &destinationFolder() const { return m_destinationFolder; }
    // In the order the engine produced them.
    const QList<ProposedMove> &moves() const { return m_moves; }

    void setName(QString name) { m_name = std::move(name); }
    void setDestinationFolder(QString destinationFolder) { m_destinationFolder = std::move(destinationFolder); }
    void setMoves(QList<ProposedMove> moves) { m_moves = std::move(moves); }

    // The sizes of the selected moves only; switched-off moves do not count.
    qint64 totalSize() const;
    QString formattedTotalSize() const;

    // Compares the moves element by element, so the order of the moves matters.
    friend bool operator==(const OrganizationCategoryGroup &, const OrganizationCategoryGroup &) = default;

private:
    QUuid m_id;
    QString m_name;
    QString m_destinationFolder;
    QList<ProposedMove> m_moves;
};

} // namespace halvane
