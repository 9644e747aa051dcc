/*
 * A group is held in memory as an id, a category name, a destination folder and its list of moves,
 * and its total size counts only the selected moves.
 */
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"

#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {

OrganizationCategoryGroup::OrganizationCategoryGroup(QUuid id, QString name, QString destinationFolder,
                                                     QList<ProposedMove> moves)
    : m_id(id)
    , m_name(std::move(name))
    , m_destinationFolder(std::move(destinationFolder))
    , m_moves(std::move(moves))
{
}

qint64 OrganizationCategoryGroup::totalSize() const
{
    qint64 total = 0;
    for (const ProposedMove &move : m_moves) {
        // Deselected moves add nothing, so the total follows the user's switches.
        if (move.isSelected())
            total += move.fileSize();
    }
    return total;
}

QString OrganizationCategoryGroup::formattedTotalSize() const
{
    return formattedByteCount(totalSize());
}

} // namespace halvane
