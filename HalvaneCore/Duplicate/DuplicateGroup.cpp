/*
 * Implements one duplicate group's selection rules, byte totals and JSON form. The public
 * constructor and setSelection keep at least one item unselected by calling
 * enforceKeepOneInvariant. fromJson instead goes through the private tagged constructor, so values
 * read back are stored exactly as they are. Both byte totals multiply a count of items by the
 * single size all copies share.
 */
#include "HalvaneCore/Duplicate/DuplicateGroup.h"

#include <algorithm>

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

DuplicateGroup::DuplicateGroup(QUuid id, qint64 fileSize, QString hash, QList<FileItem> items)
    : DuplicateGroup(StoredValues{}, id, fileSize, std::move(hash), std::move(items))
{
    enforceKeepOneInvariant();
}

DuplicateGroup::DuplicateGroup(StoredValues, QUuid id, qint64 fileSize, QString hash, QList<FileItem> items)
    : m_id(id)
    , m_fileSize(fileSize)
    , m_hash(std::move(hash))
    , m_items(std::move(items))
{
}

void DuplicateGroup::enforceKeepOneInvariant()
{
    // An empty group has nothing to keep, and without this return first() would be called on an
    // empty list.
    if (m_items.isEmpty())
        return;
    const bool allSelected = std::all_of(m_items.cbegin(), m_items.cend(),
                                         [](const FileItem &item) { return item.isSelected(); });
    if (allSelected)
        m_items.first().setSelected(false);
}

void DuplicateGroup::setSelection(const QUuid &itemId, bool isSelected)
{
    const auto target = std::find_if(m_items.begin(), m_items.end(),
                                     [&](const FileItem &item) { return item.id() == itemId; });
    if (target == m_items.end())
        return;
    // Selecting is refused when the new count would reach the item count. With 3 items and 1
    // selected, 1 + 1 = 2 < 3, so it goes ahead; with 2 selected, 3 >= 3, so nothing changes. A
    // one-item group can never have its item selected.
    if (isSelected) {
        const auto selected = std::count_if(m_items.cbegin(), m_items.cend(),
                                            [](const FileItem &item) { return item.isSelected(); });
        if (selected + 1 >= m_items.size())
            return;
    }
    target->setSelected(isSelected); // a manual item stays unselected
    // This has an effect only when every item was already selected on entry, for instance after a
    // direct change through items().
    enforceKeepOneInvariant();
}

qint64 DuplicateGroup::selectedWastedBytes() const
{
    const auto selected = std::count_if(m_items.cbegin(), m_items.cend(),
                                        [](const FileItem &item) { return item.isSelected(); });
    // Each selected copy frees one full fileSize: 2 selected copies of a 1000-byte file give 2000.
    return static_cast<qint64>(selected) * m_fileSize;
}

qint64 DuplicateGroup::maxReclaimableBytes() const
{
    if (m_items.size() < 2)
        return 0;
    return static_cast<qint64>(m_items.size() - 1) * m_fileSize;
}

QJsonObject DuplicateGroup::toJson() const
{
    QJsonArray items;
    for (const FileItem &item : m_items)
        items.append(item.toJson());
    QJsonObject object;
    object.insert(QStringLiteral("id"), json::fromUuid(m_id));
    object.insert(QStringLiteral("fileSize"), m_fileSize);
    object.insert(QStringLiteral("hash"), m_hash);
    object.insert(QStringLiteral("items"), items);
    return object;
}

DuplicateGroup DuplicateGroup::fromJson(const QJsonObject &object)
{
    return DuplicateGroup(StoredValues{}, json::requireUuid(object, QStringLiteral("id")),
                          json::requireInt64(object, QStringLiteral("fileSize")),
                          json::requireString(object, QStringLiteral("hash")),
                          json::readList<FileItem>(json::requireArray(object, QStringLiteral("items")),
                                                   &FileItem::fromJson));
}

} // namespace halvane
