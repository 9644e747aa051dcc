/*
 * Tests for OrganizationCategoryGroup. Each group is built from helper-made moves bound for one
 * Images folder. The checks cover how the group's total size follows the selection of its moves,
 * and how equality reacts to move order, name and destination. Moves are changed by copying the
 * list out with moves(), editing that copy, and handing it back with setMoves.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"

namespace halvane {
namespace {

// Builds a move of the named file from Downloads into Downloads/Images under a fresh id, so two
// calls with the same name still give different moves.
ProposedMove makeMove(const char *name, qint64 size, bool selected)
{
    const QString fileName = QString::fromLatin1(name);
    return ProposedMove(QUuid::createUuid(), QStringLiteral("/home/u/Downloads/") + fileName,
                        QStringLiteral("/home/u/Downloads/Images/") + fileName, QStringLiteral("Images"), size,
                        selected, false, fileName);
}

OrganizationCategoryGroup makeGroup(QList<ProposedMove> moves)
{
    return OrganizationCategoryGroup(QUuid::createUuid(), QStringLiteral("Images"),
                                     QStringLiteral("/home/u/Downloads/Images"), std::move(moves));
}

TEST(OrganizationCategoryGroupTest, TotalSizeCountsSelectedMovesOnly)
{
    // An empty group sums to zero, and zero is formatted as the words "Zero KB" rather than as a
    // number.
    EXPECT_EQ(makeGroup({}).totalSize(), 0);
    EXPECT_EQ(makeGroup({}).formattedTotalSize(), QStringLiteral("Zero KB"));

    OrganizationCategoryGroup group =
        makeGroup({makeMove("a.png", 1000000, false), makeMove("b.png", 250000, false)});
    EXPECT_EQ(group.totalSize(), 0);

    // Switching one move back on.
    QList<ProposedMove> moves = group.moves();
    moves[1].setSelected(true);
    // The edited copy only counts once it is handed back, because the QList taken from moves() is
    // a separate value.
    group.setMoves(moves);
    EXPECT_EQ(group.totalSize(), 250000);

    moves[0].setSelected(true);
    group.setMoves(moves);
    EXPECT_EQ(group.totalSize(), 1250000);
    // 1,250,000 bytes shows as "1.3 MB", so the units are powers of 1000 with one rounded decimal;
    // with 1024 it would read 1.2.
    EXPECT_EQ(group.formattedTotalSize(), QStringLiteral("1.3 MB"));
}

TEST(OrganizationCategoryGroupTest, EqualityComparesMovesInOrder)
{
    const ProposedMove first = makeMove("a.png", 1, true);
    const ProposedMove second = makeMove("b.png", 2, true);
    const OrganizationCategoryGroup group = makeGroup({first, second});

    OrganizationCategoryGroup same = group;
    EXPECT_EQ(same, group);

    OrganizationCategoryGroup swapped = group;
    // The same two moves in reverse order make a different group, so equality compares the list in
    // order and not as a set.
    swapped.setMoves({second, first});
    EXPECT_NE(swapped, group);

    OrganizationCategoryGroup renamed = group;
    renamed.setName(QStringLiteral("Media/Images"));
    renamed.setDestinationFolder(QStringLiteral("/home/u/Downloads/Media/Images"));
    EXPECT_EQ(renamed.name(), QStringLiteral("Media/Images"));
    EXPECT_NE(renamed, group);
}

} // namespace
} // namespace halvane
