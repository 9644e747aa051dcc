/*
 * Checks DuplicateGroup's selection rule, its byte counts and its JSON form, along with the raw
 * texts of DuplicateKeepStrategy. Every item is 1000 bytes, and every group is built with that
 * size and a hash of 64 'a' characters. The tests show that construction and setSelection keep at
 * least one copy unselected, that manual copies are never selected, that the byte counts follow
 * the selection, and that decoding from JSON takes the stored selection as it is.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Duplicate/DuplicateKeepStrategy.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "support/JsonRoundTrip.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// The number sets both the day of the dates and the file name, so the copies differ in path and
// age.
FileItem copy(int number, bool selected, RiskLabel label = RiskLabel::review)
{
    const QDateTime date(QDate(2025, 1, number), QTime(8, 0), Qt::UTC);
    return FileItem(QUuid::createUuid(), QStringLiteral("/home/user/Downloads/copy%1.bin").arg(number), std::nullopt,
                    1000, date, date, std::nullopt, ScanCategory::duplicates, label, selected, false);
}

QList<bool> selection(const DuplicateGroup &group)
{
    QList<bool> states;
    for (const FileItem &item : group.items())
        states.append(item.isSelected());
    return states;
}

DuplicateGroup groupOf(QList<FileItem> items)
{
    return DuplicateGroup(QUuid::createUuid(), 1000, QString(64, QLatin1Char('a')), std::move(items));
}

TEST(DuplicateGroup, ConstructionKeepsOneCopy)
{
    // When every copy comes in selected, construction unselects the first. A group where none is
    // selected is left as it is, and an empty group stays empty.
    EXPECT_EQ(selection(groupOf({copy(1, true), copy(2, true), copy(3, true)})), (QList<bool>{false, true, true}));
    EXPECT_EQ(selection(groupOf({copy(1, false), copy(2, false)})), (QList<bool>{false, false}));
    EXPECT_TRUE(groupOf({}).items().isEmpty());
}

TEST(DuplicateGroup, SelectingNeverLeavesTheGroupWithoutAnUnselectedCopy)
{
    DuplicateGroup group = groupOf({copy(1, false), copy(2, false)});
    group.setSelection(group.items()[0].id(), true);
    EXPECT_EQ(selection(group), (QList<bool>{true, false}));
    group.setSelection(group.items()[1].id(), true);
    // Selecting the second copy would leave no copy unselected, so the request is ignored.
    EXPECT_EQ(selection(group), (QList<bool>{true, false}));

    // Re-selecting an item that is already selected is refused by the same count.
    group.setSelection(group.items()[0].id(), true);
    EXPECT_EQ(selection(group), (QList<bool>{true, false}));

    DuplicateGroup three = groupOf({copy(1, false), copy(2, true), copy(3, true)});
    three.setSelection(three.items()[1].id(), false);
    // This is accepted because the second copy was unselected just before: the rule counts the
    // current selection, not the one at construction.
    three.setSelection(three.items()[0].id(), true);
    EXPECT_EQ(selection(three), (QList<bool>{true, false, true}));
}

TEST(DuplicateGroup, ManualCopiesStayUnselectedAndUnknownIdsChangeNothing)
{
    DuplicateGroup group = groupOf({copy(1, false), copy(2, false, RiskLabel::manual), copy(3, false)});
    // The manual copy can be neither selected nor changed, so both calls leave every copy
    // unselected.
    group.setSelection(group.items()[1].id(), true);
    EXPECT_EQ(selection(group), (QList<bool>{false, false, false}));
    group.setSelection(group.items()[1].id(), false);
    EXPECT_EQ(selection(group), (QList<bool>{false, false, false}));

    group.setSelection(group.items()[0].id(), true);
    // A snapshot of the group before the unknown ids, so the comparison below proves neither call
    // changed anything.
    const DuplicateGroup before = group;
    group.setSelection(QUuid::createUuid(), true);
    group.setSelection(QUuid::createUuid(), false);
    EXPECT_EQ(group, before);
}

TEST(DuplicateGroup, ByteCountsFollowTheSelection)
{
    const DuplicateGroup twoSelected = groupOf({copy(1, false), copy(2, true), copy(3, true)});
    // Two selected copies of 1000 bytes give 2000 bytes. The maximum is every copy but one: (3 −
    // 1) × 1000.
    EXPECT_EQ(twoSelected.selectedWastedBytes(), 2000);
    EXPECT_EQ(twoSelected.maxReclaimableBytes(), 2000);

    const DuplicateGroup noneSelected = groupOf({copy(1, false), copy(2, false), copy(3, false)});
    EXPECT_EQ(noneSelected.selectedWastedBytes(), 0);
    EXPECT_EQ(noneSelected.maxReclaimableBytes(), 2000);

    // With one copy, or none, nothing is reclaimable, and the count stays at zero rather than
    // going negative.
    EXPECT_EQ(groupOf({copy(1, false)}).maxReclaimableBytes(), 0);
    EXPECT_EQ(groupOf({}).maxReclaimableBytes(), 0);
}

TEST(DuplicateGroup, JsonKeepsTheFieldsAsStored)
{
    const DuplicateGroup group = groupOf({copy(1, false), copy(2, true)});
    const QJsonObject object = testing::throughBytes(group.toJson());
    EXPECT_EQ(DuplicateGroup::fromJson(object), group);

    // Decoding does not re-establish the invariant: a stored all-selected group stays so.
    QJsonArray items = object.value(QStringLiteral("items")).toArray();
    QJsonObject first = items[0].toObject();
    first.insert(QStringLiteral("isSelected"), true);
    items[0] = first;
    const DuplicateGroup allSelected = DuplicateGroup::fromJson(testing::with(object, QStringLiteral("items"), items));
    EXPECT_EQ(selection(allSelected), (QList<bool>{true, true}));

    // Removing any of these keys throws JsonError, so each one is required when decoding.
    for (const char *key : {"id", "fileSize", "hash", "items"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(DuplicateGroup::fromJson(testing::without(object, QString::fromLatin1(key))), JsonError);
    }
}

TEST(DuplicateKeepStrategy, RawValuesAreExactTexts)
{
    EXPECT_EQ(DuplicateKeepStrategies::allCases(),
              (QList<DuplicateKeepStrategy>{DuplicateKeepStrategy::keepOldest, DuplicateKeepStrategy::keepShortestPath}));
    EXPECT_EQ(DuplicateKeepStrategies::rawValue(DuplicateKeepStrategy::keepOldest), QStringLiteral("Keep Oldest File"));
    for (const DuplicateKeepStrategy strategy : DuplicateKeepStrategies::allCases())
        EXPECT_EQ(DuplicateKeepStrategies::fromRawValue(DuplicateKeepStrategies::rawValue(strategy)), strategy);
    EXPECT_EQ(DuplicateKeepStrategies::fromRawValue(QStringLiteral("Keep Shortest Path")),
              DuplicateKeepStrategy::keepShortestPath);
    // Matching is exact and case-sensitive, so a lower-case text maps to no strategy.
    EXPECT_EQ(DuplicateKeepStrategies::fromRawValue(QStringLiteral("keep shortest path")), std::nullopt);
}

} // namespace
} // namespace halvane
