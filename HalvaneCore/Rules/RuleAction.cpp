/*
 * Makes rule actions through three named factories and maps each kind to and from a JSON object
 * tagged by "type". Only moveToFolder carries a path; the other two hold an empty one, which keeps
 * the defaulted equality exact.
 */
#include "HalvaneCore/Rules/RuleAction.h"

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// These keys and type names are shared by toJson and fromJson, which keeps the written and read
// forms in step.
const QString typeKey = QStringLiteral("type");
const QString pathKey = QStringLiteral("path");
const QString moveToFolderType = QStringLiteral("moveToFolder");
const QString moveToTrashType = QStringLiteral("moveToTrash");
const QString reviewOnlyType = QStringLiteral("reviewOnly");

} // namespace

RuleAction::RuleAction(Kind kind, QString path)
    : m_kind(kind)
    , m_path(std::move(path))
{
}

RuleAction RuleAction::moveToFolder(QString path)
{
    return RuleAction(Kind::moveToFolder, std::move(path));
}

RuleAction RuleAction::moveToTrash()
{
    return RuleAction(Kind::moveToTrash, {});
}

RuleAction RuleAction::reviewOnly()
{
    return RuleAction(Kind::reviewOnly, {});
}

QJsonObject RuleAction::toJson() const
{
    switch (m_kind) {
    case Kind::moveToFolder:
        return QJsonObject{{typeKey, moveToFolderType}, {pathKey, m_path}};
    case Kind::moveToTrash:
        return QJsonObject{{typeKey, moveToTrashType}};
    // reviewOnly breaks out to the return after the switch, and that return also covers any value
    // outside the enum.
    case Kind::reviewOnly:
        break;
    }
    return QJsonObject{{typeKey, reviewOnlyType}};
}

RuleAction RuleAction::fromJson(const QJsonObject &object)
{
    const QString type = json::requireString(object, typeKey);
    if (type == moveToTrashType)
        return moveToTrash();
    if (type == moveToFolderType)
        return moveToFolder(json::requireString(object, pathKey));
    // A moveToFolder without a text path fails in requireString rather than falling back to
    // reviewOnly.
    return reviewOnly();
}

} // namespace halvane
