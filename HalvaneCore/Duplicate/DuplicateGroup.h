#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

// One set of files with identical content, as the duplicate finder reports it. A plain
// value copied between the engine and the screen.
//
// The keep-one invariant: a group that has items always has at least one unselected, so
// that trashing every selected copy leaves one. Construction and setSelection keep it; a
// caller that changes items() directly calls enforceKeepOneInvariant() afterwards.
class DuplicateGroup final
{
public:
    // Stores the fields, then enforces the keep-one invariant.
    explicit DuplicateGroup(QUuid id, qint64 fileSize, QString hash, QList<FileItem> items);

    const QUuid &id() const { return m_id; }
    // Size in bytes of every copy.
    qint64 fileSize() const { return m_fileSize; }
    // The full content fingerprint the copies share.
    const QString &hash() const { return m_hash; }
    // The copies, in the order in which the finder found them.
    const QList<FileItem> &items() const { return m_items; }
    QList<FileItem> &items() { return m_items; }

    // When every item is selected, unselects the first; touches nothing else.
    void enforceKeepOneInvariant();
    // Sets the selection of the first item with that id. Selecting is refused when it would
    // leave no copy unselected; a manual item always ends up unselected; an unknown id
    // changes nothing.
    void setSelection(const QUuid &itemId, bool isSelected);

    // What trashing the selected copies frees.
    qint64 selectedWastedBytes() const;
    // The most the group can free while one copy stays; 0 for fewer than two items.
    qint64 maxReclaimableBytes() const;

    // Keys "id", "fileSize", "hash", "items".
    QJsonObject toJson() const;
    // Stores the fields as read, without enforcing the invariant. Throws JsonError.
    static DuplicateGroup fromJson(const QJsonObject &object);

    friend bool operator==(const DuplicateGroup &, const DuplicateGroup &) = default;

private:
    struct StoredValues
    {
    };
    explicit DuplicateGroup(StoredValues, QUuid id, qint64 fileSize, QString hash, QList<FileItem> items);

    QUuid m_id;
    qint64 m_fileSize;
    QString m_hash;
    QList<FileItem> m_items;
};

} // namespace halvane
